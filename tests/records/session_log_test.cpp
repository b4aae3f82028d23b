// The session log's file: what every reader takes from it (torn and damaged
// lines left out), what an append does after a crash tore the last line,
// and putting the log aside once it has grown too large.
#include "records/session_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_helpers.h"

namespace kw {
namespace {

// Checks the session log at two levels: parse_session_log on text in memory, and
// append_session_log with read_session_log on files in a temporary folder. The header and the two
// rows below are the building blocks of the tests, which join them into logs and compare the
// results byte for byte or by the names in the rows. Rows that cannot be used are counted in
// left_out and do not make the parse fail.
constexpr const char* Header =
    "date,event,name,registered,label,minutes,correct,errors,lines,wpm,accuracy_pct,letter_wpm,"
    "number_wpm,symbol_wpm,keys_above_goal,keys_learnt,speed_goal,practice_goal_hours\r\n";
constexpr const char* AnnRow =
    "2026-12-21,session,Ann,2026-09-01,This session,0.50,40,0,0,16,100,,,,1,4,30,3\r\n";
// The name holds a comma and quotes, so it is quoted with its inner quotes doubled, and must be
// read back as Bob, "Jr".
constexpr const char* BobRow =
    "2026-12-22,test,\"Bob, \"\"Jr\"\"\",2026-09-02,Practice,1.00,190,10,6,37,95,40,,,7,5,20,1\r\n";

// Keeps the order of the rows, so comparing the names checks both which rows were taken and how
// they are ordered.
std::vector<std::string> names(const std::vector<LogRow>& rows) {
    std::vector<std::string> out;
    for (const LogRow& row : rows) out.push_back(row[LOG_NAME]);
    return out;
}

TEST(SessionLogFile, ReadersTakeWholeRowsAndLeaveTheRestOut) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
        int left_out;
    };
    const Case cases[] = {
        {"whole rows", std::string(Header) + AnnRow + BobRow, {"Ann", "Bob, \"Jr\""}, 0},
        {"a torn last line", std::string(Header) + AnnRow + "2026-12-22,session,Bob,2026-09-0",
         {"Ann"}, 1},
        {"a last line torn in its last field, which would fit",
         std::string(Header) + AnnRow + std::string(BobRow).substr(0, std::string(BobRow).size() - 4),
         {"Ann"}, 1},
        {"a line with a field too few", std::string(Header) + "2026-12-21,session,Ann\r\n" + BobRow,
         {"Bob, \"Jr\""}, 1},
        {"a figure that is not a number",
         std::string(Header) + "2026-12-21,session,Ann,,x,0.50,4O,0,0,16,100,,,,1,4,30,3\r\n", {}, 1},
        {"a date that is no day",
         std::string(Header) + "2026-02-31,session,Ann,,x,0.50,40,0,0,16,100,,,,1,4,30,3\r\n", {}, 1},
        {"an unknown event",
         std::string(Header) + "2026-12-21,party,Ann,,x,0.50,40,0,0,16,100,,,,1,4,30,3\r\n", {}, 1},
        {"a quote left open", std::string(Header) + "2026-12-21,session,\"Ann,,x\r\n", {}, 1},
        {"the header alone", Header, {}, 0},
        {"nothing at all", "", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LogRow> rows;
        int left_out = 0;
        // Damaged rows and even an empty text still give true; the damage shows only in left_out,
        // which counts neither the header nor an empty text.
        EXPECT_TRUE(parse_session_log(c.text, rows, left_out));
        EXPECT_EQ(names(rows), c.names);
        EXPECT_EQ(left_out, c.left_out);
    }
    std::vector<LogRow> rows;
    int left_out = 0;
    // A first line with other columns fails the whole parse, although the row after it is a good
    // one.
    EXPECT_FALSE(parse_session_log(std::string("name,slot\r\n") + AnnRow, rows, left_out));
}

// The append must drop the unfinished "2026-12-22,session,Bo" before it writes. Added straight
// after it, Bob's row would run on from the fragment as one damaged line and be lost, so the test
// expects both names and nothing left out.
TEST(SessionLogFile, RowsAddedAfterATornLineStayRowsOfTheirOwn) {
    const test::TempDir dir;
    Files files(dir.path());
    dir.write("KWJ.HIS", std::string(10, 'h'));
    dir.write(SESSION_LOG_NAME, std::string(Header) + AnnRow + "2026-12-22,session,Bo");
    ASSERT_TRUE(append_session_log(files, BobRow).ok());
    EXPECT_EQ(dir.read(SESSION_LOG_NAME), std::string(Header) + AnnRow + BobRow);
    const SessionLog log = read_session_log(files);
    EXPECT_EQ(names(log.rows), (std::vector<std::string>{"Ann", "Bob, \"Jr\""}));
    EXPECT_EQ(log.left_out, 0);
}

TEST(SessionLogFile, AMissingOrEmptyLogIsMadeWithItsHeader) {
    for (const bool empty_file : {false, true}) {
        SCOPED_TRACE(empty_file ? "an empty file" : "no file");
        const test::TempDir dir;
        Files files(dir.path());
        dir.write("KWJ.HIS", std::string(10, 'h'));
        if (empty_file) dir.write(SESSION_LOG_NAME, "");
        ASSERT_TRUE(append_session_log(files, AnnRow).ok());
        EXPECT_EQ(dir.read(SESSION_LOG_NAME), std::string(Header) + AnnRow);
    }
}

// Past 10 MiB the whole log goes aside as the old part, replacing an older
// one, and a new log begins; readers take the old part first. A log that
// reaches exactly 10 MiB with the rows stays as it is.
TEST(SessionLogFile, ALogGrownPastItsLimitIsPutAsideOnceAndStillRead) {
    const std::string row(BobRow);
    struct Case {
        std::size_t log_bytes_before;
        bool put_aside;
    };
    // The limit counts the row being added. Bob's row is 85 bytes: a log of 10485675 bytes reaches
    // exactly 10485760 and stays, while one byte more before the append puts it aside.
    const Case cases[] = {{10485760 - row.size(), false}, {10485760 - row.size() + 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log_bytes_before);
        const test::TempDir dir;
        Files files(dir.path());
        dir.write("KWJ.HIS", std::string(10, 'h'));
        const std::string older = std::string(Header) + AnnRow;
        dir.write(SESSION_LOG_OLD_NAME, older);
        // Ann's rows, then a line of filler to the size wanted.
        std::string before = Header;
        while (before.size() + 2 * std::string(AnnRow).size() < c.log_bytes_before) before += AnnRow;
        // The loop stops with 80 to 158 bytes to go, since Ann's row is 79 bytes, so this unsigned
        // subtraction cannot wrap and the filler is a line of its own with at least 78 letters.
        before += std::string(c.log_bytes_before - before.size() - 2, 'x') + "\r\n";
        dir.write(SESSION_LOG_NAME, before);
        ASSERT_TRUE(append_session_log(files, row).ok());
        const SessionLog log = read_session_log(files);
        // Must stop the test when it fails, because front() and back() need rows to look at.
        ASSERT_GE(log.rows.size(), 2u);
        EXPECT_EQ(log.rows.front()[LOG_NAME], "Ann");
        EXPECT_EQ(log.rows.back()[LOG_NAME], "Bob, \"Jr\"");
        EXPECT_EQ(log.left_out, 1);  // the filler
        if (c.put_aside) {
            // The old part is now the log as it stood before the append, without the new row, and
            // the earlier old part is gone.
            EXPECT_EQ(dir.read(SESSION_LOG_OLD_NAME), before);
            EXPECT_EQ(dir.read(SESSION_LOG_NAME), std::string(Header) + row);
        } else {
            EXPECT_EQ(dir.read(SESSION_LOG_OLD_NAME), older);
            EXPECT_EQ(dir.read(SESSION_LOG_NAME), before + row);
        }
    }
}

}  // namespace
}  // namespace kw
