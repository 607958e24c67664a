// The chat input's texts from outside: a visitor's quoted message for the quote page, the word
// count text, member ids of a group chat. Input: an id, a NUL, the quoted text (no NUL: the
// whole input is the text). Oracle: the quote page's call carries exactly the shown text as JSON
// data (parsed back, equal), with no raw "</" or line separator in it; a shown text never holds
// a double quote that was not an "@#@", nor "\r\n"; an id taken as safe has no separator, ".."
// or control character.
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Frame/VisitorChat/ChatInputRules.h"
#include "FuzzSupport.h"

using namespace Quillmead::Vostrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const size_t nul = in.find('\0');
    const std::string id = nul == std::string::npos ? std::string() : in.substr(0, nul);
    const std::string quoted = nul == std::string::npos ? in : in.substr(nul + 1);

    const std::string shown = ChatInput::QuoteShownText(quoted);
    FUZZ_CHECK(shown.find("\r\n") == std::string::npos || quoted.find("\r\r\n") != std::string::npos, in);
    if (quoted.find("@#@") == std::string::npos) FUZZ_CHECK(shown.find('"') == std::string::npos, in);

    const QString script = ChatInput::QuoteScript(id, shown);
    const QString prefix = QStringLiteral("window.setQuoteData(");
    FUZZ_CHECK(script.startsWith(prefix) && script.endsWith(QLatin1Char(')')), in);
    FUZZ_CHECK(!script.contains(QStringLiteral("</")) && !script.contains(QChar(0x2028)) &&
                   !script.contains(QChar(0x2029)),
               in);
    const QString json = script.mid(prefix.size(), script.size() - prefix.size() - 1);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    FUZZ_CHECK(error.error == QJsonParseError::NoError && doc.isObject(), in);
    FUZZ_CHECK(doc.object().value(QStringLiteral("msg")).toString() == QString::fromStdString(shown), in);
    FUZZ_CHECK(doc.object().value(QStringLiteral("msgId")).toString() == QString::fromStdString(id), in);

    const ChatInput::WordCount count = ChatInput::ParseWordCount(in);
    FUZZ_CHECK(!count.limit.isEmpty() || in.find('/') != std::string::npos, in);

    if (ChatInput::IsSafeMentionId(id)) {
        FUZZ_CHECK(!id.empty() && id.find("..") == std::string::npos, in);
        for (unsigned char c : id) FUZZ_CHECK(c >= 0x20 && c != '/' && c != '\\' && c != 0x7f, in);
    }
    return 0;
}
