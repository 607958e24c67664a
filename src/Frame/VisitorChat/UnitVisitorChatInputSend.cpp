// The send road of the chat input: the checks, the three texts built from the box's elements,
// the choice between a message and a knowledge answer, and the box's key and change handling.
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <chrono>

#include "Common/ContentParser.h"
#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/Media/RichFace.h"
#include "Component/RichEditData.h"
#include "Component/TCRichEdit.h"
#include "Frame/VisitorChat/UnitAtListForm.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentFaces.h"
#include "agent/AgentSettings.h"
#include "agent/AgentTrace.h"
#include "model/FaqLoreCAnswerBase.h"
#include "model/FaqLoreDataItem.h"
#include "model/ImgNodeFlags.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "ui/UnitCustomMessageBox.h"

using namespace Quillmead::Vostrel;
using Quillmead::Component::RC_IDENTIFIED_IMAGE;
using Quillmead::Component::RC_LOCAL_IMAGE;
using Quillmead::Component::RC_REMOTE_IMAGE;
using Quillmead::Component::RC_TEXT;

namespace {

// Counted in UTF-16 units of the box's plain text, the unit a Qt text document counts in.
// RichEdit_MsgInputChange undoes a change that passes it, and it is also the right half of the
// counter, as in "12/5000".
constexpr int kMessageLimit = 5000;
// The gap is tested with a strict comparison: a change 2000 ms after the last notice is still held
// back, one at 2001 ms may send the next.
constexpr int64_t kTypingNoticeMs = 2000;

// A steady clock, so that setting the system time neither blocks nor hurries the typing notice.
// The value has a meaning only as the difference between two calls.
int64_t InputNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Undoes just the two angle entities; every other entity stays as it stands. It serves the text
// for IM channels, which is sent as plain characters and not as HTML.
std::string UnescapeAngles(std::string text) {
    text = StringUtil::ReplaceAll(text, "&lt;", "<");
    return StringUtil::ReplaceAll(text, "&gt;", ">");
}

// The separator goes only between two parts that hold something, so the list never begins or ends
// with one: "a", "" and "b" joined with a comma give "a,b".
void JoinInputPart(std::string& list, const std::string& part, const char* separator) {
    if (part.empty()) return;
    if (!list.empty()) list += separator;
    list += part;
}

// The kind name of the item's media answer, else of its text answer.
std::string InputFaqMediaType(const FaqLoreDataItem* item) {
    if (!item) return std::string();
    if (item->mediaAnswer) return item->mediaAnswer->GetTypeName();
    if (item->textAnswer) return item->textAnswer->GetTypeName();
    // With neither answer the kind is empty, which matches none of the media names, so
    // SendFaqMsgData sends the text in one piece.
    return std::string();
}

// Splits text around the first answer: before (when any), the answer, after (when any);
// the index of the answer's part, or -1.
int SplitInputByFaqText(const std::string& text, const std::string& answer, std::vector<std::string>& parts) {
    // An empty answer would be found at position 0 of any text, so it is refused before the
    // search.
    if (text.empty() || answer.empty()) return -1;
    const size_t at = text.find(answer);
    if (at == std::string::npos) return -1;
    int index = 0;
    // "See Guide now" split around "Guide" gives "See ", "Guide" and " now" with index 1. A text
    // that begins with the answer gets no part before it, and the index stays 0.
    if (at > 0) {
        parts.push_back(text.substr(0, at));
        index = 1;
    }
    parts.push_back(answer);
    // Only the first occurrence splits the text; a second one stays inside this last part as
    // ordinary text.
    if (at + answer.size() < text.size()) parts.push_back(text.substr(at + answer.size()));
    return index;
}

// Builds the answer to send from the item and the text as it now stands in the box. The html text
// is replaced only where the item uses it; the text answer is filled, or created when the item has
// none, as with a pure media answer.
FaqLoreDataItem FaqAnswerWithText(const FaqLoreDataItem& item, const std::string& text) {
    FaqLoreDataItem answer(item);
    if (answer.useHtmlText) answer.htmlText = text;
    if (answer.textAnswer)
        answer.textAnswer->text = text;
    else
        answer.textAnswer = std::make_unique<FLACText>(text);
    return answer;
}

}  // namespace

// Both texts are captured by value and the timer hangs on the application, not on this frame, so
// the notice still appears if the frame is destroyed before the event loop comes round.
void TVisitorChatInputFrame::TellOperator(const std::string& text) {
    const std::string caption = AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知");
    // After the handler: no box runs a loop inside a key or click handler of the box.
    QTimer::singleShot(0, qApp, [text, caption] { ShowCustomMessageBox(text, caption, 3); });
}

void TVisitorChatInputFrame::TellCannotReceive() {
    TellOperator(AppLanguage::GetInstance()->GetText("TVisitorChatInputFrame", 10230,
                                                     "当前访客无法接收消息，输入内容已保留。"));
}

// Finishes a send that AdvToolButton_SendMsgClick parked under the visitor's id. It may be called
// again and again: without a parked id it returns at once, and every way out except the still
// pending one clears the id, so one parked send is settled once.
void TVisitorChatInputFrame::SettleWaitingSend() {
    if (m_sendWaitsFor.empty()) return;
    Visitor* v = CurVisitor();
    // The send reads the box and the current visitor. With another visitor in front it would reach
    // the wrong chat, so the wait is dropped and not carried over.
    if (!v || v->id != m_sendWaitsFor) {
        m_sendWaitsFor.clear();
        return;
    }
    // The id is kept here, so the next call looks at the same visitor again.
    if (v->state == VisitorState::PickPending) return;
    m_sendWaitsFor.clear();
    if (!v->IsChatting()) {
        LOG_WARN("SettleWaitingSend", "the accepted chat did not start; the input is kept");
        TellCannotReceive();
        return;
    }
    // Once the message that started the chat has been read whole.
    const std::string id = v->id;
    // The id travels into the timer instead of the pointer, because the visitor may be gone or
    // another one current when it fires. Hence the same conditions are tested a second time.
    QTimer::singleShot(0, this, [this, id] {
        Visitor* now = CurVisitor();
        if (now && now->id == id && now->IsChatting()) AdvToolButton_SendMsgClick();
    });
}

// The button is copied to a local first, so the dispatched call carries the widget pointer and
// needs no access to this frame.
void TVisitorChatInputFrame::btnSendMsgSetClick() {
    QWidget* button = btnSendMsgSet;
    dispatch_main([button] { Listener().OnSendMsgSet(button); }, VPOS, false);
}

// The steps that can refuse come first and leave the box and the quote untouched: state, route,
// composing, length, assistant gate. Only after the last of them is the quote dropped, the message
// sent and the box emptied. Keep that order, or a refused send would cost the operator the text or
// the quote.
void TVisitorChatInputFrame::AdvToolButton_SendMsgClick() {
    AgentTrace trace("TVisitorChatInputFrame::AdvToolButton_SendMsgClick", __LINE__);
    const AgentFaces agent = Agent();
    Visitor* v = CurVisitor();
    if (!agent || !v) {
        LOG_WARN("AdvToolButton_SendMsgClick", "The v is NULL !");
        return;
    }
    // The chat the operator accepted and the service has not started yet takes the send once it
    // starts: the text stays in the box until then.
    if (v->state == VisitorState::PickPending) {
        LOG_INFO("AdvToolButton_SendMsgClick", "the send waits for the accepted chat to start");
        // Clicking again while the chat is pending just writes the same id, so the text is still
        // sent once.
        m_sendWaitsFor = v->id;
        return;
    }
    const bool im = IsImChannelType(v->channelType.str());
    // A web visitor who cannot receive keeps the input: nothing is lost, the operator is told.
    if (ChatInput::RouteSend(im, v->state) == ChatInput::SendRoute::None) {
        LOG_WARN("AdvToolButton_SendMsgClick", "the visitor cannot receive messages now; the input is kept");
        TellCannotReceive();
        return;
    }
    // Read before hasQuote is reset further down. A quote without a message id counts as no quote.
    const std::string quote = v->hasQuote && !v->quote.msgId.str().empty() ? v->quote.quoteData.str() : "";
    ComposedMessage m;
    // A false result means a sensitive word was found; ComposeText has then already given the
    // focus back to the box, and nothing of the visitor has changed yet.
    if (!ComposeMessage(v, im, m)) return;
    // The length is judged on the plain text, emptiness on the display and send texts: a local
    // picture adds only a space to the plain text but a tag to the other two, so a box holding
    // just a picture is not taken for empty.
    if (!agent.chat->CheckMsgLengthVaild(m.plain) || StringUtil::Trim(m.display).empty() ||
        StringUtil::Trim(m.send).empty()) {
        LOG_WARN("AdvToolButton_SendMsgClick", "The message is out of length  or empty!");
        RichEditSetFocus(true, false);
        return;
    }
    if (!agent.chat->PassAssistantGate(v)) return;
    AdvPanelRef->hide();
    v->hasQuote = false;

    const std::string knowledge = v->faqLoreData ? v->faqLoreData->GetTitle(true) : std::string();
    // True as soon as the text differs from the knowledge title, that is, when the operator has
    // added to it or changed it. SendFaqMsgData splits a media answer only in that case.
    v->faqAnswerFlag = m.plain != knowledge;
    // The knowledge road needs an item and either the mark that its answer was put in the input or
    // its title somewhere in the plain text. The title must not be empty, because an empty string
    // is found in every text.
    if (v->faqLoreData &&
        (v->faqAnswerInInput || (!knowledge.empty() && m.plain.find(knowledge) != std::string::npos)))
        SendFaqMsgData(m.display, m.send, quote, m.face, im, m.links);
    else
        SendChatMsg(v, im, quote, m.mentionNames, m.mentionIds, m.links, m.display, m.send);
    ClearAfterSend(v);
}

// Walks the box's elements in order and appends each one to the texts in m, so that plain, display
// and send text keep the same sequence. After a false result m is only partly filled and must not
// be sent.
bool TVisitorChatInputFrame::ComposeMessage(Visitor* v, bool im, ComposedMessage& m) {
    for (const auto& element : RichEdit_MsgInput->GetItems()) {
        if (!element) continue;
        switch (element->type) {
            case RC_TEXT:
                if (!ComposeText(v, im, element->text, m)) return false;
                break;
            case RC_LOCAL_IMAGE:
            case RC_IDENTIFIED_IMAGE:
                ComposeLocalPicture(v, element->text, m);
                break;
            case RC_REMOTE_IMAGE:
                ComposeRemotePicture(v, im, element->text, element->secondText, m);
                break;
        }
    }
    return true;
}

bool TVisitorChatInputFrame::ComposeText(Visitor* v, bool im, const std::string& text, ComposedMessage& m) {
    const AgentFaces agent = Agent();
    m.plain += text;
    if (agent.chat->HaveSensitiveWords(text, v)) {
        LOG_INFO("AdvToolButton_SendMsgClick", "Have sensitive words .");
        RichEditSetFocus(true, false);
        return false;
    }
    ContentParse parsed(text);
    // With function 38 off m.links stays empty, while the display and send texts are built the
    // same way.
    if (agent.settings->IsFunctionOn(38))
        JoinInputPart(m.links, parsed.GetLinkList(), ContentParse::kLinkSeparator);
    m.display += parsed.GetResultHtml();
    // An IM channel gets the typed text with its angle brackets restored; a web visitor gets the
    // same HTML the operator sees.
    m.send += im ? UnescapeAngles(text) : parsed.GetResultHtml();
    return true;
}

// A picture of the box: a WeChat mention (a picture of the name), else a local picture sent by
// its path and shown once uploaded.
void TVisitorChatInputFrame::ComposeLocalPicture(Visitor* v, const std::string& text, ComposedMessage& m) {
    // The mention id is looked for on the WeChat channel only; on every other channel the element
    // is treated as a picture.
    const bool wechat = v->channelType.str() == ImChannelTypes::Wechat;
    const std::string wxid = wechat ? GetWxidFromText(text) : std::string();
    if (!wxid.empty()) {
        JoinInputPart(m.mentionIds, wxid, ",");
        const std::string mention = AtListForm ? AtListForm->GetMentionText(wxid) : std::string();
        JoinInputPart(m.mentionNames, mention, "we-_-mention");
        ContentParse parsed(mention);
        m.display += parsed.GetResultHtml();
        m.send += UnescapeAngles(mention);
        return;
    }
    // The same id stands in both tags and ties the shown picture to the sent one. The running
    // counter at its end keeps two pictures of one message apart.
    const std::string id =
        Quillmead::Component::VostrelRichEditFormatElement::NewId() + std::to_string(m_pictureCounter++);
    m.display += "<img id='" + id + "' src=''/>";
    m.send += "<img id='" + id + "' border='0' src='" + text + "'/>";
    // One space stands for the picture: the words around it do not run together, and it counts as
    // one unit, like the object character in the box.
    m.plain += " ";
}

// An emoticon: an IM channel takes its face code, a web visitor the picture tag.
void TVisitorChatInputFrame::ComposeRemotePicture(Visitor* v, bool im, const std::string& text,
                                                  const std::string& url, ComposedMessage& m) {
    if (im) {
        // The emoticon picker chooses its set by the same rule. If the two differed, the face code
        // would be looked up in another set than the one the picture was picked from.
        const std::string set = v->IsBcpChat() ? v->GetBcpChatKey() : v->channelType.str();
        if (const auto faces = FaceService())
            m.send += faces->GetFaceCodeByUrl(url, set, v->channelType.str());
        m.face = true;
        m.display += "<img src='" + url + "'/>";
    } else {
        // The path may be written with either slash, so both forms are tried; a match gives the
        // tag its define type.
        const bool own =
            text.find("face/define") != std::string::npos || text.find("face\\define") != std::string::npos;
        const std::string tag = own ? "<img border='0' class='biaoqing' type='define'  src='" + url + "'/>"
                                    : "<img border='0' class='biaoqing' src='" + url + "'/>";
        // The picture already has its url, so display and send text share one tag and no id is
        // needed to fill in an address later.
        m.display += tag;
        m.send += tag;
    }
    m.plain += " ";
}

// The box is emptied for the next message and the visitor's waiting ends.
void TVisitorChatInputFrame::ClearAfterSend(Visitor* v) {
    const AgentFaces agent = Agent();
    // While this is set RichEdit_MsgInputChange returns at once. Otherwise emptying the box would
    // run its typing notice, knowledge search and mention list.
    m_restoring = true;
    RichEdit_MsgInput->clear();
    RichEdit_MsgInput->ClearLines();
    RichEdit_MsgInput->SetSelStart(0);
    m_restoring = false;
    // Emptied without its change handler: the count and the send button follow here.
    UpdateWordCount("0/" + std::to_string(kMessageLimit));
    AdvToolButton_SendMsg->setEnabled(false);
    // The visitor's stored input goes too; SetInputEnabled loads it when the box opens again and
    // would bring the sent text back.
    v->inputContent.Clear();
    agent.chat->ClearVisitorWaitInfo(v);
    if (AppConfig::GetHotKeyConfig()->IsAutoToWaitForLongest)
        dispatch_main([] { Listener().OnSendMsgClick(); }, VPOS, false);
    RichEditSetFocus(true, false);
}

// Sends one ordinary message. The route is worked out again from the visitor's present state,
// since SendFaqMsgData comes here once for each ordinary part of a split answer.
void TVisitorChatInputFrame::SendChatMsg(Visitor* v, bool im, const std::string& quote,
                                         const std::string& mentionNames, const std::string& mentionIds,
                                         const std::string& links, const std::string& display,
                                         const std::string& send) {
    const AgentFaces agent = Agent();
    if (!agent || !v) return;
    switch (ChatInput::RouteSend(im, v->state)) {
        case ChatInput::SendRoute::Message:
            // The IM call passes the mentions and an empty link list, the web call the links and
            // empty mentions; the argument order is the same in both.
            if (im)
                agent.chat->ActionSendMsg(v, send, false, 0, display, ChatAuthor::Operator, "", mentionIds,
                                          mentionNames, quote);
            else
                agent.chat->ActionSendMsg(v, send, false, 0, display, ChatAuthor::Operator, links, "", "",
                                          quote);
            break;
        case ChatInput::SendRoute::JoinMessage:
            agent.chat->ActionSendJoinMsg(v, send, false, 0, display, ChatAuthor::Operator, links, quote);
            break;
        case ChatInput::SendRoute::None:
            break;
    }
}

void TVisitorChatInputFrame::SendFaqMsgData(const std::string& display, const std::string& send,
                                            const std::string& quote, bool face, bool im,
                                            const std::string& links) {
    const AgentFaces agent = Agent();
    Visitor* v = CurVisitor();
    if (!agent || !v || !v->faqLoreData) {
        LOG_WARN("SendFaqMsgData", "The v is NULL !");
        return;
    }
    (void)face;
    // A reference, not a copy: it holds as long as the visitor keeps this item, so the item must
    // not be replaced before the last use below.
    const FaqLoreDataItem& item = *v->faqLoreData;
    const std::string knowledge = item.GetTitle(true);
    const std::string kind = InputFaqMediaType(&item);
    std::vector<std::string> sendParts, displayParts;
    const int index = SplitInputByFaqText(send, knowledge, sendParts);
    const bool media = kind == "news" || kind == "video" || kind == "audio";
    // Splitting needs an edited text, a media answer and the title inside the send text. A video
    // titled "Guide" in "See Guide now" goes out as a message, the knowledge item and another
    // message. In all other cases the whole text goes out as the item's text.
    if (v->faqAnswerFlag && media && index >= 0) {
        SplitInputByFaqText(display, knowledge, displayParts);
        for (size_t i = 0; i < sendParts.size(); ++i) {
            // The display text is split on its own and may give fewer parts, for instance none
            // when its HTML does not contain the title; the send part is then shown in its place.
            const std::string shown = i < displayParts.size() ? displayParts[i] : sendParts[i];
            if (static_cast<int>(i) == index) {
                agent.chat->ActionSendFaqLore(v->id, v->channelType, item,
                                              FaqAnswerWithText(item, sendParts[i]), v->faqAnswerFlag, links,
                                              quote);
            } else {
                // The links are parsed anew for each ordinary part, so a part carries just its
                // own; the knowledge part takes the message's whole list.
                ContentParse parsed(sendParts[i]);
                SendChatMsg(v, im, quote, "", "", parsed.GetLinkList(), shown, sendParts[i]);
            }
        }
    } else {
        agent.chat->ActionSendFaqLore(v->id, v->channelType, item, FaqAnswerWithText(item, send),
                                      v->faqAnswerFlag, links, quote);
    }
    // The mark is used up with this send. Left on, it would push the next message down the
    // knowledge road too, whatever its text.
    v->faqAnswerInInput = false;
}

// Returns true when the key has been used up here and false when the box is to handle it as usual.
// The mention list comes before sending, so an open list gets Escape, the up and down arrows and
// Enter first.
bool TVisitorChatInputFrame::RichEdit_MsgInputKeyDown(QKeyEvent* event) {
    const int key = event->key();
    // Only these four modifiers count. Qt adds a keypad modifier to the Enter of the number pad,
    // which would otherwise fail the comparison with no modifier below.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool listShown = AtListForm && AtListForm->isVisible();
    if (key == Qt::Key_Escape && listShown) {
        AtListForm->HideList();
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (listShown) {
            if (key == Qt::Key_Up)
                AtListForm->SelectPrev();
            else
                AtListForm->SelectNext();
            return true;
        }
        AsyncAutoShowAtListForm(false);
    } else if (key == Qt::Key_Left || key == Qt::Key_Right) {
        AsyncAutoShowAtListForm(false);
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (listShown) {
            AtListForm->ChooseCurrent();
            return true;
        }
        const int style = AppConfig::GetHotKeyConfig()->SendMsgStyle;
        // Style 1 sends with Ctrl+Enter, style 0 with Enter alone. In style 0 every other
        // combination goes on to the box.
        if ((style == 1 && mods == Qt::ControlModifier) || (style == 0 && mods == Qt::NoModifier)) {
            // The key is used up even when the button is disabled, so Enter in an empty box does
            // not add a line.
            if (AdvToolButton_SendMsg->isEnabled()) AdvToolButton_SendMsg->click();
            return true;
        }
        // In style 1 plain Enter and Shift+Enter reach the box; other combinations, such as
        // Alt+Enter, are swallowed.
        if (style == 1 && mods != Qt::ShiftModifier && mods != Qt::NoModifier) return true;
    }
    if (key == Qt::Key_At) {
        Visitor* v = CurVisitor();
        // The character is not in the text yet, so the mention begins one place after the caret:
        // with the caret at 4 it starts at 5.
        if (!v || v->IsGroupChat()) m_mentionStart = GetCaretTextPos() + 1;
    }
    const bool typing = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) ||
                        key == Qt::Key_Space || key == Qt::Key_Backspace || key == Qt::Key_Tab;
    // Started again with each typing key, so the correction waits for a pause in the typing.
    if (typing && IsTextCorrectOn()) InputTimer.start();
    return false;
}

namespace {

// Whether the text holds anything but blanks (a picture counts), read block by block up to the
// first that does.
bool HasContent(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // The object character that stands for a picture is not a space to Qt, which is why a
        // picture alone enables sending.
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); })) return true;
    }
    return false;
}

}  // namespace

void TVisitorChatInputFrame::RichEdit_MsgInputChange() {
    // Loading, emptying and undoing also change the document. They set this flag, so that such
    // changes are not taken for typing and the undo below does not enter the handler again.
    if (m_restoring) return;
    m_focusCallbackGuard = true;
    const AgentFaces agent = Agent();
    Visitor* v = CurVisitor();
    // Runs on every key, so the text is not copied: the length of the plain text (a picture is
    // U+FFFC, a line break one unit, as the service counts) and whether it holds more than blanks.
    const QTextDocument* document = RichEdit_MsgInput->document();
    AdvToolButton_SendMsg->setEnabled(HasContent(*document));

    // Qt counts the closing paragraph separator as well, so an empty document has one character;
    // less one, the length is 0.
    const int length = document->characterCount() - 1;
    const bool fits = length <= kMessageLimit;
    const std::string counter = std::to_string(length) + "/" + std::to_string(kMessageLimit);
    if (!fits && agent) {
        std::string notice;
        agent.chat->CheckMsgLengthVaild(RichEdit_MsgInput->toPlainText().toStdString(), kMessageLimit, false,
                                        notice);  // tells the operator
    }
    // Outside a running chat, or during a relayout, the long text stays and the counter shows the
    // excess, for example "5003/5000".
    if (v && v->IsChatting() && !Relayout && !fits) {
        // Back to the content before the change that passed the limit.
        m_restoring = true;
        RichEdit_MsgInput->undo();
        m_restoring = false;
        // One undo may take back many characters: a paste of 300 at 4900 returns to 4900. The
        // length is therefore read again from the box.
        const int back = static_cast<int>(RichEdit_MsgInput->toPlainText().size());
        UpdateWordCount(std::to_string(back) + "/" + std::to_string(kMessageLimit));
    } else {
        UpdateWordCount(counter);
    }

    if (v && v->IsChatting() && agent && !IsImChannelType(v->channelType.str())) {
        const int64_t now = InputNowMs();
        // The previous length lets the change that empties the box still count as typing, while
        // further changes of an empty box send nothing.
        if (now - m_lastTypingNotice > kTypingNoticeMs && (length > 0 || v->lastInputLength > 0)) {
            agent.chat->ActionTyping();
            m_lastTypingNotice = now;
        }
        v->lastInputLength = length;
    }
    DealWithAutoComplete();
    if (v && !v->inputContent.correctInfo.marking) CheckCaretMark();
    if (QLayout* margins = PanelInput->layout()) {
        // The scroll bar takes the place of the right margin. The margin is set only when it
        // differs, as setting it makes the layout run again.
        const int right = RichEdit_MsgInput->verticalScrollBar()->isVisible() ? 0 : 10;
        if (margins->contentsMargins().right() != right) margins->setContentsMargins(10, 10, right, 10);
    }
    if (v && v->IsGroupChat() && !v->inputContent.correctInfo.marking) {
        // The mention list follows the text before the caret.
        AutoShowAtListForm(true);
    }
}

void TVisitorChatInputFrame::DealWithAutoComplete() {
    if (AppConfig::GetGeneralConfig()->FAQSearchType != 1) return;
    std::string text = StringUtil::Trim(RichEdit_MsgInput->GetText());
    // A limit of 0 or less means no cut. The cut comes before the comparison below, so typing past
    // the limit leaves the text equal to the last search and starts no new one.
    if (m_autoCompleteLength > 0 && static_cast<int>(Utf16::Length(text)) > m_autoCompleteLength)
        text = Utf16::Truncate(text, static_cast<size_t>(m_autoCompleteLength));
    if (text == m_lastFaqSearch) return;
    m_lastFaqSearch = text;
    dispatch_main([text] { Listener().OnUiNotifyFaqSearch(text); }, VPOS, false);
}

void TVisitorChatInputFrame::RichEdit_MsgInputInsertPicBefore(std::string& path, int kind, bool& allow) {
    // Without a visitor there is no input the picture could belong to, so the insertion is
    // refused.
    if (!CurVisitor()) {
        allow = false;
        return;
    }
    (void)kind;
    (void)path;
    allow = true;
    if (IsTextCorrectOn()) InputTimer.start();
}
