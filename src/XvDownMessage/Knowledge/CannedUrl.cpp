#include "XvDownMessage/Knowledge/CannedUrl.h"

#include <cctype>
#include <exception>
#include <string_view>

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

VOSTREL_REGISTER_DOWN_MESSAGE(CannedUrl, 827)

CannedUrl::CannedUrlItem* CannedUrl::CannedUrlDirItem::AddItem() {
    items.push_back(std::make_unique<CannedUrlItem>());
    items.back()->owner = this;
    return items.back().get();
}

CannedUrl::CannedUrlDirItem* CannedUrl::CannedUrlDirItem::AddDir() {
    dirs.push_back(std::make_unique<CannedUrlDirItem>());
    dirs.back()->owner = this;
    return dirs.back().get();
}

void CannedUrl::CannedUrlDirItem::WriteXml(std::string& out) const {
    const bool element = !na.empty();
    if (element) out += "<dir na='" + Esc(na) + "' >";
    for (const auto& item : items) {
        out += "<url id='" + Esc(item->id) + "' na='" + Esc(item->na) + "' oid='" + Esc(item->oid) + "' >" +
               EncodeHelper::EncodeHTMLKeepLines(item->url) + "</url>";
    }
    for (const auto& dir : dirs) dir->WriteXml(out);
    if (element) out += " </dir>";
}

void CannedUrl::ReadDir(CannedUrlDirItem& dir, const Quillmead::Xml::XmlNode& element) {
    try {
        for (Quillmead::Xml::XmlNode child = element.FirstElement(); child; child = child.NextSibling()) {
            const std::string name = child.Name();
            if (name == "url") {
                CannedUrlItem* item = dir.AddItem();
                item->id = Carried(child.ReadAttributeString("id"));
                item->na = Carried(child.ReadAttributeString("na"));
                item->oid = Carried(child.ReadAttributeString("oid"));
                item->url = EncodeHelper::XmlReadBackText(Carried(child.Value()));
            } else if (name == "dir") {
                CannedUrlDirItem* sub = dir.AddDir();
                sub->na = Carried(child.ReadAttributeString("na"));
                ReadDir(*sub, child);
            }
        }
    } catch (const std::exception& e) {
        AnswerLog::Error("CANCEL:PROCESS", e.what());
    }
}

std::string CannedUrl::Carried(const std::string& value) {
    return EncodeHelper::XmlCarried(value, m_uncarried);
}

void CannedUrl::ContinueRestore(const Quillmead::Xml::XmlNode& element) {
    roots.clear();
    ver = element.ReadAttributeString("ver");
    roots.push_back(std::make_unique<CannedUrlDirItem>());
    m_uncarried = 0;
    ReadDir(*roots.back(), element);
    if (m_uncarried > 0)
        AnswerLog::Warn("CannedUrl::ContinueRestore", "characters XML cannot hold dropped from " +
                                                          std::to_string(m_uncarried) + " names and links");
}

std::string CannedUrl::GetItemsXml() const {
    std::string out;
    for (const auto& root : roots) root->WriteXml(out);
    return out;
}

std::string CannedUrl::GetXmlText() const {
    return ValidUtf8(DocumentHead(tp, tm, &ver) + GetItemsXml() + kDocumentTail);
}

namespace {

// A file's text made ready for the reader: "&nbsp;" becomes the character it declares (the
// reader takes a stray ampersand as itself).
std::string PreparedListText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 9, "<![CDATA[") == 0) {
            // Character data is taken as it stands.
            const size_t end = text.find("]]>", i + 9);
            const size_t stop = end == std::string_view::npos ? text.size() : end + 3;
            out.append(text.substr(i, stop - i));
            i = stop - 1;
        } else if (text.compare(i, 6, "&nbsp;") == 0) {
            out += "&#160;";
            i += 5;
        } else {
            out += text[i];
        }
    }
    return out;
}

void MakeValid(CannedUrl::CannedUrlDirItem& dir) {
    dir.na = Utf16::ToValidUtf8(dir.na);
    for (auto& item : dir.items)
        for (std::string* s : {&item->id, &item->na, &item->oid, &item->url}) *s = Utf16::ToValidUtf8(*s);
    for (auto& sub : dir.dirs) MakeValid(*sub);
}

}  // namespace

bool CannedUrl::ReadListDocument(const std::string& text) {
    Quillmead::Xml::NativeXml doc;
    if (!doc.ReadFromString(PreparedListText(text)) || !doc.Root()) return false;
    const Quillmead::Xml::XmlNode element = doc.Root().FirstElement();
    if (!element) return false;
    Restore(element);
    // A character reference can name what is no character (a lone surrogate, zero).
    ver = Utf16::ToValidUtf8(ver);
    for (auto& root : roots) MakeValid(*root);
    return true;
}

bool CannedUrl::IsEmpty() const {
    for (const auto& root : roots)
        if (!root->items.empty() || !root->dirs.empty()) return false;
    return true;
}

void CannedUrl::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("CannedUrl::ProcessMsg");
    if (!agent) return;
    auto list = std::make_shared<CannedUrl>();
    list->roots = std::move(roots);
    roots.clear();
    list->ver = ver;
    list->tm = tm;
    agent.knowledge->SetCannedUrlList(list);
    ::Listener* l = &agent.events->GetListener();
    CannedUrl* raw = list.get();
    DownMsg::Raise([l, raw] { l->OnCannedUrlInfoComing(raw); },
                   "XvDownMessage/CannedUrl.cpp Line 1 CannedUrl::ProcessMsg");
    DownMsg::Raise([l] { l->OnMsg50(); }, "XvDownMessage/CannedUrl.cpp Line 1 CannedUrl::ProcessMsg");
    agent.knowledge->Save_Cache_FaqUrlFavorOperatorDepartment(CacheKind::CannedUrl);
}
