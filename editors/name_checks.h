// Names of refreshable parameters and symbolic constants as the editors
// take them: one word that the case file reads back as it was written, and
// the places of the case that refer to a name (so that a rename does not
// leave them naming another item, or nothing).
#pragma once

#include <string>

namespace velkaspor {

// True when NAME (trailing blanks aside) is a single legal name: a letter,
// then letters and digits, no blank inside.
bool is_single_name(const std::string& name);

// The first case line that refers to NAME (as "<NAME", "#NAME" or NAME as
// a whole word of an expression), trimmed; empty when none does. The
// definition of refreshable parameter SKIP_PARAMETER is not looked at.
std::string first_reference(const std::string& name, int skip_parameter = 0);

}  // namespace velkaspor
