// The check on the device's name that spares loading ALSA for a device that
// cannot be there.
#include "platform/term/audio_device.h"

#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace kw {
namespace {

// The card number of "hw:N", "hw:N,D", "plughw:N" or "plughw:N,D"; -1 for
// any other name.
int numbered_card(std::string_view device) {
    for (const std::string_view prefix : {std::string_view("hw:"), std::string_view("plughw:")}) {
        if (!device.starts_with(prefix)) continue;
        const std::string_view rest = device.substr(prefix.size());
        std::size_t digits = 0;
        while (digits < rest.size() && digits < 3 &&
               std::isdigit(static_cast<unsigned char>(rest[digits])) != 0)
            ++digits;
        if (digits == 0 || (digits < rest.size() && rest[digits] != ',')) return -1;
        return std::stoi(std::string(rest.substr(0, digits)));
    }
    return -1;
}

// The files through which ALSA's "default" can be made to mean something
// other than the first card.
bool configured(const std::function<bool(const std::string&)>& exists) {
    const char* home = std::getenv("HOME");
    const bool user_file = home != nullptr && exists(std::string(home) + "/.asoundrc");
    const char* config = std::getenv("ALSA_CONFIG_PATH");
    return user_file || config != nullptr || exists("/etc/asound.conf") ||
           exists("/etc/alsa/conf.d") || exists("/usr/share/alsa/alsa.conf.d");
}

}  // namespace

bool audio_device_missing(std::string_view device,
                          const std::function<bool(const std::string&)>& exists) {
    if (const int card = numbered_card(device); card >= 0)
        return !exists("/proc/asound/card" + std::to_string(card));
    if (device == "default") return !exists("/proc/asound/card0") && !configured(exists);
    return false;
}

}  // namespace kw
