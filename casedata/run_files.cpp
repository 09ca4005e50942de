#include "casedata/run_files.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "casedata/fixed_text.h"

namespace velkaspor {

RunFiles RUN_FILES;

int InputChannel::open(const std::string& path) {
    close();
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return errno != 0 ? errno : ENOENT;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    if (in.bad()) return errno != 0 ? errno : EIO;
    open_lines(std::move(lines));
    return 0;
}

void InputChannel::open_lines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    record_lengths_.clear();
    record_lengths_.reserve(lines_.size());
    for (std::string& l : lines_) {
        record_lengths_.push_back(static_cast<int>(l.size()));
        if (static_cast<int>(l.size()) > LINE_LENGTH) l.resize(LINE_LENGTH);
    }
    next_ = 0;
    open_ = true;
}

void InputChannel::close() {
    lines_.clear();
    record_lengths_.clear();
    next_ = 0;
    open_ = false;
}

bool InputChannel::read_line(std::string& line) {
    if (!open_ || next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
}

FileStreamBuf::int_type FileStreamBuf::overflow(int_type ch) {
    if (!file_ || traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    return std::fputc(ch, file_) == EOF ? traits_type::eof() : ch;
}

std::streamsize FileStreamBuf::xsputn(const char* s, std::streamsize n) {
    if (!file_) return n;
    return static_cast<std::streamsize>(std::fwrite(s, 1, static_cast<size_t>(n), file_));
}

OutputChannel::~OutputChannel() { close(); }

int OutputChannel::open(const std::string& path) {
    close();
    temp_path_ = path + ".part";
    errno = 0;
    file_ = std::fopen(temp_path_.c_str(), "wb");
    buffer_.set_file(file_);
    if (!file_) {
        int err = errno != 0 ? errno : EIO;
        temp_path_.clear();
        return err;
    }
    path_ = path;
    return 0;
}

int OutputChannel::open_scratch() {
    close();
    errno = 0;
    file_ = std::tmpfile();
    buffer_.set_file(file_);
    if (!file_) return errno != 0 ? errno : EIO;
    path_.clear();
    temp_path_.clear();
    return 0;
}

bool OutputChannel::close() {
    if (!file_) return true;
    out_.flush();
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    buffer_.set_file(nullptr);
    if (!temp_path_.empty()) {
        if (ok) ok = std::rename(temp_path_.c_str(), path_.c_str()) == 0;
        if (!ok) std::remove(temp_path_.c_str());
        temp_path_.clear();
    }
    return ok;
}

void OutputChannel::record(const std::string& text) {
    if (!file_) return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
}

void OutputChannel::write(const std::string& text) {
    if (!file_) return;
    std::fwrite(text.data(), 1, text.size(), file_);
}

}  // namespace velkaspor
