// The species of a primary yield entered through the Primary Yields editor:
// one that an analysis of the case would not know is told of at once, as the
// Concentrations editor tells of a concentration, and the line is kept for a
// reaction that may follow; a species the case names is taken without a word.
// The isotope yield editor, whose yields are held per species of the case,
// names an unknown species and comes back with what was typed.
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "program_fixture.h"

namespace velkaspor::testing {
namespace {

constexpr int LIST = 1018, ADD = 1042, EDIT = 1039, EDITOR = 114, SPECIES = 1230, VALUE = 1082,
              OK = 1;

// A to E are named by the reactions, GAS by an exchange equation only; Add
// stays enabled while fewer yields than species are given.
const char* const CASE_TEXT =
    "$Chemical reactions\n"
    "RE1:A+B=C;A=1.0E9\n"
    "RE2:C=A+B;A=10\n"
    "RE3:D=E;A=1.0\n"
    "$Concentrations\n"
    "CON(A)=1.0E-3\n"
    "$Integration\n"
    "TEND=1.0E-3\n"
    "$Irradiation\n"
    "G(A)=2.0\n"
    "TOTALDOSE=20.0\n"
    "NRR=1\n"
    "RADTIME=1.0E-8\n"
    "$Exchange equations\n"
    "D(GAS)/DT=1.0E-3\n"
    "$End data\n";

std::string unknown_species_warning(const std::string& name) {
    return "G-VALUE ERROR: UNKNOWN SPECIES: " + name +
           "\rNo reaction of the case names this species: an analysis refuses the primary yield "
           "until one does";
}

class YieldSpecies : public ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        ASSERT_TRUE(start({write_case("yields.vkc", CASE_TEXT)}));
        ASSERT_EQ(CASE_PARAMETERS.N_PRIMARY_YIELDS, 1);
        page = &show_page(TAB_IRRADIATION);
    }
    // Opens the editor with BUTTON (on list row ROW), types SPECIES and
    // VALUE, and presses OK.
    void enter(int button, const std::string& species, const std::string& value, int row = 0) {
        responder.answer_dialog(EDITOR, [species, value](Dialog& d) {
            type_text(d, SPECIES, species);
            type_text(d, VALUE, value);
            click(d, OK);
        });
        if (row > 0) choose(*page, LIST, row);
        click(*page, button);
        settle();
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> texts;
        for (const BoxRequest& b : responder.boxes) texts.push_back(b.text);
        return texts;
    }
    std::string last_yield() const {
        return rtrim(CASE_ARRAYS.GVAL_LINES(CASE_PARAMETERS.N_PRIMARY_YIELDS));
    }

    Dialog* page = nullptr;
};

// Regression: a yield for a species the case does not know was stored
// without a word, and the next analysis refused the case.
TEST_F(YieldSpecies, AddToldOfAnUnknownSpeciesAndKeptTheLine) {
    const struct {
        const char* species;
        bool known;
    } cases[] = {
        {"C", true},    // a product of RE1
        {"GAS", true},  // of an exchange equation only
        {"NOSUCH", false},
        {"c", false},  // names keep their letter case
    };
    int count = CASE_PARAMETERS.N_PRIMARY_YIELDS;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.species);
        responder.boxes.clear();
        enter(ADD, c.species, "1.5");
        const std::vector<std::string> expected =
            c.known ? std::vector<std::string>{}
                    : std::vector<std::string>{unknown_species_warning(c.species)};
        EXPECT_EQ(warnings(), expected);
        ASSERT_EQ(CASE_PARAMETERS.N_PRIMARY_YIELDS, ++count)
            << "the line is kept: a reaction may follow";
        EXPECT_EQ(last_yield(), "G(" + std::string(c.species) + ")=1.5");
    }
}

// Regression: after a refused value or a species that had a yield, Add came
// back with the first species without a yield in place of the one typed,
// and an OK then gave the yield to a species the user had not chosen.
TEST_F(YieldSpecies, AddComesBackWithTheSpeciesTyped) {
    const struct {
        const char* species;
        const char* value;
        const char* warning;
    } cases[] = {
        {"E", "1.5 molecules", "You must fill in a proper value"},
        {"A", "1.5", "We already have a Primary Yield for this species"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        responder.boxes.clear();
        std::vector<std::string> shown_again;
        responder.answer_dialog(EDITOR, [&c](Dialog& d) {
            type_text(d, SPECIES, c.species);
            type_text(d, VALUE, c.value);
            click(d, OK);
        });
        responder.answer_dialog(EDITOR, [&shown_again](Dialog& d) {
            shown_again.push_back(d.get_text(SPECIES).value_or("?"));
            click(d, 2);
        });
        click(*page, ADD);
        settle();
        EXPECT_EQ(warnings(), std::vector<std::string>{c.warning});
        EXPECT_EQ(shown_again, std::vector<std::string>{c.species});
        EXPECT_EQ(CASE_PARAMETERS.N_PRIMARY_YIELDS, 1);
    }
}

// Edit leaves the species field open: a yield moved to an unknown species
// is told of as an added one is; a new value alone is not.
TEST_F(YieldSpecies, EditToldOfAYieldMovedToAnUnknownSpecies) {
    enter(EDIT, "A", "3.0", 1);
    EXPECT_TRUE(warnings().empty()) << ::testing::PrintToString(warnings());
    EXPECT_EQ(last_yield(), "G(A)=3.0");

    enter(EDIT, "NOSUCH", "3.0", 1);
    EXPECT_EQ(warnings(), std::vector<std::string>{unknown_species_warning("NOSUCH")});
    ASSERT_EQ(CASE_PARAMETERS.N_PRIMARY_YIELDS, 1);
    EXPECT_EQ(last_yield(), "G(NOSUCH)=3.0");
}

// Regression: Edit moved a yield to a species that had one already, leaving
// two yields for one species, or to no species at all ("G()=2.0"), or to a
// name with a blank, stored as typed and read back joined up.
TEST_F(YieldSpecies, EditKeepsOneYieldPerSpeciesAndASpeciesForEach) {
    enter(ADD, "C", "1.5");
    ASSERT_EQ(CASE_PARAMETERS.N_PRIMARY_YIELDS, 2);
    const struct {
        const char* species;
        const char* warning;
    } cases[] = {
        {"A", "We already have a Primary Yield for this species"},
        {"", "Both specie and value must be specified"},
        {"C D", "Primary Yield species \"C D\": a name holds no blank and no \"!\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.species);
        responder.boxes.clear();
        // The editor comes back after the warning; the script then closes it.
        enter(EDIT, c.species, "4.0", 2);
        EXPECT_EQ(warnings(), std::vector<std::string>{c.warning});
        ASSERT_EQ(CASE_PARAMETERS.N_PRIMARY_YIELDS, 2);
        EXPECT_EQ(rtrim(CASE_ARRAYS.GVAL_LINES(1)), "G(A)=2.0");
        EXPECT_EQ(rtrim(CASE_ARRAYS.GVAL_LINES(2)), "G(C)=1.5");
    }
}

// The isotope yields of the Isotopes page are held per species of the case:
// A to E of the reactions, GAS of the exchange equation; OH has a yield.
const char* const ISOTOPE_CASE =
    "$Chemical reactions\n"
    "RE1:A+B=C;A=1.0E9\n"
    "RE2:OH+D=E;A=1.0\n"
    "$Concentrations\n"
    "CON(A)=1.0E-3\n"
    "$Integration\n"
    "TEND=1.0E-3\n"
    "$Exchange equations\n"
    "D(GAS)/DT=1.0E-3\n"
    "$Isotopes\n"
    "NR1:CO60=NI60;k=4.17E-9,DG=2.5\n"
    "ACTIVITY(CO60)=1.0E6\n"
    "GG(OH)=2.7\n"
    "$End data\n";

// Regression: the isotope yield editor said only "Unknown Species" and
// came back with the species and yields typed replaced by the stored ones.
class IsotopeYieldSpecies : public ProgramFixture {};

TEST_F(IsotopeYieldSpecies, TheEditorNamesAnUnknownSpeciesAndKeepsWhatWasTyped) {
    constexpr int YIELD_LIST = 1109, Y_EDIT = 1040, Y_ADD = 1044, YIELD_EDITOR = 148, Y_SPECIES = 1230,
                  YB = 1184, YG = 1185;
    ASSERT_TRUE(start({write_case("isotopes.vkc", ISOTOPE_CASE)}));
    const struct {
        const char* name;
        int button;
        const char* species;
        bool known;
    } cases[] = {
        {"add for an unknown species", Y_ADD, "NOSUCH", false},
        {"edit moved to an unknown species", Y_EDIT, "oh", false},  // names keep their letter case
        {"add for a species of an exchange equation", Y_ADD, "GAS", true},
        {"edit of the species' own yields", Y_EDIT, "OH", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        responder.boxes.clear();
        std::vector<std::string> shown_again;
        responder.answer_dialog(YIELD_EDITOR, [&c](Dialog& d) {
            d.set_text(Y_SPECIES, c.species);
            type_text(d, YB, "0.25");
            click(d, 1);
        });
        // The run a refusal brings; a species of the case brings none.
        if (!c.known)
            responder.answer_dialog(YIELD_EDITOR, [&shown_again](Dialog& d) {
                shown_again = {d.get_text(Y_SPECIES).value_or("?"), d.get_text(YB).value_or("?"),
                               d.get_text(YG).value_or("?")};
                click(d, 2);
            });
        Dialog& page = show_page(TAB_ISOTOPES);
        if (c.button == Y_EDIT) choose(page, YIELD_LIST, 2);  // OH, under the heading
        click(page, c.button);
        settle();
        const std::vector<std::string> expected_warnings =
            c.known ? std::vector<std::string>{}
                    : std::vector<std::string>{
                          "ISOTOPE ERROR: G-VALUE FOR UNKNOWN SPECIES: " + std::string(c.species) +
                          "\rNo reaction or exchange equation of the case names this species: isotope yields are "
                          "given for the species of the case only"};
        EXPECT_EQ(box_texts(), expected_warnings);
        if (c.known) continue;
        // Back with what was typed, so that the species can be put right.
        const std::string stored_g = c.button == Y_EDIT ? "2.7" : "";
        ASSERT_FALSE(shown_again.empty()) << "the editor did not come back";
        EXPECT_EQ(shown_again, (std::vector<std::string>{c.species, "0.25", stored_g}));
    }
}

}  // namespace
}  // namespace velkaspor::testing
