#include "tests/support/simulated_game.h"

#include "app/entry.h"
#include "savefile/save_queue.h"

namespace {
char moduleHandle;
}

SimulatedGame::SimulatedGame() {
    sim::host().reset();
    registerPlugin(&moduleHandle);
}

SimulatedGame::~SimulatedGame() {
    unregisterPlugin(&moduleHandle);
    sim::host().reset();
}

void SimulatedGame::restart() {
    unregisterPlugin(&moduleHandle);
    sim::host().reset();
    registerPlugin(&moduleHandle);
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

void SimulatedGame::awaitSaves() { awaitStateWriters(); }
