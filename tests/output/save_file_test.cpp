#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/run_files.h"
#include "output/channel_capture.h"
#include "output/isotope_results.h"
#include "output/save_file.h"
#include "support/read_case.h"

namespace velkaspor {
namespace {

using testing::read_case;
using testing::records_of;
using testing::split_lines;

void fresh_case() {
    CLEANUP();
    clear_error();
    INITGLOB();
    RUN_STRINGS = RunStrings{};
    CASE_PARAMETERS.N_IDENT_LINES = 0;
    CASE_PARAMETERS.COMPUTATION_DATE.clear();
}

void set_species(const std::vector<std::string>& names, bool heat) {
    CaseParameters& P = CASE_PARAMETERS;
    FArray<std::string>& s = CASE_ARRAYS.SPECIES_NAMES;
    const int n = static_cast<int>(names.size());
    P.N_SPECIES = P.N_CHEM_SPECIES = n;
    P.N_EQUATIONS = heat ? n + 1 : n;
    s.allocate(0, n + 2);
    s(0) = "TIME";
    for (int i = 1; i <= n; ++i) s(i) = names[static_cast<size_t>(i - 1)];
    s(n + 1) = "TEMP";
    s(n + 2) = "TEMP2";
}

// A run as the integration leaves it: the start in output column 0 (and
// PRINTS = 0, so that is the only output column), three stored plot points
// and the state the integration ended in.
void set_run(const std::vector<double>& start, const std::vector<double>& end) {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    const int neq = P.N_EQUATIONS;
    P.PRINTS = 0;
    P.N_STORED_POINTS = 2;
    A.OUTPUT_VALUES.allocate(0, neq, 0, 0, 0.0);
    A.PLOT_STEP_VALUES.allocate(0, P.MAXPLOTSTEPS, 0, neq, 0.0);
    A.OUTPUT_VALUES(0, 0) = P.TSTART;
    A.END_VALUES.allocate(0, neq, 0.0);
    A.PLOT_STEP_VALUES(2, 0) = A.END_VALUES(0) = P.TEND;
    for (int i = 1; i <= neq; ++i) {
        A.OUTPUT_VALUES(i, 0) = A.PLOT_STEP_VALUES(0, i) = start[static_cast<size_t>(i - 1)];
        A.PLOT_STEP_VALUES(1, i) = A.PLOT_STEP_VALUES(2, i) = -99.0;
        A.END_VALUES(i) = end[static_cast<size_t>(i - 1)];
    }
}

std::vector<std::string> save_file() {
    return records_of(RUN_FILES.save, [] { ENDSAV(); });
}

// Guards the save file against carrying the start state forward: with
// PRINTS = 0 the last output column is the start; the end is the state the
// integration ended in.
TEST(SaveFile, LayoutWithTheEndState) {
    fresh_case();
    CaseParameters& P = CASE_PARAMETERS;
    RUN_STRINGS.RUN_CASE_NAME = "/data/run1.vkc";
    P.COMPUTATION_DATE = " 08-DEC-2026 19:41";
    P.N_IDENT_LINES = 2;
    CASE_ARRAYS.IDENT_LINES.allocate(1, 2);
    CASE_ARRAYS.IDENT_LINES(1) = "   Pulse radiolysis of water";
    CASE_ARRAYS.IDENT_LINES(2) = "second line";
    P.TSTART = 0.0;
    P.TEND = 10.0;
    P.EPS = 1.0e-6;
    P.NRR = 1;
    P.CONVERT = 1.0364e-7;
    set_species({"OH", "H2O2", "e[-]"}, true);
    set_run({1.0, 2.0, 3.0, 298.15}, {0.25, 3.0, 1.0 / 1024.0, 300.5});

    const std::vector<std::string> expected = {
        "*** VELKASPOR SAVE FILE FOR MANUAL RESTART",
        "*** /data/run1.vkc 08-DEC-2026 19:41",
        "*** Pulse radiolysis of water",
        "***",
        "*** KEY NUMBERS FOR SIMULATION:",
        "*** TIME AT BEGINNING OF SIMULATION..= 0.000000E+00",
        "*** TIME AT END OF SIMULATION........= 1.000000E+01",
        "*** RELATIVE INTEGRATION TOLERANCE...= 1.000000E-06",
        "*** CONVERSION FACTOR C..............= 1.036400E-07",
        "***",
        "*** FINAL CONCENTRATIONS = NEXT INITIAL CONCENTRATION BY COPY/PASTE:",
        // The longest name has 4 characters: "=" in column 12.
        "CON(OH)    =  2.5000000000000000E-01",
        "CON(H2O2)  =  3.0000000000000000E+00",
        "CON(e[-])  =  9.7656250000000000E-04",
        "TEMP       =  3.0050000000000000E+02",
        "***",
        "*** ENDSAVE ... END OF SAVE FILE",
    };
    EXPECT_EQ(save_file(), expected);
}

// Regression: a final time of 1E-300 was written 1.000000-300 in the key
// numbers and a concentration of 1E-120 as 1.0000000000000000-120, which a
// reader of decimal numbers takes for 1.0 and stops at the "-".
TEST(SaveFile, ValuesBelow1Em99KeepTheirExponentLetter) {
    fresh_case();
    RUN_STRINGS.RUN_CASE_NAME = "tiny.vkc";
    CASE_PARAMETERS.TEND = 1.0e-300;
    CASE_PARAMETERS.EPS = 1.0e-6;
    set_species({"A"}, false);
    set_run({1.0}, {1.0e-120});
    const std::vector<std::string> lines = save_file();
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[5], "*** TIME AT END OF SIMULATION........= 1.000000E-300");
    EXPECT_EQ(lines[9], "CON(A)  = 9.9999999999999998E-121");  // 17 digits: 1E-120 to the last bit
    // Read back as the job and the case reader read them, and as strtod does.
    for (const auto& [line, value] : {std::pair{lines[5], 1.0e-300}, std::pair{lines[9], 1.0e-120}}) {
        const std::string number = line.substr(line.find('=') + 1);
        char* end = nullptr;
        EXPECT_EQ(std::strtod(number.c_str(), &end), value) << line;
        EXPECT_EQ(*end, '\0') << line;
        EXPECT_EQ(edit::read_real(number), value) << line;
    }
}

// Guards the choice of the end state: the last output column when it lies at
// the end of the run, else the state the integration ended in (output times
// that end with the pulse train); never a stored plot point.
TEST(SaveFile, EndStateIsTheLatestKeptState) {
    const struct {
        double output_time, end_time;
        const char* con;
    } cases[] = {
        {10.0, 10.0, "CON(A)  =  2.5000000000000000E-01"},  // both at TEND: the output column
        {4.0, 10.0, "CON(A)  =  7.5000000000000000E-01"},   // outputs end with the pulse train
    };
    for (const auto& c : cases) {
        fresh_case();
        RUN_STRINGS.RUN_CASE_NAME = "case.vkc";
        CASE_PARAMETERS.TEND = 10.0;
        set_species({"A"}, false);
        set_run({1.0}, {0.75});
        CaseArrays& A = CASE_ARRAYS;
        CASE_PARAMETERS.PRINTS = 2;
        A.OUTPUT_VALUES.allocate(0, 1, 0, 2, 0.0);
        A.OUTPUT_VALUES(0, 2) = c.output_time;
        A.OUTPUT_VALUES(1, 2) = 0.25;
        A.END_VALUES(0) = c.end_time;
        EXPECT_EQ(save_file()[9], c.con) << c.output_time << " " << c.end_time;
    }
}

TEST(SaveFile, ConversionFactorLineAndIdentification) {
    fresh_case();
    CaseParameters& P = CASE_PARAMETERS;
    RUN_STRINGS.RUN_CASE_NAME = "case.vkc";
    CASE_PARAMETERS.TEND = 1.0;
    set_species({"A"}, false);
    set_run({1.0}, {0.5});

    // Neither pulses nor isotopes, no identification: no line 3, no line 9.
    std::vector<std::string> lines = save_file();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[1], "*** case.vkc");
    EXPECT_EQ(lines[2], "***");
    EXPECT_EQ(lines[7], "***");
    EXPECT_EQ(lines[9], "CON(A)  =  5.0000000000000000E-01");

    // A conversion factor taken from a refreshable parameter.
    P.NRR = 2;
    P.CONVERT_RP_INDEX = 2;
    P.N_REFRESHABLES = 2;
    CASE_ARRAYS.REFR_NAMES.allocate(1, 2);
    CASE_ARRAYS.REFR_NAMES(1) = "K1";
    CASE_ARRAYS.REFR_NAMES(2) = "CONV";
    lines = save_file();
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[7], "*** CONVERSION FACTOR C..............= <CONV");

    // Only the first identification line counts, even when it is blank: the
    // record is "*** " with its blank (it was cut to "***").
    P.N_IDENT_LINES = 2;
    CASE_ARRAYS.IDENT_LINES.allocate(1, 2);
    CASE_ARRAYS.IDENT_LINES(1) = "";
    CASE_ARRAYS.IDENT_LINES(2) = "title";
    lines = save_file();
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[2], "*** ");
    EXPECT_EQ(lines[3], "***");
}

// An isotope case whose mother is named XDA: its "XDA=" must not be taken
// for the dose key "DA=".
constexpr const char* kIsotopes =
    "$ISOTOPE\n"
    "* decay chain XDA -> Y -> Z\n"
    "NR1 : XDA = Y ; K=0.2, DA=2, DG=1.5   ! alpha and gamma\n"
    "nr2:Y=Z;k=0.1\n"
    "ACTIVITY(XDA) = 4.0\n"
    "DECAYPRINT\n"
    "\n";

constexpr const char* kRun = "$INTEGRA\nTEND=5\n$OUTPUTC\nPRINTS=0\nSAVE\n";

// ISORESUL and ENDSAV as the run calls them, the case file open on the
// input channel.
std::vector<std::string> save_after_run(const std::string& text) {
    RUN_FILES.input.open_lines(split_lines(text));
    (void)records_of(RUN_FILES.report, [] { ISORESUL(); });
    std::vector<std::string> lines = save_file();
    RUN_FILES.input.close();
    return lines;
}

// The isotope block carried to TEND = 5: over the run XDA decays by
// r = exp(-0.2 * 5) = exp(-1), so its activity is 4 r and its dose values
// 2 r and 1.5 r. Y (no ACTIVITY line) grew in from XDA: with NX0 = 4/0.2,
//   NY(t) = NX0 0.2/(0.1 - 0.2) (exp(-0.2 t) - exp(-0.1 t)),
// activity 0.1 NY(5) = 4 (exp(-0.5) - exp(-1)). Z is stable.
TEST(SaveFile, IsotopeBlockCarriedToTheEnd) {
    const std::string text = std::string(kRun) + kIsotopes + "$ENDDATA\n";
    ASSERT_EQ(read_case(text), "");
    RUN_STRINGS.RUN_CASE_NAME = "iso.vkc";
    const std::vector<std::string> lines = save_after_run(text);
    const double r = std::exp(-1.0);
    const std::vector<std::string> block = {
        "***",
        "*** ISOTOPE BLOCK INTENDED TO REPLACE PREVIOUS BLOCK BEFORE RESTART:",
        "$ISOTOPE",
        "* decay chain XDA -> Y -> Z",
        "NR1:XDA=Y; K=0.2, DA=" + edit::ES(2.0 * r, 15, 8) + ", DG=" + edit::ES(1.5 * r, 15, 8),
        "nr2:Y=Z; k=0.1",
        "ACTIVITY(XDA) =" + edit::ES(4.0 * r, 15, 8),
        "DECAYPRINT",
        "",
        // Isotopes that grew in keep their inventory.
        "ACTIVITY(Y) =" + edit::ES(4.0 * (std::exp(-0.5) - std::exp(-1.0)), 15, 8),
        "***",
        "*** ENDSAVE ... END OF SAVE FILE",
    };
    ASSERT_GE(lines.size(), block.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(block.size()), lines.end()), block);
    EXPECT_EQ(lines[7], "*** CONVERSION FACTOR C..............= 1.036427E-07");
}

// A later step of a job starts from the save file: pasted in place of the
// start concentrations and the isotope block, the engine's reader takes it
// and the run continues from the end state.
TEST(SaveFile, ReadBackAsTheNextCase) {
    const std::string chemistry = "$CHEMICAL\nRE1:A=B;A=0.5\n$INTEGRA\nTEND=5\n$OUTPUTC\nPRINTS=0\nSAVE\n";
    const std::string first = chemistry + "$CONCENT\nCON(A)=1\n" + kIsotopes + "$ENDDATA\n";
    ASSERT_EQ(read_case(first), "");
    RUN_STRINGS.RUN_CASE_NAME = "step1.vkc";
    // A -> B at rate 0.5 over 5 time units: A = exp(-2.5), B = 1 - A.
    const double a_end = std::exp(-2.5);
    set_run({1.0, 0.0}, {a_end, 1.0 - a_end});
    const std::vector<std::string> saved = save_after_run(first);
    const double xda_end = CASE_ARRAYS.ISO_RUN_END_ACTIVITY(1);
    const double y_end = CASE_ARRAYS.ISO_RUN_END_ACTIVITY(2);

    std::string next = chemistry + "$CONCENT\n";
    for (const std::string& line : saved) next += line + "\n";
    ASSERT_EQ(read_case(next + "$ENDDATA\n"), "");

    const CaseArrays& A = CASE_ARRAYS;
    // ES24.16 keeps every bit of a double.
    EXPECT_EQ(A.START_CONC(1), a_end);
    EXPECT_EQ(A.START_CONC(2), 1.0 - a_end);
    ASSERT_EQ(CASE_PARAMETERS.N_ISOTOPES, 3);
    EXPECT_NEAR(A.ISO_START_ACTIVITY(1), xda_end, 1e-8 * xda_end);
    EXPECT_NEAR(A.ISO_START_ACTIVITY(2), y_end, 1e-8 * y_end);
    EXPECT_NEAR(A.NR_PARAMS(1, 1), 2.0 * std::exp(-1.0), 1e-8);
    EXPECT_NEAR(A.NR_PARAMS(3, 1), 1.5 * std::exp(-1.0), 1e-8);
    EXPECT_NEAR(A.NR_LAMBDA(1), 0.2, 0.0);
}

}  // namespace
}  // namespace velkaspor
