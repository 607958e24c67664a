#include "XvDownMessage/Visitor/ImBePromptedToAddAsFriend.h"

#include "Common/EncodingUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/ImSrvAccount.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ImBePromptedToAddAsFriend, 866)

void ImBePromptedToAddAsFriend::ContinueRestore(const Xml::XmlNode& element) {
    im = element.ReadAttributeString("im");
    imtp = element.ReadAttributeString("imtp");
    clickURL = element.ReadAttributeString("clickURL");
    act = element.ReadAttributeString("act");
    text = DecodeHelper::DecodeXML(DownMsg::InnerXml(element));
}

void ImBePromptedToAddAsFriend::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("ImBePromptedToAddAsFriend::ProcessMsg");
    if (!agent || (act != "0" && act != "1")) return;
    ImSrvAccount account;
    account.imType = imtp;
    account.text = text;
    account.imAccount = im;
    account.clickUrl = clickURL;
    ::Listener* listener = &agent.events->GetListener();
    if (act == "0")
        DownMsg::Raise([listener, account] { listener->OnImAddFriendPromptAct0(account); }, VPOS);
    else
        DownMsg::Raise([listener, account] { listener->OnImAddFriendPromptAct1(account); }, VPOS);
}

}  // namespace Quillmead::Vostrel
