// How the Isotopes page and the yield editor write a yield: the six-decimal
// form while it holds the value, else the fewest digits that read back to
// the same double.
#include <gtest/gtest.h>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "editors/isotopes_page.h"

namespace velkaspor {
namespace {

TEST(IsotopeYieldText, EveryYieldReadsBackToTheSameValue) {
    struct Case {
        double value;
        const char* text;
    };
    // Regression: 1.0E-150 was written 1.0-150, which a reader of decimal numbers takes for 1.0.
    for (const Case& c : {Case{2.7, "2.7"}, Case{-4.14, "-4.14"}, Case{0.0, "0.0"},
                          Case{2.8E-7, "2.8E-07"}, Case{-2.8E-7, "-2.8E-07"}, Case{1.0E-150, "1.0E-150"},
                          Case{1.0 / 3.0, "3.333333333333333E-01"}, Case{1.0E12, "1.0E+12"}}) {
        const std::string text = yield_text(YieldValue{0, c.value});
        EXPECT_EQ(text, c.text) << c.value;
        EXPECT_EQ(edit::read_real(text), c.value) << text;
    }
}

TEST(IsotopeYieldText, AReferenceShowsTheParameterName) {
    CASE_ARRAYS.REFR_NAMES.allocate(1, 2);
    CASE_ARRAYS.REFR_NAMES(2) = "GOH";
    CASE_PARAMETERS.N_REFRESHABLES = 2;
    EXPECT_EQ(yield_text(YieldValue{2, 0.0}), "<GOH");
    CASE_ARRAYS.REFR_NAMES.release();
    CASE_PARAMETERS.N_REFRESHABLES = 0;
}

}  // namespace
}  // namespace velkaspor
