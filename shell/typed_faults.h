// One warning per fault typed into a number field. A check runs at every
// key; once it has warned about a text, the keys the user types on after it
// (into the text as it stands, or into what the check put back in its
// place) belong to the same fault and bring no further box. The fault ends
// when the field holds a text its check accepts, when the user leaves the
// field for another control, or when its dialog closes.
#pragma once

#include <functional>
#include <string_view>

#include "platform/dialog.h"

namespace velkaspor {

// Warns MESSAGE about the text of field ID unless it continues a fault
// already warned about. PUT_BACK, when given, then puts the field in order
// (cuts, refills or clears it), warned or not; typing on from what it left
// continues the fault.
void warn_typed_fault(Dialog& DLG, int ID, std::string_view MESSAGE, const std::function<void()>& PUT_BACK = {});
// Field ID holds a text its check accepts: the next fault is a new one.
void typed_fault_mended(Dialog& DLG, int ID);
// True while field ID holds a text its check has warned about, or one the
// user typed on after it: the user knows of its fault already.
bool field_warned(const Dialog& DLG, int ID);

}  // namespace velkaspor
