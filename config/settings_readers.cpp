// The readers of the settings document that IniOptions keeps. They live apart
// from the parsers, so that a program that only reads files (the checker)
// links no IniOptions, and with it nothing that asks the game.
#include <spdlog/spdlog.h>

#include "config/controls_config.h"
#include "config/gamepad_config.h"
#include "config/ini_options.h"
#include "log/log_text.h"

namespace {

// A header that is CONTROLS misspelt is what a player most likely has when
// the section is missing; the line says where it stands.
void pointAtMisspeltControls(const IniOptions& options) {
    for (const UnknownSettingsName& unknown : options.unknownSettingsNames()) {
        if (unknown.kind == UnknownSettingsName::Kind::Section && unknown.meant == "CONTROLS") {
            spdlog::error("Section [{}] on line {} of the settings file may be CONTROLS misspelt: write [CONTROLS] "
                          "there",
                          cutForLog(unknown.name), unknown.line);
        }
    }
}

}  // namespace

std::vector<ControlBinding> loadControls(const IniOptions& options) {
    try {
        return readControls(options.settings()).bindings;
    } catch (const ControlsUnreadable&) {
        pointAtMisspeltControls(options);
        throw;
    }
}

GamepadReading loadGamepad(const IniOptions& options) {
    GamepadReading reading = readGamepad(options.settings());
    if (reading.pad) {
        spdlog::info("{}", describeController(*reading.pad));
    }
    return reading;
}
