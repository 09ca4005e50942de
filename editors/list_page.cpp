#include "editors/list_page.h"

#include <algorithm>

#include "casedata/fixed_text.h"
#include "casemodel/case_flags.h"
#include "engine/ui_services.h"
#include "shell/later_subsystems.h"
#include "shell/messages.h"
#include "shell/shell_state.h"

namespace velkaspor {

bool page_events_held(int librarian) {
    if (RUN_ACTIVE) return true;
    return librarian >= 0 && BUSY_FLAGS.LIBRARIAN_OPEN[static_cast<size_t>(librarian)];
}

std::vector<int> selected_entries(const Dialog& d, int list_id) {
    std::vector<int> picked;
    for (int k = 1;; ++k) {
        const int entry = d.get_int(list_id, k).value_or(0);
        if (entry <= 0) break;
        picked.push_back(entry);
    }
    return picked;
}

int entry_count(const Dialog& d, int list_id) { return d.get_int(list_id, Index::Count).value_or(0); }

void enable_edit_remove(Dialog& page, bool edit, bool remove) {
    page.set_flag(ID_EDIT, edit, Index::Enabled);
    page.set_flag(ID_REMOVE, remove, Index::Enabled);
}

void enable_by_selection(Dialog& page, int list_id) {
    const size_t n = selected_entries(page, list_id).size();
    enable_edit_remove(page, n == 1, n >= 1);
}

void append_line(LineBlock block, std::string_view line) {
    block.lines.resize_keep(block.count + 1);
    block.lines(++block.count) = cut(line);
}

void remove_lines(LineBlock block, const std::vector<int>& indexes) {
    std::vector<std::string> kept;
    for (int i = 1; i <= block.count; ++i)
        if (std::find(indexes.begin(), indexes.end(), i) == indexes.end()) kept.push_back(block.lines(i));
    block.count = static_cast<int>(kept.size());
    if (kept.empty()) {
        block.lines.release();
        return;
    }
    block.lines.allocate(1, block.count);
    for (int i = 1; i <= block.count; ++i) block.lines(i) = std::move(kept[static_cast<size_t>(i - 1)]);
}

std::string line_key(std::string_view line, int from) {
    if (from < 1 || static_cast<size_t>(from) > line.size()) return {};
    std::string_view rest = line.substr(static_cast<size_t>(from - 1));
    return rtrim(rest.substr(0, rest.find('=')));
}

int find_key(const LineBlock& block, std::string_view key, int from) {
    for (int i = 1; i <= block.count; ++i)
        if (line_key(block.lines(i), from) == key) return i;
    return 0;
}

std::optional<LineFields> split_line(std::string_view line) {
    LineFields f;
    const size_t bang = line.find('!');
    if (bang != std::string_view::npos) {
        f.comment = rtrim(line.substr(bang + 1));
        line = line.substr(0, bang);
    }
    const size_t a = line.find('(');
    const size_t b = line.find(")=");
    if (a == std::string_view::npos || b == std::string_view::npos || b <= a + 1) return std::nullopt;
    f.name = rtrim(line.substr(a + 1, b - a - 1));
    f.value = rtrim(line.substr(b + 2));
    return f;
}

std::string build_line(std::string_view keyword, std::string_view name, std::string_view value,
                       std::string_view comment) {
    std::string line = std::string(keyword) + rtrim(name) + ")=" + std::string(value);
    if (!is_blank(comment)) line = rtrim(line) + "!" + trim(comment);
    return cut(line);
}

void remove_illegal_line(LineBlock block, int index) {
    WARN("Illegal format - line removed");
    remove_lines(block, {index});
    case_changed();
}

void case_changed() {
    CASE_FLAGS.CASE_MODIFIED = true;
    LATER.SHOW_PARAMETERS();
}

std::vector<int> confirm_each(const LineBlock& block, const std::vector<int>& selected, std::string_view question) {
    std::vector<int> confirmed;
    bool all = false;
    for (size_t k = 0; k < selected.size(); ++k) {
        const int line = selected[k];
        if (line < 1 || line > block.count) continue;
        if (!all) {
            const std::string text = std::string(question) + block.lines(line);
            const char answer = k + 1 < selected.size() ? ASK_NYAC(text) : ASK_NYC(text);
            if (answer == 'C') break;
            if (answer == 'N') continue;
            all = answer == 'A';
        }
        confirmed.push_back(line);
    }
    return confirmed;
}

void unexpected_action() { WARN("Unexpected action"); }

bool editor_accepted(int result) {
    if (result == ID_OK) return true;
    if (result != ID_CANCEL) unexpected_action();
    return false;
}

std::string field_text(const Dialog& d, int id) { return rtrim(d.get_text(id).value_or("")); }

bool block_shown(const Dialog& page, int list_id, const LineBlock& block) {
    return entry_count(page, list_id) > 0 && block.count > 0;
}

int line_to_edit(const Dialog& page, int list_id, const LineBlock& block) {
    if (!block_shown(page, list_id, block)) return 0;
    const std::vector<int> picked = selected_entries(page, list_id);
    return picked.empty() || picked.front() > block.count ? 0 : picked.front();
}

}  // namespace velkaspor
