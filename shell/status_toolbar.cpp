/*
 * Builds the main window's status bar and toolbar, shows hover tips for dialog buttons and sets
 * the window fonts. Status bar and toolbar live in WINDOW_STATE, and each rebuild deletes the
 * earlier one. Tips run in a fixed order. TIPS_INIT binds each TIP_TABLE row to its control
 * widget. tips_on_message matches a mouse move to a row and calls PREPARE_TIP, which measures and
 * places the text in TIP_STATE. A 500 ms timer then runs UPDATE_TIP to paint the box, and a 3000
 * ms timer, or moving off the controls, removes it. TIPS_INIT needs the dialogs' windows to exist,
 * or rows stay unbound.
 */
#include "shell/status_toolbar.h"

#include <QLabel>
#include <QPainter>

#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "platform/bars.h"
#include "platform/draw_device.h"
#include "platform/dialog.h"
#include "platform/font_faces.h"
#include "platform/message_box.h"
#include "platform/timers.h"
#include "platform/ui_thread.h"
#include "shell/fonts.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {
// The main dialog, and the control of it whose text gets a star while the case has unsaved
// changes.
constexpr int MAIN_DIALOG_ID = 101, CASE_FILE_TITLE_ID = 1099;
}  // namespace

// Shared state: PREPARE_TIP fills text, control and geometry, UPDATE_TIP draws from it, and the
// timers and tips_on_message keep TIP_VISIBLE.
TipState TIP_STATE;

// Per tip: text, control id, owner (0 the main dialog, else the tab position).
std::array<TipEntry, 89> TIP_TABLE{{
    {"", 0, 0, {}},
    {"Refresh the graphic window", 1073, 0, {}},
    {" - unused -", 1073, 0, {}},
    {"Open a window to edit the text", 1045, 1, {}},
    {"Edit the selected reaction", 1039, 2, {}},
    {"Add a new reaction", 1042, 2, {}},
    {"Add one or more reactions from a file", 1071, 2, {}},
    {"Insert a reaction above the selected one", 1072, 2, {}},
    {"Remove the selected reaction(s)", 1070, 2, {}},
    {"Save the formula as a graphics file (.wmf)", 1074, 2, {}},
    {"Edit the selected concentration", 1039, 3, {}},
    {"Add a new concentration", 1042, 3, {}},
    {"Add one or more concentrations from a file", 1071, 3, {}},
    {"Load the previously saved concentration(s)", 1072, 3, {}},
    {"Remove the selected concentration(s)", 1070, 3, {}},
    {"Select species, who's derivatives will be shown in final report", 1131, 5, {}},
    {"Remove the seleted specise(s) from the list", 1133, 5, {}},
    {"Show no derivatives at all in final report", 1132, 5, {}},
    {"Select specie(s) to show in final report", 1130, 5, {}},
    {"Remove the seleted specie(s) from the list", 1135, 5, {}},
    {"Show [all the|no] species in final report", 1134, 5, {}},
    {"Select refreshable parameter(s) to show in final report", 1136, 5, {}},
    {"Remove the seleted refreshable parameter(s) from the list", 1138, 5, {}},
    {"Show [all the|no] refreshable parameters in final report", 1137, 5, {}},
    {"Toggle to add/remove linenumbers", 1209, 6, {}},
    {"Delete this plot command", 1044, 7, {}},
    {"Edit the layout for this plot", 30023, 7, {}},
    {"Delete all plot commands", 1045, 7, {}},
    {"Add a new plot commands", 1043, 7, {}},
    {"Locate a datafile for graphics output", 1040, 7, {}},
    {"Drop the selected datafile", 1041, 7, {}},
    {"Edit the selected Plot expression", 1039, 7, {}},
    {"Add a new Plot expression", 1042, 7, {}},
    {"Insert a Plot expression above the selected one", 1072, 7, {}},
    {"Remove the selected Plot expression(s)", 1070, 7, {}},
    {"Setup a datafile/plotexpression combination for SSD calculation", 1272, 7, {}},
    {"Save the formula as a graphics file (.wmf)", 1074, 7, {}},
    {"Autoscale x-axis if Tstart>0", 1410, 8, {}},
    {"Edit the selected exchange equation", 1039, 9, {}},
    {"Add a new exchange equation", 1042, 9, {}},
    {"Add one or more exchange equations from a saved data file", 1071, 9, {}},
    {"Remove the selected exchange equation(s)", 1070, 9, {}},
    {"Sort Exchange equations by left side of the equation Uppercase first", 1081, 9, {}},
    {"Save the (graphic) formula as a Windows Metafile", 1074, 9, {}},
    {"Edit the selected symbolic constant", 1039, 10, {}},
    {"Add a new symbolic constant", 1042, 10, {}},
    {"Add one or more symbolic constants from a saved data file", 1071, 10, {}},
    {"Remove the selected symbolic constant(s)", 1070, 10, {}},
    {"Sort the symbolic constants Uppercase first", 1081, 10, {}},
    {"Edit the selected refreshable parameter Uppercase first", 1039, 11, {}},
    {"Add a new refreshable parameter", 1042, 11, {}},
    {"Add one or more refreshable parameters from a saved data file", 1071, 11, {}},
    {"Remove the selected refreshable parameter(s)", 1070, 11, {}},
    {"Sort the Refreshable parameters Uppercase first", 1081, 11, {}},
    {"Save the (graphic) formula as a Windows Metafile", 1074, 11, {}},
    {"Add one or more species for showing maximum concentrations", 1402, 12, {}},
    {"Remove the selected species from the list", 1403, 12, {}},
    {"Add a species for setting heat capacity", 1404, 12, {}},
    {"Change the heat capacity for the selected item", 1406, 12, {}},
    {"Remove the selected primary yield(s)", 1405, 12, {}},
    {"Change the type of the new data", 1274, 13, {}},
    {"Import a table from a file or from the clipboard", 1258, 13, {}},
    {"Edit the present table", 1419, 13, {}},
    {"Create a new table from scratch", 1424, 13, {}},
    {"Remove the present table", 1259, 13, {}},
    {"Export the present table to a file", 1260, 13, {}},
    {"Edit the selected Primary Yield", 1039, 14, {}},
    {"Add a new Primary Yield", 1042, 14, {}},
    {"Add one or more Primary Yields from a file", 1071, 14, {}},
    {"Remove the selected Primary Yield(s)", 1070, 14, {}},
    {"Edit the selected nuclear reaction", 1171, 15, {}},
    {"Add a nuclear reaction", 1174, 15, {}},
    {"Replace all reactions from a saved data file", 1170, 15, {}},
    {"Remove the selected nuclear reaction(s)", 1172, 15, {}},
    {"Edit the primary yield for the selected species", 1040, 15, {}},
    {"Add another species for primary yield", 1044, 15, {}},
    {"Add one or more primary yields from a saved data file", 1043, 15, {}},
    {"Remove the selected primary yield(s)", 1173, 15, {}},
    {"Show and edit general comments for the reactions block", 1075, 2, {}},
    {"Show and edit general comments for the concentrations block", 1075, 3, {}},
    {"Show and edit general comments for the integrations block", 1075, 4, {}},
    {"Show and edit general comments for this datablock", 1075, 5, {}},
    {"Show and edit general comments for this datablock", 1075, 7, {}},
    {"Show and edit general comments for the exchange equations", 1075, 9, {}},
    {"Show and edit general comments for the symbolic constants", 1075, 10, {}},
    {"Show and edit general comments for the refreshable parameters", 1075, 11, {}},
    {"Show and edit general comments for the miscellaneous data", 1075, 12, {}},
    {"Show and edit general comments for this datablock", 1075, 14, {}},
    {"Show and edit general comments for the isotopes block", 1075, 15, {}},
}};

namespace {

// The tip box: drawn over the main window; hiding it shows what was under it.
class TipBox : public QWidget {
public:
    using QWidget::QWidget;
    // Drawn unscaled at the box's top-left corner; UPDATE_TIP sets the box to the image's size, so
    // it fills the box exactly.
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, image);
    }
};

// Because this is a QPointer, it reads null once the parent main window has destroyed the box, and
// UPDATE_TIP then makes a new one.
QPointer<TipBox> g_tip_box;

}  // namespace

// The bar's object name holds ID as text, so ID 7 gives the name "7".
void CREATESTATUSBAR(QWidget* PARENT, const std::vector<int>& EDGES, int ID) {
    if (WINDOW_STATE.STATUS_BAR) delete WINDOW_STATE.STATUS_BAR.data();
    auto* bar = new StatusBar(PARENT, EDGES, "Ready");
    bar->setObjectName(QString::number(ID));
    WINDOW_STATE.STATUS_BAR = bar;
}

// The text is copied because the view may not outlive the posted call, which runs later on the
// interface thread; with no status bar then, the text is dropped.
void SETSTATUSTEXT(int PART, std::string_view TEXT) {
    std::string text(TEXT);
    post_to_interface_thread([PART, text] {
        if (WINDOW_STATE.STATUS_BAR) WINDOW_STATE.STATUS_BAR->set_text(PART, text);
    });
}

void show_empty_case_status() {
    SETSTATUSTEXT(1, "Ready");
    SETSTATUSTEXT(2, "Empty case");
}

void show_case_changed() {
    // Edits that live only in the run copy after an analysis are still
    // changes of the case the user opened.
    const bool changed = case_unsaved();
    // When nothing is unsaved, part 1 keeps whatever it showed and only the star is taken off the
    // label.
    if (changed) SETSTATUSTEXT(1, "Case changed");
    DLG(MAIN_DIALOG_ID).set_text(CASE_FILE_TITLE_ID, changed ? "Case file   *" : "Case file");
}

// Gives an empty string when no status bar exists.
std::string status_text(int part) {
    return WINDOW_STATE.STATUS_BAR ? WINDOW_STATE.STATUS_BAR->text(part) : std::string();
}

void BUILDTOOLBAR() {
    if (WINDOW_STATE.TOOLBAR) delete WINDOW_STATE.TOOLBAR.data();
    Dialog& main = DLG(101);
    // The toolbar shares the parent of control 1011 and falls back to the main window; with
    // neither, no toolbar is built and the old one stays deleted.
    QWidget* parent = main.control(1011) ? main.control(1011)->parentWidget() : main.window();
    if (parent == nullptr) return;
    const ResourceSet& r = RESOURCES();
    std::vector<ToolButtonSpec> buttons{
        {ToolButtonSpec::NewFile, {}, 30022, "New case"},
        {ToolButtonSpec::OpenFile, {}, 30002, "Load case"},
        {ToolButtonSpec::SaveFile, {}, 30005, "Save case as"},
        {ToolButtonSpec::Separator, {}, 0, " "},
        {ToolButtonSpec::Bitmap, r.image_file(159), 30023, "Graphics details (ALT+G)"},
        {ToolButtonSpec::Bitmap, r.image_file(114), 1013, "Analyze (CTRL+F5)"},
        {ToolButtonSpec::Separator, {}, 0, " "},
        {ToolButtonSpec::Bitmap, r.image_file(113), 30021, "Setup page and print font"},
        {ToolButtonSpec::Print, {}, 30018, "Print last result (CTRL+P)"},
        {ToolButtonSpec::SaveFile, {}, 30028, "Nothing to save"},
    };
    // A button's click hands its command id to the main dialog, so each toolbar button acts as
    // that dialog's command.
    auto* bar = new ToolBar(parent, buttons, [](int command) { DLG(101).command(command); });
    bar->setObjectName(QStringLiteral("202"));
    // Separators have command 0 and are skipped. Commands the main dialog holds disabled start
    // disabled on the new bar, so a rebuild cannot re-enable them.
    for (const ToolButtonSpec& b : buttons)
        if (b.command != 0 && main.is_held_disabled(b.command)) bar->set_command_enabled(b.command, false);
    WINDOW_STATE.TOOLBAR = bar;
}

void TOOLBARTIPTEXT(int BUTTON, std::string_view TEXT) {
    if (WINDOW_STATE.TOOLBAR) WINDOW_STATE.TOOLBAR->set_tip(BUTTON, TEXT);
}

void TIPS_INIT() {
    // Slot 0 is the main dialog and slots 1 to 15 are the pages by tab position; a row's owner
    // indexes this array.
    WINDOW_STATE.PAGE_WINDOWS.fill(nullptr);
    WINDOW_STATE.PAGE_WINDOWS[0] = DLG(101).window();
    for (int k = 1; k <= 15; ++k) WINDOW_STATE.PAGE_WINDOWS[k] = DLG(PAGE_DIALOG_IDS[k]).window();
    for (int i = 1; i <= 88; ++i) {
        TipEntry& tip = TIP_TABLE[i];
        // Cleared first, so a second run leaves no row bound to a control from before.
        tip.window = nullptr;
        if (tip.control_id == 0) continue;
        if (!WINDOW_STATE.PAGE_WINDOWS[tip.owner]) {
            WARN("Incomplete Tips initialization");
            continue;
        }
        // Example: row 5 has owner 2 and id 1042, so it binds control 1042 of the page at tab
        // position 2. A missing control warns "Error initializing tips for button #5 = 1042".
        Dialog& d = tip.owner == 0 ? DLG(101) : DLG(PAGE_DIALOG_IDS[tip.owner]);
        tip.window = d.control(tip.control_id);
        if (!tip.window)
            WARN("Error initializing tips for button #" + std::to_string(i) + " = " + std::to_string(tip.control_id));
    }
}

void PREPARE_TIP(int INDEX, std::string_view TEXT) {
    std::string text = rtrimmed(TEXT);
    const int id = TIP_TABLE[INDEX].control_id;
    // Only the two "Show [all the|no] …" tips choose text by count. With N_PRINTONLY 0, "Show [all
    // the|no] species in final report" becomes "Show all the species in final report"; any other
    // count gives "Show no species …".
    if (id == 1134 || id == 1137) {
        int count = id == 1134 ? CASE_PARAMETERS.N_PRINTONLY : CASE_PARAMETERS.N_PRINTONLY_RP;
        size_t open = text.find('['), bar = text.find('|'), close = text.find(']');
        // The choice is made only when '[', '|' and ']' all occur in that order; otherwise the
        // text stays as written.
        if (open != std::string::npos && bar > open && close > bar && close != std::string::npos) {
            std::string choice = count == 0 ? text.substr(open + 1, bar - open - 1) : text.substr(bar + 1, close - bar - 1);
            text = text.substr(0, open) + choice + text.substr(close + 1);
        }
    }
    TIP_STATE.TIP_TEXT = text;
    TIP_STATE.TIP_WINDOW = TIP_TABLE[INDEX].window;
    QWidget* main = WINDOW_STATE.MAIN_WINDOW;
    // With no main window or bound control, text and control are still recorded but the geometry
    // keeps its earlier values.
    if (!main || !TIP_STATE.TIP_WINDOW) return;
    const int F = SETTINGS.WINDOW_FONT_SIZE;
    // A 1x1 image serves only as a device to measure the text in the same font UPDATE_TIP draws
    // with.
    QImage probe(1, 1, QImage::Format_RGB32);
    auto dc = image_device(probe);
    SETDEFAULTFONT(*dc, "Arial", "9");
    SELECTRELATIVEFONT(*dc, static_cast<float>(F - 8), "N", 0);
    TIP_STATE.width = dc->text_extent(text).width + 10;
    // Example: a window font size of 10 gives a height of 20 pixels; the width is the text's
    // extent plus 10 pixels of padding.
    TIP_STATE.height = F + 10;
    QRect m(main->mapToGlobal(QPoint(0, 0)), main->size());
    QRect b(TIP_STATE.TIP_WINDOW->mapToGlobal(QPoint(0, 0)), TIP_STATE.TIP_WINDOW->size());
    // The tip is placed left of the control with a 10-pixel gap, in main-window coordinates. A
    // control at relative x 300 and a 120-pixel tip give left 170.
    int left = b.left() - m.left() - TIP_STATE.width - 10;
    // If the left position would fall under 5 pixels, the tip goes 10 pixels right of the
    // control's right edge instead.
    TIP_STATE.left = left >= 5 ? left : b.right() + 1 - m.left() + 10;
    // The top is 50 pixels above the control and may be negative; UPDATE_TIP clamps it to 0.
    TIP_STATE.top = b.top() - m.top() - 50;
}

void UPDATE_TIP() {
    QWidget* main = WINDOW_STATE.MAIN_WINDOW;
    // A width of 0 means no tip has been measured yet.
    if (!main || TIP_STATE.width <= 0) return;
    // Created on first use as a child of the main window, so it draws over that window's controls.
    if (!g_tip_box) g_tip_box = new TipBox(main);
    QImage image(TIP_STATE.width, TIP_STATE.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    auto dc = image_device(image);
    dc->set_pen(rgb(0, 0, 0));
    dc->no_brush();
    dc->rectangle(0, 0, TIP_STATE.width, TIP_STATE.height);
    SETDEFAULTFONT(*dc, "Arial", "9");
    SELECTRELATIVEFONT(*dc, static_cast<float>(SETTINGS.WINDOW_FONT_SIZE - 8), "N", 0);
    dc->text_out(5, 1, TIP_STATE.TIP_TEXT);
    // Drawing is finished before the image is copied into the box.
    dc->finish();
    g_tip_box->image = image;
    g_tip_box->setGeometry(TIP_STATE.left, std::max(0, TIP_STATE.top), TIP_STATE.width, TIP_STATE.height);
    g_tip_box->show();
    // Raised so sibling widgets of the main window do not cover it.
    g_tip_box->raise();
}

void REMOVE_TIP() {
    if (g_tip_box) g_tip_box->hide();
}

QWidget* tip_box() { return g_tip_box && g_tip_box->isVisible() ? g_tip_box.data() : nullptr; }

// Runs when the 3000 ms display time ends.
static void TIMERPROCX() {
    if (TIP_STATE.TIP_VISIBLE) REMOVE_TIP();
    TIP_STATE.TIP_VISIBLE = false;
}

static void TIMERPROCT() {
    // Stops a hide timer left from an earlier tip, so the new tip is not cut short.
    kill_timer(TIMER_IDS.X);
    UPDATE_TIP();
    TIP_STATE.TIP_VISIBLE = true;
    start_timer(TIMER_IDS.X, 3000, TIMERPROCX);
}

void tips_on_message(const Message& m) {
    // Only mouse moves with the left button up start or remove tips.
    if (m.kind != Message::MouseMove || m.left) return;
    int index = 0;
    // The first matching row wins. A widget inside a bound control also counts, so hovering a
    // control's child shows that control's tip.
    for (int i = 1; i <= 88; ++i) {
        QWidget* w = TIP_TABLE[i].window;
        if (w && (w == m.widget || w->isAncestorOf(m.widget))) {
            index = i;
            break;
        }
    }
    if (index > 0) {
        // While a tip is shown, moving onto another tipped control does not replace it; the old
        // tip stays until its timer ends or the mouse leaves all tipped controls.
        if (SETTINGS.SHOW_TIPS && !TIP_STATE.TIP_VISIBLE) {
            PREPARE_TIP(index, TIP_TABLE[index].text);
            start_timer(TIMER_IDS.T, 500, TIMERPROCT);
        }
        return;
    }
    // Moving off every tipped control cancels a pending show and hides a shown tip.
    kill_timer(TIMER_IDS.T);
    if (TIP_STATE.TIP_VISIBLE) REMOVE_TIP();
    TIP_STATE.TIP_VISIBLE = false;
}

void make_window_fonts(bool bold_heading) {
    const int F = SETTINGS.WINDOW_FONT_SIZE;
    QFont window = make_font("MS Sans Serif", F);
    // Pixel sizes grow with the setting: size 10 gives 14 pixels for the window font and 16 for
    // the heading.
    window.setPixelSize(F + 4);
    QFont heading = make_font("MS Sans Serif", F);
    heading.setPixelSize(F + 6);
    heading.setWeight(bold_heading ? QFont::Bold : QFont::Normal);
    WINDOW_STATE.WINDOW_FONT = window;
    WINDOW_STATE.HEADING_FONT = heading;
}

void SETWINDOWFONTS() {
    static const std::pair<int, int> headings[] = {
        {154, 1321}, {154, 1322}, {109, 1135}, {111, 1320}, {117, 1299}, {143, 1215}, {142, 1136},
        {138, 1134}, {118, 1307}, {141, 1143}, {140, 1319}, {106, 1314}, {137, 1142}};
    // Qt hands a window's font down to its controls.
    QFont window = make_font("MS Sans Serif", SETTINGS.WINDOW_FONT_SIZE);
    // Controls without their own font take it from these windows.
    if (DLG(101).window()) DLG(101).window()->setFont(window);
    for (int k = 1; k <= 15; ++k)
        if (QWidget* w = DLG(PAGE_DIALOG_IDS[k]).window()) w->setFont(window);
    // The dialogs and message boxes are read at the size the user chose too.
    for (Dialog* d : Dialog::all()) {
        const DialogTemplate* t = d->dialog_template();
        // The main dialog is skipped because it is set above. Child-style templates are skipped
        // because they take the font from their parent, and dialogs without a template are left
        // alone.
        if (d->id() != 101 && t != nullptr && !t->has("WS_CHILD")) d->follow_font(window);
    }
    set_message_box_font(window);
    QFont heading = window;
    // The heading is 2 points above the window size, e.g. 12 pt for 10. Its weight comes from
    // HEADING_FONT, so make_window_fonts decides whether headings are bold.
    heading.setPointSizeF(SETTINGS.WINDOW_FONT_SIZE + 2);
    heading.setWeight(WINDOW_STATE.HEADING_FONT.weight());
    for (const auto& [page, id] : headings)
        if (QWidget* w = DLG(page).control(id)) w->setFont(heading);
}

}  // namespace velkaspor
