/*
 * Drives one simulation run. VADU resets the per-run state, opens the case and the report, and
 * calls MASTER. MASTER writes the report header, then runs the input, problem, integration and
 * result steps in a fixed order. It ends with the save file, plot table, negative summary and
 * footer. After most steps check() hands a pending error to ERRPRINT, which stops the run, so a
 * later step runs only when the earlier ones left no error.
 */
#include "output/run.h"

#include <ctime>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/case_reader.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/run_paths.h"
#include "casedata/tables.h"
#include "engine/channels.h"
#include "engine/integration.h"
#include "engine/ui_services.h"
#include "output/comparison.h"
#include "output/isotope_results.h"
#include "output/plot_table.h"
#include "output/report_echo.h"
#include "output/report_equations.h"
#include "output/report_maxima.h"
#include "output/report_statistics.h"
#include "output/report_tables.h"
#include "output/save_file.h"

namespace velkaspor {
namespace {

// Fails the run when a step left an error.
void check() {
    if (error_pending()) ERRPRINT();
}

// std::clock measures processor time, not wall time. The footer reports the difference from the
// value taken at the start of MASTER.
double processor_seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

void write_header() {
    OutputChannel& report = RUN_FILES.report;
    report.blank_line();
    report.record(rtrim(PROGRAM_TITLE));
    report.blank_line();
    report.record(" INPUT DATA FILE: " + RUN_STRINGS.RUN_CASE_NAME);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900 below.
    localtime_r(&now, &local);
    // Kept in CASE_PARAMETERS so that the save file's head line can repeat the same date.
    CASE_PARAMETERS.COMPUTATION_DATE = computation_date(local.tm_mday, local.tm_mon + 1,
                                                        local.tm_year + 1900, local.tm_hour, local.tm_min);
    report.record(" DATE OF COMPUTATION: " + CASE_PARAMETERS.COMPUTATION_DATE);
    report.record(" " + std::string(39, '-'));
}

void write_isotope_heading() {
    OutputChannel& report = RUN_FILES.report;
    report.blank_line();
    report.blank_line();
    report.record(" " + std::string(17, '=') + " OUTPUT TABLES: ISOTOPES " + std::string(17, '='));
}

std::string negative_record(int species, double value, double time) {
    std::string rec;
    place(rec, 2, CASE_ARRAYS.SPECIES_NAMES(species));
    place(rec, 26, edit::ES(value, 12, 5));
    place(rec, 49, edit::ES(time, 12, 5));
    return rec;
}

std::string negative_heading(const char* middle) {
    std::string rec;
    place(rec, 2, "SPECIES");
    place(rec, 22, middle);
    place(rec, 48, "SIMULATION TIME");
    return rec;
}

void write_negative_summary() {
    const CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    OutputChannel& report = RUN_FILES.report;
    report.blank_line();
    report.record(" " + std::string(59, '='));
    // A most negative value of zero or above is taken as no negative concentration at all, and the
    // tables are skipped.
    if (P.NEG_MIN_VALUE >= 0.0) {
        report.record(" NO NEGATIVE CONCENTRATIONS FOUND");
        return;
    }
    report.record(" *** NEGATIVE CONCENTRATIONS FOUND ***");
    report.blank_line();
    report.record(" *** TABLE OF SPECIES WITH NEGATIVE CONCENTRATIONS ***");
    report.record(negative_heading("MOST NEGATIVE VALUE"));
    // Lists, in species order, only the species whose own minimum is below zero, each with the
    // time it occurred.
    for (int s = 1; s <= P.N_CHEM_SPECIES; ++s)
        if (A.NEG_MIN(s) < 0.0) report.record(negative_record(s, A.NEG_MIN(s), A.NEG_TIME(s)));
    report.blank_line();
    report.record(" *** OVERALL MOST NEGATIVE OCCURRENCE ***");
    report.record(negative_heading("CONCENTRATION VALUE"));
    report.record(negative_record(P.NEG_MIN_SPECIES, P.NEG_MIN_VALUE, P.NEG_MIN_TIME));
}

void write_footer(double cpu_start) {
    OutputChannel& report = RUN_FILES.report;
    report.blank_line();
    report.record(" " + std::string(15, '=') + " END OF VELKASPOR COMPUTATION " + std::string(14, '='));
    report.blank_line();
    report.record(" CPU TIME FOR VELKASPOR: " + edit::F(processor_seconds() - cpu_start, 12, 2) + " SEC.");
}

}  // namespace

std::string computation_date(int day, int month, int year, int hour, int minute) {
    static const char* const MONTHS[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const char* mon = (month >= 1 && month <= 12) ? MONTHS[month - 1] : "???";
    return " " + edit::I(day, 2, 2) + "-" + mon + "-" + edit::I(year, 4, 4) + " " + edit::I(hour, 2, 2) + ":" +
           edit::I(minute, 2, 2);
}

void MASTER() {
    const CaseParameters& P = CASE_PARAMETERS;
    // Taken before the header is written, so the CPU time in the footer covers the whole of
    // MASTER.
    const double cpu_start = processor_seconds();
    write_header();
    INITGLOB();
    DUDIRID();
    check();
    INP_ECHO();
    check();
    TABTTEMP();
    check();
    PROBSTAT();
    // The differential-equation listing is written only when DIFFEQ is set.
    if (P.DIFFEQ) {
        PRDIFFEQ();
        check();
    }
    engine_services().message("Calculating " + RUN_CASE_TITLE);
    INTEGRAT();
    check();
    RESULTS();
    check();
    if (P.N_MAXCON > 0) MAXICONC();
    check();
    if (P.ISOTOPES_PRESENT) {
        write_isotope_heading();
        engine_services().progress(-1, 0);
        engine_services().message("Saving isotope results for Graphics");
        engine_services().no_stop();
        ISORESUL();
    }
    // The save file rereads the isotope block of the case: the input channel
    // is still open here.
    if (P.SAVE) {
        // The save channel is opened only for ENDSAV. The error check comes after it is closed
        // again, so a failure still leaves the channel closed first.
        OPENCH(SAVE_UNIT);
        check();
        ENDSAV();
        CLOSECH(SAVE_UNIT);
        check();
    }
    RUN_FILES.input.close();
    // The plot table and every later step no longer read the case.
    GRAPHTAB();
    check();
    SSDCALC();
    check();
    if (P.NEGTEST) write_negative_summary();
    // OUTPUT_NOT_FINITE may have been set by any earlier step through result_ES or
    // report_not_finite. VADU clears it at the start of each run.
    if (P.OUTPUT_NOT_FINITE)
        engine_services().warning_box("Some results could not be computed (OVERFLOW or UNDEFINED): see the report");
    write_footer(cpu_start);
}

bool VADU(const std::string& case_file) {
    RunStrings& S = RUN_STRINGS;
    CaseParameters& P = CASE_PARAMETERS;
    // The path whole: a cut one would name another case.
    S.RUN_CASE_NAME = rtrim(case_file);
    // Clears the previous run's error, so that check() and the final result see only errors from
    // this run.
    clear_error();
    P.EXPR_VALID = true;
    P.JAC_FIRST_CALL = true;
    P.N_DATAFILES = 0;
    P.OUTPUT_NOT_FINITE = false;
    // A failure before the integration has no simulation time, whatever the
    // previous run reached.
    P.CURRENT_TIME = -1.0;
    PROGRESSBAR_RESET();
    // CLEANUP runs before the blank-path test, so even the early false return follows it.
    CLEANUP();
    // A blank path returns before any channel is opened or any report is written.
    if (S.RUN_CASE_NAME.empty()) return false;
    OPENCH(INPUT_UNIT);
    check();
    check_run_files();
    check();
    refuse_cut_data_lines();
    check();
    // Without an open report, MASTER is not called, since every step writes to it.
    if (!open_report()) return false;
    MASTER();
    RUN_FILES.input.close();
    // Reached only when no step threw through ERRPRINT; the result is still false if an error is
    // pending.
    return !error_pending();
}

}  // namespace velkaspor
