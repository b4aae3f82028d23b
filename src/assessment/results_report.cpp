// The results table: headings, the groups of result rows, the summary rows
// and the frames with their rule.
#include "assessment/results_report.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "records/dates.h"
#include "records/history_store.h"
#include "records/result_measures.h"
#include "screen/box_drawing.h"
#include "session/session_context.h"

namespace kw {
namespace {

constexpr int RULE_ROW = 7;
constexpr int FIRST_TABLE_ROW = 8;
constexpr int TABLE_LEFT = 1;
constexpr int TABLE_RIGHT = 78;
// The frame columns between the three groups: type, date and keys above;
// overall accuracy and speed; the speed breakdown.
constexpr int OVERALL_LEFT = 38;
constexpr int BREAKDOWN_LEFT = 55;
constexpr int RESULT_ROW_COL = 5;
constexpr int SUMMARY_ROW_COL = 2;
constexpr int GROUP_LABEL_COL = 3;
constexpr int NO_DATA_COL = 6;
constexpr int LAST_TEST_SLOT = RESULT_SLOT_SESSION - 1;
constexpr int LAST_RESULT_SLOT = static_cast<int>(RESULT_SLOTS) - 1;

constexpr std::uint8_t GLYPH_RULE = 0xC4;
constexpr std::uint8_t GLYPH_RULE_LEFT = 0xC3;
constexpr std::uint8_t GLYPH_RULE_RIGHT = 0xB4;
constexpr std::uint8_t GLYPH_RULE_CROSS = 0xC5;

constexpr const char* MeasureHeadings = "     Accuracy Speed   Letter Number Symbol";

struct ClassSpeeds {
    std::uint32_t letters = 0;
    std::uint32_t numbers = 0;
    std::uint32_t symbols = 0;
};

// The overall speed takes two keystrokes a line off and the class speeds do
// not, so every class can come out faster than the whole (or, with the
// rounding, slower), which no average allows. The first class shown then
// shows the overall speed instead.
ClassSpeeds shown_class_speeds(std::uint32_t overall, ClassSpeeds speeds) {
    const std::array<std::uint32_t*, 3> classes = {&speeds.letters, &speeds.numbers,
                                                   &speeds.symbols};
    bool all_above = true;
    bool all_below = true;
    std::uint32_t* first = nullptr;
    for (std::uint32_t* speed : classes) {
        if (*speed == 0) continue;
        if (first == nullptr) first = speed;
        all_above = all_above && *speed > overall;
        all_below = all_below && *speed < overall;
    }
    if (first != nullptr && (all_above || all_below)) *first = overall;
    return speeds;
}

void write_headings(SessionContext& ctx, ResultsView::Kind kind) {
    Console& con = ctx.console;
    screen_move(con, 4, 44);
    screen_puts(con, "Overall         Speed Breakdown");
    const bool summary = kind == ResultsView::Kind::CLASS_SUMMARY;
    if (!summary) {
        screen_move(con, 5, 27);
        screen_puts(con, "Keys Above");
    }
    screen_move(con, 6, 8);
    if (summary) {
        screen_puts(con, "Name                   Date");
    } else {
        screen_printf(con, "Type         Date%6d WPM", bounded_speed_goal(ctx.record));
    }
    screen_puts(con, MeasureHeadings);
}

// Accuracy, overall speed and the breakdown; a row stops after the accuracy
// when there is no typing time to speak of.
void write_measures(Console& con, const ResultEntry& entry) {
    const ShownMeasures shown = shown_measures(entry);
    if (!shown.accuracy_shown) {
        screen_puts(con, "       ");
    } else {
        screen_printf(con, "%6u%%", shown.accuracy_pct);
    }
    if (!shown.speeds_shown) return;
    screen_printf(con, "%6u", shown.wpm);
    if (shown.letters == 0) {
        screen_puts(con, "         ");
    } else {
        screen_printf(con, "%9u", shown.letters);
    }
    if (shown.numbers == 0) {
        screen_puts(con, "       ");
    } else {
        screen_printf(con, "%7u", shown.numbers);
    }
    if (shown.symbols != 0) screen_printf(con, "%7u", shown.symbols);
}

void write_result_row(SessionContext& ctx, int row, const ResultEntry& entry) {
    Console& con = ctx.console;
    const StudentRecord& record = ctx.record;
    const int keys_above =
        entry.keys_above[static_cast<std::size_t>(speed_goal_keys_above_index(record))];
    screen_move(con, row, RESULT_ROW_COL);
    screen_printf(con, "%-14s%-8s%6d      ", entry.label.str().c_str(),
                  format_date(entry.date).c_str(), keys_above);
    write_measures(con, entry);
}

bool slot_has_data(const StudentRecord& record, int slot) {
    return slot <= LAST_RESULT_SLOT &&
           !result_is_empty(record.results[static_cast<std::size_t>(slot)]);
}

// The newest two entries of a group say whether it has any; the newest disk
// test counts for the group of tests that starts at slot 0.
bool group_has_data(const StudentRecord& record, int first) {
    return slot_has_data(record, first) || slot_has_data(record, first + 1) ||
           (first == 0 && slot_has_data(record, RESULT_SLOT_DISK));
}

void add_group_lines(std::vector<ReportLine>& lines, const StudentRecord& record,
                     std::string_view label, int first, int last) {
    if (!label.empty()) lines.push_back({ReportLine::Kind::GROUP, label, 0});
    if (!group_has_data(record, first)) {
        lines.push_back({ReportLine::Kind::NO_DATA, "* No data *", 0});
        return;
    }
    for (int slot = first; slot <= last; ++slot) {
        if (slot_has_data(record, slot)) lines.push_back({ReportLine::Kind::RESULT, {}, slot});
    }
}

// Writes lines from row on; returns the row after them.
int write_lines(SessionContext& ctx, int row, const std::vector<ReportLine>& lines) {
    Console& con = ctx.console;
    for (const ReportLine& line : lines) {
        switch (line.kind) {
            case ReportLine::Kind::GROUP:
                screen_move(con, row, GROUP_LABEL_COL);
                screen_puts(con, std::string(line.text).c_str());
                break;
            case ReportLine::Kind::NO_DATA:
                screen_move(con, row, NO_DATA_COL);
                screen_puts(con, std::string(line.text).c_str());
                break;
            case ReportLine::Kind::RESULT:
                write_result_row(ctx, row, ctx.record.results[static_cast<std::size_t>(line.slot)]);
                break;
        }
        ++row;
    }
    return row;
}

// The label a disk test of the named file was stored under: "Disk " and the
// name up to its first ".", cut to the label's length as the label was.
ResultLabel disk_test_label(std::string_view file_name) {
    ResultLabel label;
    label = "Disk " + std::string(file_name.substr(0, file_name.find('.')));
    return label;
}

// File names were once all capitals and are matched without regard to
// case, so a test taken as SAMPLE.TST is found as sample.tst.
bool same_label(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

const ResultEntry* summary_entry(const StudentRecord& record, std::string_view text) {
    if (text == SUMMARY_HISTORY) return &record.results[RESULT_SLOT_HISTORY];
    const ResultLabel wanted = disk_test_label(text);
    for (int slot = 0; slot <= LAST_TEST_SLOT; ++slot) {
        const ResultEntry& entry = record.results[static_cast<std::size_t>(slot)];
        if (same_label(entry.label.view(), wanted.view())) return &entry;
    }
    return nullptr;
}

constexpr const char* NoRecordText = "No record of the test.";

// One row per registered student, each record loaded into the current
// record in turn; returns the row after the last, or nothing when the
// history file cannot be read. The rows that say there is no record are
// added to no_record_rows.
std::optional<int> write_summary_rows(SessionContext& ctx, int row, std::string_view text,
                                      std::vector<int>& no_record_rows) {
    const auto image = open_history(ctx.files);
    if (!image) return std::nullopt;
    Console& con = ctx.console;
    for (int slot = 0; slot < MAX_STUDENTS; ++slot) {
        ctx.record = read_student_record(record_block(*image, slot), *ctx.layout);
        if (ctx.record.name.empty()) break;
        screen_move(con, row, SUMMARY_ROW_COL);
        const std::string name = ctx.record.name.str();
        if (const ResultEntry* entry = summary_entry(ctx.record, text)) {
            screen_printf(con, "%-27s%-10s", name.c_str(), format_date(entry->date).c_str());
            write_measures(con, *entry);
        } else {
            screen_printf(con, "%-27s%s", name.c_str(), NoRecordText);
            no_record_rows.push_back(row);
        }
        ++row;
    }
    ctx.record.name = INSTRUCTOR_NAME;
    return row;
}

// end_row is the row after the last row of the table.
void draw_table_frames(Console& con, int end_row) {
    draw_frame(con, {3, TABLE_LEFT, end_row + 1, TABLE_RIGHT}, false, FrameStyle::FRAME_PANEL);
    draw_frame(con, {3, OVERALL_LEFT, end_row + 1, BREAKDOWN_LEFT}, false,
               FrameStyle::FRAME_PANEL_TEE);
    screen_move(con, RULE_ROW, TABLE_LEFT);
    screen_put_char(con, GLYPH_RULE_LEFT);
    for (int col = TABLE_LEFT + 1; col < TABLE_RIGHT; ++col) {
        const bool crossing = col == OVERALL_LEFT || col == BREAKDOWN_LEFT;
        screen_put_char(con, crossing ? GLYPH_RULE_CROSS : GLYPH_RULE);
    }
    screen_put_char(con, GLYPH_RULE_RIGHT);
}

}  // namespace

std::vector<ReportLine> progress_report_lines(const StudentRecord& record) {
    std::vector<ReportLine> lines;
    add_group_lines(lines, record, "Test", 0, LAST_TEST_SLOT);
    add_group_lines(lines, record, "Lesson", RESULT_SLOT_SESSION, RESULT_SLOT_HISTORY);
    return lines;
}

ShownMeasures shown_measures(const ResultEntry& entry) {
    const ResultMeasures measures = result_measures(entry);
    ShownMeasures out;
    out.accuracy_shown = !result_is_empty(entry);
    out.accuracy_pct = measures.accuracy_pct;
    out.speeds_shown = measures.wpm != 0;
    out.wpm = measures.wpm;
    if (out.speeds_shown) {
        const ClassSpeeds shown = shown_class_speeds(
            measures.wpm, {measures.letter_wpm, measures.number_wpm, measures.symbol_wpm});
        out.letters = shown.letters;
        out.numbers = shown.numbers;
        out.symbols = shown.symbols;
    }
    return out;
}

ResultsShown show_results(SessionContext& ctx, const ResultsView& view) {
    Console& con = ctx.console;
    ctx.typing.activity.result_slot = RESULT_SLOT_SESSION;
    const SessionKeyCounts& session = ctx.typing.session;
    fill_keys_above(ctx.record, RESULT_SLOT_SESSION, session.sess_key_correct,
                    session.sess_key_errors, session.sess_key_time);
    set_normal_colours(con);
    write_headings(ctx, view.kind);
    int row = FIRST_TABLE_ROW;
    std::vector<int> no_record_rows;
    switch (view.kind) {
        case ResultsView::Kind::PROGRESS_REPORT:
            row = write_lines(ctx, row, progress_report_lines(ctx.record));
            break;
        case ResultsView::Kind::CLASS_SUMMARY: {
            const auto end_row = write_summary_rows(ctx, row, view.test_name, no_record_rows);
            if (!end_row) return {ResultsShown::End::HISTORY_UNREADABLE};
            row = *end_row;
            break;
        }
        case ResultsView::Kind::RESULT:
            assert(view.slot >= 0 && view.slot <= LAST_RESULT_SLOT);
            {
                std::vector<ReportLine> lines;
                add_group_lines(lines, ctx.record, {}, view.slot, view.slot);
                row = write_lines(ctx, row, lines);
            }
            break;
    }
    draw_table_frames(con, row);
    // The words run across the frame between the groups, which would cut
    // them; on these rows alone the frame gives way.
    for (const int no_record_row : no_record_rows) {
        screen_move(con, no_record_row, SUMMARY_ROW_COL + 27);
        screen_printf(con, "%s", NoRecordText);
    }
    if (ctx.typing.activity.test_done != 0) return {ResultsShown::End::AT_ONCE};
    return {ResultsShown::End::KEY, key_read(con)};
}

}  // namespace kw
