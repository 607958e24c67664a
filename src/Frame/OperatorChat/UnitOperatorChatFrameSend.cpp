// The conversation side of the operator chat pane: one tab per conversation, the unsent input of
// each, the send box with its keys and checks, the two forms of an outgoing message, resending,
// emoticons and files.

#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "Common/ContentParser.h"
#include "Common/HtmlSanitizer.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Component/FaceSelectPageForm.h"
#include "Component/RichEditData.h"
#include "Component/TCRichEdit.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCTabSheet.h"
#include "Frame/OperatorChat/OperatorChatTexts.h"
#include "Frame/OperatorChat/OperatorTreeModel.h"
#include "Frame/OperatorChat/UnitOperatorChatDisplayFrame.h"
#include "Frame/OperatorChat/UnitOperatorChatFrame.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "agent/AgentModel.h"
#include "agent/AgentOperatorCalls.h"
#include "agent/AgentSlots.h"
#include "model/ChatItem.h"
#include "model/CommonFunc.h"
#include "model/OChatItems.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"

using namespace Quillmead::Vostrel;
using Quillmead::Component::RC_LOCAL_IMAGE;
using Quillmead::Component::RC_REMOTE_IMAGE;
using Quillmead::Component::RC_TEXT;

// The file chosen and the face picked in place of the dialog and the picker when set; the tests
// set them (tests/Frame/OperatorChat/OperatorChatTestAccess.h).
namespace OperatorChatState {

// Returns a reference so that the function can be assigned. While it is empty, the file dialog is
// used.
std::function<QString()>& FileChooser() {
    static std::function<QString()> chooser;
    return chooser;
}

// The pair holds the local path of the face first and its server path second, in the order
// InsertGifOrBmp takes them.
std::function<std::pair<std::string, std::string>()>& FacePicker() {
    static std::function<std::pair<std::string, std::string>()> picker;
    return picker;
}

}  // namespace OperatorChatState

namespace {

using OperatorChatState::FacePicker;
using OperatorChatState::FileChooser;

// Counts every local picture put into an outgoing message, for the whole run.
int g_pictureCounter = 0;

}  // namespace

// ---- tabs ----------------------------------------------------------------------------------------

TCTabSheet* TOperatorChatFrame::GetOrCreateChatTab(const OpChatID& key) {
    EnsureBuilt();
    // The map goes from tab to key, so finding a key means walking through it. The early return
    // keeps it to one tab per conversation.
    for (const auto& [tab, id] : m_tabs)
        if (id == key) return tab;
    auto* tab = new TCTabSheet(ChatTabs->ClientPanel, m_tabClose);
    tab->setObjectName(QStringLiteral("ChatTab"));
    tab->SetCaptionEllipsis(true);
    // Registered before the tab joins the page control, so that from then on a lookup by tab finds
    // its conversation.
    m_tabs[tab] = key;
    tab->SetPageControl(ChatTabs);
    // The Everyone conversation gets no close button.
    tab->SetShowCloseButton(key.kind != OpChatKind::Everyone);
    // A conversation that is not found leaves the tab without a caption for now; FireUnread
    // captions it again later.
    CaptionTab(tab, CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetOpChatItems(key) : nullptr);
    tab->SetShowHint(true);
    return tab;
}

// The tab stores only a key, and the conversation is looked up afresh on each call. Null comes
// back for an unregistered tab or when there is no agent, so callers have to check.
OChatItems* TOperatorChatFrame::GetChatItemsOfTab(TCTabSheet* tab) {
    const auto it = m_tabs.find(tab);
    if (it == m_tabs.end() || !CurrentAgentFaces()) return nullptr;
    return CurrentAgentFaces().lookup->GetOpChatItems(it->second);
}

// ChatTabs is null until the pane has been built, hence the test.
OChatItems* TOperatorChatFrame::GetCurrentChatItems() {
    return ChatTabs ? GetChatItemsOfTab(ChatTabs->ActivePage) : nullptr;
}

void TOperatorChatFrame::CaptionTab(TCTabSheet* tab, OChatItems* chat) {
    if (!tab || !chat) return;
    tab->SetCaption(QString::fromStdString(chat->GetTargetName()));
}

// Reports the conversation's unread count and refreshes its tab caption. It does not change the
// count, so callers set it first.
void TOperatorChatFrame::FireUnread(OChatItems* chat) {
    const AgentFaces agent = CurrentAgentFaces();
    if (agent && agent.eventSlots->OnUpdateOPUnReadChatNum) agent.eventSlots->OnUpdateOPUnReadChatNum(chat);
    for (const auto& [tab, id] : m_tabs)
        if (chat && id == chat->key) CaptionTab(tab, chat);
}

// Brings the pane in line with the tab now in front: unread count, call button, draft and message
// display.
void TOperatorChatFrame::ChatTabChanged() {
    OChatItems* chat = GetCurrentChatItems();
    if (!chat) return;
    chat->unreadCount = 0;
    FireUnread(chat);
    UpdateCallButton();
    // Loads the draft that Timer_OpMsg_FlashTimer and ChatTabCloseQuery store in pendingInput.
    Quillmead::Component::SetDataToCRichEdit(RichEdit_OP_SendMsg, chat->pendingInput);
    // The display must be given its conversation before the update, which takes no argument and
    // draws what was set.
    DisplayFrame->SetChatItems(chat);
    DisplayFrame->UpdateOperatorChatDispaly();
}

void TOperatorChatFrame::ChatTabCloseQuery(int index, bool& allow) {
    // Closing is refused until the tab has been matched to a conversation.
    allow = false;
    TCTabSheet* tab = ChatTabs->GetPage(index);
    OChatItems* chat = GetChatItemsOfTab(tab);
    if (!chat) return;
    chat->unreadCount = 0;
    allow = true;
    // The conversation stays with the agent; leaving it keeps what was typed in it.
    if (tab == ChatTabs->ActivePage)
        Quillmead::Component::GetDataFromCRichEdit(RichEdit_OP_SendMsg, chat->pendingInput);
    // Done after the conversation was looked up through this entry. Removing it keeps
    // GetOrCreateChatTab from handing out a closed tab; the next request for the same key makes a
    // new one.
    m_tabs.erase(tab);
    // The display lets go of the conversation only if it is the one being closed, so closing a
    // background tab leaves the view alone.
    if (DisplayFrame->ChatItems() == chat) DisplayFrame->SetChatItems(nullptr);
}

void TOperatorChatFrame::ClearUnreadCount() {
    OChatItems* chat = GetCurrentChatItems();
    if (!chat) return;
    chat->unreadCount = 0;
    FireUnread(chat);
}

void TOperatorChatFrame::Timer_OpMsg_FlashTimer() {
    const AgentFaces agent = CurrentAgentFaces();
    // Nothing is saved once logout has begun or the agent is gone.
    if (!agent || agent.identity->IsLogout.load()) {
        LOG_WARN("Timer_OpMsg_FlashTimer", "The system is stopping !");
        return;
    }
    // Copies the send box into the conversation in front, so that its text is there when the tab
    // is opened again.
    if (OChatItems* chat = GetCurrentChatItems())
        Quillmead::Component::GetDataFromCRichEdit(RichEdit_OP_SendMsg, chat->pendingInput);
}

// ---- target check --------------------------------------------------------------------------------

bool TOperatorChatFrame::CanChatWith(const std::string& id, int treeKind) {
    // Picks the check that suits the kind of tree node. Departments are refused with a notice, and
    // kinds not named here are allowed. Without an agent the answer is a silent no.
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent) return false;
    if (treeKind == OperatorTreeKind::Operator) return CanChatWithOperator(agent, id);
    if (treeKind == OperatorTreeKind::ChatGroup) return CanChatWithGroup(agent, id);
    if (treeKind == OperatorTreeKind::Department) {
        ShowNotice(OpChatText::Str(10041, "不支持对部门发送消息，请重新选择。"));
        return false;
    }
    return true;
}

// The checks run in order and the first that fails shows its notice, so the user sees one reason
// at a time. An unknown operator and one whose status does not allow sending get the same text.
bool TOperatorChatFrame::CanChatWithOperator(const AgentFaces& agent, const std::string& id) {
    if (agent.identity->LoginOperator && id == agent.identity->LoginOperator->id) {
        ShowNotice(OpChatText::Str(10038, "不能与自己对话。"));
        return false;
    }
    const Operator* op = agent.lookup->GetOperatorByID(id);
    if (!op) {
        ShowNotice(OpChatText::Str(10039, "您选择的客服不在线，不能对话。"));
        return false;
    }
    if (op->type == OperatorType::Virtual) {
        ShowNotice(OpChatText::Str(10061, "您不能与虚拟客服对话"));
        return false;
    }
    if (!agent.checks->IsOperatorStatusMeetSend(op->status)) {
        ShowNotice(OpChatText::Str(10039, "您选择的客服不在线，不能对话。"));
        return false;
    }
    // Any lot other than 0 counts as a login on a mobile device, as the notice says.
    if (op->lot != 0) {
        ShowNotice(OpChatText::Str(10059, "您选择的客服在移动端登录，不能对话。"));
        return false;
    }
    return true;
}

// A group can be written to if at least one member who is not virtual is online with lot 0. Take a
// virtual member, one Online with lot 1 and one Busy with lot 0: the third settles it and the
// group is accepted. Without the third the notice is 10060, and with the virtual one alone it is
// 10062.
bool TOperatorChatFrame::CanChatWithGroup(const AgentFaces& agent, const std::string& id) {
    bool virtualMember = false, onlineMember = false, pcMember = false;
    const auto group = agent.model->SkillMap.find(id);
    // An unknown group leaves all three flags false and is refused like one with nobody online.
    if (group != agent.model->SkillMap.end()) {
        for (const std::string& member : group->second.memberIds) {
            const Operator* op = agent.lookup->GetOperatorByID(member);
            if (!op) continue;
            if (op->type == OperatorType::Virtual) {
                virtualMember = true;
                // Virtual members never count as online, whatever their status; they only decide
                // which notice is shown.
                continue;
            }
            const int s = op->status;
            if (s == OperatorStatus::Online || s == OperatorStatus::Busy || s == OperatorStatus::Away ||
                s == OperatorStatus::Invisible || s == OperatorStatus::TakingCalls ||
                s == OperatorStatus::ChatsAndCalls) {
                onlineMember = true;
                if (op->lot == 0) {
                    pcMember = true;
                    // One such member is enough, so the rest need not be looked up.
                    break;
                }
            }
        }
    }
    if (!onlineMember) {
        ShowNotice(virtualMember ? OpChatText::Str(10062, "您选择的对话组中只有虚拟客服，不能对话。")
                                 : OpChatText::Str(10040, "您选择的对话组中没有在线客服，不能对话。"));
        return false;
    }
    if (!pcMember) {
        ShowNotice(OpChatText::Str(10060, "您选择的对话组中没有PC端客服，不能对话。"));
        return false;
    }
    return true;
}

// Translates the kind of conversation into the kind of tree node that CanChatWith expects.
// Everyone has no single target to check and is allowed at once.
bool TOperatorChatFrame::CanChatWithChatID(const OpChatID& key) {
    if (key.kind == OpChatKind::Everyone) return true;
    if (key.kind == OpChatKind::OneOperator) return CanChatWith(key.id, OperatorTreeKind::Operator);
    if (key.kind == OpChatKind::SkillGroup) return CanChatWith(key.id, OperatorTreeKind::ChatGroup);
    return true;
}

// ---- the send box --------------------------------------------------------------------------------

void TOperatorChatFrame::FocusInput() {
    // Returning when the box already has focus leaves the cursor where the user put it. Otherwise
    // it moves to the end below.
    if (!RichEdit_OP_SendMsg || RichEdit_OP_SendMsg->hasFocus()) return;
    if (!RichEdit_OP_SendMsg->isEnabled() || !RichEdit_OP_SendMsg->isVisible()) return;
    RichEdit_OP_SendMsg->setFocus(Qt::OtherFocusReason);
    RichEdit_OP_SendMsg->moveCursor(QTextCursor::End);
}

void TOperatorChatFrame::UpdateSendButton() {
    bool content = false;
    for (const auto& element : RichEdit_OP_SendMsg->GetItems()) {
        if (!element) continue;
        // A picture of either kind counts as content, while text counts only if something is left
        // after trimming. A box holding just spaces keeps the button disabled.
        if (element->type != RC_TEXT || !StringUtil::Trim(element->text).empty()) {
            content = true;
            break;
        }
    }
    // The widget's own state is compared along with the remembered flag, so a button switched
    // elsewhere is corrected too.
    if (content != m_sendEnabled || OPSendButton->isEnabled() != content) {
        m_sendEnabled = content;
        OPSendButton->setEnabled(content);
    }
}

void TOperatorChatFrame::RichEdit_OP_SendMsgChange() {
    const AgentFaces agent = CurrentAgentFaces();
    if (agent) {
        std::string counter;
        // The length is checked after each change with 5000 as the limit. Contents that pass
        // become the new snapshot in m_accepted, and contents that fail are replaced by the last
        // snapshot, which undoes the change as a whole, pasted text included.
        if (agent.chat->CheckMsgLengthVaild(RichEdit_OP_SendMsg->GetText(), 5000, false, counter)) {
            lblDiaplayCount->setText(QString::fromStdString(counter));
            Quillmead::Component::GetDataFromCRichEdit(RichEdit_OP_SendMsg, m_accepted);
        } else {
            // Putting the snapshot back changes the box again; without the block its change signal
            // would call this method once more.
            const QSignalBlocker block(RichEdit_OP_SendMsg);
            Quillmead::Component::SetDataToCRichEdit(RichEdit_OP_SendMsg, m_accepted);
        }
    }
    // Comes after a possible restore, so the button reflects what the box finally holds.
    UpdateSendButton();
    const bool scrolling = RichEdit_OP_SendMsg->verticalScrollBar()->isVisible();
    RichEdit_OP_SendMsg->setContentsMargins(0, 0, scrolling ? 0 : 10, 0);
}

// True means the key has been dealt with here, and false leaves it to the edit.
bool TOperatorChatFrame::RichEdit_OP_SendMsgKeyDown(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    // Only these three modifiers matter. Qt also sets a keypad modifier for the Enter key on the
    // number pad, and without the mask that key would never equal NoModifier.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const int style = AppConfig::GetHotKeyConfig()->SendMsgStyle;
    // Style 1 sends with Ctrl+Enter and style 0 with Enter alone. Under style 0, Shift+Enter is
    // therefore not a send and goes to the edit.
    const bool sends = (style == 1 && mods == Qt::ControlModifier) || (style == 0 && mods == Qt::NoModifier);
    if (!sends) return false;
    // The key is used up even when the button is disabled, so Enter in an empty box does not add a
    // line.
    if (OPSendButton->isEnabled()) OPSendButtonClick();
    return true;
}

// Goes through the box once and builds three texts side by side: plain for the length check,
// display for the local view and send for the outgoing message. The text hi followed by a local
// picture gives the plain text "hi ", while the other two hold the parsed text and an img tag.
TOperatorChatFrame::OutgoingForms TOperatorChatFrame::BuildOutgoingForms() {
    OutgoingForms forms;
    const AgentFaces agent = CurrentAgentFaces();
    for (const auto& element : RichEdit_OP_SendMsg->GetItems()) {
        if (!element) continue;
        if (element->type == RC_TEXT) {
            forms.plain += element->text;
            if (agent && agent.chat->HaveSensitiveWords(element->text, nullptr)) {
                // The forms are incomplete at this point, so the caller has to look at blocked
                // before using any of them.
                forms.blocked = true;
                return forms;
            }
            ContentParse parsed(element->text);
            forms.display += parsed.GetResultHtml();
            forms.send += parsed.GetResultHtml();
        } else if (element->type == RC_LOCAL_IMAGE) {
            // The running counter keeps the ids of several pictures in one message apart even if
            // the generated names are equal. Both forms carry the same id, and ReplacePictureTag
            // needs it, with name right behind it, to find the tag when the receipt arrives.
            const std::string id = GenerateImImageName() + std::to_string(g_pictureCounter++);
            forms.display += "<img id='" + id + "' name='jietu' src=''/>";
            // The path goes into a single-quoted attribute; the upload decodes it.
            forms.send += "<img id='" + id + "' name='jietu' border='0' src='" +
                          HtmlSanitizer::EscapeAttribute(element->text) + "'/>";
            // A picture counts as one character in the length check.
            forms.plain += " ";
        } else if (element->type == RC_REMOTE_IMAGE) {
            // This picture already has a server address, so both forms take the same tag. It has
            // no id, and receipts leave it alone.
            const std::string tag =
                "<img border='0' src='" + HtmlSanitizer::EscapeAttribute(element->secondText) + "'/>";
            forms.display += tag;
            forms.send += tag;
            forms.plain += " ";
        }
    }
    return forms;
}

// Text is cleared only after the message has been handed over. If a word is blocked, the length is
// wrong or the target is refused, the box keeps what was typed.
void TOperatorChatFrame::OPSendButtonClick() {
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent) return;
    const OutgoingForms forms = BuildOutgoingForms();
    if (forms.blocked) {
        FocusInput();
        return;
    }
    if (agent.chat->CheckMsgLengthVaild(forms.plain)) {
        OChatItems* chat = GetCurrentChatItems();
        if (!chat) {
            LOG_INFO("AdvToolButton_OPSendMsgClick Get OChatItems Failed :", "no conversation in front");
            return;
        }
        if (!CanChatWithChatID(chat->key)) return;
        agent.operators->ActionSendMsgToOperator(chat->key, forms.send, forms.display, false);
        RichEdit_OP_SendMsg->clear();
        // The stored draft has to go as well, or ChatTabChanged would put the sent text back into
        // the box.
        chat->pendingInput.Clear();
    }
    FocusInput();
}

// Takes the message out of its place in the conversation, sends it again and appends it as the
// newest one. It needs exactly two fields, the second being the message id.
void TOperatorChatFrame::ResendMsg(const QStringList& fields) {
    const AgentFaces agent = CurrentAgentFaces();
    OChatItems* chat = GetCurrentChatItems();
    if (!agent || !chat) return;
    if (!CanChatWithChatID(chat->key)) return;
    if (fields.size() != 2) return;
    const std::string id = fields[1].toStdString();
    if (id.empty()) return;
    auto it =
        std::find_if(chat->items.begin(), chat->items.end(),
                     [&id](const std::unique_ptr<ChatItem>& item) { return item && item->chatMsgId == id; });
    if (it == chat->items.end()) return;
    // The item is moved out before the erase, so the erase removes an empty pointer and the
    // message itself survives to be appended again.
    std::unique_ptr<ChatItem> item = std::move(*it);
    chat->items.erase(it);
    agent.chat->ResendMessage(item->resendRecord);
    // Removes the old line from the page, so that the message does not appear twice.
    DisplayFrame->DeleteMessage(id);
    item->time = agent.lookup->GetServerTimestamp();
    // Back to Sending, although the earlier attempt had ended.
    item->status = SendStatus::Sending;
    chat->items.push_back(std::move(item));
    // Called after the append, so the listener finds the message at the end of the conversation.
    if (agent.eventSlots->OnAddOpChatItem) agent.eventSlots->OnAddOpChatItem(chat);
}

// ---- emoticons and files -----------------------------------------------------------------------

void TOperatorChatFrame::SpeedButtonChooseEmutionClick() {
    if (!EmotionEnabled) return;
    std::pair<std::string, std::string> face;
    float scale = 1.0f;
    try {
        if (FacePicker()) {
            face = FacePicker()();
        } else {
            // Static, so the picker opens on the page that was last used, for as long as the
            // program runs.
            static int lastPage = 0;
            TFaceSelectPageForm picker(nullptr);
            m_pickerOpen = true;
            picker.SetLastPageIndex(lastPage);
            SpeedButtonChooseEmution->setDown(true);
            picker.ShowFaceSelect(SpeedButtonChooseEmution->mapToGlobal(QPoint(0, 0)), "vostrel");
            SpeedButtonChooseEmution->setDown(false);
            lastPage = picker.GetActivePageIndex();
            face = {picker.SelectedLocalPath, picker.SelectedServerPath};
            scale = picker.SelectedScale;
        }
    } catch (const std::exception& e) {
        LOG_ERROR("TMainForm::SpeedButtonChooseEmutionClick catch error", e.what());
    }
    // Placed after the try block so that the flag is also reset when the picker throws.
    m_pickerOpen = false;
    // Both paths are needed to insert a face. Closing the picker without a choice leaves them
    // empty and nothing is inserted.
    if (!face.first.empty() && !face.second.empty()) {
        if (!RichEdit_OP_SendMsg->InsertGifOrBmp(face.first, face.second, scale))
            LOG_ERROR("TOperatorChatFrame::SpeedButtonChooseEmutionClick",
                      "InsertGifOrBmp error :" + face.first);
    }
    FocusInput();
}

// Sends the given file to the conversation in front, or asks for one when the path is empty.
void TOperatorChatFrame::ActionTransferFileToOperatorExecute(const QString& chosenPath) {
    const AgentFaces agent = CurrentAgentFaces();
    OChatItems* chat = GetCurrentChatItems();
    if (!agent || !chat) {
        LOG_INFO("ActionTransferFileToOperatorExecute Get OChatItems Failed :", "no conversation in front");
        return;
    }
    QString path = chosenPath;
    if (path.isEmpty())
        path = FileChooser() ? FileChooser()()
                             : QFileDialog::getOpenFileName(this, OpChatText::Q(10053, "发送文件"),
                                                            DialogStartFolder());
    // A cancelled dialog gives an empty path and ends here without a notice.
    if (path.isEmpty()) return;
    // A folder fails this test just like a missing file, and both lead to the notice below.
    if (QFileInfo(path).isFile()) {
        agent.operators->ActionPushFileToOperator(chat->key, path.toStdString());
        return;
    }
    ShowNotice(OpChatText::Str(10043, "文件:") + " " + path.toStdString() + " " +
               OpChatText::Str(10055, "不存在,请重新选择!"));
}
