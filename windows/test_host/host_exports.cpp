// The test host's ScriptHookRDR2.dll: the nine host operations over the
// simulated game, with the script on a real fiber, and the table of test
// operations that the Wine test drives it with.
#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <variant>

#include "host/host.h"
#include "sim/sim_host.h"
#include "windows/test_host/fiber_script.h"
#include "windows/test_host/test_host_api.h"

namespace {

// One per process, made on first use by testHost; entry stays null until scriptRegister and again
// after scriptUnregister removes the script.
struct TestHost {
    wtest::FiberScript script;
    void (*entry)() = nullptr;  // the registered script entry
};

TestHost& testHost() {
    static TestHost instance;
    return instance;
}

int32_t addPed(uint32_t model, int32_t quality, bool human) {
    return sim::host().world.addPed({.model = model, .quality = quality, .human = human});
}

bool runFrame() {
    TestHost& test = testHost();
    // No frame begins and no fiber starts while no script is registered.
    if (test.entry == nullptr) {
        return false;
    }
    sim::host().beginFrame();
    return test.script.runFrame(test.entry);
}

const char* scriptStatus() { return sim::toString(testHost().script.status()); }
const char* scriptError() { return testHost().script.error().c_str(); }
// The third flag is always the opposite of down.
void sendKey(uint32_t key, bool down) { sim::host().sendKey(key, down, !down); }
int32_t blipCount() { return static_cast<int32_t>(sim::host().world.blips().size()); }

bool pedHasBlip(int32_t ped) {
    const auto& blips = sim::host().world.blips();
    return std::ranges::any_of(blips, [ped](const auto& entry) { return entry.second.entity == ped; });
}

bool drewText(const char* text) {
    return std::ranges::any_of(sim::host().displayList(), [text](const sim::DrawCommand& command) {
        const auto* drawn = std::get_if<sim::DrawText>(&command);
        return drawn != nullptr && drawn->text == text;
    });
}

int32_t eventCount() { return static_cast<int32_t>(sim::host().events().size()); }
// at() throws std::out_of_range for a bad index, so callers check eventCount first.
const char* eventOperation(int32_t index) { return sim::host().events().at(index).operation.c_str(); }
const void* eventSubject(int32_t index) { return sim::host().events().at(index).subject; }

constexpr wtest::TestHostApi kApi{addPed,    runFrame, scriptStatus, scriptError, sendKey,       blipCount,
                                  pedHasBlip, drewText, eventCount,   eventOperation, eventSubject};

}  // namespace

extern "C" {

void scriptRegister(void* module, void (*scriptMain)()) {
    sim::host().scriptRegister(module, scriptMain);
    // The entry only starts on its fiber at the next runFrame; registering runs nothing.
    testHost().entry = scriptMain;
}

void scriptUnregister(void* module) {
    sim::Host& host = sim::host();
    // Only an unregister that actually removed the script stops the fiber, so unregistering some
    // other module leaves a running script alone.
    const bool hadScript = host.hasScript();
    host.scriptUnregister(module);
    // The host stops running a script once its module is unregistered.
    if (hadScript && !host.hasScript()) {
        // stop resumes the script once so that its pending scriptWait throws and it unwinds before
        // the entry is forgotten; later runFrames then return false.
        testHost().script.stop();
        testHost().entry = nullptr;
    }
}

void keyboardHandlerRegister(KeyboardHandler handler) { sim::host().keyboardHandlerRegister(handler); }
void keyboardHandlerUnregister(KeyboardHandler handler) { sim::host().keyboardHandlerUnregister(handler); }

void scriptWait(uint32_t) {
    wtest::FiberScript& script = testHost().script;
    // On the host's thread, yieldToHost would switch to the fiber already running, or to a null
    // fiber before the first frame.
    if (!script.onScriptFiber()) {
        throw std::logic_error("scriptWait called outside the script fiber");
    }
    script.yieldToHost();
}

void nativeInit(uint64_t hash) { sim::host().nativeInit(hash); }
void nativePush64(uint64_t value) { sim::host().nativePush64(value); }
uint64_t* nativeCall() { return sim::host().nativeCall(); }
int worldGetAllPeds(int* peds, int capacity) { return sim::host().worldGetAllPeds(peds, capacity); }

const wtest::TestHostApi* bwTestHostApi() { return &kApi; }
}
