/*
 * Shows and edits the evaluation of the visitor's chat now selected: subjects, summary, value
 * grade and remark, with an optional AI fill. Nothing keeps a visitor pointer here; methods ask
 * CurVisitor() again and cope with null. Notify() loads the draft through RefreshFromVisitor(),
 * edits flow back through SaveEvaCache() into a cache kept by chat, and submitting sends a record
 * to TCRMManager. m_bAllowCacheSave is the gate between both directions: it is down while code
 * fills the fields, so the signals this raises neither save a half-loaded draft nor pass for the
 * operator's edits. The visitor's aiSubjectText and aiSummaryText hold what the AI wrote, and
 * comparing them with the fields tells whether a person has changed it since.
 */
#include "Frame/Evaluation/UnitRTChatEvaluateFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "AI/UnitAiAutoInput.h"
#include "CRM/CRMManager.h"
#include "Common/config/AppConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ChipFlow.h"
#include "Controls/ControlFonts.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Controls/UnitSelectEx.h"
#include "Controls/UnitZCustomListBoxSas.h"
#include "Frame/Evaluation/EvaluationLook.h"
#include "Frame/Evaluation/SubjectChooser.h"
#include "agent/AgentAssistantCalls.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "model/ChatDetail.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "ui/ButtonStyle.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CurrentAgentFaces;
using Quillmead::Vostrel::EvaCacheDataInfo;
using Quillmead::Vostrel::Visitor;

namespace {

constexpr const char* kRtSection = "TRTChatEvaluateFrame";
// The counters' texts "0/200" and "0/500" are written out elsewhere in this file, so they have to
// change together with these two limits.
constexpr int kRemarkLimit = 200;
constexpr int kSummaryLimit = 500;

QString RtText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(kRtSection, key, def));
}

// A palette colour as the select box takes it.
TColor RgbOf(const QColor& c) {
    return RgbColor(c.red(), c.green(), c.blue());
}

// Characters as the service counts them: a CR LF pair is one.
int ServiceLength(const QString& text) {
    // "a\r\nb" has size 4 and one pair, so it counts as 3. Text taken from a memo already has
    // single line feeds, and then nothing is subtracted.
    return static_cast<int>(text.size()) - static_cast<int>(text.count("\r\n"));
}

QPlainTextEdit* Memo(QWidget* parent, const char* name) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setStyleSheet(EvaluationLook::MemoStyle(true));
    memo->setTabChangesFocus(true);  // a single field: Tab moves on
    return memo;
}

}  // namespace

// Every widget has to exist before the closing steps: SetLanguageTexts() and RefreshFromVisitor()
// use members from all the Build steps without testing them for null.
TRTChatEvaluateFrame::TRTChatEvaluateFrame(QWidget* owner) : QWidget(owner) {
    setObjectName("TRTChatEvaluateFrame");
    for (int id : {static_cast<int>(MSG_ID_106), static_cast<int>(MSG_AI_AUTO_INPUT_RESULT_PARAM),
                   static_cast<int>(MSG_ON_AI_INPUT_SWITCH)})
        CMsgCenter::GetInstance()->RegMsg(id, this);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // The fields scroll when the pane is shorter than they are; the buttons stay below them.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the scroll area, which is why the horizontal bar can stay
    // off; only the height scrolls.
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* fields = new QWidget(ScrollBox1);
    fields->setObjectName("ScrollBoxFields");
    fields->setAutoFillBackground(true);
    fields->setPalette(pal);
    ScrollBox1->setWidget(fields);
    outer->addWidget(ScrollBox1, 1);
    auto* layout = new QVBoxLayout(fields);
    layout->setContentsMargins(20, 16, 20, 0);
    layout->setSpacing(8);
    // The order counts: BuildSubjectRow() makes BtnClearSummary, which the summary panel inside
    // BuildRemarkPanel() lays out, and ConnectButtons() needs the widgets of all the steps before
    // it.
    BuildTitleRow(fields, layout);
    BuildSubjectRow(fields, layout, pal);
    BuildRemarkPanel(fields, layout);
    outer->addWidget(BuildButtonBar());
    ConnectButtons();
    // The visitor's state can change without any field here changing, so the reset button is
    // judged again every second.
    TimerRetsetBtnSta = new QTimer(this);
    TimerRetsetBtnSta->setInterval(1000);
    connect(TimerRetsetBtnSta, &QTimer::timeout, this, [this] { UpdateResetButton(); });
    TimerRetsetBtnSta->start();

    SetLanguageTexts();
    label_ModifyTip->hide();
    Chooser->awcTips->hide();
    Chooser->hide();
    UpdateControlsFont(this);
    RefreshFromVisitor(true);
    // Comes after all widgets are built, since it shows or hides the summary panel and the AI
    // button by what the agent may use, then sets the button's state.
    UpdateAiVisibility();
    m_bAllowCacheSave = true;
}

void TRTChatEvaluateFrame::BuildTitleRow(QWidget* fields, QVBoxLayout* layout) {
    // The fields are made in the box they are laid out in: moved there later, each would be
    // styled a second time.
    auto* titleRow = new QHBoxLayout;
    htmlbl = new QLabel(fields);
    htmlbl->setObjectName("htmlbl");
    htmlbl->setTextFormat(Qt::RichText);
    titleRow->addWidget(htmlbl);
    labelAddTips = new QLabel(fields);
    labelAddTips->setObjectName("labelAddTips");
    label_ModifyTip = new QLabel(fields);
    label_ModifyTip->setObjectName("label_ModifyTip");
    // A QLabel has no clicked signal, so eventFilter() gives both captions their click and hover
    // colour. OnLayoutWords() shows one at a time: the first without chosen subjects, the second
    // with them.
    for (QLabel* l : {labelAddTips, label_ModifyTip}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("color:%1;").arg(Palette::Css(Palette::AccentStrong)));
        l->installEventFilter(this);
        titleRow->addWidget(l);
    }
    titleRow->addStretch(1);
    layout->addLayout(titleRow);
}

void TRTChatEvaluateFrame::BuildSubjectRow(QWidget* fields, QVBoxLayout* layout, const QPalette& pal) {
    Chooser = new TSubjectChooser(TSubjectChooser::Variant::RealTime, fields);
    Chooser->setObjectName("Chooser");
    auto* subjectRow = new QHBoxLayout;
    subjectRow->setSpacing(6);
    subjectRow->addWidget(Chooser, 1);
    BtnClearSubject = new QPushButton(fields);
    BtnClearSubject->setObjectName("BtnClearSubject");
    // The pane is its parent only for now: BuildSummaryPanel() puts it into the summary's title
    // row, and the layout then moves it to that panel.
    BtnClearSummary = new QPushButton(this);
    BtnClearSummary->setObjectName("BtnClearSummary");
    for (QPushButton* b : {BtnClearSubject, BtnClearSummary}) {
        b->setFlat(true);
        b->setFixedSize(24, 24);
        b->setIcon(Pictures::Icon("delete"));
        b->setToolTip(QString::fromStdString(AppLanguage::GetInstance()->GetText("String", 10218, "弃用")));
        // Both stay hidden until the pointer enters the AI's subjects or summary, see
        // eventFilter().
        b->hide();
    }
    subjectRow->addWidget(BtnClearSubject, 0, Qt::AlignTop);
    layout->addLayout(subjectRow);
    // The chooser's tree floats over the pane; only its word cloud stays in the flow.
    Chooser->panel_Tips->setParent(this);
    Chooser->panel_Tips->setAutoFillBackground(true);
    Chooser->panel_Tips->setPalette(pal);
    // The selector goes by object name so that the border is drawn on the panel alone and not on
    // each widget inside it.
    Chooser->panel_Tips->setStyleSheet(
        QStringLiteral("QWidget#panel_Tips{border:1px solid %1;}").arg(Palette::Css(Palette::LinePale)));
    Chooser->panel_Tips->resize(300, 320);
    Chooser->panel_Tips->hide();
    // The filter lets the floating panel be dragged.
    Chooser->panel_Tips->installEventFilter(this);
    // Maximum lets the chooser take no more height than its size hint, so the fields below follow
    // closely.
    Chooser->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    Chooser->OnLayoutWords = [this] { OnLayoutWords(); };
    // A change by hand in a running chat calls off the automatic AI fill for the subjects, given
    // as 1; OnMemoChanged() passes 2 for the summary, the same numbers as kind in
    // OnAiAutoInputResult(). With the gate down the ticks come from a load or from the AI itself,
    // and nothing is called off.
    Chooser->OnChosenChanged = [this] {
        UpdateResetButton();
        Visitor* v = CurVisitor();
        if (AiAutoInputBtn1->isVisible() && v && v->state == Quillmead::Vostrel::VisitorState::Chatting &&
            m_bAllowCacheSave && CurrentAgentFaces())
            CurrentAgentFaces().assistant->ActionCancleAutoTriAIInput(v, 1);
    };
}

// Needs panelRemark and BtnClearSummary to exist already: the first is its parent, the second goes
// into its title row.
void TRTChatEvaluateFrame::BuildSummaryPanel() {
    AdvPanelSumary = new QWidget(panelRemark);
    AdvPanelSumary->setObjectName("AdvPanelSumary");
    auto* summary = new QVBoxLayout(AdvPanelSumary);
    summary->setContentsMargins(0, 0, 0, 0);
    summary->setSpacing(4);
    HTMLabelSummary = new QLabel(AdvPanelSumary);
    HTMLabelSummary->setObjectName("HTMLabelSummary");
    HTMLabelSummary->setTextFormat(Qt::RichText);
    auto* summaryTitle = new QHBoxLayout;
    summaryTitle->addWidget(HTMLabelSummary, 1);
    summaryTitle->addWidget(BtnClearSummary);
    summary->addLayout(summaryTitle);
    MemoSummary = Memo(AdvPanelSumary, "MemoSummary");
    MemoSummary->setFixedHeight(80);
    summary->addWidget(MemoSummary);
    LabelSummaryDisCount = new QLabel("0/500", AdvPanelSumary);
    LabelSummaryDisCount->setObjectName("LabelSummaryDisCount");
    LabelSummaryDisCount->setAlignment(Qt::AlignRight);
    summary->addWidget(LabelSummaryDisCount);
}

void TRTChatEvaluateFrame::BuildRemarkPanel(QWidget* fields, QVBoxLayout* layout) {
    panelRemark = new QWidget(fields);
    panelRemark->setObjectName("panelRemark");
    auto* remark = new QVBoxLayout(panelRemark);
    remark->setContentsMargins(0, 0, 0, 0);
    remark->setSpacing(6);
    // Only after panelRemark has been made, which is the parent of the summary panel.
    BuildSummaryPanel();
    remark->addWidget(AdvPanelSumary);
    labelValue = new QLabel(panelRemark);
    labelValue->setObjectName("labelValue");
    remark->addWidget(labelValue);
    cbChatValue = new TSelectEx(panelRemark);
    cbChatValue->setObjectName("cbChatValue");
    cbChatValue->SetShowArrow(true);
    // The position of a grade is the value that is stored and sent, 0 to 3, so the order must not
    // change. Position 0 counts as not filled in for the reset button.
    for (const QString& grade :
         {RtText(10016, "待定"), RtText(10017, "无价值"), RtText(10018, "有价值"), RtText(10019, "很有价值")})
        cbChatValue->AddItem(grade);
    cbChatValue->SetEmptyText(RtText(10025, "请选择"));
    cbChatValue->SetBackColor(RgbOf(Palette::BackgroundPale));
    cbChatValue->SetShowCheckMark(false);
    cbChatValue->Button->DropDownList->SetHighlightColor(RgbOf(Palette::AccentStrong));
    cbChatValue->setFixedHeight(EvaluationLook::kGradeBoxHeight);
    cbChatValue->OnSelectChange = [this](QObject*) {
        SaveEvaCache(false);
        UpdateResetButton();
    };
    remark->addWidget(cbChatValue);
    labelRemark = new QLabel(panelRemark);
    labelRemark->setObjectName("labelRemark");
    remark->addWidget(labelRemark);
    advm_Dialogue = Memo(panelRemark, "advm_Dialogue");
    advm_Dialogue->setFixedHeight(80);
    remark->addWidget(advm_Dialogue);
    lblDiaplayCount = new QLabel("0/200", panelRemark);
    lblDiaplayCount->setObjectName("lblDiaplayCount");
    lblDiaplayCount->setAlignment(Qt::AlignRight);
    remark->addWidget(lblDiaplayCount);
    layout->addWidget(panelRemark);
    // Takes up spare height, so the fields stay together at the top of a tall pane.
    layout->addStretch(1);
    // The last accepted text is handed over by reference: OnMemoChanged() updates it, or puts it
    // back into the memo when a change is refused.
    connect(advm_Dialogue, &QPlainTextEdit::textChanged, this,
            [this] { OnMemoChanged(advm_Dialogue, kRemarkLimit, lblDiaplayCount, m_LastRemark); });
    connect(MemoSummary, &QPlainTextEdit::textChanged, this,
            [this] { OnMemoChanged(MemoSummary, kSummaryLimit, LabelSummaryDisCount, m_LastSummary); });
}

QWidget* TRTChatEvaluateFrame::BuildButtonBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName("AdvPanelBtnControl");
    bar->setFixedHeight(56);
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(20, 0, 20, 0);
    buttons->setSpacing(10);
    AiAutoInputBtn1 = new TAiAutoInputBtn(bar);
    AiAutoInputBtn1->setObjectName("AiAutoInputBtn1");
    // Freezes the size the button gave itself, so the layout can't stretch or squeeze it.
    AiAutoInputBtn1->setFixedSize(AiAutoInputBtn1->size());
    BtnReset = new QPushButton(bar);
    BtnReset->setObjectName("BtnReset");
    BtnReset->setFixedSize(90, 32);
    button_Submit = new QPushButton(bar);
    button_Submit->setObjectName("button_Submit");
    button_Submit->setFixedSize(90, 32);
    ButtonStyle::SetButtonColor(button_Submit, 1);
    ButtonStyle::SetButtonColor(BtnReset, 3);
    buttons->addWidget(AiAutoInputBtn1);
    buttons->addStretch(1);
    buttons->addWidget(BtnReset);
    buttons->addWidget(button_Submit);
    return bar;
}

void TRTChatEvaluateFrame::ConnectButtons() {
    connect(button_Submit, &QPushButton::clicked, this, [this] { button_SubmitClick(); });
    // Discards the chosen subjects together with the AI's record of them, then saves, so the draft
    // doesn't bring them back at the next refresh.
    connect(BtnClearSubject, &QPushButton::clicked, this, [this] {
        Visitor* v = CurVisitor();
        Chooser->ClearChosen();
        if (v) {
            v->aiSubjectText.clear();
            v->autoInputCache.subjects.clear();
        }
        BtnClearSubject->hide();
        SaveEvaCache(false);
    });
    // No save is called for here: clearing the memo raises textChanged, and OnMemoChanged() saves
    // the empty summary. That save also drops the AI's summary text, since an empty memo no longer
    // matches it.
    connect(BtnClearSummary, &QPushButton::clicked, this, [this] {
        Visitor* v = CurVisitor();
        MemoSummary->clear();
        LabelSummaryDisCount->setText("0/500");
        if (v) {
            v->aiSummaryText.clear();
            v->autoInputCache.summaries.clear();
        }
        BtnClearSummary->hide();
    });
    // The discard buttons offer themselves while the pointer is over the AI's subjects or summary.
    Chooser->awcTips->installEventFilter(this);
    AdvPanelSumary->installEventFilter(this);
    connect(BtnReset, &QPushButton::clicked, this, [this] { button_ResetClick(); });
    connect(AiAutoInputBtn1, &TAiAutoInputBtn::clicked, this, [this] {
        Visitor* v = CurVisitor();
        // Asks only for fields that may be overwritten: 1 for the subjects, 2 for the summary, 3
        // for both. With 0 no request goes out.
        const int fields = GetAutoFillableFields();
        if (AiAutoInputBtn1->IsActive() && v && CurrentAgentFaces() && fields != 0)
            CurrentAgentFaces().assistant->ActionAIAutoInput(v->id, v->msgId, fields, 0, "", "");
    });
}

TRTChatEvaluateFrame::~TRTChatEvaluateFrame() {
    // The message centre was given this pane in the constructor; left registered, it could still
    // notify an object that is gone.
    CMsgCenter::GetInstance()->UnRegAll(this);
}

void TRTChatEvaluateFrame::SetLanguageTexts() {
    htmlbl->setText(EvaluationLook::RequiredCaption(RtText(10000, "业务主题：")));
    HTMLabelSummary->setText(EvaluationLook::RequiredCaption(RtText(10020, "对话概要：")));
    Chooser->lblExpand->setText(RtText(10001, "所有业务主题"));
    const struct {
        QWidget* w;
        int key;
        const char* def;
    } texts[] = {
        {button_Submit, 10003, "提交"},    {labelAddTips, 10004, "选择主题"},
        {labelRemark, 10005, "备注："},    {BtnReset, 10006, "重置"},
        {labelValue, 10007, "对话价值："}, {label_ModifyTip, 10008, "修改主题"},
    };
    // QWidget has no setText(), so the cast finds out whether the entry is a button or a label.
    // The tooltip repeats the caption in full for when it is cut off.
    for (const auto& t : texts) {
        const QString text = RtText(t.key, t.def);
        if (auto* b = qobject_cast<QPushButton*>(t.w)) b->setText(text);
        if (auto* l = qobject_cast<QLabel*>(t.w)) l->setText(text);
        t.w->setToolTip(text);
    }
}

// Null without a logged-on agent interface or without a selected visitor. The selection can change
// between two events, so the result is used within one call and not stored.
Visitor* TRTChatEvaluateFrame::CurVisitor() const {
    return CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetCurVisitor() : nullptr;
}

// True for a running chat and for one that has just ended. A visitor now Browsing with a chat id
// and Chatting as the previous state passes; one Browsing who comes from another state doesn't.
// The three refused states are tested first, so they win whatever IsChatting() says.
bool TRTChatEvaluateFrame::CanEvaluate(const Visitor* v) {
    if (!v) return false;
    if (v->state == Quillmead::Vostrel::VisitorState::JoinPending ||
        v->state == Quillmead::Vostrel::VisitorState::StopMonitorPending ||
        v->state == Quillmead::Vostrel::VisitorState::Monitored)
        return false;
    if (v->IsChatting()) return true;
    return !std::string(v->msgId).empty() &&
           (v->prevState == Quillmead::Vostrel::VisitorState::Chatting ||
            v->prevState == Quillmead::Vostrel::VisitorState::ClosePending) &&
           (v->state == Quillmead::Vostrel::VisitorState::Ended ||
            v->state == Quillmead::Vostrel::VisitorState::Browsing);
}

// Joins the paths with nothing between them, the form used for comparing with the AI's text: "A/1"
// and "A/2" give "A/1A/2". As it is a plain string comparison, the order of the subjects counts.
// The cache gets another form, with separators, in SaveEvaCache().
QString TRTChatEvaluateFrame::ChosenConcat() const {
    QString out;
    for (const QString& path : Chooser->ChosenSubjects()) out += path;
    return out;
}

void TRTChatEvaluateFrame::UpdateTipsTree(QTreeView* tree, const QString& filter) {
    // Answers only for the chooser's own tree; null or another tree is ignored.
    if (!tree || tree != Chooser->tree_Tips) return;
    Chooser->UpdateTipsTree(filter);
}

// Fills the pane from one of two sources: the cached draft when fromCache is true, otherwise the
// evaluation held by the visitor, which is what a reset goes back to. A visitor that can't be
// evaluated leaves all fields empty and disabled.
void TRTChatEvaluateFrame::RefreshFromVisitor(bool fromCache) {
    // Clearing and filling below raise the same signals as typing does. With the gate up, the
    // first clear() would already overwrite the draft with an empty field.
    m_bAllowCacheSave = false;
    Visitor* v = CurVisitor();
    // Stays at its defaults when there is no visitor.
    EvaCacheDataInfo entry;
    if (v && CurrentAgentFaces()) CurrentAgentFaces().lookup->GetEvaCacheData(v, v->msgId, entry);
    advm_Dialogue->clear();
    MemoSummary->clear();
    m_LastRemark.clear();
    m_LastSummary.clear();
    cbChatValue->SetItemIndex(0);
    Chooser->SearchBoxFrame->edtSearch->clear();
    Chooser->ClearChosen();
    const bool enabled = CanEvaluate(v);
    SetFieldsEnabled(enabled);
    if (enabled) {
        if (fromCache) {
            Chooser->CheckedNodeByText(QString::fromStdString(entry.subjects));
            MemoSummary->setPlainText(QString::fromStdString(entry.summary));
            // A grade out of range is pulled to the nearest one: -1 becomes 0 and 7 becomes 3. The
            // visitor's own grade below is instead ignored when out of range, which leaves 0.
            cbChatValue->SetItemIndex(std::clamp(entry.chatValue, 0, 3));
            advm_Dialogue->setPlainText(QString::fromStdString(entry.dialogue));
        } else {
            const QString remark = QString::fromStdString(v->evaluationDialogue);
            // Text of blanks only counts as none, so the memo stays really empty and the AI may
            // still fill it.
            if (!remark.trimmed().isEmpty()) advm_Dialogue->setPlainText(remark);
            const QString summary = QString::fromStdString(v->evaluationSummary);
            if (!summary.trimmed().isEmpty()) MemoSummary->setPlainText(summary);
            if (v->chatValue >= 0 && v->chatValue <= 3) cbChatValue->SetItemIndex(v->chatValue);
            QString subjects = QString::fromStdString(v->evaluationKind);
            // Without a stored subject the configured default is ticked. When group subjects are
            // off, the company root is cut from its path, so "公司主题/A" becomes "A".
            if (subjects.trimmed().isEmpty()) {
                subjects = QString::fromStdString(AppConfig::GetEvalueConfig()->DefaultEvalueTopic);
                if (CurrentAgentFaces() && !CurrentAgentFaces().checks->IsGroupSubjectsOn()) {
                    const std::string root =
                        AppLanguage::GetInstance()->GetText("TChatTitleManagerForm", "10056", "公司主题");
                    subjects.remove(QString::fromStdString(root) + "/");
                }
            }
            Chooser->CheckedNodeByText(subjects);
        }
    }
    // The gate has to be up again before the next call, as UpdateAiButton() leaves the states of a
    // visible button alone while it is down.
    m_bAllowCacheSave = true;
    UpdateAiButton();
    UpdateResetButton();
}

// Writes the whole pane as the draft of the current chat. With fromAi false the fields are first
// compared with the AI's texts, and a text that no longer matches is forgotten; with true they
// were just filled by the AI and its texts are kept as they are.
void TRTChatEvaluateFrame::SaveEvaCache(bool fromAi) {
    Visitor* v = CurVisitor();
    if (!v || !CurrentAgentFaces() || !m_bAllowCacheSave) return;
    const QString concat = ChosenConcat();
    QString withSeparators;
    // The separator follows each path, the last one too. This is the form RefreshFromVisitor()
    // hands back to the chooser.
    for (const QString& path : Chooser->ChosenSubjects())
        withSeparators += path + TSubjectChooser::kSubjectSeparator;
    if (!fromAi) {
        // Example: the AI chose "A/1" and the operator adds "A/2". The joined "A/1A/2" differs
        // from "A/1", so the AI's record goes, and a later result adds to these ticks instead of
        // replacing them.
        const std::string aiSubject = CurrentAgentFaces().checks->TrimSubjectPath(v->aiSubjectText);
        // The operator changed what the AI chose: the AI's texts no longer stand.
        if (concat.isEmpty() || concat.toStdString() != aiSubject) {
            v->aiSubjectText.clear();
            v->autoInputCache.subjects.clear();
        }
        // Compared to the letter: one changed character makes the summary the operator's own.
        const QString summary = MemoSummary->toPlainText();
        if (summary.isEmpty() || summary.toStdString() != std::string(v->aiSummaryText)) {
            v->aiSummaryText.clear();
            v->autoInputCache.summaries.clear();
        }
    }
    // Filled after the comparison above, so that AI texts dropped there are stored as empty in the
    // draft too.
    EvaCacheDataInfo entry;
    entry.visitorId = v->id;
    entry.chatId = v->msgId;
    entry.subjects = withSeparators.toStdString();
    entry.summary = MemoSummary->toPlainText().toStdString();
    entry.chatValue = cbChatValue->GetSelectedIndex();
    entry.dialogue = advm_Dialogue->toPlainText().toStdString();
    entry.aiSummary = v->aiSummaryText;
    entry.aiSubject = v->aiSubjectText;
    CurrentAgentFaces().chat->SetEvaCacheData(v, v->msgId, entry);
}

// Exactly the limit is accepted: 200 passes for the remark, 201 is refused. A refusal leaves the
// counter alone, so it still fits the text that OnMemoChanged() puts back.
bool TRTChatEvaluateFrame::CheckTextLength(const QString& text, int limit, QLabel* counter) {
    const int length = ServiceLength(text);
    if (length > limit) {
        // Further refusals while the notice is open don't open a second one on top.
        if (!m_lengthBoxOpen) {
            m_lengthBoxOpen = true;
            ShowCustomMessageBox(
                AppLanguage::GetInstance()->GetText("String", 10103, "字数已达到最大限制，请缩减输入."),
                AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知"), 3);
            m_lengthBoxOpen = false;
        }
        return false;
    }
    if (counter) counter->setText(QString("%1/%2").arg(length).arg(limit));
    return true;
}

// Runs for typing and for text set by code alike. An accepted text is remembered, saved and
// counted; one that is too long is undone as a whole, not cut: pasting 250 characters into a
// remark of 10 brings back the 10, with the counter still at 10/200.
void TRTChatEvaluateFrame::OnMemoChanged(QPlainTextEdit* memo, int limit, QLabel* counter, QString& last) {
    // Putting the old text back raises textChanged again, which would otherwise lead into this
    // method a second time.
    if (m_refusing) return;
    const QString text = memo->toPlainText();
    if (!CheckTextLength(text, limit, counter)) {
        // The memo keeps its last accepted text.
        m_refusing = true;
        memo->setPlainText(last);
        memo->moveCursor(QTextCursor::End);
        m_refusing = false;
        return;
    }
    last = text;
    UpdateResetButton();
    // Saving comes before UpdateAiButton(): it may drop the AI's summary text, and the button's
    // state is worked out from that text.
    SaveEvaCache(false);
    if (memo == MemoSummary) {
        UpdateAiButton();
        Visitor* v = CurVisitor();
        // isVisible() also asks that the pane itself is on screen. Like the subjects, a summary
        // edited by hand in a running chat calls off the automatic fill, here with 2.
        if (AiAutoInputBtn1->isVisible() && v && v->state == Quillmead::Vostrel::VisitorState::Chatting &&
            m_bAllowCacheSave && MemoSummary->isEnabled() && CurrentAgentFaces())
            CurrentAgentFaces().assistant->ActionCancleAutoTriAIInput(v, 2);
    }
}

// Stores the fields in the visitor first and then sends them. The visitor's copy is what a reset
// loads and what GetAutoFillableFields() compares with, so both go by the submitted state from
// here on.
void TRTChatEvaluateFrame::button_SubmitClick() {
    Visitor* v = CurVisitor();
    if (!v) return;
    setCursor(Qt::WaitCursor);
    try {
        if (Chooser->awcTips->Count() == 0) {
            ShowCustomMessageBox(RtText(10013, "业务主题不能为空").toStdString(),
                                 AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知"), 3);
            // This early return passes by the unsetCursor() at the end, so the wait cursor has to
            // be taken back here.
            unsetCursor();
            return;
        }
        // An empty summary is filed as "无", but only where the summary panel shows. Setting the
        // text runs OnMemoChanged(), so the draft gets it as well.
        if (MemoSummary->toPlainText().isEmpty() && AdvPanelSumary->isVisible())
            MemoSummary->setPlainText(RtText(10022, "无"));
        const std::string subjects = Chooser->ChosenText().toStdString();
        v->chatValue = cbChatValue->GetSelectedIndex();
        v->evaluationDialogue = advm_Dialogue->toPlainText().toStdString();
        v->evaluationSummary = MemoSummary->toPlainText().toStdString();
        v->evaluationKind = subjects;
        Quillmead::Vostrel::ChatDetail record;
        record.msgid = v->msgId;
        record.subject = subjects;
        record.grade = cbChatValue->GetSelectedIndex();
        record.comment = advm_Dialogue->toPlainText().toStdString();
        record.chatSummary = MemoSummary->toPlainText().toStdString();
        // An IM chat is filed as one (action 6), as the evaluation window does.
        const bool im = Quillmead::Vostrel::IsImChannelType(std::string(v->channelType));
        Quillmead::Vostrel::TCRMManager::GetInstance()->SendUpdateChat(v->cookieId, im, record, v->id);
    } catch (const std::exception& e) {
        LOG_ERROR("TRTChatEvaluateFrame::button_SubmitClick catch error", e.what());
    }
    unsetCursor();
}

void TRTChatEvaluateFrame::button_ResetClick() {
    // Loads the visitor's evaluation with the gate down, so nothing is saved meanwhile; the save
    // that follows replaces the draft, which would otherwise return at the next refresh.
    RefreshFromVisitor(false);
    SaveEvaCache(false);
}

void TRTChatEvaluateFrame::UpdateResetButton() {
    Visitor* v = CurVisitor();
    // The first grade, index 0, doesn't count as filled. A status of 2 in autoInputCache blocks
    // the reset here and the AI button in UpdateAiButton().
    const bool filled = !Chooser->ChosenSubjects().empty() || !MemoSummary->toPlainText().isEmpty() ||
                        !advm_Dialogue->toPlainText().isEmpty() || cbChatValue->GetSelectedIndex() > 0;
    BtnReset->setEnabled(v && CanEvaluate(v) && filled && v->autoInputCache.status != 2);
}

// Returns a mask of the fields the AI may write: 1 subjects, 2 summary. A field qualifies when it
// is empty or still holds what the AI, the default or the stored evaluation put there. No subjects
// and a summary typed by hand give 1; both empty give 3, provided they are enabled.
int TRTChatEvaluateFrame::GetAutoFillableFields() const {
    Visitor* v = CurVisitor();
    if (!v || !CurrentAgentFaces()) return 0;
    int bits = 0;
    const QString c = ChosenConcat();
    const QString p = QString::fromStdString(CurrentAgentFaces().checks->TrimSubjectPath(v->aiSubjectText));
    if (Chooser->isEnabled()) {
        // The last case is a chat the AI hasn't filled: the stored subjects lose their separators,
        // so that they compare with the joined paths.
        if (c == QString::fromStdString(AppConfig::GetEvalueConfig()->DefaultEvalueTopic) ||
            Chooser->awcTips->Count() == 0 || p == c ||
            (std::string(v->aiSubjectText).empty() && !c.isEmpty() &&
             c == QString::fromStdString(v->evaluationKind).remove(TSubjectChooser::kSubjectSeparator)))
            bits |= 1;
    }
    if (MemoSummary->isEnabled()) {
        const QString summary = MemoSummary->toPlainText();
        const QString ai = QString::fromStdString(v->aiSummaryText);
        // When there is an AI summary, the memo must equal it; only without one does the stored
        // summary count as untouched.
        if (summary.isEmpty() ||
            (!ai.isEmpty() ? summary == ai : summary == QString::fromStdString(v->evaluationSummary)))
            bits |= 2;
    }
    return bits;
}

void TRTChatEvaluateFrame::UpdateAiVisibility() {
    // Without an agent both the summary panel and the AI button are hidden.
    const AgentFaces agent = CurrentAgentFaces();
    AdvPanelSumary->setVisible(agent && agent.checks->HasChatSummaryFeature());
    const bool ai = agent && agent.checks->CanUseAiAutoFill();
    AiAutoInputBtn1->setVisible(ai);
    if (!ai && AiStrips) AiStrips->HideAll();
    // Follows the change of visibility, because it reads it.
    UpdateAiButton();
}

void TRTChatEvaluateFrame::UpdateAiButton() {
    Visitor* v = CurVisitor();
    // isVisibleTo() looks at the button's own setting up to this pane, so the answer is right even
    // while the pane is not on screen, as in the constructor.
    if (!AiAutoInputBtn1->isVisibleTo(this) || !v) {
        AiAutoInputBtn1->SetActive(false);
        AiAutoInputBtn1->SetManualFilled(false);
        return;
    }
    if (m_bAllowCacheSave) {
        // Nothing left to fill: every field was filled in by hand, which the button's hint says.
        const bool fillable = GetAutoFillableFields() != 0;
        AiAutoInputBtn1->SetActive(fillable && v->autoInputCache.status != 2);
        AiAutoInputBtn1->SetManualFilled(!fillable);
    }
}

void TRTChatEvaluateFrame::SetFieldsEnabled(bool enable) {
    // The list type is spelled out because the pointers are of different classes. The select box
    // follows separately through its own call.
    for (QWidget* w : std::initializer_list<QWidget*>{Chooser, labelAddTips, label_ModifyTip, advm_Dialogue,
                                                      MemoSummary, button_Submit})
        w->setEnabled(enable);
    cbChatValue->SetSelectEnabled(enable);
    if (!enable) {
        // The tree panel is a child of the pane and no longer of the chooser, so disabling the
        // chooser doesn't reach it; it has to be closed. The remark is already disabled at this
        // point and so doesn't take the focus.
        CloseChooser();
        if (advm_Dialogue->toPlainText().isEmpty()) lblDiaplayCount->setText("0/200");
        if (MemoSummary->toPlainText().isEmpty()) LabelSummaryDisCount->setText("0/500");
        AiAutoInputBtn1->SetActive(false);
    }
    UpdateResetButton();
}

// Called by the chooser when its words are laid out; adapts captions and flow to whether any
// subject is chosen.
void TRTChatEvaluateFrame::OnLayoutWords() {
    const bool words = Chooser->awcTips->Count() > 0;
    labelAddTips->setVisible(!words);
    label_ModifyTip->setVisible(words);
    Chooser->awcTips->setVisible(words);
    // Without words nothing of the chooser stays in the flow (its tree floats).
    Chooser->setVisible(words);
    // Only after the visibility is set, since PlaceChooser() picks its anchor by it.
    if (Chooser->panel_Tips->isVisible()) PlaceChooser();
    UpdateAiButton();
    // This is how a changed choice of subjects reaches the draft. During a load the gate turns it
    // into nothing.
    SaveEvaCache(false);
}

// Puts the floating tree below the chosen words, or below the title when there are none, and keeps
// it inside the pane.
void TRTChatEvaluateFrame::PlaceChooser() {
    QWidget* anchor = Chooser->isVisible() ? static_cast<QWidget*>(Chooser) : htmlbl;
    const QPoint below = anchor->mapTo(this, QPoint(0, anchor->height() + 4));
    QWidget* panel = Chooser->panel_Tips;
    // Inside the pane, below the subject title (the fields may have scrolled).
    const int left = htmlbl->mapTo(this, QPoint(0, 0)).x();
    // 170 is the least panel height of 160 plus 10 below it. In a pane 300 high with the anchor
    // ending at 200, top becomes 130 and the height 300 - 130 - 10 = 160; at 600 high and 100, top
    // stays 100 and the height is capped at 320. The inner max keeps the upper bound from falling
    // below 0, which clamp doesn't allow.
    const int top = std::clamp(below.y(), 0, std::max(0, height() - 170));
    panel->resize(std::min(width() - 40, 360), std::min(320, std::max(160, height() - top - 10)));
    panel->move(left, top);
}

// A second click closes the tree again.
void TRTChatEvaluateFrame::label_ModifyTipClick() {
    if (Chooser->panel_Tips->isVisible()) {
        CloseChooser();
        return;
    }
    // Placed before it is shown, because the pane may have been resized or scrolled since; raised
    // so that it lies above the scroll box.
    PlaceChooser();
    Chooser->panel_Tips->show();
    Chooser->panel_Tips->raise();
    Chooser->SearchBoxFrame->edtSearch->setFocus();
}

void TRTChatEvaluateFrame::CloseChooser() {
    // SetFieldsEnabled() calls this on each refresh without an evaluable chat; a tree that isn't
    // open must not move the focus to the remark.
    if (!Chooser->panel_Tips->isVisible()) return;
    Chooser->panel_Tips->hide();
    if (advm_Dialogue->isEnabled()) {
        advm_Dialogue->setFocus();
        advm_Dialogue->moveCursor(QTextCursor::End);
    }
}

void TRTChatEvaluateFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The floating tree and the strips are in no layout of the pane, so they are placed again by
    // hand.
    if (Chooser->panel_Tips->isVisible()) PlaceChooser();
    if (AiStrips) AiStrips->Place();
}

bool TRTChatEvaluateFrame::CanClearSubject() const {
    Visitor* v = CurVisitor();
    // The count is tested first: without it, no chosen subject and no AI text would compare as
    // equal and offer a discard of nothing.
    if (!v || !CurrentAgentFaces() || Chooser->awcTips->Count() == 0) return false;
    if (!labelAddTips->isEnabled() && !label_ModifyTip->isEnabled()) return false;
    return QString::fromStdString(CurrentAgentFaces().checks->TrimSubjectPath(v->aiSubjectText)) ==
           ChosenConcat();
}

bool TRTChatEvaluateFrame::CanClearSummary() const {
    Visitor* v = CurVisitor();
    if (!v || !MemoSummary->isEnabled()) return false;
    const std::string ai = v->aiSummaryText;
    // Offered only while the summary is still exactly the AI's; an empty AI text would otherwise
    // match an empty memo.
    return !ai.empty() && QString::fromStdString(ai) == MemoSummary->toPlainText();
}

bool TRTChatEvaluateFrame::eventFilter(QObject* watched, QEvent* event) {
    // Events come while the pane is still being built (its fields move into the scroll box).
    if (!Chooser || !AdvPanelSumary || !BtnClearSummary || !AiAutoInputBtn1)
        return QWidget::eventFilter(watched, event);
    if (watched == Chooser->awcTips && event->type() == QEvent::Enter)
        BtnClearSubject->setVisible(CanClearSubject());
    if (watched == AdvPanelSumary && event->type() == QEvent::Enter)
        BtnClearSummary->setVisible(CanClearSummary());
    // This button lies beside the words, so moving onto it already leaves them. Hiding it then
    // would take it away before it could be clicked. The summary's button lies inside its panel
    // and needs no such test.
    if (watched == Chooser->awcTips && event->type() == QEvent::Leave &&
        !BtnClearSubject->rect().contains(BtnClearSubject->mapFromGlobal(QCursor::pos())))
        BtnClearSubject->hide();
    if (watched == AdvPanelSumary && event->type() == QEvent::Leave) BtnClearSummary->hide();
    // Both captions open and close the same tree. The release is consumed here; the hover events
    // below are passed on.
    if ((watched == labelAddTips || watched == label_ModifyTip) &&
        event->type() == QEvent::MouseButtonRelease && static_cast<QWidget*>(watched)->isEnabled()) {
        label_ModifyTipClick();
        return true;
    }
    if ((watched == labelAddTips || watched == label_ModifyTip) && event->type() == QEvent::Enter)
        static_cast<QWidget*>(watched)->setStyleSheet(
            QStringLiteral("color:%1;").arg(Palette::Css(Palette::AccentDeep)));
    if ((watched == labelAddTips || watched == label_ModifyTip) && event->type() == QEvent::Leave)
        static_cast<QWidget*>(watched)->setStyleSheet(
            QStringLiteral("color:%1;").arg(Palette::Css(Palette::AccentStrong)));
    if (watched == Chooser->panel_Tips) {
        // Read only after the type has been tested to be a mouse event. Global positions are used
        // because the panel moves under the pointer: pressed at (500,300) with the panel at
        // (20,100), a pointer at (530,310) puts it at (50,110).
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A drag moves the floating chooser while the button is held; it goes back on release.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            m_dragging = true;
            m_dragStart = mouse->globalPosition().toPoint();
            m_panelAtPress = Chooser->panel_Tips->pos();
        } else if (event->type() == QEvent::MouseMove && m_dragging) {
            Chooser->panel_Tips->move(m_panelAtPress + mouse->globalPosition().toPoint() - m_dragStart);
        } else if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
            m_dragging = false;
            Chooser->panel_Tips->move(m_panelAtPress);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Takes a result for the chat on show into the fields, and one for another visitor into that
// visitor's draft. Kind 1 is subjects, 2 the summary. Both visitor id and chat id must match, so a
// late result for a visitor's earlier chat is dropped.
void TRTChatEvaluateFrame::OnAiAutoInputResult(const std::string& vid, const std::string& chatId, int kind,
                                               int status, int realStatus,
                                               const std::vector<std::string>& results) {
    if (!AiAutoInputBtn1->isVisibleTo(this) || (kind != 1 && kind != 2) || !CurrentAgentFaces()) return;
    // Keeps the ticks and text set below from being saved as the operator's, which would compare
    // them with the AI texts of the previous result.
    m_bAllowCacheSave = false;
    std::string joined;
    for (const std::string& r : results) joined += r;
    Visitor* cur = CurVisitor();
    if (cur && cur->id == vid && std::string(cur->msgId) == chatId) {
        cur->autoInputCache.status = status;
        cur->autoInputCache.chatId = chatId;
        // Made at the first result only; resizeEvent() and UpdateAiVisibility() therefore test it
        // for null.
        if (!AiStrips)
            AiStrips = std::make_unique<TAiAutoInputStrips>(
                this, TAiAutoInputStrips::CancelChatOf([this] { return CurVisitor(); }), button_Submit);
        AiStrips->ShowResult(status);
        // Any other outcome only updates the status and the strip; the fields keep their content.
        if (status == 1 || realStatus == 1) {
            if (kind == 1) {
                // The results add to the ticks; only the earlier results, left as they came,
                // give way.
                const QString earlier =
                    QString::fromStdString(CurrentAgentFaces().checks->TrimSubjectPath(cur->aiSubjectText));
                // Compared before aiSubjectText is replaced below. With "A/1" from the AI still
                // the only tick, a new "A/2" replaces it; had the operator added "B/1", all stay
                // and "A/2" joins them. A path not found in the tree is skipped.
                if (!earlier.isEmpty() && earlier == ChosenConcat()) Chooser->ClearChosen();
                for (const std::string& r : results)
                    if (auto* node = Chooser->FindNodeByPath(
                            Chooser->Model->invisibleRootItem(),
                            QString::fromStdString(CurrentAgentFaces().checks->TrimSubjectPath(r))))
                        node->setCheckState(Qt::Checked);
                cur->autoInputCache.subjects.assign(results.begin(), results.end());
                cur->aiSubjectText = joined;
            } else {
                MemoSummary->setPlainText(QString::fromStdString(joined));
                cur->autoInputCache.summaries.assign(results.begin(), results.end());
                cur->aiSummaryText = joined;
            }
        }
    } else if (Visitor* other = CurrentAgentFaces().lookup->GetVisitorByID(vid);
               other && std::string(other->msgId) == chatId) {
        if (status == 1 || realStatus == 1) {
            // The draft is read first and only the delivered part replaced, so that visitor's
            // remark, grade and other field survive.
            EvaCacheDataInfo entry;
            CurrentAgentFaces().lookup->GetEvaCacheData(other, chatId, entry);
            entry.visitorId = vid;
            entry.chatId = chatId;
            if (kind == 1) {
                other->aiSubjectText = joined;
                entry.subjects = joined;
                entry.aiSubject = joined;
            } else {
                other->aiSummaryText = joined;
                entry.summary = joined;
                entry.aiSummary = joined;
            }
            CurrentAgentFaces().chat->SetEvaCacheData(other, chatId, entry);
        }
        other->autoInputCache.status = status;
        other->autoInputCache.chatId = chatId;
    }
    // Nothing has been saved for the chat on show yet; Notify() does so next with the gate up.
    m_bAllowCacheSave = true;
}

void TRTChatEvaluateFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    switch (data->GetMsgId()) {
        case MSG_ID_106:
            // Reloads from the draft, so edits not yet submitted come back.
            RefreshFromVisitor(true);
            break;
        case MSG_AI_AUTO_INPUT_RESULT_PARAM: {
            auto p = std::dynamic_pointer_cast<CAiAutoInputResultParam>(data);
            if (!p) {
                LOG_ERROR("TRTChatEvaluateFrame::Notify" + std::to_string(__LINE__), "  ptr ptrData == NULL");
                return;
            }
            OnAiAutoInputResult(p->m_strVisitorId, p->m_strReqChatId, p->m_nKind, p->m_nStatus,
                                p->m_nRealStatus, p->m_lstResult);
            Visitor* v = CurVisitor();
            // Saved as coming from the AI, which keeps its texts as the mark of untouched fields.
            // A result for another visitor was already stored in its own draft.
            if (v && v->id == p->m_strVisitorId && (p->m_nStatus == 1 || p->m_nRealStatus == 1))
                SaveEvaCache(true);
            // The updates during the fill came while the gate was down, so the buttons are worked
            // out again here.
            UpdateAiButton();
            UpdateResetButton();
            break;
        }
        case MSG_ON_AI_INPUT_SWITCH:
            // Only the type of the message is tested, its value isn't read: UpdateAiVisibility()
            // asks the agent's checks for the present setting.
            if (!std::dynamic_pointer_cast<CNormalBoolData>(data)) {
                LOG_ERROR("TRTChatEvaluateFrame::Notify" + std::to_string(__LINE__), "  ptr ptrData == NULL");
                return;
            }
            UpdateAiVisibility();
            break;
        default:
            break;
    }
}
