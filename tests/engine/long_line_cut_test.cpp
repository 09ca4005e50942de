// A case line longer than the engine reads (1023 bytes), run through
// velkaspor-run: it is read up to its last whole character, so that what
// the run writes of it stays valid text.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velkaspor
