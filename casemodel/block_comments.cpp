/*
 * Keeps the single store of block comment lines, grows its table when more rows are needed and
 * empties it again.
 */
#include "casemodel/block_comments.h"

namespace velkaspor {

KeptComments KEPT_COMMENTS;

void BC_EXTEND(int n) {
    KeptComments& K = KEPT_COMMENTS;
    // Grows only once N reaches the allocated rows: with 20 rows, N = 19 returns and N = 20 gives
    // 30.
    if (n < K.BLOCK_COMMENT_ROWS) return;
    const int rows = n + 10;
    FArray2<std::string> grown;
    grown.allocate(1, rows, 1, N_DATA_GROUPS);
    if (K.BLOCK_COMMENT_ROWS > 0 && K.BLOCK_COMMENTS.allocated()) {
        for (int g = 1; g <= N_DATA_GROUPS; ++g)
            for (int i = 1; i <= K.BLOCK_COMMENT_ROWS; ++i) grown(i, g) = std::move(K.BLOCK_COMMENTS(i, g));
    }
    K.BLOCK_COMMENTS = std::move(grown);
    K.BLOCK_COMMENT_ROWS = rows;
}

void release_block_comments() {
    KeptComments& K = KEPT_COMMENTS;
    K.BLOCK_COMMENTS.release();
    K.BLOCK_COMMENT_ROWS = 0;
    K.BLOCK_COMMENT_COUNTS.fill(0);
    K.LEADING_LINES.clear();
    K.TRAILING_LINES.clear();
    K.HEADER_COMMENTS.fill({});
}

}  // namespace velkaspor
