// The reaction syntax check of the reactions editor.
#include <gtest/gtest.h>

#include <string>

#include "reactions/reaction_syntax.h"

namespace velkaspor {
namespace {

struct SyntaxCase {
    const char* text;
    bool fails;
    const char* rest;  // the rest reported when it fails
};

TEST(ReactionSyntax, AcceptsAndRefusesWithTheRestFromTheOffendingItem) {
    const SyntaxCase cases[] = {
        {"2*H2O=H2+H2O2", false, ""},
        {"Fe[+++]+e[-]=Fe[++]", false, ""},
        {"Fe(OH)2=FeO+H2O", false, ""},
        {"Fe[0x]=Fe", false, ""},          // a charge beginning with 0 is not examined further
        {"Fe(OH)(H2O)=X", false, ""},      // each "(" closed by the first ")" after it
        {"Re7:A+B=C", false, ""},          // a typed label is ignored
        {"H2O +OH=X", false, ""},          // blanks at the end of an item are ignored
        {"OH[--]+A=B", false, ""},
        {"1*A=B", true, "1*A=B"},          // factor below 2
        {"*A=B", true, "*A=B"},
        {"A + B=C", true, " B=C"},         // a blank before an item
        {"A=B[+ +C", true, "A=B[+ +C"},    // "[" without any "]"
        {"Fe(OH=X", true, "Fe(OH=X"},      // "(" without ")"
        {"2A=B", true, "2A=B"},            // an item starting with a digit
        {"H2O+ OH=X", true, " OH=X"},      // a blank at the start of an item
        {"A+B", true, "A+B"},              // no "="
        {"A=B=C", true, "=C"},
        {"A+B=", true, "="},
        {"A=B+C[+-]", true, "C[+-]"},      // mixed signs in a charge
        {"A=B[]", true, "B[]"},
        {"A++B=C", true, "+B=C"},          // an empty item
    };
    for (const SyntaxCase& c : cases) {
        std::string rest = "unchanged";
        EXPECT_EQ(CHECK_REACTION(c.text, rest), c.fails) << c.text;
        if (c.fails) {
            EXPECT_EQ(rest, c.rest) << c.text;
        }
    }
}

TEST(ReactionSyntax, OnlyTheFirst24CharactersOfAnItemAreJudged) {
    std::string rest;
    // The blank stands at position 25 of the first item, then at 23.
    EXPECT_FALSE(CHECK_REACTION("ABCDEFGHIJKLMNOPQRSTUVWX YZ=B", rest));
    EXPECT_TRUE(CHECK_REACTION("ABCDEFGHIJKLMNOPQRSTUV YZ=B", rest));
}

TEST(ReactionSyntax, SpeciesItemsEndAtTheGivenPosition) {
    EXPECT_FALSE(CHECK_SPECIE("OH[-]+H", 6));
    EXPECT_TRUE(CHECK_SPECIE("OH[-+]", 0));
    EXPECT_FALSE(CHECK_SPECIE("Fe(OH)2[+]", 0));
    EXPECT_TRUE(CHECK_SPECIE("", 0));
}

}  // namespace
}  // namespace velkaspor
