// Placeholder until the settings file lands.
#pragma once

#include <filesystem>
#include <vector>

#include "catalogue/info_persister.h"

class IniOptions : public IInfoPersister {
public:
    explicit IniOptions(const std::filesystem::path& settingsPath);
    IniOptions(const IniOptions&) = delete;
    IniOptions& operator=(const IniOptions&) = delete;

    void persist(std::vector<IInfo*> infos) override;
};
