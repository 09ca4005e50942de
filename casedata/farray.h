// Allocatable arrays with Fortran-style bounds.
//
// The case data is a set of arrays addressed by counts that start at 1 (or 0
// for species and output columns) and that may be allocated or not; whether
// an array exists is observable (a reader allocates "always" or only "with
// its block"). FArray and FArray2 keep the lower bounds and the allocated
// state. Indexing is bounds-checked in every build, since indices come from
// the case data: one unsigned compare per index, and an index outside the
// bounds throws std::out_of_range naming it (a run ends with an error rather
// than reading or writing memory that is not the array's). FArray2 is stored
// column by column (the first index runs fastest).
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velkaspor {

namespace farray_detail {

// Offset of I from LO: out of range when it is not below the extent (an
// index below LO wraps round to a large value, so one compare does).
inline std::size_t offset(int i, int lo) {
    return static_cast<std::size_t>(static_cast<unsigned>(i) - static_cast<unsigned>(lo));
}

// Kept out of line so that the accessors stay small enough to inline.
[[noreturn, gnu::cold, gnu::noinline]] inline void index_outside(int i, int lo, long long extent) {
    throw std::out_of_range("array index " + std::to_string(i) + " outside its bounds " + std::to_string(lo) +
                            ".." + std::to_string(lo + extent - 1));
}

}  // namespace farray_detail

// A boolean element that has an address (std::vector<bool> has none).
struct Logical {
    bool value = false;
    Logical() = default;
    Logical(bool v) : value(v) {}  // NOLINT(google-explicit-constructor)
    operator bool() const { return value; }  // NOLINT(google-explicit-constructor)
};

template <class T>
class FArray {
public:
    FArray() = default;
    FArray(int lo, int hi) { allocate(lo, hi); }

    // Allocate the index range lo..hi (empty when hi < lo), every element
    // value-initialised.
    void allocate(int lo, int hi, const T& init = T()) {
        lo_ = lo;
        data_.assign(hi >= lo ? static_cast<size_t>(hi - lo + 1) : 0, init);
        allocated_ = true;
    }
    void allocate(int n) { allocate(1, n); }
    // Change the upper bound keeping the first elements.
    void resize_keep(int hi) {
        if (!allocated_) allocate(lo_, lo_ - 1);
        data_.resize(hi >= lo_ ? static_cast<size_t>(hi - lo_ + 1) : 0);
    }
    void release() {
        data_.clear();
        data_.shrink_to_fit();
        allocated_ = false;
        lo_ = 1;
    }
    bool allocated() const { return allocated_; }
    int lbound() const { return lo_; }
    int ubound() const { return lo_ + static_cast<int>(data_.size()) - 1; }
    int size() const { return static_cast<int>(data_.size()); }
    bool in_range(int i) const { return i >= lo_ && i <= ubound(); }
    void fill(const T& v) { std::fill(data_.begin(), data_.end(), v); }

    T& operator()(int i) { return data_[checked(i)]; }
    const T& operator()(int i) const { return data_[checked(i)]; }

    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }
    auto begin() { return data_.begin(); }
    auto end() { return data_.end(); }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }

private:
    std::size_t checked(int i) const {
        const std::size_t k = farray_detail::offset(i, lo_);
        if (k >= data_.size()) [[unlikely]]
            farray_detail::index_outside(i, lo_, static_cast<long long>(data_.size()));
        return k;
    }

    std::vector<T> data_;
    int lo_ = 1;
    bool allocated_ = false;
};

template <class T>
class FArray2 {
public:
    FArray2() = default;

    void allocate(int lo1, int hi1, int lo2, int hi2, const T& init = T()) {
        lo1_ = lo1;
        lo2_ = lo2;
        n1_ = hi1 >= lo1 ? hi1 - lo1 + 1 : 0;
        n2_ = hi2 >= lo2 ? hi2 - lo2 + 1 : 0;
        data_.assign(static_cast<size_t>(n1_) * static_cast<size_t>(n2_), init);
        allocated_ = true;
    }
    // Change the upper bound of the first index, keeping every element whose
    // indices stay in range; new elements are value-initialised.
    void resize_keep1(int hi1) {
        const int n1 = hi1 >= lo1_ ? hi1 - lo1_ + 1 : 0;
        std::vector<T> data(static_cast<size_t>(n1) * static_cast<size_t>(n2_));
        const int kept = std::min(n1, n1_);
        for (int k = 0; k < n2_; ++k)
            std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(n1_) * k), kept,
                        data.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(n1) * k));
        data_ = std::move(data);
        n1_ = n1;
        allocated_ = true;
    }
    void release() {
        data_.clear();
        data_.shrink_to_fit();
        n1_ = n2_ = 0;
        lo1_ = lo2_ = 1;
        allocated_ = false;
    }
    bool allocated() const { return allocated_; }
    int lbound1() const { return lo1_; }
    int ubound1() const { return lo1_ + n1_ - 1; }
    int lbound2() const { return lo2_; }
    int ubound2() const { return lo2_ + n2_ - 1; }
    int extent1() const { return n1_; }
    int extent2() const { return n2_; }
    bool in_range(int i, int j) const {
        return i >= lo1_ && i < lo1_ + n1_ && j >= lo2_ && j < lo2_ + n2_;
    }
    void fill(const T& v) { std::fill(data_.begin(), data_.end(), v); }

    T& operator()(int i, int j) { return data_[checked(i, j)]; }
    const T& operator()(int i, int j) const { return data_[checked(i, j)]; }
    // Start of column j (the elements (lo1..hi1, j) are contiguous).
    T* column(int j) { return data_.data() + static_cast<size_t>(n1_) * static_cast<size_t>(j - lo2_); }
    const T* column(int j) const {
        return data_.data() + static_cast<size_t>(n1_) * static_cast<size_t>(j - lo2_);
    }

private:
    std::size_t checked(int i, int j) const {
        const std::size_t k1 = farray_detail::offset(i, lo1_);
        const std::size_t k2 = farray_detail::offset(j, lo2_);
        // One branch for both indices; which one failed is sorted out only then.
        if ((k1 >= static_cast<std::size_t>(n1_)) | (k2 >= static_cast<std::size_t>(n2_))) [[unlikely]] {
            if (k1 >= static_cast<std::size_t>(n1_)) farray_detail::index_outside(i, lo1_, n1_);
            farray_detail::index_outside(j, lo2_, n2_);
        }
        return k1 + static_cast<std::size_t>(n1_) * k2;
    }

    std::vector<T> data_;
    int lo1_ = 1, lo2_ = 1, n1_ = 0, n2_ = 0;
    bool allocated_ = false;
};

}  // namespace velkaspor
