#include "casemodel/reader_settings.h"

#include <optional>
#include <string>
#include <variant>

#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/data_groups.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_work.h"
#include "casemodel/setting_keywords.h"

namespace velkaspor {
namespace {

constexpr int TEXT30_WIDTH = 30;
constexpr int COMMAND_KEY_WIDTH = 20;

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

bool store_value(const SettingKeyword& e, std::string_view text) {
    switch (e.TYPE) {
        case VALUE_INTEGER: {
            const std::string item = first_free_format_item(text);
            const std::optional<int> v = item.empty() ? std::nullopt : edit::read_int(item);
            if (v) *std::get<int*>(e.TARGET) = *v;
            return v.has_value();
        }
        case VALUE_REAL: {
            const std::string item = first_free_format_item(text);
            const std::optional<double> v = item.empty() ? std::nullopt : edit::read_real(item);
            if (v) *std::get<double*>(e.TARGET) = *v;
            return v.has_value();
        }
        case VALUE_TEXT2: {
            const std::string t = left_adjusted(text);
            *std::get<std::string*>(e.TARGET) = is_blank(t) ? std::string() : t.substr(0, 1);
            return true;
        }
        default:
            *std::get<std::string*>(e.TARGET) = cut(left_adjusted(text), TEXT30_WIDTH);
            return true;
    }
}

}  // namespace

void read_setting(int equals) {
    ReaderWork& W = READER_WORK;
    const int k = find_setting_keyword(rtrim(W.READER_LINE.substr(0, static_cast<size_t>(equals - 1))),
                                       LOAD_STATE.CURRENT_GROUP);
    if (k == 0) {
        reader_error("Unknown variable in line " + rtrim(line_number_text()) + ": \"" + data_part() + "\"");
        return;
    }
    SettingKeyword& e = SETTING_KEYWORDS.ENTRY[static_cast<size_t>(k)];
    if (e.TYPE == VALUE_FLAG) {
        reader_error("Unknown variable: " + pattern_of(e));
        return check_block(e);
    }
    if (e.ASSIGNED) {
        reader_error("Variable " + pattern_of(e) + " assigned twice in input - the last value is used.");
        CASE_FLAGS.CASE_MODIFIED = true;
    }
    if (store_value(e, W.READER_LINE.substr(static_cast<size_t>(equals)))) {
        e.ASSIGNED = true;
    } else {
        reader_error("Syntax-error reading line " + rtrim(line_number_text()) + ": \"" + rtrim(W.READER_LINE) +
                     "\" in " + group_title24(LOAD_STATE.CURRENT_GROUP));
    }
    check_block(e);
}

void read_command() {
    ReaderWork& W = READER_WORK;
    std::string key = cut(data_part(), COMMAND_KEY_WIDTH);
    CAPS(key);
    key = COMPRESS(key);
    if (CEQUAL(key, "TABLETIMETEMP")) key = "TABLETIMETEMP";
    if (CEQUAL(key, "SAVE")) {
        key = "SAVE";
        RUN_STRINGS.SAVE_FILE_NAME = rtrim(left_adjusted(sub_from(W.READER_LINE, 5)));  // a path is never cut
    }
    const int k = find_setting_keyword(key, LOAD_STATE.CURRENT_GROUP);
    if (k == 0) {
        reader_error("Unknown command in line " + rtrim(line_number_text()) + ": \"" + data_part() + "\"");
        return;
    }
    const SettingKeyword& e = SETTING_KEYWORDS.ENTRY[static_cast<size_t>(k)];
    if (e.TYPE == VALUE_FLAG) {
        *std::get<bool*>(e.TARGET) = true;
    } else {
        reader_error("Unknown command in line " + rtrim(line_number_text()) + ": " + pattern_of(e));
    }
    check_block(e);
}

}  // namespace velkaspor
