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

const CaseParameters& P = CASE_PARAMETERS;
const CaseArrays& A = CASE_ARRAYS;

std::string species_name(int s) {
    return rtrim(A.SPECIES_NAMES(s));
}

int longest_species_name() {
    int longest = 0;
    for (int s = 1; s <= P.N_CHEM_SPECIES; ++s)
        longest = std::max(longest, len_trim(A.SPECIES_NAMES(s)));
    return longest;
}

// The pieces of one kinetic term: " -#2*K12", "*A", "*B". A term is split
// between records only at these joints, and only when it is longer than a
// whole record.
std::vector<std::string> term_pieces(int k, bool first_term) {
    const int coefficient = A.IETERM(2, k);
    std::string head = coefficient < 0 ? " -#" : first_term ? "  #" : " +#";
    const int magnitude = std::abs(coefficient);
    if (magnitude != 1) head += edit::I(magnitude, 1) + "*";
    // Eleven columns hold every 32-bit reaction number, the negative ones too.
    head += "K" + trim(edit::I(A.REACTION_ID(A.IETERM(3, k)), 11));
    std::vector<std::string> pieces = {head, "*" + species_name(A.IETERM(4, k))};
    if (A.IETERM(5, k) != 0) pieces.push_back("*" + species_name(A.IETERM(5, k)));
    return pieces;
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
    }

    // Appends a term, starting a continuation record when the term does not
    // fit into this one. A term longer than a whole record (long names) is
    // then placed piece by piece, so that no record grows past LINELE.
    bool add(const std::vector<std::string>& pieces) {
        term_length_ = 0;
        for (const std::string& piece : pieces) term_length_ += static_cast<int>(piece.size());
        WRAPTEST();
        if (term_length_ <= room_) return append(join(pieces));
        for (const std::string& piece : pieces) {
            term_length_ = static_cast<int>(piece.size());
            WRAPTEST();
            if (!append(piece)) return false;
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

    bool append(const std::string& text) {
        if (!CONCA(line_, text, length_)) {
            set_error("STRINGS TOO LONG IN PRDIFFEQ");
            return false;
        }
        room_ -= static_cast<int>(text.size());
        return true;
    }

    // Ends the record when the next piece does not fit; the continuation
    // record is indented to the column after the aligned "=".
    void WRAPTEST() {
        if (term_length_ <= room_) return;
        write();
        line_ = std::string(static_cast<size_t>(longest_ + 7), '#');
        room_ = full_room_;
    }

    int longest_;
    int length_;     // the buffer's full length
    int full_room_;  // what a fresh record can take after the "="
    int room_ = 0;
    int term_length_ = 0;
    std::string line_;
};

// One equation: its kinetic terms in IETERM order, then its primary yield.
bool write_equation(EquationLine& line, int s) {
    line.start(s);
    bool first_term = true;
    for (int k = 1; k <= P.N_KINETIC_TERMS; ++k) {
        if (A.IETERM(1, k) != s) continue;
        if (!line.add(term_pieces(k, first_term))) return false;
        first_term = false;
    }
    if (has_primary_yield(s) && !line.add({" + G(" + species_name(s) + ")*DOSERATE"})) return false;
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
