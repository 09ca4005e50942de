// Starts the program's shell in a temporary folder with a scripted
// responder, and takes it down again after each test. Loading a case moves
// the current folder to the case's; the fixture moves back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/qt_support.h"
#include "platform/responder.h"
#include "platform/test_driver.h"
#include "platform/timers.h"
#include "shell/hooks.h"
#include "shell/log_file.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/windows.h"

namespace velkaspor::testing {

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Runs a command and returns what it printed.
inline std::string command_output(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

// An empty folder of its own for one test (PREFIX, the process, N).
inline std::filesystem::path fresh_test_folder(const std::string& prefix, int n) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" + std::to_string(n));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Takes the program down: its timers, dialogs and log file.
inline void take_program_down() {
    int* timer_slots[] = {&TIMER_IDS.F, &TIMER_IDS.GRAPH_TIMER, &TIMER_IDS.A, &TIMER_IDS.E, &TIMER_IDS.P,
                          &TIMER_IDS.R, &TIMER_IDS.O, &TIMER_IDS.C, &TIMER_IDS.S, &TIMER_IDS.I,
                          &TIMER_IDS.J, &TIMER_IDS.U, &TIMER_IDS.T, &TIMER_IDS.X, &TIMER_IDS.RESIZE};
    for (int* s : timer_slots) kill_timer(*s);
    SHUT_DOWN();
    LOG.close();
    process_events();
}

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        qt_app();
        start_folder = std::filesystem::current_path();
        folder = fresh_test_folder("velkaspor_shell_", ++counter());
        HOOKS = ShellHooks{};
        JOB_FLAGS = JobFlags{};
        GRAPH_STATE = GraphState{};
        SETTINGS = Settings{};
    }
    void TearDown() override {
        take_program_down();
        std::filesystem::current_path(start_folder);
        std::filesystem::remove_all(folder);
    }
    // Start-up and its second stage, as the message loop would run them.
    bool start(std::vector<std::string> arguments = {}) {
        StartOptions o;
        o.program_folder = folder.string();
        o.arguments = std::move(arguments);
        o.first_start_pause_ms = 0;
        if (!START_UP(o)) return false;
        fire_pending_timers();
        process_events();
        return true;
    }
    std::string log() const { return read_file(folder / "Velkaspor.log"); }
    // A copy of an example case in the test's folder; its path.
    std::string example(const std::string& name) const {
        std::filesystem::copy_file(std::filesystem::path(VELKASPOR_EXAMPLES) / name, folder / name);
        return (folder / name).string();
    }
    std::string write_case(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    }
    std::filesystem::path ini() const { return folder / "Velkaspor.ini"; }
    static int& counter() {
        static int n = 0;
        return n;
    }

    std::filesystem::path start_folder;  // the build tree's test folder
    std::filesystem::path folder;
    Responder responder;
};

}  // namespace velkaspor::testing
