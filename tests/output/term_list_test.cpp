#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/isotopes.h"
#include "casedata/term_list_math.h"

namespace velkaspor {
namespace {

CaseParameters& P = CASE_PARAMETERS;
CaseArrays& A = CASE_ARRAYS;

struct Term {
    int key;
    std::vector<double> coef;  // powers 1, 2, ...
};

TermList list_of(const std::vector<Term>& terms) {
    TermList list = make_term_list(static_cast<int>(terms.size()), term_list_columns());
    for (int n = 1; n <= list.N; ++n) {
        const Term& t = terms[static_cast<size_t>(n - 1)];
        list.KEY(n) = t.key;
        list.DEGREE(n) = static_cast<int>(t.coef.size());
        for (size_t p = 0; p < t.coef.size(); ++p) list.COEF(n, static_cast<int>(p) + 1) = t.coef[p];
    }
    return list;
}

// Keys, degrees and the coefficients in use; unused columns must hold 0.
void expect_list(const TermList& got, const std::vector<Term>& want, double tol = 0.0) {
    ASSERT_EQ(got.N, static_cast<int>(want.size()));
    for (int n = 1; n <= got.N; ++n) {
        const Term& t = want[static_cast<size_t>(n - 1)];
        EXPECT_EQ(got.KEY(n), t.key) << "term " << n;
        ASSERT_EQ(got.DEGREE(n), static_cast<int>(t.coef.size())) << "term " << n;
        for (int p = 1; p <= got.COEF.extent2(); ++p) {
            const double w = p <= got.DEGREE(n) ? t.coef[static_cast<size_t>(p - 1)] : 0.0;
            EXPECT_NEAR(got.COEF(n, p), w, tol * std::fabs(w)) << "term " << n << " power " << p;
        }
    }
}

// Three decay constants: key 1 = 1, key 2 = 3, key 3 = 0 (stable); isotope i
// has key i.
class TermListAlgebra : public ::testing::Test {
protected:
    void SetUp() override {
        CLEANUP();
        INITGLOB();
        P.MAX_TERM_DEGREE = 3;
        P.N_DISTINCT_LAMBDAS = 3;
        P.N_ISOTOPES = 3;
        A.ISO_DISTINCT_LAMBDA.allocate(1, 3);
        A.ISO_LAMBDA_INDEX.allocate(1, 3);
        const double lambda[] = {1.0, 3.0, 0.0};
        for (int i = 1; i <= 3; ++i) {
            A.ISO_DISTINCT_LAMBDA(i) = lambda[i - 1];
            A.ISO_LAMBDA_INDEX(i) = i;
        }
    }
};

TEST_F(TermListAlgebra, SumMergesByKey) {
    P.N_DISTINCT_LAMBDAS = 4;
    const TermList a = list_of({{1, {1, 2}}, {3, {4}}});
    const TermList b = list_of({{2, {5}}, {3, {1, 1}}, {4, {2}}});
    expect_list(MMM_mp_ADD_LD(a, b), {{1, {1, 2}}, {2, {5}}, {3, {5, 1}}, {4, {2}}});
    expect_list(MMM_mp_ADD_LD(b, a), {{1, {1, 2}}, {2, {5}}, {3, {5, 1}}, {4, {2}}});
    expect_list(MMM_mp_ADD_LD(a, list_of({})), {{1, {1, 2}}, {3, {4}}});
    expect_list(MMM_mp_ADD_LD(list_of({}), list_of({})), {});
}

TEST_F(TermListAlgebra, ScalarMultiple) {
    const TermList a = list_of({{1, {1, -2, 0.5}}, {2, {4}}});
    expect_list(MMM_mp_SM_LD(2.5, a), {{1, {2.5, -5, 1.25}}, {2, {10}}});
    expect_list(MMM_mp_SM_LD(0.0, a), {{1, {0, 0, 0}}, {2, {0}}});
}

TEST_F(TermListAlgebra, LaplaceDividesByTheOwnPole) {
    struct Case {
        std::vector<Term> list;
        double a0;
        int iso;
        std::vector<Term> want;
    } cases[] = {
        // (3 + 2/(s+1)) / (s+3) = 1/(s+1) + 2/(s+3)
        {{{1, {2}}}, 3, 2, {{1, {1}}, {2, {2}}}},
        // (5 + 2/(s+1)) / (s+1) = 5/(s+1) + 2/(s+1)^2
        {{{1, {2}}}, 5, 1, {{1, {5, 2}}}},
        // 4/((s+1)^2 (s+3)) = -1/(s+1) + 2/(s+1)^2 + 1/(s+3)   (check at s=0: 4/3)
        {{{1, {0, 4}}}, 0, 2, {{1, {-1, 2}}, {2, {1}}}},
        // 6/((s+3)(s+1)) = 3/(s+1) - 3/(s+3): the own term goes before
        {{{2, {6}}}, 0, 1, {{1, {3}}, {2, {-3}}}},
        // 2/((s+1) s) = 2/s - 2/(s+1): a stable isotope
        {{{1, {2}}}, 0, 3, {{1, {-2}}, {3, {2}}}},
        // 4/(s+3) from nothing but the start amount
        {{}, 4, 2, {{2, {4}}}},
        // 2/(s+1) + 1/(s+3) + 6/(s+3)^2 + 7/s, divided by (s+3): the own term
        // goes from degree 2 to 3 and gets 2/(1-3) + 7/(0-3) = -10/3 at power 1;
        // the others keep 2/(3-1) = 1 and 7/(3-0) = 7/3.
        {{{1, {2}}, {2, {1, 6}}, {3, {7}}}, 0, 2, {{1, {1}}, {2, {-10.0 / 3.0, 1, 6}}, {3, {7.0 / 3.0}}}},
    };
    for (const Case& c : cases) {
        TermList list = list_of(c.list);
        LAPLACE(c.a0, c.iso, list);
        expect_list(list, c.want, 1e-15);
    }
}

}  // namespace
}  // namespace velkaspor
