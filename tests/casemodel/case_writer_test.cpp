// The case file as the writer produces it, byte for byte: the minimal file,
// each block alone, and the number forms at their edges.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "case_model_fixture.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_writer.h"
#include "casemodel/default_values.h"
#include "casemodel/page_flags.h"
#include "casemodel/renfix.h"
#include "casemodel/slot_lists.h"

namespace velkaspor {
namespace {

using testing::CaseModelTest;

constexpr const char* MISC = "\n$Miscellaneous\nR=8.314472E+00\n";

struct WrittenCase {
    const char* name;
    const char* input;     // case file read first
    std::string expected;  // the file written
};

const std::vector<WrittenCase>& written_cases() {
    static const std::vector<WrittenCase> cases = {
        {"empty file", "", std::string(MISC) + "$End data\n"},
        // The blank line before the next header is the file's layout: written
        // back as a comment, one more would come at every save.
        {"kept comment of the Miscellaneous page", "$Miscellaneous\n! kept note\n*star\n\n$End data\n",
         "\n$Miscellaneous\n! kept note\n!star\nR=8.314472E+00\n$End data\n"},
        {"identification", "$Identification\n\nCASE: Test run\nSecond line\n\n\n$End data\n",
         std::string("\n$Identification\nTest run\nSecond line\n") + MISC + "$End data\n"},
        {"reactions, a disabled one first under the comments",
         "$Chemical reactions\n! note\n!RE1: A = B ; A=1.0\nRE2: A + A = C ; A=2.0 ! fast\n$End data\n",
         std::string("\n$Chemical reactions\n! note\n!RE1: A = B ; A=1.0\nRE2:A+A=C;A=2.0 ! fast\n") + MISC +
             "$End data\n"},
        {"concentrations", "$Concentrations\nCON(A) = 1.0E-3\n$End data\n",
         std::string("\n$Concentrations\nCON(A)=1.0E-3\n") + MISC + "$End data\n"},
        {"integration",
         "$Integration\nTSTART=1\nTEND=10\nFSTSTP=1.0E-9\nEPS=1.0E-6\nHMAX=0.5\nJT=2\n$End data\n",
         "\n$Integration\nTSTART=1.0E+00\nTEND=1.0E+01\n"
         "FSTSTP=1.0E-09\nEPS=1.0E-06\nHMAX=5.0E-01\nJT=2\n" +
             std::string(MISC) + "$End data\n"},
        // Prints need a time span to spread over.
        {"output control",
         "$Integration\nTEND=1\n$Output control\nPRINTS=10\nRADPRS=2\nDIFFEQ\nMATHINFO\nDIG=8\nLINELE=100\nSAVE\n"
         "DERIVATIVE(A,B)\nPRINTONLY(A)\nPRINTONLY_RP(K1,K2)\n$End data\n",
         "\n$Integration\nTEND=1.0E+00\n\n$Output control\nPRINTS=10\nRADPRS=2\nDIFFEQ\nMATHINFO\nDIG= 8\n"
         "LINELE= 100\nSAVE\n"
         "DERIVATIVE(A,B)\nPRINTONLY(A)\nPRINTONLY_RP(K1,K2)\n" +
             std::string(MISC) + "$End data\n"},
        {"an empty print-only list under its comments", "$Output control\n! print nothing\nPRINTONLY()\n$End data\n",
         std::string("\n$Output control\n! print nothing\nPRINTONLY()\n") + MISC + "$End data\n"},
        // The user's comments are kept even where the block has no other line.
        {"comments alone make a block", "$Output control\n! only a comment\n$End data\n",
         std::string("\n$Output control\n! only a comment\n") + MISC + "$End data\n"},
        {"irradiation", "$Irradiation\nG(OH) = 2.7\nTOTALDOSE=10\nNRR=3\nTTRAIN=3.0\nRADTIME=0.5\n$End data\n",
         "\n$Irradiation\nG(OH)=2.7\nTOTALDOSE=1.0E+01\nNRR=3\nTTRAIN=3.0E+00\n"
         "RADTIME=5.0E-01\n" +
             std::string(MISC) + "$End data\n"},
        // A pulse without a width is one its page refuses: the reader leaves
        // it out (once written as NRR=1, RADTIME=0.0E+00, which no run takes).
        {"one pulse without a width", "$Irradiation\nNRR=1\n$End data\n", std::string(MISC) + "$End data\n"},
        {"symbolic constants", "$Symbolic constants\n#K1 = 2.5\n#C=-3 ! negative\n$End data\n",
         std::string("\n$Symbolic constants\n#K1 =  2.5E+00\n#C = -3.0E+00 ! negative\n") +
             MISC + "$End data\n"},
        {"exchange equations", "$Exchange equations\nD(X)/DT = -0.1*X\n$End data\n",
         std::string("\n$Exchange equations\nD(X)/DT=-0.1*X\n") + MISC + "$End data\n"},
        {"refreshable parameters", "$Refreshable parameters\n<K3 = 2*K1 ! scaled\n$End data\n",
         std::string("\n$Refreshable parameters\n<K3 = 2*K1 ! scaled\n") + MISC + "$End data\n"},
        {"isotopes",
         "$Chemical reactions\nRE1: OH + OH = H2O2 ; A=5.5E9\n$Isotopes\nnr2: U238=TH234;K=4.9E-18\n"
         "ACTIVITY(U238)=1.0\nGG(OH)=2.7\nGA(H2O2)=2.8E-7\nDECAYPRINT\nDOSERATEG(TH234,U238)\n$End data\n",
         "\n$Chemical reactions\nRE1:OH+OH=H2O2;A=5.5E9\n\n$Isotopes\nNR2:U238=TH234;k=4.9E-18\n"
         "ACTIVITY(U238)=1.0\nGA(H2O2)=2.8E-07\nGG(OH)=2.7\nDECAYPRINT\nDOSERATEG(U238,TH234)\n" +
             std::string(MISC) + "$End data\n"},
        {"graphics",
         "$Graphics\nPE1: A\nPE2: B\nPLOT( TIME ; PE1 , PE2 ) ! my plot\nPLOT( TIME ; PE2 )\nMAXPLOTSTEPS=1\n$End data\n",
         "\n$Graphics\nPE1:A\nPE2:B\nPLOT(TIME;PE1,PE2) ! my plot\nPLOT(TIME;PE2)\nMAXPLOTSTEPS=2\n" +
             std::string(MISC) + "$End data\n"},
        {"miscellaneous",
         "$Refreshable parameters\n<RPC=1\n$Miscellaneous\nCONVERT=<RPC\nIONIC\nNEGTEST\nMAXCON(A,B)\n"
         "HCV(A)=2.0\nTEMP=300\n$End data\n",
         "\n$Refreshable parameters\n<RPC = 1\n\n$Miscellaneous\nR=8.314472E+00\nCONVERT=<RPC\n"
         "IONIC\nNEGTEST\nMAXCON(A,B)\nHCV(A)=2.0\nTEMP=300.0\n$End data\n"},
        {"standard temperature left out", "$Miscellaneous\nTEMP=298.15\n$End data\n", std::string(MISC) + "$End data\n"},
        {"tables", "$Tabular data\n! the tables\ntable temp re12\n  280 1.0E9\n\n  300 2.0E9\n$End data\n",
         std::string(MISC) + "\n$Tabular data\n! the tables\nTABLE TEMP Re12\n280 1.0E9\n300 2.0E9\n$End data\n"},
    };
    return cases;
}

class CaseWriter : public CaseModelTest {};

TEST_F(CaseWriter, WritesEachBlockAsTheFileFormatSays) {
    for (const WrittenCase& c : written_cases()) {
        SCOPED_TRACE(c.name);
        load(c.input);
        EXPECT_EQ(testing::save_case_to(dir.file("saved.vkc")), c.expected);
    }
}

// A setting changed in the case model after a load, and the line the writer
// makes of it (empty: no line).
struct NumberForm {
    const char* name;
    void (*change)();
    const char* line_start;  // the keyword part of the line looked for
    const char* expected;    // the whole line, or "" when none may start so
};

const std::vector<NumberForm>& number_forms() {
    static const std::vector<NumberForm> forms = {
        {"EPS of the standard value", [] { CASE_PARAMETERS.EPS = 1.0E-5; }, "EPS=", ""},
        {"EPS in single precision", [] { CASE_PARAMETERS.EPS = static_cast<double>(1.0E-5F); }, "EPS=",
         "EPS=9.999999747378752E-06"},
        // Regression: written 1.0-100 and 1.5+200, which a reader of decimal numbers takes for 1.0 and 1.5.
        {"exponent below -99", [] { CASE_PARAMETERS.TEND = 1.0E-100; }, "TEND=", "TEND=1.0E-100"},
        {"exponent above 99", [] { CASE_PARAMETERS.TEND = 1.5E+200; }, "TEND=", "TEND=1.5E+200"},
        {"DIG below 2", [] { CASE_PARAMETERS.DIG = 1; }, "DIG=", "DIG= 2"},
        {"DIG above 12", [] { CASE_PARAMETERS.DIG = 40; }, "DIG=", "DIG=12"},
        {"LINELE above 1023", [] { CASE_PARAMETERS.LINELE = 5000; }, "LINELE=", "LINELE=1023"},
        {"LINELE of 72", [] { CASE_PARAMETERS.LINELE = 72; }, "LINELE=", ""},
        {"MAXPLOTSTEPS 2048", [] { CASE_PARAMETERS.MAXPLOTSTEPS = 2048; }, "MAXPLOTSTEPS=", ""},
        {"MAXPLOTSTEPS 0", [] { CASE_PARAMETERS.MAXPLOTSTEPS = 0; }, "MAXPLOTSTEPS=", ""},
        {"MAXPLOTSTEPS negative", [] { CASE_PARAMETERS.MAXPLOTSTEPS = -5; }, "MAXPLOTSTEPS=", ""},
        {"MAXPLOTSTEPS 1", [] { CASE_PARAMETERS.MAXPLOTSTEPS = 1; }, "MAXPLOTSTEPS=", "MAXPLOTSTEPS=2"},
        {"negative PRINTS", [] { CASE_PARAMETERS.PRINTS = -4; }, "PRINTS=", "PRINTS=-4"},
        {"first step left to the solver", [] { CASE_PARAMETERS.FSTSTP = 0.001; }, "FSTSTP=", ""},
        {"first step given", [] {
             CASE_PARAMETERS.FSTSTP = 0.001;
             PAGE_FLAGS.FSTSTP_BY_SOLVER = false;
         },
         "FSTSTP=", "FSTSTP=1.0E-03"},
        {"infinite maximum step", [] { CASE_PARAMETERS.HMAX = 2.0; }, "HMAX=", ""},
        {"temperature with two decimals", [] { CASE_PARAMETERS.TEMP = 300.0; }, "TEMP=", "TEMP=300.0"},
        // Fixed point that would lose digits falls back to the real form.
        {"temperature with more decimals", [] { CASE_PARAMETERS.TEMP = 300.125; }, "TEMP=",
         "TEMP=3.00125E+02"},
        {"temperature in the fewest decimals", [] { CASE_PARAMETERS.TEMP = 123456.0; }, "TEMP=", "TEMP=123456.0"},
        {"temperature beyond the field", [] { CASE_PARAMETERS.TEMP = 1234567.0; }, "TEMP=",
         "TEMP=1.234567E+06"},
        {"Jacobian option beyond one digit", [] { CASE_PARAMETERS.JT = 12; }, "JT=", "JT=12"},
        {"standard conversion factor", [] { CASE_PARAMETERS.CONVERT = 2.0; }, "CONVERT=", ""},
        {"numeric conversion factor", [] {
             CASE_PARAMETERS.CONVERT = 2.0;
             PAGE_FLAGS.CONVERT_STANDARD = false;
         },
         "CONVERT=", "CONVERT=2.0E+00"},
        {"gas constant 0", [] { CASE_PARAMETERS.R = 0.0; }, "R=", ""},
    };
    return forms;
}

TEST_F(CaseWriter, WritesNumbersInTheirFormsAtTheEdges) {
    for (const NumberForm& f : number_forms()) {
        SCOPED_TRACE(f.name);
        load("$End data\n");
        f.change();
        std::string found;
        for (const std::string& l : saved_lines())
            if (l.rfind(f.line_start, 0) == 0) found = l;
        EXPECT_EQ(found, f.expected);
    }
}

// An isotope yield was written with six decimals only: 2.8E-7 became 0.
TEST_F(CaseWriter, IsotopeYieldsKeepTheirPrecision) {
    ASSERT_TRUE(load("$Chemical reactions\nRE1:A=B;A=1\n$Isotopes\nGG(A)=2.8E-7\nGB(A)=2.7\nGN(A)=1.0E6\n"
                     "GA(B)=-0.5\n$End data\n"));
    const std::vector<std::string> lines = saved_lines();
    for (const char* expected :
         {"GA(B)=-0.5", "GB(A)=2.7", "GG(A)=2.8E-07", "GN(A)=1000000.0"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    ASSERT_TRUE(testing::load_case_file(dir.file("saved.vkc")));
    EXPECT_EQ(CASE_ARRAYS.GIS_VALUES(3, 1).VALUE, 2.8E-7);
}

TEST_F(CaseWriter, EditedReactionsAreWrittenFromTheirSlots) {
    ASSERT_TRUE(load("$Chemical reactions\nRE1: A = B ; A=1\nRE3: B = C ; A=2\n$End data\n"));
    SlotLists& S = SLOT_LISTS;
    S.RE_LIST(1) = "!Re1:A=B;A=1";
    CASE_FLAGS.REACTIONS_EDITED = true;
    const std::vector<std::string> lines = saved_lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 4),
              (std::vector<std::string>{"$Chemical reactions", "!Re1:A=B;A=1", "Re3:B=C;A=2"}));
}

TEST_F(CaseWriter, GraphicsBlockStandsWhileThereIsRoomForPlotExpressions) {
    ASSERT_TRUE(load("$Graphics\n! pictures\nPE1: A\n$End data\n"));
    SLOT_LISTS.PE_LIST(1).clear();
    const std::vector<std::string> lines = saved_lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"", "$Graphics", "! pictures"}));
}

TEST_F(CaseWriter, UnbalPointlessOnABalancedSystemIsToldOnce) {
    ASSERT_TRUE(load("$Chemical reactions\nRE1: A + A = B ; A=1\n$Miscellaneous\nUNBAL\n$End data\n"));
    services.warnings.clear();
    EXPECT_TRUE(saved_has("UNBAL"));
    EXPECT_EQ(services.warnings, std::vector<std::string>{"Reaction system is balanced - analysis continues"});
}

TEST_F(CaseWriter, UnchangedCaseWritesTheSameFileTwice) {
    ASSERT_TRUE(load("$Symbolic constants\n#K = 1.5\n$Graphics\nPE1: K\n$End data\n"));
    const std::string first = testing::save_case_to(dir.file("one.vkc"));
    EXPECT_EQ(testing::save_case_to(dir.file("two.vkc")), first);
}

// A save that cannot be completed must not report success nor damage the
// file it was to replace.
TEST_F(CaseWriter, FailedSaveLeavesTheOldFileAndReportsIt) {
    ASSERT_TRUE(load("$End data\n"));
    CASE_FLAGS.CASE_PRESENT = false;
    CASE_FILE.CASE_FILE_PATH = dir.file("no such folder/case.vkc");
    EXPECT_FALSE(SAVECASE());
    EXPECT_FALSE(CASE_FLAGS.CASE_PRESENT);
    EXPECT_TRUE(services.warnings.empty());
    EXPECT_EQ(services.recent_files_sorted, 1);  // the load's, not the save's
}

// The save goes through a temporary file and a rename, which passed over a
// write protection: a write-protected case file is refused and kept.
TEST_F(CaseWriter, WriteProtectedCaseFileIsNotReplaced) {
    ASSERT_TRUE(load("$Symbolic constants\n#K = 1.5\n$End data\n"));
    const std::string path = dir.file("kept.vkc");
    testing::write_file(path, "kept\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    CASE_FILE.CASE_FILE_PATH = path;
    EXPECT_FALSE(SAVECASE());
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(testing::read_file(path), "kept\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

// A nuclear-reaction line's letter case: label and rate values in capitals,
// the rate keyword small, the isotopes and the comment as written.
TEST(NuclearReactionCase, CommentKeepsItsLetters) {
    const struct {
        const char* line;
        const char* fixed;
    } cases[] = {
        {"nr2: U238=TH234;K=4.9e-18", "NR2: U238=TH234;k=4.9E-18"},
        // The comment was upper-cased with the rate values ("!EDITED").
        {"NR2:Y90=ZR90;k=3.1e-6,DB=1.00e-4!edited", "NR2:Y90=ZR90;k=3.1E-6,DB=1.00E-4!edited"},
        {"nr1:Co60=Ni60;K=4.17e-9 ! Half-life 5.27 y", "NR1:Co60=Ni60;k=4.17E-9 ! Half-life 5.27 y"},
        {"nr1:X=Y!a;k=b", "NR1:X=Y!a;k=b"},
        {"nr1:X=Y;rate!k=b", "NR1:X=Y;RATE!k=b"},
        {"   ", "   "},
    };
    for (const auto& c : cases) EXPECT_EQ(RENFIX(c.line), c.fixed) << c.line;
}

}  // namespace
}  // namespace velkaspor
