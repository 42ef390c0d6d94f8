/*
 * Keeps one animal type's quality filter. A rotation changes it, lets the parent add to the
 * changed list, and persists that list in one call; applyParentQuality and restoreQuality only set
 * the filter.
 */
#include "catalogue/animal_info.h"

#include <spdlog/spdlog.h>

#include <string>
#include <utility>

#include "log/log_text.h"

// The key is built once here, the type's value in decimal, so getKey can return a reference.
AnimalInfo::AnimalInfo(AnimalType animalType, std::string name, QualityFilter qualityFilter,
                       IInfoPersister* persister)
    : animalType_(animalType),
      key_(std::to_string(toValue(animalType))),
      name_(std::move(name)),
      qualityFilter_(qualityFilter),
      persister_(persister) {}

bool AnimalInfo::isCategory() const { return false; }

const std::string& AnimalInfo::getKey() const { return key_; }

const std::string& AnimalInfo::getName() const { return name_; }

QualityFilter AnimalInfo::getQualityFilter() const { return qualityFilter_; }

bool AnimalInfo::isQualitySet() const { return qualityFilter_.isSet(); }

std::vector<AnimalInfo*> AnimalInfo::getAnimalInfos() { return {this}; }

void AnimalInfo::rotateQuality() {
    qualityFilter_.rotate();
    std::vector<IInfo*> changed{this};
    if (parent_ != nullptr) {
        spdlog::trace("Unseting quality of animal {}'s parent {}", cutForLog(name_), cutForLog(parent_->getName()));
        // Passing `changed` puts whatever the parent alters into the same persist call as this
        // leaf.
        parent_->unsetQuality(changed);
    }
    persister_->persist(std::move(changed));
}

void AnimalInfo::restoreQuality(QualityFilter filter) { qualityFilter_ = filter; }

void AnimalInfo::setParent(IContainingInfo* parent) { parent_ = parent; }

// The caller persists `changed`; this only records the info there.
void AnimalInfo::applyParentQuality(const QualityFilter& filter, std::vector<IInfo*>& changed) {
    qualityFilter_ = filter;
    changed.push_back(this);
}

AnimalType AnimalInfo::getAnimalType() const { return animalType_; }
