// The names players give keys ("F9", "Enter", "Up arrow", "VK_NUMPAD5") and
// the virtual-key codes they stand for, so that a message can say which code
// a name in the settings meant and name the key behind a code.
//
// The controls reader and the checker's controls check call it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The code of the key that `name` names, letter case, blanks, '_' and '-'
// ignored, with or without "VK_" in front; none for a name it does not know.
std::optional<uint32_t> keyCodeNamed(std::string_view name);

// "F9" for a key with a name, "key 0x97" for one without.
std::string keyName(uint32_t code);

// "F9 (0x78)" for a key with a name, "key 0x97" for one without.
std::string describeKey(uint32_t code);

// The code that `value`, written without "0x", gives when read as hexadecimal
// ("7B" gives 0x7B); none when it is not all hexadecimal digits or gives no
// code from 1 to 255.
std::optional<uint32_t> readAsHex(std::string_view value);

// For a key code written in decimal: the key meant when the code was copied
// from a table of codes in hexadecimal without its "0x" ("78", which is N,
// for F9, 0x78). Only F1 to F12 and the keypad's digits count, the keys such
// tables list that players bind; none for any other value.
std::optional<uint32_t> hexKeyMeant(std::string_view value);
