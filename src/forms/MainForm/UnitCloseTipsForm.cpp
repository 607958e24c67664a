#include "forms/MainForm/UnitCloseTipsForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Common/config/AppConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/TAutoAnswerConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitShadow.h"
#include "agent/AgentSends.h"

namespace {

QString CloseTipsText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TCloseTipsForm", key, def));
}

}  // namespace

TCloseTipsForm::TCloseTipsForm(QWidget* owner, Quillmead::Vostrel::AgentSends* agent, bool hasTray)
    : TModalFormEx(owner), m_agent(agent) {
    auto* layout = TPopupTitleFrame::SetUpDialog(this, &PopupTitleFrame1);
    const bool english = AppLanguage::GetInstance()->GetLanguage() == "en";
    resize(english ? 420 : 360, 210);
    PopupTitleFrame1->LabelTitle->setText(CloseTipsText(10000, "关闭提示"));
    PopupTitleFrame1->LabelTitle->setToolTip(PopupTitleFrame1->LabelTitle->text());
    setWindowTitle(PopupTitleFrame1->LabelTitle->text());
    connect(PopupTitleFrame1->ButtonClose, &QAbstractButton::clicked, this, [this] { reject(); });
    auto* body = new QWidget(this);
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(24, 8, 24, 8);
    rows->setSpacing(8);
    rbMin = new QRadioButton(hasTray ? CloseTipsText(10001, "最小化到托盘，不退出程序")
                                     : CloseTipsText(10006, "最小化，不退出程序"),
                             body);
    rbMin->setObjectName(QStringLiteral("rbMin"));
    rbExit = new QRadioButton(CloseTipsText(10002, "退出程序"), body);
    rbExit->setObjectName(QStringLiteral("rbExit"));
    chkTips = new QCheckBox(CloseTipsText(10003, "以后不再提醒"), body);
    chkTips->setObjectName(QStringLiteral("chkTips"));
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{rbMin, rbExit, chkTips}) {
        b->setToolTip(b->text());
        rows->addWidget(b);
    }
    rows->addStretch(1);
    layout->addWidget(body, 1);
    PopupBottomFrame1 = new TPopupBottomFrame(this);
    PopupBottomFrame1->setFixedHeight(62);
    PopupBottomFrame1->ButtonConfirm->setText(CloseTipsText(10004, "确认"));
    PopupBottomFrame1->ButtonCancel->setText(CloseTipsText(10005, "取消"));
    connect(PopupBottomFrame1->ButtonConfirm, &QPushButton::clicked, this,
            [this] { PopupBottomFrame1ButtonConfirmClick(); });
    connect(PopupBottomFrame1->ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
    layout->addWidget(PopupBottomFrame1);
    m_shadow = new TShadowForm(this);
    m_shadow->BindOwner(1);
    UpdateControlsFont(this);
}

TCloseTipsForm::~TCloseTipsForm() = default;

void TCloseTipsForm::showEvent(QShowEvent* event) {
    TModalFormEx::showEvent(event);
    FormShow();
}

void TCloseTipsForm::FormShow() {
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    (general->IsEixtMinApp ? rbExit : rbMin)->setChecked(true);
    chkTips->setChecked(general->IsDontTip);
}

void TCloseTipsForm::PopupBottomFrame1ButtonConfirmClick() {
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    const bool exit = rbExit->isChecked();
    const bool dontTip = chkTips->isChecked();
    if (exit != general->IsEixtMinApp || dontTip != general->IsDontTip) {
        general->IsEixtMinApp = exit;
        general->IsDontTip = dontTip;
        AppConfig::SaveAllConfig();
        if (m_agent) {
            TAutoAnswerConfig* answers = AppConfig::GetAutoAnswerConfig();
            m_agent->ActionUploadPersonConfig(
                general->GetConfigFileName(), answers->GetAutoWelcome(), answers->GetWelcome(),
                answers->GetAutoResponse(), answers->GetResponse(),
                std::to_string(answers->GetResponseTimeout()), std::to_string(answers->GetResponseCount()),
                AppConfig::GetEvalueConfig()->IsAutoevalue);
        }
    }
    done(kConfirmed);
}
