/*
 * Checks the order of menu rows and the logs written while the menu tree is built. createCollator
 * makes a collator for a locale, or an empty one when ICU is missing or the locale string is
 * invalid. buildMenuTree then sorts every level with it, or by bytes when it is empty, and logs an
 * error when creation fails. The last test checks the exact log sequence and the type registry
 * that buildMenuTree fills.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "catalogue/animal_infos_by_type.h"
#include "menu/collation.h"
#include "menu/root_menu.h"
#include "platform/collator.h"
#include "tests/support/log_capture.h"
#include "tests/menu/menu_world.h"

namespace {

using namespace menu_test;

// Returns the row texts in the menu's order.
std::vector<std::string> textsOf(const IMenu& menu) {
    std::vector<std::string> texts;
    for (uint64_t i = 0; i < menu.getItemCount(); ++i) {
        texts.push_back(menu.getItem(i).getText());
    }
    return texts;
}

// The sub-menu that the row of `menu` showing `text` opens.
IMenu& subMenuOf(const IMenu& menu, std::string_view text) {
    // Enters the row in a fresh stack and returns the menu that entering pushed. It throws
    // logic_error if no row shows the text.
    for (uint64_t i = 0; i < menu.getItemCount(); ++i) {
        if (menu.getItem(i).getText() == text) {
            MenuStack stack;
            menu.getItem(i).enter(stack);
            return *stack.at(0);
        }
    }
    throw std::logic_error("no row " + std::string(text));
}

// Windows has ICU from 10 1903 on, Wine none: there the plug-in sorts by bytes.
constexpr const char* kNoCollatorForEnglish = "ICU collator creation faild for locale \"en\"";

// Keeps the text of every captured line at err level or above.
std::vector<std::string> errorLines(LogCapture& log) {
    std::vector<std::string> errors;
    for (const LogLine& line : log.lines()) {
        if (line.level >= spdlog::level::err) {
            errors.push_back(line.text);
        }
    }
    return errors;
}

// With ICU, "en" orders apple before Banana and lowercase before uppercase of the same word. Equal
// and empty strings are never less. The "de" rows with escaped bytes check that a locale's rules,
// not byte values, decide the order.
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
        // Without ICU, every locale gives an empty collator.
        if (!platform::icuAvailable()) {
            EXPECT_FALSE(collator) << "no collator without ICU";
            continue;
        }
        ASSERT_TRUE(collator);
        EXPECT_EQ(collatorLess(collator, row.a, row.b), row.less);
    }
}

// A locale with no rules of its own still gets a working collator, and creating it logs no error.
TEST(MenuOrder, LocaleWithoutRulesOfItsOwnGetsTheFallbackQuietly) {
    if (!platform::icuAvailable()) {
        EXPECT_FALSE(createCollator("zz_ZZ")) << "no collator without ICU";
        return;
    }
    // The capture starts before createCollator, so any error it logs would be recorded.
    LogCapture log;
    const Collator collator = createCollator("zz_ZZ");
    ASSERT_TRUE(collator);
    EXPECT_TRUE(collatorLess(collator, "apple", "Banana"));
    EXPECT_TRUE(errorLines(log).empty());
}

// The root menu, a main category's menu of categories and a category's menu
// of animals are all in the reader's order.
TEST(MenuOrder, EveryMenuFollowsTheCollationAndFallsBackToBytesWithoutACollator) {
    // Byte order puts ASCII capitals before lowercase and multi-byte letters last. English order
    // ignores case and accents first.
    struct Order {
        std::vector<std::string> root;
        std::vector<std::string> categories;
        std::vector<std::string> animals;
    };
    struct Row {
        const char* locale;
        Order order;
        std::vector<std::string> errors;
    };
    const Order byteOrder{{"Birds", "Zander", "amphibians", "\xC3\x84sche"},
                          {"Z", "Zebra", "a", "ab", "zebu", "\xC3\x89tourneau"},
                          {"Zorro", "apple", "z\xC3\xA8" "bre", "\xC3\x89lan"}};
    const Order englishOrder{{"amphibians", "\xC3\x84sche", "Birds", "Zander"},
                             {"a", "ab", "\xC3\x89tourneau", "Z", "Zebra", "zebu"},
                             {"apple", "\xC3\x89lan", "z\xC3\xA8" "bre", "Zorro"}};
    // With ICU, "en" sorts by English rules and logs nothing. Without ICU it falls back to bytes
    // and logs one error. The invalid option string fails with or without ICU.
    const Row rows[] = {
        platform::icuAvailable() ? Row{"en", englishOrder, {}} : Row{"en", byteOrder, {kNoCollatorForEnglish}},
        {"de@colStrength=bogus", byteOrder, {"ICU collator creation faild for locale \"de@colStrength=bogus\""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale);
        LogCapture log;
        RecordingPersister persister;
        std::vector<std::unique_ptr<IInfo>> infos;
        for (const char* name : {"Zander", "amphibians", "\xC3\x84sche"}) {
            infos.push_back(category(name, name, {"animal"}, persister));
        }
        auto birds = std::make_unique<CategoryInfo>("CA_BIRD", "Birds", QualityFilter(7), &persister);
        for (const char* name : {"Zebra", "a", "\xC3\x89tourneau", "ab", "zebu"}) {
            birds->addChild(category(name, name, {"animal"}, persister));
        }
        // Category "Z" supplies the animal rows, so that sorting is checked one level below the
        // categories as well.
        birds->addChild(category("Z", "Z", {"\xC3\x89lan", "Zorro", "z\xC3\xA8" "bre", "apple"}, persister));
        infos.push_back(std::move(birds));
        AnimalInfosByType byType;

        // The whole tree is built under the capture, so errorLines sees the collator error if one
        // occurs.
        const auto root = buildMenuTree(infos, row.locale, byType);

        EXPECT_EQ(textsOf(*root), row.order.root);
        const IMenu& categories = subMenuOf(*root, "Birds");
        EXPECT_EQ(textsOf(categories), row.order.categories);
        EXPECT_EQ(textsOf(subMenuOf(categories, "Z")), row.order.animals);
        EXPECT_EQ(errorLines(log), row.errors);
    }
}

// The registry keeps the first info seen for each AnimalType. "Bat again" gets AT_BAT by default,
// so the entry stays "Barn owl". The Birds count of 2 includes the animals nested under Owls.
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

    // The capture starts after the infos are built, so it holds only buildMenuTree's lines.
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
        // The collator is made before the rows, whose sub-menus it sorts.
        expected.insert(expected.begin(), {spdlog::level::err, kNoCollatorForEnglish});
    }
    EXPECT_EQ(log.lines(), expected);
    // Two entries, one per distinct type, although three animals were read.
    ASSERT_EQ(byType.size(), 2u);
    ASSERT_NE(byType.find(toValue(AnimalType::AT_BAT)), nullptr);
    EXPECT_EQ(byType.find(toValue(AnimalType::AT_BAT))->getName(), "Barn owl");
    ASSERT_NE(byType.find(toValue(AnimalType::AT_CARDINAL)), nullptr);
    EXPECT_EQ(byType.find(toValue(AnimalType::AT_CARDINAL))->getName(), "Cardinal");
    EXPECT_EQ(root->getItemCount(), 2u);
    EXPECT_EQ(root->getItem(0).getText(), "Birds");
}

}  // namespace
