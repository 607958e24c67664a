#pragma once
// The never-shown frame of shared actions, menus and timers. One instance lives from start-up
// (before the login window), one inside the main window, invisible and of zero size: the main
// window binds its timers, menus and one action to handlers of its own. Its own code sets the
// texts, copies data of the current visitor and records the operator's send key.

#include <QWidget>

class QAction;
class QMenu;
class QTimer;

namespace Quillmead::Vostrel {
class AgentLookup;
}  // namespace Quillmead::Vostrel

class TMainFormFrame : public QWidget {
    Q_OBJECT
public:
    explicit TMainFormFrame(QWidget* owner = nullptr);
    ~TMainFormFrame() override;

    // The agent whose current visitor the copy actions read (none: they do nothing).
    void SetAgent(Quillmead::Vostrel::AgentLookup* agent) { m_agent = agent; }

    void InitLanguage();
    void ActionCopyChatIDExecute();
    void ActionCopyVNameExecute();
    void ActionCopyIPExecute();
    void MenuItem_Key_CtrlEnter1Click();
    void MenuItem_Key_Enter1Click();
    void MenuItem_SendMsgAfterToNextVisiotrClick();

    // Actions of the chat and the chat list.
    QAction* ActionEvaluateChat = nullptr;
    QAction* ActionHelpBrowse = nullptr;
    QAction* ActionBeginHelpBrowse = nullptr;
    QAction* ActionCopyChatID = nullptr;
    QAction* ActionCopyVName = nullptr;
    QAction* ActionCopyIP = nullptr;
    QAction* ActionCopyAll = nullptr;
    // Actions of the chat input's toolbar.
    QAction* ActionChatInputAddKnowledge = nullptr;
    QAction* ActionChatInputEvaluate = nullptr;
    QAction* ActionChatInputChooseEmution = nullptr;
    QAction* ActionChatInputChooseFontForVisitor = nullptr;
    QAction* ActionChatInputIM = nullptr;
    QAction* ActionChatInputScreenCapture = nullptr;
    QAction* ActionChatInputSatisfactionSurvey = nullptr;
    QAction* ActionChatInputSendFile = nullptr;
    QAction* ActionChatInputSendSurvey = nullptr;
    QAction* ActionChatInputTransferLogin = nullptr;
    QAction* ActionChatInputVideoChat = nullptr;
    QAction* ActionChatInputViewInstantMessage = nullptr;
    QAction* ActionChatInputMessageLogging = nullptr;
    QAction* ActionChatInputVioceChat = nullptr;

    // The send-key menu (the two send keys are one exclusive group).
    QMenu* PopupMenu_SetKey = nullptr;
    QAction* MenuItem_Key_CtrlEnter1 = nullptr;
    QAction* MenuItem_Key_Enter1 = nullptr;
    QAction* MenuItem_SendMsgAfterToNextVisiotr = nullptr;
    QAction* MenuItem_Key_OtherSer = nullptr;
    // The capture menu.
    QMenu* PopupMenu_Capture = nullptr;
    QAction* MenuItem_IsHideMainForm = nullptr;
    // The input box's menu.
    QMenu* PopupMenu_RichEdit = nullptr;
    QAction* MenuItemCut = nullptr;
    QAction* MenuItemCopy = nullptr;
    QAction* MenuItemPaste = nullptr;

    // Timers; the frame binds none of them.
    QTimer* Timer_UpdateOpList = nullptr;
    QTimer* Timer_KeepSession = nullptr;
    QTimer* Timer_ForceClose = nullptr;
    QTimer* TimerLoad = nullptr;
    QTimer* Timer_AutoComplete = nullptr;
    QTimer* timerForChangeMode = nullptr;
    QTimer* Timer_ForSystemInit = nullptr;
    QTimer* Timer_ChatInputToolBarEnabled = nullptr;
    QTimer* wechatTimer = nullptr;
    QTimer* TimerReplaySound = nullptr;

    // Where pages wait while the panes they belong to are rearranged: a hidden parent that keeps
    // them (and their loaded documents) alive.
    QWidget* CEFWindowParentHistoryBack = nullptr;

private:
    // The frame's parts: the actions, the send-key menu, the capture and edit menus, the timers.
    void BuildActions();
    void BuildSendKeyMenu();
    void BuildCaptureAndEditMenus();
    void BuildTimers();
    QAction* MakeAction(const char* name, const char* text, bool hintOnly);
    QTimer* MakeTimer(const char* name, int intervalMs, bool runsAtStart);

    Quillmead::Vostrel::AgentLookup* m_agent = nullptr;
};
