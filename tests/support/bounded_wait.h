// Waiting in a test for what another thread or process does, never without
// end: a test whose other side died fails at once or at a bound, not by
// hanging until the test runner kills it.
#pragma once

#include <chrono>
#include <thread>

#include "tests/support/child_process.h"

// Whether `done` holds within `bound`, looking every millisecond. With a
// `child`, gives up as soon as it has ended without `done` holding: then it
// never will.
template <class Done>
bool waitUntil(Done done, std::chrono::milliseconds bound, ChildProcess* child = nullptr) {
    const auto giveUpAt = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if ((child != nullptr && child->hasEnded()) || std::chrono::steady_clock::now() >= giveUpAt) {
            return done();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
