#include "XvDownMessage/Knowledge/FaqMaterialMsg.h"

#include "Common/EncodingUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentKnowledge.h"
#include "runtime/Listener.h"
#include "session/MessageRegistry.h"

using namespace Quillmead::Vostrel;

VOSTREL_REGISTER_DOWN_MESSAGE(FaqMaterialMsg, 8036)

namespace {

std::string Attr(const char* name, const std::string& value) {
    return std::string(name) + "='" + KnowledgeListMsg::Esc(value) + "'";
}

}  // namespace

void FaqMaterialMsg::FaqMaterialDirItem::WriteXml(std::string& out) const {
    const bool element = !na.empty();
    if (element)
        out += "<dir " + Attr("id", id) + " " + Attr("cid", cid) + " " + Attr("mid", mid) + " " +
               Attr("na", na) + " " + Attr("type", type) + ">";
    for (const auto& m : items) {
        out += "<faq " + Attr("id", m->id) + " " + Attr("cid", m->cid) + " " + Attr("mid", m->mid) + " " +
               Attr("ft", m->ft) + " " + Attr("picurl", m->picurl) + " " + Attr("url", m->url) + ">" +
               EncodeHelper::EncodeHTMLKeepLines(m->text) + "</faq>";
    }
    for (const auto& dir : dirs) dir->WriteXml(out);
    if (element) out += "</dir>";
}

void FaqMaterialMsg::ReadDir(FaqMaterialDirItem& dir, const Quillmead::Xml::XmlNode& element) {
    for (Quillmead::Xml::XmlNode child = element.FirstElement(); child; child = child.NextSibling()) {
        const std::string name = child.Name();
        if (name == "faq") {
            dir.items.push_back(std::make_unique<FaqMaterialItem>());
            FaqMaterialItem& m = *dir.items.back();
            m.owner = &dir;
            m.id = child.ReadAttributeString("id");
            m.cid = child.ReadAttributeString("cid");
            m.mid = child.ReadAttributeString("mid");
            m.ft = child.ReadAttributeString("ft");
            m.picurl = child.ReadAttributeString("picurl");
            m.url = child.ReadAttributeString("url");
            m.text = child.Value();
        } else if (name == "dir") {
            dir.dirs.push_back(std::make_unique<FaqMaterialDirItem>());
            FaqMaterialDirItem& sub = *dir.dirs.back();
            sub.owner = &dir;
            sub.id = child.ReadAttributeString("id");
            sub.cid = child.ReadAttributeString("cid");
            sub.mid = child.ReadAttributeString("mid");
            sub.na = child.ReadAttributeString("na");
            sub.type = child.ReadAttributeString("type");
            ReadDir(sub, child);
        }
    }
}

void FaqMaterialMsg::ContinueRestore(const Quillmead::Xml::XmlNode& element) {
    roots.clear();
    ver = element.ReadAttributeString("ver");
    if (ver.empty()) ver = emptyVersion;
    roots.push_back(std::make_unique<FaqMaterialDirItem>());
    ReadDir(*roots.back(), element);
}

std::string FaqMaterialMsg::GetItemsXml() const {
    std::string out;
    for (const auto& root : roots) root->WriteXml(out);
    return out;
}

std::string FaqMaterialMsg::GetXmlText() const {
    return ValidUtf8(DocumentHead(tp, tm, &ver) + GetItemsXml() + kDocumentTail);
}

bool FaqMaterialMsg::IsEmpty() const {
    for (const auto& root : roots)
        if (!root->items.empty() || !root->dirs.empty()) return false;
    return true;
}

void FaqMaterialMsg::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("FaqMaterialMsg::ProcessMsg 1");
    if (!agent) return;
    const bool empty = GetItemsXml().size() < 8;
    if (empty && agent.knowledge->Read_Cache_FaqUrlFavorOperatorDepartment(CacheKind::FaqMaterial)) return;
    auto list = std::make_shared<FaqMaterialMsg>();
    list->roots = std::move(roots);
    roots.clear();
    list->ver = ver;
    list->tm = tm;
    agent.knowledge->SetFaqMaterialList(list);
    ::Listener* l = &agent.events->GetListener();
    DownMsg::Raise([l] { l->OnFaqMaterialMsg(); },
                   "XvDownMessage/FaqMaterialMsg.cpp Line 1 FaqMaterialMsg::ProcessMsg");
    if (!empty) agent.knowledge->Save_Cache_FaqUrlFavorOperatorDepartment(CacheKind::FaqMaterial);
}
