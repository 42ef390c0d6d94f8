// The Linux module's entry: what DllMain does on Windows, at load and unload.
#include <cstdlib>

#include "app/entry.h"

namespace {

// Its address identifies this module to the host.
char moduleHandle;

// Whether the process is exiting. exit() runs the handlers the module
// registered before the loader runs its destructor; dlclose runs the
// destructor first, and the handlers after it.
bool exiting = false;

void markExit() { exiting = true; }

__attribute__((constructor)) void onModuleLoad() {
    std::atexit(markExit);
    registerPlugin(&moduleHandle);
}

// At the process's exit, as DllMain does then, nothing: the host's objects
// may be gone already, and nothing may wait for the writer's thread.
__attribute__((destructor)) void onModuleUnload() {
    if (!exiting) {
        unregisterPlugin(&moduleHandle);
    }
}

}  // namespace
