#include "shell/text_viewer_lines.h"

#include "casedata/fixed_text.h"

namespace velkaspor {

namespace {
bool read_record(std::ifstream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > static_cast<size_t>(VIEWER_LINE_WIDTH)) line.resize(VIEWER_LINE_WIDTH);
    return true;
}
}  // namespace

int count_records(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    int n = 0;
    std::string line;
    while (read_record(in, line)) ++n;
    return n;
}

ViewerLines::ViewerLines(const std::string& path) : in_(path, std::ios::binary) {}

bool ViewerLines::next(std::string& line) {
    if (!read_record(in_, line)) return false;
    if (first_) {
        first_ = false;
        if (is_blank(line)) return read_record(in_, line);
    }
    return true;
}

}  // namespace velkaspor
