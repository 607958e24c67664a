// Channel visitors' user data, and the completion of sends that waited for a file upload.

#include <memory>
#include <string>

#include "Common/language/AppLanguage.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "XvDownMessage/Visitor/WeChatWaitForAcceptInfo.h"
#include "XvUpCommand/Knowledge/SendFileToFileServer.h"
#include "XvUpCommand/XvUpResponse.h"
#include "agent/BusinessAgent.h"
#include "model/CommonFunc.h"
#include "model/OChatItems.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {

namespace {

// The chat kind of an operator-chat upload kind; -1 for the other kinds.
int OperatorChatKind(int sendKind) {
    switch (sendKind) {
        case kSendFileToOperator:
            return 1;
        case kSendFileToAllOperators:
            return 0;
        case kSendFileToSkillGroup:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

void BusinessAgent::SetWeChatUserInfo(Visitor* visitor, const WeChatWaitForAcceptInfo* message) {
    static constexpr const char* kCat = "BusinessAgent::SetWeChatUserInfo";
    AgentTrace trace(kCat, __LINE__);
    if (!__CheckPointer(visitor, kCat, std::to_string(__LINE__)) ||
        !__CheckPointer(message, kCat, std::to_string(__LINE__))) {
        LOG_WARN("SetWeChatUserInfo", "abnormal return:visitor or ptr is null");
        return;
    }
    visitor->recognizedId = message->vid;
    visitor->SetNickName(message->nickName);
    visitor->SetNameShowType(message->vtp);
    visitor->visitTimes = static_cast<int32_t>(message->tms);
    visitor->SetEnterUrl(message->enterUrl);
    visitor->referrer = message->ref;
    visitor->ip = message->ip;
    visitor->visitorType = visitor->nameShowType;
    visitor->waitStartTime = message->wtm;
    visitor->enterTime = message->etm;
    visitor->SetImAccount(message->imtp, message->im);
    visitor->imTypeFlag = message->imtpFlag;
    if (!message->tim.empty()) visitor->tim = message->tim;
    visitor->contact.nickName = message->nickName;
    VisitorMsg::SetLocation(*visitor, message->cou, message->pvc, message->ct);
    visitor->language = message->lan;
    visitor->SetVip(message->isVip);
    visitor->extraInfo = message->ex;
    visitor->corporationName = message->corporationName;
}

namespace {

// What follows a finished upload, by its kind.
void FollowFinishedUpload(BusinessAgent& agent, SendFileToFileServer* cmd, int kind, int opChatKind) {
    switch (kind) {
        case kSendWelcomePicture:
            agent.WelcomesPicToServerDoneImpl(cmd);
            break;
        case kSendVisitorPicture:
            agent.VisitorPicToServerDoneImpl(cmd);
            break;
        case kSendOperatorPicture:
        case kSendAllOperatorsPicture:
        case kSendSkillGroupPicture:
            agent.OperatorPicToServerDoneImpl(cmd);
            break;
        case kSendFileToVisitor:
            agent.ActionSendFileToVisitor(cmd->file, cmd->targetId, cmd->channelType, cmd->chatMsgId,
                                          cmd->chatId);
            break;
        case kSendFileToOperator:
        case kSendFileToAllOperators:
        case kSendFileToSkillGroup:
            agent.ActionSendFileToOperator(cmd->file, opChatKind, cmd->targetId, cmd->chatMsgId);
            break;
        case kSendCommonFile:
            agent.ActionSendCommonFile(cmd->file);
            break;
        default:
            break;  // 5, 10: nothing follows the upload
    }
}

}  // namespace

void BusinessAgent::UpdataMsgPicUrl(SendFileToFileServer* cmd) {
    static constexpr const char* kCat = "BusinessAgent::UpdataMsgPicUrl";
    AgentTrace trace(kCat, __LINE__);
    if (!cmd) {
        LOG_WARN("UpdataMsgPicUrl", "abnormal return:ptr is null");
        return;
    }
    const int kind = cmd->sendKind;
    const int opChatKind = OperatorChatKind(kind);
    if (!cmd->Failed()) {
        FollowFinishedUpload(*this, cmd, kind, opChatKind);
        return;
    }

    // Failed: the chat item shows "fail" at once; with "-2" a fresh copy of the upload stays with
    // the item for the operator's resend.
    Visitor* visitor = GetVisitorByID(cmd->targetId);
    ::Listener* l = &Listener;
    const std::string msgId = cmd->chatMsgId;
    ChatItems* chat = nullptr;
    if (opChatKind >= 0) {
        // An operator chat's pane finds its item through the chat (status kind 1), not a visitor.
        OChatItems* opChat = GetOpChatItems(OpChatID{opChatKind, cmd->targetId});
        chat = opChat;
        Raise([l, msgId, opChat] { l->OnChangeMsgStatus(msgId, SendStatus::Fail, 1, opChat, 0); }, __LINE__,
              kCat);
    } else {
        if (visitor) chat = visitor->currentChat;
        Raise([l, msgId, visitor] { l->OnChangeMsgStatus(msgId, SendStatus::Fail, 0, visitor, 0); }, __LINE__,
              kCat);
    }

    if (cmd->success == "-2" && chat) {
        std::unique_ptr<SendFileToFileServer> copy = cmd->MakeResendCopy();
        SetMsgSendState(chat, msgId, copy.release(), nullptr, cmd->GetCmd(), SendStatus::FailResend);
        if (opChatKind >= 0)
            Raise([l, msgId] { l->OnSendOperatorMsgFailed(msgId); }, __LINE__, kCat);
        else
            Raise([l, msgId] { l->OnSendVisitorMsgFailed(msgId); }, __LINE__, kCat);
    } else if (cmd->success == "0" && !cmd->tip.empty()) {
        ShowNotice(cmd->tip);
    }
    // The common-files editor re-enables its upload control on this code, whatever the kind.
    if (OnSendCommonFileDone) OnSendCommonFileDone(-20);
    if (kind == kSendWelcomePicture) WelcomesPicToServerDoneImpl(cmd);
}

void BusinessAgent::WelcomesPicToServerDoneImpl(SendFileToFileServer* cmd) {
    static constexpr const char* kCat = "BusinessAgent::WelcomesPicToServerDoneImpl";
    AgentTrace trace(kCat, __LINE__);
    if (!cmd) return;
    auto response = std::make_unique<XvUpResponse>();
    response->success = cmd->file.fileUrl.empty() ? 0 : 1;
    auto copy = std::make_unique<SendFileToFileServer>(cmd->file.localPath, cmd->companyId, cmd->sendKind, "",
                                                       "", "", "", "");
    copy->file.fileUrl = cmd->file.fileUrl;
    copy->file.thumbUrl = cmd->file.thumbUrl;
    response->command = std::move(copy);
    // The editor registers for the outcome while it is open; otherwise the outcome is dropped.
    if (OnWelcomePictureDone) OnWelcomePictureDone(std::move(response));

    ::Listener* l = &Listener;
    const ST_SEND_MEDIA_RECEIPT_PARAM receipt = cmd->MediaReceipt(OpChatKind::VisitorChat);
    Raise([l, receipt] { l->OnSendMediaReceiptRst(receipt); }, __LINE__, kCat);
}

void BusinessAgent::VisitorPicToServerDoneImpl(SendFileToFileServer* cmd) {
    static constexpr const char* kCat = "BusinessAgent::VisitorPicToServerDoneImpl";
    AgentTrace trace(kCat, __LINE__);
    if (!cmd) return;
    ::Listener* l = &Listener;
    const ST_SEND_MEDIA_RECEIPT_PARAM receipt = cmd->MediaReceipt(OpChatKind::VisitorChat);
    Raise([l, receipt] { l->OnSendMediaReceiptRst(receipt); }, __LINE__, kCat);
}

void BusinessAgent::OperatorPicToServerDoneImpl(SendFileToFileServer* cmd) {
    static constexpr const char* kCat = "BusinessAgent::OperatorPicToServerDoneImpl";
    AgentTrace trace(kCat, __LINE__);
    if (!cmd) return;
    ::Listener* l = &Listener;
    const ST_SEND_MEDIA_RECEIPT_PARAM receipt = cmd->MediaReceipt(cmd->OperatorPictureChatKind());
    Raise([l, receipt] { l->OnSendMediaReceiptRst(receipt); }, __LINE__, kCat);
}

}  // namespace Quillmead::Vostrel
