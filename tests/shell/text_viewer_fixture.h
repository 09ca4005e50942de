// The shell started with a text file to show on the Text Output page, and
// what the page shows.
#pragma once

#include <QPlainTextEdit>
#include <QTextBlock>

#include "shell/text_viewer.h"
#include "shell_fixture.h"

namespace velkaspor::testing {

class TextViewerFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RESULT_VIEW = ResultView{};
    }
    // Start-up with nothing but the first-start word on the default case.
    bool start(std::vector<std::string> arguments = {}) {
        const bool started = ShellFixture::start(std::move(arguments));
        responder.boxes.clear();
        return started;
    }
    Dialog& page() { return DLG(TEXT_OUTPUT_PAGE); }
    QPlainTextEdit& field() { return *qobject_cast<QPlainTextEdit*>(page().control(REPORT_FIELD)); }
    // The lines placed in the field.
    std::vector<std::string> shown() { return lines_of(page().get_text(REPORT_FIELD).value_or("")); }
    std::string selected() { return field().textCursor().selectedText().toStdString(); }
    int position() { return page().get_int(REPORT_SCROLL_BAR).value_or(0); }
    int selected_tab() { return DLG(101).get_int(1011).value_or(0); }
    // A file of lines "line 1" ... "line n" (each line's own number in it).
    std::string numbered_file(const std::string& name, int n, const std::string& first = "") {
        std::string text = first;
        for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\n";
        return write_case(name, text);
    }
};

}  // namespace velkaspor::testing
