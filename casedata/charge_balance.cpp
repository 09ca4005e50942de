// The charge check of the reaction lines.
#include <algorithm>
#include <string>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/charge_balance.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"

namespace velkaspor {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Factor of the species whose charge group opens at 0-based `open`: the
// digit before a "*" that stands after the last "+" or "=" before the group.
int species_factor(const std::string& text, size_t open) {
    const std::string_view before(text.data(), open);
    const size_t star = before.rfind('*');
    if (star == std::string_view::npos || star == 0) return 1;
    const size_t sep = before.find_last_of("+=");
    if (sep != std::string_view::npos && sep > star) return 1;
    return is_digit(text[star - 1]) ? text[star - 1] - '0' : 1;
}

// Charge of a group's characters: +n for n "+", -n for n "-", 0 for digits
// only. False for a group that mixes signs (or signs and digits).
bool group_charge(std::string_view group, int& charge) {
    charge = 0;
    bool digits_only = true;
    for (char c : group)
        if (!is_digit(c)) digits_only = false;
    if (digits_only) return true;
    const char sign = group[0];
    if (sign != '+' && sign != '-') return false;
    for (char c : group)
        if (c != sign) return false;
    const int n = static_cast<int>(group.size());
    charge = sign == '+' ? n : -n;
    return true;
}

// Sum of the product charges minus the reactant charges of one reaction
// line; false for a charge group that is not closed or not one kind.
bool charge_balance_of(const std::string& line, int& sum) {
    // Only the reaction itself carries charges: the rate part after ";" may
    // name a refreshable parameter whose name holds a bracket group.
    const std::string text = HEAD(line, 0, "!;");
    sum = 0;
    bool right = false;
    size_t pos = 0;
    while (text.find('[', pos) != std::string::npos) {
        const char ch = text[pos];
        if (ch == '=') {
            right = true;
            ++pos;
            continue;
        }
        if (ch != '[') {
            ++pos;
            continue;
        }
        const size_t close = text.find(']', pos + 1);
        if (close == std::string::npos) return false;
        int charge = 0;
        if (!group_charge(std::string_view(text).substr(pos + 1, close - pos - 1), charge)) return false;
        sum += species_factor(text, pos) * (right ? charge : -charge);
        pos = close + 1;
    }
    return true;
}

}  // namespace

void CHARGE() {
    const CaseParameters& P = CASE_PARAMETERS;
    const FArray<std::string>& lines = CASE_ARRAYS.REACTION_LINES;
    if (!lines.allocated()) return;
    const int n = std::min(P.N_REACTIONS, lines.ubound());
    for (int i = 1; i <= n; ++i) {
        int sum = 0;
        if (!charge_balance_of(lines(i), sum) || sum != 0)
            return set_error("ELECTRO NEUTRALITY VIOLATED OR BAD SYNTAX IN REACTION:", lines(i));
    }
}

}  // namespace velkaspor
