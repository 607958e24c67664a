// The chat input side of the main window: which input tools the operator has and when
// they are usable, the visitor list's menu hooks, the send-key and input-box menus, the
// auto-complete list, the voice button and the typing picture's animation.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <iterator>

#include "AI/UnitAIEffectImgTipForm.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/TCRichEdit.h"
#include "Controls/UnitAutoComplete.h"
#include "Frame/BrowserFrame/UnitSinglePageForms.h"
#include "Frame/CannedContent/UnitChatTitleManagerForm.h"
#include "Frame/CannedContent/UnitFavorMgrForm.h"
#include "Frame/ChatAssistant/UnitFAQFrame.h"
#include "Frame/Evaluation/UnitRTChatEvaluateFrame.h"
#include "Frame/MainFrame/UnitMainActionFrame.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/SidePanel/UnitVisitorChatOperationUpFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "XvDownMessage/Knowledge/CannedUrl.h"
#include "XvDownMessage/Knowledge/FAQ.h"
#include "XvDownMessage/Knowledge/GroupFAQ.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentCompany.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLists.h"
#include "agent/AgentLookup.h"
#include "agent/AgentOperatorCalls.h"
#include "agent/AgentSettings.h"
#include "agent/AgentSlots.h"
#include "agent/AgentTrace.h"
#include "forms/MainForm/MainFormChatRules.h"
#include "forms/MainForm/MainFormTypingStrip.h"
#include "forms/MainForm/PreviewFormManager.h"
#include "forms/MainForm/UnitAccoInfoForm.h"
#include "forms/MainForm/UnitAddKnowledgeForm.h"
#include "forms/MainForm/UnitHarrowickForm.h"
#include "forms/MainForm/UnitMainForm.h"
#include "forms/UnitAboutForm.h"
#include "forms/UnitAddFavorForm.h"
#include "forms/UnitAutoResponseForm.h"
#include "forms/UnitOptimizeForm.h"
#include "forms/UnitOptionsForm.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/MsgCenter.h"
#include "ui/Palette.h"

using namespace Quillmead::Vostrel;
namespace Chat = Quillmead::Vostrel::MainFormChat;

namespace {

// The input frame's tool panels, in the order of MainFormChat::ToolPanel.
constexpr const char* kToolPanelNames[] = {
    "PanelAddKnowledge",
    "PanelMakeScreenshot",
    "PanelMessageLogging",
    "PanelSendFile",
    "PanelTransferLogin",
    "PanelVideoChat",
    "PanelAiBeautify",
    "PanelXhsCard",
    "PanelSatisfactionSurvey",
    "PanelSendSurveyForm",
    "PanelIM",
    "PanelVoiceChat",
};
static_assert(std::size(kToolPanelNames) == static_cast<size_t>(Chat::ToolPanel::Count));

}  // namespace

// ======================= chat input toolbar state =======================

void TMainForm::UpdateUI() {
    AgentTrace trace("TMainForm::UpdateUI", __LINE__);
    if (TMainNavigationFrame1) {
        TMainNavigationFrame1->UpdateNavigationUI();
        // The marks follow the list once it has settled; a timer of the window, so it never runs
        // after the window is gone.
        QTimer::singleShot(5000, this, [this] { RefreshNavigationScrollMarks(); });
    }
    UpdateChatInputUI();
    UpdateVisitorListMenuUI();
    UpdateOperatorChatUI();
}

void TMainForm::UpdateChatInputUI() {
    AgentTrace trace("TMainForm::UpdateChatInputUI", __LINE__);
    const Operator* me = m_agent ? m_agent.identity->LoginOperator.get() : nullptr;
    static const OperatorRights none;
    m_toolPanels =
        Chat::ToolPanelVisibility(m_agent && m_agent.settings->IsAdministrator(), me ? me->rights : none,
                                  m_agent ? m_agent.company->FunctionCtrl.get() : nullptr);
    if (!VisitorChatInputFrame1) return;
    // The panels themselves are the input frame's; it offers the two surveys as allowed here.
    for (size_t i = 0; i < m_toolPanels.size(); ++i)
        if (QWidget* panel =
                VisitorChatInputFrame1->findChild<QWidget*>(QString::fromLatin1(kToolPanelNames[i])))
            panel->setVisible(m_toolPanels[i]);
    VisitorChatInputFrame1->SetSatisfactionSurveyAllowed(
        m_toolPanels[static_cast<size_t>(Chat::ToolPanel::SatisfactionSurvey)]);
    VisitorChatInputFrame1->SetSurveyFormAllowed(
        m_toolPanels[static_cast<size_t>(Chat::ToolPanel::SendSurveyForm)]);
}

bool TMainForm::ToolPanelShown(int panel) const {
    return panel >= 0 && panel < static_cast<int>(m_toolPanels.size()) &&
           m_toolPanels[static_cast<size_t>(panel)];
}

void TMainForm::UpdateOperatorChatUI() {
    AgentTrace trace("TMainForm::UpdateOperatorChatUI", __LINE__);
}

void TMainForm::RefreshNavigationScrollMarks() {
    AgentTrace trace("TMainForm::RefreshNavigationScrollMarks", __LINE__);
    TMainNavigationFrame1AdvSmoothListBox1Scroll(NavigationScrollPosition, NavigationScrollPosition);
}

void TMainForm::PaintInputPanel(bool active) {
    if (pnlInput) {
        QPalette pal = pnlInput->palette();
        pal.setColor(QPalette::Window, active ? QColor(Qt::white) : Palette::BackgroundPale);
        pnlInput->setPalette(pal);
        pnlInput->setAutoFillBackground(true);
    }
}

void TMainForm::SetChatInputActive(bool active) {
    AgentTrace trace("TMainForm::SetChatInputActive", __LINE__);
    PaintInputPanel(active);
    if (TVisitorChatDisplayFrame1) TVisitorChatDisplayFrame1->SetSearchable(active);
}

void TMainForm::MainFormFrame1Timer_ChatInputToolBarEnabledTimer() {
    Visitor* v = m_agent ? m_agent.lookup->GetCurVisitor() : nullptr;
    if (!v) {
        if (VisitorChatInputFrame1) {
            VisitorChatInputFrame1->DisableToolButtons();
        }
        SetChatInputActive(false);
        if (VisitorChatInputFrame1) VisitorChatInputFrame1->UpdateToolButtons(nullptr, false);
        return;
    }
    const bool preview = CanViewInstantMessage();
    if (VisitorChatInputFrame1) VisitorChatInputFrame1->UpdateToolButtons(v, preview);
    if (Panel_InstantMsg)
        Panel_InstantMsg->setVisible(preview && AppConfig::GetEvalueConfig()->IsViewInstantTyping);
    const bool chatting = v->IsChatting();
    if (chatting != m_lastInputActive) {
        SetChatInputActive(chatting);
        m_lastInputActive = chatting;
    }
    const bool focusAllowed = isVisible() && isEnabled() && CurPageType == MAIN_PAGE_VISITOR_CHAT;
    // The box of a chat the connection loss cut stays open for typing until the re-login takes
    // the chat up again, and that of a visitor the operator picked until the service confirms
    // the pick; sending waits for either.
    const bool typable = chatting || v->ChatCutByLoss() || v->state == VisitorState::PickPending;
    if (VisitorChatInputFrame1) VisitorChatInputFrame1->SetInputEnabled(v, typable, focusAllowed);
    if (chatting != m_lastSendEnabled) {
        m_lastSendEnabled = chatting;
        dispatch_main([chatting] { Listener().OnUiNotifyMsgSendEnabled(chatting); }, VPOS, true);
    }
}

void TMainForm::MainFormFrame1ActionChatInputTransferLoginExecute() {
    // The input frame's button runs its own action.
}

void TMainForm::OnGetChatSubjectDownImpl() {
    AgentTrace trace("TMainForm::OnGetChatSubjectDownImpl", __LINE__);
    try {
        if (!VisitorChatOperationUpFrame1) {
            LOG_WARN("OnGetChatSubjectDownImpl", "there is no side panel for the subject list");
            return;
        }
        if (m_agent) m_agent.listCalls->ReloadChatSubjects();
        // The summary pane is made with its tab's first show and then takes the list as it is.
        if (auto* evaluation = VisitorChatOperationUpFrame1->findChild<TRTChatEvaluateFrame*>())
            evaluation->UpdateTipsTree(evaluation->findChild<QTreeView*>(QStringLiteral("tree_Tips")),
                                       QString());
        if (TVisitorChatToolbarFrame1) TVisitorChatToolbarFrame1->RefreshEvaluateSubjects();
    } catch (const std::exception& e) {
        LOG_ERROR("TMainForm::OnGetChatSubjectDownImpl", e.what());
    }
}

void TMainForm::OnGetChatDetailResult(ChatDetail detail) {
    AgentTrace trace("TMainForm::OnGetChatDetailResult", __LINE__);
    (void)detail;
}

void TMainForm::OnGetContactDetailResult(ContactDetail detail) {
    AgentTrace trace("TMainForm::OnGetContactDetailResult", __LINE__);
    (void)detail;
}

void TMainForm::OnListChatDescByVIDResult(std::vector<ChatDesc> list, const std::string& visitorId) {
    AgentTrace trace("TMainForm::OnListChatDescByVIDResult", __LINE__);
    (void)list;
    (void)visitorId;
}

// ======================= visitor list context menu =======================

namespace {

void SendBare(int id) {
    CMsgCenter::GetInstance()->SendMsg(id, std::make_shared<CData>(id));
}

}  // namespace

void TMainForm::VisitorListFrame1PopupMenuVisitorListPopup() {
    AgentTrace trace("TMainForm::VisitorListFrame1PopupMenuVisitorListPopup", __LINE__);
    SendBare(MSG_ID_164);
}

void TMainForm::UpdateVisitorListMenuUI() {
    AgentTrace trace("TMainForm::UpdateVisitorListMenuUI", __LINE__);
    SendBare(MSG_ID_165);
}

void TMainForm::FilterQueueGrid() {
    AgentTrace trace("TMainForm::FilterQueueGrid", __LINE__);
    SendBare(MSG_UPDATE_VISITOR_INFO_TO_UI);
}

void TMainForm::VisitorListFrame1MenuItemAcceptWaitForLongerVisitorClick() {
    AgentTrace trace("TMainForm::VisitorListFrame1MenuItemAcceptWaitForLongerVisitorClick", __LINE__);
    Visitor* v = TMainTitlebarFrame1 ? TMainTitlebarFrame1->GetLongestWaitingVisitor() : nullptr;
    if (!v) {
        LOG_ERROR("VisitorListFrame1MenuItemAcceptWaitForLongerVisitorClick", "The v is NULL");
        return;
    }
    AcceptWaitingVisitor(v);
}

// ======================= input menus, auto-complete, voice =======================

void TMainForm::BindChatInputMenus() {
    // A quoted picture opens in the picture preview, not brought to the front.
    if (VisitorChatInputFrame1)
        VisitorChatInputFrame1->OnPreviewPicture = [](const std::string& picture) {
            PreviewFormManager::GetInstance()->ShowList({picture}, picture, 0, false);
        };
    // The knowledge page for the current visitor, in one kept window; the visitor's values are
    // encoded here, not taken as a ready query.
    if (VisitorChatInputFrame1)
        VisitorChatInputFrame1->OnShowAddKnowledge = [this](const std::string&) {
            static QPointer<TAddKnowledgeForm> knowledge;
            if (!knowledge) knowledge = new TAddKnowledgeForm(this);
            Quillmead::Vostrel::Visitor* v = m_agent ? m_agent.lookup->GetCurVisitor() : nullptr;
            if (v) knowledge->LoadFor(TAddKnowledgeForm::VisitorQuery(v->id, v->channelType.str()));
            QPointer<TAddKnowledgeForm> shown = knowledge;
            if (m_agent)
                m_agent.operators->ShowModalForm([shown] { return shown ? shown->exec() : 0; });
            else
                knowledge->exec();
        };
    if (!MainFormFrame1) return;
    TMainFormFrame* f = MainFormFrame1;
    if (f->PopupMenu_SetKey)
        connect(f->PopupMenu_SetKey, &QMenu::aboutToShow, this,
                [this] { MainFormFrame1PopupMenu_SetKeyPopup(); });
    if (f->MenuItem_Key_OtherSer)
        connect(f->MenuItem_Key_OtherSer, &QAction::triggered, this, [this] {
            // After the menu has closed: the dialog's loop never runs inside the menu's.
            QTimer::singleShot(0, this, [this] { MainFormFrame1MenuItem_Key_OtherSerClick(); });
        });
    if (f->MenuItemCut)
        connect(f->MenuItemCut, &QAction::triggered, this, [this] { MainFormFrame1MenuItemCutClick(); });
    if (f->MenuItemCopy)
        connect(f->MenuItemCopy, &QAction::triggered, this, [this] { MainFormFrame1MenuItemCopyClick(); });
    if (f->MenuItemPaste)
        connect(f->MenuItemPaste, &QAction::triggered, this, [this] { MainFormFrame1MenuItemPasteClick(); });
    if (auto* box = InputBox(); box && f->PopupMenu_RichEdit) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
            MainFormFrame1PopupMenu_RichEditPopup();
            MainFormFrame1->PopupMenu_RichEdit->popup(box->viewport()->mapToGlobal(at));
        });
    }
    if (AutoCompleteListBox) {
        AutoCompleteListBox->OnMouseMove = [this](int, int) { AutoCompleteListMouseMove(); };
        AutoCompleteListBox->OnMouseLeave = [this] { AutoCompleteListMouseLeave(); };
    }
}

void TMainForm::btnSendMsgSetClick(QWidget* control) {
    AgentTrace trace("TMainForm::btnSendMsgSetClick", __LINE__);
    if (!control || !MainFormFrame1 || !MainFormFrame1->PopupMenu_SetKey) return;
    MainFormFrame1PopupMenu_SetKeyPopup();
    MainFormFrame1->PopupMenu_SetKey->popup(control->mapToGlobal(QPoint(control->width() - 10, 0)));
}

void TMainForm::MainFormFrame1PopupMenu_SetKeyPopup() {
    if (!MainFormFrame1) return;
    const HotKeyConfig* keys = AppConfig::GetHotKeyConfig();
    if (MainFormFrame1->MenuItem_Key_CtrlEnter1)
        MainFormFrame1->MenuItem_Key_CtrlEnter1->setChecked(keys->SendMsgStyle == 1);
    if (MainFormFrame1->MenuItem_Key_Enter1)
        MainFormFrame1->MenuItem_Key_Enter1->setChecked(keys->SendMsgStyle != 1);
    if (MainFormFrame1->MenuItem_SendMsgAfterToNextVisiotr)
        MainFormFrame1->MenuItem_SendMsgAfterToNextVisiotr->setChecked(keys->IsAutoToWaitForLongest);
}

void TMainForm::MainFormFrame1MenuItem_Key_OtherSerClick() {
    AgentTrace trace("TMainForm::MainFormFrame1MenuItem_Key_OtherSerClick", __LINE__);
    TOptionsForm* options = OptionsForm();
    options->SetActivePage(OptionsSheet::HotKeys);
    if (m_agent)
        m_agent.operators->ShowModalForm([options] { return options->exec(); });
    else
        options->exec();
}

TOptionsForm* TMainForm::OptionsForm() {
    if (auto* options = qobject_cast<TOptionsForm*>(m_optionsForm.data())) return options;
    // A window of its own, deleted with this one: shown and hidden without a move out of it.
    auto* options = new TOptionsForm(nullptr);
    options->KeepAbove(this);
    m_optionsForm = options;
    QPointer<TVisitorListFrame> list = VisitorListFrame1;
    options->SetApplyGridColumns([list](const std::string& columns) {
        if (list) list->AssignGridCols(columns);
    });
    // The intelligence page's effect pictures: one card owned by the dialog, placed with its
    // left edge at the help icon's right end and its top 60 px (at scale) above its middle.
    const double scale = AppLanguage::GetInstance()->GetSystemScale();
    QPointer<TAIEffectImgTipForm> tip = new TAIEffectImgTipForm(options, scale);
    tip->resize(static_cast<int>(scale * 327), static_cast<int>(scale * 288));
    options->SetEffectTip(
        [tip, scale](int imageType, QPoint at) {
            if (!tip) return;
            tip->move(at.x(), at.y() - static_cast<int>(scale * 60));
            tip->SetImageType(imageType);
            tip->ShowTip();
        },
        [tip] {
            if (tip) tip->HideTip();
        });
    return options;
}

int TMainForm::ShowMenuWindow(EMainMenuWindow window) {
    switch (window) {
        case EMainMenuWindow::CommonReplySetting:
        case EMainMenuWindow::ChatTitleManager:
        case EMainMenuWindow::Options:
        case EMainMenuWindow::AutoResponse:
        case EMainMenuWindow::Optimize:
            return ShowSettingsWindow(window);
        case EMainMenuWindow::AddFavor:
        case EMainMenuWindow::FavorMgr:
            return ShowFavorWindow(window);
        case EMainMenuWindow::AccoInfo:
        case EMainMenuWindow::PersonalInfo:
        case EMainMenuWindow::CompanyInfo:
            return ShowAccountWindow(window);
        case EMainMenuWindow::Harrowick:
        case EMainMenuWindow::About:
        case EMainMenuWindow::Prevent:
        case EMainMenuWindow::WeChatNotice:
            return ShowToolWindow(window);
        default:
            return IMainFrameHost::ShowMenuWindow(window);
    }
}

// The settings windows of the main menu.
int TMainForm::ShowSettingsWindow(EMainMenuWindow window) {
    switch (window) {
        case EMainMenuWindow::CommonReplySetting:
            OpenCannedContentSettings(this, 0, "TMainForm::ShowMenuWindow");
            return 0;
        case EMainMenuWindow::ChatTitleManager: {
            // A new window per click, freed when it closes; it reloads the sets when shown.
            auto* manager = new TChatTitleManagerForm(nullptr);
            manager->MarkModal();
            manager->ShowModalEx(this);
            return 0;
        }
        case EMainMenuWindow::Options: {
            AgentTrace trace("TMainForm::ShowMenuWindow Options", __LINE__);
            OptionsForm()->ShowModalEx(this);
            return 0;
        }
        case EMainMenuWindow::AutoResponse: {
            // A new dialog per click, freed when it closes; upload outcomes reach it as values.
            if (m_agent && !m_agent.eventSlots->OnWelcomePictureDone)
                TAutoResponseForm::InstallUploadHook(m_agent);
            auto* dialog = new TAutoResponseForm(nullptr);
            dialog->MarkModal();
            dialog->ShowModalEx(this);
            return 0;
        }
        case EMainMenuWindow::Optimize: {
            // Modal: its result 6 has the visitor list take the new refresh interval.
            PreviewFormManager* preview = PreviewFormManager::GetInstance();
            const bool previewShown = preview->IsVisible();
            if (previewShown) preview->SetVisible(false, false);
            TOptimizeForm dialog(this);
            const int result = m_agent ? m_agent.operators->ShowModalForm([&dialog] { return dialog.exec(); })
                                       : dialog.exec();
            if (previewShown) preview->SetVisible(true, false);
            return result;
        }
        default:
            return 0;
    }
}

// The favourites windows of the main menu.
int TMainForm::ShowFavorWindow(EMainMenuWindow window) {
    switch (window) {
        case EMainMenuWindow::AddFavor: {
            // Works on a copy of the agent's favourites; freed when it closes.
            auto* dialog = new TAddFavorForm(nullptr, m_agent ? m_agent.lists->FavorMsg.get() : nullptr);
            dialog->MarkModal();
            dialog->ShowModalEx(this);
            return 0;
        }
        case EMainMenuWindow::FavorMgr: {
            // Works on a copy of the agent's favourites; freed when it closes. Deleting needs the
            // right that shows the window's menu item.
            auto* dialog = new TFavorMgrForm(nullptr, m_agent ? m_agent.lists->FavorMsg.get() : nullptr);
            QPointer<TMainTitlebarFrame> bar = TMainTitlebarFrame1;
            dialog->SetDeleteAllowed([agent = m_agent, bar] {
                return (agent && agent.settings->IsAdministrator()) || (bar && bar->GetMenuRights().favor);
            });
            dialog->MarkModal();
            dialog->ShowModalEx(this);
            return 0;
        }
        default:
            return 0;
    }
}

// The account windows of the main menu.
int TMainForm::ShowAccountWindow(EMainMenuWindow window) {
    switch (window) {
        case EMainMenuWindow::AccoInfo: {
            try {
                auto* dialog = new TAccoInfoForm(nullptr);
                dialog->MarkModal();
                dialog->ShowModalEx(this);
            } catch (const std::exception& e) {
                LOG_ERROR("MenuItemCompanyInfoClick", e.what());
            }
            return 0;
        }
        case EMainMenuWindow::PersonalInfo:
            // One window, kept: its page is loaded again at every show.
            try {
                static QPointer<TPersonalInfoForm> personal;
                if (!personal) personal = new TPersonalInfoForm(this);
                personal->ShowModalEx(this);
            } catch (const std::exception& e) {
                LOG_ERROR("MenuItemPersonalInfoClick", e.what());
            }
            return 0;
        case EMainMenuWindow::CompanyInfo:
            try {
                auto* dialog = new TCompanyInfoForm(nullptr);
                dialog->MarkModal();
                dialog->ShowModalEx(this);
            } catch (const std::exception& e) {
                LOG_ERROR("MenuItemCompanyInfoClick", e.what());
            }
            return 0;
        default:
            return 0;
    }
}

// The log fetch, about, blacklist and notice windows of the main menu.
int TMainForm::ShowToolWindow(EMainMenuWindow window) {
    switch (window) {
        case EMainMenuWindow::Harrowick: {
            // One dialog, kept: shown again (and its page reloaded) only while hidden.
            static QPointer<THarrowickForm> logFetch;
            if (!logFetch) {
                logFetch = new THarrowickForm(this);
                logFetch->show();
            } else if (!logFetch->isVisible()) {
                logFetch->show();
                logFetch->ReloadPage();
            }
            return 0;
        }
        case EMainMenuWindow::About: {
            auto* dialog = new TAboutForm(nullptr);
            dialog->MarkModal();
            dialog->ShowModalEx(this);
            return 0;
        }
        case EMainMenuWindow::Prevent:
            // A new window per click with the current visitor (none is fine), freed when it closes.
            try {
                auto* dialog = new TPreventForm(nullptr);
                dialog->MarkModal();
                dialog->ShowPreventPage(2, m_agent ? m_agent.lookup->GetCurVisitor() : nullptr, this);
            } catch (const std::exception& e) {
                LOG_ERROR("MenuItemBlacklistClick", e.what());
            }
            return 0;
        case EMainMenuWindow::WeChatNotice: {
            // Modal, freed when it returns.
            TWechatNoticeForm notice(this);
            notice.ShowNoticeWindow(nullptr);
            return 0;
        }
        default:
            return 0;
    }
}

void TMainForm::MainFormFrame1PopupMenu_RichEditPopup() {
    if (!MainFormFrame1) return;
    auto* box = InputBox();
    const bool selection = box && box->GetSelLength() > 0;
    if (MainFormFrame1->MenuItemCut) MainFormFrame1->MenuItemCut->setEnabled(selection);
    if (MainFormFrame1->MenuItemCopy) MainFormFrame1->MenuItemCopy->setEnabled(selection);
    if (MainFormFrame1->MenuItemPaste)
        MainFormFrame1->MenuItemPaste->setEnabled(box && box->CanPasteFromClipboard());
}

void TMainForm::MainFormFrame1MenuItemCutClick() {
    if (auto* box = InputBox()) box->cut();
}

void TMainForm::MainFormFrame1MenuItemCopyClick() {
    if (auto* box = InputBox()) box->copy();
}

void TMainForm::MainFormFrame1MenuItemPasteClick() {
    if (auto* box = InputBox()) box->PasteFromClipboard();
}

void TMainForm::InitAutoComplete() {
    const GeneralConfig* general = AppConfig::GetGeneralConfig();
    OnUpdateAutoCompleteEnabled(general->FAQSearchType, general->FAQSearchCount);
}

void TMainForm::OnUpdateAutoCompleteEnabled(int type, int count) {
    AgentTrace trace("TMainForm::OnUpdateAutoCompleteEnabled", __LINE__);
    m_autoCompleteType = type;
    if (AutoCompleteListBox) {
        AutoCompleteListBox->SearchCount = count > 0 ? static_cast<unsigned>(count) : 0;
        AutoCompleteListBox->SetEnabled(type == 2);
    }
}

namespace {

// Every entry of the directory and its sub-directories, as (title, text) candidates.
void AddCandidates(CAutoSearchs& index, const FAQDirItem* dir) {
    if (!dir) return;
    for (const auto& item : dir->items)
        if (item) index.Add({QString::fromStdString(item->ft), QString::fromStdString(item->text)});
    for (const auto& sub : dir->dirs) AddCandidates(index, sub.get());
}

void AddCandidates(CAutoSearchs& index, const CannedUrl::CannedUrlDirItem* dir) {
    if (!dir) return;
    for (const auto& item : dir->items)
        if (item) index.Add({QString::fromStdString(item->na), QString::fromStdString(item->url)});
    for (const auto& sub : dir->dirs) AddCandidates(index, sub.get());
}

template <class List>
void AddList(CAutoSearchs& index, const std::shared_ptr<List>& list, const char* missing) {
    if (!list) {
        LOG_WARN("TMainForm::UpdateAutoSearchs", missing);
        return;
    }
    for (const auto& root : list->roots) AddCandidates(index, root.get());
}

}  // namespace

void TMainForm::UpdateAllAutoSearchs() {
    AgentTrace trace("TMainForm::UpdateAllAutoSearchs", __LINE__);
    if (!AutoCompleteListBox || !m_agent) return;
    CAutoSearchs& index = AutoCompleteListBox->AutoSearchs;
    index.Clear();
    AddList(index, m_agent.lists->FaqMsg, "parms is null");
    AddList(index, m_agent.lists->PersonFaqMsg, "parms is null");
    AddList(index, m_agent.lists->GroupFaqMsg, "parms is null");
    AddList(index, m_agent.lists->CannedUrlMsg, "ptr is null");
}

void TMainForm::OnAutoSearchCmdDoneImpl(bool success) {
    if (!success) LOG_WARN("TMainForm::OnAutoSearchCmdDoneImpl", " Set AutoSearch failed");
}

void TMainForm::AutoCompleteListMouseMove() {
    if (!AutoCompleteListBox || !VisitorChatInputFrame1) return;
    const QPoint at = AutoCompleteListBox->viewport()->mapFromGlobal(QCursor::pos());
    QString title, content;
    AutoCompleteListBox->TextAtPos(at.x(), at.y(), title, content);
    if (!title.isEmpty() || !content.isEmpty()) VisitorChatInputFrame1->ShowInputTooltip(title, content);
}

void TMainForm::AutoCompleteListMouseLeave() {
    if (VisitorChatInputFrame1) VisitorChatInputFrame1->HideInputTooltip();
}

void TMainForm::VisitorChatInputFrame1SpeedButtonVoiceChatClick() {
    AgentTrace trace("TMainForm::VisitorChatInputFrame1SpeedButtonVoiceChatClick", __LINE__);
    dispatch_main([] { Listener().OnVoiceChat(); }, VPOS, false);
}

void TMainForm::TimerInstantInputPicTimer() {
    // Frames 2..16 for 40 ms each, frame 17 for a second, frame 18 for 40 ms, then again; only
    // while the strip is on screen (its showing starts the timer again).
    if (!InstantTypingStrip || !InstantTypingStrip->isVisible()) {
        if (TimerInstantInputPic) TimerInstantInputPic->stop();
        return;
    }
    static int frame = 2;
    InstantTypingStrip->VirtualImageInstantInputPic->SetImageIndex(frame);
    ++frame;
    if (frame > 18) frame = 2;
    if (TimerInstantInputPic) {
        if (frame == 2) TimerInstantInputPic->start(40);
        if (frame == 18) TimerInstantInputPic->start(1000);
    }
}
