// The fixture of the job tests: the program started as main() starts it,
// a job made on the Job Control page of the cases given, "Run job", and the
// job run to its end as the message loop would run it.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../runs/run_waiting.h"
#include "program_fixture.h"
#include "runs/job_model.h"
#include "runs/job_output.h"
#include "runs/run_state.h"

namespace velkaspor::testing {

inline constexpr int MAIN = 101, NEW_JOB = 1046, JOB_PAGE = 154, ADD_STEP = 1056, INSERT_STEP = 1054,
                     JOB_LIST = 1479, RUN_JOB = 1055, COPY_STEP = 1047, EDIT_STEP = 1049;
inline constexpr int PROGRESS = 108, JOB_BAR = 1019, STEP_TEXT = 1024, OF_TEXT = 1025, STOP = 1114;

inline bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// A first-order decay A -> B running DURATION seconds; every step of the
// jobs uses one such case, so that the job is one case split in time.
inline std::string decay_case(double duration, const std::string& plot_expressions = "PE1: A\nPE2: B\n",
                              const std::string& reaction = "A=B") {
    return "$Identification\n first-order decay\n$Chemical reactions\nRE1:" + reaction +
           ";A=1.0E-2\n$Concentrations\nCON(A)=1.0E-3\n$Integration\nTEND=" + std::to_string(duration) +
           "\nEPS=1.0E-8\n$Output control\nPRINTS=1\nSAVE\n$Graphics\n" + plot_expressions + "PLOT(PE1)\n$End data\n";
}

class Jobs : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        ASSERT_TRUE(start());
        reset_run_records();
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    Dialog& page() { return DLG(JOB_PAGE); }
    // A job of the given step cases, made on the Job Control page.
    void make_job(const std::vector<std::string>& steps) {
        responder.answer_file(steps[0]);
        click(main_window(), NEW_JOB);
        for (size_t i = 1; i < steps.size(); ++i) {
            responder.answer_file(steps[i]);
            click(page(), ADD_STEP);
        }
        settle();
        ASSERT_EQ(JOB_STATE.JOB_N_STEPS, static_cast<int>(steps.size()));
    }
    // "Run job", not saving the job first.
    void run_job() {
        responder.answer_box(ANSWER_NO);
        click(page(), RUN_JOB);
    }
    // Lets the job run to its end as the message loop would, noting the
    // step texts of the progress dialog and acting once at step ACT_AT.
    void run_to_end(int act_at = 0, const std::function<void()>& act = {}) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        bool acted = false;
        while ((RUN_RECORDS.RUN_TIMER != 0 || !WORKER_THREAD.ENDED) && std::chrono::steady_clock::now() < deadline) {
            note_progress();
            // The step's worker waits for the interface thread at its first
            // message, so the act comes before the step's engine runs.
            if (!acted && act && RUN_RECORDS.JOB_OVERALL_STEP == act_at && !WORKER_THREAD.ENDED) {
                acted = true;
                act();
            }
            process_events();
            if (RUN_RECORDS.RUN_TIMER != 0) fire_pending_timers(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        process_events();
        EXPECT_TRUE(!act || acted) << "the job never reached step " << act_at;
    }
    void note_progress() {
        Dialog& d = DLG(PROGRESS);
        if (!d.is_created() || !d.get_flag(STEP_TEXT, Index::Visible).value_or(true)) return;
        const std::string step = d.get_text(STEP_TEXT).value_or("");
        if (step.rfind("Step ", 0) != 0) return;
        steps_shown[step] = d.get_int(JOB_BAR).value_or(-1);
        of_text = d.get_text(OF_TEXT).value_or("");
    }
    // The durations the job list shows, step by step.
    std::vector<double> listed_durations() {
        std::vector<double> d;
        for (int k = 1; k <= JOB_STATE.JOB_N_STEPS; ++k) {
            std::istringstream row(page().get_text(JOB_LIST, k + 1).value_or(""));
            std::string step, start, duration;
            std::getline(row, step, '\t');
            std::getline(row, start, '\t');
            std::getline(row, duration, '\t');
            d.push_back(std::stod(duration));
        }
        return d;
    }
    // The durations the job list shows, the job file JOB saved now holds
    // and a load of that file gives are EXPECTED.
    void expect_durations(const std::string& job, const std::vector<double>& expected) {
        constexpr int SAVE_JOB_AS = 30046, LOAD_JOB = 30045;
        EXPECT_EQ(listed_durations(), expected);
        responder.answer_file(job);
        click(main_window(), SAVE_JOB_AS);
        settle();
        std::vector<double> saved;
        for (const std::string& line : lines_of(read_file(job)))
            if (line.rfind("DURATION ", 0) == 0) saved.push_back(std::stod(line.substr(9)));
        EXPECT_EQ(saved, expected);
        responder.answer_file(job);
        click(main_window(), LOAD_JOB);
        settle();
        EXPECT_EQ(listed_durations(), expected);
    }
    JobPaths paths() const { return job_paths(JOB_FLAGS.JOB_FILE_PATH); }
    std::string job_file(const std::string& ext) const { return read_file(paths().BASE + ext); }
    bool job_file_exists(const std::string& ext) const { return std::filesystem::exists(paths().BASE + ext); }
    std::vector<std::string> box_texts() const {
        std::vector<std::string> t;
        for (const BoxRequest& b : responder.boxes) t.push_back(b.text);
        return t;
    }
    bool box_shown(const std::string& part) const {
        for (const std::string& t : box_texts())
            if (has(t, part)) return true;
        return false;
    }

    std::map<std::string, int> steps_shown;  // "Step k" -> the job bar's position
    std::string of_text;
};

}  // namespace velkaspor::testing
