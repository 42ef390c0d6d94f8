#include "config/info_loader.h"

std::vector<std::unique_ptr<IInfo>> loadInfos(IniOptions&) { return {}; }
