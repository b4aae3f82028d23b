// The menu key queue's values: an activity chooses what the menus do next
// by putting keys into the queue as if they had been typed.
#pragma once

#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>

namespace kw {

inline constexpr std::string_view MENU_KEYS_BACK = "\x1b";      // leave the secondary menu
inline constexpr std::string_view MENU_KEYS_QUIT = "\x1b\x1b";  // leave it, then Quit
inline constexpr std::string_view MENU_KEYS_AGAIN = "\r";       // run the highlighted item again
inline constexpr std::string_view MENU_KEYS_PRACTICE_LESSON =
    "\x1b"
    "L\r";  // from a secondary menu
inline constexpr std::string_view MENU_KEYS_PRACTICE_TEST =
    "\x1b"
    "T\r";                                                            // from a secondary menu
inline constexpr std::string_view MENU_KEYS_LESSONS_PRACTICE = "LP";  // from the Main Menu
inline constexpr std::string_view MENU_KEYS_TESTS_PRACTICE = "TP";    // from the Main Menu
inline constexpr std::string_view MENU_KEYS_SPEED_GRAPH = "S";        // in a reports menu
inline constexpr std::string_view MENU_KEYS_ACCURACY_GRAPH = "A";
inline constexpr std::string_view MENU_KEYS_PROGRESS_REPORT = "P";

inline constexpr std::size_t MENU_KEYS_MAX = 4;

// Replaces whatever the queue holds.
inline void menu_keys_set(std::string& pending, std::string_view keys) {
    assert(keys.size() <= MENU_KEYS_MAX);
    pending = std::string(keys);
}

}  // namespace kw
