// Any state file: after a load, the file the loader writes back must load to
// the very same filters, so a restart never changes what the player chose.
// And choices written into a file among junk lines that hold no entry (any
// bytes but '=' and '[', a NUL or a lone CR among them) must all be read back
// as written: no stray byte may cost a choice after it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/info_loader.h"
#include "config/ini_options.h"
#include "plugin/state_writer.h"
#include "fuzz/fuzz_game.h"
#include "tests/support/filter_snapshot.h"

namespace {

// Longest run of junk between two entries, in bytes.
constexpr size_t kMostJunk = 8;

void reportFirstDifference(const FilterSnapshot& first, const FilterSnapshot& second, const char* what) {
    for (const auto& [key, value] : first) {
        const auto found = second.find(key);
        if (found == second.end()) {
            std::fprintf(stderr, "%s = %d is gone %s\n", key.c_str(), value, what);
            return;
        }
        if (found->second != value) {
            std::fprintf(stderr, "%s was %d, reads as %d %s\n", key.c_str(), value, found->second, what);
            return;
        }
    }
    std::fprintf(stderr, "%zu filters instead of %zu %s\n", second.size(), first.size(), what);
}

// A start: the tree loaded and saved once.
FilterSnapshot loadedFilters(const IniOptions& options) {
    StateWriter writer(options);
    return snapshotOf(loadInfos(options, writer));
}

// The input's bytes as one junk line that can hold no entry and open no section.
std::string junkLine(std::string_view bytes) {
    std::string junk(bytes);
    for (char& byte : junk) {
        if (byte == '=' || byte == '[') {
            byte = '_';
        }
    }
    return junk + "\r\n";
}

// A state file that saves the input's choices: the catalogue's keys in order,
// the n-th set to the input's n-th byte modulo 9, each entry followed by a run
// of the input's bytes as junk. Fills `written` with every filter the file
// should load to, defaults included.
std::string choicesAmidJunk(std::string_view input, FilterSnapshot& written) {
    std::string sections[2] = {"[CATEGORY_RARITY]\r\n", "\r\n[ANIMAL_RARITY]\r\n"};
    size_t cursor = 0;
    for (const std::string& key : catalogueKeys()) {
        const bool category = key.starts_with("CATEGORY_RARITY/");
        written[key] = category ? 8 : 4;
        if (cursor >= input.size()) {
            continue;
        }
        const auto byte = static_cast<unsigned char>(input[cursor]);
        written[key] = byte % 9;
        const size_t slash = key.find('/');
        std::string& section = sections[category ? 0 : 1];
        section += key.substr(slash + 1) + " = " + std::to_string(byte % 9) + "\r\n";
        const size_t junk = std::min<size_t>(byte % (kMostJunk + 1), input.size() - cursor - 1);
        section += junkLine(input.substr(cursor + 1, junk));
        cursor += 1 + junk;
    }
    return sections[0] + sections[1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InGameFolder inFolder;
    fuzz::writeFile(fuzz::kSettingsFile, fuzz::kQuietSettings);
    fuzz::writeFile(fuzz::kLanguageFile, fuzz::kMinimalLanguage);

    fuzz::writeFile(fuzz::kStateFile, data, size);
    IniOptions options(fuzz::kSettingsFile);
    const FilterSnapshot loaded = loadedFilters(options);
    const FilterSnapshot reloaded = loadedFilters(options);
    if (loaded != reloaded) {
        reportFirstDifference(loaded, reloaded, "after the reload");
        std::abort();
    }

    FilterSnapshot written;
    fuzz::writeFile(fuzz::kStateFile,
                    choicesAmidJunk(std::string_view(reinterpret_cast<const char*>(data), size), written));
    const FilterSnapshot readBack = loadedFilters(options);
    if (readBack != written) {
        reportFirstDifference(written, readBack, "once written among junk");
        std::abort();
    }
    return 0;
}
