// What the program, as main() starts it, must neither write nor open: a run
// copy whose name stands for the user's own case, a write-protected file
// that one of the desktop's own writers would replace, and a name held by a
// FIFO, which a read would wait on for ever. Each is refused with a message
// naming the file, and the file stays as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../runs/run_waiting.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "platform/file_dialogs.h"
#include "program_fixture.h"
#include "shell/shell_state.h"
#include "shell/text_viewer.h"
#include "support/file_modes.h"

namespace velkaspor::testing {
namespace {

namespace fs = std::filesystem;

constexpr int ANALYZE = 1013, CASE_FIELD = 1006, EXIT = 30001, SHOW_REPORT = 1149, SAVE_COPY = 30028;
constexpr int SHOW_ORIGINAL_CASE = 30008, SHOW_LOG = 1146;
constexpr int TABLES = 140, IMPORT = 1258, CHOICE = 177, PASTE = 1273;
constexpr int FINAL_TIME = 1027;
constexpr int LOAD_CASE = 30002, TAB_CONTROL = 1011, TEXT_PAGE = 107, REPORT_FIELD = 1015;

const std::string OLD = "the user's old text\n";
const std::string CASE =
    "$Identification\n decay\n$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\nCON(A)=1.0E-3\n"
    "$Integration\nTEND=100.0\nEPS=1.0E-8\n$Output control\nPRINTS=2\n$End data\n";

// Opens the writing end of the FIFO PATH whenever the program has opened its
// reading end, as a writer would: a program that waits there for ever is let
// go, so that its test ends and fails instead of hanging.
class FifoWatch {
public:
    explicit FifoWatch(fs::path path) : path_(std::move(path)) {
        thread_ = std::thread([this] {
            while (!stop_) {
                const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    opened_ = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~FifoWatch() {
        stop_ = true;
        thread_.join();
    }
    // True when the program opened the FIFO to read it.
    bool opened() const { return opened_; }

private:
    fs::path path_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
    std::thread thread_;
};

class RefusedFiles : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        reset_run_records();
    }
    // Starts the program on the decay case; its path.
    std::string start_on_case() {
        const std::string path = write_case("case.vkc", CASE);
        EXPECT_TRUE(start({path}));
        EXPECT_TRUE(CASE_FLAGS.CASE_PRESENT) << log();
        return path;
    }
    void analyze() {
        responder.boxes.clear();
        click(main_window(), ANALYZE);
        wait_for_run_end();
        settle();
    }
    void make_fifo(const fs::path& path) {
        fs::remove(path);
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
    }
};

// Fault guarded: Analyze of a changed case wrote its run copy NAME.tmp, a
// symbolic or hard link to the user's NAME.vkc, into the user's case
// without a word.
TEST_F(RefusedFiles, AnalyzeNeverWritesTheChangedCaseThroughARunCopyThatIsTheUsersCase) {
    const std::string case_path = start_on_case();
    const fs::path copy = folder / "case.tmp";
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "a hard link" : "a symbolic link");
        fs::remove(copy);
        if (hard) fs::create_hard_link(case_path, copy);
        else fs::create_symlink("case.vkc", copy);
        type_text(show_page(TAB_INTEGRATION), FINAL_TIME, hard ? "150.0" : "120.0");
        settle();
        ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED);
        analyze();
        EXPECT_EQ(box_texts(), std::vector<std::string>{
                                   "The analysis is not run: the changed case is run from its copy\r" + copy.string() +
                                   "\rwhich would replace your case file\r" + case_path +
                                   "\rNothing is written. Remove or rename " + copy.string() +
                                   ", or save the case under another name."});
        EXPECT_EQ(read_file(case_path), CASE);
        EXPECT_FALSE(fs::exists(folder / "case.res"));
        EXPECT_FALSE(RUN_ACTIVE.load());
        // The case stays the changed one, under the user's name.
        EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
        EXPECT_EQ(main_window().get_text(CASE_FIELD), case_path);
    }
    // The changes are there to be saved elsewhere.
    EXPECT_EQ(case_setting(save_case_as("elsewhere.vkc"), "TEND="), 150.0);
    EXPECT_EQ(read_file(case_path), CASE);
}

// Fault guarded: the copy of the shown report, the pasted clipboard text and
// the settings file were renamed over a write-protected file (or into a
// write-protected folder), which the run's outputs and the case save refuse.
TEST_F(RefusedFiles, TheDesktopsWritersRefuseAWriteProtectedFileOrFolder) {
    start_on_case();
    write_case("case.res", "REPORT LINE\n");
    auto save_copy = [this](const fs::path& target) {
        return [this, target] {
            click(main_window(), SHOW_REPORT);
            settle();
            responder.answer_file(target.string());
            click(main_window(), SAVE_COPY);
            settle();
        };
    };
    const fs::path locked = folder / "locked";
    const fs::path pasted = fs::absolute("pasted_table.tmp");
    const fs::path settings = PATHS.INI_FILE_PATH;
    const std::string read_only = "The old copy is probably read-only";
    struct Writer {
        const char* what;
        fs::path target;
        bool in_locked_folder;  // else the file itself is write-protected
        std::function<void()> act;
        std::string message;
    };
    const Writer writers[] = {
        {"a copy of the report", folder / "copy.res", false, save_copy(folder / "copy.res"),
         "Unable to save file " + (folder / "copy.res").string() + "\r" + read_only},
        {"a copy of the report in a locked folder", locked / "copy.res", true, save_copy(locked / "copy.res"),
         "Unable to save file " + (locked / "copy.res").string() + "\rThe folder is probably read-only"},
        {"the pasted clipboard text", pasted, false,
         [this] {
             set_clipboard_text("1\t10\n2\t20\n3\t30\n");
             show_page(TAB_TABULAR);
             click(DLG(TABLES), IMPORT);
             click(DLG(CHOICE), PASTE);
             settle();
         },
         "Problem storing text in " + pasted.string() + " \r" + read_only},
        // Last: the program ends all the same.
        {"the settings file on Exit", settings, false,
         [this] {
             click(main_window(), EXIT);
             settle();
         },
         "Unable to save the setup to " + settings.string() + "\r" + read_only},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        if (w.in_locked_folder) {
            fs::create_directory(locked);
            ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
        } else {
            std::ofstream(w.target, std::ios::binary) << OLD;
            ASSERT_EQ(::chmod(w.target.c_str(), 0444), 0);
        }
        responder.boxes.clear();
        w.act();
        EXPECT_EQ(box_texts(), std::vector<std::string>{w.message});
        if (w.in_locked_folder) {
            EXPECT_TRUE(fs::is_empty(locked));
        } else {
            EXPECT_EQ(read_file(w.target), OLD);
            EXPECT_EQ(mode_of(w.target), 0444u);
        }
    }
    EXPECT_TRUE(WINDOW_STATE.QUIT_POSTED);
    EXPECT_EQ(temporaries_left(folder), std::vector<std::string>{});
}

// Fault guarded: a run refused because its report's name was a FIFO (or a
// link to one) then opened that FIFO to show it as the report, and the
// program waited for a writer for ever.
TEST_F(RefusedFiles, ARunWhoseReportIsAFifoShowsNoReportAndGoesOn) {
    start_on_case();
    const fs::path report = folder / "case.res";
    fs::create_directory(folder / "pipes");
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "a link to a FIFO" : "a FIFO");
        const fs::path fifo = linked ? folder / "pipes" / "report" : report;
        make_fifo(fifo);
        if (linked) {
            fs::remove(report);
            fs::create_symlink(fifo, report);
        }
        const FifoWatch watch(fifo);
        analyze();
        EXPECT_FALSE(watch.opened()) << "the program waited on the FIFO";
        const std::string cause =
            linked ? "It is a link to " + fifo.string() + ", which is not a regular file" : "It is not a regular file";
        EXPECT_EQ(box_texts(), std::vector<std::string>{"Unable to create reportfile: " + report.string() + "\r" + cause});
        EXPECT_NE(PATHS.SHOWN_RESULT_FILE, report.string());
        EXPECT_TRUE(fs::is_fifo(fifo));
        EXPECT_FALSE(RUN_ACTIVE.load());
        EXPECT_EQ(RUN_RECORDS.RUN_TIMER, 0);
    }
    // The program goes on: with the name free, the case runs and its report shows.
    fs::remove(report);
    analyze();
    EXPECT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(PATHS.SHOWN_RESULT_FILE, report.string());
}

// Fault guarded: the Show menu and the watch of the shown file opened a name
// that had become a FIFO (or told that there was no such file), and the
// watch waited on it for ever.
TEST_F(RefusedFiles, NoFileThatIsAFifoIsShownOrFollowed) {
    const std::string case_path = start_on_case();
    const fs::path report = folder / "case.res";
    write_case("case.res", "REPORT LINE\n");
    auto show = [this](int command) {
        return [this, command] {
            click(main_window(), command);
            settle();
        };
    };
    struct Shown {
        const char* what;
        fs::path name;
        std::function<void()> before;  // with the name still a regular file
        std::function<void()> act;     // with the name a FIFO
    };
    const Shown cases[] = {
        {"Show Report", report, [] {}, show(SHOW_REPORT)},
        {"Show Original Casefile", case_path, [] {}, show(SHOW_ORIGINAL_CASE)},
        {"Show Logfile", folder / "Velkaspor.log", [] {}, show(SHOW_LOG)},
        // The watch looks at the shown report again when it has changed.
        {"the watch of the shown report", report, show(SHOW_REPORT), [this] { settle(); }},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        const std::string kept = read_file(c.name);
        make_fifo(c.name);
        responder.boxes.clear();
        {
            const FifoWatch watch(c.name);
            c.act();
            EXPECT_FALSE(watch.opened()) << "the program waited on the FIFO";
        }
        EXPECT_EQ(box_texts(), std::vector<std::string>{"The file " + c.name.string() +
                                                        " is not shown\rIt is not a regular file"});
        EXPECT_EQ(PATHS.SHOWN_RESULT_FILE, "");
        EXPECT_EQ(RESULT_VIEW.WATCHED_FILE, "");
        EXPECT_TRUE(fs::is_fifo(c.name));
        fs::remove(c.name);
        std::ofstream(c.name, std::ios::binary) << kept;
    }
}

// Fault guarded: a run whose report was refused (its name a FIFO, or a
// write-protected file) titled the Text Output tab "Report" over an empty
// page.
TEST_F(RefusedFiles, ARefusedReportLeavesNoReportTitleOnTheTextOutputTab) {
    start_on_case();
    const fs::path report = folder / "case.res";
    const int text_tab = WINDOW_STATE.TAB_POSITIONS[TAB_TEXT_OUTPUT];
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a write-protected file");
        if (fifo) {
            make_fifo(report);
        } else {
            fs::remove(report);
            std::ofstream(report, std::ios::binary) << OLD;
            ASSERT_EQ(::chmod(report.c_str(), 0444), 0);
        }
        analyze();
        ASSERT_EQ(box_texts().size(), 1u);
        EXPECT_EQ(box_texts()[0].rfind("Unable to create reportfile: " + report.string() + "\r", 0), 0u)
            << box_texts()[0];
        EXPECT_EQ(main_window().get_text(TAB_CONTROL, text_tab).value_or("?"), "Text Output");
        EXPECT_EQ(DLG(TEXT_PAGE).get_text(REPORT_FIELD).value_or("?"), "");
    }
}

// Fault guarded: with the settings file write-protected, every load (each
// saves the recent files) told again that the setup could not be saved. A
// run tells it once; a new run tells it again.
TEST_F(RefusedFiles, ASettingsFileThatCannotBeWrittenIsToldOncePerRun) {
    const std::string case_path = start_on_case();
    const std::string other = write_case("other.vkc", CASE);
    const std::string settings = PATHS.INI_FILE_PATH;
    std::ofstream(settings, std::ios::binary) << OLD;
    ASSERT_EQ(::chmod(settings.c_str(), 0444), 0);
    const std::vector<std::string> told{"Unable to save the setup to " + settings +
                                        "\rThe old copy is probably read-only"};
    const auto load = [this](const std::string& path) {
        responder.answer_file(path);
        click(main_window(), LOAD_CASE);
        settle();
        EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, path);
    };
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        responder.boxes.clear();
        for (const std::string& path : {other, case_path, other}) load(path);
        click(main_window(), EXIT);
        settle();
        EXPECT_EQ(box_texts(), told);
        EXPECT_TRUE(WINDOW_STATE.QUIT_POSTED);
        stop();
        ASSERT_TRUE(start({case_path}));
    }
    EXPECT_EQ(read_file(settings), OLD);
}

// Fault guarded: a save file named like a name an output's writer takes
// beside it (case.tbl.bak.part, case.tbl.bak, message.ode.bak) was run and
// then removed by the hard-linked table's in-place write, or left to refuse
// the table or every later run. The desktop refuses it before the run, as
// any save file that would overwrite a file of the run, and saves to NAME.sav.
TEST_F(RefusedFiles, AnalyzeRefusesASaveFileNamedLikeANameAnOutputTakesBesideIt) {
    struct Name {
        const char* save;
        const char* output;  // whose name it is, as the warning names it
    };
    const Name names[] = {
        {"case.tbl.bak.part", "the plot table"},
        {"case.tbl.bak", "the plot table"},
        {"message.ode.bak", "the solver message file"},
    };
    for (const Name& n : names) {
        SCOPED_TRACE(n.save);
        stop();
        for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
        const std::string case_path = write_case(
            "case.vkc", "$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\nCON(A)=1.0E-3\n"
                        "$Integration\nTEND=100.0\n$Output control\nPRINTS=2\nMATHINFO\nSAVE " +
                            std::string(n.save) + "\n$Graphics\nPE1: A\n$End data\n");
        // The outputs have other names: each is written in place, beside its backup.
        for (const char* output : {"case.tbl", "message.ode"}) {
            write_case(output, OLD);
            fs::create_hard_link(folder / output, folder / (std::string(output) + ".link"));
        }
        ASSERT_TRUE(start({case_path}));
        reset_run_records();
        analyze();
        EXPECT_EQ(box_texts(), std::vector<std::string>{"The save file " + std::string(n.save) + " would overwrite " +
                                                        n.output + ".\rThe final concentrations are saved to " +
                                                        (folder / "case.sav").string() + " instead."});
        EXPECT_TRUE(RUN_RESULT.load()) << log();
        EXPECT_FALSE(RUN_ACTIVE.load());
        EXPECT_FALSE(fs::exists(folder / n.save));
        EXPECT_TRUE(fs::exists(folder / "case.sav"));
        for (const char* output : {"case.tbl", "message.ode"}) {
            EXPECT_NE(read_file(folder / output), OLD) << output;
            EXPECT_EQ(read_file(folder / (std::string(output) + ".link")), read_file(folder / output)) << output;
        }
        EXPECT_EQ(temporaries_left(folder), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(folder / "case.tbl.bak"));
        EXPECT_FALSE(fs::exists(folder / "message.ode.bak"));
    }
}

}  // namespace
}  // namespace velkaspor::testing
