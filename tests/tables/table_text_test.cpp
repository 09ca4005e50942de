/*
 * Tests the text helpers for table headers and entry lines. FIX_HD normalises a header, SEMISPLIT
 * turns separators into single blanks, SEMICOLONS turns blank runs into semicolons, and table_kind
 * with kind_text classifies a header by its first word after TABLE.
 */
#include <gtest/gtest.h>

#include <string>

#include "tables/table_kinds.h"
#include "tables/table_text.h"

namespace velkaspor {
namespace {

// TABLE is split from a following word and upper-cased, and runs of blanks collapse to one. A
// trailing run is dropped. In the reaction case, RE becomes Re and all later text becomes lower
// case.
TEST(TableText, FixHdNormalisesHeaders) {
    const struct {
        std::string given, expected;
    } cases[] = {
        {"tabletime   temp", "TABLE TIME TEMP"},
        {"table  temp  re12", "TABLE TEMP Re12"},
        {"TABLE PASTED DATA DATA2", "TABLE PASTED DATA DATA2"},
        {"table temp re5 Extra WORDS", "TABLE TEMP Re5 extra words"},  // everything after the E lower case
        {"  table time temp", " TABLE TIME TEMP"},                      // a leading run keeps one blank
        {"TABLE TIME TEMP   ", "TABLE TIME TEMP"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string hd = c.given;
        FIX_HD(hd);
        EXPECT_EQ(hd, c.expected) << c.given;
    }
}

// Semicolons, tabs and blank runs around them become one blank, and empty fields vanish.
// SEMICOLONS works the other way: each blank run becomes one semicolon, and a trailing run is
// dropped.
TEST(TableText, SemisplitAndSemicolonsConvertSeparators) {
    const struct {
        std::string line, split;
    } splits[] = {
        {"1;2;3", "1 2 3"},
        {"1\t2", "1 2"},
        {";1;2", " 1 2"},           // a leading separator keeps one blank
        {"1;;2;", "1 2"},           // empty fields and a closing separator vanish
        {"1  ;\t 2,5", "1 2,5"},    // commas stay
        {"   ", ""},
    };
    for (const auto& c : splits) {
        std::string line = c.line;
        SEMISPLIT(line);
        EXPECT_EQ(line, c.split) << c.line;
    }
    const struct {
        std::string line, joined;
    } joins[] = {
        {"  1.5   2e3", ";1.5;2e3"},
        {"TABLE TIME TEMP", "TABLE;TIME;TEMP"},
        {"0\t 300   ", "0;300"},
        {"", ""},
    };
    for (const auto& c : joins) EXPECT_EQ(SEMICOLONS(c.line), c.joined) << c.line;
}

// columns counts the words after TABLE and is 2 when there are none. reaction holds the digits
// after Re and stays empty for other families.
TEST(TableKinds, FirstWordAfterTableDecides) {
    const struct {
        std::string header;
        TableFamily family;
        int columns;
        std::string reaction, text;
    } cases[] = {
        {"TABLE TIME TEMP", TableFamily::TemperatureProgramme, 2, "", "Temperature table"},
        {"TABLE TIME TEMP TEMP2", TableFamily::TemperatureProgramme, 3, "", "Temperature table"},
        {"table time temp", TableFamily::TemperatureProgramme, 2, "", "Temperature table"},
        {"TABLETIME TEMP", TableFamily::TemperatureProgramme, 2, "", "Temperature table"},
        {"TABLE TEMP Re12", TableFamily::RateTable, 2, "12", "Reaction table"},
        {"TABLE PASTED DATA", TableFamily::Unknown, 2, "", "Unknown table type"},
        {"TABLE PASTED DATA DATA2", TableFamily::Unknown, 3, "", "Unknown table type"},
        {"TABLE", TableFamily::Unknown, 2, "", "Unknown table type"},
    };
    for (const auto& c : cases) {
        const TableKind kind = table_kind(c.header);
        EXPECT_EQ(kind.family, c.family) << c.header;
        EXPECT_EQ(kind.columns, c.columns) << c.header;
        EXPECT_EQ(kind.reaction, c.reaction) << c.header;
        EXPECT_EQ(kind_text(kind), c.text) << c.header;
    }
}

}  // namespace
}  // namespace velkaspor
