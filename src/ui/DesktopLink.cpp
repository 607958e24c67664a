#include "ui/DesktopLink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstring>
#include <optional>

namespace {

// A mail address field's name as a mail program reads it: percent-decoded until nothing changes
// and in lower case; none for one still encoded after a few rounds, which no mail program writes.
std::optional<QString> MailFieldName(const QString& field) {
    QByteArray name = field.section(QLatin1Char('='), 0, 0).toUtf8();
    for (int round = 0;; ++round) {
        const QByteArray decoded = QByteArray::fromPercentEncoding(name);
        if (decoded == name) return QString::fromUtf8(name).trimmed().toLower();
        if (round == 4) return std::nullopt;
        name = decoded;
    }
}

// The fields a mail address needs; every other one (attachments by any name) is dropped.
bool IsMailField(const QString& name) {
    for (const char* kept : {"to", "cc", "bcc", "subject", "body"})
        if (name == QLatin1String(kept)) return true;
    return false;
}

bool IsRecipientField(const QString& name) {
    return name == QLatin1String("to") || name == QLatin1String("cc") || name == QLatin1String("bcc");
}

bool IsAddressByte(unsigned char c, const char* more) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80 ||
           (c != 0 && std::strchr(more, c) != nullptr);
}

// A recipient as a mail program reads it (percent-decoded) is an address: one "@" between a
// local part of letters, digits and ".!$'*+-^_`{|}~" and a domain of dot-separated labels of
// letters, digits and "-". Nothing that could be a path, a server, a field or a fragment.
bool IsMailAddress(const QString& recipient) {
    const QByteArray bytes = QByteArray::fromPercentEncoding(recipient.toUtf8());
    const qsizetype at = bytes.indexOf('@');
    if (at <= 0 || at != bytes.lastIndexOf('@') || at + 1 == bytes.size()) return false;
    for (qsizetype i = 0; i < at; ++i)
        if (!IsAddressByte(static_cast<unsigned char>(bytes[i]), ".!$'*+-^_`{|}~")) return false;
    for (const QByteArray& label : bytes.mid(at + 1).split('.')) {
        if (label.isEmpty()) return false;
        for (char c : label)
            if (!IsAddressByte(static_cast<unsigned char>(c), "-")) return false;
    }
    return true;
}

// Of a list of recipients, as mail programs split it ("," and, for some, ";", also encoded),
// the ones that are addresses, each after the separator that came before it.
QString KeptRecipients(QString list) {
    list.replace(QLatin1String("%3B"), QLatin1String(";"), Qt::CaseInsensitive);
    list.replace(QLatin1String("%2C"), QLatin1String(","), Qt::CaseInsensitive);
    QString kept;
    qsizetype start = 0;
    QChar before;
    for (qsizetype i = 0; i <= list.size(); ++i) {
        if (i < list.size() && list[i] != QLatin1Char(',') && list[i] != QLatin1Char(';')) continue;
        const QString part = list.mid(start, i - start);
        if (IsMailAddress(part)) {
            if (!kept.isEmpty()) kept += before;
            kept += part;
        }
        if (i < list.size()) before = list[i];
        start = i + 1;
    }
    return kept;
}

}  // namespace

QUrl DesktopLinkAddress(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
                               scheme != QLatin1String("mailto") && scheme != QLatin1String("tel")))
        return QUrl();
    if (scheme != QLatin1String("mailto")) return address;
    // Recipients are addresses, never a path or a server: "mailto:/x" and "mailto://x" go.
    if (address.path(QUrl::FullyEncoded).startsWith(QLatin1Char('/')) || !address.authority().isEmpty())
        return QUrl();
    // Of the recipients only the addresses stay, and of the fields those a mail needs, the
    // recipient fields again with their addresses only. No fragment.
    QUrl handed;
    handed.setScheme(address.scheme());
    handed.setPath(KeptRecipients(address.path(QUrl::FullyEncoded)), QUrl::StrictMode);
    if (!address.hasQuery()) return handed;
    QStringList kept;
    for (const QString& field : address.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
        for (const QString& part : field.split(QLatin1Char(';'))) {
            const std::optional<QString> name = MailFieldName(part);
            const qsizetype equals = part.indexOf(QLatin1Char('='));
            if (!name || equals < 0 || !IsMailField(*name)) continue;
            if (!IsRecipientField(*name)) {
                kept.push_back(part);
                continue;
            }
            const QString recipients = KeptRecipients(part.mid(equals + 1));
            if (!recipients.isEmpty()) kept.push_back(part.left(equals + 1) + recipients);
        }
    }
    if (!kept.isEmpty()) handed.setQuery(kept.join(QLatin1Char('&')), QUrl::StrictMode);
    return handed;
}
