/*
 * Implements the shared case-text routines. These are letter-case change that respects UTF-8,
 * keyword tests, cutting at a character class, number and species-name checks, parenthesised
 * lists, and the CON( key. Several build on one another: CEQUAL upper-cases through CAPS, and
 * conc_species_key combines COMPRESS, HEAD and CEQUAL. The number readers share one sign rule,
 * sign_check. Failures are reported through IERR or through set_error, never by exception.
 */
#include "casedata/text_helpers.h"

#include <algorithm>

#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"

namespace velkaspor {

namespace {

// Changes the letter case of TEXT in place up to its last non-blank
// character: the ASCII letters, and the Latin-1 letters (codes 192 to 222
// against 224 to 254) whether they stand as UTF-8 pairs (0xC3 and a
// continuation byte) or as single Latin-1 bytes. Other UTF-8 sequences are
// passed over whole, so no multibyte character is ever split or altered.
void change_case(std::string& text, bool upper) {
    const int last = len_trim(text);
    auto latin = [upper](unsigned c) {
        if (upper) return (c >= 'a' && c <= 'z') || (c >= 224 && c <= 254);
        return (c >= 'A' && c <= 'Z') || (c >= 192 && c <= 222);
    };
    const int shift = upper ? -32 : 32;
    for (int i = 0; i < last; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (latin(c)) text[i] = static_cast<char>(c + shift);
            continue;
        }
        // Length of a well-formed UTF-8 sequence starting here, 0 if none.
        int n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
        if (n > 0 && i + n <= static_cast<int>(text.size())) {
            for (int k = 1; k < n; ++k)
                if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) n = 0;
        } else {
            n = 0;
        }
        if (n == 0) {  // a Latin-1 byte
            if (latin(c)) text[i] = static_cast<char>(c + shift);
            continue;
        }
        if (n == 2 && c == 0xC3) {
            // The pair's code is 0xC0 plus the low six bits of the second byte. For 0xC3 0xA9 that
            // is 233, and upper-casing stores 0x89, which is still a continuation byte, so the
            // pair stays valid UTF-8.
            const unsigned code = 0xC0 + (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            if (latin(code)) text[i + 1] = static_cast<char>(static_cast<unsigned char>(text[i + 1]) + shift);
        }
        // Skips the remaining bytes of the sequence so none is changed as a byte of its own.
        i += n - 1;
    }
}

}  // namespace

void CAPS(std::string& text) { change_case(text, true); }

void LOWCASE(std::string& text) { change_case(text, false); }

bool CEQUAL(std::string_view line, std::string_view key) {
    // Only as many characters of LINE as KEY has take part in the comparison.
    std::string head = pad(line, static_cast<int>(key.size()));
    CAPS(head);
    return rtrim(head) == rtrim(key);
}

std::string COMPRESS(std::string_view string) {
    std::string out;
    out.reserve(string.size());
    for (char c : string)
        if (c != ' ' && c != '\t') out.push_back(c);
    return out;
}

namespace {

// 1-based cut position of HEAD/TAIL over the field (0 when none). The field
// is at least one character longer than its text unless it is full, so in
// mode 1 a trailing blank is found when the set holds no blank.
int cut_position(std::string_view s, int mode, std::string_view set) {
    for (size_t i = 0; i < s.size(); ++i) {
        bool in_set = set.find(s[i]) != std::string_view::npos;
        // Mode 0 stops at the first character in SET; any other mode stops at the first character
        // not in SET.
        if ((mode == 0) == in_set) return static_cast<int>(i) + 1;
    }
    const bool blank_in_set = set.find(' ') != std::string_view::npos;
    // Past the end, a field shorter than LINE_LENGTH counts as followed by one blank. Example:
    // HEAD("ABC", 1, "ABC") cuts at 4 and returns "ABC".
    if (static_cast<int>(s.size()) < LINE_LENGTH && (mode == 0) == blank_in_set)
        return static_cast<int>(s.size()) + 1;
    return 0;
}

}  // namespace

std::string HEAD(std::string_view string, int mode, std::string_view set) {
    int k = cut_position(string, mode, set);
    if (k == 0) return rtrim(string);
    return rtrim(string.substr(0, k - 1));
}

std::string TAIL(std::string_view string, int mode, std::string_view set) {
    int k = cut_position(string, mode, set);
    // A cut at the implied trailing blank leaves nothing to return.
    if (k == 0 || k > static_cast<int>(string.size())) return {};
    return rtrim(string.substr(k - 1));
}

void DROP(int n, std::string& string, int& pos) {
    // At most the whole string is erased, yet POS still moves by the full N.
    if (n > 0) string.erase(0, std::min<size_t>(string.size(), static_cast<size_t>(n)));
    pos += n;
}

int NCHAR(std::string_view string, char ch) {
    return static_cast<int>(std::count(string.begin(), string.end(), ch));
}

namespace {

int sign_check(double value, int mode) {
    // Positive values pass in every mode, negative ones only in MODE_ANY, and zero in
    // MODE_NOT_NEGATIVE or MODE_ANY.
    if (value > 0) return 0;
    if (value < 0) return mode == MODE_ANY ? 0 : -1;
    return mode >= MODE_NOT_NEGATIVE ? 0 : -1;
}

}  // namespace

double DECIMAL(std::string_view text, int mode, int& ierr) {
    ierr = 1;
    // These texts are refused with IERR 1 before edit::read_real sees them.
    if (is_blank(text) || text[0] == 'E' || text[0] == 'e') return 0.0;
    if (text.find(',') != std::string_view::npos) return 0.0;
    if (len_trim(text) > 99) return 0.0;
    const auto v = edit::read_real(text);
    if (!v) return 0.0;
    ierr = sign_check(*v, mode);
    return *v;
}

int INTVALUE(std::string_view text, int mode, int& ierr) {
    ierr = 1;
    if (is_blank(text) || len_trim(text) > 99) return 0;
    const auto v = edit::read_int(text);
    if (!v) return 0;
    ierr = sign_check(*v, mode);
    return *v;
}

void SPECNAME(std::string_view text, std::string_view delimiters, int& n, int& ierr) {
    enum class Kind { None, Signs, Digits };
    auto is_letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto is_digit = [](char c) { return c >= '0' && c <= '9'; };

    n = 0;
    ierr = 1;
    int depth = 0;
    bool in_bracket = false;
    bool plus = false, minus = false, digit = false;
    Kind last_closed = Kind::None;
    for (;;) {
        ++n;
        // Past the end of TEXT a blank is read, so a name ending the text is closed only when
        // DELIMITERS holds a blank.
        const char ch = n <= static_cast<int>(text.size()) ? text[n - 1] : ' ';
        if (n == 1 && !is_letter(ch)) return;
        if (in_bracket) {
            // A group cannot be of the same kind as the group closed last. "A[2][+]" passes, while
            // "A[+][+]" fails at the second "+".
            if (ch == '+' && !minus && !digit && last_closed != Kind::Signs) {
                plus = true;
            } else if (ch == '-' && !plus && !digit && last_closed != Kind::Signs) {
                minus = true;
            } else if (is_digit(ch) && !plus && !minus && last_closed != Kind::Digits) {
                digit = true;
            } else if (ch == ']' && (plus || minus || digit)) {
                last_closed = digit ? Kind::Digits : Kind::Signs;
                in_bracket = false;
            } else {
                return;
            }
        } else if (delimiters.find(ch) != std::string_view::npos) {
            if (depth != 0) return;
            // Steps back over the delimiter so N is the name's length.
            n -= 1;
            break;
        } else if (ch == '[') {
            if (depth != 0) return;
            in_bracket = true;
            plus = minus = digit = false;
        } else if (ch == '(') {
            ++depth;
        } else if (ch == ')') {
            if (depth == 0) return;
            --depth;
        } else if (!is_letter(ch) && !is_digit(ch)) {
            return;
        }
        // A name that reaches SPECIES_NAME_LENGTH + 1 characters without a delimiter fails with N
        // at that position.
        if (n > SPECIES_NAME_LENGTH) return;
    }
    const std::string_view name = text.substr(0, n);
    if (name == "TEMP" || name == "TEMP2" || name == "TIME") return;
    ierr = 0;
}

void SPECLIST(std::string_view command, std::vector<std::string>& items, std::vector<int>& columns) {
    items.clear();
    columns.clear();
    auto refuse = [&] { set_error("ILLEGAL COMMAND SYNTAX OR DUPLICATE ITEM:", std::string(command)); };

    std::string w(command);
    size_t open = w.find('(');
    if (open != std::string::npos) w.erase(0, open + 1);
    w = rtrim(w);
    const size_t close = w.rfind(')');
    // A list that never closes cannot be told from a typing slip: refuse it
    // rather than store a list of unknown content.
    if (close == std::string::npos) return refuse();
    // A list holding only blanks before ")" gives no items and no error.
    if (is_blank(std::string_view(w).substr(0, close))) return;
    if (w.size() != close + 1) return refuse();

    int column = 1;
    for (;;) {
        size_t q = w.find(',');
        // W ends at the closing parenthesis, so the last item stops just before it.
        if (q == std::string::npos) q = w.size() - 1;  // the final ")"
        std::string item = rtrim(w.substr(0, q));
        // A repeated item discards every item already gathered before the error is set.
        if (std::find(items.begin(), items.end(), item) != items.end()) {
            items.clear();
            columns.clear();
            return refuse();
        }
        items.push_back(item);
        columns.push_back(column);
        // The next item starts after this item and its separator. For "(A,BC)", A is at column 1
        // and BC at column 3.
        column += static_cast<int>(q) + 1;
        const char remembered = w[q];
        w.erase(0, q + 1);
        if (remembered == ')') break;
    }
}

std::string conc_species_key(std::string_view line) {
    const std::string c = HEAD(COMPRESS(line), 0, "!");
    if (!CEQUAL(c, "CON(")) return std::string();
    // Position 3 is the "(" of "CON(". For "con( a )=1 !x" the compressed, cut text is "con(a)=1",
    // and the key returned is "(a)" in its typed case.
    return c.substr(3, c.find('=') == std::string::npos ? std::string::npos : c.find('=') - 3);
}

void STOE(std::string_view text, ExpressionRecord& rec) {
    const int n = len_trim(text);
    rec.TEXT_LENGTH = n;
    rec.TEXT.allocate(1, n);
    // TEXT holds characters 1..N, and an all-blank text gives length 0.
    for (int i = 1; i <= n; ++i) rec.TEXT(i) = text[i - 1];
}

}  // namespace velkaspor
