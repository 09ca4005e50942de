// The names a screen reader or a test driver finds the controls of a
// dialog template by.
#include <gtest/gtest.h>

#include "platform/control_labels.h"
#include "platform/resource_script.h"

namespace velkaspor {
namespace {

constexpr const char* SCRIPT = R"(
300 DIALOGEX 0, 0, 300, 220
STYLE WS_CHILD
FONT 8, "MS Sans Serif"
BEGIN
    CONTROL         "", 1023, "DrawingPane", 0, 250, 0, 40, 20
    LTEXT           "&Total Dose:", -1, 6, 26, 130, 10
    EDITTEXT        1053, 140, 24, 80, 12
    CONTROL         "", 1054, "msctls_updown32", UDS_AUTOBUDDY, 222, 24, 10, 12
    LTEXT           "Primary Yields", 1019, 6, 94, 100, 10
    LISTBOX         1018, 6, 106, 200, 50
    PUSHBUTTON      "Stoichiometric\nBalance Check", 1073, 210, 106, 56, 24
    LTEXT           "Dated", 1052, 6, 172, 30, 10
    LTEXT           "", 1007, 40, 170, 100, 12, SS_SUNKEN
    AUTORADIOBUTTON "User input", 1509, 150, 172, 60, 10
    EDITTEXT        1069, 214, 170, 60, 12
    LTEXT           "Gas constant", -1, 6, 190, 60, 10
    EDITTEXT        1068, 70, 188, 40, 12
    COMBOBOX        1513, 140, 188, 60, 60, CBS_DROPDOWNLIST
    PUSHBUTTON      "Salt && &Pepper", 1080, 210, 200, 60, 14
    PUSHBUTTON      "", 30001, 0, 0, 1, 1, NOT WS_VISIBLE
END
)";

TEST(ControlLabels, EachControlIsNamedByItsCaptionOrTheLabelThatTellsWhatItIs) {
    ResourceSet resources;
    ASSERT_EQ(resources.read(SCRIPT, "labels.rc"), "");
    const DialogTemplate* t = resources.dialog(300);
    ASSERT_NE(t, nullptr);
    const std::vector<std::string> names = control_labels(*t);
    ASSERT_EQ(names.size(), t->controls.size());
    auto name_of = [&](int id) {
        for (size_t i = 0; i < t->controls.size(); ++i)
            if (t->controls[i].id == id) return names[i];
        return std::string("?");
    };
    EXPECT_EQ(name_of(1023), "Drawing 1023");                  // no label anywhere before it
    EXPECT_EQ(name_of(1053), "Total Dose");                    // the label on its left, read as shown
    EXPECT_EQ(name_of(1054), "Total Dose");                    // an up-down is its field's
    EXPECT_EQ(name_of(1018), "Primary Yields");                // the label above it
    EXPECT_EQ(name_of(1073), "Stoichiometric Balance Check");  // its own caption on two lines
    EXPECT_EQ(name_of(1007), "Dated");                         // a shown value is described by its label
    EXPECT_EQ(name_of(1069), "User input");                    // the option that the field belongs to
    EXPECT_EQ(name_of(1068), "Gas constant");
    EXPECT_EQ(name_of(1513), "Gas constant");  // too far from the label for a row: the last label before it
    EXPECT_EQ(name_of(1080), "Salt & Pepper");
    EXPECT_EQ(name_of(30001), "Button 30001");  // a command's stand-in takes no neighbour's label
}

// A name in the template comes first; a control named by a label knows it,
// so that the label, renamed, renames it too.
TEST(ControlLabels, ATemplateNameComesFirstAndALabelsControlsAreKnown) {
    ResourceSet resources;
    ASSERT_EQ(resources.read(std::string(SCRIPT) + "300 CONTROLNAMES\nBEGIN\n    1023, \"Graph\"\n"
                                                   "    1068, \"Gas constant value\"\nEND\n",
                             "labels.rc"),
              "");
    const DialogTemplate* t = resources.dialog(300);
    std::vector<int> named_by;
    const std::vector<std::string> names = control_labels(*t, &named_by);
    auto index_of = [&](int id) {
        for (size_t i = 0; i < t->controls.size(); ++i)
            if (t->controls[i].id == id) return i;
        return t->controls.size();
    };
    EXPECT_EQ(names[index_of(1023)], "Graph");
    EXPECT_EQ(names[index_of(1068)], "Gas constant value");
    EXPECT_EQ(named_by[index_of(1068)], -1);
    EXPECT_EQ(named_by[index_of(1018)], static_cast<int>(index_of(1019)));  // "Primary Yields" above it
    EXPECT_EQ(named_by[index_of(1054)], named_by[index_of(1053)]);          // the up-down with its field
    EXPECT_EQ(named_by[index_of(1073)], -1);                                 // its own caption
}

TEST(ControlLabels, DisplaysAreTheLabelsThatShowAValue) {
    ResourceSet resources;
    ASSERT_EQ(resources.read(SCRIPT, "labels.rc"), "");
    const DialogTemplate* t = resources.dialog(300);
    ASSERT_NE(t, nullptr);
    auto display = [&](int id) {
        for (const ControlTemplate& c : t->controls)
            if (c.id == id) return shows_value(c);
        return false;
    };
    EXPECT_TRUE(display(1007));   // sunken
    EXPECT_FALSE(display(1052));  // a caption
    EXPECT_FALSE(display(1019));
    EXPECT_FALSE(display(1053));  // a field is named by its label and has a value of its own
    ControlTemplate filled;       // a label without a caption, filled by the program
    filled.kind = ControlKind::Static;
    filled.w = 60;
    filled.h = 10;
    EXPECT_TRUE(shows_value(filled));
}

TEST(ControlLabels, ReadableCaptions) {
    EXPECT_EQ(readable_caption("  Refreshable name    <"), "Refreshable name <");
    EXPECT_EQ(readable_caption("&Fonts && margins:"), "Fonts & margins");
    EXPECT_EQ(readable_caption("Filename:"), "Filename");
    EXPECT_EQ(readable_caption(" - type -"), "- type -");
    EXPECT_EQ(readable_caption(""), "");
}

}  // namespace
}  // namespace velkaspor
