// The files that ship in data/Brushwatch, as the checker and as the plug-in
// itself read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/animal_info.h"
#include "catalogue/animal_infos_by_type.h"
#include "catalogue/category_info.h"
#include "checker/file_check.h"
#include "checker/root_order.h"
#include "config/controls_config.h"
#include "config/gamepad_config.h"
#include "config/info_loader.h"
#include "config/ini_options.h"
#include "plugin/state_writer.h"
#include "config/language_file.h"
#include "input/game_controls.h"
#include "input/pad_buttons.h"
#include "menu/category_menu.h"
#include "menu/root_menu.h"
#include "platform/collator.h"
#include "tests/config/config_world.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDataDir = BW_DATA_DIR;

std::vector<fs::path> shippedLanguageFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kDataDir / "Langs")) {
        files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

// The game language that selects the language file `code`.ini, or none.
std::optional<int32_t> gameLanguageFor(const std::string& code) {
    for (int32_t language = 0; language <= kLastGameLanguage; ++language) {
        if (code == languageCode(language)) {
            return language;
        }
    }
    return std::nullopt;
}

struct Row {
    std::string raw;    // the catalogue name, which a missing translation would show
    std::string shown;  // the display name the menu shows
};

void collectRows(const IInfo& info, std::vector<Row>& rows) {
    if (const auto* category = dynamic_cast<const CategoryInfo*>(&info)) {
        rows.push_back({category->getKey(), category->getName()});
        for (const auto& child : category->children()) {
            collectRows(*child, rows);
        }
    } else if (const auto* animal = dynamic_cast<const AnimalInfo*>(&info)) {
        rows.push_back({nameOf<AnimalType>(toValue(animal->getAnimalType())), animal->getName()});
    }
}

std::vector<std::string> rowTexts(const CategoryMenu& menu) {
    std::vector<std::string> texts;
    for (uint64_t i = 0; i < menu.getItemCount(); ++i) {
        texts.push_back(menu.getItem(i).getText());
    }
    return texts;
}

TEST(ShippedData, CheckerFindsEveryShippedFileClean) {
    std::vector<std::pair<fs::path, FileKind>> files{{kDataDir / "Brushwatch.ini", FileKind::Settings}};
    for (const fs::path& file : shippedLanguageFiles()) {
        files.emplace_back(file, FileKind::Language);
    }
    ASSERT_EQ(files.size(), 13u);
    for (const auto& [file, kind] : files) {
        SCOPED_TRACE(file.string());
        const FileCheck check = checkFile(file);
        EXPECT_EQ(check.kind, kind);
        for (const Finding& finding : check.findings) {
            // Without ICU (Wine) a LOCALE cannot be judged; the checker notes that.
            const bool localeNotChecked = !platform::icuAvailable() && finding.severity == Severity::Note &&
                                          finding.problem.starts_with("LOCALE \"");
            if (!localeNotChecked) {
                ADD_FAILURE() << formatFinding(file.string(), finding);
            }
        }
    }
}

// What the shipped UNDO and BLIPS keys and UNDO's button do in the game, by
// its control map: the keys nothing in ordinary play, on foot, mounted or in a
// vehicle; the button nothing while the menu is open, where every action but
// the kept ones is held back and none of those is on it.
TEST(ShippedData, TheUndoAndBlipsDefaultsAreFreeInTheGame) {
    CSimpleIniA settings(true, true, false);
    ASSERT_EQ(settings.LoadFile((kDataDir / "Brushwatch.ini").c_str()), SI_OK);
    const auto inOrdinaryPlay = [](const GameControl& control) {
        return listHas(control.contexts, "OnFoot") || listHas(control.contexts, "OnMount") ||
               listHas(control.contexts, "InVehicle");
    };
    int keys = 0;
    for (const ControlBinding& binding : readControls(settings).bindings) {
        if (binding.control != Control::UNDO && binding.control != Control::BLIPS) {
            continue;
        }
        ++keys;
        for (const GameControl& control : gameControls()) {
            for (const std::string_view key : listItems(control.keys)) {
                EXPECT_FALSE(inOrdinaryPlay(control) && mapKeyCode(key) == static_cast<uint32_t>(binding.keyCode))
                    << control.name << " on " << key;
            }
        }
    }
    EXPECT_EQ(keys, 3) << "End, Numpad 1 and F7";

    const PadBindings pad = *readGamepad(settings).pad;
    ASSERT_TRUE(pad.holdBack);
    const auto undo = std::ranges::find(pad.bindings, Control::UNDO, &PadBinding::control);
    ASSERT_NE(undo, pad.bindings.end());
    const PadButton* undoButton = buttonOfAction(undo->action);
    ASSERT_NE(undoButton, nullptr);
    EXPECT_EQ(undoButton->name, "X");
    for (const PadAction kept : pad.kept) {
        EXPECT_FALSE(listHas(gameControl(kept)->buttons, undoButton->mapName)) << gameActionName(kept);
    }
    EXPECT_TRUE(std::ranges::none_of(pad.bindings, [&](const PadBinding& binding) {
        return binding.control != Control::UNDO && buttonOfAction(binding.action) == undoButton;
    })) << "the menu's other controls use another button";
}

class ShippedLanguages : public ConfigTest {};

// Every language the game can report, through the plug-in's own start-up:
// no row shows a raw catalogue name, and the checker's root order is the one
// the menu builder makes.
TEST_F(ShippedLanguages, EveryRowHasATranslatedNameInEveryLanguage) {
    fs::copy(kDataDir, folder.path() / "Brushwatch", fs::copy_options::recursive);
    for (const fs::path& file : shippedLanguageFiles()) {
        const std::string code = file.stem().string();
        SCOPED_TRACE(code);
        const std::optional<int32_t> gameLanguage = gameLanguageFor(code);
        ASSERT_TRUE(gameLanguage) << "no game language selects " << file.filename();
        sim::host().world.gameLanguage = *gameLanguage;
        IniOptions options(kSettingsFile);
        StateWriter writer(options);
        ASSERT_EQ(options.languageFile(), fs::path("Brushwatch") / "Langs" / file.filename());

        const auto roots = loadInfos(options, writer);

        std::vector<Row> rows;
        for (const auto& root : roots) {
            collectRows(*root, rows);
        }
        EXPECT_EQ(rows.size(), 304u);
        for (const Row& row : rows) {
            EXPECT_FALSE(row.shown.empty()) << row.raw;
            EXPECT_NE(row.shown, row.raw);
        }
        AnimalInfosByType animalInfosByType;
        const auto rootMenu = buildMenuTree(roots, options.locale(), animalInfosByType);
        const std::optional<RootOrder> order = rootOrder(options.languageFile());
        ASSERT_TRUE(order);
        EXPECT_EQ(order->locale, options.locale());
        EXPECT_EQ(order->names, rowTexts(*rootMenu));
    }
}

}  // namespace
