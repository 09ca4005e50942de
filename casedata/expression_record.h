// One stored expression (refreshable parameter, exchange equation or plot
// expression): its text as given, and the token program the compiler makes
// of it. A text of n characters holds at most n tokens, so every array is
// sized from TEXT_LENGTH and never grows.
#pragma once

#include <string>

#include "casedata/farray.h"

namespace velkaspor {

struct ExpressionRecord {
    int TEXT_LENGTH = 0;            // characters stored (no trailing blanks)
    FArray<char> TEXT;              // 1..TEXT_LENGTH, the text as stored
    FArray<std::string> TOKENS;     // 1..TEXT_LENGTH, function name of a call token, else blank
    FArray<int> FUNCTIONS;          // 1..TEXT_LENGTH, function number of a call token, else 0
                                    // (so that evaluation needs no name look-up)
    FArray<int> CODES;              // 1..TEXT_LENGTH+1, token codes, 0 after the last
    FArray<int> POSITIONS;          // 1..TEXT_LENGTH+1, first character of each token
    FArray<double> NUMBERS;         // 1..TEXT_LENGTH, constant pool
};

// Expression kinds: what a compiled text is, and the prefix of its errors.
enum ExpressionKind : int { EXPR_PLOT = 0, EXPR_EXCHANGE = 1, EXPR_REFRESHABLE = 2 };

}  // namespace velkaspor
