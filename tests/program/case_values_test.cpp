// Values a run cannot use, in a case opened in the program as main()
// assembles it and analysed from its button: each is refused with its
// cause, by the case reader when the case is loaded or by the run in its
// report; and values a run reads as written give the numbers they mean.
#include <cmath>
#include <filesystem>
#include <string>

#include "../runs/run_waiting.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "program_fixture.h"
#include "runs/run_state.h"
#include "shell/status_toolbar.h"

namespace velkaspor::testing {
namespace {

constexpr int ANALYZE = 1013;

const std::string kRest = "$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=1\n";

class CaseValues : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        reset_run_records();
    }
    // Opens TEXT as NAME.vkc at start-up and analyses it; the boxes shown.
    std::string open_and_analyze(const std::string& name, const std::string& text) {
        responder.boxes.clear();
        EXPECT_TRUE(start({write_case(name + ".vkc", text)}));
        click(main_window(), ANALYZE);
        settle();
        wait_for_run_end();
        settle();
        std::string said;
        for (const BoxRequest& b : responder.boxes) said += b.text + "\n";
        return said;
    }
    bool has_report(const std::string& name) const { return std::filesystem::exists(folder / (name + ".res")); }
    std::string report(const std::string& name) const { return read_file(folder / (name + ".res")); }
};

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Regression: these ran with exit 0, on numbers nobody wrote: an empty
// value as 0, a negative rate constant making what the reaction consumes.
TEST_F(CaseValues, ACaseTheReaderRefusesIsNotAnalysedAndTheLogNamesItsLine) {
    const struct {
        const char* name;
        std::string text;
        const char* cause;  // as the log shows it: the message, then the line
    } cases[] = {
        {"empty_rate", "$CHEMICAL\nRE1:A=B;A=\n" + kRest, "INVALID NUMBER:\nRE1:A=B;A=\n"},
        {"negative_rate", "$CHEMICAL\nRE1:A=B;A=-1.0\n" + kRest, "NEGATIVE RATE CONSTANT A= IN:\nRE1:A=B;A=-1.0\n"},
        {"empty_start", "$CHEMICAL\nRE1:A=B;A=1\n" + kRest + "TSTART=\n", "\"TSTART=\" in Integration Parameters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string said = open_and_analyze(c.name, c.text + "$ENDDATA\n");
        EXPECT_TRUE(has(said, "The analysis is not run: the case has input errors.")) << said;
        EXPECT_TRUE(has(log(), c.cause)) << log();
        EXPECT_FALSE(has_report(c.name));
        stop();
    }
}

// Regression: these ran on with exit 0: an empty start concentration as 0,
// the integrated temperature from 0 K beside a temperature programme, a
// negative heat capacity, a rate table extrapolated below 0.
TEST_F(CaseValues, ACaseTheRunRefusesStopsWithItsCauseInTheReport) {
    const std::string heat = "$CHEMICAL\nRE1:A=B;A=1,Q=1000\n";
    const struct {
        const char* name;
        std::string text;
        const char* cause;  // the error section's message and line
    } cases[] = {
        {"empty_concentration", "$CHEMICAL\nRE1:A=B;A=1\n$CONCENT\nCON(A)=\n$INTEGRA\nTEND=1\n",
         " CON-VALUE ERROR: INVALID NUMBER IN:\n CON(A)=\n"},
        {"programme_and_heat", heat + kRest + "$MISCELL\nTABLE TIME TEMP\nHCV(A)=1\n"
         "$TABULAR\nTABLE TIME TEMP\n0 300\n1 320\n",
         " TABLE TIME TEMP CONFLICTS WITH THE HEAT OF REACTION IN:\n RE1:A=B;A=1,Q=1000\n"},
        {"negative_heat_capacity", heat + kRest + "$MISCELL\nHCV(A)=-1.0\n",
         " HCV-ERROR: NEGATIVE HEAT CAPACITY IN:\n HCV(A)=-1.0\n"},
        {"table_below_zero", "$CHEMICAL\nRE1:A=B;A=TABLE\n" + kRest +
         "$MISCELL\nTEMP=340\n$TABULAR\nTABLE TEMP RE1\n290 1.0\n300 0.5\n310 0.1\n",
         " TABLE ERROR: NEGATIVE RATE CONSTANT AT TEMP = 3.40000E+02 FROM THE RATE TABLE OF:\n RE1:A=B;A=TABLE\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string said = open_and_analyze(c.name, c.text + "$ENDDATA\n");
        EXPECT_TRUE(has(said, "Velkaspor stopped after error - see Report")) << said;
        EXPECT_EQ(status_text(3), "Simulation stopped with error(s)");
        EXPECT_TRUE(has(report(c.name), " VELKASPOR ERROR STOP:\n" + std::string(c.cause))) << report(c.name);
        stop();
    }
}

// Regression: a negative activation energy applied no factor, and the graph
// ended short of the end time (at 0.88241 of 0.9).
TEST_F(CaseValues, ANegativeActivationEnergyActsUpToTheEndTimeOfTheGraph) {
    // k = 0.01 exp(10000 / (8.314472 * 300)) = 0.01 exp(4.009075) = 0.5509 1/s;
    // A = exp(-k t) is 0.6093 at t = 0.9.
    const double k = 0.01 * std::exp(10000.0 / (8.314472 * 300.0));
    const std::string said = open_and_analyze(
        "apparent", "$CHEMICAL\nRE1:A=B;A=0.01,EA=-10000\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=0.9\nHMAX=1.0E-3\n"
                    "$MISCELL\nTEMP=300\n$GRAPHIC\nPE1:A\nPLOT(PE1)\nMAXPLOTSTEPS=50\n$ENDDATA\n");
    ASSERT_EQ(status_text(3), "Simulation completed - see Report") << said;
    const FArray2<double>& g = CASE_ARRAYS.GRAPH_DATA;
    ASSERT_TRUE(g.allocated());
    const int last = g.ubound1();
    EXPECT_EQ(g(last, 0), 0.9);
    EXPECT_NEAR(g(last, 1), std::exp(-k * 0.9), 1e-4);
}

// Regression: a total heat capacity no larger than the heat capacities times
// 1E-15 counted as 0 and stopped this run at t = 34 with "HEAT PRODUCTION BUT
// ZERO HEAT CAPACITY", though the heat made fell with it.
TEST_F(CaseValues, AHeatCapacityFadingWithItsHeatRunsToTheEnd) {
    // Heat Q k [A] over the heat capacity HCV(A) [A]: 1 K a second.
    const std::string said = open_and_analyze(
        "fading", "$CHEMICAL\nRE1:A=B;A=1.0,Q=1.0\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=40\n$OUTPUTC\nPRINTS=1\n"
                  "$MISCELL\nHCV(A)=1.0\nTEMP=300\n$ENDDATA\n");
    ASSERT_EQ(status_text(3), "Simulation completed - see Report") << said << report("fading");
    const std::string text = report("fading");
    const size_t row = text.find("\n  4.0000E+01 ");
    ASSERT_NE(row, std::string::npos) << text;
    const std::string line = text.substr(row + 1, text.find('\n', row + 1) - row - 1);
    EXPECT_TRUE(line.ends_with("  3.4000E+02")) << line;
}

}  // namespace
}  // namespace velkaspor::testing
