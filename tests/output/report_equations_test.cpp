#include "output/report_equations.h"

#include <gtest/gtest.h>

#include "output/report_fixture.h"

namespace velkaspor {
namespace {

using testing::fresh_case;
using testing::report_of;
using testing::set_species;
CaseParameters& P = CASE_PARAMETERS;
CaseArrays& A = CASE_ARRAYS;

using Lines = std::vector<std::string>;

// One column of IETERM: species, signed coefficient, reaction, reactants.
struct Term {
    int species, coefficient, reaction, first, second;
};

// Species, kinetic terms, reaction numbers and primary-yield species of a
// translated reaction system.
void set_system(const std::vector<std::string>& species, const std::vector<Term>& terms,
                const std::vector<int>& reaction_ids, const std::vector<int>& yield_species = {}) {
    fresh_case();
    P.N_CHEM_SPECIES = P.N_SPECIES = static_cast<int>(species.size());
    set_species(species);
    P.N_KINETIC_TERMS = static_cast<int>(terms.size());
    A.IETERM.allocate(1, 5, 1, P.N_KINETIC_TERMS);
    for (int k = 1; k <= P.N_KINETIC_TERMS; ++k) {
        const Term& t = terms[static_cast<size_t>(k - 1)];
        const int fields[5] = {t.species, t.coefficient, t.reaction, t.first, t.second};
        for (int f = 0; f < 5; ++f) A.IETERM(f + 1, k) = fields[f];
    }
    P.N_REACTIONS = static_cast<int>(reaction_ids.size());
    A.REACTION_ID.allocate(1, P.N_REACTIONS);
    for (int i = 1; i <= P.N_REACTIONS; ++i)
        A.REACTION_ID(i) = reaction_ids[static_cast<size_t>(i - 1)];
    P.N_PRIMARY_YIELDS = static_cast<int>(yield_species.size());
    A.GVAL_SPECIES.allocate(1, P.N_PRIMARY_YIELDS);
    for (int g = 1; g <= P.N_PRIMARY_YIELDS; ++g)
        A.GVAL_SPECIES(g) = yield_species[static_cast<size_t>(g - 1)];
}

const std::string HEADING = " ============== DIFFERENTIAL EQUATION SYSTEM ===============";

// The equation records, after the heading and the empty line below it.
Lines equations_of(const Lines& report) {
    EXPECT_GE(report.size(), 4u);
    EXPECT_EQ(Lines(report.begin(), report.begin() + 3), (Lines{"", "", HEADING}));
    EXPECT_EQ(report[3], "");
    return Lines(report.begin() + 4, report.end());
}

std::string blanks(int n) {
    return std::string(static_cast<size_t>(n), ' ');
}

TEST(DifferentialEquations, TermsSignsFactorsAndYields) {
    // RE1: OH+e[-]=H2O2; RE12: 2*H2O2=OH; RE3: OH=3*e[-]+H2O2; yields of H and OH.
    set_system({"OH", "e[-]", "H2O2", "O2", "H"},
               {{1, -1, 1, 1, 2},
                {2, -1, 1, 1, 2},
                {3, 1, 1, 1, 2},
                {3, -2, 2, 3, 3},
                {1, 1, 2, 3, 3},
                {1, -1, 3, 1, 0},
                {2, 3, 3, 1, 0},
                {3, 1, 3, 1, 0}},
               {1, 12, 3}, {5, 1});
    P.N_ISOTOPES = 1;
    P.N_EXCHANGE_EQUATIONS = 2;
    const Lines report = report_of(PRDIFFEQ);
    EXPECT_EQ(error_pending(), false);
    const Lines expected = {
        "",
        "",
        HEADING,
        " (WITHOUT ISOTOPIC CONTRIBUTION)",
        " (WITHOUT EXCHANGE CONTRIBUTION)",
        "",
        " D(OH)/DT  = - K1*OH*e[-] + K12*H2O2*H2O2 - K3*OH + G(OH)*DOSERATE",
        " D(e[-])/DT= - K1*OH*e[-] + 3*K3*OH",
        // A positive first term carries three blanks.
        " D(H2O2)/DT=   K1*OH*e[-] - 2*K12*H2O2*H2O2 + K3*OH",
        // No term, no yield: the aligned "=" alone.
        " D(O2)/DT  =",
        // The yield alone still carries " + ".
        " D(H)/DT   = + G(H)*DOSERATE",
    };
    EXPECT_EQ(report, expected);
}

TEST(DifferentialEquations, ContinuationIndentedAfterTheEquals) {
    set_system({"A", "LONGSPECIESNAME"}, {{1, -1, 1, 1, 2}, {1, -1, 2, 1, 2}, {1, -1, 3, 1, 2}},
               {1, 2, 3});
    // "=" in column 23 (longest name 15 + 8); 49 columns after it.
    const Lines expected = {
        " D(A)/DT              = - K1*A*LONGSPECIESNAME - K2*A*LONGSPECIESNAME",
        blanks(23) + " - K3*A*LONGSPECIESNAME",
        " D(LONGSPECIESNAME)/DT=",
    };
    EXPECT_EQ(equations_of(report_of(PRDIFFEQ)), expected);
}

// Guards against wrapping on printed rather than reserved lengths: a factor
// 3 to 9 reserves no room for its "9*", the primary yield four columns fewer
// than it prints, so both stay on a record they overfill.
TEST(DifferentialEquations, FactorsAboveTwoAndYieldReserveLessThanTheyPrint) {
    set_system({"A", "BBBBBBBBBB"},
               {{1, -1, 1, 1, 2},
                {2, -1, 1, 1, 2},
                {1, -1, 2, 1, 2},
                {1, 9, 3, 2, 0},
                {2, 1, 4, 1, 0},
                {2, 1, 6, 1, 0},
                {2, 2, 2, 1, 0}},
               {1, 2, 30, 4, 5, 6}, {2});
    // 54 columns after the "=". A: 18 + 18 reserved, then " + 9*K30*BBBBBBBBBB"
    // reserves 17 of its 19 and still fits the 18 left. B: 18 + 7 + 7, then
    // " + 2*K2*A" reserves all its 9 (22 - 9 = 13 left); the yield reserves
    // 21 > 13 and wraps.
    const Lines expected = {
        " D(A)/DT         = - K1*A*BBBBBBBBBB - K2*A*BBBBBBBBBB + 9*K30*BBBBBBBBBB",
        " D(BBBBBBBBBB)/DT= - K1*A*BBBBBBBBBB + K4*A + K6*A + 2*K2*A",
        blanks(18) + " + G(BBBBBBBBBB)*DOSERATE",
    };
    EXPECT_EQ(equations_of(report_of(PRDIFFEQ)), expected);

    // Without the factor-2 term the yield reserves 21 of the 22 left.
    P.N_KINETIC_TERMS = 6;
    EXPECT_EQ(
        equations_of(report_of(PRDIFFEQ)),
        (Lines{expected[0],
               " D(BBBBBBBBBB)/DT= - K1*A*BBBBBBBBBB + K4*A + K6*A + G(BBBBBBBBBB)*DOSERATE"}));
}

// Guards against "STRINGS TOO LONG IN PRDIFFEQ" when factors above 2 pile up
// past the line buffer (LINELE + 8): the term that does not fit starts a
// continuation record instead.
TEST(DifferentialEquations, OverfilledRecordContinuesInsteadOfFailing) {
    std::vector<Term> terms;
    for (int r = 1; r <= 9; ++r) terms.push_back({1, 9, r, 2, 0});
    set_system({"A", "B"}, terms, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Nine terms reserve 7 each (63, the whole room) but print 9 each.
    std::string first = " D(A)/DT=   9*K1*B";
    for (int r = 2; r <= 8; ++r) first += " + 9*K" + std::to_string(r) + "*B";
    EXPECT_EQ(equations_of(report_of(PRDIFFEQ)),
              (Lines{first, blanks(9) + " + 9*K9*B", " D(B)/DT="}));
    EXPECT_FALSE(error_pending());
}

// Guards against "STRINGS TOO LONG IN PRDIFFEQ" for valid names: a term
// longer than a whole record is split at its "*" joints.
TEST(DifferentialEquations, TermLongerThanARecordIsSplit) {
    const std::string a(24, 'A'), b(24, 'B');
    set_system({a, b, "C"}, {{1, -1, 1, 1, 2}, {2, -1, 1, 1, 2}, {3, 9, 1, 1, 2}}, {1234567890});
    const Lines expected = {
        " D(" + a + ")/DT=",           blanks(32) + " - K1234567890*" + a, blanks(32) + "*" + b,
        " D(" + b + ")/DT=",           blanks(32) + " - K1234567890*" + a, blanks(32) + "*" + b,
        " D(C)/DT" + blanks(23) + "=", blanks(32) + "   9*K1234567890",    blanks(32) + "*" + a,
        blanks(32) + "*" + b,
    };
    EXPECT_EQ(equations_of(report_of(PRDIFFEQ)), expected);
    EXPECT_FALSE(error_pending());
}

// Guards against a lost reaction number: the most negative 32-bit number
// needs eleven characters.
TEST(DifferentialEquations, NegativeReactionNumberInFull) {
    set_system({"A"}, {{1, -1, 1, 1, 0}}, {-2147483647 - 1});
    EXPECT_EQ(equations_of(report_of(PRDIFFEQ)), (Lines{" D(A)/DT= - K-2147483648*A"}));
}

// The records of every equation, with the continuation indentation removed,
// read as the equation written in one piece. Factors above 2 and the yield
// reserve less than they print, so a record may pass LINELE, but never the
// line buffer of LINELE + 8 characters after the leading blank.
TEST(DifferentialEquations, WrappedEquationsStayWithinTheBuffer) {
    for (const int linele : {72, 80, 101, 132}) {
        for (const int length : {1, 9, 24}) {
            const std::string x = "X" + std::string(static_cast<size_t>(length - 1), 'x');
            const std::string y = "Y" + std::string(static_cast<size_t>(length - 1), 'y');
            std::vector<Term> terms;
            std::string whole = "D(" + x + ")/DT=";
            const int factors[] = {-1, -2, 1, 2, 3, 9, 1, -1, 7, 1};
            for (int r = 1; r <= 10; ++r) {
                const int c = factors[r - 1];
                terms.push_back({1, c, r, r % 2 ? 1 : 2, r % 3 ? 2 : 0});
                whole += c < 0 ? " - " : r == 1 ? "   " : " + ";
                if (c != 1 && c != -1) whole += std::to_string(std::abs(c)) + "*";
                whole += "K" + std::to_string(r * 111111111) + "*" + (r % 2 ? x : y);
                if (r % 3) whole += "*" + y;
            }
            whole += " + G(" + x + ")*DOSERATE";
            std::vector<int> ids;
            for (int r = 1; r <= 10; ++r) ids.push_back(r * 111111111);
            set_system({x, y}, terms, ids, {1});
            P.LINELE = linele;
            const Lines records = equations_of(report_of(PRDIFFEQ));
            ASSERT_FALSE(error_pending()) << linele << " " << length;
            std::string joined;
            for (size_t i = 0; i < records.size() && records[i].rfind(" D(" + y, 0) != 0; ++i) {
                EXPECT_LE(static_cast<int>(records[i].size()), linele + 9) << records[i];
                joined += i == 0 ? records[i].substr(1)
                                 : records[i].substr(static_cast<size_t>(length + 8));
            }
            EXPECT_EQ(joined, whole) << linele << " " << length;
        }
    }
}

TEST(DifferentialEquations, PieceThatCannotBePlacedStopsTheSection) {
    // Only a line shorter than the reader allows leaves no room for a name.
    const std::string a(24, 'A');
    set_system({a, "B"}, {{2, 1, 1, 1, 0}, {1, -1, 1, 1, 0}}, {1});
    P.LINELE = 40;
    const Lines report = report_of(PRDIFFEQ);
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "STRINGS TOO LONG IN PRDIFFEQ");
    // What was written before the failure stays.
    ASSERT_GE(report.size(), 5u);
    EXPECT_EQ(report[4], " D(" + a + ")/DT=");
}

TEST(DifferentialEquations, NoSpeciesGivesTheHeadingOnly) {
    set_system({}, {}, {});
    EXPECT_EQ(report_of(PRDIFFEQ), (Lines{"", "", HEADING, ""}));
}

}  // namespace
}  // namespace velkaspor
