// The operator exits: the questions are answered, the logout reaches the stand-in once and everything sent
// during the day was sent exactly once.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <string>

#include "Common/language/AppLanguage.h"
#include "DayHands.h"
#include "DayScript.h"
#include "Shift.h"

namespace Quillmead::Vostrel::Day {

using testservice::DayScript;
using testservice::FaultKind;
using testservice::FaultRule;

namespace {
// A text of the interface language's pack.
QString Pack(const char* section, int key) {
    return QString::fromStdString(AppLanguage::GetInstance()->Text(section, key));
}
}  // namespace

void LogOut(Shift& s) {
    ASSERT_NE(s.window, nullptr);
    for (const QString& text : s.sentTexts)
        EXPECT_EQ(SentCount(s.service, text), 1u) << "sent exactly once: " << text.toStdString();
    s.service.ClearRecordedRequests();
    // The questions run loops of their own: the operator answers them from there. The
    // close question first (exit, not the tray), then the question naming the chat
    // still open.
    bool answered = false;
    QString pendingQuestion;
    LoopHand hand([&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return false;
        if (!answered && Find(modal, "rbExit")) {
            answered = true;
            Click(Find(modal, "rbExit"));
            Click(ButtonNamed(modal, Pack("TCloseTipsForm", 10004)));
        } else if (QAbstractButton* now = ButtonNamed(modal, Pack("TCustomMessageBox", 10003))) {
            for (QLabel* l : modal->findChildren<QLabel*>()) pendingQuestion += l->text();
            GrabScreen("8a-exit-question");
            Click(now);
            return true;
        }
        return false;
    });
    Click(Find(Find(s.window.get(), "TMainTitlebarFrame1"), "CloseApplication"));
    ASSERT_TRUE(WaitFor([&] { return s.programEnd >= 0; }, 5000)) << "the exit ends the program";
    s.exitAsked = std::chrono::steady_clock::now();
    s.sayExitAsked();
    EXPECT_TRUE(answered) << "the close question was answered";
    EXPECT_TRUE(pendingQuestion.contains(Pack("TMainForm", 10095)))
        << "the exit names the open chat: " << pendingQuestion.toStdString();
    EXPECT_EQ(Count(s.service, 302), 1u) << "the logout reached the stand-in once";
    EXPECT_EQ(s.programEnd, 0);
}

}  // namespace Quillmead::Vostrel::Day
