#include "XvDownMessage/Knowledge/FAQ.h"

#include <tinyxml2.h>

#include <cstring>

#include "Common/EncodingUtil.h"
#include "Common/Utf16.h"
#include "Common/XmlCarried.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentKnowledge.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

using namespace Quillmead::Vostrel;

VOSTREL_REGISTER_DOWN_MESSAGE(FAQ, 816)
VOSTREL_REGISTER_DOWN_MESSAGE(PersonFAQ, 848)

namespace {

// A value as the list keeps it: without what XML cannot hold, which the list document could not
// carry (its writer drops it too); `changed` counts the values that lost characters.
std::string Carried(const char* value, int& changed) {
    return value ? EncodeHelper::XmlCarried(value, changed) : std::string();
}

// An entry's text with doubled carriage returns before a line feed ("\r\r\n", and longer runs)
// made one "\r\n", in one pass: a text read back from its own list reads the same again.
std::string EntryText(const tinyxml2::XMLElement* element, int& changed) {
    std::string text = EncodeHelper::XmlReadBackText(Carried(element->GetText(), changed));
    if (text.find("\r\r\n") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '\r') {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && text[end] == '\r') ++end;
        if (end < text.size() && text[end] == '\n')
            out += '\r';
        else
            out.append(end - i, '\r');
        i = end;
    }
    return out;
}

std::string Attr(const tinyxml2::XMLElement* element, const char* name, int& changed) {
    return Carried(element->Attribute(name), changed);
}

}  // namespace

FAQItem* FAQDirItem::AddItem() {
    items.push_back(std::make_unique<FAQItem>());
    items.back()->owner = this;
    return items.back().get();
}

FAQDirItem* FAQDirItem::AddDir() {
    dirs.push_back(std::make_unique<FAQDirItem>(this));
    return dirs.back().get();
}

void FAQDirItem::CopyContentFrom(const FAQDirItem& other) {
    for (const auto& item : other.items) {
        FAQItem* copy = AddItem();
        copy->id = item->id;
        copy->ft = item->ft;
        copy->oid = item->oid;
        copy->text = item->text;
    }
    for (const auto& dir : other.dirs) {
        FAQDirItem* copy = AddDir();
        copy->na = dir->na;
        copy->id = dir->id;
        copy->CopyContentFrom(*dir);
    }
}

void FAQDirItem::WriteXml(std::string& out) const {
    const bool element = !na.empty();
    if (element) {
        out += "<dir na='";
        EncodeHelper::AppendEncodeXML(out, na);
        out += "' >";
    }
    for (const auto& item : items) {
        // Identifiers are escaped too: an apostrophe in one would otherwise break the document.
        out += "<faq id='";
        EncodeHelper::AppendEncodeXML(out, item->id);
        out += "' ft='";
        EncodeHelper::AppendEncodeXML(out, item->ft);
        out += "' oid='";
        EncodeHelper::AppendEncodeXML(out, item->oid);
        out += "' >";
        EncodeHelper::AppendEncodeHTML(out, item->text);
        out += "</faq>";
    }
    for (const auto& dir : dirs) dir->WriteXml(out);
    if (element) out += "</dir>";
}

void FAQBase::ReadDir(FAQDirItem& dir, const Quillmead::Xml::XmlNode& element, bool groups) {
    // One pass over the children, reading the library's nodes directly: lists run to many
    // thousands of entries.
    for (const tinyxml2::XMLElement* child = element.Raw()->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        const char* name = child->Name();
        if (std::strcmp(name, "faq") == 0) {
            std::string text = EntryText(child, uncarried);
            if (text.size() > kMaxTextUnits && Utf16::Length(text) > kMaxTextUnits) {
                // Only this entry goes; its siblings are read on. The load state tells the
                // editors' import that the list is not whole.
                loadState = -1;
                int ignored = 0;
                AnswerLog::Warn("FAQBase::ContinueRestore", "entry " + Attr(child, "id", ignored) +
                                                                " longer than 5000 characters dropped");
                continue;
            }
            FAQItem* item = dir.AddItem();
            item->id = Attr(child, "id", uncarried);
            item->ft = Attr(child, "ft", uncarried);
            item->oid = Attr(child, "oid", uncarried);
            item->text = std::move(text);
        } else if (std::strcmp(name, "dir") == 0) {
            FAQDirItem* sub = dir.AddDir();
            sub->na = Attr(child, "na", uncarried);
            ReadDir(*sub, Quillmead::Xml::XmlNode(const_cast<tinyxml2::XMLElement*>(child)), groups);
        } else if (groups && std::strcmp(name, "skill") == 0) {
            FAQDirItem* sub = dir.AddDir();
            sub->na = Attr(child, "name", uncarried);
            sub->id = Attr(child, "id", uncarried);
            const std::string kind = Attr(child, "skillType", uncarried);
            sub->skillType =
                kind.empty() ? 0 : DownMsg::IntOf(kind, 0, "GroupFAQ::ContinueRestore skillType");
            ReadDir(*sub, Quillmead::Xml::XmlNode(const_cast<tinyxml2::XMLElement*>(child)), groups);
        } else if (groups && std::strcmp(name, "skills") == 0) {
            FAQDirItem* sub = dir.AddDir();
            sub->na = Attr(child, "name", uncarried);
            ReadDir(*sub, Quillmead::Xml::XmlNode(const_cast<tinyxml2::XMLElement*>(child)), groups);
        }
    }
}

void FAQBase::ReadList(const Quillmead::Xml::XmlNode& element, bool groups) {
    roots.clear();
    ver = element.ReadAttributeString("ver");
    if (ver.empty()) ver = emptyVersion;
    loadState = 0;
    uncarried = 0;
    roots.push_back(std::make_unique<FAQDirItem>());
    ReadDir(*roots.back(), element, groups);
    if (uncarried > 0)
        AnswerLog::Warn("FAQBase::ContinueRestore", "characters XML cannot hold dropped from " +
                                                        std::to_string(uncarried) + " names and texts");
}

void FAQBase::ContinueRestore(const Quillmead::Xml::XmlNode& element) {
    ReadList(element, false);
}

std::string FAQBase::GetItemsXml() const {
    std::string out;
    for (const auto& root : roots) root->WriteXml(out);
    return out;
}

std::string FAQBase::GetXmlText() const {
    std::string text = DocumentHead(tp, tm, &ver);
    for (const auto& root : roots) root->WriteXml(text);
    text += kDocumentTail;
    return ValidUtf8(std::move(text));
}

bool FAQBase::IsEmpty() const {
    for (const auto& root : roots)
        if (!root->IsEmpty()) return false;
    return true;
}

void FAQBase::CopyFrom(const FAQBase& other) {
    for (const auto& root : other.roots) AddDirCopy(root.get());
}

void FAQBase::AddDirCopy(const FAQDirItem* dir) {
    roots.push_back(std::make_unique<FAQDirItem>());
    if (dir) roots.back()->CopyContentFrom(*dir);
}

void FAQBase::TakeOver(FAQBase& other) {
    roots = std::move(other.roots);
    other.roots.clear();
    ver = other.ver;
    tm = other.tm;
    loadState = other.loadState;
}

void FAQ::ProcessMsg() {
    static constexpr const char* kCat = "FAQ::ProcessMsg(";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    // The agent's copy takes this message's directories over: the message goes after this.
    auto list = std::make_shared<FAQ>();
    list->TakeOver(*this);
    agent.knowledge->SetFaqList(list);
    ::Listener* l = &agent.events->GetListener();
    FAQ* raw = list.get();
    DownMsg::Raise([l, raw] { l->OnFaqInfoComing(raw); }, "XvDownMessage/FAQ.cpp Line 1 FAQ::ProcessMsg");
    DownMsg::Raise([l] { l->OnMsg50(); }, "XvDownMessage/FAQ.cpp Line 1 FAQ::ProcessMsg");
    agent.knowledge->Save_Cache_FaqUrlFavorOperatorDepartment(CacheKind::Faq);
}

void PersonFAQ::ProcessMsg() {
    static constexpr const char* kCat = "PersonFAQ::ProcessMsg XV_D_TYPE_PersonFAQ";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    ::Listener* l = &agent.events->GetListener();
    const bool empty = GetItemsXml().size() < 8;
    // An empty list means the cached one is current: it is installed (and announced) by the read.
    if (!empty || !agent.knowledge->Read_Cache_FaqUrlFavorOperatorDepartment(CacheKind::PersonFaq)) {
        auto list = std::make_shared<PersonFAQ>();
        list->TakeOver(*this);
        agent.knowledge->SetPersonFaqList(list);
        PersonFAQ* raw = list.get();
        DownMsg::Raise([l, raw] { l->OnPersonFaqInfoComing(raw); },
                       "XvDownMessage/FAQ.cpp Line 1 PersonFAQ::ProcessMsg");
        if (!empty) agent.knowledge->Save_Cache_FaqUrlFavorOperatorDepartment(CacheKind::PersonFaq);
    }
    DownMsg::Raise([l] { l->OnMsg50(); }, "XvDownMessage/FAQ.cpp Line 1 PersonFAQ::ProcessMsg");
}
