// Starts the desktop program as main() does (install_program, then
// start-up and its second stage) in a temporary folder, with a scripted
// responder for its dialogs and boxes, and takes it down after each test.
// Each test runs in a process of its own, so the install happens once.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include "../platform/qt_support.h"
#include "../shell/shell_fixture.h"
#include "app/install.h"
#include "platform/responder.h"
#include "platform/test_driver.h"
#include "platform/widgets.h"
#include "platform/timers.h"
#include "shell/log_file.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/windows.h"

namespace velkaspor::testing {

// Pixels of the Graphics Output page's graph pane in COLOUR (-1 without
// the pane): curve 1 is drawn red, curve 2 green.
inline int graph_pixels_of(const QColor& colour) {
    auto* pane = dynamic_cast<DrawingPane*>(DLG(112).control(1023));
    if (pane == nullptr) return -1;
    const QImage& image = pane->image();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) ++n;
    return n;
}

// The value of the setting NAME ("TEND=") in a case text; -1 without it.
inline double case_setting(const std::string& case_text, const std::string& name) {
    for (const std::string& line : lines_of(case_text))
        if (line.rfind(name, 0) == 0) return std::stod(line.substr(name.size()));
    return -1.0;
}

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        qt_app();
        start_folder = std::filesystem::current_path();
        folder = fresh_test_folder("velkaspor_program_", ++counter());
        // What start-up leaves alone is as a new process has it.
        SETTINGS.RECENT_FILES = {};
        SETTINGS.DEBUG_MODE = false;
        static bool installed = false;
        if (!installed) install_program();
        installed = true;
    }
    void TearDown() override {
        stop();
        std::filesystem::current_path(start_folder);
        std::filesystem::remove_all(folder);
    }
    // Takes the program down: its timers, dialogs and log file.
    void stop() { take_program_down(); }
    // Start-up and its second stage, as the message loop runs them.
    bool start(std::vector<std::string> arguments = {}) {
        StartOptions o = program_options(folder.string(), arguments);
        o.program_folder = folder.string();
        o.first_start_pause_ms = 0;
        if (!START_UP(o)) return false;
        settle();
        return true;
    }
    // Lets the deferred work of the last action run (timers, posted events).
    void settle() {
        fire_pending_timers();
        process_events();
    }
    Dialog& main_window() { return DLG(101); }
    // Shows the page of tab position SECTION, as a click on its tab.
    Dialog& show_page(int section) {
        choose(main_window(), 1011, WINDOW_STATE.TAB_POSITIONS[static_cast<size_t>(section)]);
        settle();
        return DLG(PAGE_DIALOG_IDS[static_cast<size_t>(section)]);
    }
    // Every page shown once and left again, as a user looks through the case.
    void show_every_page() {
        for (int section = TAB_IDENTIFICATION; section <= TAB_ISOTOPES; ++section) show_page(section);
        show_page(TAB_IDENTIFICATION);
    }
    // A copy of an example case (and of its data file) in the test's folder.
    std::string example(const std::string& name) const {
        const std::filesystem::path from = std::filesystem::path(VELKASPOR_EXAMPLES);
        std::filesystem::copy_file(from / name, folder / name, std::filesystem::copy_options::overwrite_existing);
        for (const auto& entry : std::filesystem::directory_iterator(from))
            if (entry.path().extension() == ".csv")
                std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                                           std::filesystem::copy_options::skip_existing);
        return (folder / name).string();
    }
    std::string write_case(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    }
    std::string log() const { return read_file(folder / "Velkaspor.log"); }
    // The texts of the boxes the program has shown, in their order.
    std::vector<std::string> box_texts() const {
        std::vector<std::string> texts;
        for (const BoxRequest& b : responder.boxes) texts.push_back(b.text);
        return texts;
    }
    // File > Save case as, into NAME in the test's folder; the text of the file.
    std::string save_case_as(const std::string& name) {
        const std::string path = (folder / name).string();
        responder.answer_file(path);
        click(main_window(), 30005);
        settle();
        EXPECT_TRUE(std::filesystem::exists(path)) << "Save case as wrote nothing";
        return read_file(path);
    }
    // New case, answered Cancel: its question is to name NAMED as what a
    // save of case file C drops.
    void expect_question_naming(const std::string& c, const std::vector<std::string>& named) {
        std::string list;
        for (const std::string& n : named) list += (list.empty() ? "" : ", ") + n;
        responder.boxes.clear();
        responder.answer_box(ANSWER_CANCEL);
        click(main_window(), 30022);  // New case
        settle();
        EXPECT_EQ(box_texts(), std::vector<std::string>{"Do you want to save the case file " + c +
                                                        " before starting a new case?\rSaving it drops what could "
                                                        "not be read: " + list});
    }
    static int& counter() {
        static int n = 0;
        return n;
    }

    std::filesystem::path start_folder;
    std::filesystem::path folder;
    Responder responder;
};

}  // namespace velkaspor::testing
