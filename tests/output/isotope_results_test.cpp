#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/isotopes.h"
#include "casedata/run_files.h"
#include "output/channel_capture.h"
#include "output/isotope_results.h"
#include "support/read_case.h"

namespace velkaspor {
namespace {

using testing::numbers_of;
using testing::read_case;
using testing::records_of;

std::vector<std::string> isotope_report() {
    return records_of(RUN_FILES.report, [] { ISORESUL(); });
}

// Index of the first record equal to TEXT (after its leading blanks), or -1.
int find_title(const std::vector<std::string>& report, const std::string& text) {
    for (size_t i = 0; i < report.size(); ++i) {
        const size_t start = report[i].find_first_not_of(' ');
        if (start != std::string::npos && report[i].substr(start) == text) return static_cast<int>(i);
    }
    return -1;
}

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Two-member chain A -> B -> C (C stable), both A and B with a start
// activity, over TSTART = 1 .. TEND = 9 with four report times after the
// start. With e = t - TSTART, NA0 = 2/0.3, NB0 = 0.5/0.1 (amounts are
// activities over the decay constant), la = 0.3, lb = 0.1, the Bateman
// solution is
//   NA(e) = NA0 exp(-la e)
//   NB(e) = NA0 la/(lb - la) (exp(-la e) - exp(-lb e)) + NB0 exp(-lb e)
//   NC(e) = NA0 + NB0 - NA(e) - NB(e).
// The dose rates follow each mother relative to its start:
//   G: 4 NA(e)/NA0,  A: 1 NB(e)/NB0,
// and the doses are their integrals from TSTART:
//   G: 4 (1 - exp(-la e))/la
//   A: [NA0 la/(lb - la) ((1 - exp(-la e))/la - (1 - exp(-lb e))/lb) + NB0 (1 - exp(-lb e))/lb] / NB0.
constexpr const char* kChain =
    "$INTEGRA\nTSTART=1\nTEND=9\n"
    "$OUTPUTC\nPRINTS=4\nSAVE\n"
    "$ISOTOPE\n"
    "NR1:A=B;K=0.3,DG=4\n"
    "NR2:B=C;K=0.1,DA=1\n"
    "ACTIVITY(A)=2.0\n"
    "ACTIVITY(B)=0.5\n"
    "DECAYPRINT\n"
    "DOSERATEG(A)\n"
    "DOSERATEA(B)\n"
    "$ENDDATA\n";

struct Bateman {
    double la = 0.3, lb = 0.1, na0 = 2.0 / 0.3, nb0 = 0.5 / 0.1;
    double na(double e) const { return na0 * std::exp(-la * e); }
    double nb(double e) const {
        return na0 * la / (lb - la) * (std::exp(-la * e) - std::exp(-lb * e)) + nb0 * std::exp(-lb * e);
    }
    double nc(double e) const { return na0 + nb0 - na(e) - nb(e); }
    double dose_g(double e) const { return 4.0 * (1.0 - std::exp(-la * e)) / la; }
    double dose_a(double e) const {
        const double from_a = na0 * la / (lb - la) * ((1.0 - std::exp(-la * e)) / la - (1.0 - std::exp(-lb * e)) / lb);
        return (from_a + nb0 * (1.0 - std::exp(-lb * e)) / lb) / nb0;
    }
};

// Printed numbers carry five significant digits.
void expect_printed(double printed, double exact, const std::string& where) {
    EXPECT_NEAR(printed, exact, 5.0e-5 * std::fabs(exact) + 1.0e-12) << where;
}

TEST(IsotopeResults, TwoMemberChainMatchesBateman) {
    ASSERT_EQ(read_case(kChain), "");
    const Bateman b;
    const std::vector<std::string> report = isotope_report();
    const double times[] = {1.0, 3.0, 5.0, 7.0, 9.0};

    const int doses = find_title(report, "ACCUMULATED DOSES FROM ISOTOPES");
    ASSERT_GE(doses, 1);
    EXPECT_EQ(report[doses - 1], "");
    EXPECT_EQ(report[doses], blanks(19) + "ACCUMULATED DOSES FROM ISOTOPES");
    EXPECT_EQ(report[doses + 1], " " + std::string(72, '-'));
    const std::string type_heading = blanks(5) + "TIME" + blanks(9) + "A" + blanks(11) + "B" + blanks(11) + "G" +
                                     blanks(11) + "N" + blanks(9) + "TOTAL";
    EXPECT_EQ(report[doses + 2], type_heading);
    EXPECT_EQ(report[doses + 3], "  1.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00");
    for (int n = 0; n <= 4; ++n) {
        const std::vector<double> row = numbers_of(report[doses + 3 + n]);
        ASSERT_EQ(row.size(), 6u);
        const double e = times[n] - 1.0;
        expect_printed(row[0], times[n], "time");
        expect_printed(row[1], b.dose_a(e), "dose A, row " + std::to_string(n));
        expect_printed(row[2], 0.0, "dose B");
        expect_printed(row[3], b.dose_g(e), "dose G, row " + std::to_string(n));
        expect_printed(row[5], b.dose_a(e) + b.dose_g(e), "total dose");
    }

    const int rates = find_title(report, "DOSE RATES FROM ISOTOPES");
    ASSERT_EQ(rates, doses + 3 + 5 + 1);
    EXPECT_EQ(report[rates], blanks(23) + "DOSE RATES FROM ISOTOPES");
    EXPECT_EQ(report[rates + 2], type_heading);
    for (int n = 0; n <= 4; ++n) {
        const std::vector<double> row = numbers_of(report[rates + 3 + n]);
        const double e = times[n] - 1.0;
        expect_printed(row[1], b.nb(e) / b.nb0, "rate A, row " + std::to_string(n));
        expect_printed(row[3], 4.0 * b.na(e) / b.na0, "rate G, row " + std::to_string(n));
        expect_printed(row[5], b.nb(e) / b.nb0 + 4.0 * b.na(e) / b.na0, "total rate");
    }

    const int selected = find_title(report, "SELECTIVE DOSE RATES BY TYPE AND ISOTOPE");
    ASSERT_EQ(selected, rates + 3 + 5 + 1);
    EXPECT_EQ(report[selected + 1], " " + std::string(40, '-'));
    // Isotope by isotope, and within an isotope type by type.
    EXPECT_EQ(report[selected + 2], blanks(4) + "  TIME" + blanks(7) + "DG(A)" + blanks(8) + "DA(B)");
    for (int n = 0; n <= 4; ++n) {
        const std::vector<double> row = numbers_of(report[selected + 3 + n]);
        ASSERT_EQ(row.size(), 3u);
        const double e = times[n] - 1.0;
        expect_printed(row[1], 4.0 * b.na(e) / b.na0, "selected G of A");
        expect_printed(row[2], b.nb(e) / b.nb0, "selected A of B");
    }

    const int activities = find_title(report, "TABLE OF CURRENT ISOTOPIC ACTIVITIES");
    const int amounts = find_title(report, "TABLE OF CURRENT ISOTOPIC AMOUNTS");
    ASSERT_EQ(activities, selected + 3 + 5 + 1);
    ASSERT_EQ(amounts, activities + 3 + 5 + 1);
    EXPECT_EQ(report[activities + 1], " " + std::string(36, '-'));
    EXPECT_EQ(report[amounts + 1], " " + std::string(33, '-'));
    const std::string names = blanks(6) + "TIME" + blanks(9) + "A" + blanks(12) + "B" + blanks(12) + "C";
    EXPECT_EQ(report[activities + 2], names);
    EXPECT_EQ(report[amounts + 2], names);
    ASSERT_EQ(static_cast<int>(report.size()), amounts + 3 + 5);
    for (int n = 0; n <= 4; ++n) {
        const double e = times[n] - 1.0;
        const std::vector<double> act = numbers_of(report[activities + 3 + n]);
        const std::vector<double> amt = numbers_of(report[amounts + 3 + n]);
        ASSERT_EQ(act.size(), 4u);
        ASSERT_EQ(amt.size(), 4u);
        expect_printed(act[1], b.la * b.na(e), "activity A");
        expect_printed(act[2], b.lb * b.nb(e), "activity B");
        expect_printed(act[3], 0.0, "activity of the stable C");
        expect_printed(amt[1], b.na(e), "amount A");
        expect_printed(amt[2], b.nb(e), "amount B");
        expect_printed(amt[3], b.nc(e), "amount C");
    }

    // The activities kept for the save file, at the start and at TEND.
    const CaseArrays& A = CASE_ARRAYS;
    EXPECT_NEAR(A.ISO_RUN_START_ACTIVITY(1), 2.0, 1e-14);
    EXPECT_NEAR(A.ISO_RUN_START_ACTIVITY(2), 0.5, 1e-14);
    EXPECT_NEAR(A.ISO_RUN_END_ACTIVITY(1), b.la * b.na(8.0), 1e-12);
    EXPECT_NEAR(A.ISO_RUN_END_ACTIVITY(2), b.lb * b.nb(8.0), 1e-12);
    EXPECT_EQ(A.ISO_RUN_END_ACTIVITY(3), 0.0);
}

// Guards the end activities of a run with PRINTS = 0: the only report time
// is the start, but the save file needs the activities at TEND.
TEST(IsotopeResults, OneReportTimeStillKeepsTheEndActivities) {
    std::string text = kChain;
    text.replace(text.find("PRINTS=4"), 8, "PRINTS=0");
    ASSERT_EQ(read_case(text), "");
    const Bateman b;
    const std::vector<std::string> report = isotope_report();
    const int doses = find_title(report, "ACCUMULATED DOSES FROM ISOTOPES");
    const int rates = find_title(report, "DOSE RATES FROM ISOTOPES");
    ASSERT_EQ(rates, doses + 3 + 1 + 1);
    EXPECT_EQ(report[doses + 3], "  1.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00");
    EXPECT_EQ(report[rates + 3], "  1.0000E+00  1.0000E+00  0.0000E+00  4.0000E+00  0.0000E+00  5.0000E+00");
    EXPECT_NEAR(CASE_ARRAYS.ISO_RUN_END_ACTIVITY(1), b.la * b.na(8.0), 1e-12);
    EXPECT_NEAR(CASE_ARRAYS.ISO_RUN_END_ACTIVITY(2), b.lb * b.nb(8.0), 1e-12);
}

TEST(IsotopeResults, WithoutSaveNoActivitiesAreKeptAndWithoutFlagsNoSelectedTable) {
    ASSERT_EQ(read_case("$OUTPUTC\nPRINTS=2\n$INTEGRA\nTEND=2\n$ISOTOPE\nNR1:A=B;K=1,DB=2\nACTIVITY(A)=1\n$ENDDATA\n"), "");
    const std::vector<std::string> report = isotope_report();
    EXPECT_FALSE(CASE_ARRAYS.ISO_RUN_END_ACTIVITY.allocated());
    EXPECT_EQ(find_title(report, "SELECTIVE DOSE RATES BY TYPE AND ISOTOPE"), -1);
    EXPECT_EQ(find_title(report, "TABLE OF CURRENT ISOTOPIC ACTIVITIES"), -1);
    EXPECT_EQ(report.size(), 2u * (1 + 3 + 3));
}

// Guards the dose tables against isotopes that start with nothing: their
// share is left out instead of being divided by a rounding residue of the
// decay-chain solution at t = 0.
TEST(IsotopeResults, IsotopesThatStartEmptyAddNoDose) {
    // A feeds B, B feeds C; only A starts with an activity. B and C carry
    // negative dose values (allowed without a start activity). C's solution
    // at t = 0 is a residue of 2.2E-16, not 0.
    ASSERT_EQ(read_case("$INTEGRA\nTEND=4\n$OUTPUTC\nPRINTS=2\n"
                        "$ISOTOPE\n"
                        "NR1:A=B;K=0.7,DG=2\nNR2:B=C;K=0.31,DG=-5\nNR3:C=D;K=1.3,DG=-7\n"
                        "ACTIVITY(A)=3\nDOSERATEG(B,C)\n$ENDDATA\n"),
              "");
    const std::vector<std::string> report = isotope_report();
    const int doses = find_title(report, "ACCUMULATED DOSES FROM ISOTOPES");
    const int rates = find_title(report, "DOSE RATES FROM ISOTOPES");
    const int selected = find_title(report, "SELECTIVE DOSE RATES BY TYPE AND ISOTOPE");
    for (int n = 0; n <= 2; ++n) {
        const double e = 2.0 * n;
        const std::vector<double> rate = numbers_of(report[rates + 3 + n]);
        expect_printed(rate[3], 2.0 * std::exp(-0.7 * e), "rate G from A alone");
        const std::vector<double> dose = numbers_of(report[doses + 3 + n]);
        expect_printed(dose[3], 2.0 * (1.0 - std::exp(-0.7 * e)) / 0.7, "dose G from A alone");
        EXPECT_EQ(report[selected + 3 + n].substr(14), "   0.0000E+00   0.0000E+00");
    }
}

// Regression: decay constants that differ by a few 1.0E-5 (distinct, but
// close) gave partial-fraction coefficients of order c / d^3 whose sum
// cancelled to garbage: S showed an amount of 32 instead of 1.6E-4, and R's
// dose rate was off in the fourth digit.
TEST(IsotopeResults, CloselySpacedDecayConstantsKeepTheirDigits) {
    // P -> Q -> R -> S -> T (T stable), constants 0.1, 0.100002, 0.1000041,
    // 0.1000062; start activities 1000, 500 and 1E-3 for P, Q and R; R
    // carries DN=1. Reference: exp(M t) N(0) of the decay matrix, evaluated
    // with 60 digits:
    //   t = 0.0025: S 1.587427572E-4, T 1.333382777E-8, R(t)/R(0) 126.004870787,
    //               dose N 0.158756091
    //   t = 0.01:   S 2.509258652E-3, T 8.38207691E-7,  R(t)/R(0) 501.01924536,
    //               dose N 2.510096859
    ASSERT_EQ(read_case("$INTEGRA\nTEND=0.01\n$OUTPUTC\nPRINTS=4\n"
                        "$ISOTOPE\n"
                        "NR1:P=Q;K=0.1\nNR2:Q=R;K=0.100002\nNR3:R=S;K=0.1000041,DN=1\nNR4:S=T;K=0.1000062\n"
                        "ACTIVITY(P)=1000\nACTIVITY(Q)=500\nACTIVITY(R)=1E-3\nDECAYPRINT\n$ENDDATA\n"),
              "");
    const std::vector<std::string> report = isotope_report();
    const int doses = find_title(report, "ACCUMULATED DOSES FROM ISOTOPES");
    const int rates = find_title(report, "DOSE RATES FROM ISOTOPES");
    const int amounts = find_title(report, "TABLE OF CURRENT ISOTOPIC AMOUNTS");
    ASSERT_GE(doses, 0);
    ASSERT_GE(amounts, 0);
    struct Row {
        int n;
        double s, t, ratio_r, dose_n;
    } rows[] = {{1, 1.587427572e-4, 1.333382777e-8, 126.004870787, 0.158756091},
                {4, 2.509258652e-3, 8.38207691e-7, 501.01924536, 2.510096859}};
    for (const Row& r : rows) {
        const std::string where = "row " + std::to_string(r.n);
        const std::vector<double> amount = numbers_of(report[amounts + 3 + r.n]);
        ASSERT_EQ(amount.size(), 6u);
        expect_printed(amount[4], r.s, "amount S, " + where);
        expect_printed(amount[5], r.t, "amount T, " + where);
        expect_printed(numbers_of(report[rates + 3 + r.n])[4], r.ratio_r, "rate N, " + where);
        expect_printed(numbers_of(report[doses + 3 + r.n])[4], r.dose_n, "dose N, " + where);

        // The right-hand side sees the same decay ratio.
        FArray<double> ratio(1, 5);
        ISORATIO(0.0025 * r.n, ratio);
        EXPECT_NEAR(ratio(3), r.ratio_r, 1e-9 * r.ratio_r) << where;
    }
}

TEST(Spacing, InsertsABlankAfterEverySeparator) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a;b,c, d", "a; b, c, d"},
        {"NR1:A=B;K=1,DA=2", "NR1:A=B; K=1, DA=2"},
        {";;", "; ;"},
        {"a,", "a,"},
        {"", ""},
        {"no separators", "no separators"},
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        SPACING(s, ";,");
        EXPECT_EQ(s, c.out) << c.in;
    }
}

}  // namespace
}  // namespace velkaspor
