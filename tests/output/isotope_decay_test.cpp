// The decay-chain solution against independent references: the closed-form
// Bateman solution and the matrix exponential of the decay matrix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#ifdef VELKASPOR_HAVE_QUADMATH
#include <quadmath.h>
#endif

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/chain_exponential.h"
#include "casedata/isotopes.h"
#include "isotope_fixture.h"

namespace velkaspor {
namespace {

using testing::IsotopeCase;
using testing::NuclearReaction;
CaseArrays& A = CASE_ARRAYS;

std::string activity_line(const std::string& name, double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return "ACTIVITY(" + name + ")=" + text;
}

IsotopeCase make_case(const std::vector<NuclearReaction>& reactions, const std::vector<double>& activity) {
    IsotopeCase c;
    for (size_t i = 0; i < activity.size(); ++i) {
        c.names.push_back("I" + std::to_string(i + 1));
        if (activity[i] != 0.0) c.activity_lines.push_back(activity_line(c.names.back(), activity[i]));
    }
    c.reactions = reactions;
    return c;
}

long double relative_error(long double got, long double want, long double scale) {
    return std::fabs(got - want) / std::max(std::fabs(want), scale);
}

struct ChainCase {
    const char* what;
    std::vector<NuclearReaction> reactions;
    std::vector<double> activity;  // per isotope, 0 = none
    std::vector<double> times;
    double tolerance = 1e-12;
};

// Every isotope's amount (its term list) and every decay ratio against
// exp(M t) N(0). Amounts below 1e-3 of the largest start amount are compared
// at that scale: a sum of exponentials holds an amount that has barely grown
// in (or is still 0) only to a few units of rounding of its coefficients.
void check_against_matrix_exponential(const ChainCase& c) {
    SCOPED_TRACE(c.what);
    const IsotopeCase ic = make_case(c.reactions, c.activity);
    ASSERT_EQ(testing::load_and_set_up(ic), "");
    const testing::DecaySystem system(ic, c.activity);
    const long double scale = 1e-3L * *std::max_element(system.start.begin(), system.start.end());
    const int n = static_cast<int>(c.activity.size());
    FArray<double> ratio(1, n);
    for (double t : c.times) {
        SCOPED_TRACE("t = " + std::to_string(t));
        const std::vector<long double> want = system.amounts(t);
        ISORATIO(t, ratio);
        for (int i = 1; i <= n; ++i) {
            const size_t k = static_cast<size_t>(i - 1);
            EXPECT_LT(relative_error(testing::list_value(A.ISO_TERM_LISTS(i), t), want[k], scale), c.tolerance)
                << "amount of isotope " << i;
            if (system.start[k] > 0) {
                EXPECT_LT(relative_error(ratio(i), want[k] / system.start[k], 1e-9L), c.tolerance) << "ratio of isotope " << i;
            } else {
                EXPECT_EQ(ratio(i), 0.0) << "ratio of isotope " << i;
            }
        }
    }
}

// Bateman's solution for a linear chain 1 -> 2 -> ... -> n with distinct
// constants (the last may be 0, a stable end): the amount of member m is
//   sum_{i<=m} N_i(0) prod_{j=i..m-1} l_j sum_{k=i..m} e^(-l_k t) / prod_{l=i..m, l!=k} (l_l - l_k).
long double bateman(const std::vector<long double>& lambda, const std::vector<long double>& start, size_t m,
                    long double t) {
    long double amount = 0.0L;
    for (size_t i = 0; i <= m; ++i) {
        long double feed = start[i];
        for (size_t j = i; j < m; ++j) feed *= lambda[j];
        long double sum = 0.0L;
        for (size_t k = i; k <= m; ++k) {
            long double denominator = 1.0L;
            for (size_t l = i; l <= m; ++l)
                if (l != k) denominator *= lambda[l] - lambda[k];
            sum += std::exp(-lambda[k] * t) / denominator;
        }
        amount += feed * sum;
    }
    return amount;
}

TEST(DecayChains, LinearChainsAgainstBateman) {
    struct Case {
        std::vector<double> lambda;    // per member; 0 = stable end
        std::vector<double> activity;  // per member
    } cases[] = {
        // two members and their stable daughter: B(t) = b0 e^(-lb t) + a0 la/(lb-la) (e^(-la t) - e^(-lb t))
        {{0.5, 0.2, 0}, {1, 0.3, 0}},
        {{0.2, 0.5, 0}, {2, 0, 0}},
        {{3, 1e-3, 0}, {1, 5, 0}},
        {{1e-4, 10, 0}, {7, 1, 0}},
        // time scales nine decades apart
        {{1e-3, 1e3, 1e-6, 0}, {1, 0, 0.5, 0}},
        {{2, 0.7, 1.3, 0.1, 4, 0}, {1, 0, 0.2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const size_t n = c.lambda.size();
        std::vector<NuclearReaction> reactions;
        std::vector<long double> lambda(c.lambda.begin(), c.lambda.end()), start(n, 0.0L);
        for (size_t i = 0; i + 1 < n; ++i) {
            reactions.push_back({static_cast<int>(i + 1), static_cast<int>(i + 2), c.lambda[i]});
            start[i] = c.activity[i] / lambda[i];
        }
        ASSERT_EQ(testing::load_and_set_up(make_case(reactions, c.activity)), "");
        const long double scale = 1e-3L * *std::max_element(start.begin(), start.end());
        FArray<double> ratio(1, static_cast<int>(n));
        for (long double t : {0.0L, 0.01L, 1.0L, 4.0L, 30.0L, 1e3L, 1e6L}) {
            ISORATIO(static_cast<double>(t), ratio);
            for (size_t m = 0; m < n; ++m) {
                const long double want = bateman(lambda, start, m, t);
                const int i = static_cast<int>(m + 1);
                EXPECT_LT(relative_error(testing::list_value(A.ISO_TERM_LISTS(i), t), want, scale), 1e-12)
                    << c.lambda[0] << " member " << i << " t " << static_cast<double>(t);
                if (start[m] > 0) {
                    EXPECT_LT(relative_error(ratio(i), want / start[m], 1e-300L), 1e-12)
                        << c.lambda[0] << " member " << i << " t " << static_cast<double>(t);
                }
            }
        }
    }
}

TEST(DecayChains, AgreeWithTheMatrixExponential) {
    const std::vector<double> times = {0.0, 0.05, 0.4, 1.0, 2.5, 7.0, 20.0};
    const ChainCase cases[] = {
        {"three distinct", {{1, 2, 3}, {2, 3, 1}, {3, 4, 0.25}}, {2, 0, 0, 0}, times},
        {"five decaying, several starts",
         {{1, 2, 1.7}, {2, 3, 0.9}, {3, 4, 2.6}, {4, 5, 0.35}, {5, 6, 5.0}},
         {1, 0, 0.5, 2, 0.1, 0},
         times},
        {"branching into a common daughter",
         {{1, 2, 0.3}, {1, 3, 0.7}, {2, 4, 0.5}, {3, 4, 2}, {4, 5, 1.3}},
         {1, 0.2, 0, 0, 0},
         times},
        {"three equal constants (degree 3)", {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}}, {1, 0, 0, 0}, times},
        {"five equal constants (degree 5)",
         {{1, 2, 0.8}, {2, 3, 0.8}, {3, 4, 0.8}, {4, 5, 0.8}, {5, 6, 0.8}},
         {1, 0.5, 0, 0.25, 0, 0},
         times},
        {"alternating constants (two keys of degree 2)",
         {{1, 2, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 2}},
         {1, 0.5, 0, 0, 0},
         times},
        {"equal constants on two branches",
         {{1, 2, 0.4}, {1, 3, 0.6}, {2, 4, 1}, {3, 4, 1}, {4, 5, 1}},
         {1, 0, 0.3, 0, 0},
         times},
        {"start activity only down the chain", {{1, 2, 1}, {2, 3, 0.5}, {3, 4, 2}}, {0, 0, 1, 0}, times},
        // (the matrix exponential loses accuracy with every squaring, so the
        // long times of widely spread constants are left to Bateman's formula)
        {"time scales six decades apart", {{1, 2, 1e-3}, {2, 3, 1e3}, {3, 4, 1e-2}}, {1, 0, 0.2, 0}, {0.0, 1e-4, 1e-2, 1.0, 10.0}},
        // Constants 1e-4 apart: partial fractions of size 1e4 and 1e8 cancel,
        // so rounding of the double coefficients is magnified that much.
        {"nearly equal constants kept apart",
         {{1, 2, 1}, {2, 3, 1.0001}, {3, 4, 1.0002}},
         {1, 0, 0, 0},
         times,
         1e-7},
    };
    for (const ChainCase& c : cases) check_against_matrix_exponential(c);
}

#ifdef VELKASPOR_HAVE_QUADMATH
// Bateman's amount and its time integral for a linear chain, every member
// starting with START, in quadruple precision: with constants 1e-5 apart its
// partial fractions of up to 1e20 still leave 13 digits.
struct QuadChain {
    std::vector<__float128> lambda, start;
    // sum over the starting members i <= m of start_i prod lambda_j * sum_k f(lambda_k) / prod (lambda_l - lambda_k)
    __float128 value(size_t m, __float128 t, bool integral) const {
        __float128 total = 0;
        for (size_t i = 0; i <= m; ++i) {
            __float128 feed = start[i];
            for (size_t j = i; j < m; ++j) feed *= lambda[j];
            __float128 sum = 0;
            for (size_t k = i; k <= m; ++k) {
                __float128 d = 1;
                for (size_t l = i; l <= m; ++l)
                    if (l != k) d *= lambda[l] - lambda[k];
                const __float128 e = expq(-lambda[k] * t);
                sum += (integral ? (1 - e) / lambda[k] : e) / d;
            }
            total += feed * sum;
        }
        return total;
    }
};

// Constants close together but not close enough to share a class: their
// term lists cancel by up to 1e20, which used to cost about 1e-16 divided
// by the product of the gaps. The decay ratios and the amounts and
// integrals the results take from the decay matrix keep ten digits.
TEST(DecayChains, NearlyEqualConstantsKeepTenDigits) {
    for (const int n : {2, 3, 5}) {
        for (const double gap : {1e-2, 1e-3, 1e-4, 3e-5, 1.2e-5}) {
            SCOPED_TRACE("members " + std::to_string(n) + ", gap " + std::to_string(gap));
            QuadChain q;
            std::vector<NuclearReaction> reactions;
            std::vector<double> activity(static_cast<size_t>(n) + 1, 1.0);
            activity.back() = 0.0;  // the stable end
            for (int i = 0; i < n; ++i) {
                const double lambda = 1.0 + i * gap;
                reactions.push_back({i + 1, i + 2, lambda});
                q.lambda.push_back(lambda);
                q.start.push_back(1 / static_cast<__float128>(lambda));
            }
            ASSERT_EQ(testing::load_and_set_up(make_case(reactions, activity)), "");
            ASSERT_EQ(CASE_PARAMETERS.N_DISTINCT_LAMBDAS, n + 1) << "the constants stay apart";
            FArray<double> ratio(1, n + 1);
            for (const double t : {0.01, 0.7, 3.0, 25.0}) {
                SCOPED_TRACE("t = " + std::to_string(t));
                ISORATIO(t, ratio);
                const ChainValues exact = chain_values(t);
                for (int i = 1; i <= n; ++i) {
                    const size_t m = static_cast<size_t>(i - 1);
                    const __float128 amount = q.value(m, t, false), integral = q.value(m, t, true);
                    const double ratio_error = static_cast<double>(fabsq(ratio(i) * q.start[m] / amount - 1));
                    const double amount_error = static_cast<double>(fabsq(exact.amount[m + 1] / amount - 1));
                    const double integral_error = static_cast<double>(fabsq(exact.integral[m + 1] / integral - 1));
                    EXPECT_LT(ratio_error, 1e-10) << "ratio of isotope " << i;
                    EXPECT_LT(amount_error, 1e-10) << "amount of isotope " << i;
                    EXPECT_LT(integral_error, 1e-10) << "integral of isotope " << i;
                }
            }
        }
    }
}
#endif

// A random reaction graph over up to six isotopes, numbered in no particular
// order, with constants from a small set so that equal constants meet.
struct RandomGraph {
    std::vector<NuclearReaction> reactions;
    std::vector<double> activity;
    bool circular = false;
};

bool has_circle(int n, const std::vector<NuclearReaction>& reactions) {
    // Kahn's algorithm: a circle leaves isotopes that never lose their mothers.
    std::vector<int> mothers(static_cast<size_t>(n) + 1, 0);
    for (const auto& r : reactions) ++mothers[static_cast<size_t>(r.daughter)];
    std::vector<int> ready;
    for (int i = 1; i <= n; ++i)
        if (mothers[static_cast<size_t>(i)] == 0) ready.push_back(i);
    int done = 0;
    while (!ready.empty()) {
        const int i = ready.back();
        ready.pop_back();
        ++done;
        for (const auto& r : reactions)
            if (r.mother == i && --mothers[static_cast<size_t>(r.daughter)] == 0) ready.push_back(r.daughter);
    }
    return done < n;
}

RandomGraph random_graph(std::mt19937& rng, bool allow_circles) {
    const double constants[] = {0.5, 1.0, 1.5, 2.5};
    const int n = std::uniform_int_distribution<int>(2, 6)(rng);
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i + 1;
    std::shuffle(order.begin(), order.end(), rng);
    // Isotope order[i] may feed order[j] for j > i; the same per-mother
    // constant on every reaction of a mother keeps the classes few.
    std::vector<double> lambda(static_cast<size_t>(n) + 1);
    for (double& l : lambda) l = constants[std::uniform_int_distribution<int>(0, 3)(rng)];
    RandomGraph g;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
                const int m = order[static_cast<size_t>(i)];
                g.reactions.push_back({m, order[static_cast<size_t>(j)], lambda[static_cast<size_t>(m)] / 2});
            }
    if (allow_circles && std::uniform_int_distribution<int>(0, 1)(rng) == 0) {
        const int m = std::uniform_int_distribution<int>(1, n)(rng);
        g.reactions.push_back({m, std::uniform_int_distribution<int>(1, n)(rng), 1.0});
    }
    if (g.reactions.empty()) g.reactions.push_back({order[0], order[1], 1.0});
    std::shuffle(g.reactions.begin(), g.reactions.end(), rng);
    std::vector<bool> decays(static_cast<size_t>(n) + 1, false);
    for (const auto& r : g.reactions) decays[static_cast<size_t>(r.mother)] = true;
    for (int i = 1; i <= n; ++i)
        g.activity.push_back(decays[static_cast<size_t>(i)] && std::uniform_int_distribution<int>(0, 1)(rng) ? 1.0 + i : 0.0);
    g.circular = has_circle(n, g.reactions);
    return g;
}

TEST(DecayChains, RandomGraphs) {
    std::mt19937 rng(20240611);
    int solved = 0, refused = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const RandomGraph g = random_graph(rng, trial % 2 == 1);
        const IsotopeCase ic = make_case(g.reactions, g.activity);
        const std::string error = testing::load_and_set_up(ic);
        if (g.circular) {
            EXPECT_EQ(error, "ISOTOPE ERROR: CIRCULAR DEFINITION DETECTED") << "trial " << trial;
            ++refused;
            continue;
        }
        ASSERT_EQ(error, "") << "trial " << trial;
        if (std::none_of(g.activity.begin(), g.activity.end(), [](double a) { return a > 0; })) continue;
        check_against_matrix_exponential({"random graph", g.reactions, g.activity, {0.0, 0.3, 1.0, 4.0, 12.0}, 1e-11});
        if (::testing::Test::HasFailure()) FAIL() << "trial " << trial;
        ++solved;
    }
    EXPECT_GT(solved, 100);
    EXPECT_GT(refused, 20);
}

TEST(DecayChains, RatiosOfIsotopesThatStartEmptyStayZero) {
    // Fault guarded: the ratio divided by the sum of the first coefficients,
    // which for an isotope that starts empty cancels only up to rounding.
    // Search chains whose lists leave such a residue, and check the ratio.
    std::mt19937 rng(7);
    int residues = 0;
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<NuclearReaction> reactions;
        for (int i = 1; i <= 4; ++i) reactions.push_back({i, i + 1, std::uniform_real_distribution<double>(0.1, 3.0)(rng)});
        ASSERT_EQ(testing::load_and_set_up(make_case(reactions, {1, 0, 0, 0, 0})), "");
        FArray<double> ratio(1, 5);
        for (int i = 2; i <= 5; ++i) {
            const TermList& list = A.ISO_TERM_LISTS(i);
            double s0 = 0.0;
            for (int n = 1; n <= list.N; ++n) s0 += list.COEF(n, 1);
            if (s0 > 0.0) ++residues;
        }
        for (double t : {0.0, 1.0, 5.0}) {
            ISORATIO(t, ratio);
            for (int i = 2; i <= 5; ++i) EXPECT_EQ(ratio(i), 0.0) << "trial " << trial << " isotope " << i;
        }
    }
    EXPECT_GT(residues, 0);  // the fixture does meet the fault
}

TEST(DecayChains, TinyDecayConstantsScaleLikeOrdinaryOnes) {
    // Fault guarded: d^p of a tiny difference of decay constants underflowed
    // to 0 and the partial fractions divided by it. Scaling every constant
    // by 1e-100 and every time by 1e100 must leave the ratios as they are.
    const std::vector<double> activity = {1, 0.5, 0.25, 0.2, 0.1, 0};
    auto chain = [](double s) {
        return std::vector<NuclearReaction>{{1, 2, 1 * s}, {2, 3, 1 * s}, {3, 4, 1 * s}, {4, 5, 1 * s}, {5, 6, 2 * s}};
    };
    auto ratios_at = [&](double s, double t) {
        EXPECT_EQ(testing::load_and_set_up(make_case(chain(s), activity)), "");
        FArray<double> ratio(1, 6);
        ISORATIO(t, ratio);
        return std::vector<double>(ratio.begin(), ratio.end());
    };
    for (double t : {0.5, 3.0}) {
        const std::vector<double> ordinary = ratios_at(1.0, t), tiny = ratios_at(1e-100, t * 1e100);
        for (size_t i = 0; i < ordinary.size(); ++i) {
            EXPECT_TRUE(std::isfinite(tiny[i])) << i;
            EXPECT_NEAR(tiny[i], ordinary[i], 1e-12 * std::fabs(ordinary[i])) << i;
        }
    }
}

TEST(DecayChains, IsoratioFillsEveryElement) {
    ASSERT_EQ(testing::load_and_set_up(make_case({{1, 2, 1}, {2, 3, 2}}, {1, 1, 0})), "");
    FArray<double> ratio(1, 3);
    ratio.fill(-7.0);
    ISORATIO(0.0, ratio);
    EXPECT_NEAR(ratio(1), 1.0, 1e-15);
    EXPECT_NEAR(ratio(2), 1.0, 1e-15);
    EXPECT_EQ(ratio(3), 0.0);
}

}  // namespace
}  // namespace velkaspor
