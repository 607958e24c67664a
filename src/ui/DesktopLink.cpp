#include "ui/DesktopLink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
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
    QUrl handed(address);
    // Some mail programs also read ";" as a field separator, in the recipients and in the query:
    // of the recipients only the parts that can be addresses stay (no "=", no leading "/").
    QString path = address.path(QUrl::FullyEncoded);
    path.replace(QLatin1String("%3B"), QLatin1String(";"), Qt::CaseInsensitive);
    if (path.contains(QLatin1Char(';'))) {
        QStringList recipients;
        for (const QString& part : path.split(QLatin1Char(';')))
            if (!part.isEmpty() && !part.startsWith(QLatin1Char('/')) && !part.contains(QLatin1Char('=')) &&
                !part.contains(QLatin1String("%3D"), Qt::CaseInsensitive))
                recipients.push_back(part);
        handed.setPath(recipients.join(QLatin1Char(';')), QUrl::StrictMode);
    }
    if (!address.hasQuery()) return handed;
    QStringList kept;
    for (const QString& field : address.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
        for (const QString& part : field.split(QLatin1Char(';'))) {
            const std::optional<QString> name = MailFieldName(part);
            if (name && part.contains(QLatin1Char('=')) && IsMailField(*name)) kept.push_back(part);
        }
    }
    handed.setQuery(kept.isEmpty() ? QString() : kept.join(QLatin1Char('&')), QUrl::StrictMode);
    return handed;
}
