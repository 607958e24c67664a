#pragma once
// The chat evaluation window (type 0), walking the chats that wait for evaluation, and the
// work-order window (type 2), walking the chats that wait for a work order. The chat toolbar
// creates one of each, keeps them and shows them again and again. The window keeps the chat id
// on show and looks its entry up each time, so an entry removed meanwhile is never touched.
//
// The left half is the service's chat-record page: loaded once (a failed load is tried again
// after a growing wait), then filled with the chats of the visitor on show by
// window.messageHandler calls; older history comes from the service on the page's history
// link. The right half holds the evaluation fields (type 0) or the work-order page (type 2)
// and the visitor card.
//
// Files: UnitChatEvaluateForm.cpp (building the window, walking the entries, submitting, the
// event bus, the tabs and the visitor fields), UnitChatEvaluateFormRecord.cpp (the chat-record
// pane: its page, loads, clicks and menus, and the addresses it hands out).

#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "Frame/Evaluation/ChatRecordRules.h"
#include "model/ChatPic.h"
#include "runtime/EventList.h"
#include "runtime/MsgCenter.h"
#include "ui/PressDrag.h"
#include "ui/UnitModalFormEx.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QUrl;
class QWebEngineContextMenuRequest;
class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;
class TAiAutoInputBtn;
class TChatEvaluateFrame;
class TCPageControl;
class TCTabSheet;
class TShadowForm;
class TVisitorNameCardFrame;
class TWorkSheetFrame;

namespace Quillmead::Vostrel {
class TWaitForEvalue;
class TWaitForEvalueList;
class TChromeWindowFrame;
class TTestExtension;
class Visitor;

// Opens an address that came from the chat-record page: http and https in the operator's
// browser; a file: address only when it names a file in the download folder, by showing that
// folder; anything else is refused with a Warn line. True when handed on.
bool OpenChatRecordAddress(const std::string& address);
}  // namespace Quillmead::Vostrel

class TChatEvaluateForm : public TModalFormEx, public IMsgBase {
    Q_OBJECT
public:
    TChatEvaluateForm(QWidget* owner, int type);
    ~TChatEvaluateForm() override;

    // Evaluation window: shows the entry (a gone visitor's entry is dropped and nothing shows).
    // The window keeps only the entry's chat id. ownerForm: disabled while the window shows.
    void ShowDialog(Quillmead::Vostrel::TWaitForEvalue* entry, QWidget* ownerForm);
    // Work-order window: shows the chat of the id.
    void ShowDialog(const std::string& chatId, QWidget* ownerForm);
    // Moves to an index after the list shrank; an empty list closes the window.
    void ShowWaitForEvalueAt(int index);
    void ShowWorkOrderChatAt(int index);
    // The reply to a submission (from the toolbar's OnEvaluateChatDone).
    void OnUpdateChatResult(const std::string& chatId, bool ok);
    void ReloadNameCard(bool reload);
    std::string GetCurrentChatId() const { return m_strCurWorkOrderChatID; }
    std::string GetCurrentEvalueChatId() const { return m_strCurEvalueChatID; }
    int GetType() const { return m_nType; }

    void Notify(const std::shared_ptr<CData>& data) override;

    // ---- the chat-record page ----
    void LoadChatRecordPage();
    void RenderChatRecord(Quillmead::Vostrel::Visitor* visitor, const std::string& chatId, bool realTime,
                          const std::string& anchor);
    // The agent's history reply (the slot of this window's type).
    void OnGetHistoryMessageDone(const std::string& vid, const std::string& curChatId,
                                 const std::string& anchor);
    void DealWithDomClick(const std::string& report);
    bool DealWithContextMenu(const std::string& report);
    std::string GetMenuDownloadUrl() const;
    void AddAttachmentToWorkOrder(const std::string& address);
    // The right-click menu from the page's last report and the engine's spot.
    QMenu* chromeChatBeforeContextMenu();
    bool chromeChatContextMenuCommand(int command);
    static constexpr int kCmdRefresh = 102;
    static constexpr int kCmdDownload = 7241220;
    static constexpr int kCmdInspect = 7241222;
    static constexpr int kCmdWorkOrder = 7241224;
    QMenu* LastMenu() const { return m_lastMenu; }

    const std::string& ChatRecordUrl() const { return m_strChatRecordUrl; }
    bool PageReady() const { return m_pageReady; }
    int LoadFailures() const { return m_loadFailures; }
    int CountedLoads() const { return m_countedLoads; }
    const Quillmead::Vostrel::ChatPicList& ChatPics() const { return m_lstChatPics; }
    Quillmead::Vostrel::TTestExtension* Bridge() const { return m_bridge; }
    // The window's own reloads after failed loads wait on this timer.
    QTimer tmrReloadRecord;
    // The page's acknowledgements of the calls it carried out ("rendered" events; diagnostics
    // and measurements).
    std::function<void(const std::string& detail)> OnPageRendered;

    // Set by the toolbar: an entry was dropped because its visitor is gone (argument unused).
    std::function<void(void*)> OnWaitForEvalueChanged;
    // Set by the toolbar: a work-order chat id was dropped (empty texts, false).
    std::function<void(const std::string& chatId, const std::string& text, bool done)>
        OnWaitForWorkOrderChanged;

    QLabel* labelCaption = nullptr;
    QPushButton* btnClose = nullptr;
    QWidget* panelHistory = nullptr;
    QWidget* panelHistoryTop = nullptr;
    QLabel* lblVisitorSource = nullptr;
    QLineEdit* mmoVisitorSource = nullptr;
    QLabel* lblChatPage = nullptr;
    QLineEdit* mmoChatPage = nullptr;
    QLabel* htmlChatPage = nullptr;
    // The pages: null until the window is first shown.
    Quillmead::Vostrel::TChromeWindowFrame* chromeChat = nullptr;
    // The right half: the tabs over their pages, the tabs half its width each.
    QWidget* panelMain = nullptr;
    TCPageControl* m_pPageControl = nullptr;
    TChatEvaluateFrame* m_ChatEvaluateFrame = nullptr;
    TWorkSheetFrame* m_pWorkSheetFrame = nullptr;
    TVisitorNameCardFrame* m_pNameCardFrame = nullptr;
    QPushButton* btnPrior = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnReset = nullptr;
    QPushButton* btnConfirm = nullptr;
    TAiAutoInputBtn* AiAutoInputBtn1 = nullptr;
    TShadowForm* m_pShadowForm = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Quillmead::Vostrel::EventSubscription m_historyDone;  // the history replies of this window's kind
    // A drag on a free area of the window moves it; a tap does not.
    PressThenDrag m_movePress;
    // The steps of building the window.
    QWidget* BuildTitleBar();
    QWidget* BuildClient();
    QWidget* BuildPages(QWidget* parent);
    QWidget* BuildButtonRow();
    void ConnectButtons();
    QLabel* RecordSourceLabel(const char* name, const QString& text, int width);
    QLineEdit* RecordSourceEdit(const char* name);
    // A tab's or the record's place, filled with its page on the first show.
    static QWidget* RecordPageHost(QWidget* parent, const char* name);
    // A tab of the page control, its page laid out to hold one pane.
    TCTabSheet* NewSheet(const QString& caption, const char* name);
    static bool EvalSwitch(std::size_t index);
    static QString FormText(const char* section, int key, const char* def);
    static Quillmead::Vostrel::TWaitForEvalueList* WaitList();
    // SMS conversations wait for evaluation like chats but have no visitor.
    static bool IsSmsEntry(const Quillmead::Vostrel::TWaitForEvalue& entry);

    void OnUpdateInterface(const std::string& chatId);
    void OnUpdateWorkOrder(const std::string& chatId);
    void btnConfirmClick();
    void SaveInput();
    void Move(int step);
    void btnCloseClick();
    void UpdateButtonsVisible();
    void AiAutoInputBtn1AdvPanelBGClick();
    // Active while a field can still be filled by the AI; otherwise marked as filled by hand.
    void UpdateAutoInputButton();
    void Show(QWidget* ownerForm);
    void PageControlChange();
    void ShowCardOrSheet(Quillmead::Vostrel::Visitor* visitor, const std::string& chatId);
    Quillmead::Vostrel::Visitor* ShownVisitor() const;
    std::string CurrentChatId() const;
    void UpdateVisitorInfoUI(Quillmead::Vostrel::Visitor* visitor);
    // A WeCom visitor's "page@corporation": the plain text cut to the label's room, the
    // corporation in the accent colour.
    void ElideChatPageMarkup();
    void SetLinkHot(QLineEdit* edit, bool hot);
    std::string FieldValue(const QLineEdit* edit) const;
    void BuildRecordPane(QWidget* parent);
    void EnsurePages();
    void Run(const std::string& script);
    void chromeChatProcessMessageReceived(const QString& name, const QStringList& args);
    void chromeChatLoadingChanged(const QWebEngineLoadingInfo& info);
    void chromeChatLoadEnd(int httpStatus, bool localPage);
    void chromeChatLoadError(const QUrl& url, const QString& errorText);
    void chromeChatBeforePopup(QWebEngineNewWindowRequest& request);
    void OnEngineMenu(QMenu* engineMenu, QWebEngineContextMenuRequest* request);
    void ShowPendingMenu();
    void RefreshCurrent();
    void QuotedPicturePreview(const std::string& data);

    int m_nType = 0;
    std::string m_strCurEvalueChatID;
    std::string m_strCurWorkOrderChatID;
    std::string m_strChatRecordUrl;
    Quillmead::Vostrel::ChatPicList m_lstChatPics;
    Quillmead::Vostrel::ChatRecord::MenuReport m_menu;
    Quillmead::Vostrel::TTestExtension* m_bridge = nullptr;
    QWidget* m_recordHost = nullptr;
    QWidget* m_workSheetHost = nullptr;
    QWidget* m_cardHost = nullptr;
    bool m_pageReady = false;
    std::string m_loadedUrl;  // the address the page was last asked to load
    int m_loadFailures = 0;   // failed loads in a row
    int m_countedLoads = 0;   // loads that ended with the page ready
    bool m_bLinkHot = false;
    QString m_chatPageText;     // a WeCom visitor's page, shown before its corporation
    QString m_chatPageCompany;  // and the corporation
    std::string m_workOrderText;
    // The right-click: the engine's request and the page's report come on separate ways.
    bool m_menuWaiting = false;
    bool m_reportFresh = false;
    bool m_menuPicture = false;
    QString m_menuMediaUrl;
    QPoint m_menuPos;
    QTimer m_menuWait;
    QPointer<QMenu> m_lastMenu;
};
