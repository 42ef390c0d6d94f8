// The texts the plug-in drew in the frame just run, as the player reads them.
#pragma once

#include <string>
#include <vector>

#include "sim/sim_host.h"

std::vector<std::string> drawnTexts(const sim::Host& host);
