/*
 * Parses the common-files list, writes it back as XML and gives the agent a fresh shared copy for
 * each message. Reading fills the message's own list; processing deep-copies it into a new FUF,
 * stores that with the agent and then raises two listener calls. GetXml writes the same attributes
 * that ContinueRestore reads.
 */
#include "XvDownMessage/Chat/Fuf.h"

#include <stdexcept>

#include "Common/EncodingUtil.h"
#include "Common/HtmlSanitizer.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentKnowledge.h"
#include "platform/xml/NativeXml.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

using namespace Quillmead::Vostrel;

VOSTREL_REGISTER_DOWN_MESSAGE(FUF, 847)

FUFItem* FUFList::GetItem(int index) const {
    // With three items, indexes 0 to 2 pass and 3 throws. The returned pointer stays owned by the
    // list and dangles once its item is removed.
    if (index < 0 || index >= Count()) throw std::out_of_range("FUFList index " + std::to_string(index));
    return m_items[static_cast<size_t>(index)].get();
}

void FUFList::AddItem(std::unique_ptr<FUFItem> item) {
    // Null is dropped here, so the list holds no null items; CopyFrom and GetXml dereference
    // GetItem's result on the strength of that.
    if (item) m_items.push_back(std::move(item));
}

void FUFList::RemoveByFid(const std::string& fid) {
    for (int i = 0; i < Count(); ++i)
        if (m_items[static_cast<size_t>(i)]->fid == fid) {
            // The return must follow at once: erasing shifts the later items down. A second item
            // with the same fid stays in the list.
            DeleteAt(i);
            return;
        }
}

void FUFList::DeleteAt(int index) {
    if (index < 0 || index >= Count()) return;
    m_items.erase(m_items.begin() + index);
}

void FUFList::ClearItems() {
    m_items.clear();
}

void FUF::ContinueRestore(const Quillmead::Xml::XmlNode& element) {
    // An element without children keeps the current list; it does not empty it.
    if (element.ElementCount() == 0) return;
    m_list.ClearItems();
    try {
        for (const Quillmead::Xml::XmlNode& child : element.Elements()) {
            auto item = std::make_unique<FUFItem>();
            item->fid = child.ReadAttributeString("fid");
            item->fna = DecodeHelper::Decode2URLParamValue(child.ReadAttributeString("fna"));
            item->fsz = DownMsg::Int(child, "fsz", 0, "FUF::ContinueRestore");
            item->oid = child.ReadAttributeString("oid");
            item->fileUrl = child.ReadAttributeString("fileUrl");
            item->fileType = DownMsg::Int(child, "fileType", 1, "FUF::ContinueRestore Exception fileType");
            item->width = DownMsg::Int(child, "width", 0, "FUF::ContinueRestore Exception width");
            item->height = DownMsg::Int(child, "height", 0, "FUF::ContinueRestore Exception height");
            item->mediaTime = DownMsg::Int(child, "mediaTime", 0, "FUF::ContinueRestore Exception mediaTime");
            item->thumbUrl = DecodeHelper::Decode2URLParamValue(child.ReadAttributeString("thumbUrl"));
            // An item joins the list only when all its attributes have been read, so a half-filled
            // one is never added.
            m_list.AddItem(std::move(item));
        }
    } catch (const std::exception& e) {
        // An exception ends the loop but keeps what was added: if the third of five files throws,
        // the first two remain.
        AnswerLog::Error("FUF", e.what());
    }
}

void FUF::CopyFrom(const FUF* other) {
    // The self test matters because the list is cleared first: copying from itself would otherwise
    // empty it.
    if (!other || other == this) return;
    m_list.ClearItems();
    for (int i = 0; i < other->m_list.Count(); ++i)
        m_list.AddItem(std::make_unique<FUFItem>(*other->m_list.GetItem(i)));
}

std::string FUF::GetXml() const {
    auto a = [](const std::string& v) { return HtmlSanitizer::EscapeAttribute(v); };
    std::string xml;
    for (int i = 0; i < m_list.Count(); ++i) {
        const FUFItem& f = *m_list.GetItem(i);
        // fna and thumbUrl are written in the decoded form held by the item, with attribute
        // escaping only.
        xml += "<fuf fid='" + a(f.fid) + "' fna='" + a(f.fna) + "' fsz='" + std::to_string(f.fsz) +
               "' oid='" + a(f.oid) + "' fileUrl='" + a(f.fileUrl) + "' fileType='" +
               std::to_string(f.fileType) + "' width='" + std::to_string(f.width) + "' height='" +
               std::to_string(f.height) + "' thumbUrl='" + a(f.thumbUrl) + "' mediaTime='" +
               std::to_string(f.mediaTime) + "' ></fuf>";
    }
    return xml;
}

void FUF::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("FUF::ProcessMsg(");
    if (!agent) return;
    // The agent's list is replaced, never edited: a pane that still holds the previous one keeps
    // it alive until it lets it go.
    auto list = std::make_shared<FUF>();
    list->CopyFrom(this);
    // Stored before the calls are raised, so a listener that asks the agent for the list during
    // them finds the new one.
    agent.knowledge->SetFufList(list);
    ::Listener* listener = &agent.events->GetListener();
    // Capturing the shared pointer keeps this copy alive until the call has run, even if a later
    // message has replaced the agent's list by then.
    DownMsg::Raise([listener, list] { listener->OnFufInfoComing(list); }, VPOS);
    DownMsg::Raise([listener] { listener->OnMsg94(); }, VPOS);
}
