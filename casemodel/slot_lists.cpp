#include "casemodel/slot_lists.h"

#include <algorithm>

#include "casedata/text_helpers.h"

namespace velkaspor {

bool names_item(const FArray<std::string>& list, int capacity, const std::string& item) {
    if (item.empty()) return false;
    const std::string label = item + ":";
    for (int i = 1; i <= capacity; ++i) {
        std::string head = list(i).substr(0, std::min(list(i).size(), label.size()));
        CAPS(head);
        if (head == label) return true;
    }
    return false;
}

}  // namespace velkaspor
