#include "config/controls_config.h"

std::vector<ControlBinding> loadControls(const IniOptions&) { return {}; }
