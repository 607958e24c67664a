// The two view modes: where the window opens from the stored layout of each mode, how the
// splitters divide the panes in each, the limits a drag cannot pass, and a mode change that
// stores the outgoing sizes and keeps the pages the panes show.

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <typeinfo>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/ModuleViewConfig.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCPageTab.h"
#include "Controls/TCPageTabArrow.h"
#include "Controls/TCSplitView.h"
#include "Controls/TCTabSheet.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/ChatAssistant/UnitChatAssistantFrame.h"
#include "Frame/MainFrame/UnitMainActionFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/SidePanel/UnitVisitorChatOperationUpFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "platform/ini/IniFile.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "runtime/PayloadRecords.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

void ChangeViewMode(TMainForm& form, int mode) {
    // The settings dialog's general page publishes the chosen mode.
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_CHANGE_VIEW_MODE,
                                       std::make_shared<CNormalIntData>(MSG_ON_CHANGE_VIEW_MODE, mode));
    // A change rebuilds the panes in a round of the window's mode timer.
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return !form.MainFormFrame1->timerForChangeMode->isActive(); }, 5000));
    Quillmead::Vostrel::Test::Settle();
}

TEST_F(MainWindowTest, TheWindowOpensWhereTheStoredBoundsOfItsModeSayOrOnTheWholeWorkArea) {
    const QRect work(0, 0, 1920, 1080);  // the primary screen of the test desk
    const struct {
        const char* name;
        int viewMode;
        bool maximized;
        QRect stored;
        QRect expected;
    } cases[] = {
        {"fresh settings", 0, true, QRect(), work},
        {"stored left-right", 0, false, QRect(100, 50, 1600, 900), QRect(100, 50, 1600, 900)},
        {"wider than the screen", 0, false, QRect(0, 0, 2500, 900), work},
        {"maximised but smaller", 0, true, QRect(100, 50, 1600, 900), work},
        {"stored top-bottom", 1, false, QRect(30, 40, 1400, 800), QRect(30, 40, 1400, 800)},
        {"top-bottom maximised but smaller", 1, true, QRect(30, 40, 1400, 800), work},
    };
    for (const auto& c : cases) {
        AppConfig::GetGeneralConfig()->ViewMode = c.viewMode;
        ModuleViewConfig* mv = AppConfig::GetModuleViewConfig();
        mv->VVMainFormLeft = mv->VVMainFormTop = mv->VVMainFormWidth = mv->VVMainFormHeight = 0;
        mv->HVMainFormLeft = mv->HVMainFormTop = mv->HVMainFormWidth = mv->HVMainFormHeight = 0;
        mv->VVChatClientWidth = mv->VVRightClientWidth = 0;
        mv->isMaximized = c.maximized;
        // The other mode's keys must stay as they are.
        mv->VVChatInputHeight = mv->HVChatInputHeight = 123;
        if (c.viewMode == 0) {
            mv->VVMainFormLeft = c.stored.left();
            mv->VVMainFormTop = c.stored.top();
            mv->VVMainFormWidth = c.stored.width();
            mv->VVMainFormHeight = c.stored.height();
        } else {
            mv->HVMainFormLeft = c.stored.left();
            mv->HVMainFormTop = c.stored.top();
            mv->HVMainFormWidth = c.stored.width();
            mv->HVMainFormHeight = c.stored.height();
        }
        TMainForm& form = Open(false);
        EXPECT_EQ(form.StartBounds, c.expected) << c.name;
        EXPECT_EQ(form.geometry(), c.expected) << c.name;
        if (c.expected == work && c.viewMode == 0) {
            EXPECT_EQ(mv->VVRightClientWidth, 659) << c.name << ": 440 scaled to 1920 in single precision";
            EXPECT_EQ(mv->VVChatClientWidth, 1249) << c.name;
            EXPECT_EQ(mv->HVChatInputHeight, 123) << c.name << ": the other mode's keys stay";
        }
        if (c.expected == work && c.viewMode == 1) {
            EXPECT_EQ(mv->VVChatInputHeight, 123) << c.name;
        }
        window.reset();
    }
}

// The title bar's maximise button, clicked as the operator clicks it: the window is maximised
// or restored at the event's round, and the button then says what its next click does.
void ClickMaximise(TMainForm& form, bool maximises) {
    auto* button = form.TMainTitlebarFrame1->findChild<QAbstractButton*>("WindowsMax");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return button->toolTip().contains(maximises ? "还原" : "最大化"); }, 5000));
    Quillmead::Vostrel::Test::Settle();  // the window's new bounds
}

bool ShowsMaximised(TMainForm& form) {
    auto* button = form.TMainTitlebarFrame1->findChild<QAbstractButton*>("WindowsMax");
    return button && button->toolTip().contains("还原");
}

// A screen's name in the settings: its size as the window measures it and its scale.
QString ScreenName(QScreen* screen) {
    return QStringLiteral("%1x%2@%3")
        .arg(screen->geometry().width())
        .arg(screen->geometry().height())
        .arg(screen->devicePixelRatio());
}

TEST_F(MainWindowTest, TheWindowOpensOnEachScreenAsTheOperatorLeftItThere) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen->availableGeometry();
    const QString here = ScreenName(screen);
    const QString other =
        here == "911x512@1.5" ? QStringLiteral("1920x1080@1") : QStringLiteral("911x512@1.5");
    AppConfig::GetGeneralConfig()->ViewMode = 0;
    const QString path = home.path() + "/Config/Config.ini";
    ASSERT_TRUE(QDir(home.path()).mkpath("Config"));
    // What a run on the other screen (1366 x 768 at 1.5: a 911 x 512 desk) left.
    const QByteArray small =
        "isMaximized=0\nVVMainFormLeft=0\nVVMainFormTop=0\nVVMainFormWidth=911\nVVMainFormHeight=512\n"
        "VVChatClientWidth=455\nVVRightClientWidth=313\nVVChatInputHeight=110\nVVRightTopHeight=251\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[General]\nViewMode=0\n[ModuleViewConfig]\n" + small + "Screen=" + other.toUtf8() +
                   "\n[ModuleViewConfig." + other.toUtf8() + "]\n" + small);
    }
    const auto start = [&]() -> TMainForm& {
        window.reset();  // the program's end stores what the operator left
        AppConfigTestAccess::Reset();
        return Open();
    };

    // Nothing was left on this screen: the window opens on its whole work area, maximised.
    TMainForm* form = &start();
    EXPECT_EQ(form->geometry(), work);
    EXPECT_TRUE(ShowsMaximised(*form));
    // The operator restores it and maximises it again before the program ends: it opens so.
    ClickMaximise(*form, false);
    EXPECT_NE(form->geometry().size(), QSize(911, 512));
    ClickMaximise(*form, true);
    EXPECT_EQ(form->geometry(), work);
    form = &start();
    EXPECT_EQ(form->geometry(), work);
    EXPECT_TRUE(ShowsMaximised(*form));

    // Restored and moved, it opens where the operator left it, not maximised.
    ClickMaximise(*form, false);
    const QRect left = form->geometry().translated(-20, -10).intersected(work);
    form->setGeometry(left);
    Quillmead::Vostrel::Test::Settle();  // the window's new bounds
    form = &start();
    EXPECT_EQ(form->geometry(), left);
    EXPECT_FALSE(ShowsMaximised(*form));

    // The other screen's layout is kept beside this one's.
    window.reset();
    {
        IniFile ini(path.toStdString());
        EXPECT_EQ(ini.ReadString("ModuleViewConfig", "Screen", ""), here.toStdString());
        const std::string kept = "ModuleViewConfig." + other.toStdString();
        EXPECT_EQ(ini.ReadInteger(kept, "VVMainFormWidth", 0), 911);
        EXPECT_FALSE(ini.ReadBool(kept, "isMaximized", true));
        // The last run was on the other screen again: this screen's layout is where it was left.
        ini.WriteString("ModuleViewConfig", "Screen", other.toStdString());
        ini.WriteInteger("ModuleViewConfig", "VVMainFormWidth", 911);
        ini.WriteInteger("ModuleViewConfig", "VVMainFormHeight", 512);
        ASSERT_TRUE(ini.UpdateFile());
    }
    form = &start();
    EXPECT_EQ(form->geometry(), left);
    EXPECT_FALSE(ShowsMaximised(*form));
}

TEST_F(MainWindowTest, AStoredLayoutOutOfAllProportionGivesPaneSizesWithinTheWindow) {
    // The settings file as a hand or another program may leave it: sizes a 32-bit number holds
    // but no window does, a stored window of one pixel or less (the ratio the sizes are scaled
    // by), and words where numbers belong. The mode they belong to opens from them when the
    // operator switches to it.
    const struct {
        const char* name;
        int startMode;
        const char* keys;
        bool widest;  // the chat column as wide as its limit allows
    } cases[] = {
        {"huge left-right sizes", 1,
         "VVMainFormWidth=1\nVVMainFormHeight=1\nVVChatClientWidth=2147483647\nVVRightClientWidth="
         "2147483647\n"
         "VVRightTopHeight=2147483647\nVVChatInputHeight=2147483647\n",
         true},
        {"negative left-right sizes", 1,
         "VVMainFormWidth=-1\nVVMainFormHeight=-7\nVVChatClientWidth=-2147483648\nVVRightClientWidth=-5\n"
         "VVRightTopHeight=-2147483648\nVVChatInputHeight=-2147483648\n",
         false},
        {"words for left-right sizes", 1,
         "VVMainFormWidth=nan\nVVMainFormHeight=inf\nVVChatClientWidth=inf\nVVRightClientWidth=1e999\n"
         "VVRightTopHeight=-nan\nVVChatInputHeight=NaN\n",
         false},
        {"huge top-bottom sizes", 0,
         "HVMainFormWidth=1\nHVMainFormHeight=1\nHVLeftClientHeight=2147483647\nHVLeftClientWidth="
         "2147483647\n"
         "HVRightClientWidth=2147483647\nHVChatInputHeight=2147483647\n",
         false},
        {"negative top-bottom sizes", 0,
         "HVMainFormWidth=-1\nHVMainFormHeight=-1\nHVLeftClientHeight=-2147483648\nHVLeftClientWidth=-9\n"
         "HVRightClientWidth=-2147483648\nHVChatInputHeight=-2147483648\n",
         false},
    };
    for (const auto& c : cases) {
        window.reset();
        QFile file(home.path() + "/Config/Config.ini");
        ASSERT_TRUE(QDir(home.path()).mkpath("Config"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[General]\nViewMode=") + QByteArray::number(c.startMode) +
                   "\n[ModuleViewConfig]\nisMaximized=1\n" + c.keys);
        file.close();
        AppConfigTestAccess::Reset();
        ASSERT_EQ(AppConfig::GetGeneralConfig()->ViewMode, c.startMode) << c.name;
        TMainForm& form = Open();
        Quillmead::Vostrel::Test::Settle();  // the layouts of the first show
        ChangeViewMode(form, 1 - c.startMode);
        const std::string what = c.name;
        const QRect inside = form.rect();
        for (QWidget* pane : {form.pnlChatLeft, form.pnlChatRight, form.pnlChatModule, form.pnlOperation,
                              form.pnlOperationUp, form.pnlInput, form.pnlChatContent}) {
            const QRect r(pane->mapTo(&form, QPoint(0, 0)), pane->size());
            EXPECT_TRUE(inside.contains(r)) << what << ": " << pane->objectName().toStdString() << " at "
                                            << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        }
        EXPECT_GE(form.pnlInput->height(), 50) << what;
        if (c.startMode == 1) {
            TCSplitView* column = form.ChatSplitView;
            EXPECT_LE(column->width(), column->MaxWidth) << what;
            EXPECT_GE(column->width(), 0) << what;
            if (c.widest) {
                EXPECT_EQ(column->width(), form.pnlChat->width() - 50) << what;
            }
        }
        // What the window stores back lies within it.
        ChangeViewMode(form, c.startMode);
        ModuleViewConfig* mv = AppConfig::GetModuleViewConfig();
        for (int stored : {mv->VVChatClientWidth, mv->VVRightClientWidth, mv->VVRightTopHeight,
                           mv->HVLeftClientHeight, mv->HVLeftClientWidth, mv->HVRightClientWidth})
            EXPECT_TRUE(stored >= 0 && stored <= form.width()) << what << ": stored " << stored;
    }
}

TEST_F(MainWindowTest, EachModeDividesThePanesWithItsSplittersAndTheirLimits) {
    // Left-right: the visitor list beside the chat column (the split view), which holds the
    // chat and the operation panel; top-bottom: the list above them in sptChat1.
    const struct {
        int mode;
        Qt::Orientation o2, o3;
        const char *s1a, *s1b, *s2a, *s2b, *s3a, *s3b;
    } cases[] = {
        {0, Qt::Horizontal, Qt::Vertical, "", "", "pnlChatModule", "pnlOperation", "pnlOperationUp",
         "pnlOperationDown"},
        {1, Qt::Horizontal, Qt::Horizontal, "pnlChatLeft", "pnlChatRight", "pnlOperationDown", "pnlOperation",
         "pnlChatModule", "pnlOperationUp"},
    };
    for (const auto& c : cases) {
        AppConfig::GetGeneralConfig()->ViewMode = c.mode;
        TMainForm& form = Open();
        form.resize(1400, 850);
        Quillmead::Vostrel::Test::Settle();  // the layouts of the new size
        const auto name = [](QSplitter* s, int i) {
            return s->isVisible() && s->widget(i) ? s->widget(i)->objectName().toStdString() : std::string();
        };
        EXPECT_EQ(form.sptChat1->isVisible(), c.mode == 1) << c.mode;
        EXPECT_EQ(form.ChatSplitView->isVisible(), c.mode == 0) << c.mode;
        if (c.mode == 0) {
            EXPECT_EQ(form.pnlChatRight->parentWidget(), form.ChatSplitView);
            EXPECT_EQ(form.pnlChatLeft->parentWidget(), form.pnlChat);
            EXPECT_EQ(form.ChatSplitView->geometry().right(), form.pnlChat->width() - 1)
                << "at the right edge";
            EXPECT_EQ(form.pnlChatLeft->width(), form.pnlChat->width() - form.ChatSplitView->width());
        } else {
            EXPECT_EQ(form.sptChat1->orientation(), Qt::Vertical);
        }
        EXPECT_EQ(form.sptChat2->orientation(), c.o2) << c.mode;
        EXPECT_EQ(form.sptChat3->orientation(), c.o3) << c.mode;
        EXPECT_EQ(name(form.sptChat1, 0), c.s1a);
        EXPECT_EQ(name(form.sptChat1, 1), c.s1b);
        EXPECT_EQ(name(form.sptChat2, 0), c.s2a);
        EXPECT_EQ(name(form.sptChat2, 1), c.s2b);
        EXPECT_EQ(name(form.sptChat3, 0), c.s3a);
        EXPECT_EQ(name(form.sptChat3, 1), c.s3b);
        EXPECT_GE(form.pnlInput->height(), 160) << "the input box keeps its minimum";

        // Dragging the line above the input box far down stops 50 px short of the bottom.
        QSplitterHandle* handle = form.sptChat4->handle(1);
        const QPoint grip = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QTest::mouseMove(handle, grip + QPoint(0, 2000));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(0, 2000));
        Quillmead::Vostrel::Test::Settle();  // the panes' layouts follow
        EXPECT_GE(form.pnlInput->height(), 50) << c.mode;
        EXPECT_FALSE(form.SplitterAccepts(4, 49));
        EXPECT_FALSE(form.SplitterAccepts(4, form.pnlChatModule->height() - 49));
        EXPECT_TRUE(form.SplitterAccepts(4, 100));
        // The chat keeps 100 px beside the operation panel (left-right) or beside the side
        // panel plus 100 (top-bottom).
        const int right = form.pnlChatRight->width();
        EXPECT_FALSE(form.SplitterAccepts(2, right - 99)) << c.mode;
        EXPECT_EQ(form.SplitterAccepts(2, right - 101), c.mode == 0) << c.mode;
        MainFormTestKit::CheckAndGrab(&form,
                                      c.mode == 0 ? "view-left-right-dragged" : "view-top-bottom-dragged");
        window.reset();
    }
}

// The operator's pointer during a drag begun on `pressed`: its moves and its release reach the
// widget that holds the mouse (the drag's surface), else the one the press went to.
void DragPointer(QWidget* pressed, QWidget* over, QPoint at, bool release) {
    QWidget* target = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : pressed;
    const QPoint p = target->mapFrom(over->window(), over->mapTo(over->window(), at));
    if (release)
        QTest::mouseRelease(target, Qt::LeftButton, {}, p);
    else
        QTest::mouseMove(target, p);
}

TEST_F(MainWindowTest, TheChatColumnTakesTheWidthItsLineIsDraggedToOnReleaseLayout) {
    AppConfig::GetGeneralConfig()->ViewMode = 0;
    TMainForm& form = Open();
    form.resize(1400, 850);
    Quillmead::Vostrel::Test::Settle();  // the layouts of the new size
    TCSplitView* column = form.ChatSplitView;
    TLinePanel* line = column->Line;
    ASSERT_TRUE(line->isVisible());
    EXPECT_GE(line->width(), 5) << "the line takes the mouse beyond its one drawn pixel";
    // The limits: 50 px of the visitor list stay, and 50 px beside the operation panel.
    EXPECT_EQ(column->MaxWidth, form.pnlChat->width() - 50);
    EXPECT_EQ(column->MinWidth, form.pnlOperation->width() + 50);
    const int start = column->width();
    const int list = form.pnlChatLeft->width();
    const QPoint grip = line->rect().center();
    const QPoint at = line->mapTo(form.pnlChat, grip);
    // The operator drags the line 120 px to the left: the panes keep their sizes until the release.
    QTest::mousePress(line, Qt::LeftButton, {}, grip);
    ASSERT_TRUE(column->IsSpliting);
    DragPointer(line, form.pnlChat, at - QPoint(120, 0), false);
    EXPECT_EQ(column->width(), start) << "nothing is laid out while the line moves";
    EXPECT_EQ(column->DragLine->mapTo(form.pnlChat, QPoint(0, 0)).x(), at.x() - 120);
    MainFormTestKit::CheckAndGrab(&form, "chat-column-dragging");
    DragPointer(line, form.pnlChat, at - QPoint(120, 0), true);
    Quillmead::Vostrel::Test::Settle();  // the panes' layouts follow
    EXPECT_FALSE(column->IsSpliting);
    // The line's left edge went to the pointer.
    EXPECT_EQ(column->width(), start + 120 - grip.x());
    EXPECT_EQ(form.pnlChatLeft->width(), form.pnlChat->width() - column->width());
    EXPECT_LT(form.pnlChatLeft->width(), list);
    MainFormTestKit::CheckAndGrab(&form, "chat-column-dragged");
    // Past either limit the line stays where it was last accepted.
    const int dragged = column->width();
    for (int far : {-5000, 5000}) {
        const QPoint from = line->mapTo(form.pnlChat, grip);
        QTest::mousePress(line, Qt::LeftButton, {}, grip);
        DragPointer(line, form.pnlChat,
                    QPoint(std::clamp(from.x() + far, 0, form.pnlChat->width() - 1), from.y()), false);
        DragPointer(line, form.pnlChat, from, true);
        Quillmead::Vostrel::Test::Settle();  // the panes' layouts follow
        EXPECT_EQ(column->width(), dragged) << far;
    }
    // The width is the mode's stored chat width.
    ChangeViewMode(form, 1);
    EXPECT_EQ(AppConfig::GetModuleViewConfig()->VVChatClientWidth, dragged);
}

TEST_F(MainWindowTest, AModeChangeStoresTheOutgoingSizesAndKeepsThePagesThePanesShow) {
    SignIn();
    AppConfig::GetGeneralConfig()->ViewMode = 0;
    TMainForm& form = Open();
    form.resize(1500, 900);
    Quillmead::Vostrel::Test::Settle();  // the layouts of the new size
    // A page in the side panel, with state of its own.
    // On the program's profile, as every page of the program is (the default profile's pages do
    // not load beside them).
    auto* view = new QWebEngineView(form.VisitorChatOperationUpFrame1);
    view->setPage(new QWebEnginePage(GetBrowserProfile(), view));
    // Over the panel's own tabs, the panel shown as for a selected visitor: a page loads only
    // where it shows.
    for (QWidget* w = form.VisitorChatOperationUpFrame1; w && w != &form; w = w->parentWidget()) w->show();
    view->setGeometry(0, 0, 300, 300);
    view->show();
    view->load(QUrl(QString::fromStdString(service->BaseUrl()) + "/pages/workbench.html"));
    const bool loaded = Quillmead::Vostrel::Test::WaitUntil(
        [&] { return !view->page()->isLoading() && view->page()->url().isValid(); }, 10000);
    ASSERT_TRUE(loaded) << view->page()->url().toString().toStdString() << " loading "
                        << view->page()->isLoading() << " visible " << view->isVisible() << " size "
                        << view->width() << "x" << view->height();
    bool set = false;
    view->page()->runJavaScript("window.operatorMark = 42; 1", [&](const QVariant&) { set = true; });
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return set; }, 5000));
    QWebEnginePage* page = view->page();

    ModuleViewConfig* mv = AppConfig::GetModuleViewConfig();
    const int column = form.ChatSplitView->OpenedWidth();
    const QList<int> lr2 = form.sptChat2->sizes();
    ChangeViewMode(form, 1);
    EXPECT_EQ(AppConfig::GetGeneralConfig()->ViewMode, 1);
    EXPECT_EQ(mv->VVMainFormWidth, 1500);
    EXPECT_EQ(mv->VVChatClientWidth, column) << "the outgoing mode's sizes are stored";
    EXPECT_EQ(mv->VVRightClientWidth, lr2.value(1));
    EXPECT_EQ(form.sptChat1->orientation(), Qt::Vertical);

    ChangeViewMode(form, 1);  // the mode already shown: nothing is stored or rebuilt
    EXPECT_EQ(mv->HVMainFormWidth, 0);
    ChangeViewMode(form, 0);
    EXPECT_EQ(mv->HVMainFormWidth, 1500) << "back: the top-bottom sizes are stored";

    EXPECT_EQ(view->page(), page) << "the page is the same object";
    QVariant mark;
    bool read = false;
    view->page()->runJavaScript("window.operatorMark", [&](const QVariant& v) {
        mark = v;
        read = true;
    });
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return read; }, 5000));
    EXPECT_EQ(mark.toInt(), 42) << "the page kept its state through both changes";
}

// What the operator sees of a pane now: the selected tab's caption and the kind of the content
// on screen in the middle of the page area ("caption=Kind").
QString SelectedAndShown(TCPageControl* c, const QStringList& kinds) {
    QWidget* at = c->ClientPanel->childAt(c->ClientPanel->rect().center());
    QWidget* content = nullptr;
    TCTabSheet* shown = nullptr;
    for (QWidget* w = at; w && w != c->ClientPanel; w = w->parentWidget()) {
        if (auto* s = qobject_cast<TCTabSheet*>(w)) {
            shown = s;
            break;
        }
        content = w;
    }
    QString kind = QStringLiteral("nothing");
    if (content) {
        const QString type = QString::fromLatin1(typeid(*content).name());
        kind = type;
        for (const QString& k : kinds)
            if (type.contains(k)) kind = k;
    }
    // The selected tab as the bar shows it: one scrolled out of the bar shows no caption.
    QString selected = QStringLiteral("(no selected tab in the bar)");
    for (TCTabSheet* sheet : c->Pages)
        if (sheet->Tab->Selected() && !sheet->Tab->isHidden()) selected = sheet->GetFullCaption();
    return selected + "=" + kind + (shown == c->ActivePage ? "" : " (another sheet)");
}

// The same for each shown tab, clicked by the operator in turn.
QStringList CaptionsAndShownContent(TCPageControl* c, const QStringList& kinds) {
    QStringList out;
    for (TCTabSheet* sheet : std::vector<TCTabSheet*>(c->Pages)) {
        if (!sheet->TabVisible()) continue;
        // A tab scrolled out of the bar is brought in by the bar's arrows.
        for (int i = 0; i < 20 && sheet->Tab->isHidden(); ++i) {
            TCPageTabArrow* arrow =
                c->FirstShownPage && sheet->GetPageIndex() < c->FirstShownPage->GetPageIndex()
                    ? c->LeftArrow
                    : c->RightArrow;
            QTest::mouseClick(arrow, Qt::LeftButton, {}, arrow->rect().center());
        }
        QTest::mouseClick(sheet->Tab, Qt::LeftButton, {},
                          QPoint(sheet->Tab->width() / 2, sheet->Tab->height() / 2));
        Quillmead::Vostrel::Test::Settle();  // the sheet's page comes to the front
        out << SelectedAndShown(c, kinds);
    }
    return out;
}

TEST_F(MainWindowTest, EachTabOfTheNarrowPanesShowsItsOwnPageInBothModesLayout) {
    SignIn();
    AppConfig::GetGeneralConfig()->ViewMode = 0;
    TMainForm& form = Open();
    form.resize(1500, 900);
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    testservice::VisitorProfile vera;
    vera.id = "v-vera";
    vera.name = "Vera";
    ASSERT_TRUE(service->Visitors().Arrive(vera));
    ASSERT_TRUE(service->Visitors().StartChat(vera.id, "op-alice", "Where is my parcel?"));
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, vera.id));
    // The service's own pages, as its button message announces them after sign-in.
    for (const auto& [type, name] : {std::pair{::DYNAMIC_PAGE_CHAT_ASSISTANT, "知识助手"},
                                     std::pair{::DYNAMIC_PAGE_VISITOR_ACTIVITY, "客户画像"}})
        CMsgCenter::GetInstance()->SendMsg(
            MSG_MY_DY_ADD_BUTTON,
            std::make_shared<CmyDyAddButton>(
                MSG_MY_DY_ADD_BUTTON,
                ::KDynamicWebPageInfo(type, name, "crm", false, "3135", "", "", 1, nullptr)));
    Quillmead::Vostrel::Test::Settle();  // the panes' new tabs are laid out
    const QStringList kinds = {"TFAQFrame",
                               "TFULFrame",
                               "TFUFFrame",
                               "TFUMFrame",
                               "TVisitorNameCardFrame",
                               "TWorkSheetFrame",
                               "TCallRecordFrame",
                               "TPushFrame",
                               "TRTChatEvaluateFrame",
                               "TTraceInfoFrame",
                               "TChromiumFrame"};
    TCPageControl* assistant = form.ChatAssistantFrame->PageControl();
    TCPageControl* side = form.VisitorChatOperationUpFrame1->m_cpcVisitorActivity;
    const std::string assistantTabs =
        "常用语=TFAQFrame|常用链接=TFULFrame|常用文件=TFUFFrame|常用素材=TFUMFrame|知识助手=TChromiumFrame";
    const std::string sideTabs =
        "客户信息=TVisitorNameCardFrame|工单信息=TWorkSheetFrame|智购推荐=TPushFrame|历史订单=TPushFrame|"
        "业务小结=TRTChatEvaluateFrame|轨迹=TTraceInfoFrame|客户画像=TChromiumFrame";
    const auto check = [&](const char* state) {
        EXPECT_EQ(CaptionsAndShownContent(assistant, kinds).join('|').toStdString(), assistantTabs) << state;
        EXPECT_EQ(CaptionsAndShownContent(side, kinds).join('|').toStdString(), sideTabs) << state;
    };
    EXPECT_EQ(SelectedAndShown(assistant, kinds).toStdString(), "常用语=TFAQFrame");
    EXPECT_EQ(SelectedAndShown(side, kinds).toStdString(), "客户信息=TVisitorNameCardFrame");
    check("left-right");
    // The last tabs stay selected through the change; the narrow panes' bars show them.
    ChangeViewMode(form, 1);
    EXPECT_EQ(SelectedAndShown(assistant, kinds).toStdString(), "知识助手=TChromiumFrame");
    EXPECT_EQ(SelectedAndShown(side, kinds).toStdString(), "客户画像=TChromiumFrame");
    check("top-bottom");
    MainFormTestKit::CloseNoticeBubbles();
    MainFormTestKit::CheckAndGrab(&form, "view-top-bottom-tabs");
}

}  // namespace
}  // namespace Quillmead::Vostrel
