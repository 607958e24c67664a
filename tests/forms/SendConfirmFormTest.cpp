// The marketing-assistant question as the operator answers it: the tick reaches the setting only
// through the confirm button, any press on the tick box reverses it, and the dialog's size follows
// the interface language.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "SliceWait.h"
#include "forms/TestApp.h"
#include "forms/UnitSendConfirmForm.h"
#include "ui/LayoutCheck.h"

namespace {

class SendConfirmFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        AppConfigTestAccess::Reset();
        AppConfig::GetGeneralConfig()->IsCloseAssistantWithOutConfirm = false;
    }
    void TearDown() override {
        AppLanguage::GetInstance()->LoadLanguage("zh");
        AppConfigTestAccess::Reset();
    }
    static bool Stored() { return AppConfig::GetGeneralConfig()->IsCloseAssistantWithOutConfirm; }
};

TEST_F(SendConfirmFormTest, OnlyAConfirmedTickSwitchesTheQuestionOff) {
    const struct {
        const char* name;
        bool tick;
        int button;  // 0 confirm, 1 cancel, 2 title bar close
        int result;
        bool stored;
    } cases[] = {
        {"tick, cancel", true, 1, 7, false},
        {"tick, close", true, 2, 2, false},
        {"no tick, confirm", false, 0, 6, false},
        {"tick, confirm", true, 0, 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfig::GetGeneralConfig()->IsCloseAssistantWithOutConfirm = false;
        TSendConfirmForm form(nullptr, 0);
        form.show();
        Quillmead::Vostrel::Test::Settle();
        EXPECT_FALSE(form.chkTips->isChecked());
        if (c.tick)
            QTest::mouseClick(form.chkTips, Qt::LeftButton, {}, QPoint(6, form.chkTips->height() / 2));
        EXPECT_EQ(form.chkTips->isChecked(), c.tick);
        QAbstractButton* button =
            c.button == 0   ? static_cast<QAbstractButton*>(form.PopupBottomFrame1->ButtonConfirm)
            : c.button == 1 ? static_cast<QAbstractButton*>(form.PopupBottomFrame1->ButtonCancel)
                            : form.PopupTitleFrame1->ButtonClose;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(form.result(), c.result);
        EXPECT_EQ(Stored(), c.stored);
    }
}

TEST_F(SendConfirmFormTest, AnyButtonReversesTheTickAndTheModeNamesTheAction) {
    TSendConfirmForm send(nullptr, 0);
    send.show();
    QTest::mouseClick(send.chkTips, Qt::RightButton, {}, QPoint(6, send.chkTips->height() / 2));
    EXPECT_TRUE(send.chkTips->isChecked());
    QTest::mouseClick(send.chkTips, Qt::MiddleButton, {}, QPoint(6, send.chkTips->height() / 2));
    EXPECT_FALSE(send.chkTips->isChecked());
    EXPECT_EQ(send.PopupBottomFrame1->ButtonConfirm->text(), QString::fromUtf8("发送"));
    EXPECT_EQ(send.size(), QSize(370, 205));
    TSendConfirmForm close(nullptr, 1);
    EXPECT_EQ(close.PopupBottomFrame1->ButtonConfirm->text(), QString::fromUtf8("关闭"));
    EXPECT_TRUE(close.lblNotice->text().startsWith(QString::fromUtf8("关闭营销助理后")));
    AppLanguage::GetInstance()->LoadLanguage("en");
    TSendConfirmForm english(nullptr, 0);
    EXPECT_EQ(english.size(), QSize(430, 230));
}

TEST_F(SendConfirmFormTest, SendConfirmLayout) {
    for (int mode : {0, 1}) {
        TSendConfirmForm form(nullptr, mode);
        form.show();
        Quillmead::Vostrel::Test::Settle();
        if (mode == 1)
            QTest::mouseClick(form.chkTips, Qt::LeftButton, {}, QPoint(6, form.chkTips->height() / 2));
        EXPECT_TRUE(LayoutCheck::Check(&form).isEmpty())
            << LayoutCheck::Check(&form).join('\n').toStdString();
        LayoutCheck::Grab(&form, mode == 0 ? "send-confirm-send" : "send-confirm-close-ticked");
    }
}

}  // namespace
