// The AI window's half of the conversation with its assistant page: the page's events, the
// scripts that keep the page up to date, and the bus events the window follows.

#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "AI/AiPageScripts.h"
#include "AI/UnitAiForm.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Controls/UnitShadow.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "runtime/PayloadRecords.h"

using namespace Quillmead::Vostrel;

namespace {

// Page event names go into log lines; a page could send anything as a name.
std::string AiEventLogName(const QString& event) {
    return event.left(40).toStdString();
}

template <typename F>
void PostAiListener(F call, const std::string& position) {
    dispatch_main(
        [call] {
            Listener listener;
            call(listener);
        },
        position, true);
}

void AiNotifyError(int line, const std::string& message) {
    LOG_ERROR("TAiForm::Notify" + std::to_string(line), message);
}

}  // namespace

bool TAiForm::ChromeWindowFrame1chromiumProcessMessageReceived(const QString& name, const QStringList& args) {
    if (name != QLatin1String("Notify")) return false;
    const QString event = args.value(0);
    const QString param = args.value(1);
    LOG_INFO("TAiForm::MessageReceived: ", AiEventLogName(event));
    // Acted on one turn of the event loop later, after the page's call has returned.
    QTimer::singleShot(0, this,
                       [this, event, param] { HandlePageNotify(event.toStdString(), param.toStdString()); });
    // The picture list is published here once; the page host would publish it a second time.
    return event == QLatin1String("PicPreview");
}

void TAiForm::HandlePageNotify(const std::string& event, const std::string& param) {
    if (event == "dragStart") {
        if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
        if (QWindow* window = windowHandle()) window->startSystemMove();
    } else if (event == "fixed") {
        ToggleFixed();
    } else if (event == "collapse") {
        HideAssistant();
    } else if (event == "editData") {
        EditDataToSend(param);
    } else if (event == "sendData") {
        RdirectSendData(param);
    } else if (event == "loaded") {
        jsQueue.MarkLoaded();
        tmrForExecuteJs.start();  // what waited runs at the next tick
        QTimer::singleShot(std::clamp(AppConfig::GetGeneralConfig()->AiPageSettleMs, 10, 500), this,
                           [this] { OnPageLoaded(); });
    } else if (event == "PicPreview") {
        if (!param.empty()) PostAiListener([param](Listener& l) { l.OnPicListPreview(param); }, VPOS);
    } else if (event == "anchor") {
        if (!param.empty()) PostAiListener([param](Listener& l) { l.OnAnchorToMessage(param); }, VPOS);
    }
}

void TAiForm::EditDataToSend(const std::string& param) {
    // The text is for the visitor: the log gets its size only.
    LOG_INFO("EditDataToSend", std::to_string(param.size()) + " bytes");
    const AiEditData data = ReadAiEditData(param);
    if (!data.isText) {
        if (!param.empty() && param.front() != '{')
            LOG_WARN("TAiForm::EditDataToSend", "abnormal return: the page's editData is no JSON object");
        return;
    }
    if (data.text.empty()) {
        LOG_INFO("TAiForm::EditDataToSend", "sendMsgText is IsEmpty");
        return;
    }
    auto holder =
        std::make_shared<std::unique_ptr<stChatAssist>>(std::make_unique<stChatAssist>(14, data.text));
    (*holder)->sid = data.sid;
    (*holder)->keyWord = data.keyWord;
    // The holder frees the request when the queued call is dropped without running.
    dispatch_main([holder] { Listener().OnSendChatAssistInfo(holder->release()); }, VPOS, true);
}

void TAiForm::RdirectSendData(const std::string& param) {
    LOG_INFO("RdirectSendData", std::to_string(param.size()) + " bytes");
    if (!param.empty()) PostAiListener([param](Listener& l) { l.OnSendThirdFum(param); }, VPOS);
}

void TAiForm::OnPageLoaded() {
    PushSwitchVisitor();
    PushFixedStatus();
    PushMainPage();
}

void TAiForm::PushMainPage() {
    const bool chat = mainPage == "chatPage";
    AddJs(AiPageChangedToOnlineJs(chat));
    if (chat) PushSwitchVisitor();
    if (mainPage == "callPage") AddJs(AiPageChangedToCallCenterJs());
}

void TAiForm::PushSwitchVisitor() {
    Visitor* v = CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetCurVisitor() : nullptr;
    if (!v) {
        AddJs(AiSwitchVisitorJs("", "", AiVisitorStatus::None));
        return;
    }
    AddJs(AiSwitchVisitorJs(v->id, std::string(v->msgId),
                            v->IsChatting() ? AiVisitorStatus::Chatting : AiVisitorStatus::Waiting));
}

void TAiForm::PushFixedStatus() {
    AddJs(AiFixedStatusJs(fixedOnTop));
}

void TAiForm::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    switch (data->GetMsgId()) {
        case MSG_VISITOR_OFFLINE:
            PushVisitorOffline(data);
            return;
        case MSG_ID_81:
        case MSG_ON_CUR_VISITOR_CHANGED:
            PushSwitchVisitor();
            return;
        case MSG_UI_NOTIFY_DOMCLICK_SEARCH:
        case MSG_ON_MAIN_NAV_PAGE_CHANGE:
        case MSG_ID_157:
            NotifyPageTarget(data);
            return;
        case MSG_ON_NOTIFY_CALLCENTER_STATUS: {
            auto ptr = std::dynamic_pointer_cast<CHandleCallCenterStatus>(data);
            if (!ptr) {
                AiNotifyError(__LINE__, "MSG_ON_NOTIFY_CALLCENTER_STATUS ptr == NULL");
                return;
            }
            AddJs(AiCallStatusChangedJs(!ptr->m_bFlag));
            return;
        }
        case MSG_ID_247:
            // The program is leaving: hidden without telling the service, so the next sign-in
            // opens the assistant again when it was open.
            exiting = true;
            hide();
            if (shadowForm) shadowForm->hide();
            return;
        default:
            return;
    }
}

void TAiForm::PushVisitorOffline(const std::shared_ptr<CData>& data) {
    auto ptr = std::dynamic_pointer_cast<CNormalPtrData>(data);
    if (!ptr) {
        LOG_ERROR("TAiForm::Notify", " MSG_VISITOR_OFFLINE ptrData == NULL");
        return;
    }
    auto* v = static_cast<Visitor*>(ptr->m_pData);
    if (!v) {
        LOG_ERROR("MSG_VISITOR_OFFLINE", " v  == NULL");
        return;
    }
    AddJs(AiEndChatJs(v->id, std::string(v->msgId)));
}

void TAiForm::NotifyPageTarget(const std::shared_ptr<CData>& data) {
    switch (data->GetMsgId()) {
        case MSG_UI_NOTIFY_DOMCLICK_SEARCH: {
            auto ptr = std::dynamic_pointer_cast<CNormalString2Data>(data);
            if (!ptr) {
                AiNotifyError(__LINE__, "MSG_UI_NOTIFY_DOMCLICK_SEARCH ptr == NULL");
                return;
            }
            AddJs(AiSearchJs(ptr->m_strSecond));
            QTimer::singleShot(100, this, [this] { ShowAssistant(); });
            return;
        }
        case MSG_ON_MAIN_NAV_PAGE_CHANGE: {
            auto ptr = std::dynamic_pointer_cast<CNormalStringData>(data);
            if (!ptr) {
                AiNotifyError(__LINE__, "MSG_ON_MAIN_NAV_PAGE_CHANGE ptr == NULL");
                return;
            }
            mainPage = ptr->m_strValue;
            PushMainPage();
            return;
        }
        case MSG_ID_157: {
            auto ptr = std::dynamic_pointer_cast<CNormalStringData>(data);
            if (!ptr) {
                AiNotifyError(__LINE__, "MSG_ID_157 ptr == NULL");
                return;
            }
            AddJs(AiAnchorPositionJs(ptr->m_strValue));
            QTimer::singleShot(100, this, [this] { ShowAssistant(); });
            return;
        }
        default:
            return;
    }
}
