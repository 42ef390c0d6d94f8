// Builds the menu tree from the info tree while the plug-in's state is
// constructed at start-up, and again when an edited language file renames the infos.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class AnimalInfosByType;
class CategoryMenu;
class IInfo;

// The root menu titled "BRUSHWATCH" with one row per info of `infos`, and
// every sub-menu below, each sorted by the collation of `locale`. Enters each animal
// info into `animalInfosByType` under its animal-type hash; the first of a repeated
// type stays.
std::unique_ptr<CategoryMenu> buildMenuTree(const std::vector<std::unique_ptr<IInfo>>& infos, const char* locale,
                                            AnimalInfosByType& animalInfosByType);
