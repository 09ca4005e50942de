/*
 * Checks how the shell copies a loaded case into its settings and list pages and reads the fields
 * back. The line-formatting helpers are tested on their own first. Each fixture test then starts
 * the shell, with or without a case file written into its folder, calls SHOW_PARAMETERS or
 * GET_PARAMETERS and inspects the dialogs by page and control number. The tests change the shared
 * globals CASE_PARAMETERS, CASE_FLAGS, PAGE_FLAGS and SLOT_LISTS directly, so every change is
 * followed by another refresh before the pages are checked.
 */
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_flags.h"
#include "casemodel/page_flags.h"
#include "casemodel/slot_lists.h"
#include "casemodel/ui_case_arrays.h"
#include "shell/page_refresh.h"
#include "shell/page_refresh_entries.h"
#include "shell_fixture.h"

namespace velkaspor {
namespace {

using PageRefresh = testing::ShellFixture;

// Reads the list's count, then entries 1 to n, one-based. A missing count gives an empty vector,
// and a missing entry shows as "?" so that a gap fails the comparison visibly instead of matching.
std::vector<std::string> entries(const Dialog& d, int list) {
    std::vector<std::string> out;
    const int n = d.get_int(list, Index::Count).value_or(0);
    for (int i = 1; i <= n; ++i) out.push_back(d.get_text(list, i).value_or("?"));
    return out;
}

// A control that reports no flag counts as hidden or disabled, so a missing control fails every
// positive check on it.
bool visible(const Dialog& d, int id) { return d.get_flag(id, Index::Visible).value_or(false); }
bool enabled(const Dialog& d, int id) { return d.get_flag(id, Index::Enabled).value_or(false); }

TEST(ListEntries, CaseLinesAreSplitIntoTheirColumns) {
    // The spaces before the ! are kept and a tab is put in front of it; the comment's own leading
    // spaces shrink to one. A line that starts with ! is left whole.
    EXPECT_EQ(comment_layout("CON(O2)=2.5E-4   !   saturated"), "CON(O2)=2.5E-4   \t! saturated");
    EXPECT_EQ(comment_layout("!CON(O2)=1"), "!CON(O2)=1");
    EXPECT_EQ(comment_layout("CON(O2)=1"), "CON(O2)=1");
    // Reaction lines get a tab before the ; rate part and before the comment, and the comment
    // gains one space ("!  fast" becomes "!   fast"). A trailing space is trimmed, and a line with
    // nothing before the ; is left as it is.
    EXPECT_EQ(reaction_entry("Re1:A+B=C;A=1.0E10 !  fast"), "Re1:A+B=C\t;A=1.0E10 \t!   fast");
    EXPECT_EQ(reaction_entry("!Re2:A=B;A=1 "), "!Re2:A=B\t;A=1");
    EXPECT_EQ(reaction_entry(";A=1"), ";A=1");
    EXPECT_EQ(exchange_entry("d(A)/dt=-k*A ! loss"), "d(A)/dt\t= -k*A \t! loss");
    EXPECT_EQ(exchange_entry("d(A)/dt=-k*A"), "d(A)/dt\t= -k*A");
    // A constant is printed as #name=, a tab, a sign column (a space for positive values) and
    // sixteen decimals in E format; an empty note adds no comment column.
    EXPECT_EQ(symbolic_constant_entry("K1", 1.0, ""), "#K1=\t 1.0000000000000000E+00");
    EXPECT_EQ(symbolic_constant_entry("K1", -2.0, "note"), "#K1=\t-2.0000000000000000E+00\t! note");
    EXPECT_EQ(refreshable_entry("KT", "K1*TEMP"), "<KT\t=   K1*TEMP");

    // The letter case changes once and only after column 7.
    std::string line = "D(OH)/DT=K*OH";
    // Only the d and dt are lowered; the OH inside the brackets and the right-hand side keep their
    // case, and a second call changes nothing.
    lower_exchange_letters(line);
    EXPECT_EQ(line, "d(OH)/dt=K*OH");
    lower_exchange_letters(line);
    EXPECT_EQ(line, "d(OH)/dt=K*OH");
    std::string short_line = "D(A)/DT=1";  // "=" in column 8
    lower_exchange_letters(short_line);
    EXPECT_EQ(short_line, "d(A)/dt=1");
    // Here the = comes at column 5, so nothing is lowered.
    std::string early = "D(A)=1";
    lower_exchange_letters(early);
    EXPECT_EQ(early, "D(A)=1");

    FArray<std::string> ident(1, 4);
    ident(1) = "Title  ";
    ident(3) = "third";
    // The empty slot 2 between two texts gives an empty line, but the empty last slot adds none;
    // trailing spaces are cut and each line ends in CRLF.
    EXPECT_EQ(identification_text(ident, 4), "Title\r\n\r\nthird\r\n");
    FArray<std::string> blank(1, 2);
    // An array with no text at all still gives one line break.
    EXPECT_EQ(identification_text(blank, 2), "\r\n");
}

// A case with every list page filled and settings that need normalising.
constexpr const char* FULL_CASE =
    "$Identification\n"
    " Refresh test\n"
    " second line\n"
    "$Symbolic constants\n"
    "#K1 = 1.0 ! unit rate\n"
    "$Refreshable parameters\n"
    "<KT = K1*2\n"
    "$Chemical reactions\n"
    "RE1:A=B;A=1.0 ! slow\n"
    "RE3:B=C;A=#K1\n"
    "$Concentrations\n"
    "CON(A)=1.0   !  start\n"
    "$Integration\n"
    "TEND=2.0\n"
    "TSTART=2.0\n"
    "FSTSTP=1.0E-9\n"
    "EPS=1.0E-6\n"
    "$Output control\n"
    "PRINTS=10\n"
    "RADPRS=5\n"
    "PRINTONLY()\n"
    "$Irradiation\n"
    "G(A)=2.0\n"
    "TOTALDOSE=10.0\n"
    "TTRAIN=1.0\n"
    "$Exchange equations\n"
    "D(C)/DT=-B*1.0E-3 ! leak\n"
    "$Miscellaneous\n"
    "R=8.3144722\n"
    "TEMP=300\n"
    "$End data\n";

// Loading the case already normalises it: with TSTART equal to TEND the print counts fall to 0, R
// is rounded to 8.314472 and CONVERT gets the value checked below.
TEST_F(PageRefresh, ALoadedCaseShowsOnEverySettingsPageAndIsNormalised) {
    ASSERT_TRUE(start({write_case("full.vkc", FULL_CASE)}));
    const CaseParameters& p = CASE_PARAMETERS;
    // Normalised on the way: no NRR= gives 0 pulses, TEND = TSTART no prints.
    EXPECT_EQ(p.NRR, 0);
    EXPECT_EQ(p.PRINTS, 0);
    EXPECT_EQ(p.RADPRS, 0);
    EXPECT_EQ(p.R, 8.314472);
    EXPECT_EQ(p.CONVERT, 1.0364268652044064e-07);
    // Cleared by hand, so the check below sees only what SHOW_PARAMETERS itself does to the flag.
    CASE_FLAGS.CASE_MODIFIED = false;
    SHOW_PARAMETERS();
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);  // normalising is no change of the user's

    const Dialog& integration = DLG(111);
    // EPS and FSTSTP are shown with five decimals; control 1027 shows TEND with seven, as the
    // read-back test confirms by setting it.
    EXPECT_EQ(integration.get_text(1024), "1.00000E-06");
    EXPECT_EQ(integration.get_text(1025), "1.00000E-09");
    EXPECT_TRUE(visible(integration, 1025));
    EXPECT_FALSE(visible(integration, 1044));
    EXPECT_FALSE(visible(integration, 1026));
    EXPECT_TRUE(visible(integration, 1323));
    EXPECT_EQ(integration.get_text(1027), "2.0000000E+00");

    const Dialog& irradiation = DLG(106);
    // TOTALDOSE is shown with five decimals, and the pulse count in 1054 is 0 because the case has
    // no NRR= line.
    EXPECT_EQ(irradiation.get_text(1053), "1.00000E+01");
    EXPECT_EQ(irradiation.get_text(1054), "0");
    EXPECT_TRUE(enabled(irradiation, 1034));   // TTRAIN > 0
    EXPECT_FALSE(enabled(irradiation, 1028));  // fewer than 2 pulses

    const Dialog& misc = DLG(118);
    // TEMP is shown with five decimals. R of 8.314472 selects entry 1 of 1513, which keeps 1068
    // disabled, and the conversion line has six decimals and the unit Gy.
    EXPECT_EQ(misc.get_text(1066), "300.00000");
    EXPECT_EQ(misc.get_int(1513), 1);
    EXPECT_FALSE(enabled(misc, 1068));
    EXPECT_EQ(misc.get_text(1511), "1.036427E-07 Gy");
    EXPECT_TRUE(*misc.get_flag(1507));
    EXPECT_FALSE(visible(misc, 1069));

    const Dialog& main = DLG(101);
    // The title is the first identification line only, with the leading space it has in the file.
    EXPECT_EQ(main.get_text(1038), " Refresh test");
    EXPECT_EQ(main.get_text(1099), "Case file");
    EXPECT_EQ(main.get_text(1154), "Case");
    EXPECT_EQ(main.get_text(1011, 1), "Identification");
}

TEST_F(PageRefresh, ListPagesShowTheCaseLines) {
    ASSERT_TRUE(start({write_case("full.vkc", FULL_CASE)}));
    EXPECT_EQ(entries(DLG(109), 1017), std::vector<std::string>{"CON(A)=1.0   \t! start"});
    // RE1 and RE3 are shown as Re1 and Re3, laid out as in the helper test above.
    EXPECT_EQ(entries(DLG(105), 1012), (std::vector<std::string>{"Re1:A=B\t;A=1.0 \t!  slow", "Re3:B=C\t;A=#K1"}));
    EXPECT_EQ(entries(DLG(141), 1121), std::vector<std::string>{"#K1=\t 1.0000000000000000E+00\t! unit rate"});
    EXPECT_EQ(entries(DLG(138), 1113), std::vector<std::string>{"<KT\t=   K1*2"});
    EXPECT_EQ(entries(DLG(142), 1120), std::vector<std::string>{"d(C)/dt\t= -B*1.0E-3 \t! leak"});
    // The lowering is written back into the stored exchange line as well, not only into the list
    // entry.
    EXPECT_EQ(UI_CASE_ARRAYS.EXCH_LINES(1).substr(0, 8), "d(C)/dt=");
    const Dialog& output = DLG(117);
    // PRINTONLY() with no species gives the print-no-species text, and each button's caption
    // offers the opposite action.
    EXPECT_EQ(output.get_text(1159), "Print no species");
    EXPECT_EQ(output.get_text(1134, Index::Title), "Print all");
    EXPECT_EQ(output.get_text(1160), "Print all refreshable parameters");
    EXPECT_EQ(output.get_text(1137, Index::Title), "Print none");
    EXPECT_EQ(output.get_text(1158), "Show no derivative tables");
    EXPECT_FALSE(visible(output, 1132));
    // The identification page joins every line with CRLF, including the second line that the main
    // title leaves out.
    EXPECT_EQ(DLG(154).get_text(1048), " Refresh test\r\n second line\r\n");
    EXPECT_FALSE(visible(DLG(154), 1479));
}

TEST_F(PageRefresh, AnEmptyCaseShowsThePlaceholdersAndGetsAnIdentificationLine) {
    ASSERT_TRUE(start());
    // With no identification lines at all, SHOW_PARAMETERS both fills the empty lists with
    // placeholders and creates one identification line.
    CASE_PARAMETERS.N_IDENT_LINES = 0;
    CASE_ARRAYS.IDENT_LINES.release();
    SHOW_PARAMETERS();
    EXPECT_EQ(entries(DLG(109), 1017), std::vector<std::string>{" - no concentrations specified -"});
    // The Primary Yields placeholder comes after three blank entries.
    EXPECT_EQ(entries(DLG(106), 1018),
              (std::vector<std::string>{" ", " ", " ", "         - no Primary Yields specified -"}));
    EXPECT_EQ(entries(DLG(142), 1120), std::vector<std::string>{"- no exchange equations -"});
    EXPECT_EQ(entries(DLG(141), 1121), std::vector<std::string>{"- no symbolic constants -"});
    EXPECT_EQ(entries(DLG(138), 1113), std::vector<std::string>{"- no refreshable parameters -"});
    EXPECT_EQ(CASE_PARAMETERS.N_IDENT_LINES, 1);
    EXPECT_EQ(DLG(101).get_text(1038), " ");  // the title is shown before the line is made
    // With a reaction slot capacity of zero the reaction list gets its placeholder.
    SLOT_LISTS.RE_LIST_CAPACITY = 0;
    SHOW_PARAMETERS();
    EXPECT_EQ(entries(DLG(105), 1012), std::vector<std::string>{" - no reactions specified -"});
    // With slots that are all free the list is empty.
    SLOT_LISTS.RE_LIST.allocate(1, 2);
    SLOT_LISTS.RE_LIST_CAPACITY = 2;
    SHOW_PARAMETERS();
    EXPECT_TRUE(entries(DLG(105), 1012).empty());
}

TEST_F(PageRefresh, SettingRulesOfTheMiscellaneousAndIntegrationPages) {
    ASSERT_TRUE(start());
    CaseParameters& p = CASE_PARAMETERS;
    const Dialog& misc = DLG(118);
    // Each row holds R as set, R after the refresh and the entry expected in 1513. The two values
    // near 8.314472 become 8.314472 with entry 1, the small value becomes 0.001987202 with entry
    // 2, and any other R stays as set with entry 3. Entry 3 is the only one that enables 1068.
    struct GasCase {
        double R;
        double after;
        int entry;
    } gas[] = {{8.3144722, 8.314472, 1},
               // Fault guarded: the standard value was the single-precision one.
               {8.314472198486328, 8.314472, 1},
               {8.3145, 8.3145, 3},
               {0.0019872020930051804, 0.001987202, 2},
               {1.0, 1.0, 3}};
    for (const GasCase& g : gas) {
        p.R = g.R;
        SHOW_PARAMETERS();
        EXPECT_EQ(p.R, g.after) << g.R;
        EXPECT_EQ(misc.get_int(1513), g.entry) << g.R;
        EXPECT_EQ(enabled(misc, 1068), g.entry == 3) << g.R;
    }
    // A TEMP of 0 is shown as 298.15, but the stored value stays 0.
    p.TEMP = 0.0;
    SHOW_PARAMETERS();
    EXPECT_EQ(misc.get_text(1066), "298.15");
    EXPECT_EQ(p.TEMP, 0.0);
    // When the temperature comes from a time table, the field is blank.
    p.TABLETIMETEMP = true;
    SHOW_PARAMETERS();
    EXPECT_EQ(misc.get_text(1066), " ");
    p.TABLETIMETEMP = false;

    // When CONVERT comes from a refreshable parameter, the stored name is cut at its ! comment and
    // trimmed before it is shown, and flag 1510 is set.
    PAGE_FLAGS.CONVERT_STANDARD = false;
    PAGE_FLAGS.CONVERT_REFRESHABLE = true;
    RUN_STRINGS.CONVERT_RP_NAME = " DOSE ! from the rate";
    SHOW_PARAMETERS();
    EXPECT_EQ(misc.get_text(1070), "DOSE");
    EXPECT_TRUE(*misc.get_flag(1510));
    EXPECT_TRUE(visible(misc, 1070));
    PAGE_FLAGS.CONVERT_REFRESHABLE = false;
    // Without that, the numeric CONVERT is shown with six decimals and flag 1509 is set.
    p.CONVERT = 2.5e-7;
    SHOW_PARAMETERS();
    EXPECT_EQ(misc.get_text(1069), "2.500000E-07");
    EXPECT_TRUE(*misc.get_flag(1509));

    // An empty first step that is no longer left to the solver shows blank.
    PAGE_FLAGS.FSTSTP_BY_SOLVER = false;
    p.FSTSTP = 0.0;
    SHOW_PARAMETERS();
    EXPECT_EQ(DLG(111).get_text(1025), " ");
    EXPECT_TRUE(visible(DLG(111), 1055));

    // With three pulses, 1034 is enabled even though TTRAIN is 0, and 1028 is enabled because the
    // count is no longer below 2.
    p.NRR = 3;
    p.TTRAIN = 0.0;
    SHOW_PARAMETERS();
    EXPECT_TRUE(enabled(DLG(106), 1034));
    EXPECT_TRUE(enabled(DLG(106), 1028));
}

TEST_F(PageRefresh, FieldsAreReadBackIntoTheCase) {
    ASSERT_TRUE(start({write_case("full.vkc", FULL_CASE)}));
    CaseParameters& p = CASE_PARAMETERS;
    Dialog& integration = DLG(111);
    // EPS is typed, the other fields are set directly, and one button is clicked; GET_PARAMETERS
    // then parses them all at once.
    type_text(integration, 1024, "2.5E-4");
    integration.set_text(1025, "abc");
    integration.set_text(1026, "-1");
    integration.set_text(1027, "5.0");
    Dialog& output = DLG(117);
    output.set_text(1067, "20");
    output.set_text(1064, "30");
    output.set_text(1071, "150");
    click(output, 1087);
    DLG(106).set_text(1054, "3");
    // Boxes left from start-up are cleared so that the count below covers only the read-back.
    responder.boxes.clear();
    GET_PARAMETERS();
    EXPECT_EQ(p.EPS, 2.5e-4);
    // The unreadable "abc" for FSTSTP and the negative -1 for HMAX both come back as 0.
    EXPECT_EQ(p.FSTSTP, 0.0);
    EXPECT_EQ(p.HMAX, 0.0);
    EXPECT_EQ(p.TEND, 5.0);
    EXPECT_EQ(p.NRR, 3);
    EXPECT_EQ(p.PRINTS, 20);
    // RADPRS of 30 is brought down to PRINTS of 20, and the field is rewritten to match.
    EXPECT_EQ(p.RADPRS, 20);
    EXPECT_EQ(output.get_text(1064), "20");
    EXPECT_TRUE(p.DIFFEQ);
    // The page's limit, which the readers and the writer keep too.
    EXPECT_EQ(p.DIG, 12);
    EXPECT_EQ(output.get_text(1071), "12");
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Number of digits is limited to 12");
}

}  // namespace
}  // namespace velkaspor
