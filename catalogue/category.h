// The 90 categories between the main categories and the animal types, each
// with the main category it belongs to (the third column, read by the
// catalogue tables). Member names are language-file and state-file keys.
#pragma once

#include <array>
#include <cstdint>

#include "catalogue/reflected_enum.h"

// Some placements are the game's, not a naturalist's: bats are birds, crabs and
// crayfish amphibians.
#define BW_CATEGORIES(X)               \
    X(CA_ARMADILLO, 0, CA_MAMMAL)      \
    X(CA_BADGER, 1, CA_MAMMAL)         \
    X(CA_BAT, 2, CA_BIRD)              \
    X(CA_BEAR, 3, CA_MAMMAL)           \
    X(CA_BEAVER, 4, CA_MAMMAL)         \
    X(CA_BLUEJAY, 5, CA_BIRD)          \
    X(CA_BOAR, 6, CA_MAMMAL)           \
    X(CA_BUCK, 7, CA_MAMMAL)           \
    X(CA_BISON, 8, CA_MAMMAL)          \
    X(CA_BULLFROG, 9, CA_AMPHIBIAN)    \
    X(CA_BULL, 10, CA_MAMMAL)          \
    X(CA_CONDOR, 11, CA_BIRD)          \
    X(CA_CARDINAL, 12, CA_BIRD)        \
    X(CA_PARAKEET, 13, CA_BIRD)        \
    X(CA_CAT, 14, CA_MAMMAL)           \
    X(CA_WAXWING, 15, CA_BIRD)         \
    X(CA_CHICKEN, 16, CA_BIRD)         \
    X(CA_CHIPMUNK, 17, CA_MAMMAL)      \
    X(CA_CORMORANT, 18, CA_BIRD)       \
    X(CA_COUGAR, 19, CA_MAMMAL)        \
    X(CA_COW, 20, CA_MAMMAL)           \
    X(CA_COYOTE, 21, CA_MAMMAL)        \
    X(CA_CRUSTACEAN, 22, CA_AMPHIBIAN) \
    X(CA_CRANE, 23, CA_BIRD)           \
    X(CA_CROW, 24, CA_BIRD)            \
    X(CA_DEER, 25, CA_MAMMAL)          \
    X(CA_DOG, 26, CA_MAMMAL)           \
    X(CA_EQUINE, 27, CA_MAMMAL)        \
    X(CA_DUCK, 28, CA_BIRD)            \
    X(CA_EAGLE, 29, CA_BIRD)           \
    X(CA_EGRET, 30, CA_BIRD)           \
    X(CA_ELK, 31, CA_MAMMAL)           \
    X(CA_LEGENDARY_FISH, 32, CA_FISH)  \
    X(CA_GILL, 33, CA_FISH)            \
    X(CA_CATFISH, 34, CA_FISH)         \
    X(CA_PICKEREL, 35, CA_FISH)        \
    X(CA_STURGEON, 36, CA_FISH)        \
    X(CA_BASS, 37, CA_FISH)            \
    X(CA_GAR, 38, CA_FISH)             \
    X(CA_MUSKIE, 39, CA_FISH)          \
    X(CA_PIKE, 40, CA_FISH)            \
    X(CA_PERCH, 41, CA_FISH)           \
    X(CA_SALMON, 42, CA_FISH)          \
    X(CA_TROUT, 43, CA_FISH)           \
    X(CA_FOX, 44, CA_MAMMAL)           \
    X(CA_ALLIGATOR, 45, CA_REPTILE)    \
    X(CA_GILA_MONSTER, 46, CA_REPTILE) \
    X(CA_GOAT, 47, CA_MAMMAL)          \
    X(CA_GOOSE, 48, CA_BIRD)           \
    X(CA_HAWK, 49, CA_BIRD)            \
    X(CA_HERON, 50, CA_BIRD)           \
    X(CA_IGUANA, 51, CA_REPTILE)       \
    X(CA_PECCARY, 52, CA_MAMMAL)       \
    X(CA_LOON, 53, CA_BIRD)            \
    X(CA_MOOSE, 54, CA_MAMMAL)         \
    X(CA_MUSKRAT, 55, CA_MAMMAL)       \
    X(CA_ORIOLE, 56, CA_BIRD)          \
    X(CA_OWL, 57, CA_BIRD)             \
    X(CA_OX, 58, CA_MAMMAL)            \
    X(CA_PANTHER, 59, CA_MAMMAL)       \
    X(CA_PARROT, 60, CA_BIRD)          \
    X(CA_PELICAN, 61, CA_BIRD)         \
    X(CA_PHEASANT, 62, CA_BIRD)        \
    X(CA_PIG, 63, CA_MAMMAL)           \
    X(CA_PIGEON, 64, CA_BIRD)          \
    X(CA_OPPOSUM, 65, CA_MAMMAL)       \
    X(CA_PRONGHORN, 66, CA_MAMMAL)     \
    X(CA_QUAIL, 67, CA_BIRD)           \
    X(CA_RABBIT, 68, CA_MAMMAL)        \
    X(CA_RACCOON, 69, CA_MAMMAL)       \
    X(CA_RAM, 70, CA_MAMMAL)           \
    X(CA_RAT, 71, CA_MAMMAL)           \
    X(CA_RAVEN, 72, CA_BIRD)           \
    X(CA_BOOBY, 73, CA_BIRD)           \
    X(CA_ROBIN, 74, CA_BIRD)           \
    X(CA_ROOSTER, 75, CA_BIRD)         \
    X(CA_BILL, 76, CA_BIRD)            \
    X(CA_GULL, 77, CA_BIRD)            \
    X(CA_SHEEP, 78, CA_MAMMAL)         \
    X(CA_SKUNK, 79, CA_MAMMAL)         \
    X(CA_SNAKE, 80, CA_REPTILE)        \
    X(CA_SONGBIRD, 81, CA_BIRD)        \
    X(CA_SPARROW, 82, CA_BIRD)         \
    X(CA_SQUIRREL, 83, CA_MAMMAL)      \
    X(CA_TOAD, 84, CA_AMPHIBIAN)       \
    X(CA_TURKEY, 85, CA_BIRD)          \
    X(CA_TURTLE, 86, CA_REPTILE)       \
    X(CA_VULTURE, 87, CA_BIRD)         \
    X(CA_WOLF, 88, CA_MAMMAL)          \
    X(CA_WOODPECKER, 89, CA_BIRD)

// Values run densely from 0 to 89 in the order listed, so ascending value and listing order
// coincide, and categoryMainCategory, a std::map keyed by Category, iterates in exactly the order
// of BW_CATEGORIES. A new category needs an unused value: two equal values would compile, but the
// map's initializer list keeps only the first of equal keys and drops the later one.
enum class Category : int32_t {
// Drops the third column: CA_MAMMAL, CA_BIRD and the rest name MainCategory members, not Category
// ones, so this header leaves them as bare tokens and needs no main_category.h. X(CA_BAT, 2,
// CA_BIRD) becomes CA_BAT = 2,.
#define BW_ENUM_ITEM(name, value, mainCategory) name = value,
    BW_CATEGORIES(BW_ENUM_ITEM)
#undef BW_ENUM_ITEM
};

// Specializes EnumTraits for Category with one static array of value and name pairs.
template <>
struct EnumTraits<Category> {
// #name stringizes the member token, giving for example {Category::CA_GILL, "CA_GILL"}; that text
// is the state-file and language-file key, so renaming a member changes the key those files must
// use.
#define BW_MEMBER_ITEM(name, value, mainCategory) EnumMember<Category>{Category::name, #name},
    // The array type and its size, 90 entries, are deduced from the braced list. Unlike
    // AnimalType's, it is not passed through sortedByName, so it keeps listing order, which is
    // also value order: CA_BISON follows CA_BUCK and CA_CONDOR precedes CA_CARDINAL, so it is not
    // in name order.
    static constexpr std::array members{BW_CATEGORIES(BW_MEMBER_ITEM)};
#undef BW_MEMBER_ITEM
};
