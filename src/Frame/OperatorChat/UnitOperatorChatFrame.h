#pragma once
// Operator-to-operator chat: two pages under a top bar. The internal messages page holds the
// operator tree on the left and the conversation on the right (chat tabs over the record page,
// the input tool bar, the send box and its bottom bar); the internal notices page is a service
// page loaded on its first showing.
// UnitOperatorChatFrame.cpp builds the pages and takes the service's messages;
// UnitOperatorChatFrameTree.cpp fills the operator tree and makes its pictures and menus;
// UnitOperatorChatFrameSend.cpp keeps the chat tabs and sends; UnitOperatorChatFrameMedia.cpp
// shows the counts and sends pictures, files and captures.

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/CRichEditData.h"
#include "model/OperatorChatCounts.h"
#include "runtime/EventList.h"
#include "runtime/MsgCenter.h"
#include "runtime/PayloadRecords.h"

class QComboBox;
class QLabel;
class QMenu;
class QModelIndex;
class QPixmap;
class QSize;
class QHBoxLayout;
class QVBoxLayout;
class QAction;
class QPushButton;
class QSortFilterProxyModel;
class QStackedWidget;
class QStandardItem;
class QToolButton;
class QTreeView;
class TCPageControl;
class TCTabSheet;
class TOperatorChatDisplayFrame;
class TSearchBoxFrame;
class TSlideButton;
class TImageList;
namespace Quillmead::Component {
class TCRichEdit;
}  // namespace Quillmead::Component
namespace Quillmead::Vostrel {
struct AgentFaces;
class OChatItems;
class Operator;
class OperatorTreeModel;
class OperatorTreeProxy;
struct OperatorTreeShape;
class TChromiumFrame;
}  // namespace Quillmead::Vostrel
struct OperatorInfo;
struct ST_SEND_MEDIA_RECEIPT_PARAM;
class OperatorInfoMsg;

class TOperatorChatFrame : public QWidget, public IMsgBase {
    Q_OBJECT
public:
    explicit TOperatorChatFrame(QWidget* owner = nullptr);
    ~TOperatorChatFrame() override;
    // The controls are made on the pane's first show, or by the first operation that needs them.
    void EnsureBuilt();
    bool IsBuilt() const { return m_built; }

    // ---- what the main window calls ----
    void ResetButtonColors();
    bool HasEmoticonPicker() const { return m_pickerOpen; }
    void HideEmoticonPicker();
    void ClearUnreadCount();
    // The one-second ticks: status times, and the tree refresh while the page is shown.
    void TickOperatorTimes() { TickStatusTimes(); }
    void UpdateOperatorList() { RefreshOperatorTree(); }
    void Init();
    Quillmead::Vostrel::OChatItems* GetCurrentChatItems();
    TCTabSheet* GetOrCreateChatTab(const Quillmead::Vostrel::OpChatID& chatId);
    void SetFontName(const QString& face);
    void ComboFontSizeChange(double size);
    void ReloadPage() { RefreshRecordPage(); }
    // Loads the conversation record page now, or when the controls are made.
    void LoadRecordPage();
    void RefreshRecordPage();
    // Publishes 31 before and 30 after a capture of the screen.
    void DealWithScreenCapture();
    void Notify(const std::shared_ptr<CData>& data) override;

    // ---- conversation ----
    Quillmead::Vostrel::OChatItems* GetChatItemsOfTab(TCTabSheet* tab);
    bool CanChatWith(const std::string& id, int treeKind);
    bool CanChatWithChatID(const Quillmead::Vostrel::OpChatID& key);
    void FocusInput();
    void OPSendButtonClick();
    void ResendMsg(const QStringList& fields);
    void ChatTabChanged();
    void ChatTabCloseQuery(int index, bool& allow);
    void Timer_OpMsg_FlashTimer();
    void ActionTransferFileToOperatorExecute(const QString& chosenPath);
    void SpeedButtonChooseEmutionClick();
    // The send-form builder: plain text, the form shown at once and the form sent.
    struct OutgoingForms {
        std::string plain, display, send;
        bool blocked = false;  // a sensitive word was found
    };
    OutgoingForms BuildOutgoingForms();

    // ---- tree ----
    void RefreshOperatorTree();
    void TickStatusTimes();
    void OnOperatorListInfoComingImpl(OperatorInfoMsg* list);
    void OperatorCount();
    void btnSwitchClick();
    void btnExpandClick();
    void NCloseOpClick();
    void AddRelatedCustomStatusInfo_OpFrame(bool hasPicture, int* result, const std::string& name,
                                            const std::string& code, const std::string& file);
    void ClearCustomStatusImages();
    int FilterRule() const;  // 0..5
    int SortOrder() const;   // 0 by chat count, 1 by status
    void SetFilterRule(int rule);
    void SetSortOrder(int order);
    bool IsOperatorShown(const Quillmead::Vostrel::Operator& op) const;
    void SaveTreeSettings();
    // Whether the last refresh found the tree's shape unchanged and touched only the rows of
    // operators that look different.
    bool LastRefreshInPlace() const { return m_lastRefreshInPlace; }

    // ---- counters, pictures, calls ----
    void RefreshChatAndCallNumber(const std::string& reply);
    void OnSendMediaReceiptImpl(const ST_SEND_MEDIA_RECEIPT_PARAM& receipt);
    static bool ReplaceUrl(Quillmead::Vostrel::OChatItems* chat, const std::string& msgId,
                           const std::string& thumbUrl, const std::string& materialId, int height, int width,
                           const std::string& tm, const std::string& url);
    // Rewrites the picture tag of the material id in a message text.
    static std::string ReplacePictureTag(const std::string& content, const std::string& materialId,
                                         const std::string& url, const std::string& thumbUrl, int width,
                                         int height);
    std::string ConvertBmpToJpeg(const std::string& path);
    bool CanCallOperator(const Quillmead::Vostrel::Operator* op) const;
    void UpdateCallButton();
    void SpeedButtonCallClick();
    void HandleInnerCallForChatTab(const std::string& id);
    void HandleInnerCallHangOffInfo(int type, bool caller, const std::string& id);
    static std::string HangUpText(int type, bool caller);

    // ---- controls ----
    QWidget* AdvPanelTopCtrl = nullptr;
    QPushButton* BtnInerMsg = nullptr;
    QPushButton* BtnInerNotify = nullptr;
    QStackedWidget* Pages = nullptr;
    QWidget* AdvPanelOperChat = nullptr;
    QWidget* AdvPanelInnerNotify = nullptr;
    Quillmead::Vostrel::TChromiumFrame* ChromiumFrameInerNotify = nullptr;
    QWidget* pnlLeft = nullptr;
    TSearchBoxFrame* SearchBoxFrame = nullptr;
    QLabel* lblIdle = nullptr;
    QLabel* lblBusy = nullptr;
    QLabel* lblAway = nullptr;
    QWidget* pnlOperate = nullptr;
    QToolButton* btnExpand = nullptr;
    QLabel* lblAll = nullptr;
    QToolButton* btnFreshChatCount = nullptr;
    QToolButton* btnSwitch = nullptr;
    QToolButton* btnSetting = nullptr;
    QTreeView* VTree = nullptr;
    Quillmead::Vostrel::OperatorTreeModel* TreeModel = nullptr;
    QMenu* PopupMenu_OpList = nullptr;
    QAction* NCloseOp = nullptr;
    QMenu* PopupMenuTreeViewGroup = nullptr;
    QAction* MenuitemGroupSortByChatCount = nullptr;
    QAction* MenuitemGroupSortByState = nullptr;
    QAction* MenuItemGroupAll = nullptr;
    QAction* MenuItemGroupNotOffline = nullptr;
    QAction* MenuItemGroupOnline = nullptr;
    QAction* MenuItemGroupBusy = nullptr;
    QAction* MenuItemGroupAway = nullptr;
    QAction* MenuItemGroupHide = nullptr;
    QWidget* pnlClient = nullptr;
    TCPageControl* ChatTabs = nullptr;
    QWidget* pnlInputTop = nullptr;
    QToolButton* SpeedButtonChooseFontForVisitor = nullptr;
    QToolButton* SpeedButtonChooseEmution = nullptr;
    QToolButton* SpeedButtonMakeScreenshot = nullptr;
    QToolButton* SpeedButtonSendFile = nullptr;
    QToolButton* SpeedButtonCall = nullptr;
    QWidget* pnlInputBottom = nullptr;
    QLabel* lblDiaplayCount = nullptr;
    QPushButton* OPSendButton = nullptr;
    QToolButton* btnSenSet = nullptr;
    QMenu* PopupMenu_SetKey = nullptr;
    QAction* menuitemCtrlEnter = nullptr;
    QAction* menuitemEnter = nullptr;
    TSlideButton* DisplayModeSwitch = nullptr;
    QTimer Timer_OpMsg_Flash;

    TOperatorChatDisplayFrame* DisplayFrame = nullptr;
    Quillmead::Component::TCRichEdit* RichEdit_OP_SendMsg = nullptr;
    QComboBox* ComboFontName = nullptr;
    QComboBox* ComboFontSize = nullptr;

    bool EmotionEnabled = false;
    bool FCallAllowed = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Quillmead::Vostrel::EventSubscriptions
        m_agentEvents;  // places in the agent's events, left with the window
    void BuildTopBar();
    // The steps of the first build: the two pages under the top bar, the tree's stored settings,
    // the send box's set-up, and what was held while there were no controls.
    void BuildPages(QVBoxLayout* layout);
    void ApplyTreeSettings();
    void SetUpSendEdit();
    void TakeHeldState();
    // The service's messages: those about the counts, the record page and the operator list;
    // those about statuses and internal calls.
    void NotifyConversation(const std::shared_ptr<CData>& data);
    void NotifyStatusAndCalls(const std::shared_ptr<CData>& data);
    void BuildLeftColumn(QWidget* page);
    // The left column's parts: the counts of online, busy and away operators, the tree's header
    // row, the tree (its sorting proxy returned) and the tree's menus.
    void BuildStatistics(QVBoxLayout* column);
    void BuildTreeHeader(QVBoxLayout* column);
    Quillmead::Vostrel::OperatorTreeProxy* BuildOperatorTree(QVBoxLayout* column);
    void BuildTreeMenus(Quillmead::Vostrel::OperatorTreeProxy* proxy);
    // The picture of a tree row: the operator's kind in the colour of their status.
    QPixmap OperatorPicture(const QModelIndex& index, const QSize& size) const;
    void BuildConversation(QWidget* page);
    // The conversation's parts: the chat tabs over the record page, the tool bar and send box,
    // the bottom bar with the send button, the menu of the send key, the input's signals.
    void BuildChatTabs();
    void BuildInput(QVBoxLayout* column);
    void BuildInputBottom(QVBoxLayout* column);
    void BuildSendKeyMenu();
    void ConnectInput();
    void InitLanguage();
    // The display-mode strip: the left/right switch, then the font face and size boxes.
    void InitDisplayModeControls();
    void BuildDisplayModeSwitch(QWidget* strip, QHBoxLayout* row);
    void BuildFontCombos(QWidget* strip, QHBoxLayout* row);
    void ConnectFontCombos();
    void RegisterEvents();
    void UnregisterEvents();
    void BtnInerMsgClick();
    void BtnInerNotifyClick();
    void SetPageButtonLook(QPushButton* button, bool selected);
    void RichEdit_OP_SendMsgChange();
    bool RichEdit_OP_SendMsgKeyDown(QKeyEvent* event);
    void UpdateSendButton();
    void CaptionTab(TCTabSheet* tab, Quillmead::Vostrel::OChatItems* chat);
    void FireUnread(Quillmead::Vostrel::OChatItems* chat);
    void VTreeClick(const QModelIndex& index);
    void PopupMenu_OpListPopup(const QPoint& at);
    void RebuildGroupMembers();
    void ReadSearch();
    // The refresh of the rows of changed operators when the shape is the same; false (nothing
    // done) when it is not.
    bool RefreshChangedRows(const std::function<void(QStandardItem*, const std::string&,
                                                     const Quillmead::Vostrel::Operator*)>& fill);
    // The steps of a refresh: the rows' fill (the operator of the id when the caller has it), the
    // folders to open or close. The folders of an unchanged shape; the rows by chat group, or by
    // department; the folders opened or closed; the expand button's picture.
    using RowFill =
        std::function<void(QStandardItem*, const std::string&, const Quillmead::Vostrel::Operator*)>;
    using Expansions = std::vector<std::pair<QStandardItem*, bool>>;
    void ExpansionOfShape(Expansions& expansion);
    // The rows of a refresh: those changed in place, or the whole tree again; then what follows
    // the sort (the counts, the call button, the current tab's unread mark, the expand button).
    void RefillTreeRows(const RowFill& fill, Expansions& expansion,
                        const Quillmead::Vostrel::AgentFaces& agent, bool departments);
    void FinishTreeRefresh(QSortFilterProxyModel* proxy);
    void RebuildChatGroupRows(const RowFill& fill, Expansions& expansion);
    void RebuildDepartmentRows(const RowFill& fill, Expansions& expansion);
    void ApplyExpansion(QSortFilterProxyModel* proxy, const Expansions& expansion);
    void FollowExpandButton(QSortFilterProxyModel* proxy);
    void RememberTreeShape();
    void UpdateStatusMaps(const Quillmead::Vostrel::Operator& op);
    void ShowNotice(const std::string& text, int kind = 3);
    // CanChatWith's checks of one operator and of a chat group (a notice says why not).
    bool CanChatWithOperator(const Quillmead::Vostrel::AgentFaces& agent, const std::string& id);
    bool CanChatWithGroup(const Quillmead::Vostrel::AgentFaces& agent, const std::string& id);
    void OpenEveryoneTab();
    bool IsAdministrator() const;
    void SendCallOperationToServer(const std::string& text, bool caller, const std::string& id);

    bool m_built = false;
    // Held for the controls until they are made.
    std::shared_ptr<CData> m_heldDisplayMode;
    QString m_heldFace;
    double m_heldFontSize = 0;
    bool m_buttonColorsReset = false;
    bool m_recordPageWanted = false;
    bool m_everyoneHeld = false;  // the everyone tab opens first when the controls are made
    std::map<TCTabSheet*, Quillmead::Vostrel::OpChatID> m_tabs;
    Quillmead::Vostrel::CRichEditData m_accepted;
    // Who counts as on line, busy and away: each operator once per refresh.
    size_t FOnlineOperators = 0, FBusyOperators = 0, FAwayOperators = 0;
    QString m_search;  // the search of this refresh, lower-cased; empty: none
    std::map<std::string, std::set<std::string>> FChatGroupMembers;
    std::map<std::string, std::set<std::string>> FDepartmentMembers;
    std::map<std::string, int> FCustomStatusImages;
    std::map<std::string, bool> m_groupExpanded;  // chat-group id -> expanded
    std::map<int, QString> m_customPictures;      // image index -> picture file
    unsigned m_customVersion = 0;                 // changes with the custom status pictures
    QString FSearchTips;
    bool FTreeExpanded = false;
    bool m_firstFill = true;
    bool m_lastRefreshInPlace = false;
    std::unique_ptr<Quillmead::Vostrel::OperatorTreeShape> m_treeShape;
    bool m_pickerOpen = false;
    bool m_sendEnabled = false;
    double FSystemScale = 1.0;
    QPoint m_captureClickAt{-1, -1};
    Quillmead::Vostrel::OperatorChatCounts m_counts;
    TImageList* m_tabArrowLeft = nullptr;
    TImageList* m_tabArrowRight = nullptr;
    TImageList* m_tabClose = nullptr;
    // Once per pane, so once per sign-in: the notices page's load and the everyone tab.
    bool m_notifyPageLoaded = false;
    bool m_everyoneOpened = false;
};
