// Operator actions the agent's state and history code relies on: the assistant question and
// close, the send bookkeeping of chat items, the visitor-text wrap, logout, the file
// announcements after an upload, and the chat duration the visitor list shows.

#include <memory>
#include <string>

#include "Common/HtmlSanitizer.h"
#include "Common/TimeUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "XvUpCommand/Assistant/CCloseAssistant.h"
#include "XvUpCommand/Knowledge/SendCommonFile.h"
#include "XvUpCommand/Knowledge/SendFileToFileServer.h"
#include "XvUpCommand/Knowledge/SendFileToOperator.h"
#include "XvUpCommand/Knowledge/SendFileToVisitor.h"
#include "XvUpCommand/Operator/Logout.h"
#include "agent/BusinessAgent.h"
#include "model/ChatItems.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {

MsgResendRecord::MsgResendRecord() = default;
MsgResendRecord::~MsgResendRecord() = default;

// ---------------------------------------------------------------- marketing assistant

bool BusinessAgent::ConfirmWhetherToCloseAssistant(const std::string& vid, int flag) {
    static constexpr const char* kCat = "ConfirmWhetherToCloseAssistant";
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    if (general && general->IsCloseAssistantWithOutConfirm) return true;
    Visitor* v = GetVisitorByID(vid);
    if (!v) {
        LOG_WARN(kCat, "The v is NULL !");
        return false;
    }
    if (v->assistantCloseConfirmed) return true;

    const bool closeMode = flag != 0;
    AppLanguage* lang = AppLanguage::GetInstance();
    const std::string text =
        closeMode ? lang->GetText("TSendConfirmForm", "10004",
                                  "关闭营销助理后，此通对话的营销助理无法再次开启，请确认是否关闭？")
                  : lang->GetText("TSendConfirmForm", "10003",
                                  "发送消息后， 此通对话的营销助理将自动关闭， 对话结束前无法再次开启， "
                                  "请确认是否继续发送？");
    const std::string caption = lang->GetText("TSendConfirmForm", "10000", "提示");
    int result = kBoxResultClosed;
    if (ShowMessageBox) {
        result = ShowMessageBox(text, caption, closeMode ? kBoxAssistantClose : kBoxAssistantSend);
    } else {
        // No window to ask in: the question counts as dismissed, so the assistant stays.
        LOG_WARN(kCat, "no message box to ask: " + text);
    }
    if ((result & 0xFF) != kBoxResultYes) return false;
    v->assistantCloseConfirmed = true;
    if (general && (result & kBoxDontRemindFlag)) {
        general->IsCloseAssistantWithOutConfirm = true;
        AppConfig::SaveAllConfig();
    }
    return true;
}

void BusinessAgent::CloseAssistant(const std::string& vid, const std::string& channelType) {
    if (!ConfirmWhetherToCloseAssistant(vid, 1)) return;
    (new CCloseAssistant(vid, channelType))->ToSend();
}

// ---------------------------------------------------------------- send bookkeeping

bool BusinessAgent::SetMsgSendState(ChatItems* chat, const std::string& chatMsgId,
                                    SendFileToFileServer* fileCmd, XvUpMessage* msgCmd, int cmdCode,
                                    int state) {
    // Taken over at once, so every path that does not keep them frees them.
    std::unique_ptr<SendFileToFileServer> file(fileCmd);
    std::unique_ptr<XvUpMessage> message(msgCmd);
    if (!chat || chatMsgId.empty()) return false;
    for (auto& item : chat->items) {
        if (!item || item->chatMsgId != chatMsgId) continue;
        item->status = state;
        if (cmdCode == 0) return true;  // success: an earlier record stays until the item goes
        auto* record = dynamic_cast<MsgResendRecord*>(item->resendRecord.get());
        if (!record) {
            auto fresh = std::make_unique<MsgResendRecord>();
            record = fresh.get();
            item->resendRecord = std::move(fresh);
        }
        if (record->cmdCode != cmdCode) {
            record->msgCmd.reset();
            record->fileCmd.reset();
        }
        record->cmdCode = cmdCode;
        if (message) record->msgCmd = std::move(message);
        if (file) record->fileCmd = std::move(file);
        return true;
    }
    return false;
}

ChatItem* BusinessAgent::FindChatItemByMsgID(Visitor* visitor, const std::string& chatMsgId) const {
    if (!visitor || chatMsgId.empty()) return nullptr;
    auto find = [&](VChatItems* chat) -> ChatItem* {
        if (!chat) return nullptr;
        for (auto& item : chat->items)
            if (item && item->chatMsgId == chatMsgId) return item.get();
        return nullptr;
    };
    if (ChatItem* hit = find(visitor->currentChat)) return hit;
    for (VChatItems* chat : visitor->pastChats)
        if (ChatItem* hit = find(chat)) return hit;
    return nullptr;
}

// ---------------------------------------------------------------- visitor text

std::string BusinessAgent::WrapVisitorMsgToHtml(const std::string& text) {
    AgentTrace trace("BusinessAgent::WrapVisitorMsgToHtml", __LINE__);
    // The chat page holds the script bridge: only the allow-listed markup survives, everything
    // else is shown as text.
    return HtmlSanitizer::Sanitize(text);
}

// ---------------------------------------------------------------- session

void BusinessAgent::ActionLogout() {
    static constexpr const char* kCat = "BusinessAgent::ActionLogout";
    AgentTrace trace(kCat, __LINE__);
    auto command = std::make_unique<Logout>();
    // From here on no window receives agent events; the next login assigns them again.
    InitHandles();
    if (SRAgentCtrl) SRAgentCtrl->StopReceiver();
    command.release()->ToSend();
}

// ---------------------------------------------------------------- file announcements

void BusinessAgent::ActionSendFileToVisitor(const FileInfo& file, const std::string& vid,
                                            const std::string& channelType, const std::string& msgId,
                                            const std::string& chatId) {
    (new SendFileToVisitor(file, vid, channelType, msgId, chatId))->ToSend();
}

void BusinessAgent::ActionSendFileToOperator(const FileInfo& file, int kind, const std::string& targetId,
                                             const std::string& msgId) {
    // Only the three operator chats exist; another kind would be kept in the wrong chat.
    if (kind < 0 || kind > 2) {
        LOG_WARN("ActionSendFileToOperator", "abnormal return:unknown target kind " + std::to_string(kind));
        return;
    }
    (new SendFileToOperator(file, kind, targetId, msgId))->ToSend();
}

void BusinessAgent::ActionSendCommonFile(const FileInfo& file) {
    (new SendCommonFile(file))->ToSend();
}

// ---------------------------------------------------------------- chat duration

std::string BusinessAgent::GetChatDuration(Visitor* visitor) {
    if (!visitor) return {};
    int64_t durationMs = 0;
    VChatItems* chat = visitor->currentChat;
    const int64_t running = chat ? chat->GetChatDuration() : 0;
    if (running > 0) {
        if (chat->IsMyChat())
            durationMs = running * 1000;
        else
            durationMs = (chat->endTime == -1 ? GetServerTimestamp() : chat->endTime) - chat->startTime;
    } else if (visitor->state == VisitorState::Ended && !visitor->pastChats.empty() &&
               !visitor->lastChatId.empty()) {
        const VChatItems* last = visitor->pastChats.back();
        if (!last) return {};
        durationMs = last->endTime - last->startTime;
    } else {
        return {};
    }
    visitor->chatDuration = durationMs;
    return TimeUtil::SecondsToTimeText(durationMs / 1000);
}

}  // namespace Quillmead::Vostrel
