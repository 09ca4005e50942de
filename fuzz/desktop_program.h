// The desktop program started once in a fuzz process, as main starts it:
// offscreen, every subsystem installed, settings and log files in a scratch
// folder, and a responder that answers every message box and file dialog as
// a person pressing Enter or Cancel would, so that no modal dialog waits.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>

#include "app/install.h"
#include "platform/responder.h"
#include "platform/test_driver.h"
#include "platform/timers.h"
#include "shell/startup.h"

namespace velkaspor::fuzzing {

// The scratch folder of this fuzz process, with its closing separator.
inline const std::string& scratch_folder() {
    static const std::string folder = [] {
        const std::filesystem::path p =
            std::filesystem::temp_directory_path() / ("velkaspor-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p.string() + "/";
    }();
    return folder;
}

inline void write_file(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
}

inline void write_file(const std::string& path, const std::string& text) {
    write_file(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The folder the fuzzer was started in: its corpus and artifact paths are
// relative to it, and start-up and case loads move the current folder.
inline const std::filesystem::path& fuzzer_folder() {
    static const std::filesystem::path folder = std::filesystem::current_path();
    return folder;
}

// Made once, never destroyed: Qt's own statics outlive every input.
inline Responder& start_program() {
    static Responder* responder = [] {
        fuzzer_folder();
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "velkaspor-fuzz";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        auto* r = new Responder;
        install_program();
        StartOptions options;
        options.program_folder = scratch_folder();
        options.first_start_pause_ms = 0;
        if (!START_UP(options)) std::abort();
        fire_pending_timers();
        process_events();
        // libFuzzer ends the process with exit(): the program's windows go
        // first, as WinMain lets them go before main returns; the scratch
        // folder goes with them.
        std::atexit([] {
            SHUT_DOWN();
            std::error_code ec;
            std::filesystem::remove_all(scratch_folder(), ec);
        });
        std::filesystem::current_path(fuzzer_folder());
        return r;
    }();
    return *responder;
}

// What one input left behind that the next must not meet: the answers
// recorded (they would pile up) and the current folder a case load moved.
inline void after_input(Responder& responder) {
    responder.boxes.clear();
    responder.dialogs.clear();
    responder.files.clear();
    std::error_code ec;
    std::filesystem::current_path(fuzzer_folder(), ec);
}

}  // namespace velkaspor::fuzzing
