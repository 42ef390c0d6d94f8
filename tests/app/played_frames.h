// The plug-in's state in a game folder of the test's own settings, run frame
// by frame on the test thread, with the host handing it the keyboard as the
// game does: the world of the tests of whole frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/main_loop.h"
#include "input/control_input.h"
#include "sim/sim_host.h"
#include "plugin/plugin_state.h"
#include "tests/input/key_messages.h"
#include "tests/support/game_folder.h"

inline sim::PlayerInput button(const char* name) { return *sim::padButtonNamed(name); }

class PlayedFrames : public testing::Test {
protected:
    ~PlayedFrames() override {
        clearKeyState();
        host.reset();
    }

    // Starts the plug-in with `settings` as the whole of its settings file,
    // and `stateFile`, when not empty, as its state file.
    void startWith(const std::string& settings, std::string_view stateFile = {}) {
        host.reset();
        host.keyboardHandlerRegister(onKeyboardMessage);
        folder.writeMinimalSettings();
        folder.write(kSettingsFile, settings);
        if (!stateFile.empty()) {
            folder.write(kStateFile, stateFile);
        }
        state = std::make_unique<PluginState>();
        clearKeyState();
    }

    // Presses `buttons` before the next frame, runs it, and releases them after it.
    void frame(const std::vector<sim::PlayerInput>& buttons = {}) {
        for (const sim::PlayerInput input : buttons) {
            host.world.input.press(input);
        }
        host.beginFrame();
        runFrame(*state);
        for (const sim::PlayerInput input : buttons) {
            host.world.input.release(input);
        }
    }

    // A key pressed and released before the next frame, as a quick tap is.
    void tapKey(uint32_t key) {
        host.pressKey(key);
        host.releaseKey(key);
    }

    // One frame after a tap of `key`.
    void keyFrame(uint32_t key) {
        tapKey(key);
        frame();
    }

    // The texts the last frame drew.
    std::vector<std::string> drawnTexts() const {
        std::vector<std::string> texts;
        for (const sim::DrawCommand& command : host.displayList()) {
            if (const auto* text = std::get_if<sim::DisplayText>(&command)) {
                texts.push_back(text->text);
            }
        }
        return texts;
    }

    bool menuOpen() const { return !state->menuStack.empty(); }

    sim::Host& host = sim::host();
    GameFolder folder;
    std::unique_ptr<PluginState> state;
};
