/*
 * Implements the simulated host. The plug-in's register calls are logged in events_ and keep the
 * module, entry and keyboard handler. runFrame clears the frame's records and hands one frame to a
 * ScriptRunner made on first use, until the script's scriptWait yields back. A native call takes
 * three steps: nativeInit, then one nativePush64 per argument, then nativeCall. nativeCall checks
 * the hash and argument count, records the call, tells the observer and runs the handler into a
 * four-slot result.
 */
#include "sim/sim_host.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "sim/natives.h"

namespace sim {

Host& host() {
    static Host instance;
    return instance;
}

const std::string& Host::scriptError() const {
    // Used when no runner exists, before the first frame or after a reset or drop, so callers
    // always get a reference.
    static const std::string none;
    return runner_ ? runner_->error() : none;
}

void Host::beginFrame() {
    ++frames_;
    world.input.beginFrame();
    calls_.clear();
    displayList_.clear();
    // Clearing frameTexts_ here means a pointer from keepText stays valid only until the next
    // frame begins.
    frameTexts_.clear();
}

bool Host::runFrame() {
    if (entry_ == nullptr) {
        throw std::logic_error("no script is registered");
    }
    if (!runner_) {
        runner_ = std::make_unique<ScriptRunner>();
    }
    beginFrame();
    return runner_->runFrame(entry_);
}

void Host::stopScript() {
    if (runner_) {
        runner_->stop();
    }
}

void Host::dropScript() {
    // The script's fiber or thread, and all on it, stays as it is for the rest of the process.
    static_cast<void>(runner_.release());
    module_ = nullptr;
    entry_ = nullptr;
}

void Host::sendKey(uint32_t key, bool down, bool wasDownBefore) {
    // The game takes in what the window hands the plug-in: a first key-down and a key-up.
    if (down && !wasDownBefore) {
        world.input.keyDown(key);
    } else if (!down) {
        world.input.keyUp(key);
    }
    if (keyboardHandler_ != nullptr) {
        // The last two values are 1 if the key was down before and 1 for a key-up: pressKey sends
        // 0 and 0, and releaseKey sends 1 and 1.
        keyboardHandler_(key, 1, 0, 0, 0, wasDownBefore ? 1 : 0, down ? 0 : 1);
    }
}

void Host::failNative(uint64_t hash, std::string message) {
    failingHash_ = hash;
    failingMessage_ = std::move(message);
}

void Host::reset() {
    // Stopping first lets the entry unwind while its runner still exists; failNative(0, {}) then
    // turns off any injected failure.
    stopScript();
    failNative(0, {});
    runner_.reset();
    world.clear();
    events_.clear();
    module_ = nullptr;
    entry_ = nullptr;
    keyboardHandler_ = nullptr;
    frames_ = 0;
    waits_ = 0;
    pedSlotsNotZeroed_ = 0;
    recording_ = true;
    callObserver_ = nullptr;
    calls_.clear();
    displayList_.clear();
    frameTexts_.clear();
    textScaleX = textScaleY = 0.0f;
    textColor = {255, 255, 255, 255};
}

void Host::scriptRegister(void* module, void (*entry)()) {
    events_.push_back({"scriptRegister", module});
    module_ = module;
    entry_ = entry;
}

void Host::scriptUnregister(void* module) {
    events_.push_back({"scriptUnregister", module});
    // An unregister for another module is only logged.
    if (module != module_) {
        return;
    }
    // Asked from another thread (an unload that a save of the plug-in held
    // back until it ended, on a thread of the pool), a host cannot resume the
    // script's fiber to unwind it: it forgets it instead.
    if (runner_ && !runner_->canStopFromHere()) {
        dropScript();
        return;
    }
    // runner_ is kept, so scriptStatus and scriptError still report the stopped run, while the
    // cleared entry makes runFrame throw.
    stopScript();
    module_ = nullptr;
    entry_ = nullptr;
}

void Host::keyboardHandlerRegister(KeyboardHandler handler) {
    events_.push_back({"keyboardHandlerRegister", reinterpret_cast<const void*>(handler)});
    keyboardHandler_ = handler;
}

void Host::keyboardHandlerUnregister(KeyboardHandler handler) {
    events_.push_back({"keyboardHandlerUnregister", reinterpret_cast<const void*>(handler)});
    if (handler == keyboardHandler_) {
        keyboardHandler_ = nullptr;
    }
}

void Host::scriptWait(uint32_t) {
    if (!runner_ || !runner_->onScriptSide()) {
        throw std::logic_error("scriptWait called outside the script");
    }
    ++waits_;
    runner_->yieldToHost();
}

void Host::nativeInit(uint64_t hash) {
    pendingHash_ = hash;
    pendingArgs_.clear();
}

void Host::nativePush64(uint64_t value) { pendingArgs_.push_back(value); }

uint64_t* Host::nativeCall() {
    // A hash of 0 never fails, because failNative(0, ...) is how an injected failure is turned
    // off.
    if (failingHash_ != 0 && pendingHash_ == failingHash_) {
        throw std::runtime_error(failingMessage_);
    }
    const NativeHandler* handler = findNative(pendingHash_);
    if (handler == nullptr) {
        throw std::logic_error(fmt::format("unknown native 0x{:016x}", pendingHash_));
    }
    if (handler->argCount != pendingArgs_.size()) {
        throw std::logic_error(fmt::format("native {} takes {} arguments, got {}", handler->name, handler->argCount,
                                           pendingArgs_.size()));
    }
    if (recording_) {
        calls_.begin(pendingHash_);
        for (size_t arg = 0; arg < pendingArgs_.size(); ++arg) {
            calls_.push(pendingArgs_[arg]);
            // Bit n of textArgs marks argument n as a text pointer; for example, textArgs 0b10
            // copies the text of the second argument only.
            if ((handler->textArgs & (1u << arg)) != 0) {
                // The plug-in's text may be gone by the time the record is read.
                calls_.pushText(reinterpret_cast<const char*>(static_cast<uintptr_t>(pendingArgs_[arg])));
            }
        }
    }
    if (callObserver_) {
        callObserver_(pendingHash_, pendingArgs_);
    }
    // Zeroing first means slots a handler leaves alone read 0; the returned pointer is overwritten
    // by the next nativeCall.
    result_.fill(0);
    handler->run(*this, pendingArgs_.data(), result_.data());
    return result_.data();
}

int Host::worldGetAllPeds(int* peds, int capacity) {
    // Counts what the plug-in left in the array before it is overwritten; a negative capacity
    // counts nothing.
    pedSlotsNotZeroed_ =
        static_cast<int>(std::count_if(peds, peds + std::max(capacity, 0), [](int slot) { return slot != 0; }));
    const auto& order = world.pedOrder();
    // With a capacity of 3 and 5 peds in the world, the first 3 in world order are copied and 3 is
    // returned.
    const int count = std::min(capacity, static_cast<int>(order.size()));
    std::copy_n(order.begin(), count, peds);
    return count;
}

// A deque keeps earlier strings in place when it grows, so pointers handed out earlier in the
// frame stay valid.
const char* Host::keepText(const char* text) { return frameTexts_.emplace_back(text).c_str(); }

}  // namespace sim
