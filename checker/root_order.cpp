/*
 * Loads the language file as the plug-in does and takes each main category's display name from
 * LANG, falling back to the catalogue name when the key is missing. It then sorts the names with a
 * collator for the file's LOCALE, which defaults to "en".
 */
#include "checker/root_order.h"

#include <algorithm>

#include "catalogue/catalogue_tables.h"
#include "files/ini_file.h"
#include "menu/collation.h"

std::optional<RootOrder> rootOrder(const std::filesystem::path& languageFile) {
    CSimpleIniA language(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false);
    if (loadIniFile(language, languageFile).status != IniFileStatus::Loaded) {
        return std::nullopt;
    }
    RootOrder order{language.GetValue("GENERAL", "LOCALE", "en"), {}};
    for (const MainCategory mainCategory : allMainCategories()) {
        const char* name = nameOf<MainCategory>(toValue(mainCategory));
        order.names.emplace_back(language.GetValue("LANG", name, name));
    }
    // The collator is built once and shared by every comparison of the sort.
    const Collator collator = createCollator(order.locale.c_str());
    std::ranges::sort(order.names,
                      [&collator](const std::string& a, const std::string& b) { return collatorLess(collator, a, b); });
    return order;
}
