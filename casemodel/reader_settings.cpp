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

void check_block(const SettingKeyword& e) {
    const int group = LOAD_STATE.CURRENT_GROUP;
    if (group == GROUP_NONE) return reader_error(e.NAME + " occurs before any block start");
    if (group != e.BLOCK) reader_error(e.NAME + " occurs in wrong block: " + group_keyword(group));
}

// Names the line being read, which the reader cannot use for WHY, among
// what a save leaves out.
void drop_unusable_line(const char* why) { note_dropped("the line " + rtrim(data_part()) + " (" + why + ")"); }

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
    const int k = find_setting_keyword(COMPRESS(W.READER_LINE.substr(0, static_cast<size_t>(equals - 1))),
                                       LOAD_STATE.CURRENT_GROUP);
    if (k == 0) {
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
        return check_block(e);
    }
    // A value that is not taken leaves the one before (the default, or an
    // earlier line's) in the case; a save leaves its line out.
    const std::string line = rtrim(data_part());
    switch (store_value(e, W.READER_LINE.substr(static_cast<size_t>(equals)))) {
        case Stored::TAKEN:
            if (e.ASSIGNED) {
                reader_error("Variable " + pattern_of(e) + " assigned twice in input - the last value is used.");
                note_dropped("the setting " + e.LINE + " (given again in line " + trim(line_number_text()) + ")");
                CASE_FLAGS.CASE_MODIFIED = true;
            }
            e.ASSIGNED = true;
            e.LINE = line;
            keep_line_comment(e.NAME, W.READER_LINE);
            break;
        case Stored::NOT_A_NUMBER:
            reader_error("Syntax-error reading line " + rtrim(line_number_text()) + ": \"" + rtrim(W.READER_LINE) +
                         "\" in " + group_title24(LOAD_STATE.CURRENT_GROUP));
            note_dropped("the setting " + line + " (not a number)");
            break;
        case Stored::OUT_OF_BOUNDS:
            // Its page would refuse it, and keep the user there.
            reader_error("Value refused in line " + rtrim(line_number_text()) + ": \"" + line + "\" in " +
                         rtrim(group_title24(LOAD_STATE.CURRENT_GROUP)) + " - " + rtrim(e.NAME) + " must be " +
                         bounds_of(e));
            note_dropped("the setting " + line + " (not " + bounds_of(e) + ")");
            CASE_FLAGS.CASE_MODIFIED = true;
            break;
    }
    check_block(e);
}

void read_command() {
    ReaderWork& W = READER_WORK;
    std::string key = COMPRESS(data_part());
    CAPS(key);
    if (CEQUAL(key, "TABLETIMETEMP")) key = "TABLETIMETEMP";
    if (CEQUAL(key, "SAVE")) {
        key = "SAVE";
        // As the engine takes it: whole, blanks inside belonging to it.
        RUN_STRINGS.SAVE_FILE_NAME = save_file_name(after_keyword(W.READER_LINE, 4));
    }
    const int k = find_setting_keyword(key, LOAD_STATE.CURRENT_GROUP);
    if (k == 0) {
        reader_error("Unknown command in line " + rtrim(line_number_text()) + ": \"" + data_part() + "\"");
        drop_unusable_line("an unknown command");
        return;
    }
    const SettingKeyword& e = SETTING_KEYWORDS.ENTRY[static_cast<size_t>(k)];
    if (e.TYPE == VALUE_FLAG) {
        *std::get<bool*>(e.TARGET) = true;
        keep_line_comment(e.NAME, W.READER_LINE);
    } else {
        reader_error("Unknown command in line " + rtrim(line_number_text()) + ": " + pattern_of(e));
        drop_unusable_line("an unknown command");
    }
    check_block(e);
}

}  // namespace velkaspor
