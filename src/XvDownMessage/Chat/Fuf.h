#pragma once
// Server message 847: the operator's list of common files (uploaded once, sent again and again).
// The agent keeps a copy of the latest list, shared with the panes that show it; the common-files
// editor works on its own copy and writes the list back as XML text.

#include <memory>
#include <string>
#include <vector>

#include "session/XvDownMessage.h"

// One common file; the fields are named after their XML attributes.
struct FUFItem {
    virtual ~FUFItem() = default;
    std::string fid = "0";
    std::string fna = "0";  // decoded
    int fsz = 0;
    std::string oid = "0";
    std::string fileUrl = "0";
    int fileType = 1;
    int width = 0;
    int height = 0;
    std::string thumbUrl = "0";  // decoded
    int mediaTime = 0;
};

// The files in list order, each owned by the list.
class FUFList {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    // The item at the index; std::out_of_range outside 0 .. Count() - 1.
    FUFItem* GetItem(int index) const;
    void AddItem(std::unique_ptr<FUFItem> item);
    // Removes the first item, from the front, whose fid equals (case-sensitive).
    void RemoveByFid(const std::string& fid);
    // Nothing outside the list.
    void DeleteAt(int index);
    void ClearItems();

private:
    std::vector<std::unique_ptr<FUFItem>> m_items;
};

class FUF : public Quillmead::Vostrel::XvDownMessage {
public:
    FUF() { tp = 847; }
    void ContinueRestore(const Quillmead::Xml::XmlNode& element) override;
    void ProcessMsg() override;

    // Empties this list and copies the other's items in order; nothing for null.
    void CopyFrom(const FUF* other);
    // One element per file, back to back: <fuf fid='..' fna='..' fsz='..' oid='..' fileUrl='..'
    // fileType='..' width='..' height='..' thumbUrl='..' mediaTime='..' ></fuf>; the values are
    // escaped for their single-quoted attributes, so a name cannot alter the list.
    std::string GetXml() const;

    FUFList& List() { return m_list; }
    const FUFList& List() const { return m_list; }

private:
    FUFList m_list;
};
