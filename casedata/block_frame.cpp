/*
 * Implements the block readers' shared line rules. find_block rewinds RUN_FILES.input and scans
 * for the header matching CASE_PARAMETERS.CURRENT_BLOCK_NAME. next_block_line then reads on from
 * that channel position, returning command lines until a "$" line. find_block must succeed first,
 * since both functions share the channel. The other helpers pick a keyword's value or a quoted
 * file name out of a single line.
 */
#include "casedata/block_frame.h"

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/text_helpers.h"

namespace velkaspor {

std::string command_line(std::string_view raw) { return HEAD(COMPRESS(raw), 0, "!"); }

bool flag_with_value(std::string_view line, std::string_view keyword) {
    return line.size() > keyword.size() && line[keyword.size()] == '=';
}

std::string after_keyword(std::string_view raw, int n) {
    size_t i = 0;
    // Example: raw "  DI FF EQ=1" with n 6 skips the blanks, counts D, I, F, F, E, Q, and returns
    // "=1".
    for (int taken = 0; i < raw.size() && taken < n; ++i)
        if (raw[i] != ' ' && raw[i] != '\t') ++taken;
    return std::string(raw.substr(i));
}

bool quoted_file_name(const std::string& raw, std::string& name) {
    const size_t open = raw.find('"');
    const size_t close = open == std::string::npos ? std::string::npos : raw.find('"', open + 1);
    if (close == std::string::npos) return false;
    const std::string after = trim_gaps(raw.substr(close + 1));
    if (!after.empty() && after[0] != '!') return false;
    name = trim_gaps(raw.substr(open + 1, close - open - 1));
    return true;
}

bool find_block() {
    InputChannel& in = RUN_FILES.input;
    in.rewind();
    const std::string& name = CASE_PARAMETERS.CURRENT_BLOCK_NAME;
    std::string raw;
    while (in.read_line(raw)) {
        const std::string line = COMPRESS(raw);
        // "$ENDDATA" is tested first, so the search stops at the end of the data.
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
        // The "$" line has already been read, so the channel now stands after it.
        if (line[0] == '$') return false;
        if (raw) *raw = text;
        return true;
    }
    return false;
}

}  // namespace velkaspor
