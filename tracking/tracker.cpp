#include "tracking/tracker.h"

void trackerTick(PluginState&) {}
