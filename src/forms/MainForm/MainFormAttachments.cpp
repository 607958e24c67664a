#include "forms/MainForm/MainFormAttachments.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "Common/language/AppLanguage.h"
#include "Component/ChatMedia.h"
#include "forms/MainForm/MainFormNoticeRules.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {

namespace {

void ShowCannotOpen() {
    AppLanguage* lang = AppLanguage::GetInstance();
    ShowCustomMessageBox(lang->GetText("TMainForm", 10147, "无法打开指定的文件!"),
                         lang->GetText("String", 10044, "Vostrel通知"), 3);
}

}  // namespace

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
    // The operator says whether it opens; a no is no failure. One question at a time: a file
    // that arrives meanwhile is not asked about (a click on its link asks again).
    static bool asking = false;
    if (asking) {
        LOG_INFO("TMainForm::OpenAttachmentFile", "not asked: another file's question is open");
        return false;
    }
    struct Asking {
        Asking() { asking = true; }
        ~Asking() { asking = false; }
    };
    bool yes = false;
    {
        Asking question;
        yes = ConfirmOpenChatFile(path.toStdString());
    }
    if (!yes) {
        LOG_INFO("TMainForm::OpenAttachmentFile", "the operator did not open the file");
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    const bool opened = OpenOnDesktop(url);
    if (!opened) {
        LOG_WARN("TMainForm::OpenAttachmentFile", "abnormal return: the desktop could not open the file");
        ShowCannotOpen();
    }
    return opened;
}

}  // namespace Quillmead::Vostrel
