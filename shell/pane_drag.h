// Dragging the top edge of a formula pane changes the pane's height: a
// band follows the pointer and on release the height is kept in
// FORMULA_PANE_SIZES and the window laid out again.
#pragma once

#include "platform/message_loop.h"

namespace velkaspor {

// Follows a mouse message over the page at tab position TAB (a page
// without a formula pane only ends a drag or restores the cursor).
void pane_edge_drag(const Message& M, int TAB);
// True while a drag is under way.
bool pane_drag_active();

}  // namespace velkaspor
