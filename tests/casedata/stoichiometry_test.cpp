// The sparse stoichiometry table and the translation that fills it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/reaction_translation.h"
#include "support/generated_mechanism.h"

namespace velkaspor {
namespace {

CaseParameters& P = CASE_PARAMETERS;
CaseArrays& A = CASE_ARRAYS;

TEST(Stoichiometry, CoefficientsNetOutAndFollowTheShape) {
    Stoichiometry t;
    EXPECT_FALSE(t.allocated());
    t.allocate(3, 4);
    t.add(1, 2, -1);  // A+B=A+C: B -1, A -1 +1, C +1
    t.add(1, 1, -1);
    t.add(1, 1, 1);
    t.add(1, 3, 1);
    t.add(3, 4, 9);
    EXPECT_EQ(t(1, 1), 0);
    EXPECT_EQ(t(1, 2), -1);
    EXPECT_EQ(t(1, 3), 1);
    EXPECT_EQ(t.row(1).size(), 2u) << "a coefficient that nets to 0 is no entry";
    EXPECT_TRUE(t.row(2).empty());
    EXPECT_EQ(t(3, 4), 9);
    EXPECT_EQ(t(4, 1), 0) << "outside the shape";
    EXPECT_EQ(t(1, 5), 0);
    EXPECT_TRUE(t.row(0).empty());

    t.reshape(2, 2);  // fewer reactions and species: what lies beyond goes
    EXPECT_EQ(t.reactions(), 2);
    EXPECT_EQ(t.species(), 2);
    EXPECT_EQ(t(1, 2), -1);
    EXPECT_EQ(t(1, 3), 0);
    t.reshape(3, 4);  // and does not come back
    EXPECT_EQ(t(1, 3), 0);
    EXPECT_EQ(t(3, 4), 0);
}

void translate(const std::vector<std::string>& lines) {
    clear_error();
    P.N_REACTIONS = static_cast<int>(lines.size());
    A.REACTION_LINES.allocate(1, P.N_REACTIONS);
    for (int i = 1; i <= P.N_REACTIONS; ++i) A.REACTION_LINES(i) = lines[static_cast<size_t>(i - 1)];
    P.N_KINETIC_TERMS = 0;
    CHEMTRAN();
}

// The user interface translates again after every change without clearing
// the case: the species are numbered anew and no earlier coefficient stays.
TEST(Stoichiometry, TranslatingAgainLeavesNothingOfTheLastTranslation) {
    CLEANUP();
    INITGLOB();
    translate({"RE1:A=B;A=1", "RE2:C+D=E;A=1", "RE3:E=2*F;A=1"});
    ASSERT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
    translate({"RE1:E=A;A=1", "RE2:A=E;A=1"});
    ASSERT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
    ASSERT_EQ(P.N_CHEM_SPECIES, 2);
    EXPECT_EQ(A.ICHEMA.reactions(), 2);
    EXPECT_EQ(A.ICHEMA.species(), 2);
    EXPECT_EQ(A.ICHEMA(1, 1), -1);
    EXPECT_EQ(A.ICHEMA(1, 2), 1);
    EXPECT_EQ(A.ICHEMA(2, 1), 1);
    EXPECT_EQ(A.ICHEMA(2, 2), -1);
    EXPECT_EQ(A.ICHEMA.row(1).size() + A.ICHEMA.row(2).size(), 4u);
}

// Many reactions over many species: every reaction of the generated
// mechanism conserves the generator's masses, so each stored row must too,
// and a row holds no more entries than its reaction names species.
TEST(Stoichiometry, LargeMechanismRowsConserveTheirMasses) {
    const testing::GeneratedMechanism g = testing::balanced_mechanism(2000, 20000, 3);
    CLEANUP();
    INITGLOB();
    translate(g.reactions);
    ASSERT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
    ASSERT_EQ(P.N_CHEM_SPECIES, 2000);
    // Species are numbered as first met; the name Sk carries the mass m(k).
    std::vector<int> mass(2001);
    for (int j = 1; j <= 2000; ++j) mass[j] = g.mass[static_cast<size_t>(std::stoi(A.SPECIES_NAMES(j).substr(1)))];
    for (int r = 1; r <= P.N_REACTIONS; ++r) {
        long long weight = 0;
        for (const Stoichiometry::Entry& e : A.ICHEMA.row(r)) weight += e.coefficient * mass[e.species];
        ASSERT_EQ(weight, 0) << g.reactions[static_cast<size_t>(r - 1)];
        ASSERT_LE(A.ICHEMA.row(r).size(), 35u);
    }
}

// A duplicate is refused where it stands: the reactions after it are not
// translated (a 50 MB case once took 10 GB before it said so).
TEST(Stoichiometry, DuplicateIsRefusedBeforeTheRestIsTranslated) {
    testing::GeneratedMechanism g = testing::balanced_mechanism(2000, 20000, 4);
    const std::string first = g.reactions[0];
    g.reactions[1000] = "RE1001:" + first.substr(first.find(':') + 1);
    CLEANUP();
    INITGLOB();
    translate(g.reactions);
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "DUPLICATE REACTION IS NOT ALLOWED");
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_LINE, g.reactions[1000]);
    EXPECT_FALSE(A.ICHEMA.row(1000).empty());
    for (int r = 1002; r <= 20000; ++r) ASSERT_TRUE(A.ICHEMA.row(r).empty()) << r;
}

}  // namespace
}  // namespace velkaspor
