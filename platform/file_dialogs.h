// Open and save file dialogs with filters written as description and
// pattern pairs separated by "|" and ended by "||" ("Case (*.vkc)|*.vkc||").
// An empty result means the dialog was cancelled. The clipboard (plain text).
#pragma once

#include <optional>
#include <string>

#include <QSize>

class QFileDialog;
class QFont;
class QWidget;

namespace velkaspor {

std::string open_file_dialog(QWidget* owner, const std::string& start_folder, const std::string& title,
                             const std::string& filter);
// `proposed` is the path shown at first; `default_extension` (".vkc") is
// added to a name typed without one. Asks before replacing a file.
std::string save_file_dialog(QWidget* owner, const std::string& proposed, const std::string& title,
                             const std::string& filter, const std::string& default_extension);
// The first size of a file dialog: room for the name, size and date
// columns whole, grown with the font, never beyond SCREEN (its free area).
QSize file_dialog_size(const QFont& font, const QSize& screen);
// A file dialog at its first size with its columns whole; it asks nothing
// before replacing a file (Qt's question comes with a cut title), the caller
// asks with confirm_replace.
void prepare_file_dialog(QFileDialog& dialog);
// Before a save replaces PATH: true when PATH does not exist or the user
// answers Yes to the question (titled TITLE, No by default).
bool confirm_replace(QWidget* owner, const std::string& title, const std::string& path);
// Qt's form of a filter ("Case (*.vkc);;All (*.*)").
std::string qt_filter(const std::string& filter);

void set_clipboard_text(const std::string& text);
std::optional<std::string> clipboard_text();

}  // namespace velkaspor
