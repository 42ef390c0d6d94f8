// The plain order of texts where no collator can be made: compared byte by
// byte as unsigned values, a prefix before the longer text.
#pragma once

#include <string_view>

// std::char_traits<char> compares as unsigned char, so bytes 0x80 and above
// (UTF-8 beyond ASCII) sort after every ASCII character.
inline bool byteLess(std::string_view a, std::string_view b) { return a < b; }
