#include "forms/UnitSendConfirmForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitShadow.h"
#include "ui/Pictures.h"

namespace {

QString ConfirmText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TSendConfirmForm", key, def));
}

}  // namespace

TSendConfirmForm::TSendConfirmForm(QWidget* owner, int mode) : TModalFormEx(owner), ConfirmMode(mode) {
    auto* layout = TPopupTitleFrame::SetUpDialog(this, &PopupTitleFrame1);
    connect(PopupTitleFrame1->ButtonClose, &QAbstractButton::clicked, this, [this] { done(kResultClosed); });

    auto* body = new QWidget(this);
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(24, 8, 24, 6);
    columns->setSpacing(14);
    IconImage = new QLabel(body);
    IconImage->setObjectName("IconImage");
    IconImage->setFixedSize(32, 32);
    IconImage->setPixmap(Pictures::Pixmap("warning", QSize(32, 32), this));
    columns->addWidget(IconImage, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(6);
    lblNotice = new QLabel(body);
    lblNotice->setObjectName("lblNotice");
    lblNotice->setWordWrap(true);
    lblNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNotice->setMinimumWidth(241);
    text->addWidget(lblNotice, 1);
    chkTips = new QCheckBox(body);
    chkTips->setObjectName("chkTips");
    chkTips->setFocusPolicy(Qt::NoFocus);
    chkTips->installEventFilter(this);
    text->addWidget(chkTips);
    columns->addLayout(text, 1);
    // The focus rests on the body, so that no visible control shows a focus frame.
    RadioButton1 = new QRadioButton(body);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton1->hide();
    body->setObjectName("body");
    body->setFocusPolicy(Qt::StrongFocus);
    m_body = body;
    layout->addWidget(body, 1);

    PopupBottomFrame1 = new TPopupBottomFrame(this);
    PopupBottomFrame1->setFixedHeight(60);
    connect(PopupBottomFrame1->ButtonConfirm, &QPushButton::clicked, this, [this] {
        PopupBottomFrame1ButtonConfirmClick();
        done(kResultYes);
    });
    connect(PopupBottomFrame1->ButtonCancel, &QPushButton::clicked, this, [this] { done(kResultNo); });
    layout->addWidget(PopupBottomFrame1);

    Shadow = new TShadowForm(this);
    Shadow->BindOwner(1);
    InitLanguage();
    const bool english = AppLanguage::GetInstance()->GetLanguage() == "en";
    setFixedSize(english ? 370 + 60 : 370, english ? 230 : 230 - 25);
    UpdateControlsFont(this);
}

TSendConfirmForm::~TSendConfirmForm() = default;

void TSendConfirmForm::InitLanguage() {
    const bool send = ConfirmMode == 0;
    PopupTitleFrame1->LabelTitle->setText(ConfirmText(10000, "Vostrel通知"));
    PopupBottomFrame1->ButtonCancel->setText(ConfirmText(10002, "取消"));
    PopupBottomFrame1->ButtonConfirm->setText(send ? ConfirmText(10001, "发送") : ConfirmText(10006, "关闭"));
    lblNotice->setText(
        send ? ConfirmText(10003,
                           "发送消息后， 此通对话的营销助理将自动关闭， 对话结束前无法再次开启， "
                           "请确认是否继续发送？")
             : ConfirmText(10004, "关闭营销助理后，此通对话的营销助理无法再次开启，请确认是否关闭？"));
    chkTips->setText(ConfirmText(10005, "以后不再提醒"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{PopupTitleFrame1->LabelTitle, PopupBottomFrame1->ButtonCancel,
                                         PopupBottomFrame1->ButtonConfirm, lblNotice, chkTips}) {
        if (auto* l = qobject_cast<QLabel*>(w)) w->setToolTip(l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) w->setToolTip(b->text());
    }
    setWindowTitle(PopupTitleFrame1->LabelTitle->text());
}

void TSendConfirmForm::showEvent(QShowEvent* event) {
    TModalFormEx::showEvent(event);
    m_body->setFocus();
}

bool TSendConfirmForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chkTips) {
        // Any button reverses the tick at once; the release and double click do nothing more.
        if (event->type() == QEvent::MouseButtonPress) {
            m_body->setFocus();
            chkTips->setChecked(!chkTips->isChecked());
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)
            return true;
    }
    return TModalFormEx::eventFilter(watched, event);
}

void TSendConfirmForm::PopupBottomFrame1ButtonConfirmClick() {
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    if (!general) return;
    general->IsCloseAssistantWithOutConfirm = chkTips->isChecked();
    AppConfig::SaveAllConfig();
}
