// The check after a load that the case still holds what its file held:
// what a save would not give back is named at the load and marks the case
// changed; what the writer gives back in its own form is no loss.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "case_model_fixture.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_flags.h"
#include "casemodel/reader_work.h"

namespace velkaspor {
namespace {

using testing::CaseModelTest;
using Lines = std::vector<std::string>;

class KeptLinesCheck : public CaseModelTest {};

bool logged(const Lines& log, const std::string& part) {
    for (const std::string& line : log)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// Fault guarded: lines the reader passes over were lost by the next save
// without a word: a comment line between two items or two settings (only
// the one right after an item is kept, as its comment), the lines of a
// block given twice, a plot expression whose number a later one takes.
TEST_F(KeptLinesCheck, WhatASaveWouldNotGiveBackIsNamedAtTheLoad) {
    struct Row {
        const char* what;
        std::string text;
        Lines named;
    };
    const Row rows[] = {
        {"a comment line between reactions",
         "$Chemical reactions\nRE1:A=B;A=1 ! first\n! second\n* third\nRE2:B=C;A=1\n$End data\n",
         {"the comment line * third (line 4, not kept by the case)"}},
        {"a comment line between settings", "$Integration\nTEND=1\n! the accuracy of the paper\nEPS=1.0E-6\n$End data\n",
         {"the comment line ! the accuracy of the paper (line 3, not kept by the case)"}},
        {"a block given twice", "$Integration\nTEND=1\n$Integration\nTEND=2\n$End data\n",
         {"the repeated header $Integration (line 3)", "the lines of the repeated block $Integration (from line 4)"}},
        // Fault guarded: a block given again without lines was left out of a
        // save without a word, while a run refuses the case for it.
        {"an empty block given twice", "$Integration\nTEND=1\n$Integration\n\n$End data\n",
         {"the repeated header $Integration (line 3)"}},
        {"a plot expression whose number comes again", "$Graphics\nPE1: A\nPE1: B\n$End data\n",
         {"the line PE1: A (line 2, not kept by the case)"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        services.log_lines.clear();
        load(r.text);
        EXPECT_EQ(LOAD_STATE.DROPPED, r.named);
        EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
        // Named in the log too, as the reader's other faults.
        const std::string& named = r.named.at(0);
        if (named.find("repeated ") == std::string::npos) {
            EXPECT_TRUE(logged(services.log_lines, named.substr(0, named.find(" (line")))) << r.text;
        }
    }
}

// What the writer writes in another form (letter case, blanks, the spelling
// of a number, another block order, a setting at its default left out, a
// comment line moved beside its item, a "*" comment under a header) is
// kept: the load names nothing and leaves the case unchanged.
TEST_F(KeptLinesCheck, WhatComesBackInTheWritersFormIsNoLoss) {
    const std::string text =
        "* a hand-written case\n$Graphics\npe1 : a\nplot (time; pe1)\n$chemical  reactions\n* the system\n"
        "re1: a + b = c ; a=1.9e1 ! fast\nre2 : c = a ; A = 2.5 E-3\n! back again\n!RE3: c = b ; a=1\n"
        "$Concentrations\ncon( a ) = 1e-3\nCON(b)=.5\n$Integration\neps = 1.0E-5\ntend=1.0D1\n"
        "$Symbolic constants\n#k = 1.0D-7 ! a constant\n$Irradiation\nG( a )=2.70\nTOTALDOSE=1\nRADTIME=1.0e-3\n"
        "$Miscellaneous\nTable Time Temp\n$Tabular data\nTABLE TIME TEMP\n0 300\n10 310\n$End data\n";
    EXPECT_TRUE(load(text));
    EXPECT_EQ(LOAD_STATE.DROPPED, Lines{});
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    for (const std::string& line : services.log_lines)
        EXPECT_EQ(line.find("not kept by the case"), std::string::npos) << line;
}

// The check reads the file and the writer's lines once each: a case of 2000
// reactions loads without a noticeable delay.
TEST_F(KeptLinesCheck, ALargeCaseIsCheckedQuickly) {
    std::string text = "$Chemical reactions\n";
    for (int i = 1; i <= 2000; ++i)
        text += "RE" + std::to_string(i) + ": S" + std::to_string(i) + " = S" + std::to_string(i + 1) +
                " ; A=1.5E" + std::to_string(i % 10) + " ! reaction " + std::to_string(i) + "\n";
    text += "$Concentrations\nCON(S1)=1.0E-3\n$End data\n";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(load(text));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(LOAD_STATE.DROPPED, Lines{});
    EXPECT_EQ(CASE_PARAMETERS.N_REACTIONS, 2000);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 5000);
}

}  // namespace
}  // namespace velkaspor
