// Expansion of environment-variable references (%NAME%) in configured paths.
//
// IniOptions passes the configured state file path through it at start-up.
#pragma once

#include <string>

// `text` with every %NAME% of a defined variable replaced by its value. An
// undefined name stays as written, percent signs included, and a % without a
// closing partner is kept. When the system cannot expand the text, the error is
// logged and `text` comes back unchanged.
std::string expandEnvironment(const std::string& text);
