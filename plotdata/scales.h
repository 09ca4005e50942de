// Scales of the graph page: a nice range and step for a data range, the nice
// tick step of a zoomed x axis with the edit layouts of its labels, the
// decades of a logarithmic axis, the zoom and scroll model of the page's
// trackbar (zoom factor F = sqrt(2)^position, 1 to 256) and scroll bar
// (thousandths of the full x range), and device coordinates by truncation.
#pragma once

#include <string>

namespace velkaspor {

inline constexpr float ZOOM_BASE = 1.4142135f;  // one trackbar step: sqrt(2)
inline constexpr int ZOOM_POSITIONS = 16;        // trackbar 0..16
inline constexpr int SCROLL_RANGE = 1000;        // scroll bar 0..1000

// A nice range LO..HI around A..B (from 0, or symmetric when A < 0 < B) with
// a nice STEP; N is the number of steps in it. Never an empty range.
void LISCAL(double A, double B, double& LO, double& HI, double& STEP, int& N);

// T made nice: its leading digit d becomes 1, 2, 5 or 10 (3 gives 2, 4-6
// give 5, 7-9 give 10), the rest zeros; N the new d.
double nice_tick_step(double T, int& N);

// The edit layouts of the labels and of the mouse read-out of a linear x
// axis with tick step T over the window VIEW_LO, VIEW_SPAN; XMIN the data's
// smallest x. The read-out shows one decimal more.
void x_label_formats(double T, double XMIN, double VIEW_LO, double VIEW_SPAN, std::string& LABEL,
                     std::string& READOUT);

// The same for the table graph, which also gives steps of 100 to 999 fixed
// labels.
void x_label_formats_table(double T, double XMIN, double VIEW_LO, double VIEW_SPAN, std::string& LABEL,
                           std::string& READOUT);

// Bottom and top decade exponent of a logarithmic axis over values VLO..VHI:
// NINT(log10(v) + 0.5) - 1 and NINT(log10(v) + 0.5), values below 1e-20
// taken as 1e-20.
int log_exponent_lo(double VLO);
int log_exponent_hi(double VHI);

// The zoom factor of trackbar position POSITION, in single precision.
double zoom_factor(int POSITION);
// A new zoom position keeps the centre of the visible window: SCROLL and
// PAGE of the scroll bar in and out.
void keep_zoom_centre(int POSITION, int& SCROLL, int& PAGE);

// The page's view that shows XMIN..XMAX of a full range FULL_LO..FULL_LO +
// FULL_SPAN with a margin: zoom position, scroll page and position.
struct AutoView {
    int zoom = 0;
    int page = SCROLL_RANGE;
    int scroll = 0;
};
AutoView auto_view(double XMIN, double XMAX, double FULL_LO, double FULL_SPAN);

// A real device coordinate truncated toward zero; a value that is no number
// gives 0, and values are held within +-1e8 so that far points stay
// drawable and cut by the clip region.
int device_coordinate(double v);

}  // namespace velkaspor
