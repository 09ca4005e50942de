// The fields of the settings pages in the program as main() starts it: a
// setting is never read back from a field at the precision the field shows,
// a typed number is taken as typed, a text that is no single number is
// refused, and a case without a temperature keeps none.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QApplication>

#include "../runs/run_waiting.h"
#include "casedata/case_parameters.h"
#include "casedata/setting_limits.h"
#include "casemodel/case_flags.h"
#include "program_fixture.h"
#include "runs/run_state.h"

namespace velkaspor::testing {
namespace {

constexpr int ANALYZE = 1013;

// Settings with more digits than any field shows; the engine runs the case.
constexpr const char* LONG_CASE = R"($Identification
 SETTINGS WITH LONG VALUES

$Chemical reactions
RE1:A=B;A=1.0E3

$Concentrations
CON(A)=1.0E-3

$Integration
TSTART=1.2345678901234567E-03
TEND=1.2345678901234567E+00
FSTSTP=1.2345678901234567E-09
EPS=1.2345678901234E-06
HMAX=9.8765432109876543E-02

$Output control
PRINTS=10
RADPRS=4

$Irradiation
G(B)=1.0
TOTALDOSE=1.2345678901234567E+01
NRR=2
TTRAIN=1.2345678901234567E-01
RADTIME=1.2345678901234567E-02

$Miscellaneous
R=8.3144621234567891E+00
CONVERT=1.0987654321098765E-07
TEMP=300.12345678901234
$End data
)";

struct Setting {
    const char* key;
    const char* loaded;  // the text of LONG_CASE
};
constexpr Setting LONG_SETTINGS[] = {
    {"TSTART", "1.2345678901234567E-03"}, {"TEND", "1.2345678901234567E+00"},
    {"FSTSTP", "1.2345678901234567E-09"}, {"EPS", "1.2345678901234E-06"},
    {"HMAX", "9.8765432109876543E-02"},   {"TOTALDOSE", "1.2345678901234567E+01"},
    {"TTRAIN", "1.2345678901234567E-01"}, {"RADTIME", "1.2345678901234567E-02"},
    {"R", "8.3144621234567891E+00"},      {"CONVERT", "1.0987654321098765E-07"},
    {"TEMP", "300.12345678901234"},
};

double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// The value of the line "KEY=value" of a case file's text.
std::optional<double> setting_in(const std::string& text, const std::string& key) {
    for (const std::string& line : lines_of(text))
        if (line.rfind(key + "=", 0) == 0) return number(line.substr(key.size() + 1));
    return std::nullopt;
}

class SettingsFields : public ProgramFixture {
protected:
    // Types TEXT into a field of a page and leaves the field.
    void type_and_leave(TabPosition section, int field, const std::string& text) {
        Dialog& page = show_page(section);
        type_text(page, field, text);
        leave(page, field);
        settle();
    }
};

// Regression: the fields rounded every setting to the digits they show, so
// that each save and each tab switch lost the digits beyond them.
TEST_F(SettingsFields, SettingsNobodyTouchedAreSavedAsLoaded) {
    ASSERT_TRUE(start({write_case("long.vkc", LONG_CASE)}));
    show_every_page();
    const std::string saved = save_case_as("saved.vkc");
    for (const Setting& s : LONG_SETTINGS) {
        const std::optional<double> value = setting_in(saved, s.key);
        ASSERT_TRUE(value) << s.key << " is missing from\n" << saved;
        EXPECT_EQ(*value, number(s.loaded)) << s.key;
    }
    EXPECT_TRUE(box_texts().empty()) << box_texts().front();
}

// Numbers typed to the last of 17 digits are saved as typed, through the
// lose-focus events, the page saves of the tab switches and the save itself.
TEST_F(SettingsFields, TypedValuesAreSavedAsTyped) {
    ASSERT_TRUE(start({write_case("long.vkc", LONG_CASE)}));
    const struct {
        TabPosition page;
        int field;
        const char* key;
        const char* typed;
    } typed[] = {
        {TAB_INTEGRATION, 1024, "EPS", "2.3456789012345678E-07"},
        {TAB_INTEGRATION, 1035, "TSTART", "2.3456789012345678E-03"},
        {TAB_INTEGRATION, 1027, "TEND", "2.3456789012345678E+00"},
        {TAB_INTEGRATION, 1025, "FSTSTP", "2.3456789012345678E-09"},
        {TAB_INTEGRATION, 1026, "HMAX", "8.7654321098765432E-02"},
        {TAB_IRRADIATION, 1053, "TOTALDOSE", "2.3456789012345678E+01"},
        {TAB_IRRADIATION, 1034, "TTRAIN", "2.3456789012345678E-01"},
        {TAB_IRRADIATION, 1028, "RADTIME", "2.3456789012345678E-02"},
        {TAB_MISCELLANEOUS, 1068, "R", "8.3144621234567891E+00"},
        {TAB_MISCELLANEOUS, 1066, "TEMP", "3.0123456789012345E+02"},
        {TAB_MISCELLANEOUS, 1069, "CONVERT", "1.2345678901234567E-07"},
    };
    for (const auto& t : typed) type_and_leave(t.page, t.field, t.typed);
    show_every_page();
    EXPECT_TRUE(box_texts().empty()) << box_texts().front();
    const std::string saved = save_case_as("typed.vkc");
    for (const auto& t : typed) {
        const std::optional<double> value = setting_in(saved, t.key);
        ASSERT_TRUE(value) << t.key << " is missing from\n" << saved;
        EXPECT_EQ(*value, number(t.typed)) << t.key;
    }
}

// The copy that an analysis of a changed case runs holds the settings as
// loaded, and the one typed as typed.
TEST_F(SettingsFields, TheRunCopyOfAChangedCaseKeepsEveryDigit) {
    ASSERT_TRUE(start({write_case("long.vkc", LONG_CASE)}));
    reset_run_records();
    show_every_page();
    const char* dose = "2.3456789012345678E+01";
    type_and_leave(TAB_IRRADIATION, 1053, dose);
    ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    show_page(TAB_INTEGRATION);
    click(main_window(), ANALYZE);
    wait_for_run_end();
    EXPECT_TRUE(RUN_RESULT.load()) << log();
    ASSERT_TRUE(std::filesystem::exists(folder / "long.tmp"));
    const std::string copy = read_file(folder / "long.tmp");
    for (const Setting& s : LONG_SETTINGS) {
        const std::optional<double> value = setting_in(copy, s.key);
        ASSERT_TRUE(value) << s.key << " is missing from\n" << copy;
        EXPECT_EQ(*value, number(std::string(s.key) == "TOTALDOSE" ? dose : s.loaded)) << s.key;
    }
}

// Regression: the Miscellaneous page shows "298.15" for a case without a
// temperature, and leaving the page read that text back as TEMP=298.15.
TEST_F(SettingsFields, NoTemperatureStaysNoTemperature) {
    std::string text = LONG_CASE;
    text.erase(text.find("TEMP=300.12345678901234\n"), std::string("TEMP=300.12345678901234\n").size());
    ASSERT_TRUE(start({write_case("untempered.vkc", text)}));
    Dialog& misc = show_page(TAB_MISCELLANEOUS);
    EXPECT_EQ(misc.get_text(1066), "298.15");
    show_every_page();
    show_page(TAB_MISCELLANEOUS);
    show_page(TAB_IRRADIATION);
    EXPECT_EQ(CASE_PARAMETERS.TEMP, 0.0);
    EXPECT_EQ(misc.get_text(1066), "298.15");
    EXPECT_FALSE(setting_in(save_case_as("saved.vkc"), "TEMP"));
    EXPECT_EQ(CASE_PARAMETERS.TEMP, 0.0);

    // A temperature typed is one, and an emptied field is none again.
    type_and_leave(TAB_MISCELLANEOUS, 1066, "310");
    show_page(TAB_IRRADIATION);
    EXPECT_EQ(CASE_PARAMETERS.TEMP, 310.0);
    type_and_leave(TAB_MISCELLANEOUS, 1066, "");
    show_page(TAB_IRRADIATION);
    EXPECT_EQ(CASE_PARAMETERS.TEMP, 0.0);
    EXPECT_TRUE(box_texts().empty()) << box_texts().front();
}

// Regression: "1,5" was read as 1 and "1 2" as 12. Each text is typed into
// its field and left there while the page is left and the case saved.
struct RefusedText {
    TabPosition page;
    int field;
    const char* typed;
    double misread;  // what the field was once read as
    const char* warning;  // the first warning while typing
    double CaseParameters::*real = nullptr;
    int CaseParameters::*integer = nullptr;
};

void PrintTo(const RefusedText& c, std::ostream* os) { *os << "field " << c.field << " typed \"" << c.typed << '"'; }

class RefusedTexts : public SettingsFields, public ::testing::WithParamInterface<RefusedText> {};

TEST_P(RefusedTexts, ATextThatIsNoSingleNumberIsNeverStored) {
    const RefusedText& c = GetParam();
    ASSERT_TRUE(start({write_case("long.vkc", LONG_CASE)}));
    type_and_leave(c.page, c.field, c.typed);
    ASSERT_FALSE(box_texts().empty());
    EXPECT_EQ(box_texts().front(), c.warning);
    show_page(TAB_IDENTIFICATION);  // the page's save, which may keep the user there
    const std::string saved = save_case_as("refused.vkc");
    const double value = c.real ? CASE_PARAMETERS.*c.real : CASE_PARAMETERS.*c.integer;
    EXPECT_NE(value, c.misread);
    EXPECT_NE(DLG(PAGE_DIALOG_IDS[c.page]).get_text(c.field), "12");
}

constexpr const char* COMMA = "Comma is illegal";
constexpr const char* NO_REAL = "You must enter a proper (real) value";

INSTANTIATE_TEST_SUITE_P(
    SettingsPages, RefusedTexts,
    ::testing::Values(RefusedText{TAB_INTEGRATION, 1024, "1,5", 1.0, COMMA, &CaseParameters::EPS},
                      RefusedText{TAB_INTEGRATION, 1035, "1,5", 1.0, COMMA, &CaseParameters::TSTART},
                      RefusedText{TAB_INTEGRATION, 1027, "1,5", 1.0, COMMA, &CaseParameters::TEND},
                      RefusedText{TAB_INTEGRATION, 1025, "1,5", 1.0, COMMA, &CaseParameters::FSTSTP},
                      RefusedText{TAB_INTEGRATION, 1026, "1,5", 1.0, COMMA, &CaseParameters::HMAX},
                      RefusedText{TAB_IRRADIATION, 1053, "1,5", 1.0, COMMA, &CaseParameters::TOTALDOSE},
                      RefusedText{TAB_IRRADIATION, 1034, "1,5", 1.0, COMMA, &CaseParameters::TTRAIN},
                      RefusedText{TAB_IRRADIATION, 1028, "1,5", 1.0, COMMA, &CaseParameters::RADTIME},
                      RefusedText{TAB_MISCELLANEOUS, 1068, "1,5", 1.0, COMMA, &CaseParameters::R},
                      RefusedText{TAB_MISCELLANEOUS, 1066, "1,5", 1.0, COMMA, &CaseParameters::TEMP},
                      RefusedText{TAB_MISCELLANEOUS, 1069, "1,5", 1.0, COMMA, &CaseParameters::CONVERT},
                      RefusedText{TAB_IRRADIATION, 1053, "1 2", 12.0, NO_REAL, &CaseParameters::TOTALDOSE},
                      RefusedText{TAB_INTEGRATION, 1027, "1 2", 12.0, NO_REAL, &CaseParameters::TEND},
                      RefusedText{TAB_OUTPUT_CONTROL, 1067, "1 2", 12.0,
                                  "Number of prints must be a nonnegative integer", nullptr, &CaseParameters::PRINTS},
                      RefusedText{TAB_OUTPUT_CONTROL, 1064, "1 2", 12.0,
                                  "Number of Irradiation prints must be a nonnegative integer", nullptr,
                                  &CaseParameters::RADPRS},
                      RefusedText{TAB_OUTPUT_CONTROL, 1085, "1 2", 12.0, "Syntax error in Linewidth", nullptr,
                                  &CaseParameters::LINELE},
                      RefusedText{TAB_IRRADIATION, 1054, "1 2", 12.0, NO_REAL, nullptr, &CaseParameters::NRR}),
    [](const ::testing::TestParamInfo<RefusedText>& info) {
        return "Field" + std::to_string(info.param.field) +
               (std::string(info.param.typed).find(',') != std::string::npos ? "Comma" : "Blank");
    });

// Regression: a wrong character gave two boxes at once: the check's, and the
// leave check of the field, run when the check's box took the focus (which
// also set the accuracy back to its default); "1,5" gave the second at each
// key. One message per fault, also when the field is left afterwards.
struct OneFault {
    TabPosition page;
    int field;
    const char* typed;
    const char* warning;
};

void PrintTo(const OneFault& c, std::ostream* os) { *os << "field " << c.field << " typed \"" << c.typed << '"'; }

class OneWarningPerFault : public SettingsFields, public ::testing::WithParamInterface<OneFault> {};

TEST_P(OneWarningPerFault, WhileTypedAndWhenLeft) {
    const OneFault& c = GetParam();
    ASSERT_TRUE(start({write_case("long.vkc", LONG_CASE)}));
    const CaseParameters before = CASE_PARAMETERS;
    Dialog& page = show_page(c.page);
    QApplication::setActiveWindow(main_window().window());
    page.control(c.field)->setFocus();
    type_text(page, c.field, c.typed);
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{c.warning});
    leave(page, c.field);
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{c.warning});
    EXPECT_EQ(CASE_PARAMETERS.EPS, before.EPS);
    EXPECT_EQ(CASE_PARAMETERS.TEND, before.TEND);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsPages, OneWarningPerFault,
    ::testing::Values(OneFault{TAB_INTEGRATION, 1027, "1.5x", NO_REAL}, OneFault{TAB_INTEGRATION, 1027, "1,5", COMMA},
                      OneFault{TAB_INTEGRATION, 1035, "1,5", COMMA}, OneFault{TAB_INTEGRATION, 1024, "x", NO_REAL},
                      OneFault{TAB_INTEGRATION, 1025, "1,5", COMMA}, OneFault{TAB_INTEGRATION, 1026, "1,5", COMMA},
                      OneFault{TAB_IRRADIATION, 1053, "1,5", COMMA}, OneFault{TAB_MISCELLANEOUS, 1066, "1,5", COMMA},
                      OneFault{TAB_MISCELLANEOUS, 1066, "3x", NO_REAL}, OneFault{TAB_MISCELLANEOUS, 1068, "1,5", COMMA},
                      OneFault{TAB_MISCELLANEOUS, 1069, "1,5", COMMA},
                      // Typed on after the field was put back: one warning, not one per key.
                      OneFault{TAB_INTEGRATION, 1024, "abc", NO_REAL}, OneFault{TAB_INTEGRATION, 1027, "abc", NO_REAL},
                      OneFault{TAB_IRRADIATION, 1053, "abc", "You must enter a proper nonnegative (real) value"},
                      OneFault{TAB_IRRADIATION, 1054, "abc", "You must enter a positive integer value or 0"},
                      OneFault{TAB_MISCELLANEOUS, 1066, "abc", NO_REAL},
                      OneFault{TAB_OUTPUT_CONTROL, 1067, "abc", "Number of prints must be a nonnegative integer"},
                      OneFault{TAB_OUTPUT_CONTROL, 1064, "abc",
                               "Number of Irradiation prints must be a nonnegative integer"},
                      OneFault{TAB_OUTPUT_CONTROL, 1071, "abc", "Syntax error in Number of digits"},
                      OneFault{TAB_OUTPUT_CONTROL, 1071, "123", "Number of digits is limited to 12"},
                      OneFault{TAB_OUTPUT_CONTROL, 1085, "abc", "Syntax error in Linewidth"},
                      OneFault{TAB_GRAPHICS_SETUP, 1325, "abc", "You must enter a positive integer value"}),
    [](const ::testing::TestParamInfo<OneFault>& info) {
        std::string name = "Field" + std::to_string(info.param.field);
        for (const char ch : std::string(info.param.typed)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Regression: an accuracy of 0 passed the lose-focus check, which the
// page's save refuses.
TEST_F(SettingsFields, RelativeAccuracyZeroIsRefusedOnLeavingTheField) {
    ASSERT_TRUE(start({write_case("long.vkc", LONG_CASE)}));
    for (const char* zero : {"0", "0.0E+00"}) {
        responder.boxes.clear();
        type_and_leave(TAB_INTEGRATION, 1024, zero);
        EXPECT_EQ(box_texts(), std::vector<std::string>{"Relative Accuracy is set to default"}) << zero;
        EXPECT_EQ(CASE_PARAMETERS.EPS, DEFAULT_EPS) << zero;
        EXPECT_EQ(DLG(PAGE_DIALOG_IDS[TAB_INTEGRATION]).get_text(1024), "1.00000E-05") << zero;
    }
    // The default is the one every reader knows: the file needs no EPS line.
    EXPECT_FALSE(setting_in(save_case_as("default.vkc"), "EPS"));
}

// Regression: the page, the save and the case reader and writer each had
// limits of their own for the digits and the line width (12 or 99 digits,
// 1023 or 1650 characters, a lower bound or none), so that a case showed one
// value, was saved with another and ran with a third. A number beyond the
// limits is shown and run as the limit, and saved as the file gave it (a
// save wrote the limit in its place, without a word).
struct OutputLimits {
    const char* lines;              // of the Output control block
    int digits, width;              // as the page shows them and the engine runs them
    int saved_digits, saved_width;  // as a save writes them
};

void PrintTo(const OutputLimits& c, std::ostream* os) { *os << c.lines; }

class OutputLimitTexts : public SettingsFields, public ::testing::WithParamInterface<OutputLimits> {};

// The value of a count line of a report's input echo ("NO. OF ... =  12").
int echoed(const std::string& report, const std::string& label) {
    for (const std::string& line : lines_of(report))
        if (line.find(label) != std::string::npos) return std::atoi(line.substr(line.find('=') + 1).c_str());
    return -1;
}

TEST_P(OutputLimitTexts, OnePageReaderWriterAndEngineLimit) {
    const OutputLimits& c = GetParam();
    std::string text = LONG_CASE;
    text.insert(text.find("RADPRS=4\n") + 9, c.lines);
    const std::string path = write_case("limits.vkc", text);
    ASSERT_TRUE(start({path}));
    Dialog& output = show_page(TAB_OUTPUT_CONTROL);
    EXPECT_EQ(output.get_text(1071), std::to_string(c.digits));
    EXPECT_EQ(output.get_text(1085), std::to_string(c.width));
    show_every_page();
    const std::string saved = save_case_as("saved.vkc");
    EXPECT_EQ(setting_in(saved, "DIG").value_or(DEFAULT_DIGITS), c.saved_digits);
    EXPECT_EQ(setting_in(saved, "LINELE").value_or(DEFAULT_LINE_LENGTH), c.saved_width);
    EXPECT_TRUE(box_texts().empty()) << box_texts().front();

    // The engine runs the case as the program saved it.
    const std::string command = std::string(VELKASPOR_RUN) + " " + (folder / "saved.vkc").string() + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string report = read_file(folder / "saved.res");
    EXPECT_EQ(echoed(report, "NO. OF SIGNIFICANT OUTPUT DIGITS"), c.digits);
    EXPECT_EQ(echoed(report, "NO. OF CHARACTERS IN OUTPUT LINE"), c.width);
}

INSTANTIATE_TEST_SUITE_P(SettingsPages, OutputLimitTexts,
                         ::testing::Values(OutputLimits{"DIG=40\nLINELE=50\n", MAX_DIGITS, MIN_LINE_LENGTH, 40, 50},
                                           OutputLimits{"DIG=1\nLINELE=1023\n", MIN_DIGITS, MAX_LINE_LENGTH, 1,
                                                        MAX_LINE_LENGTH},
                                           OutputLimits{"DIG=7\nLINELE=132\n", 7, 132, 7, 132}),
                         [](const ::testing::TestParamInfo<OutputLimits>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// Fault guarded: a case that gave DIG=40 and LINELE=50 (run as 12 and 72)
// saved them so even after the user had typed 12 and 72, or 2 and 80, over
// them: what the user typed is what the file gets. Only shown, the page
// leaves the file's numbers as they were.
TEST_F(SettingsFields, ALimitTypedOverAKeptNumberIsSavedAsTyped) {
    const struct {
        const char* digits;  // nullptr: the page is shown, nothing typed
        const char* width;
        int saved_digits;
        int saved_width;
    } rows[] = {{"12", "72", 12, 72}, {"2", "80", 2, 80}, {nullptr, nullptr, 40, 50}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.saved_digits);
        std::string text = LONG_CASE;
        text.insert(text.find("RADPRS=4\n") + 9, "DIG=40\nLINELE=50\n");
        ASSERT_TRUE(start({write_case("limits.vkc", text)}));
        if (r.digits) {
            type_and_leave(TAB_OUTPUT_CONTROL, 1071, r.digits);
            type_and_leave(TAB_OUTPUT_CONTROL, 1085, r.width);
        } else {
            show_page(TAB_OUTPUT_CONTROL);
            settle();
            show_page(TAB_INTEGRATION);
            settle();
        }
        const std::string saved = save_case_as("saved.vkc");
        EXPECT_EQ(setting_in(saved, "DIG").value_or(DEFAULT_DIGITS), r.saved_digits);
        EXPECT_EQ(setting_in(saved, "LINELE").value_or(DEFAULT_LINE_LENGTH), r.saved_width);
        stop();
    }
}

// Regression: the digit count was corrected to 2 at its first typed digit,
// so that 10 and 11 could not be typed.
TEST_F(SettingsFields, ADigitCountOfTwoDigitsCanBeTyped) {
    ASSERT_TRUE(start({write_case("long.vkc", LONG_CASE)}));
    type_and_leave(TAB_OUTPUT_CONTROL, 1071, "10");
    show_every_page();
    EXPECT_EQ(setting_in(save_case_as("saved.vkc"), "DIG"), 10.0);
    EXPECT_TRUE(box_texts().empty()) << box_texts().front();
}

// Regression: the save reset the prints only for a final time of 0, the page
// for a final time equal to the start time; the engine refuses prints then.
TEST_F(SettingsFields, PrintsNeedATimeSpanWhereverTheyAreTaken) {
    const std::string path = write_case(
        "span.vkc", "$Chemical reactions\nRE1:A=B;A=1.0E3\n$Concentrations\nCON(A)=1.0E-3\n"
                    "$Integration\nTSTART=2\nTEND=2\n$End data\n");
    ASSERT_TRUE(start({path}));
    Dialog& output = show_page(TAB_OUTPUT_CONTROL);
    type_text(output, 1067, "10");
    const std::string saved = save_case_as("saved.vkc");
    EXPECT_FALSE(setting_in(saved, "PRINTS"));
    EXPECT_EQ(output.get_text(1067), "0");
    const std::string command = std::string(VELKASPOR_RUN) + " " + (folder / "saved.vkc").string() + " >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << read_file(folder / "saved.res");
}

}  // namespace
}  // namespace velkaspor::testing

namespace velkaspor::testing {
namespace {

constexpr const char* OWN_SAVE_CASE = R"($Chemical reactions
RE1:A=B;A=0.5
$Concentrations
CON(A)=1
$Integration
TEND=2
$Output control
SAVE own.vkc
$End data
)";

// Regression: a case whose SAVE line named the case itself (or its data
// file, report, plot table) had its file replaced by the save file of a run.
TEST_F(SettingsFields, ASaveFileNamedLikeTheCaseIsRefusedByTheOutputControlPage) {
    const std::string path = write_case("own.vkc", OWN_SAVE_CASE);
    ASSERT_TRUE(start({path}));
    show_page(TAB_OUTPUT_CONTROL);
    show_page(TAB_IDENTIFICATION);
    const std::string fallback = (folder / "own.sav").string();
    EXPECT_EQ(box_texts(), std::vector<std::string>{"The save file own.vkc would overwrite the case file.\r"
                                                   "The final concentrations are saved to " + fallback + " instead."});
    EXPECT_TRUE(CASE_PARAMETERS.SAVE);
    EXPECT_TRUE(RUN_STRINGS.SAVE_FILE_NAME.find_first_not_of(" ") == std::string::npos);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

// The same name refused at the start of an analysis, the page never shown:
// a changed case runs as a copy, which the engine cannot tell from the case.
TEST_F(SettingsFields, AnAnalysisNeverOverwritesTheCaseWithItsSaveFile) {
    const std::string path = write_case("own.vkc", OWN_SAVE_CASE);
    ASSERT_TRUE(start({path}));
    reset_run_records();
    type_and_leave(TAB_INTEGRATION, 1027, "3");
    ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    click(main_window(), ANALYZE);
    wait_for_run_end();
    EXPECT_TRUE(RUN_RESULT.load()) << log();
    EXPECT_EQ(read_file(path), OWN_SAVE_CASE);
    EXPECT_TRUE(std::filesystem::exists(folder / "own.sav"));
    const std::vector<std::string> boxes = box_texts();
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const std::string& b) {
        return b.rfind("The save file own.vkc would overwrite the case file.", 0) == 0;
    })) << ::testing::PrintToString(boxes);
}


// Regression: the digits spin stepped from its own position (its lower
// limit 2), not from the number in its field: one click up turned 5 into 3;
// and the number it wrote was no edit, so Analyze ran the case unchanged.
TEST_F(SettingsFields, TheDigitsSpinStepsFromTheNumberItsFieldShows) {
    constexpr int DIGITS = 1071, DIGITS_SPIN = 1162;
    const std::string text = "$Chemical reactions\nRE1:A=B;A=1.0E3\n$Concentrations\nCON(A)=1.0E-3\n"
                             "$Integration\nTEND=1.0\n$Output control\nPRINTS=2\nDIG=5\n$End data\n";
    struct Click {
        const char* typed;  // typed into the field first; none: as loaded
        int arrow;          // +1 up, -1 down
        const char* shown;
    };
    const Click clicks[] = {{nullptr, +1, "6"}, {nullptr, -1, "4"}, {"9", +1, "10"}, {"12", +1, "12"}, {"3", -1, "2"}};
    for (const Click& c : clicks) {
        SCOPED_TRACE(std::string(c.typed ? c.typed : "loaded 5") + (c.arrow > 0 ? " up" : " down"));
        ASSERT_TRUE(start({write_case("digits.vkc", text)}));
        Dialog& page = show_page(TAB_OUTPUT_CONTROL);
        ASSERT_EQ(page.get_text(DIGITS).value_or(""), "5");
        if (c.typed != nullptr) type_text(page, DIGITS, c.typed);
        step_up_down(page, DIGITS_SPIN, c.arrow);
        settle();
        EXPECT_EQ(page.get_text(DIGITS).value_or(""), c.shown);
        // A click is an edit: Analyze runs the case with the digits shown.
        EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
        reset_run_records();
        click(main_window(), ANALYZE);
        wait_for_run_end();
        EXPECT_EQ(echoed(read_file(folder / "digits.res"), "NO. OF SIGNIFICANT OUTPUT DIGITS"), number(c.shown));
        EXPECT_EQ(setting_in(save_case_as("saved.vkc"), "DIG"), number(c.shown));
        EXPECT_TRUE(box_texts().empty()) << box_texts().front();
        stop();
    }
}

}  // namespace
}  // namespace velkaspor::testing
