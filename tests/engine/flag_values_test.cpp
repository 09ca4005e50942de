// A flag takes no value: velkaspor-run refuses a flag line given one
// ("DIFFEQ=1") in every block that has flags, with the error section naming
// the line, and writes no file named after the value.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_driver.h"
#include "support/temp_files.h"

namespace velkaspor {
namespace {

using testing::TempDir;

const std::string REACTIONS = "$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\nCON(A)=1.0E-3\n"
                              "$Integration\nTEND=10.0\n";

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Fault guarded: the engine matched its flags as prefixes, so that
// "DIFFEQ=1" set DIFFEQ, "IONIC=1" IONIC, and "SAVE=1" wrote a save file
// named "=1".
TEST(FlagValues, AFlagGivenAValueIsRefusedWithItsLine) {
    struct Row {
        const char* block;
        const char* line;
        const char* shown;  // the line as the error section shows it
    };
    const Row rows[] = {
        {"$Output control", "DIFFEQ=1", "DIFFEQ=1"},
        {"$Output control", "MATHINFO = yes", "MATHINFO=yes"},
        {"$Output control", "SAVE=1", "SAVE=1"},
        {"$Miscellaneous", "UNBAL=1", "UNBAL=1"},
        {"$Miscellaneous", "IONIC=1", "IONIC=1"},
        {"$Miscellaneous", "NEGTEST=1 ! on", "NEGTEST=1"},
        {"$Miscellaneous", "TABLE TIME TEMP=1", "TABLETIMETEMP=1"},
        {"$Isotopes", "DECAYPRINT=1", "DECAYPRINT=1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        TempDir dir;
        testing::write_file(dir.file("c.vkc"), REACTIONS + r.block + "\n" + r.line + "\n$End data\n");
        const testing::DriverRun run = testing::run_driver_in(dir.path(), "c.vkc");
        EXPECT_EQ(run.status, 1) << run.output;
        const std::string report = testing::read_file(dir.file("c.res"));
        const size_t error = report.find(" VELKASPOR ERROR STOP:\n KEYWORD TAKES NO VALUE:\n " + std::string(r.shown));
        EXPECT_NE(error, std::string::npos) << report;
        EXPECT_FALSE(std::filesystem::exists(dir.file("=1")));
        EXPECT_FALSE(std::filesystem::exists(dir.file("c.sav")));
    }
}

// The flags themselves, and a save file named after a blank, are read as
// before.
TEST(FlagValues, FlagsAndANamedSaveFileStayAsTheyWere) {
    TempDir dir;
    testing::write_file(dir.file("c.vkc"), REACTIONS + "$Output control\nDIFFEQ\nMATHINFO ! with statistics\n"
                                                       "SAVE end.sav\n$Miscellaneous\nNEGTEST\n$End data\n");
    const testing::DriverRun run = testing::run_driver_in(dir.path(), "c.vkc");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir.file("end.sav")));
    EXPECT_TRUE(has(testing::read_file(dir.file("c.res")), "DIFFERENTIAL EQUATIONS PRINTOUT:           ON"));
}

}  // namespace
}  // namespace velkaspor
