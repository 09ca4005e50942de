// The blocks of a case file, each written by one function in file order.
#pragma once

#include <string>
#include <vector>

#include "casedata/farray.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casemodel/case_writer.h"
#include "casemodel/line_comments.h"

namespace velkaspor {

// Writes lines under a pending block header: the header and the block's
// kept comments go out before the first line of the block. A block without
// lines is left out, unless it has comments: they are the user's text and
// must come back with the case.
// Entry I of a list, or an empty entry when the list does not reach it:
// the counts of a case edited by hand may run ahead of its lists, and a
// save must not fail on that.
template <class T>
T held(const FArray<T>& list, int i) {
    return list.in_range(i) ? list(i) : T{};
}

class BlockWriter {
public:
    BlockWriter(std::vector<std::string>& out, bool tell) : out_(out), tell_(tell) {}
    void begin(const std::string& header) {
        finish();
        pending_ = header;
    }
    void flush() { MOD_HEADER(out_, pending_); }
    // Ends the pending block: written now when only its comments are left.
    void finish() {
        if (has_kept_comments(pending_)) flush();
        pending_.clear();
    }
    void line(const std::string& text) {
        flush();
        raw_line(text);
    }
    // A line the writer makes of a value, with the comment its line had
    // when it was read (kept under KEY).
    void line(const std::string& key, const std::string& text) { line(with_kept_comment(key, text, tell_)); }
    // A line outside the blocks' frame (the identification, the file's
    // start and end). No line is written longer than the reader takes: one
    // the writer's form makes longer than its line in the file (blanks
    // around "=" or "!") is cut at its last whole character, and the check
    // after the load has named what it loses.
    void raw_line(const std::string& text) { out_.push_back(cut_line(text)); }
    // The user is told of what the save changes.
    bool tells() const { return tell_; }

private:
    std::vector<std::string>& out_;
    bool tell_;
    std::string pending_;
};

void write_identification(BlockWriter& w);
void write_reactions(BlockWriter& w);
void write_concentrations(BlockWriter& w);
void write_integration(BlockWriter& w);
void write_output_control(BlockWriter& w);
void write_irradiation(BlockWriter& w);
void write_symbolic_constants(BlockWriter& w);
void write_exchange_equations(BlockWriter& w);
void write_refreshables(BlockWriter& w);
void write_isotopes(BlockWriter& w);
void write_graphics(BlockWriter& w);
void write_miscellaneous(BlockWriter& w);
// The MAXPLOTSTEPS line of the graphics block.
void write_graphics_settings(BlockWriter& w);
void write_tables(BlockWriter& w);

}  // namespace velkaspor
