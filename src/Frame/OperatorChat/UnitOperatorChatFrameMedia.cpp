// Counts, pictures and calls in the operator chat pane: the chat-and-call counts reply, picture
// receipts that give sent pictures their server addresses, bitmap-to-JPEG conversion of
// inserted pictures, the screen capture into the send box, and the call button with its record
// lines.

#include <QFileInfo>
#include <QImage>
#include <QToolButton>
#include <QTreeView>
#include <boost/regex.hpp>

#include "Common/Constants.h"
#include "Common/HtmlSanitizer.h"
#include "Common/PageJson.h"
#include "Common/RegexGuard.h"
#include "Common/StringUtil.h"
#include "Component/Capture/ScreenCaptureForm.h"
#include "Component/TCRichEdit.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCTabSheet.h"
#include "Frame/OperatorChat/OperatorChatTexts.h"
#include "Frame/OperatorChat/UnitOperatorChatDisplayFrame.h"
#include "Frame/OperatorChat/UnitOperatorChatFrame.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "agent/AgentOperatorCalls.h"
#include "agent/AgentTrace.h"
#include "model/ChatItem.h"
#include "model/CommonFunc.h"
#include "model/MsgFile.h"
#include "model/MsgImage.h"
#include "model/MsgText.h"
#include "model/MsgVideo.h"
#include "model/MsgVoice.h"
#include "model/OChatItems.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"

using namespace Quillmead::Vostrel;

// ---- counts ------------------------------------------------------------------------------------

void TOperatorChatFrame::RefreshChatAndCallNumber(const std::string& reply) {
    // Each operator id in the reply is resolved through this callback. It gives null when no agent
    // is present.
    m_counts.Apply(reply, [](const std::string& id) -> Operator* {
        return CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetOperatorByID(id) : nullptr;
    });
    // The tree draws its rows on the viewport, so the viewport is what has to be repainted for new
    // counts to show. VTree may still be null, and then the counts are only stored.
    if (VTree) VTree->viewport()->update();
}

// ---- picture receipts --------------------------------------------------------------------------

namespace {

// Gives a complete JSON string literal, quotes included. Numbers go through it as well, so a width
// of 640 reaches the page script as "640" and not as a bare number.
std::string MaterialJsonString(const std::string& text) {
    std::string out = "\"";
    out += EscapeJsString(text);
    out += "\"";
    return out;
}

}  // namespace

// Walks through the content and copies it to out, rewriting only the img tags whose id equals
// materialId. With id p1, url U, thumbUrl T and size 640 by 480, the text a<img id='p1'
// name='jietu' src=''/>b becomes a<img id='p1' name='jietu' src='T' actualsize='640,480'
// data-src='U'/>b.
std::string TOperatorChatFrame::ReplacePictureTag(const std::string& content, const std::string& materialId,
                                                  const std::string& url, const std::string& thumbUrl,
                                                  int width, int height) {
    // Finds self-closed img tags only. A tag that ends without the slash is copied through as
    // ordinary text.
    static const boost::regex tag("<img[^>]+/>");
    // id, then name, then src; src may be missing (the kept display form has lost its empty one
    // to the chat model's sanitiser), but it never stands before id.
    static const boost::regex parts(
        "(<img(?:(?!\\ssrc=)[^>])*\\sid=)([\"'])([a-zA-Z0-9]*)([\"'])(\\sname=)([\"'])([^\"']*)([\"'])"
        "((\\ssrc=)([\"'])([^\"']*)([\"']))?([^>]*/>)");
    std::string out;
    const bool ok = GuardRegex(
        "TOperatorChatFrame::ReplaceUrl",
        [&] {
            // Marks the end of what has already been copied, so the text between two tags is
            // carried over unchanged.
            auto last = content.cbegin();
            for (boost::sregex_iterator it(content.begin(), content.end(), tag), end; it != end; ++it) {
                const boost::smatch& m = *it;
                out.append(last, m[0].first);
                last = m[0].second;
                const std::string t = m[0].str();
                // The pattern covers the whole tag, so replacing it by group 3 leaves just the id,
                // and group 7 below just the name. When the pattern does not match, regex_replace
                // returns the tag itself, which is why id == t below means that no id was found. A
                // picture tag without an id therefore stays as it is.
                const std::string id = boost::regex_replace(t, parts, "$3");
                const std::string name = boost::regex_replace(t, parts, "$7");
                if (id != materialId || id == t) {
                    out += t;
                    continue;
                }
                // The thumbnail is what the message shows, and data-src keeps the full picture's
                // address. Without a thumbnail both attributes carry the same url.
                const std::string src = thumbUrl.empty() ? url : thumbUrl;
                out += "<img id='" + HtmlSanitizer::EscapeAttribute(materialId) + "' name='" +
                       HtmlSanitizer::EscapeAttribute(name) + "' src='" +
                       HtmlSanitizer::EscapeAttribute(src) + "' actualsize='" + std::to_string(width) + "," +
                       std::to_string(height) + "' data-src='" + HtmlSanitizer::EscapeAttribute(url) + "'/>";
            }
            // Adds the text after the last tag. If the content has no tags at all, this one step
            // copies everything.
            out.append(last, content.cend());
            return true;
        },
        false);
    // When ok is false, out may hold only part of the message, so the untouched content is
    // returned instead.
    return ok ? out : content;
}

// Brings the first message with this id up to date: marks it as sent and stores the server
// addresses in its payload. Returns true once such a message is found, even if its kind has no
// address to store, and false for a null conversation or an unknown id.
bool TOperatorChatFrame::ReplaceUrl(OChatItems* chat, const std::string& msgId, const std::string& thumbUrl,
                                    const std::string& materialId, int height, int width,
                                    const std::string& tm, const std::string& url) {
    if (!chat) return false;
    for (auto& item : chat->items) {
        // Messages without a payload are passed over, so the switch below can read the kind
        // without a check.
        if (!item || item->chatMsgId != msgId || !item->payload) continue;
        item->status = SendStatus::Success;
        MsgItemBase* payload = item->payload.get();
        // The kind selects the branch, and the dynamic_cast confirms the real type before any
        // field is written. A mismatch changes nothing but the status.
        switch (payload->kind) {
            case 0:
                if (auto* text = dynamic_cast<MsgText*>(payload))
                    text->content =
                        ReplacePictureTag(text->content, materialId, url, thumbUrl, width, height);
                break;
            case 1:
                if (auto* image = dynamic_cast<MsgImage*>(payload)) {
                    image->url = url;
                    // An empty thumbnail address must not wipe the src that the picture already
                    // has. The poster of a video is treated the same way.
                    if (!thumbUrl.empty()) image->src = thumbUrl;
                }
                break;
            case 2:
                if (auto* file = dynamic_cast<MsgFile*>(payload)) {
                    file->url = url;
                    file->width = width;
                    file->height = height;
                }
                break;
            case 5:
                if (auto* video = dynamic_cast<MsgVideo*>(payload)) {
                    video->url = url;
                    if (!thumbUrl.empty()) video->poster = thumbUrl;
                }
                break;
            case 6:
                if (auto* voice = dynamic_cast<MsgVoice*>(payload)) {
                    voice->url = url;
                    int64_t seconds = 0;
                    // The duration arrives as text and has to fit an int. "12" gives 12, while
                    // text that is no number, a negative value or one above INT32_MAX is logged
                    // and stored as 0, so the cast below cannot overflow.
                    if (!StringUtil::TryStrToInt64(tm, seconds) || seconds < 0 || seconds > INT32_MAX) {
                        LOG_ERROR("convert VoiceTm", "not a duration: " + tm);
                        seconds = 0;
                    }
                    voice->duration = static_cast<int>(seconds);
                }
                break;
            default:
                break;
        }
        return true;
    }
    return false;
}

// Applies a receipt in up to three places: the page, if the conversation is in front, then the
// stored message, then the conversation's picture list. Receipts for visitor chats are ignored
// here.
void TOperatorChatFrame::OnSendMediaReceiptImpl(const ST_SEND_MEDIA_RECEIPT_PARAM& r) {
    AgentTrace trace("TOperatorChatFrame::OnSendMediaReceiptImpl", __LINE__);
    if (r.totype == OpChatKind::VisitorChat) return;
    const std::string script =
        "window.messageHandler.replaceMaterial({\"msgId\":" + MaterialJsonString(r.targetId) +
        ",\"materialId\":" + MaterialJsonString(r.imageId) + ",\"url\":" + MaterialJsonString(r.mediaUrl) +
        ",\"tm\":" + MaterialJsonString(r.mediaTime) +
        ",\"text\":\"\",\"width\":" + MaterialJsonString(std::to_string(r.width)) +
        ",\"height\":" + MaterialJsonString(std::to_string(r.height)) +
        ",\"thumbUrl\":" + MaterialJsonString(r.thumbImageUrl) + "})";
    OChatItems* chat = GetCurrentChatItems();
    // Both kind and id must match, as an operator and a group could carry the same id. The script
    // runs only in this case, because the page shows the conversation in front and not the others.
    const bool shown = chat && chat->key.kind == r.totype && chat->key.id == r.vid;
    if (shown) {
        DisplayFrame->ExecuteJs(script);
    } else {
        // A conversation in the background is looked up by key. Every kind other than a single
        // operator or a skill group falls to the one Everyone conversation, whose id is empty.
        const OpChatID key = r.totype == OpChatKind::OneOperator || r.totype == OpChatKind::SkillGroup
                                 ? OpChatID{r.totype, r.vid}
                                 : OpChatID{OpChatKind::Everyone, ""};
        chat = CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetOpChatItems(key) : nullptr;
        if (!chat) return;
    }
    // The stored message is updated in both cases, so that a later redraw from the model has the
    // server addresses too.
    ReplaceUrl(chat, r.targetId, r.thumbImageUrl, r.imageId, r.height, r.width, r.mediaTime, r.mediaUrl);
    // Without this return an empty image id would match a list entry whose tagId is empty.
    if (r.imageId.empty()) return;
    // Searches from the back and stops at the first hit, so with duplicate tag ids only the last
    // entry in the list is changed.
    for (auto it = chat->pictures.rbegin(); it != chat->pictures.rend(); ++it) {
        if (it->tagId == r.imageId) {
            it->picUrl = r.mediaUrl;
            it->spare.clear();
            break;
        }
    }
}

// ---- inserted pictures and capture -----------------------------------------------------------------

// What the capture window saved, in place of the window when set; the tests set it
// (tests/Frame/OperatorChat/OperatorChatTestAccess.h).
namespace OperatorChatState {

// Returns a reference to the one static function object, so a caller can assign to it. While it is
// empty, DealWithScreenCapture opens the real capture window.
std::function<std::string()>& CaptureRunner() {
    static std::function<std::string()> runner;
    return runner;
}

}  // namespace OperatorChatState

namespace {

using OperatorChatState::CaptureRunner;

}  // namespace

// Gives back the path of a new JPEG copy, or the path it was given if the file is no bitmap or if
// loading or saving fails. The source file is left in place either way.
std::string TOperatorChatFrame::ConvertBmpToJpeg(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    // Judged by the extension alone and without regard to case, so both photo.bmp and photo.BMP
    // are converted.
    if (file.suffix().toUpper() != QLatin1String("BMP")) return path;
    QImage image;
    if (!image.load(file.absoluteFilePath())) {
        LOG_ERROR("TOperatorChatFrame::ConvertBmpToJpeg catch error", "the bitmap does not load");
        return path;
    }
    // A fresh name in the edit's temp folder: nothing of the operator's is overwritten.
    const std::string folder = RichEdit_OP_SendMsg && !RichEdit_OP_SendMsg->TempPath.empty()
                                   ? RichEdit_OP_SendMsg->TempPath
                                   : GetRunTempDir();
    // The base name runs up to the last dot, so plan.v2.bmp keeps plan.v2 as the stem of the new
    // name.
    const std::string target = Quillmead::Component::TCRichEdit::FreshFileName(
        folder, file.completeBaseName().toStdString(), ".jpeg");
    if (!image.save(QString::fromStdString(target), "JPEG")) {
        LOG_ERROR("TOperatorChatFrame::ConvertBmpToJpeg catch error", "the JPEG copy could not be written");
        return path;
    }
    return target;
}

// Runs the capture between two listener calls and puts the saved picture into the send box. An
// empty path means that nothing was captured, and then the box is left alone.
void TOperatorChatFrame::DealWithScreenCapture() {
    EnsureBuilt();
    AgentTrace trace("TOperatorChatFrame::DealWithScreenCapture", __LINE__);
    {
        // The block ends this listener's life before the capture begins.
        Listener listener;
        listener.OnMsg31();
    }
    // Exceptions stop here, so the closing listener call and the return of focus still happen
    // after a failed capture.
    try {
        std::string path;
        std::string reason;
        if (CaptureRunner()) {
            path = CaptureRunner()();
        } else if (!TScreenCaptureForm::IsAvailable(&reason)) {
            LOG_WARN("TOperatorChatFrame::DealWithScreenCapture", "no screen capture here: " + reason);
        } else {
            TScreenCaptureForm capture(nullptr, window() && window()->isVisible());
            capture.ShowModal();
            path = capture.capturePath;
        }
        if (!path.empty()) {
            // An empty file is only logged, a file with content is inserted, and a path to a file
            // that does not exist is passed over silently.
            const QFileInfo file(QString::fromStdString(path));
            if (file.exists() && file.size() == 0)
                LOG_WARN("TOperatorChatFrame::DealWithScreenCapture", "The file size is 0 : " + path);
            else if (file.exists() && !RichEdit_OP_SendMsg->InsertGifOrBmp(path, 1.0f))
                LOG_ERROR("TOperatorChatFrame::DealWithScreenCapture", "InsertGifOrBmp error :" + path);
        }
    } catch (const std::exception& e) {
        LOG_ERROR("TOperatorChatFrame::DealWithScreenCapture eMainOperator", e.what());
    }
    {
        Listener listener;
        listener.OnDealWithScreenCapture();
    }
    FocusInput();
}

// ---- calls between operators -------------------------------------------------------------------

bool TOperatorChatFrame::CanCallOperator(const Operator* op) const {
    // Three sides must agree: the other operator takes calls and has a ccNo, this agent may
    // receive a call, and the logged-in operator is neither Offline nor Unknown. Whether the other
    // side is already in a call is not tested here; UpdateCallButton uses that to grey the button
    // rather than hide it.
    const AgentFaces agent = CurrentAgentFaces();
    if (!op || !agent) return false;
    if ((op->status != OperatorStatus::TakingCalls && op->status != OperatorStatus::ChatsAndCalls) ||
        op->ccNo.empty())
        return false;
    if (!agent.checks->CanReceiveCall()) return false;
    const Operator* me = agent.identity->LoginOperator.get();
    return me && me->status != OperatorStatus::Offline && me->status != OperatorStatus::Unknown;
}

void TOperatorChatFrame::UpdateCallButton() {
    if (!SpeedButtonCall) return;
    OChatItems* chat = GetCurrentChatItems();
    // Stays null for group and Everyone conversations, so the button is hidden there.
    const Operator* op = chat && chat->key.kind == OpChatKind::OneOperator && CurrentAgentFaces()
                             ? CurrentAgentFaces().lookup->GetOperatorByID(chat->key.id)
                             : nullptr;
    // CanCallOperator refuses a null operator, so op can be used without a check after this block.
    if (!CanCallOperator(op)) {
        SpeedButtonCall->hide();
        return;
    }
    SpeedButtonCall->show();
    // An operator with a callCount of 1 keeps a visible but disabled button.
    SpeedButtonCall->setEnabled(op->callCount == 0 && FCallAllowed);
}

void TOperatorChatFrame::SpeedButtonCallClick() {
    OChatItems* chat = GetCurrentChatItems();
    if (!chat) {
        LOG_INFO("SpeedButtonCallClick :", "opChatItem is NULL");
        return;
    }
    SpeedButtonCall->setDown(true);
    // The operator is looked up again at the click, and nothing is dispatched if the lookup finds
    // none.
    const Operator* op =
        CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetOperatorByID(chat->key.id) : nullptr;
    if (op) {
        // The lambda carries its own copy of the number, so it does not depend on op when it runs.
        const std::string number = op->ccNo;
        dispatch_main(
            [number] {
                Listener listener;
                listener.OnCallInner(number);
            },
            VPOS, false);
    }
    SpeedButtonCall->setDown(false);
}

// Opens the conversation with this operator, or finds its tab, and brings it to the front.
// SendCallOperationToServer counts on that, as it then works on the current conversation.
void TOperatorChatFrame::HandleInnerCallForChatTab(const std::string& id) {
    TCTabSheet* tab = GetOrCreateChatTab(OpChatID{OpChatKind::OneOperator, id});
    if (!tab) return;
    ChatTabs->SetActivePage(tab);
    LOG_INFO("HandleInnerCallForChatTab ID:", id + ", Caption:" + tab->GetCaption().toStdString());
}

// Words the end of a call from the viewpoint of this side. Type 1, for example, gives text 10068
// to the caller and 10069 to the one called, while types 2 and 3 read the same for both. Other
// types give an empty string.
std::string TOperatorChatFrame::HangUpText(int type, bool caller) {
    switch (type) {
        case 0:
            return caller ? OpChatText::Str(10070, "已取消") : OpChatText::Str(10071, "已拒绝");
        case 1:
            return caller ? OpChatText::Str(10068, "对方未接听") : OpChatText::Str(10069, "未接听");
        case 2:
        case 3:
            return OpChatText::Str(10072, "通话结束");
        default:
            return {};
    }
}

void TOperatorChatFrame::HandleInnerCallHangOffInfo(int type, bool caller, const std::string& id) {
    SendCallOperationToServer(HangUpText(type, caller), caller, id);
}

void TOperatorChatFrame::SendCallOperationToServer(const std::string& text, bool caller,
                                                   const std::string& id) {
    // Has to come first: GetCurrentChatItems reads the active tab, and the record would otherwise
    // go to whatever conversation was in front.
    HandleInnerCallForChatTab(id);
    OChatItems* chat = GetCurrentChatItems();
    const AgentFaces agent = CurrentAgentFaces();
    if (!chat || !agent) {
        LOG_INFO("SendCallOperationToServer :", "opChatItem is NULL");
        return;
    }
    SendInfo info;
    info.authorKind = ChatAuthor::Operator;
    // The record belongs to whoever placed the call. If operator 7 is logged in and the other side
    // is 12, an outgoing call is written under 7 and an incoming one under 12.
    info.authorId = caller && agent.identity->LoginOperator ? agent.identity->LoginOperator->id : id;
    info.chatMsgId = agent.operators->GenerateMessageID();
    info.time = agent.lookup->GetServerTimestamp();
    // The line is final from the start, as no receipt is awaited for it here.
    info.status = SendStatus::Success;
    chat->AddTextItem(info, text, caller ? "callOut" : "callIn", "", "");
}
