// Builds the info tree at start-up from the catalogue, with display names from
// the language file and quality filters from the state file, and has the whole
// tree saved once. PluginState calls it right after IniOptions and the state
// writer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/info.h"
#include "catalogue/info_persister.h"
#include "files/simple_ini.h"

class IniOptions;

// Returns the main-category infos in ascending order; they own the tree. Every
// info hands its changes to `persister`, which gets the whole tree once at the
// end. Throws std::runtime_error when the language file cannot be loaded.
std::vector<std::unique_ptr<IInfo>> loadInfos(const IniOptions& options, IInfoPersister& persister);

// The display name `language` gives the catalogue member `name` (a main
// category's, a category's or an animal type's enumeration name); the name
// itself when it gives none.
std::string languageName(const CSimpleIniA& language, const char* name);

// Gives every info of the tree below `infos` the name `language` gives it, as
// loadInfos names them; the filters stay. Returns whether any name changed.
// The reload calls it when the language file in use was edited or replaced.
bool renameInfos(const std::vector<std::unique_ptr<IInfo>>& infos, const CSimpleIniA& language);
