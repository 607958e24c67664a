#include <gtest/gtest.h>

// GLib's headers name members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#pragma pop_macro("signals")

#include <QtTest/qtestspontaneevent.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>
#include <functional>
#include <memory>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/LoginConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/TCScrollView.h"
#include "LoginTestKit.h"
#include "SliceWait.h"
#include "TestApp.h"
#include "agent/BusinessAgent.h"
#include "forms/OptionsRules.h"
#include "forms/PersonCommonSetFrameTestAccess.h"
#include "forms/UnitConfigGridColsFrame.h"
#include "forms/UnitNoticeSettingFrame.h"
#include "forms/UnitOptionsForm.h"
#include "forms/UnitPersonCommonSetFrame.h"
#include "platform/ini/IniFile.h"
#include "runtime/DispatchTestAccess.h"
#include "session/FunctionControl.h"
#include "session/Operator.h"
#include "ui/LayoutCheck.h"
#include "ui/Palette.h"

namespace Quillmead::Vostrel {
namespace {

const char* const kDefaults = "空白=26,访客ID=64,状态=80,姓名=80,地区=80,渠道=64";

TEST(OptionsGridColumnMerge, KeepsOrderAndPlacesNewColumnsByDefaultNeighbours) {
    struct Case {
        const char* what;
        const char* stored;
        const char* page;
        const char* merged;  // nullptr: nothing stored
    };
    const Case cases[] = {
        {"unchanged", "访客ID=64,状态=80", "访客ID=64,状态=80", nullptr},
        {"unchanged beside the blank column", "空白=26,访客ID=64", "访客ID=64", nullptr},
        {"the blank column stays in front", "空白=26,访客ID=64", "访客ID=0,状态=60",
         "空白=26,访客ID=0,状态=60"},
        {"shown column goes after its nearest placed default neighbour", "姓名=80,访客ID=64",
         "访客ID=64,状态=60,姓名=80,地区=0,渠道=0", "姓名=80,访客ID=64,状态=60,地区=0,渠道=0"},
        {"no neighbour before: before the next one", "姓名=80", "访客ID=60,状态=0,姓名=80,地区=0,渠道=0",
         "访客ID=60,姓名=80,状态=0,地区=0,渠道=0"},
        {"hidden column keeps its place with width 0", "地区=80,访客ID=64",
         "访客ID=64,状态=0,姓名=0,地区=0,渠道=0", "地区=0,访客ID=64,状态=0,姓名=0,渠道=0"},
        {"unknown stored name is dropped", "旧列=50,访客ID=64", "访客ID=64,状态=0,姓名=0,地区=0,渠道=0",
         "访客ID=64,状态=0,姓名=0,地区=0,渠道=0"},
    };
    for (const Case& c : cases) {
        const auto merged = OptionsRules::MergeGridCols(kDefaults, c.stored, c.page);
        if (!c.merged)
            EXPECT_FALSE(merged.has_value()) << c.what;
        else
            EXPECT_EQ(merged.value_or("<none>"), c.merged) << c.what;
    }
    // The page rows follow the default order; a stored width survives, a missing column is 0.
    const auto rows = OptionsRules::PageRows(kDefaults, "状态=64,访客ID=0");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].name, "访客ID");
    EXPECT_EQ(rows[0].width, "0");
    EXPECT_EQ(rows[1].width, "64");
    EXPECT_EQ(rows[4].width, "0");
}

TEST(OptionsAutostartExec, QuotesByDesktopEntryRules) {
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/vostrel/Vostrel", R"("/opt/vostrel/Vostrel")"},
        {"/home/a b/100%/Vostrel", R"(/usr/bin/env "/home/a b/100%%/Vostrel")"},
        {"/x/$HOME/`id`/\"q\"", R"("/x/\\$HOME/\\`id\\`/\\"q\\"")"},
        {"/x/back\\slash", R"("/x/back\\\\slash")"},
        {"/x/tab\there", R"("/x/tab\there")"},
        {"/x/line\nbreak", ""},
        {"/x/bell\a", ""},
        {"/x/\xff", ""},
    };
    for (const auto& [path, exec] : cases) EXPECT_EQ(OptionsRules::DesktopExecValue(path), exec) << path;
}

// The entry as the desktop reads it: the validator of the Desktop Entry rules accepts it, GLib
// loads it and starting it runs the program of the odd path.
TEST(OptionsAutostartExec, EntriesOfOddPathsAreValidAndStartTheProgram) {
    TestApp();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    const char* const folders[] = {"tab\there", "100%", "100%d and %%", "a b$HOME`x`\"q\"'s",
                                   "back\\slash;|&"};
    int n = 0;
    for (const char* folder : folders) {
        const QString marker = home.path() + "/ran" + QString::number(++n);
        const QString program = home.path() + "/" + QString::fromUtf8(folder) + "/Vostrel";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(program).absolutePath()));
        {
            QFile exe(program);
            ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
            exe.write(("#!/bin/sh\necho ran > '" + marker + "'\n").toUtf8());
            exe.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        std::string error;
        ASSERT_TRUE(OptionsRules::ApplyAutostart(true, program.toStdString(), error))
            << folder << ": " << error;
        const QString entry = QString::fromStdString(OptionsRules::AutostartFilePath());

        QProcess validate;
        validate.start("desktop-file-validate", {entry});
        ASSERT_TRUE(validate.waitForFinished(-1)) << "desktop-file-validate is not installed";
        EXPECT_EQ(validate.exitCode(), 0) << folder;
        EXPECT_EQ(validate.readAll().toStdString(), "") << folder;

        GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(entry.toLocal8Bit().constData());
        ASSERT_NE(info, nullptr) << folder << ": GLib does not load the entry";
        GError* launchError = nullptr;
        EXPECT_TRUE(g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &launchError)) << folder;
        if (launchError) g_error_free(launchError);
        g_object_unref(info);
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return QFileInfo::exists(marker); }, 20000))
            << folder << ": the program did not run";
    }
    std::string error;
    EXPECT_TRUE(OptionsRules::ApplyAutostart(false, "", error)) << error;
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

// First member: the application exists before the widgets do.
struct OptionsAppFirst {
    OptionsAppFirst() { TestApp(); }
};

class OptionsFormTest : public ::testing::Test {
protected:
    OptionsAppFirst appFirst;
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        DispatchTestAccess::RestartQueues();
        runner = std::make_unique<TMainDispatchRunnerForm>();
        dispatch_set_main_window(runner.get());
        FileUtil::SetProgramDirOverride(home.path().toStdString());
        AppConfigTestAccess::Reset();
        AppConfig::SetSecretStore(std::make_shared<LoginTestKit::MemorySecrets>());
        // The confirm's upload goes to the stand-in on loopback, not out of the machine.
        testservice::TestServiceOptions options;
        options.dataDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/data";
        service = std::make_unique<testservice::TestService>(options);
        ASSERT_TRUE(service->Start());
        AppConfig::GetServerConfig()->VostrelUrls = {service->BaseUrl()};
        // A configuration folder with a space and a "%" in its path.
        configHome = home.path() + "/my config %d";
        qputenv("XDG_CONFIG_HOME", configHome.toLocal8Bit());
        program = home.path() + "/bin 100%/Vostrel";
        QDir().mkpath(QFileInfo(program).absolutePath());
        QFile exe(program);
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        exe.close();
        agent = std::make_unique<BusinessAgent>();
        g_BusinessAgent = agent.get();
        agent->CompanyID = "demo";
        agent->LoginOperator = std::make_shared<Operator>("op1");
        agent->LoginOperator->account = "alice";
        agent->FunctionCtrl = std::make_unique<FunctionControl>();
        AppConfig::GetGeneralConfig()->DefaultGridCol = kDefaults;
        AppConfig::GetGeneralConfig()->MinFormGridCol = "访客ID=64,状态=80";
    }
    void TearDown() override {
        g_BusinessAgent = nullptr;
        agent->unInit();
        // The uploads run on the background pools: joined before the service goes.
        StopAllDispatchQueues();
        agent.reset();
        service->Stop();
        qunsetenv("XDG_CONFIG_HOME");
        dispatch_set_main_window(nullptr);
        runner.reset();
        AppConfigTestAccess::Reset();
        FileUtil::SetProgramDirOverride("");
    }
    void Rights(bool admin, std::vector<std::string> functions, std::vector<std::string> privileges) {
        agent->LoginOperator->type = admin ? OperatorType::Administrator : OperatorType::Ordinary;
        agent->FunctionCtrl->ApplyCodes(functions, {});
        ApplyOperatorRightsCodes(agent->LoginOperator->rights, privileges);
    }
    std::unique_ptr<TOptionsForm> Open() {
        auto form = std::make_unique<TOptionsForm>();
        PersonCommonSetFrameTestAccess::SetProgramPath(*form->TPersonCommonSetFrame1, program);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    // A click on the sheet's name in the navigator.
    static void ClickSheet(TOptionsForm* form, OptionsSheet sheet) {
        QWidget* entry = form->SheetEntry(sheet);
        ASSERT_NE(entry, nullptr) << static_cast<int>(sheet);
        QTest::mouseClick(entry, Qt::LeftButton);
    }
    // The sheet's title is at the top of the scroll view, its page right below it, and the
    // navigator marks its name.
    static bool AtTop(TOptionsForm* form, OptionsSheet sheet) {
        QWidget* page = form->SheetPage(sheet);
        const int y = page ? page->mapTo(form->ScrollViewOnService->Viewport(), QPoint(0, 0)).y() : -1;
        return y > 0 && y <= 60 && page->isVisible() && form->CurrentSheet() == form->SheetRow(sheet);
    }
    // A check box is clicked on its mark, where an operator clicks it.
    static void ClickBox(QAbstractButton* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    QString AutostartFile() const { return configHome + "/autostart/vostrel.desktop"; }

    std::unique_ptr<TMainDispatchRunnerForm> runner;
    std::unique_ptr<testservice::TestService> service;
    QTemporaryDir home;
    QString configHome;
    QString program;
    std::unique_ptr<BusinessAgent> agent;
};

TEST_F(OptionsFormTest, SheetsAndCallTabFollowRights) {
    struct Case {
        const char* what;
        bool admin;
        std::vector<std::string> functions, privileges;
        int sheets;
        bool callTab;
    };
    const Case cases[] = {
        {"plain operator", false, {}, {}, 5, false},
        {"administrator with 149_9", true, {"149_9"}, {}, 6, false},
        {"149_9 without administrator", false, {"149_9"}, {}, 5, false},
        {"privilege 149_10", false, {}, {"149_10"}, 6, false},
        {"call center for an administrator", true, {"142_1"}, {}, 5, true},
        {"call center with privilege 147_1", false, {"142_1"}, {"147_1"}, 5, true},
        {"privilege 147_1 without the company function", false, {}, {"147_1"}, 5, false},
    };
    for (const Case& c : cases) {
        agent->FunctionCtrl = std::make_unique<FunctionControl>();
        ClearOperatorRights(agent->LoginOperator->rights);
        Rights(c.admin, c.functions, c.privileges);
        auto form = Open();
        EXPECT_EQ(form->SheetCount(), c.sheets) << c.what;
        EXPECT_EQ(form->LabelTabCallCenter->isVisible(), c.callTab) << c.what;
        if (c.sheets == 6) {
            EXPECT_EQ(form->SheetCaption(5).toStdString(), "智能化") << c.what;
        }
    }
}

TEST_F(OptionsFormTest, TabsSheetsAndTheHotKeySheetEntry) {
    auto form = Open();
    EXPECT_EQ(form->CurrentTab(), 0);
    EXPECT_TRUE(form->TPersonCommonSetFrame1->isVisible());
    QTest::mouseClick(form->LabelOnService, Qt::LeftButton);
    EXPECT_EQ(form->CurrentTab(), 1);
    ClickSheet(form.get(), OptionsSheet::GridColumns);
    EXPECT_EQ(form->CurrentSheet(), 3);
    EXPECT_TRUE(AtTop(form.get(), OptionsSheet::GridColumns));
    QTest::mouseClick(form->ButtonCancel, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    // Reopened normally: the general tab again; through the hot-key item: that sheet.
    form->show();
    EXPECT_EQ(form->CurrentTab(), 0);
    // Esc leaves like cancel.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    form->SetActivePage(OptionsSheet::HotKeys);
    form->show();
    EXPECT_EQ(form->CurrentTab(), 1);
    EXPECT_EQ(form->CurrentSheet(), 2);
    EXPECT_TRUE(AtTop(form.get(), OptionsSheet::HotKeys));
    EXPECT_EQ(form->SheetCaption(2).toStdString(), "快捷键");
}

TEST_F(OptionsFormTest, CancelDiscardsAndConfirmSavesTheCommonPage) {
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    general->AutoStatusTime = 5;
    general->IsEixtMinApp = false;
    auto form = Open();
    TPersonCommonSetFrame* page = form->TPersonCommonSetFrame1;
    page->SpinEditAutoAway->setFocus();
    QTest::keyClick(page->SpinEditAutoAway, Qt::Key_Up);
    QTest::keyClick(page->SpinEditAutoAway, Qt::Key_Up);
    QTest::mouseClick(page->rbExit, Qt::LeftButton);
    QTest::mouseClick(form->ButtonCancel, Qt::LeftButton);
    EXPECT_EQ(general->AutoStatusTime, 5);
    EXPECT_FALSE(general->IsEixtMinApp);
    EXPECT_FALSE(QFileInfo::exists(AutostartFile()));

    form->show();
    EXPECT_EQ(page->SpinEditAutoAway->value(), 5);
    EXPECT_TRUE(page->rbMin->isChecked());
    // The minutes stay within 1 to 30 whatever is typed.
    page->SpinEditAutoAway->selectAll();
    QTest::keyClicks(page->SpinEditAutoAway, "99");
    QTest::mouseClick(page->rbExit, Qt::LeftButton);
    QTest::mouseClick(page->RadioSpecSta, Qt::LeftButton);
    EXPECT_TRUE(page->AdvPanelSelStaContent->isVisible());
    // Neither online nor call switch: the list starts on "忙碌".
    EXPECT_EQ(page->ComboStatus->currentText().toStdString(), "忙碌");
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_LE(general->AutoStatusTime, 30);
    EXPECT_GE(general->AutoStatusTime, 1);
    EXPECT_TRUE(general->IsEixtMinApp);
    bool fixed = false;
    int code = 0;
    AppConfig::GetLoginConfig()->ReadCurNewStatus("demo", "alice", fixed, code);
    EXPECT_TRUE(fixed);
    EXPECT_EQ(code, 2);
    // The confirm wrote it to the global file.
    const IniFile global(FileUtil::ProgramPath("Config/Config.ini"));
    EXPECT_TRUE(global.ReadBool("Login", "demoaliceIsRecSpecStatus", false));
    EXPECT_EQ(global.ReadInteger("Login", "demoaliceLoginNewStatus", -1), 2);

    // Unticking auto-away disables the minutes and saves the switch off, minutes unchanged.
    form->show();
    const int minutes = page->SpinEditAutoAway->value();
    ClickBox(page->CheckBox_AutoAway);
    EXPECT_FALSE(page->SpinEditAutoAway->isEnabled());
    QTest::mouseClick(page->RadioEveryTimeSel, Qt::LeftButton);
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_FALSE(general->IsAutoStatus);
    EXPECT_EQ(general->AutoStatusTime, minutes);
    AppConfig::GetLoginConfig()->ReadCurNewStatus("demo", "alice", fixed, code);
    EXPECT_FALSE(fixed);
    EXPECT_EQ(code, -1);
}

TEST_F(OptionsFormTest, AutostartEntryFollowsTheBoxUnderAnOddConfigPath) {
    AppConfig::GetGeneralConfig()->IsAutoRun = true;
    auto form = Open();
    // The default is on: the first confirm writes the entry.
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    QFile entry(AutostartFile());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << AutostartFile().toStdString();
    const QString text = QString::fromUtf8(entry.readAll());
    entry.close();
    const QString canonical = QFileInfo(program).canonicalFilePath();
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nExec=/usr/bin/env \"" + QString(canonical).replace("%", "%%") + "\"\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\nType=Application\n"));

    form->show();
    ClickBox(form->TPersonCommonSetFrame1->CheckBox_AutoRun);
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_FALSE(AppConfig::GetGeneralConfig()->IsAutoRun);
    EXPECT_FALSE(QFileInfo::exists(AutostartFile()));
}

TEST_F(OptionsFormTest, GridColumnPageMergesAndAppliesOnConfirmOnly) {
    auto form = Open();
    std::vector<std::string> applied;
    form->SetApplyGridColumns([&](const std::string& list) { applied.push_back(list); });
    QTest::mouseClick(form->LabelOnService, Qt::LeftButton);
    ClickSheet(form.get(), OptionsSheet::GridColumns);
    TConfigGridColsFrame* page = form->ConfigGridColsPage;
    QTableWidget* grid = page->AdvColumnGridCols;
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(page->CheckBoxShowAllCols->checkState(), Qt::PartiallyChecked);
    // Show "姓名" (row 2): it goes right after "状态", its nearest default neighbour.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(2, 1)).center());
    EXPECT_EQ(grid->item(2, 1)->checkState(), Qt::Checked);
    // Confirming unchanged stores nothing; this time the change is merged.
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    const std::string merged = "访客ID=64,状态=80,姓名=60,地区=0,渠道=0";
    EXPECT_EQ(AppConfig::GetGeneralConfig()->MinFormGridCol, merged);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0], merged);

    form->show();
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_EQ(applied.size(), 1u);

    // The grey box ticks at a click and shows every column at width 60.
    form->show();
    QTest::mouseClick(form->LabelOnService, Qt::LeftButton);
    ClickSheet(form.get(), OptionsSheet::GridColumns);
    ClickBox(page->CheckBoxShowAllCols);
    EXPECT_EQ(page->CheckBoxShowAllCols->checkState(), Qt::Checked);
    EXPECT_EQ(page->GetDelimitedText(), "访客ID=60,状态=60,姓名=60,地区=60,渠道=60");
    // Defaults, then cancel: nothing stored.
    QTest::mouseClick(page->Button_SetDefine, Qt::LeftButton);
    QTest::mouseClick(form->ButtonCancel, Qt::LeftButton);
    EXPECT_EQ(AppConfig::GetGeneralConfig()->MinFormGridCol, merged);
}

void LookAt(QWidget* window, const QString& state) {
    Quillmead::Vostrel::Test::Settle();  // the layout and paints the last step queued
    const QStringList faults = LayoutCheck::Check(window);
    EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ":\n" << faults.join('\n').toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(window, state).isEmpty()) << state.toStdString();
}

TEST_F(OptionsFormTest, EveryTabLayout) {
    Rights(true, {"142_1", "149_9"}, {});
    auto form = Open();
    LookAt(form.get(), "options-common");
    QTest::mouseClick(form->TPersonCommonSetFrame1->RadioSpecSta, Qt::LeftButton);
    LookAt(form.get(), "options-common-fixed-status");
    QTest::mouseClick(form->LabelOnService, Qt::LeftButton);
    ClickSheet(form.get(), OptionsSheet::GridColumns);
    LookAt(form.get(), "options-grid-columns");
    ClickSheet(form.get(), OptionsSheet::Intelligence);
    LookAt(form.get(), "options-intelligence");
    QTest::mouseClick(form->LabelTabCallCenter, Qt::LeftButton);
    LookAt(form.get(), "options-call-center");
}

// The wheel at a point of the dialog, sent to the widget there as the window system sends it
// (what that widget leaves goes on to the widgets around it).
void WheelAt(QWidget* window, QPoint inWindow, int delta) {
    QWidget* target = window->childAt(inWindow);
    ASSERT_NE(target, nullptr);
    const QPoint global = window->mapToGlobal(inWindow);
    QWheelEvent wheel(target->mapFromGlobal(global), global, QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(target, &wheel);  // as QTest sends its own input
}

// Every sheet is in one scroll view, one below the other in the navigator's order; scrolling
// brings the next sheet up and the navigator marks it, and the names step through the sheets
// by wheel and keys as well as by clicks.
TEST_F(OptionsFormTest, TheSheetsScrollInOneViewAndTheNavigatorFollowsLayout) {
    Rights(true, {"149_9"}, {});
    auto form = Open();
    QTest::mouseClick(form->LabelOnService, Qt::LeftButton);
    TCScrollView* view = form->ScrollViewOnService;
    ASSERT_EQ(form->SheetCount(), 6);
    int below = -1;
    for (OptionsSheet sheet : kOptionsSheets) {
        QWidget* page = form->SheetPage(sheet);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(view->ContentPanel()->isAncestorOf(page)) << static_cast<int>(sheet);
        EXPECT_TRUE(page->isVisible()) << static_cast<int>(sheet);
        const int top = page->mapTo(view->ContentPanel(), QPoint(0, 0)).y();
        EXPECT_GT(top, below) << static_cast<int>(sheet);
        below = top + page->height();
        if (!page->layout()) continue;  // the sort sheet's stand-in: the visitor list builds it
        // Each page is as wide as the view gives it and as tall as it asks for.
        EXPECT_EQ(page->x() + page->width(), view->ContentPanel()->width()) << static_cast<int>(sheet);
        EXPECT_GE(page->height(), page->minimumSizeHint().height()) << static_cast<int>(sheet);
    }
    EXPECT_EQ(form->CurrentSheet(), 0);
    EXPECT_TRUE(AtTop(form.get(), OptionsSheet::General));
    LookAt(form.get(), "options-scroll-top");

    // The wheel over the area, in the sheets' margin, scrolls until the notices come up.
    const QPoint margin = view->Viewport()->mapTo(form.get(), QPoint(TCScrollView::kChildLeft / 2, 100));
    for (int turn = 0; turn < 200 && form->CurrentSheet() == 0; ++turn) WheelAt(form.get(), margin, -120);
    EXPECT_EQ(form->CurrentSheet(), 1);
    EXPECT_TRUE(AtTop(form.get(), OptionsSheet::Notices));
    WheelAt(form.get(), margin, -120);
    WheelAt(form.get(), margin, -120);
    LookAt(form.get(), "options-scroll-between-sheets");
    // Back up: the general sheet is marked again.
    for (int turn = 0; turn < 4; ++turn) WheelAt(form.get(), margin, 120);
    EXPECT_EQ(form->CurrentSheet(), 0);

    // The wheel over the names goes a sheet at a time.
    TCScrollViewPage* navigator = view->GetScrollViewPage();
    const QPoint names =
        navigator->mapTo(form.get(), QPoint(navigator->width() / 2, navigator->height() - 10));
    WheelAt(form.get(), names, -120);
    EXPECT_EQ(form->CurrentSheet(), 1);
    EXPECT_TRUE(AtTop(form.get(), OptionsSheet::Notices));
    // A click on a name gives the names the focus; Down and Up step from there.
    ClickSheet(form.get(), OptionsSheet::HotKeys);
    EXPECT_TRUE(AtTop(form.get(), OptionsSheet::HotKeys));
    EXPECT_TRUE(navigator->hasFocus());
    QTest::keyClick(navigator, Qt::Key_Down);
    EXPECT_TRUE(AtTop(form.get(), OptionsSheet::GridColumns));
    QTest::keyClick(navigator, Qt::Key_Up);
    QTest::keyClick(navigator, Qt::Key_Up);
    EXPECT_TRUE(AtTop(form.get(), OptionsSheet::Notices));
    // The last sheet comes to the top too, however short it is.
    ClickSheet(form.get(), OptionsSheet::Intelligence);
    EXPECT_TRUE(AtTop(form.get(), OptionsSheet::Intelligence));
    LookAt(form.get(), "options-scroll-last-sheet");
    // A part a sheet shows later moves the sheets below it, the marked one stays in its place.
    ClickSheet(form.get(), OptionsSheet::GridColumns);
    const int gridTop = form->SheetPage(OptionsSheet::GridColumns)->mapTo(view->Viewport(), QPoint(0, 0)).y();
    form->NoticeSettingPage->setMinimumHeight(form->NoticeSettingPage->height() + 120);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->NoticeSettingPage->height() >= form->NoticeSettingPage->minimumHeight(); }));
    EXPECT_EQ(form->SheetPage(OptionsSheet::GridColumns)->mapTo(view->Viewport(), QPoint(0, 0)).y(), gridTop);
    EXPECT_TRUE(AtTop(form.get(), OptionsSheet::GridColumns));
}

// The dialog opens inside the work area of its screen, at its own 890 x 590 where that holds it
// and at the work area where not, with 保存 and 取消 in sight; it keeps that width over eighteen
// openings, each of them left on the online sheets, and 取消 still closes it.
TEST_F(OptionsFormTest, OpensInsideTheWorkAreaAtOneWidthOverEighteenOpeningsLayout) {
    Rights(true, {"142_1", "149_9"}, {});
    auto form = Open();
    const QRect area = form->screen()->availableGeometry();
    const QSize own(std::min(890, area.width()), std::min(590, area.height()));
    for (int opening = 1; opening <= 18; ++opening) {
        if (opening > 1) {
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        }
        Quillmead::Vostrel::Test::Settle();
        EXPECT_EQ(form->size(), own) << "opening " << opening;
        EXPECT_TRUE(area.contains(form->frameGeometry())) << "opening " << opening;
        for (QPushButton* button : {form->ButtonConfirm, form->ButtonCancel}) {
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(button->isVisible() && area.contains(onScreen) &&
                        form->rect().contains(QRect(button->mapTo(form.get(), QPoint(0, 0)), button->size())))
                << button->text().toStdString() << " at opening " << opening;
        }
        QTest::mouseClick(form->LabelOnService, Qt::LeftButton);
        ClickSheet(form.get(), OptionsSheet::Notices);
        EXPECT_TRUE(AtTop(form.get(), OptionsSheet::Notices)) << "opening " << opening;
        if (opening == 1 || opening == 18) {
            LookAt(form.get(), QStringLiteral("options-opening-%1").arg(opening));
        }
        QTest::mouseClick(form->ButtonCancel, Qt::LeftButton);
        ASSERT_FALSE(form->isVisible()) << "取消 closes it at opening " << opening;
    }
}

// Tab goes from the sheet names through the fields of the sheets one after the other: the view
// follows, each field that takes the focus is in sight, and Space on a drop-down of a later
// sheet opens its list at its box.
TEST_F(OptionsFormTest, TabThroughTheSheetsKeepsTheFocusedFieldInViewLayout) {
    Rights(true, {"149_9"}, {});
    auto form = Open();
    QTest::mouseClick(form->LabelOnService, Qt::LeftButton);
    ClickSheet(form.get(), OptionsSheet::General);
    TCScrollView* view = form->ScrollViewOnService;
    QWidget* viewport = view->Viewport();
    ASSERT_TRUE(view->GetScrollViewPage()->hasFocus());
    int fields = 0;
    int lowest = 0;
    QComboBox* list = nullptr;
    for (int tab = 0; tab < 120 && !list; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* field = QApplication::focusWidget();
        ASSERT_NE(field, nullptr);
        if (!view->ContentPanel()->isAncestorOf(field)) continue;
        ++fields;
        const QRect shown(field->mapTo(viewport, QPoint(0, 0)), field->size());
        const std::string what =
            LayoutCheck::Describe(field).toStdString() + " after " + std::to_string(tab + 1) + " Tabs";
        if (field->height() <= viewport->height()) {
            EXPECT_TRUE(viewport->rect().contains(shown))
                << what << " lies at " << shown.y() << ".." << shown.bottom();
        } else {
            EXPECT_TRUE(viewport->rect().intersects(shown)) << what;
        }
        for (int row = 0; row < form->SheetCount(); ++row)
            if (form->ScrollViewOnService->GetPages(row)->isAncestorOf(field)) lowest = std::max(lowest, row);
        if (auto* box = qobject_cast<QComboBox*>(field); box && lowest > 0) list = box;
    }
    EXPECT_GT(fields, 3);
    EXPECT_GT(lowest, 0) << "the Tabs went past the first sheet";
    ASSERT_NE(list, nullptr) << "no drop-down took the focus";
    LookAt(form.get(), "options-tab-to-a-list");
    QTest::keyClick(list, Qt::Key_Space);
    QWidget* popup = list->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    const QRect box(list->mapToGlobal(QPoint(0, 0)), list->size());
    const QRect opened = popup->frameGeometry();
    EXPECT_TRUE(opened.adjusted(0, -2, 0, 2).intersects(box))
        << "the list opens at its box, not at " << opened.y() << " for a box at " << box.y();
    EXPECT_TRUE(form->screen()->availableGeometry().contains(opened));
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }));
}

// One name in the accent at a time: the chosen sheet's. The name under the pointer shows on a
// pale ground in black, also while the wheel over the names chooses another.
TEST_F(OptionsFormTest, OnlyTheChosenSheetNameIsInTheAccentLayout) {
    PointerKept pointer;
    Rights(true, {"149_9"}, {});
    auto form = Open();
    QTest::mouseClick(form->LabelOnService, Qt::LeftButton);
    TCScrollViewPage* navigator = form->ScrollViewOnService->GetScrollViewPage();
    auto* under = static_cast<TCScrollViewPageLabel*>(form->SheetEntry(OptionsSheet::HotKeys));
    QTest::mouseMove(under, under->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return under->Hover(); })) << "the pointer is over 快捷键";
    const QColor accent = Palette::AccentStrong;
    auto accentNames = [&] {
        const QImage shot = navigator->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        QStringList names;
        for (const TCScrollViewPageLabel* label : navigator->Labels()) {
            const QRect r(label->geometry().topLeft() * ratio, label->size() * ratio);
            bool inAccent = false;
            for (int y = r.top(); y <= r.bottom() && !inAccent; ++y)
                for (int x = r.left() + int(10 * ratio); x <= r.right() && !inAccent; ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    inAccent = std::abs(c.red() - accent.red()) < 24 &&
                               std::abs(c.green() - accent.green()) < 40 && c.blue() < 90;
                }
            if (inAccent) names << label->Caption();
        }
        return names;
    };
    const struct {
        const char* what;
        std::function<void()> step;
        OptionsSheet chosen;
    } steps[] = {
        {"the first sheet chosen", [] {}, OptionsSheet::General},
        {"the wheel chooses the next",
         [&] { WheelAt(form.get(), under->mapTo(form.get(), under->rect().center()), -120); },
         OptionsSheet::Notices},
        {"and the next", [&] { WheelAt(form.get(), under->mapTo(form.get(), under->rect().center()), -120); },
         OptionsSheet::HotKeys},
        {"and on past the pointer",
         [&] { WheelAt(form.get(), under->mapTo(form.get(), under->rect().center()), -120); },
         OptionsSheet::GridColumns},
    };
    for (const auto& step : steps) {
        step.step();
        Quillmead::Vostrel::Test::Settle();
        ASSERT_EQ(form->CurrentSheet(), form->SheetRow(step.chosen)) << step.what;
        const auto* chosen = static_cast<TCScrollViewPageLabel*>(form->SheetEntry(step.chosen));
        EXPECT_EQ(accentNames(), QStringList{chosen->Caption()}) << step.what;
        if (step.chosen != OptionsSheet::HotKeys) {
            const QImage shot = under->grab().toImage();
            EXPECT_EQ(shot.pixelColor(2, 2), Palette::HoverGrey)
                << step.what << ": the name under the pointer";
        }
    }
    LookAt(form.get(), "options-names-one-accent");
}

// In every pack the sheet list shows each sheet's name whole (the English interface keeps its own
// width), and the dialog opens again at the size it had, after a visit to each tab.
TEST_F(OptionsFormTest, ReopensAtItsSizeWithTheSheetNamesWholeInEveryPackLayout) {
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Language")));
    struct Restore {
        ~Restore() { AppLanguage::GetInstance()->LoadLanguage("zh"); }
    } restore;
    Rights(true, {"142_1", "149_9"}, {});
    // The shipped packs, and a pack whose sheet name is wider than the Chinese list.
    const std::pair<QString, QString> packs[] = {{"zh", ""}, {"zh_TW", ""},
                                                 {"en", ""}, {"ja", ""},
                                                 {"ko", ""}, {"ko", "10005=대기열 정보와 표시할 열의 순서"}};
    for (const auto& [code, wide] : packs) {
        const QString pack = QStringLiteral("/Language/") + code + QStringLiteral(".ini");
        QFile::remove(home.path() + pack);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VOSTREL_SOURCE_DIR "/data") + pack, home.path() + pack));
        if (!wide.isEmpty()) {
            QFile file(home.path() + pack);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(file.readAll());
            file.close();
            const qsizetype section = text.indexOf(QStringLiteral("[TOptionsForm]"));
            const qsizetype line = text.indexOf(QStringLiteral("\n10005="), section) + 1;
            ASSERT_GT(section, -1);
            ASSERT_GT(line, section);
            text.replace(line, text.indexOf('\n', line) - line, wide);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text.toUtf8());
        }
        ASSERT_TRUE(AppLanguage::GetInstance()->LoadLanguage(code.toStdString()));
        auto form = Open();
        QTest::mouseClick(form->LabelOnService, Qt::LeftButton);
        // The names start 16 pixels into their entries.
        for (OptionsSheet sheet : kOptionsSheets) {
            auto* entry = static_cast<TCScrollViewPageLabel*>(form->SheetEntry(sheet));
            ASSERT_NE(entry, nullptr) << static_cast<int>(sheet);
            EXPECT_LE(16 + entry->fontMetrics().horizontalAdvance(entry->Caption()), entry->width())
                << code.toStdString() << ": \"" << entry->Caption().toStdString() << "\" is cut";
        }
        if (code == QStringLiteral("en")) {
            EXPECT_GE(form->ScrollViewOnService->GetScrollViewPage()->width(), 180);
        }
        ClickSheet(form.get(), OptionsSheet::Notices);
        EXPECT_TRUE(AtTop(form.get(), OptionsSheet::Notices)) << code.toStdString();
        // Each scene's caption shows on one line in its column (the row has the room).
        QTableWidget* scenes = form->NoticeSettingPage->AdvColumnGridNoticeSetting;
        for (int row = 0; row < scenes->rowCount(); ++row)
            if (!scenes->isRowHidden(row)) {
                EXPECT_LE(scenes->fontMetrics().horizontalAdvance(scenes->item(row, 0)->text()) + 8,
                          scenes->columnWidth(0))
                    << code.toStdString() << ": \"" << scenes->item(row, 0)->text().toStdString()
                    << "\" is cut";
            }
        LookAt(form.get(), QStringLiteral("options-notices-") + code + (wide.isEmpty() ? "" : "-wide"));
        ClickSheet(form.get(), OptionsSheet::Intelligence);
        EXPECT_TRUE(AtTop(form.get(), OptionsSheet::Intelligence)) << code.toStdString();
        LookAt(form.get(), QStringLiteral("options-sheets-") + code + (wide.isEmpty() ? "" : "-wide"));
        const QSize first = form->size();
        // The sheets scroll in the dialog's own size, or in the work area where that is lower;
        // only a wider list widens it.
        const QRect area = form->screen()->availableGeometry();
        EXPECT_EQ(first.height(), std::min(590, area.height())) << code.toStdString();
        if (wide.isEmpty()) {
            EXPECT_EQ(first.width(), std::min(890, area.width())) << code.toStdString();
        }
        QTest::mouseClick(form->LabelTabCallCenter, Qt::LeftButton);
        QTest::mouseClick(form->ButtonCancel, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_EQ(form->size(), first) << code.toStdString() << ": the dialog opens again at its size";
        LookAt(form.get(), QStringLiteral("options-reopened-") + code + (wide.isEmpty() ? "" : "-wide"));
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
