/*
 * Converts between the key names players write and Windows virtual-key codes, both ways, and spots
 * decimal values that were meant as hexadecimal codes. keyCodeNamed folds the name (case, blanks,
 * '_', '-', tabs) and tries the series first: letters, digits, F1 to F24 and the keypad digits. It
 * then compares against the folded names of the alias table. knownName goes the other way, series
 * first, then the first table entry with the code, so each key's display name must stand before
 * its aliases. keyName and describeKey build on knownName; readAsHex and hexKeyMeant parse a raw
 * value on their own.
 */
#include "input/key_names.h"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/format.h>

namespace {

struct NamedKey {
    std::string_view name;  // as written to players; the spelling that describeKey uses first
    uint32_t code;
};

// Windows virtual-key codes of the keys a menu is likely bound to, with the
// other names they go by. F1 to F24, letters, digits and the numeric keypad
// are made up from their series below.
constexpr std::array kNamedKeys{
    NamedKey{"Backspace", 0x08}, NamedKey{"Back", 0x08},      NamedKey{"Tab", 0x09},
    NamedKey{"Enter", 0x0D},     NamedKey{"Return", 0x0D},    NamedKey{"Shift", 0x10},
    NamedKey{"Ctrl", 0x11},      NamedKey{"Control", 0x11},   NamedKey{"Alt", 0x12},
    NamedKey{"Pause", 0x13},     NamedKey{"Caps Lock", 0x14},
    NamedKey{"Capital", 0x14},   NamedKey{"Esc", 0x1B},       NamedKey{"Escape", 0x1B},
    NamedKey{"Space", 0x20},     NamedKey{"Page Up", 0x21},   NamedKey{"Prior", 0x21},
    NamedKey{"Page Down", 0x22}, NamedKey{"Next", 0x22},      NamedKey{"End", 0x23},
    NamedKey{"Home", 0x24},      NamedKey{"Left arrow", 0x25}, NamedKey{"Left", 0x25},
    NamedKey{"Up arrow", 0x26},  NamedKey{"Up", 0x26},        NamedKey{"Right arrow", 0x27},
    NamedKey{"Right", 0x27},     NamedKey{"Down arrow", 0x28}, NamedKey{"Down", 0x28},
    NamedKey{"Insert", 0x2D},    NamedKey{"Ins", 0x2D},       NamedKey{"Delete", 0x2E},
    NamedKey{"Del", 0x2E},       NamedKey{"Numpad *", 0x6A},  NamedKey{"Multiply", 0x6A},
    NamedKey{"Numpad +", 0x6B},  NamedKey{"Add", 0x6B},       NamedKey{"Numpad -", 0x6D},
    NamedKey{"Subtract", 0x6D},  NamedKey{"Numpad .", 0x6E},  NamedKey{"Decimal", 0x6E},
    NamedKey{"Numpad /", 0x6F},  NamedKey{"Divide", 0x6F},    NamedKey{"Num Lock", 0x90},
    NamedKey{"Scroll Lock", 0x91}, NamedKey{"Scroll", 0x91},
};

constexpr uint32_t kFirstFunctionKey = 0x70;  // F1; F24 is 0x87
constexpr uint32_t kFirstNumpadDigit = 0x60;  // Numpad 0
constexpr uint32_t kDigitZero = 0x30;         // the digits' and letters' codes are their ASCII codes
constexpr uint32_t kLetterA = 0x41;

// Lower case, without blanks, '_' and '-', so "Page Up", "PAGE_UP" and "page-up" compare alike.
std::string folded(std::string_view name) {
    std::string result;
    for (const char c : name) {
        if (c == ' ' || c == '_' || c == '-' || c == '\t') {
            continue;
        }
        // Only ASCII A to Z are lowered; every other byte passes unchanged.
        result += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return result;
}

// The number after `prefix` in `name` (already folded), when it is all that follows.
std::optional<uint32_t> numberAfter(std::string_view name, std::string_view prefix) {
    // One or two digits must follow the prefix: "f9" gives 9 and "f24" gives 24, while "f" and
    // "f100" give none. Two digits cannot overflow.
    if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 2) {
        return std::nullopt;
    }
    uint32_t number = 0;
    for (const char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + static_cast<uint32_t>(c - '0');
    }
    return number;
}

// The name the key with `code` goes by first; none for a key without one.
std::optional<std::string> knownName(uint32_t code) {
    // 0x70 to 0x87 are "F1" to "F24": 0x78 gives "F9".
    if (code >= kFirstFunctionKey && code < kFirstFunctionKey + 24) {
        return fmt::format("F{}", code - kFirstFunctionKey + 1);
    }
    if (code >= kFirstNumpadDigit && code <= kFirstNumpadDigit + 9) {
        return fmt::format("Numpad {}", code - kFirstNumpadDigit);
    }
    if ((code >= kDigitZero && code <= kDigitZero + 9) || (code >= kLetterA && code < kLetterA + 26)) {
        return std::string(1, static_cast<char>(code));
    }
    // The first entry with the code wins: 0x0D gives "Enter", not "Return".
    const auto named = std::ranges::find(kNamedKeys, code, &NamedKey::code);
    return named == kNamedKeys.end() ? std::nullopt : std::optional<std::string>(named->name);
}

}  // namespace

std::optional<uint32_t> keyCodeNamed(std::string_view name) {
    std::string key = folded(name);
    // "VK_NUMPAD5" folds to "vknumpad5", and dropping "vk" leaves "numpad5".
    if (key.starts_with("vk")) {
        key.erase(0, 2);
    }
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') {
        return kLetterA + static_cast<uint32_t>(key[0] - 'a');
    }
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
        return kDigitZero + static_cast<uint32_t>(key[0] - '0');
    }
    // Only 1 to 24 count; "f0" and "f25" fall through to the table.
    if (const auto f = numberAfter(key, "f"); f && *f >= 1 && *f <= 24) {
        return kFirstFunctionKey + *f - 1;
    }
    // "numpad5" and "num5" both give 0x65; a number above 9 falls through.
    for (const std::string_view numpad : {"numpad", "num"}) {
        if (const auto digit = numberAfter(key, numpad); digit && *digit <= 9) {
            return kFirstNumpadDigit + *digit;
        }
    }
    // Each entry is folded on comparison, so "pageup" and "PAGE_UP" both find "Page Up" and give
    // 0x21.
    const auto named = std::ranges::find(kNamedKeys, key, [](const NamedKey& entry) { return folded(entry.name); });
    return named == kNamedKeys.end() ? std::nullopt : std::optional(named->code);
}

// The fallback is formatted even when a name is found; 0x8 prints as "key 0x08".
std::string keyName(uint32_t code) { return knownName(code).value_or(fmt::format("key 0x{:02X}", code)); }

std::string describeKey(uint32_t code) {
    const std::optional<std::string> name = knownName(code);
    // An unnamed code keeps keyName's form, so its hex is not shown twice.
    return name ? fmt::format("{} (0x{:02X})", *name, code) : keyName(code);
}

std::optional<uint32_t> readAsHex(std::string_view value) {
    // At most two digits, so the result stays at 255 or below.
    if (value.empty() || value.size() > 2) {
        return std::nullopt;
    }
    uint32_t code = 0;
    for (const char c : value) {
        const char lower = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower >= '0' && lower <= '9') {
            code = code * 16 + static_cast<uint32_t>(lower - '0');
        } else if (lower >= 'a' && lower <= 'f') {
            code = code * 16 + static_cast<uint32_t>(lower - 'a' + 10);
        } else {
            return std::nullopt;
        }
    }
    // "0" and "00" give none, since code 0 is no key.
    return code == 0 ? std::nullopt : std::optional(code);
}

std::optional<uint32_t> hexKeyMeant(std::string_view value) {
    // Only all-decimal values qualify; "7B" gives none here. An empty value passes this test but
    // fails in readAsHex.
    if (!std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const std::optional<uint32_t> code = readAsHex(value);
    // "78" read as hex is 0x78, an F key, so it is returned. "65" gives 0x65, Numpad 5. "41" gives
    // 0x41, which is neither, so none.
    const bool functionKey = code && *code >= kFirstFunctionKey && *code < kFirstFunctionKey + 12;
    const bool numpadDigit = code && *code >= kFirstNumpadDigit && *code <= kFirstNumpadDigit + 9;
    return functionKey || numpadDigit ? code : std::nullopt;
}
