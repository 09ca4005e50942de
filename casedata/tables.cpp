// Reading the tables of the tabular block: the rate table of a reaction
// (RATETAB) and the temperature programme (TABTTEMP). Both fit a cubic
// spline with end code 2 through their points.
#include <algorithm>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/free_values.h"
#include "casedata/tables.h"
#include "casedata/temperature_program.h"
#include "casedata/text_helpers.h"

namespace velkaspor {
namespace {

constexpr int END_CODE = 2;                  // every table's spline end condition
constexpr double DEFAULT_TEMPERATURE = 298.15;  // K, when the case sets none
constexpr int RATE_HEADER_LENGTH = 11;       // "TABLETEMPRE"

// Reports a table fault; RUN_ERROR_LINE is left as it stands.
void table_error(const std::string& text) { set_error(text, RUN_STRINGS.RUN_ERROR_LINE); }

// Number of table lines that exist (the count, bounded by the array).
int table_line_count() {
    const FArray<std::string>& lines = CASE_ARRAYS.TABLE_LINES;
    if (!lines.allocated()) return 0;
    return std::min(CASE_PARAMETERS.N_TABLE_LINES, lines.ubound());
}

const std::string& table_line(int i) { return CASE_ARRAYS.TABLE_LINES(i); }

// The tabular reader keeps comment lines among the tables; they belong to no
// table and are passed over wherever tables are read.
bool is_comment(const std::string& line) {
    const std::string c = COMPRESS(line);
    return !c.empty() && (c[0] == '!' || c[0] == '*');
}

bool is_header(const std::string& line) { return CEQUAL(COMPRESS(line), "TABLE"); }

// The entry lines of the table whose header is line `header`: the lines up
// to the next header or the end, comment lines left out.
std::vector<int> entry_lines(int header) {
    std::vector<int> entries;
    const int n = table_line_count();
    for (int i = header + 1; i <= n && !is_header(table_line(i)); ++i)
        if (!is_comment(table_line(i))) entries.push_back(i);
    return entries;
}

// First line after the table that starts at `header` (the next header or n+1).
int line_after_table(int header) {
    const int n = table_line_count();
    int i = header + 1;
    while (i <= n && !is_header(table_line(i))) ++i;
    return i;
}

// The reaction number of a compressed rate-table header ("TABLETEMPRE12");
// false when the text after the prefix is no integer (also when it is empty).
bool header_reaction_id(const std::string& compressed, int& id) {
    const std::string text = HEAD(compressed.substr(RATE_HEADER_LENGTH), 0, "!");
    if (text.empty()) return false;
    const auto v = edit::read_int(text);
    if (!v) return false;
    id = *v;
    return true;
}

// Finds the rate-table header of reaction `id`: 0 when there is none, -1
// after an error (every rate header is checked, and a second one for `id`
// is refused wherever it stands).
int find_rate_header(int id) {
    int found = 0;
    const int n = table_line_count();
    for (int i = 1; i <= n; ++i) {
        const std::string c = COMPRESS(table_line(i));
        if (!CEQUAL(c, "TABLETEMPRE")) continue;
        int this_id = 0;
        if (!header_reaction_id(c, this_id)) {
            set_error("TABLE ERROR: BAD REACTION ID IN TABLE TEMP HEADER", table_line(i));
            return -1;
        }
        if (this_id != id) continue;
        if (found != 0) {
            set_error("TABLE ERROR: REPEATED REACTION ID IN TABLE TEMP HEADER", table_line(i));
            return -1;
        }
        found = i;
    }
    return found;
}

void fit(int n, const FArray<double>& x, const FArray<double>& y, FArray<double>& b, FArray<double>& c,
         FArray<double>& d) {
    b.allocate(1, n);
    c.allocate(1, n);
    d.allocate(1, n);
    CSPLIN(n, x, y, END_CODE, b, c, d);
}

// Reads the temperature programme's points; false after an error.
bool read_programme(const std::vector<int>& entries, bool with_temp2) {
    TemperatureProgram& T = TEMPERATURE_PROGRAM;
    const int n = static_cast<int>(entries.size());
    T.TIME_TEMP_POINTS = n;
    T.TIME_TEMP_TIMES.allocate(1, n);
    T.TIME_TEMP_VALUES.allocate(1, n);
    T.TIME_TEMP2_POINTS = with_temp2 ? n : 0;
    if (with_temp2) T.TIME_TEMP2_VALUES.allocate(1, n);
    for (int i = 1; i <= n; ++i) {
        const std::string& line = table_line(entries[i - 1]);
        double row[3] = {0.0, 0.0, 0.0};
        if (!read_free_values(line, with_temp2 ? 3 : 2, row)) {
            set_error("TABLE ERROR: BAD RECORD:", line);
            return false;
        }
        T.TIME_TEMP_TIMES(i) = row[0];
        if (i > 1 && !(row[0] > T.TIME_TEMP_TIMES(i - 1))) {
            set_error("TABLE ERROR: TIME MUST BE INCREASING:", line);
            return false;
        }
        T.TIME_TEMP_VALUES(i) = row[1];
        if (with_temp2) T.TIME_TEMP2_VALUES(i) = row[2];
    }
    return true;
}

}  // namespace

void RATETAB(int id, int ireac) {
    FArray<ReactionRecord>& records = CASE_ARRAYS.REACTION_RECORDS;
    if (!records.allocated() || !records.in_range(ireac)) return;
    const int header = find_rate_header(id);
    if (header < 0) return;
    if (header == 0) return table_error("TABLE ERROR: TABLE TEMP HEADER NOT FOUND FOR RE:" + edit::I(id, 5));
    const std::vector<int> entries = entry_lines(header);
    const int n = static_cast<int>(entries.size());
    if (n < 2) return table_error("TABLE ERROR: THERE MUST BE AT LEAST 2 RECORDS");

    ReactionRecord& rec = records(ireac);
    rec.TEMPS.allocate(1, n);
    rec.VALUES.allocate(1, n);
    for (int i = 1; i <= n; ++i) {
        const std::string& line = table_line(entries[i - 1]);
        double row[2] = {0.0, 0.0};
        if (!read_free_values(line, 2, row)) return set_error("TABLE ERROR: BAD RECORD:", line);
        rec.TEMPS(i) = row[0];
        rec.VALUES(i) = row[1];
        if (i > 1 && !(rec.TEMPS(i) > rec.TEMPS(i - 1)))
            return set_error("TABLE ERROR: TEMPERATURE MUST BE INCREASING:", line);
    }
    fit(n, rec.TEMPS, rec.VALUES, rec.SPL_B, rec.SPL_C, rec.SPL_D);
    // Marked as a table rate only once its spline exists.
    rec.RATE_KIND = n;
}

void TABTTEMP() {
    CaseParameters& P = CASE_PARAMETERS;
    TemperatureProgram& T = TEMPERATURE_PROGRAM;
    if (!P.TABLETIMETEMP) {
        if (P.TEMP == 0.0) P.TEMP = DEFAULT_TEMPERATURE;
        return;
    }
    const int n_lines = table_line_count();
    int header = 1;
    while (header <= n_lines && !CEQUAL(COMPRESS(table_line(header)), "TABLETIMETEMP")) ++header;
    if (header > n_lines) return table_error("TABLE ERROR: TABLE TIME TEMP HEADER NOT FOUND");
    const bool with_temp2 = CEQUAL(COMPRESS(table_line(header)), "TABLETIMETEMPTEMP2");
    T.HEADER_LINE = table_line(header);

    const std::vector<int> entries = entry_lines(header);
    const int n = static_cast<int>(entries.size());
    if (n < 2) return table_error("TABLE ERROR: THERE MUST BE AT LEAST 2 RECORDS");
    // A programme that fails to read leaves none behind: its point counts
    // would otherwise describe arrays without (or with stale) coefficients.
    const bool covers = read_programme(entries, with_temp2) &&
                        T.TIME_TEMP_TIMES(1) <= P.TSTART && T.TIME_TEMP_TIMES(n) >= P.TEND;
    if (!covers) {
        T.TIME_TEMP_POINTS = 0;
        T.TIME_TEMP2_POINTS = 0;
        if (!error_pending()) table_error("TABLE ERROR: TABLE TIME TEMP HAS INCOMPLETE TIME RANGE");
        return;
    }

    fit(n, T.TIME_TEMP_TIMES, T.TIME_TEMP_VALUES, T.TIME_TEMP_B, T.TIME_TEMP_C, T.TIME_TEMP_D);
    if (with_temp2) fit(n, T.TIME_TEMP_TIMES, T.TIME_TEMP2_VALUES, T.TIME_TEMP2_B, T.TIME_TEMP2_C, T.TIME_TEMP2_D);

    // Only the first programme is used; a second one is refused.
    for (int i = line_after_table(header); i <= n_lines; ++i)
        if (CEQUAL(COMPRESS(table_line(i)), "TABLETIMETEMP"))
            return set_error("TABLE ERROR: DUPLICATE TIME TEMP TABLE", table_line(i));
}

bool programme_temperature(double t, double& temp) {
    const TemperatureProgram& T = TEMPERATURE_PROGRAM;
    const double v =
        SEVAL(T.TIME_TEMP_POINTS, t, T.TIME_TEMP_TIMES, T.TIME_TEMP_VALUES, T.TIME_TEMP_B, T.TIME_TEMP_C, T.TIME_TEMP_D);
    if (!(v > 0.0)) {
        set_error("TABLE ERROR: TEMPERATURE NOT ABOVE 0 K AT TIME =" + edit::ES(t, 12, 5) + " FROM:", T.HEADER_LINE);
        return false;
    }
    temp = v;
    return true;
}

}  // namespace velkaspor
