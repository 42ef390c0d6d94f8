// brushwatch-linux-reference: the Linux plug-in on the simulated host, started
// once in the current folder and stopped again, so that the Wine test can
// compare the files the Windows plug-in writes with the ones it writes.
#include <cstdio>

#include "app/entry.h"
#include "sim/sim_host.h"

int main() {
    static char module;  // its address identifies the plug-in to the host
    registerPlugin(&module);
    const bool running = sim::host().runFrame();
    unregisterPlugin(&module);
    if (!running) {
        std::fprintf(stderr, "brushwatch-linux-reference: the plug-in stopped: %s\n",
                     sim::host().scriptError().c_str());
        return 1;
    }
    return 0;
}
