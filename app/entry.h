// What the module does when it is loaded into and unloaded from the game.
//
// Both the Windows DllMain and the Linux module's load-time hooks call these.
#pragma once

// Registers ScriptMain and the keyboard handler with the host.
void registerPlugin(void* module);

// Unregisters the script, then the keyboard handler, and then ends the state
// writer's work, whether or not the host unwound the script: no code of the
// module may run once it is unmapped. From its start no save of the writer
// begins; one under way is waited for within the writer's bound on Windows,
// where it keeps the module loaded itself if it takes longer, and to its end
// on Linux.
void unregisterPlugin(void* module);
