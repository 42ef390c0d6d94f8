// The Linux module's entry: what DllMain does on Windows, at load and unload.
#include "app/entry.h"

namespace {

// Its address identifies this module to the host.
char moduleHandle;

__attribute__((constructor)) void onModuleLoad() { registerPlugin(&moduleHandle); }

__attribute__((destructor)) void onModuleUnload() { unregisterPlugin(&moduleHandle); }

}  // namespace
