// The link rule on any address. Oracles: what it refuses is empty and what it lets out is of a
// scheme it allows; applied again it changes nothing; a web or telephone address is handed out
// as it came; what a mail address kept of its recipients and fields is the input's own, in order,
// and every field it kept is one of the five a mail needs.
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
        // Recipients and fields as the rule splits them: by ";" and by "&".
        const auto parts = [](QString text, bool path) {
            if (path) text.replace(QStringLiteral("%3B"), QStringLiteral(";"), Qt::CaseInsensitive);
            QStringList out;
            for (const QString& field : text.split('&'))
                for (const QString& part : field.split(';')) out.push_back(part);
            return out;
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
        if (!handed.path(QUrl::FullyEncoded).isEmpty())
            FUZZ_CHECK(keptInOrder(parts(handed.path(QUrl::FullyEncoded), true),
                                   parts(address.path(QUrl::FullyEncoded), true)),
                       out);
        if (handed.hasQuery()) {
            const QStringList fields = parts(handed.query(QUrl::FullyEncoded), false);
            FUZZ_CHECK(keptInOrder(fields, parts(address.query(QUrl::FullyEncoded), false)), out);
            for (const QString& field : fields) {
                QByteArray name = field.section('=', 0, 0).toUtf8();
                for (int round = 0; round < 5; ++round) name = QByteArray::fromPercentEncoding(name);
                const QString lower = QString::fromUtf8(name).trimmed().toLower();
                FUZZ_CHECK(
                    lower == "to" || lower == "cc" || lower == "bcc" || lower == "subject" || lower == "body",
                    out);
            }
        }
    }
    return 0;
}
