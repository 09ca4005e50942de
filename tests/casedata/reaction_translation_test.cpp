/*
 * Tests CHEMTRAN, which turns the reaction lines in REACTION_LINES into a species list, the
 * stoichiometry matrix ICHEMA, the kinetic-term table IETERM and per-reaction rate records, with
 * their counts in CASE_PARAMETERS. translate() resets the globals, loads the lines together with
 * two refreshable names and a temperature table for reaction 9, calls CHEMTRAN and returns the
 * error text. species(), stoichiometry_row() and terms() then read the results back as vectors for
 * comparison. Refusals are checked by message, line and RUN_ERROR_COLUMN. The ReactionBlock tests
 * go through read_case, so the $CHEMICAL REACTIONS reader runs first, removing blanks and
 * comments, followed by the balance check and the other blocks.
 */
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/reaction_translation.h"
#include "casedata/tables.h"
#include "support/read_case.h"

namespace velkaspor {
namespace {

using testing::read_case;
// These are non-const references because translate and the growing-array test write their inputs
// straight into the globals.
CaseParameters& P = CASE_PARAMETERS;
CaseArrays& A = CASE_ARRAYS;
const RunStrings& S = RUN_STRINGS;

using Term = std::array<int, 5>;

// Translates reaction lines as the user interface hands them over, with two
// refreshable parameters and a rate table for reaction 9.
std::string translate(std::initializer_list<const char*> lines) {
    // Resetting first means no earlier call leaks species or counts into this one; the refusal
    // test's check that N_CHEM_SPECIES is 0 relies on this reset.
    CLEANUP();
    clear_error();
    INITGLOB();
    // Arrays are 1-based through allocate(1, n), and lines are stored by position, not by their RE
    // number.
    P.N_REACTIONS = static_cast<int>(lines.size());
    A.REACTION_LINES.allocate(1, P.N_REACTIONS);
    int i = 1;
    for (const char* l : lines) A.REACTION_LINES(i++) = l;
    // A=<K1 and A=<K[2] resolve against these names, and their positions show up as RATE_KIND -1
    // and -2; any other name is refused.
    P.N_REFRESHABLES = 2;
    A.REFR_NAMES.allocate(1, 2);
    A.REFR_NAMES(1) = "K1";
    A.REFR_NAMES(2) = "K[2]";
    // This is a table header plus two points for RE 9 only, so A=TABLE works on an RE9 line and
    // fails on any other id.
    P.N_TABLE_LINES = 3;
    A.TABLE_LINES.allocate(1, 3);
    A.TABLE_LINES(1) = "TABLE TEMP RE 9";
    A.TABLE_LINES(2) = "300 1.0E9";
    A.TABLE_LINES(3) = "400 3.0E9";
    CHEMTRAN();
    return S.RUN_ERROR_TEXT;
}

// Species are listed from 1 in order of first appearance; slot 0 holds TIME and is skipped.
std::vector<std::string> species() {
    std::vector<std::string> names;
    for (int j = 1; j <= P.N_CHEM_SPECIES; ++j) names.push_back(A.SPECIES_NAMES(j));
    return names;
}

// Row i holds the net coefficient of each species in reaction i: negative when consumed, positive
// when produced.
std::vector<int> stoichiometry_row(int i) {
    std::vector<int> row;
    for (int j = 1; j <= P.N_CHEM_SPECIES; ++j) row.push_back(A.ICHEMA(i, j));
    return row;
}

// Each Term is one IETERM column. The expected rows show its five fields: species, factor,
// reaction position, first reactant and second reactant, the last being 0 when there is one
// reactant. For example, RE1:A+B=C gives {1,-1,1,1,2}.
std::vector<Term> terms() {
    std::vector<Term> t;
    for (int x = 1; x <= P.N_KINETIC_TERMS; ++x)
        t.push_back({A.IETERM(1, x), A.IETERM(2, x), A.IETERM(3, x), A.IETERM(4, x), A.IETERM(5, x)});
    return t;
}

TEST(ReactionTranslation, SpeciesStoichiometryAndTerms) {
    struct Case {
        const char* line;
        std::vector<std::string> species;
        std::vector<int> ichema;
        std::vector<Term> terms;
        std::array<int, 2> reactants;
    } cases[] = {
        {"RE1:A=B;A=1", {"A", "B"}, {-1, 1}, {{1, -1, 1, 1, 0}, {2, 1, 1, 1, 0}}, {1, 0}},
        {"RE1:A+B=C;A=1", {"A", "B", "C"}, {-1, -1, 1}, {{1, -1, 1, 1, 2}, {2, -1, 1, 1, 2}, {3, 1, 1, 1, 2}}, {1, 2}},
        {"RE1:A=B+C;A=1", {"A", "B", "C"}, {-1, 1, 1}, {{1, -1, 1, 1, 0}, {2, 1, 1, 1, 0}, {3, 1, 1, 1, 0}}, {1, 0}},
        {"RE1:2*A=D;A=1", {"A", "D"}, {-2, 1}, {{1, -2, 1, 1, 1}, {2, 1, 1, 1, 1}}, {1, 1}},
        {"RE1:A+A=D;A=1", {"A", "D"}, {-2, 1}, {{1, -2, 1, 1, 1}, {2, 1, 1, 1, 1}}, {1, 1}},
        // Each product item its own term: C+C two terms, 2*C one.
        {"RE1:A=C+C;A=1", {"A", "C"}, {-1, 2}, {{1, -1, 1, 1, 0}, {2, 1, 1, 1, 0}, {2, 1, 1, 1, 0}}, {1, 0}},
        {"RE1:A=2*C;A=1", {"A", "C"}, {-1, 2}, {{1, -1, 1, 1, 0}, {2, 2, 1, 1, 0}}, {1, 0}},
        {"RE1:A=9*C;A=1", {"A", "C"}, {-1, 9}, {{1, -1, 1, 1, 0}, {2, 9, 1, 1, 0}}, {1, 0}},
        // A species on both sides nets out in ICHEMA but keeps its terms.
        {"RE1:A+B=A+C;A=1", {"A", "B", "C"}, {0, -1, 1},
         {{1, -1, 1, 1, 2}, {2, -1, 1, 1, 2}, {1, 1, 1, 1, 2}, {3, 1, 1, 1, 2}}, {1, 2}},
        {"RE1:e[-]+Fe[+++]=Fe[++];A=1", {"e[-]", "Fe[+++]", "Fe[++]"}, {-1, -1, 1},
         {{1, -1, 1, 1, 2}, {2, -1, 1, 1, 2}, {3, 1, 1, 1, 2}}, {1, 2}},
        {"RE1:OH=oh;A=1", {"OH", "oh"}, {-1, 1}, {{1, -1, 1, 1, 0}, {2, 1, 1, 1, 0}}, {1, 0}},
        {"RE1:A=B;A=1!2*B=C", {"A", "B"}, {-1, 1}, {{1, -1, 1, 1, 0}, {2, 1, 1, 1, 0}}, {1, 0}},
    };
    // Each case has a single reaction. With only reactions translated, N_SPECIES equals
    // N_CHEM_SPECIES, and both matrices are sized exactly to the final counts.
    for (const Case& k : cases) {
        ASSERT_EQ(translate({k.line}), "") << k.line;
        EXPECT_EQ(species(), k.species) << k.line;
        EXPECT_EQ(P.N_SPECIES, P.N_CHEM_SPECIES);
        EXPECT_EQ(stoichiometry_row(1), k.ichema) << k.line;
        EXPECT_EQ(terms(), k.terms) << k.line;
        EXPECT_EQ(A.REACTANT_INDEX(1, 1), k.reactants[0]) << k.line;
        EXPECT_EQ(A.REACTANT_INDEX(2, 1), k.reactants[1]) << k.line;
        EXPECT_EQ(A.ICHEMA.extent2(), P.N_CHEM_SPECIES);
        EXPECT_EQ(A.IETERM.extent2(), P.N_KINETIC_TERMS);
    }
}

TEST(ReactionTranslation, SeveralReactionsShareOneSpeciesList) {
    // Rows follow line order while REACTION_ID keeps the written numbers 5, 12 and 7. Species are
    // numbered across lines: B and A from RE5, C, then D and E from RE12.
    ASSERT_EQ(translate({"RE5:B+A=C;A=1", "RE12:D=A+E;A=2", "RE7:C+D=B;A=3"}), "");
    EXPECT_EQ(species(), (std::vector<std::string>{"B", "A", "C", "D", "E"}));
    EXPECT_EQ(stoichiometry_row(2), (std::vector<int>{0, 1, 0, -1, 1}));
    EXPECT_EQ(stoichiometry_row(3), (std::vector<int>{1, 0, -1, -1, 0}));
    EXPECT_EQ(A.REACTION_ID(1), 5);
    EXPECT_EQ(A.REACTION_ID(2), 12);
    EXPECT_EQ(A.REACTION_ID(3), 7);
    const std::vector<Term> expected = {{1, -1, 1, 1, 2}, {2, -1, 1, 1, 2}, {3, 1, 1, 1, 2}, {4, -1, 2, 4, 0},
                                        {2, 1, 2, 4, 0},  {5, 1, 2, 4, 0},  {3, -1, 3, 3, 4}, {4, -1, 3, 3, 4},
                                        {1, 1, 3, 3, 4}};
    EXPECT_EQ(terms(), expected);
    // Room after the species for the exchange species, TEMP and TEMP2.
    EXPECT_EQ(A.SPECIES_NAMES.lbound(), 0);
    // Slot 6 is the first past the five species and stays empty after translation alone.
    EXPECT_EQ(A.SPECIES_NAMES.ubound(), 5 + P.N_EXCHANGE_EQUATIONS + 2);
    EXPECT_EQ(A.SPECIES_NAMES(0), "TIME");
    EXPECT_EQ(A.SPECIES_NAMES(6), "");
}

TEST(ReactionTranslation, GrowingArraysKeepEarlierColumns) {
    // A chain X1 = X2, X2 = X3, ... makes the species list, ICHEMA and IETERM
    // grow many times; every column must still hold its own reaction.
    constexpr int n = 70;
    std::vector<std::string> lines;
    for (int k = 1; k < n; ++k)
        lines.push_back("RE" + std::to_string(k) + ":X" + std::to_string(k) + "=X" + std::to_string(k + 1) + ";A=1");
    CLEANUP();
    clear_error();
    INITGLOB();
    P.N_REACTIONS = n - 1;
    A.REACTION_LINES.allocate(1, n - 1);
    for (int i = 1; i < n; ++i) A.REACTION_LINES(i) = lines[i - 1];
    // This stale count is set after INITGLOB, so only CHEMTRAN restarting from zero yields
    // 2*(70-1)=138.
    P.N_KINETIC_TERMS = 17;  // a count left from an earlier translation
    CHEMTRAN();
    ASSERT_EQ(S.RUN_ERROR_TEXT, "");
    ASSERT_EQ(P.N_CHEM_SPECIES, n);
    ASSERT_EQ(P.N_KINETIC_TERMS, 2 * (n - 1)) << "terms are counted from the first";
    for (int r = 1; r < n; ++r) {
        // Row r has -1 at X_r and +1 at X_{r+1}; terms 2r-1 and 2r are its reactant and its
        // product.
        for (int j = 1; j <= n; ++j) EXPECT_EQ(A.ICHEMA(r, j), j == r ? -1 : j == r + 1 ? 1 : 0) << r << "," << j;
        EXPECT_EQ(A.IETERM(1, 2 * r - 1), r);
        EXPECT_EQ(A.IETERM(1, 2 * r), r + 1);
        EXPECT_EQ(A.SPECIES_NAMES(r), "X" + std::to_string(r));
    }
}

TEST(ReactionTranslation, RefusalsWithTheirColumns) {
    struct Case {
        std::vector<const char*> lines;
        const char* error;
        int column;
    } cases[] = {
        // Columns count the characters consumed: "RE1:" is 4.
        {{"RE1:"}, "AN EMPTY REACTION IS NOT ALLOWED", 4},
        {{"RE1:=A;A=1"}, "BAD REACTION SYNTAX IN:", 5},
        {{"RE1:A=;A=1"}, "BAD REACTION SYNTAX IN:", 5},   // "=" consumed (6), one back
        {{"RE1:A;A=1"}, "BAD REACTION SYNTAX IN:", 6},    // ";" ends the reactants
        {{"RE1:x*A=B;A=1"}, "INVALID NUMBER:", 4},
        {{"RE1:3*A=B;A=1"}, "STOICHIOMETRIC FACTOR EXCEEDS 2 IN:", 4},
        {{"RE1:0*A=B;A=1"}, "INVALID NUMBER:", 4},        // a reactant zero times is no reactant
        {{"RE1:2OH=B;A=1"}, "ILLEGAL SYNTAX", 5},
        {{"RE1:A=B"}, "ILLEGAL SYNTAX", 8},               // no ";": the blank after B fails
        {{"RE1:A+B[+-]=C;A=1"}, "ILLEGAL SYNTAX", 10},
        {{"RE1:A=TEMP;A=1"}, "ILLEGAL SYNTAX", 10},
        {{"RE1:2*A+B=C;A=1"}, "ORDER OF REACTION EXCEEDS 2 IN:", 10},
        {{"RE1:A+2*B=C;A=1"}, "ORDER OF REACTION EXCEEDS 2 IN:", 10},
        {{"RE1:A+B+C=D;A=1"}, "ORDER OF REACTION EXCEEDS 2 IN:", 10},
        {{"RE1:A+A+A=D;A=1"}, "ORDER OF REACTION EXCEEDS 2 IN:", 10},
        {{"RE1:A=B=C;A=1"}, "DUPLICATE EQUALITY SIGN:", 8},
        {{"RE1:A=9*B+9*C+9*D+6*E;A=1"}, "REACTION PRODUCT TOO COMPLICATED", 22},  // 33 molecules
        {{"RE1:A+A=B;A=1", "RE2:2*A=B;A=2"}, "DUPLICATE REACTION IS NOT ALLOWED", 10},
        {{"RE1:A+B=C+D;A=1", "RE2:B+A=D+C;B=2,A=1"}, "DUPLICATE REACTION IS NOT ALLOWED", 12},
        // The rate part: its first item is at column 9 of "RE1:A=B;".
        {{"RE1:A=B;"}, "INPUT AFTER SEMICOLON INCORRECT IN:", 9},
        {{"RE1:A=B;X=1"}, "INPUT AFTER SEMICOLON INCORRECT IN:", 9},
        {{"RE1:A=B;A=1,"}, "INPUT AFTER SEMICOLON INCORRECT IN:", 13},
        {{"RE1:A=B;A=1;B=2"}, "INPUT AFTER SEMICOLON INCORRECT IN:", 12},
        {{"RE1:A=B;A=1,A=2"}, "INPUT AFTER SEMICOLON INCORRECT IN:", 13},
        {{"RE1:A=B;A=1.2.3"}, "INVALID NUMBER:", 11},
        {{"RE1:A=B;A=1,Q=E5"}, "INVALID NUMBER:", 15},
        // Regression: an empty value ran as 0, a negative A made what the
        // reaction consumes.
        {{"RE1:A=B;A="}, "INVALID NUMBER:", 11},
        {{"RE1:A=B;Q=,A=1"}, "INVALID NUMBER:", 11},
        {{"RE1:A=B;A=x"}, "INVALID NUMBER:", 11},
        {{"RE1:A=B;A=-1.0"}, "NEGATIVE RATE CONSTANT A= IN:", 11},
        {{"RE1:A=B;B=2,A=-1E-3"}, "NEGATIVE RATE CONSTANT A= IN:", 15},
        {{"RE9:A=B;A=TABLEX"}, "INPUT AFTER SEMICOLON INCORRECT IN:", 11},
        {{"RE9:A=B;A=TABLE,EA=5000"}, "INPUT AFTER SEMICOLON INCORRECT IN:", 0},
        {{"RE9:A=B;B=1,A=table"}, "INPUT AFTER SEMICOLON INCORRECT IN:", 0},
        {{"RE1:A=B;A=<K1,B=1"}, "INPUT AFTER SEMICOLON INCORRECT IN:", 11},  // "K1,B=1" is no parameter
        {{"RE1:A=B;A=<K3"}, "INPUT AFTER SEMICOLON INCORRECT IN:", 11},
        {{"RE1:A=B;A=<"}, "INPUT AFTER SEMICOLON INCORRECT IN:", 11},
        {{"RE1:A=B;A=<k1"}, "INPUT AFTER SEMICOLON INCORRECT IN:", 11},
    };
    // The failing line is always the last one given, and RUN_ERROR_LINE must name it rather than
    // an earlier, valid line.
    for (const Case& k : cases) {
        const std::string failing = k.lines.back();
        std::string error;
        switch (k.lines.size()) {
            case 1: error = translate({k.lines[0]}); break;
            default: error = translate({k.lines[0], k.lines[1]}); break;
        }
        EXPECT_EQ(error, k.error) << failing;
        EXPECT_EQ(S.RUN_ERROR_LINE, failing);
        EXPECT_EQ(P.RUN_ERROR_COLUMN, k.column) << failing;
        // A refusal must not leave a partial species count behind.
        EXPECT_EQ(P.N_CHEM_SPECIES, 0) << "counts are set only after a complete translation";
    }
}

TEST(ReactionTranslation, WithoutARateConstantTheLineIsRefused) {
    struct Case {
        const char* line;
        const char* error;
        int column;
    } cases[] = {
        // Without A= the rate constant would be 0 and B=, EA= ignored.
        {"RE1:A=B;EA=5000", "MISSING RATE CONSTANT A= IN:", 0},
        {"RE1:A=B;Q=1,B=2", "MISSING RATE CONSTANT A= IN:", 0},
    };
    // Column 0 here is no position in the line: the refusal comes once the whole rate part has
    // been read.
    for (const Case& k : cases) {
        EXPECT_EQ(translate({k.line}), k.error) << k.line;
        EXPECT_EQ(S.RUN_ERROR_LINE, k.line);
        EXPECT_EQ(P.RUN_ERROR_COLUMN, k.column) << k.line;
    }
}

// Regression: a negative EA= and B=/EA= beside A=<parameter> were refused,
// so cases the format allows did not load; the rate law applies them.
TEST(ReactionTranslation, TemperatureItemsOfEveryRateConstantAreRead) {
    // RATE_KIND is 0 for a number and -1 or -2 for K1 or K[2] by their position; B and EA are kept
    // in either case, in any order around A.
    struct Case {
        const char* line;
        int rate_kind;
        double b;
        double ea;
    } cases[] = {
        {"RE1:A=B;A=1,EA=-5", 0, 0.0, -5.0},
        {"RE1:A=B;EA=-1.0E4,A=1", 0, 0.0, -1.0e4},
        {"RE1:A=B;B=1,A=<K1", -1, 1.0, 0.0},
        {"RE1:A=B;EA=100,A=<K1", -1, 0.0, 100.0},
        {"RE1:A=B;B=0,EA=-3,A=<K[2]", -2, 0.0, -3.0},
    };
    for (const Case& k : cases) {
        ASSERT_EQ(translate({k.line}), "") << k.line;
        EXPECT_EQ(A.REACTION_RECORDS(1).RATE_KIND, k.rate_kind) << k.line;
        EXPECT_EQ(A.REACTION_B(1), k.b) << k.line;
        EXPECT_EQ(A.REACTION_EA(1), k.ea) << k.line;
        // Any B or EA item sets the flag, even B=0 or a negative EA.
        EXPECT_TRUE(P.TEMP_DEPENDENT_RATES) << k.line;
    }
}

// Item names are matched without regard to case, 1.5D3 reads as 1500, Q may be negative, and A=0
// is accepted.
TEST(ReactionTranslation, RateData) {
    ASSERT_EQ(translate({"RE1:A=B;a=1e10", "RE2:B=C;A=1E10,q=0", "RE3:C=D;A=1.5D3,B=0", "RE4:D=E;Q=-5.0E4,A=<K[2]",
                         "RE9:E=F;A=TABLE,Q=2", "RE6:F=G;Ea=1.2E4,A=2,B=-0.5", "RE7:G=H;A=0,Q=3"}),
              "");
    const FArray<ReactionRecord>& rec = A.REACTION_RECORDS;
    EXPECT_EQ(rec(1).RATE_KIND, 0);
    EXPECT_EQ(rec(1).A, 1e10);
    EXPECT_EQ(rec(2).A, 1e10);
    EXPECT_EQ(A.REACTION_Q(2), 0.0);
    EXPECT_EQ(rec(3).A, 1500.0);
    EXPECT_EQ(A.REACTION_B(3), 0.0);
    EXPECT_EQ(rec(4).RATE_KIND, -2);
    EXPECT_EQ(A.REACTION_Q(4), -5.0e4);
    // RE9 is the fifth line. Its two table points give a spline that is straight between 300 K
    // (1e9) and 400 K (3e9), so 350 K evaluates to 2e9.
    EXPECT_EQ(rec(5).RATE_KIND, 2);  // the table's two points
    EXPECT_DOUBLE_EQ(SEVAL(2, 350.0, rec(5).TEMPS, rec(5).VALUES, rec(5).SPL_B, rec(5).SPL_C, rec(5).SPL_D), 2.0e9);
    EXPECT_EQ(A.REACTION_EA(6), 1.2e4);
    EXPECT_EQ(A.REACTION_B(6), -0.5);
    EXPECT_EQ(rec(6).A, 2.0);
    EXPECT_EQ(rec(7).A, 0.0);
    EXPECT_EQ(A.REACTION_ID(5), 9);
    EXPECT_TRUE(P.TEMP_DEPENDENT_RATES);
    EXPECT_TRUE(P.REACTION_HEAT);

    // Q=0 leaves the heat balance off; B=0 still marks temperature-dependent rates.
    ASSERT_EQ(translate({"RE1:A=B;A=1,Q=0"}), "");
    EXPECT_FALSE(P.REACTION_HEAT);
    EXPECT_FALSE(P.TEMP_DEPENDENT_RATES);
    ASSERT_EQ(translate({"RE1:A=B;A=1,B=0"}), "");
    EXPECT_TRUE(P.TEMP_DEPENDENT_RATES);
}

TEST(ReactionTranslation, TableFaultsKeepTheirOwnMessage) {
    // translate supplies a table for RE 9 only, so RE7 hits the table reader's own message, with
    // the id right-aligned in five characters.
    EXPECT_EQ(translate({"RE7:A=B;A=TABLE"}), "TABLE ERROR: TABLE TEMP HEADER NOT FOUND FOR RE:    7");
}

TEST(ReactionTranslation, ThirtyTwoProductMoleculesAreAccepted) {
    // 9+9+9+5 = 32 product molecules load, while the 33 of 9+9+9+6 are refused in the refusals
    // test.
    ASSERT_EQ(translate({"RE1:A=9*B+9*C+9*D+5*E;A=1"}), "");
    EXPECT_EQ(stoichiometry_row(1), (std::vector<int>{-1, 9, 9, 9, 5}));
}

TEST(ReactionTranslation, SameMoleculesWithOtherFactorsAreNoDuplicates) {
    // The duplicate check compares factors and both sides, so none of these four count as repeats
    // of one another.
    EXPECT_EQ(translate({"RE1:A=B;A=1", "RE2:A=2*B;A=1", "RE3:2*A=B;A=1", "RE4:A+B=B;A=1"}), "");
}

TEST(ReactionTranslation, NoReactions) {
    // With no reactions the species list still has TIME at 0 and room for the exchange species,
    // TEMP and TEMP2.
    ASSERT_EQ(translate({}), "");
    EXPECT_EQ(P.N_CHEM_SPECIES, 0);
    EXPECT_EQ(P.N_KINETIC_TERMS, 0);
    EXPECT_EQ(A.SPECIES_NAMES(0), "TIME");
    EXPECT_EQ(A.SPECIES_NAMES.ubound(), P.N_EXCHANGE_EQUATIONS + 2);
    EXPECT_EQ(A.IETERM.extent2(), 0);
}

TEST(ReactionBlock, ReaderErrors) {
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"K=1", "UNDEFINED OR MISPLACED COMMAND:"},
        {"RE1A=B;A=1", "MISSING : IN RE....:"},
        {"RE:A=B;A=1", "BAD OR MISSING IDENT-NO. IN RE....:"},
        {"REx:A=B;A=1", "BAD OR MISSING IDENT-NO. IN RE....:"},
        {"RE0:A=B;A=1", "BAD OR MISSING IDENT-NO. IN RE....:"},
        {"RE 2 : A = C ; A = 1", "DUPLICATE IDENT-NO. IN RE....:"},
        {"RE3:A[+]=B;A=1", "ELECTRO NEUTRALITY VIOLATED OR BAD SYNTAX IN REACTION:"},
    };
    for (const Case& k : cases) {
        // Each bad line follows a valid RE2 line, which is why "RE 2 : ..." is refused as a
        // duplicate id.
        const std::string text = std::string("$CHEMICAL REACTIONS\nRE2:A=B;A=1\n") + k.line + "\n$ENDDATA\n";
        EXPECT_EQ(read_case(text), k.error) << k.line;
        // Only the ELECTRO message starts with 'E'; the error line is compared after removing
        // blanks, as the reader stores it.
        const std::string expected_line = k.error[0] == 'E' ? "RE3:A[+]=B;A=1" : std::string(k.line);
        std::string compressed;
        for (char c : expected_line)
            if (c != ' ') compressed += c;
        EXPECT_EQ(S.RUN_ERROR_LINE, compressed) << k.line;
    }
}

TEST(ReactionBlock, LinesCommentsAndBalance) {
    // The reader drops '*' comment lines, blank lines, trailing '!' remarks and blanks, but keeps
    // the lower-case "re1".
    ASSERT_EQ(read_case("$CHEMICAL REACTIONS\n"
                        "* two reactions\n"
                        "\n"
                        "re1 : A + B = C ; A = 1.0E9   ! association\n"
                        "RE2:C=A+B;A=1.0E3\n"
                        "$ENDDATA\n"),
              "");
    EXPECT_EQ(P.N_REACTIONS, 2);
    EXPECT_EQ(A.REACTION_LINES(1), "re1:A+B=C;A=1.0E9");
    EXPECT_TRUE(P.SYSTEM_BALANCED);

    // An unbalanced system runs only when the case allows it.
    ASSERT_EQ(read_case("$CHEMICAL REACTIONS\nRE1:A=B;A=1\nRE2:B=A+C;A=1\n$MISCELL\nUNBAL\n$ENDDATA\n"), "");
    EXPECT_FALSE(P.SYSTEM_BALANCED);

    // A case without reactions counts as balanced.
    ASSERT_EQ(read_case("$IDENTIFICATION\nno reactions\n$ENDDATA\n"), "");
    EXPECT_EQ(P.N_REACTIONS, 0);
    EXPECT_TRUE(P.SYSTEM_BALANCED);
}

TEST(ReactionBlock, ReactionLineOutsideTheBlockIsNotTranslated) {
    // The prescan counts every "RE" line; a stray one in another block once
    // left a blank reaction line to be translated.
    EXPECT_EQ(read_case("$CHEMICAL REACTIONS\nRE1:A=B;A=1\n$CONCENTRATIONS\nRE2:B=A;A=1\n$ENDDATA\n"),
              "UNDEFINED OR MISPLACED COMMAND:");
    EXPECT_EQ(P.N_REACTIONS, 1);
    EXPECT_EQ(S.RUN_ERROR_LINE, "RE2:B=A;A=1");
    EXPECT_EQ(read_case("$CONCENTRATIONS\nRE2:B=A;A=1\n$ENDDATA\n"), "UNDEFINED OR MISPLACED COMMAND:");
    EXPECT_EQ(P.N_REACTIONS, 0);
}

TEST(ReactionBlock, WaterRadiolysisCaseEndToEnd) {
    ASSERT_EQ(read_case("$IDENTIFICATION\n"
                        "  Water radiolysis, a few reactions\n"
                        "$TABULAR DATA\n"
                        "! Rate of RE4 against temperature\n"
                        "TABLE TEMP RE 4\n"
                        "  273.15   1.0E10\n"
                        "  298.15   2.0E10\n"
                        "  323.15   3.5E10\n"
                        "  348.15   5.0E10\n"
                        "$REFRESHABLE PARAMETERS\n"
                        "< K5 = 2.0E10*EXP(-1000/TEMP)\n"
                        "$CHEMICAL REACTIONS\n"
                        "RE1: e[-] + H[+] = H ; A=2.3E10, EA=1.2E4, Q=-5.0E4\n"
                        "RE2: OH + OH = H2O2 ; A=5.5E9\n"
                        "RE3: H + OH = H2O ; A=1.1E10, B=-0.5\n"
                        "RE4: e[-] + OH = OH[-] ; A=TABLE\n"
                        "RE5: H[+] + OH[-] = H2O ; A=<K5\n"
                        "RE6: H2O = H[+] + OH[-] ; A=2.6E-5, Q=5.6E4 ! autoionisation\n"
                        "RE7: 2*H = H2 ; a=7.8e9\n"
                        "$CONCENTRATIONS\n"
                        "CON(H2O) = 55.5\n"
                        "CON(H[+]) = 1.0E-7\n"
                        "CON(OH[-]) = 1.0E-7\n"
                        "$ENDDATA\n"),
              "");
    // Species follow first appearance across RE1 to RE7; the table and the parameter K5 are read
    // from their own blocks before the reactions.
    EXPECT_EQ(species(),
              (std::vector<std::string>{"e[-]", "H[+]", "H", "OH", "H2O2", "H2O", "OH[-]", "H2"}));
    // Heat of reaction: the temperature is the ninth variable.
    EXPECT_TRUE(P.REACTION_HEAT);
    EXPECT_TRUE(P.TEMP_DEPENDENT_RATES);
    // Eight species plus the temperature, added because of the nonzero Q, give nine equations;
    // TEMP and TEMP2 take slots 9 and 10.
    EXPECT_EQ(P.N_EQUATIONS, 9);
    EXPECT_EQ(A.SPECIES_NAMES(9), "TEMP");
    EXPECT_EQ(A.SPECIES_NAMES(10), "TEMP2");
    EXPECT_TRUE(P.SYSTEM_BALANCED);

    EXPECT_EQ(stoichiometry_row(1), (std::vector<int>{-1, -1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(stoichiometry_row(6), (std::vector<int>{0, 1, 0, 0, 0, -1, 1, 0}));
    EXPECT_EQ(stoichiometry_row(7), (std::vector<int>{0, 0, -2, 0, 0, 0, 0, 1}));
    // Both OH+OH and 2*H become one term with factor -2 and the same reactant twice.
    const std::vector<Term> expected = {
        {1, -1, 1, 1, 2}, {2, -1, 1, 1, 2}, {3, 1, 1, 1, 2},  // RE1
        {4, -2, 2, 4, 4}, {5, 1, 2, 4, 4},                     // RE2
        {3, -1, 3, 3, 4}, {4, -1, 3, 3, 4}, {6, 1, 3, 3, 4},  // RE3
        {1, -1, 4, 1, 4}, {4, -1, 4, 1, 4}, {7, 1, 4, 1, 4},  // RE4
        {2, -1, 5, 2, 7}, {7, -1, 5, 2, 7}, {6, 1, 5, 2, 7},  // RE5
        {6, -1, 6, 6, 0}, {2, 1, 6, 6, 0},  {7, 1, 6, 6, 0},  // RE6
        {3, -2, 7, 3, 3}, {8, 1, 7, 3, 3},                     // RE7
    };
    EXPECT_EQ(terms(), expected);

    const FArray<ReactionRecord>& rec = A.REACTION_RECORDS;
    EXPECT_EQ(rec(1).A, 2.3e10);
    EXPECT_EQ(A.REACTION_EA(1), 1.2e4);
    EXPECT_EQ(A.REACTION_Q(1), -5.0e4);
    EXPECT_EQ(A.REACTION_B(3), -0.5);
    // RATE_KIND 4 counts the four table points, and 298.15 is a knot, so the spline returns its
    // value of 2.0e10.
    ASSERT_EQ(rec(4).RATE_KIND, 4);
    EXPECT_NEAR(SEVAL(4, 298.15, rec(4).TEMPS, rec(4).VALUES, rec(4).SPL_B, rec(4).SPL_C, rec(4).SPL_D), 2.0e10, 1.0);
    // K5 is the only refreshable in this case, so A=<K5 gives -1.
    EXPECT_EQ(rec(5).RATE_KIND, -1);
    EXPECT_EQ(A.REACTION_Q(6), 5.6e4);
    EXPECT_EQ(rec(7).A, 7.8e9);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(A.REACTION_ID(i), i);

    // Start concentrations of reaction species resolve after all readers.
    EXPECT_EQ(A.START_CONC(6), 55.5);
    EXPECT_EQ(A.START_CONC(2), 1.0e-7);
    EXPECT_EQ(A.START_CONC(7), 1.0e-7);
    EXPECT_EQ(A.START_CONC(1), 0.0);
}

}  // namespace
}  // namespace velkaspor
