#include "platform/editor_process.h"

#include <map>

#include <QProcess>
#include <QStringList>

namespace velkaspor {
namespace {

// Options that keep an editor's process alive until its window is closed.
QStringList wait_options(const std::string& program) {
    static const std::map<std::string, QStringList> options = {
        {"gedit", {QStringLiteral("--wait")}},
        {"kate", {QStringLiteral("--block")}},
        {"gnome-text-editor", {QStringLiteral("--standalone")}},
        {"code", {QStringLiteral("--wait")}},
        {"codium", {QStringLiteral("--wait")}},
        {"subl", {QStringLiteral("--wait")}},
    };
    const std::string base = program.substr(program.rfind('/') + 1);
    const auto it = options.find(base);
    return it == options.end() ? QStringList() : it->second;
}

}  // namespace

bool run_editor(const std::string& PROGRAM, const std::string& FILE) {
    if (PROGRAM.empty()) return false;
    QProcess editor;
    editor.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList arguments = wait_options(PROGRAM);
    arguments << QString::fromStdString(FILE);
    editor.start(QString::fromStdString(PROGRAM), arguments);
    if (!editor.waitForStarted(-1)) return false;
    // The program waits for the editor: the case is read again only
    // when the user has finished with it.
    editor.waitForFinished(-1);
    return true;
}

}  // namespace velkaspor
