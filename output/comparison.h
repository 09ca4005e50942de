// Comparison with measured data: for every SSD(DFn,PEm) command, the sum of
// squared deviations between plot expression m, as stored in GRAPH_DATA and
// taken as linear in time between stored points, and the points of data file
// n:
//   SSD = sum over data lines (y(td) - yd)^2.
#pragma once

#include <string>
#include <string_view>

namespace velkaspor {

// Computes every command's sum into SSD_RESULTS and writes the report
// section. The first fault sets RUN_ERROR_TEXT (with the command in
// RUN_ERROR_LINE) and ends the comparison.
void SSDCALC();

// Every character of STRING found in FROM becomes the character of TO at the
// same position (a blank when TO is shorter).
void REPLACE(std::string& string, std::string_view from, std::string_view to);

}  // namespace velkaspor
