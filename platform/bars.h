// The main window's status bar (parts with fixed right edges) and toolbar
// (buttons that send command ids, with tooltips that also name them). Both stay docked to the
// bottom and the top of their parent as it is resized.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QWidget>

class QLabel;
class QToolButton;

namespace velkaspor {

class StatusBar : public QWidget {
public:
    // `edges`: the right edge of each part in pixels, -1 for "to the end";
    // they are for the font the bar is made with and widen with a larger one.
    StatusBar(QWidget* parent, const std::vector<int>& edges, std::string_view first_text);
    void set_parts(const std::vector<int>& edges);
    // Part counted from 1; trailing blanks are not shown. Any thread.
    void set_text(int part, std::string_view text);
    std::string text(int part) const;
    int part_count() const { return static_cast<int>(parts_.size()); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // A new font gives the bar the height of its text.
    void changeEvent(QEvent* e) override;

private:
    void place();
    std::vector<QLabel*> parts_;
    std::vector<int> edges_;
    int base_text_height_ = 0;  // the edges are for text this high; a larger font moves them
};

struct ToolButtonSpec {
    enum Image { NewFile, OpenFile, SaveFile, Print, Bitmap, Separator } image = Separator;
    std::string bitmap;  // image file for Bitmap
    int command = 0;
    std::string tip;
};

class ToolBar : public QWidget {
public:
    ToolBar(QWidget* parent, const std::vector<ToolButtonSpec>& buttons, std::function<void(int)> on_command);
    // Enables or disables the buttons that send COMMAND.
    void set_command_enabled(int command, bool enabled);
    // Button counted from 1.
    void set_tip(int button, std::string_view text);
    std::string tip(int button) const;
    int button_count() const { return static_cast<int>(buttons_.size()); }
    // Presses button n as the user would (test seam).
    void press(int button);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::vector<QToolButton*> buttons_;  // nullptr for a separator
    std::vector<std::string> tips_;
    std::vector<int> commands_;  // by button, 0 for a separator
};

}  // namespace velkaspor
