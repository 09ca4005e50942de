// The cost of the mass-balance check beside a whole run: generated
// mechanisms whose reactions conserve integer masses (so balanced), the
// check alone at several sizes, then a whole run at 1000 species.
//   bench_balance [species-of-the-run] [end-time]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/charge_balance.h"
#include "casedata/reaction_translation.h"
#include "engine/ui_services.h"
#include "output/worker.h"
#include "tests/support/generated_mechanism.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Translates the mechanism as the case reader does; false on a fault.
bool translate(const velkaspor::testing::GeneratedMechanism& g) {
    using namespace velkaspor;
    CLEANUP();
    INITGLOB();
    clear_error();
    CaseParameters& P = CASE_PARAMETERS;
    P.N_REACTIONS = static_cast<int>(g.reactions.size());
    CASE_ARRAYS.REACTION_LINES.allocate(1, P.N_REACTIONS);
    for (int i = 1; i <= P.N_REACTIONS; ++i) CASE_ARRAYS.REACTION_LINES(i) = g.reactions[static_cast<size_t>(i - 1)];
    CHEMTRAN();
    return !error_pending();
}

// Best time of the check over `repeats` calls, and its verdict.
double time_check(int repeats, int& result) {
    using namespace velkaspor;
    double best = 1e300;
    for (int k = 0; k < repeats; ++k) {
        const auto start = Clock::now();
        CHKBAL(CASE_PARAMETERS.N_REACTIONS, CASE_PARAMETERS.N_CHEM_SPECIES, CASE_ARRAYS.ICHEMA, result);
        best = std::min(best, seconds_since(start));
    }
    return best;
}

const char* verdict(int result) {
    return result == velkaspor::BALANCED ? "BALANCED" : result == velkaspor::NOT_BALANCED ? "UNBALANCED" : "FAILED";
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    using namespace velkaspor;
    const int run_species = argc > 1 ? std::stoi(argv[1]) : 1000;
    const std::string tend = argc > 2 ? argv[2] : "10.0";

    std::printf("species reactions  check ms  verdict\n");
    for (const int n : {400, 800, 1000, 1200, 2000}) {
        testing::GeneratedMechanism g = testing::balanced_mechanism(n, 2 * n, static_cast<unsigned>(n));
        for (const bool unbalanced : {false, true}) {
            if (unbalanced) testing::unbalance(g, n / 2, n / 3, n - 1);
            if (!translate(g)) {
                std::fprintf(stderr, "translation failed: %s\n", RUN_STRINGS.RUN_ERROR_TEXT.c_str());
                return 1;
            }
            int result = -1;
            const double t = time_check(5, result);
            std::printf("%7d %9zu %9.2f  %s\n", n, g.reactions.size(), t * 1e3, verdict(result));
        }
    }

    // A whole run: reading (translation and check included), integration,
    // report, plot table and save file, as velkaspor-run does it.
    // Rate constants spread over eight decades and every species present
    // make the system stiff, as real mechanisms are: the solver works with
    // the full Jacobian.
    testing::GeneratedMechanism g =
        testing::balanced_mechanism(run_species, 2 * run_species, static_cast<unsigned>(run_species));
    std::mt19937 rng(5);
    for (std::string& r : g.reactions) r = r.substr(0, r.find(';')) + ";A=1.0E" + std::to_string(-2 + static_cast<int>(rng() % 9));
    std::string text = testing::mechanism_case(g, "", tend);
    std::string present;
    for (int j = 2; j <= run_species; ++j) present += "CON(" + testing::species_name(j) + ")=1.0E-3\n";
    text.insert(text.find("CON(S1)=1.0\n") + 12, present);
    const fs::path dir = fs::temp_directory_path() / "velkaspor-bench";
    fs::create_directories(dir);
    const fs::path work = dir / "balance_run.vkc";
    std::ofstream(work) << text;
    STOP_REQUESTED = false;
    const auto start = Clock::now();
    const RunOutcome outcome = run_case(work.string());
    const double run = seconds_since(start);
    if (outcome != RunOutcome::Success) {
        std::fprintf(stderr, "the run failed: see %s\n", report_path_for(work.string()).c_str());
        return 1;
    }
    if (!translate(g)) return 1;
    int result = -1;
    const double check = time_check(5, result);
    std::printf("\nrun of %d species, %d reactions to t = %s: %.3f s\n", run_species, 2 * run_species, tend.c_str(), run);
    std::printf("check %.2f ms = %.2f %% of the run (%s)\n", check * 1e3, 100.0 * check / run, verdict(result));
    return 0;
}
