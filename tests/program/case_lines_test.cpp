// The lines of a case as the program gives them back: every kind of line the
// engine reads, with its comment and a long value, through a load, a look
// at every page and a save; the conversion factor's field and comment; the
// symbolic constants' comments; and a refused case, which leaves the empty
// case behind.
#include <algorithm>
#include <string>
#include <vector>

#include "../casemodel/line_kinds.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_flags.h"
#include "casemodel/reader_work.h"
#include "casemodel/ui_case_arrays.h"
#include "editors/isotopes_page.h"
#include "shell/shell_state.h"
#include "program_fixture.h"

namespace velkaspor::testing {
namespace {

constexpr int LOAD_CASE = 30002, OK = 1, ADD = 1042, EDIT = 1039;
constexpr int CONVERT_NAME = 1070;
constexpr int SYMBOLIC_LIST = 1121, SYMBOLIC_EDITOR = 150, SYMBOL_NAME = 1121, SYMBOL_VALUE = 1185,
              SYMBOL_COMMENT = 1079;

bool holds_line(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = lines_of(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class CaseLines : public ProgramFixture {
protected:
    void load_case(const std::string& path) {
        responder.answer_file(path);
        click(main_window(), LOAD_CASE);
        settle();
    }
    // The entries of list ID of the page of SECTION.
    std::vector<std::string> entries(TabPosition section, int id) {
        Dialog& page = show_page(section);
        std::vector<std::string> rows;
        const int n = page.get_int(id, Index::Count).value_or(0);
        for (int i = 1; i <= n; ++i) rows.push_back(page.get_text(id, i).value_or(""));
        return rows;
    }
};

TEST_F(CaseLines, EveryKindOfLineComesBackFromAnUnchangedSave) {
    ASSERT_TRUE(start());
    write_case(DATA_FILE, DATA_FILE_TEXT);
    for (const LineKind& kind : line_kinds()) {
        SCOPED_TRACE(kind.name);
        responder.boxes.clear();
        load_case(write_case("kind.vkc", case_text(kind)));
        show_every_page();
        EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
        const std::string saved = save_case_as("saved.vkc");
        EXPECT_EQ(line_kept(kind, saved), "") << saved;
        // Saving a case that ignores the mass balance says when it balances.
        std::vector<std::string> said = box_texts();
        std::erase(said, "Reaction system is balanced - analysis continues");
        EXPECT_EQ(said, std::vector<std::string>{});
    }
}

// Regression: the conversion factor was read from its first 30 characters:
// 1.03642686520440640000000000000000E-07 was taken for 1.0364268652044064
// and saved so, ten million times larger.
TEST_F(CaseLines, ConversionFactorIsReadToItsLastDigit) {
    ASSERT_TRUE(start({write_case("factor.vkc", "$Miscellaneous\nCONVERT=1.03642686520440640000000000000000E-07\n"
                                                "$End data\n")}));
    EXPECT_EQ(CASE_PARAMETERS.CONVERT, 1.0364268652044064E-07);
    show_every_page();
    EXPECT_TRUE(holds_line(save_case_as("saved.vkc"), "CONVERT=1.0364268652044064E-07"));
}

// Regression: a factor the engine refuses (not a number, or not above 0)
// was passed over without a word, and a save wrote the standard factor in
// its place.
TEST_F(CaseLines, ConversionFactorTheEngineRefusesIsToldAndNamedAsLeftOut) {
    for (const std::string value : {"abc", "-1.0E-07", "0"}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(start({write_case("factor.vkc", "$Miscellaneous\nCONVERT=" + value + " ! a note\n$End data\n")}));
        EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
        EXPECT_EQ(LOAD_STATE.DROPPED,
                  std::vector<std::string>{"the conversion factor CONVERT=" + value + " (not a number above 0)"});
        const std::vector<std::string> said = box_texts();
        EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                                [](const std::string& t) { return t.find("error(s) found in input") != std::string::npos; }));
        stop();
    }
}

// Regression: clicking into the factor's parameter field and leaving it
// dropped the line's comment without marking the case changed; a load cut
// it after the name's first 29 characters.
TEST_F(CaseLines, ConversionFactorParameterKeepsItsComment) {
    for (const std::string name : {"KC", "KCONVERSIONFROMDOSERATEX"}) {
        SCOPED_TRACE(name);
        const std::string line = "CONVERT=<" + name + " ! a note on the factor";
        ASSERT_TRUE(start({write_case("rp.vkc", "$Refreshable parameters\n<" + name + " = 1.0E-7\n$Miscellaneous\n" +
                                                    line + "\n$End data\n")}));
        Dialog& misc = show_page(TAB_MISCELLANEOUS);
        EXPECT_EQ(misc.get_text(CONVERT_NAME), name);
        misc.set_focus(CONVERT_NAME);
        settle();
        leave(misc, CONVERT_NAME);
        settle();
        EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
        EXPECT_TRUE(holds_line(save_case_as("saved.vkc"), line));
        stop();
    }
}

// Regression: a symbolic constant's comment was cut to 80 characters, at
// load and when typed in its editor.
TEST_F(CaseLines, SymbolicConstantsKeepLongComments) {
    const std::string loaded(200, 'a'), typed = std::string(150, 'b') + " " + std::string(49, 'c');
    ASSERT_TRUE(start({write_case("symbols.vkc", "$Symbolic constants\n#K1 = 2.5 ! " + loaded + "\n$End data\n")}));
    Dialog& page = show_page(TAB_SYMBOLIC);
    // Edit and OK without a change, then Add with a comment typed.
    responder.answer_dialog(SYMBOLIC_EDITOR, [](Dialog& d) { click(d, OK); });
    choose(page, SYMBOLIC_LIST, 1);
    click(page, EDIT);
    settle();
    responder.answer_dialog(SYMBOLIC_EDITOR, [&typed](Dialog& d) {
        type_text(d, SYMBOL_NAME, "K2");
        type_text(d, SYMBOL_VALUE, "3.5");
        type_text(d, SYMBOL_COMMENT, typed);
        click(d, OK);
    });
    click(page, ADD);
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
    ASSERT_EQ(CASE_PARAMETERS.N_SYMBOLIC_CONSTANTS, 2);
    EXPECT_EQ(UI_CASE_ARRAYS.SYMB_COMMENTS(1), loaded);
    EXPECT_EQ(UI_CASE_ARRAYS.SYMB_COMMENTS(2), typed);
    // The page lists them whole too.
    const std::vector<std::string> rows = entries(TAB_SYMBOLIC, SYMBOLIC_LIST);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_TRUE(rows[0].ends_with("! " + loaded)) << rows[0];
    EXPECT_TRUE(rows[1].ends_with("! " + typed)) << rows[1];
    const std::string saved = save_case_as("saved.vkc");
    EXPECT_TRUE(holds_line(saved, "#K1 =  2.5E+00 ! " + loaded)) << saved;
    EXPECT_TRUE(holds_line(saved, "#K2 =  3.5E+00 ! " + typed)) << saved;
}

// A refused case, opened at start and from the File menu after another
// case: the pages show the empty case and a save writes it.
class RefusedCase : public CaseLines {
protected:
    // Names that only the refused case holds.
    static constexpr const char* REFUSED =
        "$Chemical reactions\nRE1: ALPHA = BETA ; A=1.0\n$Concentrations\nCON(ALPHA)=1.0\n"
        "$Integration\nTEND=5.0\n$Isotopes\nNR1: XENON = CESIUM ; k=1.0\nGG(ALPHA)=x\n$End data\n";
    // Nothing of the refused case is on its pages.
    void expect_nothing_shown() {
        for (const auto& [section, id] : {std::pair{TAB_REACTIONS, 1012}, {TAB_CONCENTRATIONS, 1017},
                                          {TAB_ISOTOPES, NR_LIST}, {TAB_ISOTOPES, GIS_LIST}}) {
            for (const std::string& row : entries(section, id)) {
                EXPECT_EQ(row.find("ALPHA"), std::string::npos) << row;
                EXPECT_EQ(row.find("XENON"), std::string::npos) << row;
            }
        }
        const CaseParameters& P = CASE_PARAMETERS;
        EXPECT_EQ(P.N_REACTIONS + P.N_START_CONCENTRATIONS + P.N_NUCLEAR_REACTIONS + P.N_ISOTOPES, 0);
    }
    // A symbolic constant added through its editor: a change that makes
    // the case one to save.
    void add_constant() {
        responder.answer_dialog(SYMBOLIC_EDITOR, [](Dialog& d) {
            type_text(d, SYMBOL_NAME, "KNEW");
            type_text(d, SYMBOL_VALUE, "1.0");
            click(d, OK);
        });
        click(show_page(TAB_SYMBOLIC), ADD);
        settle();
    }
    // The empty case that a start with nothing to open shows, with the
    // constant added, as a save writes it.
    std::string empty_case() {
        EXPECT_TRUE(start());
        add_constant();
        const std::string saved = save_case_as("empty.vkc");
        stop();
        responder.boxes.clear();
        return saved;
    }
    // After the refusal: nothing of the refused case on the pages, and a
    // save after a change writes the empty case with that change.
    void expect_empty_case(const std::string& empty) {
        expect_nothing_shown();
        add_constant();
        responder.boxes.clear();
        EXPECT_EQ(save_case_as("saved.vkc"), empty);
        EXPECT_EQ(box_texts(), std::vector<std::string>{});
    }
};

// Regression: a case refused at start ("An empty (default) case is loaded")
// still listed its reactions, concentrations and nuclear reactions, and a
// save wrote its settings without its reactions.
TEST_F(RefusedCase, AtStartLeavesTheEmptyCase) {
    const std::string empty = empty_case();
    ASSERT_TRUE(start({write_case("refused.vkc", REFUSED)}));
    const std::vector<std::string> said = box_texts();
    EXPECT_NE(std::find(said.begin(), said.end(),
                        "An empty (default) case is loaded - fill in data or load an existing case file"),
              said.end());
    expect_empty_case(empty);
}

TEST_F(RefusedCase, FromTheFileMenuLeavesTheEmptyCase) {
    const std::string empty = empty_case();
    ASSERT_TRUE(start({write_case("good.vkc", "$Chemical reactions\nRE1: OH + OH = H2O2 ; A=5.5E9\n$End data\n")}));
    const std::string refused = write_case("refused.vkc", REFUSED);
    load_case(refused);
    for (const std::string& row : entries(TAB_REACTIONS, 1012)) EXPECT_EQ(row.find("H2O2"), std::string::npos) << row;
    // The empty case is not the refused file's: a save of it must not
    // write over the file the user still has to mend.
    EXPECT_EQ(main_window().get_text(1006).value_or(""), "Untitled");
    // The Text Output page still names what it shows: the refused lines.
    EXPECT_NE(read_file(PATHS.SHOWN_RESULT_FILE).find("GG(ALPHA)=x"), std::string::npos) << PATHS.SHOWN_RESULT_FILE;
    expect_empty_case(empty);
    EXPECT_EQ(read_file(refused), REFUSED);
}

// Regression: a comment on an isotope yield made the load fail with
// "ISOTOPE ERROR: INVALID NUMBER".
TEST_F(CaseLines, IsotopeYieldWithACommentLoads) {
    ASSERT_TRUE(start({write_case("yield.vkc", "$Chemical reactions\nRE1: OH + OH = H2O2 ; A=5.5E9\n$Isotopes\n"
                                               "NR1: CO60 = NI60 ; k=4.17E-9\nGG(OH)=0.7 ! a note\n$End data\n")}));
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
    EXPECT_TRUE(CASE_FLAGS.CASE_PRESENT);
    EXPECT_TRUE(holds_line(save_case_as("saved.vkc"), "GG(OH)=0.7 ! a note"));
}

// The line of TEXT that begins with KEY; empty when none does.
std::string line_of(const std::string& text, const std::string& key) {
    for (const std::string& line : lines_of(text))
        if (line.rfind(key, 0) == 0) return line;
    return {};
}

// Regression: a value typed with more digits than its line had when read
// left its comment less room, and the save cut the comment's end without a
// word. The value is written whole, and the save says by how much the
// comment of which line was shortened.
TEST_F(CaseLines, ACommentWithoutRoomBesideATypedValueIsShortenedAndTold) {
    constexpr int FINAL_TIME = 1027;
    // "TEND=1.0E+00 ! " and the comment fill a case line.
    const std::string comment = std::string(999, 'c') + "ENDOFNOTE";
    const std::string read = "TEND=1.0E+00 ! " + comment;
    ASSERT_EQ(read.size(), 1023u);
    ASSERT_TRUE(start({write_case("long.vkc", "$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\nCON(A)=1.0E-3\n"
                                              "$Integration\n" + read + "\n$End data\n")}));
    responder.boxes.clear();
    show_every_page();
    EXPECT_EQ(line_of(save_case_as("unchanged.vkc"), "TEND="), read);
    EXPECT_EQ(box_texts(), std::vector<std::string>{});

    type_text(show_page(TAB_INTEGRATION), FINAL_TIME, "1.2345678901234567");
    show_every_page();
    const std::string written = line_of(save_case_as("typed.vkc"), "TEND=");
    const std::string value = written.substr(0, written.find(" ! "));
    EXPECT_EQ(case_setting(written, "TEND="), 1.2345678901234567);
    EXPECT_EQ(written.size(), 1023u);
    EXPECT_EQ(written, value + " ! " + comment.substr(0, 1023 - value.size() - 3));
    const size_t shortened = value.size() + 3 + comment.size() - 1023;
    EXPECT_EQ(box_texts(), std::vector<std::string>{"The comment of the line " + value + " is shortened by " +
                                                    std::to_string(shortened) +
                                                    " characters: a line of a case file holds at most 1023 "
                                                    "characters"});
}

}  // namespace
}  // namespace velkaspor::testing
