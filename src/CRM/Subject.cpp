#include "CRM/Subject.h"

#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"

using Quillmead::Xml::XmlNode;

void Subject::ProcessDir(SubjectDirItem& dir, const XmlNode& element) {
    for (const XmlNode& child : element.Elements()) {
        const std::string name = child.Name();
        if (name == "subject") {
            auto item = std::make_unique<SubjectItem>();
            item->id = child.ReadAttributeString("id");
            item->oid = child.ReadAttributeString("oid");
            item->name = StringUtil::Trim(child.Value());
            bool repeated = false;
            for (const auto& s : dir.subjects) repeated = repeated || s->name == item->name;
            if (!repeated) dir.subjects.push_back(std::move(item));
        } else if (name == "dir") {
            auto sub = std::make_unique<SubjectDirItem>();
            sub->name = StringUtil::Trim(child.ReadAttributeString("na"));
            ProcessDir(*sub, child);
            if (!sub->IsEmpty() || !sub->name.empty()) dir.dirs.push_back(std::move(sub));
        }
    }
}

void Subject::ContinueRestore(const XmlNode& element) {
    const std::string kind = StringUtil::Trim(element.ReadAttributeString("type"));
    if (kind == "1") type = 1;
    if (kind == "2") type = 2;
    companyDirs.push_back(std::make_unique<SubjectDirItem>());
    SubjectDirItem& root = *companyDirs.back();
    const XmlNode first = element.FirstElement();
    if (!first) return;
    if (first.Name() == "item") {
        auto dir = std::make_unique<SubjectDirItem>();
        dir->name = AppLanguage::GetInstance()->GetText("ChatTitleViewForm", "72000", "业务主题");
        for (const XmlNode& child : element.Elements()) {
            auto item = std::make_unique<SubjectItem>();
            item->name = StringUtil::Trim(child.Value());
            dir->subjects.push_back(std::move(item));
        }
        root.dirs.push_back(std::move(dir));
    } else if (type == 2) {
        for (const XmlNode& skill : element.Elements()) {
            if (skill.Name() != "skill") continue;
            auto group = std::make_unique<SubjectGroupItem>();
            group->skillId = skill.ReadAttributeString("id");
            group->skillName = skill.ReadAttributeString("name");
            group->skillType = StringUtil::StrToIntDef(skill.ReadAttributeString("skillType"), 0);
            group->dirs.push_back(std::make_unique<SubjectDirItem>());
            ProcessDir(*group->dirs.back(), skill);
            groups.push_back(std::move(group));
        }
    } else {
        ProcessDir(root, element);
    }
}
