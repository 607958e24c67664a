// The transcript pane: items as they are added, sent and acknowledged, withdrawals, the
// assistant's state and the attention notes.
#include <json/json.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <algorithm>

#include "Common/Constants.h"
#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/JsonRead.h"
#include "Common/TimeUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/ClipboardUtil.h"
#include "Component/Media/FileDownLoadManage.h"
#include "Component/Media/PictureDownLoadManage.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/VisitorChat/ChatDisplayFrameShared.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "XvDownMessage/Chat/VideoChatPageCall.h"
#include "agent/AgentAssistantCalls.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "model/CardKinds.h"
#include "model/ChatItem.h"
#include "model/ImgNodeFlags.h"
#include "model/MsgAISummary.h"
#include "model/MsgFile.h"
#include "model/MsgImage.h"
#include "model/MsgText.h"
#include "model/MsgVideo.h"
#include "model/MsgVoice.h"
#include "model/TextUtils.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/FastServerDetector.h"
#include "session/Operator.h"
#include "ui/CommonUi.h"
#include "ui/UnitCustomMessageBox.h"

using namespace Quillmead::Vostrel;
using namespace Quillmead::Vostrel::TranscriptPane;
namespace CD = Quillmead::Vostrel::ChatDisplay;

// ---------------------------------------------------------------------------- items

void TVisitorChatDisplayFrame::OnAddVChatItemImpl(VChatItems* chat) {
    // The item to show is taken to be the last of the chat's list, so the caller appends it first
    // and calls once per item. A chat without items or without a visitor ends here, and its unread
    // count is not announced either.
    if (!chat || chat->items.empty()) return;
    Visitor* v = chat->GetVisitor();
    if (!v) return;
    // Items filed into a past chat (a history reply) reach the page with the history event,
    // above what it shows; only the chat in progress grows at the bottom.
    if (v == CurrentVisitor() && chat == v->currentChat) {
        ChatItem* item = chat->items.back().get();
        const AgentFaces a = Agent();
        // With no operator logged in this stays empty, and an operator's item that carries an
        // author id then counts as incoming.
        const std::string me = a && a.identity->LoginOperator ? a.identity->LoginOperator->id : std::string();
        // Visitor and AI items are incoming in every case, an operator's item only when a
        // colleague wrote it. With me as "17", an item of author "17" is the operator's own and
        // one of "18" is incoming. Items of other author kinds are not incoming.
        const bool incoming = item->authorKind == ChatAuthor::Visitor || item->authorKind == ChatAuthor::AI ||
                              (item->authorKind == ChatAuthor::Operator && item->authorId != me);
        // The pictures are marked and listed in the item's record, as the history's are: the
        // script quotes the record's attribute quotes.
        std::string record = item->ToJson(false);
        // Marking comes first because the picture list and the script are both made from the
        // marked text. With another order the list and the page would work from different tags.
        InsertFlagToImgNode(record);
        GetSrcFromImgTag(record, v->chatPics, true);
        Run(MakeMessageHandlerRenderJs(record, v->channelType.str(), true, incoming, incoming, false));
        // Anchors can wait for a message that was not there yet. Now that the item is in the chat
        // and drawn, its knowledge tag can be found.
        ApplyPendingAnchors();
    }
    // Listeners are told for past chats and for visitors not in front as well, since this stands
    // outside the drawing branch. The lambda holds the chat by bare pointer, so the chat has to
    // live until the call has run.
    dispatch_main([chat] { Listener().OnUnReadMsgCount(chat); }, VPOS, false);
}

namespace {

// The picture list of the visitor (what the viewer pages through) takes the uploaded picture's
// full-size address; false when the picture is not listed yet.
bool FileReceiptPicture(Visitor& v, const ST_SEND_MEDIA_RECEIPT_PARAM& r) {
    // Without an image id there is nothing to match by, and an empty id could hit entries whose
    // own ids are empty.
    if (r.imageId.empty()) return false;
    std::string thumb = r.thumbImageUrl, full;
    bool isThumb = false;
    std::string original = r.thumbImageUrl;
    GetOriginalPicUrl(original, thumb, full, isThumb);
    // The receipt's media address is the full-size one when no original could be derived, which
    // shows as an empty result or as the thumbnail address unchanged. Otherwise the derived
    // original wins.
    const std::string fullSize = original.empty() || original == r.thumbImageUrl ? r.mediaUrl : original;
    // The search runs from the newest entry back and stops at the first hit, so of two entries
    // with the same id only the later one takes the address.
    for (auto it = v.chatPics.rbegin(); it != v.chatPics.rend(); ++it) {
        if (it->tagId == r.imageId || it->imgId == r.imageId) {
            it->picUrl = fullSize;
            it->spare.clear();
            return true;
        }
    }
    return false;
}

// The item's media take the addresses (and sizes, the voice's length) the upload returned.
void ApplyReceiptToPayload(Visitor& v, ChatItem& item, const ST_SEND_MEDIA_RECEIPT_PARAM& r, bool listed) {
    // The payload's real type picks the branch. A missing payload casts to null in each test, so
    // the item is left as it is.
    MsgItemBase* payload = item.payload.get();
    if (auto* text = dynamic_cast<MsgText*>(payload)) {
        text->content =
            CD::ReplacePictureTags(text->content, r.imageId, r.thumbImageUrl, r.mediaUrl, r.width, r.height);
        // A picture the operator sent was a local file of the picture cache, which the list leaves
        // out: once uploaded it joins the list from the item's record.
        if (!listed && !r.imageId.empty()) {
            // The record is read into a list of its own, and only this receipt's picture moves
            // from it to the visitor's list. For a text with pictures A and B, the receipt of A
            // adds A alone, and B waits for its own receipt.
            ChatPicList fresh;
            GetSrcFromImgTag(item.ToJson(false), fresh, true);
            for (ChatPic& pic : fresh)
                if (pic.tagId == r.imageId || pic.imgId == r.imageId) v.chatPics.push_back(std::move(pic));
        }
    } else if (auto* image = dynamic_cast<MsgImage*>(payload)) {
        image->url = r.mediaUrl;
        // A receipt without a thumbnail keeps the source the item had instead of wiping it. The
        // video's poster below follows the same rule.
        if (!r.thumbImageUrl.empty()) image->src = r.thumbImageUrl;
    } else if (auto* file = dynamic_cast<MsgFile*>(payload)) {
        file->url = r.mediaUrl;
        file->width = r.width;
        file->height = r.height;
    } else if (auto* video = dynamic_cast<MsgVideo*>(payload)) {
        video->url = r.mediaUrl;
        if (!r.thumbImageUrl.empty()) video->poster = r.thumbImageUrl;
    } else if (auto* voice = dynamic_cast<MsgVoice*>(payload)) {
        voice->url = r.mediaUrl;
        // std::stoi throws on empty, non-numeric and too large text, and that must not leave this
        // handler. "12" gives 12 and "" is logged and gives 0, while the new address set above
        // stays in place.
        try {
            voice->duration = std::stoi(r.mediaTime);
        } catch (const std::exception& e) {
            LOG_ERROR("convert VoiceTm", e.what());
            voice->duration = 0;
        }
    }
}

}  // namespace

void TVisitorChatDisplayFrame::OnSendMediaReceiptImpl(const ST_SEND_MEDIA_RECEIPT_PARAM& r) {
    const std::string script = CD::ReplaceMaterialCall(r.targetId, r.imageId, r.mediaUrl, r.mediaTime,
                                                       r.width, r.height, r.thumbImageUrl);
    // Receipts of another target type end here, before the page or the chat is touched; the script
    // built above is then dropped.
    if (r.totype != 3) return;
    Visitor* v = FindVisitor(r.vid);
    if (!v) return;
    // This has to run before the payload is updated: its answer says whether the picture is in the
    // list already, and ApplyReceiptToPayload would otherwise add it a second time. It also runs
    // for visitors not in front, so their picture list is right when they are opened.
    const bool listed = FileReceiptPicture(*v, r);
    // Only the visitor in front is on the page. For the others the item below takes the addresses,
    // and the next drawing uses them.
    if (v == CurrentVisitor()) Run(script);
    // An upload of the chat's own input names no chat: the item is in the chat in progress.
    VChatItems* chat = r.mid.empty() ? v->currentChat : ChatOf(v, r.mid);
    if (!chat) return;
    ChatItem* item = ItemOf(chat, r.targetId);
    if (!item) return;
    // On an IM channel the receipt leaves the status as it was; on the other channels it marks the
    // item as sent.
    if (!IsImChannelType(v->channelType.str())) item->status = SendStatus::Success;
    ApplyReceiptToPayload(*v, *item, r, listed);
}

void TVisitorChatDisplayFrame::OnUpdateAiSummaryMsgImpl(const ST_UPDATE_SUMMARY_PARAM& p) {
    const std::string script = CD::ReplaceAiSummaryCall(p.chatMsgId, p.type, p.result, p.status);
    Visitor* v = FindVisitor(p.vid);
    if (!v) {
        LOG_ERROR("OnUpdateAiSummaryMsgImpl", "v is NULL");
        return;
    }
    // The page is updated before the chat is searched, so the summary shows even when its item
    // cannot be found.
    if (v == CurrentVisitor()) Run(script);
    // A page-only update changes what is shown and leaves the item's stored summary and status
    // alone.
    if (p.pageOnly) return;
    ChatItem* item = ItemOf(ChatOf(v, p.reqChatId), p.chatMsgId);
    if (!item) return;
    // The item's own status says that the message went out. The state of the summary is a separate
    // value and goes into summaryStatus below.
    item->status = SendStatus::Success;
    if (auto* summary = dynamic_cast<MsgAISummary*>(item->payload.get())) {
        summary->des = p.result;
        summary->summaryStatus = p.status;
    }
}

void TVisitorChatDisplayFrame::OnChangeMsgStatusImpl(const std::string& msgId, int status, int markFailed,
                                                     int skip) {
    if (msgId.empty()) {
        LOG_WARN("OnChangeMsgStatusImpl", "The MessageID is empty.");
        return;
    }
    // A skipped change reaches neither the page nor the item, even when markFailed is set.
    if (skip != 0) return;
    Run(CD::ChangeStatusCall(msgId, status));
    // The lookup covers the chats of the visitor in front only, so a message of another visitor
    // keeps its status.
    if (markFailed != 0)
        if (ChatItem* item = FindChatItemByMsgId(msgId)) item->status = SendStatus::Fail;
}

void TVisitorChatDisplayFrame::OnSendMediaFailedImpl(const std::string& msgId, int flag) {
    if (msgId.empty()) {
        LOG_WARN("OnSendMediaFailedImpl", "The MessageID is empty");
        return;
    }
    // A non-zero flag means the page is not told of the failure. The item's status is not touched
    // in either case.
    if (flag == 0) Run(CD::MsgIdCall("sendFail", msgId));
}

void TVisitorChatDisplayFrame::OnSendVisitorMsgSuccessImpl(const std::string& msgId) {
    // Only the page is told; the status kept in the item is not changed here.
    if (!msgId.empty()) Run(CD::MsgIdCall("resendSuccess", msgId));
}

void TVisitorChatDisplayFrame::OnSendVisitorMsgFailedImpl(const std::string& msgId) {
    if (!msgId.empty()) Run(CD::MsgIdCall("sendFail", msgId));
}

void TVisitorChatDisplayFrame::DeleteMessage(const std::string& msgId) {
    // The message goes from the page, while its item stays in the chat's list.
    Run(CD::MsgIdCall("deleteMessage", msgId));
}

void TVisitorChatDisplayFrame::UpdateCouponInfo(const std::string& couponId, const std::string& deadline) {
    if (!couponId.empty()) Run(CD::CouponCall(couponId, deadline));
}

ChatItem* TVisitorChatDisplayFrame::FindChatItemByMsgId(const std::string& msgId) const {
    Visitor* v = CurrentVisitor();
    if (!v) return nullptr;
    // The chat in progress is searched before the past ones, so it wins if an id is in both. The
    // item returned still belongs to its chat, and callers must not keep or delete it.
    if (ChatItem* item = ItemOf(v->currentChat, msgId)) return item;
    for (VChatItems* chat : v->pastChats)
        if (ChatItem* item = ItemOf(chat, msgId)) return item;
    return nullptr;
}

// ---------------------------------------------------------------------------- withdrawals, assistant

void TVisitorChatDisplayFrame::OnWithdrawMessageSuccessImpl(const std::string& vid, const std::string& name,
                                                            const std::string& time,
                                                            const std::string& msgId) {
    Visitor* v = Agent() ? Agent().lookup->GetVisitorByID(vid) : nullptr;
    // Trimming only decides whether there is an id at all, so one of blanks counts as empty. The
    // calls below get the id as it came.
    const auto trimmed = QString::fromStdString(msgId).trimmed();
    if (!v || trimmed.isEmpty()) return;
    if (v == CurrentVisitor()) Run(CD::WithdrawnCall(msgId, name, time, v->channelType.str()));
    // The viewer's picture list is marked for a visitor in the background too, as it belongs to
    // the visitor and not to the page.
    SetChatPicWithdrawn(v->chatPics, msgId, true);
    // The recall is written into the item itself, with the name, time and channel the page call
    // gets, so that it outlasts the page's present content.
    auto mark = [&](ChatItem* item) {
        item->recalled = true;
        item->recallName = name;
        item->recallTime = time;
        item->VChannelType = v->channelType.str();
    };
    // A hit in the chat in progress also marks the messages that quote the withdrawn one, and the
    // search ends there. In past chats each one holding the id is marked, and quotes are left
    // alone.
    if (ChatItem* item = ItemOf(v->currentChat, msgId)) {
        mark(item);
        SetQuoteDataRevokeFlag(v, msgId, true);
        return;
    }
    for (VChatItems* chat : v->pastChats)
        if (ChatItem* item = ItemOf(chat, msgId)) mark(item);
}

void TVisitorChatDisplayFrame::SetQuoteDataRevokeFlag(Visitor* v, const std::string& msgId, bool flag) {
    if (!v || !v->currentChat) {
        LOG_ERROR("SetQuoteDataRevokeFlag", "NULL == v || NULL == v->Chats");
        return;
    }
    Json::CharReaderBuilder builder;
    // Strict mode refuses comments and other loose JSON. One reader and one writer serve the whole
    // loop.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    for (auto& item : v->currentChat->items) {
        if (!item || !item->payload || item->payload->quoteData.empty()) continue;
        Json::Value root;
        std::string errors;
        // A quote that cannot be read is logged, with at most 200 bytes of the parser's message,
        // and skipped, so one bad item does not stop the others.
        if (!ReadJson(*reader, item->payload->quoteData, root, errors) || !root.isObject()) {
            LOG_ERROR("SetQuoteDataRevokeFlag", "catch error: " + errors.substr(0, 200));
            continue;
        }
        // The type is tested before the value is read. Looking up a missing member adds a null one
        // to root, but root is dropped here, so the stored quote does not change.
        if (!root["chatMsgId"].isString() || root["chatMsgId"].asString() != msgId) continue;
        root.removeMember("quoteRevoke");
        // The flag is stored as text, not as a JSON boolean. With flag true, {"chatMsgId":"m1"}
        // becomes {"chatMsgId":"m1","quoteRevoke":"1"}.
        root["quoteRevoke"] = flag ? "1" : "0";
        item->payload->quoteData = Json::writeString(writer, root);
    }
}

void TVisitorChatDisplayFrame::OnIASwitchImpl(Visitor* visitor, bool) {
    // The bool argument is not used: the state shown comes from the visitor's own iaState.
    Visitor* cur = CurrentVisitor();
    if (!cur) {
        LOG_WARN("OnIASwitchImpl", "The curVisitor is NULL");
        SetIAStatus(3);
        return;
    }
    // The page has one assistant switch, that of the visitor in front, so news of another visitor
    // must not change it.
    if (visitor != cur) {
        LOG_INFO("OnIASwitchImpl", "The v is not the curvisitor");
        return;
    }
    if (!Fun(kSwitchAssistantHosting)) return;
    // The switch can be used only in the operator's own running chat, with masFlag set and outside
    // group chats. If one of these fails the page gets "disable", whatever iaState says.
    if (!cur->currentChat || !cur->masFlag || !cur->currentChat->IsMyChat() || cur->IsGroupChat())
        SetIAStatus(3);
    else
        SetIAStatus(cur->iaState == AssistantState::On ? 1 : 0);
}

void TVisitorChatDisplayFrame::SetIAStatus(int status) {
    std::string text;
    // 0, 1 and 3 are the only states the page has a word for. Another value, 2 for instance, is
    // logged and nothing is sent.
    switch (status) {
        case 0:
            text = "close";
            break;
        case 1:
            text = "open";
            break;
        case 3:
            text = "disable";
            break;
        default:
            LOG_ERROR("SetIAStatus", "Unknown status!");
            return;
    }
    std::string reason;
    if (Fun(kSwitchAssistantHosting) && text == "close") reason = DisplayText("10181", "本通对话无法开启");
    Visitor* v = CurrentVisitor();
    // This comes after the general reason so that the more specific text for WeCom group chats
    // replaces it.
    if (text == "close" && v && v->IsWeCom() && v->IsGroupChat())
        reason = DisplayText("10182", "企微群聊不支持使用智能助理");
    Run(CD::AssistantStateCall(text, reason));
}

void TVisitorChatDisplayFrame::OnAISwitchClick() {
    Visitor* v = CurrentVisitor();
    if (!v) {
        LOG_WARN("OnAISwitchClick", "The v is NULL");
        return;
    }
    // A click can only close a running assistant; in any other state it does nothing. Neither
    // iaState nor the page is changed here.
    if (Fun(kSwitchAssistantHosting) && v->iaState == AssistantState::On)
        Agent().assistant->CloseAssistant(v->id, v->channelType.str());
}

void TVisitorChatDisplayFrame::OnVisitorAiAttentionNotifyImpl(const std::string& vid,
                                                              const std::string& msgId) {
    Visitor* v = Agent() ? Agent().lookup->GetVisitorByID(vid) : nullptr;
    // Notes are drawn only for the visitor in front; a notice for another one is logged and
    // dropped.
    if (!v || v != CurrentVisitor()) {
        LOG_ERROR("OnVisitorAiAttentionNotifyImpl", "Visitor not found: " + vid);
        return;
    }
    ChatItem* item = Agent().lookup->FindChatItemByMsgID(v, msgId);
    if (!item) {
        LOG_ERROR("OnVisitorAiAttentionNotifyImpl", "ChatItem not found: " + msgId);
        return;
    }
    const auto notes = item->GetAttentions();
    if (notes.empty()) {
        LOG_ERROR("OnVisitorAiAttentionNotifyImpl", "vecAttationInfo is empty");
        return;
    }
    // Each note is a page call of its own, sent in the item's order, so a message with two notes
    // gets two calls with the same id.
    for (const auto& note : notes)
        Run(CD::AttentionCall(GetAttentionTypeName(note.type), msgId, note.content));
}

void TVisitorChatDisplayFrame::tmrForMsgRevokeStateCheckTimer() {
    const AgentFaces a = Agent();
    if (!a || a.identity->IsLogout) return;
    Visitor* v = a.lookup->GetCurVisitor();
    if (!v || !v->currentChat || v->currentChat->items.empty()) return;
    for (auto& item : v->currentChat->items) {
        if (!item) continue;
        for (const auto& note : item->attentions) {
            // Two things must hold: the note is a speech compliance one, and the item can no
            // longer be withdrawn. While it still can, it is passed over and looked at again when
            // this runs next.
            if (note.type != Attention::SpeechCompliance || item->CanWithdraw()) continue;
            // Each message's retract button is hidden once.
            if (!m_retractHidden.insert(item->chatMsgId).second) continue;
            // Reached only when the id was new to m_retractHidden, so a second note on the message
            // or a later run sends nothing more.
            Run(CD::HideRetractCall(item->chatMsgId));
        }
    }
}
