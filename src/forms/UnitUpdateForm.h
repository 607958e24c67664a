#pragma once
// The update window: it offers a newer version that the service's update description names,
// or an older one the description marks as a rollback, streams the package into a private
// temporary folder within its size bound (digests taken on the way), refuses it unless it is
// signed with the configured key and its MD5 matches, installs it into the program folder all
// or nothing (platform/cab/PackageInstall.h) and restarts the program with "updatesuccess=" /
// "rollbacksuccess=" and the version; after the restart it shows whether the running version is
// the one installed. A check that fails leaves the program on its current version, and the
// failed page names the check.

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/cab/UpdateDescription.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTemporaryDir;
class QVBoxLayout;

class TUpdateForm : public QDialog {
    Q_OBJECT
public:
    // Why the last update did not happen.
    enum class Failure { None, NoDescription, NoKey, Download, TooLarge, Digest, Signature, Contents, Apply };

    explicit TUpdateForm(const std::string& firstArgument = "", QWidget* owner = nullptr);
    ~TUpdateForm() override;

    bool IsStartAfterUpdate() const { return m_after.present; }
    // Fetches the description; true when it offers another version (kind 1 newer, 2 older).
    bool CheckNewVersion(int& kind);
    bool IsQuitAfterClose() const { return quitAfterClose; }
    bool IsRollback() const { return isRollback; }

    void btnUpdateClick();
    void ChangeToUpdatePreparePage();
    void ChangeToUpdatingPage();
    void ChangeToUpdateDonePage();
    void ChangeToUpdateFailedPage();
    void btnStartClick();
    void btnCloseClick();
    // Downloads, checks and applies; false (failed page shown) when anything refuses.
    bool DoUpdate();
    // Whether the file entry is new (and noted in [NewCabVersion]).
    bool FileVersionCheck(const Quillmead::Vostrel::UpdateFileEntry& entry);
    void CommitNewCabVersion();
    void ClearNewCabVersion();
    std::string FailureReason() const { return m_failure; }
    Failure LastFailure() const { return m_failureKind; }
    const std::optional<Quillmead::Vostrel::UpdateDescription>& Description() const { return m_description; }

    // How the program is started again after an install, with the argument the new version reads;
    // true when it started. InstallProgramHooks puts the program's in; without one the program
    // is not started again (an Error line says so). User-interface thread.
    using RestartHook = std::function<bool(const std::string& argument)>;
    static void SetRestarter(RestartHook restarter);
    static bool HasRestarter();

    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsUpdatePrepare = nullptr;
    QWidget* tsUpdating = nullptr;
    QWidget* tsUpdateDone = nullptr;
    QWidget* tsUpdateFailed = nullptr;
    QLabel* labelTitle = nullptr;
    QLabel* labelVersion = nullptr;
    QLabel* labelWhatsNew = nullptr;
    QLabel* lblUpdateNotice = nullptr;
    QProgressBar* VirtualImageProcess = nullptr;
    QLabel* labelUpdateDoneWords = nullptr;
    QLabel* labelUpdateDoneVersion = nullptr;
    QLabel* lanelUpdateError = nullptr;
    QPushButton* btnUpdate = nullptr;
    QPushButton* btnRetry = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnConfirm = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnMinimize = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The constructor's steps, in order.
    void BuildTitleBar(QVBoxLayout* layout);
    void BuildPreparePage(bool english);
    void BuildUpdatingPage();
    void BuildDonePage(bool english);
    void BuildFailedPage();
    bool Fail(Failure kind, const std::string& reason);
    bool DownloadPackage(const std::string& url, const std::string& path, std::string& md5,
                         std::string& sha256);
    QString FailureText() const;

    Quillmead::Vostrel::AfterUpdateArgument m_after;
    std::optional<Quillmead::Vostrel::UpdateDescription> m_description;
    std::unique_ptr<QTemporaryDir> m_tempDir;
    std::string m_failure;
    Failure m_failureKind = Failure::None;
    bool progressShown = false;
    bool isRollback = false;
    bool quitAfterClose = true;
    bool updateSucceeded = true;
};
