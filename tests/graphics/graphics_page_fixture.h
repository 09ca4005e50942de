// The desktop with the Graphics Setup page's editors, started on a case of
// the test's own; the page, its lists and the dialogs are the real ones.
#pragma once

#include <string>
#include <vector>

#include <QListWidget>

#include "graphics/install_pages.h"
#include "reactions/install.h"
#include "shell/shell_fixture.h"

namespace velkaspor::testing {

class GraphicsPageFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        install_reaction_pages();  // the formula pane's drawing and Save Formula
        install_graphics_pages();
    }
    // Starts the program on a case whose graphics block is GRAPHICS.
    void start_with(const std::string& graphics) {
        const std::string path = write_case("case.vkc",
                                            "$Chemical reactions\nRE1: A = B ; A=1\n$Concentrations\nCON(A)=1\n"
                                            "$Integration\nTEND=10\n$Graphics\n" + graphics + "$End data\n");
        ASSERT_TRUE(start({path}));
    }
    static Dialog& page() { return DLG(143); }
    static std::vector<std::string> entries(int list) {
        std::vector<std::string> e;
        const int n = page().get_int(list, Index::Count).value_or(0);
        for (int i = 1; i <= n; ++i) e.push_back(page().get_text(list, i).value_or("?"));
        return e;
    }
    // Selects ROWS of an extended-selection list, as with Ctrl+click.
    static void select_rows(int list, const std::vector<int>& rows) {
        auto* w = qobject_cast<QListWidget*>(page().control(list));
        w->clearSelection();
        for (int r : rows) w->item(r - 1)->setSelected(true);
    }
    std::vector<std::string> box_texts(const std::string& title) const {
        std::vector<std::string> texts;
        for (const BoxRequest& box : responder.boxes)
            if (box.title == title) texts.push_back(box.text);
        return texts;
    }
};

}  // namespace velkaspor::testing
