#include "shell/number_fields.h"

#include <cctype>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/reader_line.h"

namespace velkaspor {

double EDITED_SYMBOL_VALUE = 0.0;

namespace {

// Widths of the texts the routines work in: the longest field text each takes.
constexpr int INT_FIELD_WIDTH = 10;
constexpr int REAL_FIELD_WIDTH = 10;
constexpr int REAL8_FIELD_WIDTH = 30;
constexpr int SET_REAL_WIDTH = 20;
constexpr int SET_REAL8_WIDTH = 24;

std::string field_text(const Dialog& DLG, int ID, int width, bool& got) {
    const std::optional<std::string> text = DLG.get_text(ID);
    got = text.has_value();
    return got ? std::string(std::string_view(*text).substr(0, static_cast<size_t>(width))) : std::string();
}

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

void DLGSETIVALUE(Dialog& DLG, int ID, int VALUE) { DLG.set_text(ID, std::to_string(VALUE)); }

std::optional<int> DLGGETIVALUE(const Dialog& DLG, int ID) {
    bool got = false;
    const std::string text = field_text(DLG, ID, INT_FIELD_WIDTH, got);
    if (!got) return std::nullopt;
    return edit::read_int(text);
}

bool DLGSETREAL(Dialog& DLG, int ID, std::string_view FORMAT, float VALUE) {
    std::optional<std::string> text = format_real(FORMAT, VALUE, SET_REAL_WIDTH);
    if (!text) return false;
    FIX_DOT_ZERO(*text);
    return DLG.set_text(ID, trim(*text));
}

bool DLGSETREAL8(Dialog& DLG, int ID, std::string_view FORMAT, double VALUE) {
    const std::optional<std::string> text = format_real(FORMAT, VALUE, SET_REAL8_WIDTH);
    return text && DLG.set_text(ID, trim(*text));
}

std::optional<float> DLGGETREAL(const Dialog& DLG, int ID) {
    bool got = false;
    const std::string text = field_text(DLG, ID, REAL_FIELD_WIDTH, got);
    if (!got) return std::nullopt;
    const std::optional<double> v = edit::read_real(text);
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

bool DLGGETREAL8(Dialog& DLG, int ID, double& VALUE) {
    bool got = false;
    std::string text = field_text(DLG, ID, REAL8_FIELD_WIDTH, got);
    if (!got) return false;
    CAPS(text);
    if (is_blank(text)) {
        VALUE = 0.0;
        return DLG.set_text(ID, "0.0");
    }
    if (left_adjusted(text).front() == 'T') {
        VALUE = -1.0;
        return false;
    }
    const std::optional<double> v = first_free_real(text);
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
