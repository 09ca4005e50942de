// The check, before a run writes anything, that no case line was cut where
// it holds data: the input channel reads a line as its first 1023 bytes,
// and the part it cut off would otherwise be lost without a word, so that
// "CON(A)=1.0" followed by blanks and "E-3" ran a thousand times the
// concentration the line gives. A cut inside the line's own comment, in the
// free text of the identification or after "$End data" loses no data: such
// stored cases keep running.
#include <string>

#include "casedata/block_frame.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/run_paths.h"
#include "casedata/text_helpers.h"

namespace velkaspor {

bool only_comment_cut(std::string_view kept, std::string_view cut) {
    const size_t first = kept.find_first_not_of(" \t");
    if (first != std::string_view::npos && (kept[first] == '*' || kept[first] == '!')) return true;
    if (kept.find('!') != std::string_view::npos) return true;
    const size_t rest = cut.find_first_not_of(" \t");
    if (rest == std::string_view::npos || cut[rest] == '!') return true;
    // A line of nothing but blanks and tabs up to the cut is a comment line
    // when its first character past them, in the cut part, is "*".
    return first == std::string_view::npos && cut[rest] == '*';
}

std::string cut_line_shown(std::string_view kept, std::string_view cut) {
    return cut_line(rtrim_gaps(kept) + " ... " + trim_gaps(cut));
}

void refuse_cut_data_lines() {
    InputChannel& in = RUN_FILES.input;
    in.rewind();
    bool free_text = false;  // in the identification block
    std::string raw;
    while (in.read_line(raw)) {
        const std::string line = COMPRESS(raw);
        if (CEQUAL(line, "$ENDDATA")) break;
        if (!line.empty() && line[0] == '$') free_text = CEQUAL(line, "$IDENTIF");
        const std::string& cut = in.cut_part();
        if (cut.empty() || free_text || only_comment_cut(raw, cut)) continue;
        set_error("LINE " + std::to_string(in.line_number()) + " OF THE CASE HAS " +
                      std::to_string(in.record_length()) + " CHARACTERS: DATA AFTER THE FIRST " +
                      std::to_string(LINE_LENGTH) + " WOULD BE LOST:",
                  cut_line_shown(raw, cut));
        break;
    }
    in.rewind();
}

}  // namespace velkaspor
