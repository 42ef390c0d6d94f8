// Any text: the INI scan reads what SimpleIni reads from it, section for
// section and entry for entry, with several values per key and with one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/ini_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::string> difference = differenceFromSimpleIni(text)) {
        std::fprintf(stderr, "%s\n", difference->c_str());
        __builtin_trap();
    }
    return 0;
}
