// Faults that tests put into the plug-in's file access, standing in for what a
// test running as root cannot provoke: a file locked by another program, a
// folder the player may not write in, a disk that fills up half-way through a
// write, a disk that cannot flush or stalls in a flush. It also records the
// steps of a save in order, when asked.
//
// The test binaries link this file layer in place of the plug-in's own
// (files/file_layer.cpp); the shipped plug-in has no such table.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct FileFaults {
    std::filesystem::path unreadableFile;      // opening exactly this path for reading fails
    std::filesystem::path unwritableFolder;    // creating a file directly in exactly this folder is denied
    std::optional<std::size_t> writableBytes;  // writes fail once this many more bytes are written
    bool syncFails = false;                    // pushing a file to the disk fails
    bool syncThrows = false;                   // pushing a file to the disk throws, as running out of memory would
    bool recordSteps = false;                  // the steps below are recorded
    // "write", "sync file", "replace <target's name>", "sync folder", in order.
    std::vector<std::string> steps;
};

// The process's faults; empty unless a test set them.
FileFaults& fileFaults();

// A disk that stalls: the next push of a file to the disk waits, as a disk
// that does not answer makes it wait. The writer's thread stalls in it while
// the test watches from its own, so it is a synchronised object of its own.
class SyncStall {
public:
    // The next push to the disk waits `length`, or until release.
    void stallNext(std::chrono::milliseconds length);
    // Whether a push began to stall within `bound` from now (or before).
    bool awaitStall(std::chrono::milliseconds bound);
    // Whether a push stalls at this moment.
    bool stalling();
    // Ends a stall under way, and one not yet begun.
    void release();

    // For the file layer: waits as armed, if armed.
    void stallHere();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::chrono::milliseconds> next_;
    bool stalling_ = false;
    bool began_ = false;
};

// The process's stall; none unless a test armed it.
SyncStall& syncStall();
