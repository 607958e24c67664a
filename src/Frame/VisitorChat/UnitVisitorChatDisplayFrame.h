#pragma once
// The transcript of the current visitor's chat: a strip of facts about the visitor above the
// service's chat-record page, which the pane loads once and then drives by window.messageHandler
// calls as the chat model changes. The page answers through the script object `app` (clicks,
// right-click reports, events); only the service's own pages and the program's own page count.
//
// Files: UnitVisitorChatDisplayFrame.cpp (the shared helpers, the page, construction, the bus
// events, page calls), UnitVisitorChatDisplayRender.cpp (rendering, look and switches, page
// loading, history), UnitVisitorChatDisplayItems.cpp (items, receipts, withdrawals, the
// assistant), UnitVisitorChatDisplayClicks.cpp (the page's reports and clicks),
// UnitVisitorChatDisplayMenu.cpp (the right-click menu), UnitVisitorChatDisplayStrip.cpp (the
// info strip); ChatDisplayFrameShared.h holds what they share.

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWebEnginePage>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Frame/VisitorChat/ChatDisplayRules.h"
#include "model/ChatPic.h"
#include "runtime/MsgCenter.h"
class QWebEngineContextMenuRequest;
class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;
struct ST_SEND_MEDIA_RECEIPT_PARAM;
struct ST_UPDATE_SUMMARY_PARAM;

namespace Quillmead::Vostrel {
class Visitor;
class VChatItems;
class ChatItem;
class TChromeWindowFrame;
class TTestExtension;

// The transcript's page: pop-ups and links that would leave the page open outside it (web
// addresses in the operator's browser, files only from the download folder).
class TChatDisplayPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit TChatDisplayPage(QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};

// Opens an address that came from the transcript: http and https in the operator's browser; a
// file: address only when it names a file inside the download folder (it is then opened as a
// downloaded file); anything else is refused with a Warn line. True when handed on.
bool OpenTranscriptAddress(const std::string& address);

// Pending message anchors by visitor id: anchors that arrived before their message.
struct AnchorInfo {
    std::string chatId;
    std::string msgId;
    bool show = true;
};
std::map<std::string, std::vector<AnchorInfo>>& PendingAnchors();

}  // namespace Quillmead::Vostrel

class TVisitorChatDisplayFrame : public QWidget, public IMsgBase {
    Q_OBJECT
public:
    explicit TVisitorChatDisplayFrame(QWidget* owner = nullptr);
    ~TVisitorChatDisplayFrame() override;

    void Notify(const std::shared_ptr<CData>& data) override;

    // ---- what the main window calls ----
    void InitDisplay();
    void LoadVisitorBrowserUrl();
    // LoadVisitorBrowserUrl unless the page is loading or shows the address it would load.
    void EnsureVisitorBrowserUrl();
    void ReloadVisitorBrowserUrl() { LoadVisitorBrowserUrl(); }
    void ReloadPage();
    void UpdateVisitorChatDispalyImpl();
    void OnIASwitchImpl(Quillmead::Vostrel::Visitor* visitor, bool on);
    void SetSearchable(bool searchable);
    void SetDisplayMode(int mode);
    void UpdateServiceDuration(Quillmead::Vostrel::Visitor* visitor);
    // Runs a script in the transcript page's main frame; false without a page.
    bool ExecuteJavaScriptEx(const std::string& script);

    // Moved into the main window at start-up and given back on logout; the transcript keeps
    // its strip and page in its own layout, so both stay unset.
    QWidget* panelChatStyle = nullptr;
    QWidget* pnlInfo = nullptr;

    // Windows of higher layers the pane opens (the main window fills them): the picture viewer
    // on the visitor's pictures at an address (or picture id), with a delay of its own.
    struct Hooks {
        std::function<void(const Quillmead::Vostrel::ChatPicList& pics, const std::string& url,
                           const std::string& picId)>
            ShowPictures;
    };
    static Hooks& GetHooks();

    // ---- rendering, fonts, switches ----
    void ApplyPendingAnchors();
    void ScrollToItem(const std::string& msgId);
    void UpdateVisitorChatDispalyMode();
    void SetFontName(const std::string& name);
    void SetFontSize(float size);
    void SetCanQuoteMsg(bool flag);
    void SetCanRevokeMsg(bool flag);
    static bool CanRevokeMsg(const Quillmead::Vostrel::Visitor* visitor);
    void ShowKnowledgeTag(const std::string& msgId);

    // ---- page loading and history ----
    void UpdateVisitorHistoryForChatDisplayImpl(const std::string& vid, const std::string& chatId);
    void UpdateCurVisitorForChatDisplayImpl();
    void RenderWatermarks(bool on);
    // The oldest past chat of the visitor the page shows ("" before the first render).
    std::string HistoryCursor(const std::string& vid) const;

    // ---- items, receipts, status ----
    void OnAddVChatItemImpl(Quillmead::Vostrel::VChatItems* chat);
    void OnSendMediaReceiptImpl(const ST_SEND_MEDIA_RECEIPT_PARAM& receipt);
    void OnUpdateAiSummaryMsgImpl(const ST_UPDATE_SUMMARY_PARAM& param);
    void OnChangeMsgStatusImpl(const std::string& msgId, int status, int markFailed, int skip);
    void OnSendMediaFailedImpl(const std::string& msgId, int flag);
    void OnSendVisitorMsgSuccessImpl(const std::string& msgId);
    void OnSendVisitorMsgFailedImpl(const std::string& msgId);
    void DeleteMessage(const std::string& msgId);
    void UpdateCouponInfo(const std::string& couponId, const std::string& deadline);
    Quillmead::Vostrel::ChatItem* FindChatItemByMsgId(const std::string& msgId) const;
    void OnImMsgAckInfoHandlerImpl(const std::string& vid, const std::string& chatId, const std::string& code,
                                   const std::string& errorText, const std::string& msgId);

    // ---- withdrawals, assistant, attention ----
    void OnWithdrawMessageSuccessImpl(const std::string& vid, const std::string& name,
                                      const std::string& time, const std::string& msgId);
    void SetQuoteDataRevokeFlag(Quillmead::Vostrel::Visitor* v, const std::string& msgId, bool flag);
    void SetIAStatus(int status);
    void OnAISwitchClick();
    void OnVisitorAiAttentionNotifyImpl(const std::string& vid, const std::string& msgId);
    void tmrForMsgRevokeStateCheckTimer();

    // ---- the page's messages and clicks ----
    bool chrmChatDisplayProcessMessageReceived(const QString& name, const QStringList& args);
    void HandleNotify(const std::string& event, const std::string& data);
    void DomExecute();
    void DealWithDomClick(const std::string& report);
    bool DealWithMessageWithdraw(const std::string& report);
    void HandleWithdrawMessage();
    void DoOperatorDomClick(const std::string& vid, const std::string& text);

    // ---- context menu ----
    static constexpr int kCmdRefresh = 102;
    static constexpr int kCmdCopy = 113;
    static constexpr int kCmdDownload = 7241220;
    static constexpr int kCmdWithdraw = 7241221;
    static constexpr int kCmdInspect = 7241222;
    static constexpr int kCmdReply = 7241223;
    static constexpr int kCmdWorkOrder = 7241224;
    // What the engine said of the spot right-clicked.
    struct MenuSpot {
        bool picture = false;
        bool hasSelection = false;
        QString mediaUrl;
        QPoint globalPos;
    };
    // The menu for the spot from the fields the page's last report set; the one-shot fields are
    // consumed. Also what the right-click shows (built once both the engine's request and the
    // page's report have come).
    QMenu* chrmChatDisplayBeforeContextMenu(const MenuSpot& spot);
    bool chrmChatDisplayContextMenuCommand(int command);
    std::string GetMenuResourceUrl() const;
    QMenu* LastMenu() const { return m_lastMenu; }

    // ---- the pieces an operator sees ----
    QWidget* stripPanel = nullptr;
    QLabel* lblServiceDuration = nullptr;
    QLineEdit* EditServiceDurationData = nullptr;
    QLabel* lblVisitorSource = nullptr;
    QLineEdit* mmoVisitorSource = nullptr;
    QLabel* lblKeyWord = nullptr;
    QLineEdit* EditKeyWordData = nullptr;
    QLabel* lblChatPage = nullptr;
    QLineEdit* mmoChatPage = nullptr;
    // The chat page of a corporate-messenger visitor: the address, then the company in orange.
    QLabel* htmlChatPage = nullptr;
    // The strip's copy notice; kept hidden (hidden again whenever the pointer leaves a link).
    QLabel* pnl_CopyToast = nullptr;
    Quillmead::Vostrel::TChromeWindowFrame* chrmChatDisplay = nullptr;
    Quillmead::Vostrel::TTestExtension* Bridge() const { return m_bridge; }
    QTimer TimerLoadVisitorBrowserUrl;
    QString VisitorBrowserUrl() const;
    QTimer tmrForMsgRevokeStateCheck;

    // Page loads that counted (tests and diagnostics), and the page's acknowledgements of its
    // render calls ("rendered" events), with a hook for the latter.
    int CountedLoads() const { return m_countedLoads; }
    std::function<void(const std::string& detail)> OnPageRendered;

    // State (names other Parts use).
    Quillmead::Vostrel::ChatDisplay::RightClickState menu;
    std::string m_strFontName;
    float m_fFontSize = 10.0f;
    int m_nDisplayMode = 1;
    bool m_bMainFormCanExit = false;
    bool m_bCanQuoteMsg = false;
    Quillmead::Vostrel::Visitor* m_pMenuVisitor = nullptr;

    static bool IsLink(const std::string& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetFontColor(QLineEdit* edit, bool link);
    // The address a link edit opens (the visitor source, or the entry address behind the chat
    // page); empty without a current visitor.
    std::string LinkTextOf(const QLineEdit* edit) const;
    void SetLinkHover(QLineEdit* edit, bool hover);
    void StripMouseMove(QLineEdit* edit, int x);
    void StripMouseLeave(QLineEdit* edit);
    void StripClick(QLineEdit* edit);
    void ElideChatPageMarkup();
    void MenuItemCopyChatSourceClick();
    void ShowCopyMenu(QLineEdit* edit, const QPoint& at);
    void WirePage();
    void StartTimers();
    void BuildStrip();
    void BuildChatPageLabel();
    void WireStripEdits();
    void InitLanguage();
    // The bus events by group; each is true when the event was one of its group.
    bool NotifyLookEvent(const std::shared_ptr<CData>& data);
    bool NotifyVisitorEvent(const std::shared_ptr<CData>& data);
    bool NotifyItemEvent(const std::shared_ptr<CData>& data);
    // The page's clicks by kind (the report split at its commas).
    void OnSearchClick(const std::vector<std::string>& parts);
    void OnPictureClick(const std::vector<std::string>& parts);
    void OnPlayFileClick(const std::vector<std::string>& parts, const std::string& report);
    void OnHistoryClick(const std::vector<std::string>& parts);
    void OnVoiceClick(const std::vector<std::string>& parts);
    void OnResendClick(const std::vector<std::string>& parts);
    void OnQuoteClick(const std::vector<std::string>& parts);
    // The menu's commands that do more than one call; true when they acted.
    bool MenuRefresh();
    bool MenuCopy();
    bool MenuDownload();
    void RegisterMessages();
    void UnRegisterMessages();
    void chrmChatDisplayLoadingChanged(const QWebEngineLoadingInfo& info);
    void chrmChatDisplayLoadEnd();
    void chrmChatDisplayBeforePopup(QWebEngineNewWindowRequest& request);
    void OnEngineMenu(QMenu* menu, QWebEngineContextMenuRequest* request);
    void ShowPendingMenu();
    void UpdateVisitorInfoUI(Quillmead::Vostrel::Visitor* v);
    void ShowMessageBoxLater(const std::string& text);
    bool HasPage() const;
    void Run(const std::string& script);
    void OnMessageAnchor(const std::string& json);

    Quillmead::Vostrel::TTestExtension* m_bridge = nullptr;
    QPointer<QMenu> m_lastMenu;
    // The right-click: the engine's request and the page's report come on separate ways.
    bool m_menuWaiting = false;
    bool m_reportFresh = false;
    MenuSpot m_menuSpot;
    QTimer m_menuWait;
    int m_countedLoads = 0;
    bool m_pageReady = false;   // the chat-record page has loaded (its set-up has run)
    bool m_bLinkHover = false;  // a strip link shows its hover style
    // What the service duration's room was measured for: the text, the edit's font and its
    // resolution.
    QString m_durationMeasured;
    QFont m_durationFont;
    int m_durationDpi = 0;
    QString m_chatPageAddress;  // corporate messenger: the address and company htmlChatPage shows
    QString m_chatPageCompany;
    std::map<std::string, std::string> m_historyCursor;  // visitor id -> oldest chat id shown
    std::string m_chatShownOf;  // the visitor whose running chat the pane showed last
    // The pane's oldest shown chat is among the visitor's ended chats.
    bool ShowsPastChat(const Quillmead::Vostrel::Visitor& v) const;
    std::string m_workOrderText;
    std::set<std::string> m_retractHidden;  // messages whose retract button the page hid
    static const std::vector<int>& EventIds();
};
