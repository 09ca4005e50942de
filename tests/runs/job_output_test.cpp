// The files of a job run: the job table that joins the steps' plot tables,
// the carry-over of a step's save file into the next case, and the job
// results file.
#include "runs/job_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"

namespace velkaspor {
namespace {

// Each process gets its own temporary folder, and the global case parameters and concentration
// lines are reset so that no test sees another's values.
class JobOutput : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("velkaspor_job_output_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        CASE_PARAMETERS = CaseParameters{};
        CASE_ARRAYS.CONC_LINES.release();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Binary mode writes the text byte for byte, trailing blanks included, so tests can check how
    // the reader treats them.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    }
    // Lines are split on '\n' only; getline drops the newline itself.
    std::vector<std::string> lines(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::vector<std::string> out;
        std::string line;
        while (std::getline(in, line)) out.push_back(line);
        return out;
    }
    // The concentration lines are 1-based, and their count is kept equal to
    // N_START_CONCENTRATIONS.
    void conc_lines(const std::vector<std::string>& l) {
        CASE_ARRAYS.CONC_LINES.allocate(1, static_cast<int>(l.size()));
        for (size_t i = 0; i < l.size(); ++i) CASE_ARRAYS.CONC_LINES(static_cast<int>(i) + 1) = l[i];
        CASE_PARAMETERS.N_START_CONCENTRATIONS = static_cast<int>(l.size());
    }
    std::filesystem::path folder;
};

TEST_F(JobOutput, PathsOfTheJobAndItsSteps) {
    // The base is the job path without ".vkj". The table, report and results names add their own
    // extensions to it, and a step's base adds "_" and the step number.
    const JobPaths p = job_paths("/data/run.vkj");
    EXPECT_EQ(p.BASE, "/data/run");
    EXPECT_EQ(p.TABLE, "/data/run.tbl");
    EXPECT_EQ(p.REPORT, "/data/run.res");
    EXPECT_EQ(p.RESULTS, "/data/run.rej");
    EXPECT_EQ(job_step_base(p.BASE, 12), "/data/run_12");
}

// With 16 or more plot expressions a line passes 200 characters; cutting it
// there gave the 17th value as a wrong number.
TEST_F(JobOutput, TheJobTableKeepsWholeLinesAndTheGraphDataReadEveryValue) {
    // With 20 expressions, a row holds the time and 20 values in 12-wide fields, 21 × 12 = 252
    // characters. The assert makes sure the long case is the one tested.
    const int n_pe = 20;
    std::string header = "#        TIME", row1, row2;
    for (int e = 1; e <= n_pe; ++e) header += "         PE" + edit::I(e, 2, 2);
    for (int e = 0; e <= n_pe; ++e) {
        row1 += edit::ES(e * 1.5, 12, 4);
        row2 += edit::ES(100.0 + e, 12, 4);
    }
    ASSERT_GT(row1.size(), 200u);
    // The header and the second row carry trailing blanks. The expected lines below show them
    // dropped, while the rows otherwise stay whole.
    const std::string step = write("s_1.tbl", header + "   \n" + row1 + "\n" + row2 + "  \n");
    const std::string job = (folder / "j.tbl").string();
    // A return of 0 means success. The head is two lines, and each append copies the step's header
    // and both rows, so two appends give 2 + 3 + 3 = 8 lines.
    ASSERT_EQ(create_job_file_head(job, "/x/j"), 0);
    ASSERT_TRUE(append_step_table(step, job));
    ASSERT_TRUE(append_step_table(step, job));
    const std::vector<std::string> l = lines(job);
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0], "# Velkaspor job /x/j");
    EXPECT_EQ(l[1], "#");
    EXPECT_EQ(l[2], header);
    EXPECT_EQ(l[3], row1);
    EXPECT_EQ(l[4], row2);

    // GRAPH_DATA is indexed (point, column), with column 0 the time. The four data rows become
    // points 0 to 3, and N_STORED_POINTS holds the last index, 3. Point 3 is the second copy's
    // row2, whose time is 100.
    ASSERT_TRUE(join_job_graph_data(job, n_pe));
    EXPECT_EQ(CASE_PARAMETERS.N_STORED_POINTS, 3);
    const FArray2<double>& g = CASE_ARRAYS.GRAPH_DATA;
    EXPECT_DOUBLE_EQ(g(0, 17), 17 * 1.5);
    EXPECT_DOUBLE_EQ(g(1, 20), 120.0);
    EXPECT_DOUBLE_EQ(g(3, 0), 100.0);

    // No step wrote a table: no rows, and nothing to append from a missing file.
    ASSERT_EQ(create_job_file_head(job, "/x/j"), 0);
    EXPECT_FALSE(append_step_table((folder / "absent.tbl").string(), job));
    ASSERT_TRUE(join_job_graph_data(job, n_pe));
    EXPECT_EQ(CASE_PARAMETERS.N_STORED_POINTS, -1);
    EXPECT_FALSE(join_job_graph_data((folder / "absent.tbl").string(), n_pe));
}

TEST_F(JobOutput, TheSaveFileGivesTheNextStepItsStartTimeAndConcentrations) {
    // The end time in the header, 150, becomes the next start, and TEND becomes 150 plus the
    // duration given, 50, which is 200.
    const std::string save = write("s_1.sav",
                                   "*** VELKASPOR SAVE FILE FOR MANUAL RESTART\n"
                                   "*** KEY NUMBERS FOR SIMULATION:\n"
                                   "*** TIME AT BEGINNING OF SIMULATION..= 0.000000E+00\n"
                                   "*** TIME AT END OF SIMULATION........= 1.500000E+02\n"
                                   "***\n"
                                   "CON(OH)   = 1.5000000000000000E-06\n"
                                   "CON(oh)   = 2.0000000000000000E-06\n"
                                   "CON(H2O2) = 3.0000000000000000E-04  ! a comment\n"
                                   "TEMP      = 2.9800000000000000E+02\n");
    // OH is replaced. "con( H2O2 )" matches H2O2 despite the blanks and lower case and is
    // rewritten as CON(H2O2)=. O2, absent from the save file, stays as it was. CON(oh) counts as a
    // different species and is appended fourth. The "!" comment and the TEMP line are not carried
    // over.
    conc_lines({"CON(OH)=0", "con( H2O2 )=1.0E-3", "CON(O2)=2.5E-4"});
    ASSERT_TRUE(carry_over_save_file(save, 50.0));
    EXPECT_DOUBLE_EQ(CASE_PARAMETERS.TSTART, 150.0);
    EXPECT_DOUBLE_EQ(CASE_PARAMETERS.TEND, 200.0);
    // Species names are told apart as the reader tells them: with case, blanks
    // and the letter case of "CON(" not counting.
    ASSERT_EQ(CASE_PARAMETERS.N_START_CONCENTRATIONS, 4);
    const FArray<std::string>& c = CASE_ARRAYS.CONC_LINES;
    EXPECT_EQ(c(1), "CON(OH)=1.5000000000000000E-06");
    EXPECT_EQ(c(2), "CON(H2O2)=3.0000000000000000E-04");
    EXPECT_EQ(c(3), "CON(O2)=2.5E-4");
    EXPECT_EQ(c(4), "CON(oh)=2.0000000000000000E-06");

    // A missing save file carries nothing over.
    EXPECT_FALSE(carry_over_save_file((folder / "absent.sav").string(), 10.0));
    EXPECT_DOUBLE_EQ(CASE_PARAMETERS.TSTART, 150.0);
    EXPECT_EQ(CASE_PARAMETERS.N_START_CONCENTRATIONS, 4);
    // A file without the end time is no save file of a finished step: the
    // next step could not go on from it.
    EXPECT_FALSE(carry_over_save_file(write("plain.sav", "CON(OH)=1.0E-6\n"), 10.0));
}

TEST_F(JobOutput, TheResultsFileHasABlockPerFiveSpeciesAndARowPerStep) {
    // 2 steps, 2 cycles, 6 species: blocks of 5 and 1, rows 0/0 1/1 2/1 1/2 2/2.
    const int n_species = 6, total = 4;
    // Row 0 of m holds the time and rows 1 to 6 the species. Columns 0 to total are the initial
    // point plus one per step per cycle: 2 × 2 = 4.
    FArray2<double> m;
    m.allocate(0, n_species, 0, total);
    FArray<std::string> names(0, n_species + 2);
    for (int i = 1; i <= n_species; ++i) names(i) = "SPECIES_WITH_LONG_NAME" + std::to_string(i);
    for (int k = 0; k <= total; ++k) {
        m(0, k) = 100.0 * k;
        for (int i = 1; i <= n_species; ++i) m(i, k) = i * 1.0E-3 + k;
    }
    const std::string path = (folder / "j.rej").string();
    ASSERT_TRUE(write_job_results(path, "/x/j", m, names, n_species, 2, total));
    const std::vector<std::string> l = lines(path);
    // Each block is a header line, 5 point rows and a blank line; two blocks of 7 follow the 4
    // head lines.
    ASSERT_EQ(l.size(), 4u + 2 * (1 + 5 + 1));
    EXPECT_EQ(l[0], "# Sequential Analysis - Velkaspor Job: /x/j");
    EXPECT_EQ(l[1], "# File: " + path);
    EXPECT_EQ(l[2], "# Concentrations initially and at the end of each step in each cycle");
    EXPECT_EQ(l[3], std::string(20, '_'));
    // Each species name is cut to 13 characters, so all five read "SPECIES_WITH_".
    EXPECT_EQ(l[4], "Step/cycle  TIME         SPECIES_WITH_SPECIES_WITH_SPECIES_WITH_SPECIES_WITH_SPECIES_WITH_");
    EXPECT_EQ(l[5], "   0/0   0.00000E+00  1.00000E-03  2.00000E-03  3.00000E-03  4.00000E-03  5.00000E-03");
    EXPECT_EQ(l[7].substr(0, 7), "   2/1 ");
    // Point 3 is step 1 of cycle 2, at time 3 × 100.
    EXPECT_EQ(l[8].substr(0, 20), "   1/2   3.00000E+02");
    EXPECT_EQ(l[9].substr(0, 7), "   2/2 ");
    EXPECT_EQ(l[10], "");
    // The second block holds only species 6. Its last row, point 4, shows 6e-3 + 4 = 4.006.
    EXPECT_EQ(l[11], "Step/cycle  TIME         SPECIES_WITH_");
    EXPECT_EQ(l[16], "   2/2   4.00000E+02  4.00600E+00");
}

}  // namespace
}  // namespace velkaspor
