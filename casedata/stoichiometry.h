// Net stoichiometric coefficients ICHEMA(reaction, species): the sum of a
// species' product factors minus the sum of its reactant factors.
//
// A reaction touches a few species of many, so each reaction keeps only the
// species whose coefficient is not 0: memory grows with the reactions'
// terms, not with reactions x species.
#pragma once

#include <span>
#include <vector>

namespace velkaspor {

class Stoichiometry {
public:
    struct Entry {
        int species = 0;      // 1..species()
        int coefficient = 0;  // never 0 in a stored entry
    };

    // Reactions 1..reactions, species 1..species, every coefficient 0.
    void allocate(int reactions, int species);
    // Changes the shape; coefficients of reactions and species that both
    // shapes have are kept, those beyond the new shape are dropped.
    void reshape(int reactions, int species);
    void release() { *this = Stoichiometry{}; }

    // ICHEMA(r, j) += delta.
    void add(int r, int j, int delta);
    // ICHEMA(r, j); 0 outside the shape.
    int operator()(int r, int j) const;
    // The species that reaction r changes, in the order first met.
    std::span<const Entry> row(int r) const;

    bool allocated() const { return allocated_; }
    int reactions() const { return static_cast<int>(rows_.size()); }
    int species() const { return species_; }
    // The shape in the terms of a two-index array (1:reactions, 1:species).
    int ubound1() const { return reactions(); }
    int extent2() const { return species_; }

private:
    std::vector<std::vector<Entry>> rows_;
    int species_ = 0;
    bool allocated_ = false;
};

}  // namespace velkaspor
