#include "app/InterfaceFont.h"

#include <QFont>
#include <QFontDatabase>

namespace Quillmead::Vostrel {

namespace {

bool DrawsHan(const QString& family) {
    const auto systems = QFontDatabase::writingSystems(family);
    return systems.contains(QFontDatabase::SimplifiedChinese) ||
           systems.contains(QFontDatabase::TraditionalChinese) || systems.contains(QFontDatabase::Japanese);
}

}  // namespace

QString StandInForInterfaceFont(const QStringList& installed, const QString& packFamily) {
    QStringList candidates;
    if (!packFamily.isEmpty()) candidates << packFamily;
    candidates << QStringLiteral("Noto Sans CJK SC") << QStringLiteral("Source Han Sans SC")
               << QStringLiteral("WenQuanYi Micro Hei") << QStringLiteral("WenQuanYi Zen Hei")
               << QStringLiteral("Droid Sans Fallback");
    for (const QString& family : candidates) {
        if (!installed.contains(family) || !DrawsHan(family)) continue;
        for (const char* wanted : {"Microsoft YaHei UI", "Microsoft YaHei", "微软雅黑"}) {
            const QString name = QString::fromUtf8(wanted);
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
