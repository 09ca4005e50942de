// A case's ODE system as plain mass-action kinetics, for running it through
// another solver: the right-hand side the engine evaluates (its kinetic
// terms with the rate constants of the run, and the yields' source while a
// pulse is on), the tolerances, the solver restarts and the output times.
// The file form keeps every number exactly (hexadecimal floating point).
#pragma once

#include <string>
#include <vector>

namespace velkaspor::bench {

struct MassActionSystem {
    struct Term {
        int receiver;   // 0-based variable whose derivative receives the term
        double factor;  // signed coefficient times rate constant
        int a, b;       // 0-based reactants; b = -1 for a first-order law
    };
    struct Stretch {
        double end;
        bool irradiated;
    };
    int n = 0;
    bool analytic_jacobian = true;  // false: difference quotients
    double rtol = 0.0, atol = 0.0, tstart = 0.0;
    std::vector<double> y0;
    std::vector<double> source;  // added to the derivative while irradiated
    std::vector<Term> terms;
    std::vector<Stretch> stretches;  // restart points, in order
    std::vector<double> outputs;     // output times, in order

    // ydot = f(y), in the engine's order of operations.
    void rhs(bool irradiated, const double* y, double* ydot) const;
    // Adds df/dy into pd (column-major, leading dimension ld).
    void jacobian(const double* y, double* pd, int ld) const;
};

bool write_system(const MassActionSystem& s, const std::string& path);
bool read_system(const std::string& path, MassActionSystem& s);

}  // namespace velkaspor::bench
