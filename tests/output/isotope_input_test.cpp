#include <gtest/gtest.h>

#include <array>
#include <string>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/isotopes.h"
#include "casedata/run_files.h"
#include "support/read_case.h"
#include "isotope_fixture.h"

namespace velkaspor {
namespace {

CaseParameters& P = CASE_PARAMETERS;
CaseArrays& A = CASE_ARRAYS;
const RunStrings& S = RUN_STRINGS;

TEST(Prescann, CountsIsotopeLinesOfTheWholeFile) {
    struct Case {
        const char* text;
        int activities, yields, reactions;
    } cases[] = {
        {"$ISOTOPES\nNR1:A=B;K=1\nNR2:B=C;K=2\nACTIVITY(A)=1\nGA(OH)=1\nGG(H)=2\n$END DATA\n", 1, 2, 2},
        // Spelled with blanks, tabs and lower case.
        {"$ISOTOPES\n  nr 1 : A = B ; k = 1\n\tactivity ( A ) = 1\n g n ( OH ) = 1\n$ENDDATA\n", 1, 1, 1},
        // Counted in any block, but NRR is the number of pulses.
        {"$IRRADIATION\nNRR=3\nGB(OH)=1\n$ISOTOPES\nNR1:A=B;K=1\n$ENDDATA\n", 0, 1, 1},
        // A yield through a refreshable parameter is no item; a "<" in the
        // comment does not matter.
        {"$ISOTOPES\nGA(OH)=<RPX\nGB(OH)=1 ! <10%\nGX(OH)=1\nG(OH)=1\n$ENDDATA\n", 0, 1, 0},
        // The identification block is free text, until the next block.
        {"$IDENTIFICATION\nNR1:A=B;K=1\nACTIVITY(A)=1\nGA(X)=1\n$ISOTOPES\nNR1:A=B;K=1\n$ENDDATA\n", 0, 0, 1},
        {"$ISOTOPES\nNR1:A=B;K=1\n$IDENTIF\nNR2:A=B;K=1\n$MISCELL\nNR3:A=B;K=1\n$ENDDATA\n", 0, 0, 2},
        // Nothing after the end line.
        {"$ISOTOPES\nNR1:A=B;K=1\n$ENDDATA\nNR2:A=B;K=1\nACTIVITY(A)=1\n", 0, 0, 1},
    };
    for (const Case& c : cases) {
        INITGLOB();
        RUN_FILES.input.open_lines(testing::split_lines(c.text));
        PRESCANN();
        EXPECT_EQ(P.N_ACTIVITY_LINES, c.activities) << c.text;
        EXPECT_EQ(P.N_ISOTOPE_YIELDS, c.yields) << c.text;
        EXPECT_EQ(P.N_NUCLEAR_REACTIONS, c.reactions) << c.text;
        // The case file is rewound for the next reader.
        std::string first;
        ASSERT_TRUE(RUN_FILES.input.read_line(first));
        EXPECT_EQ(first, testing::split_lines(c.text)[0]);
        RUN_FILES.input.close();
    }
}

TEST(Prescann, AddsToTheCountsItFinds) {
    INITGLOB();
    P.N_ACTIVITY_LINES = 2;
    P.N_ISOTOPE_YIELDS = 3;
    P.N_NUCLEAR_REACTIONS = 4;
    RUN_FILES.input.open_lines(testing::split_lines("$ISOTOPES\nNR1:A=B;K=1\nACTIVITY(A)=1\nGA(X)=1\n$ENDDATA\n"));
    PRESCANN();
    RUN_FILES.input.close();
    EXPECT_EQ(P.N_ACTIVITY_LINES, 3);
    EXPECT_EQ(P.N_ISOTOPE_YIELDS, 4);
    EXPECT_EQ(P.N_NUCLEAR_REACTIONS, 5);
}

TEST(Isopar, AcceptedSpecifiers) {
    struct Case {
        const char* text;
        double rate;
        std::array<double, 4> params;
    } cases[] = {
        {"k=2.5e-3,da=1.2", 2.5e-3, {1.2, 0, 0, 0}},
        {"K=1,DA=1,DB=-2,DG=3.5D2,DN=4", 1.0, {1, -2, 350, 4}},
        {"DG=5,K=7", 7.0, {0, 0, 5, 0}},
    };
    for (const Case& c : cases) {
        clear_error();
        double rate = -1.0;
        std::array<double, 4> params{9, 9, 9, 9};
        ISOPAR(c.text, rate, params);
        EXPECT_EQ(S.RUN_ERROR_TEXT, "") << c.text;
        EXPECT_EQ(rate, c.rate) << c.text;
        EXPECT_EQ(params, c.params) << c.text;
    }
}

TEST(Isopar, RefusedSpecifiers) {
    for (const char* text : {
             "K=0",            // not greater than 0
             "K=-1e-3",
             "K=1,K=2",        // repeated key
             "K=1,DA=1,da=2",
             "K=1,DX=2",       // unknown key
             "KK=1",
             "K=1,",           // trailing comma
             "K=1,,DA=2",
             "K=1=2",          // "=" without its item
             "",
             "K=abc",          // invalid numbers
             "K=1,DA=E5",
             "K=1,DB=1.5.2",
             "K=1e999",        // beyond the range of a real
             "DN=,K=1",        // regression: an empty value read as 0
             "DA=1,DG=2",      // no decay constant at all: refused rather than left undefined
         }) {
        clear_error();
        double rate = 0.0;
        std::array<double, 4> params{};
        ISOPAR(text, rate, params);
        EXPECT_EQ(S.RUN_ERROR_TEXT, "BAD NUCLEAR REACTION SPECIFIER:") << text;
        EXPECT_EQ(S.RUN_ERROR_LINE, text);
    }
}

TEST(Isopar, ItemsReadBeforeTheFaultKeepTheirValues) {
    clear_error();
    double rate = 0.0;
    std::array<double, 4> params{};
    ISOPAR("k=3,Da=2,DX=1", rate, params);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "BAD NUCLEAR REACTION SPECIFIER:");
    EXPECT_EQ(S.RUN_ERROR_LINE, "k=3,Da=2,DX=1");  // as given, not upper-cased
    EXPECT_EQ(rate, 3.0);
    EXPECT_EQ(params[0], 2.0);
}

// Two isotopes A -> B; A's reaction carries the dose values given.
testing::IsotopeCase two_isotopes(std::array<double, 4> dose, std::vector<std::string> activity_lines) {
    return {{"A", "B"}, {{1, 2, 0.5, dose}}, std::move(activity_lines)};
}

TEST(Storeact, StartActivities) {
    struct Case {
        std::array<double, 4> dose;
        std::vector<std::string> lines;
        double a, b;
    } cases[] = {
        {{0, 0, 1, 0}, {"ACTIVITY(A)=2.5"}, 2.5, 0},
        {{0, 0, 0, 0}, {}, 0, 0},
        {{1, 0, 0, 0}, {"ACTIVITY(A)=1", "ACTIVITY(A)=4"}, 4, 0},  // the later line wins
        {{-1, 0, 0, 0}, {}, 0, 0},  // a negative dose value needs no activity
        {{0, 0, 0, 0}, {"ACTIVITY(B)=3E2"}, 0, 300},
    };
    for (const Case& c : cases) {
        testing::load_isotopes(two_isotopes(c.dose, c.lines));
        STOREACT();
        EXPECT_EQ(S.RUN_ERROR_TEXT, "");
        ASSERT_EQ(A.ISO_START_ACTIVITY.ubound(), 2);
        EXPECT_EQ(A.ISO_START_ACTIVITY(1), c.a);
        EXPECT_EQ(A.ISO_START_ACTIVITY(2), c.b);
    }
}

TEST(Storeact, Errors) {
    struct Case {
        std::array<double, 4> dose;
        std::vector<std::string> lines;
        const char* error;
        const char* line;
    } cases[] = {
        {{0, 0, 0, 0}, {"ACTIVITY(C)=1"}, "INITIAL ACTIVITY, UNKNOWN ISOTOPE:", "ACTIVITY(C)=1"},
        {{0, 0, 0, 0}, {"ACTIVITY(a)=1"}, "INITIAL ACTIVITY, UNKNOWN ISOTOPE:", "ACTIVITY(a)=1"},
        {{0, 0, 0, 0}, {"ACTIVITY()=1"}, "INITIAL ACTIVITY, UNKNOWN ISOTOPE:", "ACTIVITY()=1"},
        {{0, 0, 0, 0}, {"ACTIVITY(A=1"}, "INITIAL ACTIVITY, UNKNOWN ISOTOPE:", "ACTIVITY(A=1"},
        {{0, 0, 0, 0}, {"ACTIVITY(A)=1,5"}, "INVALID ACTIVITY DATA IN:", "ACTIVITY(A)=1,5"},
        {{0, 0, 0, 0}, {"ACTIVITY(A)=x"}, "INVALID ACTIVITY DATA IN:", "ACTIVITY(A)=x"},
        {{0, 2, 0, 0}, {}, "ACTIVITY MUST BE GIVEN FOR ISOTOPE:", "A"},
        {{0, 0, 0, 1}, {"ACTIVITY(A)=0"}, "ACTIVITY MUST BE GIVEN FOR ISOTOPE:", "A"},
    };
    for (const Case& c : cases) {
        testing::load_isotopes(two_isotopes(c.dose, c.lines));
        STOREACT();
        EXPECT_EQ(S.RUN_ERROR_TEXT, c.error) << c.line;
        EXPECT_EQ(S.RUN_ERROR_LINE, c.line);
    }
}

}  // namespace
}  // namespace velkaspor
