// Translation of the reaction lines. Each line is consumed from the left;
// the number of characters consumed is the column of an error.
//
// Kinetic terms of a reaction come in this order: the loss terms of its
// reactant molecules (first reactant first), written when "=" is met, then
// one formation term per product item as written. 'A+A' and '2*A' give one
// loss term with coefficient -2.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <unordered_map>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/rate_items.h"
#include "casedata/reaction_translation.h"
#include "casedata/tables.h"
#include "casedata/text_helpers.h"

namespace velkaspor {
namespace {

constexpr int MAX_REACTANT_MOLECULES = 2;
constexpr int MAX_PRODUCT_MOLECULES = 32;
constexpr int MAX_REACTANT_FACTOR = 2;

// IETERM fields (0-based here): receiving species, coefficient, reaction,
// first and second reactant.
using Term = std::array<int, 5>;
enum TermField { SPECIES = 0, COEFFICIENT = 1, REACTION = 2, FIRST_REACTANT = 3, SECOND_REACTANT = 4 };

// The molecules of a reaction, each side sorted: two reactant entries then
// 32 product entries, 0 for none. Equal lists make duplicate reactions.
using MoleculeList = std::array<int, MAX_REACTANT_MOLECULES + MAX_PRODUCT_MOLECULES>;

// Sorts entries [first, first + n) of a molecule list with the index sort.
void sort_molecules(MoleculeList& list, int first, int n) {
    FArray<int> key(1, n), index;
    for (int k = 1; k <= n; ++k) key(k) = list[first + k - 1];
    INSORT(n, key, index);
    for (int k = 1; k <= n; ++k) list[first + k - 1] = key(index(k));
}

// The line of reaction i, or blank where the array ends early.
std::string stored_line(int i) {
    const FArray<std::string>& lines = CASE_ARRAYS.REACTION_LINES;
    return lines.allocated() && lines.in_range(i) ? lines(i) : std::string();
}

class Translation {
public:
    bool reaction(int i);
    void complete();

private:
    // Scanning state of the line being translated.
    struct Cursor {
        std::string line;  // the line as stored, for the error
        std::string rest;  // what remains to be read
        int consumed = 0;
    };

    bool fail(const Cursor& c, const char* text, int column) {
        set_error(text, c.line, column);
        return false;
    }
    bool item(int i, Cursor& c);
    bool reactant(int i, Cursor& c, int j, int factor, char delimiter);
    bool product(int i, Cursor& c, int j, int factor, char delimiter);
    int species(const std::string& name);
    void store_term();

    std::unordered_map<std::string, int> species_index_;
    int n_species_ = 0;
    int species_capacity_ = 0;
    int term_capacity_ = 0;
    std::set<MoleculeList> molecule_lists_;

    // Per reaction.
    Term term_{};
    bool products_ = false;       // the reactant side has ended at "="
    bool ended_ = false;          // the product side has ended at ";"
    int reactant_molecules_ = 0;  // counts molecules for the order test
    int reactant_entries_ = 0;
    int product_entries_ = 0;
    MoleculeList molecules_{};
};

int Translation::species(const std::string& name) {
    const auto found = species_index_.find(name);
    if (found != species_index_.end()) return found->second;
    CaseArrays& A = CASE_ARRAYS;
    const int j = ++n_species_;
    if (j > species_capacity_) {
        species_capacity_ = std::max(2 * species_capacity_, 1);
        R_RNA(species_capacity_);
        R_ICHEMA(species_capacity_);
    }
    A.SPECIES_NAMES(j) = name;
    species_index_.emplace(name, j);
    return j;
}

void Translation::store_term() {
    CaseParameters& P = CASE_PARAMETERS;
    const int x = ++P.N_KINETIC_TERMS;
    if (x > term_capacity_) {
        term_capacity_ = std::max(2 * term_capacity_, x);
        R_IETERM(term_capacity_);
    }
    for (int f = 0; f < 5; ++f) CASE_ARRAYS.IETERM(f + 1, x) = term_[f];
}

bool Translation::reactant(int i, Cursor& c, int j, int factor, char delimiter) {
    CaseArrays& A = CASE_ARRAYS;
    term_[COEFFICIENT] = -factor;
    A.ICHEMA.add(i, j, -factor);
    const int count = ++reactant_molecules_;
    if (factor == 1) {
        if (count > MAX_REACTANT_MOLECULES || term_[count + 2] != 0)
            return fail(c, "ORDER OF REACTION EXCEEDS 2 IN:", c.consumed);
        term_[count + 2] = j;
        if (count == 2 && term_[FIRST_REACTANT] == term_[SECOND_REACTANT]) {
            term_[COEFFICIENT] = -2;
            reactant_molecules_ = 1;
        }
    } else {
        if (count > 1) return fail(c, "ORDER OF REACTION EXCEEDS 2 IN:", c.consumed);
        term_[FIRST_REACTANT] = term_[SECOND_REACTANT] = j;
    }
    if (delimiter == '=') {
        if (!c.rest.empty() && c.rest[0] == ';') return fail(c, "BAD REACTION SYNTAX IN:", c.consumed - 1);
        products_ = true;
        for (int k = 0; k < reactant_molecules_; ++k) {
            term_[SPECIES] = term_[FIRST_REACTANT + k];
            store_term();
        }
        A.REACTANT_INDEX(1, i) = term_[FIRST_REACTANT];
        A.REACTANT_INDEX(2, i) = term_[SECOND_REACTANT];
    } else if (delimiter == ';') {
        return fail(c, "BAD REACTION SYNTAX IN:", c.consumed);
    }
    for (int u = 0; u < factor && reactant_entries_ < MAX_REACTANT_MOLECULES; ++u) molecules_[reactant_entries_++] = j;
    return true;
}

bool Translation::product(int i, Cursor& c, int j, int factor, char delimiter) {
    if (delimiter == '=') return fail(c, "DUPLICATE EQUALITY SIGN:", c.consumed);
    CASE_ARRAYS.ICHEMA.add(i, j, factor);
    term_[SPECIES] = j;
    term_[COEFFICIENT] = factor;
    store_term();
    for (int u = 0; u < factor; ++u) {
        if (product_entries_ == MAX_PRODUCT_MOLECULES) return fail(c, "REACTION PRODUCT TOO COMPLICATED", c.consumed);
        molecules_[MAX_REACTANT_MOLECULES + product_entries_++] = j;
    }
    ended_ = delimiter == ';';
    return true;
}

// One item: an optional one-digit factor and "*", a name, a delimiter.
bool Translation::item(int i, Cursor& c) {
    int factor = 1;
    if (c.rest.size() >= 2 && c.rest[1] == '*') {
        int ierr = 0;
        factor = INTVALUE(c.rest.substr(0, 1), MODE_NOT_NEGATIVE, ierr);
        if (ierr != 0) return fail(c, "INVALID NUMBER:", c.consumed);
        if (!products_ && factor > MAX_REACTANT_FACTOR)
            return fail(c, "STOICHIOMETRIC FACTOR EXCEEDS 2 IN:", c.consumed);
        // A reactant written zero times is no reactant: it would give a loss
        // term for no species.
        if (!products_ && factor == 0) return fail(c, "INVALID NUMBER:", c.consumed);
        DROP(2, c.rest, c.consumed);
    }
    int n = 0, ierr = 0;
    SPECNAME(c.rest, "+=;", n, ierr);
    if (ierr != 0) return fail(c, "ILLEGAL SYNTAX", c.consumed + n);
    const std::string name = c.rest.substr(0, static_cast<size_t>(n));
    DROP(n, c.rest, c.consumed);
    const char delimiter = c.rest[0];  // SPECNAME ended the name at a delimiter
    DROP(1, c.rest, c.consumed);
    const int j = species(name);
    return products_ ? product(i, c, j, factor, delimiter) : reactant(i, c, j, factor, delimiter);
}

bool Translation::reaction(int i) {
    Cursor c;
    c.line = stored_line(i);
    c.rest = HEAD(c.line, 0, "!");
    const int colon = index_of(c.rest, ":");
    // The reactions block reader has checked the label; lines handed over by
    // other callers are checked here as well.
    if (colon == 0) return fail(c, "MISSING : IN RE....:", 0);
    int ierr = 0;
    const int number = INTVALUE(sub(c.rest, 3, colon - 1), MODE_POSITIVE, ierr);
    if (ierr != 0) return fail(c, "BAD OR MISSING IDENT-NO. IN RE....:", 0);
    DROP(colon, c.rest, c.consumed);
    if (c.rest.empty()) return fail(c, "AN EMPTY REACTION IS NOT ALLOWED", c.consumed);
    if (c.rest[0] == '=') return fail(c, "BAD REACTION SYNTAX IN:", c.consumed + 1);

    term_ = {0, 0, i, 0, 0};
    products_ = ended_ = false;
    reactant_molecules_ = reactant_entries_ = product_entries_ = 0;
    molecules_.fill(0);
    while (!ended_)
        if (!item(i, c)) return false;

    sort_molecules(molecules_, 0, MAX_REACTANT_MOLECULES);
    sort_molecules(molecules_, MAX_REACTANT_MOLECULES, MAX_PRODUCT_MOLECULES);
    if (!molecule_lists_.insert(molecules_).second)
        return fail(c, "DUPLICATE REACTION IS NOT ALLOWED", c.consumed);

    if (!read_rate_part(c.line, i, number, c.rest, c.consumed)) return false;
    CASE_ARRAYS.REACTION_ID(i) = number;
    return true;
}

void Translation::complete() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    P.N_CHEM_SPECIES = P.N_SPECIES = n_species_;
    R_RNA(n_species_ + P.N_EXCHANGE_EQUATIONS + 2);
    // Room for the exchange species and TEMP, TEMP2, filled by others.
    for (int j = n_species_ + 1; j <= A.SPECIES_NAMES.ubound(); ++j) A.SPECIES_NAMES(j).clear();
    R_ICHEMA(n_species_);
    R_IETERM(P.N_KINETIC_TERMS);
}

void create_reaction_arrays(int n) {
    CaseArrays& A = CASE_ARRAYS;
    A.REACTION_ID.allocate(1, n);
    A.REACTANT_INDEX.allocate(1, 2, 1, n);
    A.REACTION_EA.allocate(1, n);
    A.REACTION_RECORDS.allocate(1, n);
    A.REACTION_Q.allocate(1, n);
    A.REACTION_B.allocate(1, n);
}

}  // namespace

void R_RNA(int n) {
    FArray<std::string>& names = CASE_ARRAYS.SPECIES_NAMES;
    if (!names.allocated()) {
        names.allocate(0, 0);
        names(0) = "TIME";
    }
    names.resize_keep(std::max(n, 0));
}

void R_ICHEMA(int n) {
    // A new species has no coefficient yet: the sparse table needs no fill.
    CASE_ARRAYS.ICHEMA.reshape(std::max(CASE_PARAMETERS.N_REACTIONS, 0), n);
}

void R_IETERM(int n) {
    FArray2<int>& terms = CASE_ARRAYS.IETERM;
    FArray2<int> grown;
    grown.allocate(1, 5, 1, std::max(n, 0));
    if (terms.allocated()) {
        const int keep = std::min(n, terms.ubound2());
        for (int x = 1; x <= keep; ++x)
            for (int f = 1; f <= 5; ++f) grown(f, x) = terms(f, x);
    }
    terms = std::move(grown);
}

void CHEMTRAN() {
    CaseParameters& P = CASE_PARAMETERS;
    if (P.N_REACTIONS < 0) P.N_REACTIONS = 0;
    create_reaction_arrays(P.N_REACTIONS);
    // Species are numbered anew from 1, so no coefficient of an earlier
    // translation may stay behind.
    CASE_ARRAYS.ICHEMA.allocate(P.N_REACTIONS, 0);
    // Terms are counted from the first: terms left from an earlier
    // translation would otherwise act in the equations.
    P.N_KINETIC_TERMS = 0;
    Translation translation;
    for (int i = 1; i <= P.N_REACTIONS; ++i)
        if (!translation.reaction(i)) return;
    translation.complete();
}

}  // namespace velkaspor
