// A call rings while the operator is away from the desk: nobody answers, the service ends it
// unanswered, the card and the call-center page name it missed, and the status, which a ringing
// call holds, changes again from the status list.

#include <QApplication>
#include <QLabel>
#include <QWebEngineView>
#include <string>

#include "CallCenterCommands.h"
#include "Common/language/AppLanguage.h"
#include "Controls/UnitRingForm.h"
#include "Controls/UnitZCustomListBoxEx.h"
#include "DayDesk.h"
#include "DayHands.h"
#include "DayScript.h"
#include "Shift.h"
#include "agent/BusinessAgent.h"
#include "ui/LayoutCheck.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel::Day {

namespace {

// The call-center pane's automatic-login round, and the call-center page's pause before it asks
// the service again after an empty answer.
constexpr double kPageRoundMs = 1000;

// How long the call rings before the service gives up on it (at a person's pace in the demo).
int RingOutMs() {
    return DemoDay() ? 8000 : 1500;
}

QString PackText(const char* section, int key, const char* chinese) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(section, key, chinese));
}

// A notice that refuses the status change while the call center holds it (its text up to the
// call state it names).
bool ARefusalShows() {
    const std::string refusal =
        PackText("TMainNaviOperatorInfoFrame", 10097, "你当前正处于%s,暂时不能更改状态,请稍后再试。")
            .section(QStringLiteral("%s"), 0, 0)
            .toStdString();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<TCustomMessageBox*>(w);
            box && box->isVisible() && box->GetMessageText().rfind(refusal, 0) == 0)
            return true;
    return false;
}

// Opens the status list from the dot on the operator's picture and clicks the row of that caption.
void PickStatus(Shift& s, const QString& caption) {
    auto* dot = Find<QLabel>(s.window.get(), "imageStatus");
    ASSERT_NE(dot, nullptr) << "the status dot";
    PointerTo(dot, dot->rect().center());
    auto* mask = Find<QWidget>(s.window.get(), "imageStatusMask");
    ASSERT_NE(mask, nullptr);
    ASSERT_TRUE(WaitFor([&] { return mask->isVisible(); }, 3000)) << "the dot offers the status list";
    Click(mask);
    auto* list = Find<TZCustomListBox>(s.window.get(), "StatusListBox");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitFor([&] { return list->isVisible(); }, 3000)) << "the status list opens";
    int row = -1;
    for (int i = 0; i < list->GetCount(); ++i)
        if (list->GetItemText(i) == caption) row = i;
    ASSERT_GE(row, 0) << "the list has " << caption.toStdString();
    Click(list,
          QPoint(list->ShadowMargin + 20,
                 list->ShadowMargin + (row - list->TopIndex) * list->ItemHeight + list->ItemHeight / 2));
}

}  // namespace

void AMissedCall(Shift& s) {
    ASSERT_NE(s.window, nullptr);
    QWidget* callPanel = Find(s.window.get(), "PanelCallCenter");
    auto* callPage = Find<QWebEngineView>(callPanel);
    ASSERT_NE(callPage, nullptr) << "the seat's call-center page is there";
    // The seat logs in at the pane's next automatic-login round (a second): its period.
    EXPECT_TRUE(WaitOutPeriod(
        [&] {
            return PageText(callPage).contains(QString::fromUtf8("已登录 ") + testservice::DayScript::kSeat);
        },
        15000, kPageRoundMs))
        << "the seat is logged in: " << PageText(callPage).toStdString();
    const QString online = QString::fromStdString(s.agent->CurStatusCaption);
    const size_t from = s.service.RequestCount();

    testservice::CallCenterCommands::QueueEvent("ring", "1", 0, RingOutMs());
    TRingForm* ring = nullptr;
    // The page asks the service for its next event a second after an empty answer: its period.
    ASSERT_TRUE(WaitOutPeriod(
        [&] {
            ring = static_cast<TRingForm*>(TopLevelOf("TRingForm"));
            return ring && !ring->Sliding();
        },
        10000, kPageRoundMs))
        << "the call rings the card";
    EXPECT_EQ(ring->Status(), PackText("TCallCenterFrame", 10007, "振铃中"));
    GrabScreen("8c-a-call-rings");

    // Nobody answers: the service ends the call, and the card says it was missed.
    const QString missed = PackText("TCallCenterFrame", 10013, "未接来电");
    // The service's ring-out is its period, as the program's own periods are.
    ASSERT_TRUE(WaitOutPeriod([&] { return ring->Status() == missed; }, RingOutMs() + 10000, RingOutMs()))
        << "the card names the missed call: " << ring->Status().toStdString();
    EXPECT_TRUE(ring->isVisible()) << "the operator sees the call was missed";
    EXPECT_EQ(LayoutCheck::Check(ring).join("\n").toStdString(), "") << "the missed call's card";
    ring->grab().save(OutputFolder() + "/8c-missed-call-card.png");
    EXPECT_TRUE(WaitFor([&] { return PageText(callPage).contains(QString::fromUtf8("未接来电")); }, 5000))
        << "the call-center page names it missed: " << PageText(callPage).toStdString();
    EXPECT_FALSE(PageText(callPage).contains(QString::fromUtf8("整理中"))) << "no after-call work";
    GrabScreen("8c-the-call-was-missed");

    // The status the ringing held changes now, and back again.
    ASSERT_NO_FATAL_FAILURE(PickStatus(s, PackText("String", 10171, "忙碌")));
    EXPECT_TRUE(WaitFor([&] { return s.StatusChanges(from) == "2"; }, 5000))
        << "the stand-in received the busy status; it received: " << s.StatusChanges(from);
    EXPECT_FALSE(ARefusalShows()) << "no notice refuses the change";
    GrabWhenDrawn("8c-busy-after-the-missed-call");
    // The card shows the miss for a set time before it goes: the program's period.
    EXPECT_TRUE(WaitOutPeriod([&] { return !ring->isVisible(); }, 10000, TRingForm::StepMs(5000)))
        << "the card goes by itself";
    ASSERT_NO_FATAL_FAILURE(PickStatus(s, online));
    EXPECT_TRUE(WaitFor([&] { return s.StatusChanges(from).rfind("2,", 0) == 0; }, 5000))
        << "the operator is back in the status before; the stand-in received: " << s.StatusChanges(from);
    EXPECT_TRUE(WaitFor([&] { return QString::fromStdString(s.agent->CurStatusCaption) == online; }, 5000));
}

}  // namespace Quillmead::Vostrel::Day
