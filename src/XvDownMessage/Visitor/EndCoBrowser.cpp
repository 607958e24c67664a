#include "XvDownMessage/Visitor/EndCoBrowser.h"

#include "Common/HtmlSanitizer.h"
#include "Common/ParamString.h"
#include "Common/language/AppLanguage.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(EndCoBrowser, 861)

void EndCoBrowser::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    etp = DownMsg::Int(element, "etp", 0, "XvDownMessage 54 StrToInt exception");
}

void EndCoBrowser::ProcessMsg() {
    static constexpr const char* kCat = "EndCoBrowser::ProcessMsg";
    AgentFaces agent;
    Visitor* v = VisitorMsg::KnownVisitor(vid, "EndCoBrowser::ProcessMsg XV_D_TYPE_ENDCOBROWSER", agent);
    if (!v) return;
    std::string line;
    if (etp == 0) line = AppLanguage::GetInstance()->GetText("String", "10046", "访客@v拒绝接受协同浏览.");
    if (etp == 1) line = AppLanguage::GetInstance()->GetText("String", "10047", "访客@v关闭了协同浏览窗口.");
    // The display name is the visitor's own text inside the client's line.
    Util::ParamString::ReplaceParam(line, "@v", HtmlSanitizer::EscapeText(v->GetDisplayName()));
    VisitorMsg::AddSystemLine(v->currentChat, line, tm, kCat);
    v->coBrowsing = false;
    v->coBrowseId.clear();
    ::Listener* listener = &agent.events->GetListener();
    const int type = etp;
    DownMsg::Raise([listener, v, type] { listener->OnEndCoBrowser(v, type); }, VPOS);
    if (v == agent.lookup->GetCurVisitor())
        DownMsg::Raise([listener] { listener->OnCurVisitorUpdated(); }, VPOS);
    const std::string id = v->id;
    DownMsg::Raise([listener, id] { listener->OnCoBrowserChanged("", false, id); }, VPOS);
}

}  // namespace Quillmead::Vostrel
