#pragma once
// The FAQ lists (canned replies): the company list (816, also the bureau list), the operator's
// personal list (848) and the one-group copy the group editor works on. A list is a tree of
// directories holding entries; its list document is the message's text, the cache file and the
// editors' import and export form:
//   <dir na='NAME' >entries, sub-directories</dir>   (a directory without name: no element)
//   <faq id='ID' ft='TITLE' oid='OWNER' >TEXT</faq>
// Every value is escaped on writing, so a cached list always reads back; what XML cannot hold
// is dropped on reading as on writing, so a list read writes a document that reads back to it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "XvDownMessage/Knowledge/KnowledgeListMsg.h"

class FAQDirItem;

// One canned reply, owned by its directory.
struct FAQItem {
    FAQDirItem* owner = nullptr;
    std::string id;
    std::string ft;  // the title
    std::string oid;
    std::string text;  // at most kMaxTextUnits UTF-16 units
};

// One directory; owns its entries and sub-directories. In the group FAQ a group's directory
// carries the group's id and kind too.
class FAQDirItem {
public:
    explicit FAQDirItem(FAQDirItem* parent = nullptr) : owner(parent) {}

    FAQItem* AddItem();
    FAQDirItem* AddDir();
    // Appends copies of the other's entries (id, ft, oid, text) and of its sub-directories (na
    // and id, not the kind), recursively.
    void CopyContentFrom(const FAQDirItem& other);
    // The directory by the list document's rule (its element only when it has a name).
    void WriteXml(std::string& out) const;
    bool IsEmpty() const { return items.empty() && dirs.empty(); }

    FAQDirItem* owner;
    std::vector<std::unique_ptr<FAQItem>> items;
    std::vector<std::unique_ptr<FAQDirItem>> dirs;
    std::string na;
    std::string id;
    int skillType = 0;
};

class FAQBase : public KnowledgeListMsg {
public:
    static constexpr size_t kMaxTextUnits = 5000;

    explicit FAQBase(int type) : KnowledgeListMsg(type, "-1") {}

    void ContinueRestore(const Quillmead::Xml::XmlNode& element) override;
    std::string GetXmlText() const override;
    bool XmlTextAlwaysReads() const override { return true; }
    // The directories and entries only, as written inside the msg element.
    std::string GetItemsXml() const override;
    bool IsEmpty() const override;

    // A new root directory per root of the other, holding a copy of its content.
    void CopyFrom(const FAQBase& other);
    // A new root directory holding a copy of dir's content (empty for null).
    void AddDirCopy(const FAQDirItem* dir);
    // Takes the other's directories and version over (the other is left empty).
    void TakeOver(FAQBase& other);

    // 0 after a complete read; -1 when an entry longer than kMaxTextUnits was dropped.
    int GetLoadState() const { return loadState; }

    std::vector<std::unique_ptr<FAQDirItem>> roots;

protected:
    // Fills the directory from the element's children; `groups` also reads the group FAQ's
    // "skills" and "skill" elements.
    void ReadDir(FAQDirItem& dir, const Quillmead::Xml::XmlNode& element, bool groups);
    void ReadList(const Quillmead::Xml::XmlNode& element, bool groups);

    int loadState = 0;
    // Values of the last read that lost characters XML cannot hold.
    int uncarried = 0;
};

// Company FAQ (816); the bureau FAQ is read into one too.
class FAQ : public FAQBase {
public:
    FAQ() : FAQBase(816) { synchronous = false; }
    // Replaces the agent's company list (events 92 and 50) and caches it, even when empty.
    void ProcessMsg() override;
};

// The operator's personal FAQ (848).
class PersonFAQ : public FAQBase {
public:
    PersonFAQ() : FAQBase(848) { synchronous = false; }
    // A list with entries replaces the agent's (event 97) and is cached; an empty one leaves the
    // cached list in force, or installs itself when there is none. Event 50 in both cases.
    void ProcessMsg() override;
};

// One operator group's FAQ, the group editor's working copy (not registered).
class OneGroupFAQ : public FAQBase {
public:
    OneGroupFAQ() : FAQBase(848) {}
};
