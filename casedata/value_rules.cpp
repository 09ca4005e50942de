#include "casedata/value_rules.h"

#include <algorithm>
#include <string>

#include "casedata/block_frame.h"
#include "casedata/text_helpers.h"

namespace velkaspor {
namespace {

// Characters a rate value may be made of.
constexpr std::string_view NUMBER_CHARACTERS = "0123456789+-.DEde";

}  // namespace

std::optional<double> case_number(std::string_view value) {
    int ierr = 0;
    const double v = DECIMAL(command_line(value), MODE_ANY, ierr);
    if (ierr != 0) return std::nullopt;
    return v;
}

std::string_view rate_number_text(std::string_view text) {
    return text.substr(0, std::min(text.find_first_not_of(NUMBER_CHARACTERS), text.size()));
}

ValueFault rate_number_fault(RateItem item, std::string_view number, double& v) {
    int ierr = 0;
    v = DECIMAL(number, MODE_ANY, ierr);
    if (ierr != 0) return ValueFault::NOT_A_NUMBER;
    // A negative rate constant would create what the reaction consumes and
    // drive concentrations below 0.
    if (item == RateItem::A && v < 0) return ValueFault::NEGATIVE;
    return ValueFault::NONE;
}

ValueFault rate_value_fault(RateItem item, std::string_view value) {
    const std::string line = command_line(value);
    const std::string_view number = rate_number_text(line);
    double v = 0.0;
    if (const ValueFault f = rate_number_fault(item, number, v); f != ValueFault::NONE) return f;
    // The reader expects the next item's "," right after the number.
    return number.size() == line.size() ? ValueFault::NONE : ValueFault::TRAILING;
}

bool gives_reaction_heat(std::string_view line) {
    const std::string command = command_line(line);
    size_t at = command.find(';');
    while (at != std::string::npos) {
        const size_t next = command.find(',', at + 1);
        const std::string item = command.substr(at + 1, next == std::string::npos ? next : next - at - 1);
        if (CEQUAL(item, "Q=")) return case_number(item.substr(2)).value_or(0.0) != 0.0;
        at = next;
    }
    return false;
}

ValueFault heat_capacity_fault(std::string_view value, double& v) {
    const std::optional<double> number = case_number(value);
    if (!number) return ValueFault::NOT_A_NUMBER;
    v = *number;
    // A negative heat capacity would make the total pass through 0, where
    // the temperature's derivative has no value.
    return v < 0 ? ValueFault::NEGATIVE : ValueFault::NONE;
}

ValueFault heat_capacity_fault(std::string_view value) {
    double v = 0.0;
    return heat_capacity_fault(value, v);
}

}  // namespace velkaspor
