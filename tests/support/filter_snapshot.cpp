/*
 * Maps state-file keys to quality filter values, taken either from an info tree or from a state
 * file, and builds the full set of keys the catalogue defines, so tests can compare them with ==.
 * Trees are walked depth first: each node writes its own key, and categories recurse into their
 * children. A state file is loaded with SimpleIni, and only its two rarity sections are read. Each
 * value must be one digit from 0 to 8; any other value becomes a problem line instead of an entry.
 */
#include "tests/support/filter_snapshot.h"

#include <string_view>

#include "catalogue/catalogue_tables.h"
#include "catalogue/category_info.h"
#include "catalogue/reflected_enum.h"
#include "files/simple_ini.h"

namespace {

constexpr const char* kCategorySection = "CATEGORY_RARITY";
constexpr const char* kAnimalSection = "ANIMAL_RARITY";

// If two nodes have the same key, the node visited later sets the value.
void addSubtree(const IInfo& info, FilterSnapshot& snapshot) {
    snapshot[snapshotKey(info)] = info.getQualityFilter().value();
    if (const auto* category = dynamic_cast<const CategoryInfo*>(&info)) {
        for (const auto& child : category->children()) {
            addSubtree(*child, snapshot);
        }
    }
}

// Keys become "SECTION/key". A value "3" is stored as 3, while "9", "" or "10" go to problems and
// are left out of filters.
void readSection(const CSimpleIniA& document, const char* section, StateFileReading& reading) {
    CSimpleIniA::TNamesDepend keys;
    document.GetAllKeys(section, keys);
    for (const CSimpleIniA::Entry& key : keys) {
        const std::string name = std::string(section) + "/" + key.pItem;
        const std::string_view value = document.GetValue(section, key.pItem, "");
        if (value.size() != 1 || value[0] < '0' || value[0] > '8') {
            reading.problems.push_back(name + " has the value \"" + std::string(value) + "\"");
            continue;
        }
        reading.filters[name] = value[0] - '0';
    }
}

}  // namespace

std::string snapshotKey(const IInfo& info) {
    return (info.isCategory() ? "CATEGORY_RARITY/" : "ANIMAL_RARITY/") + info.getKey();
}

FilterSnapshot snapshotOf(const IInfo& root) {
    FilterSnapshot snapshot;
    addSubtree(root, snapshot);
    return snapshot;
}

FilterSnapshot snapshotOf(const std::vector<std::unique_ptr<IInfo>>& roots) {
    FilterSnapshot snapshot;
    for (const auto& root : roots) {
        addSubtree(*root, snapshot);
    }
    return snapshot;
}

const std::set<std::string>& catalogueKeys() {
    // Built once. Main categories and categories are keyed by their enum names, animal types by
    // their numeric value.
    static const std::set<std::string> keys = [] {
        std::set<std::string> all;
        for (const MainCategory main : allMainCategories()) {
            all.insert(std::string(kCategorySection) + "/" + nameOf<MainCategory>(toValue(main)));
        }
        for (const auto& [category, main] : categoryMainCategory()) {
            all.insert(std::string(kCategorySection) + "/" + nameOf<Category>(toValue(category)));
        }
        for (const auto& [type, category] : animalTypeCategory()) {
            all.insert(std::string(kAnimalSection) + "/" + std::to_string(toValue(type)));
        }
        return all;
    }();
    return keys;
}

StateFileReading readStateFile(const std::filesystem::path& file) {
    StateFileReading reading;
    CSimpleIniA document(false, false, false);
    // A negative result from LoadFile means the file could not be loaded, so no section is read.
    if (document.LoadFile(file.c_str()) < 0) {
        reading.problems.push_back("cannot load " + file.string());
        return reading;
    }
    readSection(document, kCategorySection, reading);
    readSection(document, kAnimalSection, reading);
    return reading;
}
