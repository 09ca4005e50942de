// The text form of a plot command, one graph page of a case:
//   PLOT (TIME;   PE1,   DF2(3):  XLOG,   GRID) ! run A
// an x name, up to eight y names (plot expressions "PE3" and data-file
// columns "DF2(3)", known when the plot-expression or data-file list has
// them), options after ":" (XLOG, YLOG, MARK, GRID, UNISCALE) and a comment
// after "!". The older form XYPLOT(1,2,3) plots PE2 and PE3 against PE1.
#pragma once

#include <string>
#include <string_view>

#include "casedata/fixed_text.h"
#include "casemodel/case_model_services.h"
#include "plotdata/warn_sink.h"

namespace velkaspor {

inline constexpr int PLOT_NAME_WIDTH = 14;
inline constexpr int MAX_PLOT_CURVES = 8;

// Splits COMMAND into NAMES (0 the x name, then the known y names), the
// options and the comment. The command part is upper-cased in place and an
// XYPLOT command's first "," becomes ";". DROPPED tells that a y name was
// found nowhere (one warning names the first), that an x name found nowhere
// became TIME (with a warning naming it) or that the x name had to be left
// blank. Surplus y names and unknown options are warned of and ignored.
void PLOT2XY_LIST(std::string& command, PlotItems& names, PlotOptions& options, std::string& comment, bool& dropped,
                  const WarnSink& warn);

// Writes a plot command from its parts. Y names found nowhere are removed
// from NAMES (one warning names the first); blank when no y name is left.
std::string XY_LIST2PLOT(PlotItems& names, const PlotOptions& options, std::string_view comment,
                         const WarnSink& warn, int width = LINE_LENGTH);

}  // namespace velkaspor
