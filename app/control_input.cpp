/*
 * Both handlers are empty: keyboard messages are ignored, and polling yields no controls.
 */
#include "app/control_input.h"

void onKeyboardMessage(uint32_t, uint16_t, uint8_t, int32_t, int32_t, int32_t, int32_t) {}

ControlSet pollControls(const std::vector<ControlBinding>&) { return {}; }
