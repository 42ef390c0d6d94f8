// Plays a scenario on the simulated host: before each frame it applies what
// the scenario says happens at that frame (peds appear, move, die and leave,
// the player's switches change, keys and buttons go down and up), then the caller runs
// the frame. Used by brushwatch-sim and its interactive mode.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/sim_host.h"
#include "sim/tool/scenario.h"

namespace sim {

class ScenarioRunner {
public:
    // Sets the game language and the player's switches at once. Key and pad
    // events are skipped when `withKeys` is false (the terminal drives the menu then).
    ScenarioRunner(const Scenario& scenario, Host& host, bool withKeys = true);

    // Applies everything due before `frame` runs; frames must come in order,
    // each once. In a scenario that edits files, it first waits until the
    // frame is due, saving the edits' steps as they come due meanwhile.
    void prepareFrame(int frame);
    // Whether the scenario edits files, and so runs in real time (kFramesPerSecond).
    bool realTime() const { return realTime_; }

    static constexpr int kFramesPerSecond = 30;
    // The notes of the events applied by the last prepareFrame.
    const std::vector<std::string>& notes() const { return notes_; }
    // The world handle of a scenario ped, while it is in the world.
    std::optional<int32_t> handleOf(size_t ped) const { return handles_[ped]; }

private:
    struct Glide {
        size_t ped;
        Vector3 from, to;
        int start, over;  // frames
    };

    using Clock = std::chrono::steady_clock;
    // One step of an editor's save, and when it is due.
    struct SaveStep {
        Clock::time_point due;
        std::function<void()> save;
        std::string note;
    };

    void apply(const ScenarioEvent& event, int frame);
    void advanceGlides(int frame);
    void startEdit(const EditFile& edit);
    // Saves the steps due by `until`, each at its time.
    void saveStepsDueBy(Clock::time_point until);

    const Scenario& scenario_;
    Host& host_;
    bool withKeys_;
    size_t nextEvent_ = 0;
    std::vector<std::optional<int32_t>> handles_;
    std::vector<Glide> glides_;
    std::vector<std::string> notes_;
    bool realTime_ = false;
    Clock::time_point firstFrame_;
    std::deque<SaveStep> steps_;  // in the order due
};

// Sends the messages of one key input through the host's keyboard handler,
// modifiers first on the way down and last on the way up.
void sendKeyInput(Host& host, const KeyChord& chord, KeyAction action);

// Presses, taps or releases the buttons (or actions) of one pad input together.
void sendPadInput(GameInput& input, const std::vector<PlayerInput>& inputs, KeyAction action);

// Sets the game's switches that `game` gives.
void applyGameSwitches(World& world, const SetGame& game);

}  // namespace sim
