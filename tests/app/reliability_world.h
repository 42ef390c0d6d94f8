// What the reliability tests share: the keys the shipped settings bind, a
// logger for the test's own side, and questions about the simulated world.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include "catalogue/animal_type.h"
#include "sim/world.h"

namespace reliability {

inline constexpr uint32_t kMenuKey = 0x78;    // F9
inline constexpr uint32_t kSelectKey = 0x0D;  // Enter

// Settings binding the shipped keys, with `general` (CR LF lines) in GENERAL.
inline std::string settingsWith(std::string_view general) {
    return std::string("[GENERAL]\r\n").append(general) +
           "\r\n[CONTROLS]\r\nMENU = 0x78\r\nSELECT = 0x0D\r\nCANCEL = 0x08\r\nUP = 0x26\r\nDOWN = 0x28\r\n"
           "LEFT = 0x25\r\nRIGHT = 0x27\r\n";
}

// A default logger that writes nothing: the plug-in drops its own when its
// script ends, and the test's side still logs through the loaders.
inline void quietLog() {
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("reliability", std::make_shared<spdlog::sinks::null_sink_mt>()));
}

// A bullfrog of perfect quality, which the default filters track.
inline int32_t addBullfrog(sim::World& world) {
    sim::Ped frog;
    frog.model = toValue(AnimalType::AT_BULLFROG);
    frog.quality = 2;
    return world.addPed(frog);
}

inline bool hasBlip(const sim::World& world, int32_t ped) {
    for (const auto& [handle, blip] : world.blips()) {
        if (blip.entity == ped) {
            return true;
        }
    }
    return false;
}

// Whether any line of `lines` contains `text`.
inline bool anyLineHas(const std::vector<std::string>& lines, std::string_view text) {
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace reliability
