// One warning per fault typed into a number field. A check runs at every
// key; once it has warned about a text, the keys the user types on after it
// (into the text as it stands, or into what the check put back in its
// place) belong to the same fault and bring no further box. The fault ends
// when the field holds a text its check accepts, when the user leaves the
// field for another control, or when its dialog closes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/dialog.h"

namespace velkaspor {

// Warns MESSAGE about the text of field ID unless it continues a fault
// already warned about. PUT_BACK, when given, then puts the field in order
// (cuts, refills or clears it), warned or not; typing on from what it left
// continues the fault.
void warn_typed_fault(Dialog& DLG, int ID, std::string_view MESSAGE, const std::function<void()>& PUT_BACK = {});
// Warns MESSAGE about the key just typed into field ID (a "-" in a field of
// a number that is never negative), as warn_typed_fault does, and takes the
// key back: the field shows what it held, with its caret and selection, so
// that the next key replaces what was selected. A text the user did not
// type is put in order by PUT_BACK instead.
void refuse_typed_key(Dialog& DLG, int ID, std::string_view MESSAGE, const std::function<void()>& PUT_BACK = {});
// Field ID holds a text its check accepts: the next fault is a new one.
void typed_fault_mended(Dialog& DLG, int ID);
// True while field ID holds a text its check has warned about, or one the
// user typed on after it: the user knows of its fault already.
bool field_warned(const Dialog& DLG, int ID);

// Names typed into fields (of species, parameters, constants). A blank
// inside a name or a "!" makes no name: the case would read it joined up
// ("A B" as AB) or cut short at the "!", which begins a comment. Either is
// told naming the field FIELD, and the text stays in the field as typed, so
// that the user can mend it.
//
// While the name in field ID is typed: a broken one is warned about once per
// fault. True when the field holds a name (or nothing).
bool check_typed_name(Dialog& DLG, int ID, std::string_view FIELD);
// When the name TEXT of field FIELD is taken (an editor's OK, a page's save):
// a broken one is warned about every time. True when TEXT is a name (or blank).
bool name_accepted(std::string_view FIELD, std::string_view TEXT);

}  // namespace velkaspor
