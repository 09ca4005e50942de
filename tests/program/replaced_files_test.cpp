// The files the program replaces in a user's folder, in the program as
// main() starts it: a name that is a symbolic link is written where the link
// points and the link stays; a file with another hard link gets the new text
// under both names; a file replaced keeps its mode (and its group);
// a new file gets what the umask gives. One user's session writes each of
// them: the run's report, plot table and save file, the copy of the shown
// report, the run copy of the changed case, the pasted clipboard text, the
// case saved on Exit and the settings file; a job writes its own.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../runs/run_waiting.h"
#include "casemodel/case_flags.h"
#include "platform/file_dialogs.h"
#include "program_fixture.h"
#include "runs/job_model.h"
#include "shell/shell_state.h"
#include "support/file_modes.h"

namespace velkaspor::testing {
namespace {

namespace fs = std::filesystem;

constexpr int ANALYZE = 1013, EXIT = 30001, SHOW_REPORT = 1149, SAVE_COPY = 30028;
constexpr int TABLES = 140, IMPORT = 1258, CHOICE = 177, PASTE = 1273;
constexpr int FINAL_TIME = 1027, JOB_PAGE = 154, RUN_JOB = 1055;

const std::string OLD = "the user's old text\n";

// A decay A -> B drawn against the data file beside it, saving its end state.
const std::string CASE =
    "$Identification\n decay\n$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\nCON(A)=1.0E-3\n"
    "$Integration\nTEND=100.0\nEPS=1.0E-8\n$Output control\nPRINTS=2\nSAVE\n"
    "$Graphics\nPE1: A\nDF1:\"data.csv\"\nPLOT(PE1,DF1)\nSSD(DF1,PE1)\n$End data\n";
const std::string DATA = "time;A\n0;1.0E-3\n50;6.1E-4\n100;3.7E-4\n";

// The umask of the process for one test, as the user's shell would set it.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

// How a file stands in the user's folder before the program writes it, and
// what must hold of it afterwards.
class Holding {
public:
    virtual ~Holding() = default;
    // Makes PATH hold TEXT the way this holding keeps files.
    virtual void make(const fs::path& path, const std::string& text) = 0;
    // What must hold of PATH once the program has written it.
    virtual void check(const fs::path& path) = 0;
};

class ReplacedFiles : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        reset_run_records();
    }
    std::vector<std::string> box_texts() const {
        std::vector<std::string> t;
        for (const BoxRequest& b : responder.boxes) t.push_back(b.text);
        return t;
    }
    void analyze() {
        click(main_window(), ANALYZE);
        wait_for_run_end();
        settle();
        ASSERT_TRUE(RUN_RESULT.load()) << read_file(folder / "case.res") << ::testing::PrintToString(box_texts());
    }
    // A user's session in the test's folder: each file is made as HOLDING
    // keeps it just before the program writes it, and checked afterwards.
    void session(Holding& holding) {
        const fs::path case_file = folder / "case.vkc";
        std::ofstream(folder / "data.csv", std::ios::binary) << DATA;
        holding.make(case_file, CASE);
        ASSERT_TRUE(start({case_file.string()}));
        ASSERT_TRUE(CASE_FLAGS.CASE_PRESENT) << log();
        struct Step {
            const char* what;
            std::vector<fs::path> files;
            std::function<void()> act;
            std::vector<std::string> boxes = {};  // what the program asks on the way
        };
        const std::vector<Step> steps = {
            {"Analyze", {folder / "case.res", folder / "case.tbl", folder / "case.sav"}, [&] { analyze(); }},
            {"Save copy of the shown report", {folder / "copy.res"},
             [&] {
                 click(main_window(), SHOW_REPORT);
                 settle();
                 responder.answer_file((folder / "copy.res").string());
                 click(main_window(), SAVE_COPY);
                 settle();
             }},
            {"Analyze of the changed case", {folder / "case.tmp"},
             [&] {
                 type_text(show_page(TAB_INTEGRATION), FINAL_TIME, "150.0");
                 settle();
                 ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED);
                 analyze();
             }},
            {"Paste a table", {fs::absolute("pasted_table.tmp")},
             [&] {
                 set_clipboard_text("1\t10\n2\t20\n3\t30\n");
                 show_page(TAB_TABULAR);
                 click(DLG(TABLES), IMPORT);
                 click(DLG(CHOICE), PASTE);
                 settle();
             }},
            {"Exit, saving the case", {case_file, fs::path(PATHS.INI_FILE_PATH)},
             [&] {
                 responder.answer_box(ANSWER_YES);
                 responder.answer_file(case_file.string());
                 click(main_window(), EXIT);
                 settle();
                 ASSERT_TRUE(WINDOW_STATE.QUIT_POSTED);
             },
             {"Do you want to save the case file " + case_file.string() + " before leaving?"}},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            for (const fs::path& f : step.files)
                if (f != case_file) holding.make(f, OLD);
            responder.boxes.clear();
            step.act();
            EXPECT_EQ(box_texts(), step.boxes);
            for (const fs::path& f : step.files) {
                SCOPED_TRACE(f.string());
                holding.check(f);
            }
        }
        EXPECT_EQ(case_setting(read_file(case_file), "TEND="), 150.0);
        EXPECT_EQ(temporaries_left(folder), std::vector<std::string>{});
    }
};

// Each file a link to the file of its name in "real/".
class Linked : public Holding {
public:
    void make(const fs::path& path, const std::string& text) override {
        fs::create_directories(real(path).parent_path());
        std::ofstream(real(path), std::ios::binary) << text;
        fs::remove(path);
        fs::create_symlink(real(path), path);
    }
    void check(const fs::path& path) override {
        ASSERT_TRUE(fs::is_symlink(path));
        EXPECT_EQ(fs::read_symlink(path), real(path));
        EXPECT_NE(read_file(real(path)), OLD);
        EXPECT_GT(fs::file_size(real(path)), 0u);
    }
    static fs::path real(const fs::path& path) { return path.parent_path() / "real" / path.filename(); }
};

// Fault guarded: a case opened through a link and saved, and every output
// whose name was a link, replaced the link with a plain file; the file the
// link stood for, which other links and jobs use, kept the old text.
TEST_F(ReplacedFiles, AFileThatIsALinkIsWrittenWhereItPoints) {
    Linked linked;
    session(linked);
}

// Each file a second name (a hard link) of the file of its name in "real/".
class HardLinked : public Holding {
public:
    void make(const fs::path& path, const std::string& text) override {
        fs::create_directories(Linked::real(path).parent_path());
        std::ofstream(Linked::real(path), std::ios::binary) << text;
        fs::remove(path);
        fs::create_hard_link(Linked::real(path), path);
    }
    void check(const fs::path& path) override {
        EXPECT_TRUE(fs::equivalent(path, Linked::real(path)));
        EXPECT_EQ(fs::hard_link_count(path), 2u);
        EXPECT_NE(read_file(path), OLD);
    }
};

// Fault guarded: a file with a second name was renamed over, so that its
// other name kept the old text.
TEST_F(ReplacedFiles, AFileWithAnotherNameGetsTheNewTextUnderBoth) {
    HardLinked linked;
    session(linked);
}

// Private files, each of another group, under umask 027: each keeps its
// mode and group.
class Private : public Holding {
public:
    void make(const fs::path& path, const std::string& text) override {
        std::ofstream(path, std::ios::binary) << text;
        const unsigned mode = MODES[made_++ % 3];
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        if (group_ != static_cast<gid_t>(-1)) {
            ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), group_), 0);
        }
        modes_[path.string()] = mode;
    }
    void check(const fs::path& path) override {
        EXPECT_NE(read_file(path), OLD);
        EXPECT_EQ(mode_of(path), modes_[path.string()]);
        if (group_ != static_cast<gid_t>(-1)) {
            EXPECT_EQ(group_of(path), group_);
        }
    }

private:
    // 604 is no mode the umask 027 gives: a file that has it kept it.
    static constexpr unsigned MODES[3] = {0600, 0604, 0640};
    int made_ = 0;
    gid_t group_ = another_group();
    std::map<std::string, unsigned> modes_;
};

// Fault guarded: a replaced file took the default mode, so a private case,
// report or settings file became readable by everyone.
TEST_F(ReplacedFiles, AReplacedFileKeepsItsModeAndGroup) {
    const Umask mask(027);
    Private kept;
    session(kept);
}

// Files that are not there yet (all but the case the session starts with)
// get what the umask gives.
class Missing : public Holding {
public:
    void make(const fs::path& path, const std::string& text) override {
        fs::remove(path);
        if (text == OLD) return;
        std::ofstream(path, std::ios::binary) << text;
        there_before_ = path;
    }
    void check(const fs::path& path) override {
        if (path == there_before_) return;
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_EQ(mode_of(path), 0640u);
    }

private:
    fs::path there_before_;
};

TEST_F(ReplacedFiles, ANewFileGetsTheModeTheUmaskGives) {
    const Umask mask(027);
    Missing missing;
    session(missing);
}

// A job's own files through links and of a private mode: its report, table
// and results, and the report, plot table and save file of each step.
TEST_F(ReplacedFiles, AJobWritesWhereItsLinksPointAndKeepsPrivateFilesPrivate) {
    std::ofstream(folder / "data.csv", std::ios::binary) << DATA;
    // Drawn against the data only: the second step goes on after its last time.
    std::string drawn = CASE;
    drawn.erase(drawn.find("SSD(DF1,PE1)\n"), 13);
    std::ofstream(folder / "a.vkc", std::ios::binary) << drawn;
    std::ofstream(folder / "job.vkj", std::ios::binary)
        << "$Velkaspor Job\n linked outputs\n$Job List\nSTEP 1\nTSTART  0.0000000E+00\n"
           "DURATION  1.0000000E+02\nCASEFILE a.vkc\nSTEP 2\nTSTART  1.0000000E+02\nDURATION  5.0000000E+01\n"
           "CASEFILE a.vkc\n$Graphics\nPLOT(PE1,DF1)\n$Output control\nCYCLES=1\n$End Job\n";
    const std::vector<std::string> linked = {"job.res", "job.tbl", "job.rej", "job_1.res", "job_2.sav"};
    const std::vector<std::string> private_files = {"job_1.tbl", "job_2.res"};
    Linked links;
    for (const std::string& name : linked) links.make(folder / name, OLD);
    for (const std::string& name : private_files) {
        std::ofstream(folder / name, std::ios::binary) << OLD;
        ::chmod((folder / name).c_str(), 0600);
    }
    ASSERT_TRUE(start({(folder / "job.vkj").string()}));
    ASSERT_TRUE(JOB_FLAGS.JOB_PRESENT) << ::testing::PrintToString(box_texts());
    responder.answer_box(ANSWER_YES);  // the old files are the user's: they are to be replaced
    click(DLG(JOB_PAGE), RUN_JOB);
    wait_for_run_end();
    settle();
    EXPECT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
    for (const std::string& name : linked) {
        SCOPED_TRACE(name);
        links.check(folder / name);
    }
    for (const std::string& name : private_files) {
        SCOPED_TRACE(name);
        EXPECT_NE(read_file(folder / name), OLD);
        EXPECT_EQ(mode_of(folder / name), 0600u);
    }
    EXPECT_EQ(temporaries_left(folder), std::vector<std::string>{});
}

}  // namespace
}  // namespace velkaspor::testing
