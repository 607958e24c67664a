#pragma once
// Column widths taken from the texts they show: a list of names is as wide as its widest name in
// the language pack in use, not as one language's names happen to be.

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

// The advance of the widest of the texts in the metrics' font (0 for none).
inline int WidestText(const QFontMetrics& metrics, const QStringList& texts) {
    int widest = 0;
    for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}
