#include "runs/dialog_helpers.h"

namespace velkaspor {

std::string LONG_TITLE(std::string_view PREFIX, std::string_view PATH, size_t LENGTH) {
    std::string title(PREFIX);
    if (title.size() + PATH.size() <= LENGTH) return title.append(PATH);
    constexpr std::string_view dots = "...";
    if (title.size() + dots.size() >= LENGTH) return title.append(dots).substr(0, LENGTH);
    // The end of a path (its folder and file name) says the most.
    const size_t keep = LENGTH - title.size() - dots.size();
    return title.append(dots).append(PATH.substr(PATH.size() - keep));
}

}  // namespace velkaspor
