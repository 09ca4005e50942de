// Indices into the case arrays come from the case data: an index outside an
// array's bounds must be refused in every build, never read or written.
#include <limits>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

#include "casedata/farray.h"

namespace velkaspor {
namespace {

TEST(FArrayBounds, IndicesOutsideTheBoundsThrowAndInsideAreKept) {
    FArray<int> a(0, 4);  // species-style: 0..4
    a(0) = 10;
    a(4) = 14;
    EXPECT_EQ(a(0), 10);
    EXPECT_EQ(a(4), 14);
    const FArray<int>& c = a;
    for (int bad : {-1, 5, 1 << 30, -(1 << 30), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_THROW(a(bad), std::out_of_range) << bad;
        EXPECT_THROW(c(bad), std::out_of_range) << bad;
    }
    // An array never allocated, or released, has no element at all.
    FArray<double> none;
    EXPECT_THROW(none(1), std::out_of_range);
    a.release();
    EXPECT_THROW(a(0), std::out_of_range);
}

TEST(FArrayBounds, MessageNamesTheIndexAndTheBounds) {
    FArray<double> a(1, 3);
    try {
        a(7);
        FAIL() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "array index 7 outside its bounds 1..3");
    }
}

TEST(FArrayBounds, BothIndicesOfATwoDimensionalArrayAreChecked) {
    FArray2<int> m;
    m.allocate(1, 3, 0, 2);
    m(3, 2) = 7;
    EXPECT_EQ(m(3, 2), 7);
    // (4, 0) would fall on element (1, 1) without the first index's check.
    for (auto [i, j] : {std::pair{4, 0}, {0, 1}, {1, 3}, {1, -1}}) EXPECT_THROW(m(i, j), std::out_of_range) << i << "," << j;
    m.release();
    EXPECT_THROW(m(1, 0), std::out_of_range);
}

}  // namespace
}  // namespace velkaspor
