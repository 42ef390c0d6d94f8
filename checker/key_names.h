// The names players give keys ("F9", "Enter", "Up arrow", "VK_NUMPAD5") and
// the virtual-key codes they stand for, so that the checker can say which
// code a name in the settings meant and name the key behind a code.
//
// The controls check calls it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The code of the key that `name` names, letter case, blanks, '_' and '-'
// ignored, with or without "VK_" in front; none for a name it does not know.
std::optional<uint32_t> keyCodeNamed(std::string_view name);

// "F9 (0x78)" for a key with a name, "key 0x97" for one without.
std::string describeKey(uint32_t code);
