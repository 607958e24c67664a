#include "forms/MainForm/MainFormAttachments.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>

#include "Common/language/AppLanguage.h"
#include "Component/ChatMedia.h"
#include "forms/MainForm/MainFormAttachmentsTestAccess.h"
#include "forms/MainForm/MainFormNoticeRules.h"
#include "runtime/Loger.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {

namespace {

std::function<bool(const QUrl&)>& OpenHook() {
    static std::function<bool(const QUrl&)> hook;
    return hook;
}

void ShowCannotOpen() {
    AppLanguage* lang = AppLanguage::GetInstance();
    ShowCustomMessageBox(lang->GetText("String", 10147, "无法打开指定的文件!"),
                         lang->GetText("String", 10044, "Vostrel通知"), 3);
}

}  // namespace

void MainFormAttachmentsTestAccess::SetOpenHook(std::function<bool(const QUrl&)> hook) {
    OpenHook() = std::move(hook);
}

bool OpenAttachmentFile(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        LOG_WARN("TMainForm::OpenAttachmentFile", "abnormal return: the file does not exist");
        return false;
    }
    QFile::setPermissions(path, QFile::permissions(path) & ~(QFile::WriteOwner | QFile::WriteUser |
                                                             QFile::WriteGroup | QFile::WriteOther));
    // Only the kinds the download manager fetches, and none the desktop would run.
    const std::string refusal = ChatFileRefusal(path.toStdString());
    if (!refusal.empty() || IsExecutableAttachment(path)) {
        LOG_WARN(
            "TMainForm::OpenAttachmentFile",
            "abnormal return: not opened: " + (refusal.empty() ? std::string("runs as a program") : refusal));
        ShowCannotOpen();
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    const bool opened = OpenHook() ? OpenHook()(url) : QDesktopServices::openUrl(url);
    if (!opened) {
        LOG_WARN("TMainForm::OpenAttachmentFile", "abnormal return: the desktop could not open the file");
        ShowCannotOpen();
    }
    return opened;
}

}  // namespace Quillmead::Vostrel
