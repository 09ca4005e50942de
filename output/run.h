// The engine entry and the run sequence: VADU opens the case and runs MASTER,
// which writes the report frame and calls every step of a simulation in
// order, stopping at the first error through ERRPRINT. The run's files are
// opened and closed by channel (engine/channels.h).
#pragma once

#include <string>

namespace velkaspor {

// Runs the case file. True when the run ended without an error; false for a
// blank path. After an error ERRPRINT throws RunStopped instead of returning.
// The report file must be open on the report channel.
bool VADU(const std::string& case_file);

void MASTER();

// " dd-MON-yyyy hh:mm" of a local time.
std::string computation_date(int day, int month, int year, int hour, int minute);

}  // namespace velkaspor
