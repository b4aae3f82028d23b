// Kills a program that saves the history file over and over with kill -9
// at random moments, hundreds of times, and reads the file after each kill:
// it must always be one whole generation, the old one or a newer one, and
// readable as the class it was. Once through a copy beside the file, once
// with every other save tried as in a folder that takes no copy, where it
// must write nothing. Every run of the saver makes at least one save, or
// the kills would prove nothing.
// KW_KILL_ROUNDS sets the number of kills (a longer soak), KW_KILL_SEED
// the first seed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "apps/install.h"
#include "records/history_store.h"
#include "support/class_fixture.h"

namespace kw {
namespace {

int env_or(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// Starts the saver on dir; returns its pid once it has made its first save,
// and -1 when it could not be started or made none.
pid_t start_saver(const std::string& dir, bool no_copy) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(ready[1], 1);
        ::close(ready[0]);
        ::close(ready[1]);
        const char* args[] = {KW_SAVE_LOOP, dir.c_str(), no_copy ? "--no-copy" : nullptr, nullptr};
        ::execv(KW_SAVE_LOOP, const_cast<char* const*>(args));
        ::_exit(127);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = pid > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (!started && pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

// The generation every field of the file agrees on, or -1 when they differ
// or the file is not a whole history.
std::int32_t generation(Files& files) {
    const auto loaded = load_history(files);
    if (!loaded || !loaded->whole) return -1;
    const HistoryImage& image = loaded->image;
    const std::int32_t g = read_i32(record_block(image, 0), REC_PRACTICE_TENTHS);
    for (int slot = 0; slot < MAX_STUDENTS; ++slot) {
        const ConstBytes block = record_block(image, slot);
        if (read_i32(block, REC_PRACTICE_TENTHS) != g) return -1;
        for (std::size_t k = 0; k < KEY_COUNT; ++k) {
            if (read_i32(block, REC_KEY_CORRECT + 4 * k) != g) return -1;
        }
    }
    if (read_i32(header_block(image), std::size_t{HEADER_TOP_SCORES} + TOP_SCORE) != g) return -1;
    return g;
}

std::vector<std::string> names_on_file(Files& files) {
    StudentNames names;
    const int n = count_students(files, &names).value_or(0);
    return {names.begin(), names.begin() + n};
}

void kill_during_saves(bool no_copy) {
    const int rounds = env_or("KW_KILL_ROUNDS", 200);
    const auto seed = static_cast<unsigned>(env_or("KW_KILL_SEED", 1));
    std::printf("kill rounds %d, seed %u\n", rounds, seed);
    std::mt19937 random(seed);
    // Up to about the time of one save, so that kills land in every step of it.
    std::uniform_int_distribution<int> delay_us(0, 3000);
    test::TestProgram t;
    test::install_class(t, {{"Ann"}, {"Bob"}, {"Cy"}, {"Dee"}, {"Eve"}, {"Fay"}, {"Gus"}, {"Hal"}});
    const std::vector<std::string> class_names = names_on_file(t.files);
    const std::string before = t.dir.read(HISTORY_FILE_NAME);
    std::int32_t last = generation(t.files);
    ASSERT_EQ(last, 0);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round) + " of seed " + std::to_string(seed));
        const pid_t pid = start_saver(t.dir.path(), no_copy);
        ASSERT_GT(pid, 0) << "the saver did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saver ended by itself with status " << status;
        const std::int32_t now = generation(t.files);
        ASSERT_GE(now, last) << "the file is torn or went back";
        ASSERT_EQ(names_on_file(t.files), class_names);
        last = now;
    }
    // A copy left beside the file is a kill that came in the middle of a
    // save; the saves after it went on past it.
    int interrupted = 0;
    for (const auto& entry : std::filesystem::directory_iterator(t.dir.path())) {
        if (entry.path().filename().string().starts_with("KWJ.HIS.new-")) ++interrupted;
    }
    std::printf("%d kills left a copy from the middle of a save; generation %d reached\n",
                interrupted, last);
    // The next program to take the lock clears them away.
    ASSERT_EQ(t.files.lock_installation(HISTORY_LOCK_NAME, HISTORY_FILE_NAME), LockStatus::LOCKED);
    EXPECT_EQ(t.files.remove_stale_copies(HISTORY_FILE_NAME), interrupted);
    EXPECT_GE(last, rounds) << "a run of the saver made no save";
    EXPECT_GT(interrupted, 0) << "no kill came in the middle of a save";
    EXPECT_NE(t.dir.read(HISTORY_FILE_NAME), before);
}

TEST(KillDuringSave, ThroughACopyTheFileIsAlwaysWholeOldOrNew) { kill_during_saves(false); }

TEST(KillDuringSave, BetweenSavesRefusedForWantOfACopyTheFileIsAlwaysWholeOldOrNew) {
    kill_during_saves(true);
}

}  // namespace
}  // namespace kw
