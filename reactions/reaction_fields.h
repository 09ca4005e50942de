// The fields of the reactions editor and the reaction line they make: the
// splitting of a listed reaction into number, reaction text, rate values and
// comment, and the checks that turn the fields back into a line. Field
// rules differ between a new reaction (add and insert) and an edited one.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velkaspor {

// Controls of the reactions editor dialog.
enum ReactionEditorControl {
    REACTIONS_EDITOR_DIALOG = 113,
    FIELD_NUMBER = 1080,
    SPIN_NUMBER = 1246,
    FIELD_REACTION = 1074,
    FIELD_A = 1075,
    CHECK_USE_TABLE = 1235,
    FIELD_EA = 1076,
    FIELD_B = 1077,
    FIELD_Q = 1078,
    FIELD_COMMENT = 1079,
    BUTTON_FIRST_FREE = 3,
    BUTTON_DISABLE = 4,
};

// Width in which the dialog reads the reaction number. The other fields are
// read whole; a line longer than a case line is refused.
inline constexpr int NUMBER_FIELD_WIDTH = 12;

struct ReactionFields {
    std::string number, reaction, a, ea, b, q, comment;
    bool use_table = false;
};

// A refused field: the warning, and what becomes of the dialog before it
// runs again (or that the command ends).
struct FieldRejection {
    std::string message;
    int field = 0;                          // control whose text changes, 0 none
    std::string field_text;                 // its new text
    int focus = 0;                          // new focus field, 0 unchanged
    bool clear_table = false;               // "Use table" is cleared
    bool ends_command = false;              // nothing is stored, the dialog closes
};

// What a check of the fields gives: a rejection, or the line of reaction
// NUMBER.
struct FieldCheck {
    std::optional<FieldRejection> rejection;
    int number = 0;
    std::string line;
};

// The values of A, Ea, B and Q to put back into a refused field.
using RestoreValues = std::array<std::string, 4>;

// Splits a list entry (tabs allowed) into the editor's fields; nullopt
// when the entry has no ":" at position 3 or later.
std::optional<ReactionFields> fields_of_entry(std::string_view entry);
// The restore values of the fields as opened: each kept when it is a number.
RestoreValues restore_values(const ReactionFields& f);

// A new reaction: the number typed (grown into RE_LIST when beyond its
// capacity), the reaction text, a required A and optional Ea, B, Q.
FieldCheck check_new_reaction(const ReactionFields& f);
// An edited reaction N: the syntax check, the table or the values.
FieldCheck check_edited_reaction(const ReactionFields& f, int n, const RestoreValues& restore);

// True when TEXT is "TABLE" in any letter case, blanks around it allowed:
// the rate constant comes from the reaction's rate table.
bool names_table(std::string_view text);

// True when TEXT (left-adjusted, without trailing blanks) is a number
// as a value of the rate part: no blank and no comma inside.
bool is_rate_number(std::string_view text);

}  // namespace velkaspor
