// The debug trace of an expression drawing, the text file "Velkaspor.exp":
// the expression, the tree after the analysis and after the parentheses
// are dropped, the levels and sizes of the layout, and every item drawn.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace velkaspor {

inline constexpr const char* EXPRESSION_TRACE_FILE = "Velkaspor.exp";

class ExpressionTrace {
public:
    // Opens PATH, replacing an older file; is_open() tells whether it worked.
    explicit ExpressionTrace(const std::string& path);
    bool is_open() const { return out_.is_open() && out_.good(); }

    void expression(std::string_view text);
    // The nodes after the analysis (with their sub-expressions) and after
    // the parentheses were dropped.
    void after_analysis(std::string_view top);
    void after_drop(std::string_view top);
    void after_layout();
    void calls_header();
    void call(int x, int y, int level, std::string_view text);

private:
    void node_lines();
    std::ofstream out_;
};

}  // namespace velkaspor
