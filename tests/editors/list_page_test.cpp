// The helpers every list page and librarian shares: keys and line parts,
// the block's array edits, the reading of a library file and the merge.
#include <gtest/gtest.h>

#include <fstream>

#include "../support/temp_files.h"
#include "editors/librarian.h"

namespace velkaspor {
namespace {

struct Block {
    FArray<std::string> lines;
    int count = 0;
    explicit Block(std::vector<std::string> v) {
        lines.allocate(1, static_cast<int>(v.size()));
        for (const auto& l : v) lines(++count) = l;
    }
    LineBlock ref() { return {lines, count}; }
    std::vector<std::string> all() const {
        std::vector<std::string> v;
        for (int i = 1; i <= count; ++i) v.push_back(lines(i));
        return v;
    }
};

TEST(LinePartsTest, KeysRunToTheFirstEqualsAndIgnoreTrailingBlanks) {
    struct Case { const char* line; int from; const char* key; };
    const Case cases[] = {
        {"CON(A)=1.0", 4, "(A)"},
        {"CON(A) =1.0", 4, "(A)"},        // blank-padded keys: trailing blanks do not count
        {"CON( A )=1.0", 4, "( A )"},     // blanks inside do
        {"con(a)=1", 4, "(a)"},
        {"CON(A)", 4, "(A)"},             // no "=": the rest of the line
        {"G(e[-])=2.6!x=y", 2, "(e[-])"},
        {"G(A)=1", 1, "G(A)"},
        {"CO", 4, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(line_key(c.line, c.from), c.key) << c.line;
}

TEST(LinePartsTest, SplitRefusesLinesWithoutNameAndBuildPutsTheCommentBack) {
    const auto f = split_line("CON(B)=2.0E-3 ! two words");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name, "B");
    EXPECT_EQ(f->value, "2.0E-3");
    EXPECT_EQ(f->comment, " two words");
    EXPECT_EQ(build_line("Con(", f->name, f->value, f->comment), "Con(B)=2.0E-3!two words");
    EXPECT_EQ(build_line("Con(", "B ", "1", "  "), "Con(B)=1");
    // No "(", nothing between "(" and ")=", no ")=", or ")=" only in the comment.
    for (const char* bad : {"CONB)=1", "CON()=1", "CON(B=1", "CON(B!)=1", "CON(B) 1=2"})
        EXPECT_FALSE(split_line(bad)) << bad;
}

// Guards: a save-file line, its "=" set after blanks, was refused by Edit and
// deleted.
TEST(LinePartsTest, SplitTakesBlanksBeforeTheEqualsSign) {
    struct Case {
        const char* line;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"CON(O2)      =  5.8699672864960014E-12", "O2", "  5.8699672864960014E-12"},
        {"CON(H[+])\t= 1.0E-7", "H[+]", " 1.0E-7"},
        {"CON(Fe(OH)2) = 1", "Fe(OH)2", " 1"},  // the first ")" is no end of the name here
        {"CON(A)=1 ! a (b) = c", "A", "1"},
    };
    for (const Case& c : cases) {
        const auto f = split_line(c.line);
        ASSERT_TRUE(f) << c.line;
        EXPECT_EQ(f->name, c.name) << c.line;
        EXPECT_EQ(f->value, c.value) << c.line;
    }
}

TEST(LinePartsTest, RemoveKeepsTheOrderAndAppendGrowsByOne) {
    Block b({"L1", "L2", "L3", "L4"});
    remove_lines(b.ref(), {3, 1});
    EXPECT_EQ(b.all(), (std::vector<std::string>{"L2", "L4"}));
    append_line(b.ref(), "L5   ");
    EXPECT_EQ(b.all(), (std::vector<std::string>{"L2", "L4", "L5"}));
    remove_lines(b.ref(), {1, 2, 3});
    EXPECT_EQ(b.count, 0);
    EXPECT_FALSE(b.lines.allocated());
}

TEST(SortTest, NamesSortByCharacterCodeAndTheExchangeSortSettlesEqualOnes) {
    auto sorted = [](std::vector<std::pair<std::string, int>> v) {
        exchange_sort(
            static_cast<int>(v.size()),
            [&v](int i, int j) { return padded_greater(v[size_t(i - 1)].first, v[size_t(j - 1)].first); },
            [&v](int i, int j) { std::swap(v[size_t(i - 1)], v[size_t(j - 1)]); });
        return v;
    };
    using V = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(sorted({{"b", 1}, {"B", 2}, {"a10", 3}, {"a1", 4}}), (V{{"B", 2}, {"a1", 4}, {"a10", 3}, {"b", 1}}));
    EXPECT_EQ(sorted({{"x", 1}, {"x", 2}, {"a", 3}}), (V{{"a", 3}, {"x", 2}, {"x", 1}}));
    // As blank-padded fields: a tab sorts before the padding blank.
    EXPECT_TRUE(padded_greater("a", "a\t"));
    EXPECT_FALSE(padded_greater("a", "a  "));
}

class LibraryFileTest : public ::testing::Test {
protected:
    std::string write(const std::string& text) {
        const std::string path = dir.file("library.sta");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    testing::TempDir dir;
    LibraryScan con{"CON(", 4, KEY_MARK, true};
};

TEST_F(LibraryFileTest, LinesOfTheKindAreFoundAnywhereAndMarkedByExactKey) {
    Block b({"CON(A)=1.0", "CON(B)=2.0"});
    const std::string path = write(
        "$Concentrations\r\n"
        "  con( c ) = 3.0 ! with blanks\r\n"
        "CON(A)=5.0\n"
        "* CON(D)=1 a comment line\n"
        "! CON(D)=1\n"
        "\n"
        "$Irradiation\n"
        "G(A)=2.6\n"
        "CON(b)=7.0\n"      // letter case counts: not B's key
        "CON(E)\n"          // listed, but has no value
        "CON(A)=6.0\n");
    const auto entries = read_library_file(path, con, b.ref());
    ASSERT_TRUE(entries);
    EXPECT_EQ(*entries, (std::vector<std::string>{"con(c)=3.0!withblanks", "\u00A4CON(A)=5.0", "CON(b)=7.0",
                                                   "CON(E)", "\u00A4CON(A)=6.0"}));
    LibraryScan left = con;
    left.compressed_entries = false;
    EXPECT_EQ(read_library_file(path, left, b.ref())->front(), "con( c ) = 3.0 ! with blanks");
    EXPECT_FALSE(read_library_file(dir.file("missing.sta"), con, b.ref()));
}

TEST_F(LibraryFileTest, MergeAppendsNewKeysAndReplacesMarkedOnesInOrder) {
    Block b({"CON(A)=1.0", "CON(B)=2.0", "CON(A)=9.0"});
    merge_by_key({"CON(C)=3.0", "\u00A4CON(A)=5.0", "CON(C)=4.0", "CON(E)", "\u00A4CON(Z)=1.0", "\u00A4CON(A)=6.0"},
                 b.ref(), con);
    // Both unmarked C lines are appended; the first A line takes the last
    // marked A; Z has no line to replace and E no value.
    EXPECT_EQ(b.all(), (std::vector<std::string>{"CON(A)=6.0", "CON(B)=2.0", "CON(A)=9.0", "CON(C)=3.0",
                                                 "CON(C)=4.0"}));
}

TEST_F(LibraryFileTest, AMarkedLineWrittenWithBlanksReplacesTheLineThatMarkedIt) {
    // Entries shown left-adjusted keep their blanks; the key that marked the
    // entry is that of the compressed line, and so is the one it replaces.
    Block b({"CON(A)=1.0"});
    merge_by_key({"\u00A4CON( A )= 2.0"}, b.ref(), LibraryScan{"CON(", 4, KEY_MARK, false});
    EXPECT_EQ(b.all(), (std::vector<std::string>{"CON( A )= 2.0"}));
}

TEST_F(LibraryFileTest, ReplaceAllTakesTheListWithoutMarks) {
    Block b({"G(A)=1", "G(B)=2"});
    replace_all({"*G(A)=3", "G(C)=4 ! c"}, b.ref(), "*");
    EXPECT_EQ(b.all(), (std::vector<std::string>{"G(A)=3", "G(C)=4 ! c"}));
}

}  // namespace
}  // namespace velkaspor
