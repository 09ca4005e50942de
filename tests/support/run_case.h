// Runs a case text through the engine as the command-line driver does and
// gives back the report lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casedata/case_parameters.h"

#include "engine/ui_services.h"
#include "output/worker.h"
#include "read_case.h"
#include "temp_files.h"

namespace velkaspor::testing {

// Records what the engine shows the user.
class RecordingServices : public EngineServices {
public:
    std::vector<std::string> messages, warnings;
    std::vector<std::pair<int, int>> progress_calls;
    int error_stops = 0;
    bool stop_disabled = false;
    void progress(int n, int total) override { progress_calls.emplace_back(n, total); }
    void message(const std::string& text) override { messages.push_back(text); }
    void detail(const std::string&) override {}
    void no_stop() override { stop_disabled = true; }
    void warning_box(const std::string& text) override { warnings.push_back(text); }
    void error_stop() override { ++error_stops; }
};

struct CaseRun {
    RunOutcome outcome;
    std::vector<std::string> report;
};

inline CaseRun run_case_text(const TempDir& dir, const std::string& text, RecordingServices& services,
                             const std::string& name = "case.vkc") {
    const std::string path = dir.file(name);
    dump_case(text);
    write_file(path, text);
    set_engine_services(&services);
    RUN_ACTIVE = true;
    STOP_REQUESTED = false;
    CaseRun run{run_case(path), {}};
    set_engine_services(nullptr);
    run.report = read_lines(report_path_for(path));
    return run;
}

// Runs a case that must succeed; a failure shows the engine's error text.
inline void run_case_ok(const std::string& text) {
    TempDir dir;
    RecordingServices services;
    const CaseRun run = run_case_text(dir, text, services);
    ASSERT_EQ(run.outcome, RunOutcome::Success) << RUN_STRINGS.RUN_ERROR_TEXT << "\n" << RUN_STRINGS.RUN_ERROR_LINE;
}

}  // namespace velkaspor::testing
