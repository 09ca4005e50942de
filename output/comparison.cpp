// The comparison of plot expressions with measured data files.
#include "output/comparison.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/text_helpers.h"
#include "engine/channels.h"
#include "engine/expression_text.h"
#include "output/data_file_rules.h"
#include "output/report_text.h"

namespace velkaspor {
namespace {

constexpr const char* NO_DATA_FILE = "DATA FILE COULD NOT BE RETRIEVED";
constexpr const char* NO_PLOT_EXPRESSION = "PLOT EXPRESSION COULD NOT BE RETRIEVED";
constexpr const char* BAD_DATA = "ERROR READING DATA FILE";
constexpr const char* OUT_OF_RANGE = "TIME VALUE IN DATA FILE OUT OF RANGE";

bool fail(const std::string& text, const std::string& command) {
    set_error(text, command);
    return false;
}

// An SSD command resolved: its data file (into EXPERIMENTAL_FILE_NAME) and
// the plot expression, whose values are column EXPRESSION of GRAPH_DATA.
struct Comparison {
    std::string command;
    int expression = 0;
};

// The first data-file line that begins with NAME (for example "DF1:", so
// that DF1 does not select DF10); its file name follows the line's colon.
bool find_data_file(const std::string& name) {
    const FArray<std::string>& lines = CASE_ARRAYS.DATAFILE_LINES;
    for (int l = 1; l <= CASE_PARAMETERS.N_DATAFILES && lines.in_range(l); ++l) {
        if (!CEQUAL(lines(l), name)) continue;
        RUN_STRINGS.EXPERIMENTAL_FILE_NAME = sub_from(lines(l), index_of(lines(l), ":") + 1);
        return true;
    }
    return false;
}

// The first plot expression whose text begins with NAME ("PE2:"), 0 when
// none; only an expression with a column of graph data counts.
int find_plot_expression(const std::string& name) {
    const CaseArrays& A = CASE_ARRAYS;
    for (int k = 1; k <= CASE_PARAMETERS.N_PLOT_EXPRESSIONS && A.PLOTEXPR_EXPR.in_range(k); ++k)
        if (CEQUAL(ETOS(A.PLOTEXPR_EXPR(k)), name)) return A.GRAPH_DATA.in_range(0, k) ? k : 0;
    return 0;
}

// SSD(DFn,PEm): the text before the first comma names the data file, the
// text after it up to the closing ")" (the last character) the plot
// expression.
bool resolve(Comparison& c) {
    const size_t open = c.command.find('(');
    const std::string w = open == std::string::npos ? c.command : c.command.substr(open + 1);
    const size_t comma = w.find(',');
    if (comma == std::string::npos) return fail(NO_DATA_FILE, c.command);
    std::string data_file = w.substr(0, comma) + ":";
    CAPS(data_file);
    if (!CEQUAL(data_file, "DF") || !find_data_file(data_file)) return fail(NO_DATA_FILE, c.command);

    const std::string rest = w.substr(comma + 1);
    const size_t close = rest.find(')');
    if (close == std::string::npos || static_cast<int>(close) + 1 != len_trim(rest))
        return fail(NO_PLOT_EXPRESSION, c.command);
    std::string expression = rest.substr(0, close) + ":";
    CAPS(expression);
    if (!CEQUAL(expression, "PE")) return fail(NO_PLOT_EXPRESSION, c.command);
    c.expression = find_plot_expression(expression);
    if (c.expression == 0) return fail(NO_PLOT_EXPRESSION, c.command);
    return true;
}

struct DataPoint {
    double time = 0.0;
    double value = 0.0;
    std::string beyond;  // a field written as a number beyond the range of doubles
};

enum class LineKind { end_of_data, point, unreadable, out_of_range };

// The time and the value of a data line, its first two fields once the
// separators of the file's MODE are blanks (a ";" or a tab separates in
// either mode). A field that is there but is not a number makes the line
// unreadable, also on a line too short to be a point ("END" is a fault, not
// the end of the data); a line of fewer than two numbers ends the data. A
// number too large or too small to hold (1E400) is out of range.
LineKind read_point(std::string line, SeparatorMode mode, DataPoint& point) {
    replace_separators(line, mode);
    REPLACE(line, ";\t", "  ");
    const std::vector<std::string> fields = line_fields(line);
    std::optional<double> values[2];
    for (size_t f = 0; f < std::min<size_t>(fields.size(), 2); ++f) {
        values[f] = edit::read_real(fields[f]);
        if (values[f]) continue;
        if (!edit::real_out_of_range(fields[f])) return LineKind::unreadable;
        point.beyond = fields[f];
        return LineKind::out_of_range;
    }
    if (fields.size() < 2) return LineKind::end_of_data;
    point.time = *values[0];
    point.value = *values[1];
    return LineKind::point;
}

// Plot expression K at time TD, linear between the stored points; false when
// TD lies outside the stored times.
bool value_at(int k, double td, double& y) {
    const FArray2<double>& g = CASE_ARRAYS.GRAPH_DATA;
    const int last = std::min(CASE_PARAMETERS.N_STORED_POINTS, g.ubound1());
    int r = 1;
    while (r <= last && g(r, 0) < td) ++r;
    if (r > last || g(0, 0) > td) return false;
    const double t0 = g(r - 1, 0), t1 = g(r, 0);
    // Equal stored times (a run of zero length) leave nothing to interpolate.
    const double f = t1 > t0 ? (td - t0) / (t1 - t0) : 1.0;
    y = g(r - 1, k) + (g(r, k) - g(r - 1, k)) * f;
    return true;
}

// Sum of squared deviations over the data file, which is open on the
// experimental channel. Its layout and whether its first line is a heading
// or already a point follow the rules the graphs read the file by.
bool sum_deviations(const Comparison& c, double& sum) {
    InputChannel& in = RUN_FILES.experimental;
    sum = 0.0;
    std::string first, second;
    if (!in.read_line(first)) return true;
    drop_byte_order_mark(first);
    const DataFileLayout layout = data_file_layout(in.read_line(second) ? second : first);
    // On from the line after the first; the first is the first point
    // unless it is a heading.
    std::string line;
    in.rewind();
    in.read_line(line);
    bool more = true;
    int number = 1;  // of LINE in the file
    if (is_heading_line(first, layout)) {
        more = in.read_line(line);
        ++number;
    } else {
        line = first;
    }
    for (; more; more = in.read_line(line), ++number) {
        DataPoint point;
        const LineKind kind = read_point(line, layout.mode, point);
        if (kind == LineKind::end_of_data) break;
        // Named with its file and line, as a number out of range is: the
        // user finds the line at once.
        if (kind == LineKind::unreadable)
            return fail(std::string(BAD_DATA) + " " + rtrim(RUN_STRINGS.EXPERIMENTAL_FILE_NAME) + " IN LINE " +
                            std::to_string(number) + ": " + rtrim(line),
                        c.command);
        if (kind == LineKind::out_of_range)
            return fail("NUMBER OUT OF RANGE IN LINE " + std::to_string(number) + " OF DATA FILE " +
                            rtrim(RUN_STRINGS.EXPERIMENTAL_FILE_NAME) + ": " + point.beyond,
                        c.command);
        double y = 0.0;
        if (!value_at(c.expression, point.time, y)) return fail(OUT_OF_RANGE, c.command);
        sum += (y - point.value) * (y - point.value);
    }
    return true;
}

bool compare(Comparison& c, double& sum) {
    if (!resolve(c)) return false;
    OPENCH(EXPERIMENTAL_UNIT);
    // The command is the line shown; the file and why it could not be
    // opened (missing, a name too long) go with the text.
    if (error_pending())
        return fail(RUN_STRINGS.RUN_ERROR_TEXT +
                        (RUN_STRINGS.RUN_ERROR_LINE.empty() ? std::string() : "&" + RUN_STRINGS.RUN_ERROR_LINE),
                    c.command);
    const bool ok = sum_deviations(c, sum);
    RUN_FILES.experimental.close();
    return ok;
}

void write_section_head() {
    OutputChannel& report = RUN_FILES.report;
    report.blank_line();
    report.record(" " + std::string(16, '=') + " SUM OF SQUARED DEVIATIONS " + std::string(16, '='));
    report.blank_line();
    std::string record;
    place(record, 10, "SSD COMMAND");
    place(record, 50, "SSD VALUE");
    report.record(record);
}

void write_result(const std::string& command, double sum) {
    std::string record;
    place(record, 10, sub(command, 1, 35));
    place(record, 47, result_ES(sum, 14, 7));
    RUN_FILES.report.record(record);
}

}  // namespace

void REPLACE(std::string& string, std::string_view from, std::string_view to) {
    for (char& ch : string) {
        const size_t p = from.find(ch);
        if (p == std::string_view::npos) continue;
        ch = p < to.size() ? to[p] : ' ';
    }
}

void SSDCALC() {
    const int n = CASE_PARAMETERS.N_SSD_COMMANDS;
    if (n <= 0) return;
    FArray<double>& results = CASE_ARRAYS.SSD_RESULTS;
    if (!results.in_range(1) || !results.in_range(n)) results.allocate(1, n);
    write_section_head();
    for (int i = 1; i <= n; ++i) {
        Comparison c;
        c.command = CASE_ARRAYS.SSD_LINES(i);
        double sum = 0.0;
        if (!compare(c, sum)) return;
        write_result(c.command, sum);
        results(i) = sum;
    }
}

}  // namespace velkaspor
