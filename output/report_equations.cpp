#include "output/report_equations.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "output/report_text.h"

namespace velkaspor {
namespace {

// The case of the thread that writes the report: each thread has its own,
// so the names are bound per thread.
thread_local const CaseParameters& P = CASE_PARAMETERS;
thread_local const CaseArrays& A = CASE_ARRAYS;

std::string species_name(int s) {
    return rtrim(A.SPECIES_NAMES(s));
}

int longest_species_name() {
    int longest = 0;
    for (int s = 1; s <= P.N_CHEM_SPECIES; ++s)
        longest = std::max(longest, len_trim(A.SPECIES_NAMES(s)));
    return longest;
}

// One term as the pieces it is printed in (" -#2*K12", "*A", "*B") and the
// length the layout reserves for it.
struct Term {
    std::vector<std::string> pieces;
    int counted = 0;
};

// The reserved length is the sign piece, "K" and the number, the reactants
// with their "*", and the "2*" of a factor 2 only: a factor 3 to 9 prints its
// digit and "*" without taking room, so its record may run past LINELE.
Term kinetic_term(int k, bool first_term) {
    const int coefficient = A.IETERM(2, k);
    std::string head = coefficient < 0 ? " -#" : first_term ? "  #" : " +#";
    const int magnitude = std::abs(coefficient);
    if (magnitude != 1) head += edit::I(magnitude, 1) + "*";
    // Eleven columns hold every 32-bit reaction number, the negative ones too.
    const std::string number = trim(edit::I(A.REACTION_ID(A.IETERM(3, k)), 11));
    head += "K" + number;
    Term term{{head, "*" + species_name(A.IETERM(4, k))}, 0};
    if (A.IETERM(5, k) != 0) term.pieces.push_back("*" + species_name(A.IETERM(5, k)));
    term.counted = static_cast<int>(number.size()) + 4 + (magnitude == 2 ? 2 : 0);
    for (size_t i = 1; i < term.pieces.size(); ++i)
        term.counted += static_cast<int>(term.pieces[i].size());
    return term;
}

// " + G(name)*DOSERATE" reserves the name and eleven columns, four fewer
// than it prints.
Term yield_term(int s) {
    const std::string name = species_name(s);
    return {{" + G(" + name + ")*DOSERATE"}, static_cast<int>(name.size()) + 11};
}

bool has_primary_yield(int s) {
    for (int g = 1; g <= P.N_PRIMARY_YIELDS; ++g)
        if (A.GVAL_SPECIES(g) == s) return true;
    return false;
}

// The record being built and what it can still take. Blanks that must
// survive CONCA's trimming are kept as "#" until the record is written.
class EquationLine {
  public:
    explicit EquationLine(int longest)
        : longest_(longest), length_(P.LINELE + 8), full_room_(P.LINELE - longest - 8) {}

    void start(int s) {
        line_ = "D(" + species_name(s) + ")/DT" +
                std::string(static_cast<size_t>(longest_ - len_trim(A.SPECIES_NAMES(s))), '#') +
                "=";
        room_ = full_room_;
        bare_ = false;
    }

    // Appends a term, starting a continuation record when the length it
    // reserves does not fit into this one.
    bool add(const Term& term) {
        term_length_ = term.counted;
        WRAPTEST();
        const std::string text = join(term.pieces);
        // Reserved lengths fall short of what some terms print, and a term
        // with long names can be longer than a whole record. Rather than
        // stop the run over the printout, such a term goes to a record of
        // its own and, if need be, is split at its "*" joints.
        if (!fits(text)) continuation();
        if (fits(text)) return append(text, term.counted);
        for (const std::string& piece : term.pieces) {
            if (static_cast<int>(piece.size()) > room_ || !fits(piece)) continuation();
            if (!append(piece, static_cast<int>(piece.size()))) return false;
        }
        return true;
    }

    void write() {
        BLKSUB(line_);
        report_record(" " + rtrim(line_));
    }

  private:
    static std::string join(const std::vector<std::string>& pieces) {
        std::string text;
        for (const std::string& piece : pieces) text += piece;
        return text;
    }

    bool fits(const std::string& text) const {
        return static_cast<int>(line_.size() + text.size()) <= length_;
    }

    bool append(const std::string& text, int reserved) {
        if (!CONCA(line_, text, length_)) {
            set_error("STRINGS TOO LONG IN PRDIFFEQ");
            return false;
        }
        room_ -= reserved;
        bare_ = false;
        return true;
    }

    // Ends the record when the next term does not fit.
    void WRAPTEST() {
        if (term_length_ > room_) continuation();
    }

    // Writes the record and starts one indented to the column after the
    // aligned "="; a continuation that holds nothing yet is kept.
    void continuation() {
        if (bare_) return;
        write();
        line_ = std::string(static_cast<size_t>(longest_ + 7), '#');
        room_ = full_room_;
        bare_ = true;
    }

    int longest_;
    int length_;     // the buffer's full length
    int full_room_;  // what a fresh record can take after the "="
    int room_ = 0;
    int term_length_ = 0;
    bool bare_ = false;  // a continuation record without a term yet
    std::string line_;
};

// One equation: its kinetic terms in IETERM order, then its primary yield.
bool write_equation(EquationLine& line, int s) {
    line.start(s);
    bool first_term = true;
    for (int k = 1; k <= P.N_KINETIC_TERMS; ++k) {
        if (A.IETERM(1, k) != s) continue;
        if (!line.add(kinetic_term(k, first_term))) return false;
        first_term = false;
    }
    if (has_primary_yield(s) && !line.add(yield_term(s))) return false;
    line.write();
    return true;
}

}  // namespace

void PRDIFFEQ() {
    report_heading(2, 14, " DIFFERENTIAL EQUATION SYSTEM ", 15);
    if (P.N_ISOTOPES > 0) report_record(" (WITHOUT ISOTOPIC CONTRIBUTION)");
    if (P.N_EXCHANGE_EQUATIONS > 0) report_record(" (WITHOUT EXCHANGE CONTRIBUTION)");
    report_blank_lines();
    EquationLine line(longest_species_name());
    for (int s = 1; s <= P.N_CHEM_SPECIES; ++s)
        if (!write_equation(line, s)) return;
}

}  // namespace velkaspor
