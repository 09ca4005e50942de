// The Isotopes page's event routine and its nuclear reactions: Add, Edit
// and Remove with the editor dialog 146 (`REN_SETUP`), the selection rules
// of its two lists and the Decayprint switch.
#include "editors/isotopes_page.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/isotope_data.h"
#include "casemodel/line_comments.h"
#include "casemodel/reader_line.h"
#include "casemodel/ui_case_arrays.h"
#include "editors/isotopes_page_show.h"
#include "editors/list_page.h"
#include "engine/ui_services.h"
#include "shell/hooks.h"
#include "shell/line_room.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/shell_state.h"
#include "shell/typed_faults.h"
#include "shell/windows.h"

namespace velkaspor {

IsotopesPageState ISO_PAGE;

namespace {

// Fields of dialog 146.
constexpr int NUMBER = 1054, SPIN = 1176, MOTHER = 1181, DAUGHTER = 1182, RATE = 1066, ACTIVITY = 1171;
constexpr int FIRST_D = 1167;  // DA, DB, DG, DN: 1167 ... 1170
constexpr int FIRST_MOTHER_FLAG = 1172, FIRST_DAUGHTER_FLAG = 1177, COMMENT = 1079;
constexpr int ACTIVITY_GOOD = 5;  // entry of NR_LAST_GOOD_VALUES for the initial activity
constexpr int NAME_WIDTH = 80;    // of an isotope name compared
constexpr std::string_view TYPES = "ABGN";

std::string field(const Dialog& d, int id) { return rtrim(d.get_text(id).value_or("")); }
const char* isotope_field_name(int id) { return id == MOTHER ? "Mother-isotope" : "Daughter-isotope"; }
std::string adjusted_field(const Dialog& d, int id) { return left_adjusted(field(d, id)); }

// A number field's text is a number: no comma, read as one real (blank
// reads as 0).
std::optional<double> field_number(const std::string& text) {
    if (text.find(',') != std::string::npos) return std::nullopt;
    if (is_blank(text)) return 0.0;
    return whole_real(text);
}

bool flags_allocated(int isotope) { return CASE_ARRAYS.DOSE_FLAGS.in_range(4, isotope); }

// The first ACTIVITY line of isotope NAME ("ACTIVITY(SR90)=1E10"), 0 when none.
int activity_line(const std::string& name) {
    const FArray<std::string>& lines = CASE_ARRAYS.ISOT_LINES;
    for (int j = 1; j <= CASE_PARAMETERS.N_ACTIVITY_LINES && lines.in_range(j); ++j) {
        const std::string& line = lines(j);
        if (!CEQUAL(line, "ACTIVITY(")) continue;
        const int close = index_of(line, ")=");
        if (close >= 11 && sub(line, 10, close - 1) == name) return j;
    }
    return 0;
}

// The text of an ACTIVITY line after ")=", without its comment.
std::string activity_value(int j) {
    const std::string& line = CASE_ARRAYS.ISOT_LINES(j);
    std::string value = sub_from(line, index_of(line, ")=") + 2);
    const size_t bang = value.find('!');
    if (bang != std::string::npos) value.erase(bang);
    return trim(value);
}

// The isotope names a nuclear reaction line gives: mother and daughter.
std::pair<std::string, std::string> isotopes_of(const std::string& line) {
    const int k1 = index_of(line, ":"), k2 = index_of(line, "="), k3 = index_of(line, ";");
    if (!(k1 > 0 && k1 < k2 && k2 < k3)) return {};
    return {trim(sub(line, k1 + 1, k2 - 1)), trim(sub(line, k2 + 1, k3 - 1))};
}

// What is wrong with an isotope name (its trailing blanks aside), or null:
// letters and digits only, a letter first; a blank name passes.
const char* isotope_name_fault(std::string_view name) {
    const std::string_view used = name.substr(0, static_cast<size_t>(len_trim(name)));
    if (used.empty()) return nullptr;
    if (std::any_of(used.begin(), used.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }))
        return "Illegal character - only letters and digits are legal";
    if (std::isdigit(static_cast<unsigned char>(used[0]))) return "The first character must be a letter";
    return nullptr;
}

void clear_reaction_selection(Dialog& page) {
    for (int k : page.selected_entries(NR_LIST)) page.set_flag(NR_LIST, false, k);
    page.set_flag(NR_EDIT, false, Index::Enabled);
    page.set_flag(NR_REMOVE, false, Index::Enabled);
}

void clear_yield_selection(Dialog& page) {
    for (int k : page.selected_entries(GIS_LIST)) page.set_flag(GIS_LIST, false, k);
    page.set_flag(GIS_EDIT, false, Index::Enabled);
    page.set_flag(GIS_REMOVE, false, Index::Enabled);
}

void reactions_selected(Dialog& page) {
    clear_yield_selection(page);
    const size_t n = page.selected_entries(NR_LIST).size();
    page.set_flag(NR_EDIT, n == 1, Index::Enabled);
    page.set_flag(NR_REMOVE, n >= 1, Index::Enabled);
}

void yields_selected(Dialog& page) {
    clear_reaction_selection(page);
    std::vector<int> selected = page.selected_entries(GIS_LIST);
    // The heading entry is no species: picking it clears the whole selection.
    if (std::find(selected.begin(), selected.end(), 1) != selected.end()) {
        clear_yield_selection(page);
        selected.clear();
    }
    page.set_flag(GIS_EDIT, selected.size() == 1, Index::Enabled);
    page.set_flag(GIS_REMOVE, !selected.empty(), Index::Enabled);
}

void decayprint(Dialog& page) {
    CASE_FLAGS.CASE_MODIFIED = true;
    CASE_PARAMETERS.DECAYPRINT = page.get_flag(DECAYPRINT_BOX).value_or(false);
    HOOKS.SHOW_PARAMETERS();
}

// The numbers of the unused lines that no line has written after its "NR"
// either: a number written twice would be refused when the case is read.
std::vector<int> free_numbers() {
    const FArray<std::string>& lines = CASE_ARRAYS.NUCREAC_LINES;
    std::vector<int> written;
    for (int i : reaction_positions()) {
        const std::string& line = lines(i);
        written.push_back(whole_int(sub(line, 3, index_of(line, ":") - 1)).value_or(0));
    }
    std::vector<int> free;
    for (int i = 1; i <= UI_CASE_ARRAYS.NR_CAPACITY; ++i) {
        const bool unused = i > CASE_PARAMETERS.N_NUCLEAR_REACTIONS || !lines.in_range(i) || is_blank(lines(i));
        if (unused && std::find(written.begin(), written.end(), i) == written.end()) free.push_back(i);
    }
    return free;
}

// "NR3:CO60=NI60;K=4.17E-9,DG=2.5!comment": the line the dialog's fields
// make, whole.
std::string reaction_line(const Dialog& ed, const char* rate_key) {
    std::string line = "NR" + trim(field(ed, NUMBER)) + ":" + trim(field(ed, MOTHER)) + "=" +
                       trim(field(ed, DAUGHTER)) + rate_key + adjusted_field(ed, RATE);
    for (int t = 1; t <= 4; ++t) {
        const std::string value = adjusted_field(ed, FIRST_D + t - 1);
        if (!value.empty()) line += ",D" + std::string(1, TYPES[static_cast<size_t>(t - 1)]) + "=" + value;
    }
    const std::string comment = field(ed, COMMENT);
    if (!is_blank(comment)) line += "!" + comment;
    return line;
}

// The mother's ACTIVITY line with the activity VALUE (blank: 0.0). The line
// it replaces keeps its comment: an unchanged activity is given back whole.
std::string activity_text(const std::string& mother, const std::string& value) {
    const std::string line = "ACTIVITY(" + mother + ")=" + (is_blank(value) ? std::string("0.0") : value);
    const int j = activity_line(mother);
    return j > 0 ? with_comment(line, comment_of_line(CASE_ARRAYS.ISOT_LINES(j))) : line;
}

// The reaction's line and its mother's ACTIVITY line fit a case line.
bool lines_fit(const Dialog& ed, const std::string& line) {
    const std::string activity = adjusted_field(ed, ACTIVITY);
    return line_fits(line, {{"Mother-isotope", field(ed, MOTHER)},
                            {"Daughter-isotope", field(ed, DAUGHTER)},
                            {"k", field(ed, RATE)},
                            {"Comment", field(ed, COMMENT)}}) &&
           line_fits(activity_text(trim(field(ed, MOTHER)), activity), {{"Initial activity", activity}});
}

// The checks of OK; false (after the warning) sends the user back to the dialog.
bool reaction_accepted(Dialog& ed, const char* bad_rate) {
    if (is_blank(field(ed, MOTHER))) {
        WARN("Missing Mother-isotope");
        return false;
    }
    if (is_blank(field(ed, DAUGHTER))) {
        WARN("Missing Daughter-isotope");
        return false;
    }
    for (int id : {MOTHER, DAUGHTER})
        if (!name_accepted(isotope_field_name(id), field(ed, id))) return false;
    const std::string rate = field(ed, RATE);
    const std::optional<double> k = is_blank(rate) ? std::nullopt : field_number(rate);
    if (!k || *k <= 0) {
        WARN(bad_rate);
        return false;
    }
    // The activity goes into the case as typed: a text the engine cannot read,
    // or a negative one, would stop the next run.
    double activity = 0;
    if (!DLGGETREAL8(ed, ACTIVITY, activity) || field(ed, ACTIVITY).find(',') != std::string::npos) {
        WARN("You must enter a proper number for the Initial activity");
        return false;
    }
    if (activity < 0) {
        WARN("Negative Initial activity is not allowed");
        return false;
    }
    return true;
}

// Adds NAME to the isotope names when it is new, telling the user so.
bool add_isotope(const std::string& name, const char* news) {
    if (isotope_index(name) > 0) return false;
    TELL(news);
    FArray<std::string>& names = CASE_ARRAYS.ISOTOPE_NAMES;
    int capacity = names.allocated() ? names.size() : 0;
    ADD_INA(capacity, name);
    return true;
}

void store_activity(const std::string& mother, const std::string& value) {
    const std::string line = activity_text(mother, value);
    if (const int j = activity_line(mother)) {
        CASE_ARRAYS.ISOT_LINES(j) = line;
        return;
    }
    int& n = CASE_PARAMETERS.N_ACTIVITY_LINES;
    append_line({CASE_ARRAYS.ISOT_LINES, n}, line);
}

void store_flags(const Dialog& ed, int isotope, int first_box) {
    for (int t = 1; t <= 4; ++t)
        CASE_ARRAYS.DOSE_FLAGS(t, isotope) = ed.get_flag(first_box + t - 1).value_or(false);
}

// The end of Add and Edit: the LINE at POSITION, the isotope names, the
// mother's ACTIVITY line and the dose-rate flags.
void store_reaction(Dialog& page, const Dialog& ed, int position, const std::string& line) {
    const std::string mother = trim(field(ed, MOTHER)), daughter = trim(field(ed, DAUGHTER));
    bool grown = add_isotope(mother, "New Mother-isotope entered");
    grown = add_isotope(daughter, "New Daughter-isotope entered") || grown;
    CASE_ARRAYS.NUCREAC_LINES(position) = line;
    store_activity(mother, adjusted_field(ed, ACTIVITY));
    if (grown || !flags_allocated(CASE_PARAMETERS.N_ISOTOPES)) cover_dose_flags();
    store_flags(ed, isotope_index(mother), FIRST_MOTHER_FLAG);
    store_flags(ed, isotope_index(daughter), FIRST_DAUGHTER_FLAG);
    CASE_FLAGS.CASE_MODIFIED = true;
    HOOKS.SHOW_PARAMETERS();
    clear_reaction_selection(page);
}

int run_editor() { return DLG(NUCLEAR_EDITOR).run_modal(WINDOW_STATE.MAIN_WINDOW); }

void add_reaction(Dialog& page) {
    ISO_PAGE.NR_ADD_MODE = true;
    ISO_PAGE.FREE_NR_NUMBERS = free_numbers();
    while (ISO_PAGE.FREE_NR_NUMBERS.empty()) {
        REALLOCATE_REN(std::max(1, 2 * UI_CASE_ARRAYS.NR_CAPACITY));
        ISO_PAGE.FREE_NR_NUMBERS = free_numbers();
    }
    Dialog& ed = DLG(NUCLEAR_EDITOR);
    for (int id : {MOTHER, DAUGHTER, COMMENT, RATE, ACTIVITY}) ed.set_text(id, "");
    ed.set_int(SPIN, 1, Index::RangeMin);
    ed.set_int(SPIN, static_cast<int>(ISO_PAGE.FREE_NR_NUMBERS.size()), Index::RangeMax);
    ed.set_int(SPIN, 1, Index::Position);
    for (;;) {
        if (run_editor() != ID_OK) return;
        if (reaction_accepted(ed, "You must enter a proper value for k") && lines_fit(ed, reaction_line(ed, ";K=")))
            break;
        ISO_PAGE.NR_KEEP_FIELDS = true;
    }
    // A new line goes after every line in use, so that it never takes the
    // place of a reaction kept under a higher number.
    const int m = CASE_PARAMETERS.N_NUCLEAR_REACTIONS + 1;
    if (m > UI_CASE_ARRAYS.NR_CAPACITY) REALLOCATE_REN(2 * m);
    CASE_PARAMETERS.N_NUCLEAR_REACTIONS = m;
    store_reaction(page, ed, m, reaction_line(ed, ";K="));
}

void edit_reaction(Dialog& page) {
    const std::vector<int> positions = reaction_positions();
    if (positions.empty() || page.selected_entries(NR_LIST).empty()) return;
    ISO_PAGE.NR_ADD_MODE = false;
    Dialog& ed = DLG(NUCLEAR_EDITOR);
    for (;;) {
        if (run_editor() != ID_OK) return;
        const int p = std::clamp(ed.get_int(SPIN, Index::Position).value_or(1), 1,
                                 static_cast<int>(positions.size()));
        page.set_flag(NR_LIST, true, p);
        const std::string line = reaction_line(ed, ";k=");
        if (!reaction_accepted(ed, "You must enter a proper positive (real) value for k") || !lines_fit(ed, line)) {
            ISO_PAGE.NR_KEEP_FIELDS = true;
            continue;
        }
        store_reaction(page, ed, positions[static_cast<size_t>(p - 1)], line);
        return;
    }
}

// The isotope names that the lines in use name, with their dose-rate flags;
// every other name goes, so that no DOSERATE line names an isotope that no
// reaction has.
void keep_named_isotopes() {
    std::vector<std::string> named;
    for (int i : reaction_positions()) {
        const auto [mother, daughter] = isotopes_of(CASE_ARRAYS.NUCREAC_LINES(i));
        named.push_back(mother);
        named.push_back(daughter);
    }
    CaseArrays& A = CASE_ARRAYS;
    CaseParameters& P = CASE_PARAMETERS;
    std::vector<std::string> names;
    std::vector<std::array<bool, 4>> flags;
    for (int i = 1; i <= P.N_ISOTOPES; ++i) {
        const std::string name = rtrim(A.ISOTOPE_NAMES(i));
        if (std::find(named.begin(), named.end(), name) == named.end()) continue;
        names.push_back(name);
        std::array<bool, 4> f{};
        for (int t = 1; t <= 4; ++t) f[static_cast<size_t>(t - 1)] = flags_allocated(i) && A.DOSE_FLAGS(t, i);
        flags.push_back(f);
    }
    P.N_ISOTOPES = static_cast<int>(names.size());
    A.ISOTOPE_NAMES.release();
    A.DOSE_FLAGS.allocate(1, 4, 1, P.N_ISOTOPES, Logical(false));
    if (P.N_ISOTOPES == 0) return;
    A.ISOTOPE_NAMES.allocate(1, P.N_ISOTOPES);
    for (int i = 1; i <= P.N_ISOTOPES; ++i) {
        A.ISOTOPE_NAMES(i) = names[static_cast<size_t>(i - 1)];
        for (int t = 1; t <= 4; ++t) A.DOSE_FLAGS(t, i) = flags[static_cast<size_t>(i - 1)][static_cast<size_t>(t - 1)];
    }
}

// ACTIVITY lines of isotopes that no remaining reaction has as its mother go.
void keep_mother_activities() {
    std::vector<std::string> mothers;
    for (int i : reaction_positions()) mothers.push_back(isotopes_of(CASE_ARRAYS.NUCREAC_LINES(i)).first);
    std::vector<int> gone;
    const FArray<std::string>& lines = CASE_ARRAYS.ISOT_LINES;
    for (int j = 1; j <= CASE_PARAMETERS.N_ACTIVITY_LINES; ++j) {
        const std::string head = cut(lines(j), NAME_WIDTH);
        const int open = index_of(head, "(");
        const int close = open > 0 ? index_of(sub_from(head, open + 1), ")") : 0;
        const std::string isotope = close > 0 ? trim(sub(head, open + 1, open + close - 1)) : std::string();
        if (std::find(mothers.begin(), mothers.end(), isotope) == mothers.end()) gone.push_back(j);
    }
    remove_lines({CASE_ARRAYS.ISOT_LINES, CASE_PARAMETERS.N_ACTIVITY_LINES}, gone);
}

void remove_reactions(Dialog& page) {
    const std::vector<int> positions = reaction_positions();
    if (positions.empty()) return;
    CaseArrays& A = CASE_ARRAYS;
    for (int k : page.selected_entries(NR_LIST))
        if (k <= static_cast<int>(positions.size())) A.NUCREAC_LINES(positions[static_cast<size_t>(k - 1)]).clear();
    // The lines in use close up; blank lines (free numbers) go with them.
    std::vector<std::string> kept;
    for (int i : reaction_positions()) kept.push_back(A.NUCREAC_LINES(i));
    CASE_PARAMETERS.N_NUCLEAR_REACTIONS = static_cast<int>(kept.size());
    for (int i = 1; i <= UI_CASE_ARRAYS.NR_CAPACITY && A.NUCREAC_LINES.in_range(i); ++i)
        A.NUCREAC_LINES(i) = i <= static_cast<int>(kept.size()) ? kept[static_cast<size_t>(i - 1)] : std::string();
    keep_mother_activities();
    keep_named_isotopes();
    CASE_FLAGS.CASE_MODIFIED = true;
    clear_reaction_selection(page);
    HOOKS.SHOW_PARAMETERS();
}

// Shows the reaction of list entry I in dialog 146.
void show_reaction(Dialog& ed, int i) {
    const std::vector<int> positions = reaction_positions();
    if (i < 1 || i > static_cast<int>(positions.size())) return;
    std::string line = CASE_ARRAYS.NUCREAC_LINES(positions[static_cast<size_t>(i - 1)]);
    // The k shown is taken as typed: its change routine makes it the text a
    // refused keystroke gives back, not the k of the reaction shown before.
    const auto show_rate = [&ed](const std::string& k) {
        TypedChange typed(ed);
        ed.set_text(RATE, k);
    };
    // A line without the reaction's form shows blank fields, not those of the
    // reaction shown before: OK would store that one in its place.
    for (int id : {NUMBER, MOTHER, DAUGHTER, ACTIVITY}) ed.set_text(id, "");
    show_rate("");
    for (int t = 1; t <= 4; ++t) {
        ed.set_text(FIRST_D + t - 1, "");
        ISO_PAGE.NR_LAST_GOOD_VALUES[static_cast<size_t>(t)].clear();
        ed.set_flag(FIRST_MOTHER_FLAG + t - 1, false);
        ed.set_flag(FIRST_DAUGHTER_FLAG + t - 1, false);
    }
    const size_t bang = line.find('!');
    ed.set_text(COMMENT, bang == std::string::npos ? std::string() : left_adjusted(line.substr(bang + 1)));
    if (bang != std::string::npos) line.erase(bang);
    const int colon = index_of(line, ":"), equals = index_of(line, "="), semicolon = index_of(line, ";");
    if (!(colon > 3 && equals >= colon + 2 && semicolon >= equals + 2)) return;
    ed.set_text(NUMBER, sub(line, 3, colon - 1));
    ed.set_text(MOTHER, sub(line, colon + 1, equals - 1));
    ed.set_text(DAUGHTER, sub(line, equals + 1, semicolon - 1));
    std::string rest = left_adjusted(sub_from(line, semicolon + 1));
    LOWCASE(rest);
    if (rest.rfind("k=", 0) != 0) return;
    const size_t comma = rest.find(',');
    show_rate(rest.substr(2, comma == std::string::npos ? std::string::npos : comma - 2));
    rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    CAPS(rest);
    while (rest.size() >= 3 && rest[0] == 'D' && rest[2] == '=') {
        const size_t t = TYPES.find(rest[1]);
        if (t == std::string_view::npos) return;
        const size_t next = rest.find(',');
        const std::string value = rest.substr(3, next == std::string::npos ? std::string::npos : next - 3);
        ed.set_text(FIRST_D + static_cast<int>(t), value);
        ISO_PAGE.NR_LAST_GOOD_VALUES[t + 1] = value;
        rest = next == std::string::npos ? std::string() : rest.substr(next + 1);
    }
    for (auto [name_field, first_box] : {std::pair{MOTHER, FIRST_MOTHER_FLAG}, {DAUGHTER, FIRST_DAUGHTER_FLAG}}) {
        const int isotope = isotope_index(trim(field(ed, name_field)));
        if (isotope == 0 || !flags_allocated(isotope)) continue;
        for (int t = 1; t <= 4; ++t) ed.set_flag(first_box + t - 1, CASE_ARRAYS.DOSE_FLAGS(t, isotope));
    }
    const int j = activity_line(trim(field(ed, MOTHER)));
    const std::string activity = j > 0 ? activity_value(j) : std::string();
    ed.set_text(ACTIVITY, activity);
    ISO_PAGE.NR_LAST_GOOD_VALUES[ACTIVITY_GOOD] = activity;
}

void initialise_editor(Dialog& ed) {
    // Shown again after a refusal: the fields stay as typed.
    if (std::exchange(ISO_PAGE.NR_KEEP_FIELDS, false)) return;
    for (int t = 0; t < 4; ++t) ed.set_text(FIRST_D + t, "");
    for (int t = 0; t < 4; ++t) {
        ed.set_flag(FIRST_MOTHER_FLAG + t, false);
        ed.set_flag(FIRST_DAUGHTER_FLAG + t, false);
    }
    Dialog& page = DLG(ISOTOPES_PAGE);
    const int entries = entry_count(page, NR_LIST);
    if (ISO_PAGE.NR_ADD_MODE) {
        if (!ISO_PAGE.FREE_NR_NUMBERS.empty()) ed.set_text(NUMBER, std::to_string(ISO_PAGE.FREE_NR_NUMBERS[0]));
        ed.set_int(SPIN, 1, Index::Position);
        if (entries + 10 > UI_CASE_ARRAYS.NR_CAPACITY) REALLOCATE_REN(entries + 10);
        return;
    }
    if (entries == 0) return;
    const std::vector<int> selected = page.selected_entries(NR_LIST);
    const int s = selected.empty() ? 1 : selected.front();
    for (int k : selected) page.set_flag(NR_LIST, false, k);
    ed.set_int(SPIN, 1, Index::RangeMin);
    ed.set_int(SPIN, entries, Index::RangeMax);
    ed.set_int(SPIN, s, Index::Position);
    show_reaction(ed, s);
}

// The spin control pages through the free numbers (Add) or the reactions (Edit).
void spin_moved(Dialog& ed) {
    const int position = ed.get_int(SPIN, Index::Position).value_or(1);
    if (!ISO_PAGE.NR_ADD_MODE) return show_reaction(ed, position);
    const std::vector<int>& free = ISO_PAGE.FREE_NR_NUMBERS;
    if (position >= 1 && position <= static_cast<int>(free.size()))
        ed.set_text(NUMBER, std::to_string(free[static_cast<size_t>(position - 1)]));
}

void name_typed(Dialog& ed, int id) {
    // A blank or "!" stays to be mended: taken out, it would join the name
    // up or cut it short where the user does not look.
    if (!check_typed_name(ed, id, isotope_field_name(id))) return;
    std::string name = field(ed, id);
    if (!BAD_ISOTOPE(name)) return;
    // A pasted text may hold more than one wrong character: one warning, and
    // the field shortened until what is left is a name.
    while (isotope_name_fault(name) != nullptr) name.pop_back();
    ed.set_text(id, name);
    ed.set_focus(id);
}

void number_typed(Dialog& ed, int id) {
    const std::string text = field(ed, id);
    const size_t good = id == RATE ? 0 : id == ACTIVITY ? ACTIVITY_GOOD : static_cast<size_t>(id - FIRST_D + 1);
    std::string& last = ISO_PAGE.NR_LAST_GOOD_VALUES[good];
    const bool typing = text.find(',') == std::string::npos && number_being_typed(trim(text));
    const std::optional<double> value = field_number(text);
    if (!value && !typing) {
        warn_typed_fault(ed, id, "You must enter a proper number", [&] {
            ed.set_text(id, last);
            ed.set_focus(id);
        });
        return;
    }
    if (id == RATE && value && *value < 0) {
        warn_typed_fault(ed, id, "You must enter a positive value for k", [&] {
            ed.set_text(id, "");
            ed.set_focus(id);
        });
        return;
    }
    last = text;
    typed_fault_mended(ed, id);
}

}  // namespace

std::vector<int> reaction_positions() {
    std::vector<int> positions;
    const FArray<std::string>& lines = CASE_ARRAYS.NUCREAC_LINES;
    for (int i = 1; i <= CASE_PARAMETERS.N_NUCLEAR_REACTIONS && lines.in_range(i); ++i)
        if (!is_blank(lines(i))) positions.push_back(i);
    return positions;
}

int isotope_index(const std::string& name) {
    const std::string wanted = cut(rtrim(name), NAME_WIDTH);
    const FArray<std::string>& names = CASE_ARRAYS.ISOTOPE_NAMES;
    for (int i = 1; i <= CASE_PARAMETERS.N_ISOTOPES && names.in_range(i); ++i)
        if (cut(rtrim(names(i)), NAME_WIDTH) == wanted) return i;
    return 0;
}

void cover_dose_flags() {
    FArray2<Logical>& flags = CASE_ARRAYS.DOSE_FLAGS;
    const int n = CASE_PARAMETERS.N_ISOTOPES;
    FArray2<Logical> grown;
    grown.allocate(1, 4, 1, std::max(n, 0), Logical(false));
    for (int i = 1; i <= n; ++i)
        for (int t = 1; t <= 4; ++t)
            if (flags.in_range(t, i)) grown(t, i) = flags(t, i);
    flags = std::move(grown);
}

bool BAD_ISOTOPE(std::string& NAME) {
    const char* fault = isotope_name_fault(NAME);
    if (fault == nullptr) return false;
    WARN(fault);
    NAME.erase(static_cast<size_t>(len_trim(NAME) - 1));
    return true;
}

void REALLOCATE_REN(int N) {
    FArray<std::string>& lines = CASE_ARRAYS.NUCREAC_LINES;
    const int count = CASE_PARAMETERS.N_NUCLEAR_REACTIONS;
    if (lines.allocated()) lines.resize_keep(N);
    else lines.allocate(1, N);
    for (int i = count + 1; i <= N; ++i) lines(i).clear();
    UI_CASE_ARRAYS.NR_CAPACITY = N;
}

void ISOTOPES_EDITOR(Dialog& DLG, int ID, Event KIND) {
    if (page_events_held(LIB_NUCLEAR_REACTIONS)) return;
    if (KIND == Event::SelectionChange && ID == NR_LIST) return reactions_selected(DLG);
    if (KIND == Event::SelectionChange && ID == GIS_LIST) return yields_selected(DLG);
    if (KIND == Event::DoubleClick && ID == NR_LIST) return edit_reaction(DLG);
    if (KIND == Event::DoubleClick && ID == GIS_LIST) return edit_isotope_yields(DLG);
    if (KIND != Event::Click) return unexpected_action();
    switch (ID) {
        case NR_ADD: return add_reaction(DLG);
        case NR_EDIT: return edit_reaction(DLG);
        case NR_REMOVE: return remove_reactions(DLG);
        case GIS_ADD: return add_isotope_yields(DLG);
        case GIS_EDIT: return edit_isotope_yields(DLG);
        case GIS_REMOVE: return remove_isotope_yields(DLG);
        case DECAYPRINT_BOX: return decayprint(DLG);
        default: WARN("Not yet programmed");
    }
}

void REN_SETUP(Dialog& DLG, int ID, Event KIND) {
    if (KIND == Event::Initialise) return initialise_editor(DLG);
    if (ID == SPIN) return spin_moved(DLG);
    if (KIND != Event::Change) return;
    if (ID == MOTHER || ID == DAUGHTER) return name_typed(DLG, ID);
    if (ID == RATE || ID == ACTIVITY || (ID >= FIRST_D && ID < FIRST_D + 4)) number_typed(DLG, ID);
}

}  // namespace velkaspor
