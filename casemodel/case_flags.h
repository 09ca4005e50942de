// The state of the case held by the desktop program: whether one is loaded,
// changed or saved, and how its reactions are to be written.
#pragma once

namespace velkaspor {

struct CaseFlags {
    bool CASE_PRESENT = false;      // a case is loaded or made
    bool CASE_MODIFIED = false;     // the case differs from its file
    bool CASE_SAVED = false;        // its file agrees with it
    bool REACTIONS_EDITED = false;  // the reactions are written from RE_LIST, not as read
    bool BALANCE_FAILED = false;    // the reaction system of the last load is not balanced
    bool CASE_LOADING = false;      // LOADCASE is running: no run, job or layout starts
};

extern CaseFlags CASE_FLAGS;

}  // namespace velkaspor
