/*
 * Tests FileWatch, which checks the settings and language files against a clock the caller passes
 * in and says when an edit is ready to be read. Table rows script a series of looks: an edit made
 * before each look, how far the clock moves, whether the menu is opening, and the expected answer.
 * When a look answers ready, the test checks which file changed and acknowledges it with read,
 * which keeps the watch quiet until the next edit. Two further tests cover a write after a ready
 * look and a switch to another language file.
 */
#include "config/file_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/game_folder.h"

namespace {
namespace file_watch_test {

using namespace std::chrono_literals;
using Clock = FileWatch::Clock;

// What happens to the settings file before a look.
enum class Edit { None, Write, Empty, Remove };

// One scripted look. The edit is applied before the clock moves on by after.
struct Look {
    Clock::duration after;  // since the previous look (or the start)
    Edit edit = Edit::None;
    bool menuOpening = false;
    bool ready = false;  // what the look answers
};

struct WatchCase {
    const char* name;
    std::vector<Look> looks;
};

// Each write makes the file a byte longer, so that every edit has a stamp of its own.
void apply(GameFolder& folder, Edit edit, std::string& text) {
    switch (edit) {
    case Edit::None:
        return;
    case Edit::Write:
        text += ";";
        folder.write(kSettingsFile, text);
        return;
    // An emptied file still exists, unlike one that is removed, and the rows show that neither is
    // reported until a later write stands still.
    case Edit::Empty:
        folder.write(kSettingsFile, "");
        return;
    case Edit::Remove:
        std::filesystem::remove(kSettingsFile);
        return;
    }
}

// The rows show readiness comes a full second after the look that saw an edit. For example, a
// write seen at 1s is still not ready at 1.4s or 1.8s and becomes ready at 2.0s. An opening menu
// looks at once if the edit is at least 600ms old, but waits at 300ms.
TEST(FileWatch, AnEditIsReadOnlyOnceItHasStoodStillForTwoLooks) {
    const std::vector<WatchCase> cases{
        {"files that never change", {{1s}, {1s}, {1s}}},
        {"an edit, then still", {{1s, Edit::Write}, {1s, Edit::None, false, true}}},
        {"no look within a second of the last",
         {{1s, Edit::Write}, {400ms}, {400ms}, {200ms, Edit::None, false, true}}},
        {"an edit at every look", {{1s, Edit::Write}, {1s, Edit::Write}, {1s, Edit::Write}}},
        {"emptied, then written", {{1s, Edit::Empty}, {1s}, {1s, Edit::Write}, {1s, Edit::None, false, true}}},
        {"deleted, then created", {{1s, Edit::Remove}, {1s}, {1s, Edit::Write}, {1s, Edit::None, false, true}}},
        {"deleted for good is never read", {{1s, Edit::Remove}, {1s}, {1s}, {1s}}},
        {"the menu opening looks at once", {{1s, Edit::Write}, {600ms, Edit::None, true, true}}},
        {"the menu opening within half a second of the change waits",
         {{1s, Edit::Write}, {300ms, Edit::None, true}, {1s, Edit::None, false, true}}},
        {"read once: quiet until the next edit",
         {{1s, Edit::Write}, {1s, Edit::None, false, true}, {1s}, {1s}, {1s, Edit::Write},
          {1s, Edit::None, false, true}}},
    };
    for (const WatchCase& watchCase : cases) {
        SCOPED_TRACE(watchCase.name);
        GameFolder folder;
        folder.writeMinimalSettings();
        std::string text = folder.read(kSettingsFile);
        // The clock starts at the epoch and is given to the constructor, so the first look's
        // interval is measured from the start.
        Clock::time_point now{};
        FileWatch watch(kSettingsFile, kEnglishFile, now);
        for (size_t i = 0; i < watchCase.looks.size(); ++i) {
            SCOPED_TRACE("look " + std::to_string(i + 1));
            const Look& look = watchCase.looks[i];
            apply(folder, look.edit, text);
            now += look.after;
            const bool ready = watch.look(now, look.menuOpening);
            EXPECT_EQ(ready, look.ready);
            if (ready) {
                EXPECT_TRUE(watch.changed(FileWatch::Settings));
                EXPECT_FALSE(watch.changed(FileWatch::Language));
                EXPECT_TRUE(watch.standStill());
                // Acknowledges the reading; the "read once" row shows that later looks stay quiet
                // until another write.
                watch.read(kEnglishFile);
            }
        }
    }
}

TEST(FileWatch, AReadingTakenWhileASaveBeganIsNotTheFilesAsTheyStand) {
    GameFolder folder;
    folder.writeMinimalSettings();
    FileWatch watch(kSettingsFile, kEnglishFile, {});
    folder.write(kSettingsFile, "[CONTROLS]\r\n");
    ASSERT_FALSE(watch.look(Clock::time_point{} + 1s, false));
    ASSERT_TRUE(watch.look(Clock::time_point{} + 2s, false));
    folder.write(kSettingsFile, "[CONTROLS]\r\nMENU = 0x78\r\n");
    // A write after the ready look means the files no longer stand as they did when the reading
    // was taken.
    EXPECT_FALSE(watch.standStill());
}

TEST(FileWatch, AnotherLanguageFileIsWatchedFromItsReadingOn) {
    GameFolder folder;
    folder.writeMinimalSettings();
    const std::filesystem::path german = "Brushwatch/Langs/de.ini";
    folder.write(german, "[GENERAL]\r\nLOCALE = de\r\n");
    FileWatch watch(kSettingsFile, kEnglishFile, {});
    folder.write(kSettingsFile, "[GENERAL]\r\nlangFilePath = Brushwatch/Langs/de.ini\r\n[CONTROLS]\r\n");
    ASSERT_FALSE(watch.look(Clock::time_point{} + 1s, false));
    ASSERT_TRUE(watch.look(Clock::time_point{} + 2s, false));
    // Reading the German file makes it the watched language file in place of English.
    watch.read(german);
    EXPECT_EQ(watch.path(FileWatch::Language), german);

    folder.write(kEnglishFile, "[GENERAL]\r\nLOCALE = en-GB\r\n");
    // Changes to the English file are ignored from now on, because it is no longer the file in
    // use.
    EXPECT_FALSE(watch.look(Clock::time_point{} + 3s, false)) << "the file no longer in use";
    EXPECT_FALSE(watch.look(Clock::time_point{} + 4s, false));
    folder.write(german, "[GENERAL]\r\nLOCALE = de-AT\r\n");
    // The German edit follows the same timing rule: it is seen at 5s and is ready at 6s.
    EXPECT_FALSE(watch.look(Clock::time_point{} + 5s, false));
    EXPECT_TRUE(watch.look(Clock::time_point{} + 6s, false));
    EXPECT_TRUE(watch.changed(FileWatch::Language));
}

}  // namespace file_watch_test
}  // namespace
