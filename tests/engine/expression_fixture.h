// A small case built directly in the case data, for the expression tests:
// species, symbolic constants, refreshable parameters and yields, without
// reading a case file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/temperature_program.h"
#include "casedata/text_helpers.h"
#include "engine/expression_codes.h"

namespace velkaspor::testing {

// Starts an empty case: released arrays, defaults, no error, EXPR_VALID set
// as at the start of a run.
inline void fresh_case() {
    CLEANUP();
    clear_error();
    INITGLOB();
    CASE_PARAMETERS.EXPR_VALID = true;
    CASE_PARAMETERS.PREDEFINED_VALUES = {0.0, 0.0, 0.0};
    TEMPERATURE_PROGRAM = TemperatureProgram{};
}

// SPECIES_NAMES = TIME, the names, TEMP, TEMP2. The first N_CHEM of them are
// reaction species (all when n_chem < 0), the rest exchange-only species.
// HEAT adds the temperature as an ODE variable.
inline void set_species(const std::vector<std::string>& names, int n_chem = -1, bool heat = false) {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    const int n = static_cast<int>(names.size());
    P.N_SPECIES = n;
    P.N_CHEM_SPECIES = n_chem < 0 ? n : n_chem;
    P.N_EQUATIONS = heat ? n + 1 : n;
    A.SPECIES_NAMES.allocate(0, n + 2);
    A.SPECIES_NAMES(0) = "TIME";
    for (int j = 1; j <= n; ++j) A.SPECIES_NAMES(j) = names[static_cast<size_t>(j - 1)];
    A.SPECIES_NAMES(n + 1) = "TEMP";
    A.SPECIES_NAMES(n + 2) = "TEMP2";
}

inline void set_symbols(const std::vector<std::pair<std::string, double>>& symbols) {
    CaseArrays& A = CASE_ARRAYS;
    const int n = static_cast<int>(symbols.size());
    CASE_PARAMETERS.N_SYMBOLIC_CONSTANTS = n;
    A.SYMB_NAMES.allocate(1, n);
    A.SYMB_VALUES.allocate(1, n);
    for (int s = 1; s <= n; ++s) {
        A.SYMB_NAMES(s) = symbols[static_cast<size_t>(s - 1)].first;
        A.SYMB_VALUES(s) = symbols[static_cast<size_t>(s - 1)].second;
    }
}

// Refreshable parameters "name = definition", stored as the reader does
// (the right-hand side only).
inline void set_refreshables(const std::vector<std::pair<std::string, std::string>>& params) {
    CaseArrays& A = CASE_ARRAYS;
    const int n = static_cast<int>(params.size());
    CASE_PARAMETERS.N_REFRESHABLES = n;
    A.REFR_NAMES.allocate(1, n);
    A.REFR_EXPR.allocate(1, n);
    A.REFR_VALUES.allocate(1, n);
    for (int r = 1; r <= n; ++r) {
        A.REFR_NAMES(r) = params[static_cast<size_t>(r - 1)].first;
        STOE(params[static_cast<size_t>(r - 1)].second, A.REFR_EXPR(r));
    }
}

// Stores TEXTS as the family of KIND (1..n) and sets its count.
inline void set_family(int kind, const std::vector<std::string>& texts) {
    CaseParameters& P = CASE_PARAMETERS;
    const int n = static_cast<int>(texts.size());
    if (kind == EXPR_PLOT) P.N_PLOT_EXPRESSIONS = n;
    if (kind == EXPR_EXCHANGE) P.N_EXCHANGE_EQUATIONS = n;
    if (kind == EXPR_REFRESHABLE) P.N_REFRESHABLES = n;
    FArray<ExpressionRecord>& family = expression_family(kind);
    family.allocate(1, n);
    for (int i = 1; i <= n; ++i) STOE(texts[static_cast<size_t>(i - 1)], family(i));
}

}  // namespace velkaspor::testing
