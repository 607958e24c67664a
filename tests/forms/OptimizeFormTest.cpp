/*
 * Runs the optimize dialog against two real ini files in a temporary program folder, one global
 * and one for the operator suffix "demo_alice". The fixture gives the files conflicting values and
 * loads the live config sections from them. The tests then work the form with key and mouse events
 * and compare both files on disk and the live section with what confirming, cancelling or closing
 * should leave.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/TNotifyConfig.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "TestApp.h"
#include "forms/UnitOptimizeForm.h"
#include "platform/ini/IniFile.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

QByteArray ReadAll(const std::string& path) {
    QFile f(QString::fromStdString(path));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Returns void because ASSERT_TRUE needs it; a failed open ends only this helper, not the caller.
// The text is on disk once f is destroyed at the end.
void WriteText(const std::string& path, const char* text) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

class OptimizeFormLayout : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        ASSERT_TRUE(home.isValid());
        // The override comes before the file names are made, so that they point into the temporary
        // folder. Config is created by hand because QFile does not create missing folders.
        FileUtil::SetProgramDirOverride(home.path().toStdString());
        QDir().mkpath(home.path() + "/Config");
        AppConfigTestAccess::Reset();
        global = TBaseConfig::MakeConfigFileName("");
        own = TBaseConfig::MakeConfigFileName("demo_alice");
        // The files disagree on shared keys (TimerSlice 5 here, 3 in the operator's), so a value
        // shows which file it came from.
        WriteText(global,
                  "[General]\nTimerSlice=5\nWaitForCnt=15\nIsUseLocalResource=1\nIsCefSingleProcess=0\n"
                  "IsJSRefreshCustomerInfo=0\n");
        WriteText(
            own,
            "[General]\nTimerSlice=3\nWaitForCnt=7\nIsImageCompress=0\niHttpMaxReadTime=12345\n"
            "IsUseLocalResource=0\nIsCefSingleProcess=1\n[Notify]\nIsCloseAllSound=1\nIsCloseAllPopup=0\n");
        general = AppConfig::GetGeneralConfig();
        ASSERT_TRUE(general->SetFileSuffix("demo_alice"));
        AppConfig::GetNotifyConfig()->SetFileSuffix("demo_alice");
        // 3 proves that the operator's file was loaded; a failure here skips the test body.
        ASSERT_EQ(general->TimerSlice, 3);
    }
    void TearDown() override {
        AppConfigTestAccess::Reset();
        // Later tests must not resolve paths into this folder, which QTemporaryDir removes with
        // the fixture.
        FileUtil::SetProgramDirOverride("");
    }
    std::string Value(const std::string& file, const char* key) const {
        return IniFile(file).ReadString(general->GetSectionName(), key, "<none>");
    }
    QTemporaryDir home;
    std::string global, own;
    // Borrowed from AppConfig, and fetched only after the reset in SetUp.
    GeneralConfig* general = nullptr;
};

TEST_F(OptimizeFormLayout, EachKeyGoesToTheFileItIsReadFrom) {
    TOptimizeForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.seFrequency->value(), 3);
    EXPECT_TRUE(form.rb1->isChecked());  // 7 is no choice: 5
    EXPECT_FALSE(form.CheckImageCompress->isChecked());
    EXPECT_TRUE(form.CheckSource->isChecked());  // read from the global file
    EXPECT_FALSE(form.CheckPopupSound->isChecked());
    const QStringList faults = LayoutCheck::Check(&form);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(&form, "optimize-open").isEmpty());
    // The live section keeps the operator's values while the window is open.
    EXPECT_EQ(general->TimerSlice, 3);
    // The box above is ticked from the global 1, while the live section still holds the operator's
    // 0.
    EXPECT_FALSE(general->IsUseLocalResource);

    form.seFrequency->setFocus();
    QTest::keyClick(form.seFrequency, Qt::Key_Up);
    // Clicked 8 pixels from the left, on the mark, since the middle of a wide button can lie
    // beyond its caption and not react.
    QTest::mouseClick(form.rb3, Qt::LeftButton, {}, QPoint(8, form.rb3->height() / 2));
    QTest::mouseClick(form.CheckSource, Qt::LeftButton, {}, QPoint(8, form.CheckSource->height() / 2));
    // The key press has moved the spin box from 3 to 4, but nothing reaches the live section
    // before the confirm.
    EXPECT_EQ(general->TimerSlice, 3);
    QTest::mouseClick(form.PopupBottomFrame1->ButtonConfirm, Qt::LeftButton);
    EXPECT_EQ(form.result(), TOptimizeForm::kResultOk);
    EXPECT_FALSE(form.isVisible());

    // Untouched settings are written too: iHttpTimerTimeOut is in neither file at the start and
    // ends as 30000.
    const struct {
        const std::string* file;
        const char* key;
        const char* value;
    } expected[] = {
        {&own, "TimerSlice", "4"},
        {&own, "WaitForCnt", "15"},
        {&own, "IsImageCompress", "0"},
        {&own, "iHttpMaxReadTime", "20000"},  // not one of the choices: normalised
        {&own, "iHttpTimerTimeOut", "30000"},
        {&own, "IsCefSingleProcess", "1"},  // the operator's own, untouched
        {&own, "IsUseLocalResource", "0"},  // a global key: not written here
        {&global, "TimerSlice", "5"},       // an operator key: not written here
        {&global, "WaitForCnt", "15"},
        {&global, "IsUseLocalResource", "0"},
        {&global, "IsCefSingleProcess", "0"},
        {&global, "IsJSRefreshCustomerInfo", "0"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Value(*e.file, e.key), e.value) << (e.file == &own ? "own " : "global ") << e.key;
    // The stored flags were 1 and 0 and the box opened unticked, so confirming it untouched turns
    // the 1 into 0.
    EXPECT_EQ(IniFile(own).ReadString("Notify", "IsCloseAllSound", ""), "0");
    EXPECT_EQ(IniFile(own).ReadString("Notify", "IsCloseAllPopup", ""), "0");
    EXPECT_EQ(general->TimerSlice, 4);
    EXPECT_EQ(general->WaitForCnt, 15);
    EXPECT_EQ(general->iHttpTimerTimeOut, 30000);
}

TEST_F(OptimizeFormLayout, CancelAndCloseWriteNothing) {
    // Whole files are compared as bytes, so even a rewrite with equal values but another layout
    // would fail.
    const QByteArray ownBefore = ReadAll(own), globalBefore = ReadAll(global);
    for (int way = 0; way < 2; ++way) {
        TOptimizeForm form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Leaves a pending change, so that there is something to discard.
        QTest::mouseClick(form.rb2, Qt::LeftButton, {}, QPoint(8, form.rb2->height() / 2));
        QAbstractButton* out = way == 0 ? static_cast<QAbstractButton*>(form.PopupBottomFrame1->ButtonCancel)
                                        : static_cast<QAbstractButton*>(form.PopupTitleFrame1->ButtonClose);
        QTest::mouseClick(out, Qt::LeftButton);
        EXPECT_EQ(form.result(), TOptimizeForm::kResultCancel);
        EXPECT_EQ(ReadAll(own), ownBefore);
        EXPECT_EQ(ReadAll(global), globalBefore);
        // Still the stored 7, not the choice of 5 the form shows for it nor the one just clicked.
        EXPECT_EQ(general->WaitForCnt, 7);
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
