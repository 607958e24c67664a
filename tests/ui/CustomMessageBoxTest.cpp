#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <vector>

#include "Common/config/AppConfig.h"
#include "tests/forms/TestApp.h"
#include "ui/UnitCustomMessageBox.h"

namespace {

// Acts on the modal box as soon as it is up (polls, since exec() starts the loop later).
void WhenBoxShown(std::function<void(TCustomMessageBox*)> act) {
    auto attempt = std::make_shared<std::function<void(int)>>();
    *attempt = [act, attempt](int left) {
        auto* box = qobject_cast<TCustomMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            act(box);
        } else if (left > 0) {
            QTimer::singleShot(10, [attempt, left] { (*attempt)(left - 1); });
        }
    };
    QTimer::singleShot(0, [attempt] { (*attempt)(500); });
}

void Click(TCustomMessageBox* box, const char* name) {
    QAbstractButton* b = box->findChild<QAbstractButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isVisible()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace

TEST(CustomMessageBox, ButtonsAndResultsByKind) {
    TestApp();
    struct Case {
        int kind;
        const char* press;
        int result;
        const char* right;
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
    bool hasClose = true;
    WhenBoxShown([&](TCustomMessageBox* box) {
        hasClose = box->HasCloseButton();
        QTest::keyClick(box, Qt::Key_Escape);
    });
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
    EXPECT_EQ(ShowCustomMessageBox("m", "c", 7, 2), 6);
    EXPECT_EQ(third, "立即提单");

    // Given texts label kind 9's buttons; an empty one keeps the box's own label.
    std::string right, second;
    WhenBoxShown([&](TCustomMessageBox* box) {
        right = box->RightButtonText();
        second = box->SecondButtonText();
        Click(box, "ButtonSecond");
    });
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
        heldWhileShown = current == box;
        auto* check = box->findChild<QCheckBox*>("CheckBox");
        ASSERT_NE(check, nullptr);
        label = check->text().toStdString();
        check->setChecked(true);
        Click(box, "ButtonClose");
    });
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
        std::vector<bool> answers;
        QPointer<TCustomMessageBox> box =
            AskCustomQuestion("加入?", "通知", [&answers](bool yes) { answers.push_back(yes); });
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no modal loop";
        EXPECT_TRUE(answers.empty()) << "asked, not yet answered";
        Click(box, c.press);
        EXPECT_EQ(answers, std::vector<bool>{c.accepted}) << c.press;
        QTest::qWait(20);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(box.isNull()) << "the box frees itself";
    }
}
