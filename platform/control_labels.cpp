#include "platform/control_labels.h"

#include <cstdlib>
#include <optional>

namespace velkaspor {
namespace {

constexpr int ROW_SLACK = 2;   // dialog units a label may reach past its control's edge
constexpr int ABOVE_GAP = 12;  // the farthest a label above may stand from its control
constexpr int LEFT_GAP = 12;   // the farthest a label on the left may stand from its control

bool is_label(const ControlTemplate& c) { return c.kind == ControlKind::Static && !c.has("SS_ETCHEDHORZ"); }
bool is_value_display(const ControlTemplate& c) { return c.has("SS_SUNKEN") || c.has("WS_BORDER"); }
// Hidden buttons that only carry the command id of a menu item or a key:
// never seen, never labelled.
bool is_command_carrier(const ControlTemplate& c) { return c.w <= 1 && c.h <= 1; }

// A caption that can name another control: a label, check box or radio
// button with text.
bool can_name_others(const ControlTemplate& c) {
    if (is_command_carrier(c) || readable_caption(c.text).empty()) return false;
    if (is_label(c)) return !is_value_display(c);
    return c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioButton;
}

// The label (its index in T) that names control C: its caption on the
// left, the label right above it or the last label before it.
std::optional<size_t> label_on_the_left(const DialogTemplate& t, const ControlTemplate& c) {
    const int centre = 2 * c.y + c.h;  // doubled, to stay in integers
    std::optional<size_t> best;
    for (size_t k = 0; k < t.controls.size(); ++k) {
        const ControlTemplate& o = t.controls[k];
        if (&o == &c || !can_name_others(o) || o.x + o.w > c.x + ROW_SLACK) continue;
        if (c.x - (o.x + o.w) > LEFT_GAP) continue;
        if (std::abs(2 * o.y + o.h - centre) > std::max(o.h, c.h)) continue;
        if (!best || o.x + o.w > t.controls[*best].x + t.controls[*best].w) best = k;
    }
    return best;
}

std::optional<size_t> label_above(const DialogTemplate& t, const ControlTemplate& c) {
    std::optional<size_t> best;
    for (size_t k = 0; k < t.controls.size(); ++k) {
        const ControlTemplate& o = t.controls[k];
        if (&o == &c || !can_name_others(o) || !is_label(o)) continue;
        const int gap = c.y - (o.y + o.h);
        if (gap < -ROW_SLACK || gap > ABOVE_GAP) continue;
        if (o.x >= c.x + c.w || c.x >= o.x + o.w) continue;
        if (!best || o.y + o.h > t.controls[*best].y + t.controls[*best].h) best = k;
    }
    return best;
}

std::optional<size_t> label_before(const DialogTemplate& t, size_t index) {
    for (size_t k = index; k-- > 0;) {
        const ControlTemplate& o = t.controls[k];
        if (is_label(o) && can_name_others(o)) return k;
    }
    return std::nullopt;
}

const char* kind_name(ControlKind k) {
    switch (k) {
        case ControlKind::Static: return "Text";
        case ControlKind::Edit: return "Field";
        case ControlKind::PushButton: return "Button";
        case ControlKind::CheckBox: return "Check box";
        case ControlKind::RadioButton: return "Option";
        case ControlKind::GroupBox: return "Group";
        case ControlKind::ListBox: return "List";
        case ControlKind::ComboBox: return "Selector";
        case ControlKind::ListView: return "List";
        case ControlKind::TabControl: return "Pages";
        case ControlKind::UpDown: return "Spin";
        case ControlKind::Trackbar: return "Slider";
        case ControlKind::ProgressBar: return "Progress";
        case ControlKind::ScrollBar: return "Scroll bar";
        case ControlKind::Pane: return "Drawing";
    }
    return "Control";
}

}  // namespace

std::string readable_caption(std::string_view text) {
    std::string out;
    bool blank = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '&') {
            if (i + 1 >= text.size() || text[i + 1] != '&') continue;
            ++i;
        }
        if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
        if (ch == ' ') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += ch;
    }
    if (!out.empty() && out.back() == ':') out.pop_back();
    return out;
}

bool named_by_caption(const ControlTemplate& c) {
    switch (c.kind) {
        case ControlKind::Static: return !is_value_display(c);
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::GroupBox: return true;
        default: return false;
    }
}

bool shows_value(const ControlTemplate& c) {
    return is_label(c) && !is_command_carrier(c) &&
           (is_value_display(c) || readable_caption(c.text).empty() || !c.name.empty());
}

std::vector<std::string> control_labels(const DialogTemplate& t, std::vector<int>* named_by) {
    std::vector<std::string> names;
    names.reserve(t.controls.size());
    if (named_by) named_by->assign(t.controls.size(), -1);
    for (size_t i = 0; i < t.controls.size(); ++i) {
        const ControlTemplate& c = t.controls[i];
        std::optional<std::string> name;
        if (!c.name.empty()) name = c.name;
        const std::string own = readable_caption(c.text);
        if (!name && named_by_caption(c) && !own.empty()) name = own;
        // An up-down control changes the field before it: it is that field's.
        if (!name && c.kind == ControlKind::UpDown && c.has("UDS_AUTOBUDDY") && i > 0) {
            name = names[i - 1];
            if (named_by) (*named_by)[i] = (*named_by)[i - 1];
        }
        if (!name && !is_command_carrier(c) && c.kind != ControlKind::TabControl) {
            std::optional<size_t> label = label_on_the_left(t, c);
            if (!label) label = label_above(t, c);
            if (!label) label = label_before(t, i);
            if (label) {
                name = readable_caption(t.controls[*label].text);
                if (named_by) (*named_by)[i] = static_cast<int>(*label);
            }
        }
        if (!name && !own.empty()) name = own;
        if (!name) name = std::string(kind_name(c.kind)) + " " + std::to_string(c.id);
        names.push_back(*name);
    }
    return names;
}

}  // namespace velkaspor
