// The expression compiler: turns the stored texts of one family of
// expressions (plot expressions, exchange equations or refreshable
// parameters) into token programs once per run, so that evaluation needs no
// string work. Token codes: engine/expression_codes.h.
#pragma once

#include "casedata/expression_record.h"
#include "casedata/farray.h"

namespace velkaspor {

// Priority of an operator character: "." 0, "(" ")" 1, "+" "-" 2, "*" "/" 3,
// "^" 4, unary "P" "M" 5, function "F" 6, anything else 1.
int NPRIOR(char ch);

// Compiles RECORDS(1..N) of expression KIND in order. DERIV_USED is made
// 1..N_EQUATIONS and holds -1 for every ODE variable whose time derivative an
// expression uses, 0 otherwise. The first bad record sets the error
// convention ("<prefix> EXPRESSION ILLEGAL:", its text, the column) and ends
// the compilation; the later records stay uncompiled.
void ATOMIC(int kind, FArray<ExpressionRecord>& records, int n, FArray<int>& deriv_used);

}  // namespace velkaspor
