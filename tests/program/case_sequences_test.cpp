// Sequences that no table lists: random orders of what a user does with a
// case (an edit of a list or a field, Save case as onto its own file or
// another, Analyze, a job run, Load, the file changed by another program),
// checking after every step that what a save would write shows what the
// pages show, that a run ran what the pages show, and that the case is
// named by the file it came from.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "one_case_fixture.h"
#include "shell/status_toolbar.h"

namespace velkaspor::testing {
namespace {

constexpr int CASE_PATH = 1006, REACTION_LIST = 1012, REACTION_EDITOR = 113, FIELD_A = 1075;

bool starts(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

class CaseSequences : public OneCaseFlows, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        OneCaseFlows::SetUp();
        rng.seed(GetParam());
        // Each box is answered as a user might, by chance where either
        // answer is a user's own choice.
        responder.look_at_boxes = [this](const BoxRequest& box) { answer(box.text); };
    }
    void TearDown() override {
        responder.look_at_boxes = nullptr;
        OneCaseFlows::TearDown();
    }
    bool coin() { return std::uniform_int_distribution<int>(0, 1)(rng) == 1; }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    void note(const std::string& what) { steps << "\n" << ++step << ": " << what; }

    void answer(const std::string& text) {
        if (starts(text, "Do you want to save the case file") ||
            starts(text, "Do you want to save the present case file")) {
            const bool yes = coin();
            note(std::string("  asked to save the case: ") + (yes ? "Yes" : "No"));
            responder.answer_box(yes ? ANSWER_YES : ANSWER_NO);
            if (yes) responder.answer_file(users_case_file());
        } else if (text.find("has been changed since the case was loaded") != std::string::npos) {
            const bool yes = coin();
            note(std::string("  asked to replace a file changed since: ") + (yes ? "Yes" : "No"));
            responder.answer_box(yes ? ANSWER_YES : ANSWER_NO);
        } else if (starts(text, "Do you want to use the present case file")) {
            responder.answer_box(ANSWER_YES);
        } else if (starts(text, "Do you want to save the job file") ||
                   starts(text, "Do you want to save the present Job file")) {
            responder.answer_box(ANSWER_NO);
        } else {
            note("  told: " + text);
            said.push_back(text);
        }
    }

    // The actions.
    void edit_a_list() {
        const int which = pick(3);
        const std::string tag = std::to_string(step);
        if (which == 0) {
            note("reaction 2's rate typed as " + tag + ".0E9");
            Dialog& page = show_page(TAB_REACTIONS);
            responder.answer_dialog(REACTION_EDITOR, [tag](Dialog& d) {
                type_text(d, FIELD_A, tag + ".0E9");
                click(d, EDITOR_OK);
            });
            double_click(page, REACTION_LIST, 2);
            settle();
            return;
        }
        const char* kind = which == 1 ? "start concentration" : "plot expression";
        note(std::string(kind) + "'s comment typed as edit " + tag);
        for (const Route& r : routes()) {
            if (std::string(r.kind) != kind) continue;
            open_editor(r, [tag](Dialog& d) {
                type_text(d, FLOW_COMMENT, "edit " + tag);
                click(d, EDITOR_OK);
            });
        }
    }
    void edit_a_field() {
        const std::string value = std::to_string(1 + pick(5)) + ".0E-3";
        note("Final Time typed as " + value);
        type_final_time(value);
    }
    void save_as_own_file() {
        note("Save case as onto " + users_case_file());
        save_onto(users_case_file());
    }
    void save_as_another_file() {
        const std::string other = path(coin() ? "other.vkc" : "every.vkc");
        note("Save case as onto " + other);
        save_onto(other);
    }
    void run() {
        note("Analyze");
        const std::string before = pages_shown();
        if (!analyze()) {
            note("  the run failed");
            return;
        }
        const std::string ran = FINISHED_RUN.STRINGS.RUN_CASE_NAME;
        // Unless the run read the case's file again first, the pages are as they were.
        if (!has(status_text(2), "modified externally")) {
            EXPECT_EQ(pages_differ(pages_shown(), before), "") << steps.str();
        }
        EXPECT_EQ(pages_differ(pages_of_file(rtrimmed(ran)), pages_shown()), "") << "the run read " << ran
                                                                                   << steps.str();
    }
    void run_a_job() {
        if (!JOB_FLAGS.JOB_OPEN) {
            note("New job of the present case");
            click(main_window(), NEW_JOB);
            settle();
            if (JOB_STATE.JOB_N_STEPS < 1) return;
        }
        note("Run job");
        click(page(), RUN_JOB);
        run_to_end();
    }
    void load_again() {
        note("Load case " + users_case_file());
        responder.answer_file(users_case_file());
        click(main_window(), FLOW_LOAD_CASE);
        settle();
    }
    void change_the_file_outside() {
        const std::string file = users_case_file();
        if (!std::filesystem::exists(file)) return;
        std::string text = every_list_case();
        const std::string tend = "TEND=" + std::to_string(1 + pick(5)) + ".0E-3";
        text.replace(text.find("TEND=1.0E-3"), 11, tend);
        text.replace(text.find("! first"), 7, "! outside " + std::to_string(step));
        note("the file " + file + " rewritten by another program with " + tend);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    // After every step: a save shows the pages, the window names the case's file.
    void check() {
        expect_a_save_shows_the_pages(steps.str());
        EXPECT_EQ(main_window().get_text(CASE_PATH).value_or(""), users_case_file()) << steps.str();
        for (const std::string& text : said) {
            EXPECT_FALSE(has(text, "nothing to save")) << text << steps.str();
            EXPECT_FALSE(has(text, "Error")) << text << steps.str();
        }
        said.clear();
    }

    std::mt19937 rng;
    std::ostringstream steps;
    int step = 0;
    std::vector<std::string> said;
};

TEST_P(CaseSequences, ASaveAndARunCopyShowWhatThePagesShow) {
    start_on_every_list();
    responder.look_at_boxes = [this](const BoxRequest& box) { answer(box.text); };
    constexpr int STEPS = 30;
    for (int i = 0; i < STEPS && !HasFatalFailure(); ++i) {
        switch (pick(9)) {
            case 0:
            case 1: edit_a_list(); break;
            case 2: edit_a_field(); break;
            case 3: save_as_own_file(); break;
            case 4: save_as_another_file(); break;
            case 5: run(); break;
            case 6: run_a_job(); break;
            case 7: load_again(); break;
            case 8: change_the_file_outside(); break;
        }
        check();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CaseSequences, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace velkaspor::testing
