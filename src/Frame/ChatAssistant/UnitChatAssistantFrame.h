#pragma once
// The tabbed area beside the chat: the canned-reply, canned-link, common-file and common-material
// panes, then the service's chat-assistant pages as they are announced. The operator's tab order
// is kept; the active page follows the current visitor.

#include <QFrame>
#include <memory>
#include <string>

#include "Frame/BrowserFrame/DynamicWebPages.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "runtime/MsgCenter.h"

class TCPageControl;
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
    TFUFFrame* FilesPane() const { return m_files; }
    TFUMFrame* MaterialsPane() const { return m_materials; }

private:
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
    Quillmead::Vostrel::DynamicWebPagesManager m_pages;
};
