/*
 * Tests the key store behind onKeyboardMessage and pollControls: the handler records key presses
 * and modifier state from raw messages, and each pollControls call turns the presses since the
 * last poll into a set of controls for the given bindings. A table of cases sends scripted
 * messages frame by frame and compares each poll's set. A second test sends presses from another
 * thread and checks that each press is polled exactly once. The store lives for the whole process,
 * so clearKeyState runs before every case.
 */
#include "input/control_input.h"

#include <gtest/gtest.h>

#include <array>
#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "input/virtual_keys.h"
#include "tests/input/key_messages.h"

namespace {

// The host calls the handler on the game's window thread, with no handler for our exceptions.
static_assert(noexcept(onKeyboardMessage(0, 0, 0, 0, 0, 0, 0)));

constexpr uint32_t kEnter = 0x0D;
constexpr uint32_t kUpArrow = 0x26;
constexpr uint32_t kW = 0x57;

// Lets a table row name its expected controls inline.
ControlSet controlsOf(std::initializer_list<Control> controls) {
    ControlSet set;
    for (Control control : controls) {
        set.insert(control);
    }
    return set;
}

// Spells a set as its member names, in members<Control>() order, inside braces, so a failed
// comparison prints readable sets; the empty set prints as {}.
std::string describe(ControlSet set) {
    std::string text;
    for (const auto& member : members<Control>()) {
        if (set.contains(member.value)) {
            // The space goes only before a second or later name, so the text never starts with
            // one.
            text += std::string(text.empty() ? "" : " ") + member.name;
        }
    }
    return "{" + text + "}";
}

// The messages that arrive before one poll and the controls that poll gives.
struct Frame {
    // Called just before the frame's poll to send that frame's messages through the handler.
    std::function<void()> messages;
    ControlSet expected;
};

struct InputCase {
    const char* name;
    std::vector<ControlBinding> bindings;
    std::vector<Frame> frames;
};

// The three bools are the ctrl, alt and shift requirements, in that order, as the alt and shift
// cases below show.
const ControlBinding kSelect{Control::SELECT, kEnter, false, false, false};
const ControlBinding kCtrlSelect{Control::SELECT, kEnter, true, false, false};
const ControlBinding kAltSelect{Control::SELECT, kEnter, false, true, false};
const ControlBinding kShiftSelect{Control::SELECT, kEnter, false, false, true};
const ControlBinding kUp{Control::UP, kUpArrow, false, false, false};
// A second key for UP, used to show that two bindings of one control give it once.
const ControlBinding kUpOnW{Control::UP, kW, false, false, false};

TEST(ControlInput, KeyMessagesBecomeOneControlPerPress) {
    const ControlSet none;
    const ControlSet select = controlsOf({Control::SELECT});
    const ControlSet up = controlsOf({Control::UP});
    // Inside each lambda the comma operator sends the messages left to right, and all of them
    // arrive before that frame's poll.
    const std::vector<InputCase> cases = {
        {"a held key fires once",
         {kUp},
         {{[] { pressKey(kUpArrow), repeatKey(kUpArrow), repeatKey(kUpArrow); }, up},
          {[] { repeatKey(kUpArrow); }, none},
          {[] { releaseKey(kUpArrow); }, none}}},
        {"press and release between two polls fires",
         {kUp},
         {{[] { pressKey(kUpArrow), releaseKey(kUpArrow); }, up}, {[] {}, none}}},
        {"each new press fires again",
         {kUp},
         {{[] { pressKey(kUpArrow), releaseKey(kUpArrow); }, up}, {[] { pressKey(kUpArrow); }, up}}},
        {"ctrl pressed in the same frame", {kCtrlSelect}, {{[] { pressKey(vk::kControl), pressKey(kEnter); }, select}}},
        {"ctrl tapped in the same frame",
         {kCtrlSelect},
         {{[] { pressKey(vk::kControl), releaseKey(vk::kControl), pressKey(kEnter); }, select}}},
        {"ctrl held since an earlier frame",
         {kCtrlSelect},
         {{[] { pressKey(vk::kControl); }, none}, {[] { pressKey(kEnter); }, select}}},
        {"ctrl released in an earlier frame",
         {kCtrlSelect},
         {{[] { pressKey(vk::kControl); }, none}, {[] { releaseKey(vk::kControl), pressKey(kEnter); }, none}}},
        {"a required modifier missing", {kCtrlSelect}, {{[] { pressKey(kEnter); }, none}}},
        {"alt is VK_MENU", {kAltSelect}, {{[] { pressKey(vk::kMenu), pressKey(kEnter); }, select}}},
        {"shift is VK_SHIFT", {kShiftSelect}, {{[] { pressKey(vk::kShift), pressKey(kEnter); }, select}}},
        {"shift is also VK_LSHIFT", {kShiftSelect}, {{[] { pressKey(vk::kLeftShift), pressKey(kEnter); }, select}}},
        {"ctrl is not shift", {kShiftSelect}, {{[] { pressKey(vk::kControl), pressKey(kEnter); }, none}}},
        {"no modifier needed while all are held",
         {kSelect},
         {{[] { pressKey(vk::kControl), pressKey(vk::kMenu), pressKey(vk::kShift); }, none},
          {[] { pressKey(kEnter); }, select}}},
        {"two bindings of one control give it once",
         {kUp, kUpOnW},
         {{[] { pressKey(kUpArrow), pressKey(kW); }, up}}},
        {"controls of one frame together",
         {kUp, kSelect},
         {{[] { pressKey(kUpArrow), pressKey(kEnter); }, controlsOf({Control::SELECT, Control::UP})}}},
        {"a repeat key-down is no press", {kUp}, {{[] { repeatKey(kUpArrow); }, none}}},
        {"a repeat key-down holds no modifier", {kCtrlSelect}, {{[] { repeatKey(vk::kControl), pressKey(kEnter); }, none}}},
        {"a stray key-up releases nothing",
         {kCtrlSelect},
         {{[] { pressKey(vk::kControl); }, none}, {[] { strayKeyUp(vk::kControl), pressKey(kEnter); }, select}}},
        {"codes of 256 and above are no keys",
         {kSelect, kCtrlSelect},
         {{[] { pressKey(256 + kEnter), pressKey(0x10000 + kEnter); }, none},
          {[] { pressKey(256 + vk::kControl), pressKey(kEnter); }, select}}},
    };
    // Every case starts from released keys and no pending presses. Its frames then alternate
    // messages with one poll, so a press is checked in the frame whose poll it reaches.
    for (const InputCase& row : cases) {
        SCOPED_TRACE(row.name);
        clearKeyState();
        for (std::size_t frame = 0; frame < row.frames.size(); ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            row.frames[frame].messages();
            const ControlSet controls = pollControls(row.bindings);
            EXPECT_EQ(controls, row.frames[frame].expected)
                << describe(controls) << " instead of " << describe(row.frames[frame].expected);
        }
    }
    // Leaves the process-wide store empty for the next test.
    clearKeyState();
}

// The handler's thread and the script fiber meet only in the store: every
// press that reaches it must be polled exactly once. The sender cycles over
// one key per control so that several presses can wait in the store at once,
// and presses a key again only after its last press was polled.
TEST(ControlInput, PressesFromAnotherThreadAreEachPolledOnce) {
    constexpr int kRounds = 300;
    constexpr uint32_t kFirstKey = 0x41;  // the letter A; one letter per control
    // One binding per control without modifiers: control i is bound to key 0x41 + i, so control 2
    // is on 0x43.
    constexpr std::size_t kControls = members<Control>().size();
    std::vector<ControlBinding> bindings;
    for (const auto& member : members<Control>()) {
        bindings.push_back({member.value, static_cast<int32_t>(kFirstKey + toValue(member.value)), false, false, false});
    }
    clearKeyState();

    // The test's own bookkeeping, apart from the store under test.
    std::mutex mutex;
    std::condition_variable progress;
    // polled[i] counts the polls whose set held control i. The sender sends round r's press of
    // control i only once this count has reached r.
    std::array<int, kControls> polled{};
    // Set by the sender once all rounds are sent. lost is set by the poller when an awaited press
    // never arrived.
    bool sent = false;
    bool lost = false;
    bool senderWaiting = false;
    std::size_t awaitedControl = 0;  // while the sender waits: the control whose press it waits for
    int awaitedCount = 0;            // and the count that press brings

    std::thread sender([&] {
        for (int round = 0; round < kRounds; ++round) {
            for (std::size_t control = 0; control < kControls; ++control) {
                std::unique_lock lock(mutex);
                // A key pressed again before its last press was polled would merge with it.
                while (polled[control] < round && !lost) {
                    senderWaiting = true;
                    awaitedControl = control;
                    awaitedCount = round;
                    // The wait releases the mutex so the poller can count. The loop checks again
                    // after every wakeup, because each poll notifies.
                    progress.wait(lock);
                }
                senderWaiting = false;
                if (lost) {
                    return;
                }
                // Unlocked before sending, so the handler never runs under the test's mutex and
                // the store's own locking is all that guards it.
                lock.unlock();
                const uint32_t key = kFirstKey + static_cast<uint32_t>(control);
                // Each press is followed by a repeat, a release and a stray key-up, and none of
                // these may add a second press.
                pressKey(key);
                repeatKey(key);
                releaseKey(key);
                strayKeyUp(key);
            }
        }
        std::lock_guard lock(mutex);
        sent = true;
    });
    for (;;) {
        bool finished = false;
        bool stalled = false;
        {
            std::lock_guard lock(mutex);
            // Read before polling: if the sender had already finished, all it sent is in the
            // store, so an empty poll after that means every press was seen.
            finished = sent;
            // The sender sends nothing until this press is polled, so all it sent is in the store now.
            stalled = senderWaiting && polled[awaitedControl] < awaitedCount;
        }
        // Polled outside the mutex, as the script fiber would poll, while the sender may be in the
        // middle of sending.
        const ControlSet controls = pollControls(bindings);
        std::lock_guard lock(mutex);
        for (std::size_t control = 0; control < kControls; ++control) {
            if (controls.contains(static_cast<Control>(control))) {
                ++polled[control];
            }
        }
        // The loop stops only on an empty poll. If the sender has finished, nothing more will
        // come. If it stalled, the awaited press should have been in this poll, so the press is
        // lost. For example, if the sender waits for control 3 with awaitedCount 5 and polled[3]
        // is 4, an empty poll sets lost.
        if (controls.empty() && (finished || stalled)) {
            lost = stalled;
            // Wakes the sender so that it sees lost and returns instead of waiting forever.
            progress.notify_all();
            break;
        }
        // This poll may have raised the count the sender waits on.
        progress.notify_all();
    }
    sender.join();

    EXPECT_FALSE(lost) << "a press was never polled";
    for (std::size_t control = 0; control < kControls; ++control) {
        SCOPED_TRACE(nameOf<Control>(static_cast<int32_t>(control)));
        // Exactly kRounds per control: fewer means a press was dropped, and more means one was
        // polled twice.
        EXPECT_EQ(polled[control], kRounds);
    }
}

}  // namespace
