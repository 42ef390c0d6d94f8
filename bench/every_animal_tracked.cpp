/*
 * Points the state's lookup at one info per animal type, owned here, so this object must outlive
 * the state's use of them.
 */
#include "bench/every_animal_tracked.h"

#include "plugin/plugin_state.h"

EveryAnimalTracked::EveryAnimalTracked(PluginState& state) {
    state.animalInfosByType.clear();
    for (const auto& member : members<AnimalType>()) {
        infos_.push_back(std::make_unique<AnimalInfo>(member.value, member.name, QualityFilter(7), &persister_));
        state.animalInfosByType.insert(toValue(member.value), infos_.back().get());
    }
}
