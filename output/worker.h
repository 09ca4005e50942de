// One analysis as the worker of a run does it around the engine entry:
// create the report beside the case, run it, close the report.
#pragma once

#include <optional>
#include <string>

#include "casedata/run_paths.h"

namespace velkaspor {

// The case file's name without folder and extension.
std::string case_title_for(const std::string& case_path);

// Incomplete: the run ended and wrote its files, but some value computed only
// for output was not finite (the report names it; the files show OVERFLOW or
// UNDEFINED in its place).
enum class RunOutcome { Success, Error, Interrupted, Incomplete };

// What the worker thread of an analysis does: releases the case data,
// creates the report, sets RUN_CASE_TITLE, calls VADU, closes the report and
// sets STOP_REQUESTED (its last action, which tells the poll it has ended).
// A report that cannot be created gives the warning "Unable to create
// reportfile: " with the path and the interrupted outcome. COPY_OF is the
// user's file of the case when CASE_PATH is a copy of it: the run replaces
// it no more than its case. CHECKED_TEXT, when given, is the case file's
// text as the caller read and checked it: the run reads that, not what the
// file holds by the time the worker reaches it.
RunOutcome run_case(const std::string& case_path, const std::string& copy_of = {},
                    std::optional<std::string> checked_text = std::nullopt);

// True when the last run_case put its report in place (complete, or with
// the error section of a failed run); false when the report could not be
// created or written.
bool last_report_written();

}  // namespace velkaspor
