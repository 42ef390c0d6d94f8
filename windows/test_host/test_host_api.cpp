// The test interface of the test host's ScriptHookRDR2.dll: the table of test
// operations that the Wine test drives the simulated game with. The nine host
// operations themselves come from the simulated host, which runs the script on
// a real fiber here.
#include "windows/test_host/test_host_api.h"

#include <windows.h>

#include <algorithm>
#include <variant>

#include "sim/sim_host.h"

namespace {

int32_t addPed(uint32_t model, int32_t quality, bool human) {
    return sim::host().world.addPed({.model = model, .quality = quality, .human = human});
}

bool runFrame() { return sim::host().hasScript() && sim::host().runFrame(); }

const char* scriptStatus() { return sim::toString(sim::host().scriptStatus()); }
const char* scriptError() { return sim::host().scriptError().c_str(); }
void sendKey(uint32_t key, bool down) { sim::host().sendKey(key, down, !down); }
int32_t blipCount() { return static_cast<int32_t>(sim::host().world.blips().size()); }

bool pedHasBlip(int32_t ped) {
    const auto& blips = sim::host().world.blips();
    return std::ranges::any_of(blips, [ped](const auto& entry) { return entry.second.entity == ped; });
}

bool drewText(const char* text) {
    return std::ranges::any_of(sim::host().displayList(), [text](const sim::DrawCommand& command) {
        const auto* drawn = std::get_if<sim::DisplayText>(&command);
        return drawn != nullptr && drawn->text == text;
    });
}

int32_t eventCount() { return static_cast<int32_t>(sim::host().events().size()); }
const char* eventOperation(int32_t index) { return sim::host().events().at(index).operation.c_str(); }
const void* eventSubject(int32_t index) { return sim::host().events().at(index).subject; }
void dropScript() { sim::host().dropScript(); }
void stopScript() { sim::host().stopScript(); }

constexpr wtest::TestHostApi kApi{addPed,     runFrame,   scriptStatus,   scriptError,    sendKey,
                                  blipCount,  pedHasBlip, drewText,       eventCount,     eventOperation,
                                  eventSubject, dropScript, stopScript};

}  // namespace

extern "C" const wtest::TestHostApi* bwTestHostApi() { return &kApi; }

// At the process's exit a host resumes no script: the script's fiber would run
// the plug-in's code after the plug-in's own exit notice, when every other
// thread of the process is gone already. The simulated host's statics would
// otherwise stop the script as they go.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_DETACH && reserved != nullptr) {
        sim::host().dropScript();
    }
    return TRUE;
}
