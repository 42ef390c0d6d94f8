// brushwatch-sim --interactive: the terminal drives the plug-in live. Arrow
// keys, Enter, Backspace and F9 (or m) become the key presses bound to the
// menu controls, and i j k l, a, b and g the controller's D-pad, A, B and menu
// chord as the GAMEPAD section binds them; frames run at a steady pace; the open menus and the blips are
// shown as text. q quits.
#pragma once

#include "sim/tool/game_settings.h"
#include "sim/tool/recorder.h"
#include "sim/tool/scenario_runner.h"

namespace sim {

// Runs until the user quits or the script ends; returns the number of frames run.
int runInteractive(ScenarioRunner& runner, Host& host, Recorder& recorder, const ControlKeys& controls,
                   const PadControls& pad);

}  // namespace sim
