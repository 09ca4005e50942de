// The heat balance as velkaspor-run runs it: a total heat capacity that the
// solver holds at 0 within its tolerance drives the temperature, and what a
// case prints neither stops the run nor moves its solution.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/run_driver.h"

namespace velkaspor {
namespace {

using testing::TempDir;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct DriverResult {
    int status = -1;
    std::string report;
    std::vector<std::string> saved;  // the save file's lines that hold values
    std::string table;               // the plot table
};

DriverResult run(const std::string& text) {
    TempDir dir;
    testing::write_file(dir.file("case.vkc"), text);
    const testing::DriverRun run = testing::run_driver_in(dir.path(), "case.vkc");
    DriverResult result{run.status, testing::read_file(dir.file("case.res")), {}, testing::read_file(dir.file("case.tbl"))};
    for (const std::string& line : testing::read_lines(dir.file("case.sav")))
        if (line.rfind("***", 0) != 0) result.saved.push_back(line);
    return result;
}

// The report's error section, empty when it has none.
std::string error_section(const std::string& report) {
    const size_t at = report.find(" VELKASPOR ERROR STOP:");
    return at == std::string::npos ? std::string() : report.substr(at);
}

// The value the save file gives NAME, NaN when it gives none.
double saved_value(const std::vector<std::string>& saved, const std::string& name) {
    for (const std::string& line : saved)
        if (line.rfind(name + " ", 0) == 0) return std::stod(line.substr(line.find('=') + 1));
    return std::nan("");
}

// Regression: a concentration fading to 0, met by the solver a hair below 0,
// was taken for a negative heat capacity: the run stopped with "HEAT
// PRODUCTION BUT NEGATIVE HEAT CAPACITY" at a total of -1E-17, from the
// start at 1E-20 and 1E-16, and from 1 where a derivative was printed.
TEST(HeatBalanceRun, CapacityFadingToZeroDrivesTheTemperatureWhateverIsPrinted) {
    // RE1 makes heat Q k [A] and A alone carries a heat capacity (HCV 1):
    // dT/dt = Q k [A] / (HCV [A]) = 1 K/s at any [A], so T(40 s) = 340 K.
    const char* starts[] = {"1.0", "1.0E-16", "1.0E-20"};
    const char* tolerances[] = {"EPS=1.0E-8\n", ""};
    const struct {
        const char* what;
        const char* output;   // lines of the output control block
        const char* graphic;  // the graphics block
    } printings[] = {
        {"nothing more", "", ""},
        {"DERIVATIVE(B)", "DERIVATIVE(B)\n", ""},
        {"DERIVATIVE(TEMP)", "DERIVATIVE(TEMP)\n", ""},
        {"a plotted B'", "", "$GRAPHIC\nPE1:B'\n"},
    };
    for (const char* start : starts) {
        for (const char* eps : tolerances) {
            std::vector<std::string> first_end_state;
            for (const auto& p : printings) {
                SCOPED_TRACE(std::string("CON(A)=") + start + " " + eps + "printing " + p.what);
                const DriverResult r = run(std::string("$CHEMICAL\nRE1:A=B;A=1.0,Q=1.0\n$CONCENT\nCON(A)=") + start +
                                           "\n$INTEGRA\nTEND=40\n" + eps + "$OUTPUTC\nPRINTS=4\nSAVE\n" + p.output +
                                           p.graphic + "$MISCELL\nHCV(A)=1.0\nTEMP=300\n$ENDDATA\n");
                EXPECT_EQ(r.status, 0) << error_section(r.report);
                EXPECT_FALSE(has(r.report, "ERROR STOP"));
                EXPECT_NEAR(saved_value(r.saved, "TEMP"), 340.0, 1e-6);
                // The temperature's rate where it is printed: 1 K/s at every output.
                if (has(p.output, "TEMP")) {
                    const std::string table = r.report.substr(r.report.find(" DERIVATIVE TABLE"));
                    EXPECT_TRUE(has(table, "  4.0000E+01  1.0000E+00\n")) << table;
                    EXPECT_FALSE(has(table, "UNDEFINED")) << table;
                }
                if (*p.graphic) {
                    EXPECT_FALSE(has(r.table, "UNDEFINED")) << r.table;
                }
                // What is printed leaves the end state as it is, to the last digit.
                if (first_end_state.empty()) {
                    first_end_state = r.saved;
                } else {
                    EXPECT_EQ(r.saved, first_end_state);
                }
            }
        }
    }
}

// Regression: a derivative printed at an output time where the case gives
// none (an exchange equation dividing by TIME - 10 at t = 10, which no
// solver step meets) stopped the run with the equation's error.
TEST(HeatBalanceRun, AnEvaluationOnlyForOutputStopsNoRun) {
    const std::string head = "$CHEMICAL\nRE1:A=B;A=1\n$CONCENT\nCON(A)=1\n$EXCHANG\nD(C)/DT=0*(1/(TIME-10))\n"
                             "$INTEGRA\nTEND=40\n$OUTPUTC\nPRINTS=4\nSAVE\n";
    const DriverResult plain = run(head + "$ENDDATA\n");
    ASSERT_EQ(plain.status, 0) << plain.report;
    const DriverResult printed = run(head + "DERIVATIVE(C,A)\n$ENDDATA\n");
    // Exit status 1 for a value computed only for output that has none.
    EXPECT_EQ(printed.status, 1);
    EXPECT_FALSE(has(printed.report, "ERROR STOP")) << printed.report;
    EXPECT_TRUE(has(printed.report, "  1.0000E+01   UNDEFINED   UNDEFINED\n")) << printed.report;
    EXPECT_TRUE(has(printed.report, " *** DERIVATIVE OF C IS UNDEFINED AT T = 1.00000E+01\n"));
    // The other output times have their derivatives: dA/dt = -A = -e^-20 at t = 20.
    EXPECT_TRUE(has(printed.report, "  2.0000E+01  0.0000E+00 -2.0611E-09\n")) << printed.report;
    EXPECT_TRUE(has(printed.report, "END OF VELKASPOR COMPUTATION"));
    EXPECT_EQ(printed.saved, plain.saved);
}

// Regression: a refreshable parameter without a value at an output time
// (1/(TIME-5) at t = 5, which no solver step meets) stopped the run with
// its error after the solution was complete, with no plot table.
TEST(HeatBalanceRun, ARefreshableEvaluatedOnlyForOutputStopsNoRun) {
    const std::string head = "$REFRESH\n<R = 1/(TIME-5)\n$CHEMICAL\nRE1:A=B;A=1\n$CONCENT\nCON(A)=1\n"
                             "$INTEGRA\nTEND=10\n$OUTPUTC\nPRINTS=10\nSAVE\n";
    const DriverResult plain = run(head + "$ENDDATA\n");
    ASSERT_EQ(plain.status, 1) << plain.report;
    EXPECT_FALSE(has(plain.report, "ERROR STOP")) << plain.report;
    EXPECT_TRUE(has(plain.report, "  5.0000E+00   UNDEFINED\n")) << plain.report;
    EXPECT_TRUE(has(plain.report, " *** REFRESHABLE PARAMETER R IS UNDEFINED AT T = 5.00000E+00\n"));
    EXPECT_TRUE(has(plain.report, "  6.0000E+00  1.0000E+00\n")) << plain.report;
    // Plotted and printed with a derivative, the parameter moves nothing.
    const DriverResult plotted = run(head + "DERIVATIVE(A)\n$GRAPHIC\nPE1: R\nPE2: A\nPLOT(TIME;PE1,PE2)\n$ENDDATA\n");
    EXPECT_FALSE(has(plotted.report, "ERROR STOP")) << plotted.report;
    EXPECT_FALSE(plotted.table.empty());
    EXPECT_EQ(plotted.saved, plain.saved);
}

}  // namespace
}  // namespace velkaspor
