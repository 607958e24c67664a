#include "session/XvDownMessage.h"

#include <exception>

#include "Common/EncodingUtil.h"
#include "platform/xml/AnsiCodePage.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

std::string XvDownMessage::GetXmlText() const {
    return "";
}

void XvDownMessage::ProcessMsg() {}

std::string XvDownMessage::RepairText(const std::string& text) {
    return Entities::GetInstance().Decode(Xml::AnsiCodePage::RedecodeAsUtf8(text));
}

void XvDownMessage::Restore(const std::string& text) {
    try {
        Xml::NativeXml doc;
        if (!doc.ReadFromString(text)) {
            std::string repaired = RepairText(text);
            if (!doc.ReadFromString(repaired)) {
                LOG_ERROR("XvDownMessage::Restore", repaired);
                return;
            }
        }
        Xml::XmlNode element = doc.Root().FirstElement();
        if (element) Restore(element);
    } catch (const std::exception& e) {
        LOG_ERROR("Downmessage", text + " " + e.what());
    } catch (...) {
        LOG_ERROR("Downmessage", text);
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
