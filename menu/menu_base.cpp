/*
 * Implements the paging list that every menu shows. The selection is kept as a page and a row
 * within it, and one page of up to kRowsPerPage rows is drawn at a time below an optional title,
 * with a separator in each gap. handleInput acts on one control per frame, and moveUp and moveDown
 * wrap from the first item to the last and back across pages. Subclasses only supply getItem and
 * getItemCount.
 */
#include "menu/menu_base.h"

#include <algorithm>
#include <utility>

#include "menu/drawing.h"
#include "menu/menu_layout.h"

using menu_layout::kRowGap;
using menu_layout::kRowsPerPage;

MenuBase::MenuBase(std::unique_ptr<IMenuItem> title, float width, float rowHeight)
    : title_(std::move(title)), width_(width), rowHeight_(rowHeight) {
    if (title_) {
        // The title asks its menu for width and height just like a row does, so it must be given
        // the menu first.
        title_->setMenu(this);
    }
}

// With 10 rows per page, page 2 and row 3 give index 23.
uint64_t MenuBase::getSelectedIndex() const { return page_ * kRowsPerPage + row_; }

void MenuBase::setSelectedIndex(uint64_t index) {
    // The caller keeps the index below getItemCount; with 10 rows per page, 23 becomes page 2, row
    // 3.
    page_ = index / kRowsPerPage;
    row_ = index % kRowsPerPage;
}

float MenuBase::getWidth() const { return width_; }

float MenuBase::getRowHeight() const { return rowHeight_; }

void MenuBase::setPosition(float left, float top) {
    left_ = left;
    top_ = top;
}

void MenuBase::draw() {
    const uint64_t count = getItemCount();
    const uint64_t shown = std::min(count, kRowsPerPage);
    // A full page's height whatever the last page holds, so paging never moves the menu.
    float total = (getRowHeight() + kRowGap) * static_cast<float>(shown);
    // With a title, the height is the title plus each row with the gap above it; without a title
    // the first row has no gap above it, so one gap comes off.
    total += title_ ? title_->getHeight() : -kRowGap;
    // Only ever moved up, so that the bottom stays on screen.
    float y = std::min(1.0f - total, top_);
    const float x = left_;
    if (title_) {
        title_->draw(y, x, false);
        y += title_->getHeight() + kRowGap;
    }
    for (uint64_t i = 0; i < kRowsPerPage; ++i) {
        const uint64_t index = page_ * kRowsPerPage + i;
        // The last page may be short, so drawing stops at the first index past the end.
        if (index == count) {
            break;
        }
        IMenuItem& item = getItem(index);
        // The separator fills the gap above each row, except above a first row that has no title
        // over it.
        if (title_ || i > 0) {
            fillRect({.left = x, .top = y - kRowGap}, getWidth(), kRowGap, menu_layout::kSeparatorColor);
        }
        item.draw(y, x, i == row_);
        y += item.getHeight() + kRowGap;
    }
}

void MenuBase::handleInput(const ControlSet& controls, MenuStack& menuStack) {
    if (controls.empty()) {
        return;
    }
    // Only one control is handled per frame: the lowest one in the set.
    const Control control = controls.lowest();
    // Closing works in any menu; the rest needs a row to act on.
    if (control == Control::CANCEL || control == Control::LEFT || control == Control::MENU) {
        popMenu(menuStack);
        return;
    }
    // With no items, getItem would throw and lastPageOf needs a count above zero, so every other
    // control is ignored.
    if (getItemCount() == 0) {
        return;
    }
    switch (control) {
        case Control::SELECT:
            getItem(getSelectedIndex()).select();
            break;
        case Control::UP:
            moveUp();
            break;
        case Control::DOWN:
            moveDown();
            break;
        case Control::RIGHT:
            getItem(getSelectedIndex()).enter(menuStack);
            break;
        default:
            break;
    }
}

namespace {

// The last page's index and how many rows it shows, for a menu of `count` > 0 items.
uint64_t lastPageOf(uint64_t count) { return (count - 1) / kRowsPerPage; }
// With 10 rows per page and 25 items, the last page is 2 and it holds 5 rows.
uint64_t lastPageRows(uint64_t count) { return count - lastPageOf(count) * kRowsPerPage; }

}  // namespace

void MenuBase::moveUp() {
    const uint64_t count = getItemCount();
    if (row_ > 0) {
        --row_;
    } else if (page_ > 0) {
        --page_;
        row_ = kRowsPerPage - 1;
    } else {
        // From the first row of the first page, the selection wraps to the last item.
        page_ = lastPageOf(count);
        row_ = lastPageRows(count) - 1;
    }
}

void MenuBase::moveDown() {
    const uint64_t count = getItemCount();
    const uint64_t lastPage = lastPageOf(count);
    // A page's last row is kRowsPerPage - 1, except on the last page, where it is the last item.
    const uint64_t lastRow = page_ == lastPage ? lastPageRows(count) - 1 : kRowsPerPage - 1;
    if (row_ == lastRow) {
        row_ = 0;
        // Past the last item the selection wraps to page 0, row 0; otherwise it moves to the next
        // page's first row.
        page_ = page_ == lastPage ? 0 : page_ + 1;
    } else {
        ++row_;
    }
}
