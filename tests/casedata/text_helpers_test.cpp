/*
 * Tests the text helpers that read case lines. The helpers covered are letter case that keeps
 * UTF-8 characters whole, prefix matching, blank removal, splitting at a character set, number
 * reading with sign rules by mode, species-name checks, list splitting and expression storage.
 * Most tests run a table of inputs through one helper and compare each result, naming the failing
 * input in the message. SPECLIST reports faults through a shared error state in RUN_STRINGS, so
 * its test clears that state before each input it checks.
 */
#include "casedata/text_helpers.h"

#include <gtest/gtest.h>

#include "casedata/case_parameters.h"

namespace velkaspor {
namespace {

// Regression: upper-casing Latin-1 codes bytewise turned the lead bytes of
// UTF-8 characters (0xE0..0xEF) into other bytes and broke the text.
TEST(TextHelpers, LetterCaseKeepsUtf8Whole) {
    // ß, Ω, € and 日本 are expected back unchanged, so only ASCII letters and the accented Latin
    // letters here change case, and LOWCASE must restore the original bytes exactly.
    std::string s = "abc àéþ÷ ß Ω € 日本 z ";
    CAPS(s);
    EXPECT_EQ(s, "ABC ÀÉÞ× ß Ω € 日本 Z ");
    LOWCASE(s);
    EXPECT_EQ(s, "abc àéþ÷ ß Ω € 日本 z ");
    // A lone byte that is not valid UTF-8 is still mapped bytewise, by the same 0x20 step as
    // ASCII: 0xE0 becomes 0xC0 and 0xFE becomes 0xDE.
    std::string latin1 = "\xe0x\xfe";  // single Latin-1 bytes
    CAPS(latin1);
    EXPECT_EQ(latin1, "\xc0X\xde");
}

// Only the line is upper-cased, not the key, so the lower-case key "dt=" never matches. A line
// shorter than the key fails rather than matching its own length.
TEST(TextHelpers, CequalUpperCasesOnlyTheLine) {
    EXPECT_TRUE(CEQUAL("dt=5", "DT="));
    EXPECT_FALSE(CEQUAL("dt=5", "dt="));
    EXPECT_TRUE(CEQUAL("$chemical", "$CHEMICA"));
    EXPECT_FALSE(CEQUAL("DT", "DT="));  // shorter than the key
    EXPECT_TRUE(CEQUAL("con(OH)=1", "CON("));
}

TEST(TextHelpers, CapsTouchesLettersOnly) {
    std::string s = "abc-1.5e+3 z\xe0\xf7\xfe ";
    CAPS(s);
    EXPECT_EQ(s, "ABC-1.5E+3 Z\xc0\xd7\xde ");
}

TEST(TextHelpers, CompressRemovesBlanksAndTabs) {
    // Blanks go everywhere, even inside the text after "!", and an all-blank line gives an empty
    // string.
    EXPECT_EQ(COMPRESS("  CON ( OH ) = 1.5E-3   ! start  "), "CON(OH)=1.5E-3!start");
    EXPECT_EQ(COMPRESS("\tA\t+ B"), "A+B");
    EXPECT_EQ(COMPRESS("   "), "");
}

// Mode 0 splits before the first character found in the set. Mode 1 takes as head the longest
// prefix made only of set characters: "1.5E-3*A+B" gives "1.5E-3" and "*A+B".
TEST(TextHelpers, HeadAndTail) {
    struct Case {
        const char* s;
        int mode;
        const char* set;
        const char* head;
        const char* tail;
    } cases[] = {
        {"EPS=1.0E-5!tolerance", 0, "!", "EPS=1.0E-5", "!tolerance"},
        {"EPS=1.0E-5", 0, "!", "EPS=1.0E-5", ""},
        {"K1=2.5", 0, "=", "K1", "=2.5"},
        {"1.5E-3*A+B", 1, "0123456789+-.DEde", "1.5E-3", "*A+B"},
        {"1.5", 1, "0123456789+-.DEde", "1.5", ""},
        {"A", 1, "0123456789", "", "A"},
        {"!all comment", 0, "!", "", "!all comment"},
    };
    // In every case head followed by tail rebuilds the input, and a missing delimiter leaves the
    // tail empty.
    for (const Case& c : cases) {
        EXPECT_EQ(HEAD(c.s, c.mode, c.set), c.head) << c.s;
        EXPECT_EQ(TAIL(c.s, c.mode, c.set), c.tail) << c.s;
    }
}

TEST(TextHelpers, DropAndNchar) {
    std::string s = "2A+B=C";
    int pos = 1;
    // The first 2 characters ("2A") go and pos moves on by the same 2, from 1 to 3.
    DROP(2, s, pos);
    EXPECT_EQ(s, "+B=C");
    EXPECT_EQ(pos, 3);
    // Counts each comma, the empty item between ",," included.
    EXPECT_EQ(NCHAR("A,B,,C", ','), 3);
}

// ierr 1 means not a number and the value is then not compared. ierr -1 returns the value but
// flags it for the mode: mode 1 flags zero, mode 2 flags a negative, mode 3 flags neither. "D" is
// an exponent letter, and a sign after digits starts an exponent, so "5-3" reads 0.005.
TEST(TextHelpers, DecimalAndIntvalue) {
    struct Case {
        const char* text;
        int mode;
        int ierr;
        double value;
    } cases[] = {
        {"E5", 3, 1, 0},       {"e5", 3, 1, 0},         {"1,5", 3, 1, 0},     {"-2.5", 2, -1, -2.5},
        {"-2.5", 3, 0, -2.5},  {"0", 1, -1, 0},         {"0", 2, 0, 0},       {"1.5D-3", 3, 0, 0.0015},
        {"2", 1, 0, 2},        {"abc", 3, 1, 0},        {"1.0E+5", 1, 0, 1e5}, {"5-3", 3, 0, 5e-3},
        // Regression: a blank text read as 0, so "CON(A)=" ran with 0.
        {"", 3, 1, 0},         {"   ", 3, 1, 0},        {"", 1, 1, 0},
    };
    for (const Case& c : cases) {
        int ierr = 99;
        double v = DECIMAL(c.text, c.mode, ierr);
        EXPECT_EQ(ierr, c.ierr) << c.text;
        if (ierr != 1) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

TEST(TextHelpers, LongNumberTextsAreRefused) {
    int ierr = 0;
    // All the digits are valid, yet the length alone is refused with ierr 1.
    DECIMAL(std::string(100, '1'), MODE_ANY, ierr);
    EXPECT_EQ(ierr, 1);
    INTVALUE(std::string(100, '1'), MODE_ANY, ierr);
    EXPECT_EQ(ierr, 1);
}

// Blanks inside are dropped ("1 2" gives 12). A fraction, or a value beyond the int range, gives
// ierr 1.
TEST(TextHelpers, Intvalue) {
    struct Case {
        const char* text;
        int mode;
        int ierr;
        int value;
    } cases[] = {{"3.5", 3, 1, 0}, {"12", 1, 0, 12}, {"-4", 2, -1, -4}, {"-4", 3, 0, -4},
                 {"0", 1, -1, 0},  {"", 2, 1, 0},    {"1 2", 3, 0, 12}, {"99999999999", 3, 1, 0}};
    for (const Case& c : cases) {
        int ierr = 99;
        int v = INTVALUE(c.text, c.mode, ierr);
        EXPECT_EQ(ierr, c.ierr) << c.text;
        if (ierr != 1) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

// On success n is the name's length. On failure it is the position where checking stopped, for
// example 1 at the digit in "2OH" or 4 at '-' in "A[+-]". The reserved-name check is
// case-sensitive, so "temp" passes.
TEST(TextHelpers, SpecnameAcceptsAndRefuses) {
    struct Case {
        const char* text;
        const char* delims;
        int ierr;
        int n;
    } cases[] = {
        {"OH=1", "=", 0, 2},
        {"H2O2=1", "=", 0, 4},
        {"e[-]=1", "=", 0, 4},
        {"Fe[+++]=1", "=", 0, 7},
        {"Fe(OH)2=1", "=", 0, 7},
        {"U[235]=1", "=", 0, 6},
        {"A[+][2]=1", "=", 0, 7},
        {"OH", " ", 0, 2},
        {"A+B=C", "+=;", 0, 1},
        {"ABCDEFGHIJKLMNOPQRSTUVWX=1", "=", 0, 24},  // 24 characters
        {"2OH=1", "=", 1, 1},
        {"A[+-]=1", "=", 1, 4},
        {"A[2+]=1", "=", 1, 4},
        {"A[+][-]=1", "=", 1, 6},
        {"A(B=1", "=", 1, 4},
        {"A)=1", "=", 1, 2},
        {"A[]=1", "=", 1, 3},
        {"A(B[+])=1", "=", 1, 4},
        {"A[+", "=", 1, 4},
        {"A.B=1", "=", 1, 2},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY=1", "=", 1, 25},  // 25 characters
        {"TEMP=1", "=", 1, 4},
        {"TEMP2=1", "=", 1, 5},
        {"TIME=1", "=", 1, 4},
        {"temp=1", "=", 0, 4},
        {"OH", "=", 1, 3},  // no delimiter: the blank after the name fails
    };
    for (const Case& c : cases) {
        int n = -1, ierr = -1;
        SPECNAME(c.text, c.delims, n, ierr);
        EXPECT_EQ(ierr, c.ierr) << c.text;
        EXPECT_EQ(n, c.n) << c.text;
    }
}

TEST(TextHelpers, SpeclistSplitsAndRefuses) {
    std::vector<std::string> items;
    std::vector<int> cols;
    // The error state persists between calls, so it is cleared before checking that no error is
    // pending.
    clear_error();
    SPECLIST("PRINTONLY(X,Y,Z)", items, cols);
    EXPECT_FALSE(error_pending());
    EXPECT_EQ(items, (std::vector<std::string>{"X", "Y", "Z"}));
    // cols are the 1-based columns of each item inside the parentheses.
    EXPECT_EQ(cols, (std::vector<int>{1, 3, 5}));

    SPECLIST("PRINTONLY()", items, cols);
    EXPECT_FALSE(error_pending());
    EXPECT_TRUE(items.empty());

    // A list holding "()" is split where it stands; nothing beyond the items found.
    SPECLIST("PRINTONLY(A(),B)", items, cols);
    EXPECT_FALSE(error_pending());
    EXPECT_EQ(items, (std::vector<std::string>{"A()", "B"}));

    SPECLIST("MAXCON(A,,B)", items, cols);
    EXPECT_EQ(items, (std::vector<std::string>{"A", "", "B"}));

    // A duplicate item, text after ")", a missing ")" or two empty items in a row each set the
    // same error text, record the whole line and leave items empty.
    for (const char* bad : {"PRINTONLY(X,Y,X)", "PRINTONLY(X,Y)Z", "PRINTONLY(X,Y", "MAXCON(A,,,B)"}) {
        clear_error();
        SPECLIST(bad, items, cols);
        EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "ILLEGAL COMMAND SYNTAX OR DUPLICATE ITEM:") << bad;
        EXPECT_EQ(RUN_STRINGS.RUN_ERROR_LINE, bad);
        EXPECT_TRUE(items.empty());
    }
}

TEST(TextHelpers, StoeKeepsTheTextWithoutTrailingBlanks) {
    ExpressionRecord rec;
    // Only trailing blanks are dropped; TEXT is 1-based, so TEXT(5) is the last kept character.
    STOE("2*A+B   ", rec);
    ASSERT_EQ(rec.TEXT_LENGTH, 5);
    EXPECT_EQ(rec.TEXT(1), '2');
    EXPECT_EQ(rec.TEXT(5), 'B');
}

}  // namespace
}  // namespace velkaspor
