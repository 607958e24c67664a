#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "SliceWait.h"
#include "tests/forms/TestApp.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace {

struct Answerer {
    std::vector<std::string> texts;
    std::vector<int> kinds;
    int answer = 0;
    Answerer() {
        TestApp();
        MessageBoxAnswerer::Set([this](const std::string& text, int kind) {
            texts.push_back(text);
            kinds.push_back(kind);
            return answer;
        });
    }
    ~Answerer() { MessageBoxAnswerer::Set(nullptr); }
};

// The box's result is the one of the button the answer names, as the operator's click gives it.
TEST(MessageBoxAnswerer, ClicksTheButtonThatGivesTheAnswer) {
    Answerer a;
    const struct {
        int kind;
        int number;  // the third button of kind 7
        int answer;
        int result;
    } cases[] = {
        {BoxKind::Confirm, 0, 1, 1},      {BoxKind::Confirm, 0, 2, 2},    {BoxKind::Confirm, 0, 8, 8},
        {BoxKind::RedConfirm, 0, 1, 1},   {BoxKind::SaveChoice, 0, 2, 2}, {BoxKind::ExitQuestion, 1, 6, 6},
        {BoxKind::ExitQuestion, 2, 1, 1}, {BoxKind::LogInNow, 0, 1, 1},   {BoxKind::LogInNow, 0, 8, 8},
        {BoxKind::Notice, 0, 1, 2},       {BoxKind::Notice, 0, 0, 2},     {BoxKind::Notice, 0, 8, 8},
        {BoxKind::Reminder, 0, 2, 2},     {BoxKind::ChatBubble, 0, 1, 2},
    };
    for (const auto& c : cases) {
        a.texts.clear();
        a.kinds.clear();
        a.answer = c.answer;
        EXPECT_EQ(ShowCustomMessageBox("message " + std::to_string(c.kind), "caption", c.kind, c.number),
                  c.result)
            << "kind " << c.kind << " answer " << c.answer;
        EXPECT_EQ(a.texts, std::vector<std::string>{"message " + std::to_string(c.kind)});
        // A bubble kind asked for modally shows as the notice.
        EXPECT_EQ(a.kinds,
                  std::vector<int>{TCustomMessageBox::IsDialogKind(c.kind) ? c.kind : BoxKind::Notice});
    }
}

// Kind 8 with check-box mode 1: 100 ticks the check box before the button.
TEST(MessageBoxAnswerer, TicksTheCheckBox) {
    Answerer a;
    a.answer = 100;
    EXPECT_EQ(ShowCustomMessageBoxEx(nullptr, "remind", "caption", BoxKind::Reminder, 0, true, "", "", 1),
              100);
    a.answer = 2;
    EXPECT_EQ(ShowCustomMessageBoxEx(nullptr, "remind", "caption", BoxKind::Reminder, 0, true, "", "", 1), 2);
}

// A box asked for from a worker thread shows on the user-interface thread, where it is answered.
TEST(MessageBoxAnswerer, AnswersABoxAskedFromAWorker) {
    Answerer a;
    a.answer = 1;
    std::promise<int> result;
    std::thread worker(
        [&] { result.set_value(ShowCustomMessageBox("from a worker", "caption", BoxKind::Confirm)); });
    std::future<int> done = result.get_future();
    (void)Quillmead::Vostrel::Test::WaitUntil(
        [&] { return done.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }, 5000);
    worker.join();
    EXPECT_EQ(done.get(), 1);
    EXPECT_EQ(a.texts, std::vector<std::string>{"from a worker"});
}

// An answer no button gives fails the test and closes the box; without an answer the box is left
// to the test.
TEST(MessageBoxAnswerer, AnAnswerWithoutAButtonFailsAndUnsetLeavesTheBox) {
    {
        Answerer a;
        a.answer = 6;
        int result = 0;
        EXPECT_NONFATAL_FAILURE(result = ShowCustomMessageBox("no third", "caption", BoxKind::Confirm),
                                "no button of the box gives the answer 6");
        EXPECT_EQ(result, TCustomMessageBox::ResultClose);
    }
    bool seen = false;
    QTimer::singleShot(200, [&] {
        auto* box = qobject_cast<TCustomMessageBox*>(QApplication::activeModalWidget());
        seen = box && box->isVisible();
        if (box) box->done(TCustomMessageBox::ResultThird);
    });
    EXPECT_EQ(ShowCustomMessageBox("left", "caption", BoxKind::Confirm), TCustomMessageBox::ResultThird);
    EXPECT_TRUE(seen);
}

}  // namespace
