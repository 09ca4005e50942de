// The expression panes of the Refreshable Parameters, Exchange Equations
// and Graphics Setup pages: the drawing entry, its scroll bar and trace.
#include "reactions/expression_drawing.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "platform/widgets.h"
#include "reactions/expression_trace.h"
#include "shell/log_file.h"
#include "shell/messages.h"
#include "shell/shell_state.h"

namespace velkaspor {

namespace {

// Shows the scroll bar when the formula is wider than the pane and gives
// the scroll position to draw with. A formula that fits starts at the left
// again: a position left from a wider one would hide it with no bar to
// bring it back.
int fit_scroll_bar(Dialog& DLG, int width, int pane_width) {
    if (width <= pane_width) {
        DLG.set_flag(EXPRESSION_SCROLL, false, Index::Visible);
        DLG.set_int(EXPRESSION_SCROLL, 0);
        return 0;
    }
    DLG.set_int(EXPRESSION_SCROLL, 0, Index::RangeMin);
    DLG.set_int(EXPRESSION_SCROLL, width / 10 + 1, Index::RangeMax);
    DLG.set_int(EXPRESSION_SCROLL, (pane_width + 1) / 10, Index::PageStep);
    DLG.set_flag(EXPRESSION_SCROLL, true, Index::Visible);
    return DLG.get_int(EXPRESSION_SCROLL).value_or(0);
}

}  // namespace

void DRAWEXPRESSION(Dialog& DLG, int PANE, const std::string& EXPRESSION) {
    EXPRESSION_TREE.LAST_EXPRESSION = cut(EXPRESSION, EXPRESSION_TEXT_LENGTH);
    auto* pane = dynamic_cast<DrawingPane*>(DLG.control(PANE));
    if (pane == nullptr) {
        STATUS("Draw error: " + edit::I(0, 10));
        return;
    }
    std::optional<ExpressionTrace> trace;
    if (SETTINGS.DEBUG_MODE) {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::current_path(ec);
        trace.emplace((folder / EXPRESSION_TRACE_FILE).string());
        if (!trace->is_open()) {
            // No trace this time; the drawing goes on. The log says why, not
            // a box at every redraw.
            LOG.line("Expression trace not written to " + (folder / EXPRESSION_TRACE_FILE).string() + ": " +
                     trace->refusal());
            trace.reset();
        }
    }
    QImage& image = pane->image();
    const std::unique_ptr<DrawDevice> device = image_device(image);
    EXPRESSION_DRAWING.TRACE = trace ? &*trace : nullptr;
    const int scroll = DLG.get_int(EXPRESSION_SCROLL).value_or(0);
    const ExpressionPlacement drawn =
        draw_expression(*device, 0, 0, image.width(), image.height(), formula_font_size(), scroll,
                        EXPRESSION_TREE.LAST_EXPRESSION,
                        [&](int width) { return fit_scroll_bar(DLG, width, image.width()); });
    if (drawn.width == 0) fit_scroll_bar(DLG, 0, image.width());
    EXPRESSION_DRAWING.TRACE = nullptr;
    EXPRESSION_DRAWING.EXPRESSION_DC = nullptr;
    pane->update();
}

void SCROLL_EXPRESSION(Dialog& DLG, int, Event) {
    const std::string expression = EXPRESSION_TREE.LAST_EXPRESSION;
    DRAWEXPRESSION(DLG, EXPRESSION_PANE, expression);
}

}  // namespace velkaspor
