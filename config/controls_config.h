// Reads the key bindings from the settings file's CONTROLS section.
//
// Called once at start-up while the plug-in's state is built; the bindings are
// then checked against the keyboard every frame by the control poll.
#pragma once

#include <vector>

#include "app/control_binding.h"
#include "platform/simple_ini.h"

class IniOptions;

// The bindings of the settings document `options` keeps; throws std::runtime_error
// when the CONTROLS section is missing or its values cannot be read.
std::vector<ControlBinding> loadControls(const IniOptions& options);

// The same, for a settings document (multi-key, case-insensitive): key names in
// the document's case-insensitive order, each key's values in file order.
std::vector<ControlBinding> readControls(const CSimpleIniA& settings);
