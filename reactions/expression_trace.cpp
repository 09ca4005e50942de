/*
 * Writes the debug trace of an expression drawing as columned plain text through an OutputChannel
 * opened on the given path. The calls come in the drawing's order. expression comes first, then
 * after_analysis and after_drop, which both print the node table of the global EXPRESSION_TREE
 * through node_lines. after_layout follows with each node's levels and dimensions, and last come
 * calls_header and one call line per drawn item. All output goes through out_, the channel's
 * stream.
 */
#include "reactions/expression_trace.h"

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "reactions/expression_tree.h"

namespace velkaspor {

namespace {

// Maps an operator code to its character in EXPRESSION_OPERATORS; a code outside the table shows
// as '?' instead of reading out of range. For example, code 8 gives '^'.
char operator_character(int code) {
    return code >= 0 && code < static_cast<int>(EXPRESSION_OPERATORS.size()) ? EXPRESSION_OPERATORS[code] : '?';
}

// A part in its 24 columns; a node reference also names the node's operator.
std::string part_column(const std::string& part) {
    // referenced_node gives 0 for atoms and for numbers beyond N_NODES, so only a live node is
    // looked up; "\007" with operator 6 reads "\007 = *".
    const int m = referenced_node(part);
    if (m == 0) return pad(part, 24);
    return pad(part.substr(0, 4) + " = " + operator_character(EXPRESSION_TREE.node(m).OPERATOR), 24);
}

// Height, top and width, each in five columns, in the ih, iy, iw order of the after_layout header.
std::string dimensions(const ItemDimensions& d) { return edit::I(d.IH, 5) + edit::I(d.IY, 5) + edit::I(d.IW, 5); }

}  // namespace

ExpressionTrace::ExpressionTrace(const std::string& path) {
    // A failed open keeps its cause in refusal_, and is_open() then reports false, so the caller
    // can decide not to trace.
    if (const int err = channel_.open(path); err != 0) refusal_ = write_refusal_cause(path, err);
}

void ExpressionTrace::expression(std::string_view text) {
    out_ << "Velkaspor expression analysis\n\nExpression: " << rtrim(text) << "\n\n";
}

void ExpressionTrace::node_lines() {
    // Nodes count from 1, as EXPRESSION_TREE.node(n) indexes NODES at n - 1.
    for (int n = 1; n <= EXPRESSION_TREE.N_NODES; ++n) {
        const ExpressionNode& node = EXPRESSION_TREE.node(n);
        out_ << edit::I(n, 5) << "  " << part_column(node.LEFT) << edit::I(node.OPERATOR, 3) << " = "
             << operator_character(node.OPERATOR) << "     " << part_column(node.RIGHT) << rtrim(node.SUB_EXPRESSION)
             << '\n';
    }
}

// The 91-dash rule spans the header with its sub_expression column; after_drop leaves that column
// out and uses 60.
void ExpressionTrace::after_analysis(std::string_view top) {
    out_ << "After AnalyzeExpression - line:   " << rtrim(top) << "\n\n"
         << "    #  left_part                 operator  right_part               sub_expression\n"
         << "  " << std::string(91, '-') << '\n';
    node_lines();
}

void ExpressionTrace::after_drop(std::string_view top) {
    out_ << "\nAfter DropParentesis - line:   " << rtrim(top) << "\n\n"
         << "    #  left_part                 operator  right_part\n"
         << "  " << std::string(60, '-') << '\n';
    node_lines();
}

void ExpressionTrace::after_layout() {
    out_ << "\nAfter PositionExpression:\n\n"
         << "    #  left: font  ih   iy   iw | operator: font  ih   iy   iw | right: font  ih   iy   iw\n"
         << "  " << std::string(91, '-') << '\n';
    for (int n = 1; n <= EXPRESSION_TREE.N_NODES; ++n) {
        const ExpressionNode& node = EXPRESSION_TREE.node(n);
        out_ << edit::I(n, 5) << edit::I(node.LEFT_LEVEL, 11) << dimensions(node.LEFT_DIM)
             << edit::I(node.NODE_LEVEL, 16) << dimensions(node.NODE_DIM) << edit::I(node.RIGHT_LEVEL, 13)
             << dimensions(node.RIGHT_DIM) << '\n';
    }
}

void ExpressionTrace::calls_header() {
    out_ << "\n calls of DrawItem\n\n    x    y font   text\n " << std::string(35, '-') << '\n';
}

void ExpressionTrace::call(int x, int y, int level, std::string_view text) {
    // The text is quoted so that its leading blanks stay visible in the trace.
    out_ << edit::I(x, 5) << edit::I(y, 5) << edit::I(level, 5) << " \"" << rtrim(text) << "\"\n";
}

}  // namespace velkaspor
