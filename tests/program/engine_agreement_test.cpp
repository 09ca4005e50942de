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

std::string example(const std::string& name) { return read_file(fs::path(VELKASPOR_EXAMPLES) / name); }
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
        // Lines of tabs in a table, and a header indented among its rows.
        {"ALineOfTabsInATable", ramp("     0.0   298.15", "     0.0   298.15\n" + T + T + T), Agreement::RUN},
        {"CommentLinesInATable", ramp("     0.0   298.15", "     0.0   298.15\n* a note\n" + T + "! another"),
         Agreement::RUN},
        {"TabsAndAStarCommentBeyondACaseLineInATable",
         ramp("     0.0   298.15", "     0.0   298.15\n" + std::string(1030, '\t') + "* a note"), Agreement::RUN_NAMED,
         {"the end of the comment of line"}},
        {"TabsAndABangCommentBeyondACaseLineInATable",
         ramp("     0.0   298.15", "     0.0   298.15\n" + std::string(1030, '\t') + "! a note"), Agreement::RUN_NAMED,
         {"the end of the comment of line"}},
        {"AHeaderIndentedAfterATable",
         replaced(ramp("$Miscellaneous\nTABLE TIME TEMP\n", ""), "$End data", "  $Miscellaneous\nTABLE TIME TEMP\n$End data"),
         Agreement::NAMED, {"the header $Miscellaneous"}, "TABLE ERROR: BAD RECORD:"},
        // The identification's header and the end of the data padded past a
        // case line.
        {"AnIdentificationHeaderPaddedWithBlanks",
         replaced(decay(), "$Identification", "$Identification" + std::string(1050, ' ') + "word"), Agreement::RUN_NAMED,
         {"the end of line 1 (beyond 1023 characters)"}},
        {"AnIdentificationHeaderPaddedWithTabs",
         replaced(decay(), "$Identification", "$Identification" + std::string(1100, '\t') + "word"), Agreement::RUN_NAMED,
         {"the end of line 1 (beyond 1023 characters)"}},
        {"AnEmptyBlockGivenTwice", replaced(decay(), "$Identification", "$Identification\n$Identification"),
         Agreement::NAMED, {"the repeated header $Identification (line 2)"}, "MULTIPLE DATA BLOCKS FOUND WITH NAME:"},
        {"ABlockGivenTwice", with_block(decay(), "$Integration\nEPS=1.0E-7"), Agreement::NAMED,
         {"the repeated header $Integration (line 14)", "the lines of the repeated block $Integration (from line 15)"},
         "MULTIPLE DATA BLOCKS FOUND WITH NAME:"},
        {"TheEndOfDataPaddedWithTabs", replaced(decay(), "$End data", "$End data" + std::string(1100, '\t') + "word"),
         Agreement::RUN_NAMED, {"the end of line 14 (beyond 1023 characters)"}},
        // A file without a block.
        {"AnEmptyFile", "", Agreement::REFUSED, {}, "END OF FILE WHEN READING INPUT DATA"},
        {"OnlyBlankLines", "\n \n" + T + "\n\n", Agreement::REFUSED, {}, "END OF FILE WHEN READING INPUT DATA"},
        {"OnlyCommentLines", "* a note\n\n* another\n", Agreement::REFUSED, {}, "END OF FILE WHEN READING INPUT DATA"},
        {"TheIdentificationTextAboveItsHeader",
         " A decay chain\n (TABLE TIME TEMP) is not used\n$Chemical reactions\nRE1:A=B;A=4.0E-2\nRE2:B=C;A=1.0E-2\n"
         "RE3:C=D;A=1.0E-3\n$Identification\n$Concentrations\nCON(A)=1.0\n$Integration\nTEND=1.0E+01\n"
         "$Output control\nPRINTS=5\n$Graphics\nPE1:A\nPLOT(TIME;PE1)\n$End data\n",
         Agreement::REFUSED, {}, "MISPLACED COMMAND BEFORE FIRST BLOCK"},
    };
}


// A case that compares its curve with measured data: a data file, a plot
// of both and a sum of squared differences.
std::string measured(const std::string& output = "PRINTS=5") {
    return decay("RE1:A=B;A=4.0E-2", "PE1:A\nDF1:\"data.csv\"\nSSD(DF1,PE1)\nPLOT(TIME;PE1,DF1)", output);
}

// Ions that pair, with the ionic strength plotted.
std::string ions() {
    return "$Identification\n ions\n$Chemical reactions\nRE1:NA[+]+CL[-]=NACL;A=1.0\n$Concentrations\n"
           "CON(NA[+])=1.0E-3\nCON(CL[-])=1.0E-3\n$Integration\nTEND=1.0E+01\n$Output control\nPRINTS=5\n"
           "$Symbolic constants\n#MMNA[+]=23.0\n#MMCL[-]=35.5\n#MMNACL=58.5\n$Graphics\nPE1:ION\nPLOT(TIME;PE1)\n"
           "$Miscellaneous\nIONIC\n$End data\n";
}

// LINE of TEXT with GAP put in after its first AT characters.
std::string gap_in(const std::string& text, const std::string& line, size_t at, const std::string& gap) {
    return replaced(text, line, line.substr(0, at) + gap + line.substr(at));
}

// A blank and a tab inside the keyword of every kind of line: the engine
// leaves them out of the line's data, and so must the desktop.
std::vector<Row> gap_rows() {
    struct Base {
        const char* name;
        std::string text;
        std::string line;
        size_t at = 1;
    };
    const std::vector<Base> bases = {
        {"Reaction", every_list_case(), "RE1: OH + OH = H2O2 ; A=5.5E9 ! first"},
        {"ReactionNumber", every_list_case(), "RE1: OH + OH = H2O2 ; A=5.5E9 ! first", 2},
        {"Concentration", every_list_case(), "CON(OH)=1.0E-3 ! hydroxyl", 2},
        {"FinalTime", every_list_case(), "TEND=1.0E-3"},
        {"Prints", every_list_case(), "PRINTS=2", 3},
        {"TotalDose", every_list_case(), "TOTALDOSE=1.0", 5},
        {"Nrr", every_list_case(), "NRR=1"},
        {"Radtime", every_list_case(), "RADTIME=1.0E-4", 3},
        {"Yield", every_list_case(), "G(OH)=2.7 ! a yield"},
        {"Constant", every_list_case(), "#K=2.0 ! a constant"},
        {"Exchange", every_list_case(), "D(X)/DT= -1.0E-01*X ! an exchange"},
        {"Parameter", every_list_case(), "<KC = 2.0"},
        {"NuclearReaction", every_list_case(), "NR1: CO60 = NI60 ; k=4.17E-9 ! cobalt"},
        {"Activity", every_list_case(), "ACTIVITY(CO60)=1.0E6", 4},
        {"IsotopeYield", every_list_case(), "GG(OH)=2.7 ! an isotope yield"},
        {"PlotExpression", every_list_case(), "PE1: OH ! hydroxyl"},
        {"DataFile", every_list_case(), "DF1: \"data.csv\" ! measured"},
        {"DataFileNumber", every_list_case(), "DF1: \"data.csv\" ! measured", 2},
        {"PlotCommand", every_list_case(), "PLOT(TIME;PE1:YLOG) ! the plot", 2},
        {"HeatCapacity", every_list_case(), "HCV(OH)=75.0 ! heat"},
        {"Header", every_list_case(), "$Chemical reactions", 3},
        {"EndData", every_list_case(), "$End data", 2},
        {"MeasuredDataFile", measured(), "DF1:\"data.csv\""},
        {"MeasuredPlot", measured(), "PLOT(TIME;PE1,DF1)"},
        {"Ssd", measured(), "SSD(DF1,PE1)"},
        {"SsdLater", measured(), "SSD(DF1,PE1)", 2},
        {"Save", measured("PRINTS=5\nSAVE kept.sav"), "SAVE kept.sav", 2},
        {"Mathinfo", decay("RE1:A=B;A=4.0E-2", "PE1:A", "PRINTS=5\nMATHINFO"), "MATHINFO", 4},
        {"Diffeq", decay("RE1:A=B;A=4.0E-2", "PE1:A", "PRINTS=5\nDIFFEQ"), "DIFFEQ"},
        {"Dig", decay("RE1:A=B;A=4.0E-2", "PE1:A", "PRINTS=5\nDIG=5"), "DIG=5"},
        {"Linele", decay("RE1:A=B;A=4.0E-2", "PE1:A", "PRINTS=5\nLINELE=100"), "LINELE=100", 3},
        {"Printonly", decay("RE1:A=B;A=4.0E-2", "PE1:A", "PRINTS=5\nPRINTONLY(A)"), "PRINTONLY(A)", 5},
        {"Derivative", decay("RE1:A=B;A=4.0E-2", "PE1:A", "PRINTS=5\nDERIVATIVE(A)"), "DERIVATIVE(A)"},
        {"Maxplotsteps", decay("RE1:A=B;A=4.0E-2", "PE1:A\nMAXPLOTSTEPS=40"), "MAXPLOTSTEPS=40", 3},
        {"Eps", replaced(decay(), "TEND=1.0E+01", "TEND=1.0E+01\nEPS=1.0E-7"), "EPS=1.0E-7"},
        {"Tstart", replaced(decay(), "TEND=1.0E+01", "TEND=1.0E+01\nTSTART=1.0"), "TSTART=1.0", 2},
        {"Jt", replaced(decay(), "TEND=1.0E+01", "TEND=1.0E+01\nJT=2"), "JT=2"},
        {"Hmax", replaced(decay(), "TEND=1.0E+01", "TEND=1.0E+01\nHMAX=0.5"), "HMAX=0.5", 2},
        {"Fststp", replaced(decay(), "TEND=1.0E+01", "TEND=1.0E+01\nFSTSTP=1.0E-6"), "FSTSTP=1.0E-6", 4},
        {"DoseUnit", every("HCV(OH)=75.0 ! heat", "HCV(OH)=75.0 ! heat\nDOSEUNIT=Gy"), "DOSEUNIT=Gy", 4},
        {"Unbal", with_block(decay(), "$Miscellaneous\nUNBAL"), "UNBAL", 2},
        {"Negtest", with_block(decay(), "$Miscellaneous\nNEGTEST"), "NEGTEST", 3},
        {"Temp", with_block(decay(), "$Miscellaneous\nTEMP=300.0"), "TEMP=300.0", 2},
        {"Maxcon", with_block(decay(), "$Miscellaneous\nMAXCON(A)"), "MAXCON(A)", 3},
        {"Decayprint", every("ACTIVITY(CO60)=1.0E6", "ACTIVITY(CO60)=1.0E6\nDECAYPRINT"), "DECAYPRINT", 5},
        {"TableOfARate", ramp_case(), "TABLE TEMP RE1", 3},
        {"TemperatureOfARateTable", ramp_case(), "TABLE TEMP RE1", 8},
        {"ReactionOfARateTable", ramp_case(), "TABLE TEMP RE1", 12},
        {"ReactionNumberOfARateTable", ramp_case(), "TABLE TEMP RE1", 13},
        {"TemperatureProgrammeTable", ramp("$Tabular data\nTABLE TIME TEMP", "$Tabular data\nTABLE TIME TEMP !"),
         "TABLE TIME TEMP !", 8},
        {"TemperatureOfTheProgrammeTable", ramp("$Tabular data\nTABLE TIME TEMP", "$Tabular data\nTABLE TIME TEMP !"),
         "TABLE TIME TEMP !", 12},
        // The first of its two lines is the flag of $Miscellaneous.
        {"TemperatureProgrammeFlag", ramp_case(), "TABLE TIME TEMP", 2},
        {"RateTable", ramp_case(), "RE1:N2O5=NO2+NO3;A=TABLE", 21},
        {"TabularHeader", ramp_case(), "$Tabular data", 4},
        {"GraphicsHeader", measured(), "$Graphics", 2},
        {"ItemOfAComparison", measured(), "SSD(DF1,PE1)", 5},
        {"ItemOfAPlot", measured(), "PLOT(TIME;PE1,DF1)", 15},
        {"Radprs", every("PRINTS=2", "PRINTS=2\nRADPRS=1"), "RADPRS=1", 2},
        {"Ionic", ions(), "IONIC", 3},
        {"GasConstant", with_block(decay(), "$Miscellaneous\nR=8.0"), "R=8.0"},
        {"Convert", with_block(decay(), "$Miscellaneous\nCONVERT=1.0E-7"), "CONVERT=1.0E-7", 4},
        {"DoseRate", example("isotope_chain.vkc"), "DOSERATEB(SR90,Y90)", 4},
        {"IsotopeOfADoseRate", example("isotope_chain.vkc"), "DOSERATEB(SR90,Y90)", 13},
        {"SpeciesOfADerivative", ramp_case(), "DERIVATIVE(N2O5)", 13},
        {"BetaYield", example("isotope_chain.vkc"), "GB(H)=0.6"},
        {"PulseTrain", example("water_pulse_train.vkc"), "TTRAIN=1.0", 2},
    };
    std::vector<Row> out;
    static std::vector<std::string> names;
    names.reserve(2 * bases.size());
    for (const Base& b : bases)
        for (const auto& [kind, gap] : {std::pair{"Blank", " "}, std::pair{"Tab", "\t"}}) {
            names.push_back("GapIn" + std::string(b.name) + "_" + kind);
            out.push_back({names.back().c_str(), gap_in(b.text, b.line, b.at, gap), Agreement::RUN});
        }
    return out;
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

// The comparisons with measured data of a report: each SSD command with
// its value.
std::vector<std::string> ssd_lines(const std::string& report) {
    std::vector<std::string> out;
    for (const std::string& line : lines_of(report)) {
        std::istringstream words(line);
        std::string command, value, more;
        if (words >> command >> value && !(words >> more) && command.rfind("SSD(", 0) == 0) out.push_back(line);
    }
    return out;
}

// What a run of case NAME left in FOLDER: its report's and plot table's
// rows, and its comparisons with measured data.
std::vector<std::string> run_rows(const fs::path& folder, const std::string& name) {
    const std::string report = read_file(folder / (name + ".res"));
    std::vector<std::string> rows = number_lines(report);
    for (const std::string& r : ssd_lines(report)) rows.push_back(r);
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
    // The radiolysis examples allow the unbalanced system: the warning goes on with OK.
    responder.answer_dialog(178, [](Dialog& d) { click(d, 1); });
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

INSTANTIATE_TEST_SUITE_P(GapInAKeyword, EngineAgreement, ::testing::ValuesIn(gap_rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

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

// A save file named like a data file of the case: the engine refuses the
// run before it writes anything, however the data file's line is spelled;
// Analyze names the clash and saves beside the case. Fault guarded: the
// desktop dropped "D F1:" without a word, and its run wrote the save file
// over the user's data.
TEST_F(EngineAgreement, NoRunWritesOverADataFileHoweverItsLineIsSpelled) {
    const std::string T = "\t";
    struct Spelling {
        std::string line;
        std::string data;  // what data.csv holds
    };
    const std::vector<Spelling> spellings = {
        {"DF1:\"data.csv\"", EVERY_LIST_DATA},
        {"D F1:\"data.csv\"", EVERY_LIST_DATA},
        {"D" + T + "F1:\"data.csv\"", EVERY_LIST_DATA},
        {" DF 1 : \"data.csv\" ! measured", EVERY_LIST_DATA},
        // A data file without data, which the desktop leaves out of the case,
        // is still the user's file.
        {"D F1:\"data.csv\"", "no numbers here\n"},
    };
    for (const Spelling& s : spellings) {
        SCOPED_TRACE(s.line + " with " + s.data);
        const std::string text = replaced(replaced(measured("PRINTS=5\nSAVE data.csv"), "DF1:\"data.csv\"", s.line),
                                          "SSD(DF1,PE1)", "");
        std::string report;
        std::vector<std::string> rows;
        fs::create_directories(engine_folder());
        std::ofstream(engine_folder() / "data.csv", std::ios::binary) << s.data;
        const fs::path engine_case = engine_folder() / "c.vkc";
        std::ofstream(engine_case, std::ios::binary) << text;
        std::system((std::string(VELKASPOR_RUN) + " " + engine_case.string() + " >/dev/null 2>&1").c_str());
        EXPECT_NE(read_file(engine_folder() / "c.res").find("SAVE FILE WOULD OVERWRITE A DATA FILE:"), std::string::npos);
        EXPECT_EQ(read_file(engine_folder() / "data.csv"), s.data);

        write_case("data.csv", s.data);
        const std::string c = write_case("c.vkc", text);
        responder.boxes.clear();
        load_case(c);
        // Analyze saves beside the case instead, says so and takes that
        // into the case, whose save then runs in the engine.
        responder.boxes.clear();
        EXPECT_TRUE(analyze());
        EXPECT_EQ(box_texts(), std::vector<std::string>{"The save file data.csv would overwrite a data file.\r"
                                                        "The final concentrations are saved to " +
                                                        path("c.sav") + " instead."});
        EXPECT_TRUE(fs::exists(folder / "c.sav"));
        EXPECT_EQ(read_file(folder / "data.csv"), s.data);
        // The case has changed: New case asks, and is told not to save.
        responder.boxes.clear();
        responder.answer_box(ANSWER_NO);
        click(main_window(), 30022);
        settle();
        EXPECT_EQ(responder.boxes.size(), 1u);
    }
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
