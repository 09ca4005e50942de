// A run split in two, the second part starting from the first part's save
// file as a job step does, ends where one continuous run ends.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "support/run_case.h"

namespace velkaspor {
namespace {

using testing::RecordingServices;
using testing::TempDir;

// A decaying beta source (with a daughter that radiates too) drives a
// small chemistry: X is made by the dose and reacts on.
std::string make_case(const std::string& integration, const std::string& concentrations,
                      const std::string& isotopes) {
    return "$CHEMICAL\nRE1:X=Y;A=2.0E-3\nRE2:Y+Y=Z;A=5.0E3\n"
           "$CONCENT\n" + concentrations +
           "$INTEGRA\n" + integration + "EPS=1E-9\n"
           "$OUTPUTC\nPRINTS=2\nSAVE\n" + isotopes +
           "$ENDDATA\n";
}

const char* kIsotopes =
    "$ISOTOPES\n"
    "NR1:MO99=TC99M;K=2.92E-6,DB=3.0E-4\n"
    "NR2:TC99M=TC99;K=3.21E-5,DG=1.0E-4\n"
    "ACTIVITY(MO99)=1E9\n"
    "ACTIVITY(TC99M)=2E8\n"
    "GB(X)=1.5\n"
    "GG(X)=0.8\n";

struct EndState {
    std::vector<double> values;
    std::string save_text;
};

EndState run(const TempDir& dir, const std::string& name, const std::string& text) {
    RecordingServices services;
    auto result = testing::run_case_text(dir, text, services, name);
    EXPECT_EQ(result.outcome, RunOutcome::Success) << RUN_STRINGS.RUN_ERROR_TEXT;
    EndState end;
    const CaseParameters& P = CASE_PARAMETERS;
    for (int s = 1; s <= P.N_SPECIES; ++s) end.values.push_back(CASE_ARRAYS.OUTPUT_VALUES(s, P.PRINTS));
    end.save_text = testing::read_file(dir.file(name.substr(0, name.find('.')) + ".sav"));
    return end;
}

// The CON( lines and the isotope block of a save file, as a job carries
// them into the next step's case.
void split_save(const std::string& save, std::string& concentrations, std::string& isotopes) {
    std::string line;
    std::istringstream in(save);
    bool in_block = false;
    while (std::getline(in, line)) {
        if (line.rfind("CON(", 0) == 0) concentrations += line + "\n";
        if (line.rfind("$ISOTOPE", 0) == 0 || line.rfind("$Isotope", 0) == 0) in_block = true;
        if (in_block && (line.empty() || line[0] == '*')) in_block = false;
        if (in_block) isotopes += line + "\n";
    }
}

TEST(SplitRun, SecondPartFromTheSaveFileEndsLikeOneRun) {
    TempDir dir;
    const std::string start = "CON(X)=1E-6\n";
    const EndState whole = run(dir, "whole.vkc", make_case("TEND=4.0E4\n", start, kIsotopes));
    const EndState first = run(dir, "first.vkc", make_case("TEND=1.5E4\n", start, kIsotopes));

    std::string concentrations, isotopes;
    split_save(first.save_text, concentrations, isotopes);
    ASSERT_FALSE(concentrations.empty());
    ASSERT_NE(isotopes.find("ACTIVITY(MO99)"), std::string::npos);
    const EndState second = run(dir, "second.vkc", make_case("TSTART=1.5E4\nTEND=4.0E4\n", concentrations, isotopes));

    ASSERT_EQ(whole.values.size(), second.values.size());
    for (size_t s = 0; s < whole.values.size(); ++s)
        EXPECT_NEAR(second.values[s], whole.values[s], 1e-6 * std::fabs(whole.values[s]) + 1e-18) << "species " << s + 1;
}

}  // namespace
}  // namespace velkaspor
