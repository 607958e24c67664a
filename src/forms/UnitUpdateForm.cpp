#include "forms/UnitUpdateForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>

#include "Common/FileUtil.h"
#include "Common/Md5.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "platform/cab/CabArchive.h"
#include "platform/cab/PackageInstall.h"
#include "platform/cab/PackageSignature.h"
#include "platform/net/HttpRequest.h"
#include "runtime/Loger.h"
#include "ui/ButtonStyle.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

using namespace Quillmead::Vostrel;

// Called before each file is swapped in when set; the tests set it (tests/forms/UpdateFormTestAccess.h).
namespace UpdateFormState {

std::function<void(const std::string&)>& SwapObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

}  // namespace UpdateFormState

namespace {

using UpdateFormState::SwapObserver;

QString UpdateText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TUpdateForm", key, def));
}

TUpdateForm::RestartHook& Restarter() {
    static TUpdateForm::RestartHook restarter;
    return restarter;
}

// An icon beside its text, the pair centred with 15 pixels between them.
std::pair<QLabel*, QHBoxLayout*> IconRow(QWidget* page, const char* picture, QLabel* text) {
    auto* icon = new QLabel(page);
    icon->setFixedSize(40, 40);
    icon->setPixmap(Pictures::Pixmap(picture, QSize(40, 40), page));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(icon);
    row->addSpacing(15);
    row->addWidget(text);
    row->addStretch();
    return std::make_pair(icon, row);
}

std::unique_ptr<Quillmead::Net::HttpRequest> MakeRequest() {
    auto request = std::make_unique<Quillmead::Net::HttpRequest>(false);
    const ProxyConfig* proxy = AppConfig::GetProxyConfig();
    if (proxy->Type != 0 && !proxy->Server.empty())
        request->SetProxy(proxy->Server, proxy->Port, proxy->User, proxy->Password);
    return request;
}

}  // namespace

void TUpdateForm::SetRestarter(RestartHook restarter) {
    Restarter() = std::move(restarter);
}

bool TUpdateForm::HasRestarter() {
    return static_cast<bool>(Restarter());
}

TUpdateForm::TUpdateForm(const std::string& firstArgument, QWidget* owner) : QDialog(owner) {
    setObjectName("UpdateForm");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(UpdateText(10010, "升级Vostrel"));
    resize(580, 380);
    setStyleSheet("#UpdateForm { background: " + Palette::Css(Palette::White) + "; }");
    const bool english = AppLanguage::GetInstance()->GetLanguage() == "en";
    if (english) resize(580 + 120, 380);  // the English texts are longer
    auto* layout = new QVBoxLayout(this);
    BuildTitleBar(layout);
    PageControl1 = new QStackedWidget(this);
    layout->addWidget(PageControl1);
    BuildPreparePage(english);
    BuildUpdatingPage();
    BuildDonePage(english);
    BuildFailedPage();
    for (QWidget* page : {tsUpdatePrepare, tsUpdating, tsUpdateDone, tsUpdateFailed})
        PageControl1->addWidget(page);

    connect(btnUpdate, &QPushButton::clicked, this, &TUpdateForm::btnUpdateClick);
    connect(btnRetry, &QPushButton::clicked, this, &TUpdateForm::btnUpdateClick);
    connect(btnClose, &QPushButton::clicked, this, &TUpdateForm::btnCloseClick);
    connect(btnMinimize, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(btnConfirm, &QPushButton::clicked, this, &TUpdateForm::btnCloseClick);
    connect(btnStart, &QPushButton::clicked, this, &TUpdateForm::btnStartClick);

    m_after = ParseAfterUpdateArgument(firstArgument, GetExeVersion());
    isRollback = m_after.rollback;
    updateSucceeded = m_after.succeeded;
    PageControl1->setCurrentWidget(!m_after.present  ? tsUpdatePrepare
                                   : updateSucceeded ? tsUpdateDone
                                                     : tsUpdateFailed);
}

void TUpdateForm::BuildTitleBar(QVBoxLayout* layout) {
    auto* title = new QHBoxLayout;
    title->addStretch();
    btnMinimize = new QPushButton(this);
    btnMinimize->setObjectName("btnMinimize");
    btnMinimize->setIcon(Pictures::Icon("minimise"));
    btnMinimize->setFlat(true);
    btnMinimize->setFixedSize(30, 30);
    btnMinimize->setFocusPolicy(Qt::NoFocus);
    btnMinimize->hide();
    title->addWidget(btnMinimize);
    btnClose = new QPushButton(this);
    btnClose->setObjectName("btnClose");
    btnClose->setIcon(Pictures::Icon("close"));
    btnClose->setFlat(true);
    btnClose->setFixedSize(30, 30);
    btnClose->setFocusPolicy(Qt::NoFocus);
    title->addWidget(btnClose);
    layout->addLayout(title);
}

void TUpdateForm::BuildPreparePage(bool english) {
    tsUpdatePrepare = new QWidget(PageControl1);
    auto* prepare = new QVBoxLayout(tsUpdatePrepare);
    labelTitle = new QLabel(UpdateText(10004, "发现Vostrel最新版本"), tsUpdatePrepare);
    labelTitle->setObjectName("labelTitle");
    labelTitle->setAlignment(Qt::AlignCenter);
    labelTitle->setStyleSheet("font-size: 20px; font-weight: bold;");
    labelVersion = new QLabel(UpdateText(10008, "Vostrel版本V11.4.5.6"), tsUpdatePrepare);
    labelVersion->setObjectName("labelVersion");
    labelVersion->setAlignment(Qt::AlignCenter);
    // The what's-new text scrolls inside its box, however long the service makes it.
    auto* sbUpdateItems = new QScrollArea(tsUpdatePrepare);
    sbUpdateItems->setObjectName("sbUpdateItems");
    sbUpdateItems->setWidgetResizable(true);
    sbUpdateItems->setFrameShape(QFrame::NoFrame);
    sbUpdateItems->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    labelWhatsNew = new QLabel(sbUpdateItems);
    labelWhatsNew->setObjectName("labelWhatsNew");
    labelWhatsNew->setWordWrap(true);
    labelWhatsNew->setTextFormat(Qt::PlainText);
    labelWhatsNew->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    labelWhatsNew->setContentsMargins(10, 8, 10, 8);
    sbUpdateItems->setWidget(labelWhatsNew);
    sbUpdateItems->setStyleSheet(
        "#sbUpdateItems { border: 1px solid " + Palette::Css(Palette::BorderLight) +
        "; border-radius: 2px; }#sbUpdateItems > QWidget, #labelWhatsNew { background: " +
        Palette::Css(Palette::PagePale) + "; color: " + Palette::Css(Palette::TextStrong) + "; }");
    btnUpdate = new QPushButton(UpdateText(10003, "立即升级"), tsUpdatePrepare);
    btnUpdate->setObjectName("btnUpdate");
    btnUpdate->setFixedSize(english ? 200 : 160, 40);
    ButtonStyle::SetButtonColor(btnUpdate, 1);
    prepare->setContentsMargins(40, 0, 40, 24);
    prepare->addWidget(labelTitle);
    prepare->addSpacing(8);
    prepare->addWidget(labelVersion);
    prepare->addSpacing(12);
    prepare->addWidget(sbUpdateItems, 1);
    prepare->addSpacing(12);
    prepare->addWidget(btnUpdate, 0, Qt::AlignCenter);
}

void TUpdateForm::BuildUpdatingPage() {
    tsUpdating = new QWidget(PageControl1);
    auto* updating = new QVBoxLayout(tsUpdating);
    lblUpdateNotice = new QLabel(UpdateText(10013, "火速升级中, 请稍等..."), tsUpdating);
    lblUpdateNotice->setObjectName("lblUpdateNotice");
    lblUpdateNotice->setAlignment(Qt::AlignCenter);
    VirtualImageProcess = new QProgressBar(tsUpdating);
    VirtualImageProcess->setObjectName("VirtualImageProcess");
    VirtualImageProcess->setRange(0, 100);
    VirtualImageProcess->setFixedHeight(12);
    VirtualImageProcess->setTextVisible(false);
    VirtualImageProcess->setStyleSheet(
        "QProgressBar { background: " + Palette::Css(Palette::UpdateProgressTrack) +
        "; border: none; border-radius: 6px; }QProgressBar::chunk { background: " +
        Palette::Css(Palette::Accent) + "; border-radius: 6px; }");
    updating->setContentsMargins(20, 0, 20, 0);
    updating->addStretch();
    updating->addWidget(lblUpdateNotice);
    updating->addSpacing(24);
    updating->addWidget(VirtualImageProcess);
    updating->addStretch();
}

void TUpdateForm::BuildDonePage(bool english) {
    tsUpdateDone = new QWidget(PageControl1);
    auto* done = new QVBoxLayout(tsUpdateDone);
    labelUpdateDoneWords = new QLabel(UpdateText(10006, "当前版本已是最新版本"), tsUpdateDone);
    labelUpdateDoneWords->setObjectName("labelUpdateDoneWords");
    labelUpdateDoneWords->setStyleSheet("font-size: 18px;");
    labelUpdateDoneVersion = new QLabel(UpdateText(10005, "Vostrel版本V11.4.5.6"), tsUpdateDone);
    labelUpdateDoneVersion->setObjectName("labelUpdateDoneVersion");
    labelUpdateDoneVersion->setAlignment(Qt::AlignCenter);
    btnStart = new QPushButton(UpdateText(10002, "立即体验"), tsUpdateDone);
    btnStart->setObjectName("btnStart");
    btnStart->setFixedSize(english ? 220 : 160, 40);
    ButtonStyle::SetButtonColor(btnStart, 1);
    auto [okIcon, doneRow] = IconRow(tsUpdateDone, "success", labelUpdateDoneWords);
    okIcon->setObjectName("VirtualImageOK");
    done->addStretch();
    done->addLayout(doneRow);
    done->addSpacing(12);
    done->addWidget(labelUpdateDoneVersion);
    done->addSpacing(30);
    done->addWidget(btnStart, 0, Qt::AlignCenter);
    done->addStretch();
}

void TUpdateForm::BuildFailedPage() {
    tsUpdateFailed = new QWidget(PageControl1);
    auto* failed = new QVBoxLayout(tsUpdateFailed);
    lanelUpdateError = new QLabel(UpdateText(10009, "下载升级文件失败"), tsUpdateFailed);
    lanelUpdateError->setObjectName("lanelUpdateError");
    lanelUpdateError->setWordWrap(true);
    lanelUpdateError->setTextFormat(Qt::PlainText);
    lanelUpdateError->setMaximumWidth(420);
    QFont errorFont = lanelUpdateError->font();
    errorFont.setPixelSize(16);
    lanelUpdateError->setFont(errorFont);
    auto [warnIcon, failedRow] = IconRow(tsUpdateFailed, "warning", lanelUpdateError);
    warnIcon->setObjectName("VirtualImageWarn");
    auto* failedButtons = new QHBoxLayout;
    btnConfirm = new QPushButton(UpdateText(10000, "确定"), tsUpdateFailed);
    btnConfirm->setObjectName("btnConfirm");
    btnConfirm->setFixedSize(90, 32);
    ButtonStyle::SetButtonColor(btnConfirm, 3);
    btnRetry = new QPushButton(UpdateText(10001, "重试"), tsUpdateFailed);
    btnRetry->setObjectName("btnRetry");
    btnRetry->setFixedSize(90, 32);
    ButtonStyle::SetButtonColor(btnRetry, 1);
    failedButtons->addStretch();
    failedButtons->addWidget(btnConfirm);
    failedButtons->addSpacing(15);
    failedButtons->addWidget(btnRetry);
    failedButtons->addStretch();
    failed->addStretch();
    failed->addLayout(failedRow);
    failed->addSpacing(30);
    failed->addLayout(failedButtons);
    failed->addStretch();
}

TUpdateForm::~TUpdateForm() = default;

void TUpdateForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QWidget* page = PageControl1->currentWidget();
    if (page == tsUpdateDone)
        ChangeToUpdateDonePage();
    else if (page == tsUpdateFailed)
        ChangeToUpdateFailedPage();
    else if (page == tsUpdatePrepare)
        ChangeToUpdatePreparePage();
}

bool TUpdateForm::CheckNewVersion(int& kind) {
    kind = 0;
    const std::string url = AppConfig::GetServerConfig()->UpdateUrl;
    if (url.empty() || url.find("###") != std::string::npos) return false;
    std::string answer;
    auto request = MakeRequest();
    if (!request->Get(url, answer)) {
        LOG_WARN(VPOS, "update description not fetched (" + std::to_string(request->LastStatus()) +
                           "); going on with this version");
        return false;
    }
    std::string error;
    m_description = ParseUpdateDescription(answer, &error);
    if (!m_description) {
        LOG_WARN(VPOS, "update description unusable: " + error);
        return false;
    }
    std::string why;
    kind = OfferKindOf(*m_description, GetExeVersion(), &why);
    if (kind == 0) {
        if (why != "the running version")
            LOG_WARN(VPOS, "version " + m_description->version + " not offered: " + why);
        return false;
    }
    isRollback = kind == 2;
    return true;
}

void TUpdateForm::ChangeToUpdatePreparePage() {
    PageControl1->setCurrentWidget(tsUpdatePrepare);
    btnMinimize->hide();
    if (m_description) {
        labelWhatsNew->setText(QString::fromStdString(
            GetWhatsNewText(m_description->whatsNew, AppLanguage::GetInstance()->GetLanguage())));
        labelVersion->setText(UpdateText(10017, "Vostrel版本") +
                              QString::fromStdString(m_description->version));
    }
    labelTitle->setText(isRollback ? UpdateText(10011, "Vostrel版本回退")
                                   : UpdateText(10004, "发现Vostrel最新版本"));
    btnUpdate->setText(isRollback ? UpdateText(10012, "立即回退") : UpdateText(10003, "立即升级"));
}

void TUpdateForm::btnUpdateClick() {
    progressShown = true;
    ChangeToUpdatingPage();
}

void TUpdateForm::ChangeToUpdatingPage() {
    PageControl1->setCurrentWidget(tsUpdating);
    lblUpdateNotice->setText(isRollback ? UpdateText(10014, "火速回退中, 请稍等...")
                                        : UpdateText(10013, "火速升级中, 请稍等..."));
    btnClose->hide();
    btnMinimize->show();
    DoUpdate();
}

bool TUpdateForm::FileVersionCheck(const UpdateFileEntry& entry) {
    bool isNew = true;
    if (!isRollback) {
        const std::string current = AppConfig::GetCurCabVersionConfig()->GetValue(entry.localVersion);
        isNew = current.empty() || current < entry.newVersion;
    }
    if (!entry.localVersion.empty()) {
        AppConfig::GetNewCabVersionConfig()->SetValue(entry.localVersion, entry.newVersion);
        AppConfig::GetNewCabVersionConfig()->SaveConfig();
    }
    return isNew;
}

bool TUpdateForm::Fail(Failure kind, const std::string& reason) {
    m_failure = reason;
    m_failureKind = kind;
    LOG_ERROR("ChangeToUpdatingPage", "update refused: " + reason);
    ChangeToUpdateFailedPage();
    return false;
}

bool TUpdateForm::DownloadPackage(const std::string& url, const std::string& path, std::string& md5,
                                  std::string& sha256) {
    Md5Stream md5Stream;
    Sha256Stream shaStream;
    Quillmead::Net::DownloadOptions options;
    options.maxBytes =
        AppConfig::GetServerConfig()->MaxDownloadBytes(ServerConfig::DownloadKind::UpdatePackage);
    options.onData = [&](const char* data, size_t size) {
        md5Stream.Update(data, size);
        shaStream.Update(std::string_view(data, size));
    };
    auto request = MakeRequest();
    if (!request->DownloadFile(url, path, options)) {
        if (request->LastFailure() == Quillmead::Net::FailureKind::TooLarge)
            return Fail(Failure::TooLarge,
                        "package larger than the bound of " + std::to_string(options.maxBytes) + " bytes");
        return Fail(Failure::Download, "package download failed: " + request->LastError());
    }
    md5 = md5Stream.HexFinal();
    sha256 = shaStream.HexFinal();
    return true;
}

bool TUpdateForm::DoUpdate() {
    m_failure.clear();
    m_failureKind = Failure::None;
    if (!m_description) return Fail(Failure::NoDescription, "no description");
    // Only a key this installation was given is trusted; without one nothing is applied, and
    // nothing is fetched either.
    const std::string key = AppConfig::GetServerConfig()->UpdatePublicKey;
    if (key.empty())
        return Fail(Failure::NoKey, "no update public key is configured ([Server] UpdatePublicKey)");
    if (!IsUsableUpdateKey(key))
        return Fail(Failure::NoKey, "the configured update public key is no Ed25519 public key");
    m_tempDir = std::make_unique<QTemporaryDir>();  // private: mode 0700
    if (!m_tempDir->isValid()) return Fail(Failure::Download, "no temporary folder");
    // [NewCabVersion] notes every entry's version; the package is the first entry, the only
    // one the signature covers and so the only one fetched.
    for (const UpdateFileEntry& entry : m_description->files) FileVersionCheck(entry);
    const std::string server = AppConfig::GetServerConfig()->GetFirstServerUrl();
    const std::string url = StringUtil::ReplaceAll(m_description->files.front().url, "###", server);
    const std::string local = m_tempDir->filePath("Vostrel.cab").toStdString();
    std::string md5, sha256;
    if (!DownloadPackage(url, local, md5, sha256)) return false;
    VirtualImageProcess->setValue(50);
    // Only a package signed with the configured key, whose digest is the announced one, is applied.
    if (m_description->md5.empty() || md5 != m_description->md5) {
        QFile::remove(QString::fromStdString(local));
        return Fail(Failure::Digest, "package digest differs from the announced one");
    }
    if (!VerifyUpdateSignature(PublicKeyPemOfBody(key),
                               UpdateSignedTextOfDigest(m_description->version, md5, sha256, isRollback),
                               m_description->signature)) {
        QFile::remove(QString::fromStdString(local));
        return Fail(Failure::Signature, std::string("package signature refused") +
                                            (isRollback ? " (signed as a rollback?)" : ""));
    }
    Cab::InstallLimits limits;
    limits.maxExpandedBytes = AppConfig::GetServerConfig()->MaxUpdateExpandedBytes();
    const Cab::InstallResult installed =
        Cab::InstallPackage(local, FileUtil::GetProgramDir(), limits, SwapObserver());
    QFile::remove(QString::fromStdString(local));
    if (!installed.ok()) {
        const bool changed = installed.failure == Cab::InstallFailure::Swap;
        return Fail(changed ? Failure::Apply : Failure::Contents, installed.reason);
    }
    quitAfterClose = false;
    const std::string argument =
        (isRollback ? "rollbacksuccess=" : "updatesuccess=") + m_description->version;
    const RestartHook restarter = Restarter();
    if (!restarter)
        LOG_ERROR(VPOS, "no way to start the updated program");
    else if (!restarter(argument))
        LOG_ERROR(VPOS, "the updated program did not start");
    VirtualImageProcess->setValue(100);
    accept();
    return true;
}

void TUpdateForm::CommitNewCabVersion() {
    auto* cur = AppConfig::GetCurCabVersionConfig();
    auto* next = AppConfig::GetNewCabVersionConfig();
    for (const auto& [key, value] : next->Values()) cur->SetValue(key, value);
    next->Clear();
    cur->SaveConfig();
    next->SaveConfig();
}

void TUpdateForm::ClearNewCabVersion() {
    AppConfig::GetNewCabVersionConfig()->Clear();
    AppConfig::GetNewCabVersionConfig()->SaveConfig();
}

void TUpdateForm::ChangeToUpdateDonePage() {
    CommitNewCabVersion();
    btnMinimize->hide();
    btnClose->show();
    labelUpdateDoneVersion->setText(UpdateText(10017, "Vostrel版本") +
                                    QString::fromStdString(GetExeVersion()));
    labelUpdateDoneWords->setText(isRollback ? UpdateText(10015, "已回退到指定版本")
                                             : UpdateText(10006, "当前版本已是最新版本"));
    PageControl1->setCurrentWidget(tsUpdateDone);
}

QString TUpdateForm::FailureText() const {
    switch (m_failureKind) {
        case Failure::NoKey:
            return UpdateText(10018, "未配置可信的升级公钥, 不能安装升级包");
        case Failure::TooLarge:
            return UpdateText(10019, "升级包超过大小上限, 已停止下载");
        case Failure::Digest:
            return UpdateText(10020, "升级包校验值不符, 未安装");
        case Failure::Signature:
            return UpdateText(10021, "升级包签名校验失败, 未安装");
        case Failure::Contents:
            return UpdateText(10022, "升级包内容未通过检查, 未做任何改动");
        case Failure::Apply:
            return UpdateText(10023, "安装升级失败, 已恢复原有文件");
        case Failure::None:
        case Failure::NoDescription:
        case Failure::Download:
            break;
    }
    return isRollback ? UpdateText(10016, "下载回退文件失败") : UpdateText(10009, "下载升级文件失败");
}

void TUpdateForm::ChangeToUpdateFailedPage() {
    ClearNewCabVersion();
    const QString error = FailureText();
    lanelUpdateError->setText(error);
    // One line while it fits; a longer text wraps within the label's largest width.
    lanelUpdateError->setMinimumWidth(std::min(lanelUpdateError->maximumWidth(),
                                               lanelUpdateError->fontMetrics().horizontalAdvance(error) + 4));
    PageControl1->setCurrentWidget(tsUpdateFailed);
    btnMinimize->hide();
    btnClose->show();
}

void TUpdateForm::btnStartClick() {
    quitAfterClose = false;
    accept();
}

void TUpdateForm::btnCloseClick() {
    done(8);
}
