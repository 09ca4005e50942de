// The isotope yields of the Isotopes page: per species one yield for each
// radiation type A, B, G, N (molecules/100 eV), a number or a refreshable
// parameter; Add, Edit and Remove with the editor dialog 148 (`GIS_SETUP`).
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_number_forms.h"
#include "casemodel/reader_line.h"
#include "editors/case_species.h"
#include "editors/isotopes_page.h"
#include "editors/list_page.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int SPECIES = 1230, FIRST_FIELD = 1183;  // fields A=, B=, G=, N=: 1183 ... 1186
constexpr std::string_view TYPES = "ABGN";

using Yields = std::array<YieldValue, 4>;

std::string entry_species(const Dialog& page, int k) {
    const std::string entry = page.get_text(GIS_LIST, k).value_or("");
    return rtrim(entry.substr(0, entry.find('\t')));
}

bool has_yield(int s) {
    const FArray2<YieldValue>& y = CASE_ARRAYS.GIS_VALUES;
    for (int t = 1; t <= 4; ++t)
        if (y.in_range(t, s) && y(t, s).RP >= 0) return true;
    return false;
}

int refreshable_index(const std::string& name) {
    return find_name(CASE_ARRAYS.REFR_NAMES, CASE_PARAMETERS.N_REFRESHABLES, name);
}

// One field of dialog 148 read as the yield of type T; nullopt (after the
// warning) when it is neither blank, "-", "<" and a known parameter, nor a number.
std::optional<YieldValue> field_yield(const Dialog& ed, int t) {
    const std::string text = trim(ed.get_text(FIRST_FIELD + t - 1).value_or(""));
    if (text.empty() || text == "-") return YieldValue{};
    if (text[0] == '<') {
        if (const int r = refreshable_index(trim(text.substr(1)))) return YieldValue{r, 0.0};
        WARN("Unknown refreshable: " + text + "\rIt must be defined before it can be used");
        return std::nullopt;
    }
    const std::optional<double> v = text.find(',') == std::string::npos ? whole_real(text) : std::nullopt;
    if (v) return YieldValue{0, *v};
    WARN(std::string(1, TYPES[static_cast<size_t>(t - 1)]) + " = " + text + " is not a proper value");
    return std::nullopt;
}

// Every field read; nullopt when one of them fails (nothing is stored then).
std::optional<Yields> fields_yields(const Dialog& ed) {
    Yields y;
    for (int t = 1; t <= 4; ++t) {
        const std::optional<YieldValue> v = field_yield(ed, t);
        if (!v) return std::nullopt;
        y[static_cast<size_t>(t - 1)] = *v;
    }
    return y;
}

bool same(const YieldValue& a, const YieldValue& b) { return a.RP == b.RP && (a.RP != 0 || a.VALUE == b.VALUE); }

// Stores the four yields of species S all at once; true when one changed.
bool store_yields(int s, const Yields& y) {
    cover_yields();
    bool changed = false;
    for (int t = 1; t <= 4; ++t) {
        YieldValue& held = CASE_ARRAYS.GIS_VALUES(t, s);
        const YieldValue& now = y[static_cast<size_t>(t - 1)];
        if (same(held, now)) continue;
        held = now.RP < 0 ? YieldValue{} : now;
        changed = true;
    }
    return changed;
}

void yields_stored(Dialog& page) {
    CASE_FLAGS.CASE_MODIFIED = true;
    HOOKS.SHOW_PARAMETERS();
    for (int k : page.selected_entries(GIS_LIST)) page.set_flag(GIS_LIST, false, k);
    page.set_flag(GIS_EDIT, false, Index::Enabled);
    page.set_flag(GIS_REMOVE, false, Index::Enabled);
}

// The species of the editor's field, 0 (after the warning) when the case has
// no such species: the yields are held per species of the case, so they
// cannot be kept for another one, as a reader refuses them in a case file.
int field_species(const Dialog& ed) {
    const std::string typed = trim(ed.get_text(SPECIES).value_or(""));
    if (typed.empty()) {
        WARN("You must choose a species");
        return 0;
    }
    const int s = yield_species_index(typed);
    if (s == 0)
        tell_unknown_species(typed, "ISOTOPE ERROR: G-VALUE FOR UNKNOWN SPECIES:",
                             "No reaction or exchange equation of the case names this species: isotope yields are "
                             "given for the species of the case only");
    return s;
}

void run_yield_editor(Dialog& page) {
    Dialog& ed = DLG(YIELD_EDITOR);
    for (;;) {
        if (ed.run_modal(WINDOW_STATE.MAIN_WINDOW) != ID_OK) return;
        const int s = field_species(ed);
        const std::optional<Yields> y = s > 0 ? fields_yields(ed) : std::nullopt;
        if (!y) {
            // Shown again with what was typed, to be put right.
            ISO_PAGE.GIS_KEEP_FIELDS = true;
            continue;
        }
        if (store_yields(s, *y)) yields_stored(page);
        return;
    }
}

void fill_edit(Dialog& ed) {
    Dialog& page = DLG(137);
    const std::vector<int> selected = page.selected_entries(GIS_LIST);
    if (selected.empty()) return;
    const std::string name = entry_species(page, selected.front());
    const int s = yield_species_index(name);
    if (s == 0) return;
    ed.set_text(SPECIES, name);
    for (int t = 1; t <= 4; ++t) {
        const FArray2<YieldValue>& y = CASE_ARRAYS.GIS_VALUES;
        const YieldValue v = y.in_range(t, s) ? y(t, s) : YieldValue{};
        ed.set_text(FIRST_FIELD + t - 1, v.RP < 0 ? std::string() : yield_text(v));
    }
}

void fill_add(Dialog& ed) {
    for (int t = 0; t < 4; ++t) ed.set_text(FIRST_FIELD + t, "");
    bool first = true;
    for (int s = 1; s <= CASE_PARAMETERS.N_SPECIES && CASE_ARRAYS.SPECIES_NAMES.in_range(s); ++s) {
        if (has_yield(s)) continue;
        const std::string name = rtrim(CASE_ARRAYS.SPECIES_NAMES(s));
        ed.set_text(SPECIES, name, Index::AddEntry);
        if (first) ed.set_text(SPECIES, name);
        first = false;
    }
}

}  // namespace

int yield_species_index(const std::string& name) {
    if (name.empty()) return 0;
    return find_name(CASE_ARRAYS.SPECIES_NAMES, CASE_PARAMETERS.N_SPECIES, name);
}

void cover_yields() {
    FArray2<YieldValue>& y = CASE_ARRAYS.GIS_VALUES;
    const int n = std::max(CASE_PARAMETERS.N_SPECIES, 1);
    if (y.allocated() && y.in_range(4, n)) return;
    FArray2<YieldValue> grown;
    grown.allocate(1, 4, 1, n);
    for (int s = 1; s <= n; ++s)
        for (int t = 1; t <= 4; ++t)
            if (y.in_range(t, s)) grown(t, s) = y(t, s);
    y = std::move(grown);
}

std::string yield_text(const YieldValue& y) {
    if (y.RP > 0) {
        const FArray<std::string>& names = CASE_ARRAYS.REFR_NAMES;
        return "<" + (names.in_range(y.RP) ? rtrim(names(y.RP)) : std::string());
    }
    // As the case file holds it: 2.8E-7 is not shown as 0.
    return isotope_yield_text(y.VALUE);
}

void GIS_SETUP(Dialog& DLG, int, Event KIND) {
    if (KIND != Event::Initialise || std::exchange(ISO_PAGE.GIS_KEEP_FIELDS, false)) return;
    DLG.set_int(SPECIES, 0, Index::Count);
    DLG.set_text(SPECIES, "");
    if (ISO_PAGE.GIS_EDIT_MODE) fill_edit(DLG);
    else fill_add(DLG);
}

void add_isotope_yields(Dialog& page) {
    ISO_PAGE.GIS_EDIT_MODE = false;
    run_yield_editor(page);
}

void edit_isotope_yields(Dialog& page) {
    ISO_PAGE.GIS_EDIT_MODE = true;
    if (entry_count(page, GIS_LIST) == 0 || page.selected_entries(GIS_LIST).empty()) return;
    if (CASE_PARAMETERS.N_NUCLEAR_REACTIONS == 0) return;
    run_yield_editor(page);
}

void remove_isotope_yields(Dialog& page) {
    if (entry_count(page, GIS_LIST) == 0) return;
    if (CASE_PARAMETERS.N_NUCLEAR_REACTIONS > 0) {
        for (int k : page.selected_entries(GIS_LIST)) {
            const int s = yield_species_index(entry_species(page, k));
            if (s > 0 && k > 1) store_yields(s, Yields{});
        }
    }
    yields_stored(page);
}

}  // namespace velkaspor
