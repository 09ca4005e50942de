// Storing into arrays sized by an upper bound: the prescan sizes most lists
// before their reader counts again. A reader stores item j with store_at,
// which grows the array when the bound was too small, so a miscount can
// never write past the end.
#pragma once

#include <string>

#include "casedata/farray.h"

namespace velkaspor {

template <class T>
T& slot(FArray<T>& array, int j) {
    if (!array.allocated()) array.allocate(1, 0);
    if (j > array.ubound()) array.resize_keep(j);
    return array(j);
}

// 1-based index of the first of names(1..n) equal to name (exactly, letter
// case included), 0 when none is.
inline int name_index(const FArray<std::string>& names, int n, const std::string& name) {
    for (int i = 1; i <= n; ++i)
        if (names(i) == name) return i;
    return 0;
}

}  // namespace velkaspor
