/*
 * Reads and checks the item numbers of numbered lines such as "RE12:" and their disabled "!RE12:"
 * forms, and reports bad or repeated numbers.
 */
#include "casemodel/item_numbers.h"

#include <cctype>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/line_comments.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_work.h"

namespace velkaspor {

int item_number(std::string_view line) {
    const int colon = index_of(line, ":");
    // Digits start after the two-letter prefix, or after "!" and the prefix. "RE12:" has its colon
    // at position 5, so the digits run from position 3 to 4 and give 12.
    const int first = (!line.empty() && line[0] == '!') ? 4 : 3;
    // With no colon, or no room before it, there is no number, and 0 is given back.
    if (colon <= first) return 0;
    int ierr = 0;
    const int number = INTVALUE(sub(line, first, colon - 1), MODE_POSITIVE, ierr);
    // Text that is not a positive integer, or a number above MAX_ITEM_NUMBER, also gives 0, the
    // same as a missing number.
    if (ierr != 0 || number > MAX_ITEM_NUMBER) return 0;
    return number;
}

bool is_disabled_item(std::string_view line, std::string_view key) {
    // The line must hold at least "!", the key and one more character.
    if (line.size() < key.size() + 2 || line[0] != '!') return false;
    if (!CEQUAL(line.substr(1), key)) return false;
    const size_t after = line.find_first_not_of(' ', key.size() + 1);
    // The first character after the key that is not a blank must be a digit, so "!RE 7:" counts
    // and "!REX" does not.
    return after != std::string_view::npos && std::isdigit(static_cast<unsigned char>(line[after]));
}

std::string disabled_item_key(std::string_view line) {
    for (std::string_view key : {"RE", "PE"})
        if (is_disabled_item(line, key)) return std::string(key);
    return {};
}

void report_bad_item_number(std::string_view line) {
    reader_error_with_line("Item number missing or out of range (1 to " + trim(edit::I(MAX_ITEM_NUMBER, 6)) + "):",
                           line);
}

void report_repeated_item_number(std::string_view line, std::string_view earlier) {
    // The later line is the one kept. The earlier line, when given, is recorded as dropped and the
    // case is marked modified, so saving changes the file.
    reader_error_with_line("Item number used twice - the later line is kept:", line);
    if (earlier.empty()) return;
    note_dropped("the line " + rtrim(before_comment(earlier)) + " (its number is given again)", earlier);
    CASE_FLAGS.CASE_MODIFIED = true;
}

}  // namespace velkaspor
