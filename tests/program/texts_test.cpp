// The texts of the program on paper and in an editor: the report of a run,
// the log and the case printed (to PDF, as a printer would), with a header
// and page numbers on every page and form feeds starting pages; the case
// edited as text in the program's own editor and in the user's editor,
// then loaded again; the editors and fonts offered being those of this
// machine; Enter pressing a dialog's default button.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include <QComboBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "../runs/run_waiting.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "program_fixture.h"
#include "shell/fonts.h"
#include "shell/status_toolbar.h"
#include "shell/text_viewer.h"

namespace velkaspor::testing {
namespace {

constexpr int PRINT = 30018, SHOW_REPORT = 1149, SHOW_LOG = 1146, SHOW_CASE = 30008,
              EDIT_TEXT = 1039;
constexpr int ANALYZE = 1013, SELECT_EDITOR = 30020, PAGE_SETUP = 30021;
constexpr int TEXT_EDITOR = 120, TEXT_FIELD = 1086, OK = 1, CANCEL = 2;
constexpr int EDITOR_DIALOG = 135, INTERNAL = 1191, EXTERNAL = 1192, EDITOR_LIST = 1194;

// Blanks squeezed to one and cut from both ends: the PDF's text does not
// keep the width of a run of blanks.
std::string squeezed(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '\t') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The text of each page of a PDF file, each page as squeezed non-blank lines.
std::vector<std::vector<std::string>> pdf_pages(const std::filesystem::path& pdf) {
    // Laid out as printed: the header's title and page number on one line.
    const std::string text = command_output("pdftotext -layout '" + pdf.string() + "' -");
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    auto flush = [&] {
        const std::string s = squeezed(line);
        if (!s.empty()) pages.back().push_back(s);
        line.clear();
    };
    for (char c : text) {
        if (c == '\f') {
            flush();
            pages.emplace_back();
        } else if (c == '\n') {
            flush();
        } else {
            line += c;
        }
    }
    flush();
    if (pages.back().empty()) pages.pop_back();
    return pages;
}

// The lines a printout of FILE must show, in order: each non-blank line,
// the pieces of a line with form feeds each on their own.
std::vector<std::string> printed_lines(const std::string& file) {
    std::vector<std::string> lines;
    for (const std::string& l : lines_of(read_file(file))) {
        std::stringstream pieces(l);
        std::string piece;
        while (std::getline(pieces, piece, '\f')) {
            std::string expanded;  // tabs become blanks on paper
            for (char c : piece) expanded += c == '\t' ? ' ' : c;
            if (!squeezed(expanded).empty()) lines.push_back(squeezed(expanded));
        }
    }
    return lines;
}

class TextsTest : public ProgramFixture {
  protected:
    // Prints the shown text into a PDF file; its pages.
    std::vector<std::vector<std::string>> print(const std::string& name) {
        const std::filesystem::path pdf = folder / name;
        responder.answer_printer(pdf.string());
        click(main_window(), PRINT);
        settle();
        EXPECT_TRUE(std::filesystem::exists(pdf)) << name;
        if (const char* keep = std::getenv("VELKASPOR_KEEP_PDF"))
            std::filesystem::copy_file(pdf, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        return pdf_pages(pdf);
    }

    // Every page starts with TITLE and "page k"; the lines below the headers
    // are the lines of FILE, in order.
    void expect_printout(const std::vector<std::vector<std::string>>& pages,
                         const std::string& title, const std::string& file) {
        ASSERT_FALSE(pages.empty());
        std::vector<std::string> body;
        const std::string whole = squeezed(title);
        for (size_t k = 0; k < pages.size(); ++k) {
            const std::vector<std::string>& page = pages[k];
            ASSERT_FALSE(page.empty()) << "page " << k + 1;
            const std::string number = " page " + std::to_string(k + 1);
            const std::string& header = page[0];
            ASSERT_GT(header.size(), number.size());
            EXPECT_EQ(header.substr(header.size() - number.size()), number);
            // A title too long for the line is cut in its middle.
            const std::string shown = header.substr(0, header.size() - number.size());
            const size_t dots = shown.find("...");
            if (dots == std::string::npos) {
                EXPECT_EQ(shown, whole);
            } else {
                const std::string head = shown.substr(0, dots), tail = shown.substr(dots + 3);
                EXPECT_EQ(whole.substr(0, head.size()), head);
                EXPECT_EQ(whole.substr(whole.size() - tail.size()), tail);
            }
            body.insert(body.end(), page.begin() + 1, page.end());
        }
        EXPECT_EQ(body, printed_lines(file));
    }

    std::string shown_text() { return DLG(TEXT_OUTPUT_PAGE).get_text(REPORT_FIELD).value_or(""); }

    std::vector<std::string> box_texts() const {
        std::vector<std::string> texts;
        for (const auto& b : responder.boxes) texts.push_back(b.text);
        return texts;
    }

    // A small program in the test's folder that stands for an editor.
    std::string editor_script(const std::string& name, const std::string& body) {
        const std::filesystem::path p = folder / "bin" / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
        ::chmod(p.c_str(), 0755);
        return p.string();
    }
};

TEST_F(TextsTest, TheReportOfARunTheLogAndTheCasePrintWithHeadersAndPageNumbers) {
    const std::string path = example("compare_data.vkc");
    reset_run_records();
    ASSERT_TRUE(start({path}));

    // The report of a run: several pages, each with its header.
    click(main_window(), ANALYZE);
    wait_for_run_end();
    settle();
    ASSERT_TRUE(std::filesystem::exists(PATHS.REPORT_FILE_PATH)) << log();
    click(main_window(), SHOW_REPORT);
    settle();
    const std::string report = PATHS.REPORT_FILE_PATH;
    const auto report_pages = print("report.pdf");
    EXPECT_GE(report_pages.size(), 2u);
    expect_printout(report_pages, "Calculation report: " + report, report);

    // The log, whose newest lines are at its end.
    click(main_window(), SHOW_LOG);
    settle();
    const std::string log_path = PATHS.SHOWN_RESULT_FILE;
    expect_printout(print("log.pdf"), "Log file: " + log_path, log_path);
    // The case as it stands in its file.
    click(main_window(), SHOW_CASE);
    settle();
    expect_printout(print("case.pdf"), "Case file: " + path, path);
    EXPECT_EQ(responder.printer_requests, 3);
    EXPECT_TRUE(responder.boxes.empty()) << box_texts().front();
}

// Fault guarded: after Analyze of a changed case, "Show original Case file"
// showed and printed the run copy NAME.tmp, the changed case, under the
// title of the original; it shows the user's case as stored.
TEST_F(TextsTest, TheOriginalCaseFileIsTheUsersCaseAfterAChangedCaseRan) {
    const std::string path = example("compare_data.vkc");
    ASSERT_TRUE(start({path}));
    Dialog& output = show_page(TAB_OUTPUT_CONTROL);
    type_text(output, 1067, "7");  // the number of prints: the case is changed
    leave(output, 1067);
    click(main_window(), ANALYZE);
    wait_for_run_end();
    settle();
    ASSERT_TRUE(std::filesystem::exists(folder / "compare_data.tmp")) << "the changed case ran as its copy";
    click(main_window(), SHOW_CASE);
    settle();
    EXPECT_NE(shown_text().find("PRINTS=6"), std::string::npos);
    EXPECT_EQ(shown_text().find("PRINTS=7"), std::string::npos);
    expect_printout(print("original.pdf"), "Case file: " + path, path);
    // Saving still writes the change into the user's file.
    EXPECT_TRUE(case_unsaved());
}

// Fault guarded: a line with a form feed printed only the text after it.
TEST_F(TextsTest, AFormFeedEndsThePageAfterTheTextBeforeIt) {
    const std::string path = example("water_single_pulse.vkc");
    ASSERT_TRUE(start({path}));
    // A report with form feeds at the start, inside and at the end of lines.
    std::string report = "\fFIRST PAGE\nbefore\fafter\n";
    for (int i = 1; i <= 150; ++i) report += "line " + std::to_string(i) + "\tcolumn\n";
    report += "last line\f\nclosing\n";
    const std::string report_path = write_case("water_single_pulse.res", report);
    click(main_window(), SHOW_REPORT);
    settle();
    const auto pages = print("ff.pdf");
    const std::string title = "Calculation report: " + report_path;
    expect_printout(pages, title, report_path);
    ASSERT_GE(pages.size(), 4u);
    EXPECT_EQ(pages[0].back(), "before");
    EXPECT_NE(std::find(pages[1].begin(), pages[1].end(), "after"), pages[1].end());
    EXPECT_EQ(pages[pages.size() - 2].back(), "last line");
    EXPECT_EQ(pages.back().back(), "closing");
}

// Guards: the printer dialog made its PDF file's name from the caption
// ("Velkaspor output file: .../case.pdf is not writable").
TEST_F(TextsTest, AReportPrintsToAPdfFileOfItsOwnNameBesideIt) {
    const std::string path = example("water_single_pulse.vkc");
    ASSERT_TRUE(start({path}));
    const std::string report_path = write_case("water_single_pulse.res", "REPORT LINE\n");
    click(main_window(), SHOW_REPORT);
    settle();
    responder.print_to_proposed_file();
    click(main_window(), PRINT);
    settle();
    const std::string pdf = (folder / "water_single_pulse.pdf").string();
    EXPECT_EQ(responder.printer_proposals, std::vector<std::string>{pdf});
    ASSERT_TRUE(std::filesystem::exists(pdf)) << ::testing::PrintToString(box_texts());
    EXPECT_TRUE(responder.boxes.empty()) << ::testing::PrintToString(box_texts());
    // The page header keeps the caption.
    expect_printout(pdf_pages(pdf), "Calculation report: " + report_path, report_path);
}

// Fault guarded: the copy of a shown report (Ctrl+S) and the copy of a
// changed case handed to the user's editor were written into an existing
// "NAME.part": through a link there a file of the user's elsewhere was
// overwritten and NAME became a link to it; a FIFO there was removed and
// the copy failed without a cause.
TEST_F(TextsTest, ACopyIsWrittenThroughATemporaryFileOfItsOwn) {
    constexpr int SAVE_COPY = 30028;
    const std::string path = example("water_single_pulse.vkc");
    const std::filesystem::path elsewhere = folder / "elsewhere.txt";
    const std::string script = editor_script("my-editor", "exit 0");
    ASSERT_TRUE(start({path}));
    const std::string report = write_case("water_single_pulse.res", "REPORT LINE\n");
    struct Copy {
        const char* what;
        std::string target;
        std::function<void()> make;
    };
    const Copy copies[] = {
        {"a copy of the report", (folder / "copy.res").string(),
         [&] {
             click(main_window(), SHOW_REPORT);
             settle();
             responder.answer_file((folder / "copy.res").string());
             click(main_window(), SAVE_COPY);
             settle();
         }},
        {"the copy for the editor", (folder / "water_single_pulse_edited.vkc").string(),
         [&] {
             // A changed case is copied for the editor as it stands now.
             CASE_FLAGS.CASE_MODIFIED = true;
             SETTINGS.MY_EDITOR = 2;  // a text editor of the user's
             SETTINGS.MY_EDITOR_FILE = script;
             click(main_window(), 30019);  // Show present case: the text the editor gets
             settle();
             click(main_window(), EDIT_TEXT);
             settle();
         }},
    };
    for (const Copy& c : copies) {
        for (const bool link : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (link ? ", a link at NAME.part" : ", a FIFO at NAME.part"));
            std::ofstream(elsewhere) << "the user's own\n";
            const std::string part = c.target + ".part";
            std::filesystem::remove(part);
            if (link) std::filesystem::create_symlink(elsewhere, part);
            else ASSERT_EQ(::mkfifo(part.c_str(), 0644), 0);
            responder.boxes.clear();
            c.make();
            EXPECT_TRUE(responder.boxes.empty()) << box_texts().front();
            EXPECT_EQ(read_file(elsewhere), "the user's own\n");
            EXPECT_FALSE(std::filesystem::is_symlink(c.target));
            EXPECT_TRUE(std::filesystem::is_regular_file(c.target));
            EXPECT_EQ(std::filesystem::symlink_status(part).type(),
                      link ? std::filesystem::file_type::symlink : std::filesystem::file_type::fifo);
        }
    }
    EXPECT_EQ(read_file(folder / "copy.res"), "REPORT LINE\n");
    EXPECT_NE(read_file(folder / "water_single_pulse_edited.vkc").find("$End data"), std::string::npos);
    for (const auto& e : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(e.path().filename().string().find(".part."), std::string::npos) << e.path();  // none left behind

    // A copy that cannot be written says why.
    const std::string nowhere = (folder / "no such folder" / "copy.res").string();
    responder.boxes.clear();
    click(main_window(), SHOW_REPORT);
    settle();
    responder.answer_file(nowhere);
    click(main_window(), SAVE_COPY);
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Unable to save file " + nowhere + "\rThe folder does not exist"});
    EXPECT_EQ(read_file(report), "REPORT LINE\n");
}

TEST_F(TextsTest, APrinterThatCannotStartIsReportedACancelledOneIsNot) {
    const std::string path = example("water_single_pulse.vkc");
    ASSERT_TRUE(start({path}));
    click(main_window(), SHOW_CASE);
    settle();
    responder.answer_printer("");  // cancelled
    click(main_window(), PRINT);
    EXPECT_TRUE(responder.boxes.empty());

    responder.answer_printer((folder / "no such folder" / "x.pdf").string());
    click(main_window(), PRINT);
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Nothing printed - missing printer?"});
    EXPECT_EQ(status_text(3), "Print setup error #4107");
}

TEST_F(TextsTest, TheInternalEditorSavesUnderANameOfItsOwnAndTheCaseIsLoadedAgain) {
    const std::string path = example("water_single_pulse.vkc");
    const std::string original = read_file(path);
    ASSERT_TRUE(start({path}));
    SETTINGS.MY_EDITOR = 0;
    click(main_window(), SHOW_CASE);
    settle();
    ASSERT_TRUE(main_window().get_flag(EDIT_TEXT, Index::Enabled).value_or(false));

    // Cancel: nothing changes, nothing is reported.
    responder.answer_dialog(EDITOR_DIALOG, [](Dialog& d) {
        click(d, INTERNAL);
        click(d, OK);
    });
    std::string opened;
    responder.answer_dialog(TEXT_EDITOR, [&opened](Dialog& d) {
        opened = d.get_text(TEXT_FIELD).value_or("");
        click(d, CANCEL);
    });
    click(main_window(), EDIT_TEXT);
    settle();
    EXPECT_NE(opened.find(" WATER RADIOLYSIS UNDER ONE ELECTRON PULSE (AERATED)\r\n"),
              std::string::npos);
    EXPECT_TRUE(responder.boxes.empty()) << box_texts().front();
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, path);
    EXPECT_EQ(read_file(path), original);
    EXPECT_FALSE(std::filesystem::exists(folder / "water_single_pulse_edited.vkc"));
    EXPECT_FALSE(std::filesystem::exists(folder / "water_single_pulse.tmp"));

    // OK: the text is written beside the case, loaded, and shown; the last
    // line, left without a line break, is kept.
    std::string edited = opened;
    edited.replace(edited.find("WATER RADIOLYSIS"), 16, "EDITED RADIOLYSIS");
    while (!edited.empty() && (edited.back() == '\n' || edited.back() == '\r')) edited.pop_back();
    responder.answer_dialog(TEXT_EDITOR, [&edited](Dialog& d) {
        d.set_text(TEXT_FIELD, edited);
        click(d, OK);
    });
    click(main_window(), EDIT_TEXT);
    settle();
    const std::string saved = (folder / "water_single_pulse_edited.vkc").string();
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, saved);
    EXPECT_EQ(main_window().get_text(1006), saved);
    EXPECT_EQ(read_file(path), original);
    EXPECT_FALSE(std::filesystem::exists(folder / "water_single_pulse.tmp"));
    const auto lines = lines_of(read_file(saved));
    EXPECT_EQ(lines, lines_of(edited));
    EXPECT_EQ(lines.back(), "$End data");
    EXPECT_EQ(CASE_ARRAYS.IDENT_LINES(1), " EDITED RADIOLYSIS UNDER ONE ELECTRON PULSE (AERATED)");
    EXPECT_NE(shown_text().find("EDITED RADIOLYSIS"), std::string::npos);
    EXPECT_EQ(PATHS.SHOWN_RESULT_FILE, saved);
    EXPECT_EQ(status_text(3), "Edited case loaded");
    EXPECT_TRUE(responder.boxes.empty()) << box_texts().front();

    // Editing the edited case keeps its name.
    responder.answer_dialog(TEXT_EDITOR, [](Dialog& d) { click(d, OK); });
    click(main_window(), EDIT_TEXT);
    settle();
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, saved);
}

// Fault guarded: an edited text the reader refused left the empty case in
// place of the user's (first named after the edited file, so that a save
// wrote it over the only copy of the edits; then Untitled): the case the
// pages held was lost.
TEST_F(TextsTest, AnEditedTextTheReaderRefusesIsKeptAndTheCaseStaysAsItStood) {
    const std::string path = example("water_single_pulse.vkc");
    ASSERT_TRUE(start({path}));
    SETTINGS.MY_EDITOR = 0;
    click(main_window(), SHOW_CASE);
    settle();
    responder.answer_dialog(EDITOR_DIALOG, [](Dialog& d) {
        click(d, INTERNAL);
        click(d, OK);
    });
    const std::string refused = "$Chemical reactions\r\nRE1: ALPHA = BETA ; A=1.0\r\n$Isotopes\r\n"
                                "NR1: XENON = CESIUM ; k=1.0\r\nGG(ALPHA)=x\r\n$End data";
    responder.answer_dialog(TEXT_EDITOR, [&refused](Dialog& d) {
        d.set_text(TEXT_FIELD, refused);
        click(d, OK);
    });
    const std::string identification = CASE_ARRAYS.IDENT_LINES(1);
    click(main_window(), EDIT_TEXT);
    settle();
    const std::string saved = (folder / "water_single_pulse_edited.vkc").string();
    EXPECT_EQ(lines_of(read_file(saved)), lines_of(refused));
    EXPECT_EQ(main_window().get_text(1006), path);
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, path);
    EXPECT_EQ(CASE_ARRAYS.IDENT_LINES(1), identification);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    ASSERT_FALSE(responder.boxes.empty());
    EXPECT_EQ(box_texts().back(),
              "The edited case could not be loaded: its text is kept in\r" + saved + "\rThe case stays as it was.");
}

// Fault guarded: the editor opened the case's file, not the case as changed
// on the pages, and OK lost the changes.
TEST_F(TextsTest, ACaseChangedOnThePagesIsEditedAsItStandsNow) {
    const std::string path = example("water_single_pulse.vkc");
    const std::string original = read_file(path);
    ASSERT_TRUE(start({path}));
    SETTINGS.MY_EDITOR = 1;  // the internal editor
    CASE_ARRAYS.IDENT_LINES(1) = " CHANGED ON A PAGE";
    CASE_FLAGS.CASE_MODIFIED = true;
    click(main_window(), 30019);  // Show present case
    settle();
    std::string opened;
    responder.answer_dialog(TEXT_EDITOR, [&opened](Dialog& d) {
        opened = d.get_text(TEXT_FIELD).value_or("");
        click(d, OK);
    });
    click(main_window(), EDIT_TEXT);
    settle();
    EXPECT_NE(opened.find(" CHANGED ON A PAGE\r\n"), std::string::npos);
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, (folder / "water_single_pulse_edited.vkc").string());
    EXPECT_EQ(CASE_ARRAYS.IDENT_LINES(1), " CHANGED ON A PAGE");
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(read_file(path), original);
}

TEST_F(TextsTest, ACaseTooLargeForTheInternalEditorAsksForAnotherEditor) {
    // 100 comment lines of 299 characters (29900): with CR LF after each,
    // the last one ends beyond the 30000 characters the editor holds.
    std::string text = "$Identification\n BIG\n";
    for (int i = 0; i < 100; ++i) text += "*" + std::string(298, 'x') + "\n";
    text += "$End data\n";
    const std::string path = write_case("big.vkc", text);
    ASSERT_TRUE(start({path}));
    click(main_window(), SHOW_CASE);
    settle();
    responder.boxes.clear();
    SETTINGS.MY_EDITOR = 1;
    responder.answer_dialog(EDITOR_DIALOG, [](Dialog& d) { click(d, CANCEL); });
    click(main_window(), EDIT_TEXT);
    settle();
    EXPECT_EQ(box_texts(),
              (std::vector<std::string>{
                  "The file is too large for the internal editor - chose another",
                  "You must select which editor, you want to use\rin order to edit the text"}));
    EXPECT_EQ(std::count(responder.dialogs.begin(), responder.dialogs.end(), TEXT_EDITOR), 0);
    EXPECT_EQ(std::count(responder.dialogs.begin(), responder.dialogs.end(), EDITOR_DIALOG), 1);
    EXPECT_EQ(read_file(path), text);
}

TEST_F(TextsTest, TheUsersEditorChangesTheCaseAndTheChangeIsLoaded) {
    const std::string path = example("water_single_pulse.vkc");
    const std::string script =
        editor_script("my-editor", "sed -i 's/WATER RADIOLYSIS/EXTERNALLY EDITED/' \"$1\"");
    ::unsetenv("VISUAL");
    ::setenv("EDITOR", script.c_str(), 1);
    ASSERT_TRUE(start({path}));
    SETTINGS.MY_EDITOR = 0;
    SETTINGS.MY_EDITOR_FILE.clear();
    click(main_window(), SHOW_CASE);
    settle();
    std::vector<std::string> offered;
    responder.answer_dialog(EDITOR_DIALOG, [&offered](Dialog& d) {
        const int n = d.get_int(EDITOR_LIST, Index::Count).value_or(0);
        for (int i = 1; i <= n; ++i) offered.push_back(d.get_text(EDITOR_LIST, i).value_or(""));
        click(d, EXTERNAL);
        choose(d, EDITOR_LIST, 1);
        click(d, OK);
    });
    click(main_window(), EDIT_TEXT);
    settle();
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered[0], script);
    EXPECT_EQ(SETTINGS.MY_EDITOR_FILE, script);
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, path);  // changed in place
    EXPECT_EQ(CASE_ARRAYS.IDENT_LINES(1), " EXTERNALLY EDITED UNDER ONE ELECTRON PULSE (AERATED)");
    EXPECT_NE(shown_text().find("EXTERNALLY EDITED"), std::string::npos);
    EXPECT_TRUE(responder.boxes.empty()) << box_texts().front();

    // An editor that cannot be started is reported and the choice is asked again.
    SETTINGS.MY_EDITOR_FILE = (folder / "gone").string();
    SETTINGS.EDITOR_PROGRAM = SETTINGS.MY_EDITOR_FILE;
    ::setenv("EDITOR", (folder / "gone").c_str(), 1);
    std::filesystem::remove(script);
    responder.answer_dialog(EDITOR_DIALOG, [](Dialog& d) { click(d, CANCEL); });
    click(main_window(), EDIT_TEXT);
    settle();
    const auto boxes = box_texts();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(),
              "You must select which editor, you want to use\rin order to edit the text");
}

TEST_F(TextsTest, SelectEditorAndPageSetupOfferWhatThisMachineHas) {
    const std::string mine = editor_script("my-editor", "exit 0");
    const std::string gedit = editor_script("gedit", "exit 0");
    editor_script("vim", "exit 0");  // needs a terminal: not offered
    ::unsetenv("VISUAL");
    ::setenv("EDITOR", "my-editor", 1);
    const std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder / "bin").c_str(), 1);
    ASSERT_TRUE(start());
    std::vector<std::string> offered, labels;
    responder.answer_dialog(EDITOR_DIALOG, [&](Dialog& d) {
        const int n = d.get_int(EDITOR_LIST, Index::Count).value_or(0);
        for (int i = 1; i <= n; ++i) offered.push_back(d.get_text(EDITOR_LIST, i).value_or(""));
        for (int id : {INTERNAL, EXTERNAL, 1193})
            labels.push_back(d.get_text(id, Index::Title).value_or(""));
        EXPECT_EQ(d.control(1195), nullptr);
        click(d, CANCEL);
    });
    click(main_window(), SELECT_EDITOR);
    ::setenv("PATH", saved_path.c_str(), 1);
    EXPECT_EQ(offered, (std::vector<std::string>{mine, gedit}));
    for (const std::string& l : labels) {
        EXPECT_EQ(l.find("Notepad"), std::string::npos);
        EXPECT_EQ(l.find("Wordpad"), std::string::npos);
    }

    // Page Setup: installed fonts only, a fixed-pitch report font, margins
    // as typed.
    SETTINGS.PAGE_MARGINS = {2.0f, 2.5f, 1.25f, 0.0f};
    const QStringList installed = QFontDatabase::families();
    std::vector<std::string> margins;
    std::string report_font;
    int fonts_offered = 0;
    responder.answer_dialog(136, [&](Dialog& d) {
        for (int id : {1030, 1032, 1031, 1033}) margins.push_back(d.get_text(id).value_or(""));
        report_font = d.get_text(1036).value_or("");
        auto* box = qobject_cast<QComboBox*>(d.control(1036));
        ASSERT_NE(box, nullptr);
        fonts_offered = box->count();
        for (int i = 0; i < box->count(); ++i)
            EXPECT_TRUE(installed.contains(box->itemText(i))) << box->itemText(i).toStdString();
        for (int id : {1038, 1040})
            EXPECT_TRUE(installed.contains(QString::fromStdString(d.get_text(id).value_or(""))));
        click(d, CANCEL);
    });
    click(main_window(), PAGE_SETUP);
    EXPECT_EQ(margins, (std::vector<std::string>{"2", "2.5", "1.25", "0"}));
    EXPECT_GT(fonts_offered, 0);
    EXPECT_TRUE(installed.contains(QString::fromStdString(report_font))) << report_font;
    EXPECT_TRUE(QFontDatabase::isFixedPitch(QString::fromStdString(report_font))) << report_font;
}

// Regression: the report field showed only the lines that fitted it before
// it grew; the rest of it stayed blank until the user scrolled.
TEST_F(TextsTest, TheReportFillsItsFieldWhenTheFieldGrows) {
    ASSERT_TRUE(start({example("water_pulse_train.vkc")}));
    std::ofstream(folder / "long.txt") << [] {
        std::string t;
        for (int i = 1; i <= 300; ++i) t += "line " + std::to_string(i) + "\n";
        return t;
    }();
    SHOW_RESULT((folder / "long.txt").string(), "long", false, true);
    settle();
    const int fitted = RESULT_VIEW.RESULT_VISIBLE_LINES;
    main_window().window()->resize(1600, 1000);
    settle();
    ASSERT_GT(RESULT_VIEW.RESULT_VISIBLE_LINES, fitted + 10) << "the field did not grow";
    QPlainTextEdit* field = report_field();
    EXPECT_GE(field->document()->blockCount(), RESULT_VIEW.RESULT_VISIBLE_LINES);
    EXPECT_EQ(field->document()->findBlockByNumber(RESULT_VIEW.RESULT_VISIBLE_LINES - 1).text().toStdString(),
              "line " + std::to_string(RESULT_VIEW.RESULT_VISIBLE_LINES));
}

TEST_F(TextsTest, EnterInADialogPressesItsDefaultButton) {
    const std::string path = example("water_single_pulse.vkc");
    ASSERT_TRUE(start({path}));
    click(main_window(), SHOW_CASE);
    settle();
    RESULT_VIEW.FOUND_LINE = 0;
    int runs = 0;
    responder.answer_dialog(152, [&runs](Dialog& d) {
        ++runs;
        type_text(d, 1401, "RE7:");
        press_key(d.control(1401), Qt::Key_Return, Qt::NoModifier, "\r");
    });
    Dialog& text_page = show_page(TAB_TEXT_OUTPUT);
    press_key(text_page.control(REPORT_FIELD), Qt::Key_F, Qt::ControlModifier);
    settle();
    EXPECT_EQ(runs, 1);
    EXPECT_GT(RESULT_VIEW.FOUND_LINE, 0);
    EXPECT_TRUE(responder.boxes.empty()) << box_texts().front();
}

}  // namespace
}  // namespace velkaspor::testing
