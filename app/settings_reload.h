// Edits of the settings and the language file, applied while the game runs.
//
// The frame looks at the two files about once a second and when the menu
// opens (config/file_watch.h). Once an edit has stood still, the files are
// read into new objects and swapped in whole when start-up would accept them:
// the log level, the keys, the controller, and the names with the rows'
// order and the blips on the map. A reading start-up would refuse keeps the
// running settings, and the player is told on screen. The state file is
// never read again: it is ours.
#pragma once

#include "config/file_watch.h"

struct PluginState;

// Looks at the files when a look is due at `now` (at once when `menuOpening`)
// and reads an edit that has stood still; the next frame swaps the reading
// in, so that no frame pays for both. A frame with nothing to read allocates
// nothing and calls no native.
void reloadEditedSettings(PluginState& state, FileWatch::Clock::time_point now, bool menuOpening = false);

// Tells the player on screen about controls they cannot use: no key and no
// button opens the menu, a controller chord cannot be used. At start-up and
// after every reload that changed the controls.
void reportUnusableControls(PluginState& state);
