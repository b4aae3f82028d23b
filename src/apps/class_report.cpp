// The class report's page: the overview, the class key grid and each
// student's section, with the charts drawn as inline SVG. The figures come
// from the same code as the export, the progress report and the lesson
// summary, so that the page, the CSV and the screens agree. The records are
// numbered as the history file keeps them, by QWERTY's order; which keys a
// student has learnt, and the order they are listed in, are the class's
// layout's.
#include "apps/class_report.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <type_traits>

#include "apps/class_export.h"
#include "assessment/results_report.h"
#include "base/key_order.h"
#include "lessons/lesson_summary.h"
#include "records/csv_rows.h"
#include "records/dates.h"
#include "typing/key_stats.h"

namespace kw {
namespace {

// Builds the report as one HTML string with its styles and SVG charts inline. class_report_html
// first sorts the log's rows into one StudentLog per student, held at the same index as the
// student's record, and takes the log's newest day as the end of the practice weeks. The class
// table, the key grid and the student sections are then appended in that order. Grid and keyboard
// picture both get their colours and figures from key_shade, so a key looks alike in the two.
// Names and labels from the records pass through esc, while ready-made entities such as the dashes
// must not.
constexpr const char* MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Five steps of speed against the goal, from far below it to reaching it:
// a sequential palette (dark to light) that keeps its order in grey and for
// readers who do not tell red from green. The figures are written in the
// cells as well.
struct SpeedStep {
    const char* fill;
    // The text colour that stays legible on fill: white on the three dark steps, black on the two
    // light ones.
    const char* ink;
    const char* words;
};
// speed_step's result is the index here, so the order and the count of five belong together with
// its cap of 4. practice_cell also borrows steps 4 and 1 for weeks that met the goal and weeks
// that did not.
constexpr SpeedStep SpeedSteps[] = {
    {"#440154", "#ffffff", "under a quarter of the goal"},
    {"#3b528b", "#ffffff", "a quarter to half"},
    {"#21918c", "#ffffff", "half to three quarters"},
    {"#5ec962", "#000000", "three quarters to the goal"},
    {"#fde725", "#000000", "the goal or faster"},
};
// White for a learnt key without a speed, kept apart from the grey of a key not learnt yet.
constexpr const char* UntypedFill = "#ffffff";
constexpr const char* UnlearntFill = "#e6e6e6";
constexpr const char* UnlearntInk = "#8c8c8c";

// Both kinds of quote are replaced too, so the result fits inside an attribute as well as between
// tags. Text that already holds an entity must not come through here: its ampersand would be
// escaped again and the entity shown as letters.
std::string esc(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// Rounds to the given number of decimals, so 6.8 with one decimal gives "6.8" and with none "7".
// The decimal mark follows the C locale, and SVG coordinates need a point.
std::string num(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Any whole number, whatever its type's width on the machine.
template <typename Int>
    requires std::is_integral_v<Int>
std::string num(Int value) {
    return std::to_string(value);
}

// "21 Dec 2026", or without the year.
std::string day_text(std::int32_t daynum, bool with_year) {
    const Date d = daynum_to_dmy(daynum);
    // Turns month 1 to 12 into index 0 to 11: 1 gives 12 % 12 = 0, Jan, and 12 gives 23 % 12 = 11,
    // Dec. A month of 0 would still land inside the table.
    std::string out = std::to_string(d.day) + " " + MonthNames[(d.month + 11) % 12];
    if (with_year) out += " " + std::to_string(d.year);
    return out;
}

int speed_step(std::uint32_t wpm, int goal) {
    // Whole quarters of the goal, rounded down. With a goal of 40, 30 WPM gives 120 / 40 = 3, 39
    // WPM still 3, and 40 WPM 4; 100 WPM gives 10, which the next line caps at 4. The max keeps a
    // goal of 0 from dividing by zero.
    const long quarters = static_cast<long>(wpm) * 4 / std::max(goal, 1);
    return static_cast<int>(std::min<long>(quarters, 4));
}

// An empty field becomes no value rather than 0, so that a session without a speed is not drawn as
// one at 0 WPM. std::stol throws on text that does not begin with a number, so the rows must have
// been checked before they get here.
std::optional<long> field_number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return std::stol(text);
}

// One row of the log that belongs to a student, as the charts use it.
struct Point {
    std::int32_t day = 0;
    bool test = false;
    std::string label;
    // Empty when the log's field is empty; such a point counts as a session but is passed over by
    // the timeline and by the first and latest speeds.
    std::optional<long> wpm;
    std::optional<long> accuracy;
    // Feeds weekly_hours; 0 when the log's field is empty.
    double minutes = 0;
};

struct StudentLog {
    std::vector<Point> sessions;  // in the order saved
    // Kept apart from the sessions, so that tests do not enter the session count, the hours per
    // week or the first and latest speeds.
    std::vector<Point> tests;
};

// A student is the same one in the log when both the name (as the log
// writes it) and the day of registration match, so that a student removed
// and registered again under the same name starts a timeline of their own.
StudentLog log_of(const StudentRecord& record, const SessionLog& log) {
    // Put through the same conversion as the exported names before comparing; a plain comparison
    // could miss a name that the conversion changes.
    const std::string name = spreadsheet_text(record.name.view());
    const std::string registered = iso_date(record.first_date);
    StudentLog out;
    for (const LogRow& row : log.rows) {
        if (row[LOG_NAME] != name || row[LOG_REGISTERED] != registered) continue;
        const bool session = row[LOG_EVENT] == LOG_EVENT_SESSION;
        // Rows of any other event are passed over, so p.test below can be taken simply as the
        // opposite of session.
        if (!session && row[LOG_EVENT] != LOG_EVENT_TEST) continue;
        Point p;
        p.day = iso_daynum(row[LOG_DATE]);
        p.test = !session;
        p.label = row[LOG_LABEL];
        p.wpm = field_number(row[LOG_WPM]);
        p.accuracy = field_number(row[LOG_ACCURACY_PCT]);
        p.minutes = row[LOG_MINUTES].empty() ? 0 : std::stod(row[LOG_MINUTES]);
        (session ? out.sessions : out.tests).push_back(p);
    }
    return out;
}

// Looks at the rows of everyone in the log, whatever the event, so that all students' weeks end on
// the same day. The result is 0 when there are no rows, which callers read as nothing saved yet.
std::int32_t newest_day(const SessionLog& log) {
    std::int32_t day = 0;
    for (const LogRow& row : log.rows) day = std::max(day, iso_daynum(row[LOG_DATE]));
    return day;
}

// The hours typed in each of the last weeks, oldest first; the last week
// ends on end_day.
std::vector<double> weekly_hours(const StudentLog& slog, std::int32_t end_day) {
    std::vector<double> hours(PRACTICE_WEEKS, 0.0);
    for (const Point& p : slog.sessions) {
        const std::int32_t back = end_day - p.day;
        // A day after end_day must be turned away here: division rounds towards zero, so -3 / 7
        // would put it in the last week. The upper bound keeps the index below from going under 0.
        if (back < 0 || back >= 7 * PRACTICE_WEEKS) continue;
        // Days 0 to 6 before end_day fall in the last element, days 7 to 13 in the one before it,
        // and so on back to index 0, the oldest week.
        hours[static_cast<std::size_t>(PRACTICE_WEEKS - 1 - back / 7)] += p.minutes / 60.0;
    }
    return hours;
}

std::string key_label(char c) {
    // The cast to unsigned char is needed because std::toupper is undefined for a negative char.
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
}

// Lower-case a to z alone. heat_map uses this to tell a cell drawn whole from one drawn in two
// halves.
bool is_letter(char c) { return c >= 'a' && c <= 'z'; }

// Whether the key of QWERTY number k is among those the student has learnt
// in the layout's order.
bool learnt(const StudentRecord& record, const Layout& layout, int k) {
    // Converts from QWERTY's number to the character and from there to its place in the class's
    // layout, since keys are learnt in that order. With 6 keys learnt, places 0 to 5 pass.
    return key_index(layout, KeyOrder[static_cast<std::size_t>(k)]) < learnt_key_count(record);
}

// ---- The page's pieces -------------------------------------------------

constexpr const char* Style = R"(
@page { margin: 12mm; }
* { box-sizing: border-box; }
body { font-family: "DejaVu Sans", Arial, Helvetica, sans-serif; font-size: 10pt; color: #000;
       background: #fff; max-width: 186mm; margin: 0 auto; padding: 4mm 0;
       -webkit-print-color-adjust: exact; print-color-adjust: exact; }
h1 { font-size: 16pt; margin: 0 0 2mm; }
h2 { font-size: 13pt; margin: 0 0 2mm; border-bottom: 1.5px solid #000; }
h3 { font-size: 10.5pt; margin: 4mm 0 1mm; }
p { margin: 1mm 0; }
.note { font-style: italic; }
table { border-collapse: collapse; margin: 1mm 0 2mm; }
th, td { border: 1px solid #888; padding: 1px 4px; text-align: right; vertical-align: middle; }
th { background: #eee; }
td.text, th.text { text-align: left; }
table.keygrid td { text-align: center; font-size: 8pt; padding: 1px 2px; min-width: 12mm; }
table.keygrid th { font-size: 8pt; }
table.results td.group { text-align: left; font-weight: bold; background: #f6f6f6; }
table.results td.nodata { text-align: left; padding-left: 8mm; }
svg { display: block; width: 100%; height: auto; }
svg.practice { width: 30mm; }
.legend { display: flex; flex-wrap: wrap; gap: 2mm 4mm; font-size: 8pt; margin: 1mm 0 2mm; }
.legend span.swatch { display: inline-block; width: 4mm; height: 3mm; border: 1px solid #000;
                      vertical-align: middle; margin-right: 1mm; }
section.student { break-before: page; page-break-before: always; }
section, table, svg { break-inside: avoid; page-break-inside: avoid; }
)";

// Reads the colours and words from SpeedSteps, so a change to a step shows in the legend and the
// cells together. Grey is added by hand afterwards because it is not a step of speed.
std::string legend() {
    std::string out = "<div class=\"legend\">";
    for (const SpeedStep& step : SpeedSteps) {
        out += "<span><span class=\"swatch\" style=\"background:" + std::string(step.fill) +
               "\"></span>" + step.words + "</span>";
    }
    out += "<span><span class=\"swatch\" style=\"background:" + std::string(UnlearntFill) +
           "\"></span>not learnt yet</span></div>\n";
    return out;
}

// "3-4 hours a week" and so on, "20+" for the last goal.
std::string practice_goal_text(const StudentRecord& record, const char* unit) {
    const auto hours = practice_goal_hours(record);
    if (!hours) return "unknown";
    // The range ends one hour below where the next goal begins: a goal of 3 followed by one of 5
    // reads 3 to 4. The last goal has no next one and gets the plus sign. The dash is an entity,
    // so the result must not go through esc.
    const auto next = practice_goal_hours(record.practice_goal + 1u);
    const std::string range =
        next ? num(*hours) + "&#8211;" + num(*next - 1) : num(*hours) + "+";
    return range + " " + unit + " a week";
}

std::string practice_cell(const StudentRecord& record, const StudentLog& slog, std::int32_t end_day) {
    // No dated row means there is no day for the weeks to end on, so a sentence stands in place of
    // the chart.
    if (end_day == 0) return "<td class=\"text\">no sessions in the log yet</td>";
    const std::vector<double> hours = weekly_hours(slog, end_day);
    const auto goal = practice_goal_hours(record);
    // The number of hours at the chart's full height. A quarter on top of the goal leaves the
    // dashed line below the upper edge: with a goal of 4 and no week above 5 hours, top is 5 and
    // the line lies at 34 - 4 / 5 * 34 = 6.8. A busier week raises top so that its bar still fits.
    // The floor of 1 keeps the division below from meeting 0.
    const double top = std::max({goal.value_or(1) * 1.25, *std::max_element(hours.begin(), hours.end()), 1.0});
    // A bar and its gap take 30 units and the first bar begins at 3, so a width of 120 holds four
    // weeks. A larger PRACTICE_WEEKS would need a larger W.
    constexpr int W = 120, H = 34, BAR = 24, GAP = 6;
    std::string svg = "<svg class=\"practice\" viewBox=\"0 0 " + num(W) + " " + num(H + 12) +
                      "\" role=\"img\"><title>Hours typed in each of the last " +
                      num(PRACTICE_WEEKS) + " weeks</title>";
    for (std::size_t w = 0; w < hours.size(); ++w) {
        const double h = hours[w] / top * H;
        // Without a known goal no week counts as met, and the bars keep the colour of step 1.
        const bool met = goal && hours[w] >= *goal;
        const double x = static_cast<double>(w) * (BAR + GAP) + 3;
        // SVG's y grows downwards, so a bar hangs from H - h to stand on the base line at H.
        // data-hours carries two decimals while the text under the bar shows one.
        svg += "<rect class=\"week\" data-hours=\"" + num(hours[w], 2) + "\" x=\"" + num(x, 1) +
               "\" y=\"" + num(H - h, 1) + "\" width=\"" + num(BAR) + "\" height=\"" +
               num(h, 1) + "\" fill=\"" + (met ? SpeedSteps[4].fill : SpeedSteps[1].fill) +
               "\" stroke=\"#000\" stroke-width=\"0.5\"/>";
        svg += "<text x=\"" + num(x + BAR / 2.0, 1) + "\" y=\"" + num(H + 10) +
               "\" font-size=\"9\" text-anchor=\"middle\">" + num(hours[w], 1) + "</text>";
    }
    // Drawn after the bars so that the dashes stay visible across them.
    if (goal) {
        const double y = H - *goal / top * H;
        svg += "<line x1=\"0\" x2=\"" + num(W) + "\" y1=\"" + num(y, 1) + "\" y2=\"" + num(y, 1) +
               "\" stroke=\"#000\" stroke-dasharray=\"3 2\"/>";
    }
    svg += "</svg>";
    return "<td class=\"text\">" + svg + "<div style=\"font-size:7.5pt\">goal " +
           practice_goal_text(record, "h") + "</div></td>";
}

std::string speed_text(const std::optional<long>& wpm, const std::optional<long>& accuracy) {
    // Without a speed the accuracy is not shown either. A speed without an accuracy keeps its
    // figure and gets a dash for the second.
    if (!wpm) return "&#8212;";
    return num(*wpm) + " WPM, " + (accuracy ? num(*accuracy) + "%" : std::string("&#8212;"));
}

bool timed(const Point& p) { return p.wpm.has_value(); }

// The speed of the first point with typing time among [begin, end).
template <typename It>
std::string first_timed_speed(It begin, It end) {
    // The direction comes from the iterators: overview passes begin and end for the first speed,
    // and rbegin and rend for the latest. Neither needs the points sorted by speed or copied.
    const It p = std::find_if(begin, end, timed);
    return p != end ? speed_text(p->wpm, p->accuracy) : "&#8212;";
}

// students and logs are walked by one index, so they must have the same length and order.
std::string overview(const std::vector<StudentRecord>& students, const std::vector<StudentLog>& logs,
                     std::int32_t end_day) {
    std::string out = "<h2>The class</h2>\n<table class=\"overview\"><tr><th class=\"text\">Student</th>"
                      "<th>Sessions</th><th>Hours practised</th><th>First</th><th>Latest</th>"
                      "<th>All lessons</th><th>Keys learnt</th><th>Last session</th>"
                      "<th class=\"text\">Hours typed, last " + num(PRACTICE_WEEKS) + " weeks</th></tr>\n";
    for (std::size_t i = 0; i < students.size(); ++i) {
        const StudentRecord& r = students[i];
        const StudentLog& slog = logs[i];
        // Taken from the stored results and not from the log, so the column for all lessons is
        // filled even when there is no log yet.
        const ShownMeasures all = shown_measures(r.results[RESULT_SLOT_HISTORY]);
        // The link target is built from the same index as the id in student_section; the two must
        // change together.
        out += "<tr class=\"student-row\"><td class=\"text\"><a href=\"#student-" + num(i) +
               "\">" + esc(r.name.view()) + "</a></td>";
        // A dash says there is no dated log to count from, whereas 0 says the log has rows but
        // none of this student's sessions.
        out += "<td>" + (end_day == 0 ? std::string("&#8212;") : num(slog.sessions.size())) + "</td>";
        // Stored in tenths, so 125 is shown as 12.5; dividing by 10.0 keeps the fraction.
        out += "<td>" + num(r.practice_tenths / 10.0, 1) + "</td>";
        out += "<td>" + first_timed_speed(slog.sessions.begin(), slog.sessions.end()) + "</td>";
        out += "<td>" + first_timed_speed(slog.sessions.rbegin(), slog.sessions.rend()) + "</td>";
        out += "<td>" + (all.speeds_shown ? speed_text(static_cast<long>(all.wpm), static_cast<long>(all.accuracy_pct)) : "&#8212;") + "</td>";
        out += "<td>" + num(learnt_key_count(r)) + "</td>";
        // A date of 0 stands for none and gets a dash rather than being turned into a calendar
        // day.
        out += "<td>" + (r.last_date > 0 ? day_text(r.last_date, true) : std::string("&#8212;")) + "</td>";
        out += practice_cell(r, slog, end_day) + "</tr>\n";
    }
    out += "</table>\n";
    return out;
}

// A cell of a key's speed and accuracy, coloured by speed against goal.
struct KeyShade {
    const char* fill;
    const char* ink;
    std::string figures;  // "23 96%", "&#8211;" when not typed, "" when not learnt
};

KeyShade key_shade(const StudentRecord& record, const Layout& layout, int k) {
    // Comes before the tests of typing, so a key not learnt yet stays grey and blank even if the
    // record holds keystrokes for it.
    if (!learnt(record, layout, k)) return {UnlearntFill, UnlearntInk, ""};
    const KeyFigures f = key_figures(record, k);
    if (!f.typed) return {UntypedFill, "#000000", "&#8211;"};
    // Without typing time there is no speed to shade by.
    if (!f.timed) return {UntypedFill, "#000000", num(f.accuracy_pct) + "%"};
    const SpeedStep& step = SpeedSteps[speed_step(f.wpm, bounded_speed_goal(record))];
    // heat_map splits this text at its one space, so the speed must come first and no other space
    // may be added.
    return {step.fill, step.ink, num(f.wpm) + " " + num(f.accuracy_pct) + "%"};
}

// An attribute is left out when its figure would mean nothing, so a missing data-wpm is different
// from a speed of 0. Learning is not looked at here: a grey cell without visible figures can still
// carry them in its attributes. The text begins with a space so that it can follow a tag name or
// another attribute directly.
std::string key_data(const StudentRecord& record, int k) {
    const KeyFigures f = key_figures(record, k);
    // Escaped because the key may itself be a quote or an ampersand, which would break the
    // attribute.
    std::string out = " data-key=\"" + esc(std::string(1, KeyOrder[static_cast<std::size_t>(k)])) + "\"";
    if (f.timed) out += " data-wpm=\"" + num(f.wpm) + "\"";
    if (f.typed) out += " data-accuracy=\"" + num(f.accuracy_pct) + "\"";
    return out;
}

std::string class_key_grid(const std::vector<StudentRecord>& students, const Layout& layout) {
    int reached = 0;
    // The student furthest on decides how many rows the grid has. With 6 and 10 keys learnt there
    // are ten rows, and the first student's cells are grey in the last four.
    for (const StudentRecord& r : students) reached = std::max(reached, learnt_key_count(r));
    std::string out = "<h3>The class's keys</h3>\n<p>Each student's speed (WPM) and accuracy on every "
                      "key the class has reached, shaded by speed against that student's speed goal.</p>\n" +
                      legend() + "<table class=\"keygrid\"><tr><th>Key</th>";
    for (const StudentRecord& r : students) out += "<th>" + esc(r.name.view()) + "</th>";
    out += "</tr>\n";
    for (int place = 0; place < reached; ++place) {
        const char key = layout.key_order[static_cast<std::size_t>(place)];
        // place counts in the class's layout, but the records are numbered by QWERTY, so the
        // number is looked up again from the character. Using place itself would fetch another
        // key's figures wherever the two orders differ.
        const int k = key_index(QwertyLayout, key);
        out += "<tr><th>" + esc(key_label(key)) + "</th>";
        for (const StudentRecord& r : students) {
            const KeyShade shade = key_shade(r, layout, k);
            out += "<td class=\"keycell\"" + key_data(r, k) + " style=\"background:" + shade.fill +
                   ";color:" + shade.ink + "\">" + shade.figures + "</td>";
        }
        out += "</tr>\n";
    }
    out += "</table>\n";
    return out;
}

// The timeline: speed above, accuracy below, on one dated axis; a dot per
// session, a diamond per test.
std::string timeline(const StudentRecord& record, const StudentLog& slog) {
    // The pointers refer to the points inside slog, which stays unchanged while the chart is
    // built. Gathering both kinds first gives sessions and tests the same date range and scales.
    std::vector<const Point*> all;
    for (const Point& p : slog.sessions)
        if (p.wpm) all.push_back(&p);
    for (const Point& p : slog.tests)
        if (p.wpm) all.push_back(&p);
    // Empty text tells student_section to write a note instead of a chart; it also protects the
    // front() below.
    if (all.empty()) return "";
    std::int32_t d0 = all.front()->day, d1 = d0;
    // Starting from the goal keeps the goal's dashed line within the scale even when no speed
    // comes near it.
    long top_wpm = bounded_speed_goal(record);
    long low_acc = 100;
    for (const Point* p : all) {
        d0 = std::min(d0, p->day);
        d1 = std::max(d1, p->day);
        top_wpm = std::max(top_wpm, *p->wpm);
        low_acc = std::min(low_acc, p->accuracy.value_or(100));
    }
    // Rounds up to a multiple of ten and adds another ten as headroom: 47 becomes 50 and then 60,
    // and 40 stays 40 and becomes 50.
    top_wpm = (top_wpm + 9) / 10 * 10 + 10;
    // The accuracy scale begins at 50 or lower: a lowest value of 83 leaves it at 50, and 37 moves
    // it to 30. As it does not go above 50, the division by 100 - acc_floor below cannot meet 0.
    const long acc_floor = std::min<long>(50, low_acc / 10 * 10);
    // The speed panel fills y 14 to 150 and the accuracy panel 176 to 256, with the ticks reaching
    // down to 262 and the dates under them. The viewBox repeats the width 640 as plain text, so W
    // must be changed in both places.
    constexpr double W = 640, L = 44, R = 26, WPM_TOP = 14, WPM_BOTTOM = 150, ACC_TOP = 176,
                     ACC_BOTTOM = 256, AXIS = 262;
    const double plot_w = W - L - R;
    const auto x_of = [&](std::int32_t day) {
        // When every point falls on one day there is no span to divide by, and the points go in
        // the middle of the plot.
        return d1 == d0 ? L + plot_w / 2 : L + plot_w * (day - d0) / static_cast<double>(d1 - d0);
    };
    // Maps 0 to the bottom and top_wpm to the top of the panel: with a top of 60, 30 WPM lies at
    // 150 - 136 * 0.5 = 82.
    const auto y_wpm = [&](long wpm) { return WPM_BOTTOM - (WPM_BOTTOM - WPM_TOP) * static_cast<double>(wpm) / static_cast<double>(top_wpm); };
    const auto y_acc = [&](long acc) {
        // The same mapping between acc_floor and 100: with a floor of 50, 75% lies at 256 - 80 *
        // 0.5 = 216.
        return ACC_BOTTOM - (ACC_BOTTOM - ACC_TOP) * static_cast<double>(acc - acc_floor) / static_cast<double>(100 - acc_floor);
    };
    std::string s = "<svg class=\"timeline\" viewBox=\"0 0 640 290\" role=\"img\" font-size=\"10\">"
                    "<title>Speed and accuracy of " + esc(record.name.view()) + " by date</title>";
    // Grids and scales.
    const long wpm_step = top_wpm > 60 ? 20 : 10;
    // The last line need not be at the very top: with a top of 70 and steps of 20 the lines stand
    // at 0, 20, 40 and 60.
    for (long v = 0; v <= top_wpm; v += wpm_step) {
        s += "<line x1=\"" + num(L, 0) + "\" x2=\"" + num(W - R, 0) + "\" y1=\"" + num(y_wpm(v), 1) + "\" y2=\"" +
             num(y_wpm(v), 1) + "\" stroke=\"#ccc\"/><text x=\"" + num(L - 4, 0) + "\" y=\"" + num(y_wpm(v) + 3, 1) +
             "\" text-anchor=\"end\">" + num(v) + "</text>";
    }
    // acc_floor is a multiple of ten, so the steps land exactly on 100.
    for (long v = acc_floor; v <= 100; v += 10) {
        s += "<line x1=\"" + num(L, 0) + "\" x2=\"" + num(W - R, 0) + "\" y1=\"" + num(y_acc(v), 1) + "\" y2=\"" +
             num(y_acc(v), 1) + "\" stroke=\"#ccc\"/><text x=\"" + num(L - 4, 0) + "\" y=\"" + num(y_acc(v) + 3, 1) +
             "\" text-anchor=\"end\">" + num(v) + "%</text>";
    }
    s += "<text x=\"" + num(L, 0) + "\" y=\"10\" font-weight=\"bold\">Speed (WPM)</text>";
    s += "<text x=\"" + num(L, 0) + "\" y=\"" + num(ACC_TOP - 6, 0) + "\" font-weight=\"bold\">Accuracy</text>";
    const long goal = bounded_speed_goal(record);
    s += "<line x1=\"" + num(L, 0) + "\" x2=\"" + num(W - R, 0) + "\" y1=\"" + num(y_wpm(goal), 1) + "\" y2=\"" +
         num(y_wpm(goal), 1) + "\" stroke=\"#000\" stroke-dasharray=\"6 3\"/><text x=\"" + num(W - R, 0) +
         "\" y=\"" + num(y_wpm(goal) - 3, 1) + "\" text-anchor=\"end\">goal " + num(goal) + " WPM</text>";
    // The dated axis: up to six days spread over the span.
    const std::int32_t span = d1 - d0;
    // One tick per day while the span is short, so no date is written twice: a span of 0 gives one
    // tick, 3 gives four, and 5 days or more give six.
    const int ticks = static_cast<int>(std::min<std::int32_t>(span, 5)) + 1;
    int last_year = 0;
    for (int t = 0; t < ticks; ++t) {
        // The first tick is d0 and the last d1, with whole days between: a span of 13 gives days
        // 0, 2, 5, 7, 10 and 13. A single tick is handled apart because ticks - 1 would then be 0.
        const std::int32_t day = ticks == 1 ? d0 : d0 + static_cast<std::int32_t>(static_cast<long>(span) * t / (ticks - 1));
        const int year = daynum_to_dmy(day).year;
        // The year is written where it differs from the tick before. last_year starts at 0, so the
        // first tick carries its year.
        s += "<line x1=\"" + num(x_of(day), 1) + "\" x2=\"" + num(x_of(day), 1) + "\" y1=\"" + num(ACC_BOTTOM, 0) +
             "\" y2=\"" + num(AXIS, 0) + "\" stroke=\"#000\"/><text class=\"day\" x=\"" + num(x_of(day), 1) +
             "\" y=\"" + num(AXIS + 12, 0) + "\" text-anchor=\"middle\">" + day_text(day, year != last_year) + "</text>";
        last_year = year;
    }
    s += "<line x1=\"" + num(L, 0) + "\" x2=\"" + num(W - R, 0) + "\" y1=\"" + num(ACC_BOTTOM, 0) + "\" y2=\"" +
         num(ACC_BOTTOM, 0) + "\" stroke=\"#000\"/>";
    // The sessions' lines, then their points, then the tests over them.
    std::string wpm_line, acc_line;
    // The lines join sessions in the order saved, without sorting by date. A session without a
    // speed is passed over, so the line runs straight from its neighbour before to the one after.
    for (const Point& p : slog.sessions) {
        if (!p.wpm) continue;
        wpm_line += num(x_of(p.day), 1) + "," + num(y_wpm(*p.wpm), 1) + " ";
        acc_line += num(x_of(p.day), 1) + "," + num(y_acc(p.accuracy.value_or(0)), 1) + " ";
    }
    s += "<polyline points=\"" + wpm_line + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"1.5\"/>";
    s += "<polyline points=\"" + acc_line + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"1.5\"/>";
    for (const Point& p : slog.sessions) {
        if (!p.wpm) continue;
        // Shared by the two circles of a session, so the speed mark and the accuracy mark carry
        // the same date and figures.
        const std::string data = " data-date=\"" + iso_date(p.day) + "\" data-wpm=\"" + num(*p.wpm) +
                                 "\" data-accuracy=\"" + num(p.accuracy.value_or(0)) + "\"";
        s += "<circle class=\"session-point\"" + data + " cx=\"" + num(x_of(p.day), 1) + "\" cy=\"" +
             num(y_wpm(*p.wpm), 1) + "\" r=\"3.5\" fill=\"#000\"/>";
        s += "<circle class=\"session-accuracy\"" + data + " cx=\"" + num(x_of(p.day), 1) + "\" cy=\"" +
             num(y_acc(p.accuracy.value_or(0)), 1) + "\" r=\"3.5\" fill=\"#000\"/>";
    }
    // Tests are marked in the speed panel alone; their accuracy is carried in the data attribute.
    for (const Point& p : slog.tests) {
        if (!p.wpm) continue;
        const double x = x_of(p.day), y = y_wpm(*p.wpm);
        // The path starts 6 units above the point and goes round by right, bottom and left, which
        // centres the diamond on the point's date and speed.
        s += "<path class=\"test-point\" data-date=\"" + iso_date(p.day) + "\" data-label=\"" + esc(p.label) +
             "\" data-wpm=\"" + num(*p.wpm) + "\" data-accuracy=\"" + num(p.accuracy.value_or(0)) + "\" d=\"M" +
             num(x, 1) + "," + num(y - 6, 1) + " l6,6 l-6,6 l-6,-6 z\" fill=\"#fff\" stroke=\"#000\" stroke-width=\"1.5\">"
             "<title>" + esc(p.label) + ": " + num(*p.wpm) + " WPM</title></path>";
    }
    // The key to the marks.
    s += "<circle cx=\"" + num(L + 6, 0) + "\" cy=\"283\" r=\"3.5\" fill=\"#000\"/><text x=\"" + num(L + 14, 0) +
         "\" y=\"286\">a saved session</text><path d=\"M" + num(L + 130, 0) +
         ",277 l6,6 l-6,6 l-6,-6 z\" fill=\"#fff\" stroke=\"#000\" stroke-width=\"1.5\"/><text x=\"" +
         num(L + 142, 0) + "\" y=\"286\">a test</text>";
    s += "</svg>\n";
    return s;
}

std::string results_table(const StudentRecord& record) {
    // Picks which of a result's keys_above counts goes in the third column; the heading names the
    // speed from bounded_speed_goal, so the two have to stand for the same goal.
    const int goal_index = speed_goal_keys_above_index(record);
    std::string out = "<table class=\"results\"><tr><th class=\"text\">Type</th><th class=\"text\">Date</th>"
                      "<th>Keys above " + num(bounded_speed_goal(record)) + " WPM</th><th>Accuracy</th>"
                      "<th>Speed</th><th>Letter</th><th>Number</th><th>Symbol</th></tr>\n";
    // A figure that is not to be shown leaves an empty cell instead of a 0, and the cell itself
    // stays so that the columns line up.
    const auto cell = [](bool shown, std::uint32_t value, const char* unit) {
        return "<td>" + (shown ? num(value) + unit : std::string()) + "</td>";
    };
    // progress_report_lines decides the order and the grouping; this loop gives each kind of line
    // its markup. The colspan of 8 in the group and no-data rows is the number of headings above
    // and must follow it.
    for (const ReportLine& line : progress_report_lines(record)) {
        switch (line.kind) {
            case ReportLine::Kind::GROUP:
                out += "<tr><td class=\"group\" colspan=\"8\">" + esc(line.text) + "</td></tr>\n";
                break;
            case ReportLine::Kind::NO_DATA:
                out += "<tr><td class=\"nodata\" colspan=\"8\">" + esc(line.text) + "</td></tr>\n";
                break;
            case ReportLine::Kind::RESULT: {
                // line.slot is used for RESULT lines alone; the other two kinds are written from
                // their text.
                const ResultEntry& e = record.results[static_cast<std::size_t>(line.slot)];
                const ShownMeasures m = shown_measures(e);
                out += "<tr class=\"result\"><td class=\"text\">" + esc(e.label.view()) + "</td><td class=\"text\">" +
                       format_date(e.date) + "</td><td>" +
                       num(e.keys_above[static_cast<std::size_t>(goal_index)]) + "</td>" +
                       cell(m.accuracy_shown, m.accuracy_pct, "%") + cell(m.speeds_shown, m.wpm, "") +
                       cell(m.letters != 0, m.letters, "") + cell(m.numbers != 0, m.numbers, "") +
                       cell(m.symbols != 0, m.symbols, "") + "</tr>\n";
                break;
            }
        }
    }
    out += "</table>\n";
    return out;
}

// The keys on the layout's keyboard picture: a letter's cell whole, any
// other cell halved, its shifted character above its plain one.
std::string heat_map(const StudentRecord& record, const Layout& layout) {
    // A row begins half a key further right than the one above it. PAD leaves a margin so that the
    // outlines of the outermost keys are not cut off.
    constexpr double CW = 48, CH = 56, SHIFT = CW / 2, PAD = 2;
    const auto& rows = layout.picture_rows;
    // Room for 13 keys in a row moved in by three shifts: 13 * 48 + 3 * 24 + 4 = 700 wide and 4 *
    // 56 + 4 = 228 high. A layout with longer or more rows would run past the viewBox.
    std::string s = "<svg class=\"heatmap\" viewBox=\"0 0 " + num(13 * CW + 3 * SHIFT + 2 * PAD, 0) + " " +
                    num(4 * CH + 2 * PAD, 0) + "\" role=\"img\" font-size=\"10\"><title>Speed and accuracy of " +
                    esc(record.name.view()) + " on each key</title>";
    const auto part = [&](char c, double x, double y, double h, bool whole) {
        const int k = key_index(QwertyLayout, static_cast<unsigned char>(c));
        // A character that has no number among the keys is left undrawn, and its place in the
        // picture stays blank.
        if (k < 0) return std::string();
        const KeyShade shade = key_shade(record, layout, k);
        std::string g = "<g class=\"key\"" + key_data(record, k) + "><rect x=\"" + num(x, 1) + "\" y=\"" + num(y, 1) +
                        "\" width=\"" + num(CW, 0) + "\" height=\"" + num(h, 0) + "\" fill=\"" + shade.fill +
                        "\" stroke=\"#000\" stroke-width=\"1\"/>";
        const std::string ink = std::string(" fill=\"") + shade.ink + "\"";
        if (whole) {
            g += "<text x=\"" + num(x + CW / 2, 1) + "\" y=\"" + num(y + 18, 1) + "\" text-anchor=\"middle\" font-size=\"14\"" +
                 ink + " font-weight=\"bold\">" + esc(key_label(c)) + "</text>";
            if (!shade.figures.empty()) {
                // "23 WPM" above "96%"; a key typed without time has only the latter.
                const std::size_t space = shade.figures.find(' ');
                // Splits what key_shade wrote: "23 96%" becomes "23 WPM" above "96%". A text
                // without a space, such as "96%" or the dash of an untyped key, goes whole into
                // the lower line.
                const std::string upper = space == std::string::npos ? std::string() : shade.figures.substr(0, space) + " WPM";
                const std::string lower = space == std::string::npos ? shade.figures : shade.figures.substr(space + 1);
                if (!upper.empty())
                    g += "<text x=\"" + num(x + CW / 2, 1) + "\" y=\"" + num(y + 34, 1) + "\" text-anchor=\"middle\"" +
                         ink + ">" + upper + "</text>";
                g += "<text x=\"" + num(x + CW / 2, 1) + "\" y=\"" + num(y + 48, 1) + "\" text-anchor=\"middle\"" + ink +
                     ">" + lower + "</text>";
            }
        } else {
            // A half cell is 28 units high, too low for stacked lines, so the character stands at
            // the upper left and the figures are kept on one line at the lower right.
            g += "<text x=\"" + num(x + 4, 1) + "\" y=\"" + num(y + 12, 1) + "\" font-size=\"11\" font-weight=\"bold\"" +
                 ink + ">" + esc(std::string(1, c)) + "</text>";
            if (!shade.figures.empty())
                g += "<text x=\"" + num(x + CW - 3, 1) + "\" y=\"" + num(y + 24, 1) +
                     "\" text-anchor=\"end\" font-size=\"9\"" + ink + ">" + shade.figures + "</text>";
        }
        return g + "</g>";
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string_view cells = rows[r];
        // A row's text is read in pairs, the plain character and then the shifted one. Writing the
        // test as i + 1 < size stops before an unpaired last character and holds for an empty row,
        // where size - 1 would wrap round.
        for (std::size_t i = 0; i + 1 < cells.size(); i += 2) {
            // Since i moves by two, i / 2 is the key's number in its row: in row 2, i = 4 gives x
            // = 2 + 2 * 24 + 2 * 48 = 146.
            const double x = PAD + static_cast<double>(r) * SHIFT + static_cast<double>(i / 2) * CW;
            const double y = PAD + static_cast<double>(r) * CH;
            if (is_letter(cells[i])) {
                // The shifted partner is not drawn for a letter; the one cell is labelled by
                // key_label with the capital.
                s += part(cells[i], x, y, CH, true);
            } else {
                s += part(cells[i + 1], x, y, CH / 2, false);
                s += part(cells[i], x, y + CH / 2, CH / 2, false);
            }
        }
    }
    s += "</svg>\n";
    return s;
}

// Of the keys learnt in the layout's order, those whose weights (by QWERTY's
// numbers in the record) are heaviest.
std::string keys_to_work_on_text(const StudentRecord& record, const Layout& layout) {
    std::string keys;
    for (const char c :
         pick_three_keys(record, QwertyLayout, PickMode::WORK_ON, learnt_keys(record, layout))) {
        // A space or a zero would leave an empty pair of bold tags, so neither is listed; when
        // nothing else remains the text says there is none yet.
        if (c == ' ' || c == 0) continue;
        if (!keys.empty()) keys += "  ";
        keys += "<b>" + esc(std::string(1, c)) + "</b>";
    }
    return keys.empty() ? std::string("none yet") : keys;
}

// index must be the student's place in the list given to overview, whose links point at this
// section's id. have_log serves only to choose the wording when there is no timeline.
std::string student_section(const StudentRecord& record, const Layout& layout,
                            const StudentLog& slog, std::size_t index, bool have_log) {
    std::string out = "<section class=\"student\" id=\"student-" + num(index) + "\">\n<h2>" +
                      esc(record.name.view()) + "</h2>\n<p>Registered " +
                      (record.first_date > 0 ? day_text(record.first_date, true) : std::string("on an unknown day")) +
                      "; speed goal " + num(bounded_speed_goal(record)) + " WPM; practice goal " +
                      practice_goal_text(record, "hours") + "; " + num(learnt_key_count(record)) + " keys learnt.</p>\n";
    out += "<h3>Speed and accuracy over time</h3>\n";
    // The timeline is built before anything is decided, because its being empty is the test. A log
    // may be there and still hold no timed session or test of this student, which needs another
    // sentence than a missing log.
    const std::string chart = timeline(record, slog);
    if (!chart.empty()) {
        out += chart;
    } else if (!have_log) {
        out += "<p class=\"note\">The class has no session log yet: the timeline begins with the next "
               "saved session.</p>\n";
    } else {
        out += "<p class=\"note\">No session of " + esc(record.name.view()) +
               " with typing is in the log yet: the timeline begins with the next saved session.</p>\n";
    }
    out += "<h3>Results</h3>\n" + results_table(record);
    out += "<h3>Keys</h3>\n<p>Speed (WPM) and accuracy on each key over all saved sessions, shaded by speed "
           "against the speed goal.</p>\n" + legend() + heat_map(record, layout);
    out += "<p>Keys to work on: " + keys_to_work_on_text(record, layout) + "</p>\n</section>\n";
    return out;
}

}  // namespace

std::string class_report_html(const std::vector<StudentRecord>& students, const SessionLog& log,
                              const Layout& layout) {
    std::vector<StudentLog> logs;
    // Pushed once for each student, even one with no rows in the log, so that logs[i] goes with
    // students[i] in the table and the sections below.
    for (const StudentRecord& r : students) logs.push_back(log_of(r, log));
    const std::int32_t end_day = newest_day(log);
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<title>Class report</title>\n<style>" + std::string(Style) + "</style>\n</head>\n<body>\n"
                      "<h1>Class report</h1>\n";
    // Three cases that look alike in the charts are told apart: no log file, a log without a dated
    // row, and a log with sessions up to end_day. The order matters, as a missing log has no
    // newest day to write either.
    if (!log.found) {
        out += "<p class=\"note\">The class has no session log yet, so this page shows what the history file "
               "holds; the timeline begins with the next saved session.</p>\n";
    } else if (end_day == 0) {
        out += "<p class=\"note\">No session has been saved since the session log began, so this page shows "
               "what the history file holds; the timeline begins with the next saved session.</p>\n";
    } else {
        out += "<p>Sessions saved up to " + day_text(end_day, true) + ". The practice column shows the hours typed in "
               "each of the " + num(PRACTICE_WEEKS) + " weeks up to that day, oldest first, against the "
               "student's weekly goal (dashed).</p>\n";
    }
    // Stands outside the three cases above, so damaged lines are mentioned even when no whole row
    // is left.
    if (log.left_out > 0)
        out += "<p class=\"note\">" + num(log.left_out) +
               (log.left_out == 1 ? " line of the log was torn or damaged and is"
                                  : " lines of the log were torn or damaged and are") +
               " left out.</p>\n";
    if (students.empty()) {
        out += "<p>No student is registered yet.</p>\n";
    } else {
        // The table takes the whole list and the sections one student at a time, with the same
        // index i; the links between them rest on that. The style sheet starts every student's
        // section on a new printed page.
        out += overview(students, logs, end_day);
        out += class_key_grid(students, layout);
        for (std::size_t i = 0; i < students.size(); ++i)
            out += student_section(students[i], layout, logs[i], i, log.found);
    }
    out += "</body>\n</html>\n";
    return out;
}

}  // namespace kw
