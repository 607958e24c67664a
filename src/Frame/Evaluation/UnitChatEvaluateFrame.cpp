/*
 * Builds and runs the form that records the evaluation of one chat: subjects, summary, grade and
 * remark, with strips that report on automatic filling. The form keeps its result in the waiting
 * entry found through m_EvalueChatID. A refresh request starts a timer, whose tick loads that
 * entry into the fields, and edits travel back through SaveToEvaluation. Automatic results enter
 * through OnAiAutoInputResult, which updates fields and entry together. Flags keep these paths
 * apart: m_bAllowSave blocks saving while fields are being loaded, m_bLoading holds off a second
 * load, and m_refusing silences the memo handler while it restores text.
 */
#include "Frame/Evaluation/UnitChatEvaluateFrame.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "AI/UnitAiAutoInput.h"
#include "CRM/CRMManager.h"
#include "CRM/Subject.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/EditDecorators.h"
#include "Controls/ChipFlow.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Controls/UnitSelectEx.h"
#include "Frame/Evaluation/EvaluationLook.h"
#include "Frame/Evaluation/SubjectChooser.h"
#include "agent/AgentAssistantCalls.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentModel.h"
#include "model/WaitForEvalue.h"
#include "runtime/Loger.h"
#include "session/SessionContext.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::CurrentAgentFaces;
using Quillmead::Vostrel::TWaitForEvalue;

namespace {

QString FrameText(const char* section, int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(section, key, def));
}

QString CompanyRootName() {
    return FrameText("TChatTitleManagerForm", 10056, "公司主题");
}

// A line break stored as "\r\n" counts as one character: "a\r\nb" has size 4 and one pair, so 3 is
// returned. The size is in UTF-16 units, so a character outside the basic plane, such as most
// emoji, counts as two.
int CountedLength(const QString& text) {
    return static_cast<int>(text.size()) - static_cast<int>(text.count("\r\n"));
}

// Indexed by key - 10016 when the grades are added, so the order must follow the language keys
// 10016 to 10019; key 10018, for example, falls back to index 2.
const char* const kGradeDefaults[] = {"待定", "无价值", "有价值", "很有价值"};

// A palette colour as the select box takes it (0x00BBGGRR).
TColor ToTColor(const QColor& c) {
    // Red goes in the lowest byte and blue in the third: red 0x12, green 0x34 and blue 0x56 give
    // 0x00563412. Alpha is dropped.
    return static_cast<TColor>(c.red()) | static_cast<TColor>(c.green()) << 8 |
           static_cast<TColor>(c.blue()) << 16;
}

double FrameScale() {
    return AppLanguage::GetInstance() ? AppLanguage::GetInstance()->GetSystemScale() : 1.0;
}

// A memo inside the panel on which its border is painted (normal, hovered, focused), clear of
// the border's four lines.
QPlainTextEdit* FieldMemo(QWidget* border, const char* name) {
    auto* frame = new QVBoxLayout(border);
    // The margin follows the system scale and is cut to whole pixels: 4 at scale 1.0, 6 at 1.5,
    // and 4 again at 1.2 (4.8 truncated).
    const int inset = static_cast<int>(4 * FrameScale());
    frame->setContentsMargins(inset, inset, inset, inset);
    auto* memo = new QPlainTextEdit(border);
    memo->setObjectName(name);
    memo->setFixedHeight(72);
    memo->setTabChangesFocus(true);  // a single field: Tab moves on
    memo->setFrameShape(QFrame::NoFrame);
    memo->setStyleSheet(EvaluationLook::BorderedMemoStyle());
    frame->addWidget(memo);
    return memo;
}

}  // namespace

TChatEvaluateFrame::TChatEvaluateFrame(QWidget* owner) : QWidget(owner) {
    setObjectName("TChatEvaluateFrame");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 8);
    layout->setSpacing(6);
    auto* title = new QLabel(this);
    title->setObjectName("htmlbl");
    title->setTextFormat(Qt::RichText);
    title->setText(EvaluationLook::RequiredCaption(FrameText("TChatEvaluateFrame", 10003, "业务主题：")));
    layout->addWidget(title);
    Chooser = new TSubjectChooser(TSubjectChooser::Variant::Frame, this);
    Chooser->setObjectName("Chooser");
    Chooser->tree_Tips->setMinimumHeight(150);
    Chooser->OnLayoutWords = [this] {
        SaveToEvaluation();
        if (m_OnChanged) m_OnChanged();
    };
    layout->addWidget(Chooser, 1);

    layout->addWidget(BuildSummaryPanel());

    BuildValueAndRemark(layout);
    // Connected after both panels are built, since the memos and counter labels used here are
    // created there. Each memo passes its own limit, counter and last accepted text to the shared
    // handler.
    connect(memoRemark, &QPlainTextEdit::textChanged, this,
            [this] { OnMemoChanged(memoRemark, 200, lblDiaplayCount, m_LastRemark); });
    connect(MemoSummary, &QPlainTextEdit::textChanged, this,
            [this] { OnMemoChanged(MemoSummary, 500, LabelSummaryDisCount, m_LastSummary); });

    tmrFlushTreeNode = new QTimer(this);
    // The configured pause is held to 0 to 200 ms: 500 becomes 200 and -1 becomes 0. The timer
    // repeats, so a tick that arrives during a load is simply tried again on the next one; OnFlush
    // stops it once it gets through.
    tmrFlushTreeNode->setInterval(std::clamp(AppConfig::GetGeneralConfig()->SubjectFillPauseMs, 0, 200));
    connect(tmrFlushTreeNode, &QTimer::timeout, this, [this] { OnFlush(); });

    AiStripArea = new QWidget(this);
    AiStripArea->setObjectName("AiStripArea");
    AiStripArea->hide();
    // The filter is active before AiStrips exists, which is why eventFilter, like resizeEvent and
    // moveEvent, tests AiStrips before placing anything.
    AiStripArea->installEventFilter(this);
    layout->addWidget(AiStripArea);
    AiStrips = std::make_unique<TAiAutoInputStrips>(AiStripArea, [this] { CancelAutoInput(); });
    AiStrips->Status()->installEventFilter(this);
    AiStrips->Confirm()->installEventFilter(this);
    // With AiFilled cleared, the next OnFlush hides the strips for this chat instead of bringing
    // the closed status back.
    AiStrips->OnStatusClosed = [this] {
        if (TWaitForEvalue* entry = CurrentEntry()) entry->AiFilled = false;
    };
    AiStrips->OnCancelled = [this] {
        if (TWaitForEvalue* entry = CurrentEntry()) entry->AiFilled = false;
        SetFieldsEnabled(true);
        if (m_OnChanged) m_OnChanged();
    };
}

void TChatEvaluateFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (AiStrips) PlaceStrips();
}

void TChatEvaluateFrame::moveEvent(QMoveEvent* event) {
    // Scrolled in the window's scroll box: the strips keep to the visible part of their area.
    QWidget::moveEvent(event);
    if (AiStrips) PlaceStrips();
}

// Two kinds of event are watched. Geometry changes of the area only move the strips, while showing
// or hiding a strip changes how much room the area needs. ShowToParent and HideToParent are used
// because they arrive even while the area itself is hidden; a plain Show event would not, and the
// area would never open for its first strip. Events are observed, not consumed.
bool TChatEvaluateFrame::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (AiStrips && watched == AiStripArea &&
        (t == QEvent::Resize || t == QEvent::Move || t == QEvent::Show)) {
        PlaceStrips();
    } else if (AiStrips && (watched == AiStrips->Status() || watched == AiStrips->Confirm()) &&
               (t == QEvent::ShowToParent || t == QEvent::HideToParent)) {
        UpdateStripArea();
    }
    return QWidget::eventFilter(watched, event);
}

void TChatEvaluateFrame::UpdateStripArea() {
    // isHidden reports the strip's own state. isVisible would be false for a strip just shown
    // inside the still hidden area.
    const bool confirm = !AiStrips->Confirm()->isHidden();
    const bool shown = confirm || !AiStrips->Status()->isHidden();
    // Room for the strips that show (the confirmation as high as its text needs).
    const int height = AiStrips->RoomNeeded();
    // The first test is true when the area's visibility already agrees with what is wanted. If the
    // height also matches, no new layout is requested and the strips are only placed again.
    if (shown != AiStripArea->isHidden() && AiStripArea->minimumHeight() == height) {
        PlaceStrips();
        return;
    }
    AiStripArea->setFixedHeight(height);
    AiStripArea->setVisible(shown);
    if (!shown) return;
    // The scroll box gives the fields their new height now, and shows the strips.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* box = qobject_cast<QScrollArea*>(w)) {
            // Sent directly rather than posted, so the scroll box handles it before
            // ensureWidgetVisible works out where the area lies.
            QEvent request(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(box, &request);
            box->ensureWidgetVisible(AiStripArea, 0, 0);
            break;
        }
    PlaceStrips();
}

void TChatEvaluateFrame::PlaceStrips() {
    AiStrips->Place();
    // Without the confirmation the status strip takes its place at the bottom.
    if (AiStrips->Confirm()->isHidden()) {
        TAIAutoInputToolTip* status = AiStrips->Status();
        // bottom() is the last row inside the rectangle, hence the + 1. A confirmation at y 40
        // with height 60 has bottom 99, so a status strip 24 high goes to y 76 and ends on the
        // same row.
        status->move(status->x(), AiStrips->Confirm()->geometry().bottom() + 1 - status->height());
    }
}

namespace {

// Cancels the auto-fill of the entry's chat at the service; `category` names the caller's log.
void CancelAutoInputOf(const TWaitForEvalue* entry, const char* category) {
    if (!entry) return;
    Quillmead::Vostrel::Visitor* v =
        CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetVisitorByID(entry->EvalVisitorId) : nullptr;
    if (!v) {
        // Without the visitor no cancel request is sent; the callers carry on regardless.
        LOG_ERROR(category, "v is NULL");
        return;
    }
    CurrentAgentFaces().assistant->ActionCancleCurRunAIInput(v, entry->EvalChatId);
}

}  // namespace

// Only the request to the service is made here. Clearing AiFilled and enabling the fields again
// happen in the OnCancelled handler.
void TChatEvaluateFrame::CancelAutoInput() {
    CancelAutoInputOf(CurrentEntry(), "TChatEvaluateFrame::CancelAutoInput");
}

QWidget* TChatEvaluateFrame::BuildSummaryPanel() {
    AdvPanelSumary = new QWidget(this);
    AdvPanelSumary->setObjectName("AdvPanelSumary");
    auto* summary = new QVBoxLayout(AdvPanelSumary);
    summary->setContentsMargins(0, 0, 0, 0);
    summary->setSpacing(4);
    auto* summaryTitle = new QLabel(FrameText("TChatEvaluateFrame", 10020, "对话概要："), AdvPanelSumary);
    summary->addWidget(summaryTitle);
    AdvPanelSumaryBorder = new QWidget(AdvPanelSumary);
    AdvPanelSumaryBorder->setObjectName("AdvPanelSumaryBorder");
    MemoSummary = FieldMemo(AdvPanelSumaryBorder, "MemoSummary");
    m_summaryBorder = new Quillmead::Vostrel::CMemoBorderDrawEx(MemoSummary, AdvPanelSumaryBorder,
                                                                static_cast<float>(FrameScale()));
    summary->addWidget(AdvPanelSumaryBorder);
    LabelSummaryDisCount = new QLabel("0/500", AdvPanelSumary);
    LabelSummaryDisCount->setAlignment(Qt::AlignRight);
    summary->addWidget(LabelSummaryDisCount);
    return AdvPanelSumary;
}

void TChatEvaluateFrame::BuildValueAndRemark(QVBoxLayout* layout) {
    labelValue = new QLabel(FrameText("TRTChatEvaluateFrame", 10007, "对话价值："), this);
    labelValue->setObjectName("labelValue");
    layout->addWidget(labelValue);
    cbChatValue = new TSelectEx(this);
    cbChatValue->setObjectName("cbChatValue");
    cbChatValue->SetShowArrow(true);
    for (int key = 10016; key <= 10019; ++key)
        cbChatValue->AddItem(FrameText("TRTChatEvaluateFrame", key, kGradeDefaults[key - 10016]));
    cbChatValue->SetEmptyText(
        QString::fromStdString(AppLanguage::GetInstance()->GetText("TChatEvaluateFrame", 10021, "请选择")));
    cbChatValue->SetBackColor(ToTColor(Palette::BackgroundPale));
    cbChatValue->SetShowCheckMark(false);
    cbChatValue->Button->DropDownList->SetHighlightColor(ToTColor(Palette::AccentStrong));
    cbChatValue->setFixedHeight(EvaluationLook::kGradeBoxHeight);
    // A change of grade is saved but does not call m_OnChanged, unlike changes to the subjects or
    // the summary.
    cbChatValue->OnSelectChange = [this](QObject*) { SaveToEvaluation(); };
    layout->addWidget(cbChatValue);
    labelRemark = new QLabel(FrameText("TChatEvaluateFrame", 10004, "备注："), this);
    labelRemark->setObjectName("labelRemark");
    layout->addWidget(labelRemark);
    AdvPanelRemarkBorder = new QWidget(this);
    AdvPanelRemarkBorder->setObjectName("AdvPanelRemarkBorder");
    memoRemark = FieldMemo(AdvPanelRemarkBorder, "memoRemark");
    m_remarkBorder = new Quillmead::Vostrel::CMemoBorderDrawEx(memoRemark, AdvPanelRemarkBorder,
                                                               static_cast<float>(FrameScale()));
    layout->addWidget(AdvPanelRemarkBorder);
    lblDiaplayCount = new QLabel("0/200", this);
    lblDiaplayCount->setObjectName("lblDiaplayCount");
    lblDiaplayCount->setAlignment(Qt::AlignRight);
    layout->addWidget(lblDiaplayCount);
}

TChatEvaluateFrame::~TChatEvaluateFrame() = default;

// Looks the entry up afresh on each call instead of keeping a pointer, so callers follow a change
// of m_EvalueChatID or of the list. Returns null when there are no agent faces, no list or no chat
// id, and callers must test for it.
TWaitForEvalue* TChatEvaluateFrame::CurrentEntry() const {
    if (!CurrentAgentFaces() || !CurrentAgentFaces().model->WaitForEvalueList || m_EvalueChatID.empty())
        return nullptr;
    return CurrentAgentFaces().model->WaitForEvalueList->FindWaitForEvalue(m_EvalueChatID);
}

// Asks for the company subjects first and then reads the cached file, so the request goes out even
// when there is no cache. If an exception interrupts this, the list is requested once more.
void TChatEvaluateFrame::RushSubjectFromFile() {
    auto* crm = Quillmead::Vostrel::TCRMManager::GetInstance();
    try {
        crm->ListCompanySubjects();
        const std::string path =
            Subject::CachePath(Quillmead::Vostrel::SessionContext::GetInstance().GetCompanyId(), "1");
        if (!FileUtil::FileExists(path)) return;
        // The cached company set stands in until the answer arrives.
        Subject subject;
        if (subject.LoadXmlFromFile(path)) {
            subject.type = 1;
            subject.Process();
            subject.CollectCompanySubjectNames();
        }
    } catch (const std::exception& e) {
        LOG_ERROR("TChatEvaluationForm::RushSubjectFromFile()::Error", e.what());
        crm->ListCompanySubjects();
    }
}

// The call is queued, so the refresh runs later from the event loop of the frame's thread and not
// inside the caller. It is dropped if the frame is destroyed first.
void TChatEvaluateFrame::PostRefreshSubjectMsg() {
    QMetaObject::invokeMethod(
        this, [this] { OnRefreshSubjectMsg(); }, Qt::QueuedConnection);
}

// Requests during a load are merged: the first sets m_bAbortLoad and starts the timer, and later
// ones return at once because the flag is already set. Outside a load, start() restarts a running
// timer, so a burst of requests ends in one flush.
void TChatEvaluateFrame::OnRefreshSubjectMsg() {
    if (m_bLoading && Chooser->m_bAbortLoad) return;
    if (m_bLoading) Chooser->m_bAbortLoad = true;
    tmrFlushTreeNode->start();
    SetFieldsEnabled(true);
}

void TChatEvaluateFrame::OnFlush() {
    // Returns before the timer is stopped, so the flush is retried until the running load has
    // finished.
    if (m_bLoading) return;
    // Filling the summary memo fires OnMemoChanged, which calls SaveToEvaluation. With saving off,
    // half-loaded fields cannot overwrite the entry; it must be turned on again at the end or
    // later edits would be lost.
    m_bAllowSave = false;
    tmrFlushTreeNode->stop();
    LoadSubjectByCurEvalua(false);
    if (TWaitForEvalue* entry = CurrentEntry()) {
        // A saved summary wins; the automatic text is used only while nothing is saved.
        const std::string text = entry->EvalSummary.empty() ? entry->AiSummaryText : entry->EvalSummary;
        MemoSummary->setPlainText(QString::fromStdString(text));
        // The baseline is read back from the memo, as its content can differ from text:
        // OnMemoChanged has already run and restores the earlier content when the limit of 500 is
        // exceeded.
        SetSummaryBaseline(MemoSummary->toPlainText());
        // The state the strip last showed for this chat comes back while its fill is on.
        if (entry->AiFilled)
            AiStrips->ShowStatus(entry->AiLastStatus);
        else
            AiStrips->HideAll();
    } else {
        AiStrips->HideAll();
    }
    m_bAllowSave = true;
}

// Resets the chooser, then ticks the first subject text available: the saved one, the trimmed
// automatic one, or the configured default topic. Exceptions are caught in both stages so that the
// flags at the end are reset; if m_bLoading stayed on, OnFlush would return on every tick.
void TChatEvaluateFrame::LoadSubjectByCurEvalua(bool rebuild) {
    m_bLoading = true;
    try {
        Chooser->SearchBoxFrame->edtSearch->clear();
        Chooser->ClearChosen();
        Chooser->FilterTipsTree("", rebuild, true);
    } catch (const std::exception& e) {
        LOG_ERROR("TChatEvaluationForm::LoadSubjectByCurEvalua()::Error1", e.what());
    }
    if (TWaitForEvalue* entry = CurrentEntry()) {
        try {
            QString text = QString::fromStdString(entry->EvalSubject);
            if (text.isEmpty() && !entry->AiSubjectText.empty() && CurrentAgentFaces())
                text =
                    QString::fromStdString(CurrentAgentFaces().checks->TrimSubjectPath(entry->AiSubjectText));
            if (text.isEmpty()) {
                text = QString::fromStdString(AppConfig::GetEvalueConfig()->DefaultEvalueTopic);
                if (!text.isEmpty() && CurrentAgentFaces() &&
                    !CurrentAgentFaces().checks->IsGroupSubjectsOn())
                    text.remove(CompanyRootName() + "/");
            }
            if (!text.isEmpty()) Chooser->CheckedNodeByText(text);
            if (Chooser->awcTips->Count() == 0) Chooser->LayoutSubjectWords();
        } catch (const std::exception& e) {
            LOG_ERROR("TChatEvaluationForm::LoadSubjectByCurEvalua()::Erro2r", e.what());
        }
    }
    Chooser->m_bAbortLoad = false;
    m_bLoading = false;
}

// Joins the paths with no separator, for comparison with automatic results, which are joined the
// same way. Order matters: "A/B" then "C" gives "A/BC". Saving uses its own form, with separators.
QString TChatEvaluateFrame::ChosenConcat() const {
    QString out;
    for (const QString& path : Chooser->ChosenSubjects()) out += path;
    return out;
}

// Copies all four fields to the entry at once, whichever of them changed. Does nothing without an
// entry or while m_bAllowSave is off.
void TChatEvaluateFrame::SaveToEvaluation() {
    TWaitForEvalue* entry = CurrentEntry();
    if (!entry || !m_bAllowSave) return;
    QString s;
    for (const QString& path : Chooser->ChosenSubjects())
        s += path + QString::fromStdString(m_SubjectSeparator);
    // Every path is followed by the separator, the last one included. If the separator were ";",
    // the single path "A/B" would become "A/B;" and be stored as "公司主题/A/B;". Text that already
    // contains the root name is left as it is, and an empty choice stays empty.
    if (!s.isEmpty() && !s.contains(CompanyRootName())) s = CompanyRootName() + "/" + s;
    entry->EvalSubject = s.toStdString();
    entry->EvaluateValue = cbChatValue->GetSelectedIndex();
    entry->EvalRemark = memoRemark->toPlainText().toStdString();
    entry->EvalSummary = MemoSummary->toPlainText().toStdString();
    // An empty EvalSubject makes the next load fall back to the automatic text. Dropping that text
    // here keeps subjects the user has cleared from coming back; the summary below follows the
    // same rule.
    if (s.isEmpty()) entry->AiSubjectText.clear();
    if (entry->EvalSummary.empty()) entry->AiSummaryText.clear();
}

// Returns a bit mask of the fields that automatic filling may overwrite: 1 for the subjects, 2 for
// the summary, 0 without an entry. A field qualifies when it is empty or still holds an earlier
// automatic result; the subjects also qualify while they equal the default topic. No subjects with
// a hand-written summary gives 1; both fields empty gives 3.
int TChatEvaluateFrame::GetAutoFillableFields() const {
    TWaitForEvalue* entry = CurrentEntry();
    if (!entry) return 0;
    int bits = 0;
    const QString c = ChosenConcat();
    const QString p =
        CurrentAgentFaces()
            ? QString::fromStdString(CurrentAgentFaces().checks->TrimSubjectPath(entry->AiSubjectText))
            : QString::fromStdString(entry->AiSubjectText);
    if (c == QString::fromStdString(AppConfig::GetEvalueConfig()->DefaultEvalueTopic) ||
        Chooser->awcTips->Count() == 0 || p == c)
        bits |= 1;
    const QString summary = MemoSummary->toPlainText();
    if (summary.isEmpty() || summary == QString::fromStdString(entry->AiSummaryText)) bits |= 2;
    return bits;
}

// Takes a result only if chat and visitor both match the current entry, so a late answer for
// another chat is ignored. Kind 1 fills the subjects and kind 2 the summary; other kinds are
// dropped.
void TChatEvaluateFrame::OnAiAutoInputResult(const std::string& vid, const std::string& chatId, int kind,
                                             int status, int realStatus,
                                             const std::vector<std::string>& results) {
    TWaitForEvalue* entry = CurrentEntry();
    if (!entry || entry->EvalChatId != chatId || entry->EvalVisitorId != vid || (kind != 1 && kind != 2))
        return;
    // Recorded before the text is considered, so progress without usable text still reaches the
    // strip, and OnFlush can show the same status again later.
    entry->AiLastStatus = status;
    entry->AiFilled = status != 5;
    AiStrips->ShowResult(status);
    if (status != 1 && realStatus != 1) return;
    std::string joined;
    for (const std::string& r : results) joined += r;
    if (kind == 1) {
        // The results add to the ticks; only the earlier results, left as they came, give way.
        const QString earlier = QString::fromStdString(
            CurrentAgentFaces() ? CurrentAgentFaces().checks->TrimSubjectPath(entry->AiSubjectText)
                                : entry->AiSubjectText);
        // Must run before AiSubjectText is replaced below. If the ticks still equal the earlier
        // result they are cleared; if the user changed them, they stay and the new subjects are
        // added.
        if (!earlier.isEmpty() && earlier == ChosenConcat()) Chooser->ClearChosen();
        for (const std::string& r : results) {
            const QString path = QString::fromStdString(
                CurrentAgentFaces() ? CurrentAgentFaces().checks->TrimSubjectPath(r) : r);
            Chooser->CheckedNodeByText(path);
        }
        entry->AiSubjectItems.assign(results.begin(), results.end());
        entry->AiSubjectStatus = status;
        entry->AiSubjectText = joined;
    } else {
        MemoSummary->setPlainText(QString::fromStdString(joined));
        entry->AiSummaryItems.assign(results.begin(), results.end());
        entry->AiSummaryStatus = status;
        entry->AiSummaryText = joined;
    }
    // Runs after the automatic texts are stored, because saving clears them again when the
    // matching field ended up empty.
    SaveToEvaluation();
    SetFieldsEnabled(true);
}

// Hides the strips even without an entry. Otherwise it also clears AiFilled, so a later flush does
// not show the status again, and asks the service to cancel the filling of this chat.
void TChatEvaluateFrame::CloseFrame() {
    TWaitForEvalue* entry = CurrentEntry();
    AiStrips->HideAll();
    if (!entry) return;
    entry->AiFilled = false;
    CancelAutoInputOf(entry, "TChatEvaluateFrame::CloseFrame");
}

// Clearing the memos can trigger saves while some fields still hold old values; the last call
// stores the final state. As subjects and summary are then empty, it also drops their automatic
// texts, if saving is allowed.
void TChatEvaluateFrame::ResetFields() {
    Chooser->ClearChosen();
    MemoSummary->clear();
    LabelSummaryDisCount->setText("0/500");
    cbChatValue->SetItemIndex(0);
    memoRemark->clear();
    SaveToEvaluation();
}

void TChatEvaluateFrame::FocusSearchBox() {
    if (!Chooser->SearchBoxFrame->edtSearch->hasFocus()) Chooser->SearchBoxFrame->edtSearch->setFocus();
}

// Needs both border objects, so it can only be called once the constructor has built the two
// panels.
void TChatEvaluateFrame::SetFieldsEnabled(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{Chooser, MemoSummary, memoRemark})
        w->setEnabled(enable);
    cbChatValue->SetSelectEnabled(enable);
    // The borders follow their memos: grey inside while disabled.
    m_remarkBorder->RepaintBorder();
    m_summaryBorder->RepaintBorder();
}

// Shared by both memos; last refers to the caller's member and holds the text most recently
// accepted. Text over the limit is refused whole, not cut: in a remark of 198 characters, pasting
// 5 gives 203, over 200, so the 198 come back and counter and entry stay unchanged.
void TChatEvaluateFrame::OnMemoChanged(QPlainTextEdit* memo, int limit, QLabel* counter, QString& last) {
    if (m_refusing) return;
    const QString text = memo->toPlainText();
    const int length = CountedLength(text);
    if (length > limit) {
        // Changes that arrive while the message box is open are still undone below, but do not
        // open a second box.
        if (!m_boxOpen) {
            m_boxOpen = true;
            ShowCustomMessageBox(
                AppLanguage::GetInstance()->GetText("String", 10103, "字数已达到最大限制，请缩减输入."),
                AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知"), 3);
            m_boxOpen = false;
        }
        // setPlainText emits textChanged and would enter this handler again; the flag makes that
        // nested call return at once.
        m_refusing = true;
        memo->setPlainText(last);
        memo->moveCursor(QTextCursor::End);
        m_refusing = false;
        return;
    }
    counter->setText(QString("%1/%2").arg(length).arg(limit));
    // Updated only for accepted text, so it always fits the limit when a later refusal restores
    // it.
    last = text;
    SaveToEvaluation();
    if (memo == MemoSummary && m_OnChanged) m_OnChanged();
}
