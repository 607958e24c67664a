// The visitor side of the main window: the typing preview strip, the current visitor
// and the panes in front, the hot keys, read receipts, operator-chat arrivals, and what the
// operator sees and hears of visitor events.
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/RichEditData.h"
#include "Component/TCRichEdit.h"
#include "Controls/ShortCutManager.h"
#include "Controls/TCControls.h"
#include "Controls/TCTabSheet.h"
#include "Controls/UnitTooltipForm.h"
#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/CallCenter/UnitCallCenterFrame.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/OperatorChat/UnitOperatorChatDisplayFrame.h"
#include "Frame/OperatorChat/UnitOperatorChatFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentChecks.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "agent/AgentTrace.h"
#include "forms/MainForm/MainFormChatRules.h"
#include "forms/MainForm/MainFormTypingStrip.h"
#include "forms/MainForm/PreviewFormManager.h"
#include "forms/MainForm/UnitMainForm.h"
#include "forms/NotifyManage.h"
#include "model/ChatPic.h"
#include "model/CommonFunc.h"
#include "model/ImgNodeFlags.h"
#include "model/OChatItems.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "ui/CommonUi.h"

using namespace Quillmead::Vostrel;
namespace Chat = Quillmead::Vostrel::MainFormChat;

namespace {

constexpr const char* kCategory = "TMainForm";

bool ViewInstantTyping() {
    return AppConfig::GetEvalueConfig()->IsViewInstantTyping;
}

}  // namespace

// ======================= typing preview =======================

void TMainForm::InitInstantTypingMemo() {
    if (InstantTypingStrip) return;
    // While the window lives, only the page pane in front may ask to send to the visitor.
    Quillmead::Vostrel::TChromiumFrame::SetVisitorSendsOnlyInFront(true);
    connect(new QObject(this), &QObject::destroyed,
            [] { Quillmead::Vostrel::TChromiumFrame::SetVisitorSendsOnlyInFront(false); });
    // The hot-key layer posts its presses to this window as window message 786.
    new TEventHook(this, [this](QEvent* event) {
        if (event->type() != TWindowMessageEvent::TypeOf(ShortCutManager::kWmHotKey)) return false;
        DispatchHotKey(static_cast<int>(static_cast<TWindowMessageEvent*>(event)->WParam()));
        return true;
    });
    // The strip takes the place the layout keeps for it.
    auto* strip =
        new TInstantTypingStrip(Panel_InstantMsg ? Panel_InstantMsg->parentWidget() : pnlChatContent);
    if (Panel_InstantMsg) {
        if (auto* box = qobject_cast<QBoxLayout*>(Panel_InstantMsg->parentWidget()->layout())) {
            const int at = box->indexOf(Panel_InstantMsg);
            if (at >= 0) box->insertWidget(at, strip);
        }
        Panel_InstantMsg->hide();
        Panel_InstantMsg->deleteLater();
    }
    InstantTypingStrip = strip;
    // The typing picture moves only while the strip is seen, the chat in front. The strip takes
    // its height from the transcript: once the panes have taken their places, the transcript
    // keeps two whole messages.
    new TEventHook(strip, [this](QEvent* event) {
        if (event->type() != QEvent::Show) return false;
        if (TimerInstantInputPic && !TimerInstantInputPic->isActive()) TimerInstantInputPic->start();
        std::weak_ptr<bool> alive = m_alive;
        QTimer::singleShot(0, this, [this, alive] {
            if (alive.lock()) KeepTwoMessagesRoom();
        });
        return false;
    });
    BindChatInputMenus();
    Panel_InstantMsg = strip;
    Tmemo_InstantTypingMsg = strip->Tmemo_InstantTypingMsg;
    strip->PopupInstantTypingCopy->setText(
        QString::fromStdString(AppLanguage::GetInstance()->GetText("TMainForm", 10175, "复制(C)")));

    QLineEdit* memo = strip->Tmemo_InstantTypingMsg;
    new TEventHook(memo, [this](QEvent* event) { return TypingMemoEvent(event); });
    connect(memo, &QLineEdit::customContextMenuRequested, this, [this] {
        // Only the strip's own copy item, and only over a text.
        if (!InstantTypingStrip->Tmemo_InstantTypingMsg->text().isEmpty())
            InstantTypingStrip->PopupMenuInstantTyping->popup(QCursor::pos());
    });
    connect(strip->PopupInstantTypingCopy, &QAction::triggered, this,
            [this] { PopupInstantTypingCopyClick(); });
    connect(strip->VirtualImageCopy, &TCopyButton::clicked, this, [this] { ImageCopyMaskClick(); });
    connect(strip->VirtualImageCopy, &TCopyButton::entered, this,
            [this] { InstantTypingStrip->VirtualImageCopy->SetImageIndex(1); });
    connect(strip->VirtualImageCopy, &TCopyButton::left, this,
            [this] { InstantTypingStrip->VirtualImageCopy->SetImageIndex(0); });
}

int TMainForm::MeasureTextWidth(const QFont* font, const QString& text) {
    if (!font) return -1;
    if (text.isEmpty()) return 0;
    return QFontMetrics(*font).horizontalAdvance(text);
}

void TMainForm::ShowTypingText(const std::string& text) {
    if (!InstantTypingStrip) return;
    QLineEdit* memo = InstantTypingStrip->Tmemo_InstantTypingMsg;
    const QString full = QString::fromStdString(text);
    QString cut;
    const QFont font = memo->font();
    if (TCControls::FitTextToWidth(&font, full, memo->width() - 6, cut, 1, QStringLiteral("..."),
                                   QStringLiteral("zh")) &&
        !cut.isEmpty() && cut != full)
        memo->setText(cut);
    else
        memo->setText(full);
    // The start of the text in view, not its end.
    memo->setCursorPosition(0);
}

void TMainForm::ClearTypingText() {
    if (InstantTypingStrip) InstantTypingStrip->Tmemo_InstantTypingMsg->clear();
}

std::string TMainForm::CurrentTypingText() {
    Visitor* v = m_agent ? m_agent.lookup->GetCurVisitor() : nullptr;
    if (!v) return {};
    return InstantTypingTexts[v->id];
}

void TMainForm::OnCurChaterInstantMessageImpl(const std::string& visitorId, const std::string& text) {
    AgentTrace trace("TMainForm::OnCurChaterInstantMessageImpl", __LINE__);
    try {
        Visitor* v = m_agent ? m_agent.lookup->GetVisitorByID(visitorId) : nullptr;
        if (!ViewInstantTyping() || !v || !v->IsChatting()) return;
        const std::string s = Chat::UnwrapTypingText(text);
        if (v == m_agent.lookup->GetCurVisitor()) ShowTypingText(s);
        InstantTypingTexts[v->id] = s;
    } catch (const std::exception& e) {
        LOG_ERROR(kCategory, std::string("OnCurChaterInstantMessageImpl: ") + e.what());
    }
}

bool TMainForm::CanViewInstantMessage() {
    AgentTrace trace("TMainForm::CanViewInstantMessage", __LINE__);
    const bool can = Chat::CanViewInstantMessage(m_agent ? m_agent.lookup->GetCurVisitor() : nullptr);
    trace.Out(__LINE__, can);
    return can;
}

void TMainForm::ActionChatInputViewInstantMessageUpdate(QAction* action) {
    if (!action) return;
    const bool can = CanViewInstantMessage();
    action->setEnabled(can);
    const bool visible = can && ViewInstantTyping();
    if (Panel_InstantMsg) Panel_InstantMsg->setVisible(visible);
    if (can && VisitorChatInputFrame1 && VisitorChatInputFrame1->SpeedButtonViewInstantMessage)
        VisitorChatInputFrame1->SpeedButtonViewInstantMessage->setChecked(visible);
}

void TMainForm::PopupInstantTypingCopyClick() {
    if (!InstantTypingStrip) return;
    const QString selected = InstantTypingStrip->Tmemo_InstantTypingMsg->selectedText();
    QApplication::clipboard()->setText(selected);
}

void TMainForm::ImageCopyMaskClick() {
    if (!InstantTypingStrip || !m_agent || !m_agent.lookup->GetCurVisitor()) return;
    if (InstantTypingStrip->Tmemo_InstantTypingMsg->text().isEmpty()) return;
    // The whole text, not the cut one the strip shows.
    QApplication::clipboard()->setText(QString::fromStdString(CurrentTypingText()));
}

bool TMainForm::TypingMemoEvent(QEvent* event) {
    if (!InstantTypingStrip) return false;
    QLineEdit* memo = InstantTypingStrip->Tmemo_InstantTypingMsg;
    switch (event->type()) {
        case QEvent::Resize: {
            try {
                Visitor* v = m_agent ? m_agent.lookup->GetCurVisitor() : nullptr;
                if (!v || v->id.empty() || !InstantTypingTexts.count(v->id)) break;
                const std::string t = StringUtil::Trim(InstantTypingTexts[v->id]);
                if (memo->text().isEmpty() || t.empty()) break;
                const QString full = QString::fromStdString(t);
                QString cut;
                const QFont font = memo->font();
                if (TCControls::FitTextToWidth(&font, full, memo->width() - 6, cut, 1) && !cut.isEmpty() &&
                    cut != full) {
                    memo->setText(cut);
                    memo->setCursorPosition(0);
                }
            } catch (const std::exception& e) {
                LOG_ERROR(kCategory, std::string(" TMainForm::InstantTypingMsgMemoNewProc:") + e.what());
            }
            break;
        }
        case QEvent::Enter: {
            if (!m_agent || !m_agent.lookup->GetCurVisitor() || memo->text().trimmed().isEmpty()) break;
            const QString t = QString::fromStdString(CurrentTypingText());
            const QFont font = memo->font();
            if (MeasureTextWidth(&font, t) <= memo->width()) break;
            const int offset = memo->mapToGlobal(QPoint(0, 0)).y() - QCursor::pos().y();
            if (!InstantTypingTooltip) {
                InstantTypingTooltip = new TTooltipForm(this, UIScale);
                InstantTypingTooltip->setObjectName("InstantTypingTooltip");
                InstantTypingTooltip->SetFontName(QString::fromStdString(m_agent.checks->GetFontName()));
            }
            InstantTypingTooltip->SetOffsetY(offset);
            InstantTypingTooltip->SetTooltipInfo(QImage(), QString(), t, -1, -1, -1);
            InstantTypingTooltip->ShowTooltip();
            break;
        }
        case QEvent::Leave:
            if (InstantTypingTooltip) InstantTypingTooltip->HideTooltip();
            break;
        default:
            break;
    }
    return false;
}

// ======================= current visitor and chat selection =======================

void TMainForm::SetCurPageType(ENUM_MAIN_PAGE_TYPE type) {
    CurPageType = type;
    if (CallCenterFrame1) CallCenterFrame1->SetCurrentPageType(type);
}

void TMainForm::OnCurVisitorChangingImpl(Visitor* oldVisitor, Visitor* newVisitor) {
    AgentTrace trace("TMainForm::OnCurVisitorChangingImpl", __LINE__);
    (void)newVisitor;
    // Only a chat that still runs, or one the operator accepted, keeps its draft; an ended one was
    // saved when it ended.
    const bool typable =
        oldVisitor && (oldVisitor->IsChatting() || oldVisitor->state == VisitorState::PickPending);
    if (typable && InputBox())
        Quillmead::Component::GetDataFromCRichEdit(InputBox(), oldVisitor->inputContent);
    if (VisitorChatInputFrame1) VisitorChatInputFrame1->ForgetComingChat();
}

Quillmead::Component::TCRichEdit* TMainForm::InputBox() const {
    return VisitorChatInputFrame1 ? VisitorChatInputFrame1->RichEdit_MsgInput : nullptr;
}

void TMainForm::UpdateCurVisitorForChatInputImpl() {
    AgentTrace trace("TMainForm::UpdateCurVisitorForChatInputImpl", __LINE__);
    ClearTypingText();
    Visitor* v = m_agent ? m_agent.lookup->GetCurVisitor() : nullptr;
    auto* box = InputBox();
    if (v && v->IsChatting()) {
        if ((Panel_InstantMsg && Panel_InstantMsg->isVisible()) || CanViewInstantMessage()) {
            auto it = InstantTypingTexts.find(v->id);
            if (it != InstantTypingTexts.end()) ShowTypingText(it->second);
        }
        if (box) {
            Quillmead::Component::SetDataToCRichEdit(box, v->inputContent);
            if (!box->isEnabled()) {
                box->setEnabled(true);
                PaintInputPanel(true);
                SetChatInputActive(true);
            }
            if (isVisible() && CurPageType == MAIN_PAGE_VISITOR_CHAT && !box->hasFocus() &&
                box->focusPolicy() != Qt::NoFocus && box->isVisible())
                box->setFocus(Qt::OtherFocusReason);
        }
        if (VisitorChatInputFrame1) VisitorChatInputFrame1->OnIASwitchImpl(v, false);
        if (TVisitorChatDisplayFrame1) TVisitorChatDisplayFrame1->OnIASwitchImpl(v, false);
        if (VisitorChatInputFrame1) VisitorChatInputFrame1->RichEditSetFocus(false, false);
    } else {
        if (VisitorChatInputFrame1) VisitorChatInputFrame1->OnIASwitchImpl(v, false);
        if (TVisitorChatDisplayFrame1) TVisitorChatDisplayFrame1->OnIASwitchImpl(v, false);
        // An ended chat shows what was typed for it, in the closed box.
        if (box && v && !v->inputContent.items.empty())
            Quillmead::Component::SetDataToCRichEdit(box, v->inputContent);
        else if (box)
            box->clear();
    }
}

void TMainForm::UpdateCurVisitorForVisitorListImpl() {
    AgentTrace trace("TMainForm::UpdateCurVisitorForVisitorListImpl", __LINE__);
    if (VisitorListFrame1) VisitorListFrame1->UpdateCurVisitor();
    // The chat toolbar above the list stands for the visitor picked at once, not at its next round.
    if (TVisitorChatToolbarFrame1) TVisitorChatToolbarFrame1->UpdateChatManageButtons();
}

void TMainForm::UpdateCurVisitorForFAQImpl() {
    AgentTrace trace("TMainForm::UpdateCurVisitorForFAQImpl", __LINE__);
}

void TMainForm::SelectVisitorChat() {
    AgentTrace trace("TMainForm::SelectVisitorChat", __LINE__);
    SetCurPageType(MAIN_PAGE_VISITOR_CHAT);
    FrontPage(PanelVisitor);
    Visitor* v = m_agent ? m_agent.lookup->GetCurVisitor() : nullptr;
    if (v && v->currentChat) v->currentChat->unreadCount = 0;
    if (FloatSmoothPanel && FloatSmoothPanel->isVisible()) FloatSmoothPanel->raise();
    if (TVisitorChatDisplayFrame1) TVisitorChatDisplayFrame1->UpdateVisitorChatDispalyImpl();
}

void TMainForm::SelectOpeartorChat() {
    AgentTrace trace("TMainForm::SelectOpeartorChat", __LINE__);
    SetCurPageType(MAIN_PAGE_OPERATOR_CHAT);
    FrontPage(pnlOperator);
    if (OperatorChatFrame1) {
        OperatorChatFrame1->EmotionEnabled = true;
        OperatorChatFrame1->Init();
    }
}

void TMainForm::SelectWorkBench(const std::string& suffix) {
    AgentTrace trace("TMainForm::SelectWorkBench", __LINE__);
    if (!IsWorkBenchAvailable()) return;
    SetCurPageType(MAIN_PAGE_WORKBENCH);
    FrontPage(PanelWorkBench);
    if (!m_workBenchSelectedOnce) {
        m_workBenchSelectedOnce = true;
        FrontWorkBenchPane(false);
        if (tmrForLoadWorkBench) tmrForLoadWorkBench->start();
    } else if (WorkBenchLoaded) {
        FrontWorkBenchPane(true);
    }
    if (!TMainNavigationFrame1 || !ChromiumFrameWorkBench) return;
    const std::string base = TMainNavigationFrame1->GetNormalPageUrlByPageType(47);
    const std::string address = suffix.empty() ? base : base + suffix;
    const QString qAddress = QString::fromStdString(address);
    if (qAddress != ChromiumFrameWorkBench->pageUrl || !suffix.empty() ||
        TMainNavigationFrame1->GetWorkBenchRemind())
        ChromiumFrameWorkBench->LoadUrl(qAddress);
    // A refresh of the pane drops the suffix.
    if (!suffix.empty()) ChromiumFrameWorkBench->reloadUrl = QString::fromStdString(base);
}

void TMainForm::OnShortCut(int hotKeyId) {
    AgentTrace trace("TMainForm::OnShortCut", __LINE__);
    // A modal window opened by one hot key (the capture) keeps the loop running: a second press
    // waits for the first to end.
    static bool busy = false;
    if (busy) return;
    busy = true;
    int modifiers = 0, key = 0;
    if (!ShortCutManager::GetInstance()->CurrentCombination(hotKeyId, modifiers, key) && hotKeyId == 27)
        key = 27;
    const HotKeyConfig* keys = AppConfig::GetHotKeyConfig();
    switch (Chat::MatchHotKey(modifiers, key, {keys->SwitchesChatCombination, keys->SwitchesChatKey},
                              {keys->CaptureCombination, keys->CaptureKey})) {
        case Chat::HotKeyAction::NextChat:
            GoToNextOrPreChatMeVisitor();
            break;
        case Chat::HotKeyAction::Capture:
            if (CurPageType == MAIN_PAGE_VISITOR_CHAT && m_agent && m_agent.lookup->GetCurVisitor()) {
                if (VisitorChatInputFrame1) VisitorChatInputFrame1->DealWithScreenCapture();
            } else if (CurPageType == MAIN_PAGE_OPERATOR_CHAT) {
                if (OperatorChatFrame1) OperatorChatFrame1->DealWithScreenCapture();
            }
            break;
        case Chat::HotKeyAction::HidePreview:
            PreviewFormManager::GetInstance()->HidePreview();
            break;
        case Chat::HotKeyAction::None:
            break;
    }
    busy = false;
}

void TMainForm::GoToNextOrPreChatMeVisitor() {
    AgentTrace trace("TMainForm::GoToNextOrPreChatMeVisitor", __LINE__);
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_NEXT_OR_PREV_CHATTING_WITH_ME_VISITOR,
                                       std::make_shared<CData>(MSG_ON_NEXT_OR_PREV_CHATTING_WITH_ME_VISITOR));
}

int TMainForm::GetWaitingVisitorCount() {
    return TMainTitlebarFrame1 ? TMainTitlebarFrame1->GetWaitingVisitorCount() : 0;
}

void TMainForm::OnTitlebarTransferChatClick(const std::string& visitorId) {
    AgentTrace trace("TMainForm::OnTitlebarTransferChatClick", __LINE__);
    Visitor* v = m_agent ? m_agent.lookup->GetVisitorByID(visitorId) : nullptr;
    if (!v) {
        LOG_WARN("OnTitlebarTransferChatClick", "The v is NULL : " + visitorId);
        return;
    }
    if (TVisitorChatToolbarFrame1) TVisitorChatToolbarFrame1->ResetSearchEditText(false);
    m_agent.chat->SetCurVisitor(v);
    if (TMainNavigationFrame1) TMainNavigationFrame1->SelectItemByIndex(1);
    if (TVisitorChatToolbarFrame1 && TVisitorChatToolbarFrame1->ActionRespondTransfer)
        TVisitorChatToolbarFrame1->ActionRespondTransfer->trigger();
}

void TMainForm::OnAddOpChatItemImpl(OChatItems* chat) {
    AgentTrace trace("TMainForm::OnAddOpChatItemImpl", __LINE__);
    if (!chat || chat->items.empty() || !chat->items.back()) return;
    ChatItem* last = chat->items.back().get();
    last->readed = false;
    const std::string me =
        m_agent && m_agent.identity->LoginOperator ? m_agent.identity->LoginOperator->id : std::string();
    const bool fromOther = last->authorKind == ChatAuthor::Operator && last->authorId != me;
    const bool active = OperatorChatFrame1 && OperatorChatFrame1->GetCurrentChatItems() == chat;
    if (active) {
        std::string js =
            MakeMessageHandlerRenderJs(last->ToJson(false), "", true, fromOther, fromOther, false);
        InsertFlagToImgNode(js);
        GetSrcFromImgTag(js, chat->pictures, true);
        if (OperatorChatFrame1->DisplayFrame) OperatorChatFrame1->DisplayFrame->ExecuteJs(js);
    }
    if (fromOther && !last->massMessage) {
        const bool seen =
            isActiveWindow() && !isMinimized() && CurPageType == MAIN_PAGE_OPERATOR_CHAT && active;
        if (!seen) {
            if (OperatorChatFrame1) OperatorChatFrame1->GetOrCreateChatTab(chat->key);
            ++chat->unreadCount;
            OnUpdateOPUnReadChatNumImpl(chat);
        }
    }
}

void TMainForm::OnUpdateOPUnReadChatNumImpl(OChatItems* chat) {
    AgentTrace trace("TMainForm::OnUpdateOPUnReadChatNumImpl", __LINE__);
    if (!chat) {
        LOG_WARN("OnUpdateOPUnReadChatNumImpl", "The opChatItem is NULL");
        return;
    }
    TCTabSheet* tab = OperatorChatFrame1 ? OperatorChatFrame1->GetOrCreateChatTab(chat->key) : nullptr;
    if (!tab) {
        LOG_WARN("OnUpdateOPUnReadChatNumImpl", "The opTabSheet is NULL");
        return;
    }
    tab->SetCaption(QString::fromStdString(chat->GetTargetName()));
}

void TMainForm::OnCurVisitorStateChangedImpl() {
    AgentTrace trace("TMainForm::OnCurVisitorStateChangedImpl", __LINE__);
    Visitor* v = m_agent ? m_agent.lookup->GetCurVisitor() : nullptr;
    if (!v) {
        ClearTypingText();
        return;
    }
    // A chat that just ended keeps what the operator had typed. A chat the connection loss cut
    // kept its box open: what was typed meanwhile is kept when the re-login takes the visitor up
    // again.
    const bool afterLoss = v->prevState == VisitorState::Ended && InputBox() && InputBox()->isEnabled();
    // The box opens with the operator's pick: what was typed before the service confirmed it is
    // kept whichever way the pick ends.
    const bool afterPick = v->prevState == VisitorState::PickPending && InputBox() && InputBox()->isEnabled();
    if ((v->WasChatting() || afterLoss || afterPick) && InputBox())
        Quillmead::Component::GetDataFromCRichEdit(InputBox(), v->inputContent);
    if (v->state == VisitorState::Browsing || v->state == VisitorState::Ended) ClearTypingText();
    if (VisitorChatInputFrame1) VisitorChatInputFrame1->SettleWaitingSend();
}

void TMainForm::HandleReaderMsg(const std::shared_ptr<CData>& data) {
    auto p = std::dynamic_pointer_cast<CReadMsgNotify>(data);
    if (!p) {
        LOG_ERROR(kCategory, " HandleReaderMsg ptrData == NULL");
        return;
    }
    Visitor* v = m_agent ? m_agent.lookup->GetVisitorByID(p->m_strVisitorId) : nullptr;
    if (!v || !v->currentChat) {
        LOG_ERROR(kCategory, "HandleReaderMsg pVisitor is NULL  || pVisitor->Chats is NULL ");
        return;
    }
    if (!Visitor::IsNeedShowMsgReaded(v)) return;
    Chat::MarkReadFrom(*v->currentChat, p->m_strChatMsgId);
    if (v == m_agent.lookup->GetCurVisitor() && TVisitorChatDisplayFrame1)
        TVisitorChatDisplayFrame1->ExecuteJavaScriptEx(Chat::ChangeMsgReadedCall(p->m_strChatMsgId));
}

// ======================= visitor events =======================

namespace {

void RaiseNotice(const Chat::VisitorNotice& n) {
    NotifySysParameter p;
    p.type = n.type;
    p.title = n.title;
    p.content = n.content;
    p.id = n.id;
    NotifyManage::GetInstance()->Notify(p);
}

std::string OperatorName(const Operator* op) {
    return op ? op->name : std::string();
}

}  // namespace

void TMainForm::OperatorTransferChatToMeImpl(Operator* op, Visitor* visitor, const std::string& text) {
    AgentTrace trace("TMainForm::OperatorTransferChatToMeImpl", __LINE__);
    (void)text;  // the offer's note is not shown
    if (!op || !visitor) return;
    RaiseNotice(Chat::MakeVisitorNotice(Chat::VisitorEvent::TransferToMe, visitor->id,
                                        visitor->GetDisplayName(), OperatorName(op)));
}

void TMainForm::OnMyTransferRefusedImpl(Visitor* visitor, const std::string& reason) {
    AgentTrace trace("TMainForm::OnMyTransferRefusedImpl", __LINE__);
    if (!visitor) {
        LOG_WARN("OnMyTransferRefusedImpl", "The v is NULL !");
        return;
    }
    RaiseNotice(Chat::MakeVisitorNotice(Chat::VisitorEvent::TransferRefused, visitor->id,
                                        visitor->GetDisplayName(), "", reason));
}

void TMainForm::OnMyInviteRefusedImpl(Visitor* visitor) {
    AgentTrace trace("TMainForm::OnMyInviteRefusedImpl", __LINE__);
    if (!visitor) return;
    RaiseNotice(
        Chat::MakeVisitorNotice(Chat::VisitorEvent::InviteRefused, visitor->id, visitor->GetDisplayName()));
}

void TMainForm::OnVisitorVisitingWebImpl(Visitor* visitor) {
    AgentTrace trace("TMainForm::OnVisitorVisitingWebImpl", __LINE__);
    if (!visitor) return;
    RaiseNotice(
        Chat::MakeVisitorNotice(Chat::VisitorEvent::VisitingWeb, visitor->id, visitor->GetDisplayName()));
}

void TMainForm::OnVisitorChattingWithMeImpl(Visitor* visitor) {
    AgentTrace trace("TMainForm::OnVisitorChattingWithMeImpl", __LINE__);
    if (!__CheckPointer(visitor, "OnVisitorChattingWithMeImpl", std::to_string(__LINE__)) ||
        !__CheckPointer(visitor->currentChat, "OnVisitorChattingWithMeImpl", std::to_string(__LINE__)))
        return;
    if (visitor->starred && m_agent) m_agent.chat->ActionMarkStar(visitor, true);
    visitor->autoReplyStarted = false;
    auto it = InstantTypingTexts.find(visitor->id);
    if (it != InstantTypingTexts.end()) it->second.clear();
    RaiseNotice(
        Chat::MakeVisitorNotice(Chat::VisitorEvent::ChattingWithMe, visitor->id, visitor->GetDisplayName()));
}

void TMainForm::OnVisitorChattingWithOthersImpl(Visitor* visitor, Operator* op) {
    AgentTrace trace("TMainForm::OnVisitorChattingWithOthersImpl", __LINE__);
    if (!visitor || !op) return;
    RaiseNotice(Chat::MakeVisitorNotice(Chat::VisitorEvent::ChattingWithOthers, visitor->id,
                                        visitor->GetDisplayName(), OperatorName(op)));
}

void TMainForm::OnVisitorOfflineImpl(Visitor* visitor) {
    AgentTrace trace("TMainForm::OnVisitorOfflineImpl", __LINE__);
    if (!visitor) return;
    RaiseNotice(Chat::MakeVisitorNotice(Chat::VisitorEvent::Offline, visitor->id, visitor->GetDisplayName()));
}

void TMainForm::OnVisitorSendMsgToMeImpl(Visitor* visitor, const std::string& text, int flag) {
    AgentTrace trace("TMainForm::OnVisitorSendMsgToMeImpl", __LINE__);
    (void)text;
    (void)flag;
    if (!visitor) {
        LOG_WARN("OnVisitorSendMsgToMeImpl", "The v is NULL");
        return;
    }
    Visitor* current = m_agent ? m_agent.lookup->GetCurVisitor() : nullptr;
    // A sent message ends the typing.
    if (InstantTypingStrip && InstantTypingStrip->Tmemo_InstantTypingMsg->isVisible()) {
        if (visitor == current)
            ClearTypingText();
        else
            InstantTypingTexts[visitor->id].clear();
    }
    if (isActiveWindow() && visitor == current && CurPageType == MAIN_PAGE_VISITOR_CHAT)
        visitor->SetNewMsgCount(0);
    if (TMainTitlebarFrame1) TMainTitlebarFrame1->UpdateVisitorNewMessage(visitor);
}

void TMainForm::OnVisitorDestroyedImpl(Visitor* visitor) {
    AgentTrace trace("TMainForm::OnVisitorDestroyedImpl", __LINE__);
    (void)visitor;
}

void TMainForm::OnVisitorStartAutoReplyImpl(const std::string& visitorId) {
    AgentTrace trace("TMainForm::OnVisitorStartAutoReplyImpl", __LINE__);
    Visitor* v = m_agent ? m_agent.lookup->GetVisitorByID(visitorId) : nullptr;
    if (!__CheckPointer(v, "OnVisitorStartAutoReplyImpl", std::to_string(__LINE__))) return;
    __CheckPointer(v->currentChat, "OnVisitorStartAutoReplyImpl", std::to_string(__LINE__));
}
