#include "app/StyleFontFamilies.h"

namespace Quillmead::Vostrel {

namespace {

const QString kProperty = QStringLiteral("font-family");

bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'-' || c == u'_';
}

// The index just past the quoted string starting at `at`; -1 when it never closes.
qsizetype SkipQuoted(const QString& text, qsizetype at) {
    const QChar quote = text[at];
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        if (text[i] == u'\\') {
            ++i;
        } else if (text[i] == quote) {
            return i + 1;
        }
    }
    return -1;
}

// A name as the rule receives it: blanks around removed, one pair of quotes taken off. Empty
// when the part is not a plain name (empty, escapes, a quote inside).
QString NameOf(QString part) {
    part = part.trimmed();
    if (part.size() >= 2 && (part.front() == u'"' || part.front() == u'\'') && part.back() == part.front()) {
        part = part.mid(1, part.size() - 2);
        if (part.contains(u'"') || part.contains(u'\'')) return {};
    } else {
        if (part.contains(u'"') || part.contains(u'\'')) return {};
        part = part.simplified();
    }
    if (part.contains(u'\\')) return {};
    return part.trimmed();
}

// How a name is written back: bare when it is one plain word (a generic family such as
// sans-serif stays a keyword), else in double quotes. Empty when it cannot be written safely.
QString Written(const QString& name) {
    if (name.isEmpty()) return {};
    bool plain = !name.front().isDigit();
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c == u'"' || c == u'\\' || c == u'\'' || c == u'\x7f') return {};
        if (!IsNameChar(c)) plain = false;
    }
    return plain ? name : u'"' + name + u'"';
}

// The family list of the declaration value in [begin, end), rewritten by the rule; empty keeps it.
QString RewrittenValue(const QString& sheet, qsizetype begin, qsizetype end, const FamilyListRule& rule) {
    QStringList names;
    qsizetype partStart = begin;
    for (qsizetype i = begin; i <= end; ++i) {
        if (i < end && (sheet[i] == u'"' || sheet[i] == u'\'')) {
            const qsizetype close = SkipQuoted(sheet, i);
            if (close < 0 || close > end) return {};
            i = close - 1;
            continue;
        }
        if (i == end || sheet[i] == u',') {
            const QString name = NameOf(sheet.mid(partStart, i - partStart));
            if (name.isEmpty()) return {};
            names << name;
            partStart = i + 1;
        }
    }
    const QStringList replaced = rule ? rule(names) : QStringList();
    if (replaced.isEmpty() || replaced == names) return {};
    QStringList written;
    for (const QString& name : replaced) {
        const QString w = Written(name.trimmed());
        if (w.isEmpty()) return {};
        written << w;
    }
    return written.join(QStringLiteral(", "));
}

// The value from `from`: up to the end of the declaration outside quotes; -1 when it is broken
// (a quote left open, or a comment inside the list: left as written).
qsizetype ValueEnd(const QString& sheet, qsizetype from) {
    const qsizetype n = sheet.size();
    qsizetype end = from;
    while (end < n && sheet[end] != u';' && sheet[end] != u'}' && sheet[end] != u'!') {
        if (sheet[end] == u'"' || sheet[end] == u'\'') {
            const qsizetype close = SkipQuoted(sheet, end);
            if (close < 0) return -1;
            end = close;
            continue;
        }
        if (sheet[end] == u'/' && end + 1 < n && sheet[end + 1] == u'*') return -1;
        ++end;
    }
    return end;
}

}  // namespace

QString RewriteFontFamilies(const QString& sheet, const FamilyListRule& rule) {
    QString out;
    qsizetype copied = 0;
    int depth = 0;
    const qsizetype n = sheet.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sheet[i];
        if (c == u'/' && i + 1 < n && sheet[i + 1] == u'*') {
            const qsizetype close = sheet.indexOf(QStringLiteral("*/"), i + 2);
            if (close < 0) break;
            i = close + 2;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            const qsizetype close = SkipQuoted(sheet, i);
            if (close < 0) break;
            i = close;
            continue;
        }
        if (c == u'{') ++depth;
        if (c == u'}' && depth > 0) --depth;
        const bool property =
            depth > 0 && (i == 0 || !IsNameChar(sheet[i - 1])) &&
            QStringView(sheet).mid(i, kProperty.size()).compare(kProperty, Qt::CaseInsensitive) == 0;
        if (!property) {
            ++i;
            continue;
        }
        qsizetype colon = i + kProperty.size();
        while (colon < n && sheet[colon].isSpace()) ++colon;
        if (colon >= n || sheet[colon] != u':') {
            i += kProperty.size();
            continue;
        }
        const qsizetype end = ValueEnd(sheet, colon + 1);
        if (end < 0) break;
        qsizetype begin = colon + 1;
        while (begin < end && sheet[begin].isSpace()) ++begin;
        qsizetype last = end;
        while (last > begin && sheet[last - 1].isSpace()) --last;
        const QString value = last > begin ? RewrittenValue(sheet, begin, last, rule) : QString();
        if (!value.isEmpty()) {
            out += QStringView(sheet).mid(copied, begin - copied);
            out += value;
            copied = last;
        }
        i = end;
    }
    if (copied == 0) return sheet;
    out += QStringView(sheet).mid(copied);
    return out;
}

}  // namespace Quillmead::Vostrel
