// What the module does when it is loaded into and unloaded from the game.
//
// Both the Windows DllMain and the Linux module's load-time hooks call these.
#pragma once

// Registers ScriptMain and the keyboard handler with the host.
void registerPlugin(void* module);

// Unregisters the script, then the keyboard handler.
void unregisterPlugin(void* module);
