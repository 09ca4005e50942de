// The Concentrations page in the assembled program: "Last saved" takes only
// the end state that a run of the case shown saved, and every line that the
// program puts into the list opens in the editor as it stands.
#include <filesystem>
#include <string>
#include <vector>

#include "../runs/run_waiting.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_flags.h"
#include "program_fixture.h"
#include "runs/run_state.h"

namespace velkaspor::testing {
namespace {

constexpr int PAGE = 109, LIST = 1017, EDIT = 1039, LAST_SAVED = 1072, EDITOR = 115;
constexpr int SPECIES_FIELD = 1083, VALUE_FIELD = 1073;
constexpr int NEW_CASE = 30022, LOAD_CASE = 30002, SAVE_CASE_AS = 30005, ANALYZE = 1013;
constexpr int BALANCE_WARNING = 178;

class Concentrations : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        reset_run_records();
        ASSERT_TRUE(start());
    }
    void command(int id) {
        click(main_window(), id);
        settle();
    }
    void load(const std::string& path) {
        responder.answer_file(path);
        command(LOAD_CASE);
        ASSERT_TRUE(CASE_FLAGS.CASE_PRESENT) << path;
    }
    // Analyze, through the balance warning of the water cases (Continue).
    void analyze() {
        responder.answer_dialog(BALANCE_WARNING, [](Dialog& d) { click(d, 1); });
        command(ANALYZE);
        wait_for_run_end();
        settle();
        ASSERT_TRUE(RUN_RESULT.load()) << log();
    }
    Dialog& page() { return show_page(TAB_CONCENTRATIONS); }
    bool last_saved_enabled() { return page().get_flag(LAST_SAVED, Index::Enabled).value_or(false); }
    static std::vector<std::string> conc() {
        std::vector<std::string> lines;
        for (int i = 1; i <= CASE_PARAMETERS.N_START_CONCENTRATIONS; ++i)
            lines.push_back(rtrim(CASE_ARRAYS.CONC_LINES(i)));
        return lines;
    }
    // The "CON(" lines of a save file, as it holds them.
    std::vector<std::string> saved_lines(const std::string& name) const {
        std::vector<std::string> lines;
        for (const std::string& line : lines_of(read_file(folder / name)))
            if (line.rfind("CON(", 0) == 0) lines.push_back(line);
        return lines;
    }
    // The line of SPECIES among LINES ("CON(O2)   = 1.0E-5"), empty when none.
    static std::string line_of(const std::vector<std::string>& lines, const std::string& species) {
        for (const std::string& line : lines)
            if (line.rfind("CON(" + species + ")", 0) == 0) return line;
        return {};
    }
};

// Guards: after a load, "Last saved" stayed enabled and replaced the start
// concentrations of the case shown with the end state of another case.
TEST_F(Concentrations, LastSavedTakesOnlyTheSaveFileOfARunOfTheCaseShown) {
    const std::string isotopes = example("isotope_chain.vkc");
    const std::string water = example("water_single_pulse.vkc");
    EXPECT_FALSE(last_saved_enabled());  // nothing has run yet
    load(isotopes);
    analyze();
    ASSERT_TRUE(std::filesystem::exists(folder / "isotope_chain.sav"));
    EXPECT_TRUE(last_saved_enabled());

    load(water);
    const std::vector<std::string> water_start = conc();
    EXPECT_EQ(line_of(water_start, "O2"), "CON(O2)=2.5E-4");
    EXPECT_FALSE(last_saved_enabled());
    click(page(), LAST_SAVED);
    settle();
    EXPECT_EQ(conc(), water_start);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);

    // Its own run saves its end state, and Last saved takes that at once.
    analyze();
    ASSERT_TRUE(last_saved_enabled());
    responder.boxes.clear();
    click(page(), LAST_SAVED);
    settle();
    EXPECT_TRUE(responder.boxes.empty());
    const std::vector<std::string> saved = saved_lines("water_single_pulse.sav");
    ASSERT_FALSE(line_of(saved, "O2").empty());
    EXPECT_EQ(line_of(conc(), "O2"), line_of(saved, "O2"));
    EXPECT_NE(line_of(saved, "O2"), line_of(saved_lines("isotope_chain.sav"), "O2"));
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

// Guards: the end state of the last run went into whatever case came next.
TEST_F(Concentrations, ALoadANewCaseOrAnotherNameLeavesLastSavedDisabled) {
    const std::string water = example("water_single_pulse.vkc");
    struct After {
        const char* what;
        int command;
        std::string chosen;  // the file chosen in the command's dialog
    };
    const std::string elsewhere = (folder / "renamed.vkc").string();
    for (const After& a : {After{"the same case loaded again", LOAD_CASE, water}, After{"a new case", NEW_CASE, ""},
                           After{"the case saved under another name", SAVE_CASE_AS, elsewhere}}) {
        SCOPED_TRACE(a.what);
        load(water);
        analyze();
        ASSERT_TRUE(last_saved_enabled());
        if (!a.chosen.empty()) responder.answer_file(a.chosen);
        command(a.command);
        EXPECT_FALSE(last_saved_enabled());
    }
}

// Guards: Edit refused the lines that Last saved brought in ("CON(O2)   =
// 5.8699672864960014E-12": blanks before the "=") and deleted them.
TEST_F(Concentrations, EveryLineLastSavedBroughtInOpensInTheEditor) {
    load(example("water_single_pulse.vkc"));
    analyze();
    click(page(), LAST_SAVED);
    settle();
    const std::vector<std::string> before = conc();
    ASSERT_GT(before.size(), 4u);
    responder.boxes.clear();
    for (size_t k = 1; k <= before.size(); ++k) {
        SCOPED_TRACE(before[k - 1]);
        std::string species = "?", value = "?";
        responder.answer_dialog(EDITOR, [&](Dialog& d) {
            species = d.get_text(SPECIES_FIELD).value_or("?");
            value = d.get_text(VALUE_FIELD).value_or("?");
            click(d, 2);
        });
        choose(page(), LIST, static_cast<int>(k));
        click(page(), EDIT);
        settle();
        const std::string& line = before[k - 1];
        const size_t equals = line.find('=');
        EXPECT_EQ(species, trim(line.substr(4, line.find(')') - 4)));
        EXPECT_EQ(trim(value), trim(line.substr(equals + 1)));
    }
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_EQ(conc(), before);

    // Accepted unchanged, the line keeps its species and its value to the
    // last digit.
    const std::string o2 = line_of(before, "O2");
    int k = 0;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] == o2) k = static_cast<int>(i) + 1;
    responder.answer_dialog(EDITOR, [](Dialog& d) { click(d, 1); });
    choose(page(), LIST, k);
    click(page(), EDIT);
    settle();
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_EQ(conc().size(), before.size());
    const std::string edited = rtrim(CASE_ARRAYS.CONC_LINES(k));
    EXPECT_EQ(edited.substr(0, 8), "Con(O2)=");
    EXPECT_EQ(trim(edited.substr(8)), trim(o2.substr(o2.find('=') + 1)));
}

}  // namespace
}  // namespace velkaspor::testing
