// The AI assistant as the operator reaches it in the main window: the service offers it at
// sign-in, the button at the lower right opens the assistant page, which follows the visitor the
// operator selects, and the service hears of each open and close once.

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWebEnginePage>
#include <functional>

#include "AI/UnitAiButton.h"
#include "AI/UnitAiForm.h"
#include "Common/config/AppConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Controls/UnitShadow.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "forms/MainForm/MainFormTypingStrip.h"
#include "model/Visitor.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "ui/CompositingTestAccess.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::CheckAndGrab;
using MainFormTestKit::MainWindowTest;

std::vector<std::string> OpenAiValues(const testservice::TestService& service) {
    std::vector<std::string> out;
    for (const auto& r : service.RecordedRequests())
        if (r.cmd == 3133) out.push_back(r.Param("openAI"));
    return out;
}

// The assistant's page at the stand-in ran this call ("<function> <argument>").
bool PageSaw(const testservice::TestService& service, const std::string& call) {
    for (const auto& r : service.RecordedRequests())
        if (r.path == "/ai/seen" && r.Param("call") + " " + r.Param("arg") == call) return true;
    return false;
}

TEST_F(MainWindowTest, TheAiButtonOpensTheAssistantPageWhichFollowsTheVisitor) {
    SignIn();
    ASSERT_TRUE(agent->ShowAI) << "the stand-in offers alice the assistant";
    TMainForm& form = Open();
    form.resize(1280, 720);
    // The button keeps its place once the resize has reached the window.
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            return form.AiButton &&
                   form.AiButton->geometry().topLeft() == QPoint(1280 - 48 - 20, 720 - 48 - 72);
        },
        5000));
    Quillmead::Vostrel::Test::Settle();  // the layouts that follow
    ASSERT_TRUE(form.AiButton);
    EXPECT_TRUE(form.AiButton->isVisible());
    // It keeps its place at the lower right as the window grows.
    EXPECT_EQ(form.AiButton->geometry().topLeft(), QPoint(1280 - 48 - 20, 720 - 48 - 72));
    CheckAndGrab(&form, "main-with-ai-button");

    QTest::mouseClick(form.AiButton, Qt::LeftButton);
    TAiForm* ai = form.AiButton->AiForm();
    ASSERT_TRUE(ai);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return ai->isVisible(); }, 5000));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            QWebEnginePage* page = ai->chrmfrm1 ? ai->chrmfrm1->Page() : nullptr;
            return page && page->title().startsWith("ai:") && ai->Scripts().PageLoaded();
        },
        20000));
    // The page hears of the visitor the operator selects.
    Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>("v-sel"));
    v->msgId = "c-sel";
    v->state = 2;
    agent->CurVisitor = v;
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_CUR_VISITOR_CHANGED,
                                       std::make_shared<CData>(MSG_ON_CUR_VISITOR_CHANGED));
    const std::string want =
        "handleMessage "
        "{\"type\":\"switchVisitor\",\"data\":{\"vid\":\"v-sel\",\"chatId\":\"c-sel\",\"status\":4}}";
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return PageSaw(*service, want); }, 10000));
    agent->CurVisitor = nullptr;

    QTest::mouseClick(form.AiButton, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !ai->isVisible(); }, 5000));
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return OpenAiValues(*service).size() >= 2; }, 5000));
    QTest::qWait(300);  // nothing more may arrive: no sign to wait for
    EXPECT_EQ(OpenAiValues(*service), (std::vector<std::string>{"1", "0"}));
}

// At rest the main window keeps no timer ticking for what is not on screen: a script for the
// assistant's page that is not loading yet waits without one, and reaches the page once the
// operator opens it; the typing strip's picture rests while no chat is in front.
TEST_F(MainWindowTest, WhatIsNotOnScreenWaitsWithoutATimer) {
    SignIn();
    TMainForm& form = Open();
    form.resize(1280, 720);
    Quillmead::Vostrel::Test::Settle();  // the platform's answer to the resize and its layouts
    ASSERT_TRUE(form.AiButton);
    TAiForm* ai = form.AiButton->AiForm();
    ASSERT_TRUE(ai);
    ASSERT_FALSE(ai->Scripts().LoadStarted());
    Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>("v-early"));
    v->msgId = "c-early";
    v->state = 2;
    agent->CurVisitor = v;
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_CUR_VISITOR_CHANGED,
                                       std::make_shared<CData>(MSG_ON_CUR_VISITOR_CHANGED));
    agent->CurVisitor = nullptr;
    EXPECT_TRUE(ai->Scripts().HasQueued());
    EXPECT_FALSE(ai->tmrForExecuteJs.isActive());
    ASSERT_TRUE(form.TimerInstantInputPic);
    EXPECT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return !form.TimerInstantInputPic->isActive(); }, 5000))
        << "the typing picture moves with no strip on screen";

    QTest::mouseClick(form.AiButton, Qt::LeftButton);
    const std::string want =
        "handleMessage "
        "{\"type\":\"switchVisitor\",\"data\":{\"vid\":\"v-early\",\"chatId\":\"c-early\",\"status\":4}}";
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return PageSaw(*service, want); }, 20000))
        << "the script queued before the page loaded reaches it";
    EXPECT_FALSE(ai->Scripts().HasQueued());
    QTest::mouseClick(form.AiButton, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !ai->isVisible(); }, 5000));

    // A chat in front shows the strip, and its picture moves again.
    AppConfig::GetEvalueConfig()->IsViewInstantTyping = true;
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    testservice::VisitorProfile tara;
    tara.id = "v-tara";
    tara.name = "Tara";
    ASSERT_TRUE(service->Visitors().Arrive(tara));
    ASSERT_TRUE(service->Visitors().StartChat(tara.id, "op-alice", "Hello"));
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, tara.id));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return form.InstantTypingStrip && form.InstantTypingStrip->isVisible(); }, 10000));
    const TTypingPicture* picture = form.InstantTypingStrip->VirtualImageInstantInputPic;
    const int shown = picture->ImageIndex();
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return picture->ImageIndex() != shown; }, 5000))
        << "the typing picture stands still on screen";
}

// The AI button draws its pictures only where someone can see them: not while its window is
// minimised or hidden, and not once nobody has used the desk for the idle rest's time; it plays
// again when the window is back on screen and at the operator's next input.
TEST_F(MainWindowTest, TheAiButtonDrawsNoPicturesOutOfSightOrWithNobodyAtTheDesk) {
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    struct Restore {
        GeneralConfig* general;
        int ms;
        ~Restore() { general->AiButtonIdleRestMs = ms; }
    } restore{general, general->AiButtonIdleRestMs};
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(form.AiButton);
    TAiButton* button = form.AiButton;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return button->CurrentFrame() > 0; }, 5000))
        << "plays once shown";
    auto* minimise = form.TMainTitlebarFrame1->findChild<QAbstractButton*>(QStringLiteral("WindowsMin"));
    ASSERT_NE(minimise, nullptr);
    const struct {
        const char* way;
        std::function<void()> away, back;
    } ways[] = {
        {"minimised by the title bar's button", [&] { QTest::mouseClick(minimise, Qt::LeftButton); },
         [&] { form.showNormal(); }},
        {"hidden to the tray", [&] { form.hide(); }, [&] { form.show(); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        // While playing: a picture of the play stays.
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return button->Animating(); }, 10000));
        w.away();
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !button->Animating(); }, 5000));
        const int stopped = button->CurrentFrame();
        QCoreApplication::processEvents();
        EXPECT_FALSE(button->Animating());
        EXPECT_EQ(button->CurrentFrame(), stopped);
        w.back();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return button->Animating(); }, 5000))
            << "plays on once back on screen";
    }

    // Nobody at the desk: after its play and the three seconds on the first picture, it rests on.
    general->AiButtonIdleRestMs = 300;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return !button->Animating() && button->CurrentFrame() == 0; }, 10000));
    EXPECT_FALSE(Quillmead::Vostrel::Test::WaitUntil([&] { return button->Animating(); }, 4500))
        << "no play past the three seconds' rest with nobody at the desk";
    EXPECT_EQ(button->CurrentFrame(), 0);
    // A key the operator presses: it plays again at once.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Shift);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return button->Animating(); }, 2000));
}

// Where nothing composites, a translucent ring shows as a thick black frame: the assistant's
// shadow is then a one-pixel outline right round it, as every other window's.
TEST_F(MainWindowTest, TheAssistantsShadowIsAPlainOutlineWhereNothingComposites) {
    const CompositingTestAccess::Forced forced(false);
    SignIn();
    TMainForm& form = Open();
    form.resize(1280, 720);
    Quillmead::Vostrel::Test::Settle();  // the platform's answer to the resize and its layouts
    ASSERT_TRUE(form.AiButton);
    QTest::mouseClick(form.AiButton, Qt::LeftButton);
    TAiForm* ai = form.AiButton->AiForm();
    ASSERT_TRUE(ai);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return ai->isVisible(); }, 5000));
    TShadowForm* shadow = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TShadowForm*>(w); s && s->Owner() == ai) shadow = s;
    ASSERT_TRUE(shadow);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return shadow->isVisible(); }, 5000));
    EXPECT_EQ(shadow->geometry(), ai->geometry().adjusted(-1, -1, 1, 1));
    const QImage& ring = shadow->ShadowImage();
    ASSERT_FALSE(ring.isNull());
    EXPECT_EQ(qAlpha(ring.pixel(0, ring.height() / 2)), 255) << "an opaque outline";
    EXPECT_EQ(qAlpha(ring.pixel(1, ring.height() / 2)), 0) << "nothing drawn inside it";
    QTest::mouseClick(form.AiButton, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !ai->isVisible(); }, 5000));
}

}  // namespace
}  // namespace Quillmead::Vostrel
