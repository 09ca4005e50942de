/*
 * Turns the names of a plot command into their sources and finds the value ranges the scales start
 * from. A plot-table name maps to a column by where it stands in a heading of 12-character fields.
 * The ranges leave out values that are no finite number.
 */
#include "plotdata/graph_series.h"

#include <algorithm>
#include <cmath>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"

namespace velkaspor {
namespace {

constexpr int FIELD = 12;

// Text that holds no integer reads as 0, so "PE" alone gives expression 0.
int read_number(std::string_view text) { return edit::read_int(text).value_or(0); }

}  // namespace

SeriesName parse_series_name(std::string_view name, bool x_axis) {
    SeriesName s;
    const std::string n = trim(name);
    if (n == "TIME") {
        s.kind = SeriesName::Time;
    } else if (n.rfind("PE", 0) == 0) {
        s.kind = SeriesName::Expression;
        s.number = read_number(std::string_view(n).substr(2));
    } else if (n.rfind("DF", 0) == 0) {
        s.kind = SeriesName::DataFile;
        const size_t open = n.find('(');
        // For "DF2(3)" the number is read from the text between "DF" and "(", here "2", and the
        // column from the text between "(" and the last character, here "3".
        s.number = read_number(std::string_view(n).substr(2, open == std::string::npos ? std::string::npos : open - 2));
        s.column = x_axis ? 1 : 2;
        if (open != std::string::npos && n.size() > open + 1)
            s.column = read_number(std::string_view(n).substr(open + 1, n.size() - open - 2));
    }
    return s;
}

int plot_table_column(std::string_view header, std::string_view name) {
    const std::string key = pad(name.substr(0, FIELD), FIELD);
    // The last name of a heading is followed by blanks as well.
    const std::string padded = std::string(header) + std::string(FIELD, ' ');
    const size_t at = padded.find(key);
    if (at == std::string::npos) return 0;
    // A name found at position 24 gives (24 + 1) / 12 = 2; one found at position 0 gives 0, the
    // first field.
    return static_cast<int>((at + 1) / FIELD);
}

bool column_range(const FArray2<double>& DATA, int K, int FIRST, int LAST, double& LO, double& HI) {
    bool found = false;
    for (int r = FIRST; r <= LAST; ++r) {
        // Rows that DATA does not hold are passed over; LO and HI are left untouched when no value
        // is found.
        if (!DATA.in_range(r, K)) continue;
        const double v = DATA(r, K);
        if (!std::isfinite(v)) continue;
        LO = found ? std::min(LO, v) : v;
        HI = found ? std::max(HI, v) : v;
        found = true;
    }
    return found;
}

bool data_file_range(const FArray2<double>& VALUES, int COL, bool LOG, double& LO, double& HI) {
    if (!VALUES.allocated() || COL < VALUES.lbound1() || COL > VALUES.ubound1()) return false;
    bool found = false;
    bool positive = false;
    double smallest_positive = 0.0;
    for (int r = VALUES.lbound2(); r <= VALUES.ubound2(); ++r) {
        const double v = VALUES(COL, r);
        if (!std::isfinite(v)) continue;
        LO = found ? std::min(LO, v) : v;
        HI = found ? std::max(HI, v) : v;
        found = true;
        // For -1, 0.5 and 4 with LOG, LO becomes 0.5 and HI stays 4.
        if (v > 0.0 && (!positive || v < smallest_positive)) smallest_positive = v;
        positive = positive || v > 0.0;
    }
    // A logarithmic axis starts at the smallest value it can show.
    if (LOG) LO = positive ? smallest_positive : HI;
    return found;
}

}  // namespace velkaspor
