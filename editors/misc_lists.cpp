#include "editors/misc_lists.h"

#include <algorithm>
#include <cctype>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casedata/value_rules.h"
#include "casemodel/case_flags.h"
#include "editors/case_species.h"
#include "editors/list_page.h"
#include "editors/output_lists.h"
#include "shell/line_room.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/typed_faults.h"
#include "shell/windows.h"

namespace velkaspor {

MiscListsWork MISC_WORK;

namespace {

constexpr int MAXCON_LIST = 1095, MAXCON_ADD = 1402, MAXCON_REMOVE = 1403;
constexpr int HCV_LIST = 1096, HCV_ADD = 1404, HCV_REMOVE = 1405, HCV_EDIT = 1406;
constexpr int EDITOR = 155, SPECIES_COMBO = 1160, VALUE_FIELD = 1096;
constexpr int NAME_WIDTH = 30, TITLE_NAME_WIDTH = 20;  // of a name shown in a question and a title
constexpr const char* HCV_SPECIES_FIELD = "Heat Capacity species";

LineBlock maxcon_lines() { return {CASE_ARRAYS.MAXCON_LINES, CASE_PARAMETERS.N_MAXCON}; }
LineBlock hcv_lines() { return {CASE_ARRAYS.HCV_LINES, CASE_PARAMETERS.N_HEAT_CAPACITIES}; }

// The species of a heat-capacity line: from its fifth character up to its
// first ")".
std::string hcv_species(std::string_view line) {
    const std::string_view rest = line.substr(std::min<size_t>(4, line.size()));
    return rtrim(rest.substr(0, rest.find(')')));
}

// The species that no line of the block names; `name_of` gives the species
// a line names.
std::vector<std::string> species_without_line(const LineBlock& block, std::string (*name_of)(std::string_view)) {
    std::vector<std::string> offered;
    for (const std::string& name : species_names()) {
        bool held = false;
        for (int i = 1; i <= block.count && !held; ++i) held = name_of(block.lines(i)) == name;
        if (!held) offered.push_back(name);
    }
    return offered;
}

void add_maxcon() {
    LineBlock block = maxcon_lines();
    const auto picked = pick_entries(species_without_line(block, rtrim),
                                     "Select species for concentrations maxima in output");
    if (!picked) return;
    append_distinct(block, *picked);
    case_changed();
}

// The lines that the selected entries show: list 1095 shows line k as entry
// k, the sorted list 1096 shows them in its own order.
std::vector<int> selected_lines(const Dialog& page, int list_id, const LineBlock& block) {
    std::vector<int> lines;
    for (int k : page.selected_entries(list_id)) {
        if (list_id == MAXCON_LIST) {
            lines.push_back(k);
            continue;
        }
        const std::string shown = rtrim(page.get_text(list_id, k).value_or(""));
        for (int i = 1; i <= block.count; ++i)
            if (rtrim(block.lines(i)) == shown &&
                std::find(lines.begin(), lines.end(), i) == lines.end()) {
                lines.push_back(i);
                break;
            }
    }
    return lines;
}

void remove(Dialog& page, int list_id) {
    LineBlock block = list_id == MAXCON_LIST ? maxcon_lines() : hcv_lines();
    const std::vector<int> entries = page.selected_entries(list_id);
    std::string question;
    if (entries.size() == 1) {
        std::string shown = page.get_text(list_id, entries[0]).value_or("");
        if (list_id == MAXCON_LIST) shown = shown.substr(0, std::min<size_t>(NAME_WIDTH, shown.size()));
        question = "Do you really want to remove " + trim(shown) + " from the list";
    } else {
        question = "Do you really want to remove the " + std::to_string(entries.size()) +
                   (list_id == MAXCON_LIST ? " species from the list" : " values from the list");
    }
    if (!ASK_YN(question)) return;
    remove_lines(block, selected_lines(page, list_id, block));
    case_changed();
}

void prepare_editor(Dialog& ed, bool new_species, const std::string& title) {
    ed.set_flag(SPECIES_COMBO, new_species, Index::Enabled);
    ed.set_title(title);
}

// A heat capacity a run would refuse is warned about, and the editor runs
// again with the value as typed.
bool hcv_value_accepted(const std::string& value) {
    switch (heat_capacity_fault(value)) {
        case ValueFault::NONE: return true;
        case ValueFault::NEGATIVE:
            WARN("A negative heat capacity is not allowed\rPlease enter a value of 0 or more");
            break;
        default:
            WARN("Please enter a proper value for the heat capacity");
            break;
    }
    return false;
}

// The heat capacity's line "HCV(name)=value", once the value is one a run
// takes and the line fits a case line; empty (after the warning) when not.
// SPECIES is the name as typed on Add, empty on Edit, where it is not open.
std::string hcv_line(const std::string& head, const std::string& value, const std::string& species = {}) {
    if (!hcv_value_accepted(value)) return {};
    const std::string line = head + trim(value);
    return line_fits(line, {{"Value", trim(value)}, {HCV_SPECIES_FIELD, species}}) ? line : std::string();
}

void add_hcv() {
    Dialog& ed = DLG(EDITOR);
    LineBlock block = hcv_lines();
    std::vector<std::string> offered = species_without_line(block, hcv_species);
    // The combo shows its species sorted without regard to letter case.
    std::stable_sort(offered.begin(), offered.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    });
    ed.set_int(SPECIES_COMBO, 0, Index::Count);
    for (const std::string& name : offered) ed.set_text(SPECIES_COMBO, name, Index::AddEntry);
    prepare_editor(ed, true, "Select new species for setting heat capacity");
    ed.set_text(SPECIES_COMBO, " - select - ");
    ed.set_text(VALUE_FIELD, "");
    std::string line;
    do {
        if (ed.run_modal(WINDOW_STATE.MAIN_WINDOW) != ID_OK) return;
        // The name whole, as the case file holds it: cut to a width, its
        // end would be lost, or a part after a blank dropped unseen.
        MISC_WORK.HCV_SPECIES = rtrim(ed.get_text(SPECIES_COMBO).value_or(""));
        MISC_WORK.HCV_VALUE = ed.get_text(VALUE_FIELD).value_or("");
        const std::string& name = MISC_WORK.HCV_SPECIES;
        if (is_blank(MISC_WORK.HCV_VALUE) || name.empty() || name[0] == ' ') return WARN("Nothing added");
        line = name_accepted(HCV_SPECIES_FIELD, name) ? hcv_line("HCV(" + name + ")=", MISC_WORK.HCV_VALUE, name)
                                                      : std::string();
    } while (line.empty());
    append_line(block, line);
    case_changed();
    // A typed name may be of a species a reaction added later names; until
    // then every run refuses the line, and the user hears of it now.
    warn_unknown_species(MISC_WORK.HCV_SPECIES, reaction_species(), "HCV-ERROR: UNKNOWN SPECIES:",
                         "heat capacity");
}

void edit_hcv(Dialog& page) {
    LineBlock block = hcv_lines();
    const std::vector<int> lines = selected_lines(page, HCV_LIST, block);
    if (lines.empty()) return;
    std::string& line = block.lines(lines[0]);
    const size_t p = line.find(")=");
    if (p == std::string::npos || p <= 4) return;
    const std::string name = line.substr(4, p - 4);
    Dialog& ed = DLG(EDITOR);
    ed.set_text(SPECIES_COMBO, name);
    ed.set_text(VALUE_FIELD, line.substr(p + 2));
    prepare_editor(ed, false, "Change heat capacity for " + name);
    std::string edited;
    do {
        const int result = ed.run_modal(WINDOW_STATE.MAIN_WINDOW);
        if (result == ID_CANCEL) return;
        if (result != ID_OK) return WARN("Unexpected action");
        MISC_WORK.HCV_VALUE = ed.get_text(VALUE_FIELD).value_or("");
        if (is_blank(MISC_WORK.HCV_VALUE)) return WARN("Nothing changed");
        edited = hcv_line(line.substr(0, p + 2), MISC_WORK.HCV_VALUE);
    } while (edited.empty());
    line = edited;
    case_changed();
}

void selection_changed(Dialog& page, int list_id) {
    const size_t n = page.selected_entries(list_id).size();
    if (list_id == MAXCON_LIST) {
        page.set_flag(MAXCON_REMOVE, n > 0, Index::Enabled);
        return;
    }
    page.set_flag(HCV_EDIT, n == 1, Index::Enabled);
    page.set_flag(HCV_REMOVE, n > 0, Index::Enabled);
}

// A number, or the start of one while it is typed ("-", "1.", "2E-"): the
// text that one more digit makes a number.
bool number_being_typed(const std::string& text) {
    return first_free_real(text).has_value() || first_free_real(rtrim(text) + "1").has_value();
}

}  // namespace

void MISC_EDITOR(Dialog& DLG, int ID, Event KIND) {
    if (page_events_held()) return;
    if (KIND == Event::SelectionChange) {
        if (ID == MAXCON_LIST || ID == HCV_LIST) selection_changed(DLG, ID);
        return;
    }
    if (KIND == Event::DoubleClick) {
        if (ID == HCV_LIST) edit_hcv(DLG);
        return;
    }
    if (KIND != Event::Click) return;
    switch (ID) {
        case MAXCON_ADD: return add_maxcon();
        case MAXCON_REMOVE: return remove(DLG, MAXCON_LIST);
        case HCV_ADD: return add_hcv();
        case HCV_EDIT: return edit_hcv(DLG);
        case HCV_REMOVE: return remove(DLG, HCV_LIST);
        default: return;
    }
}

void HCV_DATA(Dialog& DLG, int ID, Event) {
    const std::string text = DLG.get_text(ID).value_or("");
    if (ID == SPECIES_COMBO) {
        const std::string name = cut(text, TITLE_NAME_WIDTH);
        if (!name.empty()) DLG.set_title("Specify heat capacity for " + name);
        return;
    }
    if (ID != VALUE_FIELD) return;
    // The whole text: a refused comma is taken out of the value as it
    // stands, not out of its first characters.
    MISC_WORK.HCV_CHECKED = text;
    std::string& checked = MISC_WORK.HCV_CHECKED;
    const size_t comma = checked.find(',');
    if (comma != std::string::npos) {
        checked.erase(comma, 1);
        return warn_typed_fault(DLG, ID, "Please enter a proper value", [&] { DLG.set_text(ID, checked); });
    }
    if (!is_blank(checked) && number_being_typed(checked)) return typed_fault_mended(DLG, ID);
    warn_typed_fault(DLG, ID, "Please enter a proper value", [&] { DLG.set_text(ID, ""); });
}

}  // namespace velkaspor
