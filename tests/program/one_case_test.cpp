// What the pages show is what a run runs and what a save writes: an edit of
// a list survives every save and every run that follows it, a case whose
// file another program changed is read again before it runs, and a save
// over such a file asks first.
#include <cmath>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/slot_lists.h"
#include "one_case_fixture.h"
#include "shell/shell_state.h"
#include "shell/status_toolbar.h"

namespace velkaspor::testing {
namespace {

constexpr int STATUS_CASE = 2, FIELD_A = 1075, DISABLE = 4, FINAL_TIME = 1027;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A decays to B at RATE_1 (RE1) and to C at RATE_2 (RE2), first order.
std::string decay_case(const std::string& rate_1, const std::string& rate_2 = "0.0", const std::string& more = "") {
    return "$Identification\n a decay\n$Chemical reactions\nRE1:A=B;A=" + rate_1 + "\nRE2:A=C;A=" + rate_2 +
           "\n$Concentrations\nCON(A)=1.0\n$Integration\nTEND=1.0E+01\n$Output control\nPRINTS=2\nSAVE\n" +
           more + "$Graphics\nPE1:A\n$End data\n";
}

// The lines of a case text's reaction block.
std::vector<std::string> reaction_lines(const std::string& text) {
    std::vector<std::string> found;
    bool in_block = false;
    for (const std::string& line : lines_of(text)) {
        if (!line.empty() && line[0] == '$') {
            in_block = line.rfind("$Chemical reactions", 0) == 0;
            continue;
        }
        if (in_block && !line.empty()) found.push_back(line);
    }
    return found;
}

class OneCase : public OneCaseFlows {
public:
    void type_rate(int row, const std::string& rate) {
        in_reaction_editor(row, [rate](Dialog& d) {
            type_text(d, FIELD_A, rate);
            click(d, EDITOR_OK);
        });
    }
    // A at the end of the last run, from the run's save file.
    double end_of_a() { return saved_concentration(PATHS.LAST_SAVED_CONC_FILE, "A"); }
};

// Fault guarded: Save case as cleared the mark that makes the writer take
// the edited reactions without making them the case's own, so the next save
// wrote the rate as it was read while the list showed the edit.
TEST_F(OneCase, AnEditedReactionSurvivesASecondSave) {
    const std::string file = write_case("decay.vkc", decay_case("4.0E-2"));
    start_on_case(file);
    type_rate(1, "1.2E-01");
    const std::string edited = reaction_lines(save_onto(file)).at(0);
    EXPECT_TRUE(has(edited, "1.2E-01")) << edited;
    type_final_time("12");
    const std::string saved = save_onto(file);
    EXPECT_EQ(reaction_lines(saved).at(0), edited) << saved;
    EXPECT_TRUE(has(saved, "TEND=1.2")) << saved;
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

// Fault guarded: after such a save, Analyze of the case changed again ran
// the rate as read (A = 0.6188 at 12 s) while the page showed the edit, and
// a reaction disabled in its editor came back active in the run.
TEST_F(OneCase, ARunAfterASaveRunsTheEditedReactions) {
    struct Edit {
        const char* what;
        std::function<void(OneCase&)> act;
        double a_at_12;                       // A at 12 s: exp(-k t) with the rates in effect
        std::vector<std::string> reactions;   // what the saved reaction lines hold
    };
    // As loaded, RE1 takes A at 0.04/s and RE2 at 0.08/s.
    const std::vector<Edit> edits = {
        {"rate typed", [](OneCase& t) { t.type_rate(1, "1.2E-01"); }, std::exp(-(0.12 + 0.08) * 12.0),
         {"1.2E-01", "8.0E-2"}},
        {"reaction disabled", [](OneCase& t) { t.in_reaction_editor(2, [](Dialog& d) { click(d, DISABLE); }); },
         std::exp(-0.04 * 12.0), {"4.0E-2", "!Re2:"}},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        const std::string file = write_case("decay.vkc", decay_case("4.0E-2", "8.0E-2"));
        start_on_case(file);
        e.act(*this);
        save_onto(file);
        ASSERT_TRUE(analyze()) << log();
        type_final_time("12");
        ASSERT_TRUE(analyze()) << log();
        EXPECT_NEAR(end_of_a(), e.a_at_12, 1e-4 * e.a_at_12);
        const std::vector<std::string> saved = reaction_lines(save_onto(file));
        ASSERT_EQ(saved.size(), 2u);
        for (size_t i = 0; i < saved.size(); ++i) EXPECT_TRUE(has(saved[i], e.reactions[i])) << saved[i];
        EXPECT_EQ(reaction_lines(read_file(path("decay.tmp"))), saved);
    }
}

// Fault guarded: a case whose load names lines it leaves out, edited and
// analyzed twice, answered Save case as and Exit's Yes with "There is
// nothing to save": the edit, only in the run copy, was lost at the exit.
TEST_F(OneCase, AnEditOnlyARunCopyHoldsIsSaved) {
    const std::string text = decay_case("4.0E-2", "0.0", "RADPRS=9\nKEEPME=2\n");
    for (const bool by_exit : {false, true}) {
        SCOPED_TRACE(by_exit ? "Exit's Yes" : "Save case as");
        const std::string file = write_case("r.vkc", text);
        start_on_case(file);
        type_rate(1, "2.1");
        ASSERT_TRUE(analyze()) << log();
        ASSERT_TRUE(analyze()) << log();
        responder.boxes.clear();
        if (by_exit) {
            responder.answer_box(ANSWER_YES);  // save before leaving?
            responder.answer_file(file);
            click(main_window(), FLOW_EXIT);
            settle();
        } else {
            responder.answer_box(ANSWER_YES);  // save it, dropping what could not be read?
            save_onto(file);
        }
        ASSERT_FALSE(box_texts().empty());
        EXPECT_TRUE(has(box_texts().front(), "Saving it drops what could not be read")) << box_texts().front();
        for (const std::string& box : box_texts()) EXPECT_FALSE(has(box, "nothing to save")) << box;
        EXPECT_TRUE(has(reaction_lines(read_file(file)).at(0), "2.1")) << read_file(file);
    }
}

// Fault guarded: a case left unchanged whose file another program rewrote
// ran the new file, while the pages, the graph's expressions and a later
// save kept the old case: the save undid the outside edit without a word.
TEST_F(OneCase, ACaseFileChangedOutsideIsReadAgainBeforeItRuns) {
    const std::string file = write_case("decay.vkc", decay_case("4.0E-2"));
    start_on_case(file);
    std::string outside = decay_case("1.0E-1");
    outside.replace(outside.find("TEND=1.0E+01"), 12, "TEND=4.0E+01");
    outside.replace(outside.find("PE1:A"), 5, "PE1:B");
    write_case("decay.vkc", outside);
    ASSERT_TRUE(analyze()) << log();
    EXPECT_NEAR(end_of_a(), std::exp(-0.1 * 40.0), 1e-4 * std::exp(-0.1 * 40.0));
    EXPECT_EQ(status_text(STATUS_CASE), "Case file [decay.vkc] modified externally and loaded");
    EXPECT_TRUE(has(lines_of(log()).back(), "- ok -")) << log();
    EXPECT_TRUE(has(log(), "- Casefile modified externally and loaded -")) << log();
    EXPECT_DOUBLE_EQ(CASE_PARAMETERS.TEND, 40.0);
    EXPECT_TRUE(has(show_page(TAB_INTEGRATION).get_text(FINAL_TIME).value_or(""), "4.0")) ;
    EXPECT_EQ(SLOT_LISTS.RE_LIST(1), "Re1:A=B;A=1.0E-1");
    EXPECT_EQ(SLOT_LISTS.PE_LIST(1), "PE1:B");
    EXPECT_FALSE(case_unsaved());
    // The case is the file's again: a save asks nothing and keeps the outside edit.
    const std::string saved = save_onto(file);
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
    EXPECT_TRUE(has(saved, "TEND=4.0")) << saved;
    EXPECT_TRUE(has(saved, "RE1:A=B;A=1.0E-1")) << saved;
}

// A case with an edit of its own runs as its pages show it, whatever its
// file holds now; a save over the file that another program changed since
// asks first, with No as the default, and writes it only on a Yes.
TEST_F(OneCase, ASaveOverAFileChangedOutsideAsksFirst) {
    const std::string file = write_case("decay.vkc", decay_case("4.0E-2"));
    start_on_case(file);
    type_final_time("12");
    const std::string outside = decay_case("1.0E-1");
    write_case("decay.vkc", outside);
    ASSERT_TRUE(analyze()) << log();
    EXPECT_NEAR(end_of_a(), std::exp(-0.04 * 12.0), 1e-4 * std::exp(-0.04 * 12.0));
    EXPECT_DOUBLE_EQ(CASE_PARAMETERS.TEND, 12.0);

    const std::string question = "The case file " + file +
                                 " has been changed since the case was loaded.\rDo you want to replace it with the "
                                 "case as Velkaspor shows it?";
    responder.press_enter();
    EXPECT_EQ(save_onto(file), outside);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, question);
    EXPECT_EQ(responder.boxes[0].default_button, 2);
    EXPECT_TRUE(case_unsaved());

    responder.answer_box(ANSWER_YES);
    const std::string saved = save_onto(file);
    EXPECT_TRUE(has(saved, "TEND=1.2")) << saved;
    EXPECT_TRUE(has(saved, "A=4.0E-2")) << saved;
    EXPECT_FALSE(case_unsaved());
    // The file holds the case now: the next save has nothing to ask.
    type_final_time("13");
    responder.boxes.clear();
    EXPECT_TRUE(has(save_onto(file), "TEND=1.3"));
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace velkaspor::testing
