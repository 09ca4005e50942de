// The balance analyzer: reads every reaction of the reaction list into
// counts of atoms, charge and the user's lower-case symbols, works out what
// each symbol must stand for, and classes each reaction as balanced,
// unbalanced or dubious, writing the analysis log "Analysis.log". It only
// reports; whether an unbalanced system may run is decided elsewhere.
//
// A kind is an atom symbol ("H", "Na"), an atom written with the count 1
// ("H1", a kind of its own), the charge "c", or a symbol "#" + its number
// in SYMBOL_NAMES. A species named rather than written as a formula (its
// capitals are not all element symbols, as in "ESTER") is a symbol too, so
// that named species balance as the engine weighs them. Kinds and symbols
// are numbered from 1 in the order the analysis first meets them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "casedata/farray.h"

namespace velkaspor {

inline constexpr int MAX_KINDS = 50;
inline constexpr int MAX_SYMBOLS = 50;
inline constexpr int SIDE_LENGTH = 200;    // a side is cut to this many characters
inline constexpr int SYMBOL_LENGTH = 20;   // a symbol name is read from at most this many
inline constexpr int BALANCE_NOTE_LENGTH = 50;

// Values of BALANCE_STATUS.
enum BalanceStatus : int {
    STATUS_DUBIOUS = -1,       // not balanced, and some kind occurs on one side only
    STATUS_BALANCED = 0,       // balanced from the start or once symbol contents are put in
    STATUS_UNBALANCED = 1,     // every kind on both sides, some count differs
    STATUS_ADDING_WATER = 2,   // balanced when adding water (no rule assigns it)
    STATUS_NOT_ANALYSED = 3,   // this reaction or an earlier one failed to read
    STATUS_UNDECIDED = 4,      // holds names that are not formulas, in a system no positive masses balance
    STATUS_DISABLED = 5,
};

// Counts per kind, indexed 1..MAX_KINDS (element 0 unused).
using KindCounts = std::array<int, MAX_KINDS + 1>;
using KindFlags = std::array<bool, MAX_KINDS + 1>;

// One item of a side being read: the factor "*" (its count the factor of
// the items after it), or a kind with its count.
struct SideItem {
    std::string name;
    int count = 0;
};

struct BalanceTables {
    std::vector<std::string> ATOM_KINDS;    // kind j is ATOM_KINDS[j - 1]
    std::vector<std::string> SYMBOL_NAMES;  // symbol s is SYMBOL_NAMES[s - 1]
    std::vector<bool> SYMBOL_IS_NAME;       // symbol s is a species' name, not a formula ("ESTER")
    FArray2<int> KIND_CONTENT;              // (i, j): minus the number of kind i that one j stands for
    KindFlags KIND_DEFINED{};
    std::array<int, MAX_KINDS + 1> KIND_DEFINED_BY{};  // the slot whose reaction defined the kind
    KindFlags KIND_ON_BOTH_SIDES{};
    FArray<KindCounts> LEFT_COUNTS;         // per slot
    FArray<KindCounts> RIGHT_COUNTS;        // per slot
    std::vector<SideItem> SIDE_ITEMS;       // the side read last
    // Kept from one side to the next: the last atom or kind read; blank just
    // after a "+" that directly follows an atom's letters.
    std::string LAST_ATOM_MARK = "*";
    bool ALL_BALANCED = true;
    // The run's verdict on the same reactions (BALANCED, NOT_BALANCED, or
    // BALANCE_CHECK_FAILED when it cannot read them) and, when no positive
    // masses balance them, the species that can be given no positive mass.
    int RUN_VERDICT = 0;
    std::vector<std::string> MASSLESS;
    // The case allows an unbalanced system (UNBAL): a NOT_BALANCED verdict
    // lets the run go on instead of refusing it.
    bool UNBALANCED_ALLOWED = false;
    // The names that are not formulas in the reactions left undecided.
    std::vector<std::string> UNDECIDED_NAMES;
};

extern BalanceTables BALANCE_TABLES;

// Per slot of the reaction list (1..N): the class of the reaction and, for
// one not balanced from the start, the first kind whose counts differ.
struct BalanceResults {
    FArray<int> BALANCE_STATUS;
    FArray<std::string> BALANCE_NOTE;
};

extern BalanceResults BALANCE_RESULTS;

// Reads one side of a reaction (the slot NUMBER only names it) and adds its
// counts to COUNTS. Sets OK false, adding nothing, when the side cannot be
// read; a character no rule takes warns "Problem parsing: " with the side.
void PARSE_REACTION(const std::string& text, int number, KindCounts& counts, bool& ok);

// Analyses slots 1..N of LIST into STATUS (sized to N when smaller),
// BALANCE_RESULTS.BALANCE_NOTE and the tables, and writes the log to
// LOG_PATH. Returns ALL_BALANCED: no analysed reaction needed a note, and
// positive masses balance the system. Where none do, the run refuses the
// system unless the case's UNBAL allows it, and the log says which; the
// reactions that the analysis could balance only by giving names that are
// not formulas the contents it needed are left undecided: the names' atoms
// are unknown, and no masses balance them all.
bool REACTION_ANALYSIS(int n, const FArray<std::string>& list, FArray<int>& status,
                       const std::string& log_path = "Analysis.log");

// NAMES one after the other, separated by ", ".
std::string joined_names(const std::vector<std::string>& names);

// The kind's number in ATOM_KINDS, 0 when it is not there.
int kind_number(const std::string& name);

}  // namespace velkaspor
