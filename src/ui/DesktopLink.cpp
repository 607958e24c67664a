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

}  // namespace

QUrl DesktopLinkAddress(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
                               scheme != QLatin1String("mailto") && scheme != QLatin1String("tel")))
        return QUrl();
    if (scheme != QLatin1String("mailto") || !address.hasQuery()) return address;
    QStringList kept;
    for (const QString& field : address.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
        const std::optional<QString> name = MailFieldName(field);
        if (!name || *name == QLatin1String("attach") || *name == QLatin1String("attachment")) continue;
        kept.push_back(field);
    }
    QUrl handed(address);
    handed.setQuery(kept.isEmpty() ? QString() : kept.join(QLatin1Char('&')), QUrl::StrictMode);
    return handed;
}
