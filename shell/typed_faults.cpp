#include "shell/typed_faults.h"

#include <QEvent>
#include <QFocusEvent>
#include <QVariant>
#include <QWidget>

#include <string>

#include "casedata/fixed_text.h"
#include "shell/messages.h"

namespace velkaspor {

namespace {

// What a field keeps of its fault, as properties of its widget: the text
// warned about, the text the check left after it, and whether the user has
// left the field since.
constexpr const char* WARNED_TEXT = "velkaspor_warned_text";
constexpr const char* PUT_BACK_TEXT = "velkaspor_put_back_text";
constexpr const char* FAULT_LEFT = "velkaspor_fault_left";
constexpr const char* FAULT_WATCHED = "velkaspor_fault_watched";

// Marks the fault of a field as left behind when the focus goes to another
// control or the field is hidden. A message box or a menu taking the focus
// does not count: the user has not left the field. The marks stay until the
// next check, so that the field's own lose-focus event still finds them.
class FaultWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        bool left = e->type() == QEvent::Hide;
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            left = why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason;
        }
        if (left) o->setProperty(FAULT_LEFT, true);
        return false;
    }
};

void watch(QWidget* w) {
    if (w->property(FAULT_WATCHED).toBool()) return;
    w->installEventFilter(new FaultWatch(w));
    w->setProperty(FAULT_WATCHED, true);
}

std::string field_text(const Dialog& DLG, int ID) { return trim(DLG.get_text(ID).value_or("")); }

std::string property_text(const QWidget* w, const char* name) {
    return w->property(name).toString().toStdString();
}

bool has(const QWidget* w, const char* name) { return w->property(name).isValid(); }

// TEXT is BASE with more typed after it, or BASE itself (blanks typed at its
// end, which the check does not see).
bool typed_on(const std::string& text, const std::string& base) { return text.starts_with(base); }

}  // namespace

void warn_typed_fault(Dialog& DLG, int ID, std::string_view MESSAGE, const std::function<void()>& PUT_BACK) {
    QWidget* w = DLG.control(ID);
    const std::string text = field_text(DLG, ID);
    const bool same_fault = w != nullptr && has(w, WARNED_TEXT) && !w->property(FAULT_LEFT).toBool() &&
                            (typed_on(text, property_text(w, WARNED_TEXT)) ||
                             typed_on(text, property_text(w, PUT_BACK_TEXT)));
    if (!same_fault) WARN(MESSAGE);
    if (PUT_BACK) PUT_BACK();
    if (w == nullptr) return;
    if (!same_fault) w->setProperty(WARNED_TEXT, QString::fromStdString(text));
    w->setProperty(PUT_BACK_TEXT, QString::fromStdString(field_text(DLG, ID)));
    w->setProperty(FAULT_LEFT, false);
    watch(w);
}

void refuse_typed_key(Dialog& DLG, int ID, std::string_view MESSAGE, const std::function<void()>& PUT_BACK) {
    warn_typed_fault(DLG, ID, MESSAGE, [&] {
        if (!DLG.take_back_typing(ID) && PUT_BACK) PUT_BACK();
    });
}

void typed_fault_mended(Dialog& DLG, int ID) {
    QWidget* w = DLG.control(ID);
    if (w == nullptr || !has(w, WARNED_TEXT)) return;
    for (const char* name : {WARNED_TEXT, PUT_BACK_TEXT, FAULT_LEFT}) w->setProperty(name, QVariant());
}

bool field_warned(const Dialog& DLG, int ID) {
    const QWidget* w = DLG.control(ID);
    if (w == nullptr || !has(w, WARNED_TEXT)) return false;
    const std::string text = field_text(DLG, ID);
    const std::string put_back = property_text(w, PUT_BACK_TEXT);
    return text.starts_with(property_text(w, WARNED_TEXT)) || (!put_back.empty() && text.starts_with(put_back));
}

namespace {

bool is_broken_name(std::string_view text) { return trim(text).find_first_of(" \t!") != std::string::npos; }

std::string broken_name_message(std::string_view field, std::string_view text) {
    return std::string(field) + " \"" + trim(text) + "\": a name holds no blank and no \"!\"";
}

}  // namespace

bool check_typed_name(Dialog& DLG, int ID, std::string_view FIELD) {
    const std::string text = DLG.get_text(ID).value_or("");
    if (!is_broken_name(text)) {
        typed_fault_mended(DLG, ID);
        return true;
    }
    warn_typed_fault(DLG, ID, broken_name_message(FIELD, text));
    return false;
}

bool name_accepted(std::string_view FIELD, std::string_view TEXT) {
    if (!is_broken_name(TEXT)) return true;
    WARN(broken_name_message(FIELD, TEXT));
    return false;
}

}  // namespace velkaspor
