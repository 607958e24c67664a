#pragma once
// FAQ materials (8036): the company's prepared materials in directories. Cached; an empty list
// means the cached one is current.
//   <dir id='' cid='' mid='' na='NAME' type=''>materials, sub-directories</dir>
//   <faq id='' cid='' mid='' ft='' picurl='' url=''>TEXT</faq>

#include <memory>
#include <string>
#include <vector>

#include "XvDownMessage/Knowledge/KnowledgeListMsg.h"

class FaqMaterialMsg : public KnowledgeListMsg {
public:
    struct FaqMaterialDirItem;
    struct FaqMaterialItem {
        FaqMaterialDirItem* owner = nullptr;
        std::string id, cid, mid, ft, picurl, url, text;
    };
    struct FaqMaterialDirItem {
        FaqMaterialDirItem* owner = nullptr;
        std::vector<std::unique_ptr<FaqMaterialItem>> items;
        std::vector<std::unique_ptr<FaqMaterialDirItem>> dirs;
        std::string id, cid, mid, na, type;
        void WriteXml(std::string& out) const;
    };

    FaqMaterialMsg() : KnowledgeListMsg(8036, "-1") { synchronous = false; }

    void ContinueRestore(const Quillmead::Xml::XmlNode& element) override;
    std::string GetXmlText() const override;
    bool XmlTextAlwaysReads() const override { return true; }
    std::string GetItemsXml() const override;
    bool IsEmpty() const override;
    // Replaces the agent's list (event 22); a list with materials is cached, an empty one leaves
    // the cached list in force when there is one.
    void ProcessMsg() override;

    std::vector<std::unique_ptr<FaqMaterialDirItem>> roots;

private:
    void ReadDir(FaqMaterialDirItem& dir, const Quillmead::Xml::XmlNode& element);
};
