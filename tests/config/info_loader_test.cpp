/*
 * Runs loadInfos in a scratch game folder and checks what it does to the state file and to the
 * display names. Each test writes the settings, sometimes a state or language file, then builds
 * IniOptions from the settings and a StateWriter from the options. It then calls loadInfos, which
 * returns the catalogue's root infos. awaitSaves waits for the writer before the file is read
 * back. The state tests cover the first start, how saved filter numbers are parsed and how foreign
 * entries are kept. The language tests cover key case, fallbacks, and files in another encoding or
 * with a NUL byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/animal_type.h"
#include "catalogue/catalogue_tables.h"
#include "config/info_loader.h"
#include "config/ini_options.h"
#include "plugin/state_writer.h"
#include "tests/config/config_world.h"
#include "tests/support/text_encodings.h"

namespace {

namespace level = spdlog::level;

// 0xE8AD182F: saved under its unsigned decimal form, never a negative one.
constexpr const char* kAnimalKey = "3903658031";

// A ConfigTest under this file's own name; it adds nothing of its own.
class InfoLoader : public ConfigTest {};

// The file a first start writes: every category filter 8, every animal filter 4.
std::string stateWrittenFromScratch() {
    // Built from the catalogue tables in their iteration order: main categories, then categories,
    // then animals under their numeric keys. Lines end in CRLF and two blank lines separate the
    // sections, so the comparison below is exact, byte for byte.
    std::string text = "[CATEGORY_RARITY]\r\n";
    for (const MainCategory mainCategory : allMainCategories()) {
        text += nameOf<MainCategory>(toValue(mainCategory)) + std::string(" = 8\r\n");
    }
    for (const auto& entry : categoryMainCategory()) {
        text += nameOf<Category>(toValue(entry.first)) + std::string(" = 8\r\n");
    }
    text += "\r\n\r\n[ANIMAL_RARITY]\r\n";
    for (const auto& entry : animalTypeCategory()) {
        text += std::to_string(toValue(entry.first)) + " = 4\r\n";
    }
    return text;
}

TEST_F(InfoLoader, FirstStartWritesEveryFilterFromScratch) {
    // These counts fix the catalogue size: 95 category lines plus 209 animal lines give the 304
    // entries the debug line reports. A catalogue change fails here before the byte comparison
    // does.
    ASSERT_EQ(allMainCategories().size() + categoryMainCategory().size(), 95u);
    ASSERT_EQ(animalTypeCategory().size(), 209u);
    // The state file sits in a folder that does not exist yet, so the start must create it.
    writeSettings("logLevel = trace\r\nstateFilePath = Saves/Brushwatch/state.ini\r\n");
    IniOptions options(kSettingsFile);
    StateWriter writer(options);

    const auto roots = loadInfos(options, writer);
    // Saving goes through the writer; the file is only complete once awaitSaves returns.
    writer.awaitSaves();

    EXPECT_EQ(roots.size(), 5u);
    EXPECT_EQ(folder.read("Saves/Brushwatch/state.ini"), stateWrittenFromScratch());
    EXPECT_TRUE(
        logged(level::info, "No savefile found under Saves/Brushwatch/state.ini. Creating new savefile after init"));
    EXPECT_TRUE(logged(level::info, "Savefile directory Saves/Brushwatch does not exist, creating it"));
    EXPECT_TRUE(logged(level::debug, "Writing 304 entries to savefile"));
    // One entry's trace line shows the SECTION:key form, with the animal under its unsigned key.
    EXPECT_TRUE(logged(level::trace, "Writing entry \"ANIMAL_RARITY:3903658031 = 4\" to savefile"));
    EXPECT_TRUE(logged(level::info, "Successfully wrote to savefile."));
}

TEST_F(InfoLoader, RestoresSavedFilters) {
    struct Case {
        const char* name;
        const char* state;
        const char* key;
        // The filter value read back after loading.
        int32_t restored;
    };
    // When a value cannot be used, a category reads back as 8 and an animal as 4. Worked values:
    // 12 = 0b1100 reads back as 8. 4294967300 is 2^32 + 4, as is 0x100000004, so the low 32 bits
    // give 4. -391309265 is 3903658031 read as a signed 32-bit number; it is not the saved key, so
    // the default stays. -1 reads back as 8, not the animal default 4.
    const Case cases[]{
        {"3 restores 3", "[CATEGORY_RARITY]\r\nCA_BIRD = 3\r\n", "CA_BIRD", 3},
        {"12 has bit 3 set", "[CATEGORY_RARITY]\r\nCA_BIRD = 12\r\n", "CA_BIRD", 8},
        {"hexadecimal 0x5", "[CATEGORY_RARITY]\r\nCA_BIRD = 0x5\r\n", "CA_BIRD", 5},
        {"7a is no number", "[CATEGORY_RARITY]\r\nCA_BIRD = 7a\r\n", "CA_BIRD", 8},
        {"7a is no number for an animal either", "[ANIMAL_RARITY]\r\n3903658031 = 7a\r\n", kAnimalKey, 4},
        {"a written -1 is Unset, not the default", "[ANIMAL_RARITY]\r\n3903658031 = -1\r\n", kAnimalKey, 8},
        {"animal under its unsigned key", "[ANIMAL_RARITY]\r\n3903658031 = 1\r\n", kAnimalKey, 1},
        {"a negative key is not found", "[ANIMAL_RARITY]\r\n-391309265 = 1\r\n", kAnimalKey, 4},
        {"names ignore case", "[category_rarity]\r\nca_bird = 2\r\n", "CA_BIRD", 2},
        // Past 32 bits the low bits still count, on Windows as on Linux.
        {"4294967300 keeps its low bits", "[ANIMAL_RARITY]\r\n3903658031 = 4294967300\r\n", kAnimalKey, 4},
        {"0x100000004 keeps its low bits", "[ANIMAL_RARITY]\r\n3903658031 = 0x100000004\r\n", kAnimalKey, 4},
        {"past 64 bits is no number", "[ANIMAL_RARITY]\r\n3903658031 = 18446744073709551620\r\n", kAnimalKey, 4},
        {"64 characters are too long",
         "[CATEGORY_RARITY]\r\nCA_BIRD = 0000000000000000000000000000000000000000000000000000000000000003\r\n",
         "CA_BIRD", 8},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A fresh folder per row, so no row sees another row's state file.
        GameFolder rowFolder;

        const auto [options, writer, roots] = startIn(rowFolder, kTraceLevel, row.state);

        const IInfo* info = findInfo(roots, row.key);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getQualityFilter().value(), row.restored);
        const FilterSnapshot inMemory = snapshotOf(roots);
        // Defaulted or cut-down values must also be written back, so the file matches the tree
        // even where the row wrote something else.
        EXPECT_EQ(savedFilters(kStateFile, inMemory), inMemory) << "the file holds what the tree holds";
    }
}

TEST_F(InfoLoader, DisplayNamesComeFromTheLanguageFile) {
    // The catalogue's name for the same animal that kAnimalKey stands for.
    const std::string animalName = nameOf<AnimalType>(0xE8AD182Fu);
    struct Case {
        const char* name;
        std::string language;
        const char* birdName;
        std::string animalName;
    };
    // With no LANG section, or no entry for an info, the displayed name is the info's own name:
    // CA_BIRD for the bird category, the member name for the animal.
    const Case cases[]{
        {"lower-case key", "[LANG]\r\nca_bird = Vögel\r\n", "Vögel", animalName},
        {"no LANG section", "[GENERAL]\r\nLOCALE = en\r\n", "CA_BIRD", animalName},
        {"animal by its member name", ("[LANG]\r\n" + animalName + " = Hirsch\r\n").c_str(), "CA_BIRD", "Hirsch"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        GameFolder rowFolder;
        writeSettingsIn(rowFolder, "logLevel = trace\r\nlangFilePath = Brushwatch/Langs/test.ini\r\n");
        rowFolder.write("Brushwatch/Langs/test.ini", row.language);
        IniOptions options(kSettingsFile);
        StateWriter writer(options);
        // Cleared after IniOptions is built, so the trace check below sees what loadInfos logs.
        log.clear();

        const auto roots = loadInfos(options, writer);

        // In this catalogue the first root is the CA_BIRD info.
        EXPECT_EQ(roots.front()->getName(), row.birdName);
        EXPECT_EQ(findInfo(roots, kAnimalKey)->getName(), row.animalName);
        // The trace line appears even when the key is absent, and then shows the fallback name.
        EXPECT_TRUE(logged(level::trace, std::string("Read key CA_BIRD in section LANG in language file "
                                                     "Brushwatch/Langs/test.ini: ") +
                                             row.birdName));
    }
}

// An editor that saves in Latin-1 or an ANSI code page breaks every accented
// name. The start warns once for the file, whatever the number of such names,
// and shows the names as read. A file saved as UTF-16 reads as what it says,
// with one warning too, and so does a stray NUL byte: the file is read once.
TEST_F(InfoLoader, LanguageFileInAnotherEncodingGivesOneWarningNamingTheFile) {
    // Two accented names, so the single-warning rule is tested with more than one broken name.
    const std::string utf8 = "[LANG]\r\nCA_MAMMAL = Mammif\xC3\xA8res\r\nCA_DEER = Cerf \xC3\xA9laphe\r\nCA_BIRD = Oiseaux\r\n";
    struct Case {
        const char* name;
        std::string language;
        std::string mammalName;
        std::string warning;  // the only one; empty for none
    };
    // Latin-1 names come through as the single bytes read. UTF-16 in either byte order reads like
    // the UTF-8 file. After the NUL byte nothing is read, so the trailing CA_BIRD line never
    // replaces Oiseaux.
    const Case cases[]{
        {"UTF-8", utf8, "Mammif\xC3\xA8res", ""},
        {"Latin-1", savedAsLatin1(utf8), "Mammif\xE8res",
         "Language file Brushwatch/Langs/fr.ini is not UTF-8 (first at CA_MAMMAL), so names show broken characters. "
         "Save the file as UTF-8: in Notepad, File > Save as, Encoding: UTF-8."},
        {"UTF-16, little endian", savedAsUtf16(utf8, Utf16Order::LittleEndian), "Mammif\xC3\xA8res",
         "File Brushwatch/Langs/fr.ini is saved as UTF-16 (\"Unicode\" in Notepad). Brushwatch reads it, but its "
         "files should be UTF-8: in Notepad, File > Save as, Encoding: UTF-8."},
        {"UTF-16, big endian", savedAsUtf16(utf8, Utf16Order::BigEndian), "Mammif\xC3\xA8res",
         "File Brushwatch/Langs/fr.ini is saved as UTF-16 (\"Unicode\" in Notepad). Brushwatch reads it, but its "
         "files should be UTF-8: in Notepad, File > Save as, Encoding: UTF-8."},
        {"a NUL byte", utf8 + std::string(1, '\0') + "CA_BIRD = V\xC3\xB6gel\r\n", "Mammif\xC3\xA8res",
         "File Brushwatch/Langs/fr.ini contains NUL bytes; everything after the first one is ignored"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        GameFolder rowFolder;
        writeSettingsIn(rowFolder, "logLevel = trace\r\nlangFilePath = Brushwatch/Langs/fr.ini\r\n");
        rowFolder.write("Brushwatch/Langs/fr.ini", row.language);
        log.clear();

        IniOptions options(kSettingsFile);
        StateWriter writer(options);
        const auto roots = loadInfos(options, writer);

        EXPECT_EQ(findInfo(roots, "CA_MAMMAL")->getName(), row.mammalName);
        EXPECT_EQ(findInfo(roots, "CA_BIRD")->getName(), "Oiseaux");
        std::vector<std::string> warnings;
        for (const LogLine& line : log.lines()) {
            if (line.level == level::warn) {
                warnings.push_back(line.text);
            }
        }
        // At most one warning per file, with the exact wording.
        EXPECT_EQ(warnings, row.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.warning});
    }
}

TEST_F(InfoLoader, EntriesOutsideTheCatalogueSurviveTheRewrite) {
    writeSettings();
    folder.write(kStateFile,
                 "; my own notes\r\n\r\n[CATEGORY_RARITY]\r\nCA_UNICORN = 5\r\n; the birds\r\nCA_BIRD = 3\r\n\r\n"
                 "[MY_SECTION]\r\nkeep = me\r\n");
    IniOptions options(kSettingsFile);
    StateWriter writer(options);

    const auto roots = loadInfos(options, writer);
    writer.awaitSaves();

    const std::string written = folder.read(kStateFile);
    // rfind at position 0 tests that the file starts with this text. The leading note keeps its
    // place, now with two blank lines before the section. A blank line is added before the bird
    // comment. The unknown CA_UNICORN stays, and missing catalogue entries such as CA_FISH follow
    // with their default 8.
    EXPECT_EQ(written.rfind(
                  "; my own notes\r\n\r\n\r\n[CATEGORY_RARITY]\r\nCA_UNICORN = 5\r\n\r\n; the birds\r\nCA_BIRD = 3\r\n"
                  "CA_FISH = 8\r\n",
                  0),
              0u)
        << written;
    // The foreign section survives whole, and the animal section is appended after it.
    EXPECT_NE(written.find("\r\n\r\n\r\n[MY_SECTION]\r\nkeep = me\r\n\r\n\r\n[ANIMAL_RARITY]\r\n"), std::string::npos)
        << written;
    EXPECT_EQ(findInfo(roots, "CA_BIRD")->getQualityFilter().value(), 3);
}

}  // namespace
