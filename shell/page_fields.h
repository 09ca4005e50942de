// The fields, check boxes and buttons of the settings pages (Irradiation,
// Integration Parameters, Output Control, Miscellaneous), the plot spin and
// the plot options of the Graphics Setup page, and the text of the
// identification editor: each event checks what the user typed, corrects or
// refuses it with a warning and keeps the related settings consistent.
#pragma once

#include "platform/dialog.h"

namespace velkaspor {

enum class FieldOutcome {
    NotAField,    // not one of these controls: the handler's fallback answers
    Done,         // the handler's common end follows
    NoCommonEnd,  // refused, or the field has the focus back
};

// The field of the Miscellaneous page naming the refreshable parameter that
// gives the conversion factor, and its name in messages.
inline constexpr int CONVERSION_NAME = 1070;
inline constexpr const char* CONVERSION_NAME_FIELD = "Refreshable name";

// One event of a page field; marks the case as changed where the event does.
FieldOutcome PAGE_FIELD_EVENT(Dialog& DLG, int ID, Event KIND);

// The digits (1071) and the line width (1085) of the Output Control page
// taken into the case within their limits; a value outside them is
// corrected with its warning and the field shows the correction. FINAL
// false while the user types: a value that may still grow is let be.
void take_digits(Dialog& PAGE, bool FINAL);
void take_line_length(Dialog& PAGE, bool FINAL);

}  // namespace velkaspor
