// Puts map blips on wanted animals and keeps them on the animal.
//
// The main loop calls trackerTick once per frame, after the menu tick, so a
// filter changed in the menu takes effect in the same frame. Its only state
// between frames is PluginState::trackedPeds (and the cached sprite hash).
#pragma once

struct PluginState;

// Ped handles read from the game per tick; reading 1000 or more is logged as a hint.
inline constexpr int worldPedCapacity = 1024;

// Reads the peds, creates, moves and removes blips. Runs on the script fiber.
void trackerTick(PluginState& state);

// Removes every blip the tracker made and forgets them, so that the next
// tick starts afresh; the main loop calls it when the player switches the
// blips off, and then calls no tick until they are switched on again.
void removeAllBlips(PluginState& state);

// Gives every blip the tracker made the name its animal's info has now; the
// reload calls it after an edited language file renamed the infos.
void renameBlips(const PluginState& state);
