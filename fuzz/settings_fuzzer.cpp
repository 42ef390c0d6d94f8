// Any settings file: IniOptions and the key bindings must either load or fail
// with one of their documented errors, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "config/controls_config.h"
#include "config/ini_options.h"
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InGameFolder inFolder;
    fuzz::writeFile(fuzz::kLanguageFile, fuzz::kMinimalLanguage);
    fuzz::writeFile(fuzz::kSettingsFile, data, size);
    try {
        const IniOptions options(fuzz::kSettingsFile);
        fuzz::silenceLog();
        (void)loadControls(options);
    } catch (const std::runtime_error& error) {
        fuzz::expectDocumented(error, {"Failed to load the ini file: ", "Controls Section missing in ini",
                                       "Unable to read values from ini"});
    }
    fuzz::silenceLog();
    return 0;
}
