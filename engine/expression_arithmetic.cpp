/*
 * Evaluates the operators and the fourteen named functions of compiled expressions. Cases with no
 * defined result are reported instead of computed: division by zero, 0 to a power of 0 or below, a
 * negative base to a non-whole power, and function arguments outside their domain. resop and
 * FUNCEVAL report such a case through a flag or an error code. RESOP turns a failed step into a
 * cleared EXPR_VALID, so one bad step marks the whole expression invalid.
 */
#include "engine/expression_arithmetic.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "casedata/case_parameters.h"

namespace velkaspor {

namespace {

// B counts as whole when it equals its nearest 32-bit integer. The range test
// comes first: converting a larger value (or a NaN) to an integer has no
// defined result.
bool whole_exponent(double b, std::int64_t& n) {
    // The negated form also rejects NaN, because every comparison with NaN is false.
    if (!(b >= -2147483648.0 && b <= 2147483647.0)) return false;
    const double nearest = std::round(b);
    if (nearest != b) return false;
    n = static_cast<std::int64_t>(nearest);
    return true;
}

// A^N by repeated squaring; a negative N raises 1/A (A is not 0 here).
double integer_power(double a, std::int64_t n) {
    // Example: a=2, n=-3 gives base 0.5 and m=3. The first bit multiplies result by 0.5 and base
    // squares to 0.25; the second bit gives 0.125.
    double base = n < 0 ? 1.0 / a : a;
    // -n cannot overflow here, because whole_exponent keeps n within the 32-bit range.
    std::uint64_t m = n < 0 ? static_cast<std::uint64_t>(-n) : static_cast<std::uint64_t>(n);
    double result = 1.0;
    while (m != 0) {
        if (m & 1U) result *= base;
        m >>= 1U;
        // The squaring after the last bit is skipped, so a large base is not squared once more
        // than the result needs.
        if (m != 0) base *= base;
    }
    return result;
}

double power(double a, double b, bool& ok) {
    if (a == 0.0) {
        // 0^0 is refused along with every negative power of zero.
        if (b > 0.0) return 0.0;
        ok = false;
        return 0.0;
    }
    std::int64_t n = 0;
    // A whole exponent is tried before the sign test, so a negative base still works with it:
    // (-2)^3 gives -8, while (-2)^0.5 is refused below.
    if (whole_exponent(b, n)) return integer_power(a, n);
    if (a < 0.0) {
        ok = false;
        return 0.0;
    }
    return std::pow(a, b);
}

}  // namespace

double resop(char op, double a, double b, bool& ok) {
    ok = true;
    switch (op) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        case '/':
            if (b == 0.0) {
                ok = false;
                return 0.0;
            }
            return a / b;
        case '^': return power(a, b, ok);
        // P and M are the unary plus and minus, and B plays no part in them.
        case 'P': return a;
        case 'M': return -a;
        default: ok = false; return 0.0;
    }
}

double RESOP(char op, double a, double b) {
    bool ok = true;
    const double result = resop(op, a, b, ok);
    if (!ok) CASE_PARAMETERS.EXPR_VALID = false;
    return result;
}

namespace {

// A name's number is its place here plus one, and apply_function's cases follow this same order,
// so the two must change together.
constexpr std::array<std::string_view, 14> FUNCTION_NAMES = {
    "ABS", "ACOS", "ASIN", "ATAN", "COS", "COSH", "EXP", "LN", "LOG10", "SIN", "SINH", "SQRT", "TAN", "TANH"};

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool equal_upper(std::string_view text, std::string_view name) {
    if (text.size() != name.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (upper(text[i]) != name[i]) return false;
    return true;
}

}  // namespace

// Example: "sqrt  " is trimmed to "sqrt", matches SQRT at place 11 and returns 12.
int function_number(std::string_view name) {
    // Trailing blanks do not count, as in a blank-padded field.
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    for (size_t i = 0; i < FUNCTION_NAMES.size(); ++i)
        if (equal_upper(name, FUNCTION_NAMES[i])) return static_cast<int>(i) + 1;
    return 0;
}

int apply_function(int number, double x, double& result) {
    switch (number) {
        case 1: result = std::fabs(x); return 0;
        case 2:
            // ACOS and ASIN take arguments in -1..1 only.
            if (std::fabs(x) > 1.0) return 2;
            result = std::acos(x);
            return 0;
        case 3:
            if (std::fabs(x) > 1.0) return 2;
            result = std::asin(x);
            return 0;
        case 4: result = std::atan(x); return 0;
        case 5: result = std::cos(x); return 0;
        case 6: result = std::cosh(x); return 0;
        case 7: result = std::exp(x); return 0;
        case 8:
            // LN and LOG10 refuse 0 as well as negative arguments, while SQRT accepts 0.
            if (x <= 0.0) return 2;
            result = std::log(x);
            return 0;
        case 9:
            if (x <= 0.0) return 2;
            result = std::log10(x);
            return 0;
        case 10: result = std::sin(x); return 0;
        case 11: result = std::sinh(x); return 0;
        case 12:
            if (x < 0.0) return 2;
            result = std::sqrt(x);
            return 0;
        case 13: result = std::tan(x); return 0;
        case 14: result = std::tanh(x); return 0;
        default: return 1;
    }
}

void FUNCEVAL(std::string_view name, int mode, double x, double& result, int& ierr) {
    const int number = function_number(name);
    if (number == 0) {
        ierr = 1;
        return;
    }
    // In mode 0 only the name is checked, and RESULT is left untouched.
    ierr = mode == 0 ? 0 : apply_function(number, x, result);
}

}  // namespace velkaspor
