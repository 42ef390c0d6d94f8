// What tests and benchmarks wait for and the plug-in never does: the state
// writer's saves to be done. It lives in the tests' support, a friend of the
// classes it looks into, so that Brushwatch.so holds no such wait
// (scripts/not_shipped.txt).
#pragma once

class StateSaver;
class StateWriter;

class StateSaverProbe {
public:
    // Waits until every change handed to `saver` so far is saved, or its save failed.
    static void awaitIdle(StateSaver& saver);
    // The same for `writer`'s saver; returns at once for a writer that saves nothing.
    static void awaitSaves(StateWriter& writer);
    // The same for every saver the module lists: whatever writer the plug-in under test holds.
    static void awaitStateSavers();
};

// Waits until every change handed to `writer` so far is saved, or its save failed.
inline void awaitSaves(StateWriter& writer) { StateSaverProbe::awaitSaves(writer); }
