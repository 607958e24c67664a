#include "forms/MainForm/PaneFonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include "Controls/ControlFonts.h"

namespace Quillmead::Vostrel {

std::vector<QFont> PaneFonts() {
    // The application's own font, where a painter draws without a widget's font.
    std::vector<QFont> fonts{QFont()};
    // What the style sheet gives a label and a button (the sheet's family list and size).
    QLabel label;
    label.ensurePolished();
    fonts.push_back(label.font());
    QFont bold = label.font();
    bold.setBold(true);
    fonts.push_back(bold);
    QPushButton button;
    button.ensurePolished();
    if (button.font() != label.font()) fonts.push_back(button.font());
    // The controls' face as the panes size it (ApplyScaledFont: 12 and 13; tab bars 14), and
    // the tab bars' own face.
    for (int points : {9, 10}) {
        QFont f = label.font();
        f.setPointSize(points);
        ApplyScaledFont(&f);
        fonts.push_back(f);
    }
    QFont large = label.font();
    ApplyFontName(&large);
    large.setPixelSize(14);
    fonts.push_back(large);
    QFont tabs(kInterfaceFaceLatin);
    tabs.setPixelSize(14);
    fonts.push_back(tabs);
    // The same face by its Chinese name, as the hint bubbles (14 px), the slide switches and the
    // chat font boxes (10 points) ask for it: another name is another match.
    QFont named(QStringLiteral("\u5fae\u8f6f\u96c5\u9ed1"));
    named.setPixelSize(14);
    fonts.push_back(named);
    named.setPointSize(10);
    fonts.push_back(named);
    return fonts;
}

void ResolvePaneFonts() {
    // Latin and Chinese: the second resolves the fallback face the Chinese captions need.
    static const QString kSample = QStringLiteral("Aa 0 \u5ba2\u670d");
    for (const QFont& font : PaneFonts()) {
        const QFontMetrics metrics(font);
        (void)metrics.height();
        (void)metrics.horizontalAdvance(kSample);
    }
}

}  // namespace Quillmead::Vostrel
