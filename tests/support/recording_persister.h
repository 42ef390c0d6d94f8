// A persister that keeps every call's infos instead of writing a file.
#pragma once

#include <vector>

#include "catalogue/info_persister.h"

class RecordingPersister : public IInfoPersister {
public:
    void persist(std::vector<IInfo*> infos) override { calls.push_back(std::move(infos)); }
    std::vector<std::vector<IInfo*>> calls;  // one entry per persist call, in order
};
