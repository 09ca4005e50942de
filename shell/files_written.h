// The files the program writes beside the case for the user to look at or
// edit (the view NAME.vkt, the edited text NAME_edited.vkc): what this
// session wrote there, and the question before anything else there is
// replaced.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "casemodel/reader_work.h"

namespace velkaspor {

// What stands at a path, as a write over it sees it: nothing, or a file
// with the stamp of its text (an empty stamp when it cannot be read).
struct FoundFile {
    bool present = false;
    FileStamp stamp;
    bool operator==(const FoundFile&) const = default;
};
FoundFile found_at(const std::string& PATH);

// Notes FILE, just written, as this session's own with what it holds.
void note_written(const std::string& FILE);

// True when FILE may be written now. What is there goes without a word
// when it is nothing, this session's own writing, what OWN (when given)
// counts as the program's, or AGREED (what was let go for this write
// before); anything else is the user's, replaced only on a Yes to QUESTION
// (No the default), asked again should it change while asked. AGREED
// becomes what was let go, for a write that follows later to tell whether
// the file changed under it.
bool may_write_over(const std::string& FILE, std::string_view QUESTION, std::optional<FoundFile>& AGREED,
                    const std::function<bool(const FoundFile&)>& OWN = {});

}  // namespace velkaspor
