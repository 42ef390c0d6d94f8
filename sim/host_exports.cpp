// The nine host operations, provided by the simulated host.
#include "host/host.h"
#include "sim/sim_host.h"

extern "C" {

// Each C-linkage entry point passes its arguments unchanged to the host that sim::host() returns,
// and passes back its answer, so the loaded plug-in reaches the simulator wherever it calls the
// host.
void scriptRegister(void* module, void (*scriptMain)()) { sim::host().scriptRegister(module, scriptMain); }
void scriptUnregister(void* module) { sim::host().scriptUnregister(module); }
void keyboardHandlerRegister(KeyboardHandler handler) { sim::host().keyboardHandlerRegister(handler); }
void keyboardHandlerUnregister(KeyboardHandler handler) { sim::host().keyboardHandlerUnregister(handler); }
void scriptWait(uint32_t ms) { sim::host().scriptWait(ms); }
// A native call is a sequence: nativeInit with its hash, nativePush64 once per argument, then
// nativeCall, which returns the host's result slots.
void nativeInit(uint64_t hash) { sim::host().nativeInit(hash); }
void nativePush64(uint64_t value) { sim::host().nativePush64(value); }
uint64_t* nativeCall() { return sim::host().nativeCall(); }
int worldGetAllPeds(int* peds, int capacity) { return sim::host().worldGetAllPeds(peds, capacity); }
}
