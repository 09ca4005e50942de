/*
 * Tests INP_ECHO, which writes the case's input data back onto the report channel as fixed-width
 * records under section headings, and ONOFF. Each test calls fresh_case, sets only the parameters
 * and line lists it needs through P and A, and compares the records that report_of captures. The
 * expected lists also show which parts are left out: the bare case has no symbolic-constant,
 * reaction or concentration sections and starts at output control. Values a test never sets come
 * from the defaults fresh_case restores, such as 5 significant digits, 72 characters per line and
 * 2048 plotter steps.
 */
#include "output/report_echo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "output/report_fixture.h"

namespace velkaspor {
namespace {

using testing::fresh_case;
using testing::report_of;
using testing::set_expressions;
using testing::set_lines;
using testing::set_species;
// References to the global case data. Each assignment changes what the engine reads, and it stays
// until the next fresh_case.
CaseParameters& P = CASE_PARAMETERS;
CaseArrays& A = CASE_ARRAYS;

using Lines = std::vector<std::string>;

// Expected records below were laid out by hand from the column rules: count
// lines "=" in column 35 and I11 in 36-46, value lines ES11.4, switch lines
// the state from column 44, headings 60 columns (58 for the constants).

TEST(InputEcho, FullCaseBlockByBlock) {
    fresh_case();
    P.N_SYMBOLIC_CONSTANTS = 2;
    // The 24-character name fills its field, so "=" follows it directly. KW is padded to the same
    // width, and the negative value takes the blank that otherwise holds the sign.
    set_lines(A.SYMB_NAMES, {"KW", "ABCDEFGHIJKLMNOPQRSTUVWX"});
    A.SYMB_VALUES.allocate(1, 2);
    A.SYMB_VALUES(1) = 1.0e-14;
    A.SYMB_VALUES(2) = -2.5;
    P.N_REACTIONS = 2;
    set_lines(A.REACTION_LINES, {"RE1:A+B=C;A=1.0E10", "RE2:C=A+B;A=5"});
    P.N_START_CONCENTRATIONS = 1;
    set_lines(A.CONC_LINES, {"CON(A)=1.0E-3"});
    P.PRINTS = 10;
    P.NRR = 2;
    // RADPRS is printed only because NRR is above 0; the bare case with NRR = 0 has no IRRADIATION
    // PRINTOUTS line.
    P.RADPRS = 4;
    // MATHINFO switches INTEGRATION STATISTICS to ON, while DIFFEQ stays at its default OFF.
    P.MATHINFO = true;
    P.SAVE = true;
    // With SAVE on, the name is printed right-aligned in place of NO SAVE FILE.
    RUN_STRINGS.SAVE_FILE_NAME = "result.sav";
    P.TOTALDOSE = 100.0;
    P.RADTIME = 1e-6;
    P.TTRAIN = 1e-3;
    P.N_PRIMARY_YIELDS = 1;
    set_lines(A.GVAL_LINES, {"G(A)=2.7"});
    P.TEND = 1e-2;
    // FSTSTP and HMAX stay at their defaults, which print AUTOMATIC and INFINITE; the bare case
    // sets both, and they print as numbers.
    P.JT = 2;
    // Plot commands are echoed also without plot expressions.
    P.N_PLOT_COMMANDS = 1;
    set_lines(A.PLOT_LINES, {"PLOT(1)=SPECIES"});
    P.N_SSD_COMMANDS = 3;
    set_lines(A.SSD_LINES, {"SSD(1)=DATA1,PE1", "SSD(2)=DATA2,PE1", "SSD(3)=DATA1,PE2"});
    // With IONIC the last three parameters are internal: two are echoed.
    P.IONIC = true;
    P.N_REFRESHABLES = 5;
    set_lines(A.REFR_NAMES, {"K1", "K2", "ION", "SIGMACi", "SIGMAMiCi"});
    // Expressions go through STOE and are echoed back as "<name = text". Of these five, only K1
    // and K2 appear.
    set_expressions(A.REFR_EXPR, {"2*A", "K1+TEMP", "(X)/2", "X", "X"});

    const Lines expected = {
        "",
        " ============= INPUT DATA: SYMBOLIC CONSTANTS ============",
        "",
        "  KW                      = 1.000000E-14",
        "  ABCDEFGHIJKLMNOPQRSTUVWX=-2.500000E+00",
        "",
        " ========== INPUT DATA: CHEMICAL REACTION SYSTEM ===========",
        "",
        " RE1:A+B=C;A=1.0E10",
        " RE2:C=A+B;A=5",
        "",
        " ============= INPUT DATA: START CONCENTRATIONS ============",
        "",
        " CON(A)=1.0E-3",
        "",
        " =============== INPUT DATA: OUTPUT CONTROL ================",
        "",
        " NO. OF PRINTOUTS FOR T > 0       =         10",
        " NO. OF SIGNIFICANT OUTPUT DIGITS =          5",
        " NO. OF CHARACTERS IN OUTPUT LINE =         72",
        " IRRADIATION PRINTOUTS FOR T > 0  =          4",
        " INTEGRATION STATISTICS:                    ON",
        " DIFFERENTIAL EQUATIONS PRINTOUT:          OFF",
        " SAVE FILE:                         result.sav",
        "",
        " ============== INPUT DATA: PULSE RADIOLYSIS ===============",
        "",
        " NO. OF IRRADIATION PULSES        =          2",
        " TOTAL DOSE                       = 1.0000E+02",
        " IRRADIATION TIME FOR EACH PULSE  = 1.0000E-06",
        " TOTAL IRRADIATION PERIOD         = 1.0000E-03",
        "",
        " PRIMARY YIELDS",
        " --------------",
        " G(A)=2.7",
        "",
        " =========== INPUT DATA: INTEGRATION PARAMETERS ============",
        "",
        " TIME AT BEGINNING OF SIMULATION  = 0.0000E+00",
        " TIME AT END OF SIMULATION        = 1.0000E-02",
        " RELATIVE INTEGRATION TOLERANCE   = 1.0000E-05",
        " FIRST INTEGRATION STEP ATTEMPTED =  AUTOMATIC",
        " MAXIMUM INTEGRATION STEP ALLOWED =   INFINITE",
        " JACOBIAN TYPE INDICATOR          =          2",
        "",
        " PLOT COMMANDS",
        " -------------",
        " PLOT(1)=SPECIES",
        "",
        " SSD COMMANDS",
        " ------------",
        " SSD(1)=DATA1,PE1",
        " SSD(2)=DATA2,PE1",
        " SSD(3)=DATA1,PE2",
        "",
        " MAXIMUM NUMBER OF PLOTTER STEPS  =       2048",
        "",
        " ========== DEFINITION OF REFRESHABLE PARAMETERS ===========",
        "",
        " <K1 = 2*A",
        " <K2 = K1+TEMP",
    };
    // No GRAPHICS heading appears, because no plot expressions are set; the plot commands stand
    // alone before the SSD commands.
    EXPECT_EQ(report_of(INP_ECHO), expected);
}

TEST(InputEcho, BareCaseStartsWithOutputControl) {
    fresh_case();
    // No pulses: neither the irradiation printouts nor the pulse section,
    // but the primary yields are still echoed.
    P.NRR = 0;
    P.RADPRS = 3;
    P.DIFFEQ = true;
    P.N_PRIMARY_YIELDS = 1;
    set_lines(A.GVAL_LINES, {"G(OH)=2.7"});
    // Setting these replaces the defaults, so the first and maximum integration steps print as
    // numbers instead of AUTOMATIC and INFINITE.
    P.TSTART = 1.5;
    P.TEND = 2.5e3;
    P.FSTSTP = 1e-12;
    P.HMAX = 0.25;
    P.MAXPLOTSTEPS = 100;
    // Plot expressions bring the GRAPHICS heading and a PLOT EXPRESSIONS list. Their stored texts
    // are echoed as written, number and colon included.
    P.N_PLOT_EXPRESSIONS = 2;
    set_expressions(A.PLOTEXPR_EXPR, {"1:OH+H2O2", "2:LOG(OH)"});

    const Lines expected = {
        "",
        " =============== INPUT DATA: OUTPUT CONTROL ================",
        "",
        " NO. OF PRINTOUTS FOR T > 0       =          0",
        " NO. OF SIGNIFICANT OUTPUT DIGITS =          5",
        " NO. OF CHARACTERS IN OUTPUT LINE =         72",
        " INTEGRATION STATISTICS:                   OFF",
        " DIFFERENTIAL EQUATIONS PRINTOUT:           ON",
        " NO SAVE FILE",
        "",
        " PRIMARY YIELDS",
        " --------------",
        " G(OH)=2.7",
        "",
        " =========== INPUT DATA: INTEGRATION PARAMETERS ============",
        "",
        " TIME AT BEGINNING OF SIMULATION  = 1.5000E+00",
        " TIME AT END OF SIMULATION        = 2.5000E+03",
        " RELATIVE INTEGRATION TOLERANCE   = 1.0000E-05",
        " FIRST INTEGRATION STEP ATTEMPTED = 1.0000E-12",
        " MAXIMUM INTEGRATION STEP ALLOWED = 2.5000E-01",
        " JACOBIAN TYPE INDICATOR          =          1",
        "",
        " ================== INPUT DATA: GRAPHICS ===================",
        "",
        " PLOT EXPRESSIONS",
        " ----------------",
        " 1:OH+H2O2",
        " 2:LOG(OH)",
        "",
        " MAXIMUM NUMBER OF PLOTTER STEPS  =        100",
    };
    EXPECT_EQ(report_of(INP_ECHO), expected);
}

TEST(InputEcho, IsotopesWithYieldTable) {
    fresh_case();
    // With isotopes, the primary yields appear as a table of species by A, B, G and N columns
    // instead of G lines. They sit inside the ISOTOPES section, which follows an extra empty
    // record.
    P.ISOTOPES_PRESENT = true;
    P.N_NUCLEAR_REACTIONS = 2;
    set_lines(A.NUCREAC_LINES, {"U238=TH234;DA=4.27", "TH234=PA234;DB=0.27"});
    // Only the accepted activity lines are echoed.
    P.N_ACTIVITY_LINES = 2;
    // Only the first N_INITIAL_ACTIVITIES of the N_ACTIVITY_LINES are printed, so
    // ACTIVITY(PB206)=0 is left out.
    P.N_INITIAL_ACTIVITIES = 1;
    set_lines(A.ISOT_LINES, {"ACTIVITY(U238)=1.0E4", "ACTIVITY(PB206)=0"});
    P.N_ISOTOPES = 3;
    P.N_SPECIES = 3;
    set_species({"OH", "O2", "H2"});
    // GIS_VALUES is indexed (column, species), with rows 1 to 4 the A, B, G and N columns. O2,
    // with no entry set, gets no table row, and H2's unset A, B and N print as blanks.
    A.GIS_VALUES.allocate(1, 4, 1, 3);
    A.GIS_VALUES(1, 1) = YieldValue{0, 0.27};
    // A reference to a refreshable parameter prints as "<" and the first 12 characters of its
    // name, so GVALUEOFALPHA shows as <GVALUEOFALPH.
    A.GIS_VALUES(2, 1) = YieldValue{1, 0.0};  // refreshable parameter 1
    A.GIS_VALUES(3, 1) = YieldValue{0, -1.5};
    A.GIS_VALUES(3, 3) = YieldValue{0, 0.45};  // H2: only its gamma yield
    P.N_REFRESHABLES = 1;
    set_lines(A.REFR_NAMES, {"GVALUEOFALPHA"});
    set_expressions(A.REFR_EXPR, {"0.3*TEMP/300"});

    const Lines expected = {
        "",
        " =============== INPUT DATA: OUTPUT CONTROL ================",
        "",
        " NO. OF PRINTOUTS FOR T > 0       =          0",
        " NO. OF SIGNIFICANT OUTPUT DIGITS =          5",
        " NO. OF CHARACTERS IN OUTPUT LINE =         72",
        " INTEGRATION STATISTICS:                   OFF",
        " DIFFERENTIAL EQUATIONS PRINTOUT:          OFF",
        " NO SAVE FILE",
        "",
        "",
        " =================== INPUT DATA: ISOTOPES ==================",
        "",
        " NUCLEAR REACTION SYSTEM",
        " -----------------------",
        " U238=TH234;DA=4.27",
        " TH234=PA234;DB=0.27",
        "",
        " INITIAL ACTIVITIES",
        " ------------------",
        " ACTIVITY(U238)=1.0E4",
        "",
        " PRIMARY YIELDS",
        " --------------",
        " SPECIES                      A            B            G            N",
        " OH                       0.270000<GVALUEOFALPH    -1.500000             ",
        " H2                                                 0.450000             ",
        "",
        " NO. OF NUCLEAR REACTIONS         =          2",
        " NO. OF INITIAL ACTIVITIES        =          1",
        " NO. OF ISOTOPES                  =          3",
        "",
        " =========== INPUT DATA: INTEGRATION PARAMETERS ============",
        "",
        " TIME AT BEGINNING OF SIMULATION  = 0.0000E+00",
        " TIME AT END OF SIMULATION        = 0.0000E+00",
        " RELATIVE INTEGRATION TOLERANCE   = 1.0000E-05",
        " FIRST INTEGRATION STEP ATTEMPTED =  AUTOMATIC",
        " MAXIMUM INTEGRATION STEP ALLOWED =   INFINITE",
        " JACOBIAN TYPE INDICATOR          =          1",
        "",
        " MAXIMUM NUMBER OF PLOTTER STEPS  =       2048",
        "",
        " ========== DEFINITION OF REFRESHABLE PARAMETERS ===========",
        "",
        " <GVALUEOFALPHA = 0.3*TEMP/300",
    };
    EXPECT_EQ(report_of(INP_ECHO), expected);
}

TEST(InputEcho, IsotopesWithoutYieldsHaveNoYieldTable) {
    fresh_case();
    P.ISOTOPES_PRESENT = true;
    P.N_SPECIES = 1;
    set_species({"OH"});
    A.GIS_VALUES.allocate(1, 4, 1, 1);
    // With no yield entry set, the table and its heading are dropped. The INITIAL ACTIVITIES
    // heading is still printed with no activity lines.
    const Lines report = report_of(INP_ECHO);
    EXPECT_EQ(std::count(report.begin(), report.end(), " PRIMARY YIELDS"), 0);
    EXPECT_EQ(std::count(report.begin(), report.end(), " INITIAL ACTIVITIES"), 1);
}

// After "SAVE FILE:" the name is right-aligned in 35 columns. A name at least that long is written
// whole with no padding, including names with multi-byte UTF-8 characters.
TEST(InputEcho, SaveFileNameFieldIs35Columns) {
    fresh_case();
    P.SAVE = true;
    const struct {
        std::string name, record;
    } cases[] = {
        {"a.sav", " SAVE FILE:                              a.sav"},
        {"/home/user/cases/a_rather_long/r.sav", " SAVE FILE:/home/user/cases/a_rather_long/r.sav"},
        // A longer name used to be cut to its first 35 bytes, which named
        // another file and could end inside a UTF-8 character: it is
        // written whole.
        {"/home/user/cases/a_rather_long_folder/run.sav",
         " SAVE FILE:/home/user/cases/a_rather_long_folder/run.sav"},
        {"/home/user/Ergebnisse/Lösungen/Säure.sav", " SAVE FILE:/home/user/Ergebnisse/Lösungen/Säure.sav"},
    };
    for (const auto& c : cases) {
        RUN_STRINGS.SAVE_FILE_NAME = c.name;
        const Lines report = report_of(INP_ECHO);
        EXPECT_NE(std::find(report.begin(), report.end(), c.record), report.end()) << c.name;
    }
}

// ONOFF gives a three-character field, so ON gets a leading blank and both values end in the same
// column of the switch records.
TEST(InputEcho, OnOff) {
    EXPECT_EQ(ONOFF(true), " ON");
    EXPECT_EQ(ONOFF(false), "OFF");
}

}  // namespace
}  // namespace velkaspor
