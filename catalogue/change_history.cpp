/*
 * Wraps another persister: each batch is compared with the filters last handed on, the overwritten
 * ones are kept as one undo step in a deque capped at kDepth, and the batch is passed on; undo
 * restores a step in reverse and passes the restored infos on the same way.
 */
#include "catalogue/change_history.h"

#include <algorithm>
#include <utility>

ChangeHistory::ChangeHistory(IInfoPersister& next) : next_(next) {}

void ChangeHistory::persist(std::vector<IInfo*> infos) {
    std::vector<InfoFilter> earlier;
    earlier.reserve(infos.size());
    handedOn_.reserve(std::max(handedOn_.size(), infos.size()));
    for (IInfo* info : infos) {
        const QualityFilter now = info->getQualityFilter();
        // handedOn_ stays sorted by address because each new info is inserted at its lower_bound
        // position.
        const auto known = std::ranges::lower_bound(handedOn_, info, {}, &InfoFilter::info);
        if (known != handedOn_.end() && known->info == info) {
            earlier.push_back({info, known->filter});
            known->filter = now;
        } else {
            handedOn_.insert(known, {info, now});
        }
    }
    if (!earlier.empty()) {
        changes_.push_back(std::move(earlier));
        if (changes_.size() > kDepth) {
            changes_.pop_front();
        }
    }
    next_.persist(std::move(infos));
}

const IInfo* ChangeHistory::undo() {
    if (changes_.empty()) {
        return nullptr;
    }
    const std::vector<InfoFilter> change = std::move(changes_.back());
    changes_.pop_back();
    std::vector<IInfo*> restored;
    restored.reserve(change.size());
    // Newest first, so that an info handed over twice in one change ends as it was before it.
    for (auto earlier = change.rbegin(); earlier != change.rend(); ++earlier) {
        earlier->info->restoreQuality(earlier->filter);
        // The info was in handedOn_ when this change was recorded and entries are never removed,
        // so this lower_bound always lands on it.
        std::ranges::lower_bound(handedOn_, earlier->info, {}, &InfoFilter::info)->filter = earlier->filter;
        restored.push_back(earlier->info);
    }
    next_.persist(std::move(restored));
    return change.front().info;
}
