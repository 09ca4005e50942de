// The parse tree of formula-pane expressions: how texts split into nodes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "reactions/expression_tree.h"

namespace velkaspor {
namespace {

// A case whose species are the given names.
void set_species(const std::vector<std::string>& names) {
    const int n = static_cast<int>(names.size());
    CASE_ARRAYS.SPECIES_NAMES.allocate(0, n + 2);
    CASE_ARRAYS.SPECIES_NAMES(0) = "TIME";
    for (int k = 1; k <= n; ++k) CASE_ARRAYS.SPECIES_NAMES(k) = names[static_cast<size_t>(k - 1)];
    CASE_ARRAYS.SPECIES_NAMES(n + 1) = "TEMP";
    CASE_ARRAYS.SPECIES_NAMES(n + 2) = "TEMP2";
    CASE_PARAMETERS.N_SPECIES = n;
}

// The tree as "node:code(left,right)" in order of creation, then "| top".
std::string dump(const std::string& top) {
    std::string s;
    for (int n = 1; n <= EXPRESSION_TREE.N_NODES; ++n) {
        const ExpressionNode& node = EXPRESSION_TREE.node(n);
        s += std::to_string(n) + ":" + std::to_string(node.OPERATOR) + "(" + node.LEFT + "," + node.RIGHT + ") ";
    }
    return s + "| " + top;
}

std::string tree_of(const std::string& expression) { return dump(build_expression_tree(expression)); }

class ExpressionTreeTest : public ::testing::Test {
protected:
    void SetUp() override { set_species({"H2O", "Fe(OH)2", "OH[-]", "e"}); }
    void TearDown() override {
        CASE_ARRAYS.SPECIES_NAMES.release();
        CASE_PARAMETERS.N_SPECIES = 0;
    }
};

struct TreeCase {
    const char* expression;
    const char* tree;
};

void expect_trees(std::initializer_list<TreeCase> cases) {
    for (const TreeCase& c : cases) EXPECT_EQ(tree_of(c.expression), c.tree) << c.expression;
}

TEST_F(ExpressionTreeTest, SplitsByOperatorPrecedence) {
    expect_trees({
        {"a-b-c", "1:4(b,c) 2:4(a,\\001) | \\002"},
        {"x=-a", "1:4(,a) 2:1(x,\\001) | \\002"},
        {"a+b*c^d", "1:8(c,d) 2:6(b,\\001) 3:5(a,\\002) | \\003"},
        {"-a*b", "1:6(-a,b) | \\001"},
        {"k1:a'b", "1:10(a,b) 2:2(k1,\\001) | \\002"},
        // A comment is never drawn, whatever operators it holds.
        {"a+b ! x-y", "1:5(a,b) | \\001"},
        {"", "| "},
    });
}

TEST_F(ExpressionTreeTest, DecimalExponentsBecomePowersOfTen) {
    expect_trees({
        {"2.5e-3", "1:8(10,-3) 2:6(2.5,\\001) | \\002"},
        {"1e5", "1:8(10,5) | \\001"},
        {"1.5D+3*x", "1:8(10,+3) 2:6(1.5,\\001) 3:6(\\002,x) | \\003"},
        {"-1e5", "1:8(10,5) 2:6(-1,\\001) | \\002"},
        {"12", "| 12"},
        {"2ex", "| 2ex"},
    });
}

TEST_F(ExpressionTreeTest, ParenthesesMakeGroupsCallsAndFormulaGroups) {
    expect_trees({
        {"exp(x)", "1:9(exp,x) | \\001"},
        {"EXP(x)", "1:9(exp,x) | \\001"},
        {"c(x)", "1:9(c,x) | \\001"},
        // "m" marks a negative charge and 2 is a factor: neither names a call.
        {"m(x)", "1:3(,x) | m\\001"},
        {"2(x)", "1:3(,x) | 2\\001"},
        {"log10(x+1)", "1:5(x,1) 2:9(log10,\\001) | \\002"},
        // Not a species: the parentheses become braces and split last.
        {"Ca(OH)2", "1:12(OH,2) 2:11(Ca,\\001) | \\002"},
        // A species is one atom, parentheses and all.
        {"2*Fe(OH)2", "1:6(2,Fe(OH)2) | \\001"},
        {"Fe(OH)2", "| Fe(OH)2"},
    });
}

TEST_F(ExpressionTreeTest, DivisionsOnTheLineAndDroppedParentheses) {
    expect_trees({
        {"a/b/c", "1:13(b,c) 2:13(a,\\001) | \\002"},
        {"a/b+c/d", "1:13(a,b) 2:13(c,d) 3:5(\\001,\\002) | \\003"},
        {"a/b", "1:7(a,b) | \\001"},
        // The numerator keeps its parentheses ...
        {"(a+b)/c", "1:5(a,b) 2:3(,\\001) 3:7(\\002,c) | \\003"},
        // ... a denominator below another node loses them, as does a power.
        {"x+a/(b+c)", "1:5(b,c) 2:0(---,---) 3:7(a,\\001) 4:5(x,\\003) | \\004"},
        {"x*(a^b)", "1:0(---,---) 2:8(a,b) 3:6(x,\\002) | \\003"},
    });
}

TEST_F(ExpressionTreeTest, SpeciesAreResolvedByName) {
    EXPECT_EQ(tree_of("H2O"), "| H2O");
    EXPECT_EQ(tree_of("H2O*e+TEMP"), "1:6(H2O,e) 2:5(\\001,TEMP) | \\002");
    // Letter case counts; a function's argument is looked up on its own.
    EXPECT_EQ(tree_of("h2o+exp(e)"), "1:9(exp,e) 2:5(h2o,\\001) | \\002");
    // An ion keeps its signs as charge letters, so they are not operators.
    EXPECT_EQ(tree_of("OH[-]*2"), "1:6(OH[m],2) | \\001");
    EXPECT_EQ(IDENTIFY_SPECIES("OH[-]  "), 3);
    EXPECT_EQ(IDENTIFY_SPECIES("oh[-]"), 0);
}

TEST_F(ExpressionTreeTest, SubExpressionsAreKeptShortForTheTrace) {
    build_expression_tree("H2O+abcdefghijklmnopqrstuvwxyz0123456789");
    EXPECT_EQ(EXPRESSION_TREE.node(1).SUB_EXPRESSION, "H2O+abcdefghijklmnopqrstuvw...");
}

TEST(IsFunctionTest, KnowsTheDrawingFunctions) {
    for (const char* name : {"cos", "COSH", "exp", "Ln", "log10", "sin", "sinh", "sqrt", "tan", "tanh"})
        EXPECT_TRUE(IS_FUNCTION(name)) << name;
    for (const char* name : {"log", "abs", "", "sqrtx", "ex"}) EXPECT_FALSE(IS_FUNCTION(name)) << name;
}

// Faults guarded: an unclosed "(" at the start re-split its own group
// forever; marker characters of the user's text were read as references; a
// text needing more than 200 nodes wrote past the table.
TEST_F(ExpressionTreeTest, AnyTextGivesABoundedTree) {
    EXPECT_EQ(tree_of("(a+b"), "1:5(a,b) 2:3(,\\001) | \\002");
    EXPECT_EQ(tree_of("exp(x"), "1:9(exp,x) | \\001");
    EXPECT_EQ(tree_of("a)b"), "1:9(a,b) | \\001");
    EXPECT_EQ(tree_of("#1+\\001"), "1:5(?1,?001) | \\001");

    std::string long_sum = "a";
    for (int i = 0; i < 400; ++i) long_sum += "+a";
    build_expression_tree(long_sum);
    EXPECT_EQ(EXPRESSION_TREE.N_NODES, MAX_EXPRESSION_NODES);

    const std::string garbage[] = {std::string(1000, '('), std::string(1000, ')'), "()()()()()()()()", "((a)(b))",
                                   "-+-+-", "e-e-e-", "..e5", "1e", std::string(300, '(') + "x" + std::string(300, ')'),
                                   "[+[-]]+]", "2e5e5", "=:=:"};
    for (const std::string& text : garbage) {
        build_expression_tree(text);
        EXPECT_LE(EXPRESSION_TREE.N_NODES, MAX_EXPRESSION_NODES) << text;
    }
}

}  // namespace
}  // namespace velkaspor
