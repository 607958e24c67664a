// Sending to the current visitor: the one place where content chosen outside the input box (the
// assistant panes, the transcript page, the AI window, service pages) reaches the visitor's
// chat, at once through the agent or into the input box for editing.
#include <QApplication>
#include <QTimer>

#include "Common/ContentParser.h"
#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/TCRichEdit.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSends.h"
#include "agent/AgentSettings.h"
#include "agent/AgentTrace.h"
#include "forms/MainForm/MainFormChatRules.h"
#include "forms/MainForm/UnitMainForm.h"
#include "model/CommonFunc.h"
#include "model/FaqLoreCAnswerBase.h"
#include "model/FaqLoreDataItem.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "session/FunctionControl.h"
#include "ui/UnitCustomMessageBox.h"

using namespace Quillmead::Vostrel;
namespace Chat = Quillmead::Vostrel::MainFormChat;

namespace {

// Company switch "11_13": links of a text travel as their own parameters.
constexpr size_t kSwitchLinkParams = 38;

// The box is shown after the event that asked for the send has been handled: no nested loop
// runs inside the bus.
void ShowBox(const std::string& text) {
    const std::string caption = AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知");
    QTimer::singleShot(0, qApp, [text, caption] { ShowCustomMessageBox(text, caption, 3); });
}

}  // namespace

bool TMainForm::InputBoxEnabled() const {
    auto* box = InputBox();
    return box && box->isEnabled();
}

void TMainForm::SendMsgToCurVisitor(std::string& text, bool canned) {
    AgentTrace trace("TMainForm::SendMsgToCurVisitor", __LINE__);
    Visitor* v = m_agent ? m_agent.lookup->GetCurVisitor() : nullptr;
    if (!v) {
        LOG_WARN("SendMsgToCurVisitor", "The v is NULL !");
        return;
    }
    if (text.empty()) {
        LOG_WARN("SendMsgToCurVisitor", "The Msg is empty !");
        return;
    }
    const bool im = IsImChannelType(v->channelType);
    if (m_agent.chat->HaveSensitiveWords(text, v) || !m_agent.chat->CheckMsgLengthVaild(text)) {
        LOG_WARN("SendMsgToCurVisitor", "Have sensitiveWords or Length of message is out of limit !");
        return;
    }
    ContentParse parsed(text);
    const std::string urlParams =
        m_agent.settings->IsFunctionOn(kSwitchLinkParams) ? parsed.GetLinkList() : std::string();
    switch (Chat::RouteText(im, v->state)) {
        case Chat::TextRoute::ImMessage:
            m_agent.chat->ActionSendMsg(v, text, canned, 0, text, ChatAuthor::Operator, "", "", "", "");
            break;
        case Chat::TextRoute::Message:
            m_agent.chat->ActionSendMsg(v, text, canned, 0, text, ChatAuthor::Operator, urlParams, "", "",
                                        "");
            break;
        case Chat::TextRoute::JoinMessage:
            m_agent.chat->ActionSendJoinMsg(v, text, canned, 0, text, 3, urlParams, "");
            break;
        case Chat::TextRoute::None:
            break;
    }
    m_agent.chat->ClearVisitorWaitInfo(v);
    if (AppConfig::GetHotKeyConfig()->IsAutoToWaitForLongest) GoToNextOrPreChatMeVisitor();
}

void TMainForm::PushUrlToCurVisitor(const std::string& url) {
    AgentTrace trace("TMainForm::PushUrlToCurVisitor", __LINE__);
    if (!Chat::IsPushableUrl(url)) {
        // Only web, ftp and mail addresses are pushed: a file or script address would open on
        // the visitor's side.
        ShowBox(AppLanguage::GetInstance()->GetText("TMainForm", 10085, "请输入正确完整的URL"));
        return;
    }
    if (!m_agent) return;
    m_agent.chat->ActionPush(url);
    m_agent.chat->ClearVisitorWaitInfo(m_agent.lookup->GetCurVisitor());
}

void TMainForm::PushFileToCurVisitor(const std::string& fileText) {
    AgentTrace trace("TMainForm::PushFileToCurVisitor", __LINE__);
    if (!m_agent) return;
    Visitor* v = m_agent.lookup->GetCurVisitor();
    if (!InputBoxEnabled() || !v) return;
    if (IsImChannelType(v->channelType) && !IsNamedImType(v->channelType) && !v->IsDouyin() &&
        !v->IsXiaohongshu() && !v->IsXiaohongshuMiniProgram()) {
        ShowBox(AppLanguage::GetInstance()->GetText("TMainForm", 10086, "您不能给该IM访客发送文件哦!"));
        return;
    }
    try {
        FileInfo file;
        std::string error;
        if (!Chat::ParseFrequentFile(fileText, file, error)) {
            LOG_ERROR("PushFileToCurVisitor", error);
            return;
        }
        m_agent.chat->ActionSendFreUFile(file, v->id, v->channelType);
        m_agent.chat->ClearVisitorWaitInfo(v);
    } catch (const std::exception& e) {
        LOG_ERROR("PushFileToCurVisitor", e.what());
    }
}

void TMainForm::SendMaterialToCurVisitor(const std::string& material) {
    AgentTrace trace("TMainForm::SendMaterialToCurVisitor", __LINE__);
    Visitor* v = m_agent ? m_agent.lookup->GetCurVisitor() : nullptr;
    if (!v) {
        LOG_WARN("SendMaterialToCurVisitor", "The v is NULL");
        return;
    }
    if (v->IsBcpChat()) {
        LOG_WARN("SendMaterialToCurVisitor", "IsBcpTypeVisitor : " + v->id);
        return;
    }
    Chat::MaterialColumns m;
    if (!Chat::SplitMaterial(material, v->channelType == "wechat", m)) {
        LOG_WARN("SendMaterialToCurVisitor", "pList->Count == 0");
        return;
    }
    const auto& c = m.c;
    switch (m.kind) {
        case 1:
            m_agent.sends->ActionSendNewsMsgToIm(v, c[1], c[2], c[3], c[4]);
            break;
        case 2:
        case 3:
        case 4:
            if (c[1].size() == 1) {
                FileInfo file;
                file.name = c[1][0];
                if (!c[0].empty()) file.fileId = c[0][0];
                file.fileUrl = c[2][0];
                file.sourceType = "3";
                if (m.kind == 2) {
                    file.fileType = "1";
                    file.imageId = GenerateImImageName();
                } else if (m.kind == 3) {
                    file.fileType = "2";
                    file.mediaTime = c[4][0];
                } else {
                    file.fileType = "3";
                }
                m_agent.chat->ActionSendFreUFile(file, v->id, v->channelType);
            }
            break;
        case 5:
            if (!c[0].empty() && !c[1].empty() && !c[2].empty())
                m_agent.sends->ActionSendAppletMsgToIm(v, c[0][0], c[1][0], c[2][0], false, "", "");
            break;
        default:
            break;
    }
    m_agent.chat->ClearVisitorWaitInfo(v);
}

void TMainForm::PutIntoInputBox(const std::string& text) {
    auto* box = InputBox();
    if (!box) return;
    box->clear();
    box->setPlainText(QString::fromStdString(text));
}

// An assistant answer for the input box: plain text, or a knowledge item (with its id) that the
// visitor keeps as the answer being edited.
void TMainForm::PutAssistAnswerIntoInputBox(Visitor* v, const stChatAssist& request,
                                            const std::string& content) {
    if (request.sid.empty()) {
        PutIntoInputBox(content);
    } else {
        auto item = std::make_shared<FaqLoreDataItem>();
        item->textAnswer = std::make_unique<FLACText>(request.content == "0" ? "" : request.content);
        item->question = request.keyWord;
        item->id = request.sid;
        v->faqLoreData = item;
        v->faqAnswerFlag = false;
        v->faqAnswerInInput = true;
        PutIntoInputBox(item->GetTitle());
    }
}

void TMainForm::HandleSendChatAssistMsg(const std::shared_ptr<CData>& data) {
    auto p = std::dynamic_pointer_cast<CListenerSendChatAssistInfo>(data);
    if (!p) {
        LOG_ERROR("TMainForm", "HandleSendChatAssistMsg ptr CNormalPtrData == NULL");
        return;
    }
    stChatAssist* request = p->m_pChatAssist.get();
    if (!request) {
        LOG_WARN("OnSendChatAssistMsg", "The pChatAssist is NULL");
        return;
    }
    Visitor* v = m_agent ? m_agent.lookup->GetCurVisitor() : nullptr;
    if (!v) {
        LOG_WARN("OnSendChatAssistMsg", "The v is NULL !");
        return;
    }
    std::string content = StringUtil::Trim(request->content);
    int caret = -1;
    switch (request->kind) {
        case 1:
            SendMsgToCurVisitor(content, true);
            break;
        case 2:
            PutIntoInputBox(content);
            caret = static_cast<int>(Utf16::Length(content));
            break;
        case 3:
            PushUrlToCurVisitor(content);
            break;
        case 5:
            PushFileToCurVisitor(content);
            break;
        case 11:
            if (request->extra) {
                v->question = request->keyWord;
                m_agent.chat->ActionSendFaqLore(v->id, v->channelType, *request->extra, *request->extra,
                                                v->faqAnswerFlag, "", "");
            }
            break;
        case 12:
            // The agent files the item and hands it back to the input box's hook, which places
            // the caret and the focus itself.
            if (request->extra && InputBoxEnabled())
                m_agent.chat->ActionPutFaqLoreIntoInput(v, *request->extra, request->keyWord);
            return;
        case 13:
            SendMaterialToCurVisitor(content);
            break;
        case 14:
            if (InputBoxEnabled() && !request->content.empty())
                PutAssistAnswerIntoInputBox(v, *request, content);
            break;
        default:
            break;
    }
    if (VisitorChatInputFrame1) VisitorChatInputFrame1->RichEditSetFocus(true, false);
    if (caret >= 0)
        if (auto* box = InputBox()) box->SetSelStart(caret);
}

void TMainForm::SendFreUFileDoneImpl(int result) {
    AgentTrace trace("TMainForm::SendFreUFileDoneImpl", __LINE__);
    (void)result;
}
