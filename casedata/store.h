// Storing into arrays sized by an upper bound: the prescan sizes most lists
// before their reader counts again. A reader stores item j with store_at,
// which grows the array when the bound was too small, so a miscount can
// never write past the end.
#pragma once

#include "casedata/farray.h"

namespace velkaspor {

template <class T>
T& slot(FArray<T>& array, int j) {
    if (!array.allocated()) array.allocate(1, 0);
    if (j > array.ubound()) array.resize_keep(j);
    return array(j);
}

}  // namespace velkaspor
