// What the test host's ScriptHookRDR2.dll offers the Wine test beyond the nine
// host operations: setting up the simulated world, running frames, sending
// keys and reading back what the plug-in did.
//
// The DLL exports one function, bwTestHostApi, that returns this table; the
// test executable finds it with GetProcAddress.
#pragma once

#include <cstdint>

namespace wtest {

struct TestHostApi {
    // Adds a ped to the world; returns its handle.
    int32_t (*addPed)(uint32_t model, int32_t quality, bool human);
    // Runs one frame of the registered script on its fiber; false once it has ended.
    bool (*runFrame)();
    // How the script stands ("running", "stopped by the host", ...) and why it failed.
    const char* (*scriptStatus)();
    const char* (*scriptError)();
    // Delivers a key message through the registered keyboard handler, on the calling thread.
    void (*sendKey)(uint32_t key, bool down);
    int32_t (*blipCount)();
    // Whether a blip on the map was made for `ped`.
    bool (*pedHasBlip)(int32_t ped);
    // Whether the last frame drew `text`.
    bool (*drewText)(const char* text);
    // The register and unregister calls so far, in order.
    int32_t (*eventCount)();
    const char* (*eventOperation)(int32_t index);
    const void* (*eventSubject)(int32_t index);
    // Drops the script without resuming or unwinding it, as a host may before it unloads the plug-in.
    void (*dropScript)();
    // Ends the script the way the host does: its pending scriptWait throws, and it unwinds.
    void (*stopScript)();
};

}  // namespace wtest

extern "C" {
// The name the test executable looks up.
#define BW_TEST_HOST_API_NAME "bwTestHostApi"
using GetTestHostApi = const wtest::TestHostApi* (*)();
}
