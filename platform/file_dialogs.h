// Open and save file dialogs with filters written as description and
// pattern pairs separated by "|" and ended by "||" ("Case (*.vkc)|*.vkc||").
// An empty result means the dialog was cancelled. The clipboard (plain text).
#pragma once

#include <optional>
#include <string>

class QWidget;

namespace velkaspor {

std::string open_file_dialog(QWidget* owner, const std::string& start_folder, const std::string& title,
                             const std::string& filter);
// `proposed` is the path shown at first; `default_extension` (".vkc") is
// added to a name typed without one. Asks before replacing a file.
std::string save_file_dialog(QWidget* owner, const std::string& proposed, const std::string& title,
                             const std::string& filter, const std::string& default_extension);
// Qt's form of a filter ("Case (*.vkc);;All (*.*)").
std::string qt_filter(const std::string& filter);

void set_clipboard_text(const std::string& text);
std::optional<std::string> clipboard_text();

}  // namespace velkaspor
