/*
 * Builds Qt file dialogs with a size and column layout grown from the font, turns the program's
 * "|"-separated filters into Qt's form, and wraps the system clipboard. open_file_dialog and
 * save_file_dialog first ask Responder::current(); when one exists it answers in place of any
 * dialog. Otherwise both build a QFileDialog, pass it through prepare_file_dialog and run it
 * modally. prepare_file_dialog turns off Qt's own overwrite question, so save_file_dialog asks
 * with confirm_replace and reopens the dialog after a No.
 */
#include "platform/file_dialogs.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/responder.h"

namespace velkaspor {
namespace {

// At the usual font (an average character of about 7 pixels) 800 x 500.
constexpr int WIDTH_IN_CHARACTERS = 115;
constexpr int HEIGHT_IN_LINES = 29;
constexpr int MIN_WIDTH = 800, MIN_HEIGHT = 500;
constexpr int SIDEBAR_IN_CHARACTERS = 18;

}  // namespace

// Example: an average character of 8 pixels and a line spacing of 20 give 920 x 580; at 6 and 15
// the minimums win, 800 x 500. An invalid screen size leaves the result unbounded.
QSize file_dialog_size(const QFont& font, const QSize& screen) {
    const QFontMetrics fm(font);
    const QSize size(std::max(MIN_WIDTH, WIDTH_IN_CHARACTERS * fm.averageCharWidth()),
                     std::max(MIN_HEIGHT, HEIGHT_IN_LINES * fm.lineSpacing()));
    return screen.isValid() ? size.boundedTo(screen) : size;
}

void prepare_file_dialog(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // The name takes the free width; size, type and date are shown whole.
    if (auto* view = dialog.findChild<QTreeView*>("treeView")) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < header->count(); ++c) header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    // The places beside the list keep their names whole ("Computer").
    auto* splitter = dialog.findChild<QSplitter*>("splitter");
    if (splitter != nullptr && splitter->count() == 2) {
        // The list gets the unbounded dialog width minus the sidebar, at least 1: with an 8-pixel
        // character, 920 - 144 = 776.
        const int places = SIDEBAR_IN_CHARACTERS * QFontMetrics(dialog.font()).averageCharWidth();
        const int width = file_dialog_size(dialog.font(), QSize()).width();
        splitter->setSizes({places, std::max(1, width - places)});
    }
    const QScreen* screen = dialog.screen();
    dialog.resize(file_dialog_size(dialog.font(), screen ? screen->availableGeometry().size() : QSize()));
}

bool confirm_replace(QWidget* owner, const std::string& title, const std::string& path) {
    std::error_code ec;
    // An error while checking counts as absent, so no question is asked.
    if (!std::filesystem::exists(path, ec)) return true;
    BoxRequest request;
    request.title = title;
    request.text = path + " already exists.\rDo you want to replace it?";
    request.buttons = BoxButtons::YesNo;
    request.icon = BoxIcon::Exclamation;
    // 2 picks the second button, No, through default_answer.
    request.default_button = 2;
    request.owner = owner;
    return message_box(request) == ANSWER_YES;
}

std::string qt_filter(const std::string& filter) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : filter) {
        if (c == '|') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    std::string out;
    // Trace of "Case (*.vkc)|*.vkc||": the parts are "Case (*.vkc)", "*.vkc" and an empty one, one
    // pair is read, the description is cut before "(", trimmed to "Case" and given " (*.vkc)"
    // back. Patterns "*.a;*.b" become "*.a *.b".
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        // An empty description is the "||" end of the list; pairs after it are ignored, and an odd
        // last part is never read.
        if (parts[i].empty()) break;
        std::string desc = parts[i], pattern = parts[i + 1];
        for (char& c : pattern)
            if (c == ';') c = ' ';
        if (!out.empty()) out += ";;";
        out += desc.find('(') != std::string::npos ? desc.substr(0, desc.find('(')) : desc;
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += " (" + pattern + ")";
    }
    return out;
}

std::string open_file_dialog(QWidget* owner, const std::string& start_folder, const std::string& title,
                             const std::string& filter) {
    if (Responder* r = Responder::current()) return r->on_file({false, title, filter, start_folder, {}});
    QFileDialog dialog(owner_of_new_window(owner), QString::fromStdString(title), QString::fromStdString(start_folder),
                       QString::fromStdString(qt_filter(filter)));
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepare_file_dialog(dialog);
    // Cancelling, or accepting with no file, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toStdString();
}

std::string save_file_dialog(QWidget* owner, const std::string& proposed, const std::string& title,
                             const std::string& filter, const std::string& default_extension) {
    if (Responder* r = Responder::current())
        return r->on_file({true, title, filter, proposed, default_extension});
    QFileDialog dialog(owner_of_new_window(owner), QString::fromStdString(title), QString::fromStdString(proposed),
                       QString::fromStdString(qt_filter(filter)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(QString::fromStdString(proposed));
    if (!default_extension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(default_extension.substr(default_extension[0] == '.' ? 1 : 0)));
    prepare_file_dialog(dialog);
    // "No" to replacing a file goes back to the dialog for another name.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        const std::string chosen = dialog.selectedFiles().first().toStdString();
        // A No loops back to exec() on the same dialog, keeping its folder and filter.
        if (confirm_replace(owner, title, chosen)) return chosen;
    }
}

void set_clipboard_text(const std::string& text) {
    if (QClipboard* c = QApplication::clipboard()) c->setText(QString::fromStdString(text));
}

std::optional<std::string> clipboard_text() {
    QClipboard* c = QApplication::clipboard();
    // nullopt tells a clipboard with no text apart from one holding empty text.
    if (c == nullptr || c->mimeData() == nullptr || !c->mimeData()->hasText()) return std::nullopt;
    return c->text().toStdString();
}

}  // namespace velkaspor
