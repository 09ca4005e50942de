/*
 * Builds, for each kind of case line, a small case file that holds that line with a 200-character
 * comment and its value padded to 40 characters, and checks that a saved case gives the line back.
 * line_kinds lists the kinds. line_under_test fills the "@" with written_in_40 and adds
 * kind_comment. case_text merges the base lines, the kind's context and the line under test block
 * by block in BLOCK_ORDER, and closes with "$End data". line_kept finds the line in a saved text
 * through key_of and same_block, then compares its data through items_of and its comment through
 * comment_of; same_lines applies the same comparison to every line of a whole expected text, in
 * order.
 */
#include "line_kinds.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <variant>

namespace velkaspor::testing {
namespace {

// The blocks in the order the case writer writes them.
constexpr std::array<const char*, 12> BLOCK_ORDER = {
    "$Chemical reactions",    "$Concentrations", "$Integration",         "$Output control",
    "$Irradiation",           "$Symbolic constants", "$Exchange equations", "$Refreshable parameters",
    "$Isotopes",              "$Graphics",       "$Miscellaneous",        "$Tabular data"};

// What every case holds: species for the lines that name one, a refreshable
// parameter, a symbolic constant and two isotopes.
const std::vector<std::pair<const char*, const char*>>& base_lines() {
    // Built once on the first call, so the reference returned stays valid. Every case gets these
    // lines: RE1 brings the species OH and H2O2 that lines such as PRINTONLY(OH,H2O2) name, <KC is
    // what A=<KC and PRINTONLY_RP(KC) name, and NR1 brings CO60 for ACTIVITY and DOSERATEG.
    static const std::vector<std::pair<const char*, const char*>> lines = {
        {"$Chemical reactions", "RE1: OH + OH = H2O2 ; A=5.5E9"},
        {"$Refreshable parameters", "<KC = 2.0"},
        {"$Isotopes", "NR1: CO60 = NI60 ; k=4.17E-9"},
    };
    return lines;
}

// Context lines shared by several kinds.
const std::pair<const char*, const char*> END_TIME{"$Integration", "TEND=1.0E+01"};
// Each irradiation kind takes as context the pulse lines other than the one it tests, so its own
// setting is never given twice; "number of pulses", for one, takes TRAIN but not ONE_PULSE.
const std::pair<const char*, const char*> ONE_PULSE_DOSE{"$Irradiation", "TOTALDOSE=1.0"};
const std::pair<const char*, const char*> ONE_PULSE{"$Irradiation", "NRR=1"};
const std::pair<const char*, const char*> PULSE_LENGTH{"$Irradiation", "RADTIME=1.0E-3"};
const std::pair<const char*, const char*> TWO_PULSES{"$Irradiation", "NRR=2"};
const std::pair<const char*, const char*> TRAIN{"$Irradiation", "TTRAIN=1.0"};
// The reaction whose rate the table "TABLE TEMP RE2" gives; the rate-table kinds need it beside
// the table.
const std::pair<const char*, const char*> TABLE_REACTION{"$Chemical reactions", "RE2: H + OH = H2O ; A=TABLE"};
const std::pair<const char*, const char*> RATE_TABLE{"$Tabular data", "TABLE TEMP RE2"};
const std::pair<const char*, const char*> RATE_ROW_1{"$Tabular data", "280.0 1.0E9"};
const std::pair<const char*, const char*> RATE_ROW_2{"$Tabular data", "300.0 2.0E9"};
// TIME_TABLE under $Tabular data and PROGRAMME under $Miscellaneous have the same text, and a
// temperature-programme kind needs both of them, less the one it tests.
const std::pair<const char*, const char*> TIME_TABLE{"$Tabular data", "TABLE TIME TEMP"};
const std::pair<const char*, const char*> TIME_ROW_1{"$Tabular data", "0.0 300.0"};
const std::pair<const char*, const char*> TIME_ROW_2{"$Tabular data", "20.0 310.0"};
const std::pair<const char*, const char*> PROGRAMME{"$Miscellaneous", "TABLE TIME TEMP"};
// PE1 and DF1 are the names that the PLOT and SSD kinds refer to.
const std::pair<const char*, const char*> PLOT_EXPRESSION{"$Graphics", "PE1: OH"};
const std::pair<const char*, const char*> DATA_FILE_LINE{"$Graphics", "DF1: \"data.csv\""};

// Goes through unsigned char because std::toupper takes only values of unsigned char or EOF.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Drops only spaces and tabs; any other character, a '\r' included, stays.
std::string compressed(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\t') out += c;
    return out;
}

// An all-blank or empty string gives "". For example, "  ab \t" gives "ab".
std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Without a '!', find gives npos and substr keeps the whole line. A '!' inside quotes also ends
// the data.
std::string before_comment(const std::string& line) { return line.substr(0, line.find('!')); }

// The text after the first '!', trimmed. A line with a bare "!" therefore has the same comment as
// a line without one: "".
std::string comment_of(const std::string& line) {
    const size_t bang = line.find('!');
    return bang == std::string::npos ? std::string() : trimmed(line.substr(bang + 1));
}

// The text of a line as the items the engine tells apart: numbers (as the
// doubles they give) and the text between them (blanks and letter case
// aside).
using Item = std::variant<std::string, double>;

// Blanks are skipped, so text on both sides of a blank joins into one item. For example, "a =
// 7.0E9, b=1" gives {"A=", 7.0e9, ",B=", 1.0}. A sign is text, so "EPS=-1.0E-6" gives {"EPS=-",
// 1.0e-6}. "7.0E+09" and the same value padded with zeros both give the double 7.0e9, so they
// compare equal.
std::vector<Item> items_of(const std::string& data) {
    const std::string text = upper(data);
    std::vector<Item> items;
    size_t i = 0;
    // Past the end it gives false, which bounds every scan below.
    const auto digit = [&](size_t k) { return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])); };
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (digit(i) || (c == '.' && digit(i + 1))) {
            const size_t start = i;
            while (digit(i)) ++i;
            if (i < text.size() && text[i] == '.') ++i;
            while (digit(i)) ++i;
            // The E is taken only when a digit follows it, after an optional sign. Otherwise i
            // stays on the E and it becomes text: "1E" gives {1.0, "E"}.
            if (i < text.size() && text[i] == 'E') {
                size_t e = i + 1;
                if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
                if (digit(e)) {
                    i = e;
                    while (digit(i)) ++i;
                }
            }
            // The span holds only digits, one '.', and at most one E with its sign, so strtod
            // reads all of it.
            items.emplace_back(std::strtod(text.substr(start, i - start).c_str(), nullptr));
        } else {
            // A new text item opens only after a number or at the start; otherwise the character
            // joins the last text item.
            if (items.empty() || !std::holds_alternative<std::string>(items.back())) items.emplace_back(std::string());
            std::get<std::string>(items.back()) += c;
            ++i;
        }
    }
    return items;
}

// The start of the line that finds it among the lines of its block: its
// text up to the first "=" or ":", or the whole of it.
std::string key_of(const LineKind& kind) {
    // Drops the comment and blanks, upper-cases the text, then cuts at the '@' so the value never
    // becomes part of the key.
    std::string text = upper(compressed(before_comment(kind.line)));
    text = text.substr(0, text.find('@'));
    // The key keeps its "=" or ":". "RE2: H + OH = H2O ; A=@" gives "RE2:", "CON(OH)=@" gives
    // "CON(OH)=", "DIFFEQ" stays "DIFFEQ", and "310.0 @" gives "310.0".
    const size_t end = text.find_first_of("=:");
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

// Headers match on their first 8 characters, ignoring blanks and case: "$Chemical reactions" and
// "$CHEMICAL" both give "$CHEMICA". The empty header used before the first block matches no block.
bool same_block(const std::string& header, const std::string& block) {
    return upper(compressed(header)).substr(0, 8) == upper(compressed(block)).substr(0, 8);
}

}  // namespace

const std::vector<LineKind>& line_kinds() {
    // Built once. Kinds with an empty value have no "@" and are written as they stand. Some kinds
    // share a line and differ only in value, such as the two TEMP kinds and the two EPS kinds.
    static const std::vector<LineKind> kinds = {
        // Reactions with each of their rate items.
        {"rate constant", "$Chemical reactions", "RE2: H + OH = H2O ; A=@", "7.0E+09"},
        {"temperature exponent", "$Chemical reactions", "RE2: H + OH = H2O ; A=7.0E9, B=@", "1.5E-01"},
        {"activation energy", "$Chemical reactions", "RE2: H + OH = H2O ; A=7.0E9, EA=@", "1.2E+04"},
        {"heat of reaction", "$Chemical reactions", "RE2: H + OH = H2O ; A=7.0E9, Q=@", "2.5E+01",
         {{"$Miscellaneous", "HCV(H2O)=75.0"}}},
        {"rate from a table", "$Chemical reactions", "RE2: H + OH = H2O ; A=TABLE", "",
         {RATE_TABLE, RATE_ROW_1, RATE_ROW_2}},
        {"rate from a refreshable parameter", "$Chemical reactions", "RE2: H + OH = H2O ; A=<KC", ""},
        {"start concentration", "$Concentrations", "CON(OH)=@", "1.0E-03"},
        {"start concentration of a symbolic constant", "$Concentrations", "CON(OH)=#K", "",
         {{"$Symbolic constants", "#K=2.0"}}},
        // Integration.
        {"start time", "$Integration", "TSTART=@", "1.0E-03", {END_TIME}},
        {"end time", "$Integration", "TEND=@", "2.0E+01"},
        {"first step", "$Integration", "FSTSTP=@", "1.0E-09"},
        {"accuracy", "$Integration", "EPS=@", "1.0E-06"},
        // A setting at its default, which a save leaves out without a comment.
        {"accuracy at its default", "$Integration", "EPS=@", "1.0E-05"},
        {"largest step", "$Integration", "HMAX=@", "5.0E-01"},
        {"Jacobian type", "$Integration", "JT=@", "2"},
        // Output control.
        {"prints", "$Output control", "PRINTS=@", "10", {END_TIME}},
        {"irradiation prints", "$Output control", "RADPRS=@", "2",
         {END_TIME, {"$Output control", "PRINTS=10"}, ONE_PULSE_DOSE, ONE_PULSE, PULSE_LENGTH}},
        {"differential equations", "$Output control", "DIFFEQ", ""},
        {"solver messages", "$Output control", "MATHINFO", ""},
        {"digits", "$Output control", "DIG=@", "8"},
        {"line width", "$Output control", "LINELE=@", "100"},
        {"save file", "$Output control", "SAVE final.sav", ""},
        {"derivatives", "$Output control", "DERIVATIVE(OH,H2O2)", ""},
        {"printed species", "$Output control", "PRINTONLY(OH,H2O2)", ""},
        {"printed refreshable parameters", "$Output control", "PRINTONLY_RP(KC)", ""},
        // Irradiation.
        {"primary yield", "$Irradiation", "G(OH)=@", "2.7E+00", {END_TIME, ONE_PULSE_DOSE, ONE_PULSE, PULSE_LENGTH}},
        {"total dose", "$Irradiation", "TOTALDOSE=@", "1.5E+01", {END_TIME, ONE_PULSE, PULSE_LENGTH}},
        {"number of pulses", "$Irradiation", "NRR=@", "2", {END_TIME, ONE_PULSE_DOSE, TRAIN, PULSE_LENGTH}},
        {"pulse train", "$Irradiation", "TTRAIN=@", "1.0E+00", {END_TIME, ONE_PULSE_DOSE, TWO_PULSES, PULSE_LENGTH}},
        {"pulse length", "$Irradiation", "RADTIME=@", "1.0E-03", {END_TIME, ONE_PULSE_DOSE, TWO_PULSES, TRAIN}},
        // Symbolic constants, exchange equations, refreshable parameters.
        {"symbolic constant", "$Symbolic constants", "#K=@", "2.5E+10"},
        {"exchange equation", "$Exchange equations", "D(X)/DT= -@*X", "1.0E-01"},
        {"refreshable parameter", "$Refreshable parameters", "<KD = @*KC", "3.0E+00"},
        // Isotopes.
        {"nuclear reaction", "$Isotopes", "NR2: U238 = TH234 ; k=@", "4.9E-18"},
        {"activity", "$Isotopes", "ACTIVITY(CO60)=@", "1.0E+06"},
        {"isotope yield", "$Isotopes", "GG(OH)=@", "2.7E+00"},
        {"isotope yield of a refreshable parameter", "$Isotopes", "GA(OH)=<KC", ""},
        {"decay print", "$Isotopes", "DECAYPRINT", ""},
        {"dose rate", "$Isotopes", "DOSERATEG(CO60)", ""},
        // Graphics.
        {"plot expression", "$Graphics", "PE1: OH*@", "2.0E+00"},
        {"data file", "$Graphics", "DF1: \"data.csv\"", ""},
        {"plot command", "$Graphics", "PLOT(TIME;PE1:YLOG)", "", {PLOT_EXPRESSION}},
        {"comparison", "$Graphics", "SSD(DF1,PE1)", "", {PLOT_EXPRESSION, DATA_FILE_LINE}},
        {"plot steps", "$Graphics", "MAXPLOTSTEPS=@", "500"},
        // Miscellaneous.
        {"temperature", "$Miscellaneous", "TEMP=@", "3.0E+02"},
        {"standard temperature", "$Miscellaneous", "TEMP=@", "2.9815E+02"},
        {"gas constant", "$Miscellaneous", "R=@", "8.314E+00"},
        {"conversion factor", "$Miscellaneous", "CONVERT=@", "1.0364268652044064E-07"},
        // A name of 24 characters, the longest the engine takes.
        {"conversion factor of a refreshable parameter", "$Miscellaneous", "CONVERT=<KCONVERSIONFROMDOSERATEX", "",
         {{"$Refreshable parameters", "<KCONVERSIONFROMDOSERATEX = 1.0E-7"}}},
        {"dose unit", "$Miscellaneous", "DOSEUNIT=G", ""},
        {"heat capacity", "$Miscellaneous", "HCV(OH)=@", "7.5E+01"},
        {"ionic strength", "$Miscellaneous", "IONIC", "",
         {{"$Chemical reactions", "RE3: H[+] + OH[-] = H2O ; A=1.4E11"}}},
        {"negative test", "$Miscellaneous", "NEGTEST", ""},
        {"unbalanced system", "$Miscellaneous", "UNBAL", ""},
        {"maximum concentrations", "$Miscellaneous", "MAXCON(OH,H2O2)", ""},
        {"temperature programme", "$Miscellaneous", "TABLE TIME TEMP", "", {TIME_TABLE, TIME_ROW_1, TIME_ROW_2}},
        // Tables.
        {"rate table header", "$Tabular data", "TABLE TEMP RE2", "", {TABLE_REACTION, RATE_ROW_1, RATE_ROW_2}},
        {"rate table row", "$Tabular data", "310.0 @", "1.5E+09", {TABLE_REACTION, RATE_TABLE, RATE_ROW_1, RATE_ROW_2}},
        {"temperature programme header", "$Tabular data", "TABLE TIME TEMP", "", {PROGRAMME, TIME_ROW_1, TIME_ROW_2}},
        {"temperature programme row", "$Tabular data", "30.0 @", "3.05E+02",
         {PROGRAMME, TIME_TABLE, TIME_ROW_1, TIME_ROW_2}},
    };
    return kinds;
}

const std::string& kind_comment() {
    // Starts from a text with the signs ",", ":", "(", "=", ";", "<", "#" and "&", repeats " and
    // so on" until the text is at least 200 characters long, then cuts it to exactly 200.
    static const std::string comment = [] {
        std::string text = "a note: 1,2 (x=y); see <KC> & #K;";
        while (text.size() < 200) text += " and so on";
        return text.substr(0, 200);
    }();
    return comment;
}

// The value must be at most 40 characters long, since the padding is 40 minus its size. An integer
// gets zeros in front: "10" becomes 38 zeros then "10". A real gets its zeros at the end of the
// mantissa: "7.0E+09" becomes "7.0", then 33 zeros, then "E+09".
std::string written_in_40(const std::string& value) {
    constexpr size_t WIDTH = 40;
    const size_t e = value.find('E');
    if (e == std::string::npos && value.find('.') == std::string::npos)
        return std::string(WIDTH - value.size(), '0') + value;
    // Without an E, the substr reaching npos keeps the whole value as the mantissa and the
    // exponent is empty: "2.0" becomes "2.0" followed by 37 zeros.
    const std::string mantissa = value.substr(0, e), exponent = e == std::string::npos ? "" : value.substr(e);
    return mantissa + std::string(WIDTH - value.size(), '0') + exponent;
}

std::string line_under_test(const LineKind& kind) {
    std::string line = kind.line;
    // Only the first "@" is replaced; a kind without one keeps its text. The comment is always
    // added after " ! ".
    if (const size_t at = line.find('@'); at != std::string::npos) line.replace(at, 1, written_in_40(kind.value));
    return line + " ! " + kind_comment();
}

std::string case_text(const LineKind& kind) {
    std::ostringstream out;
    // Within each block the base lines come first, then the kind's context, then the line under
    // test. A block that ends up with no lines is not written.
    for (const char* block : BLOCK_ORDER) {
        std::vector<std::string> lines;
        for (const auto& [b, l] : base_lines())
            if (std::string(b) == block) lines.emplace_back(l);
        for (const auto& [b, l] : kind.context)
            if (std::string(b) == block) lines.emplace_back(l);
        // The line follows the other lines of its block; a table's header
        // comes before its rows.
        if (std::string(kind.block) == block) {
            // Only a "TABLE" line under $Tabular data goes to the front, ahead of the rows its
            // context brings. A row under test goes last, after its table's header and rows.
            const bool header = std::string(block) == "$Tabular data" && std::string(kind.line).starts_with("TABLE");
            lines.insert(header ? lines.begin() : lines.end(), line_under_test(kind));
        }
        if (lines.empty()) continue;
        out << "\n" << block << "\n";
        for (const std::string& l : lines) out << l << "\n";
    }
    // The case ends with "$End data" after the last written block.
    out << "$End data\n";
    return out.str();
}

std::string line_kept(const LineKind& kind, const std::string& saved) {
    const std::string key = key_of(kind);
    std::istringstream in(saved);
    std::string line, block;
    std::string found;
    while (std::getline(in, line)) {
        // Drops the '\r' of a CRLF line, so the key and the header still match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only a '$' in the first column starts a block; every other line belongs to the last
        // header seen.
        if (!line.empty() && line[0] == '$') block = line;
        else if (same_block(block, kind.block) && upper(compressed(line)).rfind(key, 0) == 0) found = line;
    }
    if (found.empty()) return "no line " + key + " under " + kind.block + " in the saved case";
    const std::string original = line_under_test(kind);
    // The data parts must give equal items: the same text, ignoring blanks and case, and the same
    // numbers as doubles.
    if (items_of(before_comment(found)) != items_of(before_comment(original)))
        return "saved as \"" + found + "\", read as \"" + original + "\"";
    // The comment must come back whole: all 200 characters, compared after trimming.
    if (comment_of(found) != kind_comment()) return "comment lost: \"" + found + "\"";
    return {};
}

std::string same_lines(const std::string& expected, const std::string& saved) {
    const auto lines = [](const std::string& text) {
        std::vector<std::string> v;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Blank and all-blank lines are dropped from both texts before the comparison.
            if (!trimmed(line).empty()) v.push_back(line);
        }
        return v;
    };
    const auto same = [](const std::string& a, const std::string& b) {
        return items_of(before_comment(a)) == items_of(before_comment(b)) && comment_of(a) == comment_of(b);
    };
    const std::vector<std::string> was = lines(expected), now = lines(saved);
    // A greedy in-order search: each expected line takes the first matching saved line at or after
    // at. Against expected [A,B], the saved [A,X,B] passes with X skipped; the saved [B,A] finds A
    // at index 1, then fails on B. An empty expected text always passes.
    size_t at = 0;
    for (const std::string& line : was) {
        while (at < now.size() && !same(line, now[at])) ++at;
        if (at == now.size()) return "not given back: \"" + line + "\"";
        ++at;
    }
    return {};
}

}  // namespace velkaspor::testing
