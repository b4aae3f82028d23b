// Which device names are known not to open from the kernel's card list and
// ALSA's configuration files alone, so that ALSA is never loaded for them.
#include "platform/term/audio_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace kw {
namespace {

TEST(AudioDevice, OnlyACardThatCannotBeThereIsToldWithoutAlsa) {
    ::setenv("HOME", "/home/ann", 1);
    ::unsetenv("ALSA_CONFIG_PATH");
    struct Case {
        const char* device;
        std::set<std::string> paths;  // what is there
        bool missing;
    };
    const std::set<std::string> one_card = {"/proc/asound", "/proc/asound/card0"};
    const std::set<std::string> no_card = {"/proc/asound"};
    const Case cases[] = {
        {"hw:99", one_card, true},
        {"hw:0", one_card, false},
        {"hw:1", one_card, true},
        {"hw:0,3", one_card, false},
        {"hw:1,0", one_card, true},
        {"plughw:0,0", one_card, false},
        {"plughw:2", one_card, true},
        {"hw:0", {}, true},
        // Names that are not a card's number are ALSA's to judge.
        {"hw:CARD=Intel", no_card, false},
        {"hw:0x", no_card, false},
        {"null", no_card, false},
        {"pulse", no_card, false},
        {"file:FILE=/tmp/x,FORMAT=raw", no_card, false},
        // "default" is the first card unless a file says otherwise.
        {"default", one_card, false},
        {"default", no_card, true},
        {"default", {}, true},
        {"default", {"/home/ann/.asoundrc"}, false},
        {"default", {"/etc/asound.conf"}, false},
        {"default", {"/etc/alsa/conf.d"}, false},
        {"default", {"/usr/share/alsa/alsa.conf.d"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " with " + std::to_string(c.paths.size()) + " paths");
        const auto exists = [&c](const std::string& path) { return c.paths.count(path) != 0; };
        EXPECT_EQ(audio_device_missing(c.device, exists), c.missing);
    }
    ::setenv("ALSA_CONFIG_PATH", "/opt/alsa.conf", 1);
    EXPECT_FALSE(audio_device_missing("default", [](const std::string&) { return false; }));
    ::unsetenv("ALSA_CONFIG_PATH");
}

}  // namespace
}  // namespace kw
