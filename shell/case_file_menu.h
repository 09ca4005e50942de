// The File menu's case commands: a new case, loading a case (or a job)
// through the open dialog or from the recent files, saving the case under a
// chosen name; and the "save the case first?" question of every command that
// leaves the present case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"

namespace velkaspor {

// Callback of the main dialog's case commands: 30022 New case, 30002 Load
// case, 30005 Save case as, 30009 to 30016 recent files 1 to 8. Acts on a
// click only, never while a run is active or ending. Save case as of a case
// whose save drops what the reader left out (what_a_save_drops) asks first,
// naming it, with No as the default; after a save every job step whose case
// file was written takes the case's duration.
void VELKASPORCASEFILE(Dialog& DLG, int ID, Event KIND);

// First takes the fields of the page in front into the case
// (page_fields_taken); a field it refuses is told of by the page and keeps
// the case's value, but never ends the command: the user is leaving the
// case. Then asks "Do you want to save the case file <path><ENDING>" when the present
// case holds edits that no file of the user's holds (changed, or saved only
// in the run copy of an analysis; <path> is then the user's file); Yes runs
// Save case as (SAVE_CASE_AFTER_YES) for DLG. True when the caller may go
// on: nothing to ask, No, or Yes with the case saved. False on
// Cancel and when the save was cancelled or failed: the edits stay, and so
// must the case.
bool SAVE_CASE_FIRST(Dialog& DLG, std::string_view ENDING);

// ITEMS for a box, the first eight of them joined by SEPARATOR, then how
// many more there are ("a, b and 3 more").
std::string listed_for_a_box(const std::vector<std::string>& items, std::string_view separator);

// What a save of the present case would leave out of its file: the parts
// the reader could not use, as a line for a question ("\rSaving it drops
// what could not be read: ..."); empty when nothing.
std::string what_a_save_drops();

// Asks QUESTION ("Do you want to save the case file ...?") with what a save
// would drop (what_a_save_drops): 'Y', 'N' or 'C'. Where a save would drop
// something of the user's file, No is the default, so that only a
// deliberate Yes writes the file without it.
char ASK_SAVE_CASE(const std::string& QUESTION);

// Save case as (HOOKS.VELKASPORCASEFILE, 30005) for DLG after a Yes to
// ASK_SAVE_CASE: that question named what the save drops, so Save case as
// does not ask it again, as it does when started by itself. True when the
// case is saved now.
bool SAVE_CASE_AFTER_YES(Dialog& DLG);

// After a load that was refused outright (the empty case is shown): the
// case is "Untitled", never named after the refused file, which a save
// would otherwise write over, and there is nothing to save until it is
// edited. A case the reader kept after its error summary keeps its file's
// name.
void untitled_after_refusal();

// What became of the case at reload_changed_case: its file loaded; or the
// case kept as it was, marked changed, since its file does not load as it
// is (REFUSED: spoiled, or taken by the reader only with corrections; the
// log lists why) or can no longer be read (GONE, which nothing has told yet).
enum class Reload { LOADED, REFUSED, GONE };

// Loads the case file again after another program changed it (the case
// holds no edit of its own, or the user said Yes to losing them): the
// status and the log say so.
Reload reload_changed_case();

// Marks the case changed, as the only copy of it left: its file is gone,
// or no longer holds it and cannot be loaded.
void keep_case_its_file_lost();

// Why FILE, which the case was read from, no longer gives that case back,
// for a box: moved away, or changed since into a file that does not load
// as it is (read aside, nothing shown). Empty while it does: unchanged, or
// changed into a case that loads, which may be read again in its place.
std::string why_case_file_lost(const std::string& file);

// What a case or job loaded in place of another finds: the Text Output page
// without the text of the case before, no graph data of its run, no status
// message of its run.
void clear_case_views();

}  // namespace velkaspor
