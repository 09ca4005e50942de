// Whole runs of the engine beside SUNDIALS CVODE on the same ODEs: each
// case runs as `velkaspor-run CASE` in a process of its own (start-up,
// reading, integration and every product of the run) and its ODE system,
// exported as mass-action kinetics, runs through velkaspor_cvode_peer, also
// a process of its own, at the same tolerances, restarts and output times.
// The two alternate (interleaved pairs); the figures are the medians of the
// CPU time (user + system) of each and of the ratio within each pair.
//   bench_end_to_end [--before ENGINE] [--only NAME,NAME...] [--pairs N]
// --before runs a second engine binary in the same pairs (say, the one
// built from an earlier commit), so that before and after share the load.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/temperature_program.h"
#include "engine/integration.h"
#include "engine/rhs.h"
#include "engine/ui_services.h"
#include "mass_action.h"
#include "output/worker.h"
#include "tests/support/generated_mechanism.h"
#include "tests/support/number_rows.h"

namespace {

namespace fs = std::filesystem;
using velkaspor::bench::MassActionSystem;

struct Case {
    std::string name;
    std::string text;   // the case file
    double goal;        // engine / peer CPU time at most
    int pairs;          // interleaved pairs to time
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A generated mechanism of n species and 2n reactions whose rate constants
// spread over eight decades, every species present: stiff, with the full
// Jacobian in use (as bench_balance runs it).
std::string mechanism_case(int n, const std::string& tend) {
    using namespace velkaspor::testing;
    GeneratedMechanism g = balanced_mechanism(n, 2 * n, static_cast<unsigned>(n));
    std::mt19937 rng(5);
    for (std::string& r : g.reactions)
        r = r.substr(0, r.find(';')) + ";A=1.0E" + std::to_string(-2 + static_cast<int>(rng() % 9));
    std::string text = velkaspor::testing::mechanism_case(g, "$Output control\nPRINTS=10\n", tend);
    std::string present;
    for (int j = 2; j <= n; ++j) present += "CON(" + species_name(j) + ")=1.0E-3\n";
    text.insert(text.find("CON(S1)=1.0\n") + 12, present);
    return text;
}

// The system of the case the engine has just run; false (with the reason)
// when the case is more than mass-action kinetics at a fixed temperature.
bool export_system(MassActionSystem& s, std::string& why) {
    using namespace velkaspor;
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    if (P.N_REFRESHABLES > 0 || P.N_EXCHANGE_EQUATIONS > 0 || P.ISOTOPES_PRESENT || P.N_EQUATIONS != P.N_SPECIES ||
        TEMPERATURE_PROGRAM.TIME_TEMP_POINTS > 0) {
        why = "not plain mass-action kinetics";
        return false;
    }
    const int n = P.N_EQUATIONS;
    s.n = n;
    s.analytic_jacobian = ((P.JT - 1) & 1) == 0;
    s.rtol = P.EPS;
    s.atol = 1.0000000036274937e-15;
    s.tstart = P.TSTART;
    s.y0.assign(static_cast<size_t>(n), 0.0);
    for (int i = 1; i <= n; ++i) s.y0[static_cast<size_t>(i - 1)] = A.START_CONC(i);
    // The yields' source: the irradiated right-hand side where every
    // concentration is zero (the kinetic terms vanish there).
    const std::vector<double> zero(static_cast<size_t>(n), 0.0);
    s.source.assign(static_cast<size_t>(n), 0.0);
    P.IRRADIATION_ON = true;
    EVALUATE_F(n, P.TSTART, zero.data(), s.source.data());
    s.terms.clear();
    for (int x = 1; x <= P.N_KINETIC_TERMS; ++x) {
        const int* term = A.IETERM.column(x);
        s.terms.push_back({term[0] - 1, term[1] * A.REACTION_RATE_K(term[2]), term[3] - 1, term[4] - 1});
    }
    s.stretches.clear();
    const PulseSchedule schedule;
    for (long long k = 1; k <= schedule.count(); ++k) s.stretches.push_back({schedule[k].end, schedule[k].irradiated});
    const std::vector<double> ot = output_times();
    s.outputs.assign(ot.begin() + 1, ot.end());
    // The export must be the engine's right-hand side: same values, to the
    // last bit, at the start and at the end state, with and without a pulse.
    std::vector<double> engine(static_cast<size_t>(n)), exported(static_cast<size_t>(n));
    std::vector<double> end(A.END_VALUES.begin() + 1, A.END_VALUES.end());
    for (const std::vector<double>* y : {&s.y0, &end}) {
        for (const bool on : {false, true}) {
            P.IRRADIATION_ON = on;
            EVALUATE_F(n, P.TSTART, y->data(), engine.data());
            s.rhs(on, y->data(), exported.data());
            if (engine != exported) {
                why = "the exported right-hand side differs from the engine's";
                return false;
            }
        }
    }
    return true;
}

// The engine's output columns 1..PRINTS: row j = (t, y1..yn).
std::vector<std::vector<double>> engine_outputs() {
    using namespace velkaspor;
    const CaseParameters& P = CASE_PARAMETERS;
    std::vector<std::vector<double>> rows;
    for (int j = 1; j <= P.PRINTS; ++j) {
        std::vector<double> row;
        for (int i = 0; i <= P.N_EQUATIONS; ++i) row.push_back(CASE_ARRAYS.OUTPUT_VALUES(i, j));
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::vector<double>> peer_outputs(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return velkaspor::testing::number_rows(text.str());
}

// Digits to which the peer agrees with the engine: -log10 of the largest
// |peer - engine| / (|engine| + atol/rtol) over the output columns.
double agreement(const std::vector<std::vector<double>>& engine, const std::vector<std::vector<double>>& peer,
                 double floor) {
    if (engine.empty() || engine.size() != peer.size()) return 0.0;
    const size_t width = engine[0].size();
    double worst = 0.0;
    for (size_t j = 0; j < engine.size(); ++j) {
        if (peer[j].size() != width) return 0.0;
        for (size_t i = 1; i < width; ++i)
            worst = std::max(worst, std::fabs(peer[j][i] - engine[j][i]) / (std::fabs(engine[j][i]) + floor));
    }
    return worst > 0 ? -std::log10(worst) : 16.0;
}

// CPU seconds (user + system) of one run of args in folder dir; < 0 on
// failure. posix_spawn, not fork: a fork of this process, which holds the
// case data, would charge the copy of its page tables to the child.
double run_process(const fs::path& dir, const std::vector<std::string>& args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    struct rusage usage {};
    if (spawned != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1e-6 * (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

std::string load() {
    double avg[3] = {0, 0, 0};
    if (getloadavg(avg, 3) != 3) return "?";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f %.2f %.2f", avg[0], avg[1], avg[2]);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    std::string before, only;
    int pairs_override = 0;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        if (a == "--before" && k + 1 < argc) before = fs::absolute(argv[++k]).string();
        else if (a == "--only" && k + 1 < argc) only = argv[++k];
        else if (a == "--pairs" && k + 1 < argc) pairs_override = std::stoi(argv[++k]);
        else {
            std::fprintf(stderr, "usage: bench_end_to_end [--before ENGINE] [--only NAME,NAME...] [--pairs N]\n");
            return 2;
        }
    }
    const fs::path examples = VELKASPOR_EXAMPLES;
    const fs::path cases = VELKASPOR_BENCH_CASES;
    std::vector<Case> list = {
        {"water_single_pulse", read_file(examples / "water_single_pulse.vkc"), 1.0, 21},
        {"gamma_steady_state", read_file(examples / "gamma_steady_state.vkc"), 1.0, 21},
        {"compare_data", read_file(examples / "compare_data.vkc"), 1.0, 21},
        {"rober", read_file(cases / "rober.vkc"), 1.0, 21},
        {"water_pulse_train", read_file(examples / "water_pulse_train.vkc"), 0.5, 11},
        {"mechanism_100", mechanism_case(100, "1.0"), 0.3, 7},
        {"mechanism_300", mechanism_case(300, "1.0"), 0.12, 5},
        {"mechanism_1000", mechanism_case(1000, "0.1"), 0.08, 3},
        {"mechanism_2000", mechanism_case(2000, "0.01"), 0.08, 3},
    };
    const fs::path root = fs::temp_directory_path() / "velkaspor-end-to-end";
    std::printf("engine %s\npeer   %s\n", VELKASPOR_RUN, VELKASPOR_PEER);
    if (!before.empty()) std::printf("before %s\n", before.c_str());
    std::printf("load at the start: %s (%ld cores)\n\n", load().c_str(), sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("%-19s %5s %6s %10s %10s %7s %5s %6s", "case", "n", "pairs", "engine ms", "peer ms", "ratio", "goal",
                "digits");
    if (!before.empty()) std::printf(" %10s %7s", "before ms", "ratio");
    std::printf("   load\n");
    for (const Case& c : list) {
        if (!only.empty() && ("," + only + ",").find("," + c.name + ",") == std::string::npos) continue;
        const fs::path dir = root / c.name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const fs::directory_entry& e : fs::directory_iterator(examples))
            if (e.path().extension() == ".csv") fs::copy_file(e.path(), dir / e.path().filename());
        const fs::path case_path = dir / (c.name + ".vkc");
        std::ofstream(case_path) << c.text;

        velkaspor::STOP_REQUESTED = false;
        if (velkaspor::run_case(case_path.string()) != velkaspor::RunOutcome::Success) {
            std::printf("%-19s the run failed: see %s\n", c.name.c_str(), velkaspor::report_path_for(case_path.string()).c_str());
            continue;
        }
        MassActionSystem system;
        std::string why;
        if (!export_system(system, why)) {
            std::printf("%-19s skipped: %s\n", c.name.c_str(), why.c_str());
            continue;
        }
        const std::vector<std::vector<double>> reference = engine_outputs();
        const fs::path system_path = dir / "system.txt", peer_out = dir / "peer.out";
        write_system(system, system_path.string());

        const int pairs = pairs_override > 0 ? pairs_override : c.pairs;
        std::vector<double> engine, peer, old, ratio, old_ratio;
        bool failed = false;
        for (int p = 0; p < pairs && !failed; ++p) {
            // Alternate which goes first, so that neither always meets a warm or a cold cache.
            double e = 0, q = 0, b = 0;
            auto run_engine = [&] { e = run_process(dir, {VELKASPOR_RUN, case_path.string()}); };
            auto run_peer = [&] { q = run_process(dir, {VELKASPOR_PEER, system_path.string(), peer_out.string()}); };
            if (p % 2 == 0) { run_engine(); run_peer(); } else { run_peer(); run_engine(); }
            if (!before.empty()) b = run_process(dir, {before, case_path.string()});
            failed = e < 0 || q < 0 || b < 0;
            engine.push_back(e);
            peer.push_back(q);
            ratio.push_back(e / q);
            if (!before.empty()) {
                old.push_back(b);
                old_ratio.push_back(b / q);
            }
        }
        if (failed) {
            std::printf("%-19s a run failed (%s)\n", c.name.c_str(), dir.c_str());
            continue;
        }
        const double digits = agreement(reference, peer_outputs(peer_out), system.atol / system.rtol);
        const double r = median(ratio);
        std::printf("%-19s %5d %6d %10.2f %10.2f %7.3f %5.2f %6.1f", c.name.c_str(), system.n, pairs, 1e3 * median(engine),
                    1e3 * median(peer), r, c.goal, digits);
        if (!before.empty()) std::printf(" %10.2f %7.3f", 1e3 * median(old), median(old_ratio));
        std::printf("   %s%s\n", load().c_str(), r <= c.goal ? "" : "  (goal missed)");
        std::fflush(stdout);
    }
    return 0;
}
