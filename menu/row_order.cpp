/*
 * Sorts menu rows in place by comparing their texts through collatorLess, using the one collator
 * the order was made with.
 */
#include "menu/row_order.h"

#include <algorithm>
#include <utility>

#include "menu/imenu_item.h"

RowOrder::RowOrder(Collator collator) : collator_(std::move(collator)) {}

void RowOrder::sort(std::vector<std::unique_ptr<IMenuItem>>& rows) const {
    std::ranges::sort(rows, [this](const auto& a, const auto& b) {
        return collatorLess(collator_, a->getText(), b->getText());
    });
}
