// A case line longer than the engine reads (1023 bytes), run through
// velkaspor-run: it is read up to its last whole character, so that what
// the run writes of it stays valid text.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/run_driver.h"
#include "support/temp_files.h"

namespace velkaspor {
namespace {

std::string repeated(const std::string& piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
}

// Fault guarded: the cut after 1023 bytes fell inside a two-byte character
// of the identification, and the report's echo of it held half of it.
TEST(LongLineCut, ALineIsReadUpToItsLastWholeCharacter) {
    struct Row {
        const char* what;
        std::string head;  // the identification line before its repeated characters
        std::string piece;
    };
    const Row rows[] = {
        {"two-byte characters, the cut inside one", "Title ", "\xc3\xa9"},
        {"three-byte characters, the cut after the first byte of one", "Titl ", "\xe2\x82\xac"},
        {"four-byte characters, the cut after the second byte of one", "Titl ", "\xf0\x9f\x98\x80"},
        {"plain text, cut at 1023", "Title ", "x"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string line = r.head + repeated(r.piece, 1100 / static_cast<int>(r.piece.size()));
        // The whole characters within 1023 bytes.
        const size_t whole = (1023 - r.head.size()) / r.piece.size();
        const std::string kept = r.head + repeated(r.piece, static_cast<int>(whole));
        testing::TempDir dir;
        testing::write_file(dir.file("case.vkc"),
                            "$IDENTIFICATION\n" + line + "\n$CHEMICAL\nRE1:A=B;A=0.5\n$CONCENT\nCON(A)=1\n"
                            "$INTEGRA\nTEND=2\n$ENDDATA\n");
        const testing::DriverRun run = testing::run_driver_in(dir.path(), dir.file("case.vkc"));
        const std::string report = testing::read_file(dir.file("case.res"));
        ASSERT_EQ(run.status, 0) << run.output << report.substr(0, 3000);
        const size_t at = report.find(kept);
        ASSERT_NE(at, std::string::npos) << report.substr(0, 3000);
        // Nothing of the next character follows what was kept.
        const size_t after = at + kept.size();
        EXPECT_TRUE(after == report.size() || report[after] == ' ' || report[after] == '\n' || report[after] == '\r')
            << static_cast<int>(static_cast<unsigned char>(report[after]));
    }
}

// A decay A -> B at RATE from CON(A)=1.0 up to TEND=2, with LINE put in
// place of the line that starts like it.
std::string decay_case_with(const std::string& line) {
    std::string text = "$IDENTIFICATION\n a decay\n$CHEMICAL\nRE1:A=B;A=0.5\n$CONCENT\nCON(A)=1.0\n"
                       "$INTEGRA\nTEND=2\n$OUTPUTC\nSAVE\n$ENDDATA\n";
    const size_t at = text.find(line.substr(0, line.find_first_of("=:")));
    text.replace(at, text.find('\n', at) - at, line);
    return text;
}

// The value a line "CON(A)=..." of a save file gives A; -1 without one.
double saved_a(const std::string& save) {
    std::istringstream in(save);
    for (std::string line; std::getline(in, line);) {
        std::erase(line, ' ');
        if (line.rfind("CON(A)=", 0) == 0) return std::stod(line.substr(7));
    }
    return -1.0;
}

// Fault guarded: the engine ran what was left of a line it cut after 1023
// bytes, with exit 0 and no word, so that a value the line's end completes
// ran as its start alone (CON(A)=1.0 in place of 1.0 E-3).
TEST(LongLineCut, ALineCutWhereItHoldsDataIsRefusedBeforeAnythingIsWritten) {
    const std::string blanks(1030, ' ');
    struct Row {
        const char* what;
        std::string line;
        std::string shown;  // what the report shows of the line
    };
    const Row rows[] = {
        {"a concentration's exponent", "CON(A)=1.0" + blanks + "E-3", "CON(A)=1.0 ... E-3"},
        {"a rate's exponent", "RE1:A=B;A=1.0" + blanks + "E-2", "RE1:A=B;A=1.0 ... E-2"},
        {"a final time's last digits", "TEND=1" + blanks + "0.0", "TEND=1 ... 0.0"},
        {"a refused value's bad part", "TEND=2" + blanks + "x", "TEND=2 ... x"},
        // Fault guarded: the tabs of the line were shown, 1023 of them.
        {"a value after tabs", "TEND=2" + std::string(1030, '\t') + "0", "TEND=2 ... 0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testing::TempDir dir;
        testing::write_file(dir.file("case.vkc"), decay_case_with(r.line));
        const testing::DriverRun run = testing::run_driver_in(dir.path(), dir.file("case.vkc"));
        const std::string report = testing::read_file(dir.file("case.res"));
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(report.find("HAS " + std::to_string(r.line.size()) + " CHARACTERS"), std::string::npos) << report;
        EXPECT_NE(report.find(r.shown), std::string::npos) << report;
        EXPECT_EQ(report.find("\t\t"), std::string::npos);
        // Nothing but the report with its error: no save file, no results.
        EXPECT_FALSE(std::filesystem::exists(dir.file("case.sav")));
    }
}

// A cut inside the line's own comment, or of free text, loses no data: the
// case runs as it always has, with the values its lines give.
TEST(LongLineCut, ALineCutOnlyInItsCommentRuns) {
    const std::string note(1030, 'n');
    const std::string blanks(1030, ' ');
    const std::string tabs(1030, '\t');
    // A comment line is one whose first character past its blanks and tabs
    // is "*" or "!", wherever that character stands. Fault guarded: one
    // whose "*" stood past the cut was refused as data.
    const std::string comment_lines = "CON(A)=1.0E-3\n" + blanks + "* a comment\n" + tabs + "* a comment\n" +
                                      blanks + "! a comment\n" + std::string(500, ' ') + "* " + note;
    const std::string rows[] = {
        "CON(A)=1.0E-3 ! " + note,
        "CON(A)=1.0E-3" + blanks + "! " + note,
        "CON(A)=1.0E-3" + blanks,
        comment_lines,
    };
    for (const std::string& line : rows) {
        SCOPED_TRACE(line.substr(0, 20));
        testing::TempDir dir;
        testing::write_file(dir.file("case.vkc"), decay_case_with(line));
        const testing::DriverRun run = testing::run_driver_in(dir.path(), dir.file("case.vkc"));
        ASSERT_EQ(run.status, 0) << run.output << testing::read_file(dir.file("case.res"));
        // A(2 s) = 1.0E-3 * exp(-0.5 * 2) mol/l
        EXPECT_NEAR(saved_a(testing::read_file(dir.file("case.sav"))), 1.0e-3 * std::exp(-1.0), 1e-4 * 1.0e-3);
    }
}

}  // namespace
}  // namespace velkaspor
