// The animal infos by the game's animal-type hash, for the tracker's lookup of
// every animal ped in every frame.
//
// A flat open-addressing table, filled once while the plug-in starts and only
// read afterwards. It is kept at most a quarter full, so that a type no info
// has, the usual case, is answered after one or two probes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class AnimalInfo;

class AnimalInfosByType {
public:
    AnimalInfosByType() { clear(); }

    // Enters `info` (not owned) under `animalType` unless that type has one
    // already; the first stays. 0, which is no animal type, is never entered.
    // Returns whether it was entered.
    bool insert(uint32_t animalType, AnimalInfo* info);
    // The info of `animalType`, or nullptr.
    AnimalInfo* find(uint32_t animalType) const {
        // An empty slot holds 0 and nullptr, so looking up 0 ends there too.
        for (size_t slot = slotOf(animalType);; slot = (slot + 1) & mask_) {
            if (types_[slot] == animalType) {
                return infos_[slot];
            }
            if (types_[slot] == 0) {
                return nullptr;
            }
        }
    }
    size_t size() const { return size_; }
    // Empties the table and gives back its memory but for a few slots.
    void clear();

private:
    // Fibonacci hashing: the top bits of the product spread the catalogue's hashes evenly.
    size_t slotOf(uint32_t animalType) const { return (animalType * 0x9E3779B9u) >> shift_; }
    void resize(size_t slots);

    std::vector<uint32_t> types_;     // 0 marks an empty slot
    std::vector<AnimalInfo*> infos_;  // same index as types_
    size_t mask_ = 0;                 // slots - 1; the slot count is a power of two
    int shift_ = 32;                  // 32 - log2(slots)
    size_t size_ = 0;
};
