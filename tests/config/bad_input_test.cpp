/*
 * Feeds malformed settings, language and state files to start-up and checks that it either builds
 * the info tree or throws only the expected language-file error. Each table row names one file to
 * corrupt and its content, and may fix CA_BIRD's display name or filter that the first root must
 * then show. Every row gets a fresh GameFolder holding valid settings and a valid language file,
 * and then only the targeted file is overwritten. After loading, the state file is read back and
 * compared with the tree's in-memory filters. A second test puts a directory where the state file
 * belongs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "config/info_loader.h"
#include "config/ini_options.h"
#include "plugin/state_writer.h"
#include "tests/config/config_world.h"

namespace {

namespace level = spdlog::level;

// Chooses which file a row overwrites: the settings file, lang.ini or the state file.
enum class Target { Settings, Language, State };

// The fixed seed 7 makes every run produce the same bytes, so a failing row can be reproduced.
// Masking with 0xFF keeps each value to one byte before the cast.
std::string garbage(size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

// For example, a count of 2 yields "[JUNK]\r\nkey0 = value\r\nkey1 = value\r\n", so the entry
// count alone sets the file's size.
std::string manyEntries(size_t count) {
    std::string text = "[JUNK]\r\n";
    for (size_t i = 0; i < count; ++i) {
        text += "key" + std::to_string(i) + " = value\r\n";
    }
    return text;
}

// One table row. birdName and birdFilter stay empty when the row leaves CA_BIRD unchecked, and
// each is compared with the first root only when it is set.
struct BadInput {
    const char* name;
    Target target;
    std::string content;
    std::optional<std::string> birdName;  // CA_BIRD's display name, when the row fixes it
    std::optional<int32_t> birdFilter;    // CA_BIRD's filter, when the row fixes it
};

// ConfigTest resets the simulated host before each test, and clears injected file faults and
// restores the log level afterwards.
class BadInputFiles : public ConfigTest {};

// Whatever the files hold, start-up finishes or fails with its own error, and
// the state file afterwards holds what the tree holds.
TEST_F(BadInputFiles, NeverCrashStartUp) {
    // The explicit length 40 keeps the embedded NUL and the CA_FISH line in the string, because
    // constructing from the literal alone would stop at the NUL. The row expects the name to be
    // cut there, as "Vo".
    const std::string nul("[LANG]\r\nCA_BIRD = Vo\0gel\r\nCA_FISH = Fisch\r\n", 40);
    const BadInput cases[]{
        {"settings of binary garbage", Target::Settings, garbage(64 * 1024), {}, {}},
        {"settings with a signature and CR-only lines",
         Target::Settings,
         "\xEF\xBB\xBF[GENERAL]\rlogLevel = trace\r[CONTROLS]\rMENU = 0x78\r",
         {},
         {}},
        {"settings with a very long line",
         Target::Settings,
         "[GENERAL]\r\nlogLevel = " + std::string(kMaxIniFileBytes - 64, 'x') + "\r\n",
         {},
         {}},
        {"settings repeating sections and keys",
         Target::Settings,
         "[GENERAL]\nlogLevel = off\n[GENERAL]\nlogLevel = trace\nlogLevel = debug\n",
         {},
         {}},
        {"language of binary garbage", Target::Language, garbage(64 * 1024), {}, {}},
        {"language with a NUL byte", Target::Language, nul, "Vo", {}},
        {"format directives in a name",
         Target::Language,
         "[LANG]\r\nCA_BIRD = {} %s {:>999999999} %n\r\n",
         "{} %s {:>999999999} %n",
         {}},
        {"invalid UTF-8 in a name",
         Target::Language,
         "[LANG]\r\nCA_BIRD = \xC3\x28\xFF\xFE\r\n",
         "\xC3\x28\xFF\xFE",
         {}},
        {"language with mixed line ends", Target::Language, "[LANG]\rCA_FISH = F\nCA_BIRD = Birds\r\n", "Birds", {}},
        {"state of binary garbage", Target::State, garbage(64 * 1024), {}, {}},
        {"state with a NUL byte",
         Target::State,
         std::string("[CATEGORY_RARITY]\r\nCA_BIRD = 3\r\n\0CA_FISH = 1\r\n", 45),
         {},
         3},
        {"state with CR-only lines", Target::State, "[CATEGORY_RARITY]\rCA_BIRD = 2\r", {}, 2},
        {"state repeating sections and keys",
         Target::State,
         "[CATEGORY_RARITY]\nCA_BIRD = 1\n[ANIMAL_RARITY]\n1 = 1\n[CATEGORY_RARITY]\nCA_BIRD = 6\n",
         {},
         6},
        {"state with a very long value",
         Target::State,
         "[CATEGORY_RARITY]\r\nCA_BIRD = " + std::string(kMaxIniFileBytes - 64, '1'),
         {},
         8},
        {"state file of many entries, just under the size bound", Target::State, manyEntries(50000), {}, 8},
    };
    for (const BadInput& row : cases) {
        SCOPED_TRACE(row.name);
        GameFolder rowFolder;
        // langFilePath points at lang.ini so that Language rows can replace that file. A Settings
        // row overwrites this file and loses the path, which leads to the English-file error in
        // the catch.
        writeSettingsIn(rowFolder, "logLevel = trace\r\nlangFilePath = lang.ini\r\n");
        rowFolder.write("lang.ini", "[GENERAL]\r\nLOCALE = en\r\n");
        const char* file = row.target == Target::Settings   ? kSettingsFile
                           : row.target == Target::Language ? "lang.ini"
                                                            : kStateFile;
        // Written after the valid files, so only the targeted file differs from a working folder.
        rowFolder.write(file, row.content);

        try {
            IniOptions options(kSettingsFile);
            StateWriter writer(options);
            const auto roots = loadInfos(options, writer);
            writer.awaitSaves();

            // The tree must have five roots whatever the files held, and the bird is read from the
            // first of them.
            ASSERT_EQ(roots.size(), 5u);
            if (row.birdName) {
                EXPECT_EQ(roots.front()->getName(), *row.birdName);
            }
            if (row.birdFilter) {
                EXPECT_EQ(roots.front()->getQualityFilter().value(), *row.birdFilter);
            }
            const FilterSnapshot inMemory = snapshotOf(roots);
            // The file on disk must match the tree, so any state that could not be read must have
            // been replaced by what was loaded.
            EXPECT_EQ(savedFilters(options.stateFile(), inMemory), inMemory);
        } catch (const std::runtime_error& error) {
            // Settings without a language path fall back to a missing English file.
            EXPECT_EQ(row.target, Target::Settings) << error.what();
            EXPECT_STREQ(error.what(), "Error! Failed to load the language file: Brushwatch/Langs/en.ini");
        }
        // A row's settings can set another log level, so resetting it to trace gives every row the
        // same starting level.
        spdlog::set_level(level::trace);
    }
}

// Something that is not a file where the state file should be is never replaced.
TEST_F(BadInputFiles, DirectoryInPlaceOfTheStateFileIsLeftAlone) {
    writeSettings();
    // A child inside makes the path a non-empty directory, and the later check that it still
    // exists shows that nothing removed or replaced it.
    std::filesystem::create_directories(std::filesystem::path(kStateFile) / "inside");
    IniOptions options(kSettingsFile);
    StateWriter writer(options);

    const auto roots = loadInfos(options, writer);
    writer.awaitSaves();

    // Because the file cannot be read, the bird keeps the value used for default filters, the same
    // 8 the state rows expect when their value is unusable.
    EXPECT_EQ(roots.front()->getQualityFilter().value(), 8);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(kStateFile) / "inside"));
    // No successful write may be logged, because the writer must leave the directory untouched.
    EXPECT_EQ(countLogged(level::info, "Successfully wrote to savefile."), 0u);
    EXPECT_TRUE(logged(level::err,
                       "Savefile Brushwatch/state.ini exists but cannot be read (it is not a regular "
                       "file). Using default filters for this run and leaving the file untouched."));
}

}  // namespace
