// The plain-text clipboard, the raw file slots it stores its text through,
// and the list-view wrappers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFileDialog>
#include <QFont>
#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/file_dialogs.h"
#include "platform/list_view.h"
#include "platform/raw_file.h"
#include "platform/responder.h"
#include "qt_support.h"

namespace velkaspor::testing {
namespace {

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names in DIR, sorted.
std::vector<std::string> names_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ClipboardFiles : public ::testing::Test {
protected:
    void SetUp() override {
        qt_app();
        dir = std::filesystem::temp_directory_path() / ("velkaspor_clip_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ClipboardFiles, ACopyLeavesTheTrailingBlanksOfTheWholeTextBehind) {
    WRITETOCLIPBOARD("A = 1.0   \r\nB = 2.0    ");
    EXPECT_EQ(clipboard_text(), "A = 1.0   \r\nB = 2.0");
    WRITETOCLIPBOARD("   ");
    EXPECT_EQ(clipboard_text().value_or("?"), "");
}

TEST_F(ClipboardFiles, TheClipboardTextIsStoredByteForByte) {
    const std::filesystem::path file = dir / "pasted_table.tmp";
    struct Case {
        std::string text, stored;
    };
    // 20000 bytes go in three pieces (8192, 8192, 3616); a NUL ends the text.
    std::string long_text(20000, 'x');
    for (size_t i = 0; i < long_text.size(); i += 97) long_text[i] = '\n';
    for (const Case& c : {Case{"", ""}, Case{long_text, long_text}, Case{"1;2\r\n3;4\r\n", "1;2\r\n3;4\r\n"}}) {
        set_clipboard_text(c.text);
        ASSERT_EQ(clipboard_to_file(file.string()), ClipboardStore::Stored) << c.text.size();
        EXPECT_EQ(read_file(file), c.stored) << c.text.size();
    }
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"pasted_table.tmp"});
}

// Regression: a FIFO left at the temporary name held the program at its
// open, and then was removed; a link there was followed, so that a file of
// the user's elsewhere was written and the stored file became a link to it.
TEST_F(ClipboardFiles, WhatLiesAtAnOlderTemporaryNameIsNeitherFollowedNorRemoved) {
    const std::filesystem::path plain = dir / "plain.tmp", elsewhere = dir / "elsewhere.txt";
    std::ofstream(elsewhere) << "the user's own\n";
    ASSERT_EQ(::mkfifo((plain.string() + ".new").c_str(), 0644), 0);
    std::filesystem::create_symlink(elsewhere, plain.string() + ".part");
    set_clipboard_text("1;2\r\n3;4\r\n");
    EXPECT_EQ(clipboard_to_file(plain.string()), ClipboardStore::Stored);
    EXPECT_EQ(read_file(plain), "1;2\r\n3;4\r\n");
    EXPECT_FALSE(std::filesystem::is_symlink(plain));
    EXPECT_EQ(read_file(elsewhere), "the user's own\n");
    EXPECT_EQ(std::filesystem::symlink_status(plain.string() + ".new").type(), std::filesystem::file_type::fifo);
    EXPECT_TRUE(std::filesystem::is_symlink(plain.string() + ".part"));
    EXPECT_EQ(names_in(dir).size(), 4u);  // no temporary is left behind
}

TEST_F(ClipboardFiles, AFileThatCannotBeWrittenLeavesTheOldOneWhole) {
    const std::filesystem::path file = dir / "no such folder" / "pasted_table.tmp";
    set_clipboard_text("1 2\n");
    int err = 0;
    EXPECT_EQ(clipboard_to_file(file.string(), &err), ClipboardStore::WriteFailed);
    EXPECT_EQ(err, ENOENT);  // the cause: the folder is missing
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Regression: the stored text was renamed over whatever held the file's
// name, a FIFO or a device too.
TEST_F(ClipboardFiles, ANameThatIsNoRegularFileIsNotRenamedOver) {
    const std::filesystem::path file = dir / "pasted_table.tmp";
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    set_clipboard_text("1 2\n");
    EXPECT_EQ(clipboard_to_file(file.string()), ClipboardStore::WriteFailed);
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"pasted_table.tmp"});
}

TEST_F(ClipboardFiles, SlotsAreCheckedAndUsableAgain) {
    const std::string name = (dir / "raw.bin").string();
    EXPECT_FALSE(OPEN_WRITE(0, name));
    EXPECT_FALSE(OPEN_WRITE(FILE_SLOT_COUNT + 1, name));
    EXPECT_FALSE(WRITE_BYTES(5, "ab", 2));  // nothing open in slot 5
    EXPECT_FALSE(CLOSE_FILE(5));
    ASSERT_TRUE(OPEN_WRITE(5, name + "   "));  // trailing blanks are no part of the name
    EXPECT_TRUE(WRITE_BYTES(5, "ab", 2));
    // Opened again without a close: the slot takes the new file.
    ASSERT_TRUE(OPEN_WRITE(5, name));
    EXPECT_TRUE(WRITE_BYTES(5, "cd", 2));
    EXPECT_TRUE(CLOSE_FILE(5));
    EXPECT_EQ(read_file(name), "cd");
}

TEST_F(ClipboardFiles, ListViewWrappersBuildReadAndHit) {
    QTreeWidget view;
    view.resize(300, 200);
    view.setColumnCount(0);  // as the dialog layer makes it
    EXPECT_EQ(LISTVIEW_INSERTITEM(&view, LvItem{0, 0, "1"}), -1);  // no column yet
    EXPECT_EQ(LISTVIEW_INSERTCOLUMN(&view, 0, LvColumn{30, "#"}), 0);
    EXPECT_EQ(LISTVIEW_INSERTCOLUMN(&view, 1, LvColumn{100, "TIME"}), 1);
    LISTVIEW_SETEXTENDEDLISTVIEWSTYLE(&view, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LISTVIEW_INSERTITEM(&view, LvItem{i, 0, std::to_string(i + 1)}), i);
        EXPECT_EQ(LISTVIEW_SETITEMTEXT(&view, i, 1, std::to_string(10 * i)), 1);
    }
    EXPECT_EQ(LISTVIEW_SETITEMTEXT(&view, 3, 1, "x"), 0);
    EXPECT_EQ(LISTVIEW_SETITEMTEXT(&view, 0, 2, "x"), 0);
    LvItem item;
    item.item = 2;
    item.subitem = 1;
    ASSERT_EQ(LISTVIEW_GETITEM(&view, item), 1);
    EXPECT_EQ(item.text, "20");
    EXPECT_EQ(LISTVIEW_SETITEMSTATE(&view, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED), 1);
    item.item = 1;
    LISTVIEW_GETITEM(&view, item);
    EXPECT_EQ(item.state, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(LISTVIEW_ENSUREVISIBLE(&view, 2, false), 1);
    EXPECT_EQ(LISTVIEW_GETTOPINDEX(&view), 0);
    const QRect row = view.visualItemRect(view.topLevelItem(1));
    LvHitTest hit{row.center().x(), row.center().y()};
    EXPECT_EQ(LISTVIEW_HITTEST(&view, hit), 1);
    LvHitTest miss{5, 190};
    EXPECT_EQ(LISTVIEW_HITTEST(&view, miss), -1);
    EXPECT_EQ(LISTVIEW_DELETECOLUMN(&view, 0), 1);  // the texts move with their columns
    EXPECT_EQ(view.topLevelItem(2)->text(0).toStdString(), "20");
    EXPECT_EQ(LISTVIEW_DELETECOLUMN(&view, 3), 0);
    EXPECT_EQ(LISTVIEW_DELETEALLITEMS(&view), 1);
    EXPECT_EQ(view.topLevelItemCount(), 0);
}

// The file dialogs opened so small that the size and date columns were cut.
TEST_F(ClipboardFiles, FileDialogsOpenWideEnoughAndGrowWithTheFont) {
    QFont normal("DejaVu Sans");
    normal.setPointSize(9);
    const QSize screen(1920, 1080);
    const QSize size = file_dialog_size(normal, screen);
    EXPECT_GE(size.width(), 800);
    EXPECT_GE(size.height(), 500);
    QFont large = normal;
    large.setPointSize(20);
    const QSize larger = file_dialog_size(large, screen);
    EXPECT_GT(larger.width(), size.width());
    EXPECT_GT(larger.height(), size.height());
    // A small screen holds the whole dialog.
    EXPECT_EQ(file_dialog_size(large, QSize(640, 480)), QSize(640, 480));

    QFileDialog dialog(nullptr, "Load", QString::fromStdString(dir.string()), "Case (*.vkc)");
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    prepare_file_dialog(dialog);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));  // we ask, with a whole title
    auto* view = dialog.findChild<QTreeView*>("treeView");
    ASSERT_NE(view, nullptr);
    for (int c = 1; c < view->header()->count(); ++c)
        EXPECT_EQ(view->header()->sectionResizeMode(c), QHeaderView::ResizeToContents) << c;
}

// The file dialog's own question before replacing a file had a cut title;
// ours names the file and defaults to No.
TEST_F(ClipboardFiles, ReplacingAFileIsAskedFirst) {
    Responder r;
    const std::string fresh = (dir / "fresh.vkc").string();
    EXPECT_TRUE(confirm_replace(nullptr, "Save Velkaspor case", fresh));
    EXPECT_TRUE(r.boxes.empty());

    const std::string old = (dir / "old.vkc").string();
    std::ofstream(old) << "kept";
    r.answer_box(ANSWER_NO);
    r.answer_box(ANSWER_YES);
    EXPECT_FALSE(confirm_replace(nullptr, "Save Velkaspor case", old));
    EXPECT_TRUE(confirm_replace(nullptr, "Save Velkaspor case", old));
    ASSERT_EQ(r.boxes.size(), 2u);
    EXPECT_EQ(r.boxes[0].title, "Save Velkaspor case");
    EXPECT_EQ(r.boxes[0].text, old + " already exists.\rDo you want to replace it?");
    EXPECT_EQ(r.boxes[0].buttons, BoxButtons::YesNo);
    EXPECT_EQ(default_answer(r.boxes[0]), ANSWER_NO);
    EXPECT_EQ(read_file(old), "kept");
}

}  // namespace
}  // namespace velkaspor::testing
