#include "plotdata/data_file_lines.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <optional>

#include "casedata/edit_format.h"
#include "output/comparison.h"

namespace velkaspor {
namespace {

constexpr std::string_view NUMBER_CHARACTERS = "0123456789.dDeE+-";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

bool is_field_separator(char ch) { return ch == ' ' || ch == '\t'; }

}  // namespace

DataFileReader::DataFileReader(const std::string& file) {
    // A folder opens as a stream on Linux but reads nothing useful.
    std::error_code ec;
    if (file.empty() || std::filesystem::is_directory(file, ec)) return;
    in_.open(file, std::ios::binary);
    open_ = in_.is_open();
}

bool DataFileReader::next(std::string& line) {
    line.clear();
    if (!open_) return false;
    std::streambuf* buf = in_.rdbuf();
    bool any = false;
    char last = '\0';
    // Only the first characters are kept, so an endless line costs nothing;
    // one more than the width is kept to find a CR that ends a full line.
    for (int c = buf->sbumpc(); c != std::char_traits<char>::eof(); c = buf->sbumpc()) {
        any = true;
        if (c == '\n') break;
        last = static_cast<char>(c);
        if (line.size() <= DATA_LINE_WIDTH) line.push_back(last);
    }
    if (!any) return false;
    if (last == '\r' && !line.empty() && line.back() == '\r') line.pop_back();
    if (first_ && line.compare(0, BYTE_ORDER_MARK.size(), BYTE_ORDER_MARK) == 0) line.erase(0, BYTE_ORDER_MARK.size());
    first_ = false;
    if (line.size() > DATA_LINE_WIDTH) line.resize(DATA_LINE_WIDTH);
    return true;
}

SeparatorMode separator_mode(std::string_view line) {
    return line.find(';') == std::string_view::npos ? SeparatorMode::comma : SeparatorMode::semicolon;
}

void replace_separators(std::string& line, SeparatorMode mode) {
    if (mode == SeparatorMode::semicolon) REPLACE(line, ";,", " .");
    else REPLACE(line, ",", " ");
}

int count_number_runs(std::string_view line, SeparatorMode mode) {
    int runs = 0;
    bool in_run = false;
    for (const char ch : line) {
        const bool number = NUMBER_CHARACTERS.find(ch) != std::string_view::npos ||
                            (mode == SeparatorMode::semicolon && ch == ',');
        if (number && !in_run) ++runs;
        in_run = number;
    }
    return runs;
}

std::vector<std::string> line_fields(std::string_view line) {
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_field_separator(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !is_field_separator(line[i])) ++i;
        if (i > start) fields.emplace_back(line.substr(start, i - start));
    }
    return fields;
}

bool read_values(const std::vector<std::string>& fields, int n, std::vector<double>& values) {
    values.clear();
    if (n > static_cast<int>(fields.size())) return false;
    for (int j = 0; j < n; ++j) {
        const std::optional<double> value = edit::read_real(fields[static_cast<size_t>(j)]);
        // Narrowing a value beyond the single range would be undefined.
        if (!value || !std::isfinite(*value) || std::fabs(*value) > FLT_MAX) return false;
        values.push_back(static_cast<double>(static_cast<float>(*value)));
    }
    return true;
}

}  // namespace velkaspor
