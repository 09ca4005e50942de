#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/charge_balance.h"

namespace velkaspor {
namespace {

CaseParameters& P = CASE_PARAMETERS;
CaseArrays& A = CASE_ARRAYS;
const RunStrings& S = RUN_STRINGS;

void reactions(const std::vector<std::string>& lines) {
    CLEANUP();
    clear_error();
    P.N_REACTIONS = static_cast<int>(lines.size());
    A.REACTION_LINES.allocate(1, P.N_REACTIONS);
    for (int i = 1; i <= P.N_REACTIONS; ++i) A.REACTION_LINES(i) = lines[i - 1];
}

TEST(Charge, ReactionsThatConserveCharge) {
    for (const char* line : {
             "RE1:OH[-]+H[+]=H2O;A=1.4E11",
             "RE1:2*OH[-]=O2[--];A=1",
             "RE1:A[++]=2*B[+];A=1",
             "RE1:C[14]O2=C[14]O+O;A=1",           // digit groups are labels
             "RE1:Fe[+++]+e[-]=Fe[++];A=1",
             "RE1:A+2*B[-]=C[--];A=1",             // the factor of B, not of A
             "RE1:2*A+B[-]=C[-];A=1",              // the "*" before A is not B's
             "RE1:U[235][+]=U[235][+];A=1",
             "RE1:H[+]+OH[-]=H2O;A=1!x[+]",        // a comment takes no part
         }) {
        reactions({line});
        CHARGE();
        EXPECT_EQ(S.RUN_ERROR_TEXT, "") << line;
    }
}

TEST(Charge, BracketsInTheRatePartAreNoCharges) {
    // A refreshable parameter named with a bracket group once made a
    // neutral reaction fail the charge check.
    reactions({"RE1:A=B;A=<K[+]", "RE2:B=C;B=1,A=<K[2]"});
    CHARGE();
    EXPECT_EQ(S.RUN_ERROR_TEXT, "");
}

TEST(Charge, FirstViolationIsReportedWithItsLine) {
    struct Case {
        std::vector<std::string> lines;
        const char* failing;
    } cases[] = {
        {{"RE1:OH[-]=OH;A=1"}, "RE1:OH[-]=OH;A=1"},
        {{"RE1:A[+]=B[++];A=1"}, "RE1:A[+]=B[++];A=1"},
        {{"RE1:2*A[+]=B[+];A=1"}, "RE1:2*A[+]=B[+];A=1"},
        {{"RE1:A=B;A=1", "RE2:A[-]=B;A=1", "RE3:C=D[+];A=1"}, "RE2:A[-]=B;A=1"},
        {{"RE1:A[+=B;A=1"}, "RE1:A[+=B;A=1"},     // group never closed
        {{"RE1:A[+-]=B;A=1"}, "RE1:A[+-]=B;A=1"}, // mixed signs have no charge
        {{"RE1:A[2-]=B[-];A=1"}, "RE1:A[2-]=B[-];A=1"},
    };
    for (const Case& k : cases) {
        reactions(k.lines);
        CHARGE();
        EXPECT_EQ(S.RUN_ERROR_TEXT, "ELECTRO NEUTRALITY VIOLATED OR BAD SYNTAX IN REACTION:") << k.failing;
        EXPECT_EQ(S.RUN_ERROR_LINE, k.failing);
    }
}

Stoichiometry stoichiometry(int nreac, int nspec, std::initializer_list<std::initializer_list<int>> rows) {
    Stoichiometry t;
    t.allocate(nreac, nspec);
    int r = 1;
    for (const auto& row : rows) {
        int j = 1;
        for (int v : row) t.add(r, j++, v);
        ++r;
    }
    return t;
}

int balance(int nreac, int nspec, const Stoichiometry& table) {
    int result = -1;
    CHKBAL(nreac, nspec, table, result);
    return result;
}

TEST(MassBalance, SmallSystems) {
    struct Case {
        const char* what;
        int nreac, nspec;
        Stoichiometry table;
        int expected;
    } cases[] = {
        {"A=B", 1, 2, stoichiometry(1, 2, {{-1, 1}}), BALANCED},
        {"A=A+B", 1, 2, stoichiometry(1, 2, {{0, 1}}), NOT_BALANCED},
        {"A=B, B=A+C", 2, 3, stoichiometry(2, 3, {{-1, 1, 0}, {1, -1, 1}}), NOT_BALANCED},
        {"A+B=C, C=A+B", 2, 3, stoichiometry(2, 3, {{-1, -1, 1}, {1, 1, -1}}), BALANCED},
        {"2*A=B", 1, 2, stoichiometry(1, 2, {{-2, 1}}), BALANCED},
        {"A=2*A", 1, 1, stoichiometry(1, 1, {{1}}), NOT_BALANCED},
        {"A=B, B=C, C=2*A", 3, 3, stoichiometry(3, 3, {{-1, 1, 0}, {0, -1, 1}, {2, 0, -1}}), NOT_BALANCED},
        // A = B + C and B = A force m(C) = 0: weights must be positive.
        {"A=B+C, B=A", 2, 3, stoichiometry(2, 3, {{-1, 1, 1}, {1, -1, 0}}), NOT_BALANCED},
        // Water radiolysis: weights 1, 17, 18, 34, 2 (H, OH, H2O, H2O2, H2).
        {"H+OH=H2O, 2*OH=H2O2, 2*H=H2, H2O=H+OH, H2O2+H=H2O+OH", 5, 5,
         stoichiometry(5, 5, {{-1, -1, 1, 0, 0}, {0, -2, 0, 1, 0}, {-2, 0, 0, 0, 1}, {1, 1, -1, 0, 0},
                              {-1, 1, 1, -1, 0}}),
         BALANCED},
        {"a net-zero reaction (A+B=A+B)", 1, 2, stoichiometry(1, 2, {{0, 0}}), BALANCED},
    };
    for (const Case& k : cases) EXPECT_EQ(balance(k.nreac, k.nspec, k.table), k.expected) << k.what;
    Stoichiometry none;
    EXPECT_EQ(balance(0, 0, none), BALANCED) << "no reactions";
}

TEST(MassBalance, TableThatDoesNotCoverTheSystemIsRefused) {
    // Counts larger than the table would read past its end.
    const Stoichiometry t = stoichiometry(1, 2, {{-1, 1}});
    EXPECT_EQ(balance(2, 2, t), BALANCE_CHECK_FAILED);
    EXPECT_EQ(balance(1, 3, t), BALANCE_CHECK_FAILED);
}

// Polymer systems: X_k holds k monomer units, so m(k) = k balances every
// reaction that keeps the units; the chain X_1 + X_k = X_k+1 fixes the
// weights up to scale, so adding X_i = X_j (i != j) unbalances the system.
TEST(MassBalance, PolymerSystemsAgainstKnownWeights) {
    constexpr int K = 24;
    std::mt19937 rng(2024);
    for (int trial = 0; trial < 20; ++trial) {
        std::vector<std::vector<int>> rows;
        auto add = [&](std::initializer_list<std::pair<int, int>> terms) {
            std::vector<int> row(K + 1, 0);
            for (auto [species, coefficient] : terms) row[species] += coefficient;
            rows.push_back(row);
        };
        for (int k = 1; k < K; ++k) add({{1, -1}, {k, -1}, {k + 1, 1}});
        std::uniform_int_distribution<int> pick(1, K / 2);
        for (int extra = 0; extra < 40; ++extra) {
            const int i = pick(rng), j = pick(rng);
            if (extra % 2 == 0) {
                add({{i + j, -1}, {i, 1}, {j, 1}});  // break-up
            } else {
                add({{i, -2}, {2 * i, 1}});          // dimerisation
            }
        }
        std::shuffle(rows.begin(), rows.end(), rng);
        auto table_of = [&](const std::vector<std::vector<int>>& rs) {
            Stoichiometry t;
            t.allocate(static_cast<int>(rs.size()), K);
            for (size_t r = 0; r < rs.size(); ++r)
                for (int k = 1; k <= K; ++k) t.add(static_cast<int>(r) + 1, k, rs[r][k]);
            return t;
        };
        EXPECT_EQ(balance(static_cast<int>(rows.size()), K, table_of(rows)), BALANCED) << trial;

        const int i = pick(rng);
        add({{i, -1}, {i + 1, 1}});
        std::shuffle(rows.begin(), rows.end(), rng);
        EXPECT_EQ(balance(static_cast<int>(rows.size()), K, table_of(rows)), NOT_BALANCED) << trial;
    }
}

// Weights that only large fractions express: 2*X(k) = 3*X(k+1) makes
// m(k) = 1.5^(n-k) m(n), far beyond what a fraction read back from floating
// point can hold, so the exact simplex has to decide. Closing the chain
// with X(n) = X(1) leaves no positive weights.
TEST(MassBalance, WeightsOfLargeFractionsAreDecidedExactly) {
    for (const int n : {40, 60}) {
        Stoichiometry t;
        t.allocate(n, n);
        for (int k = 1; k < n; ++k) {
            t.add(k, k, -2);
            t.add(k, k + 1, 3);
        }
        EXPECT_EQ(balance(n - 1, n, t), BALANCED) << n;
        t.add(n, n, -1);
        t.add(n, 1, 1);
        EXPECT_EQ(balance(n, n, t), NOT_BALANCED) << n;
    }
}

class IonicParameters : public ::testing::Test {
protected:
    // Reaction species as the translation leaves them, and two parameters of
    // the case followed by the three slots the miscellaneous reader adds.
    void species(std::initializer_list<const char*> names) {
        CLEANUP();
        clear_error();
        P.N_CHEM_SPECIES = P.N_SPECIES = static_cast<int>(names.size());
        A.SPECIES_NAMES.allocate(0, P.N_SPECIES + 2);
        A.SPECIES_NAMES(0) = "TIME";
        int j = 1;
        for (const char* n : names) A.SPECIES_NAMES(j++) = n;
        P.N_REFRESHABLES = 5;
        A.REFR_NAMES.allocate(1, 5);
        A.REFR_EXPR.allocate(1, 5);
        A.REFR_NAMES(1) = "K1";
        A.REFR_NAMES(2) = "K2";
    }
    static std::string text(int k) {
        const ExpressionRecord& r = A.REFR_EXPR(k);
        return std::string(r.TEXT.data(), static_cast<size_t>(r.TEXT_LENGTH));
    }
};

TEST_F(IonicParameters, DefinitionsOverTheReactionSpecies) {
    species({"H[+]", "OH[-]", "SO4[--]", "H2O", "O2"});
    IONICAUX();
    ASSERT_EQ(S.RUN_ERROR_TEXT, "");
    EXPECT_EQ(A.REFR_NAMES(1), "K1");
    EXPECT_EQ(A.REFR_NAMES(3), "ION");
    EXPECT_EQ(A.REFR_NAMES(4), "SIGMACi");
    EXPECT_EQ(A.REFR_NAMES(5), "SIGMAMiCi");
    EXPECT_EQ(text(3), "(H[+]+OH[-]+4*SO4[--])/2");
    EXPECT_EQ(text(4), "H[+]+OH[-]+SO4[--]+O2");
    EXPECT_EQ(text(5), "MMH[+]*H[+]+MMOH[-]*OH[-]+MMSO4[--]*SO4[--]+MMO2*O2");
}

TEST_F(IonicParameters, ChargeSquaredAndWaterLeftOut) {
    species({"H2O", "Fe[+++]", "Fe[++]", "e[-]", "U[235][+]"});
    IONICAUX();
    ASSERT_EQ(S.RUN_ERROR_TEXT, "");
    EXPECT_EQ(text(3), "(9*Fe[+++]+4*Fe[++]+e[-]+U[235][+])/2");
    EXPECT_EQ(text(4), "Fe[+++]+Fe[++]+e[-]+U[235][+]");
}

TEST_F(IonicParameters, NoChargedSpecies) {
    for (auto names : {std::initializer_list<const char*>{"H2O"}, {"O2", "H2O2", "C[14]O2"}, {}}) {
        species(names);
        IONICAUX();
        EXPECT_EQ(S.RUN_ERROR_TEXT, "NO CHARGED SPECIES FOUND");
        EXPECT_EQ(A.REFR_NAMES(3), "ION");
        EXPECT_EQ(A.REFR_EXPR(3).TEXT_LENGTH, 0);
    }
}

}  // namespace
}  // namespace velkaspor
