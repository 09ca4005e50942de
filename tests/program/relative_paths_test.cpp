// A case or a job named by a relative path, in the program as main() starts
// it: whatever the spelling, from whatever folder, the case loads with its
// data file, runs, and writes its report, plot table and save file beside
// itself, once; a job finds each step's case from the job's folder, although
// every step's load moves the current folder to that case's folder.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "../runs/run_waiting.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/file_names.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/slot_lists.h"
#include "program_fixture.h"
#include "runs/job_model.h"
#include "shell/shell_state.h"

namespace velkaspor::testing {
namespace {

namespace fs = std::filesystem;

constexpr int ANALYZE = 1013, SAVE_CASE_AS = 30005, CONCENTRATIONS = 109, LAST_SAVED = 1072;
constexpr int JOB_PAGE = 154, RUN_JOB = 1055;

// A decay A -> B over DURATION seconds, drawn with the data file "data.csv"
// beside it and, with SSD, compared with it; with the save line SAVE.
std::string decay_case(const std::string& duration, const std::string& save, bool ssd = true) {
    return "$Identification\n decay\n$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\nCON(A)=1.0E-3\n"
           "$Integration\nTEND=" + duration + "\nEPS=1.0E-8\n$Output control\nPRINTS=2\n" + save +
           "\n$Graphics\nPE1: A\nDF1:\"data.csv\"\nPLOT(PE1,DF1)\n" + (ssd ? "SSD(DF1,PE1)\n" : "") + "$End data\n";
}

constexpr const char* DATA = "time;A\n0;1.0E-3\n50;6.1E-4\n100;3.7E-4\n";

// True when A and B name one existing file (false, not an exception, for a
// name that leads nowhere).
bool same(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

std::vector<std::string> files_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

// The data file that the case file CASE names in its DF1 line, found as a
// run finds it: a relative name from the case's folder.
fs::path data_file_named_in(const fs::path& case_file) {
    const std::string text = read_file(case_file);
    const size_t at = text.find("DF1:\"");
    if (at == std::string::npos) return {};
    const size_t from = at + 5;
    return case_relative_path(text.substr(from, text.find('"', from) - from), case_file.string());
}

class RelativePaths : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        reset_run_records();
    }
    // FOLDER/work/sub holds the cases and their data, FOLDER/work/link leads
    // to it, FOLDER/work/sibling is a folder beside it.
    fs::path make_work() {
        const fs::path work = folder / "work";
        fs::create_directories(work / "sub");
        fs::create_directories(work / "sibling");
        fs::create_directory_symlink("sub", work / "link");
        std::ofstream(work / "sub" / "data.csv", std::ios::binary) << DATA;
        return work;
    }
    // Starts the program in the folder FROM with the file ARGUMENT.
    bool start_in(const fs::path& from, const std::string& argument) {
        fs::current_path(from);
        return start({argument});
    }
    std::vector<std::string> box_texts() const {
        std::vector<std::string> t;
        for (const BoxRequest& b : responder.boxes) t.push_back(b.text);
        return t;
    }
};

// Where the program is started from and how it is told the case's name
// (an empty spelling: the absolute path).
struct Spelling {
    const char* from;  // below FOLDER/work
    const char* name;
};
const Spelling CASE_SPELLINGS[] = {
    {"sub", "case.vkc"},         {".", "sub/case.vkc"}, {".", "./sub/case.vkc"}, {".", "sub/../sub/case.vkc"},
    {"sibling", "../sub/case.vkc"}, {"sibling", ""},   {".", "link/case.vkc"},
};

// Fault guarded: a name made from the case's path and then taken from the
// case's folder, where a load had moved the program, got the folder twice
// (sub/sub/case.sav) or the wrong folder.
TEST_F(RelativePaths, ACaseNamedByAnySpellingLoadsRunsAndSavesBesideItself) {
    const fs::path work = make_work(), sub = work / "sub";
    struct Save {
        const char* line;
        const char* file;  // the save file the run writes in sub
    };
    for (const Save& save : {Save{"SAVE", "case.sav"}, Save{"SAVE named.sav", "named.sav"}}) {
        for (const Spelling& s : CASE_SPELLINGS) {
            const std::string name = *s.name ? s.name : (sub / "case.vkc").string();
            SCOPED_TRACE(std::string(save.line) + ", from " + s.from + ": " + name);
            for (const char* product : {"case.res", "case.tbl", "case.sav", "named.sav", "saved.vkc"})
                fs::remove(sub / product);
            std::ofstream(sub / "case.vkc", std::ios::binary) << decay_case("100.0", save.line);
            ASSERT_TRUE(start_in(work / s.from, name));
            ASSERT_TRUE(CASE_FLAGS.CASE_PRESENT) << log();
            EXPECT_TRUE(same(CASE_FILE.CASE_FILE_PATH, sub / "case.vkc")) << CASE_FILE.CASE_FILE_PATH;
            EXPECT_GT(SLOT_LISTS.DF_NROWS(1), 0) << "the data file was not found at the load";

            click(main_window(), ANALYZE);
            wait_for_run_end();
            settle();
            EXPECT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
            EXPECT_FALSE(RUN_ERROR.load());
            ASSERT_TRUE(CASE_ARRAYS.SSD_RESULTS.allocated()) << "the run did not find the data file";
            EXPECT_GT(CASE_ARRAYS.SSD_RESULTS(1), 0.0);
            for (const char* product : {"case.res", "case.tbl", save.file})
                EXPECT_TRUE(fs::exists(sub / product)) << product;
            EXPECT_FALSE(fs::exists(sub / "sub"));
            EXPECT_TRUE(same(PATHS.LAST_SAVED_CONC_FILE, sub / save.file)) << PATHS.LAST_SAVED_CONC_FILE;
            // Last saved reads the save file the run wrote: the end state comes in.
            ASSERT_TRUE(DLG(CONCENTRATIONS).get_flag(LAST_SAVED, Index::Enabled).value_or(false));
            responder.boxes.clear();
            click(DLG(CONCENTRATIONS), LAST_SAVED);
            settle();
            EXPECT_EQ(box_texts(), std::vector<std::string>{});
            EXPECT_EQ(CASE_PARAMETERS.N_START_CONCENTRATIONS, 2) << "CON(B) of the end state";

            // Saved under another name beside it, the case still names its data file.
            responder.answer_file((sub / "saved.vkc").string());
            click(main_window(), SAVE_CASE_AS);
            settle();
            ASSERT_FALSE(responder.files.empty());
            EXPECT_TRUE(same(responder.files.back().start, sub / "case.vkc")) << responder.files.back().start;
            EXPECT_TRUE(same(data_file_named_in(sub / "saved.vkc"), sub / "data.csv"));
            EXPECT_EQ(files_in(work / "sibling"), std::vector<std::string>{});
            stop();
            fs::current_path(start_folder);
        }
    }
}

// A job's steps named from the job's folder, in every spelling, and the job
// itself named from another folder.
struct JobSpelling {
    const char* from;  // below FOLDER/work
    const char* job;   // empty: the absolute path
    const char* step1;
    const char* step2;
};
const JobSpelling JOB_SPELLINGS[] = {
    {".", "job.vkj", "sub/a.vkc", "sub/b.vkc"},
    {".", "./job.vkj", "./sub/a.vkc", "sub/../sub/b.vkc"},
    {"sibling", "../job.vkj", "link/a.vkc", ".\\sub\\b.vkc"},
    {"sub", "../job.vkj", "sub/a.vkc", "../work/sub/b.vkc"},
    {"sibling", "", "", ""},
};

// Fault guarded: a step's case named relatively was looked for from the
// current folder, which the load of the step before had moved to that
// case's folder: "sub/b.vkc" was sought as sub/sub/b.vkc.
TEST_F(RelativePaths, AJobWhoseStepsAreNamedRelativelyRunsEveryStepFromItsCase) {
    const fs::path work = make_work(), sub = work / "sub";
    std::ofstream(sub / "a.vkc", std::ios::binary) << decay_case("100.0", "SAVE");
    // The second step goes on after the data's last time: it draws them only.
    std::ofstream(sub / "b.vkc", std::ios::binary) << decay_case("50.0", "SAVE", false);
    for (const JobSpelling& s : JOB_SPELLINGS) {
        const std::string step1 = *s.step1 ? s.step1 : (sub / "a.vkc").string();
        const std::string step2 = *s.step2 ? s.step2 : (sub / "b.vkc").string();
        const std::string job = *s.job ? s.job : (work / "job.vkj").string();
        SCOPED_TRACE(std::string("from ") + s.from + ": " + job + " with " + step1 + ", " + step2);
        for (const auto& e : fs::directory_iterator(work))
            if (e.path().filename().string().rfind("job", 0) == 0) fs::remove(e.path());
        std::ofstream(work / "job.vkj", std::ios::binary)
            << "$Velkaspor Job\n relative steps\n$Job List\nSTEP 1\nTSTART  0.0000000E+00\n"
               "DURATION  1.0000000E+02\nCASEFILE "
            << step1 << "\nSTEP 2\nTSTART  1.0000000E+02\nDURATION  5.0000000E+01\nCASEFILE " << step2
            << "\n$Graphics\nPLOT(PE1,DF1)\n$Output control\nCYCLES=1\n$End Job\n";
        responder.boxes.clear();
        ASSERT_TRUE(start_in(work / s.from, job));
        ASSERT_TRUE(JOB_FLAGS.JOB_PRESENT) << ::testing::PrintToString(box_texts());
        EXPECT_EQ(box_texts(), std::vector<std::string>{});
        ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 2);
        EXPECT_TRUE(same(JOB_ARRAYS.JOB_CASEFILES(1), sub / "a.vkc")) << JOB_ARRAYS.JOB_CASEFILES(1);
        EXPECT_TRUE(same(JOB_ARRAYS.JOB_CASEFILES(2), sub / "b.vkc")) << JOB_ARRAYS.JOB_CASEFILES(2);

        click(DLG(JOB_PAGE), RUN_JOB);
        wait_for_run_end();
        settle();
        EXPECT_TRUE(RUN_RESULT.load()) << read_file(work / "job_1.res") << read_file(work / "job_2.res");
        EXPECT_FALSE(RUN_ERROR.load());
        EXPECT_EQ(box_texts(), std::vector<std::string>{});
        for (const char* product : {"job.res", "job.tbl", "job.rej", "job_1.res", "job_2.res", "job_2.sav"})
            EXPECT_TRUE(fs::exists(work / product)) << product;
        EXPECT_FALSE(fs::exists(sub / "sub"));
        EXPECT_EQ(files_in(work / "sibling"), std::vector<std::string>{});
        stop();
        fs::current_path(start_folder);
    }
}

}  // namespace
}  // namespace velkaspor::testing
