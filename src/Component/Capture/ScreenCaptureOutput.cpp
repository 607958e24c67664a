// Sending and saving the capture.

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageWriter>
#include <QUuid>
#include <stdexcept>

#include "Common/FileUtil.h"
#include "Common/language/AppLanguage.h"
#include "Component/Capture/ScreenCaptureForm.h"
#include "Component/Capture/ScreenCaptureFrame.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {

namespace {

// Writes the selected region out as a JPEG, either under Files/Capture with a clipboard copy or at
// a path picked in a dialog. Both routes call CommitText before CropInner, so what it adds to the
// picture is in the crop, and both report a failed write through the same message box. Sending
// closes the window whether or not the write worked; saving closes it only after a successful
// write.
void ShowWriteError(const std::string& reason) {
    ShowCustomMessageBox(
        AppLanguage::GetInstance()->FindText(50313, "无法创建截屏文件!") + "\r\n原因：" + reason,
        AppLanguage::GetInstance()->FindText(50384, "Vostrel通知"), 64);
}

}  // namespace

void TScreenCaptureForm::SendClick() {
    try {
        Capture();
    } catch (const std::exception& e) {
        LogFailure("SendClick", e);
    }
}

void TScreenCaptureForm::ActionOkExecute() {
    if (InnerRect().isEmpty()) return;  // the action is off without a region
    try {
        Capture();
    } catch (const std::exception& e) {
        LOG_INFO("[error]ActionOkExecute", e.what());
    }
    // Capture closes the window itself unless it throws, so this close ends the capture after an
    // exception, such as a folder that cannot be made.
    close();
}

void TScreenCaptureForm::ActionCancelExecute() {
    close();
}

void TScreenCaptureForm::Capture() {
    CommitText();
    ScreenCapture::stopkeyhook();
    const QImage picture = CropInner();
    const QString folder = QString::fromStdString(FileUtil::ProgramPath("Files/Capture"));
    if (!QDir().mkpath(folder))
        throw std::runtime_error("the capture folder cannot be made: " + folder.toStdString());
    // Id128 gives 32 hex digits without braces or hyphens, and a new UUID for each capture keeps
    // it from overwriting an earlier file.
    const QString name = QUuid::createUuid().toString(QUuid::Id128).toUpper() + QStringLiteral(".JPEG");
    capturePath = (folder + "/" + name).toStdString();
    QImageWriter writer(QString::fromStdString(capturePath), "JPEG");
    QClipboard* clipboard = QGuiApplication::clipboard();
    std::string failure;
    // The first failing test gives the reason and ends the chain: a null picture never reaches the
    // writer, and the clipboard is tested only after the file is written.
    if (picture.isNull())
        failure = "nothing is selected";
    else if (!writer.write(picture))
        failure = writer.errorString().toStdString();
    else if (!clipboard)
        failure = "no clipboard";
    if (failure.empty()) {
        clipboard->setImage(picture);
    } else {
        // The caller inserts what capturePath names: a file that was not written names nothing.
        LOG_ERROR("TScreenCaptureForm::Capture:", failure);
        capturePath.clear();
        ShowWriteError(failure);
    }
    close();
}

void TScreenCaptureForm::SaveAsClick() {
    toolType = ToolSaveAs;
    m_panel->hide();
    CommitText();
    ScreenCapture::stopkeyhook();
    QFileDialog dialog(
        this,
        QString::fromStdString(AppLanguage::GetInstance()->GetText("TScreenCaptureForm", 10011, "保存截图")),
        DialogStartFolder(), QStringLiteral("JPEG Image File (*.jpeg)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        screenBitmap = CropInner();
        const std::string path =
            CaptureGeometry::SaveAsFileName(dialog.selectedFiles().first().toStdString());
        QImageWriter writer(QString::fromStdString(path), "JPEG");
        if (writer.write(screenBitmap)) {
            close();
            return;
        }
        // The window stays with the selection and its drawings.
        LOG_ERROR("TScreenCaptureForm::SaveAsClick", writer.errorString().toStdString());
        ShowWriteError(writer.errorString().toStdString());
    }
    // Reached after a cancel or a failed write. The tool set on entry is taken back, and -1 is no
    // TCaptureTool value, so no tool is named as the checked one.
    activateWindow();
    toolType = ToolNone;
    CheckToolButton(-1);
}

}  // namespace Quillmead::Vostrel
