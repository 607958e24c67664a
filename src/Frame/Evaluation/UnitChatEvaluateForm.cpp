#include "Frame/Evaluation/UnitChatEvaluateForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWindow>
#include <algorithm>
#include <exception>

#include "AI/UnitAiAutoInput.h"
#include "CRM/CRMManager.h"
#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/Media/FileDownLoadManage.h"
#include "Component/PictureUtil.h"
#include "Controls/ChipFlow.h"
#include "Controls/ControlFonts.h"
#include "Controls/UnitShadow.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/Evaluation/SubjectChooser.h"
#include "Frame/Evaluation/UnitChatEvaluateFrame.h"
#include "Frame/SidePanel/UnitVisitorNameCardFrame.h"
#include "Frame/SidePanel/UnitWorkSheetFrame.h"
#include "Frame/VisitorChat/ChatDisplayRules.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "agent/BusinessAgent.h"
#include "model/ChatDetail.h"
#include "model/ChatItem.h"
#include "model/MsgVoice.h"
#include "model/TextUtils.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/WaitForEvalue.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/FastServerDetector.h"
#include "session/Operator.h"
#include "ui/ButtonStyle.h"
#include "ui/CommonUi.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::g_BusinessAgent;
using Quillmead::Vostrel::TWaitForEvalue;
using Quillmead::Vostrel::Visitor;
namespace CR = Quillmead::Vostrel::ChatRecord;

namespace Quillmead::Vostrel {

namespace {

CFileDownLoadManage* g_recordDownloads = nullptr;  // tests: in place of the process's manager

// The record page: a link clicked in it never replaces the record, it opens outside.
class TChatRecordPage : public QWebEnginePage {
public:
    explicit TChatRecordPage(QObject* parent) : QWebEnginePage(GetBrowserProfile(), parent) {
        settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (isMainFrame && type == NavigationTypeLinkClicked) {
            OpenChatRecordAddress(url.toString().toStdString());
            return false;
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }
};

}  // namespace

void SetChatRecordDownloadsForTest(CFileDownLoadManage* downloads) {
    g_recordDownloads = downloads;
}

bool OpenChatRecordAddress(const std::string& address) {
    const QString text = QString::fromStdString(address).trimmed();
    if (text.isEmpty()) return false;
    const QUrl url(text);
    if (IsWebAddress(url)) return LaunchDefaultBrowserWithUrl(url.toString().toStdString());
    if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0) {
        // Only what the program itself downloaded is shown, and only by its folder: nothing a
        // page names is opened or run.
        CFileDownLoadManage* downloads =
            g_recordDownloads ? g_recordDownloads : CFileDownLoadManage::Instance();
        const std::string file = downloads ? downloads->DownloadedFile(url.toLocalFile().toStdString()) : "";
        if (!file.empty())
            return OpenOnDesktop(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(file)).absolutePath()));
        LOG_WARN("OpenChatRecordAddress", "a file address outside the download folder was not opened");
        return false;
    }
    LOG_WARN("OpenChatRecordAddress",
             "address refused, scheme \"" + url.scheme().left(20).toStdString() + "\"");
    return false;
}

}  // namespace Quillmead::Vostrel

namespace {

// The counters of the record pages' browser events since the start, shared by both windows;
// they only appear in log lines.
int g_recordLoadEndCount = 1;
int g_recordLoadErrorCount = 1;

constexpr std::size_t kEvalSwitchWorkOrderAttachment = 51;  // "144_3"
constexpr std::size_t kEvalSwitchShowRevoke = 54;           // on unless "105_5"
constexpr std::size_t kEvalSwitchSalesRobot = 45;           // "133_1"
constexpr int kEvalCardTabKey = 10007;

// A tab's or the record's place, filled with its page on the first show.
QWidget* RecordPageHost(QWidget* parent, const char* name) {
    auto* host = new QWidget(parent);
    host->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    return host;
}

bool EvalSwitch(std::size_t index) {
    return g_BusinessAgent && g_BusinessAgent->IsFunctionOn(index);
}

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
    panelHistory = new QWidget(client);
    panelHistory->setObjectName("panelHistory");
    panelHistory->setFixedWidth(410);
    BuildRecordPane(panelHistory);
    columns->addWidget(panelHistory);
    m_pPageControl = new QTabWidget(client);
    m_pPageControl->setObjectName("m_pPageControl");
    m_pPageControl->setMinimumWidth(487);
    if (m_nType == 0) {
        // The fields scroll instead of growing the window: chosen subjects add rows of chips,
        // and the window, with its buttons, stays where the operator has it.
        auto* fields = new QScrollArea(m_pPageControl);
        fields->setObjectName("scrollEvaluateFields");
        fields->setFrameShape(QFrame::NoFrame);
        fields->setWidgetResizable(true);
        fields->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_ChatEvaluateFrame = new TChatEvaluateFrame(fields);
        fields->setWidget(m_ChatEvaluateFrame);
        fields->setMinimumHeight(m_ChatEvaluateFrame->minimumSizeHint().height());
        m_pPageControl->addTab(fields, FormText("TVisitorChatOperationUpFrame", 10060, "业务小结"));
        m_ChatEvaluateFrame->m_OnChanged = [this] { UpdateAutoInputButton(); };
    } else {
        m_workSheetHost = RecordPageHost(m_pPageControl, "workSheetHost");
        m_pPageControl->addTab(m_workSheetHost, FormText("TMainForm", 10045, "工单信息"));
    }
    m_cardHost = RecordPageHost(m_pPageControl, "cardHost");
    m_pPageControl->addTab(m_cardHost, FormText("TChatEvaluateForm", kEvalCardTabKey, "客户信息"));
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
    AiAutoInputBtn1 = new TAiAutoInputBtn(bottom);
    AiAutoInputBtn1->setObjectName("AiAutoInputBtn1");
    AiAutoInputBtn1->setFixedSize(AiAutoInputBtn1->size());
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
    // Enter confirms the evaluation; no other button of the window is pressed by it.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    btnConfirm->setDefault(true);
    // Esc closes the window wherever its focus is, the chat record's page included (a page takes
    // the keys it is given, and never hands Esc on to the window).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { btnCloseClick(); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Move(1); });
    connect(btnConfirm, &QPushButton::clicked, this, [this] { btnConfirmClick(); });
    connect(AiAutoInputBtn1, &TAiAutoInputBtn::clicked, this, [this] { AiAutoInputBtn1AdvPanelBGClick(); });
    connect(m_pPageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
    connect(btnReset, &QPushButton::clicked, this, [this] {
        if (m_ChatEvaluateFrame) m_ChatEvaluateFrame->ResetFields();
    });
    m_pShadowForm = new TShadowForm(this);
    m_pShadowForm->BindOwner(1);
    UpdateControlsFont(this);

    // The agent's history replies for this window's kind of request.
    if (g_BusinessAgent) {
        auto slot = [this](const std::string& vid, const std::string& curChatId, const std::string& anchor) {
            OnGetHistoryMessageDone(vid, curChatId, anchor);
        };
        if (m_nType == 0)
            g_BusinessAgent->OnGetHistoryMessageDone = slot;
        else
            g_BusinessAgent->OnGetHistoryMessageDone2 = slot;
    }
}

TChatEvaluateForm::~TChatEvaluateForm() {
    CMsgCenter::GetInstance()->UnRegAll(this);
    // The filing and history replies reach this window through slots: none may outlive it.
    if (m_nType == 0) Quillmead::Vostrel::TCRMManager::GetInstance()->OnEvaluateChatDone = nullptr;
    if (g_BusinessAgent) {
        if (m_nType == 0)
            g_BusinessAgent->OnGetHistoryMessageDone = nullptr;
        else
            g_BusinessAgent->OnGetHistoryMessageDone2 = nullptr;
    }
    tmrReloadRecord.stop();
    m_menuWait.stop();
    if (m_bridge) m_bridge->SetHandler(nullptr);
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
    EnsurePages();
    m_lstChatPics.clear();
    // The page is loaded on the first show, and again only when it is not the record page (a
    // failed load, a changed address); the record of the chat fills it once it is ready. The
    // entry's fields show at once, so a slow page holds up nothing the operator types.
    const bool load = !m_pageReady || m_loadedUrl != m_strChatRecordUrl || m_strChatRecordUrl.empty();
    if (m_nType == 0 && !m_strCurEvalueChatID.empty()) OnUpdateInterface(m_strCurEvalueChatID);
    if (m_nType == 2 && !m_strCurWorkOrderChatID.empty()) OnUpdateWorkOrder(m_strCurWorkOrderChatID);
    if (load) LoadChatRecordPage();
    btnConfirm->setEnabled(true);
    if (m_ChatEvaluateFrame) m_ChatEvaluateFrame->FocusSearchBox();
    UpdateButtonsVisible();
}

void TChatEvaluateForm::closeEvent(QCloseEvent* event) {
    // A page still loading stops; the next show loads it again.
    if (!m_pageReady && chromeChat && chromeChat->chromium())
        chromeChat->chromium()->triggerAction(QWebEnginePage::Stop);
    TModalFormEx::closeEvent(event);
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
    UpdateAutoInputButton();
}

void TChatEvaluateForm::UpdateAutoInputButton() {
    if (!AiAutoInputBtn1 || !m_ChatEvaluateFrame) return;
    // Nothing left to fill: every field was filled in by hand, which the button's hint says.
    const bool fillable = m_ChatEvaluateFrame->GetAutoFillableFields() != 0;
    AiAutoInputBtn1->SetActive(fillable);
    AiAutoInputBtn1->SetManualFilled(!fillable);
}

void TChatEvaluateForm::AiAutoInputBtn1AdvPanelBGClick() {
    auto* list = WaitList();
    TWaitForEvalue* entry = list ? list->FindWaitForEvalue(m_strCurEvalueChatID) : nullptr;
    if (!entry || !m_ChatEvaluateFrame) return;
    if (!g_BusinessAgent->GetVisitorByID(entry->EvalVisitorId) || !AiAutoInputBtn1->IsActive()) {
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
        if (IsSmsEntry(*entry)) {
            // An SMS has no chat record: the record of the chat shown before goes.
            m_lstChatPics.clear();
            if (m_pageReady) Run("window.messageHandler.emptyRecord()");
            UpdateVisitorInfoUI(nullptr);
            return;
        }
        if (!g_BusinessAgent->GetVisitorByID(entry->EvalVisitorId)) {
            list->RemoveWaitForEvalue(entry->EvalChatId);
            if (OnWaitForEvalueChanged) OnWaitForEvalueChanged(nullptr);
            CloseModalEx();
            return;
        }
        Visitor* v = g_BusinessAgent->GetVisitorByID(entry->EvalVisitorId);
        if (m_pageReady) RenderChatRecord(v, entry->EvalChatId, true, entry->EvalPageChatId);
        UpdateVisitorInfoUI(v);
        m_ChatEvaluateFrame->cbChatValue->setCurrentIndex(
            entry->EvaluateValue >= 0 && entry->EvaluateValue <= 3 ? entry->EvaluateValue : 0);
        m_ChatEvaluateFrame->memoRemark->setPlainText(QString::fromStdString(entry->EvalRemark));
        m_ChatEvaluateFrame->SetRemarkBaseline(m_ChatEvaluateFrame->memoRemark->toPlainText());
        m_ChatEvaluateFrame->PostRefreshSubjectMsg();
        if (m_pPageControl->currentWidget() == m_cardHost && m_pNameCardFrame) m_pNameCardFrame->ShowPlain(v);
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
    Visitor* v = g_BusinessAgent->GetVisitorByChatID(chatId);
    if (m_pageReady) RenderChatRecord(v, chatId, true, chatId);
    UpdateVisitorInfoUI(v);
    ShowCardOrSheet(v, chatId);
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
    m_lstChatPics.clear();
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
    if (reload && m_pNameCardFrame) m_pNameCardFrame->ReloadBrowser();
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

// ---------------------------------------------------------------------------- the record pane

void TChatEvaluateForm::BuildRecordPane(QWidget* parent) {
    auto* rows = new QVBoxLayout(parent);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    panelHistoryTop = new QWidget(parent);
    panelHistoryTop->setObjectName("panelHistoryTop");
    panelHistoryTop->setFixedHeight(40);
    auto* top = new QHBoxLayout(panelHistoryTop);
    top->setContentsMargins(4, 0, 6, 0);
    top->setSpacing(2);
    auto label = [this](const char* name, const QString& text, int width) {
        auto* l = new QLabel(text, panelHistoryTop);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFixedWidth(width);
        l->setToolTip(text);
        l->setStyleSheet("color:#8C8C8C;");
        return l;
    };
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(panelHistoryTop);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setFrame(false);
        e->setFocusPolicy(Qt::ClickFocus);
        e->setContextMenuPolicy(Qt::CustomContextMenu);
        e->setMouseTracking(true);
        e->setStyleSheet("QLineEdit{background:#F5F6F8;color:#454545;}");
        e->installEventFilter(this);
        connect(e, &QLineEdit::customContextMenuRequested, this, [this, e](const QPoint& at) {
            // The copy menu only with something selected.
            const QString selected = e->selectedText();
            if (selected.isEmpty()) return;
            auto* menu = new QMenu(e);
            menu->setObjectName("PopupCopyInfo");
            menu->setAttribute(Qt::WA_DeleteOnClose, true);
            QAction* copy = menu->addAction(FormText("TVisitorChatDisplayFrame", 10168, "复制"));
            connect(copy, &QAction::triggered, this,
                    [selected] { Quillmead::Component::SetTextBufToClipboard(selected.toStdString()); });
            menu->popup(e->mapToGlobal(at));
        });
        return e;
    };
    const bool english = AppLanguage::GetInstance()->GetLanguage() == "en";
    lblVisitorSource = label("lblVisitorSource", FormText("TVisitorChatDisplayFrame", 10020, "访客来源："),
                             english ? 110 : 73);
    mmoVisitorSource = edit("mmoVisitorSource");
    lblChatPage =
        label("lblChatPage", FormText("TVisitorChatDisplayFrame", 10017, "对话来源："), english ? 104 : 73);
    mmoChatPage = edit("mmoChatPage");
    htmlChatPage = new QLabel(panelHistoryTop);
    htmlChatPage->setObjectName("htmlChatPage");
    htmlChatPage->setTextFormat(Qt::RichText);
    htmlChatPage->setStyleSheet("QLabel{background:#F5F6F8;color:#454545;}");
    htmlChatPage->hide();
    top->addWidget(lblVisitorSource);
    top->addWidget(mmoVisitorSource, 1);
    top->addWidget(lblChatPage);
    top->addWidget(mmoChatPage, 1);
    top->addWidget(htmlChatPage, 1);
    panelHistoryTop->setVisible(m_nType == 2);
    rows->addWidget(panelHistoryTop);

    m_recordHost = RecordPageHost(parent, "recordHost");
    rows->addWidget(m_recordHost, 1);
    tmrReloadRecord.setSingleShot(true);
    connect(&tmrReloadRecord, &QTimer::timeout, this, &TChatEvaluateForm::LoadChatRecordPage);
    m_menuWait.setSingleShot(true);
    m_menuWait.setInterval(300);
    connect(&m_menuWait, &QTimer::timeout, this, &TChatEvaluateForm::ShowPendingMenu);
}

void TChatEvaluateForm::EnsurePages() {
    if (chromeChat) return;
    // The pages come with the first show: a window the operator never opens starts no browser.
    chromeChat = new Quillmead::Vostrel::TChromeWindowFrame(m_recordHost,
                                                            new Quillmead::Vostrel::TChatRecordPage(nullptr));
    chromeChat->setObjectName("chromeChat");
    m_recordHost->layout()->addWidget(chromeChat);
    QWebEnginePage* page = chromeChat->chromium();
    m_bridge = new Quillmead::Vostrel::TTestExtension(page);
    // Nothing of this window is open to pages of other origins, nor to frames inside the page.
    m_bridge->SetOutsideEvents({});
    m_bridge->SetTopFrameOnly(true);
    m_bridge->SetHandler([this](const QString& name, const QStringList& args) {
        chromeChatProcessMessageReceived(name, args);
    });
    connect(page, &QWebEnginePage::loadingChanged, this, &TChatEvaluateForm::chromeChatLoadingChanged);
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) { chromeChatBeforePopup(request); });
    chromeChat->ChromeWindow->SetMenuHook([this](QMenu* engineMenu, QWebEngineContextMenuRequest* request) {
        OnEngineMenu(engineMenu, request);
    });
    if (m_workSheetHost) {
        m_pWorkSheetFrame = new TWorkSheetFrame(m_workSheetHost);
        m_workSheetHost->layout()->addWidget(m_pWorkSheetFrame);
    }
    m_pNameCardFrame = new TVisitorNameCardFrame(m_cardHost);
    m_cardHost->layout()->addWidget(m_pNameCardFrame);
}

void TChatEvaluateForm::Run(const std::string& script) {
    if (chromeChat && chromeChat->chromium())
        chromeChat->chromium()->runJavaScript(QString::fromStdString(script));
}

void TChatEvaluateForm::LoadChatRecordPage() {
    EnsurePages();
    if (!chromeChat || !chromeChat->chromium()) return;
    tmrReloadRecord.stop();
    const GeneralConfig* general = AppConfig::GetGeneralConfig();
    CR::PageParams p;
    p.local = general && general->IsUseLocalResource;
    p.jspDebug = general && general->IsUseJspDebugMode;
    p.serverBase = Quillmead::Vostrel::TFastServerDetector::GetInstance()->GetFixedFastServerUrl();
    p.programDir = FileUtil::GetProgramDir();
    p.uiLanguage = AppLanguage::GetInstance()->GetLanguage();
    if (g_BusinessAgent && g_BusinessAgent->LoginOperator) {
        p.operatorId = g_BusinessAgent->LoginOperator->id;
        p.operatorName = g_BusinessAgent->LoginOperator->name;
    }
    p.salesRobot = EvalSwitch(kEvalSwitchSalesRobot);
    m_strChatRecordUrl = CR::PageUrl(p);
    chromeChat->chromium()->triggerAction(QWebEnginePage::Stop);
    m_pageReady = false;
    m_loadedUrl = m_strChatRecordUrl;
    chromeChat->LoadUrlEx(QString::fromStdString(m_strChatRecordUrl));
}

void TChatEvaluateForm::chromeChatLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (info.url().scheme() == QLatin1String("about")) return;
    switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            m_pageReady = false;
            return;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            return;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            chromeChatLoadEnd(200, info.url().isLocalFile());
            return;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            // An answer with an error status is a load that ended; no answer at all is a load
            // error. A load that a newer one replaced (-3) is neither.
            if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
                chromeChatLoadEnd(info.errorCode(), false);
                return;
            }
            if (info.errorCode() == -3) return;
            chromeChatLoadError(info.url(), info.errorString());
            return;
    }
}

void TChatEvaluateForm::chromeChatLoadEnd(int httpStatus, bool localPage) {
    LOG_INFO("chromeChatLoadEnd",
             std::to_string(g_recordLoadEndCount++) + ": httpStatusCode: " + std::to_string(httpStatus));
    const GeneralConfig* general = AppConfig::GetGeneralConfig();
    const bool localResource = general && general->IsUseLocalResource;
    const bool ok = (localResource && localPage) || httpStatus == 200;
    if (ok) {
        m_pageReady = true;
        m_loadFailures = 0;
        ++m_countedLoads;
        Run(Quillmead::Vostrel::MakeAppClickEventJs());
        if (!CurrentChatId().empty())
            QMetaObject::invokeMethod(
                this, [this] { RefreshCurrent(); }, Qt::QueuedConnection);
        if (g_BusinessAgent && g_BusinessAgent->IsShowWatermark())
            Run(Quillmead::Vostrel::ChatDisplay::WatermarkCall(
                g_BusinessAgent->CompanyID,
                g_BusinessAgent->LoginOperator ? g_BusinessAgent->LoginOperator->name : std::string()));
        if (m_nType == 2 && EvalSwitch(kEvalSwitchWorkOrderAttachment) &&
            g_BusinessAgent->HasWorkOrderRight())
            Run(Quillmead::Vostrel::ChatDisplay::FunControlCall("canAddAttachment", true));
        if (g_BusinessAgent && !EvalSwitch(kEvalSwitchShowRevoke))
            Run(Quillmead::Vostrel::ChatDisplay::FunControlCall("showRevokeMsg", false));
    }
    Run("window.messageHandler.isNeedShowMsgReaded(false)");
}

void TChatEvaluateForm::chromeChatLoadError(const QUrl& url, const QString& errorText) {
    // The address carries the operator's name: the log names its place only.
    LOG_INFO("chromeChatLoadError ",
             url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString().toStdString() + "  " +
                 errorText.toStdString() + " " + std::to_string(g_recordLoadErrorCount++));
    ++m_loadFailures;
    // Tried again after a wait that grows with every failure in a row, never at once.
    tmrReloadRecord.start(CR::RetryDelayMs(m_loadFailures));
}

std::string TChatEvaluateForm::CurrentChatId() const {
    return m_nType == 0 ? m_strCurEvalueChatID : m_strCurWorkOrderChatID;
}

Visitor* TChatEvaluateForm::ShownVisitor() const {
    if (!g_BusinessAgent) return nullptr;
    if (m_nType == 0) {
        auto* list = WaitList();
        TWaitForEvalue* entry = list ? list->FindWaitForEvalue(m_strCurEvalueChatID) : nullptr;
        if (!entry || IsSmsEntry(*entry)) return nullptr;
        return g_BusinessAgent->GetVisitorByID(entry->EvalVisitorId);
    }
    return m_strCurWorkOrderChatID.empty() ? nullptr
                                           : g_BusinessAgent->GetVisitorByChatID(m_strCurWorkOrderChatID);
}

void TChatEvaluateForm::RefreshCurrent() {
    if (!m_pageReady) return;
    Visitor* v = ShownVisitor();
    if (!v) return;
    if (m_nType == 0) {
        TWaitForEvalue* entry = WaitList()->FindWaitForEvalue(m_strCurEvalueChatID);
        if (entry) RenderChatRecord(v, entry->EvalChatId, true, entry->EvalPageChatId);
    } else {
        RenderChatRecord(v, m_strCurWorkOrderChatID, true, m_strCurWorkOrderChatID);
    }
}

void TChatEvaluateForm::RenderChatRecord(Visitor* visitor, const std::string& chatId, bool realTime,
                                         const std::string& anchor) {
    if (!visitor) return;
    if (!m_pageReady) {
        LOG_WARN("TChatEvaluateForm::RenderChatRecord", "the chat-record page is not ready");
        return;
    }
    std::string start = chatId;
    if (m_nType == 0) {
        auto* list = WaitList();
        TWaitForEvalue* entry = list ? list->FindWaitForEvalue(chatId) : nullptr;
        if (!entry) return;
        start = entry->EvalPageChatId;
    }
    // A first display starts a new record, and its picture list with it. The page takes the old
    // record away while the new one is written.
    const bool firstDisplay = start == anchor;
    if (firstDisplay) {
        m_lstChatPics.clear();
        Run(CR::kEmptyRecordCall);
    }
    const CR::RenderScripts render =
        CR::BuildRender(*visitor, chatId, start, anchor, realTime, m_lstChatPics);
    // Chat content stays out of the log: how much went to the page only.
    LOG_INFO("DisVisitorChatByBrower:", std::string(render.firstDisplay ? "first display" : "history") +
                                            ", chats " + std::to_string(render.chats) + ", length " +
                                            std::to_string(render.renderLength));
    const bool emptied =
        firstDisplay && !render.scripts.empty() && render.scripts.front() == CR::kEmptyRecordCall;
    for (size_t i = emptied ? 1 : 0; i < render.scripts.size(); ++i) Run(render.scripts[i]);
}

void TChatEvaluateForm::OnGetHistoryMessageDone(const std::string& vid, const std::string& curChatId,
                                                const std::string& anchor) {
    Visitor* v = g_BusinessAgent ? g_BusinessAgent->GetVisitorByID(vid) : nullptr;
    // A reply for a chat no longer on show renders nothing.
    if (!v || v->pastChats.empty() || curChatId.empty() || curChatId != CurrentChatId()) return;
    RenderChatRecord(v, curChatId, false, anchor);
}

void TChatEvaluateForm::chromeChatProcessMessageReceived(const QString& name, const QStringList& args) {
    const std::string first = args.isEmpty() ? std::string() : args[0].toStdString();
    if (name == QLatin1String("click")) {
        // Handled on a later turn of the loop, as the page's call has returned by then.
        QPointer<TChatEvaluateForm> self(this);
        QMetaObject::invokeMethod(
            this,
            [self, first] {
                if (self) self->DealWithDomClick(first);
            },
            Qt::QueuedConnection);
    } else if (name == QLatin1String("contextmenu")) {
        DealWithContextMenu(first);
        m_reportFresh = true;
        if (m_menuWaiting) ShowPendingMenu();
    } else if (name == QLatin1String("Notify")) {
        const std::string data = args.size() > 1 ? args[1].toStdString() : std::string();
        if (first == "AddAttachments" && !data.empty())
            AddAttachmentToWorkOrder(data);
        else if (first == "quoteMsgImgPreview")
            QuotedPicturePreview(data);
        else if (first == "rendered" && OnPageRendered)
            OnPageRendered(data);
    }
}

void TChatEvaluateForm::DealWithDomClick(const std::string& report) {
    Visitor* v = ShownVisitor();
    if (!v) return;
    const CR::DomClick click = CR::ReadDomClick(report);
    using Kind = CR::DomClick::Kind;
    switch (click.kind) {
        case Kind::Picture:
            if (auto& show = TVisitorChatDisplayFrame::GetHooks().ShowPictures)
                show(m_lstChatPics, click.address, click.pictureItem);
            return;
        case Kind::PictureTooLarge:
            Run("window.messageHandler.forbidTips();");
            return;
        case Kind::Video: {
            auto* downloads = Quillmead::Vostrel::CFileDownLoadManage::Instance();
            if (!downloads) return;
            const std::string local = downloads->GetLocalPath(click.address);
            if (!local.empty() && QFileInfo::exists(QString::fromStdString(local))) {
                if (auto open = downloads->GetOnFileDownloaded()) open(local);
            } else if (::IsWebAddress(QUrl(QString::fromStdString(click.address)))) {
                downloads->Insert(click.address);
            } else {
                LOG_WARN("TChatEvaluateForm::DealWithDomClick",
                         "a video that is no web address was not fetched");
            }
            return;
        }
        case Kind::Download:
            Quillmead::Vostrel::OpenChatRecordAddress(click.address);
            return;
        case Kind::History: {
            const std::string current = CurrentChatId();
            LOG_INFO(
                "TChatEvaluateForm::DealWithDomClick ShowHistory",
                "chatId:" + click.id + " CurEvalueChatID:" + current + " lastChatId:" + v->lastMid.str());
            g_BusinessAgent->ActionGetHistoryMessage(v, click.id, current,
                                                     v->GetImAccount(v->channelType.str()), v->lastMid.str(),
                                                     0, v->tim.str(), m_nType);
            return;
        }
        case Kind::Voice:
            if (!v->currentChat) return;
            for (auto& item : v->currentChat->items) {
                auto* voice =
                    item ? dynamic_cast<Quillmead::Vostrel::MsgVoice*>(item->payload.get()) : nullptr;
                if (voice && item->chatMsgId == click.id) {
                    voice->read = true;
                    return;
                }
            }
            return;
        case Kind::Nothing:
            return;
    }
}

bool TChatEvaluateForm::DealWithContextMenu(const std::string& report) {
    CR::ReadContextMenu(report, m_menu);
    return false;
}

std::string TChatEvaluateForm::GetMenuDownloadUrl() const {
    return CR::MenuDownloadUrl(m_menu, m_menuMediaUrl.toStdString());
}

void TChatEvaluateForm::AddAttachmentToWorkOrder(const std::string& address) {
    if (m_nType != 2 || address.empty() || !m_pWorkSheetFrame) return;
    // Only a web address goes into the work order.
    if (!::IsWebAddress(QUrl(QString::fromStdString(address)))) {
        LOG_WARN("TChatEvaluateForm::AddAttachmentToWorkOrder",
                 "an attachment that is no web address was refused");
        return;
    }
    m_pPageControl->setCurrentIndex(0);
    m_pWorkSheetFrame->ExecuteJs(
        TWorkSheetFrame::InsertFileScript(Quillmead::Vostrel::GetFileNameFromUrl(address), address));
}

void TChatEvaluateForm::QuotedPicturePreview(const std::string& data) {
    Visitor* v = ShownVisitor();
    if (!v) {
        LOG_ERROR("quoteMsgImgPreview ", "v is NULL");
        return;
    }
    const std::string url = data.find("url") != std::string::npos
                                ? Quillmead::Vostrel::GetValueFromCommaText(data, "url")
                                : std::string();
    if (url.empty()) {
        LOG_ERROR("quoteMsgImgPreview ", "url is IsEmpty");
        return;
    }
    const bool known =
        std::any_of(v->chatPics.begin(), v->chatPics.end(), [&](const Quillmead::Vostrel::ChatPic& p) {
            return p.picUrl == url || p.srcUrl == url || p.dataSrc == url;
        });
    if (!known) {
        LOG_ERROR("quoteMsgImgPreview ", "iCurIndex < 0");
        return;
    }
    // The list as it was at the click, shown a moment later.
    Quillmead::Vostrel::ChatPicList copy = v->chatPics;
    QTimer::singleShot(200, this, [copy, url] {
        if (auto& show = TVisitorChatDisplayFrame::GetHooks().ShowPictures) show(copy, url, std::string());
    });
}

void TChatEvaluateForm::chromeChatBeforePopup(QWebEngineNewWindowRequest& request) {
    // No window of the engine's own opens.
    const QString url = request.requestedUrl().toString();
    if (Quillmead::Vostrel::CommonChromiumBeforePopUp(url)) return;
    std::string target = url.toStdString();
    if (target.find("file:") != std::string::npos) target = DecodeHelper::Decode2URLParamValue(target);
    Quillmead::Vostrel::OpenChatRecordAddress(target);
}

void TChatEvaluateForm::OnEngineMenu(QMenu* engineMenu, QWebEngineContextMenuRequest* request) {
    // The engine's own menu is not shown; the window's is built once the page's report of the
    // spot has come too (the two arrive on separate ways, in either order).
    for (QAction* action : engineMenu->actions()) engineMenu->removeAction(action);
    m_menuPicture = request && request->mediaType() == QWebEngineContextMenuRequest::MediaTypeImage;
    m_menuMediaUrl = request ? request->mediaUrl().toString() : QString();
    m_menuPos =
        request && chromeChat ? chromeChat->ChromeWindow->mapToGlobal(request->position()) : QCursor::pos();
    m_menuWaiting = true;
    if (m_reportFresh)
        QTimer::singleShot(0, this, &TChatEvaluateForm::ShowPendingMenu);
    else
        m_menuWait.start();
}

void TChatEvaluateForm::ShowPendingMenu() {
    if (!m_menuWaiting) return;
    m_menuWaiting = false;
    m_reportFresh = false;
    m_menuWait.stop();
    QMenu* menu = chromeChatBeforeContextMenu();
    if (menu->actions().isEmpty()) {
        delete menu;
        return;
    }
    menu->popup(m_menuPos);
}

QMenu* TChatEvaluateForm::chromeChatBeforeContextMenu() {
    auto* menu = new QMenu(chromeChat ? static_cast<QWidget*>(chromeChat->ChromeWindow) : this);
    menu->setObjectName("ChatRecordMenu");
    menu->setAttribute(Qt::WA_DeleteOnClose, true);
    m_lastMenu = menu;
    auto add = [this, menu](int id, const QString& text) {
        QAction* action = menu->addAction(text);
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { chromeChatContextMenuCommand(id); });
    };
    bool download = false;
    if (m_menuPicture || m_menu.hasFile) {
        m_menu.hasFile = false;
        add(kCmdDownload, FormText("TChatEvaluateForm", 10009, "下载"));
        download = true;
    }
    if (m_nType == 2 && download && EvalSwitch(kEvalSwitchWorkOrderAttachment) &&
        g_BusinessAgent->HasWorkOrderRight()) {
        const std::string url = GetMenuDownloadUrl();
        Visitor* v = ShownVisitor();
        // Emoticons are no attachments.
        if (v && !url.empty() && url.find("/emotion/") == std::string::npos) {
            Quillmead::Vostrel::ChatItem* item = g_BusinessAgent->FindChatItemByMsgID(v, m_menu.msgId);
            const std::string type = item && item->payload ? item->payload->GetTypeName() : std::string();
            if (type == "text" || type == "file" || type == "audio" || type == "video") {
                if (m_workOrderText.empty())
                    m_workOrderText = AppLanguage::GetInstance()->GetText("TVisitorChatDisplayFrame", 10183,
                                                                          "添加到工单附件");
                add(kCmdWorkOrder, QString::fromStdString(m_workOrderText));
            }
        }
    }
    if (!m_menuPicture) add(kCmdRefresh, FormText("TChatEvaluateForm", 10010, "刷新"));
    const GeneralConfig* general = AppConfig::GetGeneralConfig();
    if ((general && general->IsUseChromeDevTool) || (g_BusinessAgent && g_BusinessAgent->IsDevToolsCompany()))
        add(kCmdInspect, FormText("TChromiumFrame", 10000, "审查元素"));
    return menu;
}

bool TChatEvaluateForm::chromeChatContextMenuCommand(int command) {
    switch (command) {
        case kCmdRefresh:
            LoadChatRecordPage();
            return true;
        case kCmdDownload: {
            if (!m_menu.msgId.empty()) {
                Run(Quillmead::Vostrel::ChatDisplay::MsgIdCall("markdownload", m_menu.msgId));
                m_menu.msgId.clear();
            }
            std::string address;
            const std::string media = m_menuMediaUrl.trimmed().toStdString();
            if (m_menu.hasImage && !QString::fromStdString(m_menu.imageUrl).trimmed().isEmpty())
                address = m_menu.imageUrl;
            else if (!media.empty())
                address = media.find("file:") != std::string::npos ? DecodeHelper::Decode2URLParamValue(media)
                                                                   : media;
            else
                address = m_menu.fileUrl;
            Quillmead::Vostrel::OpenChatRecordAddress(MakeAttachmentDownloadUrl(address));
            return true;
        }
        case kCmdWorkOrder: {
            const std::string url = GetMenuDownloadUrl();
            if (url.empty()) return false;
            AddAttachmentToWorkOrder(url);
            return true;
        }
        case kCmdInspect:
            if (chromeChat) chromeChat->TimerShowDevTools.start();
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------- tabs and fields

void TChatEvaluateForm::PageControlChange() {
    Visitor* v = ShownVisitor();
    if (m_nType == 0) {
        if (v) ShowCardOrSheet(v, std::string());
        UpdateButtonsVisible();
    } else if (!m_strCurWorkOrderChatID.empty()) {
        ShowCardOrSheet(v, m_strCurWorkOrderChatID);
    }
}

void TChatEvaluateForm::ShowCardOrSheet(Visitor* visitor, const std::string& chatId) {
    if (!visitor) return;
    QWidget* tab = m_pPageControl->currentWidget();
    if (tab == m_cardHost && m_pNameCardFrame)
        m_pNameCardFrame->ShowPlain(visitor);
    else if (tab == m_workSheetHost && m_pWorkSheetFrame)
        m_pWorkSheetFrame->Show(visitor, true, chatId);
}

namespace {

bool IsRecordLink(const std::string& text) {
    const QString t = QString::fromStdString(text).trimmed();
    if (t.isEmpty()) {
        LOG_WARN("IsLink", "The strContent is empty .");
        return false;
    }
    return t.left(4).toLower() == QLatin1String("http");
}

void SetRecordFieldColor(QLineEdit* edit, bool link, bool hot) {
    QFont font = edit->font();
    font.setUnderline(hot);
    edit->setFont(font);
    const char* colour = hot ? "#0060FF" : (link ? "#3E77D5" : "#454545");
    edit->setStyleSheet(QStringLiteral("QLineEdit{background:#F5F6F8;color:%1;}").arg(QLatin1String(colour)));
    edit->setCursor(hot ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

}  // namespace

std::string TChatEvaluateForm::FieldValue(const QLineEdit* edit) const {
    Visitor* v = ShownVisitor();
    if (!v) return std::string();
    return edit == mmoVisitorSource ? v->GetVisitorSource() : v->pageUrl;
}

void TChatEvaluateForm::UpdateVisitorInfoUI(Visitor* visitor) {
    m_bLinkHot = false;
    if (!visitor) {
        for (QLineEdit* e : {mmoVisitorSource, mmoChatPage}) {
            e->clear();
            e->setToolTip(QString());
        }
        htmlChatPage->hide();
        mmoChatPage->show();
        return;
    }
    const QString title = QString::fromStdString(visitor->pageTitle);
    const QString address = QString::fromStdString(visitor->pageUrl);
    if (visitor->IsWeCom()) {
        // Outside texts, shown as text inside the label's own markup.
        const QString page = title.isEmpty() ? address : title;
        const QString corporation = QString::fromStdString(visitor->corporationName.str());
        htmlChatPage->setText(page.toHtmlEscaped() + QStringLiteral("<font color=\"#FF8B02\">@") +
                              corporation.toHtmlEscaped() + QStringLiteral("</font>"));
        htmlChatPage->setToolTip((page + "@" + corporation).toHtmlEscaped());
        mmoChatPage->hide();
        htmlChatPage->show();
    } else {
        const bool web = address.contains(QLatin1String("http"));
        const QString text = web && !title.isEmpty() ? title : address;
        mmoChatPage->setText(text);
        mmoChatPage->setCursorPosition(0);
        mmoChatPage->setToolTip(text.toHtmlEscaped());
        SetRecordFieldColor(mmoChatPage, web, false);
        htmlChatPage->hide();
        mmoChatPage->show();
    }
    const QString source = QString::fromStdString(visitor->GetVisitorSource());
    mmoVisitorSource->setText(source);
    mmoVisitorSource->setCursorPosition(0);
    mmoVisitorSource->setToolTip(source.toHtmlEscaped());
    SetRecordFieldColor(mmoVisitorSource, !source.trimmed().isEmpty() && IsRecordLink(source.toStdString()),
                        false);
}

void TChatEvaluateForm::SetLinkHot(QLineEdit* edit, bool hot) {
    if (m_bLinkHot == hot) return;
    m_bLinkHot = hot;
    SetRecordFieldColor(edit, true, hot);
}

bool TChatEvaluateForm::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && (edit == mmoVisitorSource || edit == mmoChatPage)) {
        const std::string value = FieldValue(edit);
        const bool link = !QString::fromStdString(value).trimmed().isEmpty() && IsRecordLink(value);
        if (event->type() == QEvent::MouseMove && link) {
            const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
            const int textWidth = edit->fontMetrics().horizontalAdvance(edit->text()) + 4;
            SetLinkHot(edit, x >= 0 && x <= textWidth);
        } else if (event->type() == QEvent::Leave && link) {
            SetLinkHot(edit, false);
        } else if (event->type() == QEvent::MouseButtonRelease && link && m_bLinkHot &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            try {
                QString target = QString::fromStdString(value);
                target.replace(QLatin1String("&amp;"), QLatin1String("&"), Qt::CaseInsensitive);
                ::OpenWebAddress(target, "TChatEvaluateForm::EditClick");
            } catch (const std::exception& e) {
                LOG_ERROR("TChatEvaluateForm::EditClick", e.what());
            }
        }
    }
    return TModalFormEx::eventFilter(watched, event);
}
