// The room of a case line: a line an editor builds from its fields is
// refused when OK is pressed if the case file could not hold it whole
// (LINE_LENGTH characters), never cut on its way to the file.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace velkaspor {

// A field of an editor by the name the user knows it by ("Comment"), with
// its text as typed.
struct LineField {
    std::string_view name;
    std::string_view text;
};

// Empty when LINE (as the case file would hold it) fits a case line; else
// the warning, naming the longest of FIELDS as the one to shorten.
std::string line_room_refusal(std::string_view line, std::initializer_list<LineField> fields);

}  // namespace velkaspor
