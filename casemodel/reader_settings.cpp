#include "casemodel/reader_settings.h"

#include <string>
#include <variant>

#include "casedata/block_frame.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/run_paths.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/data_groups.h"
#include "casemodel/line_comments.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_work.h"
#include "casemodel/setting_keywords.h"

namespace velkaspor {
namespace {

// The line up to its "!" comment, as the messages quote it.
std::string data_part() {
    const ReaderWork& W = READER_WORK;
    return W.READER_LINE.substr(0, std::min(W.READER_LINE.size(), static_cast<size_t>(W.READER_LINE_LENGTH)));
}

// " NAME": the keyword as the messages show it.
std::string pattern_of(const SettingKeyword& e) { return " " + e.NAME; }

// Names the line of the file with the data LINE as a part that a save does
// not give back as it stands: WHAT among what a save drops, and the case is
// changed.
void name_changed_line(const std::string& what, const std::string& line) {
    note_dropped(what, line);
    CASE_FLAGS.CASE_MODIFIED = true;
}

// A run refuses a keyword outside the block it reads it in, or one it does
// not read at all: the case takes what the line gives, named, and a save
// writes that where and as a run reads it. A line left out (LEFT_OUT) is
// named already: the block is only told of.
void check_block(const SettingKeyword& e, bool left_out = false) {
    const int group = LOAD_STATE.CURRENT_GROUP;
    if (group == GROUP_NONE) return reader_error(e.NAME + " occurs before any block start");
    if (group == e.BLOCK && e.RUN_READS) return;
    if (left_out) {
        if (group != e.BLOCK) reader_error(e.NAME + " occurs in wrong block: " + group_keyword(group));
        return;
    }
    const std::string line = rtrim(data_part());
    // A keyword out of place is one error of the load; one the desktop
    // alone reads (of old cases) is named only.
    if (group != e.BLOCK) reader_error(e.NAME + " occurs in wrong block: " + group_keyword(group));
    else reader_log("Line " + trim(line_number_text()) + ": " + line + " is read by no run in " + group_keyword(group));
    reader_log(" - the case takes what it gives, and a save writes that as a run reads it");
    name_changed_line("the line " + line + " in " + group_keyword(group) + " (read by no run there)", line);
}

// Names the line that gave E's variable its value before, now given again
// in the line being read, which a run refuses: the last is used.
void name_given_again(SettingKeyword& e, const std::string& told) {
    SettingKeyword* before = assigned_alike(e);
    if (before == nullptr) return;
    reader_error(told);
    name_changed_line((e.TYPE == VALUE_FLAG ? "the line " : "the setting ") + before->LINE + " (given again in line " +
                          trim(line_number_text()) + ")",
                      before->LINE);
    before->ASSIGNED = false;
}

// Takes the flag E, whose keyword begins the line being read; LOST is what
// follows the keyword, which a run passes over as well (a save writes the
// keyword alone).
void take_flag(SettingKeyword& e, const std::string& lost) {
    ReaderWork& W = READER_WORK;
    const std::string line = rtrim(data_part());
    name_given_again(e, "The flag " + e.NAME + " is given twice, again in line " + trim(line_number_text()) +
                            " - the last is used.");
    *std::get<bool*>(e.TARGET) = true;
    e.ASSIGNED = true;
    e.LINE = line;
    keep_line_comment(e.NAME, W.READER_LINE);
    if (!lost.empty()) {
        reader_log("Line " + trim(line_number_text()) + ": \"" + line + "\" is read as the flag " + e.NAME +
                   ", as a run reads it: a save writes " + e.NAME);
        name_changed_line("the end " + lost + " of the line " + line + " (read as " + e.NAME + ")", line);
    }
    check_block(e);
}

// Names the line being read, which the reader cannot use for WHY, among
// what a save leaves out.
void drop_unusable_line(const char* why) {
    const std::string line = rtrim(data_part());
    note_dropped("the line " + line + " (" + why + ")", line);
}

// What became of a value.
enum class Stored { TAKEN, NOT_A_NUMBER, OUT_OF_BOUNDS };

// The bounds of entry E as the messages name them.
std::string bounds_of(const SettingKeyword& e) {
    const std::string number = e.TYPE == VALUE_INTEGER ? "a whole number" : "a number";
    const std::string least = e.MODE == MODE_POSITIVE ? "1" : "0";
    if (e.LARGEST > 0) return number + " from " + least + " to " + std::to_string(e.LARGEST);
    return number + (e.MODE == MODE_POSITIVE ? " above 0" : " of 0 or more");
}

bool within_bounds(const SettingKeyword& e, double v) {
    if (e.MODE == MODE_POSITIVE && !(v > 0)) return false;
    if (e.MODE == MODE_NOT_NEGATIVE && v < 0) return false;
    return e.LARGEST <= 0 || v <= e.LARGEST;
}

// TEXT is what follows the "=", comment included. A number is read whole,
// as the engine reads it: the text up to the comment, blanks left out. A
// number out of the entry's bounds is not stored.
Stored store_value(const SettingKeyword& e, std::string_view text) {
    const std::string value = COMPRESS(before_comment(text));
    int ierr = 0;
    switch (e.TYPE) {
        case VALUE_INTEGER: {
            const int v = INTVALUE(value, MODE_ANY, ierr);
            if (ierr != 0) return Stored::NOT_A_NUMBER;
            if (!within_bounds(e, v)) return Stored::OUT_OF_BOUNDS;
            *std::get<int*>(e.TARGET) = v;
            return Stored::TAKEN;
        }
        case VALUE_REAL: {
            const double v = DECIMAL(value, MODE_ANY, ierr);
            if (ierr != 0) return Stored::NOT_A_NUMBER;
            if (!within_bounds(e, v)) return Stored::OUT_OF_BOUNDS;
            *std::get<double*>(e.TARGET) = v;
            return Stored::TAKEN;
        }
        case VALUE_LETTER:
            *std::get<std::string*>(e.TARGET) = value.substr(0, 1);
            return Stored::TAKEN;
        default:
            *std::get<std::string*>(e.TARGET) = value;
            return Stored::TAKEN;
    }
}

}  // namespace

void read_setting(int equals) {
    ReaderWork& W = READER_WORK;
    // The keyword without blanks, as the engine reads it ("TABLE TIME TEMP").
    std::string key = COMPRESS(W.READER_LINE.substr(0, static_cast<size_t>(equals - 1)));
    const int k = find_setting_keyword(key, LOAD_STATE.CURRENT_GROUP);
    if (k == 0) {
        // A run takes a flag by the start of the line: "UNBALANCED=1" is UNBAL.
        CAPS(key);
        if (const int f = flag_begun_by(key, LOAD_STATE.CURRENT_GROUP); f > 0) {
            SettingKeyword& flag = SETTING_KEYWORDS.ENTRY[static_cast<size_t>(f)];
            return take_flag(flag, COMPRESS(data_part()).substr(flag.NAME.size()));
        }
        reader_error("Unknown variable in line " + rtrim(line_number_text()) + ": \"" + data_part() + "\"");
        drop_unusable_line("an unknown setting");
        return;
    }
    SettingKeyword& e = SETTING_KEYWORDS.ENTRY[static_cast<size_t>(k)];
    if (e.TYPE == VALUE_FLAG) {
        // The engine refuses it too: a flag is given by its keyword alone.
        reader_error("The flag" + pattern_of(e) + " takes no value, in line " + trim(line_number_text()) + ": \"" +
                     rtrim(data_part()) + "\"");
        drop_unusable_line("a flag given a value");
        return check_block(e, true);
    }
    // A value that is not taken leaves the one before (the default, or an
    // earlier line's) in the case; a save leaves its line out.
    const std::string line = rtrim(data_part());
    const Stored stored = store_value(e, W.READER_LINE.substr(static_cast<size_t>(equals)));
    switch (stored) {
        case Stored::TAKEN:
            name_given_again(e, "Variable " + pattern_of(e) + " assigned twice in input - the last value is used.");
            e.ASSIGNED = true;
            e.LINE = line;
            keep_line_comment(e.NAME, W.READER_LINE);
            break;
        case Stored::NOT_A_NUMBER:
            reader_error("Syntax-error reading line " + rtrim(line_number_text()) + ": \"" + rtrim(W.READER_LINE) +
                         "\" in " + group_title24(LOAD_STATE.CURRENT_GROUP));
            note_dropped("the setting " + line + " (not a number)", line);
            break;
        case Stored::OUT_OF_BOUNDS:
            // Its page would refuse it, and keep the user there.
            reader_error("Value refused in line " + rtrim(line_number_text()) + ": \"" + line + "\" in " +
                         rtrim(group_title24(LOAD_STATE.CURRENT_GROUP)) + " - " + rtrim(e.NAME) + " must be " +
                         bounds_of(e));
            note_dropped("the setting " + line + " (not " + bounds_of(e) + ")", line);
            CASE_FLAGS.CASE_MODIFIED = true;
            break;
    }
    check_block(e, stored != Stored::TAKEN);
}

void read_command() {
    ReaderWork& W = READER_WORK;
    std::string key = COMPRESS(data_part());
    CAPS(key);
    std::string lost;  // what follows a flag's keyword on its line
    if (CEQUAL(key, "TABLETIMETEMP")) {
        lost = key.substr(13);
        key = "TABLETIMETEMP";
    }
    if (CEQUAL(key, "SAVE")) {
        key = "SAVE";
        // As the engine takes it: whole, blanks and tabs inside belonging to it.
        RUN_STRINGS.SAVE_FILE_NAME = save_file_name(after_keyword(W.READER_LINE_READ, 4));
    }
    int k = find_setting_keyword(key, LOAD_STATE.CURRENT_GROUP);
    // A run takes a flag by the start of its line: "DIFFEQX" and "DIFFEQ 1"
    // are DIFFEQ.
    if (k == 0 && (k = flag_begun_by(key, LOAD_STATE.CURRENT_GROUP)) > 0)
        lost = key.substr(SETTING_KEYWORDS.ENTRY[static_cast<size_t>(k)].NAME.size());
    if (k == 0) {
        reader_error("Unknown command in line " + rtrim(line_number_text()) + ": \"" + data_part() + "\"");
        drop_unusable_line("an unknown command");
        return;
    }
    SettingKeyword& e = SETTING_KEYWORDS.ENTRY[static_cast<size_t>(k)];
    if (e.TYPE == VALUE_FLAG) return take_flag(e, lost);
    reader_error("Unknown command in line " + rtrim(line_number_text()) + ": " + pattern_of(e));
    drop_unusable_line("an unknown command");
    check_block(e, true);
}

}  // namespace velkaspor
