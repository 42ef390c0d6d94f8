#include "catalogue/change_history.h"

#include <utility>

ChangeHistory::ChangeHistory(IInfoPersister& next) : next_(next) {}

void ChangeHistory::persist(std::vector<IInfo*> infos) {
    std::vector<Earlier> earlier;
    for (IInfo* info : infos) {
        const QualityFilter now = info->getQualityFilter();
        const auto [known, added] = handedOn_.try_emplace(info, now);
        if (!added) {
            earlier.push_back({info, known->second});
            known->second = now;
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
    const std::vector<Earlier> change = std::move(changes_.back());
    changes_.pop_back();
    std::vector<IInfo*> restored;
    restored.reserve(change.size());
    // Newest first, so that an info handed over twice in one change ends as it was before it.
    for (auto earlier = change.rbegin(); earlier != change.rend(); ++earlier) {
        earlier->info->restoreQuality(earlier->filter);
        handedOn_[earlier->info] = earlier->filter;
        restored.push_back(earlier->info);
    }
    next_.persist(std::move(restored));
    return change.front().info;
}
