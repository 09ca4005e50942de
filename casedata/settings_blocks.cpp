// Readers of the setting blocks of integration, output control and
// irradiation, and the primary yields resolved per species.
#include <cmath>
#include <string>
#include <vector>

#include "casedata/block_frame.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/case_reader.h"
#include "casedata/fixed_text.h"
#include "casedata/reader_values.h"
#include "casedata/run_files.h"
#include "casedata/run_paths.h"
#include "casedata/setting_limits.h"
#include "casedata/store.h"
#include "casedata/text_helpers.h"

namespace velkaspor {
namespace {

int column() { return CASE_PARAMETERS.RUN_ERROR_COLUMN; }

// Every reader returns right after this, so the rest of its block is left unread.
void undefined(const std::string& line) { set_error("UNDEFINED OR MISPLACED COMMAND:", line, column()); }

}  // namespace

void DATAINTE() {
    CaseParameters& P = CASE_PARAMETERS;
    if (find_block()) {
        std::string line;
        while (next_block_line(line)) {
            if (CEQUAL(line, "EPS=")) {
                // EPS starts at DEFAULT_EPS, so a relative departure above about 1e-5 means an
                // earlier line set it. A repeated line that gave the default value is not caught.
                if (refuse_repetition(std::fabs(P.EPS - DEFAULT_EPS) / DEFAULT_EPS > 9.999999747378752e-06, line))
                    return;
                // Each value offset is its keyword's length: 4 for "EPS=", 7 for "FSTSTP=", 5 for
                // "HMAX=", 3 for "JT=".
                if (!read_number(line, 4, MODE_POSITIVE, P.EPS)) return;
            } else if (CEQUAL(line, "FSTSTP=")) {
                if (refuse_repetition(P.FSTSTP > 0, line) || !read_time(line, 7, MODE_POSITIVE, P.FSTSTP)) return;
            } else if (CEQUAL(line, "HMAX=")) {
                if (refuse_repetition(P.HMAX > 0, line) || !read_time(line, 5, MODE_POSITIVE, P.HMAX)) return;
            } else if (CEQUAL(line, "JT=")) {
                // Read into a local so that P.JT changes only after the code check. Because
                // repetition is tested as JT > 1, a first JT=1 may still be followed by another JT
                // line.
                int jt = 0;
                if (refuse_repetition(P.JT > 1, line) || !read_integer(line, 3, MODE_POSITIVE, jt)) return;
                if (jt > 3) return set_error("INVALID JACOBIAN TYPE CODE:", line, 4);
                P.JT = jt;
            } else if (CEQUAL(line, "TEND=")) {
                // A time of 0 counts as unset, so TEND=0 or TSTART=0 may be given again.
                if (refuse_repetition(P.TEND > 0, line) || !read_time(line, 5, MODE_NOT_NEGATIVE, P.TEND)) return;
            } else if (CEQUAL(line, "TSTART=")) {
                if (refuse_repetition(P.TSTART > 0, line) || !read_time(line, 7, MODE_NOT_NEGATIVE, P.TSTART))
                    return;
            } else {
                return undefined(line);
            }
        }
    }
    // Runs whether or not the block exists. Equal TEND and TSTART pass; only a backward interval
    // fails.
    if (P.TEND < P.TSTART) set_error("TEND < TSTART: INTEGRATION MUST BE FORWARD");
}

void DATAOUTP() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    if (!find_block()) return;
    std::string line, raw;
    while (next_block_line(line, &raw)) {
        if (CEQUAL(line, "DERIVATIVE(")) {
            // The repetition tests differ. DERIVATIVE counts as given once its count is above 0,
            // whereas PRINTONLY and PRINTONLY_RP count from 0 up, so those counts must start
            // negative when not given.
            if (refuse_repetition(P.N_DERIVATIVE > 0, line) || !read_list(line, A.DERIV_LINES, P.N_DERIVATIVE))
                return;
        } else if (CEQUAL(line, "DIFFEQ")) {
            if (refuse_flag_value(line, "DIFFEQ") || refuse_repetition(P.DIFFEQ, line)) return;
            P.DIFFEQ = true;
        } else if (CEQUAL(line, "DIG=")) {
            int dig = 0;
            // DIG may repeat and the last one wins, clamped to 2..12: DIG=20 gives 12 and DIG=1
            // gives 2.
            if (!read_integer(line, 4, MODE_POSITIVE, dig)) return;
            P.DIG = limited_digits(dig);
        } else if (CEQUAL(line, "LINELE=")) {
            int linele = 0;
            // LINELE may repeat, and through the max below the widest wins: LINELE=100 followed by
            // LINELE=80 leaves 100.
            if (!read_integer(line, 7, MODE_POSITIVE, linele)) return;
            // Never below the default; the case model's pages and writer keep
            // cases at most MAX_LINE_LENGTH wide, but a file may ask for more.
            P.LINELE = std::max(P.LINELE, linele);
        } else if (CEQUAL(line, "MATHINFO")) {
            if (refuse_flag_value(line, "MATHINFO") || refuse_repetition(P.MATHINFO, line)) return;
            P.MATHINFO = true;
        } else if (CEQUAL(line, "PRINTONLY(")) {
            if (refuse_repetition(P.N_PRINTONLY >= 0, line) || !read_list(line, A.PRINTONLY_LINES, P.N_PRINTONLY))
                return;
        } else if (CEQUAL(line, "PRINTONLY_RP(")) {
            if (refuse_repetition(P.N_PRINTONLY_RP >= 0, line) ||
                !read_list(line, A.PRINTONLY_RP_LINES, P.N_PRINTONLY_RP))
                return;
        } else if (CEQUAL(line, "PRINTS=")) {
            // PRINTS=0 and RADPRS=0 count as unset, so either may be given again.
            if (refuse_repetition(P.PRINTS > 0, line) || !read_integer(line, 7, MODE_NOT_NEGATIVE, P.PRINTS)) return;
        } else if (CEQUAL(line, "RADPRS=")) {
            if (refuse_repetition(P.RADPRS > 0, line) || !read_integer(line, 7, MODE_NOT_NEGATIVE, P.RADPRS)) return;
        } else if (CEQUAL(line, "SAVE")) {
            if (refuse_flag_value(line, "SAVE") || refuse_repetition(P.SAVE, line)) return;
            P.SAVE = true;
            // The name as written, blank for the case's own (blanks inside a
            // file name belong to it). It is resolved from the case's folder
            // once, where the file is opened: a default made here from the
            // case path would carry that folder twice.
            RUN_STRINGS.SAVE_FILE_NAME = save_file_name(after_keyword(raw, 4));
        } else {
            return undefined(line);
        }
    }
}

namespace {

// The checks of the pulse schedule, in order; the first that fails gives
// the error. Sums and products of the schedule's decimal values are
// compared with a relative tolerance, so a train without gaps such as
// NRR=3, RADTIME=0.1, TTRAIN=0.3 is accepted.
void check_irradiation() {
    CaseParameters& P = CASE_PARAMETERS;
    // A negative NRR means none was given. It becomes 1 when RADTIME is positive, otherwise 0.
    if (P.NRR < 0) {
        P.NRR = P.RADTIME > 0 ? 1 : 0;
    } else if (P.NRR >= 2 && !(P.TTRAIN > 0)) {
        return set_error("TTRAIN MUST BE SPECIFIED WHEN NRR > 1 IS SET");
    }
    if (P.NRR == 1) {
        // With one pulse the train is the pulse itself: a TTRAIN that was given must match
        // RADTIME, and TTRAIN is then set to it.
        if (P.TTRAIN > 0 && !nearly_equal(P.TTRAIN, P.RADTIME))
            return set_error("NRR = 1 BUT TTRAIN DIFFERS FROM RADTIME");
        P.TTRAIN = P.RADTIME;
    }
    // The total dose is split evenly over the pulses: TOTALDOSE=30 with NRR=3 gives 10 per pulse.
    if (P.NRR > 0) P.DOSE_PER_PULSE = P.TOTALDOSE / P.NRR;
    if (P.RADPRS > P.PRINTS) return set_error("RADPRS MUST NOT EXCEED PRINTS");
    // If every printout falls inside the train while the run goes on past its end, no printout is
    // left for the time after it.
    if (P.PRINTS > 0 && P.RADPRS == P.PRINTS && clearly_greater(P.TEND, P.TSTART + P.TTRAIN))
        return set_error("PRINTS > RADPRS REQUIRED WHEN TEND > TSTART+TTRAIN");
    if (pulses_overrun(P.NRR, P.RADTIME, P.TTRAIN)) return set_error("RADTIME > TTRAIN / NRR");
    // The relative slack of 1e-10 lets a train that ends at TEND up to round-off pass.
    if (P.TSTART + P.TTRAIN > P.TEND * 1.0000000001) return set_error("END OF IRRADIATION IS BEYOND TEND");
    // Both values are read as not negative, so a positive product means both are above 0.
    if (P.NRR > 0 && !(P.TOTALDOSE * P.RADTIME > 0)) return set_error("BOTH TOTALDOSE AND RADTIME MUST BE > 0");
    if (P.NRR == 0 && P.TOTALDOSE + P.RADTIME > 0) return set_error("IRRADIATION DATA FOUND BUT NO PULSES DEFINED");
    // A pulse shorter than the round-off of the time it is given at would be
    // passed over by the integration, and its dose lost.
    const double train_end = P.TSTART + P.TTRAIN;
    // Example: with the train ending at 1.0 the resolution is about 2.2e-14, so a RADTIME of 1e-15
    // is refused.
    if (P.NRR > 0 && within_rounding(train_end, train_end + P.RADTIME))
        return set_error("RADTIME TOO SHORT FOR THE TIME OF THE PULSES");
    if (P.NRR == 0 && P.RADPRS > 0) return set_error("IRRADIATION PRINTS > 0 BUT NO IRRADIATION DATA");
}

}  // namespace

// Reads the irradiation block and then resolves its settings with check_irradiation. That check
// also runs when there is no block, so the defaults of NRR and TTRAIN are still applied. It does
// not run after an early return on a line error.
void DATAIRRA() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    if (find_block()) {
        // Sized by the prescan's count of G( lines. The reader's own count, stored, replaces that
        // count as lines are stored.
        A.GVAL_LINES.allocate(1, P.N_PRIMARY_YIELDS);
        int stored = 0;
        std::string line;
        while (next_block_line(line)) {
            if (CEQUAL(line, "G(")) {
                if (!store_species_line(line, A.GVAL_LINES, stored)) return;
                P.N_PRIMARY_YIELDS = stored;
            } else if (CEQUAL(line, "NRR=")) {
                // NRR is refused as repeated only once it is above 1, so NRR=0 or NRR=1 may be
                // given again.
                if (refuse_repetition(P.NRR > 1, line) || !read_integer(line, 4, MODE_NOT_NEGATIVE, P.NRR)) return;
            } else if (CEQUAL(line, "RADTIME=")) {
                if (refuse_repetition(P.RADTIME > 0, line) || !read_time(line, 8, MODE_NOT_NEGATIVE, P.RADTIME))
                    return;
            } else if (CEQUAL(line, "TOTALDOSE=")) {
                if (refuse_repetition(P.TOTALDOSE > 0, line) ||
                    !read_number(line, 10, MODE_NOT_NEGATIVE, P.TOTALDOSE))
                    return;
            } else if (CEQUAL(line, "TTRAIN=")) {
                if (refuse_repetition(P.TTRAIN > 0, line) || !read_time(line, 7, MODE_NOT_NEGATIVE, P.TTRAIN))
                    return;
            } else {
                return undefined(line);
            }
        }
        P.N_PRIMARY_YIELDS = stored;
    } else {
        P.N_PRIMARY_YIELDS = 0;
    }
    check_irradiation();
}

// Resolves each stored G( line into a yield held by species index. GVAL_SPECIES and GVAL_NAMES are
// indexed by line, and GVAL_VALUES is indexed by species. A second line for the same species
// overwrites the first one's value. Must run after DATAIRRA and after the species and refreshable
// names are known.
void STOREGVA() {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    A.GVAL_VALUES.allocate(1, P.N_SPECIES);
    A.GVAL_SPECIES.allocate(1, P.N_PRIMARY_YIELDS);
    A.GVAL_NAMES.allocate(1, P.N_PRIMARY_YIELDS);
    for (int i = 1; i <= P.N_PRIMARY_YIELDS; ++i) {
        const std::string& line = A.GVAL_LINES(i);
        const int p = index_of(line, ")=");
        // For "G(OH)=2.7", p is 5, so the name is positions 3 to 4, "OH", and the value starts at
        // 7, "2.7".
        const std::string name = sub(line, 3, p - 1);
        const int s = name_index(A.SPECIES_NAMES, P.N_SPECIES, name);
        if (s == 0) return set_error("G-VALUE ERROR: UNKNOWN SPECIES:", line, column());
        const std::string value = sub_from(line, p + 2);
        YieldValue& y = A.GVAL_VALUES(s);
        // A value written as "<name" refers to a refreshable parameter and keeps its index in RP.
        // Any other value is parsed as a number, and RP=0 marks it as fixed.
        if (!value.empty() && value[0] == '<') {
            const int r = name_index(A.REFR_NAMES, P.N_REFRESHABLES, value.substr(1));
            if (r == 0)
                return set_error("G-VALUE ERROR: UNKNOWN REFRESHABLE PARAMETER:", line, column());
            y.RP = r;
        } else {
            int ierr = 0;
            const double v = DECIMAL(value, MODE_ANY, ierr);
            if (ierr != 0) return set_error("G-VALUE ERROR: INVALID NUMBER IN:", line, column());
            y.RP = 0;
            y.VALUE = v;
        }
        A.GVAL_SPECIES(i) = s;
        A.GVAL_NAMES(i) = name;
    }
}

}  // namespace velkaspor
