// The script host's nine operations, as the plug-in sees them.
//
// The core calls these plain C functions and nothing else of the host. Each
// build links its own provider: the real host's import library for the
// Windows plug-in, the loading executable for the Linux module, and the
// simulated host for tests. Keep this ABI exactly as it is: independent hosts
// load the module too.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define BW_HOST_API
#else
// The simulated host defines these in an executable that exports them to the
// module it loads.
#define BW_HOST_API __attribute__((visibility("default")))
#endif

extern "C" {

// Called by the host for every keyboard message, possibly on another thread.
typedef void (*KeyboardHandler)(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t isExtended,
                                int32_t isWithAlt, int32_t wasDownBefore, int32_t isUpNow);

// Registers the script entry of `module` (the module's handle); the host runs
// it on its script fiber.
BW_HOST_API void scriptRegister(void* module, void (*scriptMain)());
BW_HOST_API void scriptUnregister(void* module);
BW_HOST_API void keyboardHandlerRegister(KeyboardHandler handler);
BW_HOST_API void keyboardHandlerUnregister(KeyboardHandler handler);
// Yields the script fiber; 0 resumes it in the next frame.
BW_HOST_API void scriptWait(uint32_t ms);
// A native call: init with the hash, push each argument slot, then call.
BW_HOST_API void nativeInit(uint64_t hash);
BW_HOST_API void nativePush64(uint64_t value);
// Returns the result area; read it before the next native call.
BW_HOST_API uint64_t* nativeCall();
// Writes up to `capacity` ped handles into `peds`; returns how many.
BW_HOST_API int worldGetAllPeds(int* peds, int capacity);
}
