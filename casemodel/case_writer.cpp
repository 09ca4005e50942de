#include "casemodel/case_writer.h"

#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/block_comments.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_services.h"
#include "casemodel/case_writer_blocks.h"
#include "casemodel/data_groups.h"

namespace velkaspor {

void write_case_line(OutputChannel& unit, const std::string& text) { unit.write(rtrim(text) + "\r\n"); }

void MOD_HEADER(OutputChannel& unit, std::string& header) {
    if (is_blank(header)) return;
    write_case_line(unit, "");
    write_case_line(unit, header);
    std::string key = COMPRESS(header).substr(0, 8);
    CAPS(key);
    header.clear();
    const int group = find_data_group(key);
    if (group <= GROUP_IDENTIFICATION) return;
    const KeptComments& K = KEPT_COMMENTS;
    for (int i = 1; i <= K.BLOCK_COMMENT_COUNTS[static_cast<size_t>(group)] && i <= K.BLOCK_COMMENT_ROWS; ++i)
        write_case_line(unit, "!" + K.BLOCK_COMMENTS(i, group));
}

bool SAVECASE() {
    case_model_services().GET_PARAMETERS();
    OutputChannel out;
    if (out.open(CASE_FILE.CASE_FILE_PATH) != 0) return false;
    CASE_FLAGS.CASE_PRESENT = true;
    BlockWriter w(out);
    write_identification(w);
    write_reactions(w);
    write_concentrations(w);
    write_integration(w);
    write_output_control(w);
    write_irradiation(w);
    write_symbolic_constants(w);
    write_exchange_equations(w);
    write_refreshables(w);
    write_isotopes(w);
    write_graphics(w);
    write_miscellaneous(w);
    write_tables(w);
    write_case_line(out, "$End data");
    if (!out.close()) return false;
    case_model_services().SORT_PROJ(false);
    return true;
}

}  // namespace velkaspor
