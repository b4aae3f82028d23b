// The teaching order of the 64 keys and the key number of a character, as the
// text generator needs them. A stand-in: the key statistics own these tables,
// and when they join this branch this header and key_order_shim.cpp give way
// to theirs (the names and meanings are the same).
#pragma once

#include <string_view>

namespace kw {

inline constexpr std::string_view KeyOrder =
    "asdfjkl;eit.nro,hcpumygwvbxqz':\"?!()-4738291056=$+%&*#@<>/[]{}^_";
// The 26 letters in the order KeyOrder teaches them.
inline constexpr std::string_view LetterOrder = "asdfjkleitnrohcpumygwvbxqz";

// The key number (0-63) of ch, either case for letters; the space shares the
// number of "a". -1 for a character without a key (backslash, back-quote,
// vertical bar, tilde, codes outside 32-126).
int key_index(int ch);

}  // namespace kw
