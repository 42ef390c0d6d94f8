/*
 * An open-addressing table with linear probing over a power-of-two slot count; insert doubles the
 * table before it passes a quarter full, and resize rehashes every entry.
 */
#include "catalogue/animal_infos_by_type.h"

#include <bit>

namespace {

constexpr size_t kMinimumSlots = 16;

}  // namespace

bool AnimalInfosByType::insert(uint32_t animalType, AnimalInfo* info) {
    if (animalType == 0) {
        return false;
    }
    // With 16 slots the fourth entry fits, (3+1)*4 = 16; the fifth gives 20 > 16 and doubles the
    // table to 32.
    if ((size_ + 1) * 4 > types_.size()) {
        resize(types_.size() * 2);
    }
    size_t slot = slotOf(animalType);
    for (; types_[slot] != 0; slot = (slot + 1) & mask_) {
        if (types_[slot] == animalType) {
            return false;
        }
    }
    types_[slot] = animalType;
    infos_[slot] = info;
    ++size_;
    return true;
}

void AnimalInfosByType::clear() {
    types_.assign(kMinimumSlots, 0);
    types_.shrink_to_fit();
    infos_.assign(kMinimumSlots, nullptr);
    infos_.shrink_to_fit();
    mask_ = kMinimumSlots - 1;
    // 16 slots give a shift of 28, so slotOf keeps the product's top four bits.
    shift_ = 32 - std::countr_zero(kMinimumSlots);
    size_ = 0;
}

void AnimalInfosByType::resize(size_t slots) {
    std::vector<uint32_t> types(slots, 0);
    std::vector<AnimalInfo*> infos(slots, nullptr);
    types.swap(types_);
    infos.swap(infos_);
    mask_ = slots - 1;
    shift_ = 32 - std::countr_zero(slots);
    size_ = 0;
    // Reinserting needs no further growth: the new table is at most an eighth full.
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i] != 0) {
            insert(types[i], infos[i]);
        }
    }
}
