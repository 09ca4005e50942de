// The name a screen reader (or a test driver) knows each control of a dialog
// template by: its own caption, else the label beside or above it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/resource_script.h"

namespace velkaspor {

// A caption as the user reads it: "&" mnemonics dropped ("&&" kept as "&"),
// line breaks and runs of blanks made one blank, a closing colon dropped.
std::string readable_caption(std::string_view text);

// True when the control is named by its own caption: buttons, check boxes,
// radio buttons, group boxes and plain labels. A sunken or bordered label
// shows a value and is named by the label that tells what the value is.
bool named_by_caption(const ControlTemplate& c);

// True for a label whose text is a value the program shows (a case title, a
// date, a coordinate): a sunken or bordered label, one left without a
// caption to be filled, or one that the template names (its caption only
// holds the place of the value). A screen reader reads such a display by
// what it shows; the label beside it, or its name, only describes it.
bool shows_value(const ControlTemplate& c);

// One name per control of T, in template order. A control named in the
// template (CONTROLNAMES) takes that name; one without a caption of its own
// takes the caption on its left in the same row, else the label right above
// it, else the last label before it in the template; failing all, its kind
// and id ("List 1117"). NAMED_BY, when given, receives for each control the
// index of the label that named it, -1 for none: a label the program
// renames renames those controls too.
std::vector<std::string> control_labels(const DialogTemplate& t, std::vector<int>* named_by = nullptr);

}  // namespace velkaspor
