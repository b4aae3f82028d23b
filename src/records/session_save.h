// Saving a session into the history file as the file is at that moment:
// the record the student had at sign-in is kept beside the one in memory,
// so that only what this session changed (the counts typed, the tests
// taken, settings, lesson progress, top scores and the seed) is applied to
// the record and settings block on file, in the slot that holds the student
// then. history_store.h holds the file's other operations.
#pragma once

#include <cstdint>

#include "platform/files.h"
#include "records/history_file.h"
#include "records/history_header.h"
#include "records/history_store.h"
#include "records/results_table.h"
#include "records/student_record.h"

namespace kw {

// What a session has done, against what it started from.
struct SessionSave {
    StudentRecord before;       // as read at sign-in (a new student's: the blank record taken)
    bool on_file = false;       // before is a registered student's record
    int slot_hint = -1;         // where the student was, or the free slot taken at sign-in
    StudentRecord now;          // the record in memory
    SessionKeyCounts session;   // counts typed and not saved yet
    ResultOrigins result_origins = UNCHANGED_RESULTS;
    std::int32_t date = 0;      // the session's day number
    std::int32_t tenths = 0;    // practice time to add, tenths of an hour
    HistoryHeader header_before;  // the settings block as read at start
    HistoryHeader header_now;
};

// What a save put in the file; slot -1 when nothing was saved.
struct SavedSession {
    WriteResult written;
    int slot = -1;
    StudentRecord record;
    HistoryHeader header;
};

// The record to write over on_file (the student's record as the file holds
// it now, or what was known of them when they are not in the file).
StudentRecord apply_session(const StudentRecord& on_file, const SessionSave& save);
// The settings block to write over on_file: the instructor password stays
// as on file, and the top scores this session won are entered into the
// tables as they are now.
HistoryHeader apply_header(const HistoryHeader& on_file, const HistoryHeader& before,
                           const HistoryHeader& now);
// Enters an entry where a top score goes: below the entries of equal or
// higher score; the last entry drops out. An entry below all five, or of
// no name, is not entered; true when it was.
bool enter_top_score(TopScoreTable& table, const TopScoreEntry& entry);

// Reads the file, finds the student (or, for one not in it, the next free
// slot), applies the session and saves. Refused with the reason when the
// class has filled up meanwhile or the student's name now belongs to
// another student; the session then stays as it was for another try. The
// records in save and the one returned are numbered by the layout.
SavedSession save_session_changes(Files& files, const SessionSave& save, const Layout& layout);

}  // namespace kw
