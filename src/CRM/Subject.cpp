#include "CRM/Subject.h"

#include <exception>
#include <set>

#include "CRM/CRMManager.h"
#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

using Quillmead::Xml::NativeXml;
using Quillmead::Xml::XmlNode;

VOSTREL_REGISTER_DOWN_MESSAGE(Subject, 836)

namespace {

bool DirHolds(const Subject::SubjectDirItem* dir) {
    return dir && !dir->IsEmpty();
}

void CollectNames(const Subject::SubjectDirItem& dir, std::vector<std::string>& out) {
    for (const auto& s : dir.subjects) out.push_back(s->name);
    for (const auto& d : dir.dirs) CollectNames(*d, out);
}

}  // namespace

void Subject::ProcessDir(SubjectDirItem& dir, const XmlNode& element) {
    // Per directory, the texts seen so far: a repeated subject text is dropped in one pass.
    std::set<std::string> seen;
    for (const XmlNode& child : element.Elements()) {
        const std::string name = child.Name();
        if (name == "subject") {
            auto item = std::make_unique<SubjectItem>();
            item->id = child.ReadAttributeString("id");
            item->oid = child.ReadAttributeString("oid");
            item->name = StringUtil::Trim(child.Value());
            if (seen.insert(item->name).second) dir.subjects.push_back(std::move(item));
        } else if (name == "dir") {
            auto sub = std::make_unique<SubjectDirItem>();
            sub->name = StringUtil::Trim(child.ReadAttributeString("na"));
            ProcessDir(*sub, child);
            if (!sub->IsEmpty() || !sub->name.empty()) dir.dirs.push_back(std::move(sub));
        }
    }
}

void Subject::ProcessGroup(const XmlNode& element) {
    const std::string conty = StringUtil::Trim(element.ReadAttributeString("skillconty"));
    if (conty == "2") {
        LOG_ERROR("Subject::ProcessGroup", "skillconty=2, No Subject!");
        return;
    }
    if (conty != "1") return;
    for (const XmlNode& skill : element.Elements()) {
        if (skill.Name() != "skill") continue;
        const std::string id = StringUtil::Trim(skill.ReadAttributeString("id"));
        const std::string name = StringUtil::Trim(skill.ReadAttributeString("name"));
        const std::string skillType = StringUtil::Trim(skill.ReadAttributeString("skillType"));
        if (id.empty() || name.empty() || skillType.empty()) continue;
        auto group = std::make_unique<SubjectGroupItem>();
        group->skillId = id;
        group->skillName = name;
        group->skillType = StringUtil::StrToIntDef(skillType, 0);
        group->dirs.push_back(std::make_unique<SubjectDirItem>());
        ProcessDir(*group->dirs.back(), skill);
        groups.push_back(std::move(group));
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
        try {
            auto dir = std::make_unique<SubjectDirItem>();
            dir->name = AppLanguage::GetInstance()->GetText("ChatTitleViewForm", "72000", "业务主题");
            for (const XmlNode& child : element.Elements()) {
                try {
                    auto item = std::make_unique<SubjectItem>();
                    item->name = StringUtil::Trim(child.Value());
                    dir->subjects.push_back(std::move(item));
                } catch (const std::exception& e) {
                    LOG_ERROR("node->Containers catch error", e.what());
                }
            }
            root.dirs.push_back(std::move(dir));
        } catch (const std::exception& e) {
            LOG_ERROR("Subject::ProcessList catch error", e.what());
        }
    } else if (type == 1) {
        ProcessDir(root, element);
    } else if (type == 2) {
        ProcessGroup(element);
    }
}

// ---------------------------------------------------------------- writing

void Subject::AppendDir(std::string& out, const SubjectDirItem& dir, std::set<std::string>* parentSeen) {
    const bool named = !dir.name.empty();
    if (named) {
        out += "<dir na='";
        out += EncodeHelper::EncodeXML(dir.name);
        out += "' >";
    }
    // A nameless directory is written as its bare entries, which read back as its parent's: its
    // subjects count among the parent's for the repeat check.
    std::set<std::string> own;
    std::set<std::string>& seen = named || !parentSeen ? own : *parentSeen;
    for (const auto& s : dir.subjects) {
        if (!seen.insert(s->name).second) continue;
        // Ids come from the service: escaped like every other value, so a quote cannot end the
        // attribute and break the cache document.
        out += "<subject id='";
        out += EncodeHelper::EncodeXML(s->id);
        out += "' ft='' oid='";
        out += EncodeHelper::EncodeXML(s->oid);
        out += "' >";
        out += EncodeHelper::EncodeHTMLKeepLines(s->name);
        out += "</subject>";
    }
    for (const auto& d : dir.dirs) AppendDir(out, *d, &seen);
    if (named) out += "</dir>";
}

void Subject::AppendGroup(std::string& out, const SubjectGroupItem& group) {
    out += "<skill id='" + EncodeHelper::EncodeXML(group.skillId) + "' name='" +
           EncodeHelper::EncodeXML(group.skillName) + "' skillType='" +
           EncodeHelper::EncodeXML(std::to_string(group.skillType)) + "' >";
    for (const auto& d : group.dirs) AppendDir(out, *d);
    out += "</skill>";
}

std::string Subject::MsgStart(const std::string& attributes) const {
    return "<msg tp='" + std::to_string(tp) + "' tm='" + std::to_string(tm) + "'" + attributes + ">";
}

bool Subject::GroupMatches(const SubjectGroupItem& group, const std::string& skillId, int skillType) const {
    return group.skillId == skillId && group.skillType == skillType;
}

std::string Subject::GetXml() const {
    std::string out;
    for (const auto& d : companyDirs)
        if (d) AppendDir(out, *d);
    return out;
}

std::string Subject::GetXmlText() const {
    return EncodeHelper::Utf8Text(std::string(kHeader) + MsgStart(" type='1'") + GetXml() +
                                  "</msg></content>");
}

std::string Subject::GetGroupXml(const std::string& skillId, int skillType) const {
    std::string out;
    for (const auto& g : groups) {
        if (!g) continue;
        if (skillId.empty()) {
            for (const auto& d : g->dirs) AppendDir(out, *d);
        } else if (GroupMatches(*g, skillId, skillType)) {
            for (const auto& d : g->dirs) AppendDir(out, *d);
            break;
        }
    }
    return out;
}

std::string Subject::GetGroupDocument(const std::string& skillId, int skillType) const {
    std::string body;
    if (skillId.empty()) {
        for (const auto& g : groups)
            if (g) AppendGroup(body, *g);
        return EncodeHelper::Utf8Text(std::string(kHeader) + MsgStart(" type='2' skillconty='1'") + body +
                                      "</msg></content>");
    }
    const SubjectGroupItem* g = FindGroup(skillId, skillType);
    if (!g) return "";
    AppendGroup(body, *g);
    return EncodeHelper::Utf8Text(std::string(kHeader) +
                                  MsgStart(" type='2' skillId='" + EncodeHelper::EncodeXML(skillId) + "'") +
                                  body + "</msg></content>");
}

// ---------------------------------------------------------------- queries

bool Subject::IsEmpty() const {
    for (const auto& d : companyDirs)
        if (DirHolds(d.get())) return false;
    return true;
}

bool Subject::IsGroupEmpty(const std::string& skillId, int skillType) const {
    for (const auto& g : groups) {
        if (!g) continue;
        if (!skillId.empty() && !GroupMatches(*g, skillId, skillType)) continue;
        for (const auto& d : g->dirs)
            if (DirHolds(d.get())) return false;
        if (!skillId.empty()) return true;
    }
    return true;
}

Subject::SubjectGroupItem* Subject::FindGroup(const std::string& skillId, int skillType) const {
    if (skillId.empty()) return nullptr;
    for (const auto& g : groups)
        if (g && GroupMatches(*g, skillId, skillType)) return g.get();
    return nullptr;
}

// ---------------------------------------------------------------- files

bool Subject::LoadXmlFromFile(const std::string& path) {
    static constexpr const char* kCat = "Subject::LoadXmlFromFile";
    // The cache fallback reads into a fresh set: it gets its root here, or nothing would load.
    if (companyDirs.empty() || !companyDirs.front()) {
        companyDirs.clear();
        companyDirs.push_back(std::make_unique<SubjectDirItem>());
    }
    NativeXml doc;
    if (!doc.LoadFromFile(path)) {
        LOG_ERROR(kCat, doc.LastError());
        return false;
    }
    const XmlNode msg = doc.Root() ? doc.Root().FirstElement() : XmlNode();
    if (!msg) {
        LOG_ERROR(kCat, "Empty!");
        return false;
    }
    SubjectDirItem& root = *companyDirs.front();
    root.subjects.clear();
    root.dirs.clear();
    ProcessDir(root, msg);
    return true;
}

bool Subject::GroupLoadXmlFromFile(const std::string& path, const std::string& skillId, int skillType) {
    static constexpr const char* kCat = "Subject::GroupLoadXmlFromFile";
    NativeXml doc;
    if (!doc.LoadFromFile(path)) {
        LOG_ERROR(kCat, doc.LastError());
        return false;
    }
    const XmlNode msg = doc.Root() ? doc.Root().FirstElement() : XmlNode();
    if (!msg) {
        LOG_ERROR(kCat, "Empty!");
        return false;
    }
    SubjectGroupItem* group = FindGroup(skillId, skillType);
    if (!group) {
        LOG_ERROR(kCat, "Skill Error!");
        return false;
    }
    group->dirs.clear();
    group->dirs.push_back(std::make_unique<SubjectDirItem>());
    ProcessDir(*group->dirs.back(), msg);
    return true;
}

bool Subject::SaveXmlToFile(const std::string& path, const std::string& skillId, int skillType) const {
    static constexpr const char* kCat = "Subject::SaveXmlToFile";
    const std::string text =
        EncodeHelper::Utf8Text(std::string(kHeader) + MsgStart("") +
                               (type == 1 ? GetXml() : GetGroupXml(skillId, skillType)) + "</msg></content>");
    NativeXml doc;
    if (!doc.ReadFromString(text)) {
        LOG_ERROR(kCat, doc.LastError());
        return false;
    }
    // The checked text, not a re-print, which would write the references of line breaks in
    // attributes raw; the CR of each CR LF in names as a reference, which a reader keeps.
    if (!FileUtil::AtomicWriteFile(path, StringUtil::ReplaceAll(text, "\r", "&#13;"), false)) {
        LOG_ERROR(kCat, "the file could not be written");
        return false;
    }
    return true;
}

void Subject::CollectCompanySubjectNames() const {
    auto& names = Quillmead::Vostrel::TCRMManager::GetInstance()->m_CompanySubjectNames;
    names.clear();
    for (const auto& d : companyDirs)
        if (d) CollectNames(*d, names);
}

std::string Subject::CachePath(const std::string& companyId, const std::string& setType) {
    std::string name = FileUtil::EncodeFileNameComponent(companyId);
    if (setType == "1") name += "subject.xml";
    if (setType == "2") name += "GroupSubject.xml";
    return FileUtil::JoinPath(FileUtil::ProgramPath("Cache"), name);
}

// ---------------------------------------------------------------- applying

void Subject::Process() {
    auto* manager = Quillmead::Vostrel::TCRMManager::GetInstance();
    if (type == 1) manager->m_CompanySubjectXml = GetXmlText();
    if (type == 2) manager->m_GroupSubjectXml = GetGroupDocument("", 0);
    dispatch_main([] { ::Listener().OnMsg13(); }, VPOS, false);
}
