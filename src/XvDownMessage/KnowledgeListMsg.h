#pragma once
// Common frame of the knowledge and operator lists the agent caches (company, personal, group
// and bureau FAQ, canned links, FAQ materials, the operator list of OperatorInfoMsg.h): the msg element's
// type, time and version, and the list's items kept as the document holds them, so that the list document
// written for the cache files reads back to the same list. The list classes add their own
// models and processing on top of this frame.

#include <string>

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
    const std::string& GetItemsXml() const { return itemsXml; }
    int ItemCount() const { return itemCount; }
    bool IsEmpty() const { return itemCount == 0; }

protected:
    std::string ver;
    std::string emptyVersion;
    std::string itemsXml;
    int itemCount = 0;
};

// Company FAQ (816); also the bureau FAQ.
class FAQ : public KnowledgeListMsg {
public:
    FAQ() : KnowledgeListMsg(816, "-1") {}
};

// The operator's personal FAQ (848).
class PersonFAQ : public KnowledgeListMsg {
public:
    PersonFAQ() : KnowledgeListMsg(848, "-1") {}
};

// The FAQ of the operator's groups (848, "skills"/"skill" elements); the common-reply pane
// takes it in the company list's form.
class GroupFAQ : public FAQ {
public:
    GroupFAQ() { tp = 848; }
};

// Canned links (827).
class CannedUrl : public KnowledgeListMsg {
public:
    CannedUrl() : KnowledgeListMsg(827, "") {}
};

// FAQ materials (8036).
class FaqMaterialMsg : public KnowledgeListMsg {
public:
    FaqMaterialMsg() : KnowledgeListMsg(8036, "") {}
};
