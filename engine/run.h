// The engine entry and the run sequence: VADU opens the case and runs MASTER,
// which writes the report frame and calls every step of a simulation in
// order, stopping at the first error through ERRPRINT. OPENCH opens the
// run's files by channel.
#pragma once

#include <string>

namespace velkaspor {

// Runs the case file. True when the run ended without an error; false for a
// blank path. After an error ERRPRINT throws RunStopped instead of returning.
// The report file must be open on the report channel.
bool VADU(const std::string& case_file);

void MASTER();

// Opens the file of a channel (INPUT_UNIT, EXPERIMENTAL_UNIT,
// PLOT_TABLE_UNIT, SAVE_UNIT, SOLVER_MESSAGE_UNIT); a failure leaves its
// message in RUN_ERROR_TEXT.
void OPENCH(int channel);

// Closes the file of an output channel (PLOT_TABLE_UNIT, SAVE_UNIT,
// SOLVER_MESSAGE_UNIT) and puts it in place. A failed write or close leaves
// "<channel> FILE COULD NOT BE WRITTEN (ERROR CODE = n)" in RUN_ERROR_TEXT
// with the file's path as RUN_ERROR_LINE; the old file stays untouched.
void CLOSECH(int channel);

// " dd-MON-yyyy hh:mm" of a local time.
std::string computation_date(int day, int month, int year, int hour, int minute);

}  // namespace velkaspor
