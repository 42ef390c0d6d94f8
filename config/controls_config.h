// Reads the key bindings from the settings file's CONTROLS section.
#pragma once

#include <vector>

#include "app/control_binding.h"

class IniOptions;

std::vector<ControlBinding> loadControls(const IniOptions& options);
