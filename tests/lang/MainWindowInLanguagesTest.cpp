// The main window in each language, signed in at the stand-in: the workbench, the visitor chat
// with a visitor in chat (the chat toolbar, the input and its side), and every window its main
// menu opens, the options dialog with each of its sheets and tabs among them.

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <set>

#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "LangWindowsKit.h"
#include "forms/MainForm/ChatSideKit.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "forms/UnitOptionsForm.h"

namespace Quillmead::Vostrel {
namespace {

using langwindows::Look;

// The title bar and the navigation are drawn by their owners and checked on their own; the chat
// font chooser shows the name of an installed family, which no pack holds.
const QStringList kOwnChecks = {QStringLiteral("TMainNavigationFrame1/"),
                                QStringLiteral("TMainTitlebarFrame1/"),
                                QStringLiteral("TCComboBox#ComboFontName")};

class MainWindowInLanguage : public ChatSideKit::ChatSideTest,
                             public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The pack is chosen before the settings are read and the operator signs in, as the
        // program starts in its language.
        MainFormTestKit::App();
        FileUtil::SetProgramDirOverride(home.path().toStdString());
        const bool chosen = langwindows::UseLanguage(GetParam());
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(chosen) << GetParam();
        SignIn();
    }

    // The top-level windows shown now, but for menus, tool tips and shadows.
    static std::set<QWidget*> ShownWindows() {
        std::set<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMenu*>(w) && !w->inherits("QTipLabel") &&
                !w->inherits("TShadowForm"))
                out.insert(w);
        return out;
    }

    // Picks the main menu's item (in its sub-menu `sub` when given) as the operator does and hands
    // the window it opens (modal or not) to `look`; the window is closed after.
    void OpenFromMenu(const char* item, const std::function<void(QWidget*)>& look,
                      const char* sub = nullptr) {
        SCOPED_TRACE(item);
        TMainTitlebarFrame* bar = window->TMainTitlebarFrame1;
        auto* menuButton = bar->findChild<QAbstractButton*>("btnMainMenu");
        ASSERT_NE(menuButton, nullptr);
        QAction* action = bar->findChild<QAction*>(item);
        ASSERT_NE(action, nullptr);
        if (!action->isVisible() || !action->isEnabled()) return;  // not offered to this operator
        const std::set<QWidget*> before = ShownWindows();
        bool seen = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : ShownWindows()) {
                if (before.count(w) || seen) continue;
                seen = true;
                poll.stop();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
                look(w);
                w->close();
                return;
            }
        });
        poll.start();
        QTest::mouseClick(menuButton, Qt::LeftButton);
        QMenu* menu = bar->MainMenu();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
        QTest::qWait(50);  // the menu's pending layout
        if (sub) {
            auto* subMenu = bar->findChild<QMenu*>(sub);
            ASSERT_NE(subMenu, nullptr);
            const QPoint at = menu->actionGeometry(subMenu->menuAction()).center();
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            ASSERT_TRUE(QTest::qWaitFor([&] { return subMenu->isVisible(); }, 2000));
            QTest::qWait(50);
            menu = subMenu;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }, 5000)) << item << " opened no window";
        poll.stop();
        QTest::qWait(50);
    }
};

TEST_P(MainWindowInLanguage, EveryWindowLayout) {
    TMainForm& form = MainWindowTest::Open();
    form.resize(1280, 720);
    QTest::qWait(300);
    Look(&form, "main-workbench", kOwnChecks);
    Look(form.TMainTitlebarFrame1, "main-title-bar");

    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    Visitor* v = Chatting("v-lang");
    agent->SetCurVisitor(v);
    QTest::qWait(700);  // the toolbar's state rules run every 500 ms
    Look(&form, "main-visitor-chat", kOwnChecks);

    OpenFromMenu("MenuItemSet", [](QWidget* w) {
        auto* options = qobject_cast<TOptionsForm*>(w);
        ASSERT_NE(options, nullptr);
        Look(options, "options-general");
        QTest::mouseClick(options->LabelOnService, Qt::LeftButton);
        QListWidget* nav = options->Navigator;
        ASSERT_TRUE(nav->isVisible());
        for (int sheet = 0; sheet < options->SheetCount(); ++sheet) {
            QTest::mouseClick(nav->viewport(), Qt::LeftButton, {},
                              nav->visualItemRect(nav->item(sheet)).center());
            Look(options, QStringLiteral("options-sheet-%1").arg(sheet));
        }
        if (options->LabelTabCallCenter->isVisible()) {
            QTest::mouseClick(options->LabelTabCallCenter, Qt::LeftButton);
            Look(options, "options-call-center");
        }
    });
    const std::pair<const char*, const char*> others[] = {
        {"MenuItemAutoResponse", "auto-response"},
        {"MenuItemFAQManage", "canned-replies"},
        {"MenuItemChatSubjectManage", "subject-manager"},
        {"MenuItemOptimize", "optimize"},
        {"MenuItemAbout", "about"},
    };
    for (const auto& [item, state] : others)
        OpenFromMenu(item, [state = QString::fromLatin1(state)](QWidget* w) { Look(w, state); });
    OpenFromMenu(
        "MenuItemAddToFavor", [](QWidget* w) { Look(w, "favorites-add"); }, "MenuItemCollection");
    OpenFromMenu(
        "MenuItemManageFavor", [](QWidget* w) { Look(w, "favorites-manager"); }, "MenuItemCollection");
}

INSTANTIATE_TEST_SUITE_P(Languages, MainWindowInLanguage, ::testing::ValuesIn(langwindows::kLanguages),
                         langwindows::LanguageName);

}  // namespace
}  // namespace Quillmead::Vostrel
