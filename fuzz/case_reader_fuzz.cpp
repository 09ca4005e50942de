// Fuzz target of the engine's case reader: any bytes as a case file must give
// a case or an error message, never a crash, a hang or a sanitizer report.
// After a case is read, the temperature programme and the expressions are
// prepared as a run would, since they parse table and expression text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/case_reader.h"
#include "casedata/run_files.h"
#include "casedata/tables.h"
#include "engine/expression_compiler.h"
#include "engine/refreshables.h"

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
    RUN_FILES.input.close();
    return 0;
}
