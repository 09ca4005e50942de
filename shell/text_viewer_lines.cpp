/*
 * Reads the viewer's text files record by record through read_record, which count_records and
 * ViewerLines share, so that the line count and the numbered lines are measured alike; ViewerLines
 * also drops a blank first record.
 */
#include "shell/text_viewer_lines.h"

#include "casedata/fixed_text.h"

namespace velkaspor {

namespace {
bool read_record(std::FILE* in, std::string& line) {
    line.clear();
    if (in == nullptr) return false;
    bool any = false;
    for (int c; (c = getc_unlocked(in)) != EOF;) {
        any = true;
        if (c == '\n') break;
        // Kept up to one past the width: a CR there is a line end, not text.
        if (line.size() <= static_cast<size_t>(VIEWER_LINE_WIDTH)) line.push_back(static_cast<char>(c));
    }
    // Reading ends only when no character is left: a lone LF gives an empty record, and a last
    // line without an LF still counts.
    if (!any) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > static_cast<size_t>(VIEWER_LINE_WIDTH)) line.resize(VIEWER_LINE_WIDTH);
    return true;
}
}  // namespace

int count_records(const std::string& path) {
    int err = 0;
    const RegularFileStream in = open_regular_file(path, err);
    int n = 0;
    std::string line;
    while (read_record(in.get(), line)) ++n;
    return n;
}

ViewerLines::ViewerLines(const std::string& path) {
    int err = 0;
    file_ = open_regular_file(path, err);
}

bool ViewerLines::next(std::string& line) {
    if (!read_record(file_.get(), line)) return false;
    if (first_) {
        first_ = false;
        // A file of only one blank record has no numbered line.
        if (is_blank(line)) return read_record(file_.get(), line);
    }
    return true;
}

}  // namespace velkaspor
