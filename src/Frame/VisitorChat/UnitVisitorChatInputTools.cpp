// The input tools: their actions (visitor font, capture, files, instant view, emoticons,
// knowledge, pushes, message log, voice), the periodic availability pass, the opening and
// closing of the input box, the delayed capture insertion and the reply text of event 192.
#include <QAction>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QToolButton>

#include "AI/UnitAiBeautifyMaskForm.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/Capture/ScreenCaptureForm.h"
#include "Component/FaceSelectPageForm.h"
#include "Component/Media/RichFace.h"
#include "Component/RichEditData.h"
#include "Component/TCRichEdit.h"
#include "Frame/VisitorChat/UnitAtListForm.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentChecks.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "agent/AgentOperatorCalls.h"
#include "agent/AgentSettings.h"
#include "agent/AgentTrace.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"
#include "ui/UnitCustomMessageBox.h"

using namespace Quillmead::Vostrel;

// The send-file dialog, the capture window and the emoticon service are replaced when set; the
// tests set them (tests/Frame/VisitorChat/ChatInputTestAccess.h).
namespace ChatInputState {

// Held in a function so that it exists at its first use, whatever the order in which the program's
// statics are set up. The reference lets a caller replace it; while it is empty, the Qt file
// dialog is used.
TVisitorChatInputFrame::FileChooser& InputFileChooser() {
    static TVisitorChatInputFrame::FileChooser chooser;
    return chooser;
}

// While this is empty DealWithScreenCapture opens its own capture window; once set, its result is
// taken as the path of the captured picture.
TVisitorChatInputFrame::CaptureRunner& InputCaptureRunner() {
    static TVisitorChatInputFrame::CaptureRunner runner;
    return runner;
}

// A plain pointer that owns nothing. While it is null FaceService hands out the shared instance.
TRichFace*& InputFaceService() {
    static TRichFace* service = nullptr;
    return service;
}

}  // namespace ChatInputState

namespace {

using ChatInputState::InputCaptureRunner;
using ChatInputState::InputFaceService;
using ChatInputState::InputFileChooser;

constexpr const char* kInputToolsSection = "TVisitorChatInputFrame";

std::string InputToolsText(const char* section, int key, const char* def) {
    return AppLanguage::GetInstance()->GetText(section, key, def);
}

void ColourInputBand(QWidget* w, const QColor& c) {
    if (!w) return;
    // Coloured on every round of the input's state: set only when it changes, so that an idle
    // round draws nothing again.
    if (w->autoFillBackground() && w->palette().color(QPalette::Window) == c &&
        w->palette().color(QPalette::Base) == c)
        return;
    QPalette pal = w->palette();
    // A plain panel is painted with Window and a text box with Base, so setting both lets one
    // function colour the panels and the box alike.
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Base, c);
    w->setPalette(pal);
    // Without this a plain child widget would not fill its own background, and the Window colour
    // would not show.
    w->setAutoFillBackground(true);
}

}  // namespace

std::shared_ptr<TRichFace> TVisitorChatInputFrame::FaceService() {
    // The pointer is built on an empty owner: it refers to the replacing service but never deletes
    // it, so whoever set that service must keep it alive while it is in use.
    if (TRichFace* own = InputFaceService()) return std::shared_ptr<TRichFace>(std::shared_ptr<void>(), own);
    return TRichFace::Instance();
}

void TVisitorChatInputFrame::HideEmoticonPicker() {
    // The picker exists only while ActionChatInputChooseEmutionExecute is waiting for a choice. It
    // is merely closed here; that method deletes it and resets the pointer.
    if (m_facePicker) m_facePicker->ClosePicker();
}

// ---- actions ----

void TVisitorChatInputFrame::ActionChatInputChooseFontForVisitorExecute() {
    AgentTrace trace("TVisitorChatInputFrame::ActionChatInputChooseFontForVisitorExecute", __LINE__);
    // While the emoticon picker is up the font panel does not change. The click may already have
    // turned the button's checked state, so it is put back to the stored one.
    if (m_facePicker) {
        SpeedButtonChooseFontForVisitor->setChecked(m_fontToggle);
        return;
    }
    m_fontToggle = !m_fontToggle;
    const bool on = m_fontToggle;
    // The new state is copied into the dispatched call, so a second click before it runs cannot
    // change what the listener is told.
    dispatch_main([on] { Listener().OnPanelDisplayModeVisible(on); }, VPOS, false);
    SpeedButtonChooseFontForVisitor->setChecked(m_fontToggle);
}

// Divides the button by the place of the cursor: the left part captures, the strip at the right
// edge opens the options menu. A cursor outside the button also leads to the menu, which is why
// the "more" menu calls DealWithScreenCapture directly.
void TVisitorChatInputFrame::ProcessScreenCapture() {
    QToolButton* button = SpeedButtonMakeScreenshot;
    const QPoint at = button->mapFromGlobal(QCursor::pos());
    // The strip is 15 pixels wide, scaled: on a button 28 wide at scale 1, positions 0 to 12
    // capture and the rest opens the menu.
    const int active = button->width() - static_cast<int>(15 * m_scale);
    if (at.x() >= 0 && at.x() < active && at.y() >= 0 && at.y() < button->height()) {
        DealWithScreenCapture();
        return;
    }
    const QPoint corner = button->mapToGlobal(QPoint(0, button->height()));
    dispatch_main([corner] { Listener().OnPopupMenuCapture(corner.x(), corner.y()); }, VPOS, false);
}

// Takes the picture and leaves its path in CaptureFile; the insertion happens later, in
// wechatTimerTimer. With a visitor the listener is told before and after the capture, without one
// only before.
void TVisitorChatInputFrame::DealWithScreenCapture() {
    AgentTrace trace("TVisitorChatInputFrame::DealWithScreenCapture", __LINE__);
    dispatch_main([] { Listener().OnMsg31(); }, VPOS, false);
    const AgentFaces agent = Agent();
    Visitor* v = CurVisitor();
    if (!v || !agent) {
        LOG_WARN("DealWithScreenCapture", "The CurVisitor is NULL !");
        return;
    }
    const std::string vid = v->id;
    // An exception from the capture is logged here and goes no further, so the waiting is still
    // cleared, the listener still told and the focus still given back.
    try {
        if (InputCaptureRunner()) {
            CaptureFile = InputCaptureRunner()();
        } else {
            std::string reason;
            if (!TScreenCaptureForm::IsAvailable(&reason)) {
                LOG_WARN("DealWithScreenCapture", "screen capture is not available: " + reason);
            } else {
                auto* form = new TScreenCaptureForm(nullptr, window()->isVisible());
                agent.operators->ShowModalForm([form] {
                    form->ShowModal();
                    return 1;
                });
                // The path is copied out before the form is deleted.
                CaptureFile = form->capturePath;
                delete form;
            }
        }
    } catch (const std::exception& e) {
        LOG_ERROR("TVisitorChatInputFrame::DealWithScreenCapture eMainVisitor", e.what());
    }
    // The visitor may have left while the capture window was up.
    if (Visitor* still = agent.lookup->GetVisitorByID(vid)) agent.chat->ClearVisitorWaitInfo(still);
    // Without a path no timer starts. The pause before the insertion comes from the general
    // settings.
    if (!CaptureFile.empty()) wechatTimer.start(AppConfig::GetGeneralConfig()->CaptureInsertPause());
    dispatch_main([] { Listener().OnDealWithScreenCapture(); }, VPOS, false);
    RichEditSetFocus(true, false);
}

// Asks for a file, checks it and pushes it to the current visitor. The dialog runs an event loop,
// so the visitor is remembered by id and looked up again afterwards; the pointer from before the
// dialog must not be used after it.
void TVisitorChatInputFrame::ActionChatInputSendFileExecute() {
    AgentTrace trace("TVisitorChatInputFrame::ActionChatInputSendFileExecute", __LINE__);
    const AgentFaces agent = Agent();
    Visitor* v = CurVisitor();
    if (!v || !agent) return;
    const std::string vid = v->id;
    const ChatInput::FileFilter f = ChatInput::FileFilterFor(*v);
    // A key of 0 means that there is no filter for this visitor, and the dialog gets an empty one.
    const std::string filterText =
        f.key ? InputToolsText(kInputToolsSection, f.key, f.filter.c_str()) : std::string();
    const QString filter = ChatInput::ToQtFilter(filterText);
    std::string path;
    if (InputFileChooser()) {
        path = InputFileChooser()(filter, f.index);
    } else {
        QStringList filters = filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
        // The filter index counts from 1: with three filters, index 2 selects the second,
        // filters[1]. An index out of range leaves the choice of filter to the dialog.
        QString selected = f.index > 0 && f.index <= filters.size() ? filters[f.index - 1] : QString();
        path = QFileDialog::getOpenFileName(
                   this, QString::fromStdString(InputToolsText(kInputToolsSection, 10152, "发送文件")),
                   DialogStartFolder(), filter, &selected)
                   .toStdString();
    }
    if (path.empty()) return;
    v = agent.lookup->GetVisitorByID(vid);
    const std::string caption = InputToolsText("String", 10044, "Vostrel通知");
    const std::string head = InputToolsText(kInputToolsSection, 10102, "文件:");
    // A visitor who left during the dialog has no type rule to test, so this check is passed over
    // and the one for the current visitor further down ends the action.
    if (v && !ChatInput::AcceptedFile(*v, path)) {
        ShowCustomMessageBox(head + " " + path + " " +
                                 InputToolsText(kInputToolsSection, 10182, "不支持的文件类型,请重新选择!"),
                             caption, 2);
        return;
    }
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists()) {
        ShowCustomMessageBox(
            head + " " + path + " " + InputToolsText(kInputToolsSection, 10103, "不存在,请重新选择!"),
            caption, 2);
        return;
    }
    // ActionPushFile is given no visitor, so the one the file was chosen for must still be the
    // current one.
    if (!v || v != CurVisitor()) {
        LOG_WARN("MainFormFrame1ActionChatInputSendFileExecute", "The v is NULL");
        return;
    }
    const std::string type = v->channelType.str();
    const bool media = type == "wechat" || type == "yichat" || type == "sdkchat" || type == "line";
    // This stops just those IM channels that are neither one of the four named types nor Douyin or
    // Xiaohongshu: the waiting ends, but no file is pushed. A web visitor passes, since the im
    // fact is false.
    if (ChatInput::FactsOf(*v, "").im && !media && !v->IsDouyin() && !v->IsXiaohongshu()) {
        agent.chat->ClearVisitorWaitInfo(v);
        return;
    }
    if (!info.isReadable() || info.size() < 0) {
        agent.chat->ClearVisitorWaitInfo(v);
        return;
    }
    agent.chat->ActionPushFile(path, 5, 0);
    agent.chat->ClearVisitorWaitInfo(v);
}

// Turns the setting first, then tells the listener and the service, and last sets the button from
// the setting, so that the button shows the stored state whatever the click did to it. Without an
// agent the setting still turns locally.
void TVisitorChatInputFrame::ActionChatInputViewInstantMessageExecute() {
    EvalueConfig* config = AppConfig::GetEvalueConfig();
    config->IsViewInstantTyping = !config->IsViewInstantTyping;
    dispatch_main([] { Listener().OnViewInstantMessage(); }, VPOS, false);
    if (const AgentFaces agent = Agent()) agent.chat->ActionSetViewInstantTyping(config->IsViewInstantTyping);
    SpeedButtonViewInstantMessage->setChecked(config->IsViewInstantTyping);
}

void TVisitorChatInputFrame::ActionChatInputChooseEmutionExecute() {
    AgentTrace trace("TVisitorChatInputFrame::ActionChatInputChooseEmutionExecute", __LINE__);
    // Showing the picker waits for the choice, and clicks can arrive meanwhile; a second one must
    // not open another picker over the first. The pointer set below is the mark for this.
    if (m_facePicker) return;
    const QPoint at = SpeedButtonChooseEmution->mapToGlobal(QPoint(0, 0));
    m_facePicker = new TFaceSelectPageForm(window(), InputFaceService());  // a popup of the input's window
    SpeedButtonChooseEmution->setDown(true);
    std::string local, server;
    float scale = 1.0f;
    if (Visitor* v = CurVisitor()) {
        const std::string set = v->IsBcpChat() ? v->GetBcpChatKey() : v->channelType.str();
        // Each picker is deleted after use, so the page last looked at is kept in the frame and
        // handed to the next one.
        m_facePicker->SetLastPageIndex(m_emoticonPage);
        m_facePicker->ShowFaceSelect(at, set);
        m_emoticonPage = m_facePicker->GetActivePageIndex();
        // The choice is copied out of the picker here because the picker is deleted before the
        // picture goes into the box.
        local = m_facePicker->SelectedLocalPath;
        server = m_facePicker->SelectedServerPath;
        // A scale of 0 or below counts as not set and becomes 1.
        scale = m_facePicker->SelectedScale > 0 ? m_facePicker->SelectedScale : 1.0f;
    }
    SpeedButtonChooseEmution->setDown(false);
    delete m_facePicker;
    m_facePicker = nullptr;
    // Both paths are needed: the local picture is drawn in the box, and the server path goes in
    // with it. Without a choice either may be empty, and the box stays as it is.
    if (!local.empty() && !server.empty()) {
        try {
            RichEdit_MsgInput->InsertGifOrBmp(local, server, scale);
        } catch (const std::exception& e) {
            LOG_ERROR("MainFormFrame1ActionChatInputChooseEmutionExecute", e.what());
        }
    } else {
        LOG_WARN("MainFormFrame1ActionChatInputChooseEmutionExecute",
                 "The localPath is empty or the serverpath is empty");
    }
    RichEditSetFocus(true, false);
}

void TVisitorChatInputFrame::ActionChatInputAddKnowledgeExecute() {
    AgentTrace trace("TVisitorChatInputFrame::ActionChatInputAddKnowledgeExecute", __LINE__);
    // The dialog belongs to the settings windows above this pane; the main window opens it.
    std::string extra;
    // Each pair begins with an ampersand so that the text can be added to an existing query, as in
    // "&visitorID=42&channelType=wechat". Without a visitor it stays empty.
    if (Visitor* v = CurVisitor()) extra = "&visitorID=" + v->id + "&channelType=" + v->channelType.str();
    if (OnShowAddKnowledge)
        OnShowAddKnowledge(extra);
    else
        LOG_WARN("ActionChatInputAddKnowledgeExecute", "no add-knowledge dialog is installed");
}

// Pushes the questionnaire for 0, the information form for 1 and the login page for 2. The number
// also picks the row of kPushes, so it must stay within these three. A first push goes out at
// once, a repeated one only after a question.
void TVisitorChatInputFrame::PushToVisitor(int which) {
    const AgentFaces agent = Agent();
    Visitor* v = CurVisitor();
    if (!agent || !v) return;
    struct Push {
        int key;
        const char* question;
    };
    static const Push kPushes[] = {{10100, "您已给当前访客推送过调查表了,还需推送吗?"},
                                   {10104, "您已给当前访客推送过信息收集表了,还需推送吗?"},
                                   {10169, "您已给当前访客推送过登录页面了,还需推送吗?"}};
    // Points at the visitor's own flag for this kind of push, so one path can test and set any of
    // the three.
    bool* pushed = which == 0 ? &v->questionnaireSent : which == 1 ? &v->infoFormSent : &v->loginPageSent;
    const std::string vid = v->id;
    if (*pushed) {
        const int answer = ShowCustomMessageBox(
            InputToolsText(kInputToolsSection, kPushes[which].key, kPushes[which].question),
            InputToolsText("String", 10044, "Vostrel通知"), 0);
        // Only the answer 1 goes on; any other result leaves the visitor and the flag as they
        // were.
        if (answer != 1) return;
        // The box ran a loop: the visitor may be gone or another one current.
        v = agent.lookup->GetVisitorByID(vid);
        if (!v || v != CurVisitor()) return;
        // The flag is found again because the lookup may return another object for the same id,
        // and the old pointer would lead into the former one.
        pushed = which == 0 ? &v->questionnaireSent : which == 1 ? &v->infoFormSent : &v->loginPageSent;
    }
    if (which == 0)
        agent.chat->ActionSendQuestionary();
    else if (which == 1)
        agent.chat->ActionSendCollectInfoTable();
    else
        agent.chat->ActionShowLoginPage(
            agent.identity->LoginOperator ? agent.identity->LoginOperator->id : std::string(), v->id);
    *pushed = true;
}

void TVisitorChatInputFrame::ActionChatInputMessageLoggingExecute() {
    AgentTrace trace("TVisitorChatInputFrame::ActionChatInputMessageLoggingExecute", __LINE__);
    dispatch_main([] { Listener().OnMessageLogging(); }, VPOS, false);
}

void TVisitorChatInputFrame::ActionChatInputVioceChatExecute() {
    AgentTrace trace("TVisitorChatInputFrame::ActionChatInputVioceChatExecute", __LINE__);
    dispatch_main([] { Listener().OnVoiceChat(); }, VPOS, false);
}

// ---- availability ----

void TVisitorChatInputFrame::UpdateToolButtons(Visitor* visitor, bool preview) {
    const AgentFaces agent = Agent();
    // This panel depends on the company's switches and not on the visitor, so it is settled before
    // the return for a missing visitor.
    if (auto* host = pnlInputTop->findChild<QWidget*>(QStringLiteral("PanelChatHost")))
        host->setVisible(agent && (agent.settings->IsFunctionOn(AgentCompany::kSwitchAssistantHosting) ||
                                   agent.settings->IsFunctionOn(AgentCompany::kSwitchChatRecordAI)));
    if (!visitor) return;
    const std::string me =
        agent && agent.identity->LoginOperator ? agent.identity->LoginOperator->id : std::string();
    const ChatInput::VisitorFacts facts = ChatInput::FactsOf(*visitor, me);
    // The rules lie in ToolPass, and the lines below only carry its result to the buttons. Without
    // an agent the satisfaction switch is taken as on.
    const ChatInput::ToolStates t =
        ChatInput::ToolPass(facts, preview, agent ? agent.checks->GetSatisfactionSwitch() : true,
                            m_satisfactionAllowed, m_surveyFormAllowed);
    // The main window decides the instant view (its preview strip goes with it).
    QAction* view = ActionChatInputViewInstantMessage;
    dispatch_main([view] { Listener().OnActionViewInstantMessageUpdate(view); }, VPOS, false);
    SpeedButtonMessageLogging->setEnabled(t.messageLogging);
    SpeedButtonMakeScreenshot->setEnabled(t.screenshot);
    SpeedButtonSendFile->setEnabled(t.sendFile);
    SpeedButtonViewInstantMessage->setEnabled(t.viewInstant);
    if (preview) SpeedButtonViewInstantMessage->setChecked(AppConfig::GetEvalueConfig()->IsViewInstantTyping);
    SpeedButtonChooseEmution->setEnabled(t.emoticon);
    if (auto* panel = pnlInputTop->findChild<QWidget*>(QStringLiteral("PanelSatisfactionSurvey")))
        panel->setVisible(t.satisfactionShown);
    SpeedButtonSatisfactionSurvey->setEnabled(t.satisfaction);
    SpeedButtonSendSurveyForm->setEnabled(t.surveyForm);
    SpeedButtonTransferLogin->setEnabled(t.transferLogin);
    SpeedButtonVideoChat->setEnabled(t.video);
    SpeedButtonVoiceChat->setEnabled(t.voice);
    SpeedButtonAiBeautify->setEnabled(t.aiBeautify);
    SpeedButtonXhsCard->setEnabled(t.xhsCard);
    // Follows the visitor's quote on each pass. AdvToolButton_SendMsgClick therefore clears
    // hasQuote besides hiding the panel, or the next pass would show it again.
    AdvPanelRef->setVisible(visitor->hasQuote && visitor->IsChatting());
}

void TVisitorChatInputFrame::DisableToolButtons() {
    // Disabling the box this way also sets the attribute SetInputEnabled reads, so the box counts
    // as closed and the next opening loads the visitor's input again.
    for (QWidget* w : std::initializer_list<QWidget*>{
             SpeedButtonMakeScreenshot, SpeedButtonSendFile, SpeedButtonViewInstantMessage,
             SpeedButtonChooseEmution, SpeedButtonSatisfactionSurvey, SpeedButtonSendSurveyForm,
             SpeedButtonTransferLogin, SpeedButtonIM, SpeedButtonVideoChat, SpeedButtonVoiceChat,
             SpeedButtonMessageLogging, SpeedButtonAiBeautify, SpeedButtonChatHost, SpeedButtonXhsCard,
             RichEdit_MsgInput, AdvToolButton_SendMsg})
        w->setEnabled(false);
    if (AtListForm) AtListForm->HideList();
}

// Brings the box to the wanted state and can be called on every round. Moving content between box
// and visitor happens only when the state really changes; colours, focus, held keys and the
// beautify mask are looked at each time.
void TVisitorChatInputFrame::SetInputEnabled(Visitor* visitor, bool enabled, bool focus) {
    if (!visitor) return;
    if (!visitor->IsChatting()) AdvPanelRef->hide();
    // The box's own state: while a modal window disables the main window the box reads as
    // disabled, and taking that for a change would load the visitor's input into it again on
    // every round.
    const bool opened = enabled && RichEdit_MsgInput->testAttribute(Qt::WA_ForceDisabled);
    if (!RichEdit_MsgInput->testAttribute(Qt::WA_ForceDisabled) != enabled) {
        RichEdit_MsgInput->setEnabled(enabled);
        // Keeps the change handler quiet while content is loaded. The handler is then called once
        // by hand, so the counter and the send button fit the loaded text.
        m_restoring = true;
        if (enabled) {
            Quillmead::Component::SetDataToCRichEdit(RichEdit_MsgInput, visitor->inputContent);
        } else {
            // What was typed stays the visitor's, shown in the closed box.
            if (!RichEdit_MsgInput->document()->isEmpty())
                Quillmead::Component::GetDataFromCRichEdit(RichEdit_MsgInput, visitor->inputContent);
            Quillmead::Component::SetDataToCRichEdit(RichEdit_MsgInput, visitor->inputContent);
            if (AtListForm) AtListForm->HideList();
        }
        m_restoring = false;
        RichEdit_MsgInputChange();
        if (enabled && focus && !RichEdit_MsgInput->hasFocus() && RichEdit_MsgInput->isVisible())
            RichEdit_MsgInput->setFocus(Qt::OtherFocusReason);
    }
    const QColor back = enabled ? Palette::White : Palette::BackgroundPale;
    for (QWidget* w : {pnlInputBottom, PanelInput, static_cast<QWidget*>(RichEdit_MsgInput)})
        ColourInputBand(w, back);
    if (enabled) {
        if (!RichEdit_MsgInput->isVisible()) RichEdit_MsgInput->show();
        // The box that opens for the chat in front takes the keyboard from the list or the
        // toolbar, not from a field the operator types in.
        const QWidget* focused = RichEdit_MsgInput->window()->focusWidget();
        // The focus is taken when no widget of the window has it, or when the box opened in this
        // very call and the focused widget takes no text. Later rounds find opened false and leave
        // the focus where the operator put it.
        if (focus && !RichEdit_MsgInput->hasFocus() && RichEdit_MsgInput->isVisible() &&
            RichEdit_MsgInput->isEnabled() && (!focused || (opened && !TakesText(focused))))
            RichEdit_MsgInput->setFocus(Qt::OtherFocusReason);
        // Comes after the loading above, so the held keys meet a box that already shows the
        // visitor's stored input.
        ReleaseHeldKeys(visitor, focus);
    } else {
        // The chat in front does not come (a refused pick, an ended chat): keys held for it go.
        m_heldKeys.clear();
        m_heldKeysFor.clear();
        AdvToolButton_SendMsg->setEnabled(false);
        // A closed box stays in view only if it has kept text or pictures to show.
        RichEdit_MsgInput->setVisible(!visitor->inputContent.items.empty());
    }
    // The mask needs both a pending beautify and an enabled box; when either ends, the next round
    // takes it away.
    if (visitor->inputContent.beautifyPending && RichEdit_MsgInput->isEnabled())
        ShowBeautifyMask();
    else
        HideBeautifyMask();
}

// ---- timers and replies ----

void TVisitorChatInputFrame::wechatTimerTimer() {
    // Stopped first, so each capture is tried once, whichever way this method ends.
    wechatTimer.stop();
    if (CaptureFile.empty()) return;
    const QFileInfo info(QString::fromStdString(CaptureFile));
    if (!info.exists() || !info.isReadable()) return;
    if (info.size() <= 0) {
        LOG_WARN("MainFormFrame1wechatTimerTimer", "The file size is 0 : " + CaptureFile);
        return;
    }
    Visitor* v = CurVisitor();
    // The chat may have ended during the pause after the capture; the picture is then not put in.
    if (!v || !v->IsChatting()) return;
    RichEditSetFocus(true, false);
    try {
        RichEdit_MsgInput->InsertGifOrBmp(CaptureFile, 1.0f);
    } catch (const std::exception& e) {
        LOG_ERROR("wechatTimerTimer", std::string("InsertGifOrBmp error :") + e.what());
    }
    RichEditSetFocus(true, false);
}

// Puts a quoted reply text into the box with a dashed line below it, so the operator goes on
// writing on a new line under it. An empty text changes nothing.
void TVisitorChatInputFrame::OnReplyMessageImpl(const std::string& text) {
    if (text.empty()) {
        LOG_INFO("TVisitorChatInputFrame::OnReplyMessageImpl :", text);
        return;
    }
    // The reply goes in at the caret: what the operator had typed stays.
    QTextCursor cursor = RichEdit_MsgInput->textCursor();
    const bool lineStart = cursor.atBlockStart();
    // The leading line break is added only when the caret stands within a line: after "Hi" the
    // quote starts on the next line, while at the start of a line it begins right there with no
    // blank line above.
    std::string reply =
        (lineStart ? "" : "\n") + std::string("\"") + text + "\"\n- - - - - - - - - - - - -\n";
    RichEdit_MsgInput->SetSelText(reply);
    // A closed or hidden box is not given the focus, and a box that already has it is left alone.
    if (!RichEdit_MsgInput->hasFocus() && RichEdit_MsgInput->isEnabled() && RichEdit_MsgInput->isVisible())
        RichEditClickFocus();
}
