// The program started on the default case with the runs installed, and small
// job step cases written into the test's folder.
#pragma once

#include <string>

#include "../shell/shell_fixture.h"
#include "casemodel/case_flags.h"
#include "runs/install.h"
#include "runs/job_model.h"
#include "shell/callback_table.h"
#include "shell/windows.h"

namespace velkaspor::testing {

struct StepCase {
    std::string species = "A+B=C";   // the reaction: its species are the case's
    double tend = 100.0;
    bool save = true;
    std::string plot_expression = "PE1: A";
    std::string plot_command = "PLOT(PE1)";
};

class JobFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        install_runs();
        ASSERT_TRUE(start());
        responder.boxes.clear();
    }
    std::string step_case(const std::string& name, const StepCase& c = {}) const {
        std::string text = "$Identification\n step case " + name + "\n$Chemical reactions\nRE1:" + c.species +
                           ";A=1.0\n$Concentrations\nCON(A)=1.0E-3\n$Integration\nTEND=" + std::to_string(c.tend) +
                           "\n$Output control\nPRINTS=2\n" + (c.save ? "SAVE\n" : "") + "$Graphics\n";
        if (!c.plot_expression.empty()) text += c.plot_expression + "\n";
        if (!c.plot_command.empty()) text += c.plot_command + "\n";
        return write_case(name, text + "$End data\n");
    }
    Dialog& page() { return DLG(154); }
    // New Job with PATH chosen as the first step.
    void new_job(const std::string& path) {
        responder.answer_file(path);
        click(DLG(101), 1046);
    }
    void add_step(const std::string& path) {
        responder.answer_file(path);
        click(page(), 1056);
    }
    // Selects the row of step K (list entry K + 1).
    void select_step(int k) { choose(page(), 1479, k + 1); }
    std::string row(int k) { return page().get_text(1479, k + 1).value_or("?"); }
    int rows() { return page().get_int(1479, Index::Count).value_or(-1); }
    bool enabled(int id) { return page().get_flag(id, Index::Enabled).value_or(false); }
    std::string last_box() { return responder.boxes.empty() ? "" : responder.boxes.back().text; }
};

}  // namespace velkaspor::testing
