// The Windows plug-in's entry: the loader calls DllMain when Brushwatch.asi is
// loaded into the game and when it is unloaded.
#include <windows.h>

#include "app/entry.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
    switch (reason) {
        case DLL_PROCESS_ATTACH: registerPlugin(module); break;
        case DLL_PROCESS_DETACH: unregisterPlugin(module); break;
        default: break;  // thread attach and detach concern nothing of ours
    }
    return TRUE;
}
