#include "tests/support/simulated_game.h"

#include <spdlog/spdlog.h>

#include "app/entry.h"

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
    // Leaving ScriptMain shuts the log down and drops the default logger; a
    // later test in this process that logs needs one to log to.
    if (spdlog::default_logger_raw() == nullptr) {
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("after-simulated-game"));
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
