#include "XvDownMessage/Knowledge/KnowledgeListMsg.h"

#include <tinyxml2.h>

#include "Common/EncodingUtil.h"
#include "Common/Utf16.h"
#include "platform/xml/NativeXml.h"

KnowledgeListMsg::KnowledgeListMsg(int type, std::string emptyVersion_)
    : emptyVersion(std::move(emptyVersion_)) {
    tp = type;
    // Lists are delivered posted: nothing waits for their processing.
    synchronous = false;
}

void KnowledgeListMsg::ContinueRestore(const Quillmead::Xml::XmlNode& element) {
    ver = element.ReadAttributeString("ver");
    if (ver.empty()) ver = emptyVersion;
    itemsXml.clear();
    itemCount = 0;
    for (const Quillmead::Xml::XmlNode& child : element.Elements()) {
        tinyxml2::XMLPrinter printer(nullptr, true);
        child.Raw()->Accept(&printer);
        itemsXml += printer.CStr();
        ++itemCount;
    }
}

std::string KnowledgeListMsg::DocumentHead(int tp, int64_t tm, const std::string* version) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><!DOCTYPE content [<!ENTITY nbsp \"&#160;\">]> "
        "<content><msg tp='" +
        std::to_string(tp) + "' tm='" + std::to_string(tm) + "' ";
    if (version) text += "ver= '" + Esc(*version) + "' ";
    text += ">";
    return text;
}

std::string KnowledgeListMsg::Esc(std::string_view text) {
    std::string out;
    EncodeHelper::AppendEncodeXML(out, text);
    return out;
}

std::string KnowledgeListMsg::ValidUtf8(std::string text) {
    if (Utf16::IsValidUtf8(text)) return text;
    return EncodeHelper::Utf8Text(text);
}

std::string KnowledgeListMsg::GetXmlText() const {
    return EncodeHelper::Utf8Text(DocumentHead(tp, tm, &ver) + itemsXml + kDocumentTail);
}
