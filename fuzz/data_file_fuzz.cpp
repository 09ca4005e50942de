// Fuzz target of the data-file reader of the comparison with measured data
// (SSD(DFn,PEm)): any bytes as a data file must give a sum or the designed
// message, never a crash, a hang or a sanitizer report. The plot expression
// is a fixed curve of five stored points.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/text_helpers.h"
#include "output/comparison.h"

namespace {

const std::string& data_path() {
    static const std::string path = "/tmp/velkaspor-fuzz-data-" + std::to_string(::getpid()) + ".csv";
    return path;
}

void set_up_comparison() {
    using namespace velkaspor;
    CLEANUP();
    clear_error();
    INITGLOB();
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    P.N_PLOT_EXPRESSIONS = 1;
    A.PLOTEXPR_EXPR.allocate(1, 1);
    STOE("PE1:A", A.PLOTEXPR_EXPR(1));
    P.N_STORED_POINTS = 4;
    A.GRAPH_DATA.allocate(0, 4, 0, 1, 0.0);
    for (int r = 0; r <= 4; ++r) {
        A.GRAPH_DATA(r, 0) = 0.5 * r;
        A.GRAPH_DATA(r, 1) = 1.0 / (1.0 + r);
    }
    P.N_DATAFILES = 1;
    A.DATAFILE_LINES.allocate(1, 1);
    A.DATAFILE_LINES(1) = "DF1:" + data_path();
    P.N_SSD_COMMANDS = 1;
    A.SSD_LINES.allocate(1, 1);
    A.SSD_LINES(1) = "SSD(DF1,PE1)";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(data_path().c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    set_up_comparison();
    velkaspor::SSDCALC();
    return 0;
}
