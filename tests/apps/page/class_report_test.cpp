// The class report's page read back as HTML: a section per student, the
// timeline's points equal to the log's rows of that student (and of no one
// else of the same name), the heat map's cells equal to the key statistics
// of the history file, the practice of the last weeks, and a page that
// needs nothing from anywhere else. Then the page in headless chromium:
// it renders, its charts are drawn, and a picture of it goes to docs/.
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/class_export.h"
#include "records/dates.h"
#include "records/history_store.h"
#include "records/layout_file.h"
#include "records/session_log.h"
#include "support/class_fixture.h"
#include "support/result_entries.h"

namespace kw {
namespace {

constexpr const char* LogHeader =
    "date,event,name,registered,label,minutes,correct,errors,lines,wpm,accuracy_pct,letter_wpm,"
    "number_wpm,symbol_wpm,keys_above_goal,keys_learnt,speed_goal,practice_goal_hours\r\n";

// Ann's five sessions and a test, Bob's one session, a row of another Ann
// who was registered earlier and removed, and a line torn by a crash.
constexpr const char* ClassLog =
    "2026-10-01,session,Ann,2026-06-01,This session,30.00,900,90,20,40,90,,,,0,4,30,3\r\n"
    "2026-11-16,session,Ann,2026-09-01,This session,30.00,900,100,20,12,90,,,,0,6,30,3\r\n"
    "2026-11-23,session,Ann,2026-09-01,This session,45.00,900,80,20,15,92,,,,1,8,30,3\r\n"
    "2026-12-01,session,Ann,2026-09-01,This session,60.00,900,90,20,17,91,,,,2,10,30,3\r\n"
    "2026-12-08,session,Ann,2026-09-01,This session,20.00,900,50,20,20,95,,,,3,11,30,3\r\n"
    "2026-12-08,test,Ann,2026-09-01,Practice,2.00,270,17,6,24,94,24,,,3,11,30,3\r\n"
    "2026-12-14,session,Bob,2026-09-02,This session,15.00,300,40,10,10,88,,,,0,4,20,1\r\n"
    "2026-12-15,session,Ann,2026-09-01,This session,90.00,900,40,20,22,96,,,,4,12,30,3\r\n"
    "2026-12-16,session,Bob,2026-09-02,This ses";

// The attributes of the elements an XPath expression finds, one map each.
using Found = std::vector<std::map<std::string, std::string>>;

class Page {
public:
    explicit Page(const std::string& html)
        : doc_(htmlReadMemory(html.data(), static_cast<int>(html.size()), "class.html", "utf-8",
                              HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET)) {}
    ~Page() {
        if (doc_ != nullptr) xmlFreeDoc(doc_);
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    bool parsed() const { return doc_ != nullptr; }

    Found find(const std::string& xpath) const {
        Found out;
        std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)> ctx(xmlXPathNewContext(doc_),
                                                                           xmlXPathFreeContext);
        std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> result(
            xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), ctx.get()),
            xmlXPathFreeObject);
        if (!result || result->nodesetval == nullptr) return out;
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            const xmlNode* node = result->nodesetval->nodeTab[i];
            std::map<std::string, std::string> attributes;
            for (const xmlAttr* a = node->properties; a != nullptr; a = a->next) {
                xmlChar* value = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a));
                attributes[reinterpret_cast<const char*>(a->name)] = reinterpret_cast<const char*>(value);
                xmlFree(value);
            }
            xmlChar* text = xmlNodeGetContent(node);
            attributes["#text"] = reinterpret_cast<const char*>(text);
            xmlFree(text);
            out.push_back(attributes);
        }
        return out;
    }

private:
    xmlDocPtr doc_;
};

// One attribute of each element found.
std::vector<std::string> each(const Found& found, const std::string& name) {
    std::vector<std::string> out;
    for (const auto& element : found) {
        const auto at = element.find(name);
        out.push_back(at == element.end() ? "(none)" : at->second);
    }
    return out;
}

struct KeyCounts {
    int k;
    std::int32_t correct;
    std::int32_t errors;
    std::int32_t time_cs;
};

void set_keys(StudentRecord& record, const std::vector<KeyCounts>& keys) {
    for (const KeyCounts& key : keys) {
        const auto k = static_cast<std::size_t>(key.k);
        record.key_correct[k] = key.correct;
        record.key_errors[k] = key.errors;
        record.key_time[k] = key.time_cs;
    }
}

class ClassReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::install_class(t, {{"Ann"}, {"Bob"}, {"Cy"}});
        const WriteResult saved = edit_history(t.files, [](HistoryImage& image) {
            StudentRecord ann = read_student_record(record_block(image, 0), QwertyLayout);
            ann.first_date = dmy_to_daynum(1, 9, 2026);
            ann.last_date = dmy_to_daynum(15, 12, 2026);
            ann.practice_tenths = 25;
            ann.speed_goal = 30;
            ann.practice_goal = 1;
            ann.key_level = 11;  // a s d f j k l ; e i t .
            // Each key's correct, errors and time, and so its speed and
            // accuracy: a 48 WPM 96%, s 20 80%, d 30 95%, f 40 98%, j 15 90%,
            // k 24 93%, l 12 85%, ; 5 70%, e without time 100%, i 25 88%,
            // t 40 97%; "." not typed.
            set_keys(ann, {{0, 96, 4, 2500}, {1, 80, 20, 6000}, {2, 95, 5, 4000}, {3, 98, 2, 3000},
                           {4, 90, 10, 8000}, {5, 93, 7, 5000}, {6, 85, 15, 10000}, {7, 70, 30, 24000},
                           {8, 30, 0, 0}, {9, 88, 12, 4800}, {10, 97, 3, 3000}});
            ann.key_weight.fill(10);
            ann.key_weight[1] = 90;  // s, j and i are the weakest
            ann.key_weight[4] = 60;
            ann.key_weight[9] = 40;
            ann.results[0] = test::result_entry("Practice", dmy_to_daynum(8, 12, 2026),
                                                {12000, 270, 17}, 6, {12000, 270, 17});
            ann.results[0].keys_above[2] = 3;
            ann.results[9] = test::result_entry("All lessons", dmy_to_daynum(15, 12, 2026),
                                                {276000, 4500, 300}, 100, {276000, 4500, 300});
            write_student_record(ann, record_block(image, 0), QwertyLayout);
            StudentRecord bob = read_student_record(record_block(image, 1), QwertyLayout);
            bob.first_date = dmy_to_daynum(2, 9, 2026);
            bob.speed_goal = 20;
            bob.last_date = dmy_to_daynum(14, 12, 2026);
            bob.practice_tenths = 3;
            bob.practice_goal = 0;
            // a 12 WPM 100%, s 10 90%, d 15 100%, f 20 80% against a goal of 20.
            set_keys(bob, {{0, 30, 0, 3000}, {1, 45, 5, 6000}, {2, 50, 0, 4000}, {3, 40, 10, 3000}});
            write_student_record(bob, record_block(image, 1), QwertyLayout);
            StudentRecord cy = read_student_record(record_block(image, 2), QwertyLayout);
            cy.first_date = dmy_to_daynum(3, 9, 2026);
            set_keys(cy, {{0, 20, 0, 1200}});  // a 20 WPM 100%
            write_student_record(cy, record_block(image, 2), QwertyLayout);
            return WriteResult{};
        });
        ASSERT_TRUE(saved.ok()) << saved.message;
        t.dir.write(SESSION_LOG_NAME, std::string(LogHeader) + ClassLog);
    }
    std::string html() {
        std::string note;
        const ClassExport out = export_report(t.files, note);
        EXPECT_TRUE(out.ok) << out.error;
        EXPECT_EQ(note, "1 line of the session log was torn or damaged and is left out.");
        return out.csv;
    }

    test::TestProgram t;
};

TEST_F(ClassReportTest, EachStudentHasASectionAndARowOfTheOverview) {
    const Page page(html());
    ASSERT_TRUE(page.parsed());
    EXPECT_EQ(each(page.find("//section[@class='student']"), "id"),
              (std::vector<std::string>{"student-0", "student-1", "student-2"}));
    EXPECT_EQ(each(page.find("//section[@class='student']/h2"), "#text"),
              (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    const Found rows = page.find("//table[@class='overview']//tr[@class='student-row']");
    ASSERT_EQ(rows.size(), 3u);
    // Student, sessions, hours, first, latest, all lessons, keys learnt,
    // last session (the practice cell's figures follow).
    const Found ann = page.find("//table[@class='overview']//tr[@class='student-row'][1]/td");
    const std::vector<std::string> cells = each(ann, "#text");
    ASSERT_GE(cells.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.begin() + 8),
              (std::vector<std::string>{"Ann", "5", "2.5", "12 WPM, 90%", "22 WPM, 96%",
                                        "20 WPM, 93%", "12", "15 Dec 2026"}));
    EXPECT_EQ(each(page.find("//section[@id='student-2']//p[@class='note']"), "#text"),
              (std::vector<std::string>{"No session of Cy with typing is in the log yet: the "
                                        "timeline begins with the next saved session."}));
}

// Every session of Ann's with typing is a point, every test a diamond;
// the other Ann's row and the torn line are not.
TEST_F(ClassReportTest, TheTimelinesPointsAreTheLogsRows) {
    const Page page(html());
    const std::string ann = "//section[@id='student-0']//*[@class='";
    const Found sessions = page.find(ann + "session-point']");
    EXPECT_EQ(each(sessions, "data-date"),
              (std::vector<std::string>{"2026-11-16", "2026-11-23", "2026-12-01", "2026-12-08",
                                        "2026-12-15"}));
    EXPECT_EQ(each(sessions, "data-wpm"), (std::vector<std::string>{"12", "15", "17", "20", "22"}));
    EXPECT_EQ(each(sessions, "data-accuracy"),
              (std::vector<std::string>{"90", "92", "91", "95", "96"}));
    EXPECT_EQ(page.find(ann + "session-accuracy']").size(), 5u);
    const Found tests = page.find(ann + "test-point']");
    EXPECT_EQ(each(tests, "data-date"), (std::vector<std::string>{"2026-12-08"}));
    EXPECT_EQ(each(tests, "data-label"), (std::vector<std::string>{"Practice"}));
    EXPECT_EQ(each(tests, "data-wpm"), (std::vector<std::string>{"24"}));
    EXPECT_EQ(each(page.find("//section[@id='student-1']//*[@class='session-point']"), "data-date"),
              (std::vector<std::string>{"2026-12-14"}));
    // The dated axis runs from the first session to the last.
    const std::vector<std::string> days =
        each(page.find("//section[@id='student-0']//*[@class='day']"), "#text");
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(days.front(), "16 Nov 2026");
    EXPECT_EQ(days.back(), "15 Dec");
}

TEST_F(ClassReportTest, TheHeatMapsCellsAreTheKeyStatisticsOfTheHistory) {
    const Page page(html());
    const Found keys = page.find("//section[@id='student-0']//*[@class='key']");
    // Every key of the keyboard picture once.
    ASSERT_EQ(keys.size(), 64u);
    std::map<std::string, std::pair<std::string, std::string>> typed;
    for (const auto& key : keys) {
        const auto wpm = key.find("data-wpm");
        const auto accuracy = key.find("data-accuracy");
        if (accuracy == key.end()) {
            EXPECT_EQ(wpm, key.end());
            continue;
        }
        typed[key.at("data-key")] = {wpm == key.end() ? "" : wpm->second, accuracy->second};
    }
    EXPECT_EQ(typed, (std::map<std::string, std::pair<std::string, std::string>>{
                         {"a", {"48", "96"}}, {"s", {"20", "80"}}, {"d", {"30", "95"}},
                         {"f", {"40", "98"}}, {"j", {"15", "90"}}, {"k", {"24", "93"}},
                         {"l", {"12", "85"}}, {";", {"5", "70"}}, {"e", {"", "100"}},
                         {"i", {"25", "88"}}, {"t", {"40", "97"}}}));
    // The same figures stand in the class key grid, per student.
    const Found grid_a = page.find("//table[@class='keygrid']//td[@data-key='a']");
    EXPECT_EQ(each(grid_a, "#text"), (std::vector<std::string>{"48 96%", "12 100%", "20 100%"}));
    // Ann has learnt twelve keys, so the grid has a row for each.
    EXPECT_EQ(page.find("//table[@class='keygrid']//tr").size(), 13u);
    EXPECT_EQ(each(page.find("//section[@id='student-0']/p[last()]/b"), "#text"),
              (std::vector<std::string>{"s", "j", "i"}));
}

// A class taught on Dvorak: the figures stay with their characters, and
// the keys learnt, the grid's rows and the keys to work on are Dvorak's.
// A damaged layout file is said and leaves the class QWERTY's.
TEST_F(ClassReportTest, TheClassesLayoutDecidesWhichKeysAreLearnt) {
    ASSERT_TRUE(write_layout_file(t.files, DvorakLayout).ok());
    const Page page(html());
    EXPECT_EQ(each(page.find("//table[@class='keygrid']//tr/th[1]"), "#text"),
              (std::vector<std::string>{"Key", "A", "O", "E", "U", "H", "T", "N", "S", ".", "D", "I", "R"}));
    // Bob's and Cy's four keys are a o e u on Dvorak: s is not theirs yet.
    EXPECT_EQ(each(page.find("//table[@class='keygrid']//td[@data-key='s']"), "#text"),
              (std::vector<std::string>{"20 80%", "", ""}));
    // f is Ann's on QWERTY but not yet on Dvorak; h she has learnt and not typed.
    const std::string ann_key = "//section[@id='student-0']//*[@class='key']";
    EXPECT_EQ(each(page.find(ann_key + "[@data-key='f']/*[name()='rect']"), "fill"),
              (std::vector<std::string>{"#e6e6e6"}));
    EXPECT_EQ(each(page.find(ann_key + "[@data-key='h']/*[name()='rect']"), "fill"),
              (std::vector<std::string>{"#ffffff"}));
    EXPECT_EQ(each(page.find("//section[@id='student-0']/p[last()]/b"), "#text"),
              (std::vector<std::string>{"s", "i", "a"}));

    t.dir.write(LAYOUT_FILE_NAME, "klingon\n");
    std::string note;
    const ClassExport out = export_report(t.files, note);
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_EQ(note, "1 line of the session log was torn or damaged and is left out. KWJ.LAY is damaged, so "
                    "the class is taught on the QWERTY layout.  keywright-install --layout chooses the layout "
                    "again.");
    EXPECT_EQ(each(Page(out.csv).find("//section[@id='student-0']/p[last()]/b"), "#text"),
              (std::vector<std::string>{"s", "j", "i"}));
}

TEST_F(ClassReportTest, TheResultsTableIsTheProgressReports) {
    const Page page(html());
    std::vector<std::string> rows;
    for (const auto& row : page.find("//section[@id='student-0']//table[@class='results']//tr"))
        rows.push_back(row.at("#text"));
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "TypeDateKeys above 30 WPMAccuracySpeedLetterNumberSymbol",
                        "Test", "Practice12-08-26394%2727", "Lesson", "All lessons12-15-26093%2020"}));
}

TEST_F(ClassReportTest, PracticeIsTheHoursTypedInEachOfTheLastWeeks) {
    const Page page(html());
    EXPECT_EQ(each(page.find("//tr[@class='student-row'][1]//*[@class='week']"), "data-hours"),
              (std::vector<std::string>{"0.75", "1.00", "0.33", "1.50"}));
    EXPECT_EQ(each(page.find("//tr[@class='student-row'][2]//*[@class='week']"), "data-hours"),
              (std::vector<std::string>{"0.00", "0.00", "0.00", "0.25"}));
}

TEST_F(ClassReportTest, ThePageNeedsNothingFromElsewhere) {
    const std::string page_text = html();
    const Page page(page_text);
    EXPECT_TRUE(page.find("//script").empty());
    EXPECT_TRUE(page.find("//link").empty());
    EXPECT_TRUE(page.find("//*[@src]").empty());
    EXPECT_TRUE(page.find("//iframe|//object|//embed").empty());
    for (const std::string& href : each(page.find("//*[@href]"), "href")) EXPECT_EQ(href[0], '#') << href;
    EXPECT_EQ(page_text.find("url("), std::string::npos);
    EXPECT_EQ(page_text.find("@import"), std::string::npos);
}

TEST_F(ClassReportTest, WithoutALogThePageShowsTheHistoryAndWhenTheTimelineBegins) {
    t.dir.remove(SESSION_LOG_NAME);
    std::string note;
    const ClassExport out = export_report(t.files, note);
    ASSERT_TRUE(out.ok) << out.error;
    const Page page(out.csv);
    EXPECT_TRUE(page.find("//svg[@class='timeline']").empty());
    EXPECT_EQ(page.find("//section[@class='student']").size(), 3u);
    EXPECT_EQ(each(page.find("//section[@id='student-0']//p[@class='note']"), "#text"),
              (std::vector<std::string>{"The class has no session log yet: the timeline begins "
                                        "with the next saved session."}));
    EXPECT_EQ(page.find("//section[@id='student-0']//*[@class='key']").size(), 64u);
    EXPECT_EQ(page.find("//table[@class='results']").size(), 3u);
}

// ---- In the browser -----------------------------------------------------

// What the page looks like to a browser, measured by a page of the test's
// own that opens it in a frame: each drawing's class and size, and how many
// of the timeline's points and of the heat map's keys take room on the
// screen. The report itself runs no script.
constexpr const char* Probe = R"(<!DOCTYPE html>
<html><body>
<iframe id="report" src="class.html" width="900" height="3000"></iframe>
<pre id="out"></pre>
<script>
const frame = document.getElementById("report");
frame.onload = () => {
  const doc = frame.contentDocument;
  const lines = [];
  for (const svg of doc.querySelectorAll("svg")) {
    const box = svg.getBoundingClientRect();
    lines.push("svg " + svg.getAttribute("class") + " " + (box.width > 50 && box.height > 20 ? "drawn" : "empty"));
  }
  const shown = (selector) => [...doc.querySelectorAll(selector)].filter((e) => {
    const box = e.getBoundingClientRect();
    return box.width > 0 && box.height > 0;
  }).length;
  lines.push("session points " + shown(".session-point"));
  lines.push("test points " + shown(".test-point"));
  lines.push("keys " + shown(".key rect"));
  lines.push("sections " + shown("section.student"));
  document.getElementById("out").textContent = lines.join("\n");
};
</script>
</body></html>
)";

// Runs a shell command; its exit status, its output in out.
int run_command(const std::string& command, std::string& out) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string chromium(const std::string& arguments) {
    return std::string(KW_CHROMIUM) +
           " --headless --no-sandbox --disable-gpu --no-first-run --hide-scrollbars "
           "--allow-file-access-from-files " + arguments;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The picture the README shows is the one this test takes; with
// KW_UPDATE_PICTURES=1 it is written to docs/ for review before a commit.
TEST_F(ClassReportTest, RendersInHeadlessChromiumWithItsDrawings) {
    if (::access(KW_CHROMIUM, X_OK) != 0) GTEST_SKIP() << KW_CHROMIUM << " is not installed (scripts/install-packages)";
    const std::string page = t.dir.path() + "/class.html";
    t.dir.write("class.html", html());
    t.dir.write("probe.html", Probe);
    std::string dom;
    const int status = run_command(
        chromium("--virtual-time-budget=10000 --enable-logging=stderr --dump-dom file://" + t.dir.path() +
                 "/probe.html 2>" + t.dir.path() + "/chromium.log"),
        dom);
    ASSERT_EQ(status, 0) << file_text(t.dir.path() + "/chromium.log");
    const std::string log = file_text(t.dir.path() + "/chromium.log");
    EXPECT_EQ(log.find(":CONSOLE"), std::string::npos) << log;
    const std::string out_start = "<pre id=\"out\">";
    const std::size_t start = dom.find(out_start);
    ASSERT_NE(start, std::string::npos) << dom;
    const std::size_t from = start + out_start.size();
    const std::string measured = dom.substr(from, dom.find("</pre>", from) - from);
    std::string expected;
    // The overview's practice, then each student's timeline (Cy has none)
    // and heat map.
    for (int i = 0; i < 3; ++i) expected += "svg practice drawn\n";
    for (const char* student : {"timeline heatmap", "timeline heatmap", "heatmap"}) {
        std::istringstream kinds(student);
        for (std::string kind; kinds >> kind;) expected += "svg " + kind + " drawn\n";
    }
    expected += "session points 6\ntest points 1\nkeys 192\nsections 3";
    EXPECT_EQ(measured, expected);

    std::string ignored;
    const std::string picture = t.dir.path() + "/class-report.png";
    ASSERT_EQ(run_command(chromium("--window-size=900,1560 --screenshot=" + picture + " file://" + page +
                                   " 2>/dev/null"),
                          ignored),
              0);
    const std::string png = file_text(picture);
    ASSERT_GT(png.size(), 1000u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    if (std::getenv("KW_UPDATE_PICTURES") != nullptr) {
        std::ofstream(std::string(KW_DOCS_DIR) + "/class-report.png", std::ios::binary) << png;
    }
}

}  // namespace
}  // namespace kw
