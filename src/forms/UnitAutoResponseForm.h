#pragma once
// The auto-response settings: the welcome message sent when a chat starts (rich text with
// pictures) and up to three automatic replies sent in turn while a visitor waits for an answer.
// Save writes the auto-answer settings, saves the settings files and uploads the personal
// configuration; company-managed settings are only shown. A welcome picture is uploaded to the
// file server; its outcome reaches the open dialog as values (or is logged and dropped).

#include <QPointer>
#include <QString>
#include <functional>
#include <string>

#include "ui/UnitModalFormEx.h"

class QCheckBox;
class QVBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;
class TPopupBottomFrame;
class TPopupTitleFrame;
class TShadowForm;
namespace Quillmead::Component {
class TCRichEdit;
}
namespace Quillmead::Vostrel {
struct AgentFaces;
}

// The outcome of a welcome-picture upload, as values.
struct WelcomePictureResult {
    bool success = false;
    std::string localPath;
    std::string url;
    std::string thumbUrl;
};

// The stored replies (joined by CR LF) split into the three boxes; false for an empty text, which
// leaves the boxes as they are.
bool SplitAutoReplies(const std::string& replies, std::string& first, std::string& second,
                      std::string& third);

class TAutoResponseForm : public TModalFormEx {
    Q_OBJECT
public:
    static constexpr qint64 kMaxPictureBytes = 4194304;

    explicit TAutoResponseForm(QWidget* owner = nullptr);
    ~TAutoResponseForm() override;

    // Has the agent's welcome-picture outcomes delivered to the open dialog on the user-interface
    // thread (the agent may report from any thread).
    static void InstallUploadHook(const Quillmead::Vostrel::AgentFaces& agent);
    // The open dialog, if any.
    static TAutoResponseForm* OpenDialog();

    void UploadPictureDone(const WelcomePictureResult& result);
    void CloseForm();

    TPopupTitleFrame* PopupTitleFrame1 = nullptr;
    QWidget* PanelTip = nullptr;
    QLabel* LabelTip = nullptr;
    QGroupBox* grpWelcome = nullptr;
    QCheckBox* chkAutoWelcome = nullptr;
    QPushButton* btnInsertPicture = nullptr;
    Quillmead::Component::TCRichEdit* redtMemoWelcome = nullptr;
    QGroupBox* grpResponse = nullptr;
    QCheckBox* chkAutoRes = nullptr;
    QSpinBox* AdvSpinEditResTimeout = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* editResponse1 = nullptr;
    QLineEdit* editResponse2 = nullptr;
    QLineEdit* editResponse3 = nullptr;
    QLabel* Label5 = nullptr;
    QSpinBox* AdvSpinEditResCount = nullptr;
    QLabel* lblEnLanguage = nullptr;
    TPopupBottomFrame* PopupBottomFrame1 = nullptr;
    TShadowForm* ShadowForm = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The constructor's steps, in order.
    void BuildTipPanel(QWidget* body, QVBoxLayout* column);
    void BuildWelcomeGroup(QWidget* body, QVBoxLayout* column);
    void BuildResponseGroup(QWidget* body, QVBoxLayout* column);
    void InitLanguage();
    void FormShow();
    void btnOkClick();
    void chkAutoWelcomeClick();
    void chkAutoResClick();
    void btnInsertPictureClick();

    std::string m_keptWelcome;
};
