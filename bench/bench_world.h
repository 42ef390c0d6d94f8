// The worlds the benchmarks run in: a game folder with the shipped files, a
// busy mix of peds, the fullest menu stack a player can open, and the log.
#pragma once

#include "tests/support/game_folder.h"

struct PluginState;

// Start-up and frame lines would mix with the results; level checks stay as in the game.
void useNullLogger();

// The plug-in's own log, Brushwatch/log.txt in the working directory, for as
// long as it lives; start-up and saving log there as they do in the game.
class GameLog {
public:
    GameLog();
    ~GameLog();
    GameLog(const GameLog&) = delete;
    GameLog& operator=(const GameLog&) = delete;
};

// Adds `count` peds: 40% humans, 10% horses, 20% of an animal type no info
// has, 30% animals spread over every animal type, of qualities 0 to 2.
void addSteadyPeds(int count);

// Opens the root menu and, with RIGHT, the main category and its category that
// together show the most rows: the fullest stack a player can open, three menus.
void openDeepestMenus(PluginState& state);
// Rows the open menus show in one frame.
int shownMenuRows(const PluginState& state);

// A fresh simulated host and a game folder (the working directory) seeded with
// the shipped Brushwatch folder, as a player's game folder holds it.
class ShippedGame {
public:
    ShippedGame();

private:
    GameFolder folder_;
};
