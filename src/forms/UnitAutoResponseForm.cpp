#include "forms/UnitAutoResponseForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Common/ParamString.h"
#include "Common/config/AppConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Common/config/TAutoAnswerConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/Media/PictureManage.h"
#include "Component/TCRichEdit.h"
#include "Controls/ControlFonts.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitShadow.h"
#include "XvUpCommand/Knowledge/SendFileToFileServer.h"
#include "XvUpCommand/XvUpResponse.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentFaces.h"
#include "agent/AgentSends.h"
#include "agent/AgentSlots.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

// The picture chosen in place of the file dialog when set; the tests set it
// (tests/forms/AutoResponseFormTestAccess.h).
namespace AutoResponseFormState {

std::function<QString()>& Chooser() {
    static std::function<QString()> chooser;
    return chooser;
}

}  // namespace AutoResponseFormState

namespace {

using AutoResponseFormState::Chooser;

constexpr int kWelcomePictureKind = 0;
constexpr int kUploadCommand = 3037;

QPointer<TAutoResponseForm>& OpenSlot() {
    static QPointer<TAutoResponseForm> open;
    return open;
}

std::string AutoText(const char* key, const char* def) {
    return AppLanguage::GetInstance()->GetText("TAutoResponseForm", key, def);
}

QString QAutoText(const char* key, const char* def) {
    return QString::fromStdString(AutoText(key, def));
}

std::string NoticeCaption() {
    return AppLanguage::GetInstance()->GetText("String", "10044", "Vostrel通知");
}

void DeliverUploadResult(const WelcomePictureResult& result) {
    if (TAutoResponseForm* form = TAutoResponseForm::OpenDialog()) {
        form->UploadPictureDone(result);
        return;
    }
    LOG_INFO("TAutoResponseForm::OnUploadPictureMsg",
             "no auto-response dialog is open; the upload result is dropped");
}

}  // namespace

bool SplitAutoReplies(const std::string& replies, std::string& first, std::string& second,
                      std::string& third) {
    if (replies.empty()) return false;
    const std::string crlf = "\r\n";
    const size_t a = replies.find(crlf);
    if (a == std::string::npos) {
        first = replies;
        second.clear();
        third.clear();
        return true;
    }
    first = replies.substr(0, a);
    const std::string rest = replies.substr(a + 2);
    const size_t b = rest.find(crlf);
    if (b == std::string::npos) {
        second = rest;
        third.clear();
    } else {
        second = rest.substr(0, b);
        third = rest.substr(b + 2);
    }
    return true;
}

void TAutoResponseForm::InstallUploadHook(const Quillmead::Vostrel::AgentFaces& agent) {
    if (!agent) return;
    agent.eventSlots->OnWelcomePictureDone = [](std::unique_ptr<Quillmead::Vostrel::XvUpResponse> response) {
        if (!response) return;
        WelcomePictureResult result;
        auto* command = dynamic_cast<SendFileToFileServer*>(response->command.get());
        if (!command || command->GetCmd() != kUploadCommand) {
            LOG_WARN("TAutoResponseForm::OnUploadPictureMsg", "not a file-server upload; dropped");
            return;
        }
        result.success = response->success != 0;
        result.localPath = command->file.localPath;
        result.url = command->file.fileUrl;
        result.thumbUrl = command->file.thumbUrl;
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [result] { DeliverUploadResult(result); }, Qt::QueuedConnection);
    };
}

TAutoResponseForm* TAutoResponseForm::OpenDialog() {
    return OpenSlot().data();
}

TAutoResponseForm::TAutoResponseForm(QWidget* owner) : TModalFormEx(owner) {
    auto* layout = TPopupTitleFrame::SetUpDialog(this, &PopupTitleFrame1);
    resize(552, 526);

    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 8, 20, 8);
    column->setSpacing(10);
    BuildTipPanel(body, column);
    BuildWelcomeGroup(body, column);
    BuildResponseGroup(body, column);
    column->addStretch(1);
    layout->addWidget(body, 1);

    PopupBottomFrame1 = new TPopupBottomFrame(this);
    PopupBottomFrame1->setFixedHeight(62);
    layout->addWidget(PopupBottomFrame1);

    InitLanguage();
    UpdateControlsFont(this);

    connect(chkAutoWelcome, &QCheckBox::toggled, this, [this] { chkAutoWelcomeClick(); });
    connect(chkAutoRes, &QCheckBox::toggled, this, [this] { chkAutoResClick(); });
    connect(btnInsertPicture, &QPushButton::clicked, this, [this] { btnInsertPictureClick(); });
    connect(PopupBottomFrame1->ButtonConfirm, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(PopupBottomFrame1->ButtonCancel, &QPushButton::clicked, this, [this] { CloseForm(); });
    connect(PopupTitleFrame1->ButtonClose, &QAbstractButton::clicked, this, [this] { CloseForm(); });

    ShadowForm = new TShadowForm(this);
    ShadowForm->BindOwner(1);
    OpenSlot() = this;
}

void TAutoResponseForm::BuildTipPanel(QWidget* body, QVBoxLayout* column) {
    PanelTip = new QWidget(body);
    PanelTip->setObjectName("PanelTip");
    PanelTip->setFixedHeight(40);
    auto* tipRow = new QHBoxLayout(PanelTip);
    tipRow->setContentsMargins(8, 0, 8, 0);
    auto* tipPicture = new QLabel(PanelTip);
    tipPicture->setPixmap(Pictures::Pixmap("warning", QSize(18, 18), this));
    LabelTip = new QLabel(PanelTip);
    LabelTip->setObjectName("LabelTip");
    tipRow->addWidget(tipPicture);
    tipRow->addWidget(LabelTip, 1);
    PanelTip->setStyleSheet("#PanelTip { background: " + Palette::Css(Palette::AutoReplyTipBackground) +
                            "; }");
    PanelTip->hide();
    column->addWidget(PanelTip);
}

void TAutoResponseForm::BuildWelcomeGroup(QWidget* body, QVBoxLayout* column) {
    grpWelcome = new QGroupBox(body);
    grpWelcome->setObjectName("grpWelcome");
    auto* welcome = new QVBoxLayout(grpWelcome);
    auto* welcomeTop = new QHBoxLayout();
    chkAutoWelcome = new QCheckBox(grpWelcome);
    chkAutoWelcome->setObjectName("chkAutoWelcome");
    btnInsertPicture = new QPushButton(grpWelcome);
    btnInsertPicture->setObjectName("btnInsertPicture");
    welcomeTop->addWidget(chkAutoWelcome, 1);
    welcomeTop->addWidget(btnInsertPicture);
    welcome->addLayout(welcomeTop);
    redtMemoWelcome = new Quillmead::Component::TCRichEdit(grpWelcome);
    redtMemoWelcome->setObjectName("redtMemoWelcome");
    redtMemoWelcome->setFixedHeight(100);
    redtMemoWelcome->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Switched off, the box and its scroll bar take the grey of the other switched-off boxes.
    redtMemoWelcome->setProperty("Tag", 3000);
    QPalette welcomeLook = redtMemoWelcome->palette();
    welcomeLook.setColor(QPalette::Disabled, QPalette::Base, Palette::DisabledBack);
    redtMemoWelcome->setPalette(welcomeLook);
    welcome->addWidget(redtMemoWelcome);
    column->addWidget(grpWelcome);
}

void TAutoResponseForm::BuildResponseGroup(QWidget* body, QVBoxLayout* column) {
    grpResponse = new QGroupBox(body);
    grpResponse->setObjectName("grpResponse");
    auto* response = new QVBoxLayout(grpResponse);
    auto* timeoutRow = new QHBoxLayout();
    chkAutoRes = new QCheckBox(grpResponse);
    chkAutoRes->setObjectName("chkAutoRes");
    AdvSpinEditResTimeout = new QSpinBox(grpResponse);
    AdvSpinEditResTimeout->setObjectName("AdvSpinEditResTimeout");
    AdvSpinEditResTimeout->setRange(1, 600);
    AdvSpinEditResTimeout->setEnabled(false);
    Label2 = new QLabel(grpResponse);
    Label2->setObjectName("Label2");
    timeoutRow->addWidget(chkAutoRes);
    timeoutRow->addWidget(AdvSpinEditResTimeout);
    timeoutRow->addWidget(Label2, 1);
    response->addLayout(timeoutRow);
    editResponse1 = new QLineEdit(grpResponse);
    editResponse1->setObjectName("editResponse1");
    editResponse2 = new QLineEdit(grpResponse);
    editResponse2->setObjectName("editResponse2");
    editResponse3 = new QLineEdit(grpResponse);
    editResponse3->setObjectName("editResponse3");
    for (QLineEdit* e : {editResponse1, editResponse2, editResponse3}) {
        e->setEnabled(false);
        response->addWidget(e);
    }
    auto* countRow = new QHBoxLayout();
    Label5 = new QLabel(grpResponse);
    Label5->setObjectName("Label5");
    AdvSpinEditResCount = new QSpinBox(grpResponse);
    AdvSpinEditResCount->setObjectName("AdvSpinEditResCount");
    AdvSpinEditResCount->setRange(1, 600);
    AdvSpinEditResCount->setEnabled(false);
    lblEnLanguage = new QLabel(grpResponse);
    lblEnLanguage->setObjectName("lblEnLanguage");
    countRow->addWidget(Label5);
    countRow->addWidget(AdvSpinEditResCount);
    countRow->addWidget(lblEnLanguage, 1);
    response->addLayout(countRow);
    column->addWidget(grpResponse);
}

TAutoResponseForm::~TAutoResponseForm() {
    if (OpenSlot() == this) OpenSlot() = nullptr;
}

void TAutoResponseForm::InitLanguage() {
    const struct {
        QWidget* control;
        const char* key;
        const char* def;
    } texts[] = {
        {Label2, "10000", "秒后未回复，将自动依次回复以下消息"},
        {Label5, "10002", "一通对话最多回复:"},
        {lblEnLanguage, "10013", "次"},
        {PopupBottomFrame1->ButtonCancel, "10003", "取消"},
        {btnInsertPicture, "10004", "添加图片"},
        {PopupBottomFrame1->ButtonConfirm, "10005", "保存"},
        {chkAutoRes, "10006", "访客发送新消息，客服"},
        {chkAutoWelcome, "10007", "对话开始后自动发送以下消息:"},
        {grpResponse, "10008", "自动回复设置"},
        {grpWelcome, "10009", "欢迎语设置"},
        {PopupTitleFrame1->LabelTitle, "10010", "自动应答设置"},
        {LabelTip, "10014", "由公司统一设置，不能在此修改"},
    };
    for (const auto& t : texts) {
        const QString text = QAutoText(t.key, t.def);
        if (auto* label = qobject_cast<QLabel*>(t.control))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(t.control))
            button->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(t.control))
            group->setTitle(text);
        t.control->setToolTip(text);
    }
    setWindowTitle(PopupTitleFrame1->LabelTitle->text());
}

void TAutoResponseForm::showEvent(QShowEvent* event) {
    FormShow();
    TModalFormEx::showEvent(event);
}

void TAutoResponseForm::FormShow() {
    TAutoAnswerConfig* config = AppConfig::GetAutoAnswerConfig();
    chkAutoWelcome->setChecked(config->GetAutoWelcome());
    Quillmead::Vostrel::TPictureManage::Instance()->ConvertMsgToPic(redtMemoWelcome, config->GetWelcome(),
                                                                    500, 450);
    m_keptWelcome = config->GetWelcome();
    chkAutoRes->setChecked(config->GetAutoResponse());
    AdvSpinEditResTimeout->setValue(config->GetResponseTimeout());
    std::string r1, r2, r3;
    if (SplitAutoReplies(config->GetResponse(), r1, r2, r3)) {
        editResponse1->setText(QString::fromStdString(r1));
        editResponse2->setText(QString::fromStdString(r2));
        editResponse3->setText(QString::fromStdString(r3));
    }
    AdvSpinEditResCount->setValue(config->GetResponseCount());

    // Qt scales the window already: the designed heights at scale 1.
    const bool managed = config->IsCompanyManaged;
    resize(width(), managed ? 590 : 526);
    QWidget* editable[] = {chkAutoWelcome,        chkAutoRes,          btnInsertPicture, redtMemoWelcome,
                           AdvSpinEditResTimeout, AdvSpinEditResCount, Label2,           Label5,
                           lblEnLanguage,         editResponse1,       editResponse2,    editResponse3};
    if (managed) {
        for (QWidget* w : editable) w->setEnabled(false);
        PanelTip->show();
    } else {
        chkAutoWelcome->setEnabled(true);
        chkAutoRes->setEnabled(true);
        for (QWidget* w : {Label2, Label5, lblEnLanguage}) w->setEnabled(true);
        PanelTip->hide();
        btnInsertPicture->setEnabled(config->GetAutoWelcome());
        redtMemoWelcome->setEnabled(config->GetAutoWelcome());
        for (QWidget* w : {static_cast<QWidget*>(AdvSpinEditResTimeout),
                           static_cast<QWidget*>(AdvSpinEditResCount), static_cast<QWidget*>(editResponse1),
                           static_cast<QWidget*>(editResponse2), static_cast<QWidget*>(editResponse3)})
            w->setEnabled(config->GetAutoResponse());
    }
    if (redtMemoWelcome->isEnabled()) redtMemoWelcome->setFocus();
}

void TAutoResponseForm::chkAutoWelcomeClick() {
    if (!chkAutoWelcome->isChecked())
        m_keptWelcome = Quillmead::Vostrel::TPictureManage::Instance()->ConvertPicToMsg(redtMemoWelcome);
    redtMemoWelcome->setEnabled(chkAutoWelcome->isChecked());
    btnInsertPicture->setEnabled(chkAutoWelcome->isChecked());
}

void TAutoResponseForm::chkAutoResClick() {
    const bool on = chkAutoRes->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(AdvSpinEditResTimeout),
                       static_cast<QWidget*>(AdvSpinEditResCount), static_cast<QWidget*>(editResponse1),
                       static_cast<QWidget*>(editResponse2), static_cast<QWidget*>(editResponse3)})
        w->setEnabled(on);
}

void TAutoResponseForm::btnOkClick() {
    TAutoAnswerConfig* config = AppConfig::GetAutoAnswerConfig();
    if (config->IsCompanyManaged) return;
    auto* pictures = Quillmead::Vostrel::TPictureManage::Instance();
    config->SetAutoWelcome(chkAutoWelcome->isChecked());
    config->SetWelcome(redtMemoWelcome->isEnabled() ? pictures->ConvertPicToMsg(redtMemoWelcome)
                                                    : m_keptWelcome);
    config->SetAutoResponse(chkAutoRes->isChecked());
    config->SetResponseTimeout(AdvSpinEditResTimeout->value());
    std::string replies;
    for (QLineEdit* e : {editResponse1, editResponse2, editResponse3}) {
        const std::string text = e->text().toStdString();
        if (text.empty()) continue;
        replies = replies.empty() ? text : replies + "\r\n" + text;
    }
    config->SetResponse(replies);
    config->SetResponseCount(AdvSpinEditResCount->value());
    config->SaveConfig();
    AppConfig::SaveAllConfig();
    const std::string welcome = pictures->ReplacePictureKeys(config->GetWelcome(), false, false);
    if (Quillmead::Vostrel::CurrentAgentFaces())
        Quillmead::Vostrel::CurrentAgentFaces().sends->ActionUploadPersonConfig(
            config->GetConfigFileName(), config->GetAutoWelcome(), welcome, config->GetAutoResponse(),
            config->GetResponse(), std::to_string(config->GetResponseTimeout()),
            std::to_string(config->GetResponseCount()), AppConfig::GetEvalueConfig()->IsAutoevalue);
    CloseForm();
}

void TAutoResponseForm::btnInsertPictureClick() {
    QString path;
    if (Chooser()) {
        path = Chooser()();
    } else {
        path = QFileDialog::getOpenFileName(
            this, QAutoText("10004", "添加图片"), DialogStartFolder(),
            "All (*.png *.gif *.jpg *.jpeg *.bmp *.ico);;Portable Network Graphics (*.png);;GIF Image "
            "(*.gif);;"
            "JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;Icons (*.ico)");
    }
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowCustomMessageBox(file.errorString().toStdString(), NoticeCaption(), 3);
        return;
    }
    const qint64 size = file.size();
    file.close();
    if (size > kMaxPictureBytes) {
        ShowCustomMessageBox(
            Quillmead::Util::ParamString::FillParams(AutoText("10011", "您不能传送超过(0)M的文件。"), "4"),
            NoticeCaption(), 3);
        return;
    }
    if (!Quillmead::Vostrel::CurrentAgentFaces()) {
        LOG_WARN("TAutoResponseForm::btnInsertPictureClick", "no agent; nothing is uploaded");
        return;
    }
    btnInsertPicture->setEnabled(false);
    Quillmead::Vostrel::CurrentAgentFaces().chat->ActionUploadFilesToFileServer(
        path.toStdString(), kWelcomePictureKind, "", "", "", "", "");
}

void TAutoResponseForm::UploadPictureDone(const WelcomePictureResult& result) {
    if (result.success) {
        auto* pictures = Quillmead::Vostrel::TPictureManage::Instance();
        pictures->AddPicture(result.localPath, result.url, result.thumbUrl);
        if (redtMemoWelcome->isEnabled()) pictures->InsertLastPic(redtMemoWelcome, 450, 500);
    } else {
        ShowCustomMessageBox(AutoText("10012", "图片上传失败!"), NoticeCaption(), 3);
    }
    btnInsertPicture->setEnabled(chkAutoWelcome->isChecked() &&
                                 !AppConfig::GetAutoAnswerConfig()->IsCompanyManaged);
}

void TAutoResponseForm::CloseForm() {
    // A dialog marked modal frees itself here.
    CloseModalEx();
}
