// Malformed case files never crash or hang the reader, and whatever it
// loads can be saved and read back to the same file.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "case_model_fixture.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_writer.h"
#include "casemodel/default_values.h"

namespace velkaspor {
namespace {

using testing::CaseModelTest;

// Pieces of case lines, right and wrong, from which files are put together.
const std::vector<std::string>& pieces() {
    static const std::vector<std::string> p = {
        "$Identification", "$Chemical reactions", "$Concentrations", "$Integration", "$Output control",
        "$Irradiation", "$Symbolic constants", "$Exchange equations", "$Refreshable parameters", "$Isotopes",
        "$Graphics", "$Miscellaneous", "$Tabular data", "$End data", "$", "CASE:", "RE1: A = B ; A=1", "RE:",
        "!RE2: B = C", "RE3: A + = ; A=", "re0: x", "CON(A)=1", "CON(=", "G(A)=2", "G(", "TSTART=", "TEND=1,",
        "EPS=1.0E-999", "JT=99999999999", "DIG=-7", "LINELE=0", "PRINTONLY(", "PRINTONLY()", "MAXCON(A,,B)",
        "DERIVATIVE(A))", "DOSERATEQ(A)", "DOSERATEG(", "SAVE", "NRR=-3", "RADTIME=-1", "TOTALDOSE=1E308",
        "#K=", "#=", "# = 1", "<R=", "<=", "D(X)/DT=", "D()/DT=", "D(", "NR1:A=B;k=1", "NR:", "NR2::;",
        "nr3:=;", "ACTIVITY(A)=", "GG(A)=", "GA()=1", "GB(A)=<", "GN(A)=<NOPE", "DECAYPRINT", "PE1: A", "PE:",
        "!PE7:", "DF1:\"", "DF2: a.csv", "DF3:\"\"", "PLOT(", "PLOT (TIME;", "XYPLOT(", "XYPLOT(1,", "SSD(",
        "SSD(DF1,PE1", "SSD(,,)", "MAXPLOTSTEPS=-1", "PLONPA=100", "OUTTYPE=-5", "OUTTYPE=7", "TEMP=1E9", "R=0",
        "CONVERT=<", "CONVERT=<X", "CONVERT=1,2", "DOSEUNIT=", "DOSEUNIT=K", "TABLE TIME TEMP", "TABLE TEMP RE1",
        "TABLE", "1 2", "  ", "", "!", "*", "! c, d", "(", ")", ":", "=", "!:=(", "\t", "A(B", "A(B)=C:D",
        std::string(1030, 'X'), std::string(300, '('), "\x01\x02\xff\xfe",
    };
    return p;
}

class Robustness : public CaseModelTest {};

TEST_F(Robustness, RandomCasesLoadAndSaveWithoutHarm) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<size_t> pick(0, pieces().size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int file = 0; file < 300; ++file) {
        std::string text;
        for (int n = length(random); n > 0; --n) text += pieces()[pick(random)] + "\n";
        SCOPED_TRACE(text);
        load(text, file % 2 == 0);
        const std::string first = testing::save_case_to(dir.file("saved.vkc"));
        ASSERT_FALSE(first.empty());
        testing::load_case_file(dir.file("saved.vkc"));
        const std::string second = testing::save_case_to(dir.file("again.vkc"));
        testing::load_case_file(dir.file("again.vkc"));
        // The first save may still drop what the reader refused (a data file
        // it could not use, say); from the second on the file stays put.
        EXPECT_EQ(testing::save_case_to(dir.file("third.vkc")), second);
    }
}

TEST_F(Robustness, CountsAheadOfTheirListsDoNotStopASave) {
    DEFAULT_VALUES();
    CaseParameters& P = CASE_PARAMETERS;
    P.N_REACTIONS = P.N_SYMBOLIC_CONSTANTS = P.N_REFRESHABLES = P.N_MAXCON = P.N_TABLE_LINES = 3;
    P.N_PRINTONLY = P.N_NUCLEAR_REACTIONS = P.N_PLOT_COMMANDS = P.N_IDENT_LINES = 2;
    EXPECT_FALSE(testing::save_case_to(dir.file("saved.vkc")).empty());
}

}  // namespace
}  // namespace velkaspor
