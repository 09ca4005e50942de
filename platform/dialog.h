// The dialog layer: one Dialog object per dialog of the program (a dialog
// variable), set up from its resource template; callbacks per control and
// event kind; values set and got by control id, kind and index code; modal
// and modeless runs. Widgets are Qt's; callers see only control ids.
//
//   Dialog dlg;
//   dlg.setup(resources, 163);                         // from the template
//   dlg.on(1279, Event::Change, routine);              // one control, one kind
//   dlg.on(163, routine);                              // the dialog's own events
//   dlg.set_text(1279, "Continue?");                   // no change callback fires
//   int button = dlg.run_modal(owner);                 // id of the ending button
//
// Setting a value from the program never fires a callback; only the user's
// own actions (or the test driver acting as a user) do. A routine that
// fills a field and leaves the rest of its work to the field's change
// routine says so with a TypedChange guard.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QPointer>

#include "platform/resource_script.h"

class QFont;
class QWidget;
class QTabWidget;
class QTreeWidget;
class QMenuBar;
class QAction;

namespace velkaspor {

class DialogWindow;
class Dialog;

// Event kinds passed to callbacks, with the codes the routines compare.
enum class Event : int {
    Initialise = 0,
    Click = -4,
    Change = -6,
    SelectionChange = -10,
    DoubleClick = -14,
    LoseFocus = -16,
    Size = -18,
    Destroy = -20,
};

// Index codes of the value operations. Positive numbers address entry n of
// a list or combo box (text of entry n, n-th selected entry, entry n
// selected) or entry n of a tab control (its title).
namespace Index {
inline constexpr int Value = 0;       // the control's own value (see the set_/get_ functions)
inline constexpr int Enabled = -1;    // flag
inline constexpr int Visible = -2;    // flag
inline constexpr int RangeMin = -4;   // integer: up-down, scroll bar, trackbar, progress bar
inline constexpr int RangeMax = -5;
inline constexpr int Position = -6;
inline constexpr int SmallStep = -7;
inline constexpr int Count = -8;      // integer: number of entries; setting it truncates or pads
inline constexpr int AddEntry = -9;   // text: appends an entry
inline constexpr int Title = -10;     // text: caption of a button or group box, the dialog's title
inline constexpr int PageStep = -11;  // integer: the page (visible part) of a scroll bar or trackbar
}  // namespace Index

using Callback = std::function<void(Dialog&, int id, Event kind)>;

class Dialog {
public:
    Dialog();
    ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Builds the dialog's widgets from template `resource_id` (hidden, not
    // yet created as a window). False when the template is missing.
    bool setup(const ResourceSet& resources, int resource_id);
    // Destroys the widgets and forgets the callbacks.
    void release();
    bool is_set_up() const;
    int id() const { return id_; }

    // Registers `routine` for the control's main event (click of a button,
    // selection change of a list, change of a spin, scroll bar or the tab
    // control). For the dialog's own id: its initialise and destroy events.
    void on(int control_id, Callback routine);
    // Registers `routine` for one event kind; for the dialog's own id,
    // Initialise, Size or Destroy. A later registration replaces an earlier.
    void on(int control_id, Event kind, Callback routine);
    bool has_callback(int control_id, Event kind) const;
    // Drops every registration (before the dialogs of a program are released).
    void forget_callbacks() { callbacks_.clear(); }

    // --- values ---------------------------------------------------------
    // Text: edit and static text, button caption, the combo box's text,
    // entry n of a list (index n), AddEntry, Title.
    // Under a TypedChange guard the text of an edit field then reaches its
    // change routine, as the user's typing would.
    bool set_text(int control_id, std::string_view text, int index = Index::Value);
    std::optional<std::string> get_text(int control_id, int index = Index::Value) const;
    // Integer: the position of a spin, scroll bar, trackbar or progress bar,
    // the selected entry of a list or combo box (1-based, 0 none), the
    // selected tab (1-based); Count, ranges and steps; for a list, index n
    // reads the n-th selected entry (0 when there is none).
    bool set_int(int control_id, int value, int index = Index::Value);
    std::optional<int> get_int(int control_id, int index = Index::Value) const;
    // The selected entries of a list (1-based), in list order.
    std::vector<int> selected_entries(int control_id) const;
    // Flag: the state of a check box, radio button or push-like button;
    // Enabled, Visible; entry n of a list selected.
    bool set_flag(int control_id, bool value, int index = Index::Value);
    std::optional<bool> get_flag(int control_id, int index = Index::Value) const;
    // Disables a control for good: later enables by the program leave it
    // disabled (a control whose routine the program lacks never seems to work).
    // Its menu item, when it is a command, is disabled too, and command()
    // leaves it alone.
    bool hold_disabled(int control_id);
    bool is_held_disabled(int control_id) const;

    // Tab stops of a list box, in dialog units as the template's coordinates.
    bool set_tab_stops(int control_id, const std::vector<int>& stops);
    // Binds entry n (1-based) of tab control `tab_id` to a created child dialog.
    bool bind_tab_page(int tab_id, int n, Dialog& page);
    // Puts edit field CONTROL_ID back as it was before the user's edit that
    // its change routine is being told of: its text, caret and selection. A
    // key the field does not take so leaves no trace, and the next key
    // replaces what was selected. False outside such an edit (a change the
    // program made, or another field's).
    bool take_back_typing(int control_id);
    // Gives the keyboard focus to the control. During the dialog's
    // initialisation this is where the user starts typing.
    bool set_focus(int control_id);
    void set_title(std::string_view title);
    std::string title() const;

    // --- running --------------------------------------------------------
    // Runs the dialog modally; returns the id of the push button that ended
    // it (Esc and the close box give 2, when no callback takes id 2).
    // Values stay in the dialog between runs. Initialise fires before it
    // shows, Destroy after it ends.
    int run_modal(QWidget* owner = nullptr);
    // Creates the dialog as a modeless window: with a parent as a child
    // (a tab page), else top level; shown or hidden. Initialise fires.
    bool create_modeless(QWidget* parent, bool shown);
    void show(bool visible);
    bool is_visible() const;
    bool is_created() const { return created_; }
    bool is_running_modal() const { return running_modal_; }
    // Ends a modal run with `result`, or hides a modeless dialog.
    void end(int result);
    int result() const { return result_; }
    // Acts as if push button `command_id` was pressed (menu, toolbar, Esc).
    void command(int command_id);
    // Whether Esc is the Cancel command (2) of the dialog, as it is unless
    // turned off: a main window whose Cancel ends the program keeps Esc
    // from ending it by a stray key.
    void set_escape_cancels(bool on) { escape_cancels_ = on; }
    bool escape_cancels() const { return escape_cancels_; }

    // --- widgets (for the drawing panes, list views, menus and bars) ------
    QWidget* window() const;
    QWidget* control(int control_id) const;
    QTreeWidget* list_view(int control_id) const;
    QTabWidget* tab_control(int control_id) const;
    QMenuBar* menu_bar() const;
    // Builds the menu bar from a menu template; items send their ids as
    // commands of this dialog.
    bool attach_menu(const ResourceSet& resources, int menu_id);
    QAction* menu_item(int command_id) const;
    int control_kind_count() const { return static_cast<int>(controls_.size()); }
    const DialogTemplate* dialog_template() const { return template_.get(); }
    // Control id of a widget of this dialog, 0 when it is none of its controls.
    int id_of(const QWidget* widget) const;
    // Gives a dialog of its own window FONT in place of its template's (the
    // program's larger window font): its controls are placed anew in the
    // dialog units of that font, and a dialog then larger than the screen's
    // room scrolls.
    void follow_font(const QFont& font);
    // Converts dialog units to pixels with the dialog's font (its present
    // font: a new window font scales the units with it).
    int units_x(int du) const;
    int units_y(int du) const;
    // The widget of the n-th control of the template (0-based), also of a
    // control without an id of its own; nullptr past the end.
    QWidget* template_control(size_t index) const;

    // Called by the widgets: a user action on a control.
    void fire(int control_id, Event kind);
    bool events_blocked() const { return program_change_ > 0; }

    // All dialogs that are set up (for the test driver and the loop).
    static const std::vector<Dialog*>& all();
    static Dialog* find(int resource_id);

private:
    friend class DialogWindow;
    friend class ProgramChange;
    friend class TypedChange;
    struct Control;
    void build(const DialogTemplate& t);
    // Places control WIDGET where template entry CT puts it, in the present units.
    void place_by_template(QWidget* widget, const ControlTemplate& ct) const;
    // Sizes the window for the template's client area in the present units.
    void size_by_template();
    Control* find_control(int id) const;
    bool put_text(int control_id, std::string_view text, int index);
    // Gives NAME to the controls that LABEL names (see control_labels).
    void rename_named_by(const QWidget* label, const std::string& name);
    Event main_event(int control_id) const;
    void on_close_request();
    // Takes the dialog units from FONT (average letter width, line height).
    void measure_units(const QFont& font);
    // Fires Initialise; then, unless its routine placed the focus, gives it
    // to the first control that Tab reaches, as every opening does: a run
    // before must not leave it on the button that ended that run.
    void initialise();

    int id_ = 0;
    std::unique_ptr<DialogTemplate> template_;
    QPointer<DialogWindow> window_;
    std::map<int, std::unique_ptr<Control>> controls_;
    std::vector<QPointer<QWidget>> by_template_;  // the controls in template order
    std::map<std::pair<int, int>, Callback> callbacks_;
    std::map<int, QPointer<QAction>> menu_items_;
    QPointer<QMenuBar> menu_bar_;
    bool created_ = false;
    bool running_modal_ = false;
    bool modal_ended_ = false;
    int result_ = 0;
    int program_change_ = 0;
    int typed_change_ = 0;
    int typing_control_ = 0;  // the edit field whose user edit its change routine is being told of
    bool escape_cancels_ = true;
    bool focus_placed_ = false;  // the Initialise routine chose the focus
    double base_x_ = 6, base_y_ = 13;
};

// The window that dialogs and message boxes without an owner of their own
// belong to (the program's main window).
void set_owner_window(QWidget* window);
// The window a new dialog or box comes up over and stays above: the
// program's window the user works in (a modal dialog, the active window),
// else GIVEN's window, else the owner window. Null before any exists.
QWidget* owner_of_new_window(QWidget* given = nullptr);
// True while a modal dialog or message box waits for the user: what the
// user is answering must not change under it.
bool modal_window_open();

// While alive, value changes made by the program fire no callbacks.
class ProgramChange {
public:
    explicit ProgramChange(Dialog& d) : d_(d) { ++d_.program_change_; }
    ~ProgramChange() { --d_.program_change_; }
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

private:
    Dialog& d_;
};

// While alive, a text the program sets into an edit field of the dialog
// fires the field's change routine once the text is in, as the user's typing
// would (an edit control tells its owner of every new text). For routines
// that fill a field whose change routine does the rest of their work (a
// filled start value enables what depends on it); page fills stay quiet.
class TypedChange {
public:
    explicit TypedChange(Dialog& d) : d_(d) { ++d_.typed_change_; }
    ~TypedChange() { --d_.typed_change_; }
    TypedChange(const TypedChange&) = delete;
    TypedChange& operator=(const TypedChange&) = delete;

private:
    Dialog& d_;
};

}  // namespace velkaspor
