/*
 * Maps an interface language to a Qt locale, loads the matching catalogs and keeps their
 * translators in one process-wide list, which installing fills and removing empties.
 */
#include "app/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

// Owns the translators, because QCoreApplication::installTranslator keeps only a pointer and each
// must outlive its installation.
std::vector<std::unique_ptr<QTranslator>>& Installed() {
    static std::vector<std::unique_ptr<QTranslator>> installed;
    return installed;
}

}  // namespace

std::string ToolkitLocaleFor(const std::string& language) {
    if (language == "zh") return "zh_CN";
    if (language == "zh_TW" || language == "ja" || language == "ko") return language;
    return {};
}

int InstallToolkitTranslation(const std::string& language) {
    // Runs before the locale check, so a switch to a language without a locale still drops the
    // earlier catalogs.
    RemoveToolkitTranslation();
    const std::string locale = ToolkitLocaleFor(language);
    if (locale.empty()) return 0;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalog : {"qtbase", "qtwebengine"}) {
        auto translator = std::make_unique<QTranslator>();
        // For "zh" this gives qtbase_zh_CN, then qtwebengine_zh_CN.
        const QString name = QString::fromLatin1(catalog) + QLatin1Char('_') + QString::fromStdString(locale);
        // A catalog that does not load is skipped alone, so the result ranges from 0 to 2.
        if (!translator->load(name, folder)) continue;
        QCoreApplication::installTranslator(translator.get());
        Installed().push_back(std::move(translator));
    }
    if (Installed().empty())
        LOG_INFO(VPOS, "the toolkit's translations for " + locale + " are not in " + folder.toStdString() +
                           "; its own dialogs and menus show English");
    return static_cast<int>(Installed().size());
}

void RemoveToolkitTranslation() {
    // Each translator is unhooked from Qt before clear() destroys it.
    for (const auto& translator : Installed()) QCoreApplication::removeTranslator(translator.get());
    Installed().clear();
}

}  // namespace Quillmead::Vostrel
