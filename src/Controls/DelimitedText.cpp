/*
 * Turns a string list into one line of text and back. The reader is a single forward scan that
 * reports no errors: an unclosed quote simply runs to the end of the text.
 */
#include "Controls/DelimitedText.h"

QString DelimitedTextOf(const QStringList& items) {
    // Without quotes this list would become an empty text, which reads back as no items.
    if (items.size() == 1 && items.front().isEmpty()) return QStringLiteral("\"\"");
    QStringList out;
    for (QString item : items) {
        if (item.contains(u',') || item.contains(u'"')) {
            // Inner quotes are doubled before the outer ones are added, so the outer pair stays
            // single: a"b becomes "a""b".
            item.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            item = u'"' + item + u'"';
        }
        out.append(item);
    }
    return out.join(u',');
}

QStringList ParseDelimitedText(const QString& text) {
    QStringList items;
    const int n = text.size();
    int i = 0;
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
            // Anything between the closing quote and the delimiter belongs to the item.
            while (i < n && text[i] != u',') item += text[i++];
        } else {
            while (i < n && text[i] != u',') item += text[i++];
        }
        items.append(item);
        if (i < n && text[i] == u',') {
            ++i;
            // A comma at the very end still announces an item: "a," gives "a" and an empty one.
            if (i == n) items.append(QString());
        }
    }
    return items;
}
