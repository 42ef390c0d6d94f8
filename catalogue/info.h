// The info tree: main categories, categories and animal types, each holding a
// quality filter.
//
// The tracker asks the animal leaves whether a ped is wanted; the menu shows
// and rotates every node's filter; every change goes to an IInfoPersister.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/quality_filter.h"

class AnimalInfo;
class IContainingInfo;
class IMenuItem;
class RowOrder;

class IInfo {
public:
    virtual ~IInfo() = default;
    virtual bool isCategory() const = 0;
    // Key in the state file: a category's member name, an animal's decimal animal-type hash.
    virtual const std::string& getKey() const = 0;
    // Display name from the language file.
    virtual const std::string& getName() const = 0;
    virtual QualityFilter getQualityFilter() const = 0;
    virtual bool isQualitySet() const = 0;
    virtual bool acceptsQuality(int quality) const = 0;
    // Every animal info at or below this node, depth first.
    virtual std::vector<AnimalInfo*> getAnimalInfos() = 0;
    // Steps the filter, pushes it down, unsets the ancestors and persists the changes.
    virtual void rotateQuality() = 0;
    // This node's menu row; a category's row opens its sub-menu, with every row
    // below, each menu sorted by `order`.
    virtual std::unique_ptr<IMenuItem> createMenuItem(const RowOrder& order) = 0;
    // Sets this node's filter alone, nothing above or below it and nothing
    // persisted: an undo puts a change back node by node.
    virtual void restoreQuality(QualityFilter filter) = 0;
};

class IContainedInfo : public virtual IInfo {
public:
    virtual void setParent(IContainingInfo* parent) = 0;
    // Takes over the parent's filter (and pushes it further down); appends what changed.
    virtual void applyParentQuality(const QualityFilter& filter, std::vector<IInfo*>& changed) = 0;
};

class IContainingInfo : public virtual IInfo {
public:
    virtual void addChild(std::unique_ptr<IContainedInfo> child) = 0;
    // Unsets this node and every ancestor; appends them root first.
    virtual void unsetQuality(std::vector<IInfo*>& changed) = 0;
};

class ISandwichedInfo : public IContainedInfo, public IContainingInfo {};
