// An edit of any list, made on the pages, survives every save of the case:
// after it, another field changed, a run and a save, the run's copy of the
// case and the file both hold the edit, and what they hold is what the
// pages show.
#include <string>
#include <vector>

#include "one_case_fixture.h"

namespace velkaspor::testing {
namespace {

constexpr int REACTION_LIST = 1012, DISABLE = 4, ADD_FROM_FILE = 1071, REMOVE = 1070;
constexpr int LIBRARIAN = 121, ACCEPT_ALL = 5, QUERY = 163, QUERY_YES = 6;
constexpr int DEFINITION = 1186, HEAT_CAPACITY = 1096, ISOTOPE_G = 1185;

class ListEdits;

// One way a list of the case changes, and what a file of the case holds
// after it (KEPT) or holds no more (GONE).
struct ListChange {
    const char* what;
    std::function<void(ListEdits&)> change;
    const char* kept;
    const char* gone = "";
    // It changes the plot expressions or commands, which a job's correction
    // sets to those of the job's first case, or the species, which makes the
    // job refuse the case.
    bool job_corrects = false;
};

// The saves an edit goes through.
enum class Save { BEFORE_LOAD, SAVE_CASE_AS, NEW_JOB, JOB_CORRECTION, EXIT };

struct SaveWay {
    const char* name;
    Save save;
};

class ListEdits : public OneCaseFlows, public ::testing::WithParamInterface<SaveWay> {
public:
    // The editor of the route named KIND, its field FIELD typed TEXT.
    void edit_field(const char* kind, int field, const std::string& text) {
        for (const Route& r : routes()) {
            if (std::string(r.kind) != kind) continue;
            open_editor(r, [field, text](Dialog& d) {
                type_text(d, field, text);
                click(d, EDITOR_OK);
            });
            return;
        }
        FAIL() << "no route " << kind;
    }
    void remove_reaction(int row) {
        Dialog& page = show_page(TAB_REACTIONS);
        choose(page, REACTION_LIST, row);
        responder.answer_dialog(QUERY, [](Dialog& d) { click(d, QUERY_YES); });
        click(page, REMOVE);
        settle();
    }
    void add_from_library() {
        const std::string library = write_case("lib.sta", "$Chemical reactions\nRE9: H2O2 = OH + OH ; A=1.0E-3 ! from the library\n");
        Dialog& page = show_page(TAB_REACTIONS);
        responder.answer_file(library);
        click(page, ADD_FROM_FILE);
        settle();
        click(DLG(LIBRARIAN), ACCEPT_ALL);
        settle();
    }

protected:
    // A job whose second step is the case of every list and whose first
    // step comes to differ from it in its plot commands alone (edited in
    // its file after the job was made), so that Run job offers to correct
    // the case's file.
    void make_job_correcting_the_case() {
        const std::string first_file = write_case("first.vkc", every_list_case());
        responder.answer_box(ANSWER_NO);  // the present case as first step? No
        responder.answer_file(first_file);
        click(main_window(), NEW_JOB);
        settle();
        responder.answer_file(case_file());
        click(page(), ADD_STEP);
        settle();
        ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 2) << ::testing::PrintToString(box_texts()) << ::testing::PrintToString(responder.dialogs);
        ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, case_file());
        std::string first = every_list_case();
        first.replace(first.find("PLOT(TIME;PE1:YLOG) ! the plot"), 30, "PLOT(TIME;PE1)");
        write_case("first.vkc", first);
        responder.boxes.clear();
    }
    // The case saved the way SAVE saves it.
    void save_by(Save save) {
        switch (save) {
            case Save::BEFORE_LOAD:
                responder.answer_box(ANSWER_YES);  // save it before loading another?
                responder.answer_file(case_file());
                responder.answer_file("");  // the case to load: none after all
                click(main_window(), FLOW_LOAD_CASE);
                settle();
                break;
            case Save::SAVE_CASE_AS: save_onto(case_file()); break;
            case Save::NEW_JOB:
                responder.answer_box(ANSWER_YES);  // the present case as first step? Yes
                responder.answer_file(case_file());
                click(main_window(), NEW_JOB);
                settle();
                ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 1);
                break;
            case Save::JOB_CORRECTION:
                responder.answer_box(ANSWER_YES);  // save the case before leaving? Yes
                responder.answer_file(case_file());
                responder.answer_box(ANSWER_NO);   // save the job first? No
                responder.answer_box(ANSWER_YES);  // correct the case file? Yes
                click(page(), RUN_JOB);
                run_to_end();
                ASSERT_TRUE(RUN_RESULT.load() && !RUN_ERROR.load()) << log() << ::testing::PrintToString(box_texts());
                ASSERT_TRUE(box_shown("Shall I correct the case file every.vkc")) << ::testing::PrintToString(box_texts());
                break;
            case Save::EXIT:
                responder.answer_box(ANSWER_YES);  // save it before leaving?
                responder.answer_file(case_file());
                click(main_window(), FLOW_EXIT);
                settle();
                ASSERT_TRUE(WINDOW_STATE.QUIT_POSTED);
                stop();
                ASSERT_TRUE(start({case_file()}));
                reset_run_records();
                break;
        }
    }
};

const std::vector<ListChange>& list_changes() {
    static const std::vector<ListChange> changes = {
        {"a reaction by its editor",
         [](ListEdits& t) {
             t.in_reaction_editor(2, [](Dialog& d) {
                 type_text(d, FLOW_COMMENT, "second, edited");
                 click(d, EDITOR_OK);
             });
         },
         "second, edited"},
        {"a reaction from the librarian", [](ListEdits& t) { t.add_from_library(); }, "from the library"},
        {"a reaction disabled", [](ListEdits& t) { t.in_reaction_editor(2, [](Dialog& d) { click(d, DISABLE); }); },
         "!Re2:", "", true},
        {"a reaction removed", [](ListEdits& t) { t.remove_reaction(3); }, "OH + OH = H2O2", "H + H = H2", true},
        {"a start concentration", [](ListEdits& t) { t.edit_field("start concentration", FLOW_COMMENT, "edited c"); },
         "edited c"},
        {"a primary yield", [](ListEdits& t) { t.edit_field("primary yield", FLOW_COMMENT, "edited g"); }, "edited g"},
        {"a symbolic constant", [](ListEdits& t) { t.edit_field("symbolic constant", FLOW_COMMENT, "edited k"); },
         "edited k"},
        {"an exchange equation", [](ListEdits& t) { t.edit_field("exchange equation", FLOW_COMMENT, "edited x"); },
         "edited x"},
        {"a refreshable parameter", [](ListEdits& t) { t.edit_field("refreshable parameter", DEFINITION, "7.0*KC"); },
         "7.0*KC"},
        {"a nuclear reaction", [](ListEdits& t) { t.edit_field("nuclear reaction", FLOW_COMMENT, "edited n"); },
         "edited n"},
        {"an isotope yield", [](ListEdits& t) { t.edit_field("isotope yield", ISOTOPE_G, "3.5"); }, "GG(OH)=3.5"},
        {"a plot expression", [](ListEdits& t) { t.edit_field("plot expression", FLOW_COMMENT, "edited p"); },
         "edited p", "", true},
        {"a data file", [](ListEdits& t) { t.edit_field("data file", FLOW_COMMENT, "edited d"); }, "edited d"},
        {"a plot command", [](ListEdits& t) { t.edit_field("plot command", FLOW_COMMENT, "edited plot"); },
         "edited plot", "", true},
        {"a heat capacity", [](ListEdits& t) { t.edit_field("heat capacity", HEAT_CAPACITY, "75.0 ! edited h"); },
         "edited h"},
    };
    return changes;
}

// Fault guarded: Save case as took the edited reactions into the file but
// left the case's own reaction lines as read, so the run and the save after
// a further change wrote the reactions as they were before the edit.
TEST_P(ListEdits, TheRunAndTheNextSaveHoldTheEdit) {
    const Save save = GetParam().save;
    for (const ListChange& c : list_changes()) {
        if (save == Save::JOB_CORRECTION && c.job_corrects) continue;
        SCOPED_TRACE(c.what);
        start_on_every_list();
        if (save == Save::JOB_CORRECTION) make_job_correcting_the_case();
        c.change(*this);
        ASSERT_TRUE(case_unsaved()) << "nothing changed";
        save_by(save);
        EXPECT_FALSE(case_unsaved()) << ::testing::PrintToString(box_texts());
        const std::string saved = read_file(case_file());
        EXPECT_TRUE(holds(saved, c.kept)) << saved;

        type_final_time("2.0E-3");
        const std::string shown = pages_shown();
        ASSERT_TRUE(analyze()) << log();
        const std::string ran = read_file(run_copy());
        EXPECT_TRUE(holds(ran, c.kept)) << ran;
        if (*c.gone) {
            EXPECT_FALSE(holds(ran, c.gone)) << ran;
        }
        EXPECT_EQ(pages_differ(pages_of_file(run_copy()), shown), "");

        const std::string last = save_onto(case_file());
        EXPECT_TRUE(holds(last, c.kept)) << last;
        EXPECT_TRUE(holds(last, "TEND=2.0")) << last;
        if (*c.gone) {
            EXPECT_FALSE(holds(last, c.gone)) << last;
        }
        EXPECT_EQ(pages_differ(pages_of_file(case_file()), shown), "");
        for (const std::string& box : box_texts()) EXPECT_FALSE(holds(box, "nothing to save")) << box;
    }
}

INSTANTIATE_TEST_SUITE_P(EverySave, ListEdits,
                         ::testing::Values(SaveWay{"SaveBeforeLoadingAnother", Save::BEFORE_LOAD},
                                           SaveWay{"SaveCaseAs", Save::SAVE_CASE_AS},
                                           SaveWay{"NewJobsSave", Save::NEW_JOB},
                                           SaveWay{"AJobsCorrection", Save::JOB_CORRECTION},
                                           SaveWay{"ExitsYes", Save::EXIT}),
                         [](const ::testing::TestParamInfo<SaveWay>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace velkaspor::testing
