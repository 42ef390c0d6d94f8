// The session's changes to the filters, newest last, so that UNDO can take
// them back one by one.
//
// PluginState puts it between the infos and the state file's writer: every
// info persists through it, and it hands every change on unchanged. An undo
// is saved through the same writer, like any change.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "catalogue/info.h"
#include "catalogue/info_persister.h"

class ChangeHistory final : public IInfoPersister {
public:
    // Changes kept; the oldest is forgotten when a newer one would pass it.
    static constexpr size_t kDepth = 100;

    // `next` is not owned and must outlive the history.
    explicit ChangeHistory(IInfoPersister& next);

    // Remembers what `infos` held before (an info handed over for the first
    // time, as at start-up, is no change) and hands them on.
    void persist(std::vector<IInfo*> infos) override;

    // Sets every filter that the newest change overwrote back to what it
    // was, for a category its whole subtree and its ancestors, saves them,
    // and forgets the change. Returns the info the change was made on (the
    // row the player selected), or null when there is nothing left to undo.
    const IInfo* undo();

    // Changes that undo can still take back.
    size_t size() const { return changes_.size(); }

private:
    // An info and a filter of it: what it held before a change, or as last handed on.
    struct InfoFilter {
        IInfo* info;
        QualityFilter filter;
    };

    IInfoPersister& next_;
    // Each info's filter as last handed on, sorted by the info's address: one
    // block for the whole tree, filled by the start-up's save.
    std::vector<InfoFilter> handedOn_;
    std::deque<std::vector<InfoFilter>> changes_;  // what each change overwrote, oldest first
};
