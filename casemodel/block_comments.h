// The comment lines kept under each block header of a case: read with the
// case, edited on the tab pages, written back under the header.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "casedata/farray.h"
#include "casemodel/data_groups.h"

namespace velkaspor {

struct KeptComments {
    // Comment lines before the first block header, and the lines after
    // "$End data", as the file has them: the user's text, which a save
    // gives back where it stood.
    std::vector<std::string> LEADING_LINES;
    std::vector<std::string> TRAILING_LINES;
    // The comment on each block's header ("$Integration ! note"), without
    // its "!" and the blanks around it (index 1:16, "$End data" included).
    std::array<std::string, N_DATA_GROUPS + 1> HEADER_COMMENTS{};

    // (line 1:BLOCK_COMMENT_ROWS, group 1:16): the comment line without its
    // first character ("!", or the blank of an empty line).
    FArray2<std::string> BLOCK_COMMENTS;
    int BLOCK_COMMENT_ROWS = 0;                                   // lines allocated per group
    std::array<int, N_DATA_GROUPS + 1> BLOCK_COMMENT_COUNTS{};    // kept lines per group (index 1:16)
};

extern KeptComments KEPT_COMMENTS;

// Makes room for more than N lines in every group (at least N + 1 rows),
// keeping the lines held; new lines are blank.
void BC_EXTEND(int n);

// Forgets every kept comment line.
void release_block_comments();

}  // namespace velkaspor
