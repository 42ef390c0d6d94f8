// The per-frame loop: controls, menu, tracker, then yield to the game.
#pragma once

struct PluginState;

// One frame's work, without the yield.
void runFrame(PluginState& state);

// Runs frames forever; only an exception (the host stopping the script) ends it.
[[noreturn]] void runMainLoop(PluginState& state);
