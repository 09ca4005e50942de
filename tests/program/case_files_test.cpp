// Case files as the program writes and reads them: numbers as short as
// they read back, the gas constant in double precision, LF line ends (CR LF
// read as well), and data files found from the case's own folder whatever
// folder the program runs in.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../runs/run_waiting.h"
#include "casedata/case_arrays.h"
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
                 {"R=8.3144721984863281E+00\r\n", "R=8.314472E+00"},  // an older file's value snaps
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

}  // namespace
}  // namespace velkaspor::testing
