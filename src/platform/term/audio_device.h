// Whether the ALSA device the speaker is to play on can be there at all,
// told from the kernel's list of sound cards and ALSA's configuration files
// without loading ALSA: where it cannot, the program never loads the
// library, whose pages would otherwise be a tenth of its memory.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kw {

// True when device cannot open on this machine: it names a card by number
// ("hw:1", "plughw:0,0") that the kernel does not list, or it is "default"
// while the kernel lists no card and no configuration file could send it
// elsewhere (a sound server's plugin, say). Every other name, and a
// "default" that may lead anywhere, is left to ALSA. exists tells whether
// a path is there.
bool audio_device_missing(std::string_view device, const std::function<bool(const std::string&)>& exists);

}  // namespace kw
