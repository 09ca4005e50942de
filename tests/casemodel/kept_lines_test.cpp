// Every kind of line the engine reads, with a comment and a value written in
// 40 characters: the desktop loads it, and an unchanged save gives it back
// equal in value and comment, in a case the engine still reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "case_model_fixture.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "line_kinds.h"
#include "support/read_case.h"

namespace velkaspor {
namespace {

using testing::CaseModelTest;
using testing::LineKind;

class KeptLines : public CaseModelTest {};

TEST_F(KeptLines, EveryKindOfLineKeepsItsValueAndComment) {
    for (const LineKind& kind : testing::line_kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string text = testing::case_text(kind);
        SCOPED_TRACE(text);
        // The line is one the engine reads.
        EXPECT_EQ(testing::read_case(text), "");
        testing::write_file(dir.file(testing::DATA_FILE), testing::DATA_FILE_TEXT);
        services.log_lines.clear();
        services.warnings.clear();
        EXPECT_TRUE(load(text));
        EXPECT_EQ(services.log_lines, std::vector<std::string>{});
        EXPECT_EQ(services.warnings, std::vector<std::string>{});
        const std::string saved = testing::save_case_to(dir.file("saved.vkc"));
        EXPECT_EQ(testing::line_kept(kind, saved), "") << saved;
        EXPECT_EQ(testing::read_case(saved), "") << saved;
    }
}

// Regression: a setting's value was read from its first item (EPS=1.0 E-6
// was 1.0, NRR=4, 5 was 4) and the conversion factor from its first 30
// characters, where the engine reads the whole text up to the comment.
TEST_F(KeptLines, SettingsAreReadWholeAsTheEngineReadsThem) {
    const CaseParameters& P = CASE_PARAMETERS;
    const struct {
        const char* text;
        std::function<double()> value;
    } cases[] = {
        {"$Integration\nEPS = 1.0 E-6 ! as the paper\n$End data\n", [&] { return P.EPS; }},
        {"$Integration\nTEND = 1 2.5\n$End data\n", [&] { return P.TEND; }},
        {"$Output control\nDIG=1 0\n$End data\n", [&] { return P.DIG; }},
        {"$Miscellaneous\nCONVERT=1.03642686520440640000000000000000E-07\n$End data\n", [&] { return P.CONVERT; }},
        {"$Miscellaneous\nCONVERT = 2.5 E-7 ! per krad\n$End data\n", [&] { return P.CONVERT; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(testing::read_case(c.text), "");
        const double engine = c.value();
        EXPECT_TRUE(load(c.text));
        EXPECT_EQ(c.value(), engine);
    }
    // A value the engine refuses is refused, not taken in part.
    const char* refused = "$Irradiation\nNRR=4, 5\n$End data\n";
    EXPECT_EQ(testing::read_case(refused), "INVALID NUMBER:");
    services.log_lines.clear();
    EXPECT_FALSE(load(refused));
    EXPECT_EQ(rtrim(services.log_lines.at(0)), "Syntax-error reading line      2: \"NRR=4, 5\" in Irradiation");
}

}  // namespace
}  // namespace velkaspor
