// Every way the host can end the plug-in's script, right after a press whose
// save meets a disk that answers or one that stalls in its flush: no ending
// hangs or crashes, and the press reaches the file. On Windows the ending
// returns within the writer's bound and a stalled save goes on after it, the
// module kept loaded by the pool; on Linux, whose hosts are the simulator and
// the tests, the ending waits for the disk. Either way the log says so.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/worker.h"
#include "plugin/state_writer.h"
#include "tests/app/reliability_world.h"
#include "tests/support/file_faults.h"
#include "tests/support/filter_snapshot.h"
#include "tests/support/simulated_game.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Well past the stop's bound: a stop that waited for the disk cannot pass for one that did not.
constexpr milliseconds kStall = StateWriter::kStopBound + std::chrono::seconds(2);
constexpr const char* kAmphibians = "CATEGORY_RARITY/CA_AMPHIBIAN";

struct Ending {
    const char* name;
    std::function<void(SimulatedGame&)> end;
};

// The filter the state file holds for the amphibians; -1 for none.
int32_t savedAmphibians() {
    const StateFileReading reading = readStateFile(kStateFile);
    const auto found = reading.filters.find(kAmphibians);
    return found == reading.filters.end() ? -1 : found->second;
}

TEST(HostEndings, NoEndingHangsOrLosesThePressAndAStalledSaveIsLogged) {
    const Ending endings[]{
        {"stop, then unload",
         [](SimulatedGame& game) {
             game.host().stopScript();
             game.unload();
         }},
        {"unload, which stops the script", [](SimulatedGame& game) { game.unload(); }},
        {"unload without unwinding",
         [](SimulatedGame& game) {
             game.dropScript();
             game.unload();
         }},
    };
    const bool endingWaitsForTheDisk = !Worker::runKeepsModuleLoaded();
    for (const Ending& ending : endings) {
        for (const bool stalled : {false, true}) {
            const std::string row = std::string(ending.name) + (stalled ? ", flush stalled" : ", disk fine");
            SCOPED_TRACE(row);
            SimulatedGame game;
            game.folder().write(kSettingsFile, reliability::settingsWith("logLevel = info\r\n"));
            game.folder().write(kEnglishFile, "[GENERAL]\r\nLOCALE = en\r\n");
            ASSERT_TRUE(game.runFrames(1)) << game.host().scriptError();
            game.awaitSaves();
            if (stalled) {
                syncStall().stallNext(kStall);
            }
            // The first row of the root menu is the amphibians: Unset rotates to 0.
            game.tapKey(reliability::kMenuKey);
            ASSERT_TRUE(game.runFrames(1)) << game.host().scriptError();
            game.tapKey(reliability::kSelectKey);
            ASSERT_TRUE(game.runFrames(1)) << game.host().scriptError();
            if (stalled) {
                ASSERT_TRUE(syncStall().awaitStall(std::chrono::seconds(10))) << "the press's save began";
            }

            const Clock::time_point began = Clock::now();
            ending.end(game);
            const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - began);
            const bool stillStalled = syncStall().stalling();
            const int32_t savedAtReturn = savedAmphibians();
            game.awaitSaves();  // a save the ending left to go on
            syncStall().release();
            std::printf("%s: the ending took %lld ms; the press was %s when it returned\n", row.c_str(),
                        static_cast<long long>(took.count()), savedAtReturn == 0 ? "saved" : "not yet saved");

            EXPECT_EQ(savedAmphibians(), 0) << "the press reached the file";
            const auto lines = game.folder().logLines();
            if (!stalled) {
                EXPECT_EQ(savedAtReturn, 0);
            } else if (endingWaitsForTheDisk) {
                EXPECT_FALSE(stillStalled);
                EXPECT_EQ(savedAtReturn, 0);
                EXPECT_TRUE(reliability::anyLineHas(lines, "] [warning] Brushwatch's stop waits for the disk"));
            } else {
                EXPECT_TRUE(stillStalled) << "the ending returned at its bound, before the disk answered";
                EXPECT_TRUE(reliability::anyLineHas(lines, "] [error] The save to savefile Brushwatch/state.ini did "
                                                           "not finish within 2 seconds of Brushwatch's stop"));
            }
            EXPECT_FALSE(reliability::anyLineHas(lines, "was abandoned")) << "nothing was lost";
        }
    }
}

}  // namespace
