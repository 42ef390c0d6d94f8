// The thread that pushes saves to the disk: its work is done when its owner
// goes, and what fails there is reported back instead of lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/deferred_sync.h"
#include "tests/support/game_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(DeferredSync, FinishesItsWorkBeforeItsOwnerGoes) {
    GameFolder folder;
    folder.write("state.ini", "new");
    folder.write("state.ini.1-2.old", "old");
    {
        DeferredSync sync;
        sync.schedule("state.ini", "state.ini.1-2.old");
        sync.schedule("state.ini");
    }

    EXPECT_FALSE(folder.exists("state.ini.1-2.old")) << "the old file's name is removed";
    EXPECT_EQ(folder.read("state.ini"), "new");
}

TEST(DeferredSync, ReportsAFileItCouldNotSyncOnce) {
    GameFolder folder;
    DeferredSync sync;

    sync.schedule("gone.ini");
    sync.drain();

    const std::vector<std::string> failures = sync.takeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures.front().find("gone.ini: "), std::string::npos) << failures.front();
    EXPECT_TRUE(sync.takeFailures().empty());
}

}  // namespace
