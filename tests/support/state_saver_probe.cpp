/*
 * Waits on StateSaver's condition variable until no save is scheduled, reaching its members as a
 * friend. The writer version and the module-wide version apply that same wait to each saver they
 * find.
 */
#include "tests/support/state_saver_probe.h"

#include <memory>
#include <mutex>

#include "plugin/state_writer.h"
#include "statefile/state_saver.h"

void StateSaverProbe::awaitIdle(StateSaver& saver) {
    std::unique_lock lock(saver.mutex_);
    saver.idle_.wait(lock, [&saver] { return !saver.scheduled_; });
}

void StateSaverProbe::awaitSaves(StateWriter& writer) {
    if (writer.saver_) {
        awaitIdle(*writer.saver_);
    }
}

void StateSaverProbe::awaitStateSavers() {
    for (const std::shared_ptr<StateSaver>& saver : listedStateSavers()) {
        awaitIdle(*saver);
    }
}
