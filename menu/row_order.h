// The order of every menu's rows: ascending by text under the collation of
// the language file's locale, as a reader of that language expects, in the
// root menu and in every sub-menu alike.
//
// The menu tree's construction makes one and sorts each menu with it.
#pragma once

#include <memory>
#include <vector>

#include "menu/collation.h"

class IMenuItem;

class RowOrder {
public:
    // Without a collator (none could be made: Windows without ICU, as under
    // Wine) the rows stand in byte order.
    explicit RowOrder(Collator collator);

    // Sorts `rows` ascending by their texts; rows whose texts compare equal
    // end up in no particular order.
    void sort(std::vector<std::unique_ptr<IMenuItem>>& rows) const;

private:
    Collator collator_;
};
