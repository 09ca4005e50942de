// The preview list view of the Datafile Handler.
#include <algorithm>

#include <QStringList>
#include <QTreeWidget>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "plotdata/data_file.h"
#include "graphics/data_files_page.h"
#include "plotdata/loaded_data_file.h"
#include "plotdata/setup_slots.h"
#include "shell/messages.h"

namespace velkaspor {
namespace {

// NUMBER is the handler's slot-number field; PREVIEW is the list view that receives the rows.
constexpr int NUMBER = 1225, PREVIEW = 1226;
constexpr int HEAD_ROWS = 50, TAIL_ROWS = 10, COLUMN_PIXELS = 100, NAME_WIDTH = 50;

QString q(const std::string& s) { return QString::fromStdString(s); }

// The first cell is the 1-based row number; cells 1 to ncols come from the loaded file's cell
// table, trimmed.
void add_row(QTreeWidget& view, int row, int ncols) {
    QStringList cells{QString::number(row)};
    for (int c = 1; c <= ncols; ++c) cells << q(trim(LOADED_DATA_FILE.DF_CELLS(c, row)));
    view.addTopLevelItem(new QTreeWidgetItem(cells));
}

}  // namespace

void SHOW_DF(Dialog& DLG, const std::string& HEADER, int NCOLS, int NROWS) {
    // The slot number shown in the dialog becomes CURRENT_DF before anything is drawn; a
    // non-number or a value of 0 or less only warns and leaves the preview as it was.
    const std::string shown = DLG.get_text(NUMBER).value_or("");
    GRAPHICS_SLOTS.CURRENT_DF = edit::read_int(shown).value_or(0);
    if (GRAPHICS_SLOTS.CURRENT_DF <= 0) {
        WARN("Unidentified file");
        return;
    }
    QTreeWidget* view = DLG.list_view(PREVIEW);
    if (NCOLS < 2 || view == nullptr) return;
    QStringList titles{QStringLiteral("index")};
    for (const std::string& name : SPLIT_HEADER(HEADER, NCOLS, GRAPHICS_SLOTS.CURRENT_DF, NAME_WIDTH))
        titles << q(trim(name));
    view->clear();
    view->setColumnCount(static_cast<int>(titles.size()));
    view->setHeaderLabels(titles);
    for (int c = 0; c < titles.size(); ++c) view->setColumnWidth(c, COLUMN_PIXELS);
    // Example: NROWS = 70 shows rows 1 to 50, a separator labelled 51, then rows 60 to 70 (max(70
    // − 10, 51) = 60); NROWS = 55 gives a tail of 51 to 55, so no row appears twice.
    for (int row = 1; row <= std::min(NROWS, HEAD_ROWS); ++row) add_row(*view, row, NCOLS);
    if (NROWS <= HEAD_ROWS) return;
    QStringList separator{QString::number(HEAD_ROWS + 1), QStringLiteral("... part of table not shown ...")};
    view->addTopLevelItem(new QTreeWidgetItem(separator));
    for (int row = std::max(NROWS - TAIL_ROWS, HEAD_ROWS + 1); row <= NROWS; ++row) add_row(*view, row, NCOLS);
}

}  // namespace velkaspor
