// The Windows virtual-key codes the plug-in itself names.
//
// Key bindings come from the settings file as plain numbers; only the modifier
// keys are looked at by code, when the control poll checks a binding's
// modifiers. Plain constants keep the same values on every platform.
#pragma once

#include <cstdint>

namespace vk {

inline constexpr uint32_t kShift = 0x10;      // VK_SHIFT: either Shift key
inline constexpr uint32_t kControl = 0x11;    // VK_CONTROL: either Ctrl key
inline constexpr uint32_t kMenu = 0x12;       // VK_MENU: either Alt key
inline constexpr uint32_t kLeftShift = 0xA0;  // VK_LSHIFT: the left Shift key alone

}  // namespace vk
