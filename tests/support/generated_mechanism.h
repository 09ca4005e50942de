// Generated reaction mechanisms in which every reaction conserves integer
// masses: species Sj has mass m(j) (S1 has mass 1), every reaction's
// products weigh what its reactants weigh, so the weights m balance the
// system. Also used by the benchmarks.
#pragma once

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace velkaspor::testing {

struct GeneratedMechanism {
    std::vector<int> mass;               // mass[j], j = 1..species
    std::vector<std::string> reactions;  // "RE1:S3+S7=S10;A=0.001"
};

inline std::string species_name(int j) { return "S" + std::to_string(j); }

// A balanced mechanism of `species` species and `reactions` reactions
// (at least `species`, so that every species occurs: reaction i starts from
// species i). Reactions are first or second order; products are chosen by
// mass and the rest made up with S1, at most 32 molecules.
inline GeneratedMechanism balanced_mechanism(int species, int reactions, unsigned seed = 1,
                                             const std::string& rate = "A=0.001") {
    std::mt19937 rng(seed);
    GeneratedMechanism g;
    g.mass.assign(static_cast<size_t>(species) + 1, 1);
    std::map<int, std::vector<int>> by_mass;
    for (int j = 1; j <= species; ++j) {
        if (j > 1) g.mass[j] = 2 + static_cast<int>(rng() % 39);
        by_mass[g.mass[j]].push_back(j);
    }
    auto pick_of_mass_at_most = [&](int limit) {
        auto it = by_mass.upper_bound(limit);
        const int steps = static_cast<int>(rng() % 3);  // vary the mass a little
        for (int s = 0; s <= steps && it != by_mass.begin(); ++s) --it;
        const std::vector<int>& list = it->second;
        return list[rng() % list.size()];
    };
    std::set<std::string> seen;
    while (static_cast<int>(g.reactions.size()) < reactions) {
        const int i = static_cast<int>(g.reactions.size()) + 1;
        const int a = i <= species ? i : 1 + static_cast<int>(rng() % species);
        const bool second = rng() % 2 == 1;
        const int b = 1 + static_cast<int>(rng() % species);
        std::string left = species_name(a) + (second ? "+" + species_name(b) : "");
        int weight = g.mass[a] + (second ? g.mass[b] : 0);
        std::string right;
        std::vector<int> molecules;  // the duplicate test's view: sorted sides
        while (weight > 9) {
            const int p = pick_of_mass_at_most(weight - 1);
            right += (right.empty() ? "" : "+") + species_name(p);
            weight -= g.mass[p];
            molecules.push_back(p);
        }
        if (weight > 0) right += (right.empty() ? "" : "+") + std::to_string(weight) + "*S1";
        if (static_cast<int>(molecules.size()) + weight > 32) continue;
        molecules.insert(molecules.end(), static_cast<size_t>(weight), 1);
        std::sort(molecules.begin(), molecules.end());
        std::string key = second ? std::to_string(std::min(a, b)) + "," + std::to_string(std::max(a, b)) + ":"
                                 : "0," + std::to_string(a) + ":";
        for (int m : molecules) key += std::to_string(m) + ",";
        if (!seen.insert(key).second) continue;
        g.reactions.push_back("RE" + std::to_string(g.reactions.size() + 1) + ":" + left + "=" + right + ";" + rate);
    }
    return g;
}

// The reaction pair 'X=Y', 'Y=X+Z' forces m(Z) = 0: no positive weights.
inline void unbalance(GeneratedMechanism& g, int x, int y, int z, const std::string& rate = "A=0.001") {
    const auto n = [&] { return std::to_string(g.reactions.size() + 1); };
    g.reactions.push_back("RE" + n() + ":" + species_name(x) + "=" + species_name(y) + ";" + rate);
    g.reactions.push_back("RE" + n() + ":" + species_name(y) + "=" + species_name(x) + "+" + species_name(z) + ";" + rate);
}

// A whole case: the reactions, S1 at 1 mol/l, a short integration.
inline std::string mechanism_case(const GeneratedMechanism& g, const std::string& extra_blocks = "",
                                  const std::string& tend = "1.0E-3") {
    std::string text = "$Identification\n Generated mechanism\n$Chemical reactions\n";
    for (const std::string& r : g.reactions) text += r + "\n";
    text += "$Concentrations\nCON(S1)=1.0\n$Integration\nTEND=" + tend + "\n" + extra_blocks + "$ENDDATA\n";
    return text;
}

}  // namespace velkaspor::testing
