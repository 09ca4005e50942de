// The debug trace of an expression drawing, the text file "Velkaspor.exp":
// the expression, the tree after the analysis and after the parentheses
// are dropped, the levels and sizes of the layout, and every item drawn.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "casedata/run_files.h"

namespace velkaspor {

inline constexpr const char* EXPRESSION_TRACE_FILE = "Velkaspor.exp";

class ExpressionTrace {
public:
    // Opens PATH, which replaces an older file when the trace is done (a
    // name that is no regular file is refused); is_open() tells whether it
    // worked, refusal() why not.
    explicit ExpressionTrace(const std::string& path);
    bool is_open() const { return channel_.is_open() && channel_.error() == 0; }
    const std::string& refusal() const { return refusal_; }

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
    OutputChannel channel_;
    std::ostream& out_ = channel_.ostream();
    std::string refusal_;
};

}  // namespace velkaspor
