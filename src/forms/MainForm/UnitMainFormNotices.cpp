// The notices of the main window: timed loads, service notices, pictures and attachments. Boxes
// and bubbles that a bus handler asks for are posted, so no handler runs a nested event loop while
// the bus delivers.
#include <QFileInfo>
#include <QTimer>

#include "Common/config/AppConfig.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/SendThirdFum.h"
#include "Frame/MainFrame/UnitMainActionFrame.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/OperatorChat/UnitOperatorChatFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "agent/AgentCallCenter.h"
#include "agent/AgentChecks.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLists.h"
#include "agent/AgentModel.h"
#include "agent/AgentOperatorCalls.h"
#include "agent/AgentSettings.h"
#include "agent/AgentUpdates.h"
#include "forms/MainForm/MainFormAttachments.h"
#include "forms/MainForm/MainFormFloatPanel.h"
#include "forms/MainForm/MainFormNoticesState.h"
#include "forms/MainForm/MainFormPicList.h"
#include "forms/MainForm/MainFormPopupWindows.h"
#include "forms/MainForm/MainFormTimedLoads.h"
#include "forms/MainForm/PreviewFormManager.h"
#include "forms/MainForm/UnitMainForm.h"
#include "forms/NotifyManage.h"
#include "forms/UnitMessageBoxExForm.h"
#include "model/CommonFunc.h"
#include "model/ImgNodeFlags.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/DownloadChanelPic.h"
#include "ui/CommonUi.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::AgentCompany;
using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::DownloadChanelPic;
using Quillmead::Vostrel::ENUM_NAV_ITEM_TYPE;
using Quillmead::Vostrel::MainFormPopupWindows;
using Quillmead::Vostrel::Visitor;

using Quillmead::Vostrel::MainFormNotice::NoticePayload;
using Quillmead::Vostrel::MainFormNotice::NoticeText;

namespace {

// The reserve strip over the window with the reconnect panel telling the text (plain, also the
// tool tip).
void ShowReconnectText(TMainForm& form, const std::string& text) {
    form.labelReconnect->setTextFormat(Qt::PlainText);
    form.labelReconnect->setText(QString::fromStdString(text));
    form.labelReconnect->setToolTip(QString::fromStdString(text).toHtmlEscaped());
    form.panelLogining->hide();
    form.PanelChangeStatusFail->hide();
    form.panelReconnect->show();
    form.pnlReserve->show();
    form.pnlReserve->raise();
}

// The strip goes; the sign-in link is shown again for the next notice.
void HideReconnectText(TMainForm& form) {
    form.labelReconnect->clear();
    form.pnlReserve->hide();
    form.labelLoginNow->show();
}

}  // namespace

TMainForm::NoticesState& TMainForm::Notices() {
    if (!m_notices) {
        m_notices = std::make_shared<NoticesState>();
        m_notices->clock.start();
    }
    return *m_notices;
}

// ---- log clean-up launch and timed loads ----

void TMainForm::timerForTidewellTimer() {
    TRACE_IN();
    if (m_agent && m_agent.identity->IsLogout) {
        TRACE_OUT("");
        return;
    }
    using namespace Quillmead::Vostrel;
    const auto request = LogCleanupRequestFor(m_agent ? m_agent.identity->LoginAccount : "",
                                              CurrentLogCleanupRequest(), VLOGER.GetRootFolder());
    if (request) StartLogCleanup(*request);
    // Once per run, whatever came of it.
    timerForTidewell->stop();
    TRACE_OUT("");
}

void TMainForm::MainFormFrame1TimerLoadTimer() {
    MainFormFrame1->TimerLoad->stop();
    if (!m_agent) return;
    if (m_agent.checks->CanAutoSearch())
        m_agent.operators->SendAutoSearchCmd(AppConfig::GetGeneralConfig()->IsAutoSearchKnowledge);
    m_agent.listCalls->ActionGetFaqFile(m_agent.lists->FaqVersion, 0);
    m_agent.listCalls->ActionGetFaqFile(m_agent.lists->PersonFaqVersion, 1);
    m_agent.listCalls->ActionGetFaqFile("-1", 2);
    m_agent.listCalls->ActionGetFaqFile(m_agent.lists->FaqMaterialVersion, 3);
    if (m_agent.settings->IsFunctionOn(AgentCompany::kSwitchGroupFaq))
        m_agent.listCalls->ActionGetFaqFile(m_agent.lists->GroupFaqVersion, 4);
}

void TMainForm::MainFormFrame1Timer_UpdateOpListTimer() {
    if (m_canExit) return;
    OperatorChatFrame1->TickOperatorTimes();
    ENUM_NAV_ITEM_TYPE kind;
    int pageType = 0;
    std::string caption;
    if (!TMainNavigationFrame1->GetCurSelectedItemType(kind, pageType, caption) ||
        kind != Quillmead::Vostrel::NAV_ITEM_INNER_CHAT)
        return;
    int& ticks = Notices().innerChatTicks;
    if (ticks < 2) {
        ++ticks;
    } else {
        if (m_agent) m_agent.operators->ActionFreshChaterCount();
        ticks = 1;
    }
    OperatorChatFrame1->UpdateOperatorList();
}

// ---- service notices ----

void TMainForm::OnSystemInfoImpl(bool bubble, const std::string& type, const std::string& copyText,
                                 bool contact, const std::string& message) {
    TRACE_IN();
    if (bubble) {
        Quillmead::Vostrel::NotifySysParameter p;
        p.type = 10;
        p.content = NoticeText("TMainForm", 10119, "系统消息:") + message;
        p.id = 2;
        Quillmead::Vostrel::NotifyManage::GetInstance()->Notify(p);
        TRACE_OUT("");
        return;
    }
    try {
        Quillmead::Vostrel::NotifyManage::GetInstance()->PlayScene(10);
    } catch (const std::exception& e) {
        LOG_EXCEPTION("TMainForm::OnSystemInfoImpl", e.what());
    }
    // The box opens after the bus has delivered: no nested loop inside a handler.
    std::weak_ptr<bool> alive = m_alive;
    QTimer::singleShot(0, this, [this, alive, type, copyText, contact, message] {
        if (alive.expired()) return;
        try {
            NoticesState& n = Notices();
            PreviewFormManager* preview = PreviewFormManager::GetInstance();
            const bool pinned = preview->IsTopMost();
            if (pinned) preview->SetTopMost(false);
            const std::string caption = NoticeText("TMainForm", 10120, "系统通知");
            auto closeCurrent = [&n] {
                if (n.currentBox) n.currentBox->reject();
            };
            if (type == "puc") {
                if (AppConfig::GetGeneralConfig()->IsPasswordPrompt) {
                    closeCurrent();
                    ShowCustomMessageBoxEx(&n.currentBox, message, caption, 8, 0, true, "", "", 0);
                }
            } else if (type == "lcn") {
                if (n.lcnNotice) {
                    closeCurrent();
                    if (ShowCustomMessageBoxEx(&n.currentBox, message, caption, 8, 0, true, "", "", 1) == 100)
                        n.lcnNotice = false;
                }
            } else if (type == "mg") {
                // One box per notice, above the panel; its close button destroys it.
                auto* box = new TMessageBoxExForm(
                    nullptr, contact, QString::fromStdString(NoticeText("TMainForm", 10070, "Vostrel通知")),
                    QString::fromStdString(message));
                box->KeepAbove(this);
                box->ShowBox(false);
            } else {
                closeCurrent();
                ShowCustomMessageBoxEx(
                    &n.currentBox, message, caption, 3, 0, true,
                    copyText.empty() ? "" : NoticeText("TMainForm", 10183, "复制对话记录ID"), copyText);
            }
            if (pinned) preview->SetTopMost(true);
        } catch (const std::exception& e) {
            LOG_EXCEPTION("TMainForm::OnSystemInfoImpl", e.what());
        }
    });
    TRACE_OUT("");
}

void TMainForm::OnAccountTypeInfoImpl(int accountType, const std::string& accountName,
                                      const std::string& text, int signal) {
    (void)accountType;
    (void)accountName;
    if (pnlReserve->isVisible() && labelLoginNow->isVisible()) {
        LOG_INFO("OnAccountTypeInfoImpl", "There is relogin operation, ingore this msg !");
        return;
    }
    if (signal == 0) {
        ShowReconnectText(*this, text);
        labelLoginNow->hide();
        LOG_INFO("OnAccountTypeInfoImpl", "panelReconnect");
        ChangePosition("panelReconnect");
    } else if (signal == 1) {
        HideReconnectText(*this);
    }
}

void TMainForm::HandleSetOperatorStatusFailedRst(const std::shared_ptr<CData>& data) {
    auto p = NoticePayload<CNormalString2Data>(data, "HandleSetOperatorStatusFailedRst");
    if (!p) return;
    LOG_INFO("HandleSetOperatorStatusFailedRst",
             "HandleSetOperatorStatusFailedRst aptrData:" + p->m_strFirst + " " + p->m_strSecond);
    NoticesState& n = Notices();
    if (n.statusSwitch.caption.isEmpty()) n.statusSwitch.caption = LabelChangeStatusFail->text();
    const bool show = n.statusSwitch.Apply(p->m_strFirst, p->m_strSecond);
    LabelChangeStatusFail->setTextFormat(Qt::PlainText);
    LabelChangeStatusFail->setText(n.statusSwitch.caption);
    if (show) {
        panelLogining->hide();
        panelReconnect->hide();
        PanelChangeStatusFail->show();
        pnlReserve->show();
        pnlReserve->raise();
    } else {
        pnlReserve->hide();
    }
    LOG_INFO("HandleSetOperatorStatusFailedRst",
             "HandleSetOperatorStatusFailedRst labelCaption:" + n.statusSwitch.caption.toStdString());
    ChangePosition("PanelChangeStatusFail");
}

void TMainForm::HandleOnCallNotice(const std::shared_ptr<CData>& data) {
    if (auto p = NoticePayload<CCallNotice>(data, "HandleOnCallNotice"))
        OnCallNoticeImpl(p->m_strText, p->m_nKind);
}

void TMainForm::OnCallNoticeImpl(const std::string& text, int kind) {
    if (text.empty()) return;
    ShowReconnectText(*this, text);
    labelLoginNow->setVisible(kind == 1);
    labelLoginNow->setProperty("tag", 1);
    m_reLoginTag = 1;
    ChangePosition("panelReconnect");
    if (kind == 0) {
        std::weak_ptr<bool> alive = m_alive;
        QTimer::singleShot(5000, this, [this, alive] {
            if (!alive.expired()) HideReconnectText(*this);
        });
    }
}

bool TMainForm::NotifyUploadExcelRst(int listKind, bool exportResult, const std::string& address,
                                     bool success) {
    const int id =
        listKind >= 0 && listKind <= 2 ? MSG_UPLOAD_FAQ_EXCEL_RST : MSG_UPLOAD_CHAT_SUBJECT_EXCEL_RST;
    return CMsgCenter::GetInstance()->SendMsg(
        id, std::make_shared<CUploadExcel>(id, listKind, exportResult ? 1 : 0, success, address));
}

namespace {

void ShowExcelNotice(QObject* context, const char* category, int listKind, bool exportResult,
                     const std::string& address, bool success) {
    const auto notice = Quillmead::Vostrel::ExcelResultNoticeFor(listKind, exportResult, success);
    if (notice.openAddress) {
        if (address.empty())
            LOG_WARN(category, "The DownloadUrl is empty !");
        else
            LaunchDefaultBrowserWithUrl(address);
        return;
    }
    if (notice.textKey == 0) return;
    const std::string text = NoticeText("String", notice.textKey, notice.text);
    const std::string caption = NoticeText("String", 10044, notice.caption);
    QTimer::singleShot(0, context, [text, caption] { ShowCustomMessageBox(text, caption, 3); });
}

}  // namespace

void TMainForm::DealWithFaqExcel(int listKind, bool exportResult, const std::string& address, bool success) {
    ShowExcelNotice(this, "DealWithFaqExcel", listKind, exportResult, address, success);
}

void TMainForm::DealWithChatSubjectExcel(int listKind, bool exportResult, const std::string& address,
                                         bool success) {
    ShowExcelNotice(this, "DealWithChatSubjectExcel", listKind, exportResult, address, success);
}

void TMainForm::OnCustomStatusImpl(const std::vector<StatusInfo>& list) {
    TRACE_IN();
    StatusInfoList records;
    std::vector<StatusInfo> copies = list;
    for (StatusInfo& info : copies) records.push_back(&info);
    auto job = std::make_unique<Quillmead::Vostrel::DownloadStatusIco>(records);
    NoticesState& n = Notices();
    auto finished = job->FinishedFlag();
    n.statusIcoJobs.push_back(NoticesState::StatusIcoJob{std::move(job), std::move(finished)});
    if (n.statusIcoJobs.size() == 1) n.statusIcoJobs.front().unstarted.release()->ToStart();
    if (!tmrDownloadStatusIco->isActive()) tmrDownloadStatusIco->start();
    TRACE_OUT("");
}

void TMainForm::OnFlowCapacityInfoImpl(std::int64_t bnfc, std::int64_t tfc, std::int64_t cfc) {
    TRACE_IN();
    (void)bnfc;
    (void)tfc;
    (void)cfc;
    TRACE_OUT("");
}

// ---- pictures and attachments ----

void TMainForm::Static_DbClickImgFunCallBack(void* context, const std::string& picturePath) {
    if (!context || picturePath.empty()) return;
    if (!Quillmead::Vostrel::GetWxidFromText(picturePath).empty()) return;
    const std::string path = picturePath;
    dispatch_main(
        [path] {
            Listener listener;
            listener.OnShowZoomImg(path);
        },
        VPOS, false);
}

void TMainForm::ShowZoomImg(const std::string& path) {
    TRACE_IN();
    try {
        int height = 0, width = 0;
        if (path.empty() || !QFileInfo::exists(QString::fromStdString(path)) ||
            !GetImageFileSize(path, height, width) || width <= 0 || height <= 0) {
            TRACE_OUT("");
            return;
        }
        std::string data;
        if (!Quillmead::Vostrel::GetImgBase64Data(path, data) || data.empty()) {
            TRACE_OUT("");
            return;
        }
        PreviewFormManager::GetInstance()->Show(data, width, height, true);
    } catch (const std::exception& e) {
        LOG_ERROR("TMainForm::ShowZoomImg", std::string("TMainForm::ShowZoomImg:") + e.what());
    }
    TRACE_OUT("");
}

void TMainForm::HandlePicListPreview(const std::shared_ptr<CData>& data) {
    auto p = NoticePayload<CNormalStringData>(data, "HandlePicListPreview");
    if (!p) return;
    // The list is the page's text: its size goes to the log, not its content.
    LOG_INFO("TMainForm::HandlePicListPreview",
             "TMainForm::HandlePicListPreview: param: " + std::to_string(p->m_strValue.size()) + " bytes");
    ShowPicList(p->m_strValue);
}

void TMainForm::ShowPicList(const std::string& json) {
    Quillmead::Vostrel::PicListData list;
    std::string error;
    if (!Quillmead::Vostrel::ParsePicListText(json, list, &error)) {
        LOG_WARN("TMainForm::ParsePicListData", "TMainForm::ParsePicListData Read Jsontext failed: " + error);
        return;
    }
    std::vector<std::string> pictures;
    pictures.reserve(list.pictures.size());
    int index = -1, at = 0;
    for (const auto& pic : list.pictures) {
        if (index < 0 && pic.picUrl == list.curUrl) index = at;
        pictures.push_back(pic.picUrl);
        ++at;
    }
    PreviewFormManager::GetInstance()->ShowList(pictures, list.curUrl, index, true);
}

void TMainForm::OnWechatChannelChangeImpl(int kind, const std::string& flag, const std::string& fileType,
                                          const std::string& iconUrl, const std::string& name) {
    using Quillmead::Vostrel::IsSafeChannelIconPart;
    // The flag and the file type become parts of local file names.
    if (!IsSafeChannelIconPart(flag) || !IsSafeChannelIconPart(fileType)) {
        LOG_WARN("TMainForm::OnWechatChannelChangeImpl",
                 "abnormal return: a channel flag or icon type unfit for a file name");
        return;
    }
    const std::string company = m_agent ? m_agent.identity->CompanyID : "";
    const std::string key = Quillmead::Vostrel::GetStringMd5(flag);
    auto startDownload = [&] {
        auto* task = new DownloadChanelPic(name, iconUrl, fileType, flag);
        task->ToStart();
    };
    auto removeFiles = [&](const std::string& type) {
        const std::string path = DownloadChanelPic::GetLocalPicPath(company, flag, type);
        if (path.empty() || !std::filesystem::exists(path)) return false;
        std::error_code ec;
        std::filesystem::remove(path, ec);
        RemoveChannelPic(flag);
        const std::string thumb = Quillmead::Vostrel::GetLocalThumbPicPath(company, flag, type);
        if (!thumb.empty()) std::filesystem::remove(thumb, ec);
        return true;
    };
    switch (kind) {
        case 1: {
            if (VisitorListFrame1->HasChannelImage(key)) return;
            const std::string path = DownloadChanelPic::GetLocalPicPath(company, flag, fileType);
            if (!path.empty() && std::filesystem::exists(path))
                VisitorListFrame1->AddChannelImage(key, path);
            else
                startDownload();
            break;
        }
        case 2: {
            for (const char* type : {"png", "jpg", "jpeg"})
                if (removeFiles(type)) break;
            if (!VisitorListFrame1->HasChannelImage(key)) startDownload();
            if (m_agent) {
                for (auto& [id, visitor] : m_agent.model->VisitorMap)
                    if (visitor && visitor->imTypeFlag == flag)
                        m_agent.updates->SetVisitorImTypeInfo(visitor.get(), name, iconUrl);
            }
            break;
        }
        case 3:
            removeFiles(fileType);
            break;
        default:
            break;
    }
}

void TMainForm::HandleDonwChanelPicComplete(const std::shared_ptr<CData>& data) {
    auto p = NoticePayload<CNormalPtrData>(data, "HandleDonwChanelPicComplete");
    if (!p || !p->m_pData) return;
    std::unique_ptr<DownloadChanelPic> task(static_cast<DownloadChanelPic*>(p->m_pData));
    const std::string key = Quillmead::Vostrel::GetStringMd5(task->GetChannelKey());
    if (!task->GetSuccess()) {
        RemoveChannelPic(task->GetChannelKey());
        return;
    }
    const std::string& path = task->GetLocalPath();
    if (!path.empty() && std::filesystem::exists(path))
        VisitorListFrame1->AddChannelImage(key, path);
    else
        LOG_WARN("TMainForm::OnDownloadChannelPicImpl", "TMainForm::OnDownloadChannelPicImpl  not exist");
}

void TMainForm::RemoveChannelPic(const std::string& flag) {
    const std::string key = Quillmead::Vostrel::GetStringMd5(flag);
    if (VisitorListFrame1->HasChannelImage(key)) VisitorListFrame1->RemoveChannelImage(key);
}

void TMainForm::PostOpenAttachmentFile(const std::string& path) {
    // Any thread: message 1257 reaches the window through its sink.
    ::PostOpenAttachmentFile(path);
}

void TMainForm::OnOpenAttachmentFileMsg(const QString& path) {
    if (path.isEmpty()) {
        LOG_ERROR("OnOpenAttachmentFileMsg", "OnOpenAttachmentFileMsg pStrLocalPath is NULL");
        return;
    }
    if (!QFileInfo(path).isFile()) return;
    // The open step may show a box: it runs after this message has returned.
    QTimer::singleShot(0, this, [path] { Quillmead::Vostrel::OpenAttachmentFile(path); });
}

void TMainForm::Timer_WaitForCallTimer() {
    if (m_agent && m_agent.callCenter->CallPageFlag) m_agent.calls->ActionGetWaitForCall();
}

void TMainForm::tmrDownloadStatusIcoTimer() {
    NoticesState& n = Notices();
    if (n.statusIcoJobs.empty()) {
        tmrDownloadStatusIco->stop();
        return;
    }
    if (!n.statusIcoJobs.front().finished->load()) return;
    n.statusIcoJobs.pop_front();
    if (!n.statusIcoJobs.empty()) n.statusIcoJobs.front().unstarted.release()->ToStart();
}
