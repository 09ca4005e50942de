// File dialogs, the copy of a shown file, the choice and look-up of the
// external editor, and the web-site command. No editor or browser starts.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "shell/file_dialogs.h"
#include "shell_fixture.h"

namespace velkaspor {
namespace {

using testing::read_file;

class FileDialogs : public testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        DESKTOP = DesktopServices{};
        ASSERT_TRUE(start());
        responder.boxes.clear();
    }
    std::vector<std::string> box_texts() {
        std::vector<std::string> t;
        for (const BoxRequest& b : responder.boxes) t.push_back(b.text);
        responder.boxes.clear();
        return t;
    }
    // An executable file NAME in folder BIN (created); its path.
    std::string program(const std::string& name) {
        std::filesystem::create_directories(folder / "bin");
        const std::string p = (folder / "bin" / name).string();
        std::ofstream(p) << "#!/bin/sh\n";
        ::chmod(p.c_str(), 0755);
        return p;
    }
    std::string bin() const { return (folder / "bin").string(); }
};

TEST_F(FileDialogs, OpenStartsInTheFolderOfThePathWithAnEmptyNameAndSaveProposesThePath) {
    responder.answer_file("");
    EXPECT_EQ(FIND_FILEW(nullptr, "   ", "Open", "Case (*.vkc)|*.vkc||"), "");
    responder.answer_file("/data/b.vkc");
    EXPECT_EQ(FIND_FILEW(nullptr, "/data/cases/a.vkc  ", "Open", "Case (*.vkc)|*.vkc||"), "/data/b.vkc");
    responder.answer_file("");
    SAVE_FILEW(nullptr, "/data/a.res ", "Save", "Report|*.res||");
    ASSERT_EQ(responder.files.size(), 3u);
    EXPECT_EQ(responder.files[0].start, "");
    EXPECT_EQ(responder.files[1].start, "/data/cases/");
    EXPECT_FALSE(responder.files[1].save);
    EXPECT_EQ(responder.files[1].filter, "Case (*.vkc)|*.vkc||");
    EXPECT_EQ(responder.files[2].start, "/data/a.res");
    EXPECT_EQ(responder.files[2].default_extension, ".res");
    EXPECT_TRUE(responder.files[2].save);
}

TEST_F(FileDialogs, ACopyGetsTheExtensionIsNeverMadeOntoItselfAndAsksBeforeReplacing) {
    const std::string source = write_case("run.res", "report\n");
    const std::string existing = write_case("old.res", "old\n");

    responder.answer_file("");
    SAVEFILE(source);
    EXPECT_EQ(responder.files.back().start, (folder / "run").string());  // beside it, not in the working folder
    EXPECT_EQ(responder.files.back().filter, "File (*.res)|*.res|Any file|*.*||");
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Nothing is saved"});

    // The same file by another name of it: typed without its extension,
    // through "." or through a link.
    std::filesystem::create_symlink(source, folder / "link.res");
    for (const std::string& same : {(folder / "run").string(), (folder / "." / "run.res").string(),
                                    (folder / "link.res").string()}) {
        responder.answer_file(same);
        SAVEFILE(source);
        EXPECT_EQ(box_texts(), std::vector<std::string>{"You can't copy the file to itself"}) << same;
    }
    EXPECT_EQ(read_file(source), "report\n");

    // Regression: a name in other letter case was refused as the file
    // itself, although this file system holds it as another file.
    responder.answer_file((folder / "RUN.RES").string());
    SAVEFILE(source);
    EXPECT_TRUE(box_texts().empty());
    EXPECT_EQ(read_file((folder / "RUN.RES").string()), "report\n");
    EXPECT_EQ(read_file(source), "report\n");

    // Typed without extension onto an existing file: asked, No keeps it.
    responder.answer_file((folder / "old").string());
    responder.answer_box(ANSWER_NO);
    SAVEFILE(source);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, existing + " already exists.\rDo you want to replace it?");
    EXPECT_EQ(responder.boxes[0].default_button, 2);
    EXPECT_EQ(read_file(existing), "old\n");
    responder.boxes.clear();

    // With the extension typed the save dialog has asked already.
    responder.answer_file(existing);
    SAVEFILE(source);
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_EQ(read_file(existing), "report\n");

    // A folder that cannot be written.
    responder.answer_file((folder / "missing" / "x.res").string());
    SAVEFILE(source);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Unable to save file " + (folder / "missing" / "x.res").string() +
                                                    "\rThe folder does not exist"});
}

// Regression: the copy was renamed over whatever held the chosen name, a
// FIFO or a device too.
TEST_F(FileDialogs, ACopyIsNotRenamedOverANameThatIsNoRegularFile) {
    const std::string source = write_case("run.res", "report\n");
    const std::string fifo = (folder / "copy.res").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    responder.answer_file(fifo);
    SAVEFILE(source);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Unable to save file " + fifo + "\rIt is not a regular file"});
    EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), std::filesystem::file_type::fifo);
    EXPECT_FALSE(std::filesystem::exists(fifo + ".part"));
}

TEST_F(FileDialogs, TheEditorIsFoundInTheUsersVariablesThenOnThePath) {
    const std::string gedit = program("gedit"), mine = program("my-editor"), writer = program("abiword");
    program("vim");
    struct Case {
        int choice;
        std::map<std::string, std::string> env;
        std::string found;
    };
    const std::vector<Case> cases = {
        {EDITOR_PLAIN, {{"VISUAL", "my-editor --wait"}, {"EDITOR", "gedit"}}, mine},
        {EDITOR_PLAIN, {{"VISUAL", "vim"}, {"EDITOR", mine}}, mine},  // a terminal editor is passed over
        {EDITOR_PLAIN, {{"EDITOR", "nowhere"}}, gedit},
        {EDITOR_PLAIN, {{"VISUAL", "/usr/bin/vim"}}, gedit},
        {EDITOR_WORD_PROCESSOR, {{"VISUAL", "my-editor"}}, writer},
        {EDITOR_INTERNAL, {}, ""},
    };
    for (const Case& c : cases) {
        auto env = [&c, this](const char* name) -> std::string {
            if (std::string(name) == "PATH") return "/nonexistent::" + bin() + "/";
            auto it = c.env.find(name);
            return it == c.env.end() ? std::string() : it->second;
        };
        EXPECT_EQ(find_editor_program(c.choice, env), c.found) << c.choice;
    }
    auto nothing = [](const char* name) { return std::string(name) == "PATH" ? "/nonexistent" : ""; };
    EXPECT_EQ(find_editor_program(EDITOR_PLAIN, nothing), "");
}

TEST_F(FileDialogs, TheListOfferedHoldsTheUsersTheDesktopsAndTheCommonEditorsOnce) {
    const std::string mine = program("my-editor"), fancy = program("fancy-edit"), gedit = program("gedit");
    const std::string writer = program("abiword");
    program("nano");
    // The desktop's default for plain text, as xdg-mime names it.
    std::ofstream(bin() + "/xdg-mime") << "#!/bin/sh\necho fancy.desktop\n";
    ::chmod((bin() + "/xdg-mime").c_str(), 0755);
    std::filesystem::create_directories(folder / "share" / "applications");
    std::ofstream(folder / "share" / "applications" / "fancy.desktop")
        << "[Desktop Entry]\nName=Fancy\nExec=fancy-edit %U\nTerminal=false\n";
    const std::map<std::string, std::string> vars = {
        {"PATH", bin()}, {"VISUAL", "nano"}, {"EDITOR", "my-editor -w"},
        {"XDG_DATA_HOME", (folder / "share").string()}, {"XDG_DATA_DIRS", "/nonexistent"}};
    auto env = [&vars](const char* name) {
        auto it = vars.find(name);
        return it == vars.end() ? std::string() : it->second;
    };
    // A terminal editor is passed over; each editor is offered once.
    EXPECT_EQ(available_editors(env), (std::vector<std::string>{mine, fancy, gedit, writer}));
    EXPECT_EQ(find_editor_program(EDITOR_PLAIN, env), mine);
}

TEST_F(FileDialogs, SelectEditorDialogShowsAndStoresTheChoice) {
    const std::string mine = program("my-editor"), gedit = program("gedit");
    ::setenv("PATH", bin().c_str(), 1);
    ::setenv("VISUAL", "my-editor", 1);
    ::unsetenv("EDITOR");
    SETTINGS.MY_EDITOR = EDITOR_PLAIN;
    SETTINGS.MY_EDITOR_FILE = gedit;
    bool external_selected = false;
    std::string shown;
    responder.answer_dialog(135, [&](Dialog& d) {
        external_selected = d.get_flag(1192).value_or(false);
        shown = d.get_text(1194).value_or("");
        click(d, 1191);
        click(d, 2);
    });
    click(DLG(101), 30020);
    EXPECT_TRUE(external_selected);
    EXPECT_EQ(shown, gedit);  // the editor picked before
    EXPECT_EQ(SETTINGS.MY_EDITOR, EDITOR_PLAIN);  // Cancel chooses nothing

    responder.answer_dialog(135, [](Dialog& d) {
        click(d, 1191);
        click(d, 1);
    });
    click(DLG(101), 30020);
    EXPECT_EQ(SETTINGS.MY_EDITOR, EDITOR_INTERNAL);

    responder.answer_dialog(135, [](Dialog& d) {
        choose(d, 1194, 1);  // picking an editor selects its radio button
        EXPECT_TRUE(d.get_flag(1192).value_or(false));
        click(d, 1);
    });
    click(DLG(101), 30020);
    EXPECT_EQ(SETTINGS.MY_EDITOR, EDITOR_PLAIN);
    EXPECT_EQ(SETTINGS.MY_EDITOR_FILE, mine);  // $VISUAL's editor heads the list
    EXPECT_EQ(SETTINGS.EDITOR_PROGRAM, mine);

    // Edit text with no editor chosen asks; Cancel leaves none chosen.
    SETTINGS.MY_EDITOR = 0;
    std::string editor = "unchanged";
    SELECT_EDITOR(editor);
    EXPECT_EQ(responder.dialogs.back(), 135);
    EXPECT_EQ(SETTINGS.MY_EDITOR, 0);
    EXPECT_EQ(editor, "unchanged");
}

TEST_F(FileDialogs, SelectEditorLocatesTheChosenEditorOrSaysItIsMissing) {
    const std::string mine = program("my-editor");
    ::setenv("PATH", bin().c_str(), 1);
    ::setenv("VISUAL", "my-editor", 1);
    SETTINGS.MY_EDITOR = EDITOR_PLAIN;
    SETTINGS.MY_EDITOR_FILE.clear();
    std::string editor;
    SELECT_EDITOR(editor);
    EXPECT_EQ(editor, mine);
    EXPECT_EQ(SETTINGS.MY_EDITOR, EDITOR_PLAIN);

    // A word processor kept in the settings, and none on this machine.
    SETTINGS.MY_EDITOR = EDITOR_WORD_PROCESSOR;
    SELECT_EDITOR(editor);
    EXPECT_EQ(editor, mine);
    EXPECT_EQ(SETTINGS.MY_EDITOR, 0);  // the next Edit text asks again
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Can't find a word processor - choose another editor");
    EXPECT_EQ(responder.boxes[0].icon, BoxIcon::Information);
}

TEST_F(FileDialogs, TheWebSiteOpensThroughTheDesktop) {
    std::vector<std::string> opened;
    DESKTOP.OPEN_URL = [&opened](const std::string& url) {
        opened.push_back(url);
        return opened.size() == 1;
    };
    click(DLG(101), 1156);
    EXPECT_EQ(opened, std::vector<std::string>{START_VALUES.WEB_SITE_ADDRESS});
    EXPECT_TRUE(responder.boxes.empty());
    HELP(DLG(101), 1156, Event::Click);
    HELP(DLG(101), 1, Event::Click);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Unable to open the web site " + START_VALUES.WEB_SITE_ADDRESS,
                                                     "Unknown documentation"}));
}

}  // namespace
}  // namespace velkaspor
