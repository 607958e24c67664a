/*
 * Fills a page control with four built-in tabs and with web pages announced by events, and tells
 * the page set when the tab or the visitor changes. Only the replies pane exists from the start;
 * the other three are made through m_sheetPanes on their tab's first show, or earlier when
 * FilesPane or MaterialsPane asks. Notify acts on the frame's own events at once and keeps the
 * latest of each event meant for the waiting panes, which AddMadePane replays to a new pane. Tabs
 * are found by caption, while their saved order uses keys that do not depend on the language.
 */
#include "Frame/ChatAssistant/UnitChatAssistantFrame.h"

#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/SheetPanes.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCTabSheet.h"
#include "Controls/TColorPanel.h"
#include "Frame/ChatAssistant/UnitFAQFrame.h"
#include "Frame/ChatAssistant/UnitFUFFrame.h"
#include "Frame/ChatAssistant/UnitFULFrame.h"
#include "Frame/ChatAssistant/UnitFUMFrame.h"
#include "agent/AgentFaces.h"
#include "agent/AgentSettings.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/PayloadRecords.h"
#include "ui/CornerStack.h"
#include "ui/Palette.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CurrentAgentFaces;

namespace {

constexpr TColor kAssistantTabColor = 0xF4F2F2;
constexpr std::size_t kSwitchCommonMaterials = 19;  // "11_20"
// Events the frame handles itself; each needs a case in Notify. The constructor and destructor
// both loop over this array, so an id added here is registered and unregistered alike.
constexpr int kAssistantEvents[] = {MSG_MY_DY_ADD_BUTTON, MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE,
                                    MSG_UPDATE_CUR_VISITOR_ASSISTANT_AREA,
                                    MSG_UI_SET_CHAT_ASSISTANT_ACTIVE_PAGE, MSG_RELOAD_ALL_DYNAMIC_PAGES};
// What the link, file and material panes listen to: kept for them until they are made. Each
// event replaces what the one before said (a list, the send switch, a preview reload).
constexpr int kDeferredPaneEvents[] = {MSG_ON_CANNED_URL_INFO_COMING,
                                       MSG_ON_FUF_INFO_COMING,
                                       MSG_ON_FAQ_MATERIAL_MSG,
                                       MSG_UI_NOTIFY_MSG_SEND_ENABLED,
                                       MSG_ID_133,
                                       MSG_ID_183,
                                       MSG_ID_73};

QString AssistantCaption(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TChatAssistantFrame", key, def));
}

}  // namespace

TChatAssistantFrame::TChatAssistantFrame(QWidget* owner) : QFrame(owner) {
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Has to exist before the tabs are built, because three of them hand it the function that
    // makes their pane.
    m_sheetPanes = new TSheetPanes(this);
    CreateChatAssistantTabSheet();
    // Registered only after the tabs exist: the handlers use m_cpcChatAssistant without a null
    // check.
    for (int id : kAssistantEvents) CMsgCenter::GetInstance()->RegMsg(id, this);
    for (int id : kDeferredPaneEvents) CMsgCenter::GetInstance()->RegMsg(id, this);
}

TChatAssistantFrame::~TChatAssistantFrame() {
    // Unregistered before the panes go, so that no event reaches a frame that is half taken down.
    for (int id : kAssistantEvents) CMsgCenter::GetInstance()->UnRegMsg(id, this);
    for (int id : kDeferredPaneEvents) CMsgCenter::GetInstance()->UnRegMsg(id, this);
    // The panes on the sheets are this frame's: a sheet lets its content go when it is
    // destroyed, which would leave them, their pages and their event listeners behind.
    if (m_cpcChatAssistant)
        for (int i = 0; i < m_cpcChatAssistant->GetPageCount(); ++i)
            if (TCTabSheet* sheet = m_cpcChatAssistant->GetPage(i)) sheet->DeleteContent();
    // Both panes were deleted with their sheet's content above, so the pointers would dangle.
    m_files = nullptr;
    m_materials = nullptr;
}

void TChatAssistantFrame::CreateChatAssistantTabSheet() {
    m_cpcChatAssistant = new TCPageControl(this, nullptr, nullptr);
    m_cpcChatAssistant->setObjectName(QStringLiteral("m_cpcChatAssistant"));
    m_cpcChatAssistant->SetTabBarColor(kAssistantTabColor);
    m_cpcChatAssistant->SetTabStyle(0);
    m_cpcChatAssistant->SetAutoSize(true);
    m_cpcChatAssistant->SetTabHeight(36);
    // The popups of the lower right corner leave these tabs in view too.
    CornerStack::Hold(m_cpcChatAssistant->TabBar);
    m_cpcChatAssistant->SetAllowTabDrag(true);
    m_cpcChatAssistant->SetArrowWidth(20);
    // A reordering by the user is written to the configuration at once, not when the window
    // closes.
    m_cpcChatAssistant->OnTabOrderChange = [this] { SaveTabOrder(); };
    QFont font(kInterfaceFaceLatin);
    font.setPixelSize(14);
    m_cpcChatAssistant->SetTabFont(font);
    m_cpcChatAssistant->OnPageChange = [this](QObject*) { ChatAssistantPageChange(); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_cpcChatAssistant);

    const auto addTab = [this](int key, const QString& caption) {
        auto* sheet = new TCTabSheet(m_cpcChatAssistant, nullptr);
        sheet->SetTabColor(kAssistantTabColor);
        sheet->SetCaption(caption);
        // The saved order names the tab by its text id: the caption changes with the language.
        sheet->SetTabKey(QStringLiteral("tab%1").arg(key));
        sheet->SetPageControl(m_cpcChatAssistant);
        // The replies pane and AddMadePane reach this layout through sheet->layout(), so a sheet
        // needs it before it can take a pane.
        auto* fill = new QVBoxLayout(sheet);
        fill->setContentsMargins(0, 0, 0, 0);
        sheet->SetTabFontColor(clBlack);
        return sheet;
    };
    // The replies are in front; the other panes are made on their tab's first show.
    const auto defer = [this](TCTabSheet* sheet, std::function<QWidget*(QWidget*)> make) {
        // The sheet and the make function are captured by value, since they are used long after
        // this method has returned. Running the function builds the pane with the sheet as its
        // parent and then passes it to AddMadePane.
        m_sheetPanes->Defer(sheet,
                            [this, sheet, make = std::move(make)] { AddMadePane(sheet, make(sheet)); });
    };
    TCTabSheet* replies = addTab(10048, AssistantCaption(10048, "常用语"));
    replies->layout()->addWidget(new TFAQFrame(replies));
    defer(addTab(10049, AssistantCaption(10049, "常用链接")), [](QWidget* s) { return new TFULFrame(s); });
    m_filesSheet = addTab(10050, AssistantCaption(10050, "常用文件"));
    // The assignment inside the function is what fills m_files; until the pane is made the pointer
    // stays null, which RefreshPanes relies on. The materials pane works the same way.
    defer(m_filesSheet, [this](QWidget* s) { return m_files = new TFUFFrame(s); });
    m_materialsSheet = addTab(10051, AssistantCaption(10051, "常用素材"));
    defer(m_materialsSheet, [this](QWidget* s) { return m_materials = new TFUMFrame(s); });
    m_cpcChatAssistant->SetActivePage(replies);
    // Comes last, because the saved order refers to tab keys such as "tab10050" and those tabs
    // must be there to be arranged.
    if (GeneralConfig* general = AppConfig::GetGeneralConfig())
        m_cpcChatAssistant->SetTabOrder(QString::fromStdString(general->ChatAssistantTabOrder));
}

// Gives the files pane even if its tab was never opened. Make has to run before m_files is read,
// as the pointer is set only when the pane is made.
TFUFFrame* TChatAssistantFrame::FilesPane() {
    m_sheetPanes->Make(m_filesSheet);
    return m_files;
}

TFUMFrame* TChatAssistantFrame::MaterialsPane() {
    m_sheetPanes->Make(m_materialsSheet);
    return m_materials;
}

// Puts a newly made pane on its sheet and brings it up to date. The replay goes over a copy of
// m_held, because a listener's reaction may send another event that changes the list through
// HoldForDeferredPanes and would invalidate the loop's iterators. A pane that is no IMsgBase gets
// no replay.
void TChatAssistantFrame::AddMadePane(TCTabSheet* sheet, QWidget* pane) {
    sheet->layout()->addWidget(pane);
    TSheetPanes::ShowMade(sheet, pane);
    // What the pane would have heard since the start, in the order it came; it listens itself
    // from now on.
    if (auto* listener = dynamic_cast<IMsgBase*>(pane))
        for (const std::shared_ptr<CData>& data : std::vector<std::shared_ptr<CData>>(m_held))
            listener->Notify(data);
    // With no pane left to make, the kept events have no further reader.
    if (!m_sheetPanes->AnyLeft()) m_held.clear();
}

// Keeps one event per id, the newest, in order of last arrival. If MSG_ID_133, MSG_ID_183 and
// MSG_ID_133 come in, the first is erased and the list holds MSG_ID_183 followed by the second
// MSG_ID_133. Once all panes are made nothing is stored, as they listen themselves.
void TChatAssistantFrame::HoldForDeferredPanes(const std::shared_ptr<CData>& data) {
    if (!m_sheetPanes->AnyLeft()) return;
    const int id = data->GetMsgId();
    m_held.erase(std::remove_if(m_held.begin(), m_held.end(),
                                [id](const std::shared_ptr<CData>& held) { return held->GetMsgId() == id; }),
                 m_held.end());
    m_held.push_back(data);
}

void TChatAssistantFrame::SaveTabOrder() {
    const std::string order = m_cpcChatAssistant->GetTabOrder().toStdString();
    // An empty order is not written, so the one saved before stays.
    if (order.empty()) return;
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    if (!general) return;
    general->ChatAssistantTabOrder = order;
    general->SaveConfig();
}

void TChatAssistantFrame::ChatAssistantPageChange() {
    TCTabSheet* sheet = m_cpcChatAssistant->ActivePage;
    if (!sheet) {
        LOG_WARN("ChatAssistantPageChange", "The pTabSheet is NULL .");
        return;
    }
    // The caption is the name the page set is asked by, for built-in tabs as well as for web
    // pages.
    m_pages.UpdatePageForCurVisitor(sheet->GetFullCaption().toStdString());
}

void TChatAssistantFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    // Checked before the switch: these events are only kept for the waiting panes and the frame
    // does nothing else with them.
    if (std::find(std::begin(kDeferredPaneEvents), std::end(kDeferredPaneEvents), data->GetMsgId()) !=
        std::end(kDeferredPaneEvents)) {
        HoldForDeferredPanes(data);
        return;
    }
    switch (data->GetMsgId()) {
        case MSG_UPDATE_CUR_VISITOR_ASSISTANT_AREA:
            UpdateCurVisitorForChatAssistantAreaImpl();
            break;
        case MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE:
            // Only the payload's type is checked; its value is not read, since
            // UpdateChatAssistantUI takes the state from the agent's settings.
            if (std::dynamic_pointer_cast<CNormalPtrData>(data))
                UpdateChatAssistantUI();
            else
                LOG_ERROR("TChatAssistantFrame::Notify",
                          "MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE ptr == NULL");
            break;
        case MSG_MY_DY_ADD_BUTTON:
            if (auto p = std::dynamic_pointer_cast<CmyDyAddButton>(data))
                AddDynamicPage(p->m_info);
            else
                LOG_ERROR("TChatAssistantFrame::Notify", "MSG_MY_DY_ADD_BUTTON ptr == NULL");
            break;
        case MSG_UI_SET_CHAT_ASSISTANT_ACTIVE_PAGE:
            if (auto p = std::dynamic_pointer_cast<CNormalStringData>(data))
                SetActivePage(QString::fromStdString(p->m_strValue));
            else
                LOG_ERROR("TChatAssistantFrame::Notify", "MSG_UI_SET_CHAT_ASSISTANT_ACTIVE_PAGE ptr == NULL");
            break;
        case MSG_RELOAD_ALL_DYNAMIC_PAGES:
            ReloadDynamicPages();
            break;
        default:
            break;
    }
}

// Does for a change of visitor what ChatAssistantPageChange does for a change of tab: only the
// active page is updated, and the others follow when they are brought to the front.
void TChatAssistantFrame::UpdateCurVisitorForChatAssistantAreaImpl() {
    if (TCTabSheet* sheet = m_cpcChatAssistant->ActivePage)
        m_pages.UpdatePageForCurVisitor(sheet->GetFullCaption().toStdString());
    else
        LOG_WARN("TChatAssistantFrame::UpdateCurVisitorForChatAssistantAreaImpl", "The pTabSheet is NULL !");
}

// Shows or hides the common materials tab by the agent's function switch; other tabs are left
// alone. Without a current agent the tab is hidden, and the && keeps settings from being read
// then.
void TChatAssistantFrame::UpdateChatAssistantUI() {
    const QString materials = AssistantCaption(10051, "常用素材");
    const AgentFaces agent = CurrentAgentFaces();
    for (int i = 0; i < m_cpcChatAssistant->GetPageCount(); ++i) {
        TCTabSheet* sheet = m_cpcChatAssistant->GetPage(i);
        if (sheet && sheet->GetFullCaption() == materials)
            sheet->SetTabVisible(agent && agent.settings->IsFunctionOn(kSwitchCommonMaterials));
    }
}

// Activates the first tab whose full caption equals the text exactly. An unknown caption leaves
// the active tab as it is, and a tab already in front is not activated again.
void TChatAssistantFrame::SetActivePage(const QString& caption) {
    for (int i = 0; i < m_cpcChatAssistant->GetPageCount(); ++i) {
        TCTabSheet* sheet = m_cpcChatAssistant->GetPage(i);
        if (!sheet) {
            LOG_WARN("TChatAssistantFrame::SetActivePage", "The pTabSheet is NULL : " + std::to_string(i));
            continue;
        }
        if (sheet->GetFullCaption() != caption) continue;
        if (m_cpcChatAssistant->ActivePage != sheet) m_cpcChatAssistant->SetActivePage(sheet);
        return;
    }
}

// Adds a web page as a tab if it is meant for this area and has a name. The name must be unique: a
// second announcement of a known name is dropped, so its other fields do not update the existing
// tab.
void TChatAssistantFrame::AddDynamicPage(const ::KDynamicWebPageInfo& page) {
    if (page.type != DYNAMIC_PAGE_CHAT_ASSISTANT || page.name.empty()) return;
    Quillmead::Vostrel::KDynamicWebPageInfo known;
    if (m_pages.GetPageInfo(page.name, known)) return;
    // The event carries the global KDynamicWebPageInfo while the page set takes the namespace's
    // type of the same name, hence the copy field by field.
    m_pages.AddPageToTCPageControl(
        Quillmead::Vostrel::KDynamicWebPageInfo(page.type, page.name, page.urlKey, page.refresh, page.cmd,
                                                page.icon, page.iconCheck, page.openStyle, nullptr),
        m_cpcChatAssistant);
}

void TChatAssistantFrame::ReloadDynamicPages() {
    m_pages.ReloadAllPages();
}

// Reads the pointers directly instead of calling FilesPane and MaterialsPane, which would make
// panes nobody has opened just to refresh them.
void TChatAssistantFrame::RefreshPanes() {
    ReloadDynamicPages();
    if (m_files) m_files->ReloadPreviewPage();
    if (m_materials) m_materials->ReloadPreviewPage();
}
