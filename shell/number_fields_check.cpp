// The live check of the number fields: which kind of number each field of
// each dialog takes, and what a text that is none does to the field.
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_line.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/page_refresh.h"
#include "shell/typed_faults.h"

namespace velkaspor {

namespace {

constexpr int CHECK_WIDTH = 40;

constexpr const char* PROPER_REAL = "You must enter a proper (real) value";

// Dialogs whose fields the check knows.
constexpr int INTEGRATION_PAGE = 111;
constexpr int GRAPHICS_SETUP_PAGE = 143;
constexpr int MISCELLANEOUS_PAGE = 118;
constexpr int REACTION_EDITOR = 113;
constexpr int IRRADIATION_PAGE = 106;
constexpr int SYMBOL_EDITOR = 150;

// The field as the check sees it: its first 40 characters, left-adjusted,
// without trailing blanks.
std::string checked_text(const Dialog& DLG, int ID) {
    const std::optional<std::string> text = DLG.get_text(ID);
    if (!text) return {};
    return rtrim(left_adjusted(std::string_view(*text).substr(0, CHECK_WIDTH)));
}

bool ends_with_sign(const std::string& t) { return !t.empty() && (t.back() == '+' || t.back() == '-'); }

bool is_exponent_letter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// A sign alone or an exponent's sign just typed ("1.5e-").
bool sign_being_typed(const std::string& t) {
    return ends_with_sign(t) && (t.size() == 1 || is_exponent_letter(t[t.size() - 2]));
}

// An exponent letter just typed after a number ("1.5e"): accepted while
// typing, so that the check does not stop the user half-way through 1.5e-3.
bool exponent_being_typed(const std::string& t) {
    return t.size() >= 2 && is_exponent_letter(t.back()) && whole_real(t.substr(0, t.size() - 1));
}

std::string up_to_first_blank(const std::string& t) { return t.substr(0, t.find(' ')); }

// Blank or an integer of 0 or more.
bool nonnegative_integer(const std::string& t) {
    if (t.empty()) return true;
    const std::optional<int> v = whole_int(t);
    return v && *v >= 0;
}

// The first integration step and the maximum step are not fields while the
// solver chooses them or they are infinite: the page shows its labels.
void show_step_label(Dialog& DLG, int field, int choose_button, int enter_button, int label) {
    DLG.set_flag(field, false, Index::Visible);
    DLG.set_flag(choose_button, false, Index::Visible);
    DLG.set_flag(enter_button, true, Index::Visible);
    DLG.set_flag(label, true, Index::Visible);
}

void check_integration_page(Dialog& DLG, int ID) {
    if (ID == 1025 && PAGE_FLAGS.FSTSTP_BY_SOLVER) return show_step_label(DLG, 1025, 1055, 1044, 1322);
    if (ID == 1026 && PAGE_FLAGS.HMAX_INFINITE) return show_step_label(DLG, 1026, 1043, 1045, 1323);
    std::string text;
    CHECK_REAL(DLG, ID, text, true);
}

void check_graphics_setup_page(Dialog& DLG, int ID, const std::string& t, bool& OK) {
    if (nonnegative_integer(t)) return;
    warn_typed_fault(DLG, ID, "You must enter a nonnegative integer value", SHOW_PARAMETERS);
    OK = false;
}

void check_irradiation_page(Dialog& DLG, int ID, const std::string& t) {
    if (ID == 1054) {
        if (t.find('.') == std::string::npos && nonnegative_integer(t)) return;
        return warn_typed_fault(DLG, ID, "You must enter a positive integer value or 0", SHOW_PARAMETERS);
    }
    if (ID != 1053 && ID != 1034 && ID != 1028) return;
    if (t == "." || ends_with_sign(t) || exponent_being_typed(t)) return;
    const std::optional<double> v = whole_real(t);
    if (v && *v >= 0.0) return;
    warn_typed_fault(DLG, ID, "You must enter a proper nonnegative (real) value", SHOW_PARAMETERS);
}

void check_symbol_editor(Dialog& DLG, int ID, const std::string& t) {
    if (ID != 1185 || t == "." || ends_with_sign(t) || exponent_being_typed(t) || whole_real(t)) return;
    warn_typed_fault(DLG, ID, PROPER_REAL, [&DLG, ID] { DLGSETREAL8(DLG, ID, "(es13.5)", EDITED_SYMBOL_VALUE); });
}

// True while T may still become "TABLE" in any letter case.
bool table_being_typed(const std::string& t) {
    std::string upper = t;
    CAPS(upper);
    return std::string_view("TABLE").starts_with(upper);
}

}  // namespace

bool number_being_typed(std::string_view TEXT) {
    const std::string t = trim(TEXT);
    return t == "." || t == "+." || t == "-." || sign_being_typed(t) || exponent_being_typed(t);
}

void CHECK_VALUE(Dialog& DLG, int ID, bool FINAL, bool& OK) {
    OK = true;
    const std::string t = checked_text(DLG, ID);
    if (t.empty() || whole_real(t) || number_being_typed(t)) typed_fault_mended(DLG, ID);
    if (t.empty()) return;
    const bool unfinished = t == "+." || t == "-." || ends_with_sign(t);
    if (unfinished && FINAL) {
        warn_typed_fault(DLG, ID, PROPER_REAL, [&] { DLG.set_text(ID, up_to_first_blank(t)); });
        OK = false;
        return;
    }
    if (unfinished && (t.size() == 1 || t == "+." || t == "-." || sign_being_typed(t))) return;
    if (const size_t blank = t.find(' '); blank != std::string::npos) {
        warn_typed_fault(DLG, ID, PROPER_REAL, [&] { DLG.set_text(ID, t.substr(0, blank)); });
        OK = false;
        return;
    }
    if (t.find(',') != std::string::npos) {
        warn_typed_fault(DLG, ID, "Comma is illegal", [&] { DLG.set_text(ID, t); });
        OK = false;
        return;
    }
    std::string text;
    switch (DLG.id()) {
        case INTEGRATION_PAGE: return check_integration_page(DLG, ID);
        case GRAPHICS_SETUP_PAGE: return check_graphics_setup_page(DLG, ID, t, OK);
        case MISCELLANEOUS_PAGE: return CHECK_REAL(DLG, ID, text, true);
        case REACTION_EDITOR:
            // A refreshable parameter or the reaction's rate table gives the rate constant.
            if (ID == 1075 && (t.front() == '<' || table_being_typed(t))) return;
            return CHECK_REAL(DLG, ID, text, false);
        case IRRADIATION_PAGE: return check_irradiation_page(DLG, ID, t);
        case SYMBOL_EDITOR: return check_symbol_editor(DLG, ID, t);
        default: WARN("Value-check missing");
    }
}

void CHECK_VALUE_P(Dialog& DLG, int ID, bool FINAL, bool& OK) {
    OK = true;
    const std::string t = checked_text(DLG, ID);
    if (t.empty() || t.front() != '-') return CHECK_VALUE(DLG, ID, FINAL, OK);
    // The minus is taken back, not cut off: "-5" must not turn into 5, and
    // what the user had selected stays selected for the next key.
    refuse_typed_key(DLG, ID, "Negative values are not allowed here", [&] { show_again(DLG, ID); });
    OK = false;
}

void CHECK_REAL(Dialog& DLG, int ID, std::string& TEXT, bool REFRESH) {
    TEXT = checked_text(DLG, ID);
    if (TEXT.empty()) return;
    if (whole_real(TEXT)) return;
    if (sign_being_typed(TEXT) || exponent_being_typed(TEXT) || TEXT == ".") return;
    warn_typed_fault(DLG, ID, PROPER_REAL, [REFRESH] {
        if (REFRESH) SHOW_PARAMETERS();
    });
}

}  // namespace velkaspor
