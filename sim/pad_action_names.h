// Names for the controller actions the report shows: the game's name of an
// action its own menus use, or the hash in hexadecimal for any other.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

std::string padActionName(uint32_t action);

}  // namespace sim
