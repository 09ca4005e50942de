#include "shell/page_layout.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "platform/dialog.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int FORMULA_PANE = 1016;
constexpr int COMMENT = 1075;
constexpr int MIN_PANE = 72;        // pixels: the lowest a formula pane gets
constexpr int MIN_LIST_DU = 30;     // dialog units: a list above a formula pane keeps a few rows
constexpr int GAP_DU = 3;           // dialog units between controls stacked in a column
constexpr int RIGHT_COLUMN_PCT = 85;  // controls from here rightwards form the page's right column

// How a control takes the room a page has beyond its template: shares of
// the extra width that move it (x) and widen it (w), and of the extra
// height that move it (y) and heighten it (h).
struct Grow {
    double x = 0, w = 0, y = 0, h = 0;
};

constexpr Grow FIXED{};
constexpr Grow RIGHT{1, 0, 0, 0};
constexpr Grow BOTTOM{0, 0, 1, 0};
constexpr Grow RIGHT_BOTTOM{1, 0, 1, 0};
constexpr Grow WIDE{0, 1, 0, 0};
constexpr Grow FILL{0, 1, 0, 1};
constexpr Grow WIDE_BOTTOM{0, 1, 1, 0};
constexpr Grow RIGHT_TALL{1, 0, 0, 1};
constexpr Grow CENTRED{0.5, 0, 0, 0};
constexpr Grow CENTRED_BOTTOM{0.5, 0, 1, 0};

struct Rule {
    int id;
    Grow grow;
};

// A formula pane at the bottom of its page keeps the height the user gave
// it; the list above it takes what is left, and the buttons of the right
// column beside the pane's top follow that top.
struct FormulaPage {
    FormulaPane pane;
    int list;
    int scroll_bar;           // beside the pane, as high as it (0: none)
    std::vector<int> beside;  // right-column controls that follow the pane's top, top to bottom
};

struct PageRules {
    int page;
    std::vector<Rule> rules;  // controls not named: see default_grow
    FormulaPage formula{PANE_REACTIONS, 0, 0, {}};
};

// Controls not named in a page's rules keep their place, except that the
// right column keeps to the right edge and the Comment button to the
// bottom right corner; a label right above a control moves with it.
const std::vector<PageRules>& page_rules() {
    static const std::vector<PageRules> rules{
        {154, {{1321, WIDE}, {1048, FILL}, {1483, WIDE}, {1479, WIDE}}},
        {105, {{1012, FILL}, {FORMULA_PANE, WIDE_BOTTOM}, {1018, RIGHT_BOTTOM}},
         {PANE_REACTIONS, 1012, 1018, {1074}}},
        {106, {{1314, WIDE}, {1018, FILL}}},
        {107, {{1208, WIDE}, {1209, RIGHT}, {1015, FILL}, {1252, RIGHT_TALL}}},
        {109, {{1135, WIDE}, {1017, FILL}}},
        {111, {{1320, WIDE}}},
        // Three lists side by side share the extra width, their buttons below them.
        {117, {{1299, WIDE},
               {1073, {0, 1.0 / 3, 0, 1}}, {1131, BOTTOM}, {1133, BOTTOM}, {1132, BOTTOM},
               {1125, {1.0 / 3, 1.0 / 3, 0, 1}}, {1130, {1.0 / 3, 0, 1, 0}}, {1135, {1.0 / 3, 0, 1, 0}},
               {1134, {1.0 / 3, 0, 1, 0}},
               {1126, {2.0 / 3, 1.0 / 3, 0, 1}}, {1136, {2.0 / 3, 0, 1, 0}}, {1138, {2.0 / 3, 0, 1, 0}},
               {1137, {2.0 / 3, 0, 1, 0}}}},
        {143, {{1215, WIDE}, {1156, WIDE}, {1326, RIGHT}, {1325, RIGHT}, {1221, RIGHT}, {1155, WIDE},
               {1063, FILL}, {FORMULA_PANE, WIDE_BOTTOM}},
         {PANE_GRAPHICS_SETUP, 1063, 0, {1272, 1074, 1211}}},
        {112, {{1023, FILL}, {1468, BOTTOM}, {1267, BOTTOM}, {1262, BOTTOM}, {1271, CENTRED_BOTTOM},
               {1269, CENTRED_BOTTOM}, {1272, CENTRED_BOTTOM}, {1270, CENTRED_BOTTOM}, {1410, RIGHT_BOTTOM},
               {1263, RIGHT_BOTTOM}, {1467, RIGHT_BOTTOM}, {1266, RIGHT_BOTTOM}}},
        {142, {{1136, WIDE}, {1120, FILL}, {FORMULA_PANE, WIDE_BOTTOM}}, {PANE_EXCHANGE, 1120, 0, {1074, 1211}}},
        {141, {{1143, CENTRED}, {1121, FILL}}},
        {138, {{1134, WIDE}, {1113, FILL}, {FORMULA_PANE, WIDE_BOTTOM}},
         {PANE_REFRESHABLES, 1113, 0, {1074, 1211}}},
        // The two lists share the extra width.
        {118, {{1307, WIDE}, {1095, {0, 0.5, 0, 1}}, {1402, BOTTOM}, {1403, BOTTOM}, {1096, {0.5, 0.5, 0, 1}},
               {1404, {0.5, 0, 1, 0}}, {1406, {0.5, 0, 1, 0}}, {1405, {0.5, 0, 1, 0}}}},
        {140, {{1319, WIDE}, {1499, WIDE}, {1501, RIGHT}, {1502, RIGHT}, {1164, WIDE}, {1117, FILL}, {1023, FILL},
               {1468, BOTTOM}, {1267, BOTTOM}, {1262, BOTTOM}, {1271, CENTRED_BOTTOM}, {1269, CENTRED_BOTTOM},
               {1272, CENTRED_BOTTOM}, {1270, CENTRED_BOTTOM}, {1463, RIGHT_BOTTOM}, {1410, RIGHT_BOTTOM},
               {1263, RIGHT_BOTTOM}, {1467, RIGHT_BOTTOM}, {1266, RIGHT_BOTTOM}}},
        // The two rows of lists share the extra height.
        {137, {{1142, WIDE}, {1108, {0, 1, 0, 0.5}}, {1109, {0, 1, 0.5, 0.5}}, {1110, {1, 0, 0.5, 0.5}},
               {1044, {1, 0, 0.5, 0}}, {1040, {1, 0, 0.5, 0}}, {1043, {1, 0, 0.5, 0}}, {1173, {1, 0, 0.5, 0}},
               {1112, BOTTOM}}},
    };
    return rules;
}

// The job group of the Identification page, shown while a job is open.
constexpr int JOB_GROUP[] = {1322, 1482, 1483, 1480, 1479, 1046, 1056, 1054, 1047, 1049, 1050, 1055, 1487, 1484, 1485};

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
};

// One page being laid out: the template, the pixels of the present font,
// and the boxes of its controls as they are worked out.
class PageLayout {
public:
    PageLayout(Dialog& page, const DialogTemplate& t) : page_(page), t_(t) {
        const int n = static_cast<int>(t.controls.size());
        boxes_.resize(static_cast<size_t>(n));
        moved_.assign(static_cast<size_t>(n), false);
        ex_ = std::max(0, page.window()->width() - page.units_x(t.w));
        ey_ = std::max(0, page.window()->height() - page.units_y(t.h));
        for (const PageRules& r : page_rules())
            if (r.page == page.id()) rules_ = &r;
    }

    void run() {
        for (size_t i = 0; i < t_.controls.size(); ++i) place_by_rule(i);
        if (rules_ != nullptr && rules_->formula.list != 0) formula_pane(rules_->formula);
        if (page_.id() == 154 && JOB_FLAGS.JOB_OPEN) job_group();
        for (size_t i = 0; i < t_.controls.size(); ++i) follow_labelled(i);
        for (size_t i = 0; i < t_.controls.size(); ++i) fit_text(i);
        for (size_t i = 0; i < t_.controls.size(); ++i) centre_on_field(i);
        for (size_t i = 0; i < t_.controls.size(); ++i) apply(i);
    }

private:
    const ControlTemplate& ct(size_t i) const { return t_.controls[i]; }
    // Edges in pixels: controls that touch in the template touch here too.
    Box base(size_t i) const {
        const ControlTemplate& c = ct(i);
        const int x = page_.units_x(c.x), y = page_.units_y(c.y);
        return {x, y, page_.units_x(c.x + c.w) - x, page_.units_y(c.y + c.h) - y};
    }
    int du_y(int du) const { return page_.units_y(du); }
    bool in_right_column(const ControlTemplate& c) const { return c.x * 100 >= t_.w * RIGHT_COLUMN_PCT; }
    static bool stand_in(const ControlTemplate& c) { return c.w <= 1 && c.h <= 1; }
    static bool is_label(const ControlTemplate& c) {
        return c.kind == ControlKind::Static && !c.has("SS_SUNKEN") && !c.has("WS_BORDER");
    }

    int index_of(int id) const {
        for (size_t i = 0; i < t_.controls.size(); ++i)
            if (t_.controls[i].id == id) return static_cast<int>(i);
        return -1;
    }
    Box& box(int i) { return boxes_[static_cast<size_t>(i)]; }

    const Grow* rule_of(int id) const {
        if (rules_ == nullptr || id <= 0) return nullptr;
        for (const Rule& r : rules_->rules)
            if (r.id == id) return &r.grow;
        return nullptr;
    }

    Grow default_grow(const ControlTemplate& c) const {
        if (c.id == COMMENT) return RIGHT_BOTTOM;
        return in_right_column(c) ? RIGHT : FIXED;
    }

    Box grown(const Box& b, const Grow& g) const {
        return {b.x + static_cast<int>(g.x * ex_), b.y + static_cast<int>(g.y * ey_), b.w + static_cast<int>(g.w * ex_),
                b.h + static_cast<int>(g.h * ey_)};
    }

    void place_by_rule(size_t i) {
        const ControlTemplate& c = ct(i);
        boxes_[i] = base(i);
        if (stand_in(c)) return;
        const Grow* rule = rule_of(c.id);
        if (rule == nullptr && is_label(c) && labelled_below(i) >= 0) return;  // follows its control
        boxes_[i] = grown(boxes_[i], rule ? *rule : default_grow(c));
        moved_[i] = true;
    }

    // The control a label names when it stands right above it, -1 for none.
    int labelled_below(size_t label) const {
        const ControlTemplate& l = ct(label);
        int best = -1;
        for (size_t i = 0; i < t_.controls.size(); ++i) {
            const ControlTemplate& c = ct(i);
            if (i == label || is_label(c) || stand_in(c)) continue;
            const int gap = c.y - (l.y + l.h);
            if (gap < -1 || gap > 6 || std::abs(c.x - l.x) > 4) continue;
            if (best < 0 || c.y < ct(static_cast<size_t>(best)).y) best = static_cast<int>(i);
        }
        return best;
    }

    void follow_labelled(size_t i) {
        if (moved_[i] || stand_in(ct(i))) return;
        const int target = labelled_below(i);
        if (target < 0) return;
        const Box from = base(static_cast<size_t>(target)), to = box(target);
        boxes_[i].x += to.x - from.x;
        boxes_[i].y += to.y - from.y;
        moved_[i] = true;
    }

    void formula_pane(const FormulaPage& f) {
        const int ip = index_of(FORMULA_PANE), il = index_of(f.list);
        if (ip < 0 || il < 0) return;
        Box& pane = box(ip);
        Box& list = box(il);
        // Room for the pane's label between the list and the pane.
        const int between = du_y(ct(static_cast<size_t>(ip)).y) - du_y(ct(static_cast<size_t>(il)).y + ct(static_cast<size_t>(il)).h);
        const int bottom = pane.bottom();
        int& P = SETTINGS.FORMULA_PANE_SIZES[static_cast<size_t>(f.pane)];
        const int tallest = bottom - (list.y + du_y(MIN_LIST_DU) + between);
        P = std::max(std::min(P, tallest), MIN_PANE);
        pane.y = bottom - P;
        pane.h = P;
        list.h = std::max(pane.y - between - list.y, 1);
        if (const int is = f.scroll_bar ? index_of(f.scroll_bar) : -1; is >= 0) {
            box(is).y = pane.y;
            box(is).h = pane.h;
        }
        follow_pane_top(f, ip);
    }

    // The buttons beside the pane's top keep with it, between the column's
    // buttons above them and the Comment button below them.
    void follow_pane_top(const FormulaPage& f, int ip) {
        std::vector<int> stack;
        for (int id : f.beside)
            if (const int i = index_of(id); i >= 0) stack.push_back(i);
        if (stack.empty()) return;
        const int first_top = du_y(ct(static_cast<size_t>(stack.front())).y);
        int lowest_above = 0;
        for (size_t i = 0; i < t_.controls.size(); ++i) {
            const ControlTemplate& c = ct(i);
            if (stand_in(c) || !in_right_column(c) || c.id == COMMENT) continue;
            if (std::find(stack.begin(), stack.end(), static_cast<int>(i)) != stack.end()) continue;
            if (du_y(c.y) < first_top) lowest_above = std::max(lowest_above, boxes_[i].bottom());
        }
        int stack_height = 0;
        for (int i : stack) stack_height = std::max(stack_height, du_y(ct(static_cast<size_t>(i)).y + ct(static_cast<size_t>(i)).h) - first_top);
        int highest = box(ip).bottom() - stack_height;
        if (const int ic = index_of(COMMENT); ic >= 0) highest = box(ic).y - du_y(GAP_DU) - stack_height;
        const int wanted = box(ip).y + first_top - du_y(ct(static_cast<size_t>(ip)).y);
        const int top = std::max(lowest_above + du_y(GAP_DU), std::min(wanted, highest));
        for (int i : stack) box(i).y = top + du_y(ct(static_cast<size_t>(i)).y) - first_top;
    }

    // An open job takes the lower two thirds of the Identification page,
    // at least as much as its template gives it; the text keeps the rest.
    void job_group() {
        const int it = index_of(1048);
        if (it < 0) return;
        int group_top = 1 << 20, group_bottom = 0;
        std::vector<int> members;
        for (int id : JOB_GROUP)
            if (const int i = index_of(id); i >= 0) {
                members.push_back(i);
                group_top = std::min(group_top, du_y(ct(static_cast<size_t>(i)).y));
                group_bottom = std::max(group_bottom, du_y(ct(static_cast<size_t>(i)).y + ct(static_cast<size_t>(i)).h));
            }
        if (members.empty()) return;
        Box& text = box(it);
        const int bottom = text.bottom();  // the text's bottom without a job
        const int top = std::min(text.y + (bottom - text.y) / 3, bottom - (group_bottom - group_top));
        text.h = std::max(top - du_y(GAP_DU + 4) - text.y, 1);
        const int dy = top - group_top;
        for (int i : members) {
            Box& b = box(i);
            b = grown(base(static_cast<size_t>(i)), rule_of(ct(static_cast<size_t>(i)).id) ? *rule_of(ct(static_cast<size_t>(i)).id)
                                                                                           : default_grow(ct(static_cast<size_t>(i))));
            b.y += dy;
            moved_[static_cast<size_t>(i)] = true;
        }
        if (const int il = index_of(1479); il >= 0) box(il).h = std::max(bottom - box(il).y, 1);
    }

    // Single-line controls are at least as high as their text needs.
    static int text_height(QWidget* w) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->wordWrap() || label->text().contains('\n')) return 0;
            return std::max(label->sizeHint().height(), label->fontMetrics().height() + 2 * label->frameWidth());
        }
        if (auto* button = qobject_cast<QPushButton*>(w)) return button->text().contains('\n') ? 0 : button->sizeHint().height();
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            return w->sizeHint().height();
        return 0;
    }

    void fit_text(size_t i) {
        QWidget* w = page_.template_control(i);
        if (stand_in(ct(i)) || w == nullptr) return;
        Box& b = boxes_[i];
        // A template gives a combo box the height of its open list; closed it is one line.
        if (qobject_cast<QComboBox*>(w)) b.h = w->sizeHint().height();
        if (const int need = text_height(w); b.h < need) {
            b.y -= (need - b.h) / 2;
            b.h = need;
        }
    }

    // A label on the left of a field of its row stands level with the field's
    // text: a one-line label takes the field's height and centres its text in
    // it as the field does (a label box taller than its text would show the
    // text at its top, above the field's).
    void centre_on_field(size_t i) {
        const ControlTemplate& l = ct(i);
        if (!is_label(l) || stand_in(l)) return;
        for (size_t j = 0; j < t_.controls.size(); ++j) {
            const ControlTemplate& c = ct(j);
            if (j == i || is_label(c) || stand_in(c) || c.kind == ControlKind::GroupBox) continue;
            const int gap = c.x - (l.x + l.w);
            if (gap < -2 || gap > 12 || std::abs((2 * c.y + c.h) - (2 * l.y + l.h)) > std::max(c.h, l.h)) continue;
            Box& label = boxes_[i];
            const Box& field = boxes_[j];
            if (label.h > field.h) return;
            auto* text = qobject_cast<QLabel*>(page_.template_control(i));
            QWidget* target = page_.template_control(j);
            const bool shows_text = qobject_cast<QLineEdit*>(target) || qobject_cast<QComboBox*>(target) ||
                                    qobject_cast<QPushButton*>(target);
            if (text == nullptr || !shows_text || text->wordWrap() || text->frameWidth() > 0) {
                label.y = field.y + (field.h - label.h) / 2;
                return;
            }
            label.y = field.y;
            label.h = field.h;
            text->setAlignment((text->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
            return;
        }
    }

    void apply(size_t i) {
        QWidget* w = page_.template_control(i);
        if (stand_in(ct(i)) || w == nullptr) return;
        const Box& b = boxes_[i];
        w->setGeometry(b.x, b.y, std::max(b.w, 1), std::max(b.h, 1));
    }

    Dialog& page_;
    const DialogTemplate& t_;
    const PageRules* rules_ = nullptr;
    std::vector<Box> boxes_;
    std::vector<bool> moved_;
    int ex_ = 0, ey_ = 0;
};

}  // namespace

void lay_out_page(Dialog& page) {
    const DialogTemplate* t = page.dialog_template();
    if (t == nullptr || page.window() == nullptr) return;
    PageLayout(page, *t).run();
}

QSize smallest_page_size() {
    QSize size;
    for (int k = 1; k <= 15; ++k) {
        Dialog& page = DLG(PAGE_DIALOG_IDS[static_cast<size_t>(k)]);
        if (const DialogTemplate* t = page.dialog_template())
            size = size.expandedTo(QSize(page.units_x(t->w), page.units_y(t->h)));
    }
    return size;
}

}  // namespace velkaspor
