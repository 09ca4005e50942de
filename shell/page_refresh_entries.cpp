/*
 * Turns stored case lines into the text shown in the page lists and the identification field,
 * putting tabs before the `=`, the rate and the `!` comment so the list's tab stops line them up.
 * Positions from index_of are 1-based, and 0 means the mark is absent.
 */
#include "shell/page_refresh_entries.h"

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/reader_line.h"

namespace velkaspor {

namespace {

constexpr int IDENTIFICATION_FIELD_WIDTH = 2000;

// Only ASCII capitals change.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string comment_layout(std::string_view line) {
    const int p = index_of(line, "!");
    // A line without `!`, or starting with it, is returned unchanged.
    if (p <= 1) return std::string(line);
    const std::string before(line.substr(0, static_cast<size_t>(p - 1)));
    return before + "\t! " + left_adjusted(line.substr(static_cast<size_t>(p)));
}

void lower_exchange_letters(std::string& line) {
    const int e = index_of(line, "=");
    // Equations whose `=` is at position 7 or earlier are left as they are.
    if (e <= 7) return;
    line[0] = lower(line[0]);
    // These are the two characters right before the `=`. For `ABCDEFGH=x`, e is 9, so `G`, `H` and
    // the first `A` are lowered.
    line[static_cast<size_t>(e - 3)] = lower(line[static_cast<size_t>(e - 3)]);
    line[static_cast<size_t>(e - 2)] = lower(line[static_cast<size_t>(e - 2)]);
}

std::string exchange_entry(std::string_view line) {
    const int e = index_of(line, "=");
    if (e == 0) return std::string(line);
    const int b = index_of(line, "!");
    const std::string left(line.substr(0, static_cast<size_t>(e - 1)));
    if (b > e) {
        const std::string right(line.substr(static_cast<size_t>(e), static_cast<size_t>(b - e - 1)));
        return left + "\t= " + right + "\t" + std::string(line.substr(static_cast<size_t>(b - 1)));
    }
    return left + "\t= " + std::string(line.substr(static_cast<size_t>(e)));
}

std::string reaction_entry(std::string_view line) {
    const int s = index_of(line, ";");
    if (s <= 1) return rtrim(line);
    const int b = index_of(line, "!");
    const std::string before(line.substr(0, static_cast<size_t>(s - 1)));
    if (b > s) {
        // The rate starts with the `;` and stops just before the `!`.
        const std::string rate(line.substr(static_cast<size_t>(s - 1), static_cast<size_t>(b - s)));
        return rtrim(before + "\t" + rate + "\t! " + std::string(line.substr(static_cast<size_t>(b))));
    }
    return rtrim(before + "\t" + std::string(line.substr(static_cast<size_t>(s - 1))));
}

std::string symbolic_constant_entry(std::string_view name, double value, std::string_view comment) {
    const std::string entry = "#" + rtrim(name) + "=\t" + edit::ES(value, 23, 16);
    if (is_blank(comment)) return entry;
    return rtrim(entry) + "\t! " + rtrim(comment);
}

std::string refreshable_entry(std::string_view name, std::string_view definition) {
    return "<" + rtrim(name) + "\t=   " + rtrim(definition);
}

std::string identification_text(const FArray<std::string>& lines, int count) {
    int last = 1;
    for (int i = 2; i <= count; ++i)
        if (!is_blank(lines(i))) last = i;
    std::string text;
    for (int i = 1; i <= last && i <= count; ++i) text += rtrim(lines(i)) + "\r\n";
    return text.substr(0, IDENTIFICATION_FIELD_WIDTH);
}

}  // namespace velkaspor
