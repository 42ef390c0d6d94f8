/*
 * Windows process queries: this process's id, whether a process id still runs, and pinning this
 * module so it stays loaded.
 */
#include <windows.h>

#include "platform/process.h"

uint32_t currentProcessId() { return static_cast<uint32_t>(GetCurrentProcessId()); }

bool processRunning(uint32_t id) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (process == nullptr) {
        // Only an invalid id counts as gone; access denied and other failures count as running.
        return GetLastError() != ERROR_INVALID_PARAMETER;  // no such process; anything else: one we may not see
    }
    DWORD code = 0;
    // A failed exit-code query also counts as running.
    const bool running = GetExitCodeProcess(process, &code) == 0 || code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

void keepModuleLoaded() {
    HMODULE module = nullptr;
    // The PIN flag keeps this module loaded until the process ends.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&keepModuleLoaded), &module);
}
