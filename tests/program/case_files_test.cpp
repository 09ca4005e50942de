// Case files as the program writes and reads them: numbers as short as
// they read back, the gas constant in double precision, LF line ends (CR LF
// read as well), data files found from the case's own folder whatever
// folder the program runs in and in the other system's ".\" form, paths
// taken whole, and no run that writes over its own case or data.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../runs/run_waiting.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/slot_lists.h"
#include "program_fixture.h"
#include "shell/shell_state.h"

namespace velkaspor::testing {
namespace {

constexpr int ANALYZE = 1013;
namespace fs = std::filesystem;

using CaseFiles = ProgramFixture;

bool holds_line(const std::string& text, const std::string& line) {
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// Faults guarded: untouched numbers came back longer than they went in
// (EPS=1.0E-6 as 9.9999999999999995E-07), the gas constant passed through
// single precision (R=8.3144721984863281E+00), and Save case as wrote CR LF.
TEST_F(CaseFiles, SavedCaseWritesNumbersAsTheyWereReadInLinesEndedByLF) {
    struct Case {
        const char* given_r;  // the Miscellaneous block's R line as read
        const char* written_r;
    } cases[] = {{"", "R=8.314472E+00"},
                 // An older file's value, which the page shows as the standard
                 // one, comes back as the file gave it.
                 {"R=8.3144721984863281E+00\r\n", "R=8.314472198486328E+00"},
                 {"R=8.3145\r\n", "R=8.3145E+00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given_r);
        const std::string text = std::string("$Chemical reactions\r\nRE1:A=B;A=1.0\r\n$Concentrations\r\nCON(A)=1.0\r\n") +
                                 "$Integration\r\nTEND=10.0\r\nEPS=1.0E-6\r\n$Miscellaneous\r\n" + c.given_r +
                                 "TEMP=310.15\r\n$End data\r\n";
        ASSERT_TRUE(start({write_case("crlf.vkc", text)}));
        const std::string saved = save_case_as("saved.vkc");
        EXPECT_EQ(saved.find('\r'), std::string::npos);
        for (const char* line : {"EPS=1.0E-06", "TEND=1.0E+01", "TEMP=310.15", c.written_r})
            EXPECT_TRUE(holds_line(saved, line)) << line << " in\n" << saved;
        stop();
    }
}

// Fault guarded: a case's data file was looked for in the program's current
// folder (beside the case only by luck of a load that moved there).
TEST_F(CaseFiles, DataFilesAreFoundFromTheCaseFolderWhereverTheProgramRuns) {
    const fs::path cases = folder / "cases", elsewhere = folder / "elsewhere", moved = folder / "moved";
    for (const fs::path& p : {cases, elsewhere, moved}) fs::create_directories(p);
    const fs::path from(VELKASPOR_EXAMPLES);
    fs::copy_file(from / "compare_data.vkc", cases / "compare_data.vkc");
    fs::copy_file(from / "compare_data.csv", cases / "compare_data.csv");
    reset_run_records();
    ASSERT_TRUE(start({(cases / "compare_data.vkc").string()}));
    fs::current_path(elsewhere);
    EXPECT_GT(SLOT_LISTS.DF_NROWS(1), 0);
    responder.boxes.clear();
    click(main_window(), ANALYZE);
    wait_for_run_end();
    settle();
    show_page(TAB_GRAPHICS_OUTPUT);
    for (const auto& box : responder.boxes) EXPECT_EQ(box.text.find("datafile"), std::string::npos) << box.text;
    EXPECT_FALSE(RUN_ERROR);
    ASSERT_TRUE(CASE_ARRAYS.SSD_RESULTS.allocated());
    EXPECT_GT(CASE_ARRAYS.SSD_RESULTS(1), 0.0);

    // Saved in another folder, the case names its data file where it is.
    const std::string saved = save_case_as("moved/compare_data.vkc");
    EXPECT_NE(saved.find("\"" + (cases / "compare_data.csv").string() + "\""), std::string::npos) << saved;
    stop();
    ASSERT_TRUE(start({(moved / "compare_data.vkc").string()}));
    EXPECT_GT(SLOT_LISTS.DF_NROWS(1), 0);
    stop();

    // The engine driver alike: a file of that name in its current folder is
    // not the case's data file.
    fs::rename(cases / "compare_data.csv", elsewhere / "compare_data.csv");
    const std::string run = "cd " + elsewhere.string() + " && " + VELKASPOR_RUN + " " +
                            (cases / "compare_data.vkc").string() + " >/dev/null 2>&1";
    EXPECT_NE(std::system(run.c_str()), 0);
    fs::rename(elsewhere / "compare_data.csv", cases / "compare_data.csv");
    EXPECT_EQ(std::system(run.c_str()), 0);
}

const std::string kShortCase = "$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\nCON(A)=1.0E-3\n"
                               "$Integration\nTEND=10.0\n$Output control\nPRINTS=2\n";
constexpr int TEND_FIELD = 1027;

bool box_said(const Responder& r, const std::string& part) {
    for (const BoxRequest& b : r.boxes)
        if (b.text.find(part) != std::string::npos) return true;
    return false;
}

// Faults guarded: a case saved as "x.res" was replaced by its own report,
// also when it was changed and run as its copy "x.tmp"; a data file named
// like the plot table was replaced by that table.
TEST_F(CaseFiles, AnalyzeRefusesOutputsThatWouldReplaceTheCaseOrItsData) {
    const std::string text = kShortCase + "$End data\n";
    const std::string own = write_case("x.res", text);
    reset_run_records();
    ASSERT_TRUE(start({own}));
    click(main_window(), ANALYZE);
    wait_for_run_end();
    settle();
    EXPECT_TRUE(RUN_ERROR);
    EXPECT_TRUE(box_said(responder, "THE REPORT WOULD OVERWRITE THE CASE FILE:"));
    EXPECT_TRUE(box_said(responder, "No report was written."));
    EXPECT_EQ(read_file(own), text);
    EXPECT_NE(PATHS.SHOWN_RESULT_FILE, own) << "the case was shown as the run's report";

    // Changed, the case runs as "x.tmp", whose report is the user's file.
    responder.boxes.clear();
    type_text(show_page(TAB_INTEGRATION), TEND_FIELD, "20");
    settle();
    ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    click(main_window(), ANALYZE);
    wait_for_run_end();
    settle();
    EXPECT_TRUE(RUN_ERROR);
    EXPECT_TRUE(box_said(responder, "THE REPORT WOULD OVERWRITE THE CASE FILE:")) << log();
    EXPECT_EQ(read_file(own), text);
    responder.answer_box(ANSWER_NO);  // the edits are not saved
    stop();

    const std::string data = "1.0,1.0E-3\n5.0,6.0E-4\n";
    std::ofstream(folder / "c.tbl", std::ios::binary) << data;
    const std::string with_data = kShortCase + "$Graphics\nPE1: A\nDF1:\"c.tbl\"\nSSD(DF1,PE1)\n$End data\n";
    ASSERT_TRUE(start({write_case("c.vkc", with_data)}));
    responder.boxes.clear();
    click(main_window(), ANALYZE);
    wait_for_run_end();
    settle();
    EXPECT_TRUE(RUN_ERROR);
    EXPECT_EQ(read_file(folder / "c.tbl"), data);
    EXPECT_NE(read_file(folder / "c.res").find(" THE PLOT TABLE WOULD OVERWRITE A DATA FILE:"), std::string::npos);
    EXPECT_TRUE(box_said(responder, "Velkaspor stopped after error - see Report"));
}

// Fault guarded: ".\name", the data-file form of cases made on the other
// system, was not found: the load dropped the DF line, its curve and its
// SSD command, and the next save lost them for good.
TEST_F(CaseFiles, DataFilesNamedWithBackslashesAreFoundAndKept) {
    fs::create_directories(folder / "cases");
    std::ofstream(folder / "cases" / "b.csv", std::ios::binary) << "1.0,1.0E-3\n5.0,6.0E-4\n";
    const std::string text = kShortCase + "$Graphics\nPE1: A\nDF1:\".\\b.csv\"\nPLOT(PE1,DF1)\nSSD(DF1,PE1)\n$End data\n";
    reset_run_records();
    ASSERT_TRUE(start({write_case("cases/b.vkc", text)}));
    EXPECT_GT(SLOT_LISTS.DF_NROWS(1), 0);
    EXPECT_FALSE(box_said(responder, "datafile"));
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    const std::string saved = save_case_as("cases/saved.vkc");
    EXPECT_NE(saved.find("b.csv\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("SSD(DF1,PE1)"), std::string::npos) << saved;
    click(main_window(), ANALYZE);
    wait_for_run_end();
    settle();
    EXPECT_FALSE(RUN_ERROR);
    ASSERT_TRUE(CASE_ARRAYS.SSD_RESULTS.allocated());
    EXPECT_GT(CASE_ARRAYS.SSD_RESULTS(1), 0.0);
}

// Fault guarded: the graph's reader held values in single precision, so a
// value above 3.4E38 ended the rows of a data file without a word.
TEST_F(CaseFiles, ANumberTheDataFileReaderCannotHoldIsNamed) {
    fs::create_directories(folder / "cases");
    std::ofstream(folder / "cases" / "r.csv", std::ios::binary) << "t c\n1.0 1.0E39\n2.0 1.0E-40\n5.0 1.0E400\n";
    const std::string text = kShortCase + "$Graphics\nPE1: A\nDF1:\"r.csv\"\nPLOT(PE1,DF1)\n$End data\n";
    ASSERT_TRUE(start({write_case("cases/r.vkc", text)}));
    // The two rows before it stay; the third is named with its line.
    EXPECT_EQ(SLOT_LISTS.DF_NROWS(1), 2);
    EXPECT_TRUE(box_said(responder, "Number out of range in line 4 of datafile: r.csv\r1.0E400"));
}

// Fault guarded: a file named on the command line was cut to 260
// characters: the program opened the case the first 260 named, logged
// "- ok -", and a later Save wrote to that other file.
TEST_F(CaseFiles, ACaseNamedOnTheCommandLineIsOpenedByItsWholePath) {
    const fs::path deep = folder / std::string(200, 'd');
    fs::create_directories(deep);
    const std::string head = (deep / "c").string();
    ASSERT_LT(head.size(), 256u);
    const std::string shorter = head + std::string(256 - head.size(), 'c') + ".vkc";
    ASSERT_EQ(shorter.size(), 260u);
    const std::string asked = shorter + "x.vkc";
    std::ofstream(shorter, std::ios::binary) << kShortCase << "$End data\n";
    std::ofstream(asked, std::ios::binary) << "$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\nCON(A)=1.0E-3\n"
                                              "$Integration\nTEND=20.0\n$End data\n";
    ASSERT_TRUE(start({asked}));
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, asked);
    EXPECT_EQ(CASE_PARAMETERS.TEND, 20.0);
    stop();

    // Beyond what the system takes: a message naming the length.
    std::string too_long = folder.string();
    while (too_long.size() <= 4200) too_long += "/" + std::string(250, 'e');
    too_long += "/c.vkc";
    ASSERT_TRUE(start({too_long}));
    EXPECT_TRUE(box_said(responder, "cannot be opened: The path of " + std::to_string(too_long.size()) +
                                        " characters is longer than the system takes (4095)"));
}

// Fault guarded: the recent files were read from the settings file cut to
// 89 characters, and the program started on whatever that prefix named.
TEST_F(CaseFiles, ARecentFileIsReadByItsWholePath) {
    fs::create_directories(folder / std::string(120, 'r'));
    const std::string recent = write_case(std::string(120, 'r') + "/recent.vkc", kShortCase + "$End data\n");
    std::ofstream(folder / "Velkaspor.ini", std::ios::binary) << "[Velkaspor]\r\nProject[1]=" << recent << "\r\n";
    ASSERT_TRUE(start());
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, recent);
    EXPECT_TRUE(CASE_FLAGS.CASE_PRESENT);
}

}  // namespace
}  // namespace velkaspor::testing
