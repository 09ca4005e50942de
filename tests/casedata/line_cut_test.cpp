// A line cut to the width of a case line at its last whole UTF-8
// character, by the shared helper and by the case file's input channel.
#include <gtest/gtest.h>

#include <string>

#include "casedata/fixed_text.h"
#include "casedata/run_files.h"

namespace velkaspor {
namespace {

// Fault guarded: a cut at a byte count fell inside a multibyte character
// and left the line invalid UTF-8; text that is not UTF-8 is cut where it
// was.
TEST(LineCut, ACutEndsOnAWholeCharacter) {
    const std::string e = "\xc3\xa9", euro = "\xe2\x82\xac", smile = "\xf0\x9f\x98\x80";
    struct Row {
        const char* what;
        std::string text;
        int width;
        std::string kept;
    };
    const Row rows[] = {
        {"fits", "ab" + e, 4, "ab" + e},
        {"between characters", "ab" + e + "c", 4, "ab" + e},
        {"inside a two-byte character", "abc" + e, 4, "abc"},
        {"after the first byte of three", "abc" + euro, 4, "abc"},
        {"after the second byte of three", "ab" + euro, 4, "ab"},
        {"after the third byte of four", "a" + smile, 4, "a"},
        {"a character wider than the width", smile, 2, ""},
        {"blanks before the cut go", "ab  " + e, 5, "ab"},
        {"Latin-1 bytes are cut where they are", "abc\xe9\xe9", 4, "abc\xe9"},
        {"a stray continuation byte is cut where it is", "abc\xa9\xa9", 4, "abc\xa9"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(cut_line(r.text, r.width), r.kept);
    }
}

// The case file's lines beyond 1023 bytes end at a whole character; the
// record length stays the line's own, for the readers that refuse it.
TEST(LineCut, TheInputChannelCutsLongLinesOnAWholeCharacter) {
    std::string line;
    for (int i = 0; i < 600; ++i) line += "\xc3\xa9";  // 1200 bytes; byte 1023 is the first of a character
    InputChannel in;
    in.open_lines({line, "next"});
    std::string read;
    ASSERT_TRUE(in.read_line(read));
    EXPECT_EQ(read, line.substr(0, 1022));
    EXPECT_EQ(in.record_length(), 1200);
    ASSERT_TRUE(in.read_line(read));
    EXPECT_EQ(read, "next");
}

}  // namespace
}  // namespace velkaspor
