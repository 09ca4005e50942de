// Scripted responder: in tests, modal dialogs, message boxes, file dialogs
// and the printer dialog are answered by a script instead of a person, and
// every request is recorded. Install one on the stack:
//
//   Responder r;
//   r.answer_box(ANSWER_NO);                        // next message box: No
//   r.answer_dialog(163, [](Dialog& d) { click(d, 7); });
//   ... code under test ...
//   EXPECT_EQ(r.boxes.at(0).title, "Velkaspor Query");
//
// A request that the script does not cover is answered as a person pressing
// Enter (message box: its default button), closing it (modal dialog: 2) or
// cancelling it (file and printer dialogs).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace velkaspor {

class Dialog;

struct FileRequest {
    bool save = false;
    std::string title, filter, start, default_extension;
};

class Responder {
public:
    Responder();
    ~Responder();
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;

    // The next message box is answered with button `id` (ANSWER_...).
    void answer_box(int id) { box_answers_.push_back(id); }
    // The next message box is answered with Enter (its default button).
    void press_enter() { box_answers_.push_back(ENTER); }
    // The next message box is closed with its close box.
    void close_box() { box_answers_.push_back(CLOSE); }
    // The next modal run of dialog `dialog_id` calls `act`, which works the
    // dialog through the test driver; a dialog not ended by then is closed.
    void answer_dialog(int dialog_id, std::function<void(Dialog&)> act);
    // The next file dialog returns `path` (empty: cancelled).
    void answer_file(std::string path) { file_answers_.push_back(std::move(path)); }
    // The next printer dialog prints into the PDF file `path` (empty: cancelled).
    void answer_printer(std::string path) { printer_answers_.push_back(std::move(path)); }
    // The next printer dialog prints into the PDF file it proposes.
    void print_to_proposed_file() { printer_answers_.push_back(PROPOSED_FILE); }

    // Called with each message box as it comes up, to look at the program
    // the user sees behind it.
    std::function<void(const BoxRequest&)> look_at_boxes;
    // Called with each file dialog as it comes up, before it is answered:
    // an answer given in it (answer_file) answers this dialog.
    std::function<void(const FileRequest&)> look_at_files;

    // What was asked, in order.
    std::vector<BoxRequest> boxes;
    std::vector<int> dialogs;
    std::vector<FileRequest> files;
    int printer_requests = 0;
    std::vector<std::string> printer_proposals;  // the PDF file each printer dialog proposed

    // Used by the layer.
    int on_box(const BoxRequest& request);
    void on_dialog(Dialog& dialog);
    std::string on_file(const FileRequest& request);
    std::string on_printer(const std::string& proposed_file);

    static Responder* current();

private:
    static constexpr int ENTER = -1;
    static constexpr int CLOSE = -2;
    static constexpr const char* PROPOSED_FILE = "\x01proposed";
    std::deque<int> box_answers_;
    std::deque<std::pair<int, std::function<void(Dialog&)>>> dialog_answers_;
    std::deque<std::string> file_answers_;
    std::deque<std::string> printer_answers_;
    Responder* previous_ = nullptr;
};

}  // namespace velkaspor
