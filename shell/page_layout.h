// The layout of the fifteen tab pages: each page's template, in dialog units
// of the window font, is its smallest layout; the room a larger page has
// goes to its lists, text and drawing panes, while its buttons keep beside
// them (the right column at the right edge, bottom rows at the bottom).
#pragma once

#include <QSize>

namespace velkaspor {

class Dialog;

// Places the controls of page dialog PAGE for its present size and font;
// on a formula page the formula pane keeps its height in
// FORMULA_PANE_SIZES, within what the page leaves it (stored back).
void lay_out_page(Dialog& page);

// The smallest size, in pixels with the present window font, at which
// every page shows all of its controls whole: the largest page template.
QSize smallest_page_size();

}  // namespace velkaspor
