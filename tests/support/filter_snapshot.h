// The quality filters of an info tree, keyed as the state file keys them, so
// that two trees, or a tree and a state file, compare with one ==.
//
// Used by the reliability tests and the state file fuzz target.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogue/info.h"

// "CATEGORY_RARITY/CA_BIRD" or "ANIMAL_RARITY/3903658031" -> filter value 0 to 8.
using FilterSnapshot = std::map<std::string, int32_t>;

// Every node below and including `roots`, main categories to animal types.
FilterSnapshot snapshotOf(const std::vector<std::unique_ptr<IInfo>>& roots);

// `root` and every node below it.
FilterSnapshot snapshotOf(const IInfo& root);

// The snapshot key of one info.
std::string snapshotKey(const IInfo& info);

// The filter of a main category's whole subtree after `rotations` (at least
// one) rotations from Unset.
inline int32_t afterRotations(int rotations) { return (rotations - 1) % 8; }

// The snapshot keys of every main category, category and tracked animal type.
const std::set<std::string>& catalogueKeys();

// A state file as the writer should have left it: readable, and every value
// in its two sections a single digit 0 to 8.
struct StateFileReading {
    FilterSnapshot filters;             // every entry of the two sections
    std::vector<std::string> problems;  // empty when the file is sound
};
StateFileReading readStateFile(const std::filesystem::path& file);
