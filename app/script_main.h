// The script entry that the host runs on its script fiber.
#pragma once

// Sets up logging, builds the plug-in's state and runs the frame loop. Never
// returns normally. The host's stop leaves it as an exception; an error of the
// plug-in's own is logged, and ScriptMain then only yields, frame after frame.
void ScriptMain();
