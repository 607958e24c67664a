#include "XvDownMessage/Knowledge/GroupFAQ.h"

#include <algorithm>

#include "Common/EncodingUtil.h"
#include "Common/Utf16.h"
#include "model/ModelCommon.h"

bool SkillGroup::operator<(const SkillGroup& other) const {
    if (type != other.type) return type < other.type;
    // UTF-8 byte order is the order of code points; UTF-16 units differ only above U+FFFF
    // against U+E000..U+FFFF, so compare as UTF-16 where that can matter.
    auto less = [](const std::string& a, const std::string& b) {
        return Utf16::ToUtf16(a) < Utf16::ToUtf16(b);
    };
    if (id != other.id) return less(id, other.id);
    return less(name, other.name);
}

void GroupFAQ::ContinueRestore(const Quillmead::Xml::XmlNode& element) {
    ReadList(element, true);
}

FAQDirItem* GroupFAQ::GetSkillsDir(bool rootItself) const {
    if (roots.empty()) return nullptr;
    FAQDirItem* root = roots.front().get();
    if (rootItself) return root;
    return root->dirs.empty() ? nullptr : root->dirs.front().get();
}

FAQDirItem* GroupFAQ::FindSkillDir(const SkillGroup& group) const {
    const SkillGroup& g = group.id.empty() ? selected : group;
    FAQDirItem* container = GetSkillsDir(false);
    if (!container) return nullptr;
    for (const auto& dir : container->dirs)
        if (dir->na == g.name && dir->skillType == g.type) return dir.get();
    return nullptr;
}

void GroupFAQ::ReplaceSkillFAQ(const FAQBase& source, const SkillGroup& group) {
    FAQDirItem* container = GetSkillsDir(false);
    if (!container || source.roots.empty()) return;
    for (const auto& dir : container->dirs) {
        if (dir->na != group.name || dir->skillType != group.type) continue;
        dir->dirs.clear();
        dir->CopyContentFrom(*source.roots.front());
    }
}

std::vector<SkillGroup> GroupFAQ::GetSkillGroups() const {
    const std::string online = Quillmead::Vostrel::ModelCommon::StringText("10197", "在线组");
    const std::string call = Quillmead::Vostrel::ModelCommon::StringText("10198", "呼叫组");
    std::vector<SkillGroup> out;
    FAQDirItem* container = GetSkillsDir(false);
    if (!container) return out;
    bool onlineSeen = false, callSeen = false;
    out.reserve(container->dirs.size() + 2);
    for (const auto& dir : container->dirs) {
        out.push_back(SkillGroup{dir->skillType, dir->id, dir->na});
        (dir->skillType == 0 ? onlineSeen : callSeen) = true;
    }
    if (onlineSeen) out.push_back(SkillGroup{0, "", online});
    if (callSeen) out.push_back(SkillGroup{1, "", call});
    std::sort(out.begin(), out.end());
    return out;
}

std::string GroupFAQ::GetXmlText() const {
    std::string text = DocumentHead(tp, tm, &ver);
    if (FAQDirItem* container = GetSkillsDir(false)) {
        for (const auto& dir : container->dirs) {
            if (dir->na != selected.name || dir->skillType != selected.type) continue;
            for (const auto& sub : dir->dirs) sub->WriteXml(text);
        }
    }
    text += kDocumentTail;
    return EncodeHelper::Utf8Text(text);
}
