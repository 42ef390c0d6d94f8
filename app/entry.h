// What the module does when it is loaded into and unloaded from the game.
//
// Both the Windows DllMain and the Linux module's load-time hooks call these.
#pragma once

// Registers ScriptMain and the keyboard handler with the host.
void registerPlugin(void* module);

// Unregisters the script, then the keyboard handler, and then ends the state
// writer's work, within a bound, whether or not the host unwound the script:
// no code of the module may run once it is unmapped. When the bound runs out
// with the writer still in a save, the module is kept loaded instead.
void unregisterPlugin(void* module);
