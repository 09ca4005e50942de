// Plot commands: splitting into names, options and comment against the
// plot-expression and data-file lists, and writing them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casemodel/slot_lists.h"
#include "plotdata/plot_command.h"

namespace velkaspor {
namespace {

using Lines = std::vector<std::string>;

// One split's whole outcome, so each table case is compared to a result with a single EXPECT_EQ
// and printed by the operator below when it differs.
struct Split {
    std::string command;  // as the split leaves it
    Lines names;          // x name, then the y names set
    std::string options;  // the flags set, "XYMGU" order
    std::string comment;
    // Set when the split removed an unknown name; too many names or an illegal option only warn
    // and leave it false, as the cases show.
    bool dropped = false;
    Lines warnings;
};

// Compares every field, so a case fails on any difference in command, names, options, comment, the
// dropped flag or the warnings and their order.
bool operator==(const Split& a, const Split& b) {
    return a.command == b.command && a.names == b.names && a.options == b.options && a.comment == b.comment &&
           a.dropped == b.dropped && a.warnings == b.warnings;
}

// Lets gtest print a Split on failure, with each text in brackets so leading and trailing spaces
// stay visible.
std::ostream& operator<<(std::ostream& out, const Split& s) {
    out << "[" << s.command << "] names";
    for (const std::string& n : s.names) out << " [" << n << "]";
    out << " options " << s.options << " comment [" << s.comment << "] dropped " << s.dropped;
    for (const std::string& w : s.warnings) out << " warning [" << w << "]";
    return out;
}

// Builds the letters from the flags in X, Y, M, G, U order, so YLOG, MARK and UNISCALE give "YMU";
// an empty string means no flag is set.
std::string option_letters(const PlotOptions& o) {
    return std::string(o.XLOG ? "X" : "") + (o.YLOG ? "Y" : "") + (o.MARK ? "M" : "") + (o.GRID ? "G" : "") +
           (o.UNISCALE ? "U" : "");
}

// Each test runs against a fixed copy of the global SLOT_LISTS; SetUp keeps the real one in saved
// and TearDown puts it back, so later tests see the lists unchanged.
class PlotCommand : public ::testing::Test {
protected:
    // Plot expressions 1 to 9 (slots 10 and 11 free), data files 1 and 12.
    void SetUp() override {
        SlotLists& S = SLOT_LISTS;
        saved = S;
        S = SlotLists{};
        // Eleven slots with 10 and 11 left blank: PE10 and PE11 are within the capacity yet name
        // no expression, and the write test counts them as unknown.
        S.PE_LIST_CAPACITY = 11;
        S.PE_LIST.allocate(1, 11);
        for (int i = 1; i <= 9; ++i) S.PE_LIST(i) = "PE" + std::to_string(i) + ":X" + std::to_string(i);
        // Slot 2 gets a lower-case label; the upper-casing test checks after its splits that the
        // label reads PE2 while the text keeps its case.
        S.PE_LIST(2) = "pe2:lower";
        S.DF_LIST_CAPACITY = 12;
        S.DF_LABELS.allocate(1, 12);
        // Data files 2 and 12 only; DF1 stays blank, so DF1 names are unknown and dropped, while
        // capacity 12 admits DF12.
        S.DF_LABELS(2) = "DF2:./a.csv";
        S.DF_LABELS(12) = "DF12:b.csv";
    }
    void TearDown() override { SLOT_LISTS = saved; }

    // Returns a sink that appends each warning text to the fixture's list, so tests check the
    // exact messages in the order given.
    WarnSink recorder() {
        return [this](const std::string& text) { warnings.push_back(text); };
    }
    // Runs PLOT2XY_LIST on a copy of TEXT and gathers what it leaves: the command as rewritten in
    // place, the names, the option letters, the comment, the dropped flag and this call's
    // warnings.
    Split split(const std::string& text) {
        Split s;
        s.command = text;
        PlotItems names;
        PlotOptions options;
        // Cleared per call, so a result holds only its own split's warnings.
        warnings.clear();
        PLOT2XY_LIST(s.command, names, options, s.comment, s.dropped, recorder());
        // The x name is always kept, even when empty; the y names run up to the first empty entry,
        // so blank trailing items of PlotItems never appear.
        s.names.push_back(names[0]);
        for (size_t i = 1; i < names.size() && !names[i].empty(); ++i) s.names.push_back(names[i]);
        s.options = option_letters(options);
        s.warnings = warnings;
        return s;
    }

    SlotLists saved;
    Lines warnings;
};

TEST_F(PlotCommand, SplitFindsNamesOptionsAndComment) {
    const std::string nine = "PLOT (TIME; PE1,PE2,PE3,PE4,PE5,PE6,PE7,PE8,PE9)";
    const std::string unknown = "PLOT (TIME; PE1, PE99, PE98)";
    // Each case's command is both the input and the expected command afterwards, so every input
    // here is already in the form the split leaves. DF2(12345678901234) shows a name cut to 14
    // characters, and the nine-name case shows that only eight y names are kept.
    const Split cases[] = {
        {"PLOT (TIME;   PE1,   PE2) ! my Note", {"TIME", "PE1", "PE2"}, "", "my Note", false, {}},
        {"PLOT(TIME;PE1:XLOG,GRID)", {"TIME", "PE1"}, "XG", "", false, {}},
        {"PLOT(PE1,PE2)", {"TIME", "PE1", "PE2"}, "", "", false, {}},
        // Fault guarded: split a second time, XYPLOT's x expression became "1".
        {"XYPLOT(1;2,3)", {"PE1", "PE2", "PE3"}, "", "", false, {}},
        {"PLOT (TIME; PE1, , PE2)", {"TIME", "PE1", "PE2"}, "", "", false, {}},
        {"PLOT (TIME; PE1: XLOG) ! a, b", {"TIME", "PE1"}, "X", "a, b", false, {}},
        {"PLOT (TIME; DF2(3),DF12, DF2)", {"TIME", "DF2(3)", "DF12", "DF2"}, "", "", false, {}},
        {"PLOT (TIME;   PE1,   DF2(3):  XLOG,   GRID) ! run A", {"TIME", "PE1", "DF2(3)"}, "XG", "run A", false, {}},
        {"PLOT (PE3;PE1:YLOG,MARK,UNISCALE)", {"PE3", "PE1"}, "YMU", "", false, {}},
        {"PLOT (TIME; DF2(12345678901234))", {"TIME", "DF2(1234567890"}, "", "", false, {}},
        // Regression: a ";" or "(" in the comment took the x name from it.
        {"PLOT(PE1,PE2) ! a;b (c)", {"TIME", "PE1", "PE2"}, "", "a;b (c)", false, {}},
        {unknown,
         {"TIME", "PE1"},
         "",
         "",
         true,
         {"Unknown plotparameter \"PE99\" in " + unknown + "\rThis and other unknown will be dropped"}},
        {"PLOT (TIME; DF1(2), DF12(2))",
         {"TIME", "DF12(2)"},
         "",
         "",
         true,
         {"Unknown plotparameter \"DF1\" in PLOT (TIME; DF1(2), DF12(2))\rThis and other unknown will be dropped"}},
        {"PLOT PE1, PE2)",
         {"TIME", "PE2"},
         "",
         "",
         true,
         {"Unknown plotparameter \"PLOT PE1\" in PLOT PE1, PE2)\rThis and other unknown will be dropped"}},
        // Fault guarded: an unknown x name was drawn as the time without a word.
        {"PLOT (PE42; PE1)",
         {"TIME", "PE1"},
         "",
         "",
         true,
         {"Unknown plotparameter \"PE42\" in PLOT (PE42; PE1)\rTIME is used as x instead"}},
        {nine,
         {"TIME", "PE1", "PE2", "PE3", "PE4", "PE5", "PE6", "PE7", "PE8"},
         "",
         "",
         false,
         {"Too many parameters in " + nine}},
        {"PLOT (TIME; PE1: XLOG, BIG,)",
         {"TIME", "PE1"},
         "X",
         "",
         false,
         {"Illegal plotparameter \"BIG\" in PLOT (TIME; PE1: XLOG, BIG,)",
          "Illegal plotparameter \"\" in PLOT (TIME; PE1: XLOG, BIG,)"}},
    };
    for (const Split& c : cases) EXPECT_EQ(split(c.command), c);
}

// Lower-case input comes back upper-cased up to the comment, whose case is kept; the XYPLOT form
// with a comma after the x expression is rewritten with ";" and its bare numbers are read as PE
// names.
TEST_F(PlotCommand, SplitUpperCasesTheCommandAndRewritesTheXyForm) {
    EXPECT_EQ(split("plot(time;pe1:xlog,grid) ! Keep Case").command, "PLOT(TIME;PE1:XLOG,GRID) ! Keep Case");
    const Split xy = split("xyplot(1,2,3)");
    EXPECT_EQ(xy.command, "XYPLOT(1;2,3)");
    EXPECT_EQ(xy.names, (Lines{"PE1", "PE2", "PE3"}));
    // A lone expression is drawn against time.
    EXPECT_EQ(split("XYPLOT(2)").names, (Lines{"TIME", "PE2"}));
    // After these splits slot 2's label reads PE2, while its text "lower" keeps its case.
    EXPECT_EQ(SLOT_LISTS.PE_LIST(2), "PE2:lower");
    // A long comment is the graph's title, kept whole.
    EXPECT_EQ(split("PLOT(PE1) !" + std::string(300, 'c')).comment, std::string(300, 'c'));
}

// Fault guarded: without plot expressions the time was dropped as x name and
// the command came back as DF2(1) against DF2.
TEST_F(PlotCommand, WithoutPlotExpressionsTimeStaysTheXName) {
    // Capacity 0 leaves no plot expression at all; TIME must still be accepted as x, and a
    // data-file column such as DF2(1) is kept as x.
    SLOT_LISTS.PE_LIST_CAPACITY = 0;
    EXPECT_EQ(split("PLOT (TIME; DF2)"), (Split{"PLOT (TIME; DF2)", {"TIME", "DF2"}, "", "", false, {}}));
    EXPECT_EQ(split("PLOT (DF2(1); DF2)"), (Split{"PLOT (DF2(1); DF2)", {"DF2(1)", "DF2"}, "", "", false, {}}));
}

// Writes names, options and comment into a plot command, then splits the written text back and
// checks that it gives the same options and comment with nothing dropped.
TEST_F(PlotCommand, WriteGivesTheFixedFormAndSplitsBackAlike) {
    struct Case {
        PlotItems names;
        // The brace lists give XLOG, YLOG, MARK, GRID and UNISCALE in that order, as the expected
        // commands show; {} sets none.
        PlotOptions options;
        std::string comment;
        // The exact text expected, spacing included; a blank comment writes no "!" part, and an
        // empty name between others is skipped.
        std::string command;
    } cases[] = {
        {{"TIME", "PE1", "DF2(3)"}, {true, false, false, true, false}, "run A",
         "PLOT (TIME;   PE1,   DF2(3):  XLOG,   GRID) ! run A"},
        {{"TIME", "PE1", "DF2(3)"}, {false, true, false, false, false}, " ", "PLOT (TIME;   PE1,   DF2(3):   YLOG)"},
        {{"TIME", "PE1"}, {false, false, false, false, true}, "", "PLOT (TIME;   PE1:   UNISCALE)"},
        {{"PE3", "PE1", "PE2"}, {true, true, true, true, true}, "",
         "PLOT (PE3;   PE1,   PE2:  XLOG,   YLOG,   MARK,   GRID,   UNISCALE)"},
        {{"TIME", "PE1", "", "PE2"}, {}, "", "PLOT (TIME;   PE1)"},
    };
    for (const Case& c : cases) {
        // A copy, because XY_LIST2PLOT may change the list it is given; the next test shows it
        // removing unknown names in place.
        PlotItems names = c.names;
        const std::string written = XY_LIST2PLOT(names, c.options, c.comment, recorder());
        EXPECT_EQ(written, c.command);
        const Split back = split(written);
        EXPECT_EQ(back.command, written);
        EXPECT_EQ(back.options, option_letters(c.options)) << written;
        // A blank comment was not written, so the split returns an empty one.
        EXPECT_EQ(back.comment, is_blank(c.comment) ? "" : c.comment);
        EXPECT_FALSE(back.dropped);
    }
    EXPECT_TRUE(warnings.empty());
}

// Unknown names are removed from the caller's list in place and reported by one warning that names
// only the first, PE99, quoting the command as far as "PLOT (TIME".
TEST_F(PlotCommand, WriteRemovesUnknownNamesWithOneWarning) {
    PlotItems names{"TIME", "PE99", "PE1", "DF1(2)", "DF2"};
    // DF1(2) is removed as well, since slot DF1 is blank in SetUp.
    EXPECT_EQ(XY_LIST2PLOT(names, {}, "", recorder()), "PLOT (TIME;   PE1,   DF2)");
    EXPECT_EQ(names, (PlotItems{"TIME", "PE1", "DF2"}));
    EXPECT_EQ(warnings, Lines{"Unknown plotparameter \"PE99\" in PLOT (TIME\rThis and other unknown will be removed"});

    // When every y name is unknown, no command is written at all, even with options and a comment
    // set, and only the x name is left in the list.
    PlotItems none{"TIME", "PE10", "PE11"};
    EXPECT_EQ(XY_LIST2PLOT(none, {true}, "note", recorder()), "");
    EXPECT_EQ(none, (PlotItems{"TIME"}));

    PlotItems long_comment{"TIME", "PE1"};
    // The last argument caps the written command: a 300-character comment yields exactly 200
    // characters, while a split keeps a 300-character comment whole.
    EXPECT_EQ(XY_LIST2PLOT(long_comment, {}, std::string(300, 'c'), recorder(), 200).size(), 200u);
}

}  // namespace
}  // namespace velkaspor
