// The style sheet's font-family lists rewritten at start-up. Oracles: a rule that keeps every
// list leaves the sheet as it is; a rule that leads each list with one family gives a sheet
// that a second pass leaves as it is (a list it cannot write stays as written both times), with
// the input's blocks and declarations (only names are written).
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/StyleFontFamilies.h"

using Quillmead::Vostrel::RewriteFontFamilies;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString sheet =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    FUZZ_CHECK(RewriteFontFamilies(sheet, [](const QStringList&) { return QStringList(); }) == sheet,
               sheet.toStdString());
    FUZZ_CHECK(RewriteFontFamilies(sheet, [](const QStringList& names) { return names; }) == sheet,
               sheet.toStdString());

    const auto lead = [](const QStringList& names) {
        QStringList led{QStringLiteral("Face One")};
        for (const QString& name : names)
            if (name != led.front()) led << name;
        return led;
    };
    const QString once = RewriteFontFamilies(sheet, lead);
    const QString twice = RewriteFontFamilies(once, lead);
    FUZZ_CHECK(twice == once, once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    return 0;
}
