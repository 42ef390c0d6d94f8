#include "config/info_loader.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include <spdlog/spdlog.h>

#include "catalogue/animal_info.h"
#include "catalogue/catalogue_tables.h"
#include "catalogue/category_info.h"
#include "files/ini_file.h"
#include "files/ini_integer.h"
#include "config/ini_options.h"
#include "statefile/state_file.h"
#include "text/utf8.h"
#include "log/log_text.h"
#include "platform/narrow_path.h"

namespace {

constexpr const char* kLanguageSection = "LANG";

// What one load call reads from and fills.
struct LoadContext {
    const CSimpleIniA& language;
    const std::string& languagePath;  // as the log shows it
    const CSimpleIniA& state;
    IInfoPersister* persister;
    std::vector<IInfo*> allInfos;
    const char* firstBrokenName = nullptr;  // the first name that is not UTF-8: the file was saved in another encoding
};

std::string displayName(LoadContext& context, const char* name) {
    std::string shown = languageName(context.language, name);
    spdlog::trace("Read key {} in section {} in language file {}: {}", name, kLanguageSection, context.languagePath,
                  cutForLog(shown));
    if (context.firstBrokenName == nullptr && invalidUtf8At(shown)) {
        context.firstBrokenName = name;
    }
    return shown;
}

// One warning for the whole file: an editor saved it in Latin-1 or an ANSI code page.
void warnIfNotUtf8(const LoadContext& context) {
    if (context.firstBrokenName != nullptr) {
        spdlog::warn("Language file {} is not UTF-8 (first at {}), so names show broken characters. Save the file "
                     "as UTF-8: in Notepad, File > Save as, Encoding: UTF-8.",
                     context.languagePath, context.firstBrokenName);
    }
}

// A saved value that is missing or not a number gives the section's default.
QualityFilter savedFilter(const LoadContext& context, const char* section, const char* key, int64_t fallback) {
    return QualityFilter(parseIniInteger(context.state.GetValue(section, key, nullptr), fallback));
}

template <class E>
std::unique_ptr<CategoryInfo> makeCategory(LoadContext& context, E member) {
    const char* name = nameOf<E>(toValue(member));
    auto info = std::make_unique<CategoryInfo>(name, displayName(context, name),
                                               savedFilter(context, kCategorySection, name, kCategoryFilterDefault),
                                               context.persister);
    context.allInfos.push_back(info.get());
    return info;
}

std::unique_ptr<AnimalInfo> makeAnimal(LoadContext& context, AnimalType type) {
    const char* name = nameOf<AnimalType>(toValue(type));
    const std::string key = std::to_string(toValue(type));
    auto info = std::make_unique<AnimalInfo>(type, displayName(context, name),
                                             savedFilter(context, kAnimalSection, key.c_str(), kAnimalFilterDefault),
                                             context.persister);
    context.allInfos.push_back(info.get());
    return info;
}

// The language file as the options read it: read once, so that what its
// reading logs is logged once.
const CSimpleIniA& loadedLanguage(const IniOptions& options) {
    if (options.language() == nullptr) {
        spdlog::error("Failed to load the language file {}", pathForLog(options.languageFile()));
        throw std::runtime_error("Error! Failed to load the language file: " + narrowPath(options.languageFile()));
    }
    return *options.language();
}

// Reads the saved filters of `path` into `state`; what is there but cannot
// be read leaves `state` empty.
IniFileStatus readSavedState(CSimpleIniA& state, const std::filesystem::path& path) {
    // No lock: another copy only ever replaces the file whole, so this reads
    // the old file or the new one, and a copy that holds the lock for long (a
    // hung game) cannot hold up the start.
    const IniFileLoad load = loadStateFile(state, path);
    if (load.status == IniFileStatus::Missing) {
        spdlog::info("No savefile found under {}. Creating new savefile after init", pathForLog(path));
    } else if (load.status == IniFileStatus::Unreadable) {
        // The saved choices stay in the file for a later start that can read it.
        spdlog::error(
            "Savefile {} exists but cannot be read ({}). Using default filters for this run and leaving "
            "the file untouched.",
            pathForLog(path), load.reason);
        state.Reset();
    }
    return load.status;
}

void loadState(CSimpleIniA& state, const IniOptions& options) {
    if (!options.stateFileUsable()) {
        return;
    }
    // The start-up's save writes what was read into the state file, so when
    // the later file cannot be read, the state file's own choices are the ones
    // to keep.
    if (readSavedState(state, options.stateSource()) == IniFileStatus::Unreadable &&
        options.stateSource() != options.stateFile()) {
        readSavedState(state, options.stateFile());
    }
}

// The enumeration name the language file names `info` by.
const char* memberName(const IInfo& info) {
    if (const auto* animal = dynamic_cast<const AnimalInfo*>(&info)) {
        return nameOf<AnimalType>(toValue(animal->getAnimalType()));
    }
    return info.getKey().c_str();
}

bool rename(IInfo& info, const CSimpleIniA& language) {
    std::string name = languageName(language, memberName(info));
    bool renamed = name != info.getName();
    if (auto* category = dynamic_cast<CategoryInfo*>(&info)) {
        if (renamed) {
            category->rename(std::move(name));
        }
        for (const auto& child : category->children()) {
            renamed = rename(*child, language) || renamed;
        }
    } else if (renamed) {
        dynamic_cast<AnimalInfo&>(info).rename(std::move(name));
    }
    return renamed;
}

}  // namespace

std::string languageName(const CSimpleIniA& language, const char* name) {
    return language.GetValue(kLanguageSection, name, name);
}

bool renameInfos(const std::vector<std::unique_ptr<IInfo>>& infos, const CSimpleIniA& language) {
    bool renamed = false;
    for (const auto& info : infos) {
        renamed = rename(*info, language) || renamed;
    }
    return renamed;
}

std::vector<std::unique_ptr<IInfo>> loadInfos(const IniOptions& options, IInfoPersister& persister) {
    const CSimpleIniA& language = loadedLanguage(options);
    CSimpleIniA state = makeStateDocument();
    loadState(state, options);

    const std::string languagePath = pathForLog(options.languageFile());
    LoadContext context{language, languagePath, state, &persister, {}};
    std::vector<std::unique_ptr<IInfo>> roots;
    std::map<MainCategory, CategoryInfo*> mainCategoryInfos;
    for (const MainCategory mainCategory : allMainCategories()) {
        auto info = makeCategory(context, mainCategory);
        mainCategoryInfos.emplace(mainCategory, info.get());
        roots.push_back(std::move(info));
    }
    std::map<Category, CategoryInfo*> categoryInfos;
    for (const auto& [category, mainCategory] : categoryMainCategory()) {
        auto info = makeCategory(context, category);
        categoryInfos.emplace(category, info.get());
        mainCategoryInfos.at(mainCategory)->addChild(std::move(info));
    }
    for (const auto& [animalType, category] : animalTypeCategory()) {
        categoryInfos.at(category)->addChild(makeAnimal(context, animalType));
    }
    warnIfNotUtf8(context);
    persister.persist(context.allInfos);
    return roots;
}
