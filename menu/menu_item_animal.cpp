/*
 * Links an animal's row to its AnimalInfo: the row draws the plain bar and then the info's quality
 * icons, and SELECT asks the info to rotate its quality.
 */
#include "menu/menu_item_animal.h"

#include "catalogue/animal_info.h"

// The text is taken once here, and getText never reads the info again.
MenuItemAnimal::MenuItemAnimal(AnimalInfo* info) : MenuItemDefault(info->getName()), info_(info) {}

int MenuItemAnimal::getKind() const { return menu_item_kind::kAnimal; }

void MenuItemAnimal::draw(float top, float left, bool selected) {
    MenuItemBase::draw(top, left, selected);
    // The icons go on top of the bar, so they are drawn after it.
    drawQualityIcons(boxAt(top, left), *info_);
}

void MenuItemAnimal::select() { info_->rotateQuality(); }

// An animal has nothing to open, so RIGHT acts as SELECT.
void MenuItemAnimal::enter(MenuStack&) { select(); }

IInfo* MenuItemAnimal::getInfo() const { return info_; }
