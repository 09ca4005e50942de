/*
 * Checks a reaction text against the editor's syntax without keeping any state. CHECK_REACTION
 * cuts the text into items at their separators, reads any leading factor itself and hands each
 * species to CHECK_SPECIE. CHECK_SPECIE steps over parenthesised groups with next_special and
 * checks a closing charge with valid_charge. All positions are 1-based, with 0 meaning none.
 */
#include "reactions/reaction_syntax.h"

#include <cctype>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"

namespace velkaspor {
namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_alnum(char c) { return is_letter(c) || (c >= '0' && c <= '9'); }

// 1-based position of the first character of S at or after FROM that is
// not a letter or digit, 0 when none.
int next_special(std::string_view s, int from) {
    for (int i = from; i <= static_cast<int>(s.size()); ++i)
        if (!is_alnum(s[static_cast<size_t>(i - 1)])) return i;
    return 0;
}

// A charge "[...]" whose "[" stands at V and whose "]" ends S.
bool valid_charge(std::string_view s, int v) {
    // The characters between the brackets must all repeat the first one, which must be a sign: for
    // "OH[--]" V is 3 and positions 4 and 5 are checked; "[0]" passes at once, and "[]" takes "]"
    // as its sign and fails.
    const int last = static_cast<int>(s.size());
    const char sign = v + 1 < last ? s[static_cast<size_t>(v)] : ']';
    if (sign == '0') return true;
    if (sign != '+' && sign != '-') return false;
    for (int i = v + 1; i < last; ++i)
        if (s[static_cast<size_t>(i - 1)] != sign) return false;
    return true;
}

bool fail(std::string& rest, std::string_view w) {
    rest = rtrim(w);
    return true;
}

}  // namespace

bool CHECK_SPECIE(std::string_view TEXT, int END) {
    std::string s(TEXT.substr(0, SPECIES_CHECK_LENGTH));
    // END cuts the item to its first END - 1 characters; an END past the text or past the
    // 24-character window leaves it whole.
    if (END > 0 && END <= SPECIES_CHECK_LENGTH && END <= static_cast<int>(s.size())) s.resize(static_cast<size_t>(END - 1));
    s = rtrim(s);
    int v = next_special(s, 1);
    // For "Fe(OH)2" the "(" at 3 finds ")" at 6 and the scan resumes at 7, where nothing special
    // is left; any other special character, or a "[" when the item does not end in "]", is an
    // error.
    while (v > 0) {
        const char c = s[static_cast<size_t>(v - 1)];
        if (c == '[' && s.back() == ']') {
            if (!valid_charge(s, v)) return true;
            break;
        }
        if (c != '(') return true;
        const int close = index_of(std::string_view(s).substr(static_cast<size_t>(v)), ")");
        if (close == 0) return true;
        v = next_special(s, v + close + 1);
    }
    return s.empty() || !is_letter(s[0]);
}

bool CHECK_REACTION(std::string_view REACTION, std::string& REST) {
    const int colon = index_of(REACTION, ":");
    std::string w = rtrim(REACTION.substr(static_cast<size_t>(colon)));
    REST = w;
    const int first_equals = index_of(w, "=");
    if (first_equals == 0) return true;
    const int last_equals = last_index_of(w, "=");
    if (last_equals != first_equals || last_equals == static_cast<int>(w.size()))
        return fail(REST, sub_from(w, last_equals));
    while (!is_blank(w)) {
        const int pf = index_of(w, "*"), pe = index_of(w, "="), pb = index_of(w, "[");
        const int pk = index_of(w, "]"), pp = index_of(w, "+");
        int e = pp;
        // A "[" before the next "+" may carry that "+" as its sign, so the item ends at the first
        // "+" after "]": in "OH[+]+e[-]" E becomes 6, not 4.
        if (pb > 0 && pb < pp) {
            if (pk == 0) return fail(REST, w);
            const int plus = index_of(std::string_view(w).substr(static_cast<size_t>(pk)), "+");
            e = plus > 0 ? pk + plus : 0;
        }
        if (pe > 0 && (pe < e || e == 0)) e = pe;
        if (pf == 1) return fail(REST, w);
        // A factor before "*" must read as an integer of at least 2; the loop then checks the rest
        // as the same item.
        if (pf > 0 && (pf < e || e == 0)) {
            const auto factor = edit::read_int(std::string_view(w).substr(0, static_cast<size_t>(pf - 1)));
            if (!factor || *factor < 2) return fail(REST, w);
            w = w.substr(static_cast<size_t>(pf));
            continue;
        }
        if (CHECK_SPECIE(w, e)) return fail(REST, w);
        if (e == 0) break;
        w = w.substr(static_cast<size_t>(e));
    }
    REST.clear();
    return false;
}

}  // namespace velkaspor
