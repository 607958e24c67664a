#pragma once
// The group FAQ: the canned replies of every operator group ("skill") in one list, read from
// its cache file. Under the root the first directory is the groups container ("skills"), each
// group a directory ("skill" with name, id and skillType) holding that group's directories and
// entries. Not a registered message: the agent's cache read creates it.

#include <string>
#include <vector>

#include "XvDownMessage/Knowledge/FAQ.h"

// An operator group: its kind (0 online service, other values call groups), id and name.
struct SkillGroup {
    int type = 0;
    std::string id;
    std::string name;

    // By kind, then id, then name; texts by UTF-16 code units.
    bool operator<(const SkillGroup& other) const;
    bool operator==(const SkillGroup& other) const {
        return type == other.type && id == other.id && name == other.name;
    }
};

class GroupFAQ : public FAQBase {
public:
    GroupFAQ() : FAQBase(848) {}

    void ContinueRestore(const Quillmead::Xml::XmlNode& element) override;
    // The selected group's directories as a FAQ list document (the group's own entries and
    // element are not written).
    std::string GetXmlText() const override;

    void SetSkillGroup(const SkillGroup& group) { selected = group; }
    const SkillGroup& GetSkillGroup() const { return selected; }
    // true: the root directory; false: the groups container. Null when missing.
    FAQDirItem* GetSkillsDir(bool rootItself) const;
    // The first group directory of the group's name and kind; an empty id stands for the
    // selected group.
    FAQDirItem* FindSkillDir(const SkillGroup& group) const;
    // Every group directory of the group's name and kind gets the first root of `source` as its
    // content (its sub-directories replaced, the entries appended).
    void ReplaceSkillFAQ(const FAQBase& source, const SkillGroup& group);
    // The groups with a heading entry per kind present (empty id), sorted.
    std::vector<SkillGroup> GetSkillGroups() const;

private:
    SkillGroup selected;
};
