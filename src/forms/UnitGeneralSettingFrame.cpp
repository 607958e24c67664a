#include "forms/UnitGeneralSettingFrame.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "Common/config/AppConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentModel.h"
#include "agent/AgentOperatorCalls.h"
#include "agent/AgentSettings.h"
#include "agent/AgentUpdates.h"
#include "forms/OptionsPageLook.h"
#include "model/WaitForEvalue.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/FunctionControl.h"
#include "session/OperatorRights.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

using Quillmead::Vostrel::CurrentAgentFaces;

namespace {

QString GeneralText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TGeneralSettingFrame", key, def));
}

constexpr std::size_t kFnMonitorOthers = 42;  // "101_1"

const QColor kChosen = Palette::AccentStrong;
const QColor kHover = Palette::OptionPictureHover;
const QColor kRest = Palette::OptionPictureRest;

QCheckBox* CheckRow(QWidget* page, QVBoxLayout* rows, QWidget*& panel, const QString& text) {
    panel = new QWidget(page);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto* box = new QCheckBox(text, panel);
    box->setToolTip(text);
    row->addWidget(box);
    row->addStretch();
    panel->setMinimumHeight(30);
    rows->addWidget(panel);
    return box;
}

}  // namespace

TViewChoiceImage::TViewChoiceImage(QWidget* parent, const QString& picture, int firstIndex)
    : QWidget(parent), m_picture(picture), m_first(firstIndex), m_index(firstIndex) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(112, 70);
}

void TViewChoiceImage::SetImageIndex(int index) {
    if (index < m_first || index > m_first + 2 || index == m_index) return;
    m_index = index;
    update();
}

void TViewChoiceImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int look = m_index - m_first;  // 0 rest, 1 under the mouse, 2 chosen
    const QColor ink = look == 2 ? kChosen : look == 1 ? kHover : kRest;
    painter.fillRect(rect(), look == 2 ? Palette::ViewChosenBackground : QColor(Qt::white));
    painter.drawPixmap(0, 0, Pictures::Pixmap(m_picture, size(), this, ink));
    if (look == 2) {
        QPen pen(kChosen, 2);
        painter.setPen(pen);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
}

void TViewChoiceImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void TViewChoiceImage::enterEvent(QEnterEvent*) {
    emit entered();
}

void TViewChoiceImage::leaveEvent(QEvent*) {
    emit left();
}

TGeneralSettingFrame::TGeneralSettingFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("TGeneralSettingFrame"));
    setFocusPolicy(Qt::ClickFocus);
    FillPageWhite(this);

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(24, 16, 24, 16);
    rows->setSpacing(6);

    BuildViewChoice(rows);
    CheckBox_AutoMonitor =
        CheckRow(this, rows, Panel_AutoMonitor, GeneralText(10010, "自动监控其他客服对话"));
    QWidget* panel = nullptr;
    CheckBoxEvalueTipForClose = CheckRow(this, rows, panel, GeneralText(10000, "关闭等待评估提醒"));
    CheckNoSpeak =
        CheckRow(this, rows, panel, GeneralText(10005, "将访客未发消息的对话自动评估为\"一言不发\""));
    CheckBox_AutoSearch =
        CheckRow(this, rows, advpnl5, GeneralText(10009, "自动搜索访客问题并展示到知识推荐中"));
    advpnl5->hide();  // the search switch is kept but not offered
    rows->addStretch();

    // The monitoring row is decided once: administrators or holders of the monitoring right,
    // in a company with the function.
    const bool mayMonitor =
        CurrentAgentFaces() &&
        (CurrentAgentFaces().settings->IsAdministrator() ||
         (CurrentAgentFaces().identity->LoginOperator &&
          CurrentAgentFaces().identity->LoginOperator->rights.Has(Quillmead::Vostrel::kRightMonitor)));
    m_monitorRowShown = mayMonitor && CurrentAgentFaces().settings->IsFunctionOn(kFnMonitorOthers);
    Panel_AutoMonitor->setVisible(m_monitorRowShown);

    WireViewChoice();
}

// The two views of the chat window, each a caption above its picture.
void TGeneralSettingFrame::BuildViewChoice(QVBoxLayout* rows) {
    Label3 = new QLabel(GeneralText(10014, "在线对话界面视图："), this);
    rows->addWidget(Label3);
    auto* views = new QHBoxLayout;
    views->setSpacing(24);
    auto addView = [&](QLabel*& caption, TViewChoiceImage*& image, const QString& text,
                       const QString& picture, int first) {
        auto* column = new QVBoxLayout;
        caption = new QLabel(text, this);
        image = new TViewChoiceImage(this, picture, first);
        image->setToolTip(text);
        column->addWidget(caption);
        column->addWidget(image);
        views->addLayout(column);
    };
    addView(Label2, VirtualImage1, GeneralText(10015, "视图一"), QStringLiteral("view-side-by-side"), 0);
    addView(Label4, VirtualImage2, GeneralText(10016, "视图二"), QStringLiteral("view-stacked"), 3);
    views->addStretch();
    rows->addLayout(views);
    rows->addSpacing(10);
}

void TGeneralSettingFrame::WireViewChoice() {
    connect(VirtualImage1, &TViewChoiceImage::clicked, this, [this] { VirtualImage1Click(); });
    connect(VirtualImage2, &TViewChoiceImage::clicked, this, [this] { VirtualImage2Click(); });
    connect(VirtualImage1, &TViewChoiceImage::entered, this, [this] {
        if (VirtualImage1->ImageIndex() == 0) VirtualImage1->SetImageIndex(1);
    });
    connect(VirtualImage1, &TViewChoiceImage::left, this, [this] {
        if (VirtualImage1->ImageIndex() == 1) VirtualImage1->SetImageIndex(0);
    });
    connect(VirtualImage2, &TViewChoiceImage::entered, this, [this] {
        if (VirtualImage2->ImageIndex() == 3) VirtualImage2->SetImageIndex(4);
    });
    connect(VirtualImage2, &TViewChoiceImage::left, this, [this] {
        if (VirtualImage2->ImageIndex() == 4) VirtualImage2->SetImageIndex(3);
    });
    connect(CheckBox_AutoSearch, &QCheckBox::toggled, this, [this] { CheckBox_AutoSearchClick(); });
}

TGeneralSettingFrame::~TGeneralSettingFrame() = default;

void TGeneralSettingFrame::InitShowState() {
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    EvalueConfig* evalue = AppConfig::GetEvalueConfig();
    CheckBoxEvalueTipForClose->setChecked(evalue->GetIsCloseEvalueWnd());
    CheckNoSpeak->setChecked(evalue->IsAutoevalue);
    CheckBox_AutoSearch->setChecked(general->IsAutoSearchKnowledge);
    if (m_monitorRowShown) CheckBox_AutoMonitor->setChecked(general->IsAutoMonitorOtherOp);
    m_chosenViewMode = general->ViewMode;
    VirtualImage1->SetImageIndex(m_chosenViewMode == 0 ? 2 : 0);
    VirtualImage2->SetImageIndex(m_chosenViewMode != 0 ? 5 : 3);
}

void TGeneralSettingFrame::SaveConfig() {
    LOG_TRACE("TGeneralSettingFrame::SaveConfig", "in");
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    EvalueConfig* evalue = AppConfig::GetEvalueConfig();
    ::Listener* listener = CurrentAgentFaces() ? &CurrentAgentFaces().model->Listener : nullptr;

    const bool closeTip = CheckBoxEvalueTipForClose->isChecked();
    if (closeTip != evalue->IsCloseEvalueWnd) {
        evalue->IsCloseEvalueWnd = closeTip;
        if (listener)
            dispatch_main([listener, closeTip] { listener->OnMsg178(closeTip); },
                          "TGeneralSettingFrame::SaveConfig 178");
        if (closeTip && CurrentAgentFaces() && CurrentAgentFaces().model->WaitForEvalueList)
            CurrentAgentFaces().model->WaitForEvalueList->ClearAll();
    }
    evalue->IsAutoevalue = CheckNoSpeak->isChecked();
    general->IsAutoSearchKnowledge = CheckBox_AutoSearch->isChecked();
    if (m_monitorRowShown) {
        general->IsAutoMonitorOtherOp = CheckBox_AutoMonitor->isChecked();
        if (general->IsAutoMonitorOtherOp && CurrentAgentFaces()) {
            // Every listed operator with a set type; the agent skips those already monitored.
            std::vector<std::string> ids;
            for (const auto& [id, op] : CurrentAgentFaces().model->OperatorMap)
                if (op && op->type != 0 && op->type != -1) ids.push_back(op->id.empty() ? id : op->id);
            for (const std::string& id : ids) CurrentAgentFaces().updates->MonitorOperatorById(id);
        }
    }
    if (general->ViewMode != m_chosenViewMode && listener) {
        const int mode = m_chosenViewMode;
        dispatch_main([listener, mode] { listener->OnChangeViewMode(mode); },
                      "TGeneralSettingFrame::SaveConfig 140");
    }
    if (listener)
        dispatch_main([listener] { listener->OnWaitForEvalueChange(); },
                      "TGeneralSettingFrame::SaveConfig 148");
}

void TGeneralSettingFrame::VirtualImage1Click() {
    if (VirtualImage1->ImageIndex() != 0 && VirtualImage1->ImageIndex() != 1) return;
    VirtualImage1->SetImageIndex(2);
    VirtualImage2->SetImageIndex(3);
    m_chosenViewMode = 0;
}

void TGeneralSettingFrame::VirtualImage2Click() {
    if (VirtualImage2->ImageIndex() != 3 && VirtualImage2->ImageIndex() != 4) return;
    VirtualImage2->SetImageIndex(5);
    VirtualImage1->SetImageIndex(0);
    m_chosenViewMode = 1;
}

void TGeneralSettingFrame::CheckBox_AutoSearchClick() {
    if (CurrentAgentFaces() && CurrentAgentFaces().checks->CanAutoSearch())
        CurrentAgentFaces().operators->SendAutoSearchCmd(CheckBox_AutoSearch->isChecked());
}
