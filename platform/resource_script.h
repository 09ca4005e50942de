// Dialog templates, menus, accelerator tables and bitmaps read from resource
// scripts written in the Windows resource-script syntax (DIALOGEX, CONTROL,
// MENU, ACCELERATORS, BITMAP, ICON). Style words are kept by name; the dialog
// layer gives them their meaning. Coordinates are dialog units.
//
// One statement is our own: "DIALOG_ID CONTROLNAMES BEGIN id, "name" ... END"
// after a dialog names those of its controls that show no caption to be
// named by (a list, a slider, a display of a value), for a screen reader.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velkaspor {

enum class ControlKind {
    Static, Edit, PushButton, CheckBox, RadioButton, GroupBox, ListBox, ComboBox,
    ListView, TabControl, UpDown, Trackbar, ProgressBar, ScrollBar, Pane
};

struct ControlTemplate {
    ControlKind kind = ControlKind::Static;
    int id = -1;
    std::string text;
    std::string name;  // what it is for, from CONTROLNAMES; empty: found from its caption or label
    int x = 0, y = 0, w = 0, h = 0;
    std::set<std::string> styles;  // style words present (NOT removes one)
    bool has(std::string_view style) const { return styles.count(std::string(style)) > 0; }
};

struct DialogTemplate {
    int id = 0;
    int x = 0, y = 0, w = 0, h = 0;
    std::string caption;
    std::string font_face = "MS Sans Serif";
    int font_points = 8;
    int menu_id = 0;
    std::set<std::string> styles;
    std::vector<ControlTemplate> controls;
    bool has(std::string_view style) const { return styles.count(std::string(style)) > 0; }
    const ControlTemplate* control(int control_id) const;
};

struct MenuItem {
    std::string text;       // with & for the mnemonic; empty for a separator
    int id = 0;
    bool separator = false;
    bool checked = false;
    bool grayed = false;
    std::vector<MenuItem> items;  // a popup has items
};

struct MenuTemplate {
    int id = 0;
    std::vector<MenuItem> items;
};

// One key of an accelerator table. A virtual key is matched as a key with
// exactly its modifiers; a character key is matched as the typed character.
struct Accelerator {
    std::string key;        // "A", "F3", "HOME", "+" ...
    bool virtual_key = false;
    bool control = false, alt = false, shift = false;
    int command = 0;
};

struct AcceleratorTable {
    std::string name;
    std::vector<Accelerator> keys;
};

class ResourceSet {
public:
    // Reads one script; bitmap and icon file names are taken relative to
    // base_folder. Returns an empty text on success, else "file:line: what".
    std::string read(std::string_view script, std::string_view source_name,
                     std::string_view base_folder = {});

    const DialogTemplate* dialog(int id) const;
    const MenuTemplate* menu(int id) const;
    const AcceleratorTable* accelerators(std::string_view name) const;
    // Path of a BITMAP or ICON resource, empty when there is none.
    std::string image_file(int id) const;

    const std::map<int, DialogTemplate>& dialogs() const { return dialogs_; }

private:
    std::map<int, DialogTemplate> dialogs_;
    std::map<int, MenuTemplate> menus_;
    std::map<std::string, AcceleratorTable> accelerators_;
    std::map<int, std::string> images_;
};

}  // namespace velkaspor
