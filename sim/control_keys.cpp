/*
 * Reads the CONTROLS section of a settings file into key chords. An entry's name may carry CTRL_,
 * ALT_ and SHIFT_ prefixes; the rest must name a known Control. Its value must be a key code from
 * 1 to 255, in decimal or with a 0x prefix. Entries failing either check are skipped, and the
 * first entry for a control wins.
 */
#include "sim/control_keys.h"

#include <charconv>

#include "catalogue/control.h"
#include "sim/ini_section.h"

namespace sim {

std::optional<uint32_t> parseKeyCode(std::string_view text) {
    int base = 10;
    // from_chars accepts no prefix itself, so the prefix is removed here: "0x41" and "65" both
    // give 65.
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    uint32_t code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code, base);
    // Rejects empty text (a lone "0x" included), trailing characters such as "65 ", values too big
    // for uint32_t, and codes outside 1 to 255 such as "0" or "0x100".
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || code < 1 || code > 255) {
        return std::nullopt;
    }
    return code;
}

ControlKeys readControlKeys(const std::filesystem::path& settingsFile) {
    ControlKeys keys;
    for (const IniEntry& entry : readIniSection(settingsFile, "CONTROLS")) {
        KeyChord chord;
        std::string_view name = entry.key;
        // The plug-in strips the same upper-case prefixes, in any order.
        for (bool stripped = true; stripped;) {
            // Each pass strips one prefix, so "SHIFT_CTRL_X" takes three passes and leaves "X"; a
            // repeated prefix just sets its flag again.
            stripped = true;
            if (name.starts_with("CTRL_")) {
                chord.ctrl = true;
                name.remove_prefix(5);
            } else if (name.starts_with("ALT_")) {
                chord.alt = true;
                name.remove_prefix(4);
            } else if (name.starts_with("SHIFT_")) {
                chord.shift = true;
                name.remove_prefix(6);
            } else {
                stripped = false;
            }
        }
        const std::optional<uint32_t> code = parseKeyCode(entry.value);
        if (!fromName<Control>(name) || !code) {
            continue;
        }
        chord.key = *code;
        // try_emplace keeps the first chord for a name: a later "ALT_X" does not replace an
        // earlier "CTRL_X".
        keys.try_emplace(std::string(name), chord);
    }
    return keys;
}

}  // namespace sim
