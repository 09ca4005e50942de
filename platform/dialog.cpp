/*
 * Builds a Qt window from a DialogTemplate, with one widget per template control, and keeps a
 * Control record for each, keyed by control id. Widget signals go through fire() to routines
 * stored by (control id, Event), and every handler checks events_blocked() first, while
 * programmatic changes run under a ProgramChange guard. The program reads and writes controls by
 * Index through the text, int and flag accessors. The order of calls is setup, which builds the
 * window and registers the dialog, then run_modal or create_modeless, which fire Initialise, then
 * end, which leads to Destroy, and finally release or the destructor, which tear it all down. A
 * registry that lives for the whole process lists every dialog that is set up, so find() can look
 * one up by resource id.
 */
#include "platform/dialog.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>

#include "platform/control_labels.h"
#include "platform/dialog_window.h"
#include "platform/font_faces.h"
#include "platform/responder.h"
#include "platform/tab_rows.h"
#include "platform/widgets.h"

namespace velkaspor {

namespace {

// An edit field as it was before the user's last key, paste or drop.
struct TextBefore {
    QString text;
    // Caret position as cursorPosition() gave it; take_back_typing uses it when nothing was
    // selected.
    int cursor = 0;
    int selection_start = -1;  // -1: nothing was selected
    int selection_length = 0;
    // Restored along with the text, so a key that is taken back also leaves the field's modified
    // flag as it was.
    bool modified = false;
};

}  // namespace

// One record per template control, holding state that Qt's widgets do not keep themselves.
struct Dialog::Control {
    ControlTemplate t;
    // A QPointer, so it reads null once Qt deletes the widget; find_control treats such a record
    // as missing.
    QPointer<QWidget> widget;
    // get_text returns this, so a label hands back exactly what was set, mnemonics included.
    std::string raw_text;             // a static's text as set (with its &)
    QPointer<QButtonGroup> group;     // radio buttons of one group
    // The RangeMax the program asked for; the QScrollBar's own maximum is lowered by the page (see
    // set_int), so get_int reads this value instead.
    int scroll_max = 100;             // a scroll bar's upper bound as set
    int scroll_page = 0;              // its page (0: none)
    // Set only for LBS_USETABSTOPS list boxes, with the list as its Qt parent; set_tab_stops
    // refuses a control that has none.
    TabStopDelegate* tabs = nullptr;
    // set_flag(Enabled) cannot enable such a control, and command() ignores its id.
    bool held_disabled = false;       // stays disabled whatever the program sets
    // Only such controls rename themselves, and the controls they label, when put_text changes
    // their caption.
    bool name_from_caption = false;   // its accessible name follows its caption
    bool display = false;             // a label showing a value: its text as given, no mnemonic
    // rename_named_by looks for this index to carry a label's new name over to the controls it
    // names.
    int named_by = -1;                // template index of the label that names it, -1 for none
    TextBefore before_typing;         // an edit field before the user's last action on it
};

namespace {

// Never destroyed: dialogs held in other statics release themselves at exit,
// in an order the language leaves open, and must still find the list.
std::vector<Dialog*>& registry() {
    static auto* r = new std::vector<Dialog*>;
    return *r;
}

// Windows statics show "&x" as an underlined x and "&&" as "&".
QString without_mnemonic(const std::string& s) {
    // A lone "&" is dropped and "&&" gives one "&"; for example "&Save && Exit" shows "Save &
    // Exit", and a trailing "&" disappears.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += s[i];
    }
    return QString::fromStdString(out);
}

// Both helpers use UTF-8; q takes a view by its length, so the text needs no terminating NUL.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string s(const QString& q) { return q.toStdString(); }

// A page in a tab control is named by its tab, as the tab is renamed too:
// a screen reader then says which page the user is on.
void name_page_by_tab(QTabWidget* tabs, int index) {
    // Only pages that bind_tab_page wrapped in a scroll area get a name; a bare placeholder page
    // from set_int(Count) is left as it is.
    auto* area = qobject_cast<QScrollArea*>(tabs->widget(index));
    if (area == nullptr || area->widget() == nullptr) return;
    area->widget()->setAccessibleName(without_mnemonic(s(tabs->tabText(index))));
}

// Watches an edit control for the loss of the keyboard focus to another
// control. A window that goes inactive (a message box, a menu, another
// program) leaves the focus with the control: its check would otherwise
// run again on the very text whose warning took the focus away.
class FocusWatcher : public QObject {
public:
    FocusWatcher(Dialog& d, int id, QObject* parent) : QObject(parent), d_(d), id_(id) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusOut && !d_.events_blocked()) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            // Tab, mouse and other focus moves fire LoseFocus; only deactivation of the window and
            // popups are passed over.
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) d_.fire(id_, Event::LoseFocus);
        }
        // Never consumes the event, so the field still loses focus in the normal way.
        return QObject::eventFilter(o, e);
    }

private:
    Dialog& d_;
    int id_;
};

// Keeps what an edit field holds before each user action that may change
// its text, so that a key the field does not take can be taken back whole.
class TypingWatcher : public QObject {
public:
    // before_ refers into the field's Control record; the watcher is a child of the edit and is
    // deleted with it.
    TypingWatcher(TextBefore& before, QLineEdit* edit) : QObject(edit), before_(before), edit_(edit) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            // The snapshot is taken before the field handles the event, so it holds the text the
            // event is about to change. Mouse presses and releases count too, since they can paste
            // or drop text.
            case QEvent::KeyPress:
            case QEvent::InputMethod:
            case QEvent::ContextMenu:
            case QEvent::Drop:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
                before_.text = edit_->text();
                before_.cursor = edit_->cursorPosition();
                before_.selection_start = edit_->selectionStart();
                before_.selection_length = edit_->selectionLength();
                before_.modified = edit_->isModified();
                break;
            default: break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    TextBefore& before_;
    QLineEdit* edit_;
};

}  // namespace

Dialog::Dialog() = default;

// Releasing takes the dialog out of the registry and deletes its window, so no dangling pointer
// stays in Dialog::all().
Dialog::~Dialog() { release(); }

const std::vector<Dialog*>& Dialog::all() { return registry(); }

// Linear search in registration order, so the first dialog set up with that id wins; a dialog that
// was never set up, or was released, is not found.
Dialog* Dialog::find(int resource_id) {
    for (Dialog* d : registry())
        if (d->id_ == resource_id) return d;
    return nullptr;
}

bool Dialog::is_set_up() const { return window_ != nullptr; }

// An unknown id returns false and leaves any current window alone. Otherwise the old window is
// released first, so setting up again replaces it, and the template is copied so the ResourceSet
// need not outlive the dialog.
bool Dialog::setup(const ResourceSet& resources, int resource_id) {
    const DialogTemplate* t = resources.dialog(resource_id);
    if (t == nullptr) return false;
    release();
    id_ = resource_id;
    template_ = std::make_unique<DialogTemplate>(*t);
    build(*template_);
    // release() above already removed any earlier entry for this dialog, so the registry holds it
    // at most once.
    registry().push_back(this);
    return true;
}

// Leaves the registry and drops the routines before the window goes, so nothing that happens while
// it is hidden or deleted can reach a routine. Afterwards every accessor finds no control and
// is_set_up() is false.
void Dialog::release() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    callbacks_.clear();
    if (window_) {
        // Hiding can move the focus away from an edit field, which would otherwise run its
        // FocusWatcher.
        ProgramChange quiet(*this);
        window_->hide();
        // Owned by us unless a tab control took it; delete it either way.
        delete window_.data();
    }
    // The widgets went with the window, so the records' QPointers are already null when they are
    // cleared here.
    controls_.clear();
    by_template_.clear();
    menu_items_.clear();
    created_ = false;
    running_modal_ = false;
}

// Converts dialog units to pixels: x is a quarter of base_x_ and y an eighth of base_y_, rounded
// to the nearest pixel. For example, base_x_ 7 and 10 units give 17.5 + 0.5, which truncates to 18
// px; base_y_ 16 and 8 units give 16 px.
int Dialog::units_x(int du) const { return static_cast<int>(du * base_x_ / 4.0 + 0.5); }
int Dialog::units_y(int du) const { return static_cast<int>(du * base_y_ / 8.0 + 0.5); }

void Dialog::measure_units(const QFont& font) {
    QFontMetricsF fm(font);
    // The average advance of the 52 Latin letters, in fractional pixels, so rounding happens only
    // once, in units_x.
    base_x_ = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    base_y_ = fm.height();
}

// Null for an index past the template, or for a widget Qt has already deleted.
QWidget* Dialog::template_control(size_t index) const {
    return index < by_template_.size() ? by_template_[index].data() : nullptr;
}

// Widgets are made in template order, and that order matters: radio groups and up-down buddies
// both depend on the control just before. The names come from a single control_labels pass over
// the whole template.
void Dialog::build(const DialogTemplate& t) {
    auto* w = new DialogWindow(*this, nullptr);
    window_ = w;
    // The font is set and measured before any sizing or placing, since both use the base units
    // that measure_units fills in.
    QFont font = make_font(t.font_face, t.font_points);
    w->setFont(font);
    measure_units(font);
    w->setWindowTitle(q(t.caption));
    // The window's buttons are those the template asks for, no others: a
    // window manager adds its own unless told which.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (t.has("WS_SYSMENU")) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (t.has("WS_MINIMIZEBOX")) flags |= Qt::WindowMinimizeButtonHint;
    if (t.has("WS_MAXIMIZEBOX")) flags |= Qt::WindowMaximizeButtonHint;
    // Without WS_CAPTION every hint set above is dropped, giving a frameless dialog.
    if (!t.has("WS_CAPTION")) flags = Qt::Dialog | Qt::FramelessWindowHint;
    // Swaps the Dialog window type for Window and keeps the other hints.
    if (t.has("WS_EX_APPWINDOW")) flags = (flags & ~Qt::Dialog) | Qt::Window;
    w->setWindowFlags(flags);
    w->setSizeGripEnabled(false);
    size_by_template();

    // Controls are children of the client widget, so the template coordinates passed to
    // setGeometry count from its corner.
    QWidget* client = w->client();
    std::vector<int> named_by;
    // named_by gets one entry per control: the template index of the label that named it, or -1.
    const std::vector<std::string> names = control_labels(t, &named_by);
    by_template_.clear();
    // The radio group now being filled; it is carried across iterations and reset at the end of
    // each one whose control is not a radio button.
    QButtonGroup* group = nullptr;
    // The record made in the previous iteration; radio grouping and UDS_AUTOBUDDY use it.
    Control* previous = nullptr;
    for (size_t index = 0; index < t.controls.size(); ++index) {
        const ControlTemplate& ct = t.controls[index];
        auto c = std::make_unique<Control>();
        c->t = ct;
        const int id = ct.id;
        QWidget* widget = nullptr;
        switch (ct.kind) {
            case ControlKind::Static: {
                auto* label = new QLabel(client);
                label->setTextFormat(Qt::PlainText);
                // A display shows its text exactly as given, with "&" kept; other labels drop
                // their mnemonics.
                c->display = shows_value(ct);
                label->setText(c->display ? q(ct.text) : without_mnemonic(ct.text));
                // Kept with its "&" so get_text returns the text as it was set.
                c->raw_text = ct.text;
                Qt::Alignment a = Qt::AlignTop | Qt::AlignLeft;
                if (ct.has("SS_CENTER")) a = Qt::AlignTop | Qt::AlignHCenter;
                if (ct.has("SS_RIGHT")) a = Qt::AlignTop | Qt::AlignRight;
                // Keeps the horizontal alignment chosen above and centres the text vertically.
                if (ct.has("SS_CENTERIMAGE")) a = (a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
                label->setAlignment(a);
                // Wraps only a label taller than 12 dialog units that lacks SS_LEFTNOWORDWRAP.
                label->setWordWrap(!ct.has("SS_LEFTNOWORDWRAP") && ct.h > 12);
                // A framed label also centres vertically, whatever the template says, and sits
                // inset on the Base background colour.
                if (ct.has("SS_SUNKEN") || ct.has("WS_BORDER")) {
                    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
                    label->setAlignment((a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
                    label->setIndent(3);
                    label->setAutoFillBackground(true);
                    label->setBackgroundRole(QPalette::Base);
                }
                // An etched line replaces any frame set above.
                if (ct.has("SS_ETCHEDHORZ")) label->setFrameStyle(QFrame::HLine | QFrame::Sunken);
                widget = label;
                break;
            }
            case ControlKind::Edit: {
                if (ct.has("ES_MULTILINE")) {
                    auto* edit = new QPlainTextEdit(client);
                    edit->setReadOnly(ct.has("ES_READONLY"));
                    // Lines wrap at the widget's width unless the field scrolls horizontally.
                    edit->setLineWrapMode(ct.has("ES_AUTOHSCROLL") || ct.has("WS_HSCROLL")
                                              ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
                    // Tab goes on to the next control, as in any dialog, so
                    // that its buttons are reached by keys; Return stays a
                    // line break where the field wants it.
                    edit->setTabChangesFocus(true);
                    // textChanged also comes from the program's setPlainText; the events_blocked()
                    // check decides whether that reaches the routine.
                    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, id] {
                        if (!events_blocked()) fire(id, Event::Change);
                    });
                    widget = edit;
                } else {
                    auto* edit = new QLineEdit(client);
                    edit->setReadOnly(ct.has("ES_READONLY"));
                    if (ct.has("ES_CENTER")) edit->setAlignment(Qt::AlignCenter);
                    if (ct.has("ES_RIGHT")) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    // Keeps the field's state before each user action, for take_back_typing.
                    edit->installEventFilter(new TypingWatcher(c->before_typing, edit));
                    // textEdited comes only from the user, never from setText, so a program's own
                    // write fires nothing here.
                    QObject::connect(edit, &QLineEdit::textEdited, edit, [this, id] {
                        if (events_blocked()) return;
                        // Saved and restored, so that a Change routine which types into another
                        // field leaves the outer field's marker as it was.
                        const int outer = typing_control_;
                        typing_control_ = id;
                        fire(id, Event::Change);
                        typing_control_ = outer;
                    });
                    widget = edit;
                }
                // Both edit kinds get a FocusWatcher, which is a child of the widget.
                widget->installEventFilter(new FocusWatcher(*this, id, widget));
                break;
            }
            case ControlKind::PushButton: {
                auto* b = new QPushButton(q(ct.text), client);
                // Auto-default is off, so a focused button does not take over Return; only a
                // BS_DEFPUSHBUTTON button is the default.
                b->setAutoDefault(false);
                b->setDefault(ct.has("BS_DEFPUSHBUTTON"));
                if (ct.has("BS_PUSHLIKE") || ct.has("BS_AUTOCHECKBOX")) b->setCheckable(true);
                QObject::connect(b, &QPushButton::clicked, b, [this, id, b] {
                    if (events_blocked()) return;
                    // A checkable button reports its Click directly; a plain one goes through
                    // command(), which can end a modal dialog or hide a modeless one when it has
                    // no routine.
                    if (b->isCheckable()) fire(id, Event::Click); else command(id);
                });
                widget = b;
                break;
            }
            case ControlKind::CheckBox: {
                QAbstractButton* b;
                // A push-like check box becomes a checkable push button that sends the same Click.
                if (ct.has("BS_PUSHLIKE")) {
                    auto* p = new QPushButton(q(ct.text), client);
                    p->setCheckable(true);
                    p->setAutoDefault(false);
                    b = p;
                } else {
                    b = new QCheckBox(q(ct.text), client);
                }
                QObject::connect(b, &QAbstractButton::clicked, b, [this, id] {
                    if (!events_blocked()) fire(id, Event::Click);
                });
                widget = b;
                break;
            }
            case ControlKind::RadioButton: {
                // Left auto-exclusive, as a screen reader hears only such a
                // button as a radio button; its group decides what it unchecks.
                auto* b = new QRadioButton(q(ct.text), client);
                // A new group starts at the first radio button, at WS_GROUP, or after any other
                // kind of control; for example, radio, radio, label, radio makes two groups.
                bool previous_radio = previous && previous->t.kind == ControlKind::RadioButton;
                if (group == nullptr || ct.has("WS_GROUP") || !previous_radio) {
                    // The group is parented to the window and deleted with it.
                    group = new QButtonGroup(w);
                    group->setExclusive(true);
                }
                group->addButton(b);
                c->group = group;
                QObject::connect(b, &QAbstractButton::clicked, b, [this, id] {
                    if (!events_blocked()) fire(id, Event::Click);
                });
                widget = b;
                break;
            }
            case ControlKind::GroupBox: {
                auto* g = new QGroupBox(q(ct.text), client);
                g->lower();
                widget = g;
                break;
            }
            case ControlKind::ListBox: {
                auto* list = new QListWidget(client);
                // Checked in this order, so extended selection wins over multiple selection, and
                // that wins over no selection.
                if (ct.has("LBS_EXTENDEDSEL")) list->setSelectionMode(QAbstractItemView::ExtendedSelection);
                else if (ct.has("LBS_MULTIPLESEL")) list->setSelectionMode(QAbstractItemView::MultiSelection);
                else if (ct.has("LBS_NOSEL")) list->setSelectionMode(QAbstractItemView::NoSelection);
                else list->setSelectionMode(QAbstractItemView::SingleSelection);
                list->setSortingEnabled(ct.has("LBS_SORT"));
                list->setHorizontalScrollBarPolicy(ct.has("WS_HSCROLL") ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
                list->setUniformItemSizes(true);
                if (ct.has("LBS_USETABSTOPS")) {
                    // Owned by the list as its parent.
                    c->tabs = new TabStopDelegate(list);
                    list->setItemDelegate(c->tabs);
                }
                QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this, id] {
                    if (!events_blocked()) fire(id, Event::SelectionChange);
                });
                QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this, id] {
                    if (!events_blocked()) fire(id, Event::DoubleClick);
                });
                widget = list;
                break;
            }
            case ControlKind::ComboBox: {
                auto* combo = new QComboBox(client);
                // Only a CBS_DROPDOWNLIST selector is non-editable, so only editable ones have a
                // line edit for the Change connection below.
                combo->setEditable(!ct.has("CBS_DROPDOWNLIST"));
                // Return in the field never adds the typed text as a new entry.
                combo->setInsertPolicy(QComboBox::NoInsert);
                // A typed name stays as typed: the list may propose names,
                // but never completes one into the field ("OH" is no "OH[-]").
                if (QCompleter* completer = combo->completer()) {
                    completer->setCompletionMode(QCompleter::PopupCompletion);
                    completer->setCaseSensitivity(Qt::CaseSensitive);
                }
                // activated comes only from the user's choice, not from the program's
                // setCurrentIndex.
                QObject::connect(combo, &QComboBox::activated, combo, [this, id] {
                    if (!events_blocked()) fire(id, Event::SelectionChange);
                });
                if (combo->lineEdit())
                    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [this, id] {
                        if (!events_blocked()) fire(id, Event::Change);
                    });
                widget = combo;
                break;
            }
            case ControlKind::ListView: {
                auto* view = new QTreeWidget(client);
                view->setRootIsDecorated(false);
                view->setUniformRowHeights(true);
                view->setHeaderHidden(ct.has("LVS_NOCOLUMNHEADER"));
                // Starts with no columns; the program adds its own columns through list_view().
                view->setColumnCount(0);
                view->setSelectionMode(ct.has("LVS_SINGLESEL") ? QAbstractItemView::SingleSelection
                                                               : QAbstractItemView::ExtendedSelection);
                QObject::connect(view, &QTreeWidget::itemSelectionChanged, view, [this, id] {
                    if (!events_blocked()) fire(id, Event::SelectionChange);
                });
                QObject::connect(view, &QTreeWidget::itemDoubleClicked, view, [this, id] {
                    if (!events_blocked()) fire(id, Event::DoubleClick);
                });
                widget = view;
                break;
            }
            case ControlKind::TabControl: {
                // A multi-line tab control wraps its tabs into rows; the
                // one-row control scrolls them.
                QTabWidget* tabs = ct.has("TCS_MULTILINE") ? new TabRowWidget(client) : new QTabWidget(client);
                tabs->setDocumentMode(false);
                if (!ct.has("TCS_MULTILINE")) tabs->setUsesScrollButtons(true);
                QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this, id] {
                    if (!events_blocked()) fire(id, Event::SelectionChange);
                });
                widget = tabs;
                break;
            }
            case ControlKind::UpDown: {
                auto* ud = new UpDown(client);
                // UDS_AUTOBUDDY needs a control before this one; on the first control it is
                // ignored, and buddy stays 0.
                const bool autobuddy = ct.has("UDS_AUTOBUDDY") && previous;
                if (autobuddy) ud->set_buddy(previous->widget);
                const int buddy = autobuddy ? previous->t.id : 0;
                // The field before it is the one it steps, buddy or not.
                if (previous && qobject_cast<QLineEdit*>(previous->widget)) ud->set_key_field(previous->widget);
                ud->on_user_change = [this, id, buddy] {
                    if (events_blocked()) return;
                    // The step wrote the buddy's number: the buddy tells of
                    // its change as if typed into, so that it is taken.
                    if (buddy > 0) fire(buddy, Event::Change);
                    fire(id, Event::Change);
                };
                widget = ud;
                break;
            }
            case ControlKind::Trackbar: {
                auto* slider = new QSlider(ct.has("TBS_VERT") ? Qt::Vertical : Qt::Horizontal, client);
                slider->setTickPosition(ct.has("TBS_NOTICKS") ? QSlider::NoTicks : QSlider::TicksBelow);
                // valueChanged also comes from the program's setValue, so the events_blocked()
                // check decides whether it fires.
                QObject::connect(slider, &QSlider::valueChanged, slider, [this, id] {
                    if (!events_blocked()) fire(id, Event::Change);
                });
                widget = slider;
                break;
            }
            case ControlKind::ProgressBar: {
                auto* bar = new QProgressBar(client);
                bar->setTextVisible(false);
                // Starts at 0 to 100 until the program sets another range through set_int.
                bar->setRange(0, 100);
                widget = bar;
                break;
            }
            case ControlKind::ScrollBar: {
                auto* bar = new QScrollBar(ct.has("SBS_VERT") ? Qt::Vertical : Qt::Horizontal, client);
                // 0 to 100 matches the default scroll_max, so set_int's maximum arithmetic starts
                // out consistent.
                bar->setRange(0, 100);
                QObject::connect(bar, &QScrollBar::valueChanged, bar, [this, id] {
                    if (!events_blocked()) fire(id, Event::Change);
                });
                widget = bar;
                break;
            }
            case ControlKind::Pane: {
                widget = new DrawingPane(client);
                break;
            }
        }
        // Placed once the widget exists, since a selector's height depends on its size hint.
        place_by_template(widget, ct);
        widget->setObjectName(QString::number(id));
        // A display is read by what it shows (its label's text, which Qt's
        // accessibility follows as it changes); the label beside it tells
        // what the value is. Every other control is named by its caption.
        if (c->display) widget->setAccessibleDescription(QString::fromStdString(names[index]));
        else widget->setAccessibleName(QString::fromStdString(names[index]));
        // Only a caption-named control that has a readable caption renames itself and its labelled
        // controls in put_text.
        c->name_from_caption = named_by_caption(ct) && !readable_caption(ct.text).empty();
        c->named_by = named_by[index];
        by_template_.emplace_back(widget);
        // A template's "!WS_VISIBLE" hides the control; every other control starts visible.
        if (ct.has("WS_DISABLED")) widget->setEnabled(false);
        if (ct.has("WS_TABSTOP")) widget->setFocusPolicy(Qt::StrongFocus);
        widget->setVisible(!ct.has("!WS_VISIBLE"));
        if (ct.kind == ControlKind::GroupBox) widget->lower();
        c->widget = widget;
        // Any control that is not a radio button closes the current group.
        if (ct.kind != ControlKind::RadioButton) group = nullptr;
        previous = c.get();
        // A second control with the same id, and every -1 control, gets its own key -1000 minus
        // the map's size, which differs for each entry. For example, the third entry, with the map
        // holding 2, goes under -1002. A lookup by the real id finds only the first one, and id_of
        // skips these keys.
        if (id != -1 && !controls_.count(id)) controls_[id] = std::move(c);
        else controls_[-1000 - static_cast<int>(controls_.size())] = std::move(c);
    }
    // On Linux Qt reads a selector by its choice, not by its name: a screen
    // reader finds its caption through the label that names it. A label
    // without "&" makes no key of its own by naming a control.
    for (size_t index = 0; index < t.controls.size(); ++index) {
        // Runs only after all widgets exist, since a label may come after the selector it names.
        auto* combo = qobject_cast<QComboBox*>(by_template_[index].data());
        if (combo == nullptr) continue;
        for (size_t k = 0; k < t.controls.size(); ++k) {
            auto* label = qobject_cast<QLabel*>(by_template_[k].data());
            // A label whose shown text still holds "&" (which only a template "&&" or a display
            // leaves) is passed over, since a label with a buddy reads "&" as a mnemonic.
            if (label == nullptr || shows_value(t.controls[k]) || label->text().contains(QChar('&'))) continue;
            // The first label whose caption equals the selector's name becomes its buddy; break
            // keeps it to one per selector.
            if (readable_caption(t.controls[k].text) != names[index]) continue;
            label->setBuddy(combo);
            break;
        }
    }
}

void Dialog::place_by_template(QWidget* widget, const ControlTemplate& ct) const {
    int ht = units_y(ct.h);
    // A selector is never taller than its size hint, however tall the template makes it.
    if (ct.kind == ControlKind::ComboBox) ht = std::min(ht, widget->sizeHint().height());
    widget->setGeometry(units_x(ct.x), units_y(ct.y), units_x(ct.w), ht);
}

void Dialog::size_by_template() {
    DialogWindow* w = window_;
    const DialogTemplate& t = *template_;
    // The client size in pixels, from the template's size in dialog units.
    const QSize client(units_x(t.w), units_y(t.h));
    // A page inside another window takes the size its window gives it; a
    // resizable window keeps the size the user gives it.
    if (t.has("WS_THICKFRAME") || t.has("WS_CHILD")) {
        // A WS_THICKFRAME or WS_CHILD window only gets an initial size; every other window is
        // fixed at this size.
        w->set_client_size(client.width(), client.height());
        return;
    }
    w->set_fixed_client_size(client);
}

void Dialog::follow_font(const QFont& font) {
    // Returns without a change when there is no window or the font is the same, so calling it
    // again costs nothing.
    if (!window_ || !template_ || window_->font() == font) return;
    ProgramChange quiet(*this);
    window_->setFont(font);
    measure_units(font);
    // Bounded by both vectors, and deleted widgets are skipped; every control is placed again with
    // the new units before the window is resized.
    for (size_t i = 0; i < by_template_.size() && i < template_->controls.size(); ++i)
        if (QWidget* widget = by_template_[i]) place_by_template(widget, template_->controls[i]);
    size_by_template();
}

Dialog::Control* Dialog::find_control(int id) const {
    auto it = controls_.find(id);
    // A control whose widget Qt deleted counts as missing, so every accessor returns its failure
    // value.
    if (it == controls_.end() || !it->second->widget) return nullptr;
    return it->second.get();
}

QWidget* Dialog::window() const { return window_; }

QWidget* Dialog::control(int control_id) const {
    Control* c = find_control(control_id);
    return c ? c->widget.data() : nullptr;
}

QTreeWidget* Dialog::list_view(int control_id) const { return qobject_cast<QTreeWidget*>(control(control_id)); }
QTabWidget* Dialog::tab_control(int control_id) const { return qobject_cast<QTabWidget*>(control(control_id)); }
QMenuBar* Dialog::menu_bar() const { return menu_bar_; }

// Walks from the widget up through its parents and returns the first ancestor that is a control,
// so a combo's inner line edit gives the combo's id. It returns 0 when it reaches the window or
// runs out of parents, and keys below -1 are never returned.
int Dialog::id_of(const QWidget* widget) const {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        for (const auto& [id, c] : controls_)
            if (id >= -1 && c->widget == w) return id;
        if (w == window_) return 0;
    }
    return 0;
}

// The event that on() without a kind binds to; an unknown id gives Click.
Event Dialog::main_event(int control_id) const {
    Control* c = find_control(control_id);
    if (c == nullptr) return Event::Click;
    switch (c->t.kind) {
        case ControlKind::ListBox:
        case ControlKind::ComboBox:
        case ControlKind::ListView:
        case ControlKind::TabControl: return Event::SelectionChange;
        case ControlKind::UpDown:
        case ControlKind::ScrollBar:
        case ControlKind::Trackbar:
        case ControlKind::Edit: return Event::Change;
        default: return Event::Click;
    }
}

void Dialog::on(int control_id, Callback routine) {
    // Passing the dialog's own id binds one routine to both Initialise and Destroy; it is copied
    // first and moved second, so both entries hold it.
    if (control_id == id_) {
        callbacks_[{control_id, static_cast<int>(Event::Initialise)}] = routine;
        callbacks_[{control_id, static_cast<int>(Event::Destroy)}] = std::move(routine);
        return;
    }
    on(control_id, main_event(control_id), std::move(routine));
}

void Dialog::on(int control_id, Event kind, Callback routine) {
    // Replaces any routine already bound to the same control and event.
    callbacks_[{control_id, static_cast<int>(kind)}] = std::move(routine);
}

bool Dialog::has_callback(int control_id, Event kind) const {
    return callbacks_.count({control_id, static_cast<int>(kind)}) > 0;
}

void Dialog::fire(int control_id, Event kind) {
    auto it = callbacks_.find({control_id, static_cast<int>(kind)});
    // No routine bound means nothing happens; the event is not passed on anywhere else.
    if (it == callbacks_.end()) return;
    Callback routine = it->second;  // a copy: the routine may re-register
    routine(*this, control_id, kind);
}

void Dialog::command(int command_id) {
    // A held-disabled id is ignored whatever sends it: a button, a menu item or a key.
    if (is_held_disabled(command_id)) return;
    if (has_callback(command_id, Event::Click)) {
        fire(command_id, Event::Click);
        return;
    }
    // A push button with no routine of its own ends a modal dialog with its
    // id; the close box of a modeless window without a routine hides it.
    if (running_modal_) {
        Control* c = find_control(command_id);
        // Ids 1 and 2 end the dialog even when it has no control with that id; any other id ends
        // it only when it belongs to a push button.
        if (command_id == 1 || command_id == 2 || (c && c->t.kind == ControlKind::PushButton)) end(command_id);
        return;
    }
    // A modeless window hides only once it has been created and is top-level; a page inside a tab
    // control never hides this way.
    if (command_id == 2 && created_ && window_ && window_->isWindow()) show(false);
}

// --- values -------------------------------------------------------------

bool Dialog::set_text(int control_id, std::string_view text, int index) {
    // Writes first; then, while typed_change_ is positive and events are not blocked, a Value
    // written to an edit field fires Change as if it had been typed.
    if (!put_text(control_id, text, index)) return false;
    if (typed_change_ > 0 && !events_blocked() && index == Index::Value) {
        Control* c = find_control(control_id);
        if (c != nullptr && c->t.kind == ControlKind::Edit) fire(control_id, Event::Change);
    }
    return true;
}

bool Dialog::put_text(int control_id, std::string_view text, int index) {
    // The dialog's own id with Title or Value sets the window title; every other index falls
    // through to find_control, which finds no such control and returns false.
    if (control_id == id_ && (index == Index::Title || index == Index::Value)) {
        set_title(text);
        return true;
    }
    Control* c = find_control(control_id);
    if (c == nullptr) return false;
    ProgramChange quiet(*this);
    QWidget* w = c->widget;
    // Appends an entry to a list box or a selector; other controls refuse it.
    if (index == Index::AddEntry) {
        if (auto* list = qobject_cast<QListWidget*>(w)) { list->addItem(q(text)); return true; }
        if (auto* combo = qobject_cast<QComboBox*>(w)) { combo->addItem(q(text)); return true; }
        return false;
    }
    // A positive index names an entry counted from 1; past the count the call fails. For example,
    // a list of 3 entries with index 4 gives false.
    if (index > 0) {
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            if (index > list->count()) return false;
            list->item(index - 1)->setText(q(text));
            return true;
        }
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (index > combo->count()) return false;
            combo->setItemText(index - 1, q(text));
            return true;
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            if (index > tabs->count()) return false;
            tabs->setTabText(index - 1, q(text));
            name_page_by_tab(tabs, index - 1);
            return true;
        }
        return false;
    }
    // Every other non-positive index is refused.
    if (index != Index::Value && index != Index::Title) return false;
    // A caption renames its control, and the controls it names (a column's
    // fields under their column's title); an emptied one leaves the names
    // they had.
    if (const std::string name = readable_caption(text); c->name_from_caption && !name.empty()) {
        w->setAccessibleName(QString::fromStdString(name));
        rename_named_by(w, name);
    }
    // A label tried first, so its raw text is stored before any other kind of widget is checked.
    if (auto* label = qobject_cast<QLabel*>(w)) {
        c->raw_text = std::string(text);
        label->setText(c->display ? q(text) : without_mnemonic(c->raw_text));
        return true;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) { edit->setText(q(text)); return true; }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        QString t = q(text);
        // Windows line ends become the plain text's "\n"; get_text turns them back, so "a\r\nb"
        // comes back unchanged, while a lone "\n" comes back as "\r\n".
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        edit->setPlainText(t);
        return true;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) { b->setText(q(text)); return true; }
    if (auto* g = qobject_cast<QGroupBox*>(w)) { g->setTitle(q(text)); return true; }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // A non-editable selector chooses the matching entry, or none (index -1) when nothing
        // matches, and still returns true.
        if (combo->isEditable()) combo->setEditText(q(text));
        else combo->setCurrentIndex(combo->findText(q(text)));
        return true;
    }
    // The selection is cleared either way; the result tells whether an exact match was found and
    // made current.
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        auto found = list->findItems(q(text), Qt::MatchExactly);
        list->clearSelection();
        if (!found.isEmpty()) list->setCurrentItem(found.first());
        return !found.isEmpty();
    }
    return false;
}

void Dialog::rename_named_by(const QWidget* label, const std::string& name) {
    // The label's template index is what the other records hold in named_by; a widget that is not
    // a template control renames nothing.
    const auto at = std::find(by_template_.begin(), by_template_.end(), label);
    if (at == by_template_.end()) return;
    const int index = static_cast<int>(at - by_template_.begin());
    for (const auto& [id, other] : controls_) {
        if (other->named_by != index || !other->widget) continue;
        // A display keeps its own name, which is what it shows, and gets the label's text as its
        // description, matching how build named it.
        if (other->display) other->widget->setAccessibleDescription(QString::fromStdString(name));
        else other->widget->setAccessibleName(QString::fromStdString(name));
    }
}

std::optional<std::string> Dialog::get_text(int control_id, int index) const {
    // The dialog's own id returns the title for any index.
    if (control_id == id_) return title();
    Control* c = find_control(control_id);
    if (c == nullptr) return std::nullopt;
    QWidget* w = c->widget;
    if (index > 0) {
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            if (index > list->count()) return std::nullopt;
            return s(list->item(index - 1)->text());
        }
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (index > combo->count()) return std::nullopt;
            return s(combo->itemText(index - 1));
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            if (index > tabs->count()) return std::nullopt;
            return s(tabs->tabText(index - 1));
        }
        return std::nullopt;
    }
    if (index != Index::Value && index != Index::Title) return std::nullopt;
    // A label returns its raw text with mnemonics, not the text shown on screen.
    if (qobject_cast<QLabel*>(w)) return c->raw_text;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return s(edit->text());
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        QString t = edit->toPlainText();
        t.replace(QChar('\n'), QStringLiteral("\r\n"));
        return s(t);
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return s(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) return s(g->title());
    if (auto* combo = qobject_cast<QComboBox*>(w)) return s(combo->currentText());
    // The first selected entry's text, or an empty string when nothing is selected.
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected()) return s(list->item(i)->text());
        return std::string();
    }
    return std::nullopt;
}

bool Dialog::set_int(int control_id, int value, int index) {
    Control* c = find_control(control_id);
    if (c == nullptr) return false;
    ProgramChange quiet(*this);
    QWidget* w = c->widget;
    if (auto* ud = dynamic_cast<UpDown*>(w)) {
        // Value and Position mean the same for every kind below; a range change keeps the other
        // bound.
        if (index == Index::Value || index == Index::Position) ud->set_position(value);
        else if (index == Index::RangeMin) ud->set_range(value, ud->maximum());
        else if (index == Index::RangeMax) ud->set_range(ud->minimum(), value);
        else return false;
        return true;
    }
    if (auto* bar = qobject_cast<QScrollBar*>(w)) {
        if (index == Index::Value || index == Index::Position) bar->setValue(value);
        else if (index == Index::RangeMin) bar->setMinimum(value);
        else if (index == Index::RangeMax) c->scroll_max = value;
        else if (index == Index::PageStep) c->scroll_page = std::max(0, value);
        else if (index == Index::SmallStep) bar->setSingleStep(value);
        else return false;
        // Like a Windows scroll bar, the position stops a page short of the top.
        int top = c->scroll_page > 0 ? c->scroll_max - c->scroll_page + 1 : c->scroll_max;
        bar->setMaximum(std::max(bar->minimum(), top));
        bar->setPageStep(std::max(1, c->scroll_page));
        return true;
    }
    if (auto* slider = qobject_cast<QSlider*>(w)) {
        if (index == Index::Value || index == Index::Position) slider->setValue(value);
        else if (index == Index::RangeMin) slider->setMinimum(value);
        else if (index == Index::RangeMax) slider->setMaximum(value);
        else if (index == Index::PageStep) slider->setPageStep(value);
        else if (index == Index::SmallStep) slider->setSingleStep(value);
        else return false;
        return true;
    }
    if (auto* bar = qobject_cast<QProgressBar*>(w)) {
        if (index == Index::Value || index == Index::Position) bar->setValue(value);
        else if (index == Index::RangeMin) bar->setMinimum(value);
        else if (index == Index::RangeMax) bar->setMaximum(value);
        else return false;
        return true;
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        // Trims or pads with empty entries to the given count; a negative count empties the list.
        if (index == Index::Count) {
            while (list->count() > std::max(0, value)) delete list->takeItem(list->count() - 1);
            while (list->count() < value) list->addItem(QString());
            return true;
        }
        if (index != Index::Value) return false;
        list->clearSelection();
        // A row out of range leaves nothing selected, and the call still returns true.
        if (value >= 1 && value <= list->count()) list->setCurrentRow(value - 1);
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (index == Index::Count) {
            while (combo->count() > std::max(0, value)) combo->removeItem(combo->count() - 1);
            while (combo->count() < value) combo->addItem(QString());
            return true;
        }
        if (index != Index::Value) return false;
        // Out of range gives index -1, which leaves no entry chosen.
        combo->setCurrentIndex(value >= 1 && value <= combo->count() ? value - 1 : -1);
        return true;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        if (index == Index::Count) {
            while (tabs->count() > std::max(0, value)) tabs->removeTab(tabs->count() - 1);
            while (tabs->count() < value) tabs->addTab(new QWidget(), QString());
            return true;
        }
        if (index != Index::Value) return false;
        if (value >= 1 && value <= tabs->count()) tabs->setCurrentIndex(value - 1);
        return true;
    }
    // Any other control takes the number as its text, which may fire a typed Change through
    // set_text.
    if (index == Index::Value) return set_text(control_id, std::to_string(value));
    return false;
}

std::vector<int> Dialog::selected_entries(int control_id) const {
    std::vector<int> picked;
    // Asks for the k-th selected entry until get_int gives 0 or nothing; for a list box with rows
    // 2 and 5 selected, that gives {2, 5}.
    for (int k = 1;; ++k) {
        const int entry = get_int(control_id, k).value_or(0);
        if (entry <= 0) break;
        picked.push_back(entry);
    }
    return picked;
}

std::optional<int> Dialog::get_int(int control_id, int index) const {
    Control* c = find_control(control_id);
    if (c == nullptr) return std::nullopt;
    QWidget* w = c->widget;
    if (auto* ud = dynamic_cast<UpDown*>(w)) {
        if (index == Index::Value || index == Index::Position) return ud->position();
        if (index == Index::RangeMin) return ud->minimum();
        if (index == Index::RangeMax) return ud->maximum();
        return std::nullopt;
    }
    if (auto* bar = qobject_cast<QScrollBar*>(w)) {
        if (index == Index::Value || index == Index::Position) return bar->value();
        if (index == Index::RangeMin) return bar->minimum();
        if (index == Index::RangeMax) return c->scroll_max;
        if (index == Index::PageStep) return c->scroll_page;
        if (index == Index::SmallStep) return bar->singleStep();
        return std::nullopt;
    }
    if (auto* slider = qobject_cast<QSlider*>(w)) {
        if (index == Index::Value || index == Index::Position) return slider->value();
        if (index == Index::RangeMin) return slider->minimum();
        if (index == Index::RangeMax) return slider->maximum();
        if (index == Index::PageStep) return slider->pageStep();
        if (index == Index::SmallStep) return slider->singleStep();
        return std::nullopt;
    }
    if (auto* bar = qobject_cast<QProgressBar*>(w)) {
        if (index == Index::Value || index == Index::Position) return bar->value();
        if (index == Index::RangeMin) return bar->minimum();
        if (index == Index::RangeMax) return bar->maximum();
        return std::nullopt;
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (index == Index::Count) return list->count();
        // Value means the first selected row; index k returns the 1-based row of the k-th selected
        // row, or 0 when fewer are selected.
        int wanted = index == Index::Value ? 1 : index;
        if (wanted < 1) return std::nullopt;
        int seen = 0;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected() && ++seen == wanted) return i + 1;
        return 0;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (index == Index::Count) return combo->count();
        // No current entry (-1) reads as 0.
        if (index == Index::Value) return combo->currentIndex() + 1;
        return std::nullopt;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        if (index == Index::Count) return tabs->count();
        if (index == Index::Value) return tabs->currentIndex() + 1;
        return std::nullopt;
    }
    return std::nullopt;
}

bool Dialog::set_flag(int control_id, bool value, int index) {
    Control* c = find_control(control_id);
    if (c == nullptr) return false;
    ProgramChange quiet(*this);
    QWidget* w = c->widget;
    if (index == Index::Enabled) {
        // A held-disabled control stays disabled whatever value is given; the call still reports
        // success.
        w->setEnabled(value && !c->held_disabled);
        return true;
    }
    if (index == Index::Visible) { w->setVisible(value); return true; }
    // For a list box, a positive index selects or deselects that row, counted from 1, without
    // touching the others.
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (index < 1 || index > list->count()) return false;
        list->item(index - 1)->setSelected(value);
        // A list box scrolls a row it is told to select into view: the
        // pages count on it to show the entry an editor or Add left.
        if (value) list->scrollToItem(list->item(index - 1), QAbstractItemView::EnsureVisible);
        return true;
    }
    if (index != Index::Value) return false;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (!b->isCheckable()) return false;
        // An exclusive QButtonGroup does not let its checked button be unchecked, so exclusivity
        // is lifted just for this step.
        if (c->group && !value && b->isChecked()) {
            c->group->setExclusive(false);
            b->setChecked(false);
            c->group->setExclusive(true);
        } else {
            b->setChecked(value);
        }
        return true;
    }
    return false;
}

bool Dialog::hold_disabled(int control_id) {
    Control* c = find_control(control_id);
    if (c == nullptr) return false;
    c->held_disabled = true;
    // Also disables the menu item with the same id; an id that has only a menu item and no control
    // returns false and changes nothing.
    c->widget->setEnabled(false);
    if (QAction* item = menu_item(control_id)) item->setEnabled(false);
    return true;
}

bool Dialog::is_held_disabled(int control_id) const {
    const Control* c = find_control(control_id);
    return c != nullptr && c->held_disabled;
}

std::optional<bool> Dialog::get_flag(int control_id, int index) const {
    Control* c = find_control(control_id);
    if (c == nullptr) return std::nullopt;
    QWidget* w = c->widget;
    if (index == Index::Enabled) return w->isEnabled();
    // isHidden reads the control's own flag, so the result holds even while the window itself is
    // not shown.
    if (index == Index::Visible) return !w->isHidden();
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (index < 1 || index > list->count()) return std::nullopt;
        return list->item(index - 1)->isSelected();
    }
    if (index != Index::Value) return std::nullopt;
    // A plain push button reads as false rather than nothing.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->isCheckable() && b->isChecked();
    return std::nullopt;
}

bool Dialog::set_tab_stops(int control_id, const std::vector<int>& stops) {
    Control* c = find_control(control_id);
    if (c == nullptr || c->tabs == nullptr) return false;
    std::vector<int> pixels;
    // Stops come in dialog units and become pixels with the current base units.
    for (int s : stops) pixels.push_back(units_x(s));
    c->tabs->set_stops(std::move(pixels));
    c->widget->update();
    return true;
}

bool Dialog::bind_tab_page(int tab_id, int n, Dialog& page) {
    QTabWidget* tabs = tab_control(tab_id);
    // Fails for a control that is not a tab control, a page dialog without a window, or n below 1.
    if (tabs == nullptr || !page.window() || n < 1) return false;
    ProgramChange quiet(*this);
    const int selected = tabs->currentIndex();
    QString title;
    // An existing tab keeps its title; a new tab past the end gets an empty one.
    if (n <= tabs->count()) {
        title = tabs->tabText(n - 1);
        QWidget* old = tabs->widget(n - 1);
        tabs->removeTab(n - 1);
        if (auto* area = qobject_cast<QScrollArea*>(old)) {
            // The page it held stays with the tab control, out of sight.
            if (QWidget* held = area->takeWidget()) {
                held->hide();
                held->setParent(tabs);
            }
            delete area;
        } else if (old && dynamic_cast<DialogWindow*>(old) == nullptr) {
            delete old;  // a placeholder
        }
    }
    // A page larger than the tab control's page area scrolls in it.
    auto* area = new QScrollArea();
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page.window());
    // Inserts at n-1, or at the end when n is past the count; for example, with 2 tabs, n = 5 adds
    // a third tab at index 2.
    const int at = tabs->insertTab(std::min(n - 1, tabs->count()), area, title);
    name_page_by_tab(tabs, at);
    // Taking a tab out and putting it back would move the selection.
    if (selected >= 0) tabs->setCurrentIndex(std::min(selected, tabs->count() - 1));
    return true;
}

bool Dialog::take_back_typing(int control_id) {
    // Works only inside the Change routine of the single-line field that the user is typing into,
    // which typing_control_ marks.
    if (control_id != typing_control_) return false;
    Control* c = find_control(control_id);
    auto* edit = c ? qobject_cast<QLineEdit*>(c->widget) : nullptr;
    if (edit == nullptr) return false;
    ProgramChange quiet(*this);
    const TextBefore& b = c->before_typing;
    edit->setText(b.text);
    edit->setModified(b.modified);
    if (b.selection_start < 0) {
        // Nothing was selected: only the caret is put back.
        edit->setCursorPosition(b.cursor);
    } else if (b.cursor == b.selection_start) {
        // Selected towards its start: the caret stays there.
        edit->setSelection(b.selection_start + b.selection_length, -b.selection_length);
    } else {
        // For example, start 2, length 3 with the caret at 5 selects 2 to 5 with the caret at 5;
        // with the caret at 2, the call just above instead gives setSelection(5, -3), which leaves
        // the caret at 2.
        edit->setSelection(b.selection_start, b.selection_length);
    }
    return true;
}

bool Dialog::set_focus(int control_id) {
    QWidget* w = control(control_id);
    if (w == nullptr) return false;
    ProgramChange quiet(*this);
    w->setFocus(Qt::OtherFocusReason);
    // Tells initialise() that the Initialise routine chose the focus itself.
    focus_placed_ = true;
    return true;
}

void Dialog::initialise() {
    // Reset before the routine runs, so only a set_focus made during this opening counts.
    focus_placed_ = false;
    fire(id_, Event::Initialise);
    // A page inside another window leaves that window's focus alone.
    if (focus_placed_ || !window_ || !window_->isWindow()) return;
    for (const QPointer<QWidget>& w : by_template_) {
        // The first control in template order that takes Tab focus and is enabled and visible gets
        // the focus; if none qualifies, the focus is left where it is.
        if (!w || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(window_)) continue;
        ProgramChange quiet(*this);
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

void Dialog::set_title(std::string_view title) {
    if (window_) window_->setWindowTitle(q(title));
}

// Empty when no window has been built.
std::string Dialog::title() const { return window_ ? s(window_->windowTitle()) : std::string(); }

// --- running ------------------------------------------------------------

namespace {
// A centred dialog opens over the window it belongs to each time it is
// opened, not where an earlier opening was moved to (by the user, or back
// onto the screen from under its edge): its owner may have moved since, and
// a new window font may have changed its size.
void centre_at_opening(DialogWindow& w, const DialogTemplate& t) {
    // Clears Qt's record that the window was moved, so Qt places it again when it is shown.
    if (t.has("DS_CENTER")) w.setAttribute(Qt::WA_Moved, false);
}
}  // namespace

int Dialog::run_modal(QWidget* owner) {
    // -1 means no window or a modal run already in progress.
    if (!window_ || running_modal_) return -1;
    DialogWindow* w = window_;
    Qt::WindowFlags flags = w->windowFlags();
    owner = owner_of_new_window(owner);
    // A window is never made its own owner.
    if (owner == w) owner = nullptr;
    // setParent takes the flags again, since reparenting would otherwise reset them.
    w->setParent(owner, flags);
    w->setWindowModality(Qt::ApplicationModal);
    centre_at_opening(*w, *template_);
    created_ = true;
    running_modal_ = true;
    modal_ended_ = false;
    // 2 unless end() gives another result, so closing the window without a routine gives 2.
    result_ = 2;
    // Initialise may already call end(), and then the window is never shown.
    initialise();
    if (!modal_ended_ && window_) {
        // With a Responder current, the window is shown and handed to it instead of running exec;
        // unless end() was called meanwhile, the result is 2.
        if (Responder* responder = Responder::current()) {
            w->show();
            responder->on_dialog(*this);
            if (!modal_ended_) result_ = 2;
            if (window_) w->hide();
        } else {
            w->in_exec = true;
            // A routine may release the dialog while exec runs, so window_ is checked again after
            // it returns.
            int r = w->exec();
            if (window_) w->in_exec = false;
            // An end() call decides the result; otherwise Accepted gives 1 and anything else gives
            // 2.
            if (!modal_ended_) result_ = r == QDialog::Accepted ? 1 : 2;
        }
    }
    // Fired on every return past the first check, even when Initialise ended the dialog before it
    // was shown.
    fire(id_, Event::Destroy);
    running_modal_ = false;
    created_ = false;
    return result_;
}

bool Dialog::create_modeless(QWidget* parent, bool shown) {
    if (!window_) return false;
    DialogWindow* w = window_;
    if (parent) {
        // With a parent, the dialog becomes a child widget, such as a page, and keeps the focus
        // rules of initialise() for pages.
        w->setParent(parent, Qt::Widget);
    } else {
        // A dialog shown at once comes up over its owner; one made hidden
        // gets its owner when shown.
        QWidget* owner = shown && (w->windowFlags() & Qt::WindowType_Mask) == Qt::Dialog ? owner_of_new_window() : nullptr;
        w->setParent(owner == w ? nullptr : owner, w->windowFlags() | Qt::Window);
        w->setWindowModality(Qt::NonModal);
        centre_at_opening(*w, *template_);
    }
    created_ = true;
    initialise();
    // window_ is checked again, since the Initialise routine may have released the dialog.
    if (window_) window_->setVisible(shown);
    return true;
}

void Dialog::show(bool visible) {
    if (!window_) return;
    if (visible && window_->isWindow() && window_->parentWidget() == nullptr && !window_->isVisible() &&
        (window_->windowFlags() & Qt::WindowType_Mask) == Qt::Dialog) {
        // A dialog made before its owner existed comes up over it now.
        if (QWidget* owner = owner_of_new_window(); owner != nullptr && owner != window_.data())
            window_->setParent(owner, window_->windowFlags());
    }
    if (visible) {
        window_->show();
        // Raised only when top-level, so a child page does not jump over its siblings.
        if (window_->isWindow()) window_->raise();
    } else {
        window_->hide();
    }
}

bool Dialog::is_visible() const { return window_ && window_->isVisible(); }

// The result is stored first, so run_modal returns it.
void Dialog::end(int result) {
    result_ = result;
    if (running_modal_) {
        modal_ended_ = true;
        // Without exec running (the Responder path), modal_ended_ alone tells run_modal that the
        // dialog ended.
        if (window_ && window_->in_exec) window_->done(result);
        return;
    }
    // A modeless window that ends is gone for its user: hide it and tell
    // its routine (the main dialog's end ends the program).
    if (window_) window_->hide();
    // The created_ check means Destroy fires once, however often end() is called.
    if (created_) {
        created_ = false;
        fire(id_, Event::Destroy);
    }
}

namespace {
QPointer<QWidget>& owner_window() {
    // A QPointer, so an owner window that has been deleted reads as null.
    static QPointer<QWidget> w;
    return w;
}

// A window of the program's own that the user can see.
bool shown_window_of_ours(const QWidget* w) {
    return w != nullptr && w->isVisible() && dynamic_cast<const DialogWindow*>(w) != nullptr;
}
}  // namespace

void set_owner_window(QWidget* window) { owner_window() = window; }

// Prefers the active modal window, then a visible active window of the program's own, then the
// given widget's top-level window, and finally the recorded owner, which may be null.
QWidget* owner_of_new_window(QWidget* given) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow(); shown_window_of_ours(active)) return active;
    if (given != nullptr) return given->window();
    return owner_window();
}

bool modal_window_open() { return QApplication::activeModalWidget() != nullptr; }

// --- menu -----------------------------------------------------------------

namespace {
void add_items(Dialog& d, QMenu* into, QMenuBar* bar, const std::vector<MenuItem>& items,
               std::map<int, QPointer<QAction>>& index) {
    for (const MenuItem& item : items) {
        if (item.separator) {
            // Separators are placed only inside a menu; at bar level they are skipped.
            if (into) into->addSeparator();
            continue;
        }
        if (!item.items.empty()) {
            QMenu* sub = into ? into->addMenu(q(item.text)) : bar->addMenu(q(item.text));
            add_items(d, sub, bar, item.items, index);
            continue;
        }
        QAction* a = into ? into->addAction(q(item.text)) : bar->addAction(q(item.text));
        // Only an item marked checked in the template is made checkable at all.
        a->setCheckable(item.checked);
        a->setChecked(item.checked);
        a->setEnabled(!item.grayed);
        const int id = item.id;
        // A menu click leaves the check mark to the command, which sets it
        // itself: undo Qt's own toggle first, or the two cancel out.
        QObject::connect(a, &QAction::triggered, a, [&d, id, a] {
            // a is the action the lambda is connected to; as a child of the action, the connection
            // goes when the action does.
            if (a->isCheckable()) a->setChecked(!a->isChecked());
            d.command(id);
        });
        // A repeated id replaces the earlier item in the index, so menu_item() finds the last one.
        index[id] = a;
    }
}
}  // namespace

bool Dialog::attach_menu(const ResourceSet& resources, int menu_id) {
    const MenuTemplate* m = resources.menu(menu_id);
    if (m == nullptr || !window_) return false;
    auto* bar = new QMenuBar(window_);
    // Keeps the bar inside the window on every platform, rather than in a global menu bar.
    bar->setNativeMenuBar(false);
    add_items(*this, nullptr, bar, m->items, menu_items_);
    menu_bar_ = bar;
    window_->set_menu_bar(bar);
    // Sizes the window again once the bar is in place, with the client keeping its template size.
    size_by_template();
    return true;
}

QAction* Dialog::menu_item(int command_id) const {
    auto it = menu_items_.find(command_id);
    // Null for an id with no menu item, or for an action Qt has deleted.
    return it == menu_items_.end() ? nullptr : it->second.data();
}

}  // namespace velkaspor
