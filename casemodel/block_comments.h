// The comment lines kept under each block header of a case: read with the
// case, edited on the tab pages, written back under the header.
#pragma once

#include <array>
#include <string>

#include "casedata/farray.h"
#include "casemodel/data_groups.h"

namespace velkaspor {

struct KeptComments {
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
