/*
 * Checks the problem statistics section that PROBSTAT writes from the shared case parameters and
 * arrays. Each test resets the case with fresh_case, sets only the fields it needs, captures the
 * section with report_of and compares the records after the four-record heading. Counts left at
 * their fresh values give no line. The temperature, conversion factor and gas constant lines
 * appear only under their own conditions, and the heat capacity, maximum concentration and
 * exchange lists follow as titled blocks.
 */
#include "output/report_statistics.h"

#include <gtest/gtest.h>

#include "output/report_fixture.h"

namespace velkaspor {
namespace {

using testing::fresh_case;
using testing::report_of;
using testing::set_expressions;
using testing::set_lines;
CaseParameters& P = CASE_PARAMETERS;
CaseArrays& A = CASE_ARRAYS;

using Lines = std::vector<std::string>;

const Lines HEADING = {"", "", " =================== PROBLEM STATISTICS ====================", ""};

// Checks the two blank records, the banner and the blank record that open the section, and returns
// the records that follow them.
Lines after_heading(const Lines& report) {
    EXPECT_GE(report.size(), HEADING.size());
    EXPECT_EQ(Lines(report.begin(), report.begin() + 4), HEADING);
    return Lines(report.begin() + 4, report.end());
}

TEST(ProblemStatistics, CountsValuesAndLists) {
    fresh_case();
    P.N_REACTIONS = 3;
    P.N_START_CONCENTRATIONS = 2;
    P.N_PLOT_COMMANDS = 1;
    P.N_HEAT_CAPACITIES = 1;
    set_lines(A.HCV_LINES, {"HCV(H2O)=75.3"});
    P.N_MAXCON = 2;
    set_lines(A.MAXCON_LINES, {"OH", "H2O2"});
    // The species count line shows N_CHEM_SPECIES, not N_SPECIES: it gives 4 below, not 5.
    P.N_CHEM_SPECIES = 4;
    P.N_SPECIES = 5;
    P.N_EQUATIONS = 6;
    P.N_KINETIC_TERMS = 9;
    P.N_PRIMARY_YIELDS = 2;
    P.N_EXCHANGE_EQUATIONS = 1;
    set_expressions(A.EXCH_EXPR, {"X=0.5*OH"});
    P.N_REFRESHABLES = 2;
    // The heat balance sets the temperature: no temperature line.
    P.TEMP_DEPENDENT_RATES = true;
    P.REACTION_HEAT = true;
    P.TEMP = 298.15;
    P.NRR = 1;
    // Printed with six decimals: 1.0364268652...E-07 rounds to 1.036427E-07.
    P.CONVERT = 1.0364268652044064e-07;
    // Written as 8.314000E+00, in the same six-decimal form as the conversion factor.
    P.R = 8.314;

    const Lines expected = {
        " NO. OF CHEMICAL REACTIONS        =          3",
        " NO. OF START CONCENTRATIONS      =          2",
        " NO. OF PLOT COMMANDS             =          1",
        " NO. OF HEAT CAPACITY VALUES      =          1",
        " NO. OF MAXIMUM CONCENTRATIONS    =          2",
        " NO. OF CHEMICAL SPECIES          =          4",
        " NO. OF DIFFERENTIAL EQUATIONS    =          6",
        " NO. OF KINETIC TERMS IN DIF.EQS. =          9",
        " NO. OF PRIMARY YIELDS            =          2",
        " NO. OF EXCHANGE EQUATIONS        =          1",
        " NO. OF EXCHANGE SPECIES          =          1",
        " NO. OF REFRESHABLE PARAMETERS    =          2",
        "",
        " CONVERSION FACTOR C = 1.036427E-07",
        "",
        " GAS CONSTANT R = 8.314000E+00",
        "",
        " SPECIFIC HEATS",
        " --------------",
        " HCV(H2O)=75.3",
        "",
        " MAX-CONCENTRATION SPECIES",
        " -------------------------",
        " MAXCON(OH)",
        " MAXCON(H2O2)",
        "",
        " EXCHANGE EQUATION SYSTEM",
        " ------------------------",
        " X=0.5*OH",
    };
    // Each count is right-aligned in an 11-character field after the '='. A blank record separates
    // the counts, each factor line and each listed block, and the maxima are listed back in their
    // MAXCON(name) form.
    EXPECT_EQ(after_heading(report_of(PROBSTAT)), expected);
}

TEST(ProblemStatistics, EmptyCaseHasOnlyTheHeading) {
    fresh_case();
    // R = 0 (no rate depends on the temperature) shows no gas constant.
    EXPECT_EQ(report_of(PROBSTAT), HEADING);
}

TEST(ProblemStatistics, TemperatureLineOnlyForAFixedTemperature) {
    const std::string line = " TEMPERATURE OF REACTION SYSTEM (K) = 2.981500E+02";
    const struct {
        // dependent, heat and table set TEMP_DEPENDENT_RATES, REACTION_HEAT and TABLETIMETEMP. The
        // temperature line is expected only in the first case: rates that depend on the
        // temperature, with neither a heat balance nor a time-temperature table.
        bool dependent, heat, table, shown;
    } cases[] = {
        {true, false, false, true},
        {false, false, false, false},
        {true, true, false, false},
        {true, false, true, false},
    };
    for (const auto& c : cases) {
        fresh_case();
        P.TEMP = 298.15;
        P.TEMP_DEPENDENT_RATES = c.dependent;
        P.REACTION_HEAT = c.heat;
        P.TABLETIMETEMP = c.table;
        const Lines expected = c.shown ? Lines{"", line} : Lines{};
        EXPECT_EQ(after_heading(report_of(PROBSTAT)), expected) << c.dependent << c.heat << c.table;
    }
}

// With CONVERT_RP_INDEX = 2 choosing REFR_NAMES(2) = GCONV, the factor line gives the parameter
// name after '<' instead of a number.
TEST(ProblemStatistics, ConversionFactorByParameter) {
    fresh_case();
    P.ISOTOPES_PRESENT = true;
    P.N_REFRESHABLES = 2;
    set_lines(A.REFR_NAMES, {"K1", "GCONV"});
    P.CONVERT_RP_INDEX = 2;
    EXPECT_EQ(after_heading(report_of(PROBSTAT)),
              (Lines{" NO. OF REFRESHABLE PARAMETERS    =          2", "",
                     " CONVERSION FACTOR C = <GCONV"}));
}

// Guards against the statistics showing the number CONVERT for a factor given
// by a parameter: they are written before the integration looks the name up.
TEST(ProblemStatistics, ConversionParameterNamedBeforeItIsLookedUp) {
    fresh_case();
    P.NRR = 1;
    P.CONVERT = 1.0364268652044064e-07;
    // Only the name is set and CONVERT_RP_INDEX stays 0, yet the line names GCONV and leaves the
    // number CONVERT unshown.
    RUN_STRINGS.CONVERT_RP_NAME = "GCONV";
    ASSERT_EQ(P.CONVERT_RP_INDEX, 0);
    EXPECT_EQ(after_heading(report_of(PROBSTAT)), (Lines{"", " CONVERSION FACTOR C = <GCONV"}));
}

}  // namespace
}  // namespace velkaspor
