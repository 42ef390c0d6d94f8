// One configured key binding: which key, with which modifiers, fires which control.
#pragma once

#include <cstdint>

#include "input/control.h"

struct ControlBinding {
    Control control;
    int32_t keyCode;  // Windows virtual-key code, 1 to 255
    bool ctrl;        // Ctrl must be held
    bool alt;         // Alt must be held
    bool shift;       // Shift must be held

    friend bool operator==(const ControlBinding&, const ControlBinding&) = default;
};
