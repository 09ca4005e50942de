#include "casemodel/reader_lists.h"

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_model_services.h"
#include "casemodel/item_numbers.h"
#include "casemodel/line_comments.h"
#include "casemodel/list_store.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_work.h"

namespace velkaspor {
namespace {

constexpr int BUFFER_START = 10;

// Reads the next line of UNIT into LINE (left-adjusted, its tabs read as
// the engine reads them); false at the end.
bool next_list_line(InputChannel& unit, int& line_length, std::string& line) {
    if (!unit.read_line(line)) return false;
    line_length = unit.record_length();
    ++READER_WORK.READER_LINE_NUMBER;
    READER_WORK.READER_LINE_READ = line;
    keep_comment_cut(unit, line, line_length);
    line = left_adjusted(tabs_as_blanks(line));
    return true;
}

void append_to_buffer(int count, std::string text) {
    FArray<std::string>& buffer = READER_WORK.LIST_BUFFER;
    if (count > buffer.ubound()) buffer.resize_keep(count + BUFFER_START);
    buffer(count) = cut_line(text);
}

bool begins_with_key(std::string_view line, std::string_view key) {
    return CEQUAL(COMPRESS(line), key);
}

// A line whose head, up to its first END, a run reads without blanks ("D F1
// :" is "DF1:", "S SD( DF1 , PE1 )" is "SSD(DF1,PE1)"); what follows keeps
// what the user wrote: a file name between quotes, a comment.
std::string head_without_blanks(std::string_view line, char end) {
    const size_t at = line.find(end);
    if (at == std::string_view::npos) return rtrim(line);
    return COMPRESS(line.substr(0, at)) + rtrim(line.substr(at));
}

bool skipped_between_items(std::string_view line) {
    return is_blank(line) || line[0] == '!' || line[0] == '*';
}

}  // namespace

std::string remove_list_blanks(std::string_view line) {
    std::string s(line);
    size_t end = s.find('!');
    if (end == std::string::npos) end = s.size();
    for (;;) {
        const size_t blank = s.find(' ');
        if (blank == std::string::npos || blank >= end) break;
        const size_t next = s.find_first_not_of(' ', blank);
        if (next != std::string::npos && s[next] == '!') break;
        s.erase(blank, 1);
        --end;
    }
    return rtrim(s);
}

void COLLECTLIST(InputChannel& unit, std::string_view key, int& count, int& line_length, std::string& line,
                 bool& at_end) {
    ReaderWork& W = READER_WORK;
    at_end = false;
    count = 0;
    W.LIST_BUFFER.allocate(1, BUFFER_START);
    // A data file's name and the text after a comparison are the user's.
    const char head_end = key == "DF" ? ':' : key == "SSD(" ? ')' : '\0';
    // The next line, when the list may go on with it: a line longer than a
    // case line ends the list and waits for the caller, who refuses it.
    const auto next_line_fits = [&] {
        at_end = !next_list_line(unit, line_length, line);
        return !at_end && line_length <= LINE_LENGTH;
    };
    do {
        const bool disabled = !line.empty() && line[0] == '!';
        append_to_buffer(++count, disabled         ? rtrim(line)
                                  : head_end != '\0' ? head_without_blanks(line, head_end)
                                                     : remove_list_blanks(line));
        if (!next_line_fits()) return;
        // A comment line right after an item is that item's comment.
        if (!line.empty() && line[0] == '!' && disabled_item_key(line).empty()) {
            append_to_buffer(count, rtrim(W.LIST_BUFFER(count)) + " !" + line.substr(1));
            if (!next_line_fits()) return;
        }
        // Blank and comment lines between items are dropped; a disabled item
        // of this list belongs to it, one of another list ends it.
        while (skipped_between_items(line) && disabled_item_key(line) != key) {
            if (!disabled_item_key(line).empty()) return;
            if (!next_line_fits()) return;
        }
    } while (disabled_item_key(line) == key || begins_with_key(line, key));
}

int PARSE_LIST(std::string_view key) {
    ReaderWork& W = READER_WORK;
    COLLECTLIST(RUN_FILES.input, key, W.LIST_LINE_COUNT, W.READER_LINE_LENGTH, W.READER_LINE, W.LIST_AT_END);
    if (!store_list(key, W.LIST_LINE_COUNT)) {
        case_model_services().WARN("Unknown list " + rtrim(key) + " at\r" + rtrim(W.LIST_BUFFER(1)));
        // Its lines are left out, each named; the reading goes on with the
        // line after them, which a stop here would lose without a word.
        for (int i = 1; i <= W.LIST_LINE_COUNT; ++i) {
            const std::string line = rtrim(before_comment(W.LIST_BUFFER(i)));
            reader_error("Unknown list " + rtrim(key) + ": \"" + line + "\"");
            note_dropped("the line " + line + " (an unknown list)", line);
        }
    }
    return W.LIST_AT_END ? READ_AT_END : READ_OK;
}

}  // namespace velkaspor
