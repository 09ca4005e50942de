// A load keeps every line of the file, or names what it leaves out: a line
// out of place loses none of the lines before it, a pulse train without
// pulses, the comments around the blocks and the text after the data come
// back from an unchanged save, a flag given a value is refused as the
// engine refuses it.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../runs/run_waiting.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_file.h"
#include "casemodel/reader_work.h"
#include "program_fixture.h"

namespace velkaspor::testing {
namespace {

constexpr int LOAD_CASE = 30002, NEW_CASE = 30022, ANALYZE = 1013, RELATIVE_ACCURACY = 1024, BALANCE_WARNING = 178;

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// TEXT with LINE put after its line that begins with AFTER.
std::string with_line_after(const std::string& text, const std::string& after, const std::string& line) {
    std::string out;
    for (const std::string& l : lines_of(text)) {
        out += l + "\n";
        if (l.rfind(after, 0) == 0) out += line + "\n";
    }
    return out;
}

// The lines of TEXT that begin with KEY.
int lines_beginning(const std::string& text, const std::string& key) {
    const std::vector<std::string> lines = lines_of(text);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&key](const std::string& l) { return l.rfind(key, 0) == 0; }));
}

bool holds_line(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = lines_of(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class WholeLoad : public ProgramFixture {
protected:
    void load_case(const std::string& path) {
        responder.answer_file(path);
        click(main_window(), LOAD_CASE);
        settle();
    }
    // velkaspor-run on case file C: its exit status; REPORT gets its report.
    int engine_run(const std::string& c, std::string& report) {
        const int status = std::system((std::string(VELKASPOR_RUN) + " " + c + " >/dev/null 2>&1").c_str());
        const std::filesystem::path res = std::filesystem::path(c).replace_extension(".res");
        report = read_file(res);
        std::filesystem::remove(res);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// Fault guarded: a list of a kind met again after a line out of place
// replaced the first list: the pulse-train example with "PE99: ZZZ" after
// RE36 loaded with 5 of its 41 reactions, unmarked, and Save case as wrote
// 5. Every line is kept now, each list out of place is named at its first
// line, and the file itself, which the engine refuses, is what an analysis
// of the unchanged case runs: the desktop runs nothing else.
TEST_F(WholeLoad, ALineOutOfPlaceLosesNoLineBeforeIt) {
    struct Row {
        const char* after;
        const char* line;
        std::vector<std::string> warnings;
        int reactions, yields, expressions;
        const char* engine_error;
    };
    const Row rows[] = {
        {"RE36:", "PE99: ZZZ",
         {"Misplaced Plot expression at\rPE99:ZZZ", "Misplaced Reaction at\rRE37:O3[-]=O[-]+O2;A=3.3E3"}, 41, 8, 4,
         "UNDEFINED OR MISPLACED COMMAND:"},
        {"G(H2)=", "PE99: ZZZ", {"Misplaced Plot expression at\rPE99:ZZZ", "Misplaced G-value at\rG(H2O2)=0.7"}, 41,
         8, 4, "UNDEFINED OR MISPLACED COMMAND:"},
        {"PE2:", "G(O2)=0.1", {"Misplaced G-value at\rG(O2)=0.1", "Misplaced Plot expression at\rPE3:O2"}, 41, 9, 3,
         "ILLEGAL COMMAND OR GUI EXTENSION:"},
    };
    ASSERT_TRUE(start());
    const std::string example = read_file(std::filesystem::path(VELKASPOR_EXAMPLES) / "water_pulse_train.vkc");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line + std::string(" after ") + r.after);
        const std::string text = with_line_after(example, r.after, r.line);
        const std::string c = write_case("train.vkc", text);
        responder.boxes.clear();
        load_case(c);
        ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, c);
        EXPECT_EQ(box_texts(), r.warnings);
        EXPECT_EQ(CASE_PARAMETERS.N_REACTIONS, r.reactions);
        EXPECT_EQ(LOAD_STATE.DROPPED, std::vector<std::string>{});

        const std::string saved = save_case_as("saved.vkc");
        EXPECT_EQ(lines_beginning(saved, "RE"), r.reactions);
        EXPECT_EQ(lines_beginning(saved, "G("), r.yields);
        EXPECT_EQ(lines_beginning(saved, "PE"), r.expressions);

        // The engine refuses the line where it stands; an analysis of the
        // case as loaded runs the file, and is refused alike.
        std::string report;
        EXPECT_EQ(engine_run(c, report), 1);
        EXPECT_TRUE(has(report, r.engine_error)) << report;
        load_case(c);
        reset_run_records();
        // Through the balance warning of a case that declares itself
        // unbalanced (water is a species).
        responder.answer_dialog(BALANCE_WARNING, [](Dialog& d) { click(d, 1); });
        click(main_window(), ANALYZE);
        wait_for_run_end();
        settle();
        EXPECT_TRUE(RUN_ERROR.load()) << ::testing::PrintToString(box_texts()) << log();
        EXPECT_TRUE(has(read_file(folder / "train.res"), r.engine_error));
        EXPECT_EQ(read_file(c), text);
    }
}

// Fault guarded: a save left out TTRAIN, with its comment, when the case
// has no pulses; the engine prints after the train all the same, so the
// run copy of an edited case printed at other times than its file.
TEST_F(WholeLoad, APulseTrainWithoutPulsesIsSaved) {
    const std::string c = write_case("train.vkc", "$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\nCON(A)=1.0E-3\n"
                                                  "$Integration\nTEND=8.0\n$Output control\nPRINTS=8\n$Irradiation\n"
                                                  "TTRAIN=4.0 ! prints after it\n$End data\n");
    ASSERT_TRUE(start({c}));
    show_every_page();
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_TRUE(holds_line(save_case_as("saved.vkc"), "TTRAIN=4.0E+00 ! prints after it"));
    // Edited, the case runs from its copy: it prints where the file does.
    load_case(c);
    type_text(show_page(TAB_INTEGRATION), RELATIVE_ACCURACY, "1.0E-6");
    settle();
    reset_run_records();
    click(main_window(), ANALYZE);
    wait_for_run_end();
    settle();
    const std::string report = read_file(folder / "train.res");
    ASSERT_TRUE(RUN_RESULT.load()) << RUN_ERROR.load() << read_file(folder / "train.tmp") << report << log() << ::testing::PrintToString(box_texts());
    EXPECT_TRUE(has(report, "  4.5000E+00")) << report;
    EXPECT_FALSE(has(report, "  1.0000E+00")) << report;
}

// Fault guarded: an unchanged load and save lost without a word the comment
// lines before the first block, the text after "$End data" and the comment
// on a block's header, and wrote a gas constant of single precision
// (8.3144721984863281) as the standard one the page shows (8.314472). A "!"
// line before the first block is refused by a run, and by the load.
TEST_F(WholeLoad, AnUnchangedSaveGivesBackWhatTheFileHeld) {
    const std::string text =
        "* written by hand\n  * checked twice\n\n$Identification ! the title block\n A decay\n"
        "$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\nCON(A)=1.0E-3\n$Integration ! times in s\n"
        "TEND=10.0\n$Miscellaneous\nR=8.3144721984863281E+00\n$End data ! no more data\nNotes after the data:\n"
        "  the rate is a guess\n";
    const std::string c = write_case("c.vkc", text);
    ASSERT_TRUE(start({c}));
    show_every_page();
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(LOAD_STATE.DROPPED, std::vector<std::string>{});
    const std::string saved = save_case_as("saved.vkc");
    const std::vector<std::string> lines = lines_of(saved);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "* written by hand");
    EXPECT_EQ(lines[1], "  * checked twice");
    EXPECT_TRUE(holds_line(saved, "$Identification ! the title block")) << saved;
    EXPECT_TRUE(holds_line(saved, "$Integration ! times in s")) << saved;
    EXPECT_EQ(case_setting(saved, "R="), 8.3144721984863281) << saved;
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"$End data ! no more data", "Notes after the data:", "  the rate is a guess"}));
    // Saved again from its own save, the case is the same, byte for byte.
    load_case((folder / "saved.vkc").string());
    EXPECT_EQ(save_case_as("again.vkc"), saved);
}

// Fault guarded: isotope yields the reader refuses (a species the case does
// not know), of a case kept with its listed errors, were named in the log
// only: the case was not marked changed, and a save dropped them without a
// word.
TEST_F(WholeLoad, RefusedIsotopeYieldsAreNamedAsWhatASaveDrops) {
    const std::string text = "$Chemical reactions\nRE1: OH + OH = H2O2 ; A=5.5E9\n$Isotopes\n"
                             "NR1: CO60 = NI60 ; k=4.17E-9\nGG(OH)=0.7\nGG(XY)=1.5 ! not in the case\nGB(OH)=x\n"
                             "$End data\n";
    const std::string c = write_case("yield.vkc", text);
    ASSERT_TRUE(start({c}));
    ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, c);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    const std::vector<std::string> named = {"the isotope yield GG(XY)=1.5 (a species the case does not know)",
                                            "the isotope yield GB(OH)=x (not a number)"};
    EXPECT_EQ(LOAD_STATE.DROPPED, named);
    expect_question_naming(c, named);
    EXPECT_EQ(read_file(c), text);
}

// Fault guarded: a comment line between two items or two settings was
// passed over by the reader, and the next save lost it without a word. The
// check of the load names it, in the log and in the save question, and the
// case counts as changed; a case whose lines come back in the writer's own
// form (letter case, blanks, spelling of numbers) loads unchanged.
TEST_F(WholeLoad, WhatASaveWouldNotGiveBackIsNamedAtTheLoad) {
    const std::string text = "$Chemical reactions\nRE1:A=B;A=1.0E-2 ! first\n! of the first too\n"
                             "* between the reactions\nre2 : b = c ; a = 2.0e-3\n$Concentrations\ncon( a )=1e-3\n"
                             "$Integration\nTEND=10.0\n! between the settings\nEPS=1.0E-6\n$End data\n";
    const std::string c = write_case("c.vkc", text);
    ASSERT_TRUE(start({c}));
    ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, c);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    const std::vector<std::string> named = {
        "the comment line * between the reactions (line 4, not kept by the case)",
        "the comment line ! between the settings (line 10, not kept by the case)"};
    EXPECT_EQ(LOAD_STATE.DROPPED, named);
    EXPECT_TRUE(has(log(), "Line 4 is not kept by the case: the comment line * between the reactions")) << log();
    expect_question_naming(c, named);
    EXPECT_EQ(read_file(c), text);

    // Without those two lines, the case loads as it is.
    std::string kept = text;
    for (const std::string line : {"* between the reactions\n", "! between the settings\n"})
        kept.erase(kept.find(line), line.size());
    responder.answer_box(ANSWER_NO);
    load_case(write_case("kept.vkc", kept));
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(LOAD_STATE.DROPPED, std::vector<std::string>{});
}

// Fault guarded: a flag given a value ("DIFFEQ=1") was taken for the flag
// by the engine, which matches keywords as prefixes ("SAVE=1" wrote a save
// file named "=1"), and called an unknown setting by the desktop. Both now
// refuse it as a flag given a value; the desktop leaves it out and names it.
TEST_F(WholeLoad, AFlagGivenAValueIsRefusedByTheEngineAndTheDesktopAlike) {
    struct Row {
        const char* block;
        const char* line;
    };
    const Row rows[] = {
        {"$Output control", "DIFFEQ=1"},   {"$Output control", "MATHINFO=1"},
        {"$Output control", "SAVE=1"},     {"$Output control", "SAVE = 1"},
        {"$Miscellaneous", "UNBAL=1"},     {"$Miscellaneous", "NEGTEST=1"},
        {"$Miscellaneous", "IONIC=1"},     {"$Miscellaneous", "TABLE TIME TEMP=1"},
        {"$Isotopes", "DECAYPRINT=1"},
    };
    ASSERT_TRUE(start());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        const std::string text = std::string("$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\nCON(A)=1.0E-3\n"
                                             "$Integration\nTEND=10.0\n") +
                                 r.block + "\n" + r.line + "\n$End data\n";
        const std::string c = write_case("c.vkc", text);
        std::string report;
        EXPECT_EQ(engine_run(c, report), 1);
        EXPECT_TRUE(has(report, "KEYWORD TAKES NO VALUE:")) << report;
        EXPECT_FALSE(std::filesystem::exists(folder / "=1"));
        EXPECT_FALSE(std::filesystem::exists(folder / "c.sav"));

        load_case(c);
        ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, c);
        EXPECT_TRUE(has(log(), "takes no value, in line 8: \"" + std::string(r.line) + "\"")) << log();
        EXPECT_EQ(LOAD_STATE.DROPPED, std::vector<std::string>{"the line " + std::string(r.line) +
                                                               " (a flag given a value)"});
        const CaseParameters& P = CASE_PARAMETERS;
        EXPECT_FALSE(P.DIFFEQ || P.MATHINFO || P.SAVE || P.UNBAL || P.NEGTEST || P.IONIC || P.TABLETIMETEMP ||
                     P.DECAYPRINT);
        EXPECT_EQ(read_file(c), text);
    }
    // The save file's name after a blank stays the save file's name.
    const std::string c = write_case("named.vkc", "$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\n"
                                                  "CON(A)=1.0E-3\n$Integration\nTEND=10.0\n$Output control\n"
                                                  "SAVE end.sav\n$End data\n");
    std::string report;
    EXPECT_EQ(engine_run(c, report), 0) << report;
    EXPECT_TRUE(std::filesystem::exists(folder / "end.sav"));
    load_case(c);
    EXPECT_TRUE(CASE_PARAMETERS.SAVE);
    EXPECT_TRUE(holds_line(save_case_as("saved.vkc"), "SAVE end.sav"));
}

}  // namespace
}  // namespace velkaspor::testing
