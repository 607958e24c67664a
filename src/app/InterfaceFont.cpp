#include "app/InterfaceFont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QWidget>

#include "Controls/ControlFonts.h"
#include "app/StyleFontFamilies.h"

namespace Quillmead::Vostrel {

namespace {

bool DrawsHan(const QString& family) {
    const auto systems = QFontDatabase::writingSystems(family);
    return systems.contains(QFontDatabase::SimplifiedChinese) ||
           systems.contains(QFontDatabase::TraditionalChinese) || systems.contains(QFontDatabase::Japanese);
}

// The installed spelling of a family name (the toolkit matches names regardless of case, but
// keeps one font engine per spelling); empty when it is not installed.
QString InstalledSpelling(const QString& name, const QStringList& installed) {
    for (const QString& family : installed)
        if (family.compare(name, Qt::CaseInsensitive) == 0) return family;
    return {};
}

bool IsGenericFamily(const QString& name) {
    for (const char* generic : {"sans-serif", "serif", "monospace", "cursive", "fantasy", "system-ui"})
        if (name.compare(QLatin1String(generic), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

QString InstalledFaceFor(const QStringList& names, const QStringList& installed) {
    for (const QString& name : names)
        if (QString family = InstalledSpelling(name, installed); !family.isEmpty()) return family;
    for (const QString& name : names)
        for (const QString& substitute : QFont::substitutes(name))
            if (QString family = InstalledSpelling(substitute, installed); !family.isEmpty()) return family;
    return {};
}

QStringList InterfaceFamilies(const QStringList& names, const QStringList& installed) {
    const QString face = InstalledFaceFor(names, installed);
    if (face.isEmpty()) return {};
    QStringList families{face};
    for (const QString& name : names) {
        if (families.contains(name, Qt::CaseInsensitive)) continue;
        // A missing name that only stands for an installed face adds nothing but a search.
        if (InstalledSpelling(name, installed).isEmpty() && !InstalledFaceFor({name}, installed).isEmpty())
            continue;
        // Behind an installed face a generic family is only a fallback, which the toolkit finds
        // itself when a glyph is missing.
        if (IsGenericFamily(name)) continue;
        families << name;
    }
    if (families == names) return {};
    return families;
}

void ApplyStyleWithInstalledFaces(const QStringList& installed, const QString& sheet) {
    // The controls' name registers its own stand-ins on first use: asked first, they count.
    SetControlFontName(InstalledFaceFor({GetControlFontName()}, installed));
    SetAgentFontName(InstalledFaceFor({GetAgentFontName()}, installed));
    qApp->setStyleSheet(RewriteFontFamilies(
        sheet, [&installed](const QStringList& names) { return InterfaceFamilies(names, installed); }));
    // Widgets lay out with the application's font from their construction until the sheet
    // reaches them when first shown: the sheet's own font, so that they need no other.
    QWidget probe;
    probe.ensurePolished();
    QApplication::setFont(probe.font());
}

QString StandInForInterfaceFont(const QStringList& installed, const QString& packFamily) {
    QStringList candidates;
    if (!packFamily.isEmpty()) candidates << packFamily;
    candidates << InterfaceFaceStandIns();
    for (const QString& family : candidates) {
        if (!installed.contains(family) || !DrawsHan(family)) continue;
        for (const QString& name : InterfaceFaceNames()) {
            // First in the list: substitutes added before (the controls' own list) come after it.
            QStringList list = QFont::substitutes(name);
            list.removeAll(family);
            list.prepend(family);
            QFont::removeSubstitutions(name);
            QFont::insertSubstitutions(name, list);
        }
        return family;
    }
    return {};
}

}  // namespace Quillmead::Vostrel
