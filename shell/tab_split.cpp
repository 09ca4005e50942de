/*
 * Splits a line at a separator into trimmed pieces joined by TABs, for the tab pages' lists.
 */
#include "shell/tab_split.h"

#include <algorithm>

#include "casedata/fixed_text.h"

namespace velkaspor {

std::string TABSPLIT(std::string_view LINE, char SEP, int N) {
    std::string w(LINE);
    // TABs become blanks first, so none survive as column breaks.
    std::replace(w.begin(), w.end(), '\t', ' ');
    w = trim(w);
    size_t p = w.find(SEP);
    if (p == std::string::npos || w.empty()) return cut(w);
    std::string r;
    int k = 1;
    do {
        r += rtrim(std::string_view(w).substr(0, p));
        r += '\t';
        w = trim(std::string_view(w).substr(p + 1));
        p = w.find(SEP);
        if (p == std::string::npos && !w.empty()) r += w;
        ++k;
    } while (k <= N && p != std::string::npos && !w.empty());
    return cut(r);
}

}  // namespace velkaspor
