// The program started on a small case, with the data-block editors
// installed: the pages, editor dialogs and librarians are the real ones,
// worked through the dialog layer; message boxes, editor dialogs and file
// dialogs are answered by the fixture's responder.
#pragma once

#include <string>
#include <vector>

#include <QListWidget>

#include "../shell/shell_fixture.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_flags.h"
#include "editors/install.h"
#include "reactions/install.h"
#include "engine/ui_services.h"

namespace velkaspor::testing {

// Reactions give the species A, B, C, D; two of them have a start
// concentration and a primary yield.
inline const char* const EDITOR_CASE =
    "$Identification\n"
    " Editor test case\n"
    "$Symbolic constants\n"
    "#K1 = 2.0\n"
    "$Refreshable parameters\n"
    "<R1 = K1*2\n"
    "$Chemical reactions\n"
    "RE1:A+B=C;A=1.0E9\n"
    "RE2:C=D;A=1.0E3\n"
    "$Concentrations\n"
    "CON(A)=1.0E-3\n"
    "CON(B)=2.0E-3 ! two\n"
    "$Integration\n"
    "TEND=1.0E-3\n"
    "$Irradiation\n"
    "G(A)=2.6\n"
    "G(B)=<R1\n"
    "TOTALDOSE=10.0\n"
    "$End data\n";

// The pages' lists as the page refresh fills them: entry k is line k, an
// empty block shows its placeholders.
inline void fill_block_list(Dialog& page, int list_id, const FArray<std::string>& lines, int count,
                            const std::vector<std::string>& placeholders) {
    page.set_int(list_id, 0, Index::Count);
    for (int i = 1; i <= count; ++i) page.set_text(list_id, lines(i), Index::AddEntry);
    if (count == 0)
        for (const std::string& p : placeholders) page.set_text(list_id, p, Index::AddEntry);
}

inline void refill_editor_pages() {
    fill_block_list(DLG(109), 1017, CASE_ARRAYS.CONC_LINES, CASE_PARAMETERS.N_START_CONCENTRATIONS,
                    {" - no concentrations specified -"});
    fill_block_list(DLG(106), 1018, CASE_ARRAYS.GVAL_LINES, CASE_PARAMETERS.N_PRIMARY_YIELDS,
                    {"", "", "", "         - no Primary Yields specified -"});
}

inline std::vector<std::string> block(const FArray<std::string>& lines, int count) {
    std::vector<std::string> v;
    for (int i = 1; i <= count; ++i) v.push_back(lines(i));
    return v;
}

class EditorsFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        install_reaction_pages();  // the formula panes' drawing and Save Formula
        install_editors();
        HOOKS.SHOW_PARAMETERS = [this] {
            ++refreshes;
            refill_editor_pages();
        };
        RUN_ACTIVE = false;
        ASSERT_TRUE(start({write_case("editors.vkc", EDITOR_CASE)}));
        CASE_FLAGS.CASE_MODIFIED = false;
        refreshes = 0;
    }
    void TearDown() override {
        RUN_ACTIVE = false;
        ShellFixture::TearDown();
    }
    std::vector<std::string> conc() const {
        return block(CASE_ARRAYS.CONC_LINES, CASE_PARAMETERS.N_START_CONCENTRATIONS);
    }
    std::vector<std::string> gval() const { return block(CASE_ARRAYS.GVAL_LINES, CASE_PARAMETERS.N_PRIMARY_YIELDS); }
    // Selects the rows (1-based) of a list as a user would with the control key.
    static void select_rows(Dialog& d, int list_id, const std::vector<int>& rows) {
        auto* list = qobject_cast<QListWidget*>(d.control(list_id));
        list->clearSelection();
        for (int r : rows) list->item(r - 1)->setSelected(true);
    }
    bool enabled(Dialog& d, int id) const { return d.get_flag(id, Index::Enabled).value_or(false); }
    std::vector<std::string> entries(Dialog& d, int list_id) const {
        std::vector<std::string> v;
        const int n = d.get_int(list_id, Index::Count).value_or(0);
        for (int k = 1; k <= n; ++k) v.push_back(d.get_text(list_id, k).value_or(""));
        return v;
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> v;
        for (const auto& b : responder.boxes)
            if (b.title == "Velkaspor Warning") v.push_back(b.text);
        return v;
    }

    int refreshes = 0;
};

}  // namespace velkaspor::testing
