// Fuzz target of the engine's case reader: any bytes as a case file must give
// a case or an error message, never a crash, a hang or a sanitizer report.
// After a case is read, the temperature programme and the expressions are
// prepared as a run would, since they parse table and expression text; then
// the case is run as velkaspor-run runs it, for a few seconds at most (then
// stopped as the Stop button stops it). A run that succeeds must leave no
// value that is not finite in its results or its plot table.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/case_reader.h"
#include "casedata/run_files.h"
#include "casedata/tables.h"
#include "engine/expression_compiler.h"
#include "engine/refreshables.h"
#include "engine/ui_services.h"
#include "output/worker.h"

namespace {

std::vector<std::string> split(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

bool all_finite(const velkaspor::FArray<double>& values) {
    if (!values.allocated()) return true;
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool all_finite(const velkaspor::FArray2<double>& values) {
    if (!values.allocated()) return true;
    for (int j = values.lbound2(); j <= values.ubound2(); ++j)
        for (int i = 0; i < values.extent1(); ++i)
            if (!std::isfinite(values.column(j)[i])) return false;
    return true;
}

// The data rows of a plot table hold numbers only (the Fortran run time
// writes a value that is not finite as NaN, Infinity or Inf).
bool plot_table_finite(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#' && (line.find("NaN") != std::string::npos || line.find("Inf") != std::string::npos))
            return false;
    return true;
}

void run_and_check(const uint8_t* data, size_t size) {
    using namespace velkaspor;
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("velkaspor_fuzz_run_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "case.vkc", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                               static_cast<std::streamsize>(size));
    const fs::path before = fs::current_path();
    fs::current_path(folder);  // the solver's message file and relative save files land here
    // As the program does before every run: these outlive the last one.
    CASE_ARRAYS.GRAPH_DATA.release();
    CASE_ARRAYS.SSD_RESULTS.release();
    RUN_ACTIVE = true;
    STOP_REQUESTED = false;
    std::atomic<bool> ended{false};
    std::thread watchdog([&ended] {
        for (int i = 0; i < 300 && !ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!ended) STOP_REQUESTED = true;
    });
    const RunOutcome outcome = run_case((folder / "case.vkc").string());
    ended = true;
    watchdog.join();
    fs::current_path(before);
    if (outcome == RunOutcome::Success) {
        const CaseArrays& A = CASE_ARRAYS;
        if (!all_finite(A.OUTPUT_VALUES) || !all_finite(A.END_VALUES) || !all_finite(A.DERIV_TABLE) ||
            !all_finite(A.GRAPH_DATA) || !all_finite(A.SSD_RESULTS) || !plot_table_finite(folder / "case.tbl"))
            std::abort();  // a run that exits 0 left a value that is not finite
    }
    fs::remove_all(folder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velkaspor;
    CLEANUP();
    clear_error();
    INITGLOB();
    RUN_FILES.input.open_lines(split(data, size));
    DUDIRID();
    if (!error_pending()) TABTTEMP();
    if (!error_pending()) {
        CaseParameters& P = CASE_PARAMETERS;
        CaseArrays& A = CASE_ARRAYS;
        FArray<int> marks;
        if (P.N_PLOT_EXPRESSIONS > 0) ATOMIC(EXPR_PLOT, A.PLOTEXPR_EXPR, P.N_PLOT_EXPRESSIONS, marks);
        if (!error_pending() && P.N_EXCHANGE_EQUATIONS > 0)
            ATOMIC(EXPR_EXCHANGE, A.EXCH_EXPR, P.N_EXCHANGE_EQUATIONS, marks);
        if (!error_pending()) RPANALYS(marks);
    }
    const bool read = !error_pending();
    RUN_FILES.input.close();
    if (read) run_and_check(data, size);
    return 0;
}
