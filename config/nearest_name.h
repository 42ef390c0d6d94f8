// The known name that a misspelt one most likely means ("GAMPAD" for
// "GAMEPAD"), so that a message about an unknown name can name the fix.
//
// The settings' name checks and the controller's action names ask it, in the
// plug-in's log and in the checker.
#pragma once

#include <optional>
#include <span>
#include <string_view>

// The name of `known` nearest to `name` by edit distance (insertions,
// deletions and substitutions of one character each; ASCII letter case
// ignored), the first of several equally near; none when even the nearest is
// too far to be a slip: more edits than a quarter of the longer name's
// length, rounded up, and at least one.
std::optional<std::string_view> nearestName(std::string_view name, std::span<const std::string_view> known);
