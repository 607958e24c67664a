#include "session/XvDownMessage.h"

#include <exception>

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

std::string FromCodePage(const std::string& bytes) {
    LOG_WARN("XvDownMessage::Restore", std::to_string(bytes.size()) +
                                           " bytes of server text are no UTF-8; read as " +
                                           Xml::AnsiCodePage::Get());
    return Xml::AnsiCodePage::DecodeToUtf8(bytes);
}

}  // namespace

std::string XvDownMessage::RepairText(const std::string& text) {
    if (!Utf16::IsValidUtf8(text)) return FromCodePage(text);
    // Bytes the re-decoding leaves that are no UTF-8 become U+FFFD: parsed text is always UTF-8.
    return Utf16::ToValidUtf8(Entities::GetInstance().Decode(Xml::AnsiCodePage::RedecodeAsUtf8(text)));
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
