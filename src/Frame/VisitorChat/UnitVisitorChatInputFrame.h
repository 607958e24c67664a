#pragma once
// The chat input of the current visitor: the tool row, the input box with its quote panel, and
// the bottom bar with the word count, the send button and the send-key button. The frame keeps
// no visitor of its own: every handler reads the agent's current visitor anew. A row too narrow
// for its tools shows a "more" button whose menu holds the ones left out.
//
// Files: UnitVisitorChatInputFrame.cpp (controls, bus events, texts, focus, word count, quote
// panel), UnitVisitorChatInputToolRow.cpp (the tool panels and the fit of the row),
// UnitVisitorChatInputTools.cpp (the tools' actions and availability), UnitVisitorChatInputSend.cpp
// (the send road), UnitVisitorChatInputMention.cpp (mentions), UnitVisitorChatInputAI.cpp (AI help).
//
// User-interface thread only. The bus calls Notify while it holds its lock: nothing here waits
// on another thread or runs a nested loop inside Notify (boxes and dialogs come after it).

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Frame/VisitorChat/ChatInputRules.h"
#include "model/CRichEditData.h"
#include "runtime/MsgCenter.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TAiBeautifyMaskForm;
class TAiCorrectTooltipForm;
class TAiHintForm;
class TAtListForm;
class TInputToolPanel;
class TTooltipForm;
namespace Quillmead::Component {
class TCRichEdit;
}  // namespace Quillmead::Component
namespace Quillmead::Vostrel {
struct AgentFaces;
class TChromiumFrame;
class TFaceSelectPageForm;
class TRichFace;
class Visitor;
}  // namespace Quillmead::Vostrel

class TVisitorChatInputFrame : public QWidget, public IMsgBase {
public:
    explicit TVisitorChatInputFrame(QWidget* owner = nullptr);
    ~TVisitorChatInputFrame() override;

    // The least height that keeps the tool row: the row, one line to type in (the box's margins
    // and a line of its font) and the send bar with the space around it. Lower, the space above
    // and below the box narrows down to kLeastRoomForTools; lower still, the tool row steps aside
    // for the line.
    static constexpr int kBoxSpace = 10;
    static constexpr int kLeastBoxSpace = 4;
    static constexpr int kRoomForTools = 36 + 28 + 26 + 2 * kBoxSpace;
    static constexpr int kLeastRoomForTools = kRoomForTools - 2 * (kBoxSpace - kLeastBoxSpace);

    void Notify(const std::shared_ptr<CData>& data) override;

    // ---- operations the main window calls ----
    void InitLanguage();
    void LoadQuotePage();
    // The quote page is loading or shows its address.
    bool QuotePageLoadsOrShows() const;
    bool HasEmoticonPicker() const { return m_facePicker != nullptr; }
    void HideEmoticonPicker();
    void HideAtListForm();
    void SetFocusCallBackEnabled(bool enabled) { m_focusCallbackGuard = enabled; }
    void SetAutoShowAtList(bool enabled) { m_focusCallbackGuard = enabled; }
    // Focuses the box for a chatting visitor (caret at the end); keyPress moves the caret to the
    // end even when the box had the focus already.
    void RichEditSetFocus(bool focus, bool keyPress);
    void OnIASwitchImpl(Quillmead::Vostrel::Visitor* visitor, bool on);
    void DisableToolButtons();
    void UpdateToolButtons(Quillmead::Vostrel::Visitor* visitor, bool preview);
    void SetInputEnabled(Quillmead::Vostrel::Visitor* visitor, bool enabled, bool focus);
    // The chat in front changes: keys held for the one that goes, and a send that waited for its
    // start, are dropped (what its box showed is its draft).
    void ForgetComingChat();
    // The chat in front changed its state: a send the operator clicked before the accepted chat
    // started goes once it has started, or the operator is told that the visitor cannot receive.
    void SettleWaitingSend();
    void DealWithScreenCapture();
    void SetSatisfactionSurveyAllowed(bool allowed) { m_satisfactionAllowed = allowed; }
    void SetSurveyFormAllowed(bool allowed) { m_surveyFormAllowed = allowed; }
    void SetSendSurveyAllowed(bool allowed) { m_surveyFormAllowed = allowed; }
    void ShowInputTooltip(const QString& title, const QString& text);
    void HideInputTooltip();
    void UpdateWordCount(const std::string& countText);
    void SetQuoteData(const std::string& msgId, const std::string& text);
    void SetAutoCompleteLength(int length) { m_autoCompleteLength = length; }

    // ---- the send road ----
    void AdvToolButton_SendMsgClick();
    void btnSendMsgSetClick();

    // While set, the input box neither keeps nor restores its copy of the content.
    bool Relayout = false;

    // ---- controls (the operator's widgets; tests find them by these names too) ----
    QWidget* pnlLayout = nullptr;
    QWidget* pnlInputTop = nullptr;
    QWidget* PanelInput = nullptr;
    QWidget* AdvPanelRef = nullptr;
    Quillmead::Vostrel::TChromiumFrame* ChromiumFrameRef = nullptr;
    Quillmead::Component::TCRichEdit* RichEdit_MsgInput = nullptr;
    QWidget* pnlInputBottom = nullptr;
    QLabel* lblDisplayInputCount = nullptr;
    QLabel* lblDiaplayCount = nullptr;
    QPushButton* AdvToolButton_SendMsg = nullptr;
    QPushButton* btnSendMsgSet = nullptr;

    QToolButton* SpeedButtonChooseFontForVisitor = nullptr;
    QToolButton* SpeedButtonMakeScreenshot = nullptr;
    QToolButton* SpeedButtonSendFile = nullptr;
    QToolButton* SpeedButtonViewInstantMessage = nullptr;
    QToolButton* SpeedButtonChooseEmution = nullptr;
    QToolButton* SpeedButtonAddKnowledge = nullptr;
    QToolButton* SpeedButtonSatisfactionSurvey = nullptr;
    QToolButton* SpeedButtonSendSurveyForm = nullptr;
    QToolButton* SpeedButtonTransferLogin = nullptr;
    QToolButton* SpeedButtonIM = nullptr;
    QToolButton* SpeedButtonVideoChat = nullptr;
    QToolButton* SpeedButtonAiBeautify = nullptr;
    QToolButton* SpeedButtonChatHost = nullptr;
    QToolButton* SpeedButtonVoiceChat = nullptr;
    QToolButton* SpeedButtonXhsCard = nullptr;
    QToolButton* SpeedButtonMessageLogging = nullptr;
    // Shown when the row cannot hold every tool; its menu offers the ones left out.
    QToolButton* SpeedButtonMoreTools = nullptr;
    QMenu* MoreToolsMenu = nullptr;
    QAction* ActionChatInputViewInstantMessage = nullptr;

    TAtListForm* AtListForm = nullptr;
    TAiCorrectTooltipForm* CorrectTooltip = nullptr;
    TAiHintForm* BeautifyHint = nullptr;
    TAiHintForm* ChatHostHint = nullptr;
    TAiBeautifyMaskForm* BeautifyMask = nullptr;
    QTimer wechatTimer;
    QTimer InputTimer;

    // ---- hooks of the windows above this pane (the settings dialogs, the picture preview) ----
    // The add-knowledge dialog with its page address (page type 34 for the visitor).
    std::function<void(const std::string& pageExtra)> OnShowAddKnowledge;
    // The preview of one quoted picture (its address among the visitor's chat pictures).
    std::function<void(const std::string& picture)> OnPreviewPicture;

    // ---- state other windows and tests read ----
    std::string CaptureFile;
    std::string QuoteScriptText() const { return m_quoteScript.toStdString(); }
    int MentionStart() const { return m_mentionStart; }
    int ChatHostState() const { return m_chatHostState; }
    // What the send-file dialog shows, (filter, index) -> path or "", and the file the capture
    // window would store; tests replace both (ChatInputTestAccess).
    using FileChooser = std::function<std::string(const QString& filter, int filterIndex)>;
    using CaptureRunner = std::function<std::string()>;
    // The emoticon service the picker shows (the process's one unless tests set another).
    static std::shared_ptr<Quillmead::Vostrel::TRichFace> FaceService();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend struct ChatInputTestAccess;
    Quillmead::Vostrel::AgentFaces Agent() const;
    Quillmead::Vostrel::Visitor* CurVisitor() const;
    QToolButton* AddTool(QWidget* row, const char* panelName, const char* buttonName, const QString& picture,
                         int width);
    // The tool row's "more" button, and the fit of the row: the tools it has no room for step
    // into the button's menu, from the row's end (the message log last).
    void AddMoreTools();
    void FitToolRow();
    void FillMoreToolsMenu();
    void BuildControls();
    void BuildToolRow();
    void BuildInputBox();
    void BuildBottomBar();
    void Bind();
    void RegisterMessages();
    void UnregisterMessages();
    void RichEditClickFocus();

    // send road and box handling
    bool RichEdit_MsgInputKeyDown(QKeyEvent* event);
    void RichEdit_MsgInputChange();
    void DealWithAutoComplete();
    void RichEdit_MsgInputInsertPicBefore(std::string& path, int kind, bool& allow);
    // The box's content as the visitor's message: its plain text (counted), what the transcript
    // shows, what is sent, its links and mentions, and whether it carries an IM face code.
    struct ComposedMessage {
        std::string plain, display, send, links, mentionIds, mentionNames;
        bool face = false;
    };
    // False when a text has a sensitive word (the box keeps the focus).
    bool ComposeMessage(Quillmead::Vostrel::Visitor* v, bool im, ComposedMessage& m);
    bool ComposeText(Quillmead::Vostrel::Visitor* v, bool im, const std::string& text, ComposedMessage& m);
    void ComposeLocalPicture(Quillmead::Vostrel::Visitor* v, const std::string& text, ComposedMessage& m);
    void ComposeRemotePicture(Quillmead::Vostrel::Visitor* v, bool im, const std::string& text,
                              const std::string& url, ComposedMessage& m);
    void ClearAfterSend(Quillmead::Vostrel::Visitor* v);
    void SendChatMsg(Quillmead::Vostrel::Visitor* v, bool im, const std::string& quote,
                     const std::string& mentionNames, const std::string& mentionIds, const std::string& links,
                     const std::string& display, const std::string& send);
    void SendFaqMsgData(const std::string& display, const std::string& send, const std::string& quote,
                        bool face, bool im, const std::string& links);
    void TellOperator(const std::string& text);
    // The visitor in front cannot receive messages now; what was typed is kept.
    void TellCannotReceive();

    // tools
    void ActionChatInputChooseFontForVisitorExecute();
    void ProcessScreenCapture();
    void ActionChatInputSendFileExecute();
    void ActionChatInputViewInstantMessageExecute();
    void ActionChatInputChooseEmutionExecute();
    void ActionChatInputAddKnowledgeExecute();
    void PushToVisitor(int which);
    void ActionChatInputMessageLoggingExecute();
    void ActionChatInputVioceChatExecute();
    void wechatTimerTimer();
    void OnReplyMessageImpl(const std::string& text);

    // mentions and quote
    void AutoShowAtListForm(bool focus);
    void AsyncAutoShowAtListForm(bool focus);
    void LoadAtListItems();
    int GetCaretTextPos() const;
    void SelectCompleteFunCallBack(const std::string& path);
    void GetFocusFunCallBack();
    void KillFocusFunCallBack();
    void OnMsg213();
    void HandleNotify(const QString& event, const QString& data);

    // AI
    void SpeedButtonAiBeautifyClick();
    void StartBeautify(int polishType);
    void OnAiBeautifyOverImpl(const std::string& visitorId, bool ok);
    void ShowBeautifyMask();
    void HideBeautifyMask();
    void SpeedButtonChatHostClick();
    void SetChatHostState(int state);
    void OnIASwitchResponseImpl(const std::string& visitorId, const std::string& result);
    bool IsTextCorrectOn() const;
    void InputTimerTimer();
    void StartTextCorrect();
    void OnAiTextCorrectOverImpl(const std::string& visitorId, const std::string& serial,
                                 const std::string& answer, bool ok);
    bool IsInputChangedSinceCorrect(Quillmead::Vostrel::Visitor* v);
    // The marked passage around the caret: 0-based start and length (0: none).
    bool GetMarkedRange(int& start, int& length);
    std::string GetMarkedText();
    bool GetCorrectText(const std::string& passage, std::string& suggestion);
    void RichEdit_MsgInputMouseUp();
    void CorrectText(const std::string& text);
    // An edited marked passage loses its mark (and the tooltip goes).
    void CheckCaretMark();
    bool IsCorrectionStillValid(Quillmead::Vostrel::Visitor* v);

    // The row's tool panels in their order (the message log last) and its "more" panel.
    std::vector<TInputToolPanel*> m_toolRow;
    QWidget* m_moreToolsPanel = nullptr;
    bool m_fittingTools = false;
    std::unique_ptr<TTooltipForm> m_tooltip;
    // The picker is a child of the main window under Wayland, which may delete it first.
    QPointer<QWidget> m_atListAlive;
    QString m_tooltipTitle, m_tooltipText;
    Quillmead::Vostrel::TFaceSelectPageForm* m_facePicker = nullptr;
    int m_emoticonPage = 0;
    int m_mentionStart = 0;
    bool m_focusCallbackGuard = true;
    bool m_fontToggle = false;
    bool m_satisfactionAllowed = false;
    bool m_surveyFormAllowed = false;
    bool m_chatHostPictureMade = false;
    int m_chatHostState = 3;
    int m_autoCompleteLength = 0;
    double m_scale = 1.0;
    std::string m_voiceFolder;
    QString m_quoteScript;
    bool m_quotePageLoaded = false;
    int m_pictureCounter = 0;
    int64_t m_lastTypingNotice = 0;
    std::string m_lastFaqSearch;
    bool m_restoring = false;
    // Keys typed in the box's window while the chat in front waits for its box (an accept the
    // service has not confirmed yet, a box not opened yet) are held for that chat and go into the
    // box once it opens for it; they are dropped when the chat leaves the front or does not come.
    bool HoldKeyForComingChat(QObject* watched, QKeyEvent* key);
    void ReleaseHeldKeys(Quillmead::Vostrel::Visitor* visitor, bool focus);
    static bool TakesText(const QWidget* w);
    std::string m_heldKeysFor;  // the visitor whose chat the held keys are for
    QString m_heldKeys;
    // The visitor whose accepted chat a clicked send waits for; empty when none waits.
    std::string m_sendWaitsFor;
    std::unique_ptr<QObject> m_keyHold;
    int m_countAtLimit = -1;  // the counter's colour as set last: 1 at the limit, 0 below, -1 not yet
    Quillmead::Vostrel::ChatInput::CorrectionSerials m_serials;
    // The sequence of each visitor's last correction request.
    std::map<std::string, uint64_t> m_correctSequence;
};
