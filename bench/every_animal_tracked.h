// Every animal type tracked at every quality: the tracker's lookup at its
// fullest, for the tracker benchmarks on either host.
#pragma once

#include <memory>
#include <vector>

#include "catalogue/animal_info.h"
#include "catalogue/info_persister.h"

struct PluginState;

class EveryAnimalTracked {
public:
    // Replaces what `state` tracks with one info per animal type, all qualities wanted.
    explicit EveryAnimalTracked(PluginState& state);

private:
    class NoPersister : public IInfoPersister {
    public:
        void persist(std::vector<IInfo*>) override {}
    };

    NoPersister persister_;
    std::vector<std::unique_ptr<AnimalInfo>> infos_;
};
