// Any state file: after a load, the file the loader writes back must load to
// the very same filters, so a restart never changes what the player chose.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "config/info_loader.h"
#include "config/ini_options.h"
#include "fuzz/fuzz_game.h"
#include "tests/support/filter_snapshot.h"

namespace {

void reportFirstDifference(const FilterSnapshot& first, const FilterSnapshot& second) {
    for (const auto& [key, value] : first) {
        const auto found = second.find(key);
        if (found == second.end()) {
            std::fprintf(stderr, "%s = %d is gone after the reload\n", key.c_str(), value);
            return;
        }
        if (found->second != value) {
            std::fprintf(stderr, "%s was %d, reloads as %d\n", key.c_str(), value, found->second);
            return;
        }
    }
    std::fprintf(stderr, "the reload has %zu filters instead of %zu\n", second.size(), first.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InGameFolder inFolder;
    fuzz::writeFile(fuzz::kSettingsFile, fuzz::kQuietSettings);
    fuzz::writeFile(fuzz::kLanguageFile, fuzz::kMinimalLanguage);
    fuzz::writeFile(fuzz::kStateFile, data, size);
    IniOptions options(fuzz::kSettingsFile);
    const FilterSnapshot loaded = snapshotOf(loadInfos(options));
    const FilterSnapshot reloaded = snapshotOf(loadInfos(options));
    if (loaded != reloaded) {
        reportFirstDifference(loaded, reloaded);
        std::abort();
    }
    return 0;
}
