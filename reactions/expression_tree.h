// The parse tree of an expression shown in a formula pane: every node joins
// a left and a right part by an operator, and the pane lays the tree out.
// The analysis only prepares a picture: it never evaluates, never reports a
// syntax error, and turns any text into some tree.
//
// A part is an atom (a name, a number, a species name) or a node reference
// "\" + three digits ("\007"). While the tree is built a species is written
// "#" + its index in SPECIES_NAMES; the finished tree holds names again.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace velkaspor {

class ExpressionTrace;

// Operator characters by code; code 0 marks an emptied node, and code 13
// (a division written on the line) is only set after the analysis.
inline constexpr std::string_view EXPRESSION_OPERATORS = " =:(-+*/^)'{}/";

enum ExpressionCode : int {
    EX_EMPTY = 0,
    EX_EQUATION = 1,
    EX_COLON = 2,
    EX_GROUP = 3,     // parenthesised group, left part blank
    EX_MINUS = 4,     // difference, or sign when the left part is blank
    EX_PLUS = 5,      // sum, or sign when the left part is blank
    EX_TIMES = 6,
    EX_FRACTION = 7,  // built-up fraction
    EX_POWER = 8,
    EX_CALL = 9,      // left part the function name, right part the argument
    EX_APOSTROPHE = 10,
    EX_OPEN_BRACE = 11,
    EX_CLOSE_BRACE = 12,
    EX_SLASH = 13,    // division drawn on the line
};

inline constexpr int MAX_EXPRESSION_NODES = 200;
inline constexpr int EXPRESSION_PART_LENGTH = 100;  // left, right part and sub-expression
inline constexpr int EXPRESSION_TEXT_LENGTH = 1000;

// Extent of a drawn item in pixels: above its reference line, total height,
// width. The layout fills these.
struct ItemDimensions {
    int IY = 0;
    int IH = 0;
    int IW = 0;
};

struct ExpressionNode {
    int OPERATOR = EX_EMPTY;
    std::string LEFT;            // atom or node reference
    std::string RIGHT;           // atom or node reference
    std::string SUB_EXPRESSION;  // the text the node was made from (for the trace)
    int NODE_LEVEL = -1;         // size levels, -1 until the layout sets them
    int LEFT_LEVEL = -1;
    int RIGHT_LEVEL = -1;
    ItemDimensions LEFT_DIM;
    ItemDimensions NODE_DIM;
    ItemDimensions RIGHT_DIM;
};

// Nodes 1..N_NODES in order of creation: a node's parts refer only to
// earlier nodes, and the last one made is the top of the tree.
struct ExpressionTree {
    std::array<ExpressionNode, MAX_EXPRESSION_NODES> NODES{};
    int N_NODES = 0;
    std::string EXPRESSION_ROOT;  // top-level item of the last layout (first 100 characters)
    std::string LAST_EXPRESSION;  // text last given to the drawing, redrawn when the pane scrolls

    ExpressionNode& node(int n) { return NODES[static_cast<size_t>(n - 1)]; }
    const ExpressionNode& node(int n) const { return NODES[static_cast<size_t>(n - 1)]; }
};

extern ExpressionTree EXPRESSION_TREE;

// "\" and the node number in three digits.
std::string node_reference(int n);
// The node a part refers to: a part that begins with "\" and three digits
// naming a node of the tree; 0 for anything else.
int referenced_node(std::string_view part);

// Index k (1..N_SPECIES) of the first SPECIES_NAMES(k) equal to NAME
// (letter case counts, trailing blanks ignored); 0 when none.
int IDENTIFY_SPECIES(std::string_view name);
// True for the functions the panes typeset: NAME, cut to 6 characters and
// in lower case, is one of cos, cosh, exp, ln, log10, sin, sinh, sqrt, tan,
// tanh.
bool IS_FUNCTION(std::string_view name);

// The steps of the analysis, in the order the drawing runs them.
// Blanks everything from the first "!" on, and turns the marker characters
// "\" and "#" of the user's own text into "?" so that they are never read
// as references.
void cut_expression_comment(std::string& text);
// Inside a charge bracket ("[+", "[-", "[0" up to "]") "+" becomes "p" and
// "-" becomes "m", so the signs of an ion are not split as operators.
void mark_charge_letters(std::string& text);
// Replaces every word that names a species by "#" and its index.
void insert_species_references(std::string& text);
// Empties the tree (no nodes, codes 0, levels -1).
void reset_expression_tree();
// Reduces TEXT to a node reference or an atom, making nodes. When the tree
// is full the rest of the text is left as it stands.
void ANALYZEEXPRESSION(std::string& text);
// Consecutive divisions (code 7 next to code 7) are drawn on the line.
void mark_slash_chains();
// Species references in the parts, sub-expressions and TEXT become names
// again; sub-expressions are shortened to 30 characters for the trace.
void resolve_species_references(std::string& text);
// Drops parentheses the layout does not need: around a power that is the
// right part of a node, and around the denominator of a fraction that is
// the right part of a node.
void DROPPARENTESIS();

// Runs every step above on EXPRESSION (cut to 1000 characters, its comment
// dropped) and returns the top-level item, blank for a blank expression;
// the drawing lays out what it leaves. TRACE, when given, gets the text
// before the analysis, after it and after DROPPARENTESIS.
std::string build_expression_tree(std::string_view expression, ExpressionTrace* trace = nullptr);

}  // namespace velkaspor
