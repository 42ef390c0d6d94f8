/*
 * Drives a simulated host from a scenario's timeline. prepareFrame adds peds at their appear
 * frame, applies each event due up to that frame through apply, then moves gliding peds. File
 * edits become timed save steps, held in a queue that is drained as their times pass. Key and pad
 * events become host key messages and game input, and each applied event can leave a note for the
 * caller.
 */
#include "sim/tool/scenario_runner.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "input/virtual_keys.h"

namespace sim {
namespace {

// Merges the lambdas' call operators into one visitor, so std::visit in apply picks the one that
// matches the action's type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Clang before 17 cannot deduce an aggregate's template arguments on its own.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The order is Control, Alt, Shift; sendKeyInput releases them in reverse.
std::vector<uint32_t> modifierKeys(const KeyChord& chord) {
    std::vector<uint32_t> keys;
    if (chord.ctrl) {
        keys.push_back(vk::kControl);
    }
    if (chord.alt) {
        keys.push_back(vk::kMenu);
    }
    if (chord.shift) {
        keys.push_back(vk::kShift);
    }
    return keys;
}

}  // namespace

void sendKeyInput(Host& host, const KeyChord& chord, KeyAction action) {
    const std::vector<uint32_t> modifiers = modifierKeys(chord);
    // A tap goes both ways: a tap of Ctrl+Shift+F sends Control, Shift and F down, then F, Shift
    // and Control up.
    if (action != KeyAction::Release) {
        for (const uint32_t key : modifiers) {
            host.pressKey(key);
        }
        host.pressKey(chord.key);
    }
    if (action != KeyAction::Press) {
        host.releaseKey(chord.key);
        for (auto key = modifiers.rbegin(); key != modifiers.rend(); ++key) {
            host.releaseKey(*key);
        }
    }
}

void sendPadInput(GameInput& input, const std::vector<PlayerInput>& inputs, KeyAction action) {
    // Every button gets the same action, in list order.
    for (const PlayerInput button : inputs) {
        switch (action) {
            case KeyAction::Tap:
                input.tap(button);
                break;
            case KeyAction::Press:
                input.press(button);
                break;
            case KeyAction::Release:
                input.release(button);
                break;
        }
    }
}

void applyGameSwitches(World& world, const SetGame& game) {
    // A switch the event leaves unset keeps its current value.
    world.input.setPauseMenu(game.pauseMenu.value_or(world.input.pauseMenuOpen()));
    world.input.context = game.context.value_or(world.input.context);
    world.input.keyDelay = game.keyDelay.value_or(world.input.keyDelay);
}

// handles_ starts with one empty handle per scenario ped, filled when the ped appears.
ScenarioRunner::ScenarioRunner(const Scenario& scenario, Host& host, bool withKeys)
    : scenario_(scenario), host_(host), withKeys_(withKeys), handles_(scenario.peds.size()) {
    host_.world.gameLanguage = scenario.gameLanguage;
    host_.world.player.pedExists = scenario.playerPedExists;
    host_.world.player.active = scenario.playerActive;
    applyGameSwitches(host_.world, scenario.game);
    // The terminal's own loop paces the interactive mode.
    realTime_ = withKeys_ && std::ranges::any_of(scenario.events, [](const ScenarioEvent& event) {
                    return std::holds_alternative<EditFile>(event.action);
                });
}

void ScenarioRunner::prepareFrame(int frame) {
    notes_.clear();
    if (frame == 0) {
        // Real-time due times count from the start of frame 0.
        firstFrame_ = Clock::now();
    }
    if (realTime_) {
        // Frame 45 is due 1,000,000 × 45 / 30 = 1,500,000 µs, 1.5 s after frame 0.
        const Clock::time_point due = firstFrame_ + std::chrono::microseconds(1'000'000 * frame / kFramesPerSecond);
        // Steps that come due before the frame does are saved at their own times while waiting for
        // it.
        saveStepsDueBy(due);
        std::this_thread::sleep_until(due);
    }
    for (size_t i = 0; i < scenario_.peds.size(); ++i) {
        // Only the exact frame counts, so a ped appears only if its frame is prepared.
        if (scenario_.peds[i].appear == frame) {
            handles_[i] = host_.world.addPed(scenario_.peds[i].ped);
        }
    }
    // nextEvent_ only moves forward, so events must be ordered by frame; each event at or before
    // this frame runs here, once.
    for (; nextEvent_ < scenario_.events.size() && scenario_.events[nextEvent_].frame <= frame; ++nextEvent_) {
        apply(scenario_.events[nextEvent_], frame);
    }
    // A step due at once, such as an edit's first step, is saved in the same frame as its event.
    saveStepsDueBy(Clock::now());
    // Glides advance after events, so a move applied this frame already takes one step: with over
    // 4 the ped is a quarter of the way there at once.
    advanceGlides(frame);
}

void ScenarioRunner::startEdit(const EditFile& edit) {
    const std::filesystem::path path = edit.file;
    std::string text;
    if (edit.text) {
        text = *edit.text;
    } else {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
        // Only the first occurrence of from is replaced; without one, no steps are queued and a
        // note says so.
        const size_t at = text.find(edit.from);
        if (at == std::string::npos) {
            notes_.push_back(fmt::format("{} does not hold \"{}\": not saved", edit.file, edit.from));
            return;
        }
        text.replace(at, edit.from.size(), edit.to);
    }
    std::vector<std::function<void()>> steps = saveSteps(path, std::move(text), edit.save);
    const Clock::time_point now = Clock::now();
    // Step i is due i × between after now: with between 100 ms and three steps, they fall at 0,
    // 100 and 200 ms.
    for (size_t i = 0; i < steps.size(); ++i) {
        steps_.push_back({now + std::chrono::milliseconds(edit.between) * static_cast<int>(i), std::move(steps[i]),
                          fmt::format("{} saved {}, step {} of {}", edit.file, nameOf(edit.save), i + 1, steps.size())});
    }
}

void ScenarioRunner::saveStepsDueBy(Clock::time_point until) {
    while (!steps_.empty() && steps_.front().due <= until) {
        // Sleeps until the step's own time even when until is later, so the steps keep their
        // spacing.
        std::this_thread::sleep_until(steps_.front().due);
        try {
            steps_.front().save();
            notes_.push_back(std::move(steps_.front().note));
        } catch (const std::exception& e) {
            notes_.push_back(fmt::format("{}: {}", steps_.front().note, e.what()));
        }
        steps_.pop_front();
    }
}

void ScenarioRunner::apply(const ScenarioEvent& event, int frame) {
    if (!event.note.empty()) {
        notes_.push_back(event.note);
    }
    std::visit(Overloaded{
                   [&](const MovePed& move) {
                       // A new move replaces any glide the same ped already has and starts from
                       // where the ped stands now.
                       if (Ped* ped = host_.world.findPed(handles_[move.ped].value_or(0))) {
                           std::erase_if(glides_, [&](const Glide& g) { return g.ped == move.ped; });
                           glides_.push_back({move.ped, ped->position, move.to, frame, move.over});
                       }
                   },
                   [&](const KillPed& kill) {
                       if (Ped* ped = host_.world.findPed(handles_[kill.ped].value_or(0))) {
                           ped->dead = true;
                       }
                   },
                   [&](const RemovePed& remove) {
                       // Removing a ped twice, or before it appears, does nothing, since its
                       // handle is then empty.
                       if (handles_[remove.ped]) {
                           host_.world.removePed(*handles_[remove.ped]);
                           handles_[remove.ped].reset();
                       }
                   },
                   [&](const SetPlayer& player) {
                       host_.world.player.pedExists = player.pedExists.value_or(host_.world.player.pedExists);
                       host_.world.player.active = player.active.value_or(host_.world.player.active);
                   },
                   [&](const KeyInput& input) {
                       if (withKeys_) {
                           sendKeyInput(host_, input.chord, input.action);
                       }
                   },
                   [&](const SetGame& game) { applyGameSwitches(host_.world, game); },
                   [&](const PadInput& input) {
                       if (withKeys_) {
                           sendPadInput(host_.world.input, input.inputs, input.action);
                       }
                   },
                   [&](const EditFile& edit) { startEdit(edit); },
               },
               event.action);
}

void ScenarioRunner::advanceGlides(int frame) {
    for (const Glide& glide : glides_) {
        // A glide whose ped is not found is skipped, but it is still dropped once its frames are
        // over.
        Ped* ped = host_.world.findPed(handles_[glide.ped].value_or(0));
        if (ped == nullptr) {
            continue;
        }
        // A glide over n frames reaches its goal in the n-th frame after it starts.
        const float t = glide.over == 0 ? 1.0f : std::min(1.0f, float(frame - glide.start + 1) / float(glide.over));
        ped->position = {glide.from.x + (glide.to.x - glide.from.x) * t, glide.from.y + (glide.to.y - glide.from.y) * t,
                         glide.from.z + (glide.to.z - glide.from.z) * t};
    }
    // A glide is dropped once t has reached 1, so the ped rests at its goal; the glide above ends
    // after frame 13.
    std::erase_if(glides_, [&](const Glide& g) { return frame - g.start + 1 >= g.over; });
}

}  // namespace sim
