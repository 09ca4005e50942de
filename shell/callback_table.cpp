/*
 * Builds, once, the table of the program's dialogs, each row giving its id, role text, creation
 * kind, busy flag and the named routine bound to each control and event kind. A name-to-routine
 * map starts with the shell's own routines and grows through add_routine. register_callbacks looks
 * each binding's name up in that map when it is called, so a routine must be added before its row
 * is registered to take effect. Bindings whose name is unknown stay unconnected. Their controls
 * are held disabled, unless the control is the dialog itself or a list.
 */
#include "shell/callback_table.h"

#include <map>
#include <string>

#include <QWidget>

#include "shell/apply.h"
#include "shell/case_file_menu.h"
#include "shell/file_dialogs.h"
#include "shell/fonts.h"
#include "shell/log_file_window.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/text_viewer.h"

namespace velkaspor {

namespace {

using C = Creation;
// Short aliases keep each binding on one line; here D is the double-click kind and M the control's
// main event, which register_callbacks binds without naming an event.
constexpr On M = On::Main, I = On::Initialise, K = On::Click, CH = On::Change, S = On::SelectionChange,
             D = On::DoubleClick, L = On::LoseFocus, Z = On::Size;

// Several controls, one routine, one kind.
void add(std::vector<Binding>& to, const char* routine, std::initializer_list<int> ids, On kind = On::Main) {
    // Each id gets its own binding in the order given, so add(r, "VELKASPORGO", {1013}) pushes
    // exactly {"VELKASPORGO", 1013, Main}; an id listed twice gives two bindings.
    for (int id : ids) to.push_back({routine, id, kind});
}

// Rows come out in the written order, which is the order DIALOG_TABLE hands them on; no dialog id
// is repeated among them.
std::vector<DialogRow> build_table() {
    std::vector<DialogRow> t;
    // row appends a row with no bindings and busy flag -1, and returns a reference to it. That
    // reference holds only until the next row call, since push_back may reallocate t, so each
    // block finishes its bindings before the next row starts.
    auto row = [&t](int id, const char* role, Creation c) -> DialogRow& {
        t.push_back({id, role, c, {}});
        return t.back();
    };
    // The start-up window has no bindings, so registering it connects nothing and returns 0.
    row(124, "start-up window", C::StartupWindow);
    {
        auto& r = row(101, "main dialog", C::Main).bindings;
        // The main dialog's own id is bound twice: its main event (initialise and destroy) and its
        // size event both go to VELKASPORSUB.
        r.push_back({"VELKASPORSUB", 101, M});
        r.push_back({"VELKASPORSUB", 101, Z});
        // Eleven menu ids share VELKASPORCASEFILE, which receives each one's id with the event.
        add(r, "VELKASPORCASEFILE", {30022, 30002, 30005, 30009, 30010, 30011, 30012, 30013, 30014, 30015, 30016});
        add(r, "JOB_CONTROL", {1046});
        add(r, "VELKASPORJOBFILE", {30045, 30046});
        add(r, "VELKASPORGO", {1013});
        // These are ids VELKASPORAPPLY_SUB's click switch handles, including Exit 30001, Start
        // afresh 30027 and the dialog's Cancel 2; 30026 has no case there and falls to its
        // page-field default.
        add(r, "VELKASPORAPPLY", {30018, 30026, 30021, 30028, 1014, 30024, 30019, 30008, 1107, 1108, 1149, 1146,
                                  30029, 30033, 30034, 30041, 30042, 30043, 1039, 1152, 1153, 1073, 30001, 30027, 2});
        add(r, "HELP_SELECT_EDITOR", {30020});
        add(r, "HELP", {1156});
        add(r, "GRAPHIC_DETAILS", {30023});
        // 1537 is bound for an explicit click rather than its main event, as it is again in the
        // Graphic Details dialog.
        add(r, "GRAPHIC_DETAILS", {1537}, K);
        add(r, "CHANGETABSUB", {1011});
    }
    {
        auto& r = row(165, "Velkaspor General Comment Editor", C::ByUser).bindings;
        r.push_back({"BLOCK_COMMENT_EDITOR", 165, M});
        add(r, "BLOCK_COMMENT_EDITOR", {1079}, CH);
        add(r, "BLOCK_COMMENT_EDITOR", {1});
    }
    row(103, "About Velkaspor", C::ByUser);
    {
        auto& r = row(154, "Identification page", C::TabPage).bindings;
        add(r, "IDENTIFICATION_EDITOR", {1045});
        add(r, "JOB_CONTROL", {1046});
        // The list 1479 has separate selection and double-click bindings to the same routine,
        // which gets the event kind to tell them apart.
        add(r, "JOB_CONTROL", {1479}, S);
        add(r, "JOB_CONTROL", {1479}, D);
        add(r, "JOB_CONTROL", {1485, 1056, 1054, 1047, 1049, 1050});
        add(r, "VELKASPORJOBSTART", {1055});
    }
    {
        auto& r = row(116, "Velkaspor Identification Editor", C::ByUser).bindings;
        r.push_back({"IDENTIFICATION_INIT", 116, M});
        add(r, "VELKASPORAPPLY", {1048}, CH);
    }
    {
        auto& r = row(105, "Reaction System page", C::TabPage).bindings;
        add(r, "PLOTREACTIONS", {1018});
        add(r, "REACTIONS_EDITOR", {1012}, S);
        add(r, "REACTIONS_EDITOR", {1012}, D);
        add(r, "REACTIONS_EDITOR", {1042, 1072, 1071, 1039, 1070, 1073, 1075});
        add(r, "SAVEFORMULA", {1074});
    }
    {
        auto& r = row(113, "Reactions Editor", C::ByUser).bindings;
        r.push_back({"REACTION_SETUP", 113, M});
        add(r, "REACTION_SETUP", {1075, 1076, 1077, 1078}, CH);
        add(r, "REACTION_SPIN", {1246, 3});
    }
    {
        auto& row121 = row(121, "Reactions Librarian", C::HiddenModeless);
        // A librarian row stores the index of its LIBRARIAN_OPEN entry; nothing in this file reads
        // the flag.
        row121.busy_flag = LIB_REACTIONS;
        add(row121.bindings, "REACTIONS_LIBRARIAN", {4, 5, 2});
        add(row121.bindings, "REACTIONS_LIBRARIAN", {1097}, S);
    }
    {
        auto& r = row(106, "Irradiation page", C::TabPage).bindings;
        add(r, "G_VALUES_EDITOR", {1018}, S);
        add(r, "G_VALUES_EDITOR", {1018}, D);
        add(r, "G_VALUES_EDITOR", {1042, 1071, 1039, 1070});
        // Each of these fields reaches VELKASPORAPPLY twice, on a change and on losing focus; both
        // go to PAGE_FIELD_EVENT first, and only a NotAField result ends in the matching warning.
        for (int id : {1053, 1034, 1028, 1054}) {
            r.push_back({"VELKASPORAPPLY", id, CH});
            r.push_back({"VELKASPORAPPLY", id, L});
        }
        add(r, "REACTIONS_EDITOR", {1075});
    }
    add(row(107, "Text Output page", C::TabPage).bindings, "SCROLL_RESULT", {1252, 1209});
    {
        auto& r = row(109, "Concentrations page", C::TabPage).bindings;
        add(r, "CONCENTRATIONS_EDITOR", {1017}, S);
        add(r, "CONCENTRATIONS_EDITOR", {1017}, D);
        add(r, "CONCENTRATIONS_EDITOR", {1042, 1071, 1039, 1070, 1072});
        add(r, "REACTIONS_EDITOR", {1075});
    }
    add(row(115, "Concentrations Editor", C::ByUser).bindings, "CONCENTRATIONS_EDITOR_CHECK", {1073}, CH);
    {
        auto& rr = row(122, "Concentrations Librarian", C::HiddenModeless);
        rr.busy_flag = LIB_CONCENTRATIONS;
        add(rr.bindings, "CONCENTRATIONS_LIBRARIAN", {4, 5, 2});
        add(rr.bindings, "CONCENTRATIONS_LIBRARIAN", {1101}, S);
        add(rr.bindings, "CONCENTRATIONS_LIBRARIAN", {1101}, D);
    }
    {
        auto& r = row(111, "Integration Parameters page", C::TabPage).bindings;
        add(r, "VELKASPORAPPLY", {1055, 1044, 1043, 1045});
        for (int id : {1024, 1025, 1026, 1035, 1027}) {
            r.push_back({"VELKASPORAPPLY", id, CH});
            r.push_back({"VELKASPORAPPLY", id, L});
        }
        add(r, "VELKASPORAPPLY", {1119}, S);
        add(r, "REACTIONS_EDITOR", {1075});
    }
    row(114, "Primary Yields Editor", C::ByUser).bindings.push_back({"G_VALUES_SETUP", 114, M});
    {
        auto& rr = row(123, "Primary Yields Librarian", C::HiddenModeless);
        rr.busy_flag = LIB_PRIMARY_YIELDS;
        add(rr.bindings, "G_VALUES_LIBRARIAN", {5, 2});
    }
    {
        auto& r = row(137, "Isotopes page", C::TabPage).bindings;
        add(r, "ISOTOPES_EDITOR", {1174, 1171, 1044, 1040, 1173});
        add(r, "ISOTOPES_EDITOR", {1108}, S);
        add(r, "ISOTOPES_EDITOR", {1108}, D);
        add(r, "ISOTOPES_EDITOR", {1109}, S);
        add(r, "ISOTOPES_EDITOR", {1109}, D);
        add(r, "ISOTOPES_EDITOR", {1112, 1172});
        add(r, "ISOTOPES_LIBRARIAN", {1170, 1043});
        add(r, "REACTIONS_EDITOR", {1075});
    }
    {
        auto& r = row(146, "Isotopes Editor", C::ByUser).bindings;
        r.push_back({"REN_SETUP", 146, M});
        add(r, "REN_SETUP", {1176});
        add(r, "REN_SETUP", {1066, 1181, 1182, 1171, 1167, 1168, 1169, 1170}, CH);
    }
    {
        auto& rr = row(145, "Isotopes Librarian", C::HiddenModeless);
        rr.busy_flag = LIB_NUCLEAR_REACTIONS;
        add(rr.bindings, "ISOTOPES_LIBRARIAN", {1157, 2});
    }
    // Rows 148 and 114 share their role text, as rows 147 and 123 do; rows differ by id, and the
    // role is only a label.
    row(148, "Primary Yields Editor", C::ByUser).bindings.push_back({"GIS_SETUP", 148, M});
    {
        auto& rr = row(147, "Primary Yields Librarian", C::HiddenModeless);
        rr.busy_flag = LIB_ISOTOPE_YIELDS;
        add(rr.bindings, "ISOTOPES_LIBRARIAN", {4, 5});
        add(rr.bindings, "ISOTOPES_LIBRARIAN", {1109}, D);
        add(rr.bindings, "ISOTOPES_LIBRARIAN", {2});
        add(rr.bindings, "REACTIONS_LIBRARIAN", {1109}, S);
    }
    {
        auto& r = row(138, "Refreshable Parameters page", C::TabPage).bindings;
        add(r, "REFRESHABLE_EDITOR", {1113}, S);
        add(r, "REFRESHABLE_EDITOR", {1113}, D);
        add(r, "REFRESHABLE_EDITOR", {1042, 1071, 1039, 1070, 1081});
        add(r, "SAVEFORMULA", {1074});
        add(r, "SCROLL_EXPRESSION", {1211});
        add(r, "REACTIONS_EDITOR", {1075});
    }
    row(151, "Refreshable Parameter Editor", C::ByUser);
    {
        auto& rr = row(170, "Refreshable Librarian", C::HiddenModeless);
        rr.busy_flag = LIB_REFRESHABLES;
        add(rr.bindings, "REFRESHABLE_LIBRARIAN", {4, 5, 2});
        add(rr.bindings, "REFRESHABLE_LIBRARIAN", {1413}, S);
        add(rr.bindings, "REFRESHABLE_LIBRARIAN", {1413}, D);
    }
    add(row(112, "Graphics Output page", C::TabPage).bindings, "VELKASPORAPPLY", {1262, 1263, 1410});
    {
        auto& r = row(143, "Graphics Setup page", C::TabPage).bindings;
        add(r, "PLOTEXPRESSION_EDITOR", {1063}, S);
        add(r, "PLOTEXPRESSION_EDITOR", {1063}, D);
        add(r, "PLOTEXPRESSION_EDITOR", {1042, 1039, 1072, 1070});
        add(r, "SSD_EDITOR", {1272});
        add(r, "SAVEFORMULA", {1074});
        add(r, "VELKASPORAPPLY", {1218}, CH);
        // On this page these five ids go to VELKASPORAPPLY on click, while in the Graphic Details
        // dialog the same ids go to GRAPHIC_DETAILS; bindings belong to their row, so one control
        // id can mean different routines in different dialogs.
        add(r, "VELKASPORAPPLY", {1220, 1219, 1151, 1150, 1239}, K);
        add(r, "GRAPHIC_DETAILS", {30023, 1043});
        add(r, "GRAPHIC_DETAILS", {1325}, L);
        add(r, "GRAPHIC_DETAILS", {1325, 1221}, CH);
        add(r, "GRAPHIC_DETAILS", {1045, 1044});
        add(r, "DATAFILES", {1155}, S);
        add(r, "DATAFILES", {1155}, D);
        add(r, "DATAFILES", {1040, 1041}, K);
        add(r, "SCROLL_EXPRESSION", {1211});
        add(r, "REACTIONS_EDITOR", {1075});
    }
    {
        auto& r = row(183, "Curve Setup", C::ByUser).bindings;
        r.push_back({"CURVE_SETUP", 183, M});
        add(r, "CURVE_SETUP", {1520, 1521, 1522, 1523, 1524, 1525, 1526, 1527});
    }
    {
        auto& r = row(164, "Velkaspor - DF / PE Compare setup", C::ByUser).bindings;
        r.push_back({"SSD_SETUP", 164, M});
        add(r, "SSD_SETUP", {1273}, S);
        add(r, "SSD_SETUP", {1273}, D);
        add(r, "SSD_SETUP", {1277, 1276, 1275, 4, 1070, 1});
    }
    {
        auto& r = row(144, "Velkaspor - Graphic Details", C::ByUser).bindings;
        r.push_back({"GRAPHIC_DETAILS", 144, M});
        add(r, "GRAPHIC_DETAILS", {1218, 1222}, CH);
        add(r, "GRAPHIC_DETAILS", {1196, 1197, 1198, 1199, 1200, 1201, 1202, 1203, 1204}, S);
        add(r, "GRAPHIC_DETAILS", {1220, 1219, 1151, 1150, 1239, 1537}, K);
    }
    {
        auto& r = row(117, "Output Control page", C::TabPage).bindings;
        add(r, "VELKASPORAPPLY", {1067, 1064}, CH);
        add(r, "VELKASPORAPPLY", {1087, 1090}, K);
        add(r, "VELKASPORAPPLY", {1064}, L);
        add(r, "VELKASPORAPPLY", {1071, 1085}, CH);
        add(r, "VELKASPORAPPLY", {1085}, L);
        add(r, "VELKASPORAPPLY", {1028}, K);
        add(r, "OUTPUTCONTROL", {1073}, S);
        add(r, "OUTPUTCONTROL", {1131, 1133, 1132}, K);
        add(r, "OUTPUTCONTROL", {1125}, S);
        add(r, "OUTPUTCONTROL", {1130, 1135, 1134}, K);
        add(r, "OUTPUTCONTROL", {1126}, S);
        add(r, "OUTPUTCONTROL", {1136, 1138, 1137}, K);
        add(r, "REACTIONS_EDITOR", {1075});
    }
    add(row(119, "PlotExpression Editor", C::ByUser).bindings, "PLOTEXPRESSION_SPIN", {1216, 3});
    {
        auto& r = row(161, "Datafile Handler", C::ByUser).bindings;
        r.push_back({"DATAFILES_HANDLER", 161, M});
        add(r, "DATAFILES_HANDLER", {1227, 4});
    }
    row(120, "Text Editor", C::ByUser);
    {
        auto& r = row(118, "Miscellaneous page", C::TabPage).bindings;
        add(r, "VELKASPORAPPLY", {1068}, CH);
        add(r, "VELKASPORAPPLY", {1513}, S);
        add(r, "VELKASPORAPPLY", {1091, 1517, 1187, 1089, 1088, 1507, 1509, 1510}, K);
        for (int id : {1066, 1069, 1070}) {
            r.push_back({"VELKASPORAPPLY", id, CH});
            r.push_back({"VELKASPORAPPLY", id, L});
        }
        add(r, "MISC_EDITOR", {1095, 1096}, S);
        add(r, "MISC_EDITOR", {1096}, D);
        add(r, "MISC_EDITOR", {1402, 1403, 1404, 1406, 1405}, K);
        add(r, "REACTIONS_EDITOR", {1075});
    }
    {
        auto& r = row(155, "Heat Capacity Editor", C::ByUser).bindings;
        add(r, "HCV_DATA", {1160}, S);
        add(r, "HCV_DATA", {1096}, CH);
    }
    {
        auto& r = row(141, "Symbolic Constants page", C::TabPage).bindings;
        add(r, "SYMBCONST_EDITOR", {1121}, S);
        add(r, "SYMBCONST_EDITOR", {1121}, D);
        add(r, "SYMBCONST_EDITOR", {1042, 1071, 1039, 1070, 1081});
        add(r, "REACTIONS_EDITOR", {1075});
    }
    row(150, "Symbolic Constants Editor", C::ByUser).bindings.push_back({"SYMBCONST_EDITOR", 150, M});
    {
        auto& rr = row(169, "Symbolic Constants Librarian", C::HiddenModeless);
        rr.busy_flag = LIB_SYMBOLIC;
        add(rr.bindings, "SYMBCONST_LIBRARIAN", {4, 5, 2});
        add(rr.bindings, "SYMBCONST_LIBRARIAN", {1412}, S);
        add(rr.bindings, "SYMBCONST_LIBRARIAN", {1412}, D);
    }
    {
        auto& r = row(135, "Select Editor", C::ByUser).bindings;
        r.push_back({"INIT_SELECT_EDITOR", 135, M});
        add(r, "FIND_EDITOR", {1});
        add(r, "PICK_EDITOR", {1194}, S);
    }
    {
        auto& r = row(140, "Tabular Data page", C::TabPage).bindings;
        add(r, "TABLE_EDITOR", {1499}, S);
        add(r, "TABLE_EDITOR", {1274, 1502, 1501, 1259, 1260, 1410, 1463});
        add(r, "TABLE_EDITOR", {1262, 1263}, CH);
        add(r, "TABLE_BUILDER", {1424, 1419});
        add(r, "TABLE_ADDER", {1258});
        add(r, "REACTIONS_EDITOR", {1075});
    }
    {
        auto& rr = row(173, "Table Editor", C::HiddenModeless);
        // The offset of 100 keeps table-dialog flags apart from the librarian indices stored in
        // other rows, as the field's rule describes.
        rr.busy_flag = 100 + TABLE_EDITOR_OPEN;
        auto& r = rr.bindings;
        add(r, "TABLE_BUILDER", {1433, 3, 4, 5, 1468, 1448, 1449, 3, 1460, 1458, 1455, 1446, 1447});
        add(r, "TABLE_BUILDER", {1455, 1446, 1447, 1441}, L);
        add(r, "TABLE_BUILDER", {1441}, CH);
        add(r, "TABLE_BUILDER", {1442, 1084}, L);
        add(r, "TABLE_BUILDER", {1084}, CH);
        add(r, "TABLE_BUILDER", {1459, 1473, 1, 1463, 1464, 1465, 1467, 2});
    }
    {
        auto& rr = row(172, "Table Extraction Librarian", C::HiddenModeless);
        rr.busy_flag = 100 + TABLE_LIBRARIAN_OPEN;
        add(rr.bindings, "TABLE_LIBRARIAN", {4, 5, 2});
        add(rr.bindings, "TABLE_LIBRARIAN", {1438}, S);
        add(rr.bindings, "TABLE_LIBRARIAN", {1438}, D);
    }
    {
        auto& r = row(142, "Exchange Equations page", C::TabPage).bindings;
        add(r, "EXCHANGE_EDITOR", {1120}, S);
        add(r, "EXCHANGE_EDITOR", {1120}, D);
        add(r, "EXCHANGE_EDITOR", {1042, 1071, 1039, 1070, 1081});
        add(r, "SAVEFORMULA", {1074});
        add(r, "SCROLL_EXPRESSION", {1211});
        add(r, "REACTIONS_EDITOR", {1075});
    }
    row(149, "Exchange Equation Editor", C::ByUser);
    {
        auto& rr = row(166, "Exchange Equation Librarian", C::HiddenModeless);
        rr.busy_flag = LIB_EXCHANGE;
        add(rr.bindings, "EXCHANGE_LIBRARIAN", {1042, 7, 1287, 1288, 2});
        add(rr.bindings, "EXCHANGE_LIBRARIAN", {1285}, S);
        add(rr.bindings, "EXCHANGE_LIBRARIAN", {1285}, D);
    }
    {
        auto& r = row(177, "Select how to import table", C::HiddenModeless).bindings;
        add(r, "TABLE_EDITOR", {1417, 1273, 1258});
        // In the import choice, Cancel 2 goes to ADDTABLE while the other buttons go to
        // TABLE_EDITOR.
        add(r, "ADDTABLE", {2});
    }
    {
        // Stop 1114 goes to VELKASPORAPPLY, which lets it through during a run and sets
        // STOP_REQUESTED; the close box 2 goes to PROGRESS_CLOSE.
        auto& r = row(108, "progress dialog", C::ByUser).bindings;
        add(r, "VELKASPORAPPLY", {1114});
        add(r, "PROGRESS_CLOSE", {2});
    }
    // Page Setup binds only its initialise event, through the dialog's own id.
    row(136, "Velkaspor - Page Setup", C::ByUser).bindings.push_back({"SETUPFONTS", 136, I});
    // The species list has no bindings, so registering it connects and disables nothing.
    row(132, "List of species", C::ByUser);
    {
        auto& r = row(171, "Change Table Type", C::ByUser).bindings;
        r.push_back({"TABLE_CHANGE", 171, M});
        add(r, "TABLE_CHANGE", {1433, 1});
    }
    row(163, "Velkaspor Query", C::ByUser).bindings.push_back({"SETUP_YNAC", 163, M});
    {
        auto& r = row(152, "Find", C::ByUser).bindings;
        r.push_back({"SEARCH_RESULT", 152, I});
        // 30024 here is a Find dialog control; it is separate from the main dialog's 30024.
        add(r, "SEARCH_RESULT", {1400, 30024, 30030});
    }
    row(168, "Velkaspor logfile", C::ByUser).bindings.push_back({"LOG_FILE_SETUP", 168, I});
    row(179, "Chemical reaction balance analyzer", C::ByUser).bindings.push_back({"REACTION_ANALYSIS_SETUP", 179, I});
    row(180, "Chemical reaction balance analyzer help", C::ByUser).bindings.push_back({"BALANCE_HELP_SETUP", 180, I});
    row(178, "WARNING", C::ByUser).bindings.push_back({"REACTION_WARNING_SETUP", 178, I});
    return t;
}

// The routines that exist: the shell's own, and those the subsystems
// add through add_routine.
std::map<std::string, Callback, std::less<>>& routines() {
    // A function-local static is built on first use, so add_routine works even before anything
    // else touches the map; std::less<> lets find take a string_view without building a
    // std::string.
    static std::map<std::string, Callback, std::less<>> r{
        {"VELKASPORSUB", VELKASPORSUB},
        {"VELKASPORAPPLY", VELKASPORAPPLY},
        {"VELKASPORCASEFILE", VELKASPORCASEFILE},
        {"LOG_FILE_SETUP", LOG_FILE_SETUP},
        {"SETUP_YNAC", SETUP_YNAC},
        {"SETUPFONTS", SETUPFONTS},
        {"CHANGETABSUB", CHANGETABSUB},
        {"SCROLL_RESULT", SCROLL_RESULT},
        {"SEARCH_RESULT", SEARCH_RESULT},
        {"HELP_SELECT_EDITOR", HELP_SELECT_EDITOR},
        {"INIT_SELECT_EDITOR", INIT_SELECT_EDITOR},
        {"FIND_EDITOR", FIND_EDITOR},
        {"PICK_EDITOR", PICK_EDITOR},
        {"HELP", HELP},
    };
    return r;
}

bool is_list(const Dialog& d, int id) {
    const QWidget* w = d.control(id);
    // A list is recognised by its Qt class, as a list widget, tree widget or combo box; a control
    // the dialog cannot find counts as not a list.
    return w != nullptr && (w->inherits("QListWidget") || w->inherits("QTreeWidget") || w->inherits("QComboBox"));
}

// Maps a binding kind to the dialog event it waits for. Main has no single event, and
// register_callbacks never passes it here, so the Click fallback is only a default.
Event event_of(On kind) {
    switch (kind) {
        case On::Initialise: return Event::Initialise;
        case On::Click: return Event::Click;
        case On::Change: return Event::Change;
        case On::SelectionChange: return Event::SelectionChange;
        case On::DoubleClick: return Event::DoubleClick;
        case On::LoseFocus: return Event::LoseFocus;
        case On::Size: return Event::Size;
        case On::Main: break;
    }
    return Event::Click;
}

}  // namespace

const std::vector<DialogRow>& DIALOG_TABLE() {
    // Built on the first call only; C++ makes this one-time initialisation safe even if two
    // threads call at once.
    static const std::vector<DialogRow> table = build_table();
    return table;
}

const Callback* find_routine(std::string_view name) {
    // The pointer refers into the map, whose nodes stay in place as routines are added; a later
    // add_routine for the same name changes the routine it points to.
    auto it = routines().find(name);
    return it == routines().end() ? nullptr : &it->second;
}

// The name is looked up at call time, so a routine added after start-up is still found.
bool call_routine(std::string_view name, Dialog& d, int id, Event kind) {
    const Callback* routine = find_routine(name);
    if (routine == nullptr) return false;
    (*routine)(d, id, kind);
    return true;
}

// operator[] inserts a new name or overwrites the existing routine, which is how a second call for
// a name replaces the first.
void add_routine(std::string_view name, Callback routine) { routines()[std::string(name)] = std::move(routine); }

int register_callbacks(Dialog& d, const DialogRow& row) {
    // Example: row 108 has two bindings. If no subsystem has added PROGRESS_CLOSE, 1114 is bound
    // to VELKASPORAPPLY and control 2 is held disabled (unless it is a list), so the result is 1.
    int n = 0;
    for (const Binding& b : row.bindings) {
        const Callback* routine = find_routine(b.routine);
        if (routine == nullptr) {
            // A control whose routine is missing never seems to work. Lists
            // stay usable to read (their selection simply does nothing).
            if (b.control != row.id && !is_list(d, b.control)) d.hold_disabled(b.control);
            continue;
        }
        // A Main binding uses the overload without an event, leaving the dialog to pick the
        // control's main event; every other kind names its event through event_of.
        if (b.kind == On::Main) d.on(b.control, *routine);
        else d.on(b.control, event_of(b.kind), *routine);
        ++n;
    }
    return n;
}

}  // namespace velkaspor
