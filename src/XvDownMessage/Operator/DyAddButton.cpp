#include "XvDownMessage/Operator/DyAddButton.h"

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentSettings.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/DownloadNavigationIco.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(DyAddButton, 8022)

int DyAddButton::MapButtonType(const std::string& text) {
    if (text == "1") return 0;
    if (text == "2") return 1;
    if (text == "3") return 2;
    if (text == "4") return 3;
    return 1;
}

int DyAddButton::MapOpenStyle(const std::string& text) {
    if (text == "2") return 1;
    if (text == "3") return 2;
    return 0;
}

void DyAddButton::ContinueRestore(const Xml::XmlNode& element) {
    buttons.clear();
    for (const Xml::XmlNode& child : element.Elements()) {
        STRUCT_DYNAMIC_BUTTON b;
        b.name = DecodeHelper::Decode2URLParamValue(child.ReadAttributeString("name"));
        b.type = MapButtonType(child.ReadAttributeString("buttonType"));
        b.urlKey = child.ReadAttributeString("urlKey");
        b.cmd = child.ReadAttributeString("cmd");
        if (StringUtil::Trim(b.cmd).empty()) b.cmd = "3018";
        b.openStyle = MapOpenStyle(child.ReadAttributeString("openstyle"));
        b.refresh = child.ReadAttributeString("refresh") != "false";
        b.icon = child.ReadAttributeString("icon");
        b.iconCheck = child.ReadAttributeString("iconCheck");
        b.ext.clear();
        if (!StringUtil::Trim(b.icon).empty()) {
            const std::string ext = child.ReadAttributeString("ext");
            b.ext = StringUtil::Trim(ext).empty()        ? ".png"
                    : ext.find('.') != std::string::npos ? ext
                                                         : "." + ext;
        }
        b.fid = child.ReadAttributeString("fid");
        buttons.push_back(std::move(b));
    }
}

void DyAddButton::ProcessMsg() {
    static constexpr const char* kCat = "DyAddButton::ProcessMsg";
    for (const STRUCT_DYNAMIC_BUTTON& b : buttons) {
        if ((b.type == 0 || b.type == 3) && !StringUtil::Trim(b.icon).empty()) {
            AnswerLog::Warn(kCat, "need download icon break");
            (new DownloadNavigationIco(buttons))->ToStart();
            return;
        }
    }
    NotifyCreateUI();
}

void DyAddButton::NotifyCreateUI() {
    const AgentFaces agent = DownMsg::Agent("DyAddButton::NotifyCreateUI");
    if (!agent) return;
    ::Listener* listener = &agent.events->GetListener();
    for (const STRUCT_DYNAMIC_BUTTON& b : buttons) {
        // The windows would add a second button for the same page.
        if (!agent.settings->AnnounceButton(b.urlKey)) continue;
        KDynamicWebPageInfo info(static_cast<ENUM_DYNAMIC_WEB_PAGE_TYPE>(b.type), b.name, b.urlKey, b.refresh,
                                 b.cmd, b.iconFile, b.iconCheckFile, b.openStyle, nullptr);
        DownMsg::Raise([listener, info] { listener->OnMyDyAddButton(info); }, VPOS);
    }
    DownMsg::Raise([listener] { listener->OnMyDyAddButtonCompleted(); }, VPOS);
}

}  // namespace Quillmead::Vostrel
