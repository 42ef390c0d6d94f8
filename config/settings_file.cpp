#include "config/settings_file.h"

#include <string>

#include "platform/environment.h"
#include "platform/narrow_path.h"

namespace {

constexpr const char* kGeneral = "GENERAL";
constexpr const char* kDefaultStateFile = "Brushwatch/state.ini";

}  // namespace

std::optional<std::filesystem::path> configuredLanguageFile(const CSimpleIniA& settings) {
    const std::string configured = settings.GetValue(kGeneral, "langFilePath", "");
    if (configured.empty()) {
        return std::nullopt;
    }
    return pathFromNarrow(configured);
}

std::filesystem::path configuredStateFile(const CSimpleIniA& settings) {
    return expandEnvironment(pathFromNarrow(settings.GetValue(kGeneral, "stateFilePath", kDefaultStateFile)));
}
