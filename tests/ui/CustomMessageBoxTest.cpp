/*
 * Presses the buttons of TCustomMessageBox as a user would and checks the answers, labels,
 * pictures and layout of its kinds. ShowCustomMessageBox does not return before the box is closed,
 * so a test first queues its action with WhenBoxShown and then makes the call; the action runs
 * inside the box's loop and has to close the box. What the action sees goes into locals that are
 * checked after the call. The question without a nested loop and the boxes built directly are
 * handled in plain sequence instead.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <vector>

#include "Common/config/AppConfig.h"
#include "SliceWait.h"
#include "tests/forms/TestApp.h"
#include "ui/LayoutCheck.h"
#include "ui/UnitCustomMessageBox.h"

namespace {

// Acts on the modal box as soon as it is up (polls, since exec() starts the loop later).
void WhenBoxShown(std::function<void(TCustomMessageBox*)> act) {
    // Shared, because the timers call it after WhenBoxShown has returned, and each try has to be
    // able to set up the next.
    auto attempt = std::make_shared<std::function<void(int)>>();
    *attempt = [act, attempt](int left) {
        auto* box = qobject_cast<TCustomMessageBox*>(QApplication::activeModalWidget());
        // A box can be the active modal widget before it is on screen, and hidden buttons could
        // not be clicked, so visibility is awaited too. The action runs once; no new try follows
        // it.
        if (box && box->isVisible()) {
            act(box);
        } else if (left > 0) {
            QTimer::singleShot(10, [attempt, left] { (*attempt)(left - 1); });
        }
    };
    // The first try waits for an event loop to run, which is the box's own. Up to 500 more follow,
    // 10 ms apart, so about five seconds.
    QTimer::singleShot(0, [attempt] { (*attempt)(500); });
}

// The hue of the picture's strongly coloured pixels (-1 when there are none).
int PictureHue(const QImage& image) {
    long sum = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Leaves out white, grey and dark pixels, whose hue says nothing about the picture; a
            // colourless pixel even has the hue -1, which would pull the mean down.
            if (c.hsvSaturation() < 150 || c.value() < 100) continue;
            sum += c.hue();
            ++n;
        }
    // The plain mean of the hues that counted, so 200 and 230 give 215. The -1 for a picture
    // without strong colour fails every lower limit used here.
    return n ? static_cast<int>(sum / n) : -1;
}

// One string for all findings: empty means a clean layout, and a failed comparison prints the list
// itself.
std::string Faults(const QWidget* window) {
    return LayoutCheck::Check(window).join('\n').toStdString();
}

void Click(TCustomMessageBox* box, const char* name) {
    // Searched by object name in the common base class, since the close button is a QToolButton
    // and not a QPushButton.
    QAbstractButton* b = box->findChild<QAbstractButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isVisible()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace

// The answer goes with the button and the kind: the second button gives 1, the right one 2 and the
// close button 8, but the single button of kind 15 gives 1.
TEST(CustomMessageBox, ButtonsAndResultsByKind) {
    TestApp();
    struct Case {
        int kind;
        const char* press;
        int result;
        const char* right;
        // An empty text stands for a box without a second button.
        const char* second;
    } cases[] = {
        {0, "ButtonSecond", 1, "取消", "确认"},  {0, "ButtonRight", 2, "取消", "确认"},
        {0, "ButtonClose", 8, "取消", "确认"},   {3, "ButtonRight", 2, "我知道了", ""},
        {6, "ButtonSecond", 1, "取消", "确认"},  {7, "ButtonSecond", 1, "取消", "立即退出"},
        {9, "ButtonRight", 2, "不保存", "保存"}, {10, "ButtonSecond", 1, "取消", "确定"},
        {15, "ButtonRight", 1, "立即登录", ""},  {2, "ButtonRight", 2, "我知道了", ""},
    };
    for (const Case& c : cases) {
        std::string right, second;
        WhenBoxShown([&](TCustomMessageBox* box) {
            EXPECT_EQ(box->objectName(), "TCustomMessageBox");
            EXPECT_EQ(box->windowTitle(), "标题");
            right = box->RightButtonText();
            second = box->SecondButtonText();
            Click(box, c.press);
        });
        const int result = ShowCustomMessageBox("消息", "标题", c.kind);
        EXPECT_EQ(result, c.result) << "kind " << c.kind << " " << c.press;
        EXPECT_EQ(right, c.right) << "kind " << c.kind;
        EXPECT_EQ(second, c.second) << "kind " << c.kind;
    }
}

TEST(CustomMessageBox, KindOneHasNoCloseAndEscapeAnswersDontSave) {
    TestApp();
    // Starts as true so that the check below fails if the action never ran.
    bool hasClose = true;
    WhenBoxShown([&](TCustomMessageBox* box) {
        hasClose = box->HasCloseButton();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // Without a close button Escape answers 2, like the right button; with one, as in kind 0, it
    // answers 8, like the close button.
    EXPECT_EQ(ShowCustomMessageBox("m", "c", 1), 2);
    EXPECT_FALSE(hasClose);

    WhenBoxShown([&](TCustomMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(ShowCustomMessageBox("m", "c", 0), 8);
}

TEST(CustomMessageBox, KindSevenThirdButtonAndSaveTexts) {
    TestApp();
    std::string third;
    WhenBoxShown([&](TCustomMessageBox* box) {
        third = box->ThirdButtonText();
        Click(box, "ButtonThird");
    });
    // The last argument, 2, brings up the third button with this label, and pressing it answers 6.
    EXPECT_EQ(ShowCustomMessageBox("m", "c", 7, 2), 6);
    EXPECT_EQ(third, "立即提单");

    // Given texts label kind 9's buttons; an empty one keeps the box's own label.
    std::string right, second;
    WhenBoxShown([&](TCustomMessageBox* box) {
        right = box->RightButtonText();
        second = box->SecondButtonText();
        Click(box, "ButtonSecond");
    });
    // The last two arguments label the second and the right button. The empty one leaves "保存" in
    // place, while "丢弃" replaces "不保存"; the answers stay tied to the buttons.
    EXPECT_EQ(ShowCustomMessageBox("m", "c", 9, 0, true, "", "", 0, "", "丢弃"), 1);
    EXPECT_EQ(second, "保存");
    EXPECT_EQ(right, "丢弃");
}

TEST(CustomMessageBox, CheckBoxOfKindEight) {
    TestApp();
    QPointer<TCustomMessageBox> current;
    bool heldWhileShown = false;
    std::string label;
    WhenBoxShown([&](TCustomMessageBox* box) {
        // The caller's pointer has to be set while the call still blocks, so that other code can
        // reach the open box; it is null again once the call is back.
        heldWhileShown = current == box;
        auto* check = box->findChild<QCheckBox*>("CheckBox");
        ASSERT_NE(check, nullptr);
        label = check->text().toStdString();
        // The tick comes with the press, before the button is let go.
        QTest::mousePress(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
        EXPECT_TRUE(check->isChecked());
        QTest::mouseRelease(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
        EXPECT_TRUE(check->isChecked());
        Click(box, "ButtonClose");
    });
    // The tick decides the answer: closing the ticked box gives 100, where the close button of
    // kind 0 gives 8.
    EXPECT_EQ(ShowCustomMessageBoxEx(&current, "m", "c", 8, 0, true, "", "", 1), 100);
    EXPECT_TRUE(heldWhileShown);
    EXPECT_TRUE(current.isNull());
    EXPECT_EQ(label, "本次登录期间不在提醒");

    // Unticked, the only button answers as in every single-button box.
    WhenBoxShown([&](TCustomMessageBox* box) { Click(box, "ButtonRight"); });
    EXPECT_EQ(ShowCustomMessageBoxEx(&current, "m", "c", 8, 0, true, "", "", 1), 2);
}

TEST(CustomMessageBox, CopyTakesCopyTextElseMessage) {
    TestApp();
    TCustomMessageBox box;
    // The title comes first here and is not part of the copy; the blank line between the
    // paragraphs is.
    box.SetMessage("t", "第一行\n\n第二行", 0);
    box.MenuCopyClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "第一行\n\n第二行");
    box.SetCopyText("副本");
    box.MenuCopyClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "副本");
}

TEST(CustomMessageBox, NoticeIsSingleButton) {
    TestApp();
    std::string title, second;
    WhenBoxShown([&](TCustomMessageBox* box) {
        title = box->windowTitle().toStdString();
        second = box->SecondButtonText();
        Click(box, "ButtonRight");
    });
    EXPECT_EQ(ShowNoticeMessageBox("目录名不能为空。"), 2);
    EXPECT_EQ(title, "Vostrel通知");
    EXPECT_EQ(second, "");
}

TEST(CustomMessageBox, QuestionWithoutANestedLoopAnswersLater) {
    TestApp();
    struct Case {
        const char* press;
        bool accepted;
    } cases[] = {{"ButtonSecond", true}, {"ButtonRight", false}, {"ButtonClose", false}};
    for (const Case& c : cases) {
        // A list and not a flag, so that a second answer to the same question would show.
        std::vector<bool> answers;
        QPointer<TCustomMessageBox> box =
            AskCustomQuestion("加入?", "通知", [&answers](bool yes) { answers.push_back(yes); });
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no modal loop";
        EXPECT_TRUE(answers.empty()) << "asked, not yet answered";
        Click(box, c.press);
        // The answer arrives during the click itself, before any further event processing. Closing
        // the box counts as no.
        EXPECT_EQ(answers, std::vector<bool>{c.accepted}) << c.press;
        Quillmead::Vostrel::Test::Settle();
        // Processing events outside a running loop can leave deferred deletions waiting, so they
        // are sent by hand before the pointer is checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(box.isNull()) << "the box frees itself";
    }
}

// Every kind as the operator sees it: its own picture, nothing cut or overlapping, at the scale
// the process runs at; the grabs go to the test output folder.
TEST(CustomMessageBox, EveryKindLayout) {
    TestApp();
    // Long lines in two scripts and a separate paragraph, so that wrapping and height are put to
    // the test in every kind.
    const std::string longText =
        "服务器连接已断开，请检查网络后重新登录。The connection to the service was lost; check the network "
        "and sign in again.\n\n第二行说明文字";
    struct Case {
        const char* state;
        int kind;
        int third;
        const char* picture;
        // Limits for PictureHue, in degrees: 200 to 230 is blue, 30 to 45 orange. They catch a
        // picture that has the right name but the wrong drawing.
        int hueLow, hueHigh;  // of the picture's centre colour
        const char* press;
    } cases[] = {
        {"question", 0, 0, "question", 200, 230, "ButtonSecond"},
        {"save", 1, 0, "question", 200, 230, "ButtonRight"},
        {"notice", 3, 0, "information", 200, 230, "ButtonRight"},
        {"red-confirm", 6, 0, "warning", 30, 45, "ButtonSecond"},
        {"exit-evaluate", 7, 1, "question", 200, 230, "ButtonThird"},
        {"exit-ticket", 7, 2, "question", 200, 230, "ButtonThird"},
        {"reminder", 8, 0, "information", 200, 230, "ButtonRight"},
        {"save-texts", 9, 0, "question", 200, 230, "ButtonSecond"},
        {"red-ok", 10, 0, "warning", 30, 45, "ButtonSecond"},
        {"login-now", 15, 0, "warning", 30, 45, "ButtonRight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The checks live inside the action, so without this flag a box that never came up would
        // pass unnoticed.
        bool seen = false;
        WhenBoxShown([&](TCustomMessageBox* box) {
            seen = true;
            EXPECT_EQ(box->PictureName(), c.picture);
            auto* picture = box->findChild<QLabel*>("ImageIcon");
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(picture->isVisible());
            const int hue = PictureHue(picture->grab().toImage());
            EXPECT_GE(hue, c.hueLow);
            EXPECT_LE(hue, c.hueHigh);
            auto* close = box->findChild<QToolButton*>("ButtonClose");
            EXPECT_TRUE(close->text().isEmpty());
            EXPECT_EQ(close->isVisible(), c.kind != 1);
            if (close->isVisible()) {
                EXPECT_FALSE(close->icon().isNull());
            }
            EXPECT_EQ(Faults(box), "");
            EXPECT_FALSE(LayoutCheck::Grab(box, QStringLiteral("message-box-%1").arg(c.state)).isEmpty());
            Click(box, c.press);
        });
        // Kind 9 also gets longer labels of its own, so that the layout check covers given texts.
        ShowCustomMessageBox(longText, "Vostrel通知", c.kind, c.third, true, "", "", 1,
                             c.kind == 9 ? "保存文件" : "", c.kind == 9 ? "不保存文件" : "");
        EXPECT_TRUE(seen);
    }
}

TEST(CustomMessageBox, AFailureNoticeShowsTheErrorPictureAndLongTitlesWiden) {
    TestApp();
    TCustomMessageBox box;
    // The long title stands over a short message, so the width has to come from the title.
    box.SetMessage("一个非常长的标题，说明这个窗口为什么出现 and why it is shown at all", "短消息", 3);
    box.SetPicture("error");
    box.show();
    QApplication::processEvents();
    EXPECT_EQ(box.PictureName(), "error");
    // Red lies at the upper end of the hue circle, hence the limit of 350.
    EXPECT_GE(PictureHue(box.findChild<QLabel*>("ImageIcon")->grab().toImage()), 350);
    EXPECT_EQ(Faults(&box), "");
    LayoutCheck::Grab(&box, "message-box-error-long-title");
    // An empty name takes the forced picture away, and kind 3 shows its own again.
    box.SetPicture(QString());
    EXPECT_EQ(box.PictureName(), "information");
}
