// velkaspor-run as a user starts it: its progress through a pipe, its exit
// status, what it announces, and how it stops on a signal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/temp_files.h"

namespace velkaspor {
namespace {

using testing::TempDir;

struct Started {
    pid_t pid = -1;
    std::FILE* output = nullptr;  // standard output and error together
};

// Starts "sh -c COMMAND" in DIR with the program's path in $RUN.
Started start(const TempDir& dir, const std::string& command) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
        ::setenv("RUN", VELKASPOR_RUN_BINARY, 1);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, ::fdopen(fds[0], "r")};
}

bool read_line(std::FILE* in, std::string& line) {
    line.clear();
    for (int c; (c = std::fgetc(in)) != EOF;) {
        if (c == '\n') return true;
        line += static_cast<char>(c);
    }
    return !line.empty();
}

// Waits for the end; the exit status, or 128 + the signal.
int finish(Started& s, std::vector<std::string>* lines = nullptr) {
    std::string line;
    while (read_line(s.output, line))
        if (lines) lines->push_back(line);
    std::fclose(s.output);
    int status = 0;
    ::waitpid(s.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int run(const TempDir& dir, const std::string& command, std::vector<std::string>& lines) {
    Started s = start(dir, command);
    return finish(s, &lines);
}

bool contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l == text) return true;
    return false;
}

bool part_files_in(const TempDir& dir) {
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().extension() == ".part") return true;
    return false;
}

const char* const kShortCase = "$CHEMICAL\nRE1:A=B;A=0.5\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=2\n$ENDDATA\n";

// The progress used to show only on a terminal.
TEST(RunCommand, ProgressLinesThroughAPipe) {
    TempDir dir;
    testing::write_file(dir.file("case.vkc"), kShortCase);
    std::vector<std::string> lines;
    EXPECT_EQ(run(dir, "\"$RUN\" --progress case.vkc 2>&1 | cat", lines), 0);
    EXPECT_TRUE(contains(lines, "100 %")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(contains(lines, "Report: case.res"));
    lines.clear();
    EXPECT_EQ(run(dir, "\"$RUN\" case.vkc 2>&1 | cat", lines), 0);
    EXPECT_FALSE(contains(lines, "100 %")) << "without --progress a pipe gets no progress";
}

// "Report: NAME.res" was printed for a report never written.
TEST(RunCommand, AReportNotWrittenIsNotAnnounced) {
    TempDir dir;
    testing::write_file(dir.file("case.vkc"), kShortCase);
    testing::write_file(dir.file("case.res"), "kept\n");
    ::chmod(dir.file("case.res").c_str(), 0444);
    std::vector<std::string> lines;
    EXPECT_EQ(run(dir, "\"$RUN\" case.vkc", lines), 1);
    EXPECT_FALSE(contains(lines, "Report: case.res")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(contains(lines, "Velkaspor Warning: Unable to create reportfile: case.res"));
    EXPECT_TRUE(contains(lines, "The old copy is probably read-only"));
}

// A file-size limit used to kill the program (SIGXFSZ) with its files half
// written under their temporary names.
TEST(RunCommand, FileSizeLimitGivesAnErrorAndNoTemporaryFiles) {
    TempDir dir;
    testing::write_file(dir.file("case.vkc"), kShortCase);
    std::vector<std::string> lines;
    EXPECT_EQ(run(dir, "ulimit -f 1; exec \"$RUN\" case.vkc", lines), 1);  // 512 bytes under dash, 1 KiB under bash
    EXPECT_TRUE(contains(lines, "Velkaspor Warning: Unable to write reportfile: case.res"))
        << ::testing::PrintToString(lines);
    EXPECT_FALSE(contains(lines, "Report: case.res"));
    EXPECT_FALSE(part_files_in(dir));
    EXPECT_FALSE(std::filesystem::exists(dir.file("case.res")));
}

// SIGTERM (and Ctrl+C) stop the run as the Stop button does: the report
// ends with the stop, exit status 1, no temporary file left.
TEST(RunCommand, TerminationStopsTheRunAsStopDoes) {
    TempDir dir;
    // Without the stop this would run for hours (ten thousand steps to each
    // of its many plot points).
    testing::write_file(dir.file("long.vkc"), "$CHEMICAL\nRE1:A=B;A=0.5\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=1E6\n"
                                              "HMAX=1E-3\n$GRAPHIC\nMAXPLOTSTEPS=100000\n$ENDDATA\n");
    for (const int sig : {SIGTERM, SIGINT}) {
        Started s = start(dir, "exec \"$RUN\" --progress long.vkc");
        std::string line;
        while (read_line(s.output, line) && line != "  1 %") {
        }  // the integration is under way
        ::kill(s.pid, sig);
        std::vector<std::string> lines;
        EXPECT_EQ(finish(s, &lines), 1) << sig;
        EXPECT_TRUE(contains(lines, "Calculation stopped by user")) << ::testing::PrintToString(lines);
        EXPECT_TRUE(contains(lines, "Report: long.res"));
        EXPECT_TRUE(contains(testing::read_lines(dir.file("long.res")), " Calculation stopped by user"));
        EXPECT_FALSE(part_files_in(dir));
    }
}

}  // namespace
}  // namespace velkaspor

namespace velkaspor {
namespace {

// A report refused on a read-only file system was blamed on a read-only old
// copy. Needs a mount namespace of its own (root); skipped elsewhere.
TEST(RunCommand, AReadOnlyFileSystemIsNamedAsTheCause) {
    TempDir dir;
    testing::write_file(dir.file("case.vkc"), kShortCase);
    testing::write_file(dir.file("case.res"), "old\n");
    std::vector<std::string> lines;
    const int status = run(dir,
                           "unshare -m sh -c 'mount --bind \"$PWD\" \"$PWD\" && mount -o remount,bind,ro \"$PWD\" && "
                           "cd \"$PWD\" && if touch probe 2>/dev/null; then exit 77; fi; exec \"$RUN\" case.vkc' 2>&1",
                           lines);
    if (status != 1 || !contains(lines, "Velkaspor Warning: Unable to create reportfile: case.res"))
        GTEST_SKIP() << "no read-only mount here: " << ::testing::PrintToString(lines);
    EXPECT_TRUE(contains(lines, "The file system is read-only")) << ::testing::PrintToString(lines);
    EXPECT_FALSE(contains(lines, "The old copy is probably read-only"));
    EXPECT_EQ(testing::read_file(dir.file("case.res")), "old\n");
}

}  // namespace
}  // namespace velkaspor

namespace velkaspor {
namespace {

namespace fs = std::filesystem;

// A file's lines without those that name the case as typed or the time of
// the run: what must not depend on how the path was spelt.
std::vector<std::string> lines_apart_from_path_and_time(const std::string& path) {
    std::vector<std::string> kept;
    for (const std::string& l : testing::read_lines(path)) {
        const bool names_path_or_time = l.rfind("*** ", 0) == 0 && l.find("-20") != std::string::npos;
        if (names_path_or_time || l.find("INPUT DATA FILE:") != std::string::npos ||
            l.find("DATE OF COMPUTATION") != std::string::npos || l.find("SAVE FILE:") != std::string::npos ||
            l.find("CPU TIME") != std::string::npos || (l.rfind("# ", 0) == 0 && l.find("-20") != std::string::npos))
            continue;
        kept.push_back(l);
    }
    return kept;
}

// The products of one run of the cases in sub/, by name.
std::map<std::string, std::vector<std::string>> products(const fs::path& sub) {
    std::map<std::string, std::vector<std::string>> found;
    for (const char* name : {"bare.res", "bare.sav", "bare.tbl", "message.ode", "named.res", "out.sav", "named.tbl"})
        if (fs::exists(sub / name)) found[name] = lines_apart_from_path_and_time((sub / name).string());
    return found;
}

// A case with a bare SAVE run by a path with a folder saved into that folder
// twice over ("sub/sub/bare.sav") and stopped, and a data file named from
// the case's folder by ".." was looked for beside the link, not beside the
// folder linked to: every spelling of the path must run the case the same
// and put its files beside it.
TEST(RunCommand, EverySpellingOfTheCasePathRunsTheSameCase) {
    TempDir root;
    const fs::path sub = root.path() / "top" / "sub";
    fs::create_directories(sub);
    fs::create_directories(root.path() / "sibling");
    fs::create_directory_symlink(sub, root.path() / "link");
    const std::string body =
        "$CHEMICAL\nRE1:A=B;A=0.5\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=2\n$OUTPUTC\nPRINTS=2\n%s\n"
        "$GRAPHIC\nPE1: A\nDF1:\"../data.csv\"\nPLOT(PE1,DF1)\nSSD(DF1,PE1)\n$ENDDATA\n";
    auto case_text = [&](const std::string& output_lines) {
        std::string text = body;
        return text.replace(text.find("%s"), 2, output_lines);
    };
    testing::write_file((sub / "bare.vkc").string(), case_text("SAVE\nMATHINFO"));
    testing::write_file((sub / "named.vkc").string(), case_text("SAVE out.sav"));
    testing::write_file((root.path() / "top" / "data.csv").string(), "t;A\n0;1\n1;0.61\n2;0.37\n");
    // Measured data under the name of the case's own plot table: refused by
    // every spelling, the data kept.
    const std::string measured = "t;A\n0;1\n";
    testing::write_file((sub / "clash.vkc").string(), "$CHEMICAL\nRE1:A=B;A=0.5\n$CONCENT\nCON(A)=1\n$GRAPHIC\n"
                                                       "PE1: A\nDF1:\"clash.tbl\"\nSSD(DF1,PE1)\n$ENDDATA\n");
    testing::write_file((sub / "clash.tbl").string(), measured);

    struct Spelling {
        const char* folder;  // run from, below the root
        std::string prefix;  // the path up to the case's name
    };
    const std::vector<Spelling> spellings = {
        {"top/sub", ""},           {".", "top/sub/"},        {".", "./top/sub/"},
        {".", "top/sub/../sub/"},  {"sibling", "../top/sub/"}, {".", sub.string() + "/"},
        {".", "link/"},            {"sibling", "../link/"},  {"top", "../link/"},
    };
    std::map<std::string, std::vector<std::string>> first;
    for (const Spelling& s : spellings) {
        for (const auto& e : fs::directory_iterator(sub))
            if (e.path().extension() != ".vkc" && e.path().filename() != "clash.tbl") fs::remove(e.path());
        for (const char* name : {"bare", "named"}) {
            std::vector<std::string> lines;
            const std::string command = std::string("cd '") + s.folder + "' && \"$RUN\" '" + s.prefix + name + ".vkc'";
            EXPECT_EQ(run(root, command + " 2>&1", lines), 0) << command << "\n" << ::testing::PrintToString(lines);
            EXPECT_TRUE(contains(lines, "Report: " + s.prefix + name + ".res")) << ::testing::PrintToString(lines);
        }
        std::vector<std::string> lines;
        EXPECT_EQ(run(root, std::string("cd '") + s.folder + "' && \"$RUN\" '" + s.prefix + "clash.vkc'", lines), 1);
        EXPECT_EQ(testing::read_file((sub / "clash.tbl").string()), measured) << s.prefix;
        EXPECT_FALSE(fs::exists(sub / "sub")) << s.prefix;
        const std::map<std::string, std::vector<std::string>> now = products(sub);
        EXPECT_EQ(now.size(), 7u) << s.prefix << ": the report, save file and plot table of each case, message.ode";
        if (first.empty()) {
            first = now;
            // The comparison with the data file was made.
            bool compared = false;
            for (const std::string& l : now.at("bare.res"))
                compared = compared || l.find("SUM OF SQUARED") != std::string::npos;
            EXPECT_TRUE(compared);
        }
        for (const auto& [name, lines] : first)
            EXPECT_TRUE(now.count(name) && now.at(name) == lines) << s.prefix << name << " differs";
    }
}

}  // namespace
}  // namespace velkaspor
