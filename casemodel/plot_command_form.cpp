#include "casemodel/plot_command_form.h"

#include "casedata/fixed_text.h"

namespace velkaspor {

std::string compact_plot_command(std::string_view line) {
    std::string s = rtrim(line);
    // End mark (1-based): the position just before the "!", else the last
    // character; blanks before it go.
    const size_t bang = s.find('!');
    int end = bang == std::string::npos ? static_cast<int>(s.size()) : static_cast<int>(bang);
    for (size_t blank = s.find(' '); blank != std::string::npos; blank = s.find(' ')) {
        if (static_cast<int>(blank) + 1 >= end) break;
        s.erase(blank, 1);
        --end;
    }
    return s;
}

}  // namespace velkaspor
