// The simulated script host: the provider of the nine host operations for
// tests, benchmarks and brushwatch-sim.
//
// It keeps the world, dispatches natives by hash (an unknown hash is an
// error), records each frame's native calls and display list, delivers
// keyboard messages through the registered handler (and to the game's own
// input, as the game's window does) and runs the registered script entry one
// frame at a time.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"
#include "sim/records.h"
#include "sim/script_runner.h"
#include "sim/world.h"

namespace sim {

// One registration call the plug-in made, in order.
struct HostEvent {
    std::string operation;  // "scriptRegister", "keyboardHandlerUnregister", ...
    const void* subject;    // the module handle, or the keyboard handler
};

class Host {
public:
    World world;

    // Records of the frame now running (or the last one run).
    const CallRecord& calls() const { return calls_; }
    const std::vector<DrawCommand>& displayList() const { return displayList_; }
    // Whether native calls are recorded; the benchmarks turn it off.
    void setRecording(bool on) { recording_ = on; }
    // Sees every native call before the game runs it, while what an in/out
    // argument points to is still what the plug-in passed. Empty for none.
    using CallObserver = std::function<void(uint64_t hash, std::span<const uint64_t> args)>;
    void setCallObserver(CallObserver observer) { callObserver_ = std::move(observer); }
    // Entries of the ped array that were not 0 when the plug-in last handed it over.
    int pedSlotsNotZeroed() const { return pedSlotsNotZeroed_; }
    // Every register and unregister call since the last reset.
    const std::vector<HostEvent>& events() const { return events_; }

    // Runs one frame of the registered script. Returns false once it has ended.
    bool runFrame();
    // Ends the script the way the host does: its pending scriptWait throws.
    void stopScript();
    // Forgets the script the way a host that drops its fiber does: it is
    // never resumed, stopped or unwound, so nothing it holds is destroyed.
    void dropScript();
    ScriptStatus scriptStatus() const { return runner_ ? runner_->status() : ScriptStatus::NotStarted; }
    const std::string& scriptError() const;
    // Frames started so far, and how often the script yielded.
    uint64_t frames() const { return frames_; }
    uint64_t waits() const { return waits_; }
    // Starts the records of a new frame; runFrame does it itself.
    void beginFrame();

    // Delivers one keyboard message through the registered handler, on the
    // caller's thread, and hands it to the game's input.
    void sendKey(uint32_t key, bool down, bool wasDownBefore);
    void pressKey(uint32_t key) { sendKey(key, true, false); }
    void releaseKey(uint32_t key) { sendKey(key, false, true); }

    // Makes every call of the native `hash` throw std::runtime_error(message),
    // as a faulty game might; a hash of 0 ends that.
    void failNative(uint64_t hash, std::string message);

    // Stops any script and forgets the world, the records and the registrations.
    void reset();

    // The host operations, as the exported C functions forward them.
    void scriptRegister(void* module, void (*entry)());
    void scriptUnregister(void* module);
    void keyboardHandlerRegister(KeyboardHandler handler);
    void keyboardHandlerUnregister(KeyboardHandler handler);
    void scriptWait(uint32_t ms);
    void nativeInit(uint64_t hash);
    void nativePush64(uint64_t value);
    uint64_t* nativeCall();
    int worldGetAllPeds(int* peds, int capacity);

    bool hasScript() const { return entry_ != nullptr; }
    KeyboardHandler keyboardHandler() const { return keyboardHandler_; }

    // State the drawing natives leave for the next text.
    float textScaleX = 0.0f;
    float textScaleY = 0.0f;
    Rgba8 textColor{255, 255, 255, 255};
    // Keeps the texts handed to the game alive for the rest of the frame.
    const char* keepText(const char* text);
    void draw(DrawCommand command) { displayList_.push_back(std::move(command)); }

private:
    std::vector<HostEvent> events_;
    void* module_ = nullptr;
    void (*entry_)() = nullptr;
    KeyboardHandler keyboardHandler_ = nullptr;
    std::unique_ptr<ScriptRunner> runner_;
    uint64_t frames_ = 0;
    int pedSlotsNotZeroed_ = 0;
    uint64_t waits_ = 0;

    bool recording_ = true;
    CallObserver callObserver_;
    CallRecord calls_;
    std::vector<DrawCommand> displayList_;
    std::deque<std::string> frameTexts_;

    uint64_t failingHash_ = 0;
    std::string failingMessage_;
    uint64_t pendingHash_ = 0;
    std::vector<uint64_t> pendingArgs_;
    std::array<uint64_t, 4> result_{};
};

// The process's one simulated host.
Host& host();

}  // namespace sim
