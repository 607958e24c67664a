#pragma once
// The business-subject set of the service: company directories of subjects, or one directory
// tree per skill group, read from the subject document (a "msg" element holding "dir" and
// "subject" elements, or "skill" elements holding them, or the older flat "item" form) and
// written back in the same form. The same document is the answer of the subject list command,
// the body of server message 836, the cache file and the manager's two documents.

#include <memory>
#include <string>
#include <vector>

#include "CRM/XvUpMessage2.h"

class Subject : public Quillmead::Vostrel::XvDownMessage2 {
public:
    struct SubjectItem {
        std::string id;
        std::string name;
        std::string oid;
    };
    struct SubjectDirItem {
        std::string name;
        int kind = 1;  // 2 company subjects, 3 group subjects, 4 one group's, as the agent's tree sets them
        std::vector<std::unique_ptr<SubjectItem>> subjects;
        std::vector<std::unique_ptr<SubjectDirItem>> dirs;
        bool IsEmpty() const { return subjects.empty() && dirs.empty(); }
    };
    struct SubjectGroupItem {
        std::string skillId;
        std::string skillName;
        int skillType = 0;
        std::vector<std::unique_ptr<SubjectDirItem>> dirs;  // one nameless root
    };

    // The text every document starts with; the entity it declares is resolved by the XML layer.
    static constexpr const char* kHeader =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><!DOCTYPE content [<!ENTITY nbsp \"&#160;\">]> <content>";

    Subject() { tp = 411; }
    // Reads a company (type 1) or group (type 2) set; every read starts with a nameless root
    // directory in the company list.
    void ContinueRestore(const Quillmead::Xml::XmlNode& element) override;
    // The company document.
    std::string GetXmlText() const override;
    // The set becomes the manager's document of its type; the windows that show subjects are told.
    void Process() override;

    // The company directories without the "msg" element.
    std::string GetXml() const;
    // The directories of the group (every group's for an empty skill id); "" when none matches.
    std::string GetGroupXml(const std::string& skillId, int skillType) const;
    // The document of all groups (empty skill id) or of the one matching group; "" when none matches.
    std::string GetGroupDocument(const std::string& skillId, int skillType) const;
    bool IsEmpty() const;
    bool IsGroupEmpty(const std::string& skillId, int skillType) const;
    SubjectGroupItem* FindGroup(const std::string& skillId, int skillType) const;

    // Reads a saved or cached file into the first company directory (made when missing).
    bool LoadXmlFromFile(const std::string& path);
    bool GroupLoadXmlFromFile(const std::string& path, const std::string& skillId, int skillType);
    // Writes the saved-file form of the company set (type 1) or of the matching groups; the file
    // is readable by its owner only.
    bool SaveXmlToFile(const std::string& path, const std::string& skillId, int skillType) const;
    // The manager's names list: every company subject text, depth first.
    void CollectCompanySubjectNames() const;

    // The cache file of a set type ("1" company, "2" group) for the company id; the id is
    // encoded into a plain file-name component, so it cannot name another folder.
    static std::string CachePath(const std::string& companyId, const std::string& setType);

    std::vector<std::unique_ptr<SubjectDirItem>> companyDirs;
    std::vector<std::unique_ptr<SubjectGroupItem>> groups;
    int type = -1;

private:
    static void ProcessDir(SubjectDirItem& dir, const Quillmead::Xml::XmlNode& element);
    void ProcessGroup(const Quillmead::Xml::XmlNode& element);
    static void AppendDir(std::string& out, const SubjectDirItem& dir);
    static void AppendGroup(std::string& out, const SubjectGroupItem& group);
    std::string MsgStart(const std::string& attributes) const;
    bool GroupMatches(const SubjectGroupItem& group, const std::string& skillId, int skillType) const;
};
