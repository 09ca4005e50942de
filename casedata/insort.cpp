// Index sort of integer keys: a non-recursive quicksort over an index
// permutation. Not stable; the order among equal keys is the one the
// partitioning below produces, and callers (the duplicate-reaction test, the
// ordering of plot expressions and data files) see exactly that order.
#include <array>

#include "casedata/tables.h"

namespace velkaspor {
namespace {

struct Segment {
    int left = 0;
    int right = 0;
    int size() const { return right - left + 1; }
};

class IndexSorter {
public:
    IndexSorter(const FArray<int>& key, FArray<int>& index) : key_(key), index_(index) {}

    void sort(int n) {
        Segment pending{1, n};
        Segment current;
        int depth = 0;
        bool partition_next = false;  // true: partition `current` at this depth
        for (;;) {
            if (!partition_next) {
                ++depth;
                current = pending;
            }
            partition_next = false;
            Segment left, right;
            bool in_order = false;
            if (partition(current, left, right, in_order)) {
                // The shorter part goes first; the longer waits on the stack.
                if (right.size() > left.size()) {
                    pending = left;
                    current = right;
                } else {
                    pending = right;
                    current = left;
                }
                if (!in_order) {
                    if (pending.size() >= 2) {
                        stack_[depth] = current;
                        continue;
                    }
                    if (current.size() >= 2) {
                        partition_next = true;
                        continue;
                    }
                }
            }
            if (!pop(depth, current)) return;
            partition_next = true;
        }
    }

private:
    int key_at(int pos) const { return key_(index_(pos)); }
    void swap_at(int a, int b) { std::swap(index_(a), index_(b)); }

    // Leaves the segment in two parts (left, right) around the two keys it
    // puts in their final places; false when the segment had at most two
    // elements (then it is sorted). `in_order` reports a segment found
    // already sorted while partitioning.
    bool partition(const Segment& s, Segment& left, Segment& right, bool& in_order) {
        const int l = s.left, r = s.right;
        int j = r;
        if (key_at(l) > key_at(r)) swap_at(l, r);
        if (r - l <= 1) return false;
        int lmax = key_at(l), lpos = l;
        int rmin = key_at(r), rpos = r;
        int count = 0;
        int i = l + 1;
        int ki = 0, kj = rmin;
        for (;;) {
            bool done = false;
            while (key_at(i) < lmax) {
                ++i;
                if (i >= j) {
                    done = true;
                    break;
                }
            }
            if (done) break;
            ki = key_at(i);
            for (;;) {
                --j;
                if (i >= j) {
                    j = i;
                    --i;
                    kj = key_at(j);
                    ki = key_at(i);
                    break;
                }
                kj = key_at(j);
                if (kj <= rmin) break;
            }
            if (ki > kj) {
                swap_at(i, j);
                std::swap(ki, kj);
            }
            if (ki > lmax) {
                lmax = ki;
                lpos = i;
                ++count;
            }
            if (kj < rmin) {
                rmin = kj;
                rpos = j;
                ++count;
            }
            ++i;
            if (i >= j) break;
        }
        if (lpos != j - 1 && key_at(j - 1) != lmax) swap_at(lpos, j - 1);
        if (rpos != j && key_at(j) != rmin) swap_at(rpos, j);
        left = {l, j - 2};
        right = {j + 1, r};
        in_order = count == r - l - 1;
        return true;
    }

    // Takes the next waiting segment of at least two elements.
    bool pop(int& depth, Segment& segment) {
        for (;;) {
            --depth;
            if (depth <= 0) return false;
            segment = stack_[depth];
            if (segment.size() >= 2) return true;
        }
    }

    const FArray<int>& key_;
    FArray<int>& index_;
    // The shorter part is always sorted first, so each level holds at most
    // half the elements of the one above: 2^31 elements need 32 levels.
    std::array<Segment, 40> stack_{};
};

}  // namespace

void INSORT(int n, const FArray<int>& key, FArray<int>& index) {
    if (n < 0) n = 0;
    if (!index.allocated() || index.lbound() != 1 || index.ubound() < n) index.allocate(1, n);
    for (int i = 1; i <= n; ++i) index(i) = i;
    if (n <= 1) return;
    // Keys must exist for every position; without them the identity stands.
    if (!key.in_range(1) || !key.in_range(n)) return;
    IndexSorter(key, index).sort(n);
}

}  // namespace velkaspor
