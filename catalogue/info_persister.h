// Receives every info whose quality filter changed, so that it is saved.
#pragma once

#include <vector>

class IInfo;

class IInfoPersister {
public:
    virtual ~IInfoPersister() = default;
    // Saves the filters of `infos`; called at start-up with the whole tree and
    // after every rotation with the infos it changed.
    virtual void persist(std::vector<IInfo*> infos) = 0;
};
