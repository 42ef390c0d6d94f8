// The simulated game world: the player, the peds and the map blips.
//
// Tests and the simulator set the world up and change it between frames; the
// simulated natives read and change it on the plug-in's behalf.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/native.h"
#include "sim/game_input.h"

namespace sim {

struct Ped {
    uint32_t model = 0;  // the animal-type hash the game answers for the ped (an AT_ value), not its model
    int32_t quality = 0;  // 0, 1 or 2 in the game
    bool human = false;
    bool dead = false;
    bool excluded = false;  // the game asks that no blip is put on it
    Vector3 position{};
};

struct Blip {
    uint32_t style = 0;
    int32_t entity = 0;  // the ped it was made for
    uint32_t sprite = 0;
    float scale = 0.0f;
    std::string name;
    std::vector<uint32_t> modifiers;
    Vector3 position{};
};

struct Player {
    int32_t index = 0;
    int32_t ped = 1;  // the player's own ped handle; never enumerated
    bool pedExists = true;
    bool active = true;
};

class World {
public:
    Player player;
    GameInput input;
    int32_t gameLanguage = 0;

    // Adds a ped at the end of the enumeration order and returns its handle.
    int32_t addPed(const Ped& ped);
    // The ped leaves the world (and the enumeration).
    void removePed(int32_t handle);
    Ped* findPed(int32_t handle);
    // Ped handles in enumeration order.
    const std::vector<int32_t>& pedOrder() const { return pedOrder_; }

    int32_t addBlip(const Blip& blip);
    // What the game does when it drops a blip on its own.
    void removeBlip(int32_t handle);
    Blip* findBlip(int32_t handle);
    const std::unordered_map<int32_t, Blip>& blips() const { return blips_; }

    void clear();

private:
    int32_t nextHandle_ = 0x100;
    std::unordered_map<int32_t, Ped> peds_;
    std::vector<int32_t> pedOrder_;
    std::unordered_map<int32_t, Blip> blips_;
};

}  // namespace sim
