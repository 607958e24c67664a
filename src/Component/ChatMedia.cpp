#include "Component/ChatMedia.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "Common/language/AppLanguage.h"
#include "Component/Media/FileDownLoadManage.h"
#include "Component/Media/ImageFormat.h"
#include "Component/Media/PictureDownLoadManage.h"
#include "Component/Media/RichFace.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {

std::string ChatFileRefusal(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    if (!info.isFile()) return "the file does not exist";
    if (!CFileDownLoadManage::IsAllowedExtension(FileNameExtension(path)))
        return "not a file kind that is opened";
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) return "the file cannot be read";
    const QByteArray head = file.read(4);
    // A program or a script under a document's name is never started.
    if (head.startsWith("\x7F"
                        "ELF") ||
        head.startsWith("#!") || head.startsWith("MZ"))
        return "the file is a program";
    return "";
}

bool ConfirmOpenChatFile(const std::string& path) {
    const std::string question =
        AppLanguage::GetInstance()->GetText("OpenChatFile", "10000", "是否打开来自会话的文件") + ":\r\n" +
        QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    return ShowCustomMessageBox(question,
                                AppLanguage::GetInstance()->GetText("String", "10044", "Vostrel通知"),
                                BoxKind::Confirm) == TCustomMessageBox::ResultSecond;
}

bool OpenChatFile(const std::string& path, QWidget*) {
    const std::string refusal = ChatFileRefusal(path);
    if (!refusal.empty()) {
        LOG_WARN("OpenChatFile", "abnormal return: " + refusal + ": " + path);
        return false;
    }
    if (!ConfirmOpenChatFile(path)) return false;
    return OpenOnDesktop(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath()));
}

void ShutdownChatMedia() {
    CPictureDownLoadManage::ShutdownInstance();
    CFileDownLoadManage::ShutdownInstance();
    TRichFace::Shutdown();
}

}  // namespace Quillmead::Vostrel
