// The arithmetic of expressions: one operator (RESOP) and the fourteen named
// functions (FUNCEVAL), each with the cases that have no defined result.
#pragma once

#include <string_view>

namespace velkaspor {

// A op B for "+", "-", "*", "/", "^"; op A for the unary "P" and "M" (B
// ignored). OK is false (and the result 0) for a division by zero, 0 to a
// power <= 0 and a negative base to a non-whole power.
double resop(char op, double a, double b, bool& ok);

// As resop, but an undefined operation clears EXPR_VALID.
double RESOP(char op, double a, double b);

// Number (1..14) of a function name, compared whole without regard to case;
// 0 for an unknown name.
int function_number(std::string_view name);

// RESULT := function NUMBER of X. Returns 0, or 2 when X is outside the
// function's domain (RESULT is then left alone).
int apply_function(int number, double x, double& result);

// MODE 0: only checks NAME; otherwise RESULT := NAME(X). IERR 0 success,
// 1 unknown name, 2 argument outside the domain. RESULT may be X itself.
void FUNCEVAL(std::string_view name, int mode, double x, double& result, int& ierr);

}  // namespace velkaspor
