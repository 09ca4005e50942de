// The desktop reads a case as the engine reads it. For each case of the
// table, velkaspor-run and the program as main() assembles it (File > Load
// case, Analyze, Save case as) agree: both run it with the same numbers; or
// the engine refuses it as it stands while the desktop loads it with the
// lines it changes named, and runs what a save writes; or both refuse it,
// and the desktop leaves the empty "Untitled" case, nothing under the
// file's name. Tabs in every kind of line, a flag or setting given twice or
// in the wrong block, lines before the first block and lines cut only in
// their comment are the cases.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/reader_work.h"
#include "one_case_fixture.h"

namespace velkaspor::testing {
namespace {

namespace fs = std::filesystem;

// How the two take a case.
enum class Agreement {
    RUN,        // both run it, the desktop without a word
    RUN_NAMED,  // both run it; the desktop names what a save writes otherwise
    NAMED,      // the engine refuses it; the desktop names the lines it changes and runs the rest
    LISTED,     // the engine refuses it; the desktop lists the errors, names what a save drops, runs nothing
    WARNED,     // the engine refuses it; the desktop warns at the load, and the file's run stops as the engine's
    REFUSED,    // both refuse it
};

struct Row {
    const char* name;
    std::string text;
    Agreement agreement;
    std::vector<std::string> named = {};  // parts of what a save drops, as the desktop names them
    std::string engine_says = {};         // part of the engine's error section
};

void PrintTo(const Row& row, std::ostream* os) { *os << (row.name != nullptr ? row.name : row.text); }

// TEXT with its line FROM (the whole line) replaced by TO (one or more lines).
std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from + "\n");
    if (at == std::string::npos || (at > 0 && text[at - 1] != '\n')) {
        ADD_FAILURE() << "no line " << from;
        return text;
    }
    return text.substr(0, at) + to + text.substr(at + from.size());
}

std::string every(const std::string& from, const std::string& to) { return replaced(every_list_case(), from, to); }

std::string ramp_case() { return read_file(fs::path(VELKASPOR_EXAMPLES) / "temperature_ramp.vkc"); }
std::string ramp(const std::string& from, const std::string& to) { return replaced(ramp_case(), from, to); }

// A decays to B, the case of the reports of a tab read otherwise.
std::string decay(const std::string& reaction = "RE1:A=B;A=4.0E-2", const std::string& plot = "PE1:A",
                  const std::string& output = "PRINTS=5") {
    return "$Identification\n one\n$Chemical reactions\n" + reaction + "\n$Concentrations\nCON(A)=1.0\n" +
           "$Integration\nTEND=1.0E+01\n$Output control\n" + output + "\n$Graphics\n" + plot +
           "\nPLOT(TIME;PE1)\n$End data\n";
}

// TEXT with BLOCK (a header and its lines) put before its "$End data".
std::string with_block(const std::string& text, const std::string& block) {
    return replaced(text, "$End data", block + "\n$End data");
}

const std::string T = "\t";

std::vector<Row> rows() {
    const std::string comment_cut(1100, 'c');
    return {
        // The cases the tabs are put into, as they stand.
        {"TheCaseOfEveryList", every_list_case(), Agreement::RUN},
        {"TheTemperatureRamp", ramp_case(), Agreement::RUN},
        // A tab is a blank on a case line.
        {"TabBeforeAComment", decay("RE1:A=B;A=4.0E-2" + T + "! decay of A"), Agreement::RUN},
        {"TabInsideARate", decay("RE1:A=B;A=4.0" + T + "E-2"), Agreement::RUN},
        {"TabInsideAPlotExpressionLabel", decay("RE1:A=B;A=4.0E-2", "P" + T + "E1:A"), Agreement::RUN},
        {"TabsAroundReactants",
         every("RE2: H + OH = H2O ; A=7.0E9 ! second", "RE2:" + T + "H" + T + "+" + T + "OH" + T + "=" + T + "H2O" +
                                                           T + ";" + T + "A=7.0" + T + "E9 ! second"),
         Agreement::RUN},
        {"TabsInAConcentration", every("CON(OH)=1.0E-3 ! hydroxyl", "CON(OH" + T + ")=" + T + "1.0E-3" + T + "! hydroxyl"),
         Agreement::RUN},
        {"TabsInASettingAndBeforeItsComment", every("TEND=1.0E-3", T + "TEND" + T + "=" + T + "1.0E-3" + T + "! end"),
         Agreement::RUN},
        {"TabsInAPrimaryYield", every("G(OH)=2.7 ! a yield", "G(OH)" + T + "=2.7" + T + "! a yield"), Agreement::RUN},
        {"TabsInAConstantAndItsComment", every("#K=2.0 ! a constant", "#K" + T + "=" + T + "2.0 ! a" + T + "constant"),
         Agreement::RUN},
        {"TabsInAnExchangeEquation",
         every("D(X)/DT= -1.0E-01*X ! an exchange", "D(X)/DT=" + T + "-1.0E-01" + T + "*X ! an exchange"),
         Agreement::RUN},
        {"TabsInARefreshableParameter", every("<KD = 3.0*KC", "<KD" + T + "=" + T + "3.0*KC"), Agreement::RUN},
        {"TabsInANuclearReaction",
         every("NR1: CO60 = NI60 ; k=4.17E-9 ! cobalt", "NR1:" + T + "CO60" + T + "=" + T + "NI60" + T + ";" + T +
                                                           "k=4.17E-9 ! cobalt"),
         Agreement::RUN},
        {"TabsInAnActivity", every("ACTIVITY(CO60)=1.0E6", "ACTIVITY(CO60)" + T + "=" + T + "1.0E6"), Agreement::RUN},
        {"TabInAnIsotopeYield", every("GG(OH)=2.7 ! an isotope yield", "GG(OH" + T + ")=0.35 ! an isotope yield"),
         Agreement::RUN},
        {"TabsInAPlotCommand",
         every("PLOT(TIME;PE1:YLOG) ! the plot", "PLOT" + T + "(TIME;" + T + "PE1:YLOG)" + T + "! the plot"),
         Agreement::RUN},
        {"TabBeforeTheClosingQuoteOfADataFile",
         every("DF1: \"data.csv\" ! measured", "DF1:" + T + "\"data.csv" + T + "\" ! measured"), Agreement::RUN},
        {"TabsInAHeatCapacity", every("HCV(OH)=75.0 ! heat", "HCV(OH)=" + T + "75.0 ! heat"), Agreement::RUN},
        {"TabsInIrradiationSettings", every("TOTALDOSE=1.0\nNRR=1", "TOTALDOSE=" + T + "1.0\nNRR" + T + "=1"),
         Agreement::RUN},
        {"TabBeforeAHeader", every("$Integration", T + "$Integration" + T + "! settings"), Agreement::RUN},
        {"BlanksAndTabsBeforeTheHeaderAfterTheIdentification",
         every("$Chemical reactions", " " + T + "$Chemical reactions"), Agreement::RUN},
        {"LinesOfTabsBetweenItemsAndComments",
         every("$Chemical reactions", "$Chemical reactions\n! reactions\n" + T + T + "\n! of water radicals") +
             "",
         Agreement::RUN},
        {"TabsInTablesAndTheirHeaders",
         replaced(ramp("TABLE TEMP RE1", "TABLE" + T + "TEMP" + T + "RE1"), "  273.15   7.87E-7",
                  T + "273.15" + T + "7.87E-7"),
         Agreement::RUN},
        {"TabsInTheTemperatureProgrammeFlagAndAListCommand",
         replaced(ramp("$Miscellaneous\nTABLE TIME TEMP", "$Miscellaneous\nTABLE" + T + "TIME" + T + "TEMP"),
                  "DERIVATIVE(N2O5)", "DERIVATIVE" + T + "(" + T + "N2O5)"),
         Agreement::RUN},
        {"TabInATableRate", ramp("RE1:N2O5=NO2+NO3;A=TABLE", "RE1:N2O5=NO2+NO3;A=" + T + "TABLE"), Agreement::RUN},
        {"TabAfterSave", decay("RE1:A=B;A=4.0E-2", "PE1:A", "PRINTS=5\nSAVE" + T + "tabbed.sav" + T), Agreement::RUN},
        // Comments before the first block, and a line that loses only its comment to the cut.
        {"StarCommentBeforeTheFirstBlock", "* a note of the user's\n" + decay(), Agreement::RUN},
        {"ACommentCutBeyondACaseLine",
         decay("RE1:A=B;A=4.0E-2 ! " + comment_cut), Agreement::RUN_NAMED, {"the end of the comment of line 4"}},
        {"AStarCommentPastBlanksBeyondACaseLine",
         replaced(decay(), "RE1:A=B;A=4.0E-2", "RE1:A=B;A=4.0E-2\n" + std::string(1030, ' ') + "* a comment"),
         Agreement::RUN_NAMED, {"the end of the comment of line 5"}},
        // A flag read by the start of its line, as a run reads it.
        {"AFlagWithALetterMore", decay("RE1:A=B;A=4.0E-2", "PE1:A", "PRINTS=5\nDIFFEQX"), Agreement::RUN_NAMED,
         {"the end X of the line DIFFEQX (read as DIFFEQ)"}},
        {"AFlagWithANumberAfterABlank", decay("RE1:A=B;A=4.0E-2", "PE1:A", "PRINTS=5\nDIFFEQ 1"), Agreement::RUN_NAMED,
         {"the end 1 of the line DIFFEQ 1 (read as DIFFEQ)"}},
        {"AFlagWithAValueAfterMoreLetters", with_block(decay(), "$Miscellaneous\nUNBALANCED=1"), Agreement::RUN_NAMED,
         {"the end ANCED=1 of the line UNBALANCED=1 (read as UNBAL)"}},
        // Given twice, or where a run does not read it.
        {"SaveGivenTwice", decay("RE1:A=B;A=4.0E-2", "PE1:A", "PRINTS=5\nSAVE x.sav\nSAVE"), Agreement::NAMED,
         {"the line SAVE x.sav (given again in line 12)"}, "DUPLICATE COMMAND:"},
        {"MathinfoGivenTwice", decay("RE1:A=B;A=4.0E-2", "PE1:A", "PRINTS=5\nMATHINFO\nMATHINFO ! again"),
         Agreement::NAMED, {"the line MATHINFO (given again in line 12)"}, "DUPLICATE COMMAND:"},
        {"UnbalAndNegtestGivenTwice", with_block(decay(), "$Miscellaneous\nUNBAL\nNEGTEST\nUNBAL\nNEGTEST"),
         Agreement::NAMED, {"the line UNBAL (given again in line 17)", "the line NEGTEST (given again in line 18)"},
         "DUPLICATE COMMAND:"},
        {"DecayprintGivenTwice",
         every("ACTIVITY(CO60)=1.0E6", "ACTIVITY(CO60)=1.0E6\nDECAYPRINT\nDECAYPRINT ! again"), Agreement::NAMED,
         {"the line DECAYPRINT (given again in line"}, "ISOTOPE ERROR: REPEATED INPUT:"},
        {"PrintsGivenTwice", decay("RE1:A=B;A=4.0E-2", "PE1:A", "PRINTS=5\nPRINTS=7"), Agreement::NAMED,
         {"the setting PRINTS=5 (given again in line 11)"}, "DUPLICATE COMMAND:"},
        {"EpsGivenAgainInTheIrradiationBlock",
         with_block(replaced(decay(), "TEND=1.0E+01", "TEND=1.0E+01\nEPS=1.0E-8"), "$Irradiation\nEPS=1.0E-6"),
         Agreement::NAMED,
         {"the setting EPS=1.0E-8 (given again in line 16)", "the line EPS=1.0E-6 in $IRRADIA (read by no run there)"},
         "UNDEFINED OR MISPLACED COMMAND:"},
        {"ASettingInAnotherBlock", decay("RE1:A=B;A=4.0E-2", "PE1:A", "PRINTS=5\nEPS=1.0E-7"), Agreement::NAMED,
         {"the line EPS=1.0E-7 in $OUTPUTC (read by no run there)"}, "UNDEFINED OR MISPLACED COMMAND:"},
        {"AListCommandGivenTwice",
         decay("RE1:A=B;A=4.0E-2", "PE1:A", "PRINTS=5\nPRINTONLY(A)\nPRINTONLY(B)"), Agreement::NAMED,
         {"the line PRINTONLY(B) (PRINTONLY( given again, in line 12)"}, "DUPLICATE COMMAND:"},
        // A concentration given again replaces the one before, in a run too.
        {"AConcentrationGivenTwice", replaced(decay(), "CON(A)=1.0", "CON(A)=1.0\nCON(A)=2.0"), Agreement::RUN},
        {"AYieldGivenTwice", every("G(OH)=2.7 ! a yield", "G(OH)=2.7 ! a yield\nG(OH)=3.0"), Agreement::NAMED,
         {"the line G(OH)=2.7 (given again as G(OH)=3.0)"}, "DUPLICATE SPECIES IN:"},
        {"AHeatCapacityGivenTwice", every("HCV(OH)=75.0 ! heat", "HCV(OH)=75.0 ! heat\nHCV(OH)=70.0"), Agreement::NAMED,
         {"the line HCV(OH)=75.0 (given again as HCV(OH)=70.0)"}, "DUPLICATE SPECIES IN:"},
        {"AConstantGivenTwice", every("#K=2.0 ! a constant", "#K=2.0 ! a constant\n#K=3.0"), Agreement::NAMED,
         {"(given again as #K=3.0)"}, "DUPLICATE COMMAND:"},
        {"AParameterGivenTwice", every("<KD = 3.0*KC", "<KD = 3.0*KC\n<KD = 4.0"), Agreement::NAMED,
         {"the line <KD=3.0*KC (given again as <KD=4.0)"}, "DUPLICATE COMMAND:"},
        {"AnActivityGivenTwice", every("ACTIVITY(CO60)=1.0E6", "ACTIVITY(CO60)=1.0E6\nACTIVITY(CO60)=2.0E6"),
         Agreement::NAMED, {"the line ACTIVITY(CO60)=1.0E6 (given again as ACTIVITY(CO60)=2.0E6)"},
         "ISOTOPE ERROR: REPEATED INPUT:"},
        {"AnIsotopeYieldGivenTwice", every("GG(OH)=2.7 ! an isotope yield", "GG(OH)=2.7 ! an isotope yield\nGG(OH)=3.0"),
         Agreement::REFUSED, {}, "ISOTOPE ERROR"},
        // Both reactions stay in the case, and in what a save writes.
        {"AReactionNumberGivenTwice",
         every("RE3: H + H = H2 ; A=5.0E9 ! third", "RE3: H + H = H2 ; A=5.0E9 ! third\nRE3: H2 + OH = H + H2O ; A=4.0E7"),
         Agreement::LISTED, {}, "DUPLICATE IDENT-NO. IN RE"},
        {"APlotExpressionNumberGivenTwice", every("PE1: OH ! hydroxyl", "PE1: OH ! hydroxyl\nPE1: H"), Agreement::NAMED,
         {"the line PE1: OH (line 32, not kept by the case)"}, "PLOT EXPRESSION"},
        {"ADataFileNumberGivenTwice", every("DF1: \"data.csv\" ! measured", "DF1: \"data.csv\" ! measured\nDF1: \"data.csv\""),
         Agreement::NAMED, {"the line DF1:data.csv (its number is given again)"}, "DF1:\"data.csv\""},
        {"ANuclearReactionNumberGivenTwice",
         every("NR2: U238 = TH234 ; k=4.9E-18 ! uranium", "NR2: U238 = TH234 ; k=4.9E-18 ! uranium\nNR2: U238 = TH234 ; k=5.0E-18"),
         Agreement::NAMED, {"the line NR2:U238=TH234;k=4.9E-18 (its number is given again)"}, "DUPLICATE IDENT-NO. IN NR"},
        {"ASettingInTheWrongBlock", every("TEND=1.0E-3", "TEND=1.0E-3\nPRINTS=3"), Agreement::NAMED,
         {"the line PRINTS=3 in $INTEGRA (read by no run there)"}, "UNDEFINED OR MISPLACED COMMAND:"},
        {"AFlagInTheWrongBlock", every("TEND=1.0E-3", "TEND=1.0E-3\nUNBAL"), Agreement::NAMED,
         {"the line UNBAL in $INTEGRA (read by no run there)"}, "UNDEFINED OR MISPLACED COMMAND:"},
        {"AListInTheWrongBlock", every("TEND=1.0E-3", "TEND=1.0E-3\nCON(H)=2.0E-3"), Agreement::WARNED, {},
         "UNDEFINED OR MISPLACED COMMAND:"},
        {"TheIdentificationTextInsideABlock",
         "$Chemical reactions\n A decay chain\n (TABLE TIME TEMP) is not used\nRE1:A=B;A=4.0E-2\nRE2:B=C;A=1.0E-2\n"
         "$Identification\n$Concentrations\nCON(A)=1.0\n$Integration\nTEND=1.0E+01\n"
         "$Output control\nPRINTS=5\n$Graphics\nPE1:A\nPLOT(TIME;PE1)\n$End data\n",
         Agreement::LISTED, {"the line A decay chain (an unknown command)", "the line (TABLE TIME TEMP) is not used"},
         "UNDEFINED"},
        // Lines before the first block.
        {"AStrayLineOnTopOfASoundCase", "stray words\n" + decay(), Agreement::REFUSED, {},
         "MISPLACED COMMAND BEFORE FIRST BLOCK"},
        {"ABangCommentBeforeTheFirstBlock", "! a note of the user's\n" + decay(), Agreement::REFUSED, {},
         "MISPLACED COMMAND BEFORE FIRST BLOCK"},
        {"TheIdentificationTextAboveItsHeader",
         " A decay chain\n (TABLE TIME TEMP) is not used\n$Chemical reactions\nRE1:A=B;A=4.0E-2\nRE2:B=C;A=1.0E-2\n"
         "RE3:C=D;A=1.0E-3\n$Identification\n$Concentrations\nCON(A)=1.0\n$Integration\nTEND=1.0E+01\n"
         "$Output control\nPRINTS=5\n$Graphics\nPE1:A\nPLOT(TIME;PE1)\n$End data\n",
         Agreement::REFUSED, {}, "MISPLACED COMMAND BEFORE FIRST BLOCK"},
    };
}


// The rows of numbers of a run's text (a report, a plot table): the lines
// that are numbers and nothing else.
std::vector<std::string> number_lines(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& line : lines_of(text)) {
        std::istringstream words(line);
        int n = 0;
        bool numbers = true;
        for (std::string w; words >> w; ++n) {
            char* end = nullptr;
            std::strtod(w.c_str(), &end);
            numbers = numbers && end != w.c_str() && *end == '\0';
        }
        if (numbers && n >= 2) out.push_back(line);
    }
    return out;
}

// What a run of case NAME left in FOLDER: its report's and plot table's rows.
std::vector<std::string> run_rows(const fs::path& folder, const std::string& name) {
    std::vector<std::string> rows = number_lines(read_file(folder / (name + ".res")));
    for (const std::string& r : number_lines(read_file(folder / (name + ".tbl")))) rows.push_back(r);
    return rows;
}

// The comments of a case text, without the blanks and tabs around them, as
// far as they stand within a case line.
std::vector<std::string> comments_of(const std::string& text) {
    std::vector<std::string> out;
    for (std::string line : lines_of(text)) {
        line.resize(std::min<size_t>(line.size(), 1023));
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || (line[first] == '$' && line.find('!') == std::string::npos)) continue;
        const size_t bang = line[first] == '*' ? first : line.find('!');
        if (bang == std::string::npos) continue;
        std::string c = line.substr(bang + 1);
        c.erase(0, std::min(c.size(), c.find_first_not_of(" \t")));
        c.erase(c.find_last_not_of(" \t") + 1);
        if (!c.empty() && c.size() < 200) out.push_back(c);
    }
    return out;
}

class EngineAgreement : public OneCaseFlows, public ::testing::WithParamInterface<Row> {
protected:
    fs::path engine_folder() const { return folder / "engine"; }
    // velkaspor-run on TEXT as NAME.vkc in a folder of its own: its exit
    // status; REPORT gets the report, ROWS the numbers of the run.
    int engine_run(const std::string& text, const std::string& name, std::string& report,
                   std::vector<std::string>& rows) {
        fs::create_directories(engine_folder());
        std::ofstream(engine_folder() / "data.csv", std::ios::binary) << EVERY_LIST_DATA;
        const fs::path c = engine_folder() / (name + ".vkc");
        std::ofstream(c, std::ios::binary) << text;
        const int status = std::system((std::string(VELKASPOR_RUN) + " " + c.string() + " >/dev/null 2>&1").c_str());
        report = read_file(engine_folder() / (name + ".res"));
        rows = run_rows(engine_folder(), name);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void load_case(const std::string& path) {
        responder.answer_file(path);
        click(main_window(), FLOW_LOAD_CASE);
        settle();
    }
    bool named(const std::string& part) const {
        for (const std::string& d : LOAD_STATE.DROPPED)
            if (d.find(part) != std::string::npos) return true;
        return false;
    }
    std::string dropped() const {
        std::string all;
        for (const std::string& d : LOAD_STATE.DROPPED) all += "\n  " + d;
        return all;
    }
};

TEST_P(EngineAgreement, BothRunItAlikeOrBothRefuseIt) {
    const Row& row = GetParam();
    write_case("data.csv", EVERY_LIST_DATA);
    std::string report;
    std::vector<std::string> engine_rows;
    const int status = engine_run(row.text, "c", report, engine_rows);
    const std::string c = write_case("c.vkc", row.text);
    responder.boxes.clear();
    load_case(c);
    const std::vector<std::string> boxes = box_texts();

    if (row.agreement == Agreement::REFUSED) {
        for (const std::string& b : boxes)
            EXPECT_EQ(b.find("All the useable data are loaded"), std::string::npos)
                << "no summary may call a refused load useable: " << b;
        EXPECT_EQ(status, 1);
        EXPECT_NE(report.find(row.engine_says), std::string::npos) << report;
        // The box says why, as the engine does.
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                                [&row](const std::string& b) { return b.find(row.engine_says) != std::string::npos; }))
            << ::testing::PrintToString(boxes);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().rfind("Error in input: ", 0), 0u) << boxes.back();
        // Nothing stays under the file's name: no save offers it, none asks.
        EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, "Untitled");
        EXPECT_EQ(CASE_PARAMETERS.N_REACTIONS, 0);
        EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
        responder.boxes.clear();
        click(main_window(), 30022);  // New case
        settle();
        EXPECT_EQ(box_texts(), std::vector<std::string>{});
        EXPECT_EQ(read_file(c), row.text);
        return;
    }

    ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, c);
    if (row.agreement == Agreement::LISTED || row.agreement == Agreement::WARNED) {
        EXPECT_EQ(status, 1);
        EXPECT_NE(report.find(row.engine_says), std::string::npos) << report;
        // The case keeps what could be read, under its name, and what a save
        // drops is named; the file as it stands runs no more than in the engine.
        EXPECT_GT(CASE_PARAMETERS.N_REACTIONS, 0);
        EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED) << dropped();
        for (const std::string& part : row.named) EXPECT_TRUE(named(part)) << part << " among" << dropped();
        if (row.agreement == Agreement::WARNED) {
            EXPECT_FALSE(boxes.empty());
        }
        responder.boxes.clear();
        EXPECT_FALSE(analyze());
        const std::vector<std::string> told = box_texts();
        ASSERT_FALSE(told.empty());
        EXPECT_TRUE(told.back().rfind("The analysis is not run: the case has input errors.", 0) == 0 ||
                    told.back().rfind("Velkaspor stopped after error", 0) == 0)
            << told.back();
        EXPECT_EQ(read_file(c), row.text);
        // What could be read can be saved. Fault guarded: after the refused
        // analysis, Save case as said "There is nothing to save".
        responder.boxes.clear();
        if (!LOAD_STATE.DROPPED.empty()) responder.answer_box(ANSWER_YES);
        EXPECT_FALSE(save_case_as("saved.vkc").empty()) << ::testing::PrintToString(box_texts());
        return;
    }
    if (row.agreement == Agreement::RUN) {
        EXPECT_EQ(boxes, std::vector<std::string>{});
        EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED) << dropped();
        EXPECT_EQ(LOAD_STATE.DROPPED, std::vector<std::string>{});
    } else {
        EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED) << ::testing::PrintToString(boxes) << dropped() << "\n" << log();
        for (const std::string& part : row.named) EXPECT_TRUE(named(part)) << part << " among" << dropped();
    }
    if (row.agreement == Agreement::NAMED) {
        EXPECT_EQ(status, 1);
        EXPECT_NE(report.find(row.engine_says), std::string::npos) << report;
    } else {
        EXPECT_EQ(status, 0) << report;
    }

    responder.boxes.clear();
    ASSERT_TRUE(analyze()) << ::testing::PrintToString(box_texts());
    const std::vector<std::string> desktop_rows = run_rows(folder, "c");
    EXPECT_FALSE(desktop_rows.empty());
    // What a save writes runs as the desktop ran the case. A save of a case
    // with lines named asks first.
    if (row.agreement != Agreement::RUN) responder.answer_box(ANSWER_YES);
    const std::string saved = save_case_as("saved.vkc");
    std::string saved_report;
    std::vector<std::string> saved_rows;
    EXPECT_EQ(engine_run(saved, "saved", saved_report, saved_rows), 0) << saved_report;
    EXPECT_EQ(saved_rows, desktop_rows);
    if (row.agreement == Agreement::NAMED) return;
    EXPECT_EQ(desktop_rows, engine_rows);
    // Every comment comes back, its tabs inside it too.
    for (const std::string& comment : comments_of(row.text))
        EXPECT_NE(saved.find(comment), std::string::npos) << comment << " not in\n" << saved;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EngineAgreement, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// TEXT with a tab for every blank of its data lines (outside the
// identification and the text after the data), a tab before each line
// without a comment and after it, and a tab before each comment.
std::string with_tabs(const std::string& text) {
    std::string out;
    bool free_text = false, after = false;
    for (const std::string& line : lines_of(text)) {
        std::string compact = line;
        std::erase(compact, ' ');
        for (char& ch : compact) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (compact.rfind("$IDENT", 0) == 0) free_text = true;
        else if (!compact.empty() && compact[0] == '$') free_text = false;
        if (compact.rfind("$ENDDATA", 0) == 0) after = true;
        if (free_text || after || compact.empty() || compact[0] == '$' || compact[0] == '*') {
            out += line + "\n";
            continue;
        }
        const size_t bang = line.find('!');
        std::string data = line.substr(0, bang);
        std::replace(data.begin(), data.end(), ' ', '\t');
        out += bang == std::string::npos ? "\t" + data + "\t\n" : data + "\t" + line.substr(bang) + "\n";
    }
    return out;
}

class ExamplesWithTabs : public EngineAgreement {};

// Every example, its blanks made tabs: the desktop loads it without a word,
// and Analyze gives velkaspor-run's numbers for the example as it stands.
TEST_P(ExamplesWithTabs, RunAsTheyRunWithBlanks) {
    const fs::path example = GetParam().text;
    for (const auto& entry : fs::directory_iterator(example.parent_path()))
        if (entry.path().extension() == ".csv") {
            fs::create_directories(engine_folder());
            fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
            fs::copy_file(entry.path(), engine_folder() / entry.path().filename(), fs::copy_options::overwrite_existing);
        }
    const std::string text = read_file(example);
    const std::string tabbed = with_tabs(text);
    ASSERT_NE(tabbed, text);
    std::string report;
    std::vector<std::string> as_it_stands;
    ASSERT_EQ(engine_run(text, "plain", report, as_it_stands), 0) << report;
    std::vector<std::string> engine_rows;
    EXPECT_EQ(engine_run(tabbed, "c", report, engine_rows), 0) << report;
    EXPECT_EQ(engine_rows, as_it_stands);

    const std::string c = write_case("c.vkc", tabbed);
    responder.boxes.clear();
    load_case(c);
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED) << dropped();
    responder.boxes.clear();
    // Water is a species of the radiolysis examples, which allow the
    // unbalanced system: the warning goes on with OK.
    responder.answer_dialog(178, [](Dialog& d) { click(d, 1); });
    ASSERT_TRUE(analyze()) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(run_rows(folder, "c"), as_it_stands);
    const std::string saved = save_case_as("saved.vkc");
    for (const std::string& comment : comments_of(tabbed)) EXPECT_NE(saved.find(comment), std::string::npos) << comment;
}

std::vector<Row> examples() {
    std::vector<Row> out;
    for (const auto& entry : fs::directory_iterator(fs::path(VELKASPOR_EXAMPLES)))
        if (entry.path().extension() == ".vkc")
            out.push_back({nullptr, entry.path().string(), Agreement::RUN});
    std::sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.text < b.text; });
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryExample, ExamplesWithTabs, ::testing::ValuesIn(examples()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return fs::path(info.param.text).stem().string();
                         });

}  // namespace
}  // namespace velkaspor::testing
