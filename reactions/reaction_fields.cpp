#include "reactions/reaction_fields.h"

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casedata/value_rules.h"
#include "casemodel/item_numbers.h"
#include "casemodel/line_room.h"
#include "casemodel/reader_line.h"
#include "casemodel/slot_lists.h"
#include "casemodel/ui_case_arrays.h"
#include "reactions/reaction_list.h"
#include "reactions/reaction_syntax.h"

namespace velkaspor {
namespace {

constexpr int TABLE_HEADER_WIDTH = 20;
constexpr int TABLE_LABEL_WIDTH = 10;
constexpr std::string_view LAST_CHARACTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789]";

struct RateValue {
    int control;
    const char* key;      // as written into the line
    RateItem item;        // the rule a run reads the value by
    const char* name;     // the field in messages
    const char* message;  // when the value is no number
};
constexpr RateValue RATE_VALUES[4] = {
    {FIELD_A, "A=", RateItem::A, "A", "You must fill in a proper A-value"},
    {FIELD_EA, "Ea=", RateItem::EA, "EA", "You must fill in a proper EA-value"},
    {FIELD_B, "B=", RateItem::B, "B", "You must fill in a proper B-value"},
    {FIELD_Q, "Q=", RateItem::Q, "Q", "You must fill in a proper Q-value"},
};
constexpr size_t VALUE_EA = 1, VALUE_B = 2, VALUE_Q = 3;

// A field is taken whole: a value cut to a width would be another number.
std::string value_text(std::string_view field) { return trim(field); }

std::array<std::string, 4> values_of(const ReactionFields& f) {
    return {value_text(f.a), value_text(f.ea), value_text(f.b), value_text(f.q)};
}

bool is_refreshable(std::string_view name) {
    const std::string wanted = rtrim(name);
    for (int i = 1; i <= CASE_PARAMETERS.N_REFRESHABLES; ++i)
        if (rtrim(CASE_ARRAYS.REFR_NAMES(i)) == wanted) return true;
    return false;
}

// The refreshable name of a value "<NAME".
std::string refreshable_name(std::string_view value) { return sub_from(value, 2); }

bool has_table_for(const std::string& label) {
    const UiCaseArrays& U = UI_CASE_ARRAYS;
    for (int j = 1; j <= U.N_TABLES; ++j) {
        std::string header = cut(CASE_ARRAYS.TABLE_LINES(U.TABLE_START(j)), TABLE_HEADER_WIDTH);
        CAPS(header);
        if (index_of(header, label) > 0) return true;
    }
    return false;
}

FieldCheck rejected(FieldRejection r) { return FieldCheck{std::move(r), 0, {}}; }
// A warning that puts TEXT into FIELD.
FieldRejection refused(std::string message, int field, std::string text) {
    FieldRejection r;
    r.message = std::move(message);
    r.field = field;
    r.field_text = std::move(text);
    return r;
}
// A warning that changes no field.
FieldRejection warning(std::string message) {
    FieldRejection r;
    r.message = std::move(message);
    return r;
}

// Why a run would refuse value V of field ITEM (a number, not a "<"
// reference or a table); empty when it takes it.
std::string value_refusal(const RateValue& item, const std::string& v) {
    if (!is_rate_number(v)) return item.message;
    switch (rate_value_fault(item.item, v)) {
        case ValueFault::NONE: return {};
        case ValueFault::NEGATIVE:
            return std::string("A negative ") + item.name + "-value is not allowed\rA rate constant must be 0 or more";
        default: return item.message;
    }
}

// Values a run refuses beside the others: B and EA beside a rate table,
// which gives the rate constant at every temperature itself; a heat of
// reaction when a temperature programme sets the temperature.
std::string combination_refusal(size_t i, const std::string& v, bool table) {
    if (table && (i == VALUE_EA || i == VALUE_B))
        return std::string("The ") + RATE_VALUES[i].name +
               "-value must be blank when the rate constant comes from a table\r"
               "The table gives the rate constant at every temperature";
    if (i == VALUE_Q && CASE_PARAMETERS.TABLETIMETEMP && case_number(v).value_or(0.0) != 0.0)
        return "The Q-value must be blank or 0 while the temperature comes from a table (Table time temp)\r"
               "A heat of reaction would make the temperature a result of the run";
    return {};
}

// The rate part: ";" before the first item, "," before the others.
void add_item(std::string& line, bool& first, std::string_view key, std::string_view value) {
    line += (first ? ";" : ",") + std::string(key) + std::string(value);
    first = false;
}

// The rate part as it is built. A refreshable parameter's name runs to the
// end of the line for the case reader, so "A=<NAME" goes after the other
// items.
struct RateItems {
    bool first = true;
    std::string parameter;  // the A value "<NAME", when A names one
    void end_line(std::string& line) {
        if (!parameter.empty()) add_item(line, first, "A=", parameter);
    }
};

void add_rate_item(std::string& line, RateItems& rate, const RateValue& item, const std::string& v) {
    if (item.item == RateItem::A && !v.empty() && v[0] == '<') {
        rate.parameter = v;
        return;
    }
    add_item(line, rate.first, item.key, v);
}

// The rate constant comes from the reaction's rate table: "Use table" is
// ticked, or A reads "TABLE" in any letter case.
bool uses_table(const ReactionFields& f, const std::string& a) { return f.use_table || names_table(a); }

// Adds the A item of a reaction whose rate constant comes from a table; a
// refusal when no table header names the line's reaction. A typed "TABLE"
// is kept as typed.
std::optional<FieldRejection> add_table_item(std::string& line, bool& first, const std::string& a) {
    std::string label = cut(line.substr(0, line.find(':')), TABLE_LABEL_WIDTH);
    CAPS(label);
    if (!has_table_for(label)) {
        FieldRejection r = warning("There is no table available for " + label);
        r.clear_table = true;
        return r;
    }
    add_item(line, first, "A=", names_table(a) ? a : "table");
    return std::nullopt;
}

void add_comment(std::string& line, std::string_view comment) {
    const std::string c = trim(comment);
    if (!c.empty()) line += "!" + c;
}

// A line the case file cannot hold is refused, never cut.
std::optional<FieldRejection> check_length(const std::string& line, const ReactionFields& f) {
    std::string why = line_room_refusal(line, {{"Reaction", f.reaction},
                                               {"A-value", f.a},
                                               {"EA-value", f.ea},
                                               {"B-value", f.b},
                                               {"Q-value", f.q},
                                               {"Comment", f.comment}});
    if (why.empty()) return std::nullopt;
    return warning(std::move(why));
}

// Steps 1 and 2 of a new reaction: its number, N on success.
std::optional<FieldRejection> check_number(std::string_view field, int& n) {
    const FieldRejection bad = refused("We need a proper reaction-number", FIELD_NUMBER, "*");
    const auto read = edit::read_int(first_free_format_item(cut(field, NUMBER_FIELD_WIDTH)));
    // Numbers are bounded as in a case file, so a typing slip cannot ask
    // for a list of millions of slots.
    if (!read || *read < 1 || *read > MAX_ITEM_NUMBER || is_blank(field)) return bad;
    n = *read;
    SlotLists& S = SLOT_LISTS;
    if (n > S.RE_LIST_CAPACITY) {
        REALLOCATE_RE_LIST(n + 20);
        return std::nullopt;
    }
    if (!is_blank(S.RE_LIST(n))) return refused("You must choose an unused reaction-number", FIELD_NUMBER, "*");
    return std::nullopt;
}

// Steps 5 and 6 of a new reaction: one "=" inside, a proper last character.
std::optional<FieldRejection> check_new_text(const std::string& text) {
    const std::string t = trim(text);
    const int eq = index_of(t, "=");
    if (eq <= 1 || eq != last_index_of(t, "=") || eq == static_cast<int>(t.size())) {
        FieldRejection r = warning("The reaction must contain a single \"=\" inside the text\r" + rtrim(text));
        r.focus = FIELD_REACTION;
        return r;
    }
    std::string last(1, t.back());
    CAPS(last);
    if (LAST_CHARACTERS.find(last[0]) == std::string_view::npos)
        return refused("Syntax error - illegal character \"" + std::string(1, t.back()) + "\"", FIELD_REACTION,
                       rtrim(text.substr(0, text.find_last_not_of(" "))));
    return std::nullopt;
}

}  // namespace

bool names_table(std::string_view text) {
    std::string t = trim(text);
    CAPS(t);
    return t == "TABLE";
}

bool is_rate_number(std::string_view text) {
    const std::string t = trim(text);
    if (t.empty() || t.find_first_of(" \t,") != std::string::npos) return false;
    return edit::read_real(t).has_value();
}

std::optional<ReactionFields> fields_of_entry(std::string_view entry) {
    std::string e(entry);
    for (char& c : e)
        if (c == '\t') c = ' ';
    const int pc = index_of(e, ":"), ps = index_of(e, ";"), pe = index_of(e, "!");
    if (pc < 3) return std::nullopt;
    ReactionFields f;
    f.number = sub(e, 3, pc - 1);
    if (pe > 0) {
        f.comment = trim(sub_from(e, pe + 1));
        e = e.substr(0, static_cast<size_t>(pe - 1));
    }
    std::string rate;
    if (ps > pc + 1) {
        rate = sub_from(e, ps + 1);
        f.reaction = sub(e, pc + 1, ps - 1);
    } else {
        f.reaction = sub_from(e, pc + 1);
    }
    // Unknown rate items go in front of the comment, so nothing is lost.
    auto to_comment = [&f](std::string& r) {
        f.comment = trim(rtrim(r) + " " + f.comment);
        r.clear();
    };
    rate = trim(rate);
    while (!rate.empty()) {
        const int pq = index_of(rate, "=");
        if (pq == 0) {
            to_comment(rate);
            break;
        }
        int pk = index_of(rate, ",");
        if (pk == 0) pk = len_trim(rate) + 1;
        std::string key = trim(rate.substr(0, static_cast<size_t>(pq)));
        CAPS(key);
        std::string value = sub(rate, pq + 1, pk - 1);
        if (key == "A=") {
            // A refreshable parameter's name ("<KRATE") is compared exactly,
            // so it keeps its letters as written; so does "TABLE".
            if (trim(value).rfind('<', 0) != 0 && !names_table(value)) LOWCASE(value);
            f.use_table = names_table(value);
            f.a = value;
        } else if (key == "EA=") {
            f.ea = value;
        } else if (key == "B=") {
            f.b = value;
        } else if (key == "Q=") {
            f.q = value;
        } else {
            to_comment(rate);
            break;
        }
        rate = trim(sub_from(rate, pk + 1));
    }
    return f;
}

RestoreValues restore_values(const ReactionFields& f) {
    RestoreValues r;
    const auto v = values_of(f);
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = value_refusal(RATE_VALUES[i], v[i]).empty() ? v[i] : std::string();
    return r;
}

FieldCheck check_new_reaction(const ReactionFields& f) {
    int n = 0;
    if (auto r = check_number(f.number, n)) return rejected(*r);
    const std::string text = rtrim(f.reaction);
    if (is_blank(text)) {
        FieldRejection r = warning("Nothing added");
        r.ends_command = true;
        return rejected(r);
    }
    if (auto r = check_new_text(text)) return rejected(*r);
    std::string line = "Re" + std::to_string(n) + ":" + trim(text);
    const auto values = values_of(f);
    RateItems rate;
    for (size_t i = 0; i < 4; ++i) {
        const std::string& v = values[i];
        const RateValue& item = RATE_VALUES[i];
        if (i > 0 && v.empty()) continue;
        if (i == 0 && uses_table(f, v)) {
            if (auto r = add_table_item(line, rate.first, v)) return rejected(*r);
            continue;
        }
        if (i == 0 && !v.empty() && v[0] == '<') {
            if (!is_refreshable(refreshable_name(v)))
                return rejected(warning("The refreshable \"" + rtrim(refreshable_name(v)) + "\" is not defined"));
        } else if (std::string why = value_refusal(item, v); !why.empty()) {
            FieldRejection r = refused(why, item.control, "");
            r.focus = item.control;
            return rejected(r);
        }
        if (std::string why = combination_refusal(i, v, uses_table(f, values[0])); !why.empty()) {
            FieldRejection r = refused(why, item.control, "");
            r.focus = item.control;
            return rejected(r);
        }
        add_rate_item(line, rate, item, v);
    }
    rate.end_line(line);
    add_comment(line, f.comment);
    if (auto r = check_length(line, f)) return rejected(*r);
    return FieldCheck{std::nullopt, n, line};
}

FieldCheck check_edited_reaction(const ReactionFields& f, int n, const RestoreValues& restore) {
    const std::string text = rtrim(f.reaction);
    std::string line = "Re" + std::to_string(n) + ":" + trim(text);
    if (is_blank(text)) return rejected(warning("The reaction may not be empty"));
    std::string rest;
    if (CHECK_REACTION(text, rest))
        return rejected(warning("Syntax error in the reaction:\r" + rtrim(line) + "\r- at: " + rtrim(rest)));
    const auto values = values_of(f);
    RateItems rate;
    for (size_t i = 0; i < 4; ++i) {
        const std::string& v = values[i];
        const RateValue& item = RATE_VALUES[i];
        if (i == 0 && uses_table(f, v)) {
            if (auto r = add_table_item(line, rate.first, v)) return rejected(*r);
            continue;
        }
        // The engine needs a rate constant, and a rate part without A would
        // glue the next value onto the reaction text.
        if (v.empty() && i > 0) continue;
        // Only the rate constant may be a refreshable parameter: a run
        // reads EA, B and Q as numbers.
        if (i == 0 && !v.empty() && v[0] == '<') {
            if (!is_refreshable(refreshable_name(v)))
                return rejected(refused("You must specify a known refreshable parameter", item.control, ""));
        } else if (!v.empty() && v[0] == '<') {
            return rejected(refused(std::string(item.message) + "\rOnly A may name a refreshable parameter",
                                    item.control, restore[i]));
        } else if (std::string why = value_refusal(item, v); !why.empty()) {
            return rejected(refused(why, item.control, restore[i]));
        }
        if (std::string why = combination_refusal(i, v, uses_table(f, values[0])); !why.empty())
            return rejected(refused(why, item.control, ""));
        add_rate_item(line, rate, item, v);
    }
    rate.end_line(line);
    add_comment(line, f.comment);
    if (auto r = check_length(line, f)) return rejected(*r);
    return FieldCheck{std::nullopt, n, line};
}

}  // namespace velkaspor
