// Keyboard input turned into the frame's controls.
//
// The host calls onKeyboardMessage, possibly from another thread; the main
// loop calls pollControls once per frame on the script fiber.
#pragma once

#include <cstdint>
#include <vector>

#include "input/control_binding.h"
#include "input/control_set.h"

// The host's keyboard handler: records first key-downs and real key-ups in the
// key state store; auto-repeats, stray key-ups and codes of 256 and above are
// ignored. It runs on the game's window thread, so it never throws and never
// allocates.
void onKeyboardMessage(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t isExtended, int32_t isWithAlt,
                       int32_t wasDownBefore, int32_t isUpNow) noexcept;

// The controls whose bindings were pressed since the previous poll.
ControlSet pollControls(const std::vector<ControlBinding>& bindings);
