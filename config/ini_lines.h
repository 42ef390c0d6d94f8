// The lines of a section of a multi-key document, each with its key as that
// line spells it.
//
// The document itself merges keys that differ only in letter case under the
// spelling it met first; the controls and controller readers look at each
// line on its own.
#pragma once

#include <vector>

#include "files/simple_ini.h"

struct IniLine {
    const char* key;    // as this line spells it
    const char* value;  // as written
};

// The lines of `key` in `section`, whatever their letter case, in file order;
// none when there are none.
std::vector<IniLine> linesOfKey(const CSimpleIniA& document, const char* section, const char* key);

// Every line of `section`, in file order; none when there is no such section.
std::vector<IniLine> sectionLines(const CSimpleIniA& document, const char* section);
