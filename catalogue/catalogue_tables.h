// The catalogue's shape: which categories belong to which main category and
// which animal types to which category. The info loader walks these to build
// the info tree. Built once while the plug-in loads; read-only afterwards.
#pragma once

#include <map>
#include <set>

#include "catalogue/animal_type.h"
#include "catalogue/category.h"
#include "catalogue/main_category.h"

// All five main categories, ascending (CA_BIRD first).
const std::set<MainCategory>& allMainCategories();
// Every category's main category, in ascending category value.
const std::map<Category, MainCategory>& categoryMainCategory();
// The 209 tracked animal types and their categories, in ascending unsigned animal-type hash.
const std::map<AnimalType, Category>& animalTypeCategory();
