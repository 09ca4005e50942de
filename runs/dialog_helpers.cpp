#include "runs/dialog_helpers.h"

#include "casedata/edit_format.h"

namespace velkaspor {

std::optional<int> DLGGETIVALUE(const Dialog& DLG, int ID) {
    const std::optional<std::string> text = DLG.get_text(ID);
    if (!text) return std::nullopt;
    return edit::read_int(std::string_view(*text).substr(0, 10));
}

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
