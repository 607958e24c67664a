#pragma once
// The business-subject set of the service: company directories of subjects, or one directory
// tree per skill group, read from the subject document (a "msg" element holding "dir" and
// "subject" elements, or "skill" elements holding them). The agent assembles its chat-subject
// tree from a company and a group set.

#include <memory>
#include <string>
#include <vector>

#include "session/XvDownMessage.h"

class Subject : public Quillmead::Vostrel::XvDownMessage {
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

    Subject() { tp = 411; }
    // Reads a company (type 1) or group (type 2) set; every read starts with a nameless root
    // directory in the company list.
    void ContinueRestore(const Quillmead::Xml::XmlNode& element) override;

    std::vector<std::unique_ptr<SubjectDirItem>> companyDirs;
    std::vector<std::unique_ptr<SubjectGroupItem>> groups;
    int type = -1;

private:
    static void ProcessDir(SubjectDirItem& dir, const Quillmead::Xml::XmlNode& element);
};
