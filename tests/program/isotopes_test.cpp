// The Isotopes page in the program as main() assembles it: the nuclear
// reactions and their editor, the isotope yields and theirs, Decayprint, the
// two isotope librarians; saved, loaded and run.
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <cstdlib>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_flags.h"
#include "program_fixture.h"

namespace velkaspor::testing {
namespace {

constexpr int ISOTOPES = 137, NR_EDITOR = 146, YIELD_EDITOR = 148, NR_LIBRARIAN = 145, YIELD_LIBRARIAN = 147;
constexpr int NR_LIST = 1108, YIELD_LIST = 1109, DOSE_LIST = 1110, DECAYPRINT = 1112;
constexpr int NR_EDIT = 1171, NR_ADD = 1174, NR_FROM_FILE = 1170, NR_REMOVE = 1172;
constexpr int Y_EDIT = 1040, Y_ADD = 1044, Y_FROM_FILE = 1043, Y_REMOVE = 1173;
// Dialog 146.
constexpr int SPIN = 1176, MOTHER = 1181, DAUGHTER = 1182, RATE = 1066, ACTIVITY = 1171, DB = 1168;
constexpr int MOTHER_B = 1173, DAUGHTER_B = 1178, COMMENT = 1079;
// Dialog 148.
constexpr int SPECIES = 1230, YA = 1183, YB = 1184, YG = 1185;
constexpr int OK = 1, REPLACE_ALL = 1157, ACCEPT_ALL = 5;

std::string example_text() { return read_file(std::filesystem::path(VELKASPOR_EXAMPLES) / "isotope_chain.vkc"); }

// The example without its isotopes block: the case the page starts from.
std::string without_isotopes(const std::string& text) {
    const size_t from = text.find("$Isotopes");
    const size_t to = text.find("$Graphics");
    return text.substr(0, from) + text.substr(to);
}

// The lines of the isotopes block of a case file, as written.
std::vector<std::string> isotopes_block(const std::string& text) {
    std::vector<std::string> block;
    bool in = false;
    for (const std::string& line : lines_of(text)) {
        if (!line.empty() && line[0] == '$') in = line.rfind("$Isotopes", 0) == 0;
        else if (in && !line.empty()) block.push_back(line);
    }
    return block;
}

// The report's tables from the header that holds START up to the end of the
// computation (the CPU time after it differs from run to run).
std::string tables_from(const std::string& report, const char* start) {
    const size_t from = report.find(start);
    const size_t to = report.find("END OF VELKASPOR COMPUTATION");
    if (from == std::string::npos || to == std::string::npos) return "(no tables)";
    return report.substr(from, to - from);
}
// The isotope tables: accumulated doses, dose rates, activities and amounts.
std::string isotope_tables(const std::string& report) { return tables_from(report, "OUTPUT TABLES: ISOTOPES"); }

std::string entry(int dialog, int list, int k) { return DLG(dialog).get_text(list, k).value_or("?"); }
int entries(int dialog, int list) { return DLG(dialog).get_int(list, Index::Count).value_or(-1); }
bool enabled(int dialog, int id) { return DLG(dialog).get_flag(id, Index::Enabled).value_or(false); }
std::string nr_line(int i) { return CASE_ARRAYS.NUCREAC_LINES(i); }
int species_index(const std::string& name) {
    for (int s = 1; s <= CASE_PARAMETERS.N_SPECIES; ++s)
        if (CASE_ARRAYS.SPECIES_NAMES(s) == name) return s;
    return 0;
}

struct Reaction {
    const char *mother, *daughter, *rate, *activity, *db;
    bool mother_b, daughter_b;
};

class Isotopes : public ProgramFixture {
protected:
    Dialog& page() { return show_page(TAB_ISOTOPES); }
    std::vector<std::string> warnings() const {
        std::vector<std::string> texts;
        for (const BoxRequest& b : responder.boxes)
            if (b.title == "Velkaspor Warning") texts.push_back(b.text);
        return texts;
    }
    void add_reaction(const Reaction& r) {
        responder.answer_dialog(NR_EDITOR, [r](Dialog& d) {
            type_text(d, MOTHER, r.mother);
            type_text(d, DAUGHTER, r.daughter);
            type_text(d, RATE, r.rate);
            type_text(d, ACTIVITY, r.activity);
            type_text(d, DB, r.db);
            if (r.mother_b) click(d, MOTHER_B);
            if (r.daughter_b) click(d, DAUGHTER_B);
            click(d, OK);
        });
        click(page(), NR_ADD);
        settle();
    }
    void add_yield(const std::string& species, const std::string& b) {
        responder.answer_dialog(YIELD_EDITOR, [species, b](Dialog& d) {
            // Typed key by key. Fault guarded: the species box completed
            // "OH" inline to "OH[-]", which OK then stored.
            auto* combo = qobject_cast<QComboBox*>(d.control(SPECIES));
            ASSERT_TRUE(combo && combo->lineEdit());
            d.set_text(SPECIES, "");
            QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);  // as a click into the field
            QCoreApplication::sendEvent(combo->lineEdit(), &focus);
            for (const QChar c : QString::fromStdString(species)) {
                QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(combo->lineEdit(), &key);
            }
            EXPECT_EQ(d.get_text(SPECIES), species);
            type_text(d, YB, b);
            click(d, OK);
        });
        click(page(), Y_ADD);
        settle();
    }
    // The Sr-90/Y-90 chain of the example, entered through the nuclear
    // reaction editor: rates, initial activities, DB and the dose-rate output.
    void enter_reactions() {
        add_reaction({"SR90", "Y90", "7.630E-10", "1.0E10", "2.10E-5", true, true});
        add_reaction({"Y90", "ZR90", "3.006E-6", "1.0E10", "1.00E-4", true, false});
    }
    // The example's beta yields through the yield editor, and Decayprint.
    void enter_yields_and_decayprint() {
        for (const auto& [species, b] : std::vector<std::pair<std::string, std::string>>{
                 {"e[-]", "2.6"}, {"H", "0.6"}, {"OH", "2.7"}, {"H2", "0.45"}, {"H2O2", "0.7"},
                 {"H[+]", "3.1"}, {"OH[-]", "0.5"}, {"H2O", "-4.14"}})
            add_yield(species, b);
        click(page(), DECAYPRINT);
        settle();
    }
    // Add (1042) of page PAGE, with FIELDS typed into its EDITOR and OK.
    void add_through(int editor, int page_id, const std::vector<std::pair<int, std::string>>& fields) {
        responder.answer_dialog(editor, [fields](Dialog& d) {
            for (const auto& [id, text] : fields) type_text(d, id, text);
            click(d, OK);
        });
        click(DLG(page_id), 1042);
        settle();
    }
    // The list entry of the yields of SPECIES, 0 when none.
    int yield_entry(const std::string& species) {
        for (int k = 2; k <= entries(ISOTOPES, YIELD_LIST); ++k)
            if (entry(ISOTOPES, YIELD_LIST, k).rfind(species + "\t", 0) == 0) return k;
        return 0;
    }
    // The engine's report of case file NAME in the test's folder.
    std::string run(const std::string& name) {
        const std::string command = std::string(VELKASPOR_RUN) + " " + (folder / name).string() + " >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::filesystem::path report = folder / name;
        return read_file(report.replace_extension(".res"));
    }
};

// The Sr-90/Y-90 chain of the example, rebuilt through the page on the
// example's reaction system, saves the same isotopes block and runs to the
// same isotope tables and accumulated dose.
TEST_F(Isotopes, TheSrYChainRebuiltThroughThePageRunsAsTheExample) {
    ASSERT_TRUE(start({write_case("chain.vkc", without_isotopes(example_text()))}));
    EXPECT_EQ(page().get_text(NR_FROM_FILE), "Add from file");
    for (int id : {NR_ADD, NR_FROM_FILE, Y_ADD, Y_FROM_FILE, DECAYPRINT}) EXPECT_TRUE(enabled(ISOTOPES, id)) << id;
    enter_reactions();
    EXPECT_EQ(page().get_text(NR_FROM_FILE), "Replace from file");
    enter_yields_and_decayprint();
    EXPECT_TRUE(warnings().empty()) << warnings().front();
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    ASSERT_EQ(entries(ISOTOPES, DOSE_LIST), 1);
    EXPECT_EQ(entry(ISOTOPES, DOSE_LIST, 1), "DOSERATEB(SR90, Y90)");

    const std::string saved = save_case_as("rebuilt.vkc");
    ASSERT_TRUE(std::filesystem::exists(example("isotope_chain.vkc")));
    const std::vector<std::string> expected{
        "NR1:SR90=Y90;k=7.630E-10,DB=2.10E-5", "NR2:Y90=ZR90;k=3.006E-6,DB=1.00E-4",
        "ACTIVITY(SR90)=1.0E10", "ACTIVITY(Y90)=1.0E10", "GB(e[-])=2.6", "GB(H2O)=-4.14",
        "GB(H)=0.6", "GB(OH[-])=0.5", "GB(H[+])=3.1", "GB(OH)=2.7", "GB(H2)=0.45",
        "GB(H2O2)=0.7", "DECAYPRINT", "DOSERATEB(SR90,Y90)"};
    EXPECT_EQ(isotopes_block(saved), expected);

    const std::string rebuilt = isotope_tables(run("rebuilt.vkc"));
    EXPECT_NE(rebuilt.find("ACCUMULATED DOSES FROM ISOTOPES"), std::string::npos) << rebuilt;
    EXPECT_EQ(rebuilt, isotope_tables(run("isotope_chain.vkc")));
}

// The example's blocks of settings only: no reactions, no concentrations,
// no isotopes.
std::string settings_only(const std::string& text) {
    return text.substr(text.find("$Integration"), text.find("$Isotopes") - text.find("$Integration")) +
           text.substr(text.find("$Graphics"));
}

// The reaction lines of the example: "RE1:e[-]+H2O=H+OH[-];A=1.9E1".
std::vector<std::pair<std::string, std::string>> example_reactions(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> reactions;
    for (const std::string& line : lines_of(text)) {
        if (line.rfind("RE", 0) != 0) continue;
        const size_t colon = line.find(':'), rate = line.find(";A=");
        reactions.emplace_back(line.substr(colon + 1, rate - colon - 1), line.substr(rate + 3));
    }
    return reactions;
}

// The whole example rebuilt through the editors of the program: its
// reactions, start concentrations and isotope data on a case that holds
// only its settings; the run gives the example's isotope tables and
// concentrations.
TEST_F(Isotopes, TheWholeChainCaseRebuiltThroughTheEditorsRunsAsTheExample) {
    const std::string text = example_text();
    ASSERT_TRUE(start({write_case("whole.vkc", settings_only(text))}));
    for (const auto& [reaction, rate] : example_reactions(text)) {
        show_page(TAB_REACTIONS);
        add_through(113, 105, {{1074, reaction}, {1075, rate}});
    }
    for (const auto& [species, value] : std::vector<std::pair<std::string, std::string>>{
             {"H2O", "55.5"}, {"H[+]", "1.0E-7"}, {"OH[-]", "1.0E-7"}}) {
        show_page(TAB_CONCENTRATIONS);
        add_through(115, 109, {{1083, species}, {1073, value}});
    }
    // The reaction system is analysed when the case is opened again.
    save_case_as("whole.vkc");
    stop();
    ASSERT_TRUE(start({(folder / "whole.vkc").string()}));
    ASSERT_EQ(CASE_PARAMETERS.N_REACTIONS, 41);
    enter_reactions();
    enter_yields_and_decayprint();
    save_case_as("whole.vkc");
    // The save of a case marked UNBAL says so when it balances after all.
    for (const std::string& w : warnings()) EXPECT_EQ(w, "Reaction system is balanced - analysis continues");

    ASSERT_TRUE(std::filesystem::exists(example("isotope_chain.vkc")));
    const std::string rebuilt = run("whole.vkc"), original = run("isotope_chain.vkc");
    EXPECT_EQ(isotope_tables(rebuilt), isotope_tables(original));
    // Every output table, the concentrations' too.
    EXPECT_NE(tables_from(original, "OUTPUT TABLES"), "(no tables)");
    EXPECT_EQ(tables_from(rebuilt, "OUTPUT TABLES"), tables_from(original, "OUTPUT TABLES"));
}

// Edit of each kind of line changes that line only; Cancel changes nothing.
TEST_F(Isotopes, EditOfEachKindOfLineAndCancelChangeOnlyWhatTheyShould) {
    ASSERT_TRUE(start({example("isotope_chain.vkc")}));
    const std::string nr1 = nr_line(1), nr2 = nr_line(2);
    const std::string activity2 = CASE_ARRAYS.ISOT_LINES(2);

    // Cancel of each editor.
    responder.answer_dialog(NR_EDITOR, [](Dialog& d) {
        type_text(d, RATE, "5");
        click(d, 2);
    });
    double_click(page(), NR_LIST, 2);
    settle();
    responder.answer_dialog(YIELD_EDITOR, [](Dialog& d) {
        type_text(d, YB, "9");
        close_window(d);
    });
    double_click(page(), YIELD_LIST, yield_entry("OH"));
    settle();
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(nr_line(2), nr2);
    EXPECT_EQ(CASE_ARRAYS.GIS_VALUES(2, species_index("OH")).VALUE, 2.7);

    // Edit of a nuclear reaction: its rate, comment and initial activity.
    responder.answer_dialog(NR_EDITOR, [](Dialog& d) {
        EXPECT_EQ(d.get_text(MOTHER), "Y90");
        EXPECT_EQ(d.get_text(RATE), "3.006e-6");
        EXPECT_EQ(d.get_text(DB), "1.00E-4");
        EXPECT_EQ(d.get_flag(MOTHER_B), true);
        type_text(d, RATE, "3.1E-6");
        type_text(d, ACTIVITY, "2.0E10");
        type_text(d, COMMENT, "edited");
        click(d, OK);
    });
    choose(page(), NR_LIST, 2);
    click(page(), NR_EDIT);
    settle();
    EXPECT_EQ(nr_line(1), nr1);
    EXPECT_EQ(nr_line(2), "NR2:Y90=ZR90;k=3.1E-6,DB=1.00E-4!edited");
    EXPECT_EQ(CASE_ARRAYS.ISOT_LINES(1), "ACTIVITY(SR90)=1.0E10");
    EXPECT_EQ(CASE_ARRAYS.ISOT_LINES(2), "ACTIVITY(Y90)=2.0E10");
    EXPECT_NE(activity2, CASE_ARRAYS.ISOT_LINES(2));
    EXPECT_EQ(CASE_PARAMETERS.N_ISOTOPES, 3);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);

    // The spin control moved to the other reaction: that one is replaced.
    responder.answer_dialog(NR_EDITOR, [](Dialog& d) {
        step_up_down(d, SPIN, -1);
        EXPECT_EQ(d.get_text(MOTHER), "SR90");
        type_text(d, DB, "2.2E-5");
        click(d, MOTHER_B);  // no dose-rate output of SR90 any more
        click(d, OK);
    });
    double_click(page(), NR_LIST, 2);
    settle();
    EXPECT_EQ(entry(ISOTOPES, DOSE_LIST, 1), "DOSERATEB(Y90)");
    EXPECT_EQ(nr_line(1), "NR1:SR90=Y90;k=7.630e-10,DB=2.2E-5");
    EXPECT_EQ(nr_line(2), "NR2:Y90=ZR90;k=3.1E-6,DB=1.00E-4!edited");

    // Edit of a species' yields: only that species changes.
    responder.answer_dialog(YIELD_EDITOR, [](Dialog& d) {
        EXPECT_EQ(d.get_text(SPECIES), "H2O2");
        EXPECT_EQ(d.get_text(YB), "0.7");
        type_text(d, YA, "0.1");
        type_text(d, YB, "-");
        click(d, OK);
    });
    double_click(page(), YIELD_LIST, yield_entry("H2O2"));
    settle();
    int changed = 0;
    for (int s = 1; s <= CASE_PARAMETERS.N_SPECIES; ++s) {
        const std::string name = CASE_ARRAYS.SPECIES_NAMES(s);
        const YieldValue a = CASE_ARRAYS.GIS_VALUES(1, s), b = CASE_ARRAYS.GIS_VALUES(2, s);
        if (name == "H2O2") {
            EXPECT_EQ(a.RP, 0);
            EXPECT_EQ(a.VALUE, 0.1);
            EXPECT_EQ(b.RP, -1);
            ++changed;
        } else {
            EXPECT_EQ(a.RP, -1) << name;
        }
    }
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(CASE_ARRAYS.GIS_VALUES(2, species_index("OH")).VALUE, 2.7);

    // Decayprint off.
    click(page(), DECAYPRINT);
    settle();
    EXPECT_FALSE(CASE_PARAMETERS.DECAYPRINT);
    EXPECT_TRUE(warnings().empty()) << warnings().front();
}

// A small chain on one reaction, with a yield of 2.8E-7.
const char* const SMALL_CASE =
    "$Chemical reactions\nRE1:A=B;A=1.0\n$Concentrations\nCON(A)=1.0\n$Integration\nTEND=10.0\n"
    "$Isotopes\nNR1:CO60=NI60;k=4.17E-9,DG=2.5\nACTIVITY(CO60)=1.0E6\nGG(A)=-2.8E-7\nGG(B)=2.8E-7\n"
    "DOSERATEG(CO60)\n$End data\n";

// Fault: the yield editor showed 2.8E-7 as 0.000000 and OK stored 0.
TEST_F(Isotopes, ASmallYieldSurvivesEditSaveAndLoad) {
    ASSERT_TRUE(start({write_case("small.vkc", SMALL_CASE)}));
    ASSERT_EQ(entries(ISOTOPES, YIELD_LIST), 3);
    EXPECT_NE(entry(ISOTOPES, YIELD_LIST, 3).find("2.8E-07"), std::string::npos) << entry(ISOTOPES, YIELD_LIST, 3);
    responder.answer_dialog(YIELD_EDITOR, [](Dialog& d) {
        EXPECT_EQ(d.get_text(YG), "2.8E-07");
        click(d, OK);
    });
    double_click(page(), YIELD_LIST, 3);
    settle();
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);  // nothing changed, nothing marked
    EXPECT_EQ(CASE_ARRAYS.GIS_VALUES(3, species_index("B")).VALUE, 2.8E-7);

    // A change of another yield of the species keeps this one exact.
    responder.answer_dialog(YIELD_EDITOR, [](Dialog& d) {
        type_text(d, YA, "1.5");
        click(d, OK);
    });
    double_click(page(), YIELD_LIST, 3);
    settle();
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    const std::string saved = save_case_as("saved.vkc");
    // Fault guarded: the untouched yield came back as 2.8000000000000002E-07.
    EXPECT_NE(saved.find("GG(B)=2.8E-07\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("GG(A)=-2.8E-07\n"), std::string::npos) << saved;

    stop();
    ASSERT_TRUE(start({(folder / "saved.vkc").string()}));
    const int b = species_index("B");
    EXPECT_EQ(CASE_ARRAYS.GIS_VALUES(3, b).VALUE, 2.8E-7);
    EXPECT_EQ(CASE_ARRAYS.GIS_VALUES(3, species_index("A")).VALUE, -2.8E-7);
    EXPECT_EQ(CASE_ARRAYS.GIS_VALUES(1, b).VALUE, 1.5);
    EXPECT_TRUE(warnings().empty()) << warnings().front();
}

// Fault: a failed field after good ones left the good ones stored, unmarked.
TEST_F(Isotopes, TheYieldEditorStoresAllOrNothing) {
    ASSERT_TRUE(start({write_case("small.vkc", SMALL_CASE)}));
    responder.answer_dialog(YIELD_EDITOR, [](Dialog& d) {
        type_text(d, YA, "1.0");
        type_text(d, YG, "2,7");
        click(d, OK);
    });
    responder.answer_dialog(YIELD_EDITOR, [](Dialog& d) { close_window(d); });  // shown again after the warning
    double_click(page(), YIELD_LIST, 3);
    settle();
    ASSERT_EQ(warnings(), std::vector<std::string>{"G = 2,7 is not a proper value"});
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(CASE_ARRAYS.GIS_VALUES(1, species_index("B")).RP, -1);

    // Table of refused fields: the warning, and nothing stored.
    struct Refused {
        int field;
        const char *text, *warning;
    };
    for (const Refused& r : {Refused{YA, "<NONE", "Unknown refreshable: <NONE\rIt must be defined before it can be used"},
                             Refused{YB, "1..2", "B = 1..2 is not a proper value"}}) {
        responder.boxes.clear();
        responder.answer_dialog(YIELD_EDITOR, [r](Dialog& d) {
            type_text(d, r.field, r.text);
            click(d, OK);
        });
        responder.answer_dialog(YIELD_EDITOR, [](Dialog& d) { close_window(d); });
        double_click(page(), YIELD_LIST, 2);
        settle();
        EXPECT_EQ(warnings(), std::vector<std::string>{r.warning});
        EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED) << r.text;
    }
    // The species must be one of the reaction system.
    responder.boxes.clear();
    responder.answer_dialog(YIELD_EDITOR, [](Dialog& d) {
        EXPECT_EQ(d.get_int(SPECIES, Index::Count), 0);  // every species has a yield
        click(d, OK);
    });
    responder.answer_dialog(YIELD_EDITOR, [](Dialog& d) { close_window(d); });
    click(page(), Y_ADD);
    settle();
    EXPECT_EQ(warnings(), std::vector<std::string>{"You must choose a species"});
}

// Fault: Remove kept the isotopes of the removed reaction with their
// dose-rate flags, so the case wrote DOSERATE lines naming no reaction's isotope.
TEST_F(Isotopes, RemoveTakesTheReactionsIsotopesAndDoseRatesWithIt) {
    ASSERT_TRUE(start({example("isotope_chain.vkc")}));
    choose(page(), NR_LIST, 2);
    ASSERT_TRUE(enabled(ISOTOPES, NR_REMOVE));
    click(page(), NR_REMOVE);
    settle();
    ASSERT_EQ(CASE_PARAMETERS.N_NUCLEAR_REACTIONS, 1);
    EXPECT_EQ(CASE_PARAMETERS.N_ISOTOPES, 2);  // ZR90 gone, Y90 still the daughter of NR1
    EXPECT_EQ(CASE_PARAMETERS.N_ACTIVITY_LINES, 1);
    EXPECT_EQ(CASE_ARRAYS.ISOT_LINES(1), "ACTIVITY(SR90)=1.0E10");
    EXPECT_EQ(entry(ISOTOPES, DOSE_LIST, 1), "DOSERATEB(SR90, Y90)");
    EXPECT_FALSE(enabled(ISOTOPES, NR_REMOVE));

    choose(page(), NR_LIST, 1);
    click(page(), NR_REMOVE);
    settle();
    EXPECT_EQ(CASE_PARAMETERS.N_ISOTOPES, 0);
    EXPECT_EQ(entries(ISOTOPES, DOSE_LIST), 0);
    EXPECT_EQ(page().get_text(NR_FROM_FILE), "Add from file");
    const std::vector<std::string> block = isotopes_block(save_case_as("removed.vkc"));
    for (const std::string& line : block) EXPECT_EQ(line.find("DOSERATE"), std::string::npos) << line;
    EXPECT_EQ(block.back(), "DECAYPRINT");
}

// Fault: Add and Edit cut a nuclear reaction line at 80 characters.
TEST_F(Isotopes, ALongNuclearReactionLineIsKeptWhole) {
    ASSERT_TRUE(start({write_case("small.vkc", SMALL_CASE)}));
    const std::string comment(120, 'c');
    responder.answer_dialog(NR_EDITOR, [comment](Dialog& d) {
        type_text(d, COMMENT, comment);
        click(d, OK);
    });
    double_click(page(), NR_LIST, 1);
    settle();
    EXPECT_EQ(nr_line(1), "NR1:CO60=NI60;k=4.17e-9,DG=2.5!" + comment);
    responder.answer_dialog(NR_EDITOR, [comment](Dialog& d) {
        EXPECT_EQ(d.get_text(COMMENT), comment);
        click(d, OK);
    });
    double_click(page(), NR_LIST, 1);
    settle();
    EXPECT_EQ(nr_line(1).size(), 31 + comment.size());
    // ... and so it is saved and read back.
    save_case_as("long.vkc");
    stop();
    ASSERT_TRUE(start({(folder / "long.vkc").string()}));
    EXPECT_EQ(nr_line(1).size(), 31 + comment.size()) << nr_line(1);
}

// Fault: Add put the new line at the place of the list's length, over the
// reaction kept there when the file numbered its reactions with a gap.
TEST_F(Isotopes, AddKeepsAReactionStoredUnderAHigherNumber) {
    std::string text = SMALL_CASE;
    text.insert(text.find("ACTIVITY"), "NR3:NI60=CU60;k=1.0E-3\n");
    ASSERT_TRUE(start({write_case("gap.vkc", text)}));
    ASSERT_EQ(entries(ISOTOPES, NR_LIST), 2);
    responder.answer_dialog(NR_EDITOR, [](Dialog& d) {
        EXPECT_EQ(d.get_text(1054), "2");  // the free number between them
        type_text(d, MOTHER, "CU60");
        type_text(d, DAUGHTER, "ZN60");
        type_text(d, RATE, "2.0E-2");
        click(d, OK);
    });
    click(page(), NR_ADD);
    settle();
    std::vector<std::string> listed;
    for (int k = 1; k <= entries(ISOTOPES, NR_LIST); ++k) listed.push_back(entry(ISOTOPES, NR_LIST, k).substr(0, 13));
    EXPECT_EQ(listed, (std::vector<std::string>{"NR1:CO60=NI60", "NR3:NI60=CU60", "NR2:CU60=ZN60"}));
    EXPECT_EQ(CASE_ARRAYS.ISOT_LINES(CASE_PARAMETERS.N_ACTIVITY_LINES), "ACTIVITY(CU60)=0.0");
}

// Fault: after Replace all, Add offered a number that a taken line had
// written, and the case then held that number twice.
TEST_F(Isotopes, AddOffersNoNumberALineHasWritten) {
    ASSERT_TRUE(start({write_case("small.vkc", SMALL_CASE)}));
    responder.answer_file(write_case("lib.sta", "$Isotopes\nNR2:CO60=NI60;k=4.17E-9\n$End data\n"));
    click(page(), NR_FROM_FILE);
    settle();
    click(DLG(NR_LIBRARIAN), REPLACE_ALL);
    settle();
    std::string offered;
    responder.answer_dialog(NR_EDITOR, [&offered](Dialog& d) {
        offered = d.get_text(1054).value_or("");
        click(d, 2);
    });
    click(page(), NR_ADD);
    settle();
    EXPECT_NE(offered, "2");
    EXPECT_FALSE(offered.empty());
}

// The checks of the nuclear reaction editor: while typing and on OK.
TEST_F(Isotopes, TheNuclearReactionEditorRefusesWhatTheEngineCannotRead) {
    ASSERT_TRUE(start({write_case("small.vkc", SMALL_CASE)}));
    responder.answer_dialog(NR_EDITOR, [](Dialog& d) {
        EXPECT_EQ(d.get_text(1054), "2");  // the first free number
        type_text(d, MOTHER, "Co-");
        EXPECT_EQ(d.get_text(MOTHER), "Co");
        type_text(d, DAUGHTER, "6");
        EXPECT_EQ(d.get_text(DAUGHTER), "");
        type_text(d, RATE, "1e-3");
        type_text(d, DB, "2x");
        EXPECT_EQ(d.get_text(DB), "2");  // its own last accepted text
        click(d, OK);
    });
    responder.answer_dialog(NR_EDITOR, [](Dialog& d) {
        EXPECT_EQ(d.get_text(MOTHER), "Co");  // Add keeps what was typed
        type_text(d, DAUGHTER, "Ni");
        type_text(d, RATE, "0");
        click(d, OK);
    });
    responder.answer_dialog(NR_EDITOR, [](Dialog& d) { click(d, 2); });
    click(page(), NR_ADD);
    settle();
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Illegal character - only letters and digits are legal",
                                                    "The first character must be a letter",
                                                    "You must enter a proper number", "Missing Daughter-isotope",
                                                    "You must enter a proper value for k"}));
    EXPECT_EQ(CASE_PARAMETERS.N_NUCLEAR_REACTIONS, 1);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

// Fault: the program refused the yield of a species that only an exchange
// equation names, though the engine runs such a case.
TEST_F(Isotopes, AYieldOfAnExchangeSpeciesLoadsAsTheEngineReadsIt) {
    std::string text = SMALL_CASE;
    text.insert(text.find("$Isotopes"), "$Exchange equations\nD(X)/DT=-1.0E-3*X\n");
    text.insert(text.find("DOSERATEG"), "GG(X)=0.25\n");
    text.insert(text.find("CON(A)"), "CON(X)=1.0\n");
    ASSERT_TRUE(start({write_case("exchange.vkc", text)}));
    EXPECT_TRUE(warnings().empty()) << warnings().front();
    ASSERT_GT(species_index("X"), 0);
    EXPECT_EQ(CASE_ARRAYS.GIS_VALUES(3, species_index("X")).VALUE, 0.25);
    EXPECT_GT(yield_entry("X"), 0);
    EXPECT_NE(save_case_as("saved.vkc").find("GG(X)=0.25\n"), std::string::npos);
    EXPECT_EQ(std::system((std::string(VELKASPOR_RUN) + " " + (folder / "saved.vkc").string() + " >/dev/null").c_str()),
              0);
}

// Replace all takes the reactions and dose-rate choice of a file's isotopes
// block; Accept all merges its yields and logs the faulty ones.
TEST_F(Isotopes, TheLibrariansTakeTheIsotopesBlockOfAFile) {
    ASSERT_TRUE(start({write_case("small.vkc", SMALL_CASE)}));
    const std::string library = write_case(
        "lib.sta", "$Isotopes\n nr1: sr90 = y90 ; k=7.6E-10 ! note\nNR2:Y90=ZR90;k=3.0E-6\nNR3:BAD\n"
                   "ACTIVITY(SR90)=1\nDOSERATEB(sr90,Q)\nGG(A)=1.5\nGG(NONE)=1\nGB(B)=abc\n$End data\nNR9:X=Y;k=1\n");
    responder.answer_file(library);
    click(page(), NR_FROM_FILE);
    settle();
    ASSERT_TRUE(DLG(NR_LIBRARIAN).is_visible());
    EXPECT_EQ(entries(NR_LIBRARIAN, NR_LIST), 3);
    EXPECT_EQ(entry(NR_LIBRARIAN, NR_LIST, 1), "nr1:sr90=y90;k=7.6E-10");
    click(page(), NR_ADD);  // the page waits while the librarian is shown
    settle();
    EXPECT_TRUE(responder.dialogs.empty());
    click(DLG(NR_LIBRARIAN), REPLACE_ALL);
    settle();
    EXPECT_FALSE(DLG(NR_LIBRARIAN).is_visible());
    EXPECT_EQ(CASE_PARAMETERS.N_NUCLEAR_REACTIONS, 3);
    EXPECT_EQ(CASE_PARAMETERS.N_ISOTOPES, 4);  // sr90, y90, Y90, ZR90: names as written
    EXPECT_EQ(entry(ISOTOPES, DOSE_LIST, 1), "DOSERATEB(sr90)");
    const std::string log_text = log();
    EXPECT_NE(log_text.find("Syntax error in Nuclear reaction: "), std::string::npos);
    EXPECT_NE(log_text.find("Undefined Isotope in line: DOSERATEB(sr90,Q)"), std::string::npos);

    responder.answer_file(library);
    click(page(), Y_FROM_FILE);
    settle();
    ASSERT_TRUE(DLG(YIELD_LIBRARIAN).is_visible());
    EXPECT_EQ(entries(YIELD_LIBRARIAN, YIELD_LIST), 3);
    EXPECT_FALSE(enabled(YIELD_LIBRARIAN, 4));
    choose(DLG(YIELD_LIBRARIAN), YIELD_LIST, 1);
    ASSERT_TRUE(enabled(YIELD_LIBRARIAN, 4));
    click(DLG(YIELD_LIBRARIAN), 4);  // Accept: the selected entry only
    settle();
    EXPECT_FALSE(DLG(YIELD_LIBRARIAN).is_visible());
    EXPECT_EQ(CASE_ARRAYS.GIS_VALUES(3, species_index("A")).VALUE, 1.5);
    EXPECT_TRUE(warnings().empty()) << warnings().front();

    CASE_ARRAYS.GIS_VALUES(3, species_index("A")).VALUE = 0;
    responder.answer_file(library);
    click(page(), Y_FROM_FILE);
    settle();
    click(DLG(YIELD_LIBRARIAN), ACCEPT_ALL);
    settle();
    EXPECT_EQ(warnings(), std::vector<std::string>{"2 error(s) occurred - see the log-file"});
    EXPECT_EQ(CASE_ARRAYS.GIS_VALUES(3, species_index("A")).VALUE, 1.5);
    EXPECT_EQ(CASE_ARRAYS.GIS_VALUES(3, species_index("B")).VALUE, 2.8E-7);  // the bad item changed nothing
    EXPECT_NE(log().find("ISOTOPE ERROR: INVALID NUMBER:"), std::string::npos);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

}  // namespace
}  // namespace velkaspor::testing
