#include "casedata/block_frame.h"

#include "casedata/case_parameters.h"
#include "casedata/run_files.h"
#include "casedata/text_helpers.h"

namespace velkaspor {

std::string command_line(std::string_view raw) { return HEAD(COMPRESS(raw), 0, "!"); }

bool find_block() {
    InputChannel& in = RUN_FILES.input;
    in.rewind();
    const std::string& name = CASE_PARAMETERS.CURRENT_BLOCK_NAME;
    std::string raw;
    while (in.read_line(raw)) {
        const std::string line = COMPRESS(raw);
        if (CEQUAL(line, "$ENDDATA")) return false;
        if (CEQUAL(line, name)) return true;
    }
    return false;
}

bool next_block_line(std::string& line, std::string* raw) {
    InputChannel& in = RUN_FILES.input;
    std::string text;
    while (in.read_line(text)) {
        line = command_line(text);
        if (line.empty() || line[0] == '*') continue;
        if (line[0] == '$') return false;
        if (raw) *raw = text;
        return true;
    }
    return false;
}

}  // namespace velkaspor
