// The link rule on any address. Oracles: what it refuses is empty and what it lets out is of a
// scheme it allows; applied again it changes nothing; a web or telephone address is handed out
// as it came; what a mail address kept of its recipients and fields is the input's own, in order,
// every recipient it kept is an address (nothing after it: no "/", "?", "#", "=" or ":"), it
// keeps no fragment, and every field it kept is one of the five a mail needs.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "ui/DesktopLink.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QUrl::ParsingMode mode : {QUrl::StrictMode, QUrl::TolerantMode}) {
        const QUrl address(text, mode);
        const QUrl handed = DesktopLinkAddress(address);
        const std::string what = text.toStdString();
        if (handed.isEmpty()) continue;
        const QString scheme = handed.scheme().toLower();
        FUZZ_CHECK(scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel", what);
        FUZZ_CHECK(DesktopLinkAddress(handed) == handed, what + " -> " + handed.toString().toStdString());
        if (scheme != "mailto") {
            FUZZ_CHECK(handed == address, what);
            continue;
        }
        // Recipients and fields as the rule splits them: recipients by "," and ";", fields by "&"
        // and ";".
        const auto parts = [](QString text, bool path) {
            if (path) {
                text.replace(QStringLiteral("%3B"), QStringLiteral(";"), Qt::CaseInsensitive);
                text.replace(QStringLiteral("%2C"), QStringLiteral(","), Qt::CaseInsensitive);
                text.replace(',', ';');
            }
            QStringList out;
            for (const QString& field : text.split('&'))
                for (const QString& part : field.split(';')) out.push_back(part);
            return out;
        };
        const auto isAddress = [](const QString& recipient) {
            const QByteArray bytes = QByteArray::fromPercentEncoding(recipient.toUtf8());
            const qsizetype at = bytes.indexOf('@');
            if (at <= 0 || at != bytes.lastIndexOf('@')) return false;
            for (char c : bytes)
                if (c == '/' || c == '?' || c == '#' || c == '=' || c == ':' || c == '\\' || c == ' ' ||
                    c == '%')
                    return false;
            return true;
        };
        const auto keptInOrder = [](const QStringList& kept, const QStringList& given) {
            qsizetype next = 0;
            for (const QString& part : kept) {
                while (next < given.size() && given[next] != part) ++next;
                if (next == given.size()) return false;
                ++next;
            }
            return true;
        };
        const std::string out = what + " -> " + handed.toString().toStdString();
        FUZZ_CHECK(!handed.hasFragment(), out);
        if (!handed.path(QUrl::FullyEncoded).isEmpty()) {
            const QStringList recipients = parts(handed.path(QUrl::FullyEncoded), true);
            FUZZ_CHECK(keptInOrder(recipients, parts(address.path(QUrl::FullyEncoded), true)), out);
            for (const QString& recipient : recipients) FUZZ_CHECK(isAddress(recipient), out);
        }
        if (handed.hasQuery()) {
            // Recipient fields keep some of their addresses: the fields compare by name.
            const auto names = [](const QStringList& fields) {
                QStringList out;
                for (const QString& field : fields) out.push_back(field.section('=', 0, 0));
                return out;
            };
            const QStringList fields = parts(handed.query(QUrl::FullyEncoded), false);
            FUZZ_CHECK(keptInOrder(names(fields), names(parts(address.query(QUrl::FullyEncoded), false))),
                       out);
            for (const QString& field : fields) {
                QByteArray name = field.section('=', 0, 0).toUtf8();
                for (int round = 0; round < 5; ++round) name = QByteArray::fromPercentEncoding(name);
                const QString lower = QString::fromUtf8(name).trimmed().toLower();
                FUZZ_CHECK(
                    lower == "to" || lower == "cc" || lower == "bcc" || lower == "subject" || lower == "body",
                    out);
                if (lower == "to" || lower == "cc" || lower == "bcc")
                    for (const QString& recipient : parts(field.section('=', 1), true))
                        FUZZ_CHECK(isAddress(recipient), out);
            }
        }
    }
    return 0;
}
