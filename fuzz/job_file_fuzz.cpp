// Fuzz target of the job-file reader (Load job): any bytes as a job file
// must load or end with the designed message naming the file and the line,
// never a crash, a hang or a sanitizer report. The reader loads each step's
// case as it goes, so the scratch folder holds small step cases the seeds
// name ("./a.vkc", "./sub/c.vkc", "./other.vkc" of other species); a case
// named but absent is offered for replacement, which the responder cancels.
// The first byte picks whether the reader reports (ASK) or stays silent.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "desktop_program.h"
#include "runs/job_file.h"
#include "runs/job_model.h"
#include "shell/shell_state.h"

namespace {

using namespace velkaspor;
using fuzzing::scratch_folder;

std::string step_case(const std::string& reaction, double tend) {
    return "$Identification\n step case\n$Chemical reactions\nRE1:" + reaction +
           ";A=1.0\n$Concentrations\nCON(A)=1.0E-3\n$Integration\nTEND=" + std::to_string(tend) +
           "\n$Output control\nPRINTS=2\nSAVE\n$Graphics\nPE1: A\nPLOT(PE1)\n$End data\n";
}

void write_step_cases() {
    const std::string& f = scratch_folder();
    std::filesystem::create_directories(f + "sub");
    fuzzing::write_file(f + "a.vkc", step_case("A+B=C", 100.0));
    fuzzing::write_file(f + "b.vkc", step_case("A+B=C", 30.0));
    fuzzing::write_file(f + "sub/c.vkc", step_case("A+B=C", 5.0));
    fuzzing::write_file(f + "other.vkc", step_case("X+Y=Z", 100.0));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::start_program();
    write_step_cases();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Responder& responder = fuzzing::start_program();
    const std::string job = scratch_folder() + "fuzz.vkj";
    fuzzing::write_file(job, data + 1, size - 1);
    release_job_steps();
    JOB_STATE = JobState{};
    JOB_FLAGS.JOB_FILE_PATH = job;
    LOADJOB((data[0] & 1) != 0);
    fuzzing::after_input(responder);
    return 0;
}
