// The stored text of an expression record, for messages and report lines,
// and the one way an expression fault is reported.
#pragma once

#include <string>
#include <string_view>

#include "casedata/expression_record.h"
#include "casedata/fixed_text.h"

namespace velkaspor {

// TEXT(1..TEXT_LENGTH) of the record, at most WIDTH characters of it.
std::string ETOS(const ExpressionRecord& rec, int width = LINE_LENGTH);

// Sets the error convention for a fault of expression INDEX of KIND, whose
// record is REC: the kind's prefix directly followed by MESSAGE (" EXPRESSION
// ILLEGAL:" ...), the line and the column of the fault in it. The line is
// the record's text; a refreshable parameter's is shown as the case holds
// it, "<NAME=" and the definition.
void expression_error(int kind, int index, const ExpressionRecord& rec, std::string_view message, int column);

}  // namespace velkaspor
