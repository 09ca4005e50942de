/*
 * Keeps each reaction's net coefficients as a short list of (species, coefficient) entries. add
 * merges every change into that list and erases an entry once it nets to 0, so operator() and row
 * only ever meet entries that are not 0.
 */
#include "casedata/stoichiometry.h"

#include <algorithm>
#include <cassert>

namespace velkaspor {

void Stoichiometry::allocate(int reactions, int species) {
    rows_.assign(static_cast<size_t>(std::max(reactions, 0)), {});
    species_ = std::max(species, 0);
    allocated_ = true;
}

void Stoichiometry::reshape(int reactions, int species) {
    // resize keeps the rows the new shape still covers; the filter below then drops entries of
    // species beyond the new count.
    rows_.resize(static_cast<size_t>(std::max(reactions, 0)));
    species_ = std::max(species, 0);
    for (std::vector<Entry>& row : rows_)
        std::erase_if(row, [this](const Entry& e) { return e.species > species_; });
    allocated_ = true;
}

void Stoichiometry::add(int r, int j, int delta) {
    assert(r >= 1 && r <= reactions() && j >= 1 && j <= species_);
    // With asserts off, out-of-range indices are ignored; a delta of 0 is ignored too, so no zero
    // entry is ever stored.
    if (r < 1 || r > reactions() || j < 1 || j > species_ || delta == 0) return;
    std::vector<Entry>& row = rows_[static_cast<size_t>(r - 1)];
    const auto found = std::find_if(row.begin(), row.end(), [j](const Entry& e) { return e.species == j; });
    if (found == row.end()) {
        row.push_back({j, delta});
        return;
    }
    found->coefficient += delta;
    // 'A+B=A+C' nets A out: an entry of 0 is no entry.
    if (found->coefficient == 0) row.erase(found);
}

int Stoichiometry::operator()(int r, int j) const {
    // Linear scan of the row. Any species the row lacks, including one outside the shape, reads as
    // 0.
    for (const Entry& e : row(r))
        if (e.species == j) return e.coefficient;
    return 0;
}

std::span<const Stoichiometry::Entry> Stoichiometry::row(int r) const {
    if (r < 1 || r > reactions()) return {};
    return rows_[static_cast<size_t>(r - 1)];
}

}  // namespace velkaspor
