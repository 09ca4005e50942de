// The program's dialogs (one dialog variable per resource id), its
// resources, and the state of the main window.
#pragma once

#include <array>
#include <map>
#include <string>

#include <QFont>
#include <QPointer>
#include <QWidget>

#include "platform/bars.h"
#include "platform/dialog.h"
#include "platform/resource_script.h"

namespace velkaspor {

// The dialog variable of resource `id` (created on first use).
Dialog& DLG(int id);
// Releases every dialog variable.
void release_all_dialogs();

// The program's resource scripts (read once from the program's resources).
const ResourceSet& RESOURCES();
// Reads the scripts; empty on success, else the reader's message.
std::string load_resources();

struct WindowState {
    QPointer<QWidget> MAIN_WINDOW;
    QPointer<QWidget> SHOWN_PAGE_WINDOW;
    std::array<QPointer<QWidget>, 16> PAGE_WINDOWS{};  // 0 the main dialog, 1 to 15 the pages
    std::array<int, 16> TAB_POSITIONS{};               // by section, 1 to 15
    int SELECTED_TAB = 0;
    QPointer<StatusBar> STATUS_BAR;
    QPointer<ToolBar> TOOLBAR;
    QFont WINDOW_FONT;       // controls of the main window and pages
    QFont HEADING_FONT;      // page headings
    int LAST_LAYOUT_WIDTH = 0, LAST_LAYOUT_HEIGHT = 0;
    bool QUIT_POSTED = false;
};
extern WindowState WINDOW_STATE;

}  // namespace velkaspor
