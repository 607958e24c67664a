// The options dialog of the main window in the program's composition step, signed in at the
// stand-in: each entry of the "在线客服" list shows its own sheet, the sort sheet is the visitor
// list's (its keys are the list's columns), and the send-key menu's "其它快捷键设置" opens the
// dialog on the hot-key sheet.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "Common/config/AppConfig.h"
#include "Common/config/FilterConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Controls/TCScrollView.h"
#include "Frame/MainFrame/UnitMainActionFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "Frame/VisitorList/UnitVisitorListSortFrame.h"
#include "ProgramTestApp.h"
#include "SliceWait.h"
#include "app/ProgramHooks.h"
#include "app/ShutdownGuard.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "forms/UnitOptionsForm.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {
namespace {

using Quillmead::Vostrel::Test::WaitUntil;

constexpr OptionsSheet kSheets[] = {OptionsSheet::General,         OptionsSheet::Notices,
                                    OptionsSheet::HotKeys,         OptionsSheet::GridColumns,
                                    OptionsSheet::VisitorListSort, OptionsSheet::Intelligence};

TOptionsForm* ShownOptions() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* options = qobject_cast<TOptionsForm*>(w); options && options->isVisible()) return options;
    return nullptr;
}

class OptionsSheetsInProgram : public MainFormTestKit::MainWindowTest {
protected:
    void SetUp() override {
        ProgramTestApp();  // the program's application, whichever test makes it
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // The program's composition step on the signed-in agent; the guard only gathers its
        // stop steps (the agent stays the fixture's).
        guard = std::make_unique<ShutdownGuard>(nullptr);
        g_BusinessAgent = agent;
        InstallProgramHooks(*agent, *guard);
        AppConfig::GetFilterConfig()->ViewWaitFor = true;  // waiting visitors are listed
        service->SetPollPeriod(1);
        SignIn();
    }
    void TearDown() override {
        AppConfig::GetFilterConfig()->ViewWaitFor = false;
        if (agent) agent->CurVisitor = nullptr;
        window.reset();
        if (guard) guard->Stop();
        RemoveProgramHooks();
        guard.reset();
        g_BusinessAgent = agent;
        MainWindowTest::TearDown();
    }

    std::unique_ptr<ShutdownGuard> guard;

    // Runs `look` on the options dialog once it shows, from within its own loop when it is
    // modal, then cancels it; false when no dialog showed.
    static bool WhenOptionsShow(const std::function<void()>& open,
                                const std::function<void(TOptionsForm*)>& look) {
        bool seen = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            TOptionsForm* options = ShownOptions();
            if (!options || seen) return;
            seen = true;
            poll.stop();
            look(options);
            QTest::mouseClick(options->ButtonCancel, Qt::LeftButton);
        });
        poll.start();
        open();
        const bool shown = WaitUntil([&] { return seen; }, 5000);
        poll.stop();
        return shown && WaitUntil([] { return ShownOptions() == nullptr; }, 5000);
    }
    // Opens the options from the title bar's menu, as the operator does.
    static void OpenFromTheMenu(TMainForm& form) {
        auto* menuButton = form.TMainTitlebarFrame1->findChild<QAbstractButton*>("btnMainMenu");
        ASSERT_NE(menuButton, nullptr);
        QTest::mouseClick(menuButton, Qt::LeftButton);
        QMenu* menu = form.TMainTitlebarFrame1->MainMenu();
        ASSERT_TRUE(WaitUntil([&] { return menu->isVisible(); }, 5000));
        QAction* item = form.TMainTitlebarFrame1->findChild<QAction*>("MenuItemSet");
        ASSERT_NE(item, nullptr);
        Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }
    // A click on the sheet's name in the navigator.
    static void ClickSheet(TOptionsForm* options, OptionsSheet sheet) {
        QWidget* entry = options->SheetEntry(sheet);
        ASSERT_NE(entry, nullptr) << static_cast<int>(sheet);
        QTest::mouseClick(entry, Qt::LeftButton);
    }
    // The sheet's title is at the top of the scroll view, its page right below it, and the
    // navigator marks its name.
    static bool AtTop(TOptionsForm* options, OptionsSheet sheet) {
        QWidget* page = options->SheetPage(sheet);
        const int y = page ? page->mapTo(options->ScrollViewOnService->Viewport(), QPoint(0, 0)).y() : -1;
        return y > 0 && y <= 60 && page->isVisible() && options->CurrentSheet() == options->SheetRow(sheet);
    }
};

TEST_F(OptionsSheetsInProgram, EachEntryShowsItsSheetAndTheSortSheetSortsTheListsColumnsLayout) {
    TMainForm& form = Open();
    const auto open = [&] { OpenFromTheMenu(form); };
    const auto look = [&](TOptionsForm* options) {
        QTest::mouseClick(options->LabelOnService, Qt::LeftButton);
        for (OptionsSheet sheet : kSheets) {
            if (options->SheetRow(sheet) < 0) continue;  // a sheet this operator is not offered
            ASSERT_NO_FATAL_FAILURE(ClickSheet(options, sheet));
            EXPECT_TRUE(AtTop(options, sheet)) << static_cast<int>(sheet);
        }
        auto* sort = dynamic_cast<TVisitorListSortFrame*>(options->SheetPage(OptionsSheet::VisitorListSort));
        ASSERT_NE(sort, nullptr) << "the visitor list's sort sheet, not a stand-in";
        ASSERT_NO_FATAL_FAILURE(ClickSheet(options, OptionsSheet::VisitorListSort));
        EXPECT_TRUE(sort->ListBoxAllList->isVisible() && sort->ListBoxSortList->isVisible());
        // Every caption offered, as a key or not, is one of the list's columns.
        const std::string columns = form.VisitorListFrame1->GetAllColumnHeader();
        const int offered = sort->ListBoxAllList->count() + sort->ListBoxSortList->count();
        EXPECT_GT(offered, 0);
        for (QListWidget* list : {sort->ListBoxAllList, sort->ListBoxSortList})
            for (int i = 0; i < list->count(); ++i)
                EXPECT_NE(columns.find(list->item(i)->text().toStdString()), std::string::npos)
                    << list->item(i)->text().toStdString();
        MainFormTestKit::CheckAndGrab(options, "options-sort-sheet-in-program");
    };
    EXPECT_TRUE(WhenOptionsShow(open, look));
}

TEST_F(OptionsSheetsInProgram, OptionsAskedForTheSortSheetByNameOpenOnTheListsSortKeysLayout) {
    TMainForm& form = Open();
    AppConfig::GetGeneralConfig()->SortGridTitle = "状态,访客ID";
    form.OptionsForm()->SetActivePage(OptionsSheet::VisitorListSort);
    const auto look = [&](TOptionsForm* options) {
        EXPECT_EQ(options->CurrentTab(), 1);
        EXPECT_TRUE(AtTop(options, OptionsSheet::VisitorListSort));
        auto* sort = dynamic_cast<TVisitorListSortFrame*>(options->SheetPage(OptionsSheet::VisitorListSort));
        ASSERT_NE(sort, nullptr);
        ASSERT_TRUE(sort->ListBoxSortList->isVisible());
        QStringList keys;
        for (int i = 0; i < sort->ListBoxSortList->count(); ++i)
            keys << sort->ListBoxSortList->item(i)->text();
        EXPECT_EQ(keys, (QStringList{"状态", "访客ID"}));
        MainFormTestKit::CheckAndGrab(options, "options-sort-keys-in-program");
    };
    EXPECT_TRUE(WhenOptionsShow([&] { OpenFromTheMenu(form); }, look));
}

TEST_F(OptionsSheetsInProgram, TheOtherHotKeysItemOpensTheOptionsOnTheHotKeySheet) {
    TMainForm& form = Open();
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    testservice::VisitorProfile wendy;
    wendy.id = "v-wendy";
    wendy.name = "Wendy";
    ASSERT_TRUE(service->Visitors().Arrive(wendy));
    ASSERT_TRUE(service->Visitors().Wait(wendy.id));
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, wendy.id));
    auto* accept = form.TVisitorChatToolbarFrame1->findChild<QAbstractButton*>("btnEndChat");
    ASSERT_NE(accept, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return accept->isEnabled(); }, 5000));
    QTest::mouseClick(accept, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil(
        [&] {
            Visitor* v = agent->GetVisitorByID(wendy.id);
            return v && v->IsChatting();
        },
        15000));
    QPushButton* keys = form.VisitorChatInputFrame1->btnSendMsgSet;
    ASSERT_TRUE(WaitUntil([&] { return keys->isVisible(); }, 5000));
    const auto open = [&] {
        QTest::mouseClick(keys, Qt::LeftButton);
        QMenu* menu = form.MainFormFrame1->PopupMenu_SetKey;
        ASSERT_TRUE(WaitUntil([&] { return menu->isVisible(); }, 5000));
        Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(form.MainFormFrame1->MenuItem_Key_OtherSer).center());
    };
    const auto look = [&](TOptionsForm* options) {
        EXPECT_EQ(options->CurrentTab(), 1);
        EXPECT_TRUE(AtTop(options, OptionsSheet::HotKeys));
    };
    EXPECT_TRUE(WhenOptionsShow(open, look));
}

}  // namespace
}  // namespace Quillmead::Vostrel
