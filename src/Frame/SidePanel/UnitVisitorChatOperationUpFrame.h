#pragma once
// The visitor side panel beside the chat: one tab control whose pages show what the service
// knows about the current visitor (name card, work orders, shopping recommendations and order
// history, the business summary, the browsing trace, call records) and, on demand, the
// visitor's history chats, a card-sending page and server-defined pages. It follows the business
// agent's current visitor and keeps none of its own; tabs are told apart by their captions (the
// language texts of their keys). The events it answers are in RegisterMessages.

#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "Controls/SheetPanes.h"
#include "Frame/BrowserFrame/DynamicWebPages.h"
#include "runtime/MsgCenter.h"

class TCPageControl;
class TCTabSheet;
class TVisitorNameCardFrame;
class TWorkSheetFrame;
class TCallRecordFrame;
class TRTChatEvaluateFrame;
struct KDynamicWebPageInfo;

namespace Quillmead::Vostrel {
class TChromiumFrame;
class TPushFrame;
class TTraceInfoFrame;
class Visitor;
}  // namespace Quillmead::Vostrel

class TVisitorChatOperationUpFrame : public QWidget, public IMsgBase {
    Q_OBJECT
public:
    explicit TVisitorChatOperationUpFrame(QWidget* owner = nullptr);
    ~TVisitorChatOperationUpFrame() override;

    // The tab-less history-chat pane the main window's start-up asks for.
    void CreateChromiumFrame();
    // The server-defined pages' browsers go to a parking widget while the main window changes
    // its layout, and come back after.
    void ParkDynamicPages(QWidget* parking);
    void RestoreDynamicPages();
    // Reloads the active tab's page and, 3.2 s later, refreshes the name card (reloading its
    // page first when reloadNameCard is set).
    void RefreshTabPage(bool reloadNameCard);
    void Notify(const std::shared_ptr<CData>& data) override;

    // The company's shopping-recommendation and order-history page switches: a page is on when
    // the agent's company record (from the login reply) or this call switches it on. Both off by
    // default. Read when the tabs are built and when their visibility is decided.
    static void SetCompanyPageSwitches(bool shopping, bool orderHistory);

    // The tab of a key ("10044" ...): the tab whose caption is that key's text.
    static QString TabCaption(int key);
    TCTabSheet* FindTab(int key) const;

    // Null until created (call records: only with the call-center right; push pages: only
    // with their company switch). The business summary and the trace are made when their tab
    // is first shown (the summary also when an AI fill result arrives for it) and then filled
    // from the current visitor.
    TCPageControl* m_cpcVisitorActivity = nullptr;
    TVisitorNameCardFrame* NameCardFrame = nullptr;
    TWorkSheetFrame* WorkSheetFrame = nullptr;
    TRTChatEvaluateFrame* m_pFrameRTChatEvaluate = nullptr;
    Quillmead::Vostrel::TTraceInfoFrame* m_pFrameTraceInfo = nullptr;
    Quillmead::Vostrel::TChromiumFrame* m_pMessageLoggingFrame = nullptr;
    Quillmead::Vostrel::TChromiumFrame* m_pXhsCardFrame = nullptr;
    TCallRecordFrame* CallRecordFrame = nullptr;
    Quillmead::Vostrel::TPushFrame* m_pFrameShopping = nullptr;
    Quillmead::Vostrel::TPushFrame* m_pFrameHistoryOrder = nullptr;
    Quillmead::Vostrel::DynamicWebPagesManager m_dynamicWebPages;
    QTimer tmrRefreshNameCard;

private:
    void TakeEarlyAutoInput(const std::shared_ptr<CData>& data);
    void MakeSummaryPane();
    void MakeTracePane();
    void RegisterMessages();
    void UnregisterMessages();
    void CreateTabPages();
    TCTabSheet* NewSheet(int key, const char* def, bool grey, bool closable);
    bool IsTab(const TCTabSheet* sheet, int key) const;

    void VisitorActivityPageChange();
    void UpdateCurVisitorForVisitorActivityAreaImpl();
    void tmrRefreshNameCardTimer();
    void FireNameCardRefresh();
    void MessageLoggingClick();
    void OpenXhsCardTab();
    void OpenClosableTab(int key, const char* def, Quillmead::Vostrel::TChromiumFrame*& field);
    void UpdateCurVisitorMessageLoggingOnTab();
    void UpdateCurVisitorXhsCardOnTab();
    void VisitorActivityTabClose(int index, bool& allow);
    void VisitorActivityTabOrderChanged();
    void UpdateVisitorActivityUI();
    void AddDynamicWebPage(const ::KDynamicWebPageInfo& page);
    void ReloadAllPages();
    void ReloadCurVisitorPages();
    void InsertFileToWorkSheet(const std::string& fileName, const std::string& fileUrl);
    void OnCurTracingListChangedImpl();
    void OnClientInfoMsgImpl();
    void OnRefreshContactImpl(const std::string& vid);
    void DisableEvaluateReset();

    TSheetPanes* m_sheetPanes = new TSheetPanes(this);
    int m_nRefreshNameCardTicks = 0;
    bool m_bReloadNameCard = false;
};
