// The title bar's main menu: its items, which rights show them, the windows they open (through
// the host) and the favourites submenu.

#include <QAction>
#include <QMenu>

#include "Common/EncodingUtil.h"
#include "Common/Tree.h"
#include "Controls/ImageButton.h"
#include "Frame/MainFrame/MainTitlebarShared.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "XvDownMessage/Knowledge/Favor.h"
#include "agent/AgentChecks.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLists.h"
#include "agent/AgentSettings.h"
#include "runtime/Loger.h"
#include "session/FastServerDetector.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {

using namespace TitlebarShared;

namespace {

QAction* Item(QMenu* menu, const char* name, const char* picture = nullptr) {
    auto* a = menu->addAction(QString());
    a->setObjectName(name);
    if (picture) a->setIcon(Pictures::Icon(picture));
    return a;
}

QAction* Separator(QMenu* menu, const char* name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    return a;
}

// A favourite's or folder's name as a menu text: "&" shows, it is no mnemonic.
QString MenuText(const std::string& text) {
    return QString::fromStdString(text).replace('&', "&&");
}

bool IsAdministrator() {
    return CurrentAgentFaces() && CurrentAgentFaces().settings->IsAdministrator();
}

}  // namespace

void TMainTitlebarFrame::BuildMainMenu() {
    pmMainMenu = new QMenu(this);
    pmMainMenu->setObjectName("pmMainMenu");
    pmMainMenu->setStyleSheet(
        QStringLiteral("QMenu { background: white; border: 1px solid silver; padding: 4px 0; }"
                       "QMenu::item { padding: 6px 24px 6px 30px; color: black; }"
                       "QMenu::item:selected { background: %1; }"
                       "QMenu::item:disabled { color: %2; }"
                       "QMenu::separator { height: 1px; background: %3; margin: 4px 8px; }"
                       "QMenu::icon { padding-left: 8px; }")
            .arg(Palette::Css(Palette::MainMenuSelected), Palette::Css(Palette::MenuDisabled),
                 Palette::Css(Palette::LinePale)));
    BuildMainMenuItems();
    ConnectMainMenu();
}

void TMainTitlebarFrame::BuildMainMenuItems() {
    MenuItemCollection = pmMainMenu->addMenu(Pictures::Icon("star"), QString());
    MenuItemCollection->setObjectName("MenuItemCollection");
    MenuItemCollection->setStyleSheet(pmMainMenu->styleSheet());
    MenuItemAddToFavor = Item(MenuItemCollection, "MenuItemAddToFavor");
    MenuItemManageFavor = Item(MenuItemCollection, "MenuItemManageFavor");
    N9 = Separator(MenuItemCollection, "N9");
    MenuItemSet = Item(pmMainMenu, "MenuItemSet", "settings");
    MenuItemAutoResponse = Item(pmMainMenu, "MenuItemAutoResponse", "nav-robot");
    MenuItemFAQManage = Item(pmMainMenu, "MenuItemFAQManage", "nav-chat");
    MenuItemChatSubjectManage = Item(pmMainMenu, "MenuItemChatSubjectManage", "nav-records");
    MenuItemBlacklist = Item(pmMainMenu, "MenuItemBlacklist", "cancel");
    N12 = Separator(pmMainMenu, "N12");
    MenuItemPersonalInfo = Item(pmMainMenu, "MenuItemPersonalInfo", "nav-customers");
    MenuItemCompanyInfo = Item(pmMainMenu, "MenuItemCompanyInfo", "nav-operators");
    MenuItemacco = Item(pmMainMenu, "MenuItemacco", "nav-orders");
    MenuItemacco->setVisible(false);  // shown at each opening by the billing switch
    N3 = Separator(pmMainMenu, "N3");
    MenuItemWeChatNotice = Item(pmMainMenu, "MenuItemWeChatNotice", "nav-channels");
    MenuItemContact = Item(pmMainMenu, "MenuItemContact");
    MenuItemContact->setVisible(false);
    MenuItemAccessLog = Item(pmMainMenu, "MenuItemAccessLog");
    MenuItemOptimize = Item(pmMainMenu, "MenuItemOptimize");
    MenuItemDiagnosis = Item(pmMainMenu, "MenuItemDiagnosis");
    MenuItemDiagnosis->setVisible(false);
    MenuItemAbout = Item(pmMainMenu, "MenuItemAbout");
}

void TMainTitlebarFrame::ConnectMainMenu() {
    const struct {
        QAction* item;
        EMainMenuWindow window;
    } windows[] = {
        {MenuItemSet, EMainMenuWindow::Options},
        {MenuItemAutoResponse, EMainMenuWindow::AutoResponse},
        {MenuItemFAQManage, EMainMenuWindow::CommonReplySetting},
        {MenuItemBlacklist, EMainMenuWindow::Prevent},
        {MenuItemCompanyInfo, EMainMenuWindow::CompanyInfo},
        {MenuItemacco, EMainMenuWindow::AccoInfo},
        {MenuItemWeChatNotice, EMainMenuWindow::WeChatNotice},
        {MenuItemAccessLog, EMainMenuWindow::Harrowick},
        {MenuItemAbout, EMainMenuWindow::About},
        {MenuItemAddToFavor, EMainMenuWindow::AddFavor},
        {MenuItemManageFavor, EMainMenuWindow::FavorMgr},
    };
    for (const auto& w : windows) {
        const EMainMenuWindow window = w.window;
        connect(w.item, &QAction::triggered, this, [this, window] {
            try {
                m_host->ShowMenuWindow(window);
            } catch (const std::exception& e) {
                LOG_ERROR(VPOS, std::string("the window failed: ") + e.what());
            }
        });
    }
    connect(MenuItemPersonalInfo, &QAction::triggered, this, [this] { ShowPersonalInfoForm(); });
    connect(MenuItemChatSubjectManage, &QAction::triggered, this,
            [this] { MenuItemChatSubjectManageClick(); });
    connect(MenuItemOptimize, &QAction::triggered, this, [this] { MenuItemOptimizeClick(); });
    connect(MenuItemDiagnosis, &QAction::triggered, this, [this] { MenuItemOptimizeClick(); });
    connect(pmMainMenu, &QMenu::aboutToShow, this, [this] {
        MenuItemacco->setVisible(CurrentAgentFaces() && CurrentAgentFaces().company->ShowBillingInfo);
        if (m_favorMenuDirty) UpdateFavorMenuItem();
    });
    connect(pmMainMenu, &QMenu::aboutToHide, this, [this] { btnMainMenu->setDown(false); });
}

void TMainTitlebarFrame::btnMainMenuClick(QObject* sender) {
    TRACE_IN();
    auto* button = qobject_cast<QWidget*>(sender);
    if (!button) {
        LOG_WARN("btnMainMenuClick", "The button is NULL !");
        return;
    }
    // Shown without a nested loop: the menu's items run their handlers from the main loop.
    btnMainMenu->setDown(true);
    pmMainMenu->popup(BelowButton(button));
    TRACE_OUT("");
}

void TMainTitlebarFrame::UpdateMainMenuUI() {
    TRACE_IN();
    const bool admin = IsAdministrator();
    const KMainMenuRights& r = m_menuRights;
    MenuItemChatSubjectManage->setVisible(r.groupSubjectFeature ? admin || r.companySubject || r.groupSubject
                                                                : admin || r.companySubject);
    MenuItemBlacklist->setVisible(admin || r.blacklist);
    MenuItemAutoResponse->setVisible(CurrentAgentFaces() && CurrentAgentFaces().checks->CanReceiveOnline());
    const bool favor = admin || r.favor;
    MenuItemAddToFavor->setVisible(favor);
    MenuItemManageFavor->setVisible(favor);
    N3->setVisible(favor);
    MenuItemWeChatNotice->setVisible(r.weChatNoticeFeature);
    TRACE_OUT("");
}

void TMainTitlebarFrame::MenuItemChatSubjectManageClick() {
    TRACE_IN();
    const KMainMenuRights& r = m_menuRights;
    if (IsAdministrator() || r.companySubject || (r.groupSubject && r.groupSubjectFeature)) {
        m_host->ShowMenuWindow(EMainMenuWindow::ChatTitleManager);
    } else {
        ShowCustomMessageBox(Text(10098, "您没有修改业务主题的权限!"), StringText(10044, "Vostrel通知"), 3);
    }
    TRACE_OUT("");
}

int TMainTitlebarFrame::ShowWindowUnpinned(EMainMenuWindow window) {
    const bool pinned = m_host->IsPreviewTopMost();
    if (pinned) m_host->SetPreviewTopMost(false);
    int result = 0;
    try {
        result = m_host->ShowMenuWindow(window);
    } catch (const std::exception& e) {
        LOG_ERROR(VPOS, std::string("the window failed: ") + e.what());
    }
    if (pinned) m_host->SetPreviewTopMost(true);
    return result;
}

void TMainTitlebarFrame::MenuItemOptimizeClick() {
    TRACE_IN();
    if (ShowWindowUnpinned(EMainMenuWindow::Optimize) == 6)
        Publish([](::Listener& l) { l.OnOptimizeClick(); }, VPOS);
    TRACE_OUT("");
}

void TMainTitlebarFrame::ShowPersonalInfoForm() {
    try {
        m_host->ShowMenuWindow(EMainMenuWindow::PersonalInfo);
    } catch (const std::exception& e) {
        LOG_ERROR(VPOS, std::string("the window failed: ") + e.what());
    }
}

void TMainTitlebarFrame::OnFavorInfoComingImpl() {
    m_favorMenuDirty = true;
}

void TMainTitlebarFrame::UpdateFavorMenuItem() {
    TRACE_IN();
    const Favor* favor = CurrentAgentFaces() ? CurrentAgentFaces().lists->FavorMsg.get() : nullptr;
    if (!favor) {
        LOG_WARN(VPOS, "abnormal return:FavorMsg is null");
        return;
    }
    MenuItemCollection->setUpdatesEnabled(false);
    try {
        // Everything after the add and manage items and their separator is the last build's.
        const QList<QAction*> actions = MenuItemCollection->actions();
        for (qsizetype i = actions.indexOf(N9) + 1; i < actions.size(); ++i) {
            MenuItemCollection->removeAction(actions[i]);
            if (QMenu* sub = actions[i]->menu()) sub->deleteLater();
            actions[i]->deleteLater();
        }
        bool added = false;
        if (const Quillmead::Util::Node* root = favor->GetTree().GetRoot())
            added = ProcessFavorMenu(MenuItemCollection, root);
        if (!added) {
            QAction* empty = MenuItemCollection->addAction(" " + MenuText(Text(10022, "空")) + " ");
            empty->setEnabled(false);
        }
    } catch (const std::exception& e) {
        LOG_ERROR(VPOS, std::string("the favourites menu failed: ") + e.what());
    }
    MenuItemCollection->setUpdatesEnabled(true);
    m_favorMenuDirty = false;
    TRACE_OUT("");
}

bool TMainTitlebarFrame::ProcessFavorMenu(QMenu* menu, const Quillmead::Util::Node* folder) {
    bool any = false;
    for (const Quillmead::Util::Node* child : folder->GetChildren()) {
        const auto* tag = static_cast<const Favor::NodeTag*>(child->GetData());
        if (!tag) {
            LOG_WARN(VPOS, "abnormal return:the favourite has no record");
            continue;
        }
        if (tag->type == 0) {
            QMenu* sub = menu->addMenu(Pictures::Icon("folder"), MenuText(child->GetName()));
            sub->setStyleSheet(pmMainMenu->styleSheet());
            if (!ProcessFavorMenu(sub, child)) {
                QAction* empty = sub->addAction(" " + MenuText(Text(10106, "(空)")) + " ");
                empty->setEnabled(false);
            }
            any = true;
        } else if (tag->type == 1) {
            const std::string url = static_cast<const Favor::FavorTag*>(tag)->url;
            QAction* item = menu->addAction(Pictures::Icon("link"), MenuText(child->GetName()));
            connect(item, &QAction::triggered, this, [this, url] {
                try {
                    m_host->OpenUrl(url);
                } catch (const std::exception& e) {
                    LOG_ERROR(VPOS, std::string("opening the favourite failed: ") + e.what());
                }
            });
            any = true;
        }
    }
    return any;
}

std::string TMainTitlebarFrame::ContactUrl() const {
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent) return "";
    return TFastServerDetector::GetInstance()->GetFixedFastServerUrl() +
           "/OperatorServer?cmd=3083&companyLoginId=" + EncodeHelper::URLEncode(agent.identity->CompanyID) +
           "&loginId=" + EncodeHelper::URLEncode(agent.identity->LoginAccount);
}

void TMainTitlebarFrame::btnContactOpClick(QObject*) {
    try {
        m_host->OpenUrl(ContactUrl());
    } catch (const std::exception& e) {
        LOG_ERROR(VPOS, std::string("opening the contact page failed: ") + e.what());
    }
}

}  // namespace Quillmead::Vostrel
