// The tree's storage, its references, and the steps around the split:
// slash chains, species resolution and the dropping of parentheses.
#include "reactions/expression_tree.h"

#include <algorithm>
#include <array>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/store.h"
#include "casedata/text_helpers.h"
#include "reactions/expression_trace.h"

namespace velkaspor {

// The one tree shared by the analysis, the layout and the trace; every step works on it in place,
// so only one expression is held at a time.
ExpressionTree EXPRESSION_TREE;

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Number of species names that can be looked at safely.
int species_count() {
    // An unallocated array gives 0, which makes every species lookup fail; the clamp keeps an
    // N_SPECIES larger than the array from indexing past it.
    const FArray<std::string>& names = CASE_ARRAYS.SPECIES_NAMES;
    if (!names.allocated()) return 0;
    return std::clamp(CASE_PARAMETERS.N_SPECIES, 0, names.ubound());
}

// A leading "#" and its digits replaced by the species' name.
void resolve_leading_species(std::string& text) {
    if (text.empty() || text[0] != '#') return;
    size_t end = 1;
    while (end < text.size() && is_digit(text[end])) ++end;
    // No digits, or more than five, leaves the text as it is; the limit also keeps std::stoi from
    // overflowing. If species 12 is "H2O", then "#12+x" becomes "H2O+x".
    if (end == 1 || end > 6) return;
    const int k = std::stoi(text.substr(1, end - 1));
    // An index outside 1..species_count() is left unresolved rather than reading a name that is
    // not there.
    if (k < 1 || k > species_count()) return;
    text = trim(CASE_ARRAYS.SPECIES_NAMES(k)) + text.substr(end);
}

}  // namespace

// Node 7 gives "\007", the form that referenced_node reads back.
std::string node_reference(int n) { return "\\" + edit::I(n, 3, 3); }

int referenced_node(std::string_view part) {
    // Only the first four characters count, so "\007xyz" still refers to node 7, while a number
    // above N_NODES gives 0.
    if (part.size() < 4 || part[0] != '\\') return 0;
    if (!is_digit(part[1]) || !is_digit(part[2]) || !is_digit(part[3])) return 0;
    const int n = (part[1] - '0') * 100 + (part[2] - '0') * 10 + (part[3] - '0');
    return n >= 1 && n <= EXPRESSION_TREE.N_NODES ? n : 0;
}

int IDENTIFY_SPECIES(std::string_view name) {
    return name_index(CASE_ARRAYS.SPECIES_NAMES, species_count(), rtrim(name));
}

bool IS_FUNCTION(std::string_view name) {
    static constexpr std::array<std::string_view, 10> names = {"cos", "cosh", "exp",  "ln",  "log10",
                                                               "sin", "sinh", "sqrt", "tan", "tanh"};
    // Trailing blanks are dropped and letters lowered after the cut to six, so "SQRT" and "Sqrt  "
    // match but "sqrtx" does not.
    std::string lower = rtrim(name.substr(0, std::min<size_t>(name.size(), 6)));
    LOWCASE(lower);
    return std::find(names.begin(), names.end(), lower) != names.end();
}

void cut_expression_comment(std::string& text) {
    // The comment is cut before the markers are replaced, so a "#" inside a comment goes with it.
    text = HEAD(text, 0, "!");
    // The working text marks references with these characters; the user's
    // own must never be read as a reference to a node or species.
    std::replace(text.begin(), text.end(), '\\', '?');
    std::replace(text.begin(), text.end(), '#', '?');
}

void mark_charge_letters(std::string& text) {
    bool open = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A bracket opens only when a sign or 0 follows it, so "[H]" changes nothing; "Fe[+++]"
        // becomes "Fe[ppp]", and "]" closes the bracket.
        if (c == '[' && i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-' || text[i + 1] == '0')) {
            open = true;
        } else if (c == ']') {
            open = false;
        } else if (open && c == '+') {
            text[i] = 'p';
        } else if (open && c == '-') {
            text[i] = 'm';
        }
    }
}

void reset_expression_tree() {
    ExpressionTree& T = EXPRESSION_TREE;
    // Filling with default nodes also sets every level back to -1 and every dimension to 0.
    T.NODES.fill(ExpressionNode{});
    T.N_NODES = 0;
}

void mark_slash_chains() {
    ExpressionTree& T = EXPRESSION_TREE;
    // The first pass turns a 7 followed by a 7 into 13, and the second turns a 7 that follows a 13
    // into 13, so codes 7, 7, 7 on nodes 1 to 3 end as 13, 13, 13.
    for (int i = 1; i < T.N_NODES; ++i)
        if (T.node(i).OPERATOR == EX_FRACTION && T.node(i + 1).OPERATOR == EX_FRACTION) T.node(i).OPERATOR = EX_SLASH;
    for (int i = 1; i < T.N_NODES; ++i)
        if (T.node(i).OPERATOR == EX_SLASH && T.node(i + 1).OPERATOR == EX_FRACTION) T.node(i + 1).OPERATOR = EX_SLASH;
}

void resolve_species_references(std::string& text) {
    ExpressionTree& T = EXPRESSION_TREE;
    for (int n = 1; n <= T.N_NODES; ++n) {
        ExpressionNode& node = T.node(n);
        // Each part is resolved before it is cut to EXPRESSION_PART_LENGTH, since a name can be
        // longer than the reference it replaces.
        for (std::string* part : {&node.LEFT, &node.RIGHT, &node.SUB_EXPRESSION}) {
            resolve_leading_species(*part);
            *part = cut(*part, EXPRESSION_PART_LENGTH);
        }
        // Keeping 27 characters plus "..." holds the trace column to 30.
        if (node.SUB_EXPRESSION.size() > 30) node.SUB_EXPRESSION = node.SUB_EXPRESSION.substr(0, 27) + "...";
    }
    // TEXT is the top-level item, an atom or a node reference, and is resolved in the same way.
    resolve_leading_species(text);
}

void DROPPARENTESIS() {
    ExpressionTree& T = EXPRESSION_TREE;
    auto empty = [](ExpressionNode& q) {
        q.LEFT = "---";
        q.RIGHT = "---";
        q.OPERATOR = EX_EMPTY;
    };
    for (int n = 1; n <= T.N_NODES; ++n) {
        // Only a chain of two references from right part to right part is looked at; an atom at
        // either level ends the check for this node.
        const int m = referenced_node(T.node(n).RIGHT);
        if (m == 0) continue;
        ExpressionNode& inner = T.node(m);
        const int q = referenced_node(inner.RIGHT);
        if (q == 0) continue;
        ExpressionNode& grand = T.node(q);
        if (inner.OPERATOR == EX_GROUP && grand.OPERATOR == EX_POWER) {
            // x*(a^b): the power needs no parentheses.
            inner.LEFT = grand.LEFT;
            inner.OPERATOR = EX_POWER;
            inner.RIGHT = grand.RIGHT;
            // The emptied node keeps its number, so the numbers in other references stay valid; it
            // shows as "---" with code 0.
            empty(grand);
        } else if (inner.OPERATOR == EX_FRACTION && grand.OPERATOR == EX_GROUP) {
            // A built-up denominator shows its extent without parentheses.
            inner.RIGHT = grand.RIGHT;
            empty(grand);
        }
    }
}

std::string build_expression_tree(std::string_view expression, ExpressionTrace* trace) {
    std::string text = cut(expression, EXPRESSION_TEXT_LENGTH);
    cut_expression_comment(text);
    reset_expression_tree();
    if (trace != nullptr) trace->expression(text);
    // A blank text returns after the first reset and the trace line, leaving an empty tree.
    if (is_blank(text)) return text;
    mark_charge_letters(text);
    insert_species_references(text);
    // Reset again so that the analysis starts from node 1 with default levels.
    reset_expression_tree();
    ANALYZEEXPRESSION(text);
    mark_slash_chains();
    resolve_species_references(text);
    if (trace != nullptr) trace->after_analysis(text);
    DROPPARENTESIS();
    if (trace != nullptr) trace->after_drop(text);
    return text;
}

}  // namespace velkaspor
