// Times whole runs of the engine on a water-radiolysis mechanism (41
// reactions, 14 species) under a train of 100 pulses: reading, integration
// and every product of the run, as velkaspor-run does it.
//   bench_radiolysis [case] [repeats]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui_services.h"
#include "output/worker.h"

namespace {

// The solver statistics the report holds when the case sets MATHINFO.
long long report_count(const std::string& report, const std::string& label) {
    // Returns the integer after the first "=" on the first line that contains label. Returns -1
    // when no line contains label or the report cannot be opened.
    std::ifstream in(report);
    std::string line;
    while (std::getline(in, line)) {
        const size_t at = line.find(label);
        if (at != std::string::npos) return std::stoll(line.substr(line.find('=') + 1));
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    // The default case path is built from the compile-time VELKASPOR_BENCH_CASES.
    const fs::path source = argc > 1 ? fs::path(argv[1]) : fs::path(VELKASPOR_BENCH_CASES) / "water_pulse_train.vkc";
    const int repeats = argc > 2 ? std::stoi(argv[2]) : 5;
    const fs::path dir = fs::temp_directory_path() / "velkaspor-bench";
    fs::create_directories(dir);
    const fs::path work = dir / source.filename();
    // The run works on a copy in the temporary directory. report_path_for is given the copy's
    // path, so the report read below belongs to these runs.
    fs::copy_file(source, work, fs::copy_options::overwrite_existing);

    double best = 1e300;
    for (int r = 0; r < repeats; ++r) {
        // Cleared before every run, so each repeat starts with no pending stop.
        velkaspor::STOP_REQUESTED = false;
        const auto start = std::chrono::steady_clock::now();
        const velkaspor::RunOutcome outcome = velkaspor::run_case(work.string());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (outcome != velkaspor::RunOutcome::Success) {
            std::fprintf(stderr, "the run failed: see %s\n", velkaspor::report_path_for(work.string()).c_str());
            return 1;
        }
        // The best time is the minimum over repeats, which is the least disturbed by other load.
        best = std::min(best, seconds);
    }
    const std::string report = velkaspor::report_path_for(work.string());
    // Counts come from the last run's report. They stay -1 when the case does not set MATHINFO.
    const long long steps = report_count(report, "TOTAL NUMBER OF INTEGRATION STEPS");
    const long long evaluations = report_count(report, "TOTAL NUMBER OF FUNCTION EVALUATIONS");
    const long long jacobians = report_count(report, "TOTAL NUMBER OF JACOBIAN EVALUATIONS");
    std::printf("case            %s\n", source.filename().c_str());
    std::printf("best of %d runs  %.3f s\n", repeats, best);
    std::printf("solver steps    %lld (f %lld, J %lld)\n", steps, evaluations, jacobians);
    // Printed only when steps > 0, so a missing count of -1 never divides.
    if (steps > 0) std::printf("per step        %.2f us (whole run / steps)\n", best / steps * 1e6);
    return 0;
}
