// Print and Save Result: graphs go to the printer or into an .emf file,
// texts to the print jobs or into a copy.
#include <algorithm>

#include <QGuiApplication>
#include <QScreen>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "platform/timers.h"
#include "shell/command_handler.h"
#include "shell/file_dialogs.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/print_jobs.h"
#include "shell/shell_state.h"
#include "shell/tab_switch.h"
#include "shell/text_viewer.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int MAIN = 101, PLOT_SPIN = 1218, TABLE_SELECTOR = 1499;
constexpr int DOCUMENT_NAME_LENGTH = 40;

bool graphs_present() {
    return CASE_PARAMETERS.N_PLOT_EXPRESSIONS > 0 && CASE_ARRAYS.GRAPH_DATA.allocated();
}

// The plot the Graphics Setup page's spin shows, within the plot commands.
void take_current_plot() {
    const int shown = DLG(PAGE_DIALOG_IDS[TAB_GRAPHICS_SETUP]).get_int(PLOT_SPIN).value_or(1);
    GRAPH_STATE.CURRENT_PLOT = std::clamp(shown, 1, std::max(1, CASE_PARAMETERS.N_PLOT_COMMANDS));
}

bool table_shown_as_graph() { return table_graph_shown(); }

// The chosen table's name as part of a file name.
std::string table_name_part() {
    std::string name = rtrim(DLG(PAGE_DIALOG_IDS[TAB_TABULAR]).get_text(TABLE_SELECTOR).value_or(""));
    std::replace(name.begin(), name.end(), ' ', '_');
    return "_" + name;
}

// Named after the user's case, not the run copy a changed case was analysed as.
std::string document_name(const std::string& middle) {
    const SplitPath users = split_path(users_case_file());
    return cut(rtrim(users.NAME) + middle + users.EXTENSION, DOCUMENT_NAME_LENGTH);
}

int to_device(float scale, float cm) { return static_cast<int>(scale * cm); }

// Prints graphs FIRST..LAST (or the table's graph when TABLE) on the printer;
// printed to a PDF file they go beside the case, as its report does, in
// NAME_graph.pdf (the table's graph: NAME_ and the table's name).
void print_graphs(int first, int last, bool table, const std::string& name) {
    float scale = 0.0f;
    int width = 0, height = 0;
    bool cancelled = false;
    const std::string pdf = case_base_path() + (table ? table_name_part() : std::string("_graph")) + ".pdf";
    DrawDevice* printer = STARTPRINT_DC(scale, width, height, cancelled, name, pdf);
    if (cancelled) {
        WARN("Nothing printed");
        return;
    }
    const auto boxes = graph_boxes(last - first + 1, scale, width, height, SETTINGS.PAGE_MARGINS);
    for (int k = first; k <= last; ++k) {
        const GraphBox& b = boxes[static_cast<size_t>(k - first)];
        if (b.new_page) NEW_PAGE(*printer);
        if (table) {
            COMMAND_SEAMS.PLOT_TABLE(*printer, scale, b.left, b.bottom, b.right, b.top, false);
        } else {
            GRAPH_STATE.CURRENT_PLOT = k;
            COMMAND_SEAMS.PLOT_GRAPH(*printer, scale, b.left, b.bottom, b.right, b.top, false);
        }
    }
    if (!END_DOCUMENT()) WARN("Nothing printed");
    STOPPRINT();
}

void print_graph_page() {
    if (!graphs_present()) {
        WARN("No graphics to print");
        return;
    }
    if (!COMMAND_SEAMS.PLOT_GRAPH) {
        WARN("Not yet programmed");
        return;
    }
    take_current_plot();
    int first = 1, last = std::max(1, CASE_PARAMETERS.N_PLOT_COMMANDS);
    if (last > 1 && !ASK_NY("Print all pages (Yes) or just the present (No)")) first = last = GRAPH_STATE.CURRENT_PLOT;
    print_graphs(first, last, false, document_name(""));
    // Each graph printed became the current one and was laid out in the
    // printer's frame, which set Prev and Next for it: the page goes on
    // showing the plot its user chose, drawn again for the screen.
    take_current_plot();
    start_timer(TIMER_IDS.GRAPH_TIMER, 10, [] { HOOKS.TIMERPROCG(); });
}

void print_table_page() {
    if (!table_shown_as_graph()) {
        WARN("Print table - not yet programmed");
        WARN("There is nothing to print");
        return;
    }
    if (!COMMAND_SEAMS.PLOT_TABLE) {
        WARN("Not yet programmed");
        return;
    }
    print_graphs(1, 1, true, document_name(table_name_part()));
}

// A graph as an enhanced metafile of 1024 x 768 units at 40.96 units per
// centimetre, framed in the screen's millimetres.
void save_metafile(const std::string& path, const CommandSeams::PlotInBox& plot) {
    int k = 26;  // 0.01 mm per pixel at 96 dpi, when no screen says otherwise
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && screen->size().width() > 0)
        k = std::max(1, static_cast<int>(100 * screen->physicalSize().width()) / screen->size().width());
    const SplitPath p = split_path(path);
    const std::string description = std::string("Velkaspor") + '\0' + p.NAME + '\0' + '\0';
    auto emf = emf_device(path, 1024, 768, 1024 * k, 768 * k, description);
    if (emf == nullptr) {
        WARN("Unable to save file");
        return;
    }
    plot(*emf, 40.96f, 0, 768, 1024, 0, true);
    if (!emf->finish()) WARN("Unable to save file");
}

// Asks where to save the graph; blank when cancelled. A name given without
// extension gets SUFFIX and ".emf".
std::string choose_metafile(const std::string& proposed, const std::string& suffix) {
    const std::string chosen =
        SAVE_FILEW(WINDOW_STATE.MAIN_WINDOW, proposed, "Velkaspor WMF Imagefile", "WMF file (*.emf)|*.emf||");
    if (chosen.empty()) return {};
    const SplitPath c = split_path(chosen);
    return c.EXTENSION.empty() ? c.DRIVE + c.DIRECTORY + c.NAME + suffix + ".emf" : chosen;
}

bool save_graph_page() {
    if (!graphs_present()) {
        WARN("No graphics to save");
        return false;
    }
    if (!COMMAND_SEAMS.PLOT_GRAPH) {
        WARN("Not yet programmed");
        return false;
    }
    take_current_plot();
    const std::string suffix =
        CASE_PARAMETERS.N_PLOT_COMMANDS > 1 ? "_" + std::to_string(GRAPH_STATE.CURRENT_PLOT) : std::string();
    const std::string path = choose_metafile(case_base_path() + suffix + ".emf", suffix);
    if (path.empty()) return false;
    save_metafile(path, COMMAND_SEAMS.PLOT_GRAPH);
    return true;
}

bool save_table_page() {
    if (!table_shown_as_graph()) return true;
    if (!COMMAND_SEAMS.PLOT_TABLE) {
        WARN("Not yet programmed");
        return false;
    }
    const std::string path = choose_metafile(case_base_path() + table_name_part() + ".emf", "");
    if (path.empty()) return false;
    save_metafile(path, COMMAND_SEAMS.PLOT_TABLE);
    return true;
}

}  // namespace

std::vector<GraphBox> graph_boxes(int COUNT, float SCALE, int WIDTH, int HEIGHT,
                                  const std::array<float, 4>& MARGINS) {
    const float left_cm = MARGINS[0], right_cm = MARGINS[1], top_cm = MARGINS[2], bottom_cm = MARGINS[3];
    const int gw = std::min(WIDTH, (3 * HEIGHT) / 2);
    const int gh = std::min(HEIGHT, (2 * WIDTH) / 3);
    const int left = to_device(SCALE, left_cm), right = gw - to_device(SCALE, right_cm);
    const int first_top = to_device(SCALE, top_cm), first_bottom = gh - to_device(SCALE, bottom_cm);
    std::vector<GraphBox> boxes;
    int top = first_top, bottom = first_bottom;
    bool new_page = false;
    for (int k = 1; k <= COUNT; ++k) {
        boxes.push_back({new_page, left, top, right, bottom});
        new_page = false;
        // The next graph follows a top margin below this one, as high.
        top = top + bottom;
        bottom = top + gh - to_device(SCALE, top_cm + bottom_cm);
        if (bottom > HEIGHT - to_device(SCALE, top_cm)) {
            new_page = true;
            top = first_top;
            bottom = first_bottom;
        }
    }
    return boxes;
}

bool PRINT_COMMAND() {
    if (page_in_front(TAB_GRAPHICS_OUTPUT)) {
        print_graph_page();
    } else if (page_in_front(TAB_TABULAR)) {
        print_table_page();
    } else if (!file_exists(PATHS.SHOWN_RESULT_FILE)) {
        WARN("There is nothing to print");
    } else {
        PRINTFILE(DLG(MAIN), rtrim(RESULT_VIEW.SHOWN_RESULT_CAPTION), PATHS.SHOWN_RESULT_FILE);
    }
    return false;
}

bool SAVE_RESULT_COMMAND() {
    if (page_in_front(TAB_GRAPHICS_OUTPUT)) return save_graph_page();
    if (page_in_front(TAB_TABULAR)) return save_table_page();
    if (!file_exists(PATHS.SHOWN_RESULT_FILE)) {
        WARN("There is nothing ready to save");
        return false;
    }
    SAVEFILE(PATHS.SHOWN_RESULT_FILE);
    return true;
}

}  // namespace velkaspor
