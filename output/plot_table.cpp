// The graph data and the plot table file of a run.
#include "output/plot_table.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "casedata/block_frame.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/text_helpers.h"
#include "engine/channels.h"
#include "engine/expression_evaluator.h"
#include "engine/expression_text.h"
#include "engine/refreshables.h"
#include "engine/rhs.h"
#include "engine/ui_services.h"
#include "output/report_text.h"

namespace velkaspor {

std::string PLOT_TABLE_HEADER;
std::vector<std::string> PLOT_TABLE_EXPRESSIONS;

namespace {

// Stored values smaller than this in magnitude become 0.
constexpr double SMALLEST_STORED = 1.0e-99;
// Width of one column of the plot table.
constexpr int COLUMN_WIDTH = 12;

// The name of a plot expression: its text before the first ":".
std::string expression_name(int e) { return HEAD(ETOS(CASE_ARRAYS.PLOTEXPR_EXPR(e)), 0, ":"); }

// The state and the plot derivatives at stored plot point I.
struct PlotPoint {
    double t = 0.0;
    std::vector<double> y;       // y[j-1] = variable j
    std::vector<double> derivs;  // derivs[c-1] = column c of PLOT_STEP_EXTRA
};

void load_point(int i, PlotPoint& p) {
    const CaseArrays& A = CASE_ARRAYS;
    p.t = A.PLOT_STEP_VALUES(i, 0);
    for (size_t j = 0; j < p.y.size(); ++j) p.y[j] = A.PLOT_STEP_VALUES(i, static_cast<int>(j) + 1);
    for (size_t c = 0; c < p.derivs.size(); ++c) p.derivs[c] = A.PLOT_STEP_EXTRA(i, static_cast<int>(c) + 1);
}

// Column E of GRAPH_DATA; false with the evaluator's error set.
bool evaluate_column(int e) {
    const CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    const int neq = P.N_EQUATIONS;
    PlotPoint point;
    point.y.assign(static_cast<size_t>(neq), 0.0);
    point.derivs.assign(A.PLOT_STEP_EXTRA.allocated() ? static_cast<size_t>(A.PLOT_STEP_EXTRA.extent2()) : 0, 0.0);
    std::vector<double> ydot(static_cast<size_t>(neq), 0.0);
    for (int i = 0; i <= P.N_STORED_POINTS; ++i) {
        load_point(i, point);
        // The refreshable parameters follow the state through the
        // right-hand side; only then can the expression read them.
        if (P.N_REFRESHABLES > 0) {
            evaluate_f_as_stored(A.PLOT_STEP_IRRADIATED(i), neq, point.t, point.y.data(), ydot.data());
            refresh_for_output(point.t, point.y);
        }
        double value = 0.0;
        EVALUATE(EXPR_PLOT, e, point.t, point.y, point.derivs, value);
        if (error_pending()) return false;
        CASE_ARRAYS.GRAPH_DATA(i, e) = value;
        CASE_ARRAYS.GRAPH_DATA(i, 0) = point.t;
    }
    return true;
}

bool evaluate_graph_data() {
    const int npe = CASE_PARAMETERS.N_PLOT_EXPRESSIONS;
    EngineServices& ui = engine_services();
    ui.message("Calculating Plotexpressions for Graphics");
    for (int e = 1; e <= npe; ++e) {
        ui.detail(expression_name(e));
        // The expressions fill the first three quarters of the bar.
        ui.progress(e, (4 * npe) / 3);
        if (!evaluate_column(e)) return false;
    }
    return true;
}

// A plot expression may overflow where the integration does not (EXP(1000)):
// the report names the first such point of each expression.
void report_non_finite_values() {
    const FArray2<double>& g = CASE_ARRAYS.GRAPH_DATA;
    for (int e = 1; e <= CASE_PARAMETERS.N_PLOT_EXPRESSIONS; ++e) {
        for (int i = 0; i <= CASE_PARAMETERS.N_STORED_POINTS; ++i) {
            if (std::isfinite(g(i, e))) continue;
            report_not_finite("PLOT EXPRESSION " + expression_name(e), g(i, e), g(i, 0));
            break;
        }
    }
}

void drop_tiny_values() {
    FArray2<double>& g = CASE_ARRAYS.GRAPH_DATA;
    for (int e = 1; e <= CASE_PARAMETERS.N_PLOT_EXPRESSIONS; ++e)
        for (int i = 0; i <= CASE_PARAMETERS.N_STORED_POINTS; ++i)
            if (std::fabs(g(i, e)) < SMALLEST_STORED) g(i, e) = 0.0;
}

// "#    TIME", then the name of plot expression e from column
// 18 + 12 (e - 1); each name runs on until the next one begins.
std::string heading_line() {
    std::string record = "#    TIME";
    // Each name replaces everything from its column on, so a long name is
    // cut where the next one begins.
    for (int e = 1; e <= CASE_PARAMETERS.N_PLOT_EXPRESSIONS; ++e)
        record = pad(record, 17 + COLUMN_WIDTH * (e - 1)) + expression_name(e);
    record = rtrim(record);
    CAPS(record);
    return record;
}

std::string data_row(int i) {
    std::string record;
    for (int e = 0; e <= CASE_PARAMETERS.N_PLOT_EXPRESSIONS; ++e)
        record += file_ES(CASE_ARRAYS.GRAPH_DATA(i, e), COLUMN_WIDTH, 4);
    return record;
}

void write_plot_table() {
    const CaseParameters& P = CASE_PARAMETERS;
    OutputChannel& out = RUN_FILES.plot_table;
    const int n = P.N_STORED_POINTS;
    // A case run by a name without an extension is named whole.
    const std::string& case_name = RUN_STRINGS.RUN_CASE_NAME;
    const size_t dot = P.CASE_NAME_DOT < 0 ? case_name.size() : static_cast<size_t>(P.CASE_NAME_DOT);
    out.record("#" + pad(P.COMPUTATION_DATE, 18) + " " + case_name.substr(0, dot));
    out.record(heading_line());
    engine_services().message("Saving graphics table");
    for (int i = 0; i <= n; ++i) {
        // The rows fill the last quarter of the bar.
        if (n > 0) engine_services().progress(3 * n + i, 4 * n);
        out.record(data_row(i));
    }
    CLOSECH(PLOT_TABLE_UNIT);
}

// The expressions the columns are computed for, in column order.
std::vector<std::string> column_expressions() {
    std::vector<std::string> expressions;
    for (int e = 1; e <= CASE_PARAMETERS.N_PLOT_EXPRESSIONS; ++e)
        expressions.push_back(plot_expression_meaning(ETOS(CASE_ARRAYS.PLOTEXPR_EXPR(e))));
    return expressions;
}

}  // namespace

std::string plot_expression_meaning(std::string_view line) {
    const std::string command = command_line(line);
    const size_t colon = command.find(':');
    return colon == std::string::npos ? std::string() : command.substr(colon + 1);
}

void GRAPHTAB() {
    const CaseParameters& P = CASE_PARAMETERS;
    if (P.N_PLOT_EXPRESSIONS <= 0) return;
    CASE_ARRAYS.GRAPH_DATA.allocate(0, P.N_STORED_POINTS, 0, P.N_PLOT_EXPRESSIONS, 0.0);
    PLOT_TABLE_HEADER = heading_line();
    PLOT_TABLE_EXPRESSIONS = column_expressions();
    if (!evaluate_graph_data()) return;
    report_non_finite_values();
    drop_tiny_values();
    OPENCH(PLOT_TABLE_UNIT);
    if (error_pending()) return;
    write_plot_table();
}

}  // namespace velkaspor
