#include "Frame/Evaluation/UnitChatEvaluateForm.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <exception>

#include "CRM/CRMManager.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ChipFlow.h"
#include "Controls/ControlFonts.h"
#include "Controls/UnitShadow.h"
#include "Frame/Evaluation/SubjectChooser.h"
#include "Frame/Evaluation/UnitChatEvaluateFrame.h"
#include "agent/BusinessAgent.h"
#include "model/ChatDetail.h"
#include "model/Visitor.h"
#include "model/WaitForEvalue.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "ui/ButtonStyle.h"
#include "ui/Pictures.h"
#include "ui/PlaceholderPane.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::g_BusinessAgent;
using Quillmead::Vostrel::TWaitForEvalue;

namespace {

QString FormText(const char* section, int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(section, key, def));
}

Quillmead::Vostrel::TWaitForEvalueList* WaitList() {
    return g_BusinessAgent ? g_BusinessAgent->WaitForEvalueList.get() : nullptr;
}

// SMS conversations wait for evaluation like chats but have no visitor.
bool IsSmsEntry(const TWaitForEvalue& entry) {
    return entry.EvalChannelType == "sms";
}

}  // namespace

TChatEvaluateForm::TChatEvaluateForm(QWidget* owner, int type) : TModalFormEx(owner), m_nType(type) {
    setObjectName("TChatEvaluateForm");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet("TChatEvaluateForm{background:white;}");
    const int screenHeight =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().height() : 810;
    resize(905, std::max(568, static_cast<int>(screenHeight * 0.75)));
    CMsgCenter::GetInstance()->RegMsg(MSG_AI_AUTO_INPUT_RESULT_PARAM, this);
    CMsgCenter::GetInstance()->RegMsg(MSG_ON_AI_INPUT_SWITCH, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    auto* top = new QWidget(this);
    top->setObjectName("panelTop");
    top->setFixedHeight(49);
    top->setStyleSheet("QWidget#panelTop{border-bottom:1px solid #EAEAEA;}");
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(16, 0, 4, 0);
    labelCaption = new QLabel(top);
    labelCaption->setObjectName("labelCaption");
    labelCaption->setStyleSheet("font-weight:bold;color:#454545;");
    topRow->addWidget(labelCaption);
    topRow->addStretch(1);
    btnClose = new QPushButton(top);
    btnClose->setObjectName("btnClose");
    btnClose->setFlat(true);
    btnClose->setFixedSize(40, 40);
    btnClose->setIcon(Pictures::Icon("close"));
    btnClose->setToolTip(FormText("String", 10163, "关闭"));
    topRow->addWidget(btnClose);
    layout->addWidget(top);

    auto* client = new QWidget(this);
    auto* columns = new QHBoxLayout(client);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    // The chat-record page takes this place once it is built.
    panelHistory = new TPlaceholderPane(client, FormText("TChatEvaluateForm", 10012, "对话记录"));
    panelHistory->setObjectName("panelHistory");
    panelHistory->setFixedWidth(410);
    columns->addWidget(panelHistory);
    m_pPageControl = new QTabWidget(client);
    m_pPageControl->setObjectName("m_pPageControl");
    m_pPageControl->setMinimumWidth(487);
    if (m_nType == 0) {
        m_ChatEvaluateFrame = new TChatEvaluateFrame(m_pPageControl);
        m_pPageControl->addTab(m_ChatEvaluateFrame,
                               FormText("TVisitorChatOperationUpFrame", 10060, "业务小结"));
        m_ChatEvaluateFrame->m_OnChanged = [this] {
            if (AiAutoInputBtn1)
                AiAutoInputBtn1->setEnabled(m_ChatEvaluateFrame->GetAutoFillableFields() != 0);
        };
    } else {
        m_pPageControl->addTab(new TPlaceholderPane(m_pPageControl, FormText("TMainForm", 10045, "工单信息")),
                               FormText("TMainForm", 10045, "工单信息"));
    }
    m_pPageControl->addTab(
        new TPlaceholderPane(m_pPageControl, FormText("TChatEvaluateForm", 10007, "客户信息")),
        FormText("TChatEvaluateForm", 10007, "客户信息"));
    columns->addWidget(m_pPageControl, 1);
    layout->addWidget(client, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName("panelBottom");
    bottom->setFixedHeight(92);
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(10);
    btnPrior = new QPushButton(FormText("TChatEvaluateForm", 10004, "上一条"), bottom);
    btnPrior->setObjectName("btnPrior");
    btnNext = new QPushButton(FormText("TChatEvaluateForm", 10003, "下一条"), bottom);
    btnNext->setObjectName("btnNext");
    for (QPushButton* b : {btnPrior, btnNext}) {
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(b->text());
        row->addWidget(b);
    }
    row->addStretch(1);
    AiAutoInputBtn1 = new QPushButton(FormText("TChatEvaluateForm", 10013, "AI填写"), bottom);
    AiAutoInputBtn1->setObjectName("AiAutoInputBtn1");
    AiAutoInputBtn1->setFixedHeight(32);
    AiAutoInputBtn1->setToolTip(AiAutoInputBtn1->text());
    row->addWidget(AiAutoInputBtn1);
    btnReset = new QPushButton(FormText("TRTChatEvaluateFrame", 10006, "重置"), bottom);
    btnReset->setObjectName("btnReset");
    btnConfirm = new QPushButton(FormText("TChatEvaluateForm", 10002, "确定"), bottom);
    btnConfirm->setObjectName("btnConfirm");
    for (QPushButton* b : {btnReset, btnConfirm}) {
        b->setFixedSize(90, 32);
        b->setToolTip(b->text());
        row->addWidget(b);
    }
    ButtonStyle::SetButtonColor(btnConfirm, 1);
    ButtonStyle::SetButtonColor(btnReset, 3);
    btnReset->setVisible(m_nType == 0);
    btnConfirm->setVisible(m_nType == 0);
    AiAutoInputBtn1->setVisible(m_nType == 0);
    layout->addWidget(bottom);

    const QString caption = m_nType == 0 ? FormText("TChatEvaluateForm", 10005, "对话评估")
                                         : FormText("TChatEvaluateForm", 10011, "添加工单");
    labelCaption->setText(caption);
    labelCaption->setToolTip(caption);
    setWindowTitle(caption);

    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Move(1); });
    connect(btnConfirm, &QPushButton::clicked, this, [this] { btnConfirmClick(); });
    connect(AiAutoInputBtn1, &QPushButton::clicked, this, [this] { AiAutoInputBtn1AdvPanelBGClick(); });
    connect(m_pPageControl, &QTabWidget::currentChanged, this, [this] { UpdateButtonsVisible(); });
    connect(btnReset, &QPushButton::clicked, this, [this] {
        if (m_ChatEvaluateFrame) m_ChatEvaluateFrame->ResetFields();
    });
    m_pShadowForm = new TShadowForm(this);
    m_pShadowForm->BindOwner(1);
    UpdateControlsFont(this);
}

TChatEvaluateForm::~TChatEvaluateForm() {
    CMsgCenter::GetInstance()->UnRegAll(this);
    // The filing replies reach this window through the manager's slot: it must not outlive it.
    if (m_nType == 0) Quillmead::Vostrel::TCRMManager::GetInstance()->OnEvaluateChatDone = nullptr;
}

void TChatEvaluateForm::Show(QWidget* ownerForm) {
    // Semi-modal: the owner is disabled while the window shows, without a nested loop.
    ShowModalEx(ownerForm);
}

void TChatEvaluateForm::ShowDialog(TWaitForEvalue* entry, QWidget* ownerForm) {
    if (!entry) return;
    try {
        auto* list = WaitList();
        if (!IsSmsEntry(*entry) &&
            !(g_BusinessAgent && g_BusinessAgent->GetVisitorByID(entry->EvalVisitorId))) {
            if (list) list->RemoveWaitForEvalue(entry->EvalChatId);
            if (OnWaitForEvalueChanged) OnWaitForEvalueChanged(nullptr);
            return;
        }
        if (Quillmead::Vostrel::TCRMManager::GetInstance()->m_CompanySubjectXml.empty() &&
            m_ChatEvaluateFrame)
            m_ChatEvaluateFrame->RushSubjectFromFile();
        m_strCurEvalueChatID = entry->EvalChatId;
        Show(ownerForm);
    } catch (const std::exception& e) {
        LOG_ERROR("TChatEvaluationForm::ShowDialog()::Error1", e.what());
    }
}

void TChatEvaluateForm::ShowDialog(const std::string& chatId, QWidget* ownerForm) {
    try {
        if (!g_BusinessAgent || !g_BusinessAgent->GetVisitorByChatID(chatId)) {
            if (g_BusinessAgent) {
                auto& ids = g_BusinessAgent->WaitForWorkOrderList;
                ids.erase(std::remove(ids.begin(), ids.end(), chatId), ids.end());
            }
            if (OnWaitForWorkOrderChanged) OnWaitForWorkOrderChanged("", "", false);
            return;
        }
        m_strCurWorkOrderChatID = chatId;
        Show(ownerForm);
    } catch (const std::exception& e) {
        LOG_ERROR("TChatEvaluationForm::ShowDialog()::Error2", e.what());
    }
}

void TChatEvaluateForm::showEvent(QShowEvent* event) {
    TModalFormEx::showEvent(event);
    if (m_nType == 0 && !m_strCurEvalueChatID.empty()) OnUpdateInterface(m_strCurEvalueChatID);
    if (m_nType == 2 && !m_strCurWorkOrderChatID.empty()) OnUpdateWorkOrder(m_strCurWorkOrderChatID);
    btnConfirm->setEnabled(true);
    if (m_ChatEvaluateFrame) m_ChatEvaluateFrame->FocusSearchBox();
    UpdateButtonsVisible();
}

void TChatEvaluateForm::UpdateButtonsVisible() {
    if (!m_ChatEvaluateFrame) {
        AiAutoInputBtn1->hide();
        return;
    }
    const bool firstTab = m_pPageControl->currentIndex() == 0;
    btnReset->setVisible(firstTab);
    btnConfirm->setVisible(firstTab);
    // The AI fills in for administrators while the agent's AI input is switched on.
    const bool ai = g_BusinessAgent && g_BusinessAgent->AIInputSwitch && g_BusinessAgent->LoginOperator &&
                    g_BusinessAgent->LoginOperator->type == 5;
    AiAutoInputBtn1->setVisible(firstTab && ai);
    AiAutoInputBtn1->setEnabled(m_ChatEvaluateFrame->GetAutoFillableFields() != 0);
}

void TChatEvaluateForm::AiAutoInputBtn1AdvPanelBGClick() {
    auto* list = WaitList();
    TWaitForEvalue* entry = list ? list->FindWaitForEvalue(m_strCurEvalueChatID) : nullptr;
    if (!entry || !m_ChatEvaluateFrame) return;
    if (!g_BusinessAgent->GetVisitorByID(entry->EvalVisitorId) || !AiAutoInputBtn1->isEnabled()) {
        LOG_ERROR("AiAutoInputBtn1AdvPanelBGClick", "v is NULL or disable");
        return;
    }
    const int fields = m_ChatEvaluateFrame->GetAutoFillableFields();
    if (fields != 0)
        g_BusinessAgent->ActionAIAutoInput(entry->EvalVisitorId, entry->EvalChatId, fields, 0, "", "");
}

void TChatEvaluateForm::OnUpdateInterface(const std::string& chatId) {
    try {
        auto* list = WaitList();
        TWaitForEvalue* entry = list ? list->FindWaitForEvalue(chatId) : nullptr;
        if (!entry || !m_ChatEvaluateFrame) {
            LOG_ERROR("TChatEvaluateForm::OnUpdateInterface", " evalua or m_ChatEvaluateFrame is NULL");
            return;
        }
        m_strCurEvalueChatID = entry->EvalChatId;
        m_ChatEvaluateFrame->m_bAllowSave = false;
        m_ChatEvaluateFrame->m_EvalueChatID = entry->EvalChatId;
        const int i = list->IndexOfChat(entry->EvalChatId);
        const int n = list->Count();
        btnNext->setEnabled(i < n - 1);
        btnPrior->setEnabled(i > 0);
        if (IsSmsEntry(*entry)) return;
        if (!g_BusinessAgent->GetVisitorByID(entry->EvalVisitorId)) {
            list->RemoveWaitForEvalue(entry->EvalChatId);
            if (OnWaitForEvalueChanged) OnWaitForEvalueChanged(nullptr);
            CloseModalEx();
            return;
        }
        m_ChatEvaluateFrame->cbChatValue->setCurrentIndex(
            entry->EvaluateValue >= 0 && entry->EvaluateValue <= 3 ? entry->EvaluateValue : 0);
        m_ChatEvaluateFrame->memoRemark->setPlainText(QString::fromStdString(entry->EvalRemark));
        m_ChatEvaluateFrame->SetRemarkBaseline(m_ChatEvaluateFrame->memoRemark->toPlainText());
        m_ChatEvaluateFrame->PostRefreshSubjectMsg();
    } catch (const std::exception& e) {
        LOG_ERROR("TChatEvaluationForm::OnUpdateInterface1::Error", e.what());
    }
}

void TChatEvaluateForm::OnUpdateWorkOrder(const std::string& chatId) {
    if (!g_BusinessAgent) return;
    auto& ids = g_BusinessAgent->WaitForWorkOrderList;
    const auto it = std::find(ids.begin(), ids.end(), chatId);
    const int i = it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
    if (!g_BusinessAgent->GetVisitorByChatID(chatId)) {
        if (i >= 0) ids.erase(it);
        if (OnWaitForWorkOrderChanged) OnWaitForWorkOrderChanged("", "", false);
        CloseModalEx();
        return;
    }
    m_strCurWorkOrderChatID = chatId;
    btnNext->setEnabled(i >= 0 && i < static_cast<int>(ids.size()) - 1);
    btnPrior->setEnabled(i > 0);
}

void TChatEvaluateForm::SaveInput() {
    if (!m_ChatEvaluateFrame) {
        LOG_ERROR("TChatEvaluateForm::SaveInput", "  m_ChatEvaluateFrame is NULL");
        return;
    }
    auto* list = WaitList();
    TWaitForEvalue* entry = list ? list->FindWaitForEvalue(m_strCurEvalueChatID) : nullptr;
    if (!entry) return;
    entry->EvalSubject = m_ChatEvaluateFrame->Chooser->ChosenText().toStdString();
    entry->EvalRemark = m_ChatEvaluateFrame->memoRemark->toPlainText().toStdString();
    entry->EvalSummary = m_ChatEvaluateFrame->MemoSummary->toPlainText().toStdString();
    entry->EvaluateValue = m_ChatEvaluateFrame->cbChatValue->currentIndex();
}

void TChatEvaluateForm::btnConfirmClick() {
    if (!m_ChatEvaluateFrame) return;
    setCursor(Qt::WaitCursor);
    if (m_ChatEvaluateFrame->Chooser->ChosenSubjects().empty()) {
        ShowCustomMessageBox(FormText("TRTChatEvaluateFrame", 10013, "业务主题不能为空").toStdString(),
                             AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知"), 3);
        unsetCursor();
        return;
    }
    if (m_ChatEvaluateFrame->AdvPanelSumary->isVisible() &&
        m_ChatEvaluateFrame->MemoSummary->toPlainText().isEmpty()) {
        // The operator sees "无" filled in and confirms again.
        m_ChatEvaluateFrame->MemoSummary->setPlainText(FormText("TRTChatEvaluateFrame", 10022, "无"));
        unsetCursor();
        return;
    }
    SaveInput();
    auto* list = WaitList();
    TWaitForEvalue* entry = list ? list->FindWaitForEvalue(m_strCurEvalueChatID) : nullptr;
    if (!entry) {
        unsetCursor();
        return;
    }
    auto* crm = Quillmead::Vostrel::TCRMManager::GetInstance();
    if (IsSmsEntry(*entry)) {
        crm->SendUpdateSmsInfo(entry->EvalChatId, entry->EvalSubject, std::to_string(entry->EvaluateValue),
                               entry->EvalRemark, entry->EvalVisitorId);
    } else {
        Quillmead::Vostrel::ChatDetail detail;
        detail.msgid = entry->EvalChatId;
        detail.subject = entry->EvalSubject;
        detail.grade = entry->EvaluateValue;
        detail.comment = entry->EvalRemark;
        detail.chatSummary = entry->EvalSummary;
        crm->SendUpdateChat(entry->EvalCookieId, Quillmead::Vostrel::IsImChannelType(entry->EvalChannelType),
                            detail, entry->EvalVisitorId);
    }
    btnConfirm->setEnabled(false);
}

void TChatEvaluateForm::OnUpdateChatResult(const std::string& chatId, bool ok) {
    if (!chatId.empty()) {
        auto* list = WaitList();
        if (ok && list) {
            const int index = list->IndexOfChat(chatId);
            list->RemoveWaitForEvalue(chatId);
            ShowWaitForEvalueAt(index);
        } else if (!ok) {
            ShowCustomMessageBox(
                AppLanguage::GetInstance()->GetText("TMainForm", 10110, "提示:提交评估信息失败,请重试!"),
                AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel"), 3);
        }
        btnConfirm->setEnabled(true);
    }
    unsetCursor();
}

void TChatEvaluateForm::ShowWaitForEvalueAt(int index) {
    auto* list = WaitList();
    const int count = list ? list->Count() : 0;
    if (index >= count) index = index - 1;
    if (index >= 0 && index < count) {
        OnUpdateInterface(list->GetChatIdAt(index));
    } else if (count > 0) {
        OnUpdateInterface(list->GetChatIdAt(0));
    } else {
        m_strCurEvalueChatID.clear();
        if (m_ChatEvaluateFrame) m_ChatEvaluateFrame->m_EvalueChatID.clear();
        CloseModalEx();
    }
}

void TChatEvaluateForm::ShowWorkOrderChatAt(int index) {
    if (!g_BusinessAgent) return;
    auto& ids = g_BusinessAgent->WaitForWorkOrderList;
    const int count = static_cast<int>(ids.size());
    if (index >= count) index = index - 1;
    if (index >= 0 && index < count) {
        OnUpdateWorkOrder(ids[static_cast<size_t>(index)]);
    } else if (count > 0) {
        OnUpdateWorkOrder(ids.front());
    } else {
        m_strCurWorkOrderChatID.clear();
        CloseModalEx();
    }
}

void TChatEvaluateForm::Move(int step) {
    if (m_nType == 0) {
        SaveInput();
        auto* list = WaitList();
        if (!list) return;
        const int i = list->IndexOfChat(m_strCurEvalueChatID);
        const int j = i + step;
        if (i >= 0 && j >= 0 && j < list->Count()) OnUpdateInterface(list->GetChatIdAt(j));
        return;
    }
    if (!g_BusinessAgent) return;
    auto& ids = g_BusinessAgent->WaitForWorkOrderList;
    const auto it = std::find(ids.begin(), ids.end(), m_strCurWorkOrderChatID);
    if (it == ids.end()) return;
    const int j = static_cast<int>(it - ids.begin()) + step;
    if (j >= 0 && j < static_cast<int>(ids.size())) OnUpdateWorkOrder(ids[static_cast<size_t>(j)]);
}

void TChatEvaluateForm::btnCloseClick() {
    if (m_nType == 0) {
        SaveInput();
        if (m_ChatEvaluateFrame) m_ChatEvaluateFrame->CloseFrame();
        if (auto* list = WaitList()) {
            list->ResetAiResults();
            for (int i = 0; i < list->Count(); ++i)
                if (TWaitForEvalue* e = list->GetWaitForEvalue(i)) {
                    e->AiFilled = false;
                    e->AiLastStatus = 0;
                }
        }
        // Late AI results go into the entries, not the frame.
        m_strCurEvalueChatID.clear();
        if (m_ChatEvaluateFrame) m_ChatEvaluateFrame->m_EvalueChatID.clear();
    }
    CloseModalEx();
}

void TChatEvaluateForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        btnCloseClick();
        return;
    }
    TModalFormEx::keyPressEvent(event);
}

void TChatEvaluateForm::mousePressEvent(QMouseEvent* event) {
    // Dragged by any free area of the window.
    if (event->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
    TModalFormEx::mousePressEvent(event);
}

void TChatEvaluateForm::ReloadNameCard(bool reload) {
    (void)reload;  // the visitor card page is not part of this window yet
}

void TChatEvaluateForm::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    if (data->GetMsgId() == MSG_AI_AUTO_INPUT_RESULT_PARAM) {
        auto p = std::dynamic_pointer_cast<CAiAutoInputResultParam>(data);
        if (!p) {
            LOG_ERROR("TChatEvaluateForm::Notify" + std::to_string(__LINE__), "  ptr ptrData == NULL");
            return;
        }
        auto* list = WaitList();
        if (!m_ChatEvaluateFrame || !list) return;
        TWaitForEvalue* entry = list->FindByVisitorAndChat(p->m_strVisitorId, p->m_strReqChatId);
        if (!entry) return;
        if (entry->EvalChatId == m_strCurEvalueChatID &&
            m_ChatEvaluateFrame->m_EvalueChatID == p->m_strReqChatId) {
            m_ChatEvaluateFrame->OnAiAutoInputResult(p->m_strVisitorId, p->m_strReqChatId, p->m_nKind,
                                                     p->m_nStatus, p->m_nRealStatus, p->m_lstResult);
        } else if (p->m_nStatus == 1 || p->m_nRealStatus == 1) {
            std::string joined;
            for (const std::string& r : p->m_lstResult) joined += r;
            if (p->m_nKind == 1) {
                entry->AiSubjectText = joined;
                entry->AiSubjectItems.assign(p->m_lstResult.begin(), p->m_lstResult.end());
                entry->AiSubjectStatus = p->m_nStatus;
            } else if (p->m_nKind == 2) {
                entry->AiSummaryText = joined;
                entry->AiSummaryItems.assign(p->m_lstResult.begin(), p->m_lstResult.end());
                entry->AiSummaryStatus = p->m_nStatus;
            }
            if (!m_ChatEvaluateFrame->m_EvalueChatID.empty()) entry->AiFilled = true;
        }
        entry->AiLastStatus = p->m_nStatus;
    } else if (data->GetMsgId() == MSG_ON_AI_INPUT_SWITCH) {
        if (!std::dynamic_pointer_cast<CNormalBoolData>(data))
            LOG_ERROR("TChatEvaluateForm::Notify" + std::to_string(__LINE__), "  ptr ptrData == NULL");
    }
}
