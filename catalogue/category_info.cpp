/*
 * Implements the inner info node: it answers filter queries from its own filter and gathers
 * animals from its subtree. A rotation pushes the new filter down to every descendant, clears the
 * filters of its ancestors, and hands all touched infos to the persister in one batch. addChild
 * also points each child back at this node; a node rotated before it has a parent clears no
 * ancestors.
 */
#include "catalogue/category_info.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "log/log_text.h"

CategoryInfo::CategoryInfo(std::string key, std::string name, QualityFilter qualityFilter,
                           IInfoPersister* persister)
    : key_(std::move(key)), name_(std::move(name)), qualityFilter_(qualityFilter), persister_(persister) {}

bool CategoryInfo::isCategory() const { return true; }

const std::string& CategoryInfo::getKey() const { return key_; }

const std::string& CategoryInfo::getName() const { return name_; }

QualityFilter CategoryInfo::getQualityFilter() const { return qualityFilter_; }

bool CategoryInfo::isQualitySet() const { return qualityFilter_.isSet(); }

bool CategoryInfo::acceptsQuality(int quality) const { return qualityFilter_.accepts(quality); }

// Depth first in child order, so animals come out in the order the loader added them; a category
// with no children returns an empty vector.
std::vector<AnimalInfo*> CategoryInfo::getAnimalInfos() {
    std::vector<AnimalInfo*> animals;
    for (const auto& child : children_) {
        const std::vector<AnimalInfo*> below = child->getAnimalInfos();
        animals.insert(animals.end(), below.begin(), below.end());
    }
    return animals;
}

void CategoryInfo::rotateQuality() {
    qualityFilter_.rotate();
    // this goes first, then descendants with each node after its own children, then ancestors from
    // the root down, all in one batch per rotation.
    std::vector<IInfo*> changed{this};
    spdlog::trace("Rotating category {} quality, updating {} child items", cutForLog(name_), children_.size());
    for (const auto& child : children_) {
        child->applyParentQuality(qualityFilter_, changed);
    }
    if (parent_ != nullptr) {
        spdlog::trace("Rotating category {} quality, resetting parent {} quality filter", cutForLog(name_),
                      cutForLog(parent_->getName()));
        parent_->unsetQuality(changed);
    }
    spdlog::trace("Quality rotation affected {} items", changed.size());
    persister_->persist(std::move(changed));
}

void CategoryInfo::restoreQuality(QualityFilter filter) { qualityFilter_ = filter; }

void CategoryInfo::setParent(IContainingInfo* parent) { parent_ = parent; }

void CategoryInfo::applyParentQuality(const QualityFilter& filter, std::vector<IInfo*>& changed) {
    qualityFilter_ = filter;
    for (const auto& child : children_) {
        child->applyParentQuality(qualityFilter_, changed);
    }
    changed.push_back(this);
}

void CategoryInfo::addChild(std::unique_ptr<IContainedInfo> child) {
    child->setParent(this);
    children_.push_back(std::move(child));
}

// Clears ancestors before pushing this, so a chain of root and category yields the root first.
void CategoryInfo::unsetQuality(std::vector<IInfo*>& changed) {
    qualityFilter_.unset();
    if (parent_ != nullptr) {
        parent_->unsetQuality(changed);
    }
    changed.push_back(this);
}

const std::vector<std::unique_ptr<IContainedInfo>>& CategoryInfo::children() const { return children_; }
