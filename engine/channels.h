// The run's files by channel: OPENCH opens the file of a channel, CLOSECH
// closes an output channel and puts its file in place.
#pragma once

namespace velkaspor {

// Opens the file of a channel (INPUT_UNIT, EXPERIMENTAL_UNIT,
// PLOT_TABLE_UNIT, SAVE_UNIT, SOLVER_MESSAGE_UNIT); a failure leaves its
// message in RUN_ERROR_TEXT.
void OPENCH(int channel);

// Closes the file of an output channel (PLOT_TABLE_UNIT, SAVE_UNIT,
// SOLVER_MESSAGE_UNIT) and puts it in place. A failed write or close leaves
// "<channel> FILE COULD NOT BE WRITTEN (ERROR CODE = n)" in RUN_ERROR_TEXT
// with the file's path as RUN_ERROR_LINE; the old file stays untouched.
void CLOSECH(int channel);

}  // namespace velkaspor
