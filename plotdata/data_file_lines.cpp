#include "plotdata/data_file_lines.h"

#include <filesystem>

namespace velkaspor {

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
    if (first_) drop_byte_order_mark(line);
    first_ = false;
    if (line.size() > DATA_LINE_WIDTH) line.resize(DATA_LINE_WIDTH);
    return true;
}

}  // namespace velkaspor
