// Solver messages (XERRWD and its settings) and the unit round-off.
#include <algorithm>
#include <iostream>
#include <string>

#include "casedata/edit_format.h"
#include "solver/lsoda.h"
#include "solver/lsoda_state.h"

namespace velkaspor {

LsodaState& lsoda_state() {
    static LsodaState state;
    return state;
}

void XERRWD(std::string_view msg, int nmes, int /*nerr*/, int level, int ni, int i1, int i2, int nr,
            double r1, double r2) {
    LsodaState& s = lsoda_state();
    std::ostream& out = s.message_sink ? *s.message_sink : std::cout;
    if (s.message_flag != 0) {
        // The text is nmes characters wide, blank-padded: trailing blanks are part of it.
        const std::size_t width = static_cast<std::size_t>(std::clamp(nmes, 0, 60));
        std::string line(1 + width, ' ');
        msg.copy(line.data() + 1, std::min(width, msg.size()));
        out << line << '\n';
        if (ni == 1) out << "      IN ABOVE MESSAGE,  I1 =" << edit::I(i1, 10) << '\n';
        if (ni == 2) {
            out << "      IN ABOVE MESSAGE,  I1 =" << edit::I(i1, 10)
                << "   I2 =" << edit::I(i2, 10) << '\n';
        }
        if (nr == 1) out << "      IN ABOVE MESSAGE,  R1 =" << edit::D(r1, 21, 13) << '\n';
        if (nr == 2) {
            out << "      IN ABOVE,  R1 =" << edit::D(r1, 21, 13)
                << "   R2 =" << edit::D(r2, 21, 13) << '\n';
        }
    }
    // A fatal message must reach the file even when the caller never closes it;
    // the caller then refuses the call instead of ending the whole program.
    if (level == 2) out.flush();
}

void XSETF(int mflag) {
    if (mflag == 0 || mflag == 1) lsoda_state().message_flag = mflag;
}

void XSETUN(std::ostream* sink) {
    if (sink != nullptr) lsoda_state().message_sink = sink;
}

double DUMACH() {
    return 2.22044604925031e-16;
}

}  // namespace velkaspor
