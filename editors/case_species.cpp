/*
 * Gathers the species names the case's reactions and exchange equations name, and warns when a
 * species is not among them. Reactions come through case_reaction_lines, so names added or removed
 * in unsaved edits count. Names are stored with blanks removed, and a species is compressed the
 * same way before it is looked up.
 */
#include "editors/case_species.h"

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/slot_lists.h"
#include "casemodel/ui_case_arrays.h"
#include "shell/messages.h"

namespace velkaspor {

namespace {

// The species of one reaction line ("Re3:2*A+B=C;A=1!x"), as the engine
// reads them: blanks removed, an optional factor "2*" before a name.
void add_reaction_species(const std::string& line, std::set<std::string>& names) {
    if (is_blank(line) || line[0] == '!') return;
    // The rest of the line is read without blanks.
    std::string text = COMPRESS(HEAD(line, 0, "!"));
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return;
    text = text.substr(colon + 1);
    // The rate part after ";" is cut off and one ";" is appended as the end mark: "2*A+B=C;A=1"
    // becomes "2*A+B=C;".
    text = text.substr(0, text.find(';')) + ";";
    while (!text.empty() && text[0] != ';') {
        // Only a factor of one character followed by "*" is removed here.
        if (text.size() >= 2 && text[1] == '*') text.erase(0, 2);
        int n = 0, ierr = 0;
        // N comes back as the length of the name, so that text[N] is the "+", "=" or ";" that ends
        // it.
        SPECNAME(text, "+=;", n, ierr);
        if (ierr != 0) return;  // the analysis reports a faulty reaction itself
        names.insert(text.substr(0, static_cast<size_t>(n)));
        // The delimiter is erased with the name, except ";", which stays to stop the loop:
        // "A+B=C;" gives A, then B, then C, leaving ";".
        text.erase(0, static_cast<size_t>(n) + (text[static_cast<size_t>(n)] == ';' ? 0 : 1));
    }
}

}  // namespace

std::set<std::string> reaction_species() {
    std::set<std::string> names;
    for (const std::string& line : case_reaction_lines()) add_reaction_species(line, names);
    return names;
}

std::set<std::string> case_species() {
    std::set<std::string> names = reaction_species();
    const FArray<std::string>& exchange = UI_CASE_ARRAYS.EXCH_LINES;
    for (int j = 1; j <= CASE_PARAMETERS.N_EXCHANGE_EQUATIONS && exchange.in_range(j); ++j) {
        const std::string line = COMPRESS(exchange(j));
        // From "D(NA)/DT=..." this takes characters 3 up to just before ")/", which is "NA".
        names.insert(sub(line, 3, index_of(line, ")/") - 1));
    }
    return names;
}

void warn_unknown_species(const std::string& species, const std::set<std::string>& known,
                          const std::string& fault, const std::string& what) {
    if (known.count(COMPRESS(species)) > 0) return;
    tell_unknown_species(species, fault,
                         "No reaction of the case names this species: an analysis refuses the " + what +
                             " until one does");
}

void tell_unknown_species(const std::string& species, const std::string& fault, const std::string& why) {
    WARN(fault + " " + COMPRESS(species) + "\r" + why);
}

}  // namespace velkaspor
