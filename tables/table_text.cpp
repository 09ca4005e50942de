/*
 * Rewrites table texts by swapping single characters with the local helper with and then
 * collapsing blank runs with join_blank_runs. join_blank_runs walks the right-trimmed text, so
 * trailing blanks never yield a replacement, and a run is emitted only once the next non-blank
 * character arrives.
 */
#include "tables/table_text.h"

#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"

namespace velkaspor {
namespace {

std::string with(std::string_view text, char from, char to) {
    std::string out(text);
    for (char& c : out)
        if (c == from) c = to;
    return out;
}

}  // namespace

std::string join_blank_runs(std::string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    bool in_run = false;
    for (const char c : rtrim(text)) {
        if (c == ' ') {
            in_run = true;
            continue;
        }
        if (in_run) out.push_back(replacement);
        in_run = false;
        out.push_back(c);
    }
    return out;
}

void FIX_HD(std::string& HD) {
    CAPS(HD);
    const size_t re = HD.find(" RE");
    if (re != std::string::npos) {
        // re + 2 is the index of the "E" of " RE", so the "R" stays upper case and the rest is
        // lowered: "TABLE TEMP RE12" gives "TABLE TEMP Re12".
        std::string rest = HD.substr(re + 2);
        LOWCASE(rest);
        HD = HD.substr(0, re + 2) + rest;
    }
    // HD is upper case by now, so "TABLETIME" becomes "TABLE TIME" by inserting a blank after the
    // fifth character.
    if (HD.rfind("TABLET", 0) == 0) HD.insert(5, " ");
    HD = join_blank_runs(HD, ' ');
}

void SEMISPLIT(std::string& LINE) { LINE = join_blank_runs(with(with(LINE, ';', ' '), '\t', ' '), ' '); }

std::string SEMICOLONS(std::string_view LINE) { return join_blank_runs(with(LINE, '\t', ' '), ';'); }

}  // namespace velkaspor
