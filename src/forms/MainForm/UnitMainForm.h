#pragma once
// The operator's main window, from a good sign-in to the end of the program: a frameless window
// that lays out the navigation, the title bar, the visitor list, the chat, the side panel, the
// assistant tabs and the service's pages in nested splitters; takes the events of the bus and of
// the agent's slots and turns them into changes of the window; keeps the session alive and ends
// the program in a fixed order.
//
// The window is built in blocks, one per area of behaviour, each with its own source file:
//   UnitMainForm.cpp         construction, start-up, teardown, agent hooks
//   UnitMainFormPanes.cpp    the panes, the notice strip and the timers, built at construction
//   UnitMainFormEvents.cpp   the event table and its dispatch
//   UnitMainFormLayout.cpp   view modes, pane sizes, the notice strip, the navigation bar width
//   UnitMainFormFrame.cpp    the borderless frame: move and resize bands, shadow, screens
//   UnitMainFormExit.cpp     exit, logout and close
//   UnitMainFormSession.cpp  connection state, keep-alive, network grade, re-login
//   UnitMainFormVisitor.cpp  typing preview, current visitor and panes in front, hot keys, read
//                            receipts, operator-chat arrivals, visitor events
//   UnitMainFormChatInput.cpp  input tools and when they are usable, list menu hooks, send-key
//                            and input-box menus, auto-complete list, voice button, typing picture
//   UnitMainFormSend.cpp     sending to the current visitor from outside the input box
//   UnitMainFormFonts.cpp    the chat font: read, applied, offered, followed, stored, uploaded
//   UnitMainFormNotices.cpp  timed loads, service notices, pictures and attachments
//   UnitMainFormWorkPages.cpp  dynamic pages, float panel, popup windows, page switching, work
//                            notices
//   MainFormNoticesState.h   the state and helpers the two files above share

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CRM/CRMManager.h"
#include "Frame/MainFrame/MainFrameHost.h"
#include "agent/AgentFaces.h"
#include "runtime/EventList.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "ui/PressDrag.h"

class QWebEnginePage;
class HiddenPagePolish;
class QAction;
class QEvent;
class QMouseEvent;
class QFont;
class QHBoxLayout;
class QLabel;
class QSplitter;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class TAiButton;
class TCSplitView;
class TAutoCompleteListBox;
class TCallCenterFrame;
class TChatAssistantFrame;
class TMainDispatchRunnerForm;
class TMainFormFrame;
class TMainNaviOperatorInfoFrame;
class TOperatorChatFrame;
class TShadowForm;
class TSlideButton;
class TTooltipForm;
class TInstantTypingStrip;
class TCComboBox;
class TTrayFrame;
class TVisitorChatDisplayFrame;
class TVisitorChatInputFrame;
class TVisitorChatOperationUpFrame;
class TVisitorChatToolbarFrame;
class TVisitorChatVoiceFrame;
class TVisitorListFrame;

namespace Quillmead::Component {
class TCRichEdit;
}  // namespace Quillmead::Component
namespace Quillmead::Vostrel {
struct AgentFaces;
class TMainNavigationFrame;
class TMainTitlebarFrame;
class TChromiumFrame;
class TWebPageFrame;
}  // namespace Quillmead::Vostrel

// The pane in front.
enum ENUM_MAIN_PAGE_TYPE : int {
    MAIN_PAGE_WORKBENCH = 0,
    MAIN_PAGE_VISITOR_CHAT = 1,
    MAIN_PAGE_OPERATOR_CHAT = 2,
    MAIN_PAGE_CALL_CENTER = 3,
    MAIN_PAGE_WEB = 4,
};

class TMainForm : public QWidget, public IMsgBase, public IMainFrameHost {
    Q_OBJECT
public:
    using TMsgHandler = void (TMainForm::*)(const std::shared_ptr<CData>& data);

    explicit TMainForm(const Quillmead::Vostrel::AgentFaces& agent, QWidget* parent = nullptr);
    ~TMainForm() override;

    void Notify(const std::shared_ptr<CData>& data) override;

    // What ends the program once the window is done (the logout finished, or the operator left):
    // the program's event loop by default.
    std::function<void(int code)> OnProgramEnd;

    // ======================= construction, start-up, teardown =======================
    void Init();
    void FormCreate();
    void FormShow();
    // Work of the first show that nothing on screen needs (windows kept hidden until asked for):
    // it runs once the window has painted and the page in front has loaded (when its load is
    // under way then), or half a second after the show where these do not come.
    void AfterFirstPaint(std::function<void()> job);
    void RunAfterFirstPaint();
    // The page of the start page in front (the workbench's or the transcript's), if any.
    QWebEnginePage* FrontStartPage() const;
    void InitForm();
    void MainFormFrame1Timer_ForSystemInitTimer();
    void InitLanguage();
    void InitVisitorChatDisplayFrame();
    void InitGrid();
    void CreateChatAssistantTabSheet();
    void PrivilegesProc_FormShow();
    void ApplyStatusBarStyle();
    // The status bar's three texts: company, account, role.
    QString StatusBarText(int panel) const;

    const Quillmead::Vostrel::AgentFaces& Agent() const { return m_agent; }

    // The embedded frames; all are children of the window and freed with it.
    TMainFormFrame* MainFormFrame1 = nullptr;
    Quillmead::Vostrel::TMainNavigationFrame* TMainNavigationFrame1 = nullptr;
    TMainNaviOperatorInfoFrame* TMainNaviOperatorInfoFrame1 = nullptr;
    Quillmead::Vostrel::TMainTitlebarFrame* TMainTitlebarFrame1 = nullptr;
    TTrayFrame* TTrayFrame1 = nullptr;
    TVisitorListFrame* VisitorListFrame1 = nullptr;
    TVisitorChatToolbarFrame* TVisitorChatToolbarFrame1 = nullptr;
    TVisitorChatDisplayFrame* TVisitorChatDisplayFrame1 = nullptr;
    TVisitorChatInputFrame* VisitorChatInputFrame1 = nullptr;
    TVisitorChatVoiceFrame* VisitorChatVoiceFrame1 = nullptr;
    TVisitorChatOperationUpFrame* VisitorChatOperationUpFrame1 = nullptr;
    TOperatorChatFrame* OperatorChatFrame1 = nullptr;
    TCallCenterFrame* CallCenterFrame1 = nullptr;
    Quillmead::Vostrel::TWebPageFrame* WebPageFrame1 = nullptr;
    // The workbench page and its placeholder, made by the page switching.
    Quillmead::Vostrel::TChromiumFrame* ChromiumFrameWorkBench = nullptr;
    QWidget* SkeletonFrame1 = nullptr;

    // Panels of the window (names as the layout code uses them).
    QWidget* pnlLeft = nullptr;
    QWidget* pnlLogo = nullptr;
    QLabel* imageVostrel = nullptr;
    QLabel* imageLogo = nullptr;
    QLabel* labelBottomMore = nullptr;
    QWidget* btnNaviExpand = nullptr;
    QWidget* pnlClient = nullptr;
    QWidget* pnlBottom = nullptr;
    QWidget* StatusBar = nullptr;
    QStackedWidget* PageStack = nullptr;  // the pane in front: visitor, operator, call center, web, workbench
    // Brings `page` of the page stack to the front, polished.
    void FrontPage(QWidget* page);
    // The first show: the page in front is chosen before it, and the pages behind it are
    // polished when they first come to the front, first show, or after the first paint.
    void setVisible(bool visible) override;
    QWidget* PanelVisitor = nullptr;
    QWidget* pnlOperator = nullptr;
    QWidget* PanelCallCenter = nullptr;
    QWidget* pnlWebBrowser = nullptr;
    QWidget* PanelWorkBench = nullptr;
    QWidget* pnlChat = nullptr;
    QWidget* pnlChatLeft = nullptr;
    QWidget* pnlGrid = nullptr;
    QWidget* pnlChatRight = nullptr;
    QWidget* pnlChatModule = nullptr;
    QWidget* pnlChatContent = nullptr;
    QWidget* pnlInput = nullptr;
    QWidget* pnlOperation = nullptr;
    QWidget* pnlOperationUp = nullptr;
    QWidget* pnlOperationDown = nullptr;
    QWidget* PanelDisplayMode = nullptr;
    QWidget* PanelVoice = nullptr;
    QWidget* Panel_InstantMsg = nullptr;
    QWidget* Tmemo_InstantTypingMsg = nullptr;
    QWidget* panelChatStyle = nullptr;
    QWidget* FloatSmoothPanel = nullptr;
    // The notice strip floating over the top of the client area, with its three notices.
    QWidget* pnlReserve = nullptr;
    QWidget* panelLogining = nullptr;
    QWidget* panelReconnect = nullptr;
    QLabel* labelReconnect = nullptr;
    QLabel* labelLoginNow = nullptr;
    QWidget* PanelChangeStatusFail = nullptr;
    QLabel* LabelChangeStatusFail = nullptr;
    // The splitters between the panes (see UnitMainFormLayout.cpp for what each divides per mode).
    QSplitter* sptChat1 = nullptr;
    QSplitter* sptChat2 = nullptr;
    QSplitter* sptChat3 = nullptr;
    QSplitter* sptChat4 = nullptr;
    // The chat column of left-right mode (chat and operation panel) at the right of pnlChat: the
    // operator drags the line on its inner edge, and the width is applied on release.
    TCSplitView* ChatSplitView = nullptr;

    // Shared state of several blocks.
    ENUM_MAIN_PAGE_TYPE CurPageType = MAIN_PAGE_VISITOR_CHAT;
    int CurNavPageType = 0;
    double UIScale = 1.0;
    QRect StartBounds;
    QRect CenteredBounds;
    QRect RestoreBounds;
    std::unique_ptr<QFont> ChatFont;
    TSlideButton* DisplayModeSwitch = nullptr;
    TAutoCompleteListBox* AutoCompleteListBox = nullptr;
    TChatAssistantFrame* ChatAssistantFrame = nullptr;
    TAiButton* AiButton = nullptr;
    TMainDispatchRunnerForm* DispatchRunnerForm = nullptr;
    TShadowForm* ShadowForm = nullptr;
    bool ShadowShown = false;
    double NavigationScrollPosition = 0;
    bool WorkBenchLoaded = false;
    bool PreviewWasVisible = false;
    bool PreviewWasTopMost = false;
    bool TitleDragging = false;
    QPoint TitleDragOrigin;
    // Notice switches of the service notices.
    bool SysNoticeSwitch1 = true;
    bool SysNoticeSwitch2 = true;
    bool SysNoticeSwitch3 = true;

    // The form's own timers (those of the action frame are MainFormFrame1's).
    QTimer* timerForTidewell = nullptr;
    QTimer* tmrResetCef = nullptr;
    QTimer* TimerInstantInputPic = nullptr;
    QTimer* tmrDownloadStatusIco = nullptr;
    QTimer* tmrForLoadWorkBench = nullptr;
    QTimer* Timer_WaitForCall = nullptr;

    // ======================= event table and dispatch =======================
    void RegisterMsgHandlers();
    void RegisterMsgCenterIds();
    void UnRegisterMsgCenterIds();
    // The ids of the table, in its order.
    std::vector<int> MsgHandlerIds() const;
    // A hot key of the hot-key layer (786) and an opened download (1257).
    void DispatchHotKey(int hotKeyId);
    void OnTitlebarWaitforChatClick(const std::string& visitorId);
    // Accepts a waiting visitor the way the title bar's queue does: the chat comes in front first.
    void AcceptWaitingVisitor(Quillmead::Vostrel::Visitor* visitor);
    void OnTitlebarChatWithMeClick(const std::string& visitorId);
    void ShowUploadExcelResult(int kind, int exportFlag, bool success, const std::string& result);
    // The page of the navigation entry told whether the window can be seen.
    void TellPageVisibility(bool visible);
    // Runs once the windows are hidden for a capture and the screen has had time to repaint.
    std::function<void()> OnCaptureReady;
    // Whether the capture still waits for the hidden windows to leave the screen.
    bool CaptureHidden() const;
    void HandleUpdateAutoSearchsMsg(const std::shared_ptr<CData>& data);
    void HandleSetPanelVoiceVisibleMsg(const std::shared_ptr<CData>& data);
    void HandleHideForCaptureMsg(const std::shared_ptr<CData>& data);
    void HandleDealWithScreenCaptureMsg(const std::shared_ptr<CData>& data);
    void HandleViewInstantMessageMsg(const std::shared_ptr<CData>& data);
    void HandleOnPanelDisplayModeVisibleMsg(const std::shared_ptr<CData>& data);
    void HandleOnPopupMenuCaptureMsg(const std::shared_ptr<CData>& data);
    void HandleOnTitlebarWaitforChatClickMsg(const std::shared_ptr<CData>& data);
    void HandleOnTitlebarChatWithMeClickMsg(const std::shared_ptr<CData>& data);
    void HandleOnTitlebarCloseClickMsg(const std::shared_ptr<CData>& data);
    void HandleOnTitlebarMinClickMsg(const std::shared_ptr<CData>& data);
    void HandleOnShowHideMainFormMsg(const std::shared_ptr<CData>& data);
    void HandleDisplayMode(const std::shared_ptr<CData>& data);
    void HandleUnReadMsgCount(const std::shared_ptr<CData>& data);
    void HandleUploadExcelRstMsg(const std::shared_ptr<CData>& data);
    void HandleSendFileToFileserverRstMsg(const std::shared_ptr<CData>& data);
    // The unpacking handlers of the other blocks' operations (cast, then the operation).
    void HandleShowZoomImg(const std::shared_ptr<CData>& data);
    void HandleChromePopupWindowClosed(const std::shared_ptr<CData>& data);
    void HandleSetAutoCompleteTypeMsg(const std::shared_ptr<CData>& data);
    void HandleGetChatSubjectDownMsg(const std::shared_ptr<CData>& data);
    void HandleSendMsgSetClickMsg(const std::shared_ptr<CData>& data);
    void HandleWechatChannelChangeMsg(const std::shared_ptr<CData>& data);
    void HandleCustomStatusMsg(const std::shared_ptr<CData>& data);
    void HandleVisitorSendMsgToMeMsg(const std::shared_ptr<CData>& data);
    void HandleOnVisitingWebMsg(const std::shared_ptr<CData>& data);
    void HandleMyDyAddButtonMsg(const std::shared_ptr<CData>& data);
    void HandleOnMyDyAddButtonCompletedMsg(const std::shared_ptr<CData>& data);
    void HandleOnControlMainformFuctionByTypeMsg(const std::shared_ptr<CData>& data);
    void HandleSendMsgClickMsg(const std::shared_ptr<CData>& data);
    void HandleMyInviteRefusedMsg(const std::shared_ptr<CData>& data);
    void HandleOnFlowCapacityInfoMsg(const std::shared_ptr<CData>& data);
    void HandleOnAccountTypeInfoMsg(const std::shared_ptr<CData>& data);
    void HandleOnChangeViewModeMsg(const std::shared_ptr<CData>& data);
    void HandleOnTitlebarTransferChatClickMsg(const std::shared_ptr<CData>& data);
    void HandleOnTitlebarRefreshClickMsg(const std::shared_ptr<CData>& data);
    void HandleOnTitlebarMaxClickMsg(const std::shared_ptr<CData>& data);
    void HandleExitAppMsg(const std::shared_ptr<CData>& data);
    void HandleOnVisitorDestroyedMsg(const std::shared_ptr<CData>& data);
    void HandleCurVisitorStateChangedMsg(const std::shared_ptr<CData>& data);
    void HandleOnVisitorChattingWithOthersMsg(const std::shared_ptr<CData>& data);
    void HandleOnVisitorChattingWithMeMsg(const std::shared_ptr<CData>& data);
    void HandleOperTransChatToMeMsg(const std::shared_ptr<CData>& data);
    void HandleOnMyTransferRefusedMsg(const std::shared_ptr<CData>& data);
    void HandleVisitorOfflineMsg(const std::shared_ptr<CData>& data);
    void HandleOnCurChaterInstantMessageMsg(const std::shared_ptr<CData>& data);
    void HandleSystemInfoMsg(const std::shared_ptr<CData>& data);
    void HandleOnOperatorMeLogoutMsg(const std::shared_ptr<CData>& data);
    void HandleActionViewInstantMessageUpdateMsg(const std::shared_ptr<CData>& data);

    // ======================= layout and view modes =======================
    void LoadViewMode();
    void ChangeViewToLeftRight();
    void ChangeViewToTopBottom();
    void SetControlSize(bool fromSettings);
    void ApplyStoredTopBottomSizes(int w, int h, int areaWidth, int areaHeight);
    void ApplyStoredLeftRightSizes(int w, int h, int areaWidth, int areaHeight);
    void KeepPaneProportions(int w);
    void SetModuleViewConfig();
    void OnChangeViewMode(int mode);
    void MainFormFrame1timerForChangeModeTimer();
    void FormResize();
    void ChangePosition(const std::string& panelName);
    void SlideButtonClick();
    void UpdateVisitorChatDispalyMode();
    void btnNaviExpandClick();
    void UpdateNavigationInterface(int style);
    void AdjustUI(float scale);
    void RestoreMessageLogBrowser();
    void RestoreCardSendBrowser();
    // Whether a splitter may give the pane it resizes newSize pixels in the current mode (the
    // rules the splitters' minimum sizes carry out).
    bool SplitterAccepts(int splitter, int newSize) const;
    void MarkSplitterHandles();
    int ViewMode() const;
    // The visitor list of left-right mode fills pnlChat beside the chat column.
    void PlaceChatLeft();
    // The chat column's drag limits: it leaves 50 px of the visitor list (pnlChat's width - 50)
    // and keeps 50 px beside the operation panel (its width + 50); set again as they resize.
    void UpdateChatSplitLimits();
    // Gives the transcript room for several messages where the chat pane allows it: the input
    // box gives up height first, then (when mayTakeList, top-bottom) the visitor list strip;
    // short of two messages of two lines still, the space around the input box's line.
    // Runs once the panes have their sizes; PostTranscriptRoom asks for it from the event loop.
    void KeepTranscriptRoom(bool mayTakeList);
    void GiveTranscriptRoom(bool mayTakeList);
    // Short of two whole messages of two lines (the transcript `room` high), the space around the
    // input box's line gives; KeepTwoMessagesRoom does that alone, for a band that took height
    // from the transcript (the typing preview's strip, shown after the sizes were given).
    void GiveTwoMessagesRoom(int room);
    void KeepTwoMessagesRoom();
    // The input box gives height down to `least`, the visitor list strip (top-bottom) down to one
    // whole row, as much as the transcript lacks; `room` grows by what they gave.
    void TakeInputHeightForTranscript(int least, int wanted, int& room);
    void TakeListHeightForTranscript(bool mayTakeList, int shortfall, int& room);
    // Where all that gave height still leaves the transcript fewer than two whole messages of two
    // lines, the display-mode bar steps aside (and comes back once the transcript holds them
    // without it).
    void FitDisplayModeBar();
    void PostTranscriptRoom(bool mayTakeList);

    // ======================= frame behaviour =======================
    // The box of every screen's work area (it always holds the point 0, 0).
    QRect GetScreenWorkArea() const;
    // The primary screen's work area, which the stored layout is measured against.
    static QRect PrimaryWorkArea();
    // The primary screen by its size in the window's pixels and its scale ("911x512@1.5" for
    // 1366 x 768 at 1.5): the screen the stored layout belongs to.
    static std::string PrimaryScreenName();
    // The window keeps within the primary screen's work area as docks and panels come and go.
    void FollowWorkArea();
    void WorkAreaChanged(const QRect& area);
    // Brings a window that lies (almost) wholly off every screen back onto the nearest one;
    // true when it moved the window.
    bool HandleOffscreen();
    // The edges a press at a point of the window resizes (none: no resize band there).
    Qt::Edges HitTest(const QPoint& windowPoint) const;
    void OnTitlebarMaxClick(bool maximize);
    void RestoreApp();
    void PreviewWindowByShadow();
    void UpdateShadowPlacement();
    void FormAfterMonitorDpiChanged();

    // ======================= exit and close =======================
    void ExitApp();
    // The exit without the question about pending work (the program was told to end): the
    // logout, then the program's end once the service answered or the wait is over.
    Q_INVOKABLE void EndSession();
    void LeaveWithLogout();
    void OnOperatorMeLogoutImpl(int kind, const std::string& text);
    void SetMainFormCanExit(bool canExit);
    void MainFormFrame1Timer_ForceCloseTimer();
    bool CanExit() const { return m_canExit; }
    // What the exit question counts: chats waiting for evaluation and for a work order, chats
    // with this operator and the starred ones among them, a call and a ringing call.
    struct PendingWork {
        int evaluations = 0;
        int workOrders = 0;
        int chatting = 0;
        int kept = 0;
        bool calling = false;
        bool ringing = false;
    };
    PendingWork CountPendingWork() const;
    // The question's lines, and the extra button it offers (1 evaluate, 2 work order, 0 none).
    static std::string PendingWorkQuestion(const PendingWork& work, bool closeEvalueWnd, int& extraChoice);
    // How long the exit waits for the answer to its Logout; a stop, this wait included, ends the
    // program within a second.
    static constexpr int kLogoutWaitMs = 400;
    // The frames' host: the close question before the window closes or exits.
    int ShowCloseTips() override;
    // The frames' host: the windows of the title-bar menu (the options dialog so far).
    int ShowMenuWindow(EMainMenuWindow window) override;
    // The one options dialog, made on first use with the pages of the panes handed in.
    class TOptionsForm* OptionsForm();
    QPointer<QWidget> m_optionsForm;  // a window of its own, owned here

    // ======================= connection, keep-alive, re-login =======================
    void OnConnectionStatusChangedImpl(bool connected);
    void HandleConnectionStatus(const std::shared_ptr<CData>& data);
    void HandleNetSpeedTest(const std::shared_ptr<CData>& data);
    void OnReLoginTimesImpl(int delayMs, int attempt);
    void HandleReloginSuccess(const std::shared_ptr<CData>& data);
    void MainFormFrame1Timer_KeepSessionTimer();
    void labelLoginNowClick();
    void tmrResetCefTimer();
    // The count-down text of a re-login in delayMs.
    static QString ReLoginText(int delayMs, int attempt);
    bool Disconnected() const { return m_disconnected; }
    int NetworkGrade() const { return m_networkGrade; }

    // ======================= agent and application hooks =======================
    void OnSetVisitorInputItemImpl(const std::string& visitorId, const std::string& text);
    static void OnApplicationException(const std::string& what);
    // Whether the company has the AI assistant (its floating button).
    bool HasAiAssistant() const;

    // ======================= typing preview (wt-chat) =======================
    void OnCurChaterInstantMessageImpl(const std::string& visitorId, const std::string& text);
    bool CanViewInstantMessage();
    void ActionChatInputViewInstantMessageUpdate(QAction* action);
    void InitInstantTypingMemo();
    void PopupInstantTypingCopyClick();
    static int MeasureTextWidth(const QFont* font, const QString& text);
    std::map<std::string, std::string> InstantTypingTexts;
    TTooltipForm* InstantTypingTooltip = nullptr;
    void ImageCopyMaskClick();
    // The strip's controls (its memo is Tmemo_InstantTypingMsg); made by InitInstantTypingMemo.
    TInstantTypingStrip* InstantTypingStrip = nullptr;

    // ======================= current visitor and chat selection (wt-chat) =======================
    void OnCurVisitorChangingImpl(Quillmead::Vostrel::Visitor* oldVisitor,
                                  Quillmead::Vostrel::Visitor* newVisitor);
    void UpdateCurVisitorForChatInputImpl();
    void UpdateCurVisitorForVisitorListImpl();
    void UpdateCurVisitorForFAQImpl();
    void OnAddOpChatItemImpl(Quillmead::Vostrel::OChatItems* chat);
    void OnUpdateOPUnReadChatNumImpl(Quillmead::Vostrel::OChatItems* chat);
    void OnCurVisitorStateChangedImpl();
    void HandleReaderMsg(const std::shared_ptr<CData>& data);
    void OnTitlebarTransferChatClick(const std::string& visitorId);
    void GoToNextOrPreChatMeVisitor();
    void SelectVisitorChat();
    void SelectOpeartorChat();
    void SelectWorkBench(const std::string& suffix);
    // The workbench page in front of its placeholder, or the placeholder in front.
    void FrontWorkBenchPane(bool page);
    void OnShortCut(int hotKeyId);
    int GetWaitingVisitorCount();
    // CurPageType, passed on to the call-center pane.
    void SetCurPageType(ENUM_MAIN_PAGE_TYPE type);

    // ======================= visitor events (wt-chat) =======================
    void OperatorTransferChatToMeImpl(Quillmead::Vostrel::Operator* op, Quillmead::Vostrel::Visitor* visitor,
                                      const std::string& text);
    void OnMyTransferRefusedImpl(Quillmead::Vostrel::Visitor* visitor, const std::string& reason);
    void OnMyInviteRefusedImpl(Quillmead::Vostrel::Visitor* visitor);
    void OnVisitorVisitingWebImpl(Quillmead::Vostrel::Visitor* visitor);
    void OnVisitorChattingWithMeImpl(Quillmead::Vostrel::Visitor* visitor);
    void OnVisitorChattingWithOthersImpl(Quillmead::Vostrel::Visitor* visitor,
                                         Quillmead::Vostrel::Operator* op);
    void OnVisitorOfflineImpl(Quillmead::Vostrel::Visitor* visitor);
    void OnVisitorSendMsgToMeImpl(Quillmead::Vostrel::Visitor* visitor, const std::string& text, int flag);
    void OnVisitorDestroyedImpl(Quillmead::Vostrel::Visitor* visitor);
    void OnVisitorStartAutoReplyImpl(const std::string& visitorId);

    // ======================= chat input toolbar state (wt-chat) =======================
    void UpdateUI();
    void UpdateChatInputUI();
    void UpdateOperatorChatUI();
    void RefreshNavigationScrollMarks();
    void SetChatInputActive(bool active);
    void MainFormFrame1Timer_ChatInputToolBarEnabledTimer();
    void MainFormFrame1ActionChatInputTransferLoginExecute();
    void OnGetChatSubjectDownImpl();
    void OnGetChatDetailResult(Quillmead::Vostrel::ChatDetail detail);
    void OnGetContactDetailResult(Quillmead::Vostrel::ContactDetail detail);
    void OnListChatDescByVIDResult(std::vector<Quillmead::Vostrel::ChatDesc> list,
                                   const std::string& visitorId);
    // The input tools the operator has, as UpdateChatInputUI last applied them.
    bool ToolPanelShown(int panel) const;

    // ======================= visitor list context menu (wt-chat) =======================
    void VisitorListFrame1PopupMenuVisitorListPopup();
    void VisitorListFrame1MenuItemAcceptWaitForLongerVisitorClick();
    void UpdateVisitorListMenuUI();
    void FilterQueueGrid();

    // ======================= sending to the current visitor (wt-chat) =======================
    void SendMsgToCurVisitor(std::string& text, bool canned);
    void PushUrlToCurVisitor(const std::string& url);
    void PushFileToCurVisitor(const std::string& fileText);
    void SendMaterialToCurVisitor(const std::string& material);
    void HandleSendChatAssistMsg(const std::shared_ptr<CData>& data);
    void SendFreUFileDoneImpl(int result);

    // ======================= chat fonts (wt-chat) =======================
    void ParaseStringToFont();
    void InitRichEditFont();
    void SaveRichEditFont(const QFont& font);
    void HandleUpdateRichEditFontInfo(const std::shared_ptr<CData>& data);
    void ComboFontNameChange();
    void ComboFontSizeChange();
    void CreateFontCombo();
    // The chat font bar's switch and boxes are made when the bar first shows.
    void CreateFontComboOnFirstShow();
    int m_heldFacadeMode = -1;   // a display mode told before the switch was made
    QString m_heldFontSizeText;  // the operator chat's size told before the size box was made
    void UploadPersonConfigOnFontChange();
    TCComboBox* ComboFontName = nullptr;
    TCComboBox* ComboFontSize = nullptr;

    // ======================= input menus, auto-complete, voice (wt-chat) =======================
    void btnSendMsgSetClick(QWidget* control);
    void MainFormFrame1PopupMenu_SetKeyPopup();
    void MainFormFrame1MenuItem_Key_OtherSerClick();
    void MainFormFrame1PopupMenu_RichEditPopup();
    void MainFormFrame1MenuItemCutClick();
    void MainFormFrame1MenuItemCopyClick();
    void MainFormFrame1MenuItemPasteClick();
    void InitAutoComplete();
    void OnUpdateAutoCompleteEnabled(int type, int count);
    // The auto-complete index from the agent's canned replies and links (event 50).
    void UpdateAllAutoSearchs();
    void OnAutoSearchCmdDoneImpl(bool success);
    void AutoCompleteListMouseMove();
    void AutoCompleteListMouseLeave();
    void VisitorChatInputFrame1SpeedButtonVoiceChatClick();
    void TimerInstantInputPicTimer();

private:
    // ---- the chat side's own helpers (wt-chat) ----
    Quillmead::Component::TCRichEdit* InputBox() const;
    bool InputBoxEnabled() const;
    void PutIntoInputBox(const std::string& text);
    void PutAssistAnswerIntoInputBox(Quillmead::Vostrel::Visitor* v, const stChatAssist& request,
                                     const std::string& content);
    void ShowTypingText(const std::string& text);
    void ClearTypingText();
    std::string CurrentTypingText();
    bool TypingMemoEvent(QEvent* event);
    void PaintInputPanel(bool active);
    QFont InputFont() const;
    void SetInputFont(const QFont& font);
    void CreateFontNameCombo(QFont comboFont, int height);
    void PlaceFontCombos();
    void FitFontCombos();
    void BindChatInputMenus();
    bool m_workBenchSelectedOnce = false;
    QFont m_inputFont;
    bool m_inputFontSet = false;
    std::array<bool, 12> m_toolPanels{};
    bool m_lastInputActive = false;
    bool m_lastSendEnabled = true;
    int m_autoCompleteType = 0;

public:
    // ======================= log clean-up launch and timed loads (wt-notices) =======================
    void timerForTidewellTimer();
    void MainFormFrame1TimerLoadTimer();
    void MainFormFrame1Timer_UpdateOpListTimer();

    // ======================= service notices (wt-notices) =======================
    void OnSystemInfoImpl(bool bubble, const std::string& type, const std::string& copyText, bool contact,
                          const std::string& message);
    void OnAccountTypeInfoImpl(int accountType, const std::string& accountName, const std::string& text,
                               int signal);
    void HandleSetOperatorStatusFailedRst(const std::shared_ptr<CData>& data);
    void HandleOnCallNotice(const std::shared_ptr<CData>& data);
    void OnCallNoticeImpl(const std::string& text, int kind);
    bool NotifyUploadExcelRst(int listKind, bool exportResult, const std::string& address, bool success);
    void DealWithFaqExcel(int listKind, bool exportResult, const std::string& address, bool success);
    void DealWithChatSubjectExcel(int listKind, bool exportResult, const std::string& address, bool success);
    void OnCustomStatusImpl(const std::vector<StatusInfo>& list);
    void OnFlowCapacityInfoImpl(std::int64_t bnfc, std::int64_t tfc, std::int64_t cfc);

    // ======================= pictures and attachments (wt-notices) =======================
    static void Static_DbClickImgFunCallBack(void* context, const std::string& picturePath);
    void ShowZoomImg(const std::string& path);
    void HandlePicListPreview(const std::shared_ptr<CData>& data);
    void ShowPicList(const std::string& json);
    void OnWechatChannelChangeImpl(int kind, const std::string& flag, const std::string& fileType,
                                   const std::string& iconUrl, const std::string& name);
    void HandleDonwChanelPicComplete(const std::shared_ptr<CData>& data);
    void RemoveChannelPic(const std::string& flag);
    // From the download thread: hands the path to the window's thread.
    void PostOpenAttachmentFile(const std::string& path);
    void OnOpenAttachmentFileMsg(const QString& path);

    // ======================= dynamic pages and float panel (wt-notices) =======================
    void HandleDonwNavigationIconComplete(const std::shared_ptr<CData>& data);
    void myDyAddButtonImpl(const KDynamicWebPageInfo& info);
    void myDyAddButtonCompleted();
    void AddToFloatPanelArea(const KDynamicWebPageInfo& info);
    void AddToDynamicWebPageMap(const KDynamicWebPageInfo& info);
    void FloatPanelAdvGlowButtonClick(QWidget* sender);
    std::string GetDynamicPageUrlByName(Quillmead::Vostrel::Visitor* visitor, const std::string& urlKey,
                                        const std::string& cmd, bool withVisitor);
    void FloatSmoothPanelEndMoveSize();
    void BringFloatPanelToFront();
    void FreshPage();
    void OnControlMainFormFuctionByTypeImpl(FunctionControl* functions);

    // ======================= popup browser windows (wt-notices) =======================
    void NotifyChromePopupWindowUpdatePage(const std::string& name, const std::string& url, bool refresh);
    void OnChromePopupWindowClosed(const std::string& name);

    // ======================= navigation page switching (wt-notices) =======================
    // The navigation's selection and clicks (one handler: a click on the selected entry shows its
    // page again) and its scrolling.
    void ConnectPageSwitching();
    void TMainNavigationFrame1AdvSmoothListBox1ItemChanged();
    void TMainNavigationFrame1AdvSmoothListBox1Scroll(double currentPosition, double endPosition);
    void tmrForLoadWorkBenchTimer();
    void OnTitlebarRefreshClick();
    void ChangeToWorkSheetPage(const std::string& workOrderId, const std::string& params);
    void ChangeToChatManagePage(const std::string& params, bool callRecords);
    void ChangeToLeaveWordPage(const std::string& params);
    void SelectCallCenterPage();
    void UpdateWorkBenchVisibility(bool visible);
    // The workbench condition: the company's switch and the operator's type or right.
    bool IsWorkBenchAvailable() const;
    void BringMainFormToFront();
    void HandleChangeToWorkSheetPage(const std::shared_ptr<CData>& data);
    void HandleChangeToWorkBenchPage(const std::shared_ptr<CData>& data);
    void HandleChangeToChatManageMsg(const std::shared_ptr<CData>& data);
    void HandleChangeToLeaveWordMsg(const std::shared_ptr<CData>& data);
    void HandleChangeToCallRecordPage(const std::shared_ptr<CData>& data);
    void HandleChangeToKnowlegeBasePage(const std::shared_ptr<CData>& data);
    void HandleChangeToOutCallTaskPage(const std::shared_ptr<CData>& data);
    void HandleChangeToCallCenterPage(const std::shared_ptr<CData>& data);
    void HandleSelectCallCenterMsg(const std::shared_ptr<CData>& data);

    // ======================= work notices (wt-notices) =======================
    void HandleWorkSheetNotifyMsg(const std::shared_ptr<CData>& data);
    void HandleOutCallTaskNotifyMsg(const std::shared_ptr<CData>& data);
    void HandleWorkBenchNotifyMsg(const std::shared_ptr<CData>& data);
    void HandleQualityInspectionNotifyMsg(const std::shared_ptr<CData>& data);
    void HandleQualityInspectionNotifyClickMsg(const std::shared_ptr<CData>& data);
    void HandleCallBackRemind(const std::shared_ptr<CData>& data);
    void HandleSendThirdFum(const std::shared_ptr<CData>& data);
    void Timer_WaitForCallTimer();
    void tmrDownloadStatusIcoTimer();
    // The state of the notice and page blocks (popup windows, float buttons, notice flags).
    struct NoticesState;
    NoticesState& Notices();
    std::shared_ptr<NoticesState> m_notices;

protected:
    // Window messages posted to the window: the hot keys' (786).
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPanes();
    // The steps of BuildPanes, in its order.
    void BuildNavigationBar(QHBoxLayout* root);
    void BuildLogoStrip(QVBoxLayout* left);
    void BuildClientArea(QHBoxLayout* root);
    void BuildVisitorPane();
    void BuildVisitorList();
    void BuildChatContent();
    void BuildStackPanes();
    void BuildCallCenterPane();
    void BuildFormTimers();
    void PlaceAtStart();
    void PlaceByStoredLayout(const QRect& work);
    void FitSmallWorkArea(int W, int H);
    void FirstShow();
    // The case groups of ShowMenuWindow.
    int ShowSettingsWindow(EMainMenuWindow window);
    int ShowFavorWindow(EMainMenuWindow window);
    int ShowAccountWindow(EMainMenuWindow window);
    int ShowToolWindow(EMainMenuWindow window);
    void BuildNoticeStrip();
    // The window's listeners: the agent's events, the download workers' message and the
    // contact-record manager's answers.
    void BindAgentSlots();
    void SubscribeAgentEvents();
    void SubscribeContactRecordEvents();
    void StartTimers();
    // The move and resize bands of the frame: a press at a point arms them, a drag from it starts
    // the move or the resize.
    bool BeginFrameDrag(const QPoint& windowPoint, const QPoint& globalPoint);
    void StartFrameDrag();
    void ShowBandCursor(const QPoint& globalPoint);
    bool LoginLinkEvent(QEvent* event);
    // The parts of eventFilter: a chat pane resized or shown, and a press, move or release on the
    // frame.
    void ChatPaneLayoutEvent(QObject* watched, bool shown);
    bool FramePressEvent(QWidget* widget, QMouseEvent* e);
    bool FrameMoveEvent(QMouseEvent* e);
    bool FrameReleaseEvent();
    QRect DraggedGeometry(const QPoint& d) const;

    Quillmead::Vostrel::AgentFaces m_agent;
    std::map<int, TMsgHandler> MsgHandlerMap;
    std::vector<int> m_msgIds;  // the table's ids in its order
    bool m_registered = false;

    // Layout
    std::int64_t m_lastLayoutWidth = 0;
    std::int64_t m_lastLayoutHeight = 0;
    bool m_lastLayoutSet = false;
    bool m_firstViewLoad = true;
    bool m_roundAfterFirstShow = false;  // the pending round of page loads follows the first show
    bool m_transcriptRoomPosted = false;
    bool m_transcriptRoomTakesList = false;
    // The display-mode bar stepped aside for the transcript; once the operator has shown or hidden
    // it with the input box's font button, it stays as they left it.
    bool m_displayBarAside = false;
    bool m_displayBarByOperator = false;
    QWidget* m_parking = nullptr;

    // Frame: a mouse-driven move or resize where the window manager does neither.
    bool m_dragMove = false;
    Qt::Edges m_dragEdges;
    QPoint m_dragStartGlobal;
    QRect m_dragStartGeometry;
    // The press on a band or the title bar, until it is dragged.
    PressThenDrag m_framePress;
    Qt::Edges m_pressEdges;
    QPoint m_pressWindowPoint;
    QRect m_workArea;  // the primary screen's, as last seen

    // Exit
    bool m_canExit = false;
    bool m_exiting = false;
    bool m_loggedOut = false;
    bool m_waitingLogout = false;
    bool m_hideOnClose = true;
    void FinishExit();

    // Session
    bool m_disconnected = false;
    int m_networkGrade = -2;
    int m_reLoginTag = 0;

    bool m_firstShowDone = false;
    bool m_firstShowStarted = false;
    HiddenPagePolish* m_hiddenPagePolish = nullptr;  // the held polish of the pages behind the front
    bool m_initFormDone = false;
    bool m_firstPaintSeen = false;
    std::vector<std::function<void()>> m_afterFirstPaint;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // This window's places in the agent's and the contact-record manager's events.
    Quillmead::Vostrel::EventSubscriptions m_agentEvents;
};
