// Lists addressed by the item's own number: slot n holds item n and a blank
// slot is a free number. The reader builds them from the reaction,
// plot-expression and data-file lines; the editors change them; the writer
// writes the plot expressions and data files (and the reactions once they
// have been edited) from them. They outlive the release of the case data.
#pragma once

#include <string>
#include <vector>

#include "casedata/farray.h"

namespace velkaspor {

struct SlotLists {
    FArray<std::string> RE_LIST;      // "Re12:..." or "!Re12:..." (disabled)
    FArray<std::string> PE_LIST;      // "PE3:..." or "!PE3:..." (disabled)
    FArray<std::string> DF_LABELS;    // "DF2:path"; blank = free slot
    FArray<std::string> DF_FILES;     // the path of the file
    FArray<std::string> DF_COMMENTS;  // the comment after "!"
    FArray<std::string> DF_HEADERS;   // the file's header line, blank when none
    FArray<int> DF_NROWS;             // rows of numbers in the file
    FArray<int> DF_NCOLS;             // numeric columns in the file
    int RE_LIST_CAPACITY = 0;
    int PE_LIST_CAPACITY = 0;
    int DF_LIST_CAPACITY = 0;
    // The free numbers of the reaction list, built by the command that needs
    // them and released when it ends; N_FREE_NUMBERS counts the free-number
    // list built last, of whichever kind.
    FArray<int> FREE_NUMBERS;
    int N_FREE_NUMBERS = 0;
};

extern SlotLists SLOT_LISTS;

// The data files of the case at FROM_CASE named as the case at TO_CASE in
// another folder names them: beside it "./name", elsewhere by their full
// path. In the same folder the names stay as they are.
void rebase_data_files(const std::string& from_case, const std::string& to_case);
// The data files the case names, as a run of it saved at CASE_PATH reads
// them: a relative name from that case's folder.
std::vector<std::string> data_file_paths(const std::string& case_path);

// True when some slot 1 to CAPACITY of LIST is labelled ITEM, "PE3" or
// "DF2" (the slot begins with it and ":", in any letter case), so that "DF1"
// does not find "DF12".
bool names_item(const FArray<std::string>& list, int capacity, const std::string& item);

// FREE becomes CAPACITY integers: the numbers of the blank slots of LIST in
// ascending order, then zeros; N_FREE_NUMBERS counts them.
void build_free_numbers(const FArray<std::string>& list, int capacity, FArray<int>& free);
// Makes LIST hold NEWCAP slots: slots 1 to CAPACITY keep their lines, the
// ones after them are blank; CAPACITY becomes NEWCAP. A list never shrinks.
void reallocate_slots(FArray<std::string>& list, int& capacity, int newcap);
// The capacity a full list grows to: twice its own, at least 1.
int doubled_capacity(int capacity);
// The number of non-blank slots among 1 to N: the row of item N in a list
// box that shows the used slots in order.
int used_slots_up_to(const FArray<std::string>& list, int capacity, int n);

// The reaction lines of the case as it stands, as the case writer writes
// them: from RE_LIST once the reactions were edited, else as read; blank
// slots left out, disabled lines ("!Re1:...") kept.
std::vector<std::string> case_reaction_lines();
// After a save: the reaction lines written become the case's own, as a
// load of the file would read them, and the list is no longer "edited".
// Without it the next save, or a run's copy, would write the lines as they
// were read before the edits.
void keep_written_reactions();

}  // namespace velkaspor
