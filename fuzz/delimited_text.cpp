// The saved tab order: a comma-delimited text with double quotes. Oracle: any list written and
// read again is the same list, and what a text reads as writes back to a text that reads the same.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "Controls/DelimitedText.h"
#include "FuzzSupport.h"

namespace {

std::string Show(const QStringList& items) {
    std::string out;
    for (const QString& item : items) out += "[" + item.toStdString() + "]";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const QStringList read = ParseDelimitedText(text);
    const QString written = DelimitedTextOf(read);
    FUZZ_CHECK(ParseDelimitedText(written) == read, text.toStdString() + " -> " + Show(read));

    // The input cut at 0x1F as a list of tab keys: writing and reading keeps it.
    QStringList items;
    if (!text.isEmpty()) items = text.split(QChar(0x1F));
    const QString saved = DelimitedTextOf(items);
    FUZZ_CHECK(ParseDelimitedText(saved) == items, Show(items) + " -> " + saved.toStdString());
    return 0;
}
