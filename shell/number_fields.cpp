#include "shell/number_fields.h"

#include <QLineEdit>
#include <QVariant>

#include <cctype>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/reader_line.h"

namespace velkaspor {

double EDITED_SYMBOL_VALUE = 0.0;

namespace {

// Widths of the texts the values are written into.
constexpr int SET_REAL_WIDTH = 20;
constexpr int SET_REAL8_WIDTH = 24;

// Where a field keeps the value behind its text (properties of its widget,
// so that they go with the field).
constexpr const char* SHOWN_VALUE = "velkaspor_shown_value";
constexpr const char* SHOWN_TEXT = "velkaspor_shown_text";

// The value shown in field ID, while the field still holds the text it was
// shown with and the user has not typed into it since.
std::optional<double> remembered_value(const Dialog& DLG, int ID, const std::string& text) {
    const QWidget* w = DLG.control(ID);
    if (w == nullptr) return std::nullopt;
    const QVariant value = w->property(SHOWN_VALUE);
    if (!value.isValid() || w->property(SHOWN_TEXT).toString().toStdString() != text) return std::nullopt;
    if (const auto* edit = qobject_cast<const QLineEdit*>(w); edit != nullptr && edit->isModified())
        return std::nullopt;
    return value.toDouble();
}

bool has_separator(std::string_view t) { return t.find_first_of(" \t,/!") != std::string_view::npos; }

}  // namespace

std::optional<std::string> format_real(std::string_view FORMAT, double VALUE, int MAX_WIDTH) {
    std::string f = COMPRESS(FORMAT);
    LOWCASE(f);
    if (f.size() < 5 || f.front() != '(' || f.back() != ')') return std::nullopt;
    f = f.substr(1, f.size() - 2);
    const bool scientific = f.rfind("es", 0) == 0;
    if (!scientific && f.front() != 'f') return std::nullopt;
    f.erase(0, scientific ? 2 : 1);
    const size_t dot = f.find('.');
    if (dot == std::string::npos) return std::nullopt;
    const std::optional<int> w = edit::read_int(f.substr(0, dot));
    const std::optional<int> d = edit::read_int(f.substr(dot + 1));
    if (dot == 0 || dot + 1 == f.size() || !w || !d || *w < 1 || *w > MAX_WIDTH || *d < 0 || *d >= *w)
        return std::nullopt;
    return scientific ? edit::ES(VALUE, *w, *d) : edit::F(VALUE, *w, *d);
}

std::optional<double> first_free_real(std::string_view TEXT) {
    const std::string item = first_free_format_item(TEXT);
    if (item.empty()) return std::nullopt;
    return edit::read_real(item);
}

std::optional<int> first_free_int(std::string_view TEXT) {
    const std::string item = first_free_format_item(TEXT);
    if (item.empty()) return std::nullopt;
    return edit::read_int(item);
}

std::optional<double> whole_real(std::string_view TEXT) {
    const std::string t = trim(TEXT);
    if (t.empty() || has_separator(t)) return std::nullopt;
    return edit::read_real(t);
}

std::optional<int> whole_int(std::string_view TEXT) {
    const std::string t = trim(TEXT);
    if (t.empty() || has_separator(t)) return std::nullopt;
    return edit::read_int(t);
}

void DLGSETIVALUE(Dialog& DLG, int ID, int VALUE) { show_real(DLG, ID, std::to_string(VALUE), VALUE); }

// The whole text is read, here and below: a cut would silently take a
// shorter number (or lose the exponent) of a long typed text.
std::optional<int> DLGGETIVALUE(const Dialog& DLG, int ID) {
    const std::optional<std::string> text = DLG.get_text(ID);
    if (!text) return std::nullopt;
    if (is_blank(*text)) return 0;
    return whole_int(*text);
}

bool DLGSETREAL(Dialog& DLG, int ID, std::string_view FORMAT, float VALUE) {
    std::optional<std::string> text = format_real(FORMAT, VALUE, SET_REAL_WIDTH);
    if (!text) return false;
    FIX_DOT_ZERO(*text);
    return DLG.set_text(ID, trim(*text));
}

bool DLGSETREAL8(Dialog& DLG, int ID, std::string_view FORMAT, double VALUE) {
    const std::optional<std::string> text = format_real(FORMAT, VALUE, SET_REAL8_WIDTH);
    return text && show_real(DLG, ID, trim(*text), VALUE);
}

bool show_real(Dialog& DLG, int ID, std::string_view TEXT, double VALUE) {
    if (!DLG.set_text(ID, TEXT)) return false;
    if (QWidget* w = DLG.control(ID)) {
        // The text as the field holds it, so that the comparison on reading
        // is not upset by what the widget makes of it.
        w->setProperty(SHOWN_TEXT, QString::fromStdString(DLG.get_text(ID).value_or("")));
        w->setProperty(SHOWN_VALUE, VALUE);
    }
    return true;
}

std::optional<double> shown_value(const Dialog& DLG, int ID) {
    const QWidget* w = DLG.control(ID);
    if (w == nullptr || !w->property(SHOWN_VALUE).isValid()) return std::nullopt;
    return w->property(SHOWN_VALUE).toDouble();
}

bool field_as_shown(const Dialog& DLG, int ID) {
    const std::optional<std::string> text = DLG.get_text(ID);
    return text && remembered_value(DLG, ID, *text).has_value();
}

bool show_again(Dialog& DLG, int ID) {
    const QWidget* w = DLG.control(ID);
    if (w == nullptr || !w->property(SHOWN_VALUE).isValid()) return false;
    return show_real(DLG, ID, w->property(SHOWN_TEXT).toString().toStdString(), w->property(SHOWN_VALUE).toDouble());
}

std::optional<float> DLGGETREAL(const Dialog& DLG, int ID) {
    const std::optional<std::string> text = DLG.get_text(ID);
    if (!text) return std::nullopt;
    if (is_blank(*text)) return 0.0f;
    const std::optional<double> v = whole_real(*text);
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

bool DLGGETREAL8(Dialog& DLG, int ID, double& VALUE) {
    const std::optional<std::string> field = DLG.get_text(ID);
    if (!field) return false;
    if (const std::optional<double> shown = remembered_value(DLG, ID, *field)) {
        VALUE = *shown;
        return true;
    }
    std::string text = *field;
    CAPS(text);
    if (is_blank(text)) {
        VALUE = 0.0;
        return DLG.set_text(ID, "0.0");
    }
    if (left_adjusted(text).front() == 'T') {
        VALUE = -1.0;
        return false;
    }
    const std::optional<double> v = whole_real(text);
    if (v) VALUE = *v;
    return v.has_value();
}

// Only zeros that end the digits after the point go: an exponent's zeros
// ("1.5E+00") and the digits of a text without a point stay.
void FIX_DOT_ZERO(std::string& TEXT) {
    const size_t point = TEXT.find('.');
    if (point == std::string::npos) return;
    size_t end = point + 1;
    while (end < TEXT.size() && std::isdigit(static_cast<unsigned char>(TEXT[end]))) ++end;
    if (end < TEXT.size() && TEXT[end] != ' ') return;
    size_t keep = end;
    while (keep > point + 1 && TEXT[keep - 1] == '0') --keep;
    const size_t removed = end - keep;
    TEXT.erase(keep, removed);
    TEXT.append(removed, ' ');
}

void NICE_VALUE(std::string& TEXT) {
    for (size_t e = TEXT.find('E'); e != std::string::npos; e = TEXT.find('E', e + 1)) {
        while (e > 0 && TEXT[e - 1] == '0') {
            TEXT.erase(e - 1, 1);
            TEXT.push_back(' ');
            --e;
        }
    }
}

}  // namespace velkaspor
