// Counts the plug-in's file writes where they reach the platform layer: every
// call of writeFileAtomically, and the bytes it was given.
//
// The bench binary is linked with --wrap on that function (see
// bench/CMakeLists.txt), so the plug-in itself carries no hook for it.
#pragma once

#include <cstdint>

struct WriteCount {
    uint64_t writes = 0;  // atomic replaces asked for
    uint64_t bytes = 0;   // bytes handed to them
};

// Writes since the start of the process.
WriteCount writeCount();
