// The keys held and the keys pressed since the last control poll.
//
// The keyboard handler writes it, possibly from a thread of the host's; the
// control poll takes a snapshot of it once per frame on the script fiber.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

class KeyStateStore {
public:
    // Number of virtual-key codes; codes at or above it are not keys.
    static constexpr uint32_t kKeyCount = 256;
    using Keys = std::array<bool, kKeyCount>;  // indexed by virtual-key code

    // What the poll works on: the store as it was, pressed keys included.
    struct Snapshot {
        Keys down;     // held at the time of the poll
        Keys pressed;  // went down since the previous poll
    };

    // The process-wide store, made on first use by whichever side comes first.
    static KeyStateStore& instance();

    // A first key-down: the key is held and counts as pressed. Called from the
    // game's window thread: a lock that fails drops the message instead of throwing.
    void keyDown(uint32_t key) noexcept;
    // A key-up of a key that was down; dropped like a key-down when the lock fails.
    void keyUp(uint32_t key) noexcept;
    // Copies the store and forgets the presses, so each press is polled once.
    Snapshot takeSnapshot();

private:
    KeyStateStore() = default;

    std::mutex mutex_;
    Keys down_{};
    Keys pressed_{};
};
