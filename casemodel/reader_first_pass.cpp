// The first pass: each line is sorted by its first characters and handed to
// the routine that stores its kind.
#include <algorithm>
#include <string>
#include <vector>

#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/setting_limits.h"
#include "casedata/text_helpers.h"
#include "casemodel/block_comments.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_services.h"
#include "casemodel/case_reader.h"
#include "casemodel/data_groups.h"
#include "casemodel/default_values.h"
#include "casemodel/item_numbers.h"
#include "casemodel/kept_lines_check.h"
#include "casemodel/line_comments.h"
#include "casemodel/list_commands.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_blocks.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_lists.h"
#include "casemodel/reader_settings.h"
#include "casemodel/reader_tables.h"
#include "casemodel/reader_work.h"
#include "casemodel/setting_keywords.h"

namespace velkaspor {
namespace {

constexpr int LONG_LINE_SHOWN = 66;

// How the reading goes on after a line.
enum class Next {
    READ_LINE,     // read the next line
    LINE_WAITING,  // the next line already waits in READER_LINE
    END_DATA,      // "$End data": the rest of the file is not read
    END_OF_FILE,   // the file has ended (or a list stopped the read)
    REFUSED,       // reading stops: the case is refused with the error set
};

Next after_status(int status) { return status == READ_OK ? Next::LINE_WAITING : Next::END_OF_FILE; }

void start_of_read() {
    ReaderWork& W = READER_WORK;
    DEFAULT_VALUES();
    W.TENDRAD = 0.0;
    W.ISOTOPE_YIELD_LINE_COUNT = 0;
    W.LIST_KEYS_STORED.clear();
    W.LIST_KEYS_MISPLACED.clear();
    W.MAXCON_COMMAND.clear();
    W.PRINTONLY_COMMAND.clear();
    W.PRINTONLY_RP_COMMAND.clear();
    W.DERIVATIVE_COMMAND.clear();
    W.DOSERATE_COMMANDS.fill({});
    W.CONVERT_TEXT.clear();
    W.DOSEUNIT_TEXT.clear();
    W.PLONPA = 0;
    W.OUTTYPE = 0;
    CASE_PARAMETERS.MAXPLOTSTEPS = DEFAULT_PLOT_STEPS;
    release_block_comments();
    forget_line_comments();
    BUILDPARSER();
    W.BLOCK_SEEN.fill(false);
    W.SKIPPING = false;
    W.SKIPPED_HEADER.clear();
    W.HEADER_MET = false;
    W.READER_LINE_NUMBER = 0;
    W.NAMED_LINES.clear();
    LOAD_STATE.INPUT_ERRORS_SHOWN = false;
    LOAD_STATE.READ_ERRORS = 0;
    LOAD_STATE.LINES_CUT.clear();
    LOAD_STATE.CURRENT_GROUP = GROUP_NONE;
}

// The part of READER_LINE before its "!" comment.
std::string data_part() {
    const ReaderWork& W = READER_WORK;
    return W.READER_LINE.substr(0, std::min(W.READER_LINE.size(), static_cast<size_t>(W.READER_LINE_LENGTH)));
}

// The key of a list line: the text before its ":" or "=", without blanks
// (a hand-written "PLOT (" is a "PLOT(" line), upper case, cut before its
// first digit or after its first "(".
std::string list_key(std::string_view text) {
    std::string key = COMPRESS(text);
    CAPS(key);
    for (size_t i = 0; i < key.size(); ++i) {
        if (key[i] >= '0' && key[i] <= '9') return key.substr(0, i);
        if (key[i] == '(') return key.substr(0, i + 1);
    }
    return key;
}

bool has_digit_or_paren(std::string_view text) {
    return text.find_first_of("0123456789(") != std::string_view::npos;
}

// The comment on the header of GROUP, kept for the save.
void keep_header_comment(int group) {
    KEPT_COMMENTS.HEADER_COMMENTS[static_cast<size_t>(group)] = comment_of_line(READER_WORK.READER_LINE);
}

Next header_line() {
    ReaderWork& W = READER_WORK;
    W.SKIPPING = false;
    W.SKIPPED_HEADER.clear();
    W.HEADER_MET = true;
    const int group = header_group(W.READER_LINE);
    LOAD_STATE.CURRENT_GROUP = group;
    const std::string line = rtrim(W.READER_LINE.substr(0, static_cast<size_t>(W.READER_LINE_LENGTH)));
    if (group == GROUP_END) {
        keep_header_comment(group);
        return Next::END_DATA;
    }
    if (group == GROUP_NONE) {
        reader_error("Illegal block name: " + line);
        return Next::READ_LINE;
    }
    if (W.BLOCK_SEEN[static_cast<size_t>(group)]) {
        reader_log("The block : " + line);
        reader_log(" - already exist - the following data are skipped");
        // A run refuses the case for the header alone, empty block or not.
        note_dropped("the repeated header " + line + " (line " + trim(line_number_text()) + ")");
        CASE_FLAGS.CASE_MODIFIED = true;
        W.SKIPPING = true;
        W.SKIPPED_HEADER = line;
        return Next::READ_LINE;
    }
    W.BLOCK_SEEN[static_cast<size_t>(group)] = true;
    keep_header_comment(group);
    return after_status(PARSE_BLOCK(group));
}

Next list_line(const std::string& key) {
    const int status = PARSE_LIST(key);
    return status == READ_OK ? Next::LINE_WAITING : Next::END_OF_FILE;
}

// The command word of a list command line: up to its first "(", without
// blanks, upper case ("MAXCON (" is "MAXCON(", as a run reads it).
std::string list_command_word(int paren) {
    std::string word = COMPRESS(std::string_view(READER_WORK.READER_LINE).substr(0, static_cast<size_t>(paren)));
    CAPS(word);
    return word;
}

Next list_command(int paren) {
    ReaderWork& W = READER_WORK;
    const std::string word = list_command_word(paren);
    // A run reads the command without the blanks in it ("MAXCON (A, B)" is
    // "MAXCON(A,B)", "DOSERATEB(SR9 0)" names SR90); its comment, and the
    // blanks before it, stay as written.
    const std::string data = data_part();
    const std::string line = word + COMPRESS(data).substr(word.size());
    W.READER_LINE = line + data.substr(rtrim(data).size()) + W.READER_LINE.substr(data.size());
    W.READER_LINE_LENGTH = static_cast<int>(line.size());
    const int block = list_command_block(word);
    PARSE_SET(word, W.READER_LINE);
    if (error_pending()) {
        // The first of the two stays: the line read now is left out.
        reader_log(rtrim(RUN_STRINGS.RUN_ERROR_TEXT));
        log_caret(CASE_PARAMETERS.RUN_ERROR_COLUMN);
        ++LOAD_STATE.READ_ERRORS;
        clear_error();
        note_dropped("the line " + line + " (" + word + " given again, in line " + trim(line_number_text()) + ")",
                     line);
        CASE_FLAGS.CASE_MODIFIED = true;
    } else if (block == GROUP_NONE) {
        reader_error("Unknown command in line " + rtrim(line_number_text()) + ": \"" + line + "\"");
        note_dropped("the line " + line + " (an unknown command)", line);
    } else if (block != LOAD_STATE.CURRENT_GROUP) {
        reader_error(word + " occurs in wrong block: " + group_keyword(LOAD_STATE.CURRENT_GROUP));
        reader_log(" - the case takes what it gives, and a save writes that as a run reads it");
        note_dropped("the line " + line + " in " + group_keyword(LOAD_STATE.CURRENT_GROUP) + " (read by no run there)",
                     line);
        CASE_FLAGS.CASE_MODIFIED = true;
    }
    return Next::READ_LINE;
}

Next command_line() {
    std::string key = COMPRESS(data_part());
    CAPS(key);
    if (CEQUAL(key, "TABLE") && LOAD_STATE.CURRENT_GROUP == GROUP_TABULAR) {
        const int status = PARSE_TABLE();
        CHECK_TABLES();
        return after_status(status);
    }
    read_command();
    return Next::READ_LINE;
}

// "RE12:...", "PE3:...", "NR1:...": a list line whose key ends at its number.
Next numbered_line(const std::string& before_colon) {
    if (has_digit_or_paren(before_colon)) return list_line(list_key(before_colon));
    reader_error("Bad syntax in line " + rtrim(line_number_text()) + ": \"" + rtrim(READER_WORK.READER_LINE) + "\"");
    note_dropped("the line " + rtrim(data_part()) + " (bad syntax)", data_part());
    return Next::READ_LINE;
}

// "#K=...", "<K=...", "CON(A)=...", or a setting "EPS=...".
Next assignment_line(const std::string& before_equals, int equals) {
    const char first = READER_WORK.READER_LINE[0];
    if (first == '#') return list_line("#");
    if (first == '<') return list_line("<");
    if (has_digit_or_paren(before_equals)) return list_line(list_key(before_equals));
    read_setting(equals);
    return Next::READ_LINE;
}

int first_blank_position(const std::string& line) {
    const size_t blank = line.find(' ');
    return blank == std::string::npos ? static_cast<int>(line.size()) + 1 : static_cast<int>(blank) + 1;
}

Next data_line() {
    const std::string data = data_part();
    // A run reads a keyword without the blanks inside it ("P LOT(" is "PLOT(").
    std::string prefix = COMPRESS(data).substr(0, 4);
    CAPS(prefix);
    const int colon = index_of(data, ":");
    const int equals = index_of(data, "=");
    const int paren = index_of(data, "(");
    if (colon > 1 && prefix != "SAVE" && prefix != "DATA" && prefix != "EXPD")
        return numbered_line(data.substr(0, static_cast<size_t>(colon - 1)));
    if ((prefix == "PLOT" || prefix == "XYPL") && paren > 0)
        return list_line(list_key(data.substr(0, static_cast<size_t>(paren))));
    if (prefix == "SSD(") return list_line("SSD(");
    if (equals > 1) return assignment_line(data.substr(0, static_cast<size_t>(equals - 1)), equals);
    if (paren > 1 && (paren < first_blank_position(READER_WORK.READER_LINE) ||
                      list_command_block(list_command_word(paren)) != GROUP_NONE))
        return list_command(paren);
    return command_line();
}

std::string long_line_shown() {
    const std::string& line = READER_WORK.READER_LINE;
    return line.substr(0, whole_characters(line, LONG_LINE_SHOWN)) + "...";
}

// A line longer than a case line, cut where it holds data: the lines after
// it are not read, and the case is refused.
Next refuse_long_line() {
    set_error("Input line too long", long_line_shown());
    case_model_services().WARN("Input line too long:\r" + long_line_shown());
    return Next::REFUSED;
}

// A comment line ("*") before the first block header: the user's text,
// given back by a save where it stood.
bool kept_before_first_block(const std::string& line) {
    if (READER_WORK.HEADER_MET) return false;
    const std::string text = left_adjusted(line);
    if (text.empty() || text[0] != '*') return false;
    KEPT_COMMENTS.LEADING_LINES.push_back(rtrim(line));
    return true;
}

// Any other line before the first block header but a blank one: the engine
// refuses the case for it, a "!" comment too, and so does the load, naming
// the line as the engine does. What the lines under it would be read as
// is anyone's guess: text of an identification whose header went below
// them, or data of a block that lost its header.
Next refuse_before_first_block() {
    const std::string line = COMPRESS(READER_WORK.READER_LINE);
    reader_log("Line " + trim(line_number_text()) + " stands before the first block: the case is not loaded");
    reader_log("MISPLACED COMMAND BEFORE FIRST BLOCK");
    reader_log(line);
    set_error("MISPLACED COMMAND BEFORE FIRST BLOCK", line);
    return Next::REFUSED;
}

// A file of nothing but blank and "*" comment lines holds no case: the
// engine refuses it, and so does the load.
Next refuse_case_without_blocks() {
    reader_log("The file holds no block: the case is not loaded");
    reader_log("END OF FILE WHEN READING INPUT DATA");
    set_error("END OF FILE WHEN READING INPUT DATA");
    return Next::REFUSED;
}

// A line of a repeated block, which the engine refuses: the block's lines
// are named once, at the first that is not blank, among what a save leaves
// out.
Next skip_line() {
    ReaderWork& W = READER_WORK;
    if (!W.SKIPPED_HEADER.empty() && !is_blank(W.READER_LINE)) {
        note_dropped("the lines of the repeated block " + W.SKIPPED_HEADER + " (from line " +
                     trim(line_number_text()) + ")");
        CASE_FLAGS.CASE_MODIFIED = true;
        W.SKIPPED_HEADER.clear();
    }
    return Next::READ_LINE;
}

// The identification's header opens free text and "$End data" ends the
// data: a run reads no more of either line than its name, so a longer line
// is kept cut, and the cut named.
bool keep_header_cut() {
    ReaderWork& W = READER_WORK;
    const int group = header_group(W.READER_LINE);
    if (group != GROUP_IDENTIFICATION && group != GROUP_END) return false;
    note_line_end_cut("");
    W.READER_LINE_LENGTH = static_cast<int>(W.READER_LINE.size());
    return true;
}

Next sort_line() {
    ReaderWork& W = READER_WORK;
    if (W.READER_LINE_LENGTH > READER_LINE_WIDTH && !keep_header_cut()) return refuse_long_line();
    if (kept_before_first_block(W.READER_LINE)) return Next::READ_LINE;
    W.READER_LINE = tabs_as_blanks(W.READER_LINE);
    if (!is_blank(W.READER_LINE)) W.READER_LINE = left_adjusted(W.READER_LINE);
    if (!W.HEADER_MET && !is_blank(W.READER_LINE) && W.READER_LINE[0] != '$') return refuse_before_first_block();
    const int bang = index_of(W.READER_LINE, "!");
    if (bang > 0) W.READER_LINE_LENGTH = bang - 1;
    const char first = W.READER_LINE.empty() ? ' ' : W.READER_LINE[0];
    if (first == '$') return header_line();
    if (first == ' ' || first == '\t' || first == '*' || first == '!') {
        const std::string key = disabled_item_key(W.READER_LINE);
        if (W.SKIPPING) return skip_line();
        if (key.empty()) return Next::READ_LINE;
        return list_line(key);
    }
    if (W.SKIPPING) return skip_line();
    return data_line();
}

// The lines after "$End data" are no data, but the user's text: kept as
// read, for the save to give back after the data (blank lines at the end
// are the file's layout). A line cut at the width a case line holds loses
// its end.
void keep_lines_after_end() {
    std::vector<std::string>& kept = KEPT_COMMENTS.TRAILING_LINES;
    while (read_next_line(true) == READ_OK) {
        note_line_end_cut(" after $End data");
        kept.push_back(rtrim(READER_WORK.READER_LINE));
    }
    while (!kept.empty() && is_blank(kept.back())) kept.pop_back();
}

// The lines of the file being read, as read.
std::vector<std::string> file_lines() {
    InputChannel& in = RUN_FILES.input;
    in.rewind();
    std::vector<std::string> lines;
    for (std::string line; in.read_line(line);) lines.push_back(std::move(line));
    return lines;
}

// Names, in a box, the lines of free text the load kept cut.
void tell_lines_cut() {
    const std::vector<std::string>& cut = LOAD_STATE.LINES_CUT;
    if (cut.empty()) return;
    std::string list;
    for (const std::string& what : cut) list += "\r" + what;
    case_model_services().WARN("The case keeps these lines cut at " + std::to_string(LINE_LENGTH) +
                               " characters, and a save writes them so:" + list + "\rSee the log-file");
}

// STOPPED: a line the case is refused for (longer than a case line, or
// before the first block) ended the reading. The case is then refused
// whatever else the log holds, as when that line is its only fault: the
// lines after it were never read, so no summary may call what was loaded
// useable.
void report_outcome(bool interactive, bool stopped) {
    LoadState& L = LOAD_STATE;
    if (L.READ_ERRORS > 0) case_model_services().show_main_window();
    if (stopped) return;
    // Without an error box to point at the log, the cut lines get one.
    if (interactive && L.READ_ERRORS <= 0 && !error_pending()) tell_lines_cut();
    if (error_pending() && L.READ_ERRORS == 1 && interactive) {
        if (RUN_STRINGS.RUN_ERROR_TEXT[0] != '#')
            case_model_services().WARN(rtrim(RUN_STRINGS.RUN_ERROR_TEXT) + "\r" + RUN_STRINGS.RUN_ERROR_LINE);
        return;
    }
    if (L.READ_ERRORS <= 0) return;
    if (!error_pending()) set_error("Errors in input", RUN_STRINGS.RUN_ERROR_LINE, CASE_PARAMETERS.RUN_ERROR_COLUMN);
    if (!interactive) return;
    case_model_services().WARN(trim(edit::I(L.READ_ERRORS, 11)) +
                               " error(s) found in input\rAll the useable data are loaded\r"
                               "Corrections may be needed before analysis\rSee the log-file");
    L.INPUT_ERRORS_SHOWN = true;
}

// The run takes a number of digits or a line width beyond its limits as the
// limit: the case holds that, as the pages show it, and keeps the file's
// number for the save; so does the gas constant, which its page may take
// for a standard one.
void bound_output_settings() {
    CaseParameters& P = CASE_PARAMETERS;
    PAGE_FLAGS.DIG_AS_READ = P.DIG;
    PAGE_FLAGS.LINELE_AS_READ = P.LINELE;
    P.DIG = limited_digits(P.DIG);
    P.LINELE = limited_line_length(P.LINELE);
    PAGE_FLAGS.R_AS_READ = P.R;
}

}  // namespace

void CHEM_INPUT(bool interactive) {
    start_of_read();
    Next next = Next::READ_LINE;
    while (next == Next::LINE_WAITING || next == Next::READ_LINE) {
        if (next == Next::READ_LINE && read_next_line() != READ_OK) {
            next = Next::END_OF_FILE;
            break;
        }
        next = sort_line();
    }
    if (next == Next::END_DATA) keep_lines_after_end();
    if (next == Next::END_OF_FILE && !READER_WORK.HEADER_MET) next = refuse_case_without_blocks();
    if (next == Next::END_OF_FILE) {
        reader_error("$End Data is missing");
        CASE_FLAGS.CASE_MODIFIED = true;
    }
    const bool refused = next == Next::REFUSED;
    const std::string refusal = RUN_STRINGS.RUN_ERROR_TEXT, refused_line = RUN_STRINGS.RUN_ERROR_LINE;
    REZO_DUZOV_UDOR2(interactive);
    // The lines after the refused one were never read: the load has failed
    // whatever the second pass found.
    if (refused) set_error(refusal, refused_line);
    report_outcome(interactive, refused);
    bound_output_settings();
    if (!error_pending() || LOAD_STATE.INPUT_ERRORS_SHOWN) check_lines_kept(file_lines());
    case_model_services().SHOW_PARAMETERS();
}

}  // namespace velkaspor
