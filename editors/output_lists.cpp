/*
 * Handles the Output Control page's three lists. Each control id maps through list_with to an
 * OutputList, and block_of maps that to its line block and count in the case arrays. Selecting
 * runs the picker and appends entries the block does not hold yet. Removing deletes the selected
 * lines. The two print toggles switch a count between -1 and 0. Every change marks the case
 * modified, disables the list's Remove button and redraws through SHOW_PARAMETERS. The picker and
 * append helpers are shared with other editors.
 */
#include "editors/output_lists.h"

#include <algorithm>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_flags.h"
#include "engine/ui_services.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

constexpr int PICKER = 132, PICKER_LIST = 1160;

// One list of the page with its buttons.
struct OutputList {
    // These are the control ids of the list and of its Select and Remove buttons; list_with
    // matches a click or selection on any of the three.
    int list, select, remove;
    const char* title;
    bool parameters;  // refreshable parameters, else species
};
constexpr OutputList DERIVATIVES{1073, 1131, 1133, "Select species for derivatives to show", false};
constexpr OutputList PRINTED{1125, 1130, 1135, "Select species to print", false};
constexpr OutputList PRINTED_RP{1126, 1136, 1138, "Select refreshable parameters to print", true};
constexpr int SHOW_NONE = 1132, PRINT_ALL = 1134, PRINT_ALL_RP = 1137;

LineBlock block_of(const OutputList& l) {
    CaseArrays& A = CASE_ARRAYS;
    CaseParameters& P = CASE_PARAMETERS;
    if (l.list == DERIVATIVES.list) return {A.DERIV_LINES, P.N_DERIVATIVE};
    if (l.list == PRINTED.list) return {A.PRINTONLY_LINES, P.N_PRINTONLY};
    // Any list other than the first two falls to the block of printed refreshable parameters.
    return {A.PRINTONLY_RP_LINES, P.N_PRINTONLY_RP};
}

const OutputList* list_with(int id) {
    for (const OutputList* l : {&DERIVATIVES, &PRINTED, &PRINTED_RP})
        if (id == l->list || id == l->select || id == l->remove) return l;
    return nullptr;
}

// What the picker offers: the species (and the temperature when the heat
// balance makes it a variable), or the refreshable parameters with their "<".
std::vector<std::string> offered(const OutputList& l) {
    std::vector<std::string> v;
    if (l.parameters) {
        // The "<" goes into the stored line, since append_distinct keeps each picked text as it is
        // shown.
        for (int i = 1; i <= CASE_PARAMETERS.N_REFRESHABLES; ++i) v.push_back("<" + rtrim(CASE_ARRAYS.REFR_NAMES(i)));
        return v;
    }
    v = species_names();
    if (CASE_PARAMETERS.REACTION_HEAT) v.push_back("TEMP");
    return v;
}

void stored(Dialog& page, const OutputList& l) {
    CASE_FLAGS.CASE_MODIFIED = true;
    page.set_flag(l.remove, false, Index::Enabled);
    HOOKS.SHOW_PARAMETERS();
}

void select(Dialog& page, const OutputList& l) {
    const auto picked = pick_entries(offered(l), l.title);
    if (!picked) return;
    LineBlock block = block_of(l);
    // OK with nothing chosen turns "all parameters" into "none"; the
    // species printed stay "all" until a first one is added.
    if (l.parameters && block.count < 0) block.count = 0;
    append_distinct(block, *picked);
    stored(page, l);
}

void remove(Dialog& page, const OutputList& l) {
    LineBlock block = block_of(l);
    // With a count of -1 ("all") or 0 there are no lines to remove. The selected entry numbers are
    // used as line numbers, so list entry k must show line k.
    if (block.count > 0) remove_lines(block, page.selected_entries(l.list));
    page.set_flag(l.remove, false, Index::Enabled);
    HOOKS.SHOW_PARAMETERS();
    CASE_FLAGS.CASE_MODIFIED = true;
}

// All (-1) and a list of names both become none (0); none becomes all.
void toggle_print_all(Dialog& page, const OutputList& l) {
    int& count = block_of(l).count;
    // Example: -1 becomes 0, 0 becomes -1, and 3 becomes 0. In the last case the three lines stay
    // in the array but are no longer counted.
    count = count == 0 ? -1 : 0;
    stored(page, l);
}

void click(Dialog& page, int id) {
    if (id == SHOW_NONE) {
        // Show None sets the derivative count straight to 0; there is no toggle back.
        CASE_PARAMETERS.N_DERIVATIVE = 0;
        return stored(page, DERIVATIVES);
    }
    if (id == PRINT_ALL) return toggle_print_all(page, PRINTED);
    if (id == PRINT_ALL_RP) return toggle_print_all(page, PRINTED_RP);
    const OutputList* l = list_with(id);
    // A click on a list itself, or on an id that belongs to no list, still marks the case modified
    // before the warning.
    if (l == nullptr || id == l->list) {
        CASE_FLAGS.CASE_MODIFIED = true;
        return WARN("Not yet programmed");
    }
    if (id == l->select) return select(page, *l);
    remove(page, *l);
}

}  // namespace

std::optional<std::vector<std::string>> pick_entries(const std::vector<std::string>& entries,
                                                     std::string_view title) {
    Dialog& picker = DLG(PICKER);
    // The picker dialog is shared between calls, so its list is emptied before it is refilled.
    picker.set_int(PICKER_LIST, 0, Index::Count);
    for (const std::string& e : entries) picker.set_text(PICKER_LIST, e, Index::AddEntry);
    picker.set_title(title);
    if (picker.run_modal(WINDOW_STATE.MAIN_WINDOW) != ID_OK) return std::nullopt;
    std::vector<std::string> chosen;
    for (int k : picker.selected_entries(PICKER_LIST)) chosen.push_back(picker.get_text(PICKER_LIST, k).value_or(""));
    return chosen;
}

std::vector<std::string> species_names() {
    std::vector<std::string> v;
    for (int i = 1; i <= CASE_PARAMETERS.N_SPECIES; ++i) v.push_back(rtrim(CASE_ARRAYS.SPECIES_NAMES(i)));
    return v;
}

void append_distinct(LineBlock block, const std::vector<std::string>& picked) {
    for (const std::string& entry : picked) {
        // A first entry turns "all" (-1) into a list of names.
        block.count = std::max(block.count, 0);
        const std::string line = cut(entry);
        bool held = false;
        // The comparison uses the cut entry, so two picks that are equal once cut are stored once.
        for (int i = 1; i <= block.count && !held; ++i) held = rtrim(block.lines(i)) == line;
        if (!held) append_line(block, line);
    }
}

void OUTPUTCONTROL(Dialog& DLG, int ID, Event KIND) {
    if (page_events_held()) return;
    if (KIND == Event::Click) return click(DLG, ID);
    if (KIND != Event::SelectionChange) return;
    // A selection is not kept in the case file: picking entries marks nothing.
    const OutputList* l = list_with(ID);
    // A selection change reported for a button id rather than a list falls here.
    if (l == nullptr || ID != l->list) return WARN("Not yet programmed (dlg_change / dlg_selchange)");
    DLG.set_flag(l->remove, !DLG.selected_entries(ID).empty(), Index::Enabled);
}

}  // namespace velkaspor
