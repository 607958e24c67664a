#include "session/XvDownMessage.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "Common/EncodingUtil.h"
#include "Common/Utf16.h"
#include "platform/xml/AnsiCodePage.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

std::string XvDownMessage::GetXmlText() const {
    return "";
}

void XvDownMessage::ProcessMsg() {}

namespace {

// Calls `fn` with each piece of the text that starts at a tag, '<' or (in an escaped document)
// "&lt;": one tag and the text after it. GBK never uses those bytes inside a character, so the
// encoding of each message's texts is decided apart from the other messages of the answer.
template <class Fn>
std::string PerPiece(const std::string& text, Fn fn) {
    auto nextTag = [&text](size_t from) {
        const size_t tag = text.find('<', from), escaped = text.find("&lt;", from);
        return std::min(tag, escaped);
    };
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (size_t start = 0; start < text.size();) {
        size_t next = nextTag(start + 1);
        if (next == std::string::npos) next = text.size();
        fn(std::string_view(text).substr(start, next - start), out);
        start = next;
    }
    return out;
}

// Text that is not all UTF-8: the pieces that are not were sent in the code page and are
// converted from it; the others are UTF-8 already and stay as they are.
std::string FromCodePage(const std::string& bytes) {
    size_t converted = 0;
    std::string out = PerPiece(bytes, [&converted](std::string_view piece, std::string& out) {
        if (Utf16::IsValidUtf8(piece)) {
            out.append(piece);
            return;
        }
        converted += piece.size();
        out += Xml::AnsiCodePage::DecodeToUtf8(std::string(piece));
    });
    LOG_WARN("XvDownMessage::Restore", std::to_string(converted) + " of " + std::to_string(bytes.size()) +
                                           " bytes of server text are no UTF-8; read as " +
                                           Xml::AnsiCodePage::Get());
    return out;
}

// UTF-8 that does not parse: a piece whose UTF-8 bytes were once read in the code page turns back
// into what was sent; a piece that is right as it is (its characters have no such reading, or
// one the code page lacks would become '?') stays.
std::string Redecoded(const std::string& text) {
    return PerPiece(text, [](std::string_view piece, std::string& out) {
        const std::string original(piece);
        const std::string back = Xml::AnsiCodePage::RedecodeAsUtf8(original);
        if (back != original && Utf16::IsValidUtf8(back) &&
            std::count(back.begin(), back.end(), '?') == std::count(original.begin(), original.end(), '?'))
            out += back;
        else
            out += original;
    });
}

}  // namespace

std::string XvDownMessage::RepairText(const std::string& text) {
    if (!Utf16::IsValidUtf8(text)) return FromCodePage(text);
    // Bytes the re-decoding leaves that are no UTF-8 become U+FFFD: parsed text is always UTF-8.
    return Utf16::ToValidUtf8(Entities::GetInstance().Decode(Redecoded(text)));
}

bool XvDownMessage::ReadServerText(Xml::NativeXml& doc, const std::string& text, std::string* readText) {
    if (!Utf16::IsValidUtf8(text)) {
        std::string converted = FromCodePage(text);
        bool ok = doc.ReadFromString(converted);
        if (readText) *readText = std::move(converted);
        return ok;
    }
    if (doc.ReadFromString(text)) {
        if (readText) *readText = text;
        return true;
    }
    std::string repaired = RepairText(text);
    bool ok = doc.ReadFromString(repaired);
    if (readText) *readText = std::move(repaired);
    return ok;
}

// Message texts carry chat lines and tokens: the log gets sizes and the parser's reason only.
void XvDownMessage::Restore(const std::string& text) {
    try {
        Xml::NativeXml doc;
        if (!ReadServerText(doc, text)) {
            LOG_ERROR("XvDownMessage::Restore",
                      std::to_string(text.size()) + " bytes unreadable after the repair: " + doc.LastError());
            return;
        }
        Xml::XmlNode element = doc.Root().FirstElement();
        if (element) Restore(element);
    } catch (const std::exception& e) {
        LOG_ERROR("Downmessage", std::to_string(text.size()) + " bytes: " + e.what());
    } catch (...) {
        LOG_ERROR("Downmessage", std::to_string(text.size()) + " bytes");
    }
}

void XvDownMessage::Restore(const Xml::XmlNode& element) {
    std::string error;
    if (!element.TryReadAttributeInt("tp", tp, &error)) {
        tp = 0;
        LOG_ERROR("XvDownMessage 1 StrToInt exception", error);
    }
    if (!element.TryReadAttributeInt64("tm", tm, &error)) {
        tm = 0;
        LOG_ERROR("XvDownMessage 2 StrToInt exception", error);
    }
    ContinueRestore(element);
}

bool XvDownMessage::LoadXmlFromFile(const std::string& path) {
    Xml::NativeXml doc;
    bool loaded = doc.LoadFromFile(path);
    if (!loaded) LOG_ERROR("XvDownMessage::LoadXmlFromFile", doc.LastError());
    if (!doc.Root()) return false;
    Xml::XmlNode element = doc.Root().FirstElement();
    if (!loaded || !element) return false;
    Restore(element);
    return true;
}

bool XvDownMessage::SaveXmlToFile(const std::string& path) {
    try {
        Xml::NativeXml doc;
        if (!doc.ReadFromString(GetXmlText())) {
            LOG_ERROR("XvDownMessage::SaveXmlToFile", doc.LastError());
            return false;
        }
        if (!doc.SaveToFile(path)) {
            LOG_ERROR("XvDownMessage::SaveXmlToFile", doc.LastError());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        LOG_ERROR("XvDownMessage::SaveXmlToFile", e.what());
        return false;
    }
}

}  // namespace Quillmead::Vostrel
