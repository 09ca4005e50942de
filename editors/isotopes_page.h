// The Isotopes page's commands (dialog 137): the nuclear reactions with
// their editor (dialog 146), the isotope yields with theirs (dialog 148),
// the Decayprint switch, and the two isotope librarians (145, 147).
// A nuclear reaction line reads "NR3:CO60=NI60;k=4.17E-9,DG=2.5!comment":
// the mother decays into the daughter with the rate k (1/s) and one value
// per radiation type A, B, G, N.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "platform/dialog.h"

namespace velkaspor {

inline constexpr int NUCLEAR_EDITOR = 146, NUCLEAR_LIBRARIAN = 145;
inline constexpr int YIELD_EDITOR = 148, YIELD_LIBRARIAN = 147;
// The page's lists: nuclear reactions and isotope yields.
inline constexpr int NR_LIST = 1108, GIS_LIST = 1109;
// The page's buttons.
inline constexpr int NR_EDIT = 1171, NR_ADD = 1174, NR_FROM_FILE = 1170, NR_REMOVE = 1172;
inline constexpr int GIS_EDIT = 1040, GIS_ADD = 1044, GIS_FROM_FILE = 1043, GIS_REMOVE = 1173;
inline constexpr int DECAYPRINT_BOX = 1112;

// What the page keeps between its commands.
struct IsotopesPageState {
    bool NR_ADD_MODE = false;                        // dialog 146 runs for Add, not Edit
    bool NR_KEEP_FIELDS = false;                     // dialog 146 runs again after a refusal, as typed
    std::array<std::string, 6> NR_LAST_GOOD_VALUES;  // k, DA..DN, then the initial activity
    std::vector<int> FREE_NR_NUMBERS;                // numbers offered to a new reaction
    bool GIS_EDIT_MODE = false;                      // dialog 148 runs for Edit, not Add
    bool GIS_KEEP_FIELDS = false;                    // dialog 148 runs again after a refusal, as typed
    int LIBRARY_ERROR_COUNT = 0;                     // faults the librarians wrote to the log
};
extern IsotopesPageState ISO_PAGE;

void ISOTOPES_EDITOR(Dialog& DLG, int ID, Event KIND);
void REN_SETUP(Dialog& DLG, int ID, Event KIND);
void GIS_SETUP(Dialog& DLG, int ID, Event KIND);
void ISOTOPES_LIBRARIAN(Dialog& DLG, int ID, Event KIND);

// True (with a warning, and the last character of NAME removed) when NAME
// is no isotope name: letters and digits only, a letter first.
bool BAD_ISOTOPE(std::string& NAME);
// NUCREAC_LINES made N lines long, the used ones kept, the rest blank.
void REALLOCATE_REN(int N);

// Shared by the page, its editors and librarians:
// The lines 1..N_NUCLEAR_REACTIONS that hold a reaction, in order: entry k
// of the page's list shows line positions[k-1].
std::vector<int> reaction_positions();
// Index of the isotope NAME in ISOTOPE_NAMES, 0 when absent.
int isotope_index(const std::string& name);
// DOSE_FLAGS made to cover every isotope, the flags held kept.
void cover_dose_flags();
// GIS_VALUES made to cover every species, the yields held kept.
void cover_yields();
// Index of species NAME among SPECIES_NAMES 1..N_SPECIES (the reaction
// system and the exchange equations, as the engine reads yields), 0 when none.
int yield_species_index(const std::string& name);
// A yield as the page and the editor show it: the number to its last digit
// ("2.7", "2.8E-07"), or "<" and the refreshable parameter.
std::string yield_text(const YieldValue& y);

// Isotope yields: the page's Add, Edit and Remove.
void add_isotope_yields(Dialog& page);
void edit_isotope_yields(Dialog& page);
void remove_isotope_yields(Dialog& page);

}  // namespace velkaspor
