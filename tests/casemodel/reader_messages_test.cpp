// The reader's messages for malformed cases: the log lines, the warning
// boxes and the judgement of the load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_model_fixture.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_flags.h"
#include "casemodel/reader_work.h"

namespace velkaspor {
namespace {

using testing::CaseModelTest;
using Lines = std::vector<std::string>;

// Each summary box is the error count as text followed by this tail, as in "2" + SUMMARY_TAIL for
// two faults; '\r' separates the lines of a box.
const std::string SUMMARY_TAIL =
    " error(s) found in input\rAll the useable data are loaded\rCorrections may be needed before analysis\r"
    "See the log-file";

// One malformed input with every log line and every warning box that its load is expected to give.
struct Malformed {
    const char* name;
    // The whole text of the case file that is loaded.
    std::string input;
    Lines log;        // every line the load writes to the log
    Lines warnings;   // every box, in order (the summary box included)
};

// Built once. An empty warnings list expects no box other than the "Error in input: " box that the
// test removes.
const std::vector<Malformed>& malformed_cases() {
    static const std::vector<Malformed> cases = {
        {"no end header", "$Integration\nEPS=1.0E-6\n", {"$End Data is missing"}, {"1" + SUMMARY_TAIL}},
        {"unknown block", "$Nonsense block ! c\n$End data\n",
         {"Illegal block name: $Nonsense block", "Line 1 is not kept by the case: the header $Nonsense block ! c"},
         {"1" + SUMMARY_TAIL}},
        {"unknown setting", "$Integration\nFOO = 1 ! c\n$End data\n", {"Unknown variable in line      2: \"FOO = 1 \""},
         {"1" + SUMMARY_TAIL}},
        {"flag given a value", "$Output control\nDIFFEQ=1\n$End data\n",
         {"The flag DIFFEQ takes no value, in line 2: \"DIFFEQ=1\""},
         {"1" + SUMMARY_TAIL}},
        {"setting given twice", "$Integration\nEPS=1.0E-6\nEPS=1.0E-7\n$End data\n",
         {"Variable  EPS assigned twice in input - the last value is used."}, {"1" + SUMMARY_TAIL}},
        {"number not readable", "$Integration\nEPS=abc\n$End data\n",
         {"Syntax-error reading line      2: \"EPS=abc\" in Integration Parameters  "}, {"1" + SUMMARY_TAIL}},
        // The value before stays: the second line is not "the last value used".
        {"number its page refuses", "$Integration\nEPS=1.0E-6\nEPS=-1.0E-6 ! c\nJT=0\n$End data\n",
         {"Value refused in line      3: \"EPS=-1.0E-6\" in Integration Parameters - EPS must be a number above 0",
          "Value refused in line      4: \"JT=0\" in Integration Parameters - JT must be a whole number from 1 to 3"},
         {"2" + SUMMARY_TAIL}},
        {"pulses their page refuses", "$Irradiation\nNRR=3\nRADTIME=1.0E-5\n$End data\n",
         {"Value refused: \"NRR=3\" in Irradiation - the pulses have no duration above 0 that holds them"},
         {"1" + SUMMARY_TAIL}},
        // A run refuses the case for any line before the first block but a
        // "*" comment: so does the load, naming the line as a run does.
        {"setting before any block", "TEND=5\n$End data\n",
         {"Line 1 stands before the first block: the case is not loaded", "MISPLACED COMMAND BEFORE FIRST BLOCK",
          "TEND=5"},
         {}},
        {"setting in the wrong block", "$Output control\nEPS=1.0E-6\n$End data\n",
         {"EPS occurs in wrong block: $OUTPUTC", " - the case takes what it gives, and a save writes that as a run reads it"},
         {"1" + SUMMARY_TAIL}},
        {"setting no run reads where it stands", "$Irradiation\nEPS=1.0E-6\n$End data\n",
         {"Line 2: EPS=1.0E-6 is read by no run in $IRRADIA",
          " - the case takes what it gives, and a save writes that as a run reads it"},
         {}},
        {"unknown command", "$Integration\nFOO ! c\n$End data\n", {"Unknown command in line      2: \"FOO \""},
         {"1" + SUMMARY_TAIL}},
        {"setting written without a value", "$Integration\nEPS\n$End data\n", {"Unknown command in line      2:  EPS"},
         {"1" + SUMMARY_TAIL}},
        {"list command given twice", "$Output control\nPRINTONLY(A)\nPRINTONLY(B)\n$End data\n",
         {"Duplicate command: PRINTONLY(...", "^"}, {"1" + SUMMARY_TAIL}},
        {"numbered line without a number", "$Chemical reactions\nREx: A = B\n$End data\n",
         {"Bad syntax in line      2: \"REx: A = B\""}, {"1" + SUMMARY_TAIL}},
        {"repeated block (not an error)", "$Integration\nEPS=1.0E-6\n$Integration\nTEND=5\n$End data\n",
         {"The block : $Integration", " - already exist - the following data are skipped"}, {}},
        {"two faults", "$Integration\nFOO=1\nBAR=2\n$End data\n",
         {"Unknown variable in line      2: \"FOO=1\"", "Unknown variable in line      3: \"BAR=2\""},
         {"2" + SUMMARY_TAIL}},
        {"symbolic constants refused", "$Symbolic constants\n#K2 = abc\n#=5\n#K3=1\n$End data\n",
         {"Syntax-error in line: \"#K2=abc\"", "Syntax-error in line: \"#=5\"",
          "Line 2 is not kept by the case: the line #K2 = abc", "Line 3 is not kept by the case: the line #=5"},
         {"2" + SUMMARY_TAIL}},
        {"refreshable without a name", "$Refreshable parameters\n<=5\n$End data\n",
         {"Syntax-error in line: \"<=5\"", "Line 2 is not kept by the case: the line <=5"},
         {"1" + SUMMARY_TAIL}},
        {"reaction that does not translate", "$Chemical reactions\nRE1: A + = B ; A=1\n$End data\n",
         // The caret under the character the run's report marks (" " + line, column - 1 blanks).
         {"ILLEGAL SYNTAX", "RE1:A+=B;A=1", "     ^"}, {"1" + SUMMARY_TAIL}},
        {"reaction that breaks the charge", "$Chemical reactions\nRE1: A[+] = B ; A=1\n$End data\n",
         {"ELECTRO NEUTRALITY VIOLATED OR BAD SYNTAX IN REACTION:", "RE1:A[+]=B;A=1", "^"}, {"1" + SUMMARY_TAIL}},
        {"exchange equation names", "$Exchange equations\nD(1X)/DT=1\nD(Y)=2\n$End data\n",
         {"Error in exchange equation name: illegal syntax: 1X", "Error in exchange equation name: illegal syntax:",
          "Bad syntax in left-hand side of exchange equation:", "D(Y)=2"},
         {"3" + SUMMARY_TAIL}},
        {"refreshable named like a species",
         "$Chemical reactions\nRE1: A = B ; A=1\n$Refreshable parameters\n<A = 1\n<TIME = 2\n$End data\n",
         {"A species name cannot occur as an RP name:", "A", "A species name cannot occur as an RP name:", "TIME"},
         {"2" + SUMMARY_TAIL}},
        {"nuclear reaction without its parts", "$Isotopes\nNR1: CO60 NI60\n$End data\n",
         {"Syntax error in Nuclear reaction:", "NR1:CO60NI60"}, {"1" + SUMMARY_TAIL}},
        {"dose rate of an unknown isotope", "$Isotopes\nNR1: A = B ; k=1\nDOSERATEG(XX)\n$End data\n",
         {"Undefined Isotope in line:", "DOSERATEG(XX)"}, {"1" + SUMMARY_TAIL}},
        {"gas constant 0", "$Miscellaneous\nR=0\n$End data\n",
         {"R = <value> is missing - R Units set to Joule * K-1 * mol-1"}, {"1" + SUMMARY_TAIL}},
        {"temperature beside a temperature programme (not an error)",
         "$Miscellaneous\nTABLE TIME TEMP\nTEMP=300\n$Tabular data\nTABLE TIME TEMP\n0 300\n1 310\n$End data\n",
         {"With TIMETEMP specified, TEMP must be unspecified"},
         {"TIMETEMP and TEMP may not both be specified - TEMP is removed"}},
        {"krad dose (notices only)", "$Irradiation\nTOTALDOSE=2\nRADTIME=1\n$Miscellaneous\nDOSEUNIT=k\n"
                                     "CONVERT=2.5E-7\n$End data\n",
         {}, {"Totaldose converted from krad to Gy", "Dose Unit converted from krad to Gy"}},
        // The lines after it are read, not lost with it.
        {"list of an unknown kind", "$Graphics\nXYZ(A)=1\n$Integration\nEPS=1\n$End data\n",
         {"Unknown list XYZ(: \"XYZ(A)=1\""}, {"Unknown list XYZ( at\rXYZ(A)=1", "1" + SUMMARY_TAIL}},
        {"list met a second time", "$Concentrations\nCON(A)=1\n$Integration\nTEND=1\nCON(B)=2\n$End data\n", {},
         {"Misplaced Initial concentration at\rCON(B)=2"}},
        {"list command not known", "$Output control\nFOO(A)\n$End data\n", {"Unknown command in line      2: \"FOO(A)\""},
         {"Parse_Set: FOO(... not yet implemented", "1" + SUMMARY_TAIL}},
        {"duplicate table", "$Tabular data\nTABLE TEMP RE1\n1 2\n2 3\nTABLE TEMP RE1\n3 4\n4 5\n$End data\n", {},
         {"Duplicate table: \"TABLE TEMP Re1\" the last is dropped"}},
        // A table the spline cannot take is kept, with a warning at once.
        {"tables a run cannot use",
         "$Tabular data\nTABLE TEMP RE1\n300 2\nTABLE TIME TEMP\n0 300\n0 310\n$End data\n", {},
         {"Table \"TABLE TEMP Re1\" has fewer than 2 entries: a run cannot use it",
          "Table \"TABLE TIME TEMP\": the first values do not rise at entry 2: a run cannot use it"}},
        {"comparison naming nothing", "$Graphics\nPE1: A\nSSD(DF1,PE1)\nssd(d1,pe1)\n$End data\n", {},
         {"Bad SSD command: SSD(DF1,PE1)", "Bad SSD command: SSD(D1,PE1)"}},
    };
    return cases;
}

class ReaderMessages : public CaseModelTest {};

TEST_F(ReaderMessages, MalformedCasesAreReportedAsDesigned) {
    // All the cases run in one test; SCOPED_TRACE names the failing case in each failure message.
    for (const Malformed& c : malformed_cases()) {
        SCOPED_TRACE(c.name);
        // services is the same object for every case in the loop, so without these clears the
        // lines of earlier cases would still be in the lists.
        services.log_lines.clear();
        services.warnings.clear();
        const bool loaded = load(c.input);
        EXPECT_EQ(services.log_lines, c.log);
        // LOADCASE adds its own box after a failed load without a summary.
        Lines boxes = services.warnings;
        // rfind at position 0 tests the prefix. Only the last box is removed, and only when it is
        // LOADCASE's "Error in input: " box.
        if (!boxes.empty() && boxes.back().rfind("Error in input: ", 0) == 0) boxes.pop_back();
        EXPECT_EQ(boxes, c.warnings);
        // Whatever the messages were, the result of the load must agree with the error count and
        // with error_pending().
        EXPECT_EQ(loaded, LOAD_STATE.READ_ERRORS == 0 && !error_pending());
    }
}

// The false argument makes a silent load: no box at all, a general error text, and the log file
// shown once in place of the summary.
TEST_F(ReaderMessages, SilentLoadShowsNoSummaryButFails) {
    EXPECT_FALSE(load("$Integration\nFOO=1\n$End data\n", false));
    EXPECT_TRUE(services.warnings.empty());
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "Errors in input");
    EXPECT_FALSE(LOAD_STATE.INPUT_ERRORS_SHOWN);
    EXPECT_EQ(services.log_file_shown, 1);
}

// A fault that carries its own text is logged with a " - in line:" line. Its box joins the text
// and the line with '\r', and LOADCASE's box repeats both and adds "Check the whole case".
TEST_F(ReaderMessages, SingleErrorWithTextIsShownAloneAndThenAsInputError) {
    EXPECT_FALSE(load("$Chemical reactions\nRE1: A = B ; A=1\n$Isotopes\nGG(Q)=1\n$End data\n"));
    EXPECT_EQ(services.log_lines, (Lines{"ISOTOPE ERROR: G-VALUE FOR UNKNOWN SPECIES:", " - in line: GG(Q)=1"}));
    ASSERT_EQ(services.warnings.size(), 2U);
    EXPECT_EQ(services.warnings[0], "ISOTOPE ERROR: G-VALUE FOR UNKNOWN SPECIES:\rGG(Q)=1");
    EXPECT_EQ(services.warnings[1],
              "Error in input: ISOTOPE ERROR: G-VALUE FOR UNKNOWN SPECIES:\rGG(Q)=1\rCheck the whole case");
    EXPECT_FALSE(LOAD_STATE.INPUT_ERRORS_SHOWN);
}

// The result of the load is not checked. The missing "$End data" marks the case modified and its
// summary as shown, and the TEND read before it is kept.
TEST_F(ReaderMessages, EndOfFileMarksTheCaseModified) {
    load("$Integration\nTEND=5\n");
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_TRUE(LOAD_STATE.INPUT_ERRORS_SHOWN);
    EXPECT_EQ(CASE_PARAMETERS.TEND, 5.0);  // what could be read is loaded
}

// The line numbers of the messages are those of the file, also after lists
// and comment lines that other routines read.
TEST_F(ReaderMessages, LineNumbersCountEveryLineOfTheFile) {
    load("$Chemical reactions\n! c\nRE1: A = B ; A=1\n! its comment\n\nRE2: B = C ; A=1\n$Integration\nFOO=1\n"
         "$End data\n");
    // The line number is right-aligned in a field of six characters, as in the other "in line"
    // messages.
    EXPECT_EQ(services.log_lines, Lines{"Unknown variable in line      8: \"FOO=1\""});
}

}  // namespace
}  // namespace velkaspor
