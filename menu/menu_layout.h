// The layout constants every menu shares.
//
// Positions and sizes are screen fractions: x from the left edge, y from the
// top edge downwards, 1.0 at the right or bottom edge.
#pragma once

#include <cstdint>

#include "menu/rgba.h"

namespace menu_layout {

// Gap between the title and the first row and between rows; also the height of
// the separator strips and the gap between a menu and its sub-menu.
inline constexpr float kRowGap = 1.0f / 180.0f;
// Rows a menu shows at a time.
inline constexpr uint64_t kRowsPerPage = 11;
// The dark strips in the gaps between rows.
inline constexpr Rgba kSeparatorColor{0, 0, 0, 80};
// Where the bottom menu of the stack (the root menu) stands, set every frame.
inline constexpr float kRootLeft = 0.0f;
inline constexpr float kRootTop = 0.05f;
// Size of every row of every menu the plug-in builds.
inline constexpr float kMenuWidth = 0.3f;
inline constexpr float kMenuRowHeight = 0.05f;

}  // namespace menu_layout
