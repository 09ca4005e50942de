// The families of compiled expressions and their token codes. With L the record's TEXT_LENGTH
// and B = N_SPECIES + 2 (the highest index of SPECIES_NAMES), a code is
//   0              end of the program
//   -1 .. -10      an operator: minus its 0-based position in ".F^*/+-()PM"
//   1 .. L         a constant: index into NUMBERS
//   L+1+j          SPECIES_NAMES(j), j = 0 ("TIME") .. B ("TEMP2")
//   L+1+B+j        the time derivative of ODE variable j
//   L+1+2B+m       the primary yield of primary-yield line m
//   L+1+3B+m       isotope yield item m (four blocks of B codes)
//   L+1+7B+k       the dose rate of radiation type k = 1..4 (A, B, G, N)
//   L+1+7B+D+r     refreshable parameter r, D = max(B, 4): the dose rates
//                  need four codes even when a case has fewer than two
//                  species (otherwise D = B and the base is L+1+8B)
#pragma once

#include <string_view>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/expression_record.h"

namespace velkaspor {

// Operator characters, indexed by minus their code.
inline constexpr std::string_view OPERATOR_CHARACTERS = ".F^*/+-()PM";

enum OperatorCode : int {
    CODE_END = 0,
    CODE_FUNCTION = -1,
    CODE_POWER = -2,
    CODE_TIMES = -3,
    CODE_DIVIDE = -4,
    CODE_PLUS = -5,
    CODE_MINUS = -6,
    CODE_OPEN = -7,
    CODE_CLOSE = -8,
    CODE_UNARY_PLUS = -9,
    CODE_UNARY_MINUS = -10,
};

// The operand code ranges of one record.
struct CodeLayout {
    int L = 0;  // TEXT_LENGTH of the record
    int B = 2;  // N_SPECIES + 2

    int species(int j) const { return L + 1 + j; }
    int derivative(int j) const { return L + 1 + B + j; }
    int primary_yield(int m) const { return L + 1 + 2 * B + m; }
    int isotope_yield(int m) const { return L + 1 + 3 * B + m; }
    int dose_rate(int k) const { return L + 1 + 7 * B + k; }
    int refreshable(int r) const { return L + 1 + 7 * B + dose_width() + r; }
    // Codes of the dose-rate block: at least the four radiation types.
    int dose_width() const { return B > 4 ? B : 4; }
};

inline CodeLayout code_layout(const ExpressionRecord& rec) {
    return {rec.TEXT_LENGTH, CASE_PARAMETERS.N_SPECIES + 2};
}

// The compiled expressions of a kind: PLOTEXPR_EXPR, EXCH_EXPR or REFR_EXPR.
inline FArray<ExpressionRecord>& expression_family(int kind) {
    CaseArrays& A = CASE_ARRAYS;
    switch (kind) {
        case EXPR_PLOT: return A.PLOTEXPR_EXPR;
        case EXPR_EXCHANGE: return A.EXCH_EXPR;
        default: return A.REFR_EXPR;
    }
}

// Error prefix of an expression kind ("PLOT", "EXCHANGE", "RP").
inline std::string_view expression_prefix(int kind) {
    switch (kind) {
        case EXPR_PLOT: return "PLOT";
        case EXPR_EXCHANGE: return "EXCHANGE";
        default: return "RP";
    }
}

}  // namespace velkaspor
