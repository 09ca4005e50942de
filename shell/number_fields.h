// Numbers in the edit fields of dialogs: shown with an edit layout, read back
// from the typed text, and checked while the user types.
//
// Layouts are "(esW.D)" or "(fW.D)" in either letter case: scientific with
// one digit before the point, or fixed point, right-justified in W
// characters (W asterisks when the value does not fit). The value routines
// never warn; the checks warn in the warning box and put the field in order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog.h"

namespace velkaspor {

// Value of the symbolic constant being edited, set by its editor before the
// editor dialog (150) runs; the check puts it back into a spoiled field.
extern double EDITED_SYMBOL_VALUE;

// VALUE as an integer of the fewest digits, set into field ID; the field
// remembers VALUE (see shown_value).
void DLGSETIVALUE(Dialog& DLG, int ID, int VALUE);
// Field ID read as one integer (a blank field 0); nullopt when the get
// fails or the text is not one integer ("1 2").
std::optional<int> DLGGETIVALUE(const Dialog& DLG, int ID);
// VALUE with FORMAT (W at most 20), zeros at the end of its decimals
// removed, left-adjusted, into field ID; false for a bad layout or a failed set.
bool DLGSETREAL(Dialog& DLG, int ID, std::string_view FORMAT, float VALUE);
// VALUE with FORMAT (W at most 24), left-adjusted, zeros kept. The field
// remembers VALUE behind the text (see show_real).
bool DLGSETREAL8(Dialog& DLG, int ID, std::string_view FORMAT, double VALUE);
// Sets field ID to TEXT, the shown form of VALUE, and remembers VALUE: as
// long as the field holds that text and the user has not typed into it,
// reading it back gives VALUE to the last digit, not the digits shown.
bool show_real(Dialog& DLG, int ID, std::string_view TEXT, double VALUE);
// The value the program last showed in field ID, whatever the field holds
// now (the value from before the user's typing); nullopt when it showed none.
std::optional<double> shown_value(const Dialog& DLG, int ID);
// True while field ID holds the text the program last showed in it and the
// user has not typed into it since.
bool field_as_shown(const Dialog& DLG, int ID);
// Puts the text the program last showed in field ID back, with the value
// behind it: the field as it was before the user's typing. False when the
// program showed nothing there.
bool show_again(Dialog& DLG, int ID);
// Field ID read as one decimal number (a blank field 0).
std::optional<float> DLGGETREAL(const Dialog& DLG, int ID);
// Field ID read as a double: the value the program showed in it while its
// text is unchanged (show_real); a blank field becomes "0.0" and 0; a text
// beginning with T gives -1 and false; otherwise the text read as one
// number at full precision ("1,5" and "1 2" are no number). VALUE is in and
// out: a text that does not read leaves it as it was.
bool DLGGETREAL8(Dialog& DLG, int ID, double& VALUE);

// Removes the zeros at the end of the decimals of a number text ("2.00" to
// "2.", "10.50" to "10.5"); the point stays, an exponent is left alone.
void FIX_DOT_ZERO(std::string& TEXT);
// Removes every zero right before an E ("1.23000E+02" to "1.23E+02").
void NICE_VALUE(std::string& TEXT);

// The live check of number field ID of DLG while typed (FINAL false) or when
// done (FINAL true). OK false tells the caller not to store the field.
void CHECK_VALUE(Dialog& DLG, int ID, bool FINAL, bool& OK);
// As CHECK_VALUE for fields that take no negative number: a leading minus
// is warned about and taken back (the field as before the key).
void CHECK_VALUE_P(Dialog& DLG, int ID, bool FINAL, bool& OK);
// A text that is no number yet but may become one as the user types on:
// ".", a sign, "+.", an exponent letter or its sign after a number ("1.5e-").
bool number_being_typed(std::string_view TEXT);
// The real-number part of the check: TEXT gets the left-adjusted field; a
// text that is neither a number nor one being typed is warned about, and
// with REFRESH every page is refilled from the case data.
void CHECK_REAL(Dialog& DLG, int ID, std::string& TEXT, bool REFRESH);

// The text of VALUE with FORMAT, as it stands in the field before it is
// adjusted; nullopt for a layout that is not "(esW.D)" or "(fW.D)" with
// W at most MAX_WIDTH.
std::optional<std::string> format_real(std::string_view FORMAT, double VALUE, int MAX_WIDTH);
// The first item of TEXT read in free form (it ends at a blank, comma or
// slash): a real with E or D exponent, or an integer.
std::optional<double> first_free_real(std::string_view TEXT);
std::optional<int> first_free_int(std::string_view TEXT);
// TEXT, blanks around it aside, read as exactly one number: nullopt for a
// blank text and for one that holds more than a number ("1,5", "1 2").
std::optional<double> whole_real(std::string_view TEXT);
std::optional<int> whole_int(std::string_view TEXT);

}  // namespace velkaspor
