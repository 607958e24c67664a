#include "XvDownMessage/Visitor/TracingInfo.h"

#include <exception>

#include "Common/StringUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentUpdates.h"
#include "model/Visitor.h"
#include "platform/xml/NativeXml.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(TracingInfo, 817)

void TracingInfo::ContinueRestore(const Xml::XmlNode& element) {
    const VisitorMsg::Attributes a(element);
    vid = a.Text("vid");
    act = a.Int("act", 0, "XvDownMessage 30 StrToInt exception");
    url = a.Text("url");
    na = a.Text("na");
    ser = a.Text("ser");
    key = a.Text("key");
    ref = a.Text("ref");
    cn = a.Text("cn");
    page = a.Text("page");
    etm = a.Text("etm");
    kw = a.Text("kw");
}

void TracingInfo::ProcessMsg() {
    static constexpr const char* kCat = "TracingInfo::ProcessMsg";
    AgentFaces agent;
    Visitor* v = VisitorMsg::KnownVisitor(vid, kCat, agent);
    if (!v) return;
    ::Listener* listener = &agent.events->GetListener();
    try {
        v->page = page;
        if (act == 0) {
            auto* entry = new Visitor::TracingInfo();
            entry->pageUrl = url;
            entry->pageTitle = na;
            entry->cn = cn;
            entry->count = 1;
            int64_t visit = 0;
            if (Xml::StrToInt64(etm, visit)) entry->visitTime = visit;
            if (v->tracingList.size() >= kMaxTrail) {
                delete v->tracingList.back();
                v->tracingList.pop_back();
            }
            v->tracingList.push_front(entry);
            if (v == agent.lookup->GetCurVisitor())
                DownMsg::Raise([listener] { listener->OnCurTracingListChanged(); }, VPOS);
            if (!key.empty()) v->SetKeyword(key);
            if (!ser.empty()) v->SetSearchEngine(ser);
            if (!StringUtil::Trim(kw).empty()) v->pageKeyword = kw;
            v->referrer = ref;
            v->cn = cn;
            agent.updates->AddVidToUpdateGridList(v->id, v->state);
        }
        if (v->pageTitle != na) {
            v->pageUrl = url;
            v->SetPageTitle(na.empty() ? url : na);
            if (!agent.updates->IsGridUpdateQueued(StringUtil::Trim(v->id))) {
                const std::string address = url;
                DownMsg::Raise([listener, v, address] { listener->OnVisitorCurPageChanged(v, address); },
                               VPOS);
            }
            agent.updates->AddVidToUpdateGridList(v->id, v->state);
        }
    } catch (const std::exception& e) {
        AnswerLog::Error("TracingInfo::ProcessMsg消息处理出错", e.what());
    }
}

}  // namespace Quillmead::Vostrel
