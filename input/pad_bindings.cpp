/*
 * Answers whether an action is disabled while a menu is open, and whether a string is shaped like
 * an action name.
 */
#include "input/pad_bindings.h"

#include <algorithm>

bool heldBackWhileOpen(const PadBindings& pad, PadAction action) {
    // With holdBack off, nothing is held back; with it on, every action missing from kept is.
    return pad.holdBack && std::ranges::find(pad.kept, action) == pad.kept.end();
}

bool isPadActionName(std::string_view name) {
    constexpr std::string_view kPrefix = "INPUT_";
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    // The name must be longer than the prefix, so "INPUT_" alone fails.
    return name.size() > kPrefix.size() &&
           std::ranges::equal(name.substr(0, kPrefix.size()), kPrefix, {}, upper) &&
           std::ranges::all_of(name, [&](char c) {
               const char u = upper(c);
               return (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
           });
}
