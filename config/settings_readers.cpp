// The readers of the settings document that IniOptions keeps. They live apart
// from the parsers, so that a program that only reads files (the checker)
// links no IniOptions, and with it nothing that asks the game.
#include "config/controls_config.h"
#include "config/gamepad_config.h"
#include "config/ini_options.h"

std::vector<ControlBinding> loadControls(const IniOptions& options) { return readControls(options.settings()).bindings; }

std::optional<PadBindings> loadGamepad(const IniOptions& options) { return readGamepad(options.settings()).pad; }
