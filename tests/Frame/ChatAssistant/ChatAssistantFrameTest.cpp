/*
 * Drives a real tab container through mouse clicks, a drag and message-center broadcasts, then
 * checks which tabs show, in what order, and which page is active. The fixture puts a fresh agent
 * behind the global pointer before a frame is built, and drops the frame before that pointer is
 * cleared. Saved settings and function codes act on a frame through its creation or through a
 * later message, so the tests set them first and then create the frame or send the message.
 * Expectations follow a SendMsg directly, without waiting, so they need its effect to be in place
 * when the call returns.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ImageButton.h"
#include "Controls/ShowTreeFrame.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCPageTab.h"
#include "Controls/TCTabSheet.h"
#include "Controls/TColorPanel.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/ChatAssistant/UnitChatAssistantFrame.h"
#include "Frame/ChatAssistant/UnitFUFFrame.h"
#include "Frame/ChatAssistant/UnitFULFrame.h"
#include "Frame/ChatAssistant/UnitFUMFrame.h"
#include "SliceWait.h"
#include "agent/BusinessAgent.h"
#include "forms/TestApp.h"
#include "model/Visitor.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "session/FunctionControl.h"
#include "ui/CornerStack.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

class AssistantContainer : public ::testing::Test {
protected:
    // Resets the configuration before the agent and any frame exist, so a tab order stored by an
    // earlier test cannot decide the default order here.
    void SetUp() override {
        TestApp();
        AppConfigTestAccess::Reset();
        agent = std::make_unique<BusinessAgent>();
        g_BusinessAgent = agent.get();
    }
    // The frame goes first, while the global pointer still leads to a live agent; the pointer is
    // cleared before the agent dies, so nobody can reach a dying agent through it.
    void TearDown() override {
        frame.reset();
        g_BusinessAgent = nullptr;
        agent.reset();
        AppConfigTestAccess::Reset();
    }
    // Assigning over an existing frame would build the new one before destroying the old, so tests
    // that need a second frame call frame.reset() first. A failed assertion in here leaves only
    // this helper, not the test that called it.
    void MakeFrame() {
        frame = std::make_unique<TChatAssistantFrame>();
        // The preview pages need the browser engine; these tests stay with the tabs.
        frame->FilesPane()->tmrFufLoadUrl.stop();
        // Both timers are stopped before the wait below runs the event loop, where a due timeout
        // would fire.
        frame->MaterialsPane()->tmrFUMLoadUrl.stop();
        frame->resize(340, 460);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    // Lists the tabs in page order but skips those not visible. Visibility includes the parents,
    // so a hidden frame gives an empty list.
    QStringList Captions() const {
        QStringList out;
        TCPageControl* tabs = frame->PageControl();
        for (int i = 0; i < tabs->GetPageCount(); ++i)
            if (tabs->GetPage(i)->Tab->isVisible()) out << tabs->GetPage(i)->GetFullCaption();
        return out;
    }
    // Searches all pages, including those whose tab is hidden, and compares with the caption in
    // the language now loaded. An unknown caption gives nullptr, so callers that go on to ->Tab
    // must name an existing page.
    TCTabSheet* Sheet(const QString& caption) const {
        TCPageControl* tabs = frame->PageControl();
        for (int i = 0; i < tabs->GetPageCount(); ++i)
            if (tabs->GetPage(i)->GetFullCaption() == caption) return tabs->GetPage(i);
        return nullptr;
    }
    // Uses EXPECT, so layout faults are reported under the state's name and the test still runs on
    // to its later states.
    void Layout(const QString& state) {
        const QStringList faults = LayoutCheck::Check(frame.get());
        EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ": " << faults.join("; ").toStdString();
        LayoutCheck::Grab(frame.get(), state);
    }

    // Declared before the frame, so that member destruction, which runs in reverse, also removes
    // the frame first.
    std::unique_ptr<BusinessAgent> agent;
    std::unique_ptr<TChatAssistantFrame> frame;
};

using AssistantContainerLayout = AssistantContainer;

// The alias above runs this on the same fixture under a second suite name, which a test filter can
// pick on its own.
TEST_F(AssistantContainerLayout, FixedTabsInTheSavedOrderAndClicksSwitchPanes) {
    MakeFrame();
    EXPECT_EQ(Captions(), QStringList({"常用语", "常用链接", "常用文件", "常用素材"}));
    EXPECT_EQ(frame->PageControl()->ActivePage, Sheet("常用语"));
    Layout("assistant-replies");
    QTest::mouseClick(Sheet("常用文件")->Tab, Qt::LeftButton);
    EXPECT_EQ(frame->PageControl()->ActivePage, Sheet("常用文件"));
    EXPECT_TRUE(frame->FilesPane()->isVisible());
    Layout("assistant-files");
    QTest::mouseClick(Sheet("常用链接")->Tab, Qt::LeftButton);
    Layout("assistant-links");

    // The chat transcript asks for a tab by caption; an unknown caption changes nothing.
    CMsgCenter::GetInstance()->SendMsg(
        MSG_UI_SET_CHAT_ASSISTANT_ACTIVE_PAGE,
        std::make_shared<CNormalStringData>(MSG_UI_SET_CHAT_ASSISTANT_ACTIVE_PAGE, "常用素材"));
    EXPECT_EQ(frame->PageControl()->ActivePage, Sheet("常用素材"));
    Layout("assistant-materials");
    CMsgCenter::GetInstance()->SendMsg(
        MSG_UI_SET_CHAT_ASSISTANT_ACTIVE_PAGE,
        std::make_shared<CNormalStringData>(MSG_UI_SET_CHAT_ASSISTANT_ACTIVE_PAGE, "知识推荐"));
    // No tab has the caption just sent, so the page chosen by the previous message must still be
    // active.
    EXPECT_EQ(frame->PageControl()->ActivePage, Sheet("常用素材"));

    // A saved order (one caption from another language matches nothing) applies at creation.
    frame.reset();
    AppConfig::GetGeneralConfig()->ChatAssistantTabOrder = "常用文件,Common replies,常用素材";
    MakeFrame();
    // Files and materials match the saved text and lead in that order; replies and links, which it
    // does not match, follow in their default order.
    EXPECT_EQ(Captions(), QStringList({"常用文件", "常用素材", "常用语", "常用链接"}));
    // The replies page starts active even though it now stands third, so the starting page does
    // not follow the saved order.
    EXPECT_EQ(frame->PageControl()->ActivePage, Sheet("常用语"));
}

// The popups of the lower right corner (notice bubbles, the ring card) keep clear of the tabs:
// a popup's slot never meets the tab strip while the frame shows.
TEST_F(AssistantContainer, TheCornersPopupsLeaveTheTabsInView) {
    MakeFrame();
    QWidget* tabs = frame->PageControl()->TabBar;
    // Taken in global coordinates because the held places are compared with it as whole
    // rectangles; an offset of one pixel would make the search fail.
    const QRect strip(tabs->mapToGlobal(QPoint(0, 0)), tabs->size());
    const std::vector<QRect> held = CornerStack::Held();
    EXPECT_NE(std::find(held.begin(), held.end(), strip), held.end());
    // The area reaches 200 pixels above the strip and 60 below it. A popup 120 high cannot fit
    // underneath, so the only room clear of the strip is above.
    const QRect area(strip.left(), strip.top() - 200, strip.width(), strip.height() + 260);
    const QPoint slot = CornerStack::Slot(area, QSize(strip.width() / 2, 120), held);
    EXPECT_FALSE(QRect(slot, QSize(strip.width() / 2, 120)).intersects(strip));
    frame->hide();
    const std::vector<QRect> hidden = CornerStack::Held();
    EXPECT_EQ(std::find(hidden.begin(), hidden.end(), strip), hidden.end())
        << "a hidden strip holds no place";
}

// The operator's order of the tabs holds when the program next starts in another language; the
// saved text names no caption.
TEST_F(AssistantContainer, TheDraggedOrderHoldsInAnotherLanguage) {
    // Declared before the restore guard, so the guard runs first and the program directory no
    // longer points here when the folder is deleted.
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Language")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Language/en.ini"),
                            home.path() + QStringLiteral("/Language/en.ini")));
    FileUtil::SetProgramDirOverride(home.path().toStdString());
    // A destructor does the restoring, so a failed ASSERT that leaves the test early restores too.
    // The override is lifted before Chinese is loaded, so that load no longer looks in the
    // temporary folder.
    struct Restore {
        ~Restore() {
            FileUtil::SetProgramDirOverride("");
            AppLanguage::GetInstance()->LoadLanguage("zh");
        }
    } restore;
    // Installed before the frame is made, so the company switch for the materials tab is on and
    // all four tabs take part in the order.
    auto codes = std::make_unique<FunctionControl>();
    codes->ApplyCodes({"11_20"}, {});
    agent->InstallFunctionControl(std::move(codes));
    MakeFrame();
    ASSERT_EQ(Captions(), QStringList({"常用语", "常用链接", "常用文件", "常用素材"}));
    // The operator drags the first tab to the right.
    TCPageTab* tab = Sheet("常用语")->Tab;
    const QPoint start(tab->width() / 2, tab->height() / 2);
    QTest::mousePress(tab, Qt::LeftButton, {}, start);
    // The point is in the tab's own coordinates: once the tab has shifted, the same point lies
    // further right on the screen, so repeating the move carries the drag on.
    for (int step = 0; step < 20; ++step) QTest::mouseMove(tab, start + QPoint(20, 0));
    QTest::mouseRelease(tab, Qt::LeftButton, {}, start + QPoint(20, 0));
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return Captions().front() != QStringLiteral("常用语"); }));
    // The exact landing place is left open; this snapshot is what the second frame has to
    // reproduce.
    const QStringList dragged = Captions();
    ASSERT_NE(dragged.front(), QStringLiteral("常用语"));
    const std::string saved = AppConfig::GetGeneralConfig()->ChatAssistantTabOrder;
    // All four Chinese captions begin with these two characters, so one search rules out every one
    // of them.
    EXPECT_EQ(saved.find("常用"), std::string::npos) << saved;

    frame.reset();
    // The language changes while no frame exists, as in a restart, so the next frame builds its
    // captions and applies the saved order under English.
    ASSERT_TRUE(AppLanguage::GetInstance()->LoadLanguage("en"));
    MakeFrame();
    QStringList expected;
    const std::pair<const char*, int> ids[] = {
        {"常用语", 10048}, {"常用链接", 10049}, {"常用文件", 10050}, {"常用素材", 10051}};
    // Walks the dragged order and translates each caption through its text key, which gives the
    // English captions in the operator's order.
    for (const QString& caption : dragged)
        for (const auto& [zh, key] : ids)
            if (caption == QString::fromUtf8(zh))
                expected << QString::fromStdString(
                    AppLanguage::GetInstance()->GetText("TChatAssistantFrame", key, zh));
    // A caption absent from the table would be skipped silently; the count catches that.
    ASSERT_EQ(expected.size(), 4);
    // If the lookup handed back the Chinese text, the comparison below would prove nothing about a
    // second language.
    EXPECT_NE(expected.front(), dragged.front()) << "the English captions";
    // The English captions are wider: the bar may scroll, so the order is read from all pages.
    QStringList order;
    for (int i = 0; i < frame->PageControl()->GetPageCount(); ++i)
        order << frame->PageControl()->GetPage(i)->GetFullCaption();
    EXPECT_EQ(order, expected);
}

TEST_F(AssistantContainer, MaterialsTabFollowsTheCompanySwitch) {
    MakeFrame();
    // The message carries a null pointer, so the tab's state has to come from the agent and not
    // from the message.
    const auto announce = [] {
        CMsgCenter::GetInstance()->SendMsg(
            MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE,
            std::make_shared<CNormalPtrData>(MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE, nullptr));
    };
    // No codes have been installed in the fresh agent yet, and the announcement takes the
    // materials tab away.
    announce();
    EXPECT_EQ(Captions(), QStringList({"常用语", "常用链接", "常用文件"}));
    auto codes = std::make_unique<FunctionControl>();
    codes->ApplyCodes({"11_20"}, {});
    agent->InstallFunctionControl(std::move(codes));
    announce();
    EXPECT_EQ(Captions(), QStringList({"常用语", "常用链接", "常用文件", "常用素材"}));

    // A page of another kind adds no tab here.
    ::KDynamicWebPageInfo other;
    other.type = DYNAMIC_PAGE_VISITOR_ACTIVITY;
    other.name = "Orders";
    CMsgCenter::GetInstance()->SendMsg(MSG_MY_DY_ADD_BUTTON,
                                       std::make_shared<CmyDyAddButton>(MSG_MY_DY_ADD_BUTTON, other));
    // Counts pages, not visible tabs, so a page added with a hidden tab would fail here too.
    EXPECT_EQ(frame->PageControl()->GetPageCount(), 4);
}

// The link pane is made when its tab is first shown: the lists and the send switch that came
// before show as the last of them said, and from then on the pane follows by itself.
TEST_F(AssistantContainerLayout, WhatCameBeforeTheLinksTabWasOpenedShowsWhenItOpens) {
    // Puts the entries under a single root in the given order; the checks below expect them as
    // top-level rows, without a row for the root.
    const auto links = [](std::vector<std::pair<std::string, std::string>> entries) {
        auto list = std::make_shared<CannedUrl>();
        list->roots.push_back(std::make_unique<CannedUrl::CannedUrlDirItem>());
        for (const auto& [name, url] : entries) {
            CannedUrl::CannedUrlItem* item = list->roots.back()->AddItem();
            item->na = name;
            item->url = url;
        }
        return list;
    };
    // Reads the agent's list at the moment of the call, so SetCannedUrlList has to come first.
    // Only a raw pointer travels; the agent keeps the ownership.
    const auto announce = [this] {
        CMsgCenter::GetInstance()->SendMsg(
            MSG_ON_CANNED_URL_INFO_COMING,
            std::make_shared<CNormalPtrData>(MSG_ON_CANNED_URL_INFO_COMING, agent->CannedUrlMsg.get()));
    };
    const auto sendEnabled = [](bool on) {
        CMsgCenter::GetInstance()->SendMsg(
            MSG_UI_NOTIFY_MSG_SEND_ENABLED,
            std::make_shared<CNormalBoolData>(MSG_UI_NOTIFY_MSG_SEND_ENABLED, on));
    };
    agent->CurVisitor = agent->VisitorMap.Add(std::make_unique<Visitor>("va"));
    frame = std::make_unique<TChatAssistantFrame>();
    frame->resize(340, 460);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    ASSERT_EQ(frame->PageControl()->ActivePage, Sheet("常用语"));

    // Two rounds with opposite values: a pane that kept the first state, or merged the lists,
    // would show "Old" or allow sending.
    agent->SetCannedUrlList(links({{"Old", "http://old.example.com/"}}));
    announce();
    sendEnabled(true);
    agent->SetCannedUrlList(
        links({{"Tracking", "http://track.example.com/"}, {"Help", "http://help.example.com/"}}));
    announce();
    sendEnabled(false);

    QTest::mouseClick(Sheet("常用链接")->Tab, Qt::LeftButton);
    auto* pane = frame->findChild<TFULFrame*>();
    ASSERT_TRUE(pane) << "the links tab shows no links pane";
    ASSERT_TRUE(pane->isVisible());
    const auto shown = [pane] {
        QStringList out;
        const QAbstractItemModel* m = pane->TitleTreeFrame1->ShowTreeFrame1->Tree->model();
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 0).data().toString();
        return out;
    };
    EXPECT_EQ(shown(), QStringList({"Tracking", "Help"}));
    // Sending is off as the last switch said: a typed link cannot be pushed.
    QTest::keyClicks(pane->SearchBoxFrame->edtSearch, "http://x.example.com/");
    EXPECT_FALSE(pane->SearchBoxFrame->btnClear->isEnabled());
    Layout("assistant-links-first-open");

    // Made, the pane follows by itself.
    sendEnabled(true);
    // The typed text and the visitor are the same as in the check above, so the switch alone
    // accounts for the change.
    EXPECT_TRUE(pane->SearchBoxFrame->btnClear->isEnabled());
    agent->SetCannedUrlList(links({{"New", "http://new.example.com/"}}));
    announce();
    EXPECT_EQ(shown(), QStringList({"New"}));
}

}  // namespace
}  // namespace Quillmead::Vostrel
