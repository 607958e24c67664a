// The transcript pane: what the page reports (clicks, right-click reports, events) and what
// the operator's clicks in it do.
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
#include "Common/HtmlHelper.h"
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
#include "agent/AgentChatCalls.h"
#include "agent/AgentChecks.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSends.h"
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

// ---------------------------------------------------------------------------- page messages

bool TVisitorChatDisplayFrame::chrmChatDisplayProcessMessageReceived(const QString& name,
                                                                     const QStringList& args) {
    // QStringList::value returns an empty string when the page sent too few arguments, so a short
    // call reaches the handlers as "" instead of failing on an index.
    const std::string a0 = args.value(0).toStdString();
    // The queued calls below run on a later turn of the event loop. The guarded pointer reads null
    // once the pane is destroyed, and they then do nothing.
    QPointer<TVisitorChatDisplayFrame> self(this);
    if (name == QLatin1String("click")) {
        // Handled after the bridge's call has returned.
        QMetaObject::invokeMethod(
            this,
            [self, a0] {
                if (self) self->DealWithDomClick(a0);
            },
            Qt::QueuedConnection);
        return true;
    }
    if (name == QLatin1String("contextmenu")) {
        // Evaluated at once, unlike clicks and events, because the result is returned to the
        // caller and because the menu needs the facts of this report.
        const bool result = DealWithMessageWithdraw(a0);
        // Set after the report has filled the menu facts and before the menu is shown. If a
        // right-click is already waiting for this report, the menu opens now instead of when
        // m_menuWait runs out, which calls the same function.
        m_reportFresh = true;
        if (m_menuWaiting) ShowPendingMenu();
        return result;
    }
    if (name == QLatin1String("Notify")) {
        const std::string a1 = args.value(1).toStdString();
        QMetaObject::invokeMethod(
            this,
            [self, a0, a1] {
                if (self) self->HandleNotify(a0, a1);
            },
            Qt::QueuedConnection);
        return true;
    }
    return false;
}

// Runs one event the page has named; the form of data depends on the event. A name that matches no
// branch has no effect, and the branches that pass data on to the listener ignore an empty one.
void TVisitorChatDisplayFrame::HandleNotify(const std::string& event, const std::string& data) {
    const AgentFaces a = Agent();
    if (event == "rendered") {
        if (OnPageRendered) OnPageRendered(data);
    } else if (event == "AddAttachments") {
        if (!data.empty()) dispatch_main([data] { Listener().OnMsg231(data); }, VPOS, true);
    } else if (event == "quoteMsgImgPreview") {
        Visitor* v = CurrentVisitor();
        if (!v) {
            LOG_ERROR("quoteMsgImgPreview ", "CurVisitor is NULL");
            return;
        }
        // The search for "url" comes first, so data without that key gives an empty address and
        // ends at the error below.
        const std::string url =
            data.find("url") != std::string::npos ? GetValueFromCommaText(data, "url") : "";
        if (url.empty()) {
            LOG_ERROR("quoteMsgImgPreview ", "url is IsEmpty");
            return;
        }
        // The page may name the picture by whichever of its three addresses it holds. An address
        // that matches none of the visitor's pictures is logged and never reaches the viewer.
        const bool known = std::any_of(v->chatPics.begin(), v->chatPics.end(), [&](const ChatPic& p) {
            return p.picUrl == url || p.srcUrl == url || p.dataSrc == url;
        });
        if (!known) {
            LOG_ERROR("quoteMsgImgPreview ", "iCurIndex < 0");
            return;
        }
        // Copied because the visitor or its picture list may change in the 200 ms before the
        // viewer opens. The timer is bound to the pane, so nothing opens once the pane is gone.
        const ChatPicList copy = v->chatPics;
        QTimer::singleShot(200, this, [copy, url] {
            if (GetHooks().ShowPictures) GetHooks().ShowPictures(copy, url, std::string());
        });
    } else if (event == "IKnownTip") {
        // 0 stands for a name not listed here and closes nothing. "AIChatReview" gives 4, for
        // example; no name gives 3.
        int type = 0;
        if (data == "AIRobotSummary") type = 1;
        if (data == "AIChatTransferSummary") type = 2;
        if (data == "AIChatReview") type = 4;
        if (data == "AIChatHistory") type = 5;
        if (type != 0 && a) a.assistant->ActionCloseNewFeatures(type);
    } else if (event == "AnchorPosition") {
        if (!data.empty()) dispatch_main([data] { Listener().OnCurVisitorChanged(data); }, VPOS, true);
    } else if (event == "Recall") {
        if (data.empty()) return;
        // HandleWithdrawMessage takes its target from menu.msgId and has no parameter, so the id
        // must be stored first. It replaces what the last right-click left there.
        menu.msgId = data;
        HandleWithdrawMessage();
    } else if (event == "editData" || event == "sendData") {
        if (data.empty()) return;
        const int kind = event == "sendData" ? 1 : 2;
        dispatch_main([kind, data] { Listener().OnSendChatAssistInfo(new stChatAssist(kind, data)); }, VPOS,
                      true);
    }
}

// Goes through Run, so it has no effect before the page is ready and must be called again after a
// load.
void TVisitorChatDisplayFrame::DomExecute() {
    Run(MakeAppClickEventJs());
}

// Sends a click report to its handler by its first part. The check for two parts is what lets the
// handlers read parts[1] without a test of their own. As clicks are queued, the visitor they act
// on is the one in front when this runs, not necessarily the one at the moment of the click.
void TVisitorChatDisplayFrame::DealWithDomClick(const std::string& report) {
    const std::vector<std::string> parts = CD::SplitReport(report);
    if (parts.size() < 2) {
        LOG_WARN("DealWithDomClick", "The count of m_BrowserClickList < 0");
        return;
    }
    const std::string& kind = parts[0];
    if (kind == ChatPageEvent::kTextBoxSearch) {
        OnSearchClick(parts);
    } else if (kind == ChatPageEvent::kExternal) {
        OnPictureClick(parts);
    } else if (kind == ChatPageEvent::kVideo || kind == "clicktype=playfile") {
        OnPlayFileClick(parts, report);
    } else if (kind == ChatPageEvent::kDownloadClick) {
        // An address that was split into several parts is ignored rather than opened cut short.
        if (parts.size() != 2) return;
        OpenTranscriptAddress(parts[1]);
    } else if (kind == ChatPageEvent::kHistoryChat) {
        OnHistoryClick(parts);
    } else if (kind == ChatPageEvent::kVoice) {
        OnVoiceClick(parts);
    } else if (kind == ChatPageEvent::kResend) {
        OnResendClick(parts);
    } else if (kind == ChatPageEvent::kAiSwitch) {
        OnAISwitchClick();
    } else if (kind == ChatPageEvent::kReply) {
        std::string data = report;
        // Works on the raw report, not on the parts, so that commas in the text survive. "reply,"
        // is 6 characters long: "reply,a,b" becomes "a,b" before it is decoded.
        for (size_t pos; (pos = data.find("reply,")) != std::string::npos;) data.erase(pos, 6);
        Listener().OnReplyMessage(DecodeHelper::Decode2URLParamValue(data));
    } else if (kind == ChatPageEvent::kRefMsgClick) {
        OnQuoteClick(parts);
    }
}

// A search in the page's text box: the knowledge page of the assistant looks the text up.
void TVisitorChatDisplayFrame::OnSearchClick(const std::vector<std::string>& parts) {
    const AgentFaces a = Agent();
    Visitor* v = CurrentVisitor();
    std::string text;
    // Puts back the commas at which the report was split: the parts "a" and "b" after the kind
    // become "a,b" again.
    for (size_t i = 1; i < parts.size(); ++i) text += (i > 1 ? "," : "") + parts[i];
    if (text.empty() || !a || !a.checks->CanGetFaqLoreXML()) return;
    if (!v) {
        LOG_WARN("STR_WEBCLICK_SEARCH_KNOWLEDGE", "The v is NULL");
        return;
    }
    const std::string page = DisplayText("10052", "知识推荐");
    // The assistant's page is brought forward first; DoOperatorDomClick sends the search 100 ms
    // later.
    Listener().OnUiSetChatAssistantActivePage(page);
    DoOperatorDomClick(v->id, text);
}

// A picture: the viewer on the visitor's pictures, unless it is too large to show.
void TVisitorChatDisplayFrame::OnPictureClick(const std::vector<std::string>& parts) {
    Visitor* v = CurrentVisitor();
    const std::string& address = parts[1];
    std::string picId;
    // The picture id is the last part, unless an earlier one from index 2 on starts with "imgid";
    // the first such part wins. With the parts kind, address, 800, 600, imgid7, x the id is
    // "imgid7", not "x".
    if (parts.size() > 2) {
        picId = parts.back();
        for (size_t i = 2; i < parts.size(); ++i)
            if (!parts[i].empty() && parts[i].rfind("imgid", 0) == 0) {
                picId = parts[i];
                break;
            }
    }
    if (parts.size() >= 4) {
        // Width and height are read only when there are at least four parts. atoi gives 0 for text
        // that is no number, so such a picture passes the check. The limit is exclusive: 5000
        // still opens, 5001 shows the page's tip instead.
        const int w = std::atoi(parts[2].c_str());
        const int h = std::atoi(parts[3].c_str());
        if (w > 5000 || h > 5000) {
            ExecuteJavaScriptEx("window.messageHandler.forbidTips();");
            return;
        }
    }
    if (v && GetHooks().ShowPictures) GetHooks().ShowPictures(v->chatPics, address, picId);
}

// A video or file to play: opened when it was downloaded, else downloaded.
void TVisitorChatDisplayFrame::OnPlayFileClick(const std::vector<std::string>& parts,
                                               const std::string& report) {
    if (parts.size() != 2) return;
    std::string address = parts[1];
    // The named value is taken from the whole report, since parts[1] still carries the key.
    if (address.find("fileurl") != std::string::npos) address = GetValueFromCommaText(report, "fileurl");
    CFileDownLoadManage* downloads = Downloads();
    if (!downloads) return;
    const std::string local = downloads->GetLocalPath(address);
    // A known local path is not enough, because the file may have been deleted since. In that case
    // it is downloaded again.
    if (!local.empty() && QFileInfo::exists(Q(local))) {
        // The callback may be unset, so it is tested before the call.
        if (auto open = downloads->GetOnFileDownloaded()) open(local);
    } else {
        downloads->Insert(address);
    }
}

void TVisitorChatDisplayFrame::OnHistoryClick(const std::vector<std::string>& parts) {
    if (parts.size() != 2) return;
    Visitor* v = CurrentVisitor();
    if (!v) {
        LOG_WARN("STR_WEBCLICK_HISTORY", "The v is NULL");
        return;
    }
    Agent().sends->ActionGetHistoryMessage(v, parts[1], "", v->GetImAccount(), "", 0, "", 0);
}

// A voice message played: it counts as heard.
void TVisitorChatDisplayFrame::OnVoiceClick(const std::vector<std::string>& parts) {
    Visitor* v = CurrentVisitor();
    if (!v) {
        LOG_WARN("STR_WEBCLICK_VOICE", "The v is NULL");
        return;
    }
    // Only the chat now open is searched; a voice message in a past chat is not marked.
    if (!v->currentChat || parts.size() != 2) return;
    for (auto& item : v->currentChat->items)
        if (item && item->chatMsgId == parts[1])
            if (auto* voice = dynamic_cast<MsgVoice*>(item->payload.get())) {
                voice->read = true;
                break;
            }
}

// A failed message sent again: it moves to the end of the chat as a new send.
void TVisitorChatDisplayFrame::OnResendClick(const std::vector<std::string>& parts) {
    const AgentFaces a = Agent();
    Visitor* v = CurrentVisitor();
    if (!v) {
        LOG_WARN("STR_WEBCLICK_RESEND", "The v is NULL");
        return;
    }
    // Only a running chat can send again. An ended one explains why not, and in other states the
    // click does nothing.
    if (v->IsChatting()) {
        if (!v->currentChat || parts.size() != 2 || parts[1].empty()) return;
        auto& items = v->currentChat->items;
        auto it = std::find_if(items.begin(), items.end(), [&](const std::unique_ptr<ChatItem>& i) {
            return i && i->chatMsgId == parts[1];
        });
        if (it == items.end()) return;
        // Ownership is taken out of the list before the erase, which would otherwise destroy the
        // item. From here until push_back this local pointer is the only owner.
        std::unique_ptr<ChatItem> item = std::move(*it);
        items.erase(it);
        a.chat->ResendMessage(item->resendRecord);
        DeleteMessage(parts[1]);
        // Sent again now: after every item the chat holds, by its time as well as its place.
        item->time = v->currentChat->TimeAfterItems(a.lookup->GetServerTimestamp());
        // Time and status are set before the item goes back, so that OnAddVChatItemImpl, called
        // last, finds it at the end of the chat in its new state.
        item->status = SendStatus::Sending;
        items.push_back(std::move(item));
        OnAddVChatItemImpl(v->currentChat);
    } else if (v->state == VisitorState::Ended) {
        ShowMessageBoxLater(
            AppLanguage::GetInstance()->GetText("String", "10165", "对话已结束，不支持消息重发。"));
    }
}

// A message quoted for the reply: the input shows the quote.
void TVisitorChatDisplayFrame::OnQuoteClick(const std::vector<std::string>& parts) {
    const AgentFaces a = Agent();
    Visitor* v = CurrentVisitor();
    ChatItem* item = FindChatItemByMsgId(parts[1]);
    // Quoting needs a running chat and a message that still has its content; otherwise the id is
    // logged and the present quote stays as it was.
    if (v && item && item->payload && v->IsChatting()) {
        v->hasQuote = true;
        v->quote.msgId = parts[1];
        // The operator's own name is replaced by the word for "me". The two kind checks come later
        // and so win over it, even if an assistant shares the operator's name.
        std::string author = item->GetAuthorDisplayName();
        if (a && a.identity->LoginOperator && author == a.identity->LoginOperator->name)
            author = DisplayText("10184", "我");
        if (item->authorKind == ChatAuthor::AI)
            author = AppLanguage::GetInstance()->GetText("String", "10179", "智能助理");
        if (item->authorKind == ChatAuthor::Robot)
            author = AppLanguage::GetInstance()->GetText("String", "10180", "智能客服");
        v->quote.quoteData = item->payload->ToSendJson(parts[1], author);
        // The content text is made for a page (a text's characters escaped); the quote panel
        // shows text.
        std::string shown = item->payload->GetContentText();
        // Only a text without "<" is converted; one with markup is used as it is.
        if (shown.find('<') == std::string::npos) shown = HtmlHelper::HtmlToText(shown);
        // With the default texts, the author "我" and the content "好" give "回复 我：好".
        v->quote.showText = DisplayText("10185", "回复") + " " + author + "：" + shown;
        dispatch_main([] { Listener().OnMsg213(); }, VPOS, true);
    } else {
        LOG_ERROR("STR_WEBCLICK_REF_MSG ", " strMsgid:" + parts[1]);
    }
}

// Returns before the box is shown. The timer belongs to the pane, so no box appears if the pane is
// destroyed first.
void TVisitorChatDisplayFrame::ShowMessageBoxLater(const std::string& text) {
    // The box runs its own loop: never inside the bridge's or a timer's call.
    QTimer::singleShot(0, this, [text] {
        ShowCustomMessageBox(text, AppLanguage::GetInstance()->GetText("String", "10044", "Vostrel通知"), 3);
    });
}

// Gathers what the right-click rules need and lets EvaluateRightClick fill menu. Without an agent
// the operator is null and the time 0. The visitor is kept in m_pMenuVisitor because another one
// may be in front by the time the menu is used.
bool TVisitorChatDisplayFrame::DealWithMessageWithdraw(const std::string& report) {
    CD::RightClickFacts facts;
    const AgentFaces a = Agent();
    facts.visitor = CurrentVisitor();
    facts.me = a ? a.identity->LoginOperator.get() : nullptr;
    facts.serverNowMs = a ? a.lookup->GetServerTimestamp() : 0;
    m_pMenuVisitor = CurrentVisitor();
    return CD::EvaluateRightClick(report, facts, menu);
}

// Withdraws the message named by menu.msgId, which a right-click report or the page's "Recall"
// event must have set. The time limit is checked here again, since time passes between opening the
// menu and choosing from it.
void TVisitorChatDisplayFrame::HandleWithdrawMessage() {
    ChatItem* item = FindChatItemByMsgId(menu.msgId);
    if (!item) {
        LOG_ERROR("HandleWithdrawMessage", "ChatItem not found: " + menu.msgId);
        return;
    }
    const AgentFaces a = Agent();
    Visitor* v = CurrentVisitor();
    if (a && v &&
        CD::WithinWithdrawLimit(item->time, a.lookup->GetServerTimestamp(), v->revokeLimitSeconds)) {
        a.chat->ActionWithdrawMessage(v, menu.msgId, item->authorId);
        SetChatPicWithdrawn(v->chatPics, menu.msgId, true);
        // A reply being written may quote this very message. Its id and send data are cleared so
        // that the reply no longer refers to it, while hasQuote stays set and the panel shows the
        // notice.
        if (v->hasQuote && v->quote.msgId.str() == menu.msgId) {
            v->quote.msgId.clear();
            v->quote.quoteData.clear();
            v->quote.showText = DisplayText("10186", "回复：消息已撤回");
            dispatch_main([] { Listener().OnMsg213(); }, VPOS, true);
        }
        return;
    }
    const int minutes = a ? a.company->WithdrawTimeLimit : 0;
    ShowMessageBoxLater(DisplayText("10170", "消息发送时间超过") + std::to_string(minutes) +
                        DisplayText("10171", "分钟, 不可撤回"));
}

// Cleans the text and passes it to the listener after a short delay. Non-breaking spaces inside
// the text become plain ones, which trimming alone would not do; a text of spaces only starts no
// search.
void TVisitorChatDisplayFrame::DoOperatorDomClick(const std::string& vid, const std::string& text) {
    QString t = QString::fromStdString(text);
    t.replace(QChar(0x00A0), QChar(' '));
    const std::string trimmed = t.trimmed().toStdString();
    if (trimmed.empty()) return;
    // The visitor goes along as an id, not a pointer, because it may be gone when the timer fires.
    QTimer::singleShot(100, this, [vid, trimmed] { Listener().OnUiNotifyDomclickSearch(vid, trimmed); });
}
