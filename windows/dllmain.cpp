// The Windows plug-in's entry: the loader calls DllMain when Brushwatch.asi is
// loaded into the game and when it is unloaded.
#include <windows.h>

#include "app/entry.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    switch (reason) {
        case DLL_PROCESS_ATTACH: registerPlugin(module); break;
        case DLL_PROCESS_DETACH:
            // At the process's exit (`reserved` set) every other thread is gone
            // already, the host's included: unregistering would have the host
            // unwind a script on a fiber it no longer runs. The process's end
            // releases everything, the state file's lock too.
            // An unload while the writer saves comes once the save has
            // returned, as the save holds the module: then on the pool's
            // thread that let go of it last.
            if (reserved == nullptr) {
                unregisterPlugin(module);
            }
            break;
        default: break;  // thread attach and detach concern nothing of ours
    }
    return TRUE;
}
