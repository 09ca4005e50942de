// One case shown, run and saved: a case holding every kind of list, the
// ways its lists change (through the pages, as a user changes them), and
// the check that a file of the case, loaded, shows on the pages what the
// pages show now.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../runs/run_waiting.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_copy.h"
#include "casemodel/case_model_services.h"
#include "casemodel/case_writer.h"
#include "casemodel/load_case.h"
#include "editor_routes.h"
#include "jobs_fixture.h"
#include "shell/hooks.h"
#include "shell/settings_file.h"
#include "shell/shell_state.h"

namespace velkaspor::testing {

inline constexpr int FLOW_ANALYZE = 1013, FLOW_SAVE_CASE_AS = 30005, FLOW_LOAD_CASE = 30002, FLOW_EXIT = 30001;
inline constexpr int FLOW_FINAL_TIME = 1027, FLOW_COMMENT = 1079;

// A case with every kind of list the pages edit, each line with a comment,
// which the engine runs in a moment.
inline std::string every_list_case() {
    return "$Identification\n every list of a case\n"
           "$Chemical reactions\n"
           "RE1: OH + OH = H2O2 ; A=5.5E9 ! first\n"
           "RE2: H + OH = H2O ; A=7.0E9 ! second\n"
           "RE3: H + H = H2 ; A=5.0E9 ! third\n"
           "$Concentrations\nCON(OH)=1.0E-3 ! hydroxyl\nCON(H)=1.0E-3 ! atoms\n"
           "$Integration\nTEND=1.0E-3\n"
           "$Output control\nPRINTS=2\n"
           "$Irradiation\nTOTALDOSE=1.0\nNRR=1\nRADTIME=1.0E-4\nG(OH)=2.7 ! a yield\n"
           "$Symbolic constants\n#K=2.0 ! a constant\n"
           "$Exchange equations\nD(X)/DT= -1.0E-01*X ! an exchange\n"
           "$Refreshable parameters\n<KC = 2.0\n<KD = 3.0*KC\n"
           "$Isotopes\nNR1: CO60 = NI60 ; k=4.17E-9 ! cobalt\nNR2: U238 = TH234 ; k=4.9E-18 ! uranium\n"
           "ACTIVITY(CO60)=1.0E6\nGG(OH)=2.7 ! an isotope yield\n"
           "$Graphics\nPE1: OH ! hydroxyl\nDF1: \"data.csv\" ! measured\nPLOT(TIME;PE1:YLOG) ! the plot\n"
           "$Miscellaneous\nHCV(OH)=75.0 ! heat\n"
           "$End data\n";
}
inline constexpr const char* EVERY_LIST_DATA = "TIME OH\n0.0 1.0E-3\n1.0E-3 2.0E-3\n";

// What the pages of the case show: every field, check box, choice and list
// of the thirteen case pages, refreshed from the case (labels aside: they
// name files and dates; and the job's controls beside the identification).
// Blanks and letter case are left out: a line an editor built and the same
// line read from a file are shown in their own forms.
inline std::string pages_shown() {
    constexpr int IDENTIFICATION_TEXT = 1048;
    HOOKS.SHOW_PARAMETERS();
    std::string shown;
    for (int section = TAB_IDENTIFICATION; section <= TAB_ISOTOPES; ++section) {
        if (section == TAB_TEXT_OUTPUT || section == TAB_GRAPHICS_OUTPUT) continue;
        Dialog& page = DLG(PAGE_DIALOG_IDS[static_cast<size_t>(section)]);
        const DialogTemplate* t = page.dialog_template();
        if (t == nullptr) continue;
        for (const ControlTemplate& c : t->controls) {
            if (section == TAB_IDENTIFICATION && c.id != IDENTIFICATION_TEXT) continue;
            const std::string where = std::string(TAB_TITLES[static_cast<size_t>(section)]) + " " +
                                      std::to_string(c.id) + ": ";
            switch (c.kind) {
                case ControlKind::Edit:
                case ControlKind::ComboBox: shown += where + page.get_text(c.id).value_or("") + "\n"; break;
                case ControlKind::CheckBox:
                case ControlKind::RadioButton: shown += where + (page.get_flag(c.id).value_or(false) ? "on\n" : "off\n"); break;
                case ControlKind::ListBox:
                case ControlKind::ListView: {
                    const int n = page.get_int(c.id, Index::Count).value_or(0);
                    for (int k = 1; k <= n; ++k) shown += where + page.get_text(c.id, k).value_or("") + "\n";
                    break;
                }
                default: break;
            }
        }
    }
    std::erase_if(shown, [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
    for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return shown;
}

// The lines of two views of the pages that differ, each with its place:
// empty when they agree.
inline std::string pages_differ(const std::string& a, const std::string& b) {
    const std::vector<std::string> x = lines_of(a), y = lines_of(b);
    std::string out;
    for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const std::string p = i < x.size() ? x[i] : "(none)", q = i < y.size() ? y[i] : "(none)";
        if (p != q) out += "\n  " + p + "\n  " + q;
    }
    return out;
}

// TEXT holds PART, blanks aside.
inline bool holds(std::string text, std::string part) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
    std::erase_if(part, [](char c) { return c == ' ' || c == '\t'; });
    return text.find(part) != std::string::npos;
}

// The value that a line "CON(SPECIES)=..." of a save file gives the species;
// -1 without one.
inline double saved_concentration(const std::string& save_file, const std::string& species) {
    for (std::string line : lines_of(read_file(save_file))) {
        std::erase(line, ' ');
        if (line.rfind("CON(" + species + ")=", 0) == 0) return std::stod(line.substr(line.find('=') + 1));
    }
    return -1.0;
}

// The text of the internal editor (lines ended by CR LF) with its Final
// Time line made "TEND=VALUE"; false when it has no such line (a case of
// Final Time 0 is written without one).
inline bool with_final_time(std::string& text, const std::string& value) {
    const size_t start = text.find("\r\nTEND=");
    if (start == std::string::npos) return false;
    const size_t end = text.find("\r\n", start + 2);
    text.replace(start + 2, (end == std::string::npos ? text.size() : end) - start - 2, "TEND=" + value);
    return true;
}

// The program as main() starts it, with the case of every list and the
// ways to change its lists and to save it.
class OneCaseFlows : public WithEditorRoutes<Jobs> {
protected:
    std::string case_file() const { return path("every.vkc"); }
    std::string run_copy() const { return path("every.tmp"); }
    // The program started afresh on the case file FILE.
    void start_on_case(const std::string& file) {
        stop();
        std::filesystem::remove(folder / "Velkaspor.ini");
        ASSERT_TRUE(start({file}));
        reset_run_records();
        responder.boxes.clear();
    }
    // The program started afresh on the case of every list.
    void start_on_every_list() {
        write_case("data.csv", EVERY_LIST_DATA);
        start_on_case(write_case("every.vkc", every_list_case()));
    }

public:
    // Opens reaction row ROW of the Reaction System page in its editor and
    // works it with ACT.
    void in_reaction_editor(int row, const std::function<void(Dialog&)>& act) {
        constexpr int REACTION_LIST = 1012, REACTION_EDITOR = 113;
        Dialog& page = show_page(TAB_REACTIONS);
        responder.answer_dialog(REACTION_EDITOR, act);
        double_click(page, REACTION_LIST, row);
        settle();
    }

protected:
    void type_final_time(const std::string& text) {
        Dialog& integration = show_page(TAB_INTEGRATION);
        type_text(integration, FLOW_FINAL_TIME, text);
        leave(integration, FLOW_FINAL_TIME);
        show_page(TAB_IDENTIFICATION);
    }
    // Save case as onto FILE; the file's text afterwards.
    std::string save_onto(const std::string& file) {
        responder.answer_file(file);
        click(main_window(), FLOW_SAVE_CASE_AS);
        settle();
        return read_file(file);
    }
    // Analyze, to its end; true when the run succeeded.
    bool analyze() {
        click(main_window(), FLOW_ANALYZE);
        wait_for_run_end();
        settle();
        return RUN_RESULT.load() && !RUN_ERROR.load();
    }
    // What the pages show when FILE is the case: loaded aside, shown, and
    // the case as it was given back, the File menu's recent files too.
    std::string pages_of_file(const std::string& file) {
        CaseModelCopy kept = take_case_model();
        const CaseFile file_state = CASE_FILE;
        const auto recent = SETTINGS.RECENT_FILES;
        use_case_path(file);
        LOADCASE(false);
        const std::string shown = pages_shown();
        give_back_case_model(std::move(kept));
        CASE_FILE = file_state;
        SETTINGS.RECENT_FILES = recent;
        HOOKS.SHOW_PARAMETERS();
        return shown;
    }
    // What a save writes now, loaded, shows what the pages show.
    void expect_a_save_shows_the_pages(const std::string& when) {
        const std::string shown = pages_shown();
        const std::string check = path("check.vkc");
        case_model_services().GET_PARAMETERS();
        {
            std::ofstream out(check, std::ios::binary | std::ios::trunc);
            for (const std::string& line : case_file_lines(false)) out << line << "\r\n";
        }
        EXPECT_EQ(pages_differ(pages_of_file(check), shown), "") << when;
    }
};

}  // namespace velkaspor::testing
