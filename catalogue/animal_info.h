// A leaf of the info tree: one tracked animal type and its quality filter.
//
// The info loader makes one per tracked type; the tracker asks it whether a
// ped of some quality is wanted; its menu row rotates its filter.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "catalogue/animal_type.h"
#include "catalogue/info.h"
#include "catalogue/info_persister.h"

class AnimalInfo final : public IContainedInfo {
public:
    // `persister` is not owned and must outlive the info.
    AnimalInfo(AnimalType animalType, std::string name, QualityFilter qualityFilter, IInfoPersister* persister);

    bool isCategory() const override;
    const std::string& getKey() const override;
    const std::string& getName() const override;
    QualityFilter getQualityFilter() const override;
    bool isQualitySet() const override;
    // Inline: the tracker asks it for every animal ped in every frame.
    bool acceptsQuality(int quality) const override { return qualityFilter_.accepts(quality); }
    std::vector<AnimalInfo*> getAnimalInfos() override;
    void rotateQuality() override;
    std::unique_ptr<IMenuItem> createMenuItem(const RowOrder& order) override;
    void restoreQuality(QualityFilter filter) override;

    void setParent(IContainingInfo* parent) override;
    void applyParentQuality(const QualityFilter& filter, std::vector<IInfo*>& changed) override;
    // Takes the name an edited language file gives it; the filter stays.
    void rename(std::string name) { name_ = std::move(name); }

    AnimalType getAnimalType() const;

private:
    IContainingInfo* parent_ = nullptr;  // the category, not owned; null until added to one
    AnimalType animalType_;
    std::string key_;  // the animal-type hash in unsigned decimal: the state-file key
    std::string name_;  // display name
    QualityFilter qualityFilter_;
    IInfoPersister* persister_;  // not owned
};
