// Lines longer than a case line (1023 bytes) in a case loaded from the File
// menu: a line cut where it holds data refuses the case whole, wherever it
// stands; one cut only in its comment, and the free text of the
// identification and after the data, are kept cut at their last whole
// character, and the cut named; a line that the writer's form
// makes longer than its line in the file is cut alike, never inside a
// character, and named at the load.
#include <QByteArray>
#include <QString>

#include <filesystem>
#include <string>
#include <vector>

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/reader_work.h"
#include "program_fixture.h"
#include "shell/shell_state.h"

namespace velkaspor::testing {
namespace {

constexpr int LOAD_CASE = 30002, NEW_CASE = 30022, CASE_PATH = 1006;

const std::string E = "\xc3\xa9";  // é, two bytes

std::string repeated(const std::string& piece, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += piece;
    return s;
}

// PREFIX and as many é as a case line of 1023 bytes holds after it.
std::string filled(const std::string& prefix) { return prefix + repeated(E, (1023 - prefix.size()) / 2); }

bool valid_utf8(const std::string& text) {
    return QString::fromUtf8(QByteArray::fromStdString(text)).toUtf8().toStdString() == text;
}

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

const std::string REACTIONS = "$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\nCON(A)=1.0E-3\n";

class LongLines : public ProgramFixture {
protected:
    void load_case(const std::string& path) {
        responder.answer_file(path);
        click(main_window(), LOAD_CASE);
        settle();
    }
    // Save case as into NAME, answering Yes to the question that names
    // what the save drops; the text written.
    std::string save_dropping(const std::string& name) {
        responder.boxes.clear();
        responder.answer_box(ANSWER_YES);
        const std::string saved = save_case_as(name);
        const std::vector<std::string> boxes = box_texts();
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(!boxes.empty() && has(boxes[0], "Saving it drops what could not be read: "));
        return saved;
    }
    // Every line of TEXT is a case line: whole characters within 1023 bytes.
    static void expect_case_lines(const std::string& text) {
        EXPECT_TRUE(valid_utf8(text));
        for (const std::string& line : lines_of(text)) EXPECT_LE(line.size(), 1023u) << line.substr(0, 40);
    }
};

// Fault guarded: reading stopped at a line longer than a case line, and a
// case with another error kept what was read before it under "All the
// useable data are loaded": a save dropped every line after it (PRINTS,
// SAVE, MATHINFO, UNBAL; TOTALDOSE, NRR, RADTIME, the plot command...)
// without a word. A line cut where it holds data refuses the case now
// wherever it stands, as when the long line is its only fault (and as a run
// refuses it): the empty case, untitled.
TEST_F(LongLines, ALineCutThroughItsDataRefusesTheCase) {
    const std::string blanks(1100, ' ');
    struct Row {
        const char* where;
        std::string text;
        std::string long_line;
    };
    const Row rows[] = {
        {"a setting, after a line another error", REACTIONS + "$Integration\nTEND=10.0\nFOO=1\nHMAX=1.0" + blanks +
                                                     "E-3 ! the step\n$Output control\nPRINTS=5\nSAVE\nMATHINFO\n"
                                                     "$Graphics\nPE1: A\n$Miscellaneous\nUNBAL\n$End data\n",
         "HMAX=1.0" + blanks + "E-3 ! the step"},
        {"the first yield line of its list",
         REACTIONS + "$Output control\nRADPRS=2\nPRINTS=5\n$Irradiation\nG(B)=0.45" + blanks +
             "E-1\nTOTALDOSE=5.0\nNRR=1\nRADTIME=1.0E-6\n$Graphics\nPE1: A\nPLOT(TIME;PE1)\n$Miscellaneous\n"
             "TEMP=300\nUNBAL\n$End data\n",
         "G(B)=0.45" + blanks + "E-1"},
        {"a reaction under another",
         "$Chemical reactions\nRE1:A=B;A=1.0E-2\nRE2:B=C;A=1.0" + blanks + "E-2\n$Integration\nTEND=10.0\n$End data\n",
         "RE2:B=C;A=1.0" + blanks + "E-2"},
        {"a table line",
         REACTIONS + "$Integration\nTEND=10.0\n$Tabular data\nTABLE TEMP RE1\n280 1.0" + blanks + "5\n300 2.0\n$End data\n",
         "280 1.0" + blanks + "5"},
    };
    const std::string good = write_case("good.vkc", "$Chemical reactions\nRE1: OH + OH = H2O2 ; A=5.5E9\n$End data\n");
    ASSERT_TRUE(start({good}));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.where);
        load_case(good);
        ASSERT_EQ(CASE_PARAMETERS.N_REACTIONS, 1);
        const std::string c = write_case("long.vkc", r.text);
        responder.boxes.clear();
        load_case(c);
        const std::string shown = r.long_line.substr(0, whole_characters(r.long_line, 66)) + "...";
        const std::vector<std::string> boxes = box_texts();
        ASSERT_GE(boxes.size(), 2u);
        EXPECT_EQ(boxes[boxes.size() - 2], "Input line too long:\r" + shown);
        EXPECT_EQ(boxes.back(), "Error in input: Input line too long\r" + shown + "\rCheck the whole case");
        for (const std::string& box : boxes) EXPECT_FALSE(has(box, "useable")) << box;
        // Nothing of either case stays: the empty case, under no file's name.
        EXPECT_EQ(main_window().get_text(CASE_PATH).value_or(""), "Untitled");
        EXPECT_EQ(CASE_PARAMETERS.N_REACTIONS, 0);
        EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
        EXPECT_EQ(LOAD_STATE.DROPPED, std::vector<std::string>{});
        EXPECT_EQ(read_file(c), r.text);
    }
}

// Fault guarded: a line longer than a case line whose cut falls only in its
// comment refused the whole case ("Input line too long"), which the engine
// runs. The case is loaded: the line keeps its data and its comment up to
// the last whole character within a case line, and the cut is named at the
// load, by the save question and by Save case as.
TEST_F(LongLines, ALineCutOnlyInItsCommentIsLoadedWithTheCutNamed) {
    const std::string x(1100, 'x');
    struct Row {
        const char* where;
        std::string text;
        int line;  // the line cut
    };
    const Row rows[] = {
        {"a setting's comment", REACTIONS + "$Integration\nTEND=10.0\nHMAX=1.0E+00 ! " + x +
                                     "\n$Output control\nPRINTS=5\nSAVE\nMATHINFO\n$Graphics\nPE1: A\n$End data\n",
         7},
        {"the first yield line of its list, in two-byte characters",
         REACTIONS + "$Irradiation\nG(B)=0.45 ! " + repeated(E, 628) + "\nTOTALDOSE=5.0\nNRR=1\nRADTIME=1.0E-6\n$End data\n",
         6},
        {"a comment line under a reaction", "$Chemical reactions\nRE1:A=B;A=1.0E-2\n! " + x + "\nRE2:B=C;A=1.0\n"
                                             "$Concentrations\nCON(A)=1.0E-3\n$End data\n",
         3},
        {"a comment line under a block header, in two-byte characters",
         REACTIONS + "$Integration\n!" + repeated(E, 600) + "\nTEND=10.0\n$End data\n", 6},
        {"a table line", REACTIONS + "$Integration\nTEND=10.0\n$Tabular data\nTABLE TEMP RE1\n280 1.0 ! " + x +
                             "\n300 2.0\n$End data\n",
         9},
        {"a comment line before the first block", "* " + x + "\n" + REACTIONS + "$End data\n", 1},
        {"a line of blanks with its comment beyond the cut",
         "$Chemical reactions\nRE1:A=B;A=1.0E-2\n" + std::string(1030, ' ') + "* a comment\n$Concentrations\n"
         "CON(A)=1.0E-3\n$End data\n",
         3},
    };
    ASSERT_TRUE(start());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.where);
        const std::string c = write_case("long.vkc", r.text);
        responder.boxes.clear();
        load_case(c);
        const std::string named =
            "the end of the comment of line " + std::to_string(r.line) + " (beyond 1023 characters)";
        EXPECT_EQ(box_texts(), std::vector<std::string>{"The case keeps these lines cut at 1023 characters, and a "
                                                        "save writes them so:\r" + named + "\rSee the log-file"});
        ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, c);
        EXPECT_GE(CASE_PARAMETERS.N_REACTIONS, 1);
        EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
        ASSERT_FALSE(LOAD_STATE.DROPPED.empty());
        EXPECT_EQ(LOAD_STATE.DROPPED[0], named);

        const std::string saved = save_dropping("saved.vkc");
        expect_case_lines(saved);
        responder.boxes.clear();
        load_case((folder / "saved.vkc").string());
        EXPECT_EQ(box_texts(), std::vector<std::string>{});
        EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
        EXPECT_EQ(save_case_as("again.vkc"), saved);
        EXPECT_EQ(read_file(c), r.text);
    }
}

// Fault guarded: an identification line longer than a case line loaded
// unchanged and without a word, and a save wrote it cut to 1023 bytes, in
// the middle of a two-byte character. The line is kept up to its last
// whole character; the cut is named at the load (in a box and the log,
// where before only the changed mark showed it), by the save question and
// by Save case as; the saved case loads back unchanged.
TEST_F(LongLines, FreeTextLongerThanACaseLineIsCutAtAWholeCharacterAndNamed) {
    struct Row {
        const char* what;
        std::string before, line, after;
        std::string named;
    };
    const std::string ident = "$Identification\n", data = REACTIONS + "$End data\n";
    const Row rows[] = {
        {"an identification line", ident, "Title " + std::string(1024, 't'), "\n" + data,
         "the end of line 2 of the identification (beyond 1023 characters)"},
        {"an identification line of two-byte characters", ident, repeated(E, 628), "\n" + data,
         "the end of line 2 of the identification (beyond 1023 characters)"},
        {"a line after the data, of two-byte characters", data + "Notes:\n", repeated(E, 600), "\n",
         "the end of line 7 after $End data (beyond 1023 characters)"},
    };
    ASSERT_TRUE(start());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string c = write_case("long.vkc", r.before + r.line + r.after);
        responder.boxes.clear();
        load_case(c);
        // Named at the load, as the reader's other corrections: in a box and the log.
        EXPECT_EQ(box_texts(), std::vector<std::string>{"The case keeps these lines cut at 1023 characters, and a "
                                                        "save writes them so:\r" + r.named + "\rSee the log-file"});
        EXPECT_TRUE(has(log(), " characters: the case keeps the first 1023, cut at a whole character")) << log();
        ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, c);
        EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
        EXPECT_EQ(LOAD_STATE.DROPPED, std::vector<std::string>{r.named});
        expect_question_naming(c, {r.named});

        const std::string saved = save_dropping("saved.vkc");
        expect_case_lines(saved);
        const std::string kept = cut_line(r.line);
        EXPECT_GE(kept.size(), 1022u);
        EXPECT_TRUE(has(saved, "\n" + kept + "\n")) << saved.substr(0, 200);

        responder.boxes.clear();
        load_case((folder / "saved.vkc").string());
        EXPECT_EQ(box_texts(), std::vector<std::string>{});
        EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
        EXPECT_EQ(LOAD_STATE.DROPPED, std::vector<std::string>{});
        EXPECT_EQ(save_case_as("again.vkc"), saved);
    }
}

// Fault guarded: a line the writer gives back longer than it was read (a
// yield line with the comment line under it, " ! " or " = " written for
// "!" or "=") was cut inside a two-byte character, so that the saved file
// was no longer UTF-8, or written whole beyond a case line, so that the
// saved case was refused. The line is cut at its last whole character, and
// the comment it loses is named at the load.
TEST_F(LongLines, ALineTheWriterLengthensIsCutAtAWholeCharacter) {
    struct Row {
        const char* what;
        std::string text;
    };
    const std::string tail = "$Integration\nTEND=10.0\n";
    const Row rows[] = {
        {"a yield line and its comment line",
         REACTIONS + tail + "$Irradiation\nG(B)=0.5\n" + filled("!") + "\nTOTALDOSE=5.0\n$End data\n"},
        {"a data file line", REACTIONS + tail + "$Graphics\nPE1: A\n" + filled("DF1:\"a.csv\"!") + "\n$End data\n"},
        {"a refreshable parameter", REACTIONS + tail + "$Refreshable parameters\n" + filled("<KD=3!") + "\n$End data\n"},
        {"a block header", REACTIONS + tail + filled("$Output control!") + "\nPRINTS=5\n$End data\n"},
    };
    write_case("a.csv", "t a\n0 1\n1 2\n");
    ASSERT_TRUE(start());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        expect_case_lines(r.text);
        const std::string c = write_case("long.vkc", r.text);
        responder.boxes.clear();
        load_case(c);
        ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, c);
        EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
        ASSERT_EQ(LOAD_STATE.DROPPED.size(), 1u);
        EXPECT_TRUE(LOAD_STATE.DROPPED[0].starts_with("the comment")) << LOAD_STATE.DROPPED[0].substr(0, 60);

        const std::string saved = save_dropping("saved.vkc");
        expect_case_lines(saved);
        responder.boxes.clear();
        load_case((folder / "saved.vkc").string());
        EXPECT_EQ(box_texts(), std::vector<std::string>{});
        EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, (folder / "saved.vkc").string());
        EXPECT_EQ(save_case_as("again.vkc"), saved);
    }
}

}  // namespace
}  // namespace velkaspor::testing
