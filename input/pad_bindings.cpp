#include "input/pad_bindings.h"

#include <algorithm>

bool heldBackWhileOpen(const PadBindings& pad, PadAction action) {
    const bool listed = std::ranges::find(pad.holdBackList, action) != pad.holdBackList.end();
    return pad.holdBack == HoldBack::AllButKept ? !listed : listed;
}

bool isPadActionName(std::string_view name) {
    constexpr std::string_view kPrefix = "INPUT_";
    return name.size() > kPrefix.size() && name.starts_with(kPrefix) &&
           std::ranges::all_of(name, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
}
