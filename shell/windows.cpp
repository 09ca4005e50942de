#include "shell/windows.h"

#include <QFile>

namespace velkaspor {

WindowState WINDOW_STATE;

namespace {
// Never destroyed: the program releases its windows before it returns; when
// the toolkit ends the process itself (the display's connection broke), the
// windows are left to the system, as destroying them without a display
// crashes on the way out.
std::map<int, Dialog>& dialogs() {
    static auto* d = new std::map<int, Dialog>;
    return *d;
}
ResourceSet& resources() {
    static ResourceSet r;
    return r;
}
}  // namespace

Dialog& DLG(int id) { return dialogs().try_emplace(id).first->second; }

void release_all_dialogs() {
    // No routine runs while windows go: a page leaving the tab control must
    // not look like a tab change.
    for (auto& [id, d] : dialogs()) d.forget_callbacks();
    for (auto& [id, d] : dialogs())
        if (id != 101) d.release();
    dialogs()[101].release();
}

const ResourceSet& RESOURCES() { return resources(); }

std::string load_resources() {
    static const char* scripts[] = {":/velkaspor/velkaspor.rc", ":/velkaspor/pages.rc", ":/velkaspor/dialogs.rc"};
    for (const char* name : scripts) {
        QFile f(QString::fromLatin1(name));
        if (!f.open(QIODevice::ReadOnly)) return std::string("cannot read ") + name;
        std::string text = f.readAll().toStdString();
        std::string error = resources().read(text, name, ":/velkaspor");
        if (!error.empty()) return error;
    }
    return {};
}

}  // namespace velkaspor
