#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/process.h"

uint32_t currentProcessId() { return static_cast<uint32_t>(getpid()); }

bool processRunning(uint32_t id) {
    // EPERM: it runs, as another user.
    return kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

void keepModuleLoaded() {
    Dl_info module{};
    if (dladdr(reinterpret_cast<void*>(&keepModuleLoaded), &module) != 0 && module.dli_fname != nullptr) {
        // Another reference to the loaded module that the system never gives up.
        dlopen(module.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}
