// Exit, logout and close of the main window.
//
// No box of this block is shown inside a send of the event bus: the exit question and the
// service's logout notice open from the window's own event loop, after the send has returned.
// The operator's exit sends Logout and waits for its answer at most kLogoutWaitMs before the
// program ends, so the service hears of it also when it answers slowly or not at all.

#include <QCloseEvent>
#include <QTimer>
#include <string>

#include "AI/UnitAiAttentionBubble.h"
#include "Common/config/AppConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/UnitShadow.h"
#include "Frame/CallCenter/UnitCallCenterFrame.h"
#include "Frame/MainFrame/UnitMainActionFrame.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/Tray/UnitTrayFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "agent/AgentModel.h"
#include "agent/AgentOperatorCalls.h"
#include "forms/MainForm/PreviewFormManager.h"
#include "forms/MainForm/UnitCloseTipsForm.h"
#include "forms/MainForm/UnitMainForm.h"
#include "forms/NotifyManage.h"
#include "model/WaitForEvalue.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/IMessageReceiver.h"
#include "session/SRAgentController.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::AgentFaces;

namespace {

constexpr const char* kExitSection = "TMainForm";
// The exit question's box kind, and its answers.
constexpr int kBoxExitQuestion = 7;
constexpr int kAnswerExit = 1;
constexpr int kAnswerExtra = 6;

std::string ExitText(int key, const char* def) {
    return AppLanguage::GetInstance()->GetText(kExitSection, key, def);
}

}  // namespace

TMainForm::PendingWork TMainForm::CountPendingWork() const {
    PendingWork w;
    if (m_agent) {
        if (m_agent.model->WaitForEvalueList) w.evaluations = m_agent.model->WaitForEvalueList->Count();
        w.chatting = m_agent.chat->GetChatWithMeVisitorCnt(w.kept);
        w.workOrders = static_cast<int>(m_agent.model->WaitForWorkOrderList.size());
    }
    w.calling = CallCenterFrame1->IsCalling();
    w.ringing = CallCenterFrame1->IsRinging();
    return w;
}

std::string TMainForm::PendingWorkQuestion(const PendingWork& w, bool closeEvalueWnd, int& extraChoice) {
    const std::string still = ExitText(10093, "现在还有");
    std::string text;
    extraChoice = 0;
    auto line = [&](int count, int key, const char* def) {
        text += still + " " + std::to_string(count) + " " + ExitText(key, def) + "\r\n";
    };
    if (w.evaluations > 0 && !closeEvalueWnd) {
        line(w.evaluations, 10094, "个对话等待您评价");
        extraChoice = 1;
    }
    if (w.workOrders > 0) {
        line(w.workOrders, 10188, "通对话等待提交工单");
        if (extraChoice == 0) extraChoice = 2;
    }
    if (w.kept > 0) line(w.kept, 10186, "个访客被星标置顶");
    if (w.chatting > 0) line(w.chatting, 10095, "个访客正与您对话");
    if (w.calling)
        text +=
            AppLanguage::GetInstance()->GetText("TMainForm", 10193, "现在您还有1个通话正在进行中") + "\r\n";
    if (w.ringing)
        text += AppLanguage::GetInstance()->GetText("TMainForm", 10194, "现在您还有还有1个请求通话") + "\r\n";
    return text;
}

void TMainForm::ExitApp() {
    TRACE_IN();
    if (m_exiting) return;
    VisitorChatInputFrame1->HideAtListForm();
    const PendingWork w = CountPendingWork();
    const bool closeEvalueWnd = AppConfig::GetEvalueConfig()->GetIsCloseEvalueWnd();
    const bool ask = w.ringing || w.calling || w.kept > 0 || w.chatting > 0 || w.workOrders > 0 ||
                     (w.evaluations > 0 && !closeEvalueWnd);
    if (ask) {
        int choice = 0;
        const std::string text = PendingWorkQuestion(w, closeEvalueWnd, choice);
        int answer = 0;
        try {
            answer = ShowCustomMessageBox(text, ExitText(10096, "退出系统"), kBoxExitQuestion, choice);
        } catch (const std::exception& e) {
            LOG_ERROR("TMainForm::ExitApp", e.what());
            answer = kAnswerExit;
        }
        if (answer == kAnswerExtra) {
            if (choice == 1 && m_agent && m_agent.model->WaitForEvalueList) {
                Quillmead::Vostrel::TWaitForEvalue* first =
                    m_agent.model->WaitForEvalueList->GetWaitForEvalue(0);
                dispatch_main([first] { Listener().OnWaitForEvalueComing(first, 1, true); }, VPOS, false);
            } else if (choice == 2) {
                dispatch_main([] { Listener().OnHandleWorksheet(); }, VPOS, false);
            }
            TRACE_OUT(0);
            return;
        }
        if (answer != kAnswerExit) {
            TRACE_OUT(0);
            return;
        }
    }
    LeaveWithLogout();
    TRACE_OUT(0);
}

void TMainForm::EndSession() {
    if (m_exiting) return;
    LOG_INFO("TMainForm::EndSession", "the program was told to end; logging out");
    VisitorChatInputFrame1->HideAtListForm();
    LeaveWithLogout();
}

void TMainForm::LeaveWithLogout() {
    m_exiting = true;
    dispatch_main([] { Listener().OnMsg247(); }, VPOS, false);
    UploadPersonConfigOnFontChange();
    PreviewFormManager::GetInstance()->SetVisible(false, false);
    if (ShadowForm) ShadowForm->hide();
    hide();
    // What stands beside the window goes with it: nothing of the program shows while the exit
    // waits for the service.
    Quillmead::Vostrel::NotifyManage::GetInstance()->CloseAllBubbles();
    TAiAttentionBubbleManager::GetInstance()->CloseAll();
    // The Logout command, then the logout sequence once the service answered or the wait is over.
    m_waitingLogout = true;
    if (m_agent) m_agent.operators->ActionLogout();
    std::weak_ptr<bool> alive = m_alive;
    QTimer::singleShot(kLogoutWaitMs, this, [this, alive] {
        if (!alive.lock() || !m_waitingLogout) return;
        LOG_WARN("TMainForm::ExitApp", "no answer to the logout in time; leaving");
        FinishExit();
    });
}

void TMainForm::FinishExit() {
    m_waitingLogout = false;
    OnOperatorMeLogoutImpl(2, ExitText(10097, "强制退出"));
}

void TMainForm::OnOperatorMeLogoutImpl(int kind, const std::string& text) {
    TRACE_IN();
    if (m_waitingLogout && kind != 3 && kind != 4) {
        // The answer to the operator's own Logout: the exit goes on now.
        FinishExit();
        TRACE_OUT(0);
        return;
    }
    if (m_loggedOut) {
        TRACE_OUT(0);
        return;
    }
    m_loggedOut = true;
    m_waitingLogout = false;
    CallCenterFrame1->ExitApp(false);
    if (TVisitorChatDisplayFrame1->panelChatStyle)
        TVisitorChatDisplayFrame1->panelChatStyle->setParent(TVisitorChatDisplayFrame1);
    if (TVisitorChatDisplayFrame1->pnlInfo)
        TVisitorChatDisplayFrame1->pnlInfo->setParent(TVisitorChatDisplayFrame1);
    if (m_agent) m_agent.operators->SetLogout(true);
    TMainFormFrame* f = MainFormFrame1;
    f->Timer_UpdateOpList->stop();
    f->wechatTimer->stop();
    f->Timer_KeepSession->stop();
    TTrayFrame1->StopAutoStatusTimer();
    f->Timer_ForceClose->stop();
    f->TimerLoad->stop();
    f->Timer_AutoComplete->stop();
    TVisitorChatToolbarFrame1->StopTimers();
    f->timerForChangeMode->stop();
    TMainNavigationFrame1->StopMsgCountTimer();
    f->Timer_ForSystemInit->stop();
    f->Timer_ChatInputToolBarEnabled->stop();
    TMainTitlebarFrame1->StopReplaySound();
    SetMainFormCanExit(true);
    m_hideOnClose = false;
    if (m_agent) {
        if (Quillmead::Vostrel::SRAgentController* controller = m_agent.lookup->ReadSRAgentController()) {
            controller->StopReceiver();
            controller->StopDownloads();
        }
    }
    auto finish = [this] {
        Quillmead::Vostrel::NotifyManage::GetInstance()->CloseAllBubbles();
        close();
    };
    if (kind == 3 || kind == 4) {
        // The service's reason, shown from the window's own loop (never inside the bus's send).
        std::weak_ptr<bool> alive = m_alive;
        const std::string caption = ExitText(10044, "Vostrel通知");
        QTimer::singleShot(0, this, [this, alive, text, caption, finish] {
            if (!alive.lock()) return;
            ShowCustomMessageBox(text, caption, 3);
            if (alive.lock()) finish();
        });
    } else {
        finish();
    }
    TRACE_OUT(0);
}

int TMainForm::ShowCloseTips() {
    // Asked from the title bar's click, not from inside an event's send.
    TCloseTipsForm tips(this, m_agent.sends, TTrayFrame1->HasTrayIcon());
    tips.move(geometry().center() - QPoint(tips.width() / 2, tips.height() / 2));
    return tips.exec();
}

void TMainForm::SetMainFormCanExit(bool canExit) {
    m_canExit = canExit;
    dispatch_main([canExit] { Listener().OnMainformCanExit(canExit); }, VPOS, false);
}

void TMainForm::MainFormFrame1Timer_ForceCloseTimer() {
    MainFormFrame1->Timer_ForceClose->stop();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (m_hideOnClose) {
        // Signed in: the window stays alive, out of the way, and polls more slowly. Without a
        // tray icon a hidden window could not be reached again, so it is minimised instead.
        if (TTrayFrame1->HasTrayIcon()) {
            hide();
            if (ShadowForm) ShadowForm->hide();
        } else {
            showMinimized();
        }
        if (m_agent) {
            if (auto* controller = m_agent.lookup->ReadSRAgentController())
                if (auto receiver = controller->GetReceiver())
                    receiver->SetReceivingFrequency(
                        m_agent.identity->ReceiveInterval == 1 ? 2 : m_agent.identity->ReceiveInterval);
        }
        event->ignore();
        return;
    }
    if (m_canExit) {
        TTrayFrame1->SetTrayIconVisible(false);
        LOG_INFO("TMainForm::FormClose", "Can exit !");
        event->accept();
        if (OnProgramEnd) {
            auto end = OnProgramEnd;
            QTimer::singleShot(0, [end] { end(0); });
        }
        return;
    }
    event->ignore();
}
