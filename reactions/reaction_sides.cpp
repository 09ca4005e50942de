// PARSE_REACTION: one side of a reaction read into items (factors, atoms,
// charges, symbols) and added up into counts per kind.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_model_services.h"
#include "reactions/balance_analysis.h"
#include "reactions/balance_arithmetic.h"

namespace velkaspor {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_alnum(char c) { return is_digit(c) || is_upper(c) || is_lower(c); }

// A list-directed read of one integer: the value runs from the first
// non-blank up to a blank, comma or slash.
std::optional<int> read_list_integer(std::string_view field) {
    const size_t a = field.find_first_not_of(" \t");
    if (a == std::string_view::npos) return std::nullopt;
    const size_t b = field.find_first_of(" \t,/", a);
    const std::string_view value = field.substr(a, b == std::string_view::npos ? field.size() - a : b - a);
    if (value.empty()) return std::nullopt;
    return edit::read_int(value);
}

// The symbols of the chemical elements: a species whose capitals do not
// all begin one ("ESTER", "DUMMY") is a name, not a formula.
bool is_element(std::string_view symbol) {
    static const std::set<std::string_view> elements{
        "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl",
        "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se",
        "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb",
        "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er",
        "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At",
        "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No",
        "Lr", "Rf", "Db", "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};
    return elements.count(symbol) > 0;
}

// A species written as a formula: every capital, with the small letter
// after it, is an element.
bool is_formula(std::string_view word) {
    for (size_t i = 0; i < word.size();) {
        if (!is_upper(word[i])) {
            ++i;
            continue;
        }
        const size_t n = i + 1 < word.size() && is_lower(word[i + 1]) ? 2 : 1;
        if (!is_element(word.substr(i, n))) return false;
        i += n;
    }
    return true;
}

// The reading of one side, rule by rule on the working text S.
class SideReader {
public:
    SideReader(std::string_view side, BalanceTables& tables) : s_(rtrim(side.substr(0, 500))), t_(tables) {
        t_.SIDE_ITEMS.clear();
    }

    // False when the side cannot be read; MESSAGE then holds the warning to
    // show, blank for a fault that is not reported.
    bool read(std::string& message) {
        while (!s_.empty()) {
            const char c = s_[0];
            bool ok = true;
            const bool species_start = species_start_;
            species_start_ = false;
            if (c == ' ') {
                s_.erase(0, 1);
                species_start_ = species_start;
            } else if (is_digit(c)) {
                ok = factor();
                species_start_ = true;
            } else if (is_upper(c) && species_start && !is_formula(leading_word())) {
                ok = symbol(message, true);
            } else if (is_upper(c)) {
                atom();
            } else if (c == '[') {
                ok = charge();
            } else if (c == '+') {
                add("*", 1);
                s_.erase(0, 1);
                species_start_ = true;
            } else if (is_lower(c)) {
                ok = symbol(message);
            } else {
                message = "Problem parsing: ";
                return false;
            }
            if (!ok) return false;
            s_ = rtrim(s_);
        }
        return true;
    }

private:
    void add(const std::string& name, int count) { t_.SIDE_ITEMS.push_back({name, count}); }

    // "2*OH": the factor up to the "*" (or of the whole rest when there is
    // none, so "2 OH" keeps the factor and drops the rest).
    bool factor() {
        const size_t star = s_.find('*');
        std::string field = star == std::string::npos ? s_ + " " : s_.substr(0, star);
        field = (field + ",").substr(0, std::min<size_t>(field.size() + 1, 10));
        const std::optional<int> value = read_list_integer(field);
        if (!value) return false;
        add("*", *value);
        s_ = star == std::string::npos ? std::string() : s_.substr(star + 1);
        return true;
    }

    // "Na", "H2", "H1" (a kind of its own); a "+" right after the letters
    // separates the next species.
    void atom() {
        const size_t lower = std::find_if(s_.begin(), s_.end(), is_lower) - s_.begin();
        const size_t letters = s_.size() > 1 && lower == 1 ? 2 : 1;
        std::string symbol = s_.substr(0, letters);
        s_.erase(0, letters);
        t_.LAST_ATOM_MARK = symbol;
        add(symbol, 1);
        if (!s_.empty() && is_digit(s_[0])) {
            const size_t digits = s_.size() > 1 && is_digit(s_[1]) ? 2 : 1;
            const int count = std::stoi(s_.substr(0, digits));
            s_.erase(0, digits);
            t_.SIDE_ITEMS.back().count = count;
            if (count == 1) t_.SIDE_ITEMS.back().name = symbol + "1";
        } else if (!s_.empty() && s_[0] == '+') {
            add("*", 1);
            t_.LAST_ATOM_MARK.clear();
            s_.erase(0, 1);
            species_start_ = true;
        }
    }

    // The letters and digits at the start of S.
    std::string leading_word() const {
        const size_t end = std::find_if_not(s_.begin(), s_.end(), is_alnum) - s_.begin();
        return s_.substr(0, end);
    }

    // "[+++]" is +3, "[2-]" is -1: every sign counts one unit.
    bool charge() {
        s_.erase(0, 1);
        int value = 0;
        while (!rtrim(s_).empty() && s_[0] != ']') {
            if (s_[0] == '-') --value;
            if (s_[0] == '+') ++value;
            s_.erase(0, 1);
        }
        if (rtrim(s_).empty()) return false;
        add("c", value);
        s_.erase(0, 1);
        return true;
    }

    // A user's symbol ("e", "eaq"), counted once per side; a "g" is a phase
    // mark ("O2g"). A blank LAST_ATOM_MARK (just after "OH+") reads the same
    // way, so that "OH+e[-]" and "OH + e[-]" mean one thing.
    // A species named rather than written as a formula ("ESTER") reads the
    // same way, as one item of its own, whatever its length.
    bool symbol(std::string& message, bool whole_name = false) {
        if (s_[0] == 'g' && !whole_name) {
            s_.erase(0, 1);
            return true;
        }
        const std::string head = s_.substr(0, SYMBOL_LENGTH);
        const size_t end = std::find_if_not(head.begin(), head.end(), is_alnum) - head.begin();
        const size_t consumed = whole_name ? leading_word().size() : end;
        const std::string name = rtrim(head.substr(0, end));
        auto& names = t_.SYMBOL_NAMES;
        auto found = std::find(names.begin(), names.end(), name);
        if (found == names.end()) {
            if (static_cast<int>(names.size()) >= MAX_SYMBOLS) {
                message = "Too many symbols (at most 50) in: ";
                return false;
            }
            names.push_back(name);
            t_.SYMBOL_IS_NAME.push_back(whole_name);
            found = names.end() - 1;
        }
        const std::string item = "#" + std::to_string(found - names.begin() + 1);
        const bool seen = std::any_of(t_.SIDE_ITEMS.begin(), t_.SIDE_ITEMS.end(),
                                      [&](const SideItem& i) { return i.name == item; });
        if (!seen) add(item, 1);
        s_.erase(0, consumed);
        return true;
    }

    std::string s_;
    BalanceTables& t_;
    bool species_start_ = true;  // S begins a species (after a "+", a factor or the start)
};

// Kinds the side's items would add to ATOM_KINDS.
int new_kinds(const BalanceTables& t) {
    std::set<std::string> fresh;
    for (const SideItem& item : t.SIDE_ITEMS)
        if (item.name != "*" && kind_number(item.name) == 0) fresh.insert(item.name);
    return static_cast<int>(fresh.size());
}

}  // namespace

int kind_number(const std::string& name) {
    const auto& kinds = BALANCE_TABLES.ATOM_KINDS;
    const auto found = std::find(kinds.begin(), kinds.end(), name);
    return found == kinds.end() ? 0 : static_cast<int>(found - kinds.begin()) + 1;
}

void PARSE_REACTION(const std::string& text, int /*number*/, KindCounts& counts, bool& ok) {
    BalanceTables& t = BALANCE_TABLES;
    std::string message;
    const bool read = SideReader(text, t).read(message);
    if (read && static_cast<int>(t.ATOM_KINDS.size()) + new_kinds(t) > MAX_KINDS)
        message = "Too many kinds of atoms, charges and symbols (at most 50) in: ";
    if (!read || !message.empty()) {
        ok = false;  // a failed side adds nothing
        if (!message.empty()) case_model_services().WARN(message + rtrim(text));
        return;
    }
    // The items add up, each after the factor last given.
    long long factor = 1;
    for (const SideItem& item : t.SIDE_ITEMS) {
        if (item.name == "*") {
            factor = item.count;
            continue;
        }
        int kind = kind_number(item.name);
        if (kind == 0) {
            t.ATOM_KINDS.push_back(item.name);
            kind = static_cast<int>(t.ATOM_KINDS.size());
        }
        int& count = counts[static_cast<size_t>(kind)];
        count = saturate(count + factor * item.count);
        t.LAST_ATOM_MARK = item.name;
    }
}

}  // namespace velkaspor
