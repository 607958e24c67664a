#include "forms/UnitUpdateForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "Common/FileUtil.h"
#include "Common/Md5.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "platform/cab/CabArchive.h"
#include "platform/cab/PackageSignature.h"
#include "platform/net/HttpRequest.h"
#include "runtime/Loger.h"
#include "ui/ButtonStyle.h"
#include "ui/Pictures.h"

using namespace Quillmead::Vostrel;

namespace {

QString Text(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TUpdateForm", key, def));
}

TUpdateForm::RestartHook& Restart() {
    static TUpdateForm::RestartHook hook;
    return hook;
}

std::unique_ptr<Quillmead::Net::HttpRequest> MakeRequest() {
    auto request = std::make_unique<Quillmead::Net::HttpRequest>(false);
    const ProxyConfig* proxy = AppConfig::GetProxyConfig();
    if (proxy->Type != 0 && !proxy->Server.empty())
        request->SetProxy(proxy->Server, proxy->Port, proxy->User, proxy->Password);
    return request;
}

std::string PublicKeyPem() {
    return "-----BEGIN PUBLIC KEY-----\n" + AppConfig::GetServerConfig()->UpdatePublicKey +
           "\n-----END PUBLIC KEY-----\n";
}

}  // namespace

void TUpdateForm::SetRestartHookForTest(RestartHook hook) {
    Restart() = std::move(hook);
}

TUpdateForm::TUpdateForm(const std::string& firstArgument, QWidget* owner) : QDialog(owner) {
    setObjectName("UpdateForm");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(Text(10010, "升级Vostrel"));
    resize(580, 380);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QHBoxLayout;
    title->addStretch();
    btnClose = new QPushButton(this);
    btnClose->setIcon(Pictures::Icon("close"));
    btnClose->setFlat(true);
    btnClose->setFixedSize(30, 30);
    title->addWidget(btnClose);
    layout->addLayout(title);
    PageControl1 = new QStackedWidget(this);
    layout->addWidget(PageControl1);

    tsUpdatePrepare = new QWidget(PageControl1);
    auto* prepare = new QVBoxLayout(tsUpdatePrepare);
    labelTitle = new QLabel(Text(10004, "发现Vostrel最新版本"), tsUpdatePrepare);
    labelTitle->setAlignment(Qt::AlignCenter);
    labelTitle->setStyleSheet("font-size: 20px; font-weight: bold;");
    labelVersion = new QLabel(Text(10008, "Vostrel版本V11.4.5.6"), tsUpdatePrepare);
    labelVersion->setAlignment(Qt::AlignCenter);
    labelWhatsNew = new QLabel(tsUpdatePrepare);
    labelWhatsNew->setWordWrap(true);
    labelWhatsNew->setTextFormat(Qt::PlainText);
    btnUpdate = new QPushButton(Text(10003, "立即升级"), tsUpdatePrepare);
    ButtonStyle::SetButtonColor(btnUpdate, 1);
    prepare->addWidget(labelTitle);
    prepare->addWidget(labelVersion);
    prepare->addWidget(labelWhatsNew, 1);
    prepare->addWidget(btnUpdate, 0, Qt::AlignCenter);

    tsUpdating = new QWidget(PageControl1);
    auto* updating = new QVBoxLayout(tsUpdating);
    lblUpdateNotice = new QLabel(Text(10013, "火速升级中, 请稍等..."), tsUpdating);
    VirtualImageProcess = new QProgressBar(tsUpdating);
    VirtualImageProcess->setRange(0, 100);
    updating->addWidget(lblUpdateNotice);
    updating->addWidget(VirtualImageProcess);
    updating->addStretch();

    tsUpdateDone = new QWidget(PageControl1);
    auto* done = new QVBoxLayout(tsUpdateDone);
    labelUpdateDoneWords = new QLabel(Text(10006, "当前版本已是最新版本"), tsUpdateDone);
    labelUpdateDoneVersion = new QLabel(Text(10005, "Vostrel版本V11.4.5.6"), tsUpdateDone);
    btnStart = new QPushButton(Text(10002, "立即体验"), tsUpdateDone);
    ButtonStyle::SetButtonColor(btnStart, 1);
    done->addWidget(labelUpdateDoneWords);
    done->addWidget(labelUpdateDoneVersion);
    done->addWidget(btnStart, 0, Qt::AlignCenter);

    tsUpdateFailed = new QWidget(PageControl1);
    auto* failed = new QVBoxLayout(tsUpdateFailed);
    lanelUpdateError = new QLabel(Text(10009, "下载升级文件失败"), tsUpdateFailed);
    auto* failedButtons = new QHBoxLayout;
    btnConfirm = new QPushButton(Text(10000, "确定"), tsUpdateFailed);
    ButtonStyle::SetButtonColor(btnConfirm, 3);
    btnRetry = new QPushButton(Text(10001, "重试"), tsUpdateFailed);
    failedButtons->addWidget(btnConfirm);
    failedButtons->addWidget(btnRetry);
    failed->addWidget(lanelUpdateError);
    failed->addLayout(failedButtons);
    for (QWidget* page : {tsUpdatePrepare, tsUpdating, tsUpdateDone, tsUpdateFailed})
        PageControl1->addWidget(page);

    connect(btnUpdate, &QPushButton::clicked, this, &TUpdateForm::btnUpdateClick);
    connect(btnRetry, &QPushButton::clicked, this, &TUpdateForm::btnUpdateClick);
    connect(btnClose, &QPushButton::clicked, this, &TUpdateForm::btnCloseClick);
    connect(btnConfirm, &QPushButton::clicked, this, &TUpdateForm::btnCloseClick);
    connect(btnStart, &QPushButton::clicked, this, &TUpdateForm::btnStartClick);

    m_after = ParseAfterUpdateArgument(firstArgument, GetExeVersion());
    isRollback = m_after.rollback;
    updateSucceeded = m_after.succeeded;
    PageControl1->setCurrentWidget(!m_after.present  ? tsUpdatePrepare
                                   : updateSucceeded ? tsUpdateDone
                                                     : tsUpdateFailed);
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
    kind = OfferKind(m_description->version, GetExeVersion());
    if (kind == 0) {
        if (!ParseVersion(m_description->version)) LOG_WARN(VPOS, "offered version does not read; no update");
        return false;
    }
    isRollback = kind == 2;
    return true;
}

void TUpdateForm::ChangeToUpdatePreparePage() {
    PageControl1->setCurrentWidget(tsUpdatePrepare);
    if (m_description) {
        labelWhatsNew->setText(QString::fromStdString(
            GetWhatsNewText(m_description->whatsNew, AppLanguage::GetInstance()->GetLanguage())));
        labelVersion->setText(Text(10017, "Vostrel版本") + QString::fromStdString(m_description->version));
    }
    labelTitle->setText(isRollback ? Text(10011, "Vostrel版本回退") : Text(10004, "发现Vostrel最新版本"));
    btnUpdate->setText(isRollback ? Text(10012, "立即回退") : Text(10003, "立即升级"));
}

void TUpdateForm::btnUpdateClick() {
    progressShown = true;
    ChangeToUpdatingPage();
}

void TUpdateForm::ChangeToUpdatingPage() {
    PageControl1->setCurrentWidget(tsUpdating);
    lblUpdateNotice->setText(isRollback ? Text(10014, "火速回退中, 请稍等...")
                                        : Text(10013, "火速升级中, 请稍等..."));
    btnClose->hide();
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

bool TUpdateForm::Fail(const std::string& reason) {
    m_failure = reason;
    LOG_ERROR("ChangeToUpdatingPage", "update refused: " + reason);
    ChangeToUpdateFailedPage();
    return false;
}

bool TUpdateForm::DoUpdate() {
    if (!m_description) return Fail("no description");
    m_tempDir = std::make_unique<QTemporaryDir>();  // private: mode 0700
    if (!m_tempDir->isValid()) return Fail("no temporary folder");
    const std::string server = AppConfig::GetServerConfig()->GetFirstServerUrl();
    std::string package;
    size_t index = 0;
    for (const UpdateFileEntry& entry : m_description->files) {
        const bool isPackage = index++ == 0;
        if (!isPackage && !FileVersionCheck(entry)) continue;
        if (isPackage) FileVersionCheck(entry);
        const std::string url = StringUtil::ReplaceAll(entry.url, "###", server);
        const std::string local =
            m_tempDir->filePath(isPackage ? "Vostrel.cab" : QString("part%1").arg(index)).toStdString();
        if (!MakeRequest()->DownloadFile(url, local)) return Fail("download failed");
        VirtualImageProcess->setValue(static_cast<int>(index * 100 / m_description->files.size()));
        if (isPackage && !FileUtil::ReadFile(local, package)) return Fail("package unreadable");
    }
    // Only a package signed with the configured key, whose digest is the announced one, is applied.
    const std::string md5 = GetMd5HexOfBytes(package.data(), package.size());
    if (m_description->md5.empty() || md5 != m_description->md5) {
        QFile::remove(m_tempDir->filePath("Vostrel.cab"));
        return Fail("package digest differs");
    }
    if (!VerifyUpdateSignature(PublicKeyPem(), UpdateSignedText(m_description->version, md5, package),
                               m_description->signature)) {
        QFile::remove(m_tempDir->filePath("Vostrel.cab"));
        return Fail("package signature refused");
    }
    if (!ApplyPackage(package)) return false;
    quitAfterClose = false;
    const std::string argument =
        (isRollback ? "rollbacksuccess=" : "updatesuccess=") + m_description->version;
    bool started = false;
    if (Restart())
        started = Restart()(argument);
    else
        started = QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                          {QString::fromStdString(argument)});
    if (!started) LOG_ERROR(VPOS, "the updated program did not start");
    VirtualImageProcess->setValue(100);
    accept();
    return true;
}

bool TUpdateForm::ApplyPackage(const std::string& package) {
    Cab::Entries files;
    std::string error;
    if (!Cab::ReadCabinet(package, files, &error)) return Fail("package is no usable cabinet: " + error);
    const std::string dir = FileUtil::GetProgramDir();
    for (const auto& [name, bytes] : files) {
        const std::string target = FileUtil::JoinPath(dir, name);
        if (!FileUtil::IsPathInside(dir, target)) return Fail("package file outside the program folder");
        FileUtil::EnsureDir(QFileInfo(QString::fromStdString(target)).absolutePath().toStdString());
        if (!FileUtil::AtomicWriteFile(target, bytes)) return Fail("cannot write " + name);
    }
    LOG_INFO(VPOS, "update applied: " + std::to_string(files.size()) + " files");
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
    btnClose->show();
    labelUpdateDoneVersion->setText(Text(10017, "Vostrel版本") + QString::fromStdString(GetExeVersion()));
    labelUpdateDoneWords->setText(isRollback ? Text(10015, "已回退到指定版本")
                                             : Text(10006, "当前版本已是最新版本"));
    PageControl1->setCurrentWidget(tsUpdateDone);
}

void TUpdateForm::ChangeToUpdateFailedPage() {
    ClearNewCabVersion();
    lanelUpdateError->setText(isRollback ? Text(10016, "下载回退文件失败") : Text(10009, "下载升级文件失败"));
    PageControl1->setCurrentWidget(tsUpdateFailed);
    btnClose->show();
}

void TUpdateForm::btnStartClick() {
    quitAfterClose = false;
    accept();
}

void TUpdateForm::btnCloseClick() {
    done(8);
}
