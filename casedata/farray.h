// Allocatable arrays with Fortran-style bounds.
//
// The case data is a set of arrays addressed by counts that start at 1 (or 0
// for species and output columns) and that may be allocated or not; whether
// an array exists is observable (a reader allocates "always" or only "with
// its block"). FArray and FArray2 keep the lower bounds and the allocated
// state; indexing is bounds-checked in debug builds. FArray2 is stored
// column by column (the first index runs fastest).
#pragma once

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

namespace velkaspor {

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

    T& operator()(int i) {
        assert(in_range(i));
        return data_[static_cast<size_t>(i - lo_)];
    }
    const T& operator()(int i) const {
        assert(in_range(i));
        return data_[static_cast<size_t>(i - lo_)];
    }

    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }
    auto begin() { return data_.begin(); }
    auto end() { return data_.end(); }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }

private:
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

    T& operator()(int i, int j) {
        assert(in_range(i, j));
        return data_[static_cast<size_t>(i - lo1_) + static_cast<size_t>(n1_) * static_cast<size_t>(j - lo2_)];
    }
    const T& operator()(int i, int j) const {
        assert(in_range(i, j));
        return data_[static_cast<size_t>(i - lo1_) + static_cast<size_t>(n1_) * static_cast<size_t>(j - lo2_)];
    }
    // Start of column j (the elements (lo1..hi1, j) are contiguous).
    T* column(int j) { return data_.data() + static_cast<size_t>(n1_) * static_cast<size_t>(j - lo2_); }
    const T* column(int j) const {
        return data_.data() + static_cast<size_t>(n1_) * static_cast<size_t>(j - lo2_);
    }

private:
    std::vector<T> data_;
    int lo1_ = 1, lo2_ = 1, n1_ = 0, n2_ = 0;
    bool allocated_ = false;
};

}  // namespace velkaspor
