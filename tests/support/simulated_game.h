// The plug-in, linked in, registered with the simulated host in a fresh game
// folder. Each test gets a world of its own and runs frames of ScriptMain.
#pragma once

#include "sim/sim_host.h"
#include "tests/support/game_folder.h"

class SimulatedGame {
public:
    // Registers the plug-in as loading the module would; no frame runs yet.
    SimulatedGame();
    // Unregisters the plug-in, as unloading would, unless unload did, and
    // stops the script.
    ~SimulatedGame();
    SimulatedGame(const SimulatedGame&) = delete;
    SimulatedGame& operator=(const SimulatedGame&) = delete;

    sim::Host& host() { return sim::host(); }
    sim::World& world() { return sim::host().world; }
    GameFolder& folder() { return folder_; }

    // Ends the plug-in's run and starts it anew in the same game folder, as
    // quitting the game and starting it again does; the world starts empty.
    void restart();
    // Runs `count` frames; false when the script ended before them.
    bool runFrames(int count = 1);
    // Presses and releases a key between two frames, as a quick tap does.
    void tapKey(uint32_t key);
    // Waits until the state writer has saved the changes of the frames so
    // far, as it does within a frame or two of the game's.
    void awaitSaves();
    // Drops the script without unwinding it, as a host may before it unloads
    // the plug-in or runs ScriptMain again.
    void dropScript();
    // Unregisters the plug-in now, as unloading the module does: the host
    // stops the script inside it unless it dropped it before.
    void unload();

private:
    GameFolder folder_;
    bool loaded_ = true;
    bool dropped_ = false;
};
