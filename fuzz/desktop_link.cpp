// The link rule on any address. Oracles: what it refuses is empty and what it lets out is of a
// scheme it allows; applied again it changes nothing; a web or telephone address is handed out
// as it came; a mail address keeps its path and the fields it kept are the input's own, in order.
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
        FUZZ_CHECK(handed.path(QUrl::FullyEncoded) == address.path(QUrl::FullyEncoded), what);
        const QStringList fields = address.query(QUrl::FullyEncoded).split('&');
        qsizetype next = 0;
        if (handed.hasQuery()) {
            for (const QString& field : handed.query(QUrl::FullyEncoded).split('&')) {
                while (next < fields.size() && fields[next] != field) ++next;
                FUZZ_CHECK(next < fields.size(), what + " -> " + handed.toString().toStdString());
                ++next;
            }
        }
    }
    return 0;
}
