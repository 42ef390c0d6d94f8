// An inner node of the info tree: a main category or a category, owning its
// children and holding a filter that rotations push down to them.
//
// The info loader builds the tree with addChild; the menu rotates the filter.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/info.h"
#include "catalogue/info_persister.h"

class CategoryInfo final : public ISandwichedInfo {
public:
    // `key` is the member name; `persister` is not owned and must outlive the info.
    CategoryInfo(std::string key, std::string name, QualityFilter qualityFilter, IInfoPersister* persister);

    bool isCategory() const override;
    const std::string& getKey() const override;
    const std::string& getName() const override;
    QualityFilter getQualityFilter() const override;
    bool isQualitySet() const override;
    bool acceptsQuality(int quality) const override;
    std::vector<AnimalInfo*> getAnimalInfos() override;
    void rotateQuality() override;
    std::unique_ptr<IMenuItem> createMenuItem(const RowOrder& order) override;
    void restoreQuality(QualityFilter filter) override;

    void setParent(IContainingInfo* parent) override;
    void applyParentQuality(const QualityFilter& filter, std::vector<IInfo*>& changed) override;
    // Takes the name an edited language file gives it; the filter stays.
    void rename(std::string name) { name_ = std::move(name); }

    void addChild(std::unique_ptr<IContainedInfo> child) override;
    void unsetQuality(std::vector<IInfo*>& changed) override;

    // The children in the order they were added.
    const std::vector<std::unique_ptr<IContainedInfo>>& children() const;

private:
    IContainingInfo* parent_ = nullptr;  // not owned; null for a main category
    std::string key_;  // member name: the state-file key
    std::string name_;  // display name
    QualityFilter qualityFilter_;
    IInfoPersister* persister_;  // not owned
    std::vector<std::unique_ptr<IContainedInfo>> children_;
};
