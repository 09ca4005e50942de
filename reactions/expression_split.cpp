// ANALYZEEXPRESSION: the text is split at its most loosely binding operator,
// each side reduced in turn, until one node reference (or an atom) is left.
// Operators are searched by code, the lower code first; parentheses make
// groups and function calls, and a number's decimal exponent becomes a
// power of ten.
#include <algorithm>
#include <string>
#include <string_view>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "reactions/expression_tree.h"

namespace velkaspor {
namespace {

// Characters that make the text before a "(" a name (so the parentheses
// are a call or a formula group): letters but "m" and "M", which mark a
// negative charge, and the digits 0 and 1 ("log10", "H1").
constexpr std::string_view NAME_CHARACTERS = "abcdefghijklnopqrstuvwxyzABCDEFGHIJKLNOPQRSTUVWXYZ01";
// The last operator searched: code 13 is never found, since every "/" has
// been split at code 7 by then.
constexpr int LAST_SEARCHED_CODE = EX_CLOSE_BRACE;

bool one_of(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// 1-based position of the first C at or after FROM, 0 when none.
int find_from(const std::string& text, char c, int from) {
    if (from > static_cast<int>(text.size())) return 0;
    const size_t p = text.find(c, static_cast<size_t>(from - 1));
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

// 1-based text(a:b), empty when b < a.
std::string part(const std::string& text, int a, int b) {
    if (b < a) return {};
    return text.substr(static_cast<size_t>(a - 1), static_cast<size_t>(b - a + 1));
}

// Makes the next node; 0 when the tree is full.
int make_node(int code, std::string_view sub_expression, std::string_view left, std::string_view right) {
    ExpressionTree& T = EXPRESSION_TREE;
    if (T.N_NODES >= MAX_EXPRESSION_NODES) return 0;
    ExpressionNode& node = T.node(++T.N_NODES);
    node = ExpressionNode{};
    node.OPERATOR = code;
    node.LEFT = cut(left, EXPRESSION_PART_LENGTH);
    node.RIGHT = cut(right, EXPRESSION_PART_LENGTH);
    node.SUB_EXPRESSION = cut(sub_expression, EXPRESSION_PART_LENGTH);
    return T.N_NODES;
}

bool tree_full() { return EXPRESSION_TREE.N_NODES >= MAX_EXPRESSION_NODES; }

// Position of the ")" that closes the "(" at P, 0 when none does.
int matching_close(const std::string& text, int p) {
    int depth = 0;
    for (int i = p; i <= static_cast<int>(text.size()); ++i) {
        const char c = text[static_cast<size_t>(i - 1)];
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) return i;
    }
    return 0;
}

// Splits TEXT at P into a node of CODE, reducing both sides; a right side
// that begins with a sign becomes a sign node of its own. False when the
// tree is full (TEXT is then left as it was).
bool split_at(std::string& text, int p, int code) {
    const int length = static_cast<int>(text.size());
    std::string left = part(text, 1, p - 1);
    std::string right = part(text, p + 1, length);
    ANALYZEEXPRESSION(left);
    if (!right.empty() && (right[0] == '-' || right[0] == '+')) {
        std::string rest = right.substr(1);
        ANALYZEEXPRESSION(rest);
        const int sign = make_node(right[0] == '-' ? EX_MINUS : EX_PLUS, right, "", rest);
        if (sign == 0) return false;
        right = node_reference(sign);
    } else {
        ANALYZEEXPRESSION(right);
    }
    const int node = make_node(code, text, left, right);
    if (node == 0) return false;
    text = node_reference(node);
    return true;
}

enum class Outcome { next, restart, split, stop };

// The "(" at P. A formula group such as (OH)2 after a name becomes braces
// and the search moves on (P to the next "("); a closed group or call
// becomes a node in place (restart); an unclosed one is split at P like
// any operator, with CODE set to a group or call.
Outcome parenthesis_at(std::string& text, int& p, int& code) {
    const bool named = p > 1 && one_of(text[static_cast<size_t>(p - 2)], NAME_CHARACTERS);
    int name_start = p;
    while (named && name_start > 1 && one_of(text[static_cast<size_t>(name_start - 2)], NAME_CHARACTERS)) --name_start;
    const int close = matching_close(text, p);
    if (named && close > 0 && close < static_cast<int>(text.size())) {
        const char after = text[static_cast<size_t>(close)];
        if (after >= '1' && after <= '9') {
            text[static_cast<size_t>(p - 1)] = '{';
            text[static_cast<size_t>(close - 1)] = '}';
            p = find_from(text, '(', p + 1);
            return Outcome::next;
        }
    }
    code = named ? EX_CALL : EX_GROUP;
    if (close == 0) return Outcome::split;
    std::string content = part(text, p + 1, close - 1);
    ANALYZEEXPRESSION(content);
    std::string name = named ? part(text, name_start, p - 1) : std::string();
    LOWCASE(name);
    const int node = make_node(code, part(text, p + 1, static_cast<int>(text.size())), name, content);
    if (node == 0) return Outcome::stop;
    const int from = named ? name_start : p;
    text = part(text, 1, from - 1) + node_reference(node) + text.substr(static_cast<size_t>(close));
    return Outcome::restart;
}

// A number with a decimal exponent ("2.5e-3", "1E5") becomes a power of
// ten, times its mantissa unless that is 1. True when a node was made.
bool number_power(std::string& text) {
    const size_t first = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (first >= text.size() || !one_of(text[first], "0123456789.")) return false;
    const size_t q = std::min(text.find_first_of(" */^"), text.size());
    const std::string number = text.substr(0, q);
    if (number.size() > 20 || !edit::read_real(number)) return false;
    const size_t m = number.find_first_of("eEdD");
    if (m == std::string::npos) return false;
    const int node = make_node(EX_POWER, text, "10", number.substr(m + 1));
    if (node == 0) return false;
    const std::string rest = text.substr(q);
    if (m == 0 || (m == 1 && text[0] == '1'))
        text = node_reference(node) + rest;
    else
        text = number.substr(0, m) + "*" + node_reference(node) + rest;
    return true;
}

// One search over the codes; true when the text changed so that the search
// must start again from code 1.
bool analyse_pass(std::string& text) {
    for (int k = EX_EQUATION; k <= LAST_SEARCHED_CODE; ++k) {
        const char op = EXPRESSION_OPERATORS[static_cast<size_t>(k)];
        int p = find_from(text, op, 1);
        while (p > 0) {
            int code = k;
            if (k == EX_GROUP) {
                const Outcome outcome = parenthesis_at(text, p, code);
                if (outcome == Outcome::next) continue;
                if (outcome == Outcome::restart) return true;
                if (outcome == Outcome::stop) return false;
            }
            // A leading sign, and the sign of an exponent, are not operators.
            if ((k == EX_MINUS || k == EX_PLUS) && (p == 1 || one_of(text[static_cast<size_t>(p - 2)], "eEdD"))) {
                p = find_from(text, op, p + 1);
                continue;
            }
            if (!split_at(text, p, code)) return false;
            p = find_from(text, op, 1);
        }
    }
    return number_power(text);
}

}  // namespace

void ANALYZEEXPRESSION(std::string& text) {
    text = rtrim(text);
    if (text.empty() || tree_full()) return;
    while (analyse_pass(text)) {
    }
}

}  // namespace velkaspor
