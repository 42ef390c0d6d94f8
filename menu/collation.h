// Locale-aware ordering of texts, as a reader of the game's language expects:
// every menu's rows are sorted with it while the menu tree is built.
#pragma once

#include <memory>
#include <string_view>

#include "platform/collator.h"

struct CollatorCloser {
    void operator()(platform::IcuCollator* collator) const { platform::closeIcuCollator(collator); }
};
// An ICU collator with the locale's default attributes; null when none could be made.
using Collator = std::unique_ptr<platform::IcuCollator, CollatorCloser>;

// The collator for `locale` (such as "en" or "de"); null, after an error line,
// when ICU cannot make one. A locale without rules of its own gets ICU's fallback.
Collator createCollator(const char* locale);

// Whether UTF-8 text `a` collates strictly before `b`. Without a collator the
// texts compare by bytes instead.
bool collatorLess(const Collator& collator, std::string_view a, std::string_view b);
