/*
 * Lower-cases a string in place, one byte at a time, leaving any other byte unchanged.
 */
#include "casemodel/letter_case.h"

namespace velkaspor {

void LOWCASE(std::string& text) {
    for (char& ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        if ((code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE)) ch = static_cast<char>(code + 32);
    }
}

}  // namespace velkaspor
