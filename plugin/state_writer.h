// The one writer of the state file: receives every changed filter and saves
// it, keeping everything else in the file and every other copy's choices.
//
// PluginState owns one and hands it to the info loader, which hands it to
// every info. Every save, the start-up's save of the whole tree included, is
// only handed to the writer's own thread, which saves soon after: the game's
// frame never waits for the file, the disk or another copy.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "catalogue/info_persister.h"
#include "statefile/write_problem.h"

class IniOptions;
class StateSaver;

class StateWriter final : public IInfoPersister {
public:
    // How long a stop waits for the changes still to be saved, its own last
    // save included. The game's promise on Windows; on Linux, whose hosts are
    // the simulator and the tests, a stop waits on for the disk.
    static constexpr std::chrono::seconds kStopBound{2};

    // Writes the state file that `options` names, or nothing at all when it is
    // not usable (the filters then live in memory only). Its first save, on
    // the writer's thread, first carries the choices of the file the start
    // reads into it (latest_choices.h).
    explicit StateWriter(const IniOptions& options);
    // Has the changes still due saved, waiting for them at most kStopBound
    // (see StateSaver::finish); what could not be saved is logged.
    ~StateWriter() override;
    StateWriter(const StateWriter&) = delete;
    StateWriter& operator=(const StateWriter&) = delete;

    // Has the filters of `infos` saved into the state file, with every choice
    // the file lacks or an earlier save failed to write. Never overwrites a
    // state file that exists but cannot be read.
    void persist(std::vector<IInfo*> infos) override;

    // Waits until every change handed over so far is saved, or its save
    // failed (tests and benchmarks).
    void awaitSaves();

    // The problems of the saves that failed since the last call, a bit each;
    // for the game's frame, which it never holds up.
    WriteProblems takeSaveFailures();

private:
    std::shared_ptr<StateSaver> saver_;  // none when the state file is not used
    bool started_ = false;              // the start-up's save is done
};
