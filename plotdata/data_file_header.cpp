// Column names from the header line of a data file.
#include <algorithm>
#include <string>

#include "casedata/fixed_text.h"
#include "plotdata/data_file.h"

namespace velkaspor {
namespace {

// Column J of N of data file LABEL ("DF3") when the header does not name it.
std::string generated_name(const std::string& label, int j, int n) {
    if (j == 2 && n == 2) return label;
    return label + "(" + std::to_string(j) + ")";
}

}  // namespace

std::vector<std::string> SPLIT_HEADER(std::string_view header, int name_count, int df_number, int name_width) {
    std::vector<std::string> names(static_cast<size_t>(std::max(name_count, 0)));
    // Runs of separators name nothing, so the names after them move up; with
    // ";" a blank after it starts the next name. A tab separates like a blank.
    const bool semicolons = header.find(';') != std::string_view::npos;
    auto is_separator = [semicolons](char ch) { return semicolons ? ch == ';' : ch == ' ' || ch == '\t'; };
    const std::string_view text = header.substr(0, static_cast<size_t>(len_trim(header)));
    size_t m = 0;
    size_t i = text.find_first_not_of(' ');
    while (i != std::string_view::npos && i < text.size() && m < names.size()) {
        if (is_separator(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !is_separator(text[end])) ++end;
        names[m++] = cut(text.substr(i, end - i), name_width);
        i = end;
    }
    const std::string label = "DF" + std::to_string(df_number);
    for (size_t j = 0; j < names.size(); ++j)
        if (is_blank(names[j])) names[j] = cut(generated_name(label, static_cast<int>(j) + 1, name_count), name_width);
    return names;
}

}  // namespace velkaspor
