#include "forms/UnitIntelligentSetFrame.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "Common/language/AppLanguage.h"
#include "Controls/UnitInputEditEx.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentRecords.h"
#include "agent/AgentSettings.h"
#include "forms/OptionsPageLook.h"
#include "runtime/Loger.h"
#include "runtime/MsgId.h"
#include "session/Operator.h"
#include "session/RightIndex.h"
#include "ui/Pictures.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CurrentAgentFaces;

namespace {

QString AiPageText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TIntelligentSetFrame", key, def));
}

constexpr std::size_t kFnRecap = 60;       // "149_9"
constexpr std::size_t kFnCorrection = 61;  // "149_8"

bool AgentRight(std::size_t index) {
    const AgentFaces agent = CurrentAgentFaces();
    return agent && agent.lookup->GetLoginOperator() && agent.lookup->GetLoginOperator()->rights.Has(index);
}
bool AgentAdminWith(std::size_t function) {
    const AgentFaces agent = CurrentAgentFaces();
    return agent && agent.settings->IsAdministrator() && agent.settings->IsFunctionOn(function);
}

QLabel* HelpIcon(QWidget* parent, const QString& tip) {
    auto* icon = new QLabel(parent);
    icon->setPixmap(Pictures::Pixmap(QStringLiteral("question"), QSize(16, 16), parent));
    icon->setFixedSize(18, 18);
    icon->setToolTip(tip);
    return icon;
}

// The check box's caption is a label of its own: a click on it toggles the box.
class ToggleLabel : public QLabel {
public:
    ToggleLabel(const QString& text, QWidget* parent, QCheckBox* box) : QLabel(text, parent), m_box(box) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override { m_box->toggle(); }

private:
    QCheckBox* m_box;
};

}  // namespace

bool TIntelligentSetFrame::RecapAllowed() {
    return AgentAdminWith(kFnRecap) || AgentRight(Quillmead::Vostrel::kRightRecap);
}

bool TIntelligentSetFrame::CorrectionAllowed() {
    return AgentAdminWith(kFnCorrection) || AgentRight(Quillmead::Vostrel::kRightTextCorrect);
}

TIntelligentSetFrame::TIntelligentSetFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("TIntelligentSetFrame"));
    FillPageWhite(this);
    const bool english = AppLanguage::GetInstance()->GetLanguage() == "en";

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(24, 16, 24, 16);
    rows->setSpacing(8);

    auto checkRow = [&](QWidget*& panel, QCheckBox*& box, QLabel*& icon, const QString& text) {
        panel = new QWidget(this);
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        box = new QCheckBox(panel);
        row->addWidget(box);
        row->addWidget(new ToggleLabel(text, panel, box));
        icon = HelpIcon(panel, text);
        row->addWidget(icon);
        row->addStretch();
        rows->addWidget(panel);
    };
    checkRow(PanelPreviously, CheckBoxPreviously, VirtualImagePreviously, AiPageText(10000, "对话前情回顾"));

    PanelSecond = new QWidget(this);
    auto* second = new QVBoxLayout(PanelSecond);
    second->setContentsMargins(24, 0, 0, 0);
    auto* up = new QHBoxLayout;
    LabelStart = new QLabel(AiPageText(10001, "当客服发送最后一条消息"), PanelSecond);
    InputEditExSec = new TInputEditEx(PanelSecond);
    InputEditExSec->setObjectName(QStringLiteral("InputEditExSec"));
    InputEditExSec->SetEditType(2);
    InputEditExSec->setFixedSize(90, 36);  // room for both 14-px arrows
    LabelEnd = new QLabel(AiPageText(10002, "秒时，AI助手将进行对话前情回顾总结"), PanelSecond);
    // The sentence wraps where the sheet is narrower than it (the longer packs).
    LabelEnd->setWordWrap(true);
    up->addWidget(LabelStart);
    up->addWidget(InputEditExSec);
    if (!english) up->addWidget(LabelEnd, 1);  // all the room the row has, before it wraps
    up->addStretch();
    second->addLayout(up);
    // In English the sentence after the field takes its own line.
    if (english) second->addWidget(LabelEnd);
    rows->addWidget(PanelSecond);

    checkRow(PanelCorrect, CheckBoxCorrect, VirtualImageCorrect, AiPageText(10003, "文字纠错"));
    rows->addStretch();

    VirtualImagePreviously->setObjectName(QStringLiteral("VirtualImagePreviously"));
    VirtualImageCorrect->setObjectName(QStringLiteral("VirtualImageCorrect"));
    VirtualImagePreviously->installEventFilter(this);
    VirtualImageCorrect->installEventFilter(this);
    CMsgCenter::GetInstance()->RegMsg(MSG_ON_PERSONAL_CONFIG_MSG, this);
}

void TIntelligentSetFrame::SetEffectTip(std::function<void(int, QPoint)> show, std::function<void()> hide) {
    m_showTip = std::move(show);
    m_hideTip = std::move(hide);
    // With a card the icons say nothing themselves.
    if (m_showTip) {
        VirtualImagePreviously->setToolTip(QString());
        VirtualImageCorrect->setToolTip(QString());
    }
}

bool TIntelligentSetFrame::eventFilter(QObject* watched, QEvent* event) {
    auto* icon = qobject_cast<QLabel*>(watched);
    if (icon && (icon == VirtualImagePreviously || icon == VirtualImageCorrect)) {
        if (event->type() == QEvent::Enter && m_showTip)
            m_showTip(icon == VirtualImagePreviously ? 0 : 1,
                      icon->mapToGlobal(QPoint(icon->width(), icon->height() / 2)));
        else if (event->type() == QEvent::Leave && m_hideTip)
            m_hideTip();
    }
    return QWidget::eventFilter(watched, event);
}

TIntelligentSetFrame::~TIntelligentSetFrame() {
    CMsgCenter::GetInstance()->UnRegMsg(MSG_ON_PERSONAL_CONFIG_MSG, this);
}

void TIntelligentSetFrame::InitShowState() {
    const bool recap = RecapAllowed();
    PanelPreviously->setVisible(recap);
    PanelSecond->setVisible(recap);
    PanelCorrect->setVisible(CorrectionAllowed());
    const Quillmead::Vostrel::PersonalAIConfigInfo current =
        CurrentAgentFaces() ? CurrentAgentFaces().settings->PersonalAISettings()
                            : Quillmead::Vostrel::PersonalAIConfigInfo{};
    CheckBoxPreviously->setChecked(current.reviewEnabled);
    InputEditExSec->SetText(QString::number(current.reviewTime));
    CheckBoxCorrect->setChecked(current.textCorrectionEnabled);
}

void TIntelligentSetFrame::SaveConfig() {
    if (!CurrentAgentFaces()) return;
    Quillmead::Vostrel::PersonalAIConfigInfo& pending =
        CurrentAgentFaces().settings->PersonalAISettingsEdit();
    pending.reviewEnabled = CheckBoxPreviously->isChecked();
    // Anything but a whole number is stored as 0.
    bool ok = false;
    const int seconds = InputEditExSec->GetText().trimmed().toInt(&ok);
    pending.reviewTime = ok && seconds >= 0 ? seconds : 0;
    pending.textCorrectionEnabled = CheckBoxCorrect->isChecked();
}

void TIntelligentSetFrame::Notify(const std::shared_ptr<CData>& data) {
    if (data && data->GetMsgId() == MSG_ON_PERSONAL_CONFIG_MSG) InitShowState();
}
