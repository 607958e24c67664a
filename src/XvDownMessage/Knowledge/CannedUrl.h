#pragma once
// Canned links (827): web addresses in directories that the links pane offers for sending.
// Cached like the FAQ lists; a list without ver keeps an empty one.
//   <dir na='NAME' >links, sub-directories </dir>   (a directory without name: no element)
//   <url id='ID' na='NAME' oid='OWNER' >ADDRESS</url>

#include <memory>
#include <string>
#include <vector>

#include "XvDownMessage/Knowledge/KnowledgeListMsg.h"

class CannedUrl : public KnowledgeListMsg {
public:
    struct CannedUrlDirItem;
    struct CannedUrlItem {
        CannedUrlDirItem* owner = nullptr;
        std::string id;
        std::string na;
        std::string oid;
        std::string url;
    };
    struct CannedUrlDirItem {
        CannedUrlDirItem* owner = nullptr;
        std::vector<std::unique_ptr<CannedUrlItem>> items;
        std::vector<std::unique_ptr<CannedUrlDirItem>> dirs;
        std::string na;
        CannedUrlItem* AddItem();
        CannedUrlDirItem* AddDir();
        void WriteXml(std::string& out) const;
    };

    CannedUrl() : KnowledgeListMsg(827, "") { synchronous = false; }

    void ContinueRestore(const Quillmead::Xml::XmlNode& element) override;
    std::string GetXmlText() const override;
    bool XmlTextAlwaysReads() const override { return true; }
    std::string GetItemsXml() const override;
    bool IsEmpty() const override;
    // Reads a list document from a file the operator chose: "&nbsp;" stands for U+00A0 whether
    // or not the document declares it, a stray ampersand for itself, and the texts read are
    // valid UTF-8. False (the list as it was) when the text does not read as XML or its root
    // holds no element.
    bool ReadListDocument(const std::string& text);
    // Replaces the agent's list (events 101 and 50) and caches it.
    void ProcessMsg() override;

    std::vector<std::unique_ptr<CannedUrlDirItem>> roots;

private:
    void ReadDir(CannedUrlDirItem& dir, const Quillmead::Xml::XmlNode& element);
    // A value as the list keeps it: without what XML cannot hold, which the list's document could
    // not carry (its writer drops it too).
    std::string Carried(const std::string& value);
    int m_uncarried = 0;  // the values of this reading that lost characters
};
