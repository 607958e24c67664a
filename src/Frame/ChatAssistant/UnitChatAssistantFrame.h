#pragma once
// The tabbed area beside the chat: the canned-reply, canned-link, common-file and common-material
// panes, then the service's chat-assistant pages as they are announced. The operator's tab order
// is kept; the active page follows the current visitor. The link, file and material panes are
// made when their tab is first shown (or the pane is first asked for); until then the area keeps
// the last of each of their events and hands them over when the pane is made.

#include <QFrame>
#include <memory>
#include <string>
#include <vector>

#include "Frame/BrowserFrame/DynamicWebPages.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "runtime/MsgCenter.h"

class TCPageControl;
class TCTabSheet;
class TSheetPanes;
class TFUFFrame;
class TFUMFrame;
struct KDynamicWebPageInfo;

class TChatAssistantFrame : public QFrame, public IMsgBase {
    Q_OBJECT
public:
    explicit TChatAssistantFrame(QWidget* owner = nullptr);
    ~TChatAssistantFrame() override;

    void Notify(const std::shared_ptr<CData>& data) override;
    // Reloads the dynamic pages and the panes' preview pages (the title bar's refresh).
    void RefreshPanes();

    TCPageControl* PageControl() const { return m_cpcChatAssistant; }
    // Made now if their tab has not been shown yet.
    TFUFFrame* FilesPane();
    TFUMFrame* MaterialsPane();

private:
    void AddMadePane(TCTabSheet* sheet, QWidget* pane);
    void HoldForDeferredPanes(const std::shared_ptr<CData>& data);
    void CreateChatAssistantTabSheet();
    void ChatAssistantPageChange();
    void SaveTabOrder();
    void UpdateChatAssistantUI();
    void UpdateCurVisitorForChatAssistantAreaImpl();
    void SetActivePage(const QString& caption);
    void AddDynamicPage(const ::KDynamicWebPageInfo& page);
    void ReloadDynamicPages();

    TCPageControl* m_cpcChatAssistant = nullptr;
    TFUFFrame* m_files = nullptr;
    TFUMFrame* m_materials = nullptr;
    TCTabSheet* m_filesSheet = nullptr;
    TCTabSheet* m_materialsSheet = nullptr;
    TSheetPanes* m_sheetPanes = nullptr;
    // The last event of each id the unmade panes listen to, oldest first.
    std::vector<std::shared_ptr<CData>> m_held;
    Quillmead::Vostrel::DynamicWebPagesManager m_pages;
};
