// Applying a session to the record and settings block as the file holds
// them, and finding the slot it belongs in.
#include "records/session_save.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "base/measures.h"

namespace kw {
namespace {

// A value this session changed goes in; one it left alone stays as the
// file has it, whatever another program made of it meanwhile.
template <typename T>
void take_changed(T& out, const T& before, const T& now) {
    // With 30 before and 30 now, a file that says 40 keeps its 40; with 50 now, the file gets 50.
    if (!(now == before)) out = now;
}

template <typename T, std::size_t N>
void take_changed_each(std::array<T, N>& out, const std::array<T, N>& before,
                       const std::array<T, N>& now) {
    // Elements are compared one by one, so a change to one key's weight does not carry the other
    // keys' old weights over the file's.
    for (std::size_t i = 0; i < N; ++i) take_changed(out[i], before[i], now[i]);
}

bool same_name(const StudentName& a, const StudentName& b) { return a.view() == b.view(); }

// The entries of now that before does not hold, best first: what this
// session entered into the table.
std::vector<TopScoreEntry> entered_since(const TopScoreTable& before, const TopScoreTable& now) {
    // Each old entry is struck off once matched, so duplicates are counted properly: one equal
    // entry before and two now give one newly entered.
    std::vector<TopScoreEntry> left(before.begin(), before.end());
    std::vector<TopScoreEntry> entered;
    for (const TopScoreEntry& entry : now) {
        if (entry.name.empty()) continue;
        const auto found = std::find(left.begin(), left.end(), entry);
        if (found != left.end()) {
            left.erase(found);
        } else {
            entered.push_back(entry);
        }
    }
    return entered;
}

WriteResult refused(const std::string& why) { return {WriteStatus::FAILED, why}; }

struct SlotChoice {
    int slot = -1;
    bool on_file = false;  // the slot holds the student; else it is the next free one
    WriteResult refusal;
};

// Picks the slot to write or gives a refusal, changing nothing in the image. A refusal left at its
// default means the choice stands.
SlotChoice choose_slot(const HistoryImage& image, const SessionSave& save) {
    SlotChoice choice;
    if (save.now.name.empty()) {
        choice.refusal = unnamed_refused();
        return choice;
    }
    StudentNames names;
    const int count = count_students_in(image, &names);
    if (save.on_file) {
        // The search goes by the identity from before the session, since the name may have been
        // changed during it. A student no longer found is treated like a new one, needing a name
        // not in use and a free slot.
        if (const auto slot = find_student(image, identity_of(save.before), save.slot_hint)) {
            choice.slot = *slot;
            choice.on_file = true;
        }
    }
    // A name is checked only where it is new to the file: one the file
    // already gave this student stays theirs.
    const std::string name = save.now.name.str();
    const bool new_name = !choice.on_file || !same_name(save.now.name, save.before.name);
    for (int slot = 0; new_name && slot < count; ++slot) {
        // The student's own slot is passed over, so only the names of others can clash.
        if (slot != choice.slot && names[static_cast<std::size_t>(slot)] == name) {
            choice.refusal = refused("Another student named " + name +
                                     " has been registered meanwhile, so nothing was saved.");
            return choice;
        }
    }
    // This comes before the check for room, because a student already on file needs no new slot
    // even when all are taken.
    if (choice.on_file) return choice;
    if (count >= MAX_STUDENTS) {
        choice.refusal = refused("Eight students are registered now, so there is no room for " +
                                 name + " and nothing was saved.");
        return choice;
    }
    // Students fill the slots from 0 without gaps, so the count is also the number of the next
    // free slot.
    choice.slot = count;
    return choice;
}

}  // namespace

// Starts from the file's record and lays this session's changes over it. Per-key history, the
// lesson total and practice time are not copied from now but added to the file's values, so that
// what another program saved meanwhile is kept.
StudentRecord apply_session(const StudentRecord& on_file, const SessionSave& save) {
    const StudentRecord& before = save.before;
    const StudentRecord& now = save.now;
    StudentRecord out = on_file;
    if (!same_name(now.name, before.name)) out.name = now.name;
    take_changed(out.first_date, before.first_date, now.first_date);
    out.rand_seed = now.rand_seed;
    take_changed(out.password, before.password, now.password);
    take_changed(out.sound_on, before.sound_on, now.sound_on);
    take_changed(out.letter_level, before.letter_level, now.letter_level);
    take_changed(out.key_level, before.key_level, now.key_level);
    take_changed(out.new_key, before.new_key, now.new_key);
    take_changed(out.mastery_wpm, before.mastery_wpm, now.mastery_wpm);
    take_changed(out.start_level, before.start_level, now.start_level);
    take_changed(out.drills_per_lesson, before.drills_per_lesson, now.drills_per_lesson);
    take_changed(out.practice_goal, before.practice_goal, now.practice_goal);
    take_changed(out.speed_goal, before.speed_goal, now.speed_goal);
    take_changed(out.caps_pending, before.caps_pending, now.caps_pending);
    take_changed(out.caps_on, before.caps_on, now.caps_on);
    take_changed_each(out.key_weight, before.key_weight, now.key_weight);
    // The tests of this session go in front of the file's own entries,
    // which move on as the record's entries moved in memory.
    for (std::size_t slot = 0; slot < save.result_origins.size(); ++slot) {
        const int from = save.result_origins[slot];
        // The file's entries are read from on_file because out is being overwritten in the same
        // loop. After one test put in slot 0 the origins begin -1, 0, 1, 2: slot 1 must get the
        // file's slot 0, which in out already holds the new test.
        out.results[slot] = from == NEW_RESULT ? now.results[slot]
                                               : on_file.results[static_cast<std::size_t>(from)];
    }
    // merge_session adds this slot to the history in slot 9 and then clears it, so it must be
    // filled before that call.
    out.results[RESULT_SLOT_SESSION] = now.results[RESULT_SLOT_SESSION];
    out.practice_tenths = add_saturating(on_file.practice_tenths, save.tenths);
    // merge_session clears the counters it is given, so it gets a copy and save stays as it was.
    SessionKeyCounts session = save.session;
    merge_session(out, session, save.date);
    return out;
}

// The table is kept best first. An equal score does not displace an entry: 70 entered into 90, 70,
// 50 goes below the first 70 and pushes out the 50. Returns false when the entry has no name or
// beats no score in the table.
bool enter_top_score(TopScoreTable& table, const TopScoreEntry& entry) {
    if (entry.name.empty()) return false;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].score < entry.score) {
            // Moves from the end upwards, so that each entry is copied before its place is
            // overwritten.
            for (std::size_t j = table.size() - 1; j > i; --j) table[j] = table[j - 1];
            table[i] = entry;
            return true;
        }
    }
    return false;
}

HistoryHeader apply_header(const HistoryHeader& on_file, const HistoryHeader& before,
                           const HistoryHeader& now) {
    HistoryHeader out = on_file;
    for (std::size_t t = 0; t < TOP_SCORE_TABLES; ++t) {
        // Each table is settled on its own. One this session left alone stays as the file has it,
        // and one only this session changed is taken whole. Where both changed, the session's new
        // entries are entered into the file's table by score.
        if (now.top_scores[t] == before.top_scores[t]) continue;
        if (on_file.top_scores[t] == before.top_scores[t]) {
            out.top_scores[t] = now.top_scores[t];
            continue;
        }
        for (const TopScoreEntry& entry : entered_since(before.top_scores[t], now.top_scores[t]))
            enter_top_score(out.top_scores[t], entry);
    }
    return out;
}

SavedSession save_session_changes(Files& files, const SessionSave& save, const Layout& layout) {
    // Slot, record and header are kept outside the edit and handed over only once the write has
    // succeeded, so after a failure the caller does not get a record that never reached the file.
    SavedSession saved;
    int slot = -1;
    StudentRecord record;
    HistoryHeader header;
    saved.written = edit_history(files, [&](HistoryImage& image) {
        const SlotChoice choice = choose_slot(image, save);
        if (!choice.refusal.ok()) return choice.refusal;
        slot = choice.slot;
        // A student new to the file has no record there, so the record from before the session
        // serves as the base and the same steps apply to it.
        record = apply_session(
            choice.on_file ? read_student_record(record_block(image, slot), layout) : save.before,
            save);
        // The header is read from the image being edited, not taken from header_before, so that
        // scores entered by others since sign-in are seen.
        header = apply_header(read_history_header(header_block(image)), save.header_before,
                              save.header_now);
        write_student_record(record, record_block(image, slot), layout);
        write_history_header(header, header_block(image));
        return WriteResult{};
    });
    if (saved.written.ok()) {
        saved.slot = slot;
        saved.record = record;
        saved.header = header;
    }
    return saved;
}

}  // namespace kw
