// Any language file: the whole start-up (names, locale, collation of the menu)
// must come through or fail with the documented error, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "plugin/plugin_state.h"
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InGameFolder inFolder;
    fuzz::writeFile(fuzz::kSettingsFile, fuzz::kQuietSettings);
    fuzz::writeFile(fuzz::kLanguageFile, data, size);
    fuzz::removeFile(fuzz::kStateFile);
    try {
        const PluginState state(fuzz::kSettingsFile);
    } catch (const std::runtime_error& error) {
        fuzz::expectDocumented(error, {"Error! Failed to load the language file: "});
    }
    return 0;
}
