// The call balloon and the main window's floating AI button on a desk with a window manager:
// while a call runs and the operator works with the visitors, the balloon at the lower right of
// the screen and the AI button at the lower right of the main window never cover each other,
// whether the window is maximised or not, and the balloon stays in its corner where the button
// is not below it.

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "AI/UnitAiAttentionBubble.h"
#include "AI/UnitAiButton.h"
#include "CallCenterCommands.h"
#include "Common/config/AppConfig.h"
#include "Common/config/TNotifyConfig.h"
#include "Controls/TBalloonForCall.h"
#include "Controls/UnitRingForm.h"
#include "Frame/CallCenter/UnitCallCenterFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/SidePanel/UnitVisitorChatOperationUpFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "SliceWait.h"
#include "StackingDesk.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "forms/NotifyManage.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "ui/CornerStack.h"
#include "ui/LayoutCheck.h"
#include "ui/Palette.h"

namespace Quillmead::Vostrel {
namespace {

using Quillmead::Vostrel::Test::WaitUntil;

class CallBalloonPlacement : public MainFormTestKit::MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Stacking::HasWindowManager()) << "no X server with a window manager";
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        testservice::CallCenterCommands::ClearEvents();
        // The call balloon and the notices the test brought up.
        NotifyManage::GetInstance()->CloseAllBubbles();
        MainWindowTest::TearDown();
    }
    Stacking::WindowManagerView wm;
};

QRect OnScreen(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

TEST(CallBalloonKeepClear, GoesStraightUpOverTheAreaAndStaysElsewhere) {
    const QRect keep(1212, 600, 48, 48);
    struct Case {
        QRect placed;
        QPoint expected;
    } cases[] = {
        {QRect(908, 558, 332, 142), QPoint(908, 600 - 142)},  // over it: its bottom goes above it
        {QRect(908, 300, 332, 142), QPoint(908, 300)},        // above it already
        {QRect(800, 558, 332, 142), QPoint(800, 558)},        // beside it
        {QRect(908, 40, 332, 600), QPoint(908, 20)},          // no room above: not off the desk
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TBalloonForCall::ClearOf(c.placed, keep, 20), c.expected);
        EXPECT_EQ(TBalloonForCall::ClearOf(c.placed, QRect(), 20), c.placed.topLeft()) << "no area: it stays";
    }
}

TEST_F(CallBalloonPlacement, TheCallBalloonAndTheAiButtonDoNotCoverEachOtherLayout) {
    testservice::CallCenterCommands::EnableScriptedCall(service->GetWorld(), 1);
    SignIn();
    ASSERT_TRUE(agent->ShowAI) << "the stand-in offers alice the assistant";
    ASSERT_TRUE(agent->CanUseCallCenter());
    TMainForm& form = Open();
    ASSERT_TRUE(form.AiButton);
    TCallCenterFrame* pane = form.CallCenterFrame1;
    ASSERT_TRUE(WaitUntil([&] { return pane->isLoggedIn; }, 60000));
    ASSERT_TRUE(pane->ringForm);
    TRingForm* card = pane->ringForm;
    ASSERT_TRUE(WaitUntil([&] { return card->isVisible() && !card->Sliding(); }, 15000));
    QTest::mouseClick(card, Qt::LeftButton, {}, card->ButtonRect(TRingForm::Answer).center());
    ASSERT_TRUE(WaitUntil([&] { return pane->IsTalking(); }, 10000));
    ASSERT_TRUE(WaitUntil([&] { return !card->isVisible(); }, 5000));

    TBalloonForCall* balloon = NotifyManage::GetInstance()->CallBalloon();
    ASSERT_TRUE(balloon);
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    ASSERT_TRUE(
        WaitUntil([&] { return balloon->isVisible() && balloon->Kind() == TBalloonForCall::Talking; }, 5000));
    const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
    auto* maximise = form.TMainTitlebarFrame1->findChild<QAbstractButton*>("WindowsMax");
    ASSERT_NE(maximise, nullptr);

    // The title bar's button maximises the window and restores it (it may open maximised); at
    // scale 1.5 the restored window still fills the desk.
    const auto setMaximised = [&](bool on) {
        if (form.TMainTitlebarFrame1->IsMaximized() != on) MainFormTestKit::Click(maximise);
        return WaitUntil(
            [&] { return form.TMainTitlebarFrame1->IsMaximized() == on && (!on || form.geometry() == desk); },
            3000);
    };
    for (const char* state : {"normal", "maximised"}) {
        SCOPED_TRACE(state);
        const bool maximised = std::string(state) == "maximised";
        ASSERT_TRUE(setMaximised(maximised)) << form.geometry().x() << "," << form.geometry().y() << " "
                                             << form.geometry().width() << "x" << form.geometry().height();
        wm.Activate(&form);
        ASSERT_TRUE(WaitUntil(
            [&] { return form.isActiveWindow() && form.AiButton->isVisible() && balloon->isVisible(); },
            5000));
        ASSERT_TRUE(form.AiButton->isVisible());
        ASSERT_TRUE(balloon->isVisible());
        const QRect button = OnScreen(form.AiButton);
        // Each tick of the call shows the balloon again: it keeps its place.
        QTest::qWait(500);  // the call's own ticks pass
        const QRect shown = balloon->geometry();
        ASSERT_EQ(NotifyManage::GetInstance()->ShownBubbles(), std::vector<QWidget*>{balloon})
            << "the balloon is the one bubble up";
        EXPECT_FALSE(shown.intersects(button))
            << "balloon " << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height()
            << " over the AI button at " << button.x() << "," << button.y();
        // The part of the desk where it stays inside in the screen's own pixels too.
        const QRect area = CornerStack::WorkArea(balloon->screen());
        EXPECT_TRUE(area.contains(shown)) << "the balloon stays on the desk";
        EXPECT_EQ(shown.right(), area.right()) << "it keeps to the right edge of the desk";
        // Its corner of the desk, unless the button or a strip that holds its place (the side
        // panel's tab strips) is there: then the lowest place clear of them all.
        const QRect corner(area.right() - shown.width() + 1, area.bottom() - shown.height() + 1,
                           shown.width(), shown.height());
        const std::vector<QRect> held = CornerStack::Held(balloon);
        for (const QRect& h : held)
            EXPECT_FALSE(shown.intersects(h)) << "balloon " << shown.y() << " over a held place at " << h.x()
                                              << "," << h.y() << " " << h.width() << "x" << h.height();
        if (std::none_of(held.begin(), held.end(), [&](const QRect& h) { return corner.intersects(h); }))
            EXPECT_EQ(shown, corner) << "with the corner free it keeps its corner";
        else
            EXPECT_EQ(shown.topLeft(), CornerStack::Slot(area, shown.size(), held))
                << "the lowest free place";
        if (std::string(state) == "maximised") {
            EXPECT_TRUE(corner.intersects(button)) << "the case this is about";
        }
        EXPECT_EQ(LayoutCheck::Check(balloon).join('\n').toStdString(), "");
        Quillmead::Vostrel::Test::Settle();
        EXPECT_FALSE(
            Stacking::GrabScreen(
                QStringLiteral("call-balloon-ai-button-%1-x%2").arg(state).arg(qApp->devicePixelRatio()))
                .isEmpty());
    }
    // The operator hangs up: the after-call balloon keeps clear of the button too.
    testservice::CallCenterCommands::QueueEvent("CallHangOff", R"({"hangUpType":"1"})", 0);
    testservice::CallCenterCommands::QueueEvent("StartOrganization", "", 0);
    ASSERT_TRUE(
        WaitUntil([&] { return balloon->isVisible() && balloon->Kind() == TBalloonForCall::WrapUp; }, 10000));
    EXPECT_FALSE(balloon->geometry().intersects(OnScreen(form.AiButton)));
    EXPECT_FALSE(Stacking::GrabScreen(
                     QStringLiteral("call-balloon-ai-button-wrapup-x%1").arg(qApp->devicePixelRatio()))
                     .isEmpty());
}

QWidget* ShownAssistantWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TAiForm") && w->isVisible()) return w;
    return nullptr;
}

std::string Where(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

struct Window {
    std::string name;
    QRect place;
};

// No popup of the corner (the held windows aside) covers any of the bands.
void ExpectPopupsBelow(const std::vector<Window>& bands, const std::vector<Window>& corner) {
    for (const Window& popup : corner) {
        if (popup.name == "assistant window" || popup.name == "AI button") continue;
        for (const Window& band : bands)
            EXPECT_FALSE(popup.place.intersects(band.place))
                << popup.name << " at " << Where(popup.place) << " covers the " << band.name << " at "
                << Where(band.place);
    }
}

// What the screen shows of the card: its status band and its body, painted.
void ExpectShownPainted(const TRingForm* card) {
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, card->x(), card->y(), card->width(), card->height())
                             .toImage();
    const double ratio = shown.devicePixelRatio();
    const auto at = [&](int x, int y) {
        return shown.pixelColor(QPoint(int(x * ratio), int(y * ratio))).rgb();
    };
    const int m = (card->width() - 280) / 2;
    EXPECT_EQ(at(m + 6, m + 6), Palette::RingBand.rgb()) << "the card's status band shows on the screen";
    EXPECT_EQ(at(m + 10, m + 200), Palette::RingCard.rgb()) << "and its body";
}

// A call rings while the operator works in the maximised window with the assistant open and
// notices come up: the ring card, the assistant window (its page with the pin button), the AI
// button and the notice bubbles each stand in a place of their own at the lower right, and the
// card leaves the side panel's tabs and the toolbar's search in view.
TEST_F(CallBalloonPlacement, TheRingCardTheAssistantAndTheBubblesDoNotCoverEachOtherLayout) {
    testservice::CallCenterCommands::EnableScriptedCall(service->GetWorld(), 1);
    SignIn();
    ASSERT_TRUE(agent->ShowAI);
    ASSERT_TRUE(agent->CanUseCallCenter());
    TMainForm& form = Open();
    ASSERT_TRUE(form.AiButton);
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    auto* maximise = form.TMainTitlebarFrame1->findChild<QAbstractButton*>("WindowsMax");
    ASSERT_NE(maximise, nullptr);
    const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
    if (!form.TMainTitlebarFrame1->IsMaximized()) MainFormTestKit::Click(maximise);
    ASSERT_TRUE(
        WaitUntil([&] { return form.TMainTitlebarFrame1->IsMaximized() && form.geometry() == desk; }, 3000));
    wm.Activate(&form);
    // The operator opens the assistant with a click on its button.
    ASSERT_TRUE(WaitUntil([&] { return form.AiButton->isVisible(); }, 3000));
    QTest::mouseClick(form.AiButton, Qt::LeftButton, {}, form.AiButton->rect().center());
    ASSERT_TRUE(WaitUntil([&] { return ShownAssistantWindow() != nullptr; }, 5000)) << "the assistant opened";
    QWidget* assistant = ShownAssistantWindow();

    TCallCenterFrame* pane = form.CallCenterFrame1;
    ASSERT_TRUE(WaitUntil([&] { return pane->isLoggedIn; }, 60000));
    ASSERT_TRUE(pane->ringForm);
    TRingForm* card = pane->ringForm;
    ASSERT_TRUE(WaitUntil([&] { return card->isVisible() && !card->Sliding(); }, 15000));

    // Two notices come up meanwhile.
    TNotifyConfig* notices = AppConfig::GetNotifyConfig();
    notices->IsCloseAllPopup = false;
    notices->SetPopupOn(10, true);
    NotifySysParameter sys;
    sys.type = 10;
    sys.content = "系统消息:一";
    NotifyManage::GetInstance()->Notify(sys);
    NotifyQualityInspectionParameter quality;
    quality.NType = 16;
    quality.Content = "质检提醒";
    NotifyManage::GetInstance()->Notify(quality);
    ASSERT_TRUE(WaitUntil([&] { return NotifyManage::GetInstance()->ShownBubbles().size() == 2; }, 3000));
    // The places are taken again after the bubbles came up: the popups stand apart, the card
    // clear of the toolbar's search and the side panel's tabs.
    const auto apart = [&] {
        std::vector<QRect> places = {card->geometry(), assistant->frameGeometry(), OnScreen(form.AiButton)};
        const size_t firstBubble = places.size();
        for (QWidget* bubble : NotifyManage::GetInstance()->ShownBubbles())
            places.push_back(bubble->geometry());
        for (size_t i = 0; i < firstBubble; ++i)  // the bubbles' own stack overlaps their shadows
            for (size_t j = i + 1; j < places.size(); ++j)
                if (places[i].intersects(places[j])) return false;
        const QRect sidePanel = OnScreen(form.VisitorChatOperationUpFrame1);
        return !card->geometry().intersects(
                   OnScreen(form.TVisitorChatToolbarFrame1->findChild<QWidget*>("panelSearch"))) &&
               !card->geometry().intersects(QRect(sidePanel.topLeft(), QSize(sidePanel.width(), 40)));
    };
    (void)WaitUntil(apart, 5000);

    // The assistant's pin button is on its page: the window's place holds it.
    std::vector<Window> corner = {{"ring card", card->geometry()},
                                  {"assistant window", assistant->frameGeometry()},
                                  {"AI button", OnScreen(form.AiButton)}};
    int n = 0;
    for (QWidget* bubble : NotifyManage::GetInstance()->ShownBubbles())
        corner.push_back({"bubble " + std::to_string(++n), bubble->geometry()});
    for (size_t i = 0; i < corner.size(); ++i) {
        EXPECT_TRUE(desk.contains(corner[i].place)) << corner[i].name << " at " << Where(corner[i].place);
        for (size_t j = i + 1; j < corner.size(); ++j) {
            const bool bothBubbles =
                corner[i].name.rfind("bubble", 0) == 0 && corner[j].name.rfind("bubble", 0) == 0;
            if (bothBubbles) continue;  // the bubbles' own stack overlaps their shadows
            EXPECT_FALSE(corner[i].place.intersects(corner[j].place))
                << corner[i].name << " at " << Where(corner[i].place) << " meets " << corner[j].name << " at "
                << Where(corner[j].place);
        }
    }
    const QRect search = OnScreen(form.TVisitorChatToolbarFrame1->findChild<QWidget*>("panelSearch"));
    const QRect sidePanel = OnScreen(form.VisitorChatOperationUpFrame1);
    const QRect tabs(sidePanel.topLeft(), QSize(sidePanel.width(), 40));
    EXPECT_FALSE(card->geometry().intersects(search)) << "the card leaves the toolbar's search in view";
    EXPECT_FALSE(card->geometry().intersects(tabs)) << "and the side panel's tabs";
    // However tall the assistant (near the desk's height at scale 1.5), the popups stack where
    // they leave the title bar, the chat toolbar's buttons and the side panel's tabs in view.
    ExpectPopupsBelow({{"title bar", OnScreen(form.TMainTitlebarFrame1)},
                       {"chat toolbar", OnScreen(form.TVisitorChatToolbarFrame1)},
                       {"side panel tabs", tabs}},
                      corner);
    ExpectShownPainted(card);
    EXPECT_EQ(LayoutCheck::Check(card).join('\n').toStdString(), "");
    EXPECT_FALSE(
        Stacking::GrabScreen(QStringLiteral("ring-card-assistant-bubbles-x%1").arg(qApp->devicePixelRatio()))
            .isEmpty());

    // The assistant closes: the card goes down into the room it leaves, still clear of the button.
    QTest::mouseClick(form.AiButton, Qt::LeftButton, {}, form.AiButton->rect().center());
    ASSERT_TRUE(WaitUntil([&] { return ShownAssistantWindow() == nullptr; }, 5000));
    const QRect before = card->geometry();
    ASSERT_TRUE(WaitUntil([&] { return card->geometry() != before; }, 3000))
        << "the card takes its slot again";
    EXPECT_FALSE(card->geometry().intersects(OnScreen(form.AiButton)));
    for (QWidget* bubble : NotifyManage::GetInstance()->ShownBubbles())
        EXPECT_FALSE(bubble->geometry().intersects(card->geometry()))
            << "bubble at " << Where(bubble->geometry()) << ", card at " << Where(card->geometry());
    NotifyManage::GetInstance()->CloseAllBubbles();
}

// The AI notices that a visitor needs care while notices are up: its tip beside the AI button
// and the notice bubbles at the lower right do not cover each other, whether the tip or a
// bubble came first; the bubbles go back down when the tip has gone.
TEST_F(CallBalloonPlacement, TheNoticesKeepClearOfTheAssistantsTipsLayout) {
    SignIn();
    ASSERT_TRUE(agent->ShowAI);
    TMainForm& form = Open();
    ASSERT_TRUE(form.AiButton);
    auto* maximise = form.TMainTitlebarFrame1->findChild<QAbstractButton*>("WindowsMax");
    ASSERT_NE(maximise, nullptr);
    const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
    if (!form.TMainTitlebarFrame1->IsMaximized()) MainFormTestKit::Click(maximise);
    ASSERT_TRUE(
        WaitUntil([&] { return form.TMainTitlebarFrame1->IsMaximized() && form.geometry() == desk; }, 3000));
    wm.Activate(&form);
    ASSERT_TRUE(WaitUntil([&] { return form.AiButton->isVisible(); }, 3000));
    TAiAttentionBubbleManager* tips = TAiAttentionBubbleManager::GetInstance();
    const auto tip = [](const std::string& text) {
        CMsgCenter::GetInstance()->SendMsg(
            MSG_ON_VISITOR_AI_ATTENTION_NOTIFY,
            std::make_shared<CAiAttentionNotify>(MSG_ON_VISITOR_AI_ATTENTION_NOTIFY, "v-1", "m-1", 2, "",
                                                 text));
    };
    const auto clear = [&] {
        std::vector<QRect> shownTips;
        for (TAiAttentionBubble* t : tips->Bubbles())
            if (t->isVisible()) shownTips.push_back(t->frameGeometry());
        for (QWidget* bubble : NotifyManage::GetInstance()->ShownBubbles())
            for (const QRect& t : shownTips)
                if (bubble->geometry().intersects(t)) return false;
        return !shownTips.empty();
    };
    const auto where = [&] {
        std::string out;
        for (TAiAttentionBubble* t : tips->Bubbles()) out += "tip at " + Where(t->frameGeometry()) + "; ";
        for (QWidget* bubble : NotifyManage::GetInstance()->ShownBubbles())
            out += "bubble at " + Where(bubble->geometry()) + "; ";
        return out;
    };
    TNotifyConfig* notices = AppConfig::GetNotifyConfig();
    notices->IsCloseAllPopup = false;
    notices->SetPopupOn(10, true);
    NotifySysParameter sys;
    sys.type = 10;
    sys.content = "系统消息:一";
    NotifyManage::GetInstance()->Notify(sys);
    ASSERT_TRUE(WaitUntil([&] { return NotifyManage::GetInstance()->ShownBubbles().size() == 1; }, 3000));
    QPointer<QWidget> bubble = NotifyManage::GetInstance()->ShownBubbles().front();
    const QRect alone = bubble->geometry();
    // The tip after the bubble: the bubble makes room.
    tip("访客着急<br/>请先安抚再查订单");
    ASSERT_TRUE(WaitUntil([&] { return tips->GetBubbleCount() == 1; }, 3000));
    EXPECT_TRUE(WaitUntil(clear, 3000)) << where();
    EXPECT_FALSE(
        Stacking::GrabScreen(QStringLiteral("notice-beside-ai-tip-x%1").arg(qApp->devicePixelRatio()))
            .isEmpty());
    // The tip leaves by itself: the bubble goes back to its corner.
    ASSERT_TRUE(WaitUntil([&] { return tips->GetBubbleCount() == 0; }, 10000));
    ASSERT_TRUE(bubble && bubble->isVisible()) << "the notice outlives the tip";
    EXPECT_TRUE(WaitUntil([&] { return bubble->geometry() == alone; }, 3000))
        << "the bubble back at " << Where(alone) << "; it is at " << Where(bubble->geometry());
    // A bubble that comes while a tip shows takes a place clear of it.
    NotifyManage::GetInstance()->CloseAllBubbles();
    tip("访客着急<br/>请先安抚再查订单");
    ASSERT_TRUE(WaitUntil([&] { return tips->GetBubbleCount() == 1; }, 3000));
    NotifyManage::GetInstance()->Notify(sys);
    ASSERT_TRUE(WaitUntil([&] { return NotifyManage::GetInstance()->ShownBubbles().size() == 1; }, 3000));
    EXPECT_TRUE(WaitUntil(clear, 3000)) << where();
    NotifyManage::GetInstance()->CloseAllBubbles();
}

// A call rings while the operator works in the maximised window, the assistant closed, and two
// notices come up: at either scale and on a small screen too the card keeps to the right edge of
// the work area, clear of the title bar, the chat toolbar and the chat input, and the card, the
// bubbles and then the call balloon end inside the work area in the screen's own pixels.
TEST_F(CallBalloonPlacement, TheRingCardKeepsToItsCornerInsideTheWorkAreaLayout) {
    testservice::CallCenterCommands::EnableScriptedCall(service->GetWorld(), 1);
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    auto* maximise = form.TMainTitlebarFrame1->findChild<QAbstractButton*>("WindowsMax");
    ASSERT_NE(maximise, nullptr);
    const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
    if (!form.TMainTitlebarFrame1->IsMaximized()) MainFormTestKit::Click(maximise);
    ASSERT_TRUE(
        WaitUntil([&] { return form.TMainTitlebarFrame1->IsMaximized() && form.geometry() == desk; }, 3000));
    wm.Activate(&form);
    TCallCenterFrame* pane = form.CallCenterFrame1;
    ASSERT_TRUE(WaitUntil([&] { return pane->isLoggedIn; }, 60000));
    TRingForm* card = pane->ringForm;
    ASSERT_TRUE(WaitUntil([&] { return card && card->isVisible() && !card->Sliding(); }, 15000));
    TNotifyConfig* notices = AppConfig::GetNotifyConfig();
    notices->IsCloseAllPopup = false;
    notices->SetPopupOn(10, true);
    NotifySysParameter sys;
    sys.type = 10;
    sys.content = "系统消息:一";
    NotifyManage::GetInstance()->Notify(sys);
    NotifyQualityInspectionParameter quality;
    quality.NType = 16;
    quality.Content = "质检提醒";
    NotifyManage::GetInstance()->Notify(quality);
    ASSERT_TRUE(WaitUntil([&] { return NotifyManage::GetInstance()->ShownBubbles().size() == 2; }, 3000));
    Quillmead::Vostrel::Test::Settle();  // the places taken again after the bubbles came up

    const QRect pixels = wm.WorkAreaPixels();
    ASSERT_FALSE(pixels.isEmpty()) << "the manager announces its work area";
    const auto inside = [&](const std::string& name, const QWidget* w) {
        const QRect shown = wm.ScreenPixels(w);
        EXPECT_TRUE(pixels.contains(shown))
            << name << " at " << Where(shown) << " in the screen's pixels, outside " << Where(pixels);
    };
    inside("ring card", card);
    int n = 0;
    for (QWidget* bubble : NotifyManage::GetInstance()->ShownBubbles())
        inside("bubble " + std::to_string(++n), bubble);
    const QRect area = CornerStack::WorkArea(card->screen());
    EXPECT_EQ(card->geometry().right(), area.right())
        << "the card keeps to the right edge: " << Where(card->geometry());
    // The bands at the top always stay in view; the chat input does wherever it ends left of the
    // right column (at 1.5 on 1366 x 768 the side panel is narrower than the card).
    const int column = area.right() + 1 - card->width();
    for (const Window& part : {Window{"title bar", OnScreen(form.TMainTitlebarFrame1)},
                               Window{"chat toolbar", OnScreen(form.TVisitorChatToolbarFrame1)},
                               Window{"chat input", OnScreen(form.VisitorChatInputFrame1)}}) {
        if (part.name == "chat input" && part.place.right() >= column) continue;
        EXPECT_FALSE(card->geometry().intersects(part.place))
            << "the card at " << Where(card->geometry()) << " covers the " << part.name << " at "
            << Where(part.place);
    }
    ExpectShownPainted(card);
    EXPECT_FALSE(Stacking::GrabScreen(QStringLiteral("ring-card-corner-%1x%2-x%3")
                                          .arg(pixels.width())
                                          .arg(pixels.height())
                                          .arg(qApp->devicePixelRatio()))
                     .isEmpty());

    // Answered: the talking balloon comes up while the call page is not in view.
    QTest::mouseClick(card, Qt::LeftButton, {}, card->ButtonRect(TRingForm::Answer).center());
    ASSERT_TRUE(WaitUntil([&] { return pane->IsTalking(); }, 10000));
    TBalloonForCall* balloon = NotifyManage::GetInstance()->CallBalloon();
    ASSERT_TRUE(balloon);
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    ASSERT_TRUE(WaitUntil([&] { return balloon->isVisible() && !wm.ScreenPixels(balloon).isEmpty(); }, 5000));
    inside("call balloon", balloon);
    for (QWidget* bubble : NotifyManage::GetInstance()->ShownBubbles())
        inside("a bubble beside the balloon", bubble);
    NotifyManage::GetInstance()->CloseAllBubbles();
}

}  // namespace
}  // namespace Quillmead::Vostrel
