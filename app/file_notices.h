// What the player is told on screen about the plug-in's files, which would
// otherwise change or fail out of sight: where the log and the saved choices
// went when the game folder could not take them, that the choices are not
// saved at all, and the problem of each kind of failed save, once.
//
// The frame loop shows the places before its first frame, and asks after
// failed saves at the end of every frame.
#pragma once

struct PluginState;

// Shows where the log and the state file went when the game folder's could
// not be written, and that nothing is saved when the state file is refused.
void showFilePlaces(PluginState& state);

// Shows the problem of each save that failed since the last frame, once per
// problem and run. A frame without a failed save reads one atomic.
void showSaveFailures(PluginState& state);
