#include "casedata/edit_format.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace velkaspor::edit {
namespace {

std::string stars(int w) { return std::string(w > 0 ? w : 0, '*'); }

std::string right(const std::string& body, int w) {
    if (static_cast<int>(body.size()) > w) return stars(w);
    return std::string(w - body.size(), ' ') + body;
}

// Infinity and NaN as the Fortran run time writes them.
std::string non_finite(double value, int w) {
    if (std::isnan(value)) return w >= 3 ? right("NaN", w) : stars(w);
    const std::string sign = value < 0 ? "-" : "";
    const int room = w - static_cast<int>(sign.size());
    if (room >= 8) return right(sign + "Infinity", w);
    if (room >= 3) return right(sign + "Inf", w);
    return stars(w);
}

// Decimal digits and exponent of |value| rounded to `digits` significant
// digits: |value| ~ 0.DIGITS * 10^exp10. value must be finite and non-zero.
// std::to_chars rounds correctly, ties to even, as printf does; it is
// several times faster, and the report and the plot table are made of
// these numbers.
void significant(double value, int digits, std::string& mantissa, int& exp10) {
    char buf[512];
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, digits - 1);
    // buf: d[.ddd]e±xx
    mantissa.clear();
    const char* p = buf;
    for (; p != r.ptr && *p != 'e'; ++p)
        if (*p != '.') mantissa.push_back(*p);
    exp10 = 1;
    if (p == r.ptr) return;
    const bool negative = p[1] == '-';
    int mag = 0;
    for (p += 2; p != r.ptr; ++p) mag = 10 * mag + (*p - '0');
    exp10 += negative ? -mag : mag;
}

// "E+05", "-123": the letter is dropped for three-digit exponents.
std::string exponent_part(int exp10, char letter, bool& fits) {
    const int mag = exp10 < 0 ? -exp10 : exp10;
    fits = mag <= 999;
    if (!fits) return {};
    std::string out;
    if (mag <= 99) out.push_back(letter);
    out.push_back(exp10 < 0 ? '-' : '+');
    if (mag > 99) out.push_back(static_cast<char>('0' + mag / 100));
    out.push_back(static_cast<char>('0' + mag / 10 % 10));
    out.push_back(static_cast<char>('0' + mag % 10));
    return out;
}

std::string exp_form(double value, int w, int d, char letter, bool scientific) {
    if (!std::isfinite(value)) return non_finite(value, w);
    std::string sign = std::signbit(value) ? "-" : "";
    std::string mant;
    int exp10 = 0;
    const int ndigits = scientific ? d + 1 : d;
    if (value == 0.0) {
        mant.assign(ndigits > 0 ? ndigits : 1, '0');
        exp10 = scientific ? 1 : 0;
    } else {
        significant(value, ndigits > 0 ? ndigits : 1, mant, exp10);
    }
    bool fits = true;
    std::string body;
    if (scientific) {
        std::string ex = exponent_part(exp10 - 1, letter, fits);
        if (!fits) return stars(w);
        body = sign + mant.substr(0, 1) + "." + mant.substr(1) + ex;
    } else {
        std::string ex = exponent_part(exp10, letter, fits);
        if (!fits) return stars(w);
        body = sign + "." + mant.substr(0, d) + ex;
        // The leading zero is optional: written when the field has room.
        if (static_cast<int>(body.size()) < w) body = sign + "0" + body.substr(sign.size());
    }
    return right(body, w);
}

// "1.0000-100" becomes "1.0000E-100": the letter goes in before a sign and
// three digits that end the text after a digit or the point.
bool insert_exponent_letter(std::string& text) {
    const size_t n = text.size();
    if (n < 6) return false;
    const size_t sign = n - 4;
    const auto digit = [&text](size_t i) { return std::isdigit(static_cast<unsigned char>(text[i])) != 0; };
    if (text[sign] != '+' && text[sign] != '-') return false;
    if (!digit(sign - 1) && text[sign - 1] != '.') return false;
    if (!digit(sign + 1) || !digit(sign + 2) || !digit(sign + 3)) return false;
    text.insert(sign, 1, 'E');
    return true;
}

}  // namespace

std::string I(long long value, int w, int m) {
    unsigned long long mag =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = (m == 0 && value == 0) ? std::string() : std::to_string(mag);
    if (static_cast<int>(digits.size()) < m) digits.insert(0, m - digits.size(), '0');
    if (value < 0) digits.insert(0, "-");
    return right(digits, w);
}

std::string F(double value, int w, int d) {
    if (!std::isfinite(value)) return non_finite(value, w);
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", d, std::fabs(value));
    std::string body = buf;
    if (d == 0) body += ".";
    std::string sign = std::signbit(value) ? "-" : "";
    if (body[0] == '0' && body.size() > 1 && body[1] == '.') {
        // Leading zero only when the field has room for it.
        std::string without = sign + body.substr(1);
        if (static_cast<int>(without.size()) >= w) return right(without, w);
    }
    return right(sign + body, w);
}

std::string E(double value, int w, int d) { return exp_form(value, w, d, 'E', false); }
std::string D(double value, int w, int d) { return exp_form(value, w, d, 'D', false); }
std::string ES(double value, int w, int d) { return exp_form(value, w, d, 'E', true); }

std::string ES_with_letter(double value, int w, int d) {
    std::string field = ES(value, w, d);
    if (insert_exponent_letter(field) && field.compare(0, 2, "  ") == 0) field.erase(0, 1);
    return field;
}

std::string ES_shortest(double value, int d, bool sign_column) {
    const int most = std::max(d, 1);
    std::string text;
    for (int k = 1; k <= most; ++k) {
        const std::string field = ES(value, k + 9, k);
        text = field.substr(std::min(field.find_first_not_of(' '), field.size()));
        if (read_real(text) == value) break;
    }
    insert_exponent_letter(text);
    if (sign_column && !std::signbit(value)) text.insert(0, " ");
    return text;
}

namespace {
template <typename Real>
std::optional<std::string> fixed_shortest(Real value, int d) {
    for (int k = 1; k <= d; ++k) {
        const std::string field = F(value, 40, k);
        std::string text = field.substr(std::min(field.find_first_not_of(' '), field.size()));
        if (text.find('*') != std::string::npos) return std::nullopt;
        const std::optional<double> back = read_real(text);
        if (back && static_cast<Real>(*back) == value) return text;
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::string> F_shortest(double value, int d) { return fixed_shortest(value, d); }
std::optional<std::string> F_shortest(float value, int d) { return fixed_shortest(value, d); }

std::string A(std::string_view text, int w) {
    if (static_cast<int>(text.size()) >= w) return std::string(text.substr(0, w));
    return std::string(w - text.size(), ' ') + std::string(text);
}

namespace {

// FIELD as a real number: its text in the form strtod reads ("0" for a blank
// field), or nullopt when it is not written as one.
std::optional<std::string> real_text(std::string_view field) {
    std::string s;
    s.reserve(field.size());
    for (char c : field)
        if (c != ' ') s.push_back(c);
    if (s.empty()) return "0";

    size_t i = 0;
    std::string norm;
    if (s[i] == '+' || s[i] == '-') norm.push_back(s[i++]);
    int mantissa_digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        norm.push_back(s[i++]);
        ++mantissa_digits;
    }
    if (i < s.size() && s[i] == '.') {
        norm.push_back(s[i++]);
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            norm.push_back(s[i++]);
            ++mantissa_digits;
        }
    }
    if (mantissa_digits == 0) return std::nullopt;
    if (i < s.size()) {
        char c = s[i];
        bool letter = c == 'E' || c == 'e' || c == 'D' || c == 'd';
        if (letter) ++i;
        if (!letter && c != '+' && c != '-') return std::nullopt;
        norm.push_back('e');
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            norm.push_back(s[i++]);
        } else if (!letter) {
            return std::nullopt;
        }
        int exp_digits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            norm.push_back(s[i++]);
            ++exp_digits;
        }
        if (exp_digits == 0 || i != s.size()) return std::nullopt;
    }
    return norm;
}

// The value of NORM, nullopt when it lies outside the range of normal
// doubles.
std::optional<double> value_in_range(const std::string& norm) {
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(norm.c_str(), &end);
    if (end != norm.c_str() + norm.size()) return std::nullopt;
    // Beyond the range at either end: a number too large, or one too small
    // to keep its digits (a denormal, or nothing at all), is no number the
    // program can compute with. Only a zero written as zero reads as zero.
    if (errno == ERANGE && (std::isinf(v) || v == 0.0)) return std::nullopt;
    if (v != 0.0 && std::fabs(v) < std::numeric_limits<double>::min()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> read_real(std::string_view field) {
    const std::optional<std::string> norm = real_text(field);
    return norm ? value_in_range(*norm) : std::nullopt;
}

bool real_out_of_range(std::string_view field) {
    const std::optional<std::string> norm = real_text(field);
    return norm && !value_in_range(*norm);
}

std::optional<int> read_int(std::string_view field) {
    std::string s;
    for (char c : field)
        if (c != ' ') s.push_back(c);
    if (s.empty()) return 0;
    size_t i = 0;
    bool neg = false;
    if (s[0] == '+' || s[0] == '-') {
        neg = s[0] == '-';
        i = 1;
    }
    if (i == s.size()) return std::nullopt;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
        v = v * 10 + (s[i] - '0');
        if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (neg) v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace velkaspor::edit
