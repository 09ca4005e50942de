// Message boxes and queries with their fixed titles, buttons, icons and
// default buttons; the status text; letter case; the wait cursor. The boxes
// may be called from a run's worker thread: they are shown by the interface
// thread and block the caller until answered.
#pragma once

#include "casedata/text_helpers.h"

#include <string>
#include <string_view>

#include "platform/dialog.h"

namespace velkaspor {

void ERRORS(std::string_view TEXT);
void STOP(std::string_view TEXT);
void TELL(std::string_view TEXT);
void TELL_0(std::string_view TEXT);
void WARN(std::string_view TEXT);
void WARN_0(std::string_view TEXT);
bool WARNC(std::string_view TEXT);  // true when Cancel was chosen
bool ASK_YN(std::string_view TEXT);
bool ASK_YN_0(std::string_view TEXT);
bool ASK_NY(std::string_view TEXT);
bool ASK_NY_0(std::string_view TEXT);
char ASK_YNC(std::string_view TEXT);  // 'Y', 'N' or 'C'
char ASK_NYC(std::string_view TEXT);
char ASK_YNAC(std::string_view TEXT);  // 'Y', 'A', 'N' or 'C' (the query dialog 163)
char ASK_NYAC(std::string_view TEXT);
// Callback of the query dialog: puts QUERY_TEXT in on initialisation.
void SETUP_YNAC(Dialog& DLG, int ID, Event KIND);
extern std::string QUERY_TEXT;

// Part 3 of the status bar; a blank text is reported as "Status empty".
void STATUS(std::string_view TEXT);
// The on/off state of control ID of the main dialog.
bool FLAG(int ID);

// LOWCASE (lower case of a text) lives beside CAPS in casedata/text_helpers.h.

// The wait cursor around case loading; RESTORE_CURSOR swaps back.
void STARTRUN();
void RESTORE_CURSOR();
// Time since STARTRUN, as "  5 sec", "  1 min  5 sec" or "     1 hr 2 min  5 sec".
std::string ELAPSEDTIME();
std::string elapsed_text(long seconds);
void SHOW_RUN_TIME();

}  // namespace velkaspor
