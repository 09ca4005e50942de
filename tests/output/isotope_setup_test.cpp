#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/isotopes.h"
#include "isotope_fixture.h"

namespace velkaspor {
namespace {

using testing::IsotopeCase;
using testing::load_and_set_up;
CaseParameters& P = CASE_PARAMETERS;
CaseArrays& A = CASE_ARRAYS;
const RunStrings& S = RUN_STRINGS;

// (reaction, other isotope) of every link, in list order.
std::vector<std::pair<int, int>> links(const IsoLinkList& list) {
    std::vector<std::pair<int, int>> out;
    for (const IsoLink& l : list) out.emplace_back(l.REACTION, l.OTHER);
    return out;
}
using Links = std::vector<std::pair<int, int>>;

TEST(Isosetup, ListsAndDecayConstants) {
    // 1: A->B, 2: A->C, 3: B->C, 4: C->D
    ASSERT_EQ(load_and_set_up({{"A", "B", "C", "D"}, {{1, 2, 0.25}, {1, 3, 0.5}, {2, 3, 2}, {3, 4, 1}}, {}}), "");
    EXPECT_EQ(links(A.ISO_DECAY_LISTS(1)), (Links{{1, 2}, {2, 3}}));
    EXPECT_EQ(links(A.ISO_SOURCE_LISTS(3)), (Links{{2, 1}, {3, 2}}));
    EXPECT_EQ(links(A.ISO_DECAY_LISTS(3)), (Links{{4, 4}}));
    EXPECT_EQ(links(A.ISO_SOURCE_LISTS(1)), Links{});
    EXPECT_EQ(links(A.ISO_DECAY_LISTS(4)), Links{});
    EXPECT_EQ(A.ISO_LAMBDA(1), 0.75);
    EXPECT_EQ(A.ISO_LAMBDA(2), 2.0);
    EXPECT_EQ(A.ISO_LAMBDA(4), 0.0);
}

TEST(Isosetup, DistinctDecayConstants) {
    struct Case {
        std::vector<double> lambda;  // isotope i decays with lambda(i) into the stable last isotope
        std::vector<int> index;      // expected ISO_LAMBDA_INDEX, the stable isotope last
        int distinct;
        int max_degree;
    } cases[] = {
        // within 1e-5 of the later isotope's own constant: one class, and the
        // first isotope's constant stands for it
        {{1, 1.0000099, 1.0000101, 2, 1}, {1, 1, 2, 3, 1, 4}, 4, 3},
        // the tolerance is relative to the later constant, so order matters
        {{1, 1.00001}, {1, 1, 2}, 2, 2},
        {{1.00001, 1}, {1, 2, 3}, 3, 1},
        {{0.5}, {1, 2}, 2, 1},
    };
    for (const Case& c : cases) {
        IsotopeCase ic;
        const int n = static_cast<int>(c.lambda.size());
        for (int i = 1; i <= n + 1; ++i) ic.names.push_back("I" + std::to_string(i));
        for (int i = 1; i <= n; ++i) ic.reactions.push_back({i, n + 1, c.lambda[static_cast<size_t>(i - 1)]});
        ASSERT_EQ(load_and_set_up(ic), "");
        EXPECT_EQ(P.N_DISTINCT_LAMBDAS, c.distinct);
        EXPECT_EQ(P.MAX_TERM_DEGREE, c.max_degree);
        for (int i = 1; i <= n + 1; ++i) EXPECT_EQ(A.ISO_LAMBDA_INDEX(i), c.index[static_cast<size_t>(i - 1)]) << i;
        EXPECT_EQ(A.ISO_DISTINCT_LAMBDA(c.distinct), 0.0);  // the stable class
        EXPECT_EQ(A.ISO_DISTINCT_LAMBDA(1), c.lambda[0]);
    }
}

TEST(Isosetup, StableClassesDoNotCountForTheDegree) {
    // Three stable daughters share the zero class; only A decays.
    ASSERT_EQ(load_and_set_up({{"A", "B", "C", "D"}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}}, {}}), "");
    EXPECT_EQ(P.N_DISTINCT_LAMBDAS, 2);
    EXPECT_EQ(P.MAX_TERM_DEGREE, 1);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(A.ISO_TERM_LISTS(i).COEF.extent2(), 1);
}

TEST(Isosetup, Errors) {
    struct Case {
        IsotopeCase c;
        const char* error;
        const char* line;
    } cases[] = {
        {{{"A", "B"}, {{1, 2, 1}}, {"ACTIVITY(B)=1"}}, "ACTIVITY MUST NOT BE GIVEN FOR STABLE ISOTOPE:", "B"},
        {{{"A", "B", "C"}, {{1, 2, 1}, {2, 3, 1}}, {"ACTIVITY(A)=1", "ACTIVITY(C)=2"}},
         "ACTIVITY MUST NOT BE GIVEN FOR STABLE ISOTOPE:", "C"},
        // Fault guarded: two decay constants near the top of the range summed to infinity.
        {{{"A", "B", "C"}, {{1, 2, 1.5e308}, {1, 3, 1.5e308}}, {}}, "ISOTOPE ERROR: DECAY CONSTANT TOO LARGE FOR ISOTOPE:", "A"},
        // Fault guarded: a reaction naming no isotope indexed the lists out of range.
        {{{"A", "B"}, {{1, 3, 1}}, {}}, "ISOTOPE ERROR: NUCLEAR REACTION WITHOUT ITS ISOTOPES:", "NR1:reaction"},
        {{{"A", "B"}, {{1, 2, 1}, {0, 2, 1}}, {}}, "ISOTOPE ERROR: NUCLEAR REACTION WITHOUT ITS ISOTOPES:", "NR2:reaction"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(load_and_set_up(c.c), c.error) << c.line;
        EXPECT_EQ(S.RUN_ERROR_LINE, c.line);
    }
}

TEST(Isosetup, StaleDistinctCountIsNotCarriedOver) {
    // Fault guarded: a class count left from an earlier set-up stored past the end of the class array.
    testing::load_isotopes({{"A", "B", "C"}, {{1, 2, 1}, {2, 3, 2}}, {"ACTIVITY(A)=1"}});
    P.N_DISTINCT_LAMBDAS = 7;
    ASSERT_EQ(testing::set_up_isotopes(), "");
    EXPECT_EQ(P.N_DISTINCT_LAMBDAS, 3);
}

TEST(Isosetup, NothingDecays) {
    // Fault guarded: with no positive decay constant the term lists had no
    // coefficient column, and solving a stable isotope wrote one.
    // (A reaction without K= is refused by the specifier reader; this is the
    // data such a reaction would have left.)
    ASSERT_EQ(load_and_set_up({{"A", "B"}, {{1, 2, 0.0}}, {}}), "");
    EXPECT_EQ(P.MAX_TERM_DEGREE, std::numeric_limits<int>::min());
    EXPECT_EQ(P.N_DISTINCT_LAMBDAS, 1);
    FArray<double> ratio(1, 2);
    ISORATIO(1.0, ratio);
    EXPECT_EQ(ratio(1), 0.0);
    EXPECT_EQ(ratio(2), 0.0);
}

TEST(Isograph, CircularDefinitions) {
    struct Case {
        const char* what;
        IsotopeCase c;
        bool circular;
    } cases[] = {
        {"an isotope decaying into itself", {{"A"}, {{1, 1, 1}}, {}}, true},
        {"A -> B -> C -> B", {{"A", "B", "C"}, {{1, 2, 1}, {2, 3, 1}, {3, 2, 1}}, {}}, true},
        {"walk starts outside the circle", {{"X", "B", "C", "D"}, {{1, 4, 1}, {2, 3, 1}, {3, 2, 1}}, {}}, true},
        {"circle before its feeder", {{"B", "C", "A"}, {{3, 1, 1}, {1, 2, 1}, {2, 1, 1}}, {}}, true},
        {"A <-> B", {{"A", "B"}, {{1, 2, 1}, {2, 1, 2}}, {}}, true},
        {"diamond A -> B, C -> D", {{"A", "B", "C", "D"}, {{1, 2, 1}, {1, 3, 1}, {2, 4, 1}, {3, 4, 1}}, {}}, false},
        {"daughter numbered first", {{"D", "B", "A"}, {{3, 2, 1}, {2, 1, 1}, {3, 1, 2}}, {}}, false},
    };
    for (const Case& c : cases) {
        testing::load_isotopes(c.c);
        ASSERT_EQ(testing::set_up_isotopes() == "ISOTOPE ERROR: CIRCULAR DEFINITION DETECTED", c.circular) << c.what;
        if (c.circular) {
            EXPECT_EQ(S.RUN_ERROR_LINE, "") << c.what;
        }
    }
}

TEST(Isograph, SingleDecayingIsotope) {
    // Activity 2 with lambda 0.5: amount 4, one term 4/(s + 0.5).
    ASSERT_EQ(load_and_set_up({{"A", "B"}, {{1, 2, 0.5}}, {"ACTIVITY(A)=2"}}), "");
    const TermList& a = A.ISO_TERM_LISTS(1);
    ASSERT_EQ(a.N, 1);
    EXPECT_EQ(a.DEGREE(1), 1);
    EXPECT_EQ(a.COEF(1, 1), 4.0);
    FArray<double> ratio(1, 2);
    for (double t : {0.0, 0.3, 2.0, 50.0}) {
        ISORATIO(t, ratio);
        EXPECT_NEAR(ratio(1), std::exp(-0.5 * t), 1e-15 * std::exp(-0.5 * t)) << t;
        EXPECT_EQ(ratio(2), 0.0);  // stable, starts with nothing
    }
}

TEST(Isograph, DaughterWithoutStartActivity) {
    // A -> B -> C: B's first coefficients cancel, so B starts with nothing and
    // its ratio stays 0 while it grows in.
    ASSERT_EQ(load_and_set_up({{"A", "B", "C"}, {{1, 2, 0.7}, {2, 3, 0.2}}, {"ACTIVITY(A)=1"}}), "");
    const TermList& b = A.ISO_TERM_LISTS(2);
    ASSERT_EQ(b.N, 2);
    EXPECT_EQ(b.COEF(1, 1) + b.COEF(2, 1), 0.0);
    EXPECT_GT(testing::list_value(b, 1.0L), 0.0L);
    FArray<double> ratio(1, 3);
    ISORATIO(1.0, ratio);
    EXPECT_EQ(ratio(2), 0.0);
}

TEST(Isograph, NearlyEqualConstantsShareATerm) {
    // lambda_B within 1e-5 of lambda_A: B's list is one term of degree 2,
    // B(t) = 0.6 A0 t exp(-lambda_A t), with A0 = 1/0.6 the amount of A.
    ASSERT_EQ(load_and_set_up({{"A", "B", "C"}, {{1, 2, 0.6}, {2, 3, 0.600003}}, {"ACTIVITY(A)=1"}}), "");
    const TermList& b = A.ISO_TERM_LISTS(2);
    ASSERT_EQ(b.N, 1);
    ASSERT_EQ(b.DEGREE(1), 2);
    EXPECT_EQ(b.COEF(1, 1), 0.0);
    EXPECT_NEAR(b.COEF(1, 2), 1.0, 1e-15);
    for (long double t : {0.5L, 3.0L}) EXPECT_NEAR(testing::list_value(b, t), t * std::exp(-0.6L * t), 1e-15) << t;
}

}  // namespace
}  // namespace velkaspor
