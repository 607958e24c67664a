#pragma once
// Common frame of the knowledge and operator lists the agent caches (the FAQ lists of FAQ.h and
// GroupFAQ.h, canned links, FAQ materials, the operator list of OperatorInfoMsg.h): the msg
// element's type, time and version and the list document's frame. By default the items are kept
// as the document holds them; the list classes replace that with their own models.

#include <cstdint>
#include <string>
#include <string_view>

#include "session/XvDownMessage.h"

class KnowledgeListMsg : public Quillmead::Vostrel::XvDownMessage {
public:
    // emptyVersion: the version kept when the document gives none ("-1" for the FAQ lists).
    KnowledgeListMsg(int type, std::string emptyVersion);

    void ContinueRestore(const Quillmead::Xml::XmlNode& element) override;
    // XML declaration, a content root, one msg element with "tp", "tm" and "ver", the items.
    std::string GetXmlText() const override;
    // True when GetXmlText escapes every value it writes, so that its text always reads back
    // as a document; the cache then stores it without reading it back first.
    virtual bool XmlTextAlwaysReads() const { return false; }

    const std::string& GetVersion() const { return ver; }
    void SetVersion(const std::string& v) { ver = v; }
    // The items as written inside the msg element.
    virtual std::string GetItemsXml() const { return itemsXml; }
    int ItemCount() const { return itemCount; }
    virtual bool IsEmpty() const { return itemCount == 0; }

    // The list document's frame: the declaration with the document type that declares "nbsp",
    // the content root and the msg start tag with tp, tm and (when `version` is given) ver;
    // values written in apostrophes, escaped.
    static std::string DocumentHead(int tp, int64_t tm, const std::string* version);
    static constexpr const char* kDocumentTail = "</msg></content>";
    // A value escaped for the list document (EncodeHelper::AppendEncodeXML).
    static std::string Esc(std::string_view text);
    // The finished document made valid UTF-8 (copied only when it is not).
    static std::string ValidUtf8(std::string text);

protected:
    std::string ver;
    std::string emptyVersion;
    std::string itemsXml;
    int itemCount = 0;
};
