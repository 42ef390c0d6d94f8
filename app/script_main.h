// The script entry that the host runs on its script fiber.
#pragma once

// Sets up logging, builds the plug-in's state and runs the frame loop. Never
// returns normally: it is left only by an exception.
void ScriptMain();
