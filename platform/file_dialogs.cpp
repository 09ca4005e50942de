#include "platform/file_dialogs.h"

#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMimeData>

#include "platform/responder.h"

namespace velkaspor {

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
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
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
    QString chosen = QFileDialog::getOpenFileName(owner, QString::fromStdString(title),
                                                  QString::fromStdString(start_folder),
                                                  QString::fromStdString(qt_filter(filter)));
    return chosen.toStdString();
}

std::string save_file_dialog(QWidget* owner, const std::string& proposed, const std::string& title,
                             const std::string& filter, const std::string& default_extension) {
    if (Responder* r = Responder::current())
        return r->on_file({true, title, filter, proposed, default_extension});
    QFileDialog dialog(owner, QString::fromStdString(title), QString::fromStdString(proposed),
                       QString::fromStdString(qt_filter(filter)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(QString::fromStdString(proposed));
    if (!default_extension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(default_extension.substr(default_extension[0] == '.' ? 1 : 0)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toStdString();
}

void set_clipboard_text(const std::string& text) {
    if (QClipboard* c = QApplication::clipboard()) c->setText(QString::fromStdString(text));
}

std::optional<std::string> clipboard_text() {
    QClipboard* c = QApplication::clipboard();
    if (c == nullptr || c->mimeData() == nullptr || !c->mimeData()->hasText()) return std::nullopt;
    return c->text().toStdString();
}

}  // namespace velkaspor
