#include <QLineEdit>

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/page_flags.h"
#include "shell/number_fields.h"
#include "shell_fixture.h"

namespace velkaspor {
namespace {

using NumberFields = testing::ShellFixture;

constexpr int INTEGRATION = 111;
constexpr int IRRADIATION = 106;
constexpr int SYMBOL_EDITOR = 150;

TEST(NumberText, FixDotZeroRemovesOnlyTheZerosThatEndTheDecimals) {
    const std::pair<const char*, const char*> cases[] = {
        {"      2.00", "      2.  "}, {"     10.50", "     10.5 "}, {"     12.25", "     12.25"},
        {"0.50", "0.5 "},
        // Guards the exponent and a text without a point, whose zeros are no decimals.
        {"1.50000E+00 ", "1.50000E+00 "}, {"100 ", "100 "}, {"  100.00", "  100.  "},
    };
    for (auto [in, out] : cases) {
        std::string t = in;
        FIX_DOT_ZERO(t);
        EXPECT_EQ(t, out) << in;
    }
    std::string nice = "1.23000E+02";
    NICE_VALUE(nice);
    EXPECT_EQ(rtrim(nice), "1.23E+02");
    nice = "1.0E+00";
    NICE_VALUE(nice);
    EXPECT_EQ(rtrim(nice), "1.E+00");
}

TEST_F(NumberFields, RealsAndIntegersAreShownInTheirLayouts) {
    ASSERT_TRUE(start());
    Dialog& page = DLG(INTEGRATION);
    struct Case {
        const char* format;
        double value;
        bool single;
        const char* shown;
    } cases[] = {
        {"(f10.2)", 2.0, true, "2."},          {"(f10.2)", 12.25, true, "12.25"},
        {"(f10.2)", 0.5, true, "0.5"},         {"(es12.5)", 2.5, false, "2.50000E+00"},
        {"(es12.5)", 0.0, false, "0.00000E+00"}, {"(ES12.5)", -1234.5, false, "-1.23450E+03"},
        {"(es12.5)", 1.0e-100, false, "1.00000-100"}, {"(f12.5)", 298.15, false, "298.15000"},
        {"(f10.2)", 1.0e12, true, "**********"}, {"(es23.16)", 1.0, false, "1.0000000000000000E+00"},
    };
    for (const Case& c : cases) {
        const bool ok = c.single ? DLGSETREAL(page, 1024, c.format, static_cast<float>(c.value))
                                 : DLGSETREAL8(page, 1024, c.format, c.value);
        EXPECT_TRUE(ok) << c.format << " " << c.value;
        EXPECT_EQ(page.get_text(1024).value_or("?"), c.shown) << c.format << " " << c.value;
    }
    // Layouts wider than the routine's text, or of another kind, are refused.
    EXPECT_FALSE(DLGSETREAL(page, 1024, "(f22.2)", 1.0f));
    EXPECT_FALSE(DLGSETREAL8(page, 1024, "(es25.5)", 1.0));
    EXPECT_FALSE(DLGSETREAL8(page, 1024, "(i10)", 1.0));

    DLGSETIVALUE(page, 1024, -5);
    EXPECT_EQ(page.get_text(1024), "-5");
    EXPECT_EQ(DLGGETIVALUE(page, 1024), -5);
    // Digits apart are two numbers, not one of their digits together.
    page.set_text(1024, "1 2");
    EXPECT_EQ(DLGGETIVALUE(page, 1024), std::nullopt);
    page.set_text(1024, " 12 ");
    EXPECT_EQ(DLGGETIVALUE(page, 1024), 12);
    page.set_text(1024, "abc");
    EXPECT_EQ(DLGGETIVALUE(page, 1024), std::nullopt);
    page.set_text(1024, "  2.5");
    EXPECT_EQ(DLGGETREAL(page, 1024), 2.5f);
    page.set_text(1024, "25");
    EXPECT_EQ(DLGGETREAL(page, 1024), 25.0f);
}

TEST_F(NumberFields, TypedRealsAreReadInFreeForm) {
    ASSERT_TRUE(start());
    Dialog& page = DLG(INTEGRATION);
    struct Case {
        const char* text;
        bool result;
        double value;  // VALUE afterwards; it starts at 7
    } cases[] = {
        {"1.5d-3", true, 0.0015}, {" 3e2 ", true, 300.0}, {"t", false, -1.0},   {"True", false, -1.0},
        {"abc", false, 7.0},      {"1.5e", false, 7.0},    {",5", false, 7.0},
        // A text that is more than one number is none: never 2.0 from "2,5", 12 or 1 from "1 2".
        {"2,5", false, 7.0},      {"1 2", false, 7.0},     {" 3e2 x", false, 7.0}, {"1.5/", false, 7.0},
        // A long typed number is read whole, its exponent and last digits included.
        {"1.2345678901234567890123456789E-05", true, 1.2345678901234567890123456789E-05},
    };
    for (const Case& c : cases) {
        page.set_text(1024, c.text);
        double value = 7.0;
        EXPECT_EQ(DLGGETREAL8(page, 1024, value), c.result) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    page.set_text(1024, "   ");
    double value = 7.0;
    EXPECT_TRUE(DLGGETREAL8(page, 1024, value));
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(page.get_text(1024), "0.0");
}

// Regression: a value read back from its field was rounded to the digits shown.
TEST_F(NumberFields, AFieldGivesBackTheValueItShowsUntilTheUserTypes) {
    ASSERT_TRUE(start());
    Dialog& page = DLG(INTEGRATION);
    const double exact = 1.2345678901234e-06;
    ASSERT_TRUE(DLGSETREAL8(page, 1024, "(es12.5)", exact));
    EXPECT_EQ(page.get_text(1024), "1.23457E-06");
    double value = 0.0;
    EXPECT_TRUE(DLGGETREAL8(page, 1024, value));
    EXPECT_EQ(value, exact);
    // Retyped, even as the same text, the field gives what was typed.
    type_text(page, 1024, "1.23457E-06");
    EXPECT_TRUE(DLGGETREAL8(page, 1024, value));
    EXPECT_EQ(value, 1.23457e-06);
    // Another text set by the program is read as it stands.
    ASSERT_TRUE(DLGSETREAL8(page, 1024, "(es12.5)", exact));
    page.set_text(1024, "2.5");
    EXPECT_TRUE(DLGGETREAL8(page, 1024, value));
    EXPECT_EQ(value, 2.5);
    // A shown text that is no number at all still stands for its value.
    ASSERT_TRUE(show_real(page, 1024, "298.15", 0.0));
    EXPECT_TRUE(DLGGETREAL8(page, 1024, value));
    EXPECT_EQ(value, 0.0);
}

// Fields checked as the page's field handler checks them while the user types.
class LiveCheck : public NumberFields {
protected:
    void check_while_typing(Dialog& d, int id, bool not_negative = false) {
        d.on(id, Event::Change, [this, not_negative](Dialog& dlg, int field, Event) {
            bool ok = true;
            if (not_negative) CHECK_VALUE_P(dlg, field, false, ok);
            else CHECK_VALUE(dlg, field, false, ok);
            oks.push_back(ok);
        });
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> texts;
        for (const BoxRequest& b : responder.boxes) texts.push_back(b.text);
        return texts;
    }
    std::vector<bool> oks;
};

TEST_F(LiveCheck, ANumberBeingTypedPassesWithoutAWarning) {
    ASSERT_TRUE(start());
    Dialog& page = DLG(INTEGRATION);
    check_while_typing(page, 1024);
    responder.boxes.clear();
    for (const char* text : {"1.5e-3", "-.5", "+", "2.5D+1"}) {
        type_text(page, 1024, text);
        EXPECT_EQ(page.get_text(1024), text);
    }
    EXPECT_TRUE(warnings().empty()) << warnings().front();
}

TEST_F(LiveCheck, SpoiledRealFieldsWarnAndAreCutOrRefilled) {
    ASSERT_TRUE(start());
    Dialog& page = DLG(INTEGRATION);
    check_while_typing(page, 1024);
    struct Case {
        const char* typed;
        const char* message;
        const char* left;  // the field afterwards
        bool ok;
    } cases[] = {
        {"1 5", "You must enter a proper (real) value", "1", false},
        {"1,5", "Comma is illegal", "1,5", false},
        // The page is refilled: the stored accuracy shows again.
        {"1x", "You must enter a proper (real) value", "1.00000E-05", true},
    };
    for (const Case& c : cases) {
        CASE_PARAMETERS.EPS = 1.0e-5;
        leave(page, 1024);  // each text is a fault of its own, not typed on after the one before
        page.set_text(1024, c.typed);
        responder.boxes.clear();
        oks.clear();
        page.fire(1024, Event::Change);  // the last key of the text
        ASSERT_EQ(warnings().size(), 1u) << c.typed;
        EXPECT_EQ(warnings()[0], c.message);
        EXPECT_EQ(page.get_text(1024), c.left) << c.typed;
        EXPECT_EQ(oks.back(), c.ok) << c.typed;
    }
}

// Regression: the minus was cut off, so that "-5" pasted became 5, and the
// field lost the selection the next key was to replace.
TEST_F(LiveCheck, FieldsThatTakeNoNegativeNumberTakeTheMinusBack) {
    ASSERT_TRUE(start());
    Dialog& page = DLG(INTEGRATION);
    check_while_typing(page, 1027, true);
    type_text(page, 1027, "20");
    responder.boxes.clear();
    oks.clear();
    type_text(page, 1027, "-");  // over the selected 20
    EXPECT_EQ(page.get_text(1027), "20");
    EXPECT_EQ(qobject_cast<QLineEdit*>(page.control(1027))->selectedText(), "20");
    press_key(page.control(1027), 0, Qt::NoModifier, "3");
    EXPECT_EQ(page.get_text(1027), "3");
    qobject_cast<QLineEdit*>(page.control(1027))->selectAll();
    press_key(page.control(1027), 0, Qt::NoModifier, "-5");  // one text, as pasted
    EXPECT_EQ(page.get_text(1027), "3");
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Negative values are not allowed here",
                                                    "Negative values are not allowed here"}));
    EXPECT_EQ(oks, (std::vector<bool>{false, true, false}));
}

TEST_F(LiveCheck, IrradiationFieldsRefillThePageFromTheCase) {
    ASSERT_TRUE(start());
    Dialog& page = DLG(IRRADIATION);
    check_while_typing(page, 1054);
    check_while_typing(page, 1053);
    CASE_PARAMETERS.NRR = 4;
    CASE_PARAMETERS.TOTALDOSE = 10.0;
    responder.boxes.clear();
    page.set_text(1054, "2.5");
    page.fire(1054, Event::Change);
    EXPECT_EQ(warnings(), std::vector<std::string>{"You must enter a positive integer value or 0"});
    EXPECT_EQ(page.get_text(1054), "4");
    EXPECT_TRUE(oks.back());
    responder.boxes.clear();
    page.set_text(1053, "-1");
    page.fire(1053, Event::Change);
    EXPECT_EQ(warnings(), std::vector<std::string>{"You must enter a proper nonnegative (real) value"});
    EXPECT_EQ(page.get_text(1053), "1.00000E+01");
    responder.boxes.clear();
    type_text(page, 1053, "1.5e+");
    EXPECT_TRUE(warnings().empty());
}

TEST_F(LiveCheck, TheSymbolEditorPutsTheStoredValueBackAndUnknownFieldsSaySo) {
    ASSERT_TRUE(start());
    // The editor's value field, as the symbolic-constant editor's dialog has it.
    ResourceSet resources;
    ASSERT_EQ(resources.read("150 DIALOGEX 0, 0, 100, 40\nBEGIN\n EDITTEXT 1185, 4, 4, 80, 12\nEND\n", "test.rc"), "");
    Dialog editor;
    ASSERT_TRUE(editor.setup(resources, SYMBOL_EDITOR));
    check_while_typing(editor, 1185);
    EDITED_SYMBOL_VALUE = 2.5;
    responder.boxes.clear();
    editor.set_text(1185, "2q");
    editor.fire(1185, Event::Change);
    EXPECT_EQ(warnings(), std::vector<std::string>{"You must enter a proper (real) value"});
    EXPECT_EQ(editor.get_text(1185), "2.50000E+00");

    Dialog& output = DLG(117);
    check_while_typing(output, 1067);
    responder.boxes.clear();
    type_text(output, 1067, "7");
    EXPECT_EQ(warnings(), std::vector<std::string>{"Value-check missing"});
}

TEST_F(LiveCheck, TheFirstStepLeftToTheSolverShowsItsLabel) {
    ASSERT_TRUE(start());
    Dialog& page = DLG(INTEGRATION);
    check_while_typing(page, 1025);
    PAGE_FLAGS.FSTSTP_BY_SOLVER = true;
    page.set_flag(1025, true, Index::Visible);
    responder.boxes.clear();
    page.set_text(1025, "zz");
    page.fire(1025, Event::Change);
    EXPECT_TRUE(warnings().empty());
    EXPECT_FALSE(*page.get_flag(1025, Index::Visible));
    EXPECT_FALSE(*page.get_flag(1055, Index::Visible));
    EXPECT_TRUE(*page.get_flag(1044, Index::Visible));
    EXPECT_TRUE(*page.get_flag(1322, Index::Visible));
}

}  // namespace
}  // namespace velkaspor
