#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/animal_infos_by_type.h"
#include "menu/collation.h"
#include "menu/root_menu.h"
#include "platform/collator.h"
#include "tests/support/log_capture.h"
#include "tests/menu/menu_world.h"

namespace {

using namespace menu_test;

std::vector<std::string> textsOf(const IMenu& menu) {
    std::vector<std::string> texts;
    for (uint64_t i = 0; i < menu.getItemCount(); ++i) {
        texts.push_back(menu.getItem(i).getText());
    }
    return texts;
}

// The sub-menu a row opens.
IMenu& subMenuOf(IMenuItem& item) {
    MenuStack stack;
    item.enter(stack);
    return *stack.at(0);
}

// Windows has ICU from 10 1903 on, Wine none: there the plug-in sorts by bytes.
constexpr const char* kNoCollatorForEnglish = "ICU collator creation faild for locale \"en\"";

std::vector<std::string> errorLines(LogCapture& log) {
    std::vector<std::string> errors;
    for (const LogLine& line : log.lines()) {
        if (line.level >= spdlog::level::err) {
            errors.push_back(line.text);
        }
    }
    return errors;
}

TEST(MenuOrder, SubMenuRowsStandInByteOrder) {
    RecordingPersister persister;
    auto info = category("CA_X", "X", {"a", "\xC3\x89tourneau", "Zebra", "ab", "zebu", "Z"}, persister);
    auto item = info->createMenuItem();
    EXPECT_EQ(textsOf(subMenuOf(*item)),
              (std::vector<std::string>{"Z", "Zebra", "a", "ab", "zebu", "\xC3\x89tourneau"}));
}

TEST(MenuOrder, CollatorOrdersByTheLocale) {
    struct Row {
        const char* locale;
        const char* a;
        const char* b;
        bool less;
    };
    const Row rows[] = {
        {"en", "apple", "Banana", true},
        {"en", "Banana", "apple", false},
        {"en", "apple", "Apple", true},
        {"de", "\xC3\x84pfel", "Birne", true},
        {"de", "Axt", "\xC3\x84pfel", false},
        {"de", "Zwiebel", "\xC3\x84pfel", false},
        {"en", "Elk", "Elk", false},
        {"de", "", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(fmt::format("{}: {} < {}", row.locale, row.a, row.b));
        const Collator collator = createCollator(row.locale);
        if (!platform::icuAvailable()) {
            EXPECT_FALSE(collator) << "no collator without ICU";
            continue;
        }
        ASSERT_TRUE(collator);
        EXPECT_EQ(collatorLess(collator, row.a, row.b), row.less);
    }
}

TEST(MenuOrder, LocaleWithoutRulesOfItsOwnGetsTheFallbackQuietly) {
    if (!platform::icuAvailable()) {
        EXPECT_FALSE(createCollator("zz_ZZ")) << "no collator without ICU";
        return;
    }
    LogCapture log;
    const Collator collator = createCollator("zz_ZZ");
    ASSERT_TRUE(collator);
    EXPECT_TRUE(collatorLess(collator, "apple", "Banana"));
    EXPECT_TRUE(errorLines(log).empty());
}

TEST(MenuOrder, RootMenuFollowsTheCollationAndFallsBackToBytesWithoutACollator) {
    struct Row {
        const char* locale;
        std::vector<std::string> order;
        std::vector<std::string> errors;
    };
    const std::vector<std::string> byteOrder{"Birds", "Zander", "amphibians", "\xC3\x84sche"};
    const Row rows[] = {
        platform::icuAvailable() ? Row{"en", {"amphibians", "\xC3\x84sche", "Birds", "Zander"}, {}}
                                 : Row{"en", byteOrder, {kNoCollatorForEnglish}},
        {"de@colStrength=bogus", byteOrder, {"ICU collator creation faild for locale \"de@colStrength=bogus\""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale);
        LogCapture log;
        RecordingPersister persister;
        std::vector<std::unique_ptr<IInfo>> infos;
        for (const char* name : {"Zander", "amphibians", "\xC3\x84sche", "Birds"}) {
            infos.push_back(category(name, name, {"animal"}, persister));
        }
        AnimalInfosByType byType;
        const auto root = buildMenuTree(infos, row.locale, byType);
        EXPECT_EQ(textsOf(*root), row.order);
        EXPECT_EQ(errorLines(log), row.errors);
    }
}

TEST(MenuConstruction, LogsEachEntryAndKeepsTheFirstInfoOfARepeatedType) {
    RecordingPersister persister;
    std::vector<std::unique_ptr<IInfo>> infos;
    auto birds = std::make_unique<CategoryInfo>("CA_BIRD", "Birds", QualityFilter(7), &persister);
    auto owls = std::make_unique<CategoryInfo>("CA_OWL", "Owls", QualityFilter(7), &persister);
    owls->addChild(animal("Barn owl", QualityFilter(7), persister, AnimalType::AT_BAT));
    owls->addChild(animal("Cardinal", QualityFilter(7), persister, AnimalType::AT_CARDINAL));
    birds->addChild(std::move(owls));
    infos.push_back(std::move(birds));
    infos.push_back(category("CA_MAMMAL", "Mammals", {"Bat again"}, persister));

    LogCapture log;
    AnimalInfosByType byType;
    const auto root = buildMenuTree(infos, "en", byType);

    std::vector<LogLine> expected{
        {spdlog::level::debug, "Info entry Birds with key CA_BIRD"},
        {spdlog::level::trace, "Creating GUI item for category Birds"},
        {spdlog::level::trace, "Creating GUI item for category Owls"},
        {spdlog::level::debug, "Menu item created for Birds"},
        {spdlog::level::debug, "Read 2 animal infos for entry Birds"},
        {spdlog::level::debug, "Info entry Mammals with key CA_MAMMAL"},
        {spdlog::level::trace, "Creating GUI item for category Mammals"},
        {spdlog::level::debug, "Menu item created for Mammals"},
        {spdlog::level::debug, "Read 1 animal infos for entry Mammals"},
        {spdlog::level::debug, "Sorting 2 menu entries"},
        {spdlog::level::debug, "Adding 2 items to main menu"},
    };
    if (!platform::icuAvailable()) {
        expected.insert(expected.end() - 2, {spdlog::level::err, kNoCollatorForEnglish});
    }
    EXPECT_EQ(log.lines(), expected);
    ASSERT_EQ(byType.size(), 2u);
    ASSERT_NE(byType.find(toValue(AnimalType::AT_BAT)), nullptr);
    EXPECT_EQ(byType.find(toValue(AnimalType::AT_BAT))->getName(), "Barn owl");
    ASSERT_NE(byType.find(toValue(AnimalType::AT_CARDINAL)), nullptr);
    EXPECT_EQ(byType.find(toValue(AnimalType::AT_CARDINAL))->getName(), "Cardinal");
    EXPECT_EQ(root->getItemCount(), 2u);
    EXPECT_EQ(root->getItem(0).getText(), "Birds");
}

}  // namespace
