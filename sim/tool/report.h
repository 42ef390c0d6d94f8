// What brushwatch-sim saw during a run: the summary printed at the end and,
// with --trace, one record per frame. Filled by Recorder, written as text or
// JSON by the report writers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/script_runner.h"

namespace sim {

struct BlipSeen {
    int32_t handle = 0;
    int32_t ped = 0;   // the entity the blip was made for
    std::string name;  // the blip's name: the animal's display name
    int quality = -1;  // 0, 1 or 2 from its modifier; -1 without one
};

// One entry of the state file, "SECTION/key", before and after; empty when absent.
struct StateChange {
    std::string entry;
    std::string before;
    std::string after;
};

// The menu path from the frame on which it was first shown; empty when the menu closed.
struct MenuChange {
    int frame = 0;
    std::vector<std::string> path;
};

// The game actions the plug-in held back, from the frame on which it first
// held them back: every action but `actions`, or just `actions` (none: it
// stopped holding any back).
struct HoldBackChange {
    int frame = 0;
    bool all = false;
    std::vector<std::string> actions;
};

// The game's pause menu opened (or closed) in this frame.
struct PauseMenuChange {
    int frame = 0;
    bool open = false;
};

// Game actions that the player's presses fired in one frame.
struct ActionsFired {
    int frame = 0;
    std::vector<std::string> actions;
};

// A line of the log, and the frame after which it was found there.
struct LogProblem {
    int frame = 0;
    std::string line;
};

struct FrameRecord {
    int frame = 0;
    ScriptStatus status = ScriptStatus::NotStarted;
    std::vector<BlipSeen> alive;  // by handle
    std::vector<BlipSeen> created;
    std::vector<BlipSeen> removed;
    std::vector<std::string> menuPath;  // empty: no menu open
    bool pauseMenu = false;             // the game's pause menu was open
    bool allHeldBack = false;           // every game action was disabled in this frame but `heldBack` ...
    std::vector<std::string> heldBack;  // ... or, when not all were, these were
    // Game actions the frame's presses fired while it drew the menu (the game
    // acted on them), and those of them the settings keep.
    std::vector<std::string> firedWhileMenuOpen;
    std::vector<std::string> keptWhileMenuOpen;
    size_t stateWritten = 0;            // entries, when the state file first appeared in this frame
    std::vector<StateChange> stateChanges;
    std::vector<std::string> logProblems;
    std::vector<std::string> notes;  // the scenario's notes for this frame
};

struct Report {
    std::string scenario;  // its name
    int framesRun = 0;
    ScriptStatus status = ScriptStatus::NotStarted;
    std::string scriptError;
    size_t blipsCreated = 0;
    size_t blipsRemoved = 0;
    size_t peakAlive = 0;
    std::vector<BlipSeen> aliveAtEnd;  // by handle
    std::vector<MenuChange> menuChanges;
    std::vector<PauseMenuChange> pauseMenuChanges;
    std::vector<HoldBackChange> holdBackChanges;
    std::vector<ActionsFired> firedWhileMenuOpen;  // the frames in which any fired
    std::vector<ActionsFired> keptWhileMenuOpen;
    std::string stateFile;                  // as shown to the user
    std::optional<int> stateBaselineFrame;  // the frame that first wrote it; none: it existed before the run
    bool stateFileExists = false;
    std::vector<StateChange> stateChanges;  // from the baseline to the end
    size_t logLines = 0;                    // lines written during the run
    std::vector<LogProblem> logProblems;    // warnings, errors and critical lines
    // Each time Brushwatch read its edited files again: what it changed, or why it kept its settings.
    std::vector<LogProblem> reloads;
    std::vector<FrameRecord> frames;        // every frame, with a trace only
};

}  // namespace sim
