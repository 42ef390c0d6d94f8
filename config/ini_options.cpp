#include "config/ini_options.h"

IniOptions::IniOptions(const std::filesystem::path&) {}

void IniOptions::persist(std::vector<IInfo*>) {}
