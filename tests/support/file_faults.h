// Faults that tests put into the plug-in's file access, standing in for what a
// test running as root cannot provoke: a file locked by another program, a
// folder the player may not write in, a disk that fills up half-way through a
// write, a disk that cannot flush. It also
// records the steps of a save in order, when asked.
//
// The test binaries link this file layer in place of the plug-in's own
// (platform/file_access.cpp); the shipped plug-in has no such table.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct FileFaults {
    std::filesystem::path unreadableFile;      // opening exactly this path for reading fails
    std::filesystem::path unwritableFolder;    // creating a file directly in exactly this folder is denied
    std::optional<std::size_t> writableBytes;  // writes fail once this many more bytes are written
    bool syncFails = false;                    // pushing a file to the disk fails
    bool recordSteps = false;                  // the steps below are recorded
    // "write", "sync file", "replace <target's name>", "sync folder", in order.
    std::vector<std::string> steps;
};

// The process's faults; empty unless a test set them.
FileFaults& fileFaults();
