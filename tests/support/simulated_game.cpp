#include "tests/support/simulated_game.h"

#include "app/entry.h"
#include "app/logging.h"
#include "statefile/state_saver.h"

namespace {
char moduleHandle;
}

SimulatedGame::SimulatedGame() {
    sim::host().reset();
    registerPlugin(&moduleHandle);
}

SimulatedGame::~SimulatedGame() {
    unload();
    sim::host().reset();
}

void SimulatedGame::restart() {
    unload();
    sim::host().reset();
    registerPlugin(&moduleHandle);
    loaded_ = true;
    dropped_ = false;
}

void SimulatedGame::dropScript() {
    sim::host().dropScript();
    dropped_ = true;
}

void SimulatedGame::unload() {
    if (!loaded_) {
        return;
    }
    loaded_ = false;
    unregisterPlugin(&moduleHandle);
    if (dropped_) {
        // A dropped script never shuts its log down. Unloading the module takes
        // its logger with it; linked in, the plug-in's logger would outlive it.
        shutDownLogging();
    }
}

bool SimulatedGame::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!sim::host().runFrame()) {
            return false;
        }
    }
    return true;
}

void SimulatedGame::tapKey(uint32_t key) {
    sim::host().pressKey(key);
    sim::host().releaseKey(key);
}

void SimulatedGame::awaitSaves() { awaitStateSavers(); }
