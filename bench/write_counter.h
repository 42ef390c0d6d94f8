// Counts the plug-in's file writes: every durable replace of the state file
// (replaceDurably), and the bytes it was given.
//
// The bench binary is linked with --wrap on that function (see
// bench/CMakeLists.txt), so the plug-in itself carries no hook for it.
#pragma once

#include <cstdint>

struct WriteCount {
    uint64_t writes = 0;  // durable replaces asked for
    uint64_t bytes = 0;   // bytes handed to them
};

// Writes since the start of the process.
WriteCount writeCount();
