// The login window driven as an operator drives it: keys into the focused input, clicks on the
// control under the pointer, and what the window then shows and the stand-in receives.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "Controls/UnitEnhancedSpeedButton.h"
#include "ForwardingProxy.h"
#include "LoginTestKit.h"
#include "SliceWait.h"
#include "forms/LoginRules.h"
#include "forms/LoginWidgets.h"
#include "forms/UnitFormUserInfo.h"
#include "forms/UnitLoginSettingFrame.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel::LoginTestKit {
namespace {

using testservice::FaultKind;
using testservice::FaultRule;

// The texts of the labels an operator sees on the page.
QStringList VisibleTexts(QWidget* page) {
    // Visibility is judged relative to the page, so a label counts if it would show with the page,
    // even while the page itself is not on screen.
    QStringList texts;
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->isVisibleTo(page) && !label->text().isEmpty()) texts << label->text();
    return texts;
}

// The password is wrong on purpose: each login ends with a refusal and leaves the window open for
// the next input.
TEST_F(LoginWindowTest, EnterInAnyInputOnlyLogsInAndTitleButtonsTakeNoFocus) {
    TLoginForm& w = Open();
    TLoginMainFrame* f = w.LoginMainFrame;
    Type("demo", "alice", "wrong");
    // The status query answers slowly, so that keys arrive while the login runs.
    service->AddFault(FaultRule::Command(301, FaultKind::DelayOnly).WithDelay(600));
    QWidget* inputs[] = {f->comboCompany->Edit, f->comboOperator->Edit, f->edtPassWord};
    // Counts the status queries expected so far. Each input is given Enter twice but may add one
    // query, so the total goes 1, 2, 3.
    int sent = 0;
    for (QWidget* input : inputs) {
        Click(input);
        KeyToFocus(Qt::Key_Return);
        EXPECT_TRUE(w.IsBusy()) << input->metaObject()->className();
        // Enter again into whatever holds the focus now.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Return);
        // A title-bar button that held the focus or acted as default would react to the second
        // Enter by minimising, closing or turning to the proxy page.
        EXPECT_FALSE(w.isMinimized());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.pages->currentWidget(), f);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(LoginRequests(true), ++sent);
        EXPECT_TRUE(w.WarningVisible());
        EXPECT_FALSE(w.isMinimized());
    }
    // The delay is removed once the busy states have been tested.
    service->ClearFaults();

    // Tab walks the inputs and the login button, never a title-bar button.
    Click(f->comboCompany->Edit);
    // Twelve steps are more than the controls named on this page need, so the focus comes round
    // again and a title button in the chain would be met.
    for (int i = 0; i < 12; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // The casts give the three buttons one common type, which a list written directly in the
        // loop needs.
        for (QWidget* title : {static_cast<QWidget*>(f->btnSetting), static_cast<QWidget*>(f->btnMinimize),
                               static_cast<QWidget*>(f->btnClose)})
            EXPECT_NE(focus, title) << i;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
}

TEST_F(LoginWindowTest, EscapeDuringALoginEndsTheWindowWhenTheAnswerComes) {
    // The delay leaves time to press Escape while the login is still waiting for its answer.
    service->AddFault(FaultRule::Command(301, FaultKind::DelayOnly).WithDelay(600));
    TLoginForm& w = Open();
    Type("demo", "alice", "alice-pass");
    KeyToFocus(Qt::Key_Return);
    ASSERT_TRUE(w.IsBusy());
    // Keys go to the focused widget, or to the window itself if the running login has left nothing
    // with the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());  // hidden at once
    // The window is already hidden, so its visibility says nothing about the request; the busy
    // state ends when the answer has come.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !w.IsBusy(); }, 20000));
    // Lets anything queued by the answer run first, so that the checks below would notice a
    // chooser or a second request coming late.
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.StatusChooserShown());  // the answer is not acted on
    EXPECT_EQ(LoginRequests(false), 0);
    // The agent's company is filled by a completed login, so it must still be empty after this
    // one.
    EXPECT_TRUE(agent->CompanyID.empty());
}

TEST_F(LoginWindowTest, RememberedPasswordOfAnyAccountOfTheCompanyIsUsed) {
    LoginConfig* login = AppConfig::GetLoginConfig();
    // The three entries cover the cases: carol has a blank in place of a password, while bob and
    // alice each have one made for their own company and name. The last used account, bob, is
    // deliberately not the first.
    login->Corps = {{"demo",
                     {{"carol", " "},
                      {"bob", MakeStoredPassword("bob-pass", "demo", "bob")},
                      {"alice", MakeStoredPassword("alice-pass", "demo", "alice")}}}};
    login->LoginCorp = "demo";
    login->LoginID = "bob";
    login->IsSavePassword = true;
    // Saving and loading again gives the window the accounts as they come back from storage, not
    // as they were put together here.
    login->SaveConfig();
    login->LoadConfig();

    TLoginForm& w = Open();
    TLoginMainFrame* f = w.LoginMainFrame;
    EXPECT_EQ(f->comboOperator->GetText(), "bob");
    EXPECT_EQ(f->edtPassWord->text(), TLoginMainFrame::kPasswordMask);
    EXPECT_TRUE(f->checkRememberPass->isChecked());

    // Picking another account from the list shows its own state.
    ClickRow(OpenList(f->comboOperator), 0, false);
    // Row 0 is carol, whose blank entry counts as no remembered password, so the mask of bob has
    // to go.
    EXPECT_EQ(f->comboOperator->GetText(), "carol");
    EXPECT_NE(f->edtPassWord->text(), TLoginMainFrame::kPasswordMask);
    ClickRow(OpenList(f->comboOperator), 1, false);
    EXPECT_EQ(f->comboOperator->GetText(), "bob");
    EXPECT_EQ(f->edtPassWord->text(), TLoginMainFrame::kPasswordMask);
    // Typing another account's name: its own state, never the mask of the one before.
    Retype(f->comboOperator->Edit, "ali");
    // The text ali matches no saved account, so there is no password to stand behind a mask.
    EXPECT_NE(f->edtPassWord->text(), TLoginMainFrame::kPasswordMask);
    // The two missing letters complete alice, and her own password brings the mask back without a
    // choice from the list.
    QTest::keyClicks(QApplication::focusWidget(), "ce");
    EXPECT_EQ(f->edtPassWord->text(), TLoginMainFrame::kPasswordMask);
    Retype(f->comboOperator->Edit, "bob");
    EXPECT_EQ(f->edtPassWord->text(), TLoginMainFrame::kPasswordMask);

    // Enter signs in with the remembered password: the service accepts the status query.
    Click(f->edtPassWord);
    KeyToFocus(Qt::Key_Return);
    ASSERT_TRUE(Settle());
    // The chooser appears only if the service accepted the query, so this shows that the hash sent
    // belongs to bob and not to an account shown earlier.
    EXPECT_TRUE(w.StatusChooserShown()) << w.WarningText();
}

TEST_F(LoginWindowTest, FirstLoginChoosesTheDefaultStatusWithTheMouse) {
    TLoginForm& w = Open();
    TLoginMainFrame* f = w.LoginMainFrame;
    Type("demo", "alice", "alice-pass");
    KeyToFocus(Qt::Key_Return);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(w.StatusChooserShown()) << w.WarningText();
    TEnhancedSpeedButton* status = f->statusButton;
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return status->isVisible(); }, 5000));
    EXPECT_GE(status->height(), 24);
    EXPECT_GE(status->width(), 200);
    // The button's place is converted to the coordinates of the page, so the check holds however
    // deeply the button is nested.
    const QRect inPage(status->mapTo(f->pnlSelectStatus, QPoint()), status->size());
    EXPECT_TRUE(f->pnlSelectStatus->rect().contains(inPage));

    // alice (chat, administrator): 接待在线, 忙碌, 离开, 隐身; pick 忙碌 (status 2).
    Click(status);
    TZCustomListBox* list = status->DropDownList;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return list->isVisible(); }, 5000));
    ASSERT_EQ(list->GetCount(), 4);
    // The list has no widget per entry, so the click goes to the centre of the region kept for the
    // second entry, index 1.
    const QPoint busyRow = list->ItemRegions.at(1).boundingRect().center().toPoint();
    QTest::mouseMove(list, busyRow);
    QTest::mouseClick(list, Qt::LeftButton, {}, busyRow);
    EXPECT_EQ(status->text(), "忙碌");
    // Confirming starts the real login, which has to carry the status just picked.
    Click(f->BtnSelStatusConfirm);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !w.isVisible(); }, 20000))
        << w.WarningText();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    bool busyLogin = false;
    // Status queries use command 301 as well and are told apart by getStatus being 1, so they are
    // skipped, and a real login with status 2 is looked for.
    for (const auto& r : service->RecordedRequests())
        busyLogin = busyLogin || (r.cmd == 301 && r.Param("getStatus") != "1" && r.Param("status") == "2");
    EXPECT_TRUE(busyLogin);
}

// The demand is met in a first window; then a second one, with settings read from disk, must show
// the code row before any login.
TEST_F(LoginWindowTest, ACodeDemandIsRememberedAcrossARestart) {
    TLoginForm& w = Open();
    TLoginMainFrame* f = w.LoginMainFrame;
    EXPECT_FALSE(f->VerificationCodeShown());
    // Taken before the demand, as the base for the growth checked below.
    const int heightWithoutCode = w.height();
    Type("demo", "carol", "carol-pass");
    KeyToFocus(Qt::Key_Return);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(w.StatusChooserShown()) << w.WarningText();
    Click(f->BtnSelStatusConfirm);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return f->VerificationCodeShown(); }, 10000))
        << w.WarningText();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return !f->imgVerificationCode->pixmap().isNull(); }, 10000));
    // The operator can type the code at once, without clicking into the input first.
    EXPECT_EQ(QApplication::focusWidget(), f->editVerificationCode);
    // The window grows by the row (the caution panel shows the refusal below it).
    Click(w.btnCaution);
    // The caution panel has been closed by the click above, so the difference is the code row
    // alone: a window 400 high would now have 442.
    EXPECT_EQ(w.height(), heightWithoutCode + 42);
    EXPECT_TRUE(f->editVerificationCode->isVisible());

    // The program ends here and starts again: the settings come from the files.
    form.reset();
    // Loading from the file discards what the first window left in memory, so the row can come
    // back only through what was saved.
    AppConfig::GetGeneralConfig()->LoadConfig();
    // Taken before the second window opens, so that requests sent by the first one do not count in
    // the wait below.
    const size_t before = service->RecordedRequests().size();
    TLoginForm& again = Open();
    EXPECT_TRUE(again.LoginMainFrame->VerificationCodeShown());
    // The request must go out without a login attempt, since nothing is typed or clicked in the
    // second window.
    EXPECT_TRUE(service->WaitForRequest([](const auto& r) { return r.cmd == 3100; }, std::chrono::seconds(10),
                                        before));
}

TEST_F(LoginWindowTest, RemovalPagesExplainTheChosenRemoval) {
    LoginConfig* login = AppConfig::GetLoginConfig();
    // Company A has two accounts, so one can be removed at the end and the other must remain
    // selected.
    login->Corps = {{"A", {{"x", ""}, {"y", ""}}}, {"B", {{"z", ""}}}};
    login->LoginCorp = "A";
    login->LoginID = "x";
    login->SaveConfig();
    TLoginForm& w = Open();
    TLoginMainFrame* f = w.LoginMainFrame;

    // The saved companies' list: as wide as its box, and the delete icon of the selected (orange)
    // row stands out from the row.
    TComboboxCells* companies = OpenList(f->comboCompany);
    EXPECT_EQ(companies->width(), f->comboCompany->width());
    // A is row 0 and was the last company used, so the list opens with it selected.
    EXPECT_EQ(companies->SelectedIndex(), 0);
    // The pointer is moved to the other row, so that row 0 is drawn as selected and not as
    // hovered.
    QTest::mouseMove(companies->viewport(), RowPoint(companies, 1, false));
    const QImage rows = companies->viewport()->grab().toImage();
    // Widget positions are in logical units and the picture in device pixels; at scale 1.5 a width
    // of 15 covers about 23 pixels, so place and size are multiplied.
    const qreal r = rows.devicePixelRatio();
    // A square of 15 around the centre of the icon, 7 to each side and the centre itself.
    const QRect icon = QRect(RowPoint(companies, 0, true) - QPoint(7, 7), QSize(15, 15));
    const QImage iconPixels = rows.copy(QRect(icon.topLeft() * r, icon.size() * r));
    // Measured inside the cut-out: if the icon had nearly the colour of the row, the contrast
    // would be close to 1.
    EXPECT_GE(Contrast(iconPixels), 1.8);
    ClickRow(companies, 0, true);
    ASSERT_EQ(f->pnlOpAccountInfo->currentWidget(), f->pnlCorpId);
    const QString listOnly = "此操作会从客服账号列表中删除登录过该公司ID的所有客服账号";
    const QString allFiles =
        "此操作会删除该公司ID的所有记录文件（包括登录过该公司ID的所有客服账号记录文件），请谨慎操作。";
    // The milder removal is the one chosen at first; deleting files takes a deliberate click.
    EXPECT_TRUE(f->rbCorpIdDel->isChecked());
    EXPECT_TRUE(VisibleTexts(f->pnlCorpId).contains(listOnly))
        << VisibleTexts(f->pnlCorpId).join("|").toStdString();
    EXPECT_FALSE(VisibleTexts(f->pnlCorpId).contains(allFiles));
    // The explanation must change with the choice, so exactly one of the two texts shows at a
    // time, and switching back restores the first.
    Click(f->rbCorpIdDelAll);
    EXPECT_TRUE(VisibleTexts(f->pnlCorpId).contains(allFiles));
    EXPECT_FALSE(VisibleTexts(f->pnlCorpId).contains(listOnly));
    Click(f->rbCorpIdDel);
    EXPECT_TRUE(VisibleTexts(f->pnlCorpId).contains(listOnly));
    Click(f->ButtonCancel);
    EXPECT_EQ(f->pnlOpAccountInfo->currentWidget(), f->panelLoginInput);

    // Row 1 is y, while the window stays on x.
    ClickRow(OpenList(f->comboOperator), 1, true);
    ASSERT_EQ(f->pnlOpAccountInfo->currentWidget(), f->pnlOpAccount);
    const QString accountFiles = "此操作会删除该账号的所有记录文件，请谨慎操作。";
    EXPECT_FALSE(VisibleTexts(f->pnlOpAccount).contains(accountFiles));
    Click(f->rbOpAccountDelAllTips);
    EXPECT_TRUE(VisibleTexts(f->pnlOpAccount).contains(accountFiles));
    // Goes back to the removal from the list before confirming, so that the last step tests that
    // removal and not the one of the files.
    Click(f->rbOpAccountDelTips);
    Click(f->OpButtonConfirm);
    EXPECT_EQ(f->pnlOpAccountInfo->currentWidget(), f->panelLoginInput);
    // With y gone, one entry is left, and the current account x is not touched by the removal of
    // another.
    EXPECT_EQ(f->comboOperator->Items->Count(), 1);
    EXPECT_EQ(f->comboOperator->GetText(), "x");
}

// The page is built by the event loop, not by a click, and once shown it must treat Enter and Tab
// as the login page does.
TEST_F(LoginWindowTest, ProxyPageIsReadySoonAfterTheFirstPaintAndKeepsTheWindowsKeys) {
    TLoginForm& w = Open();
    TLoginSettingFrame* p = w.LoginSettingFrame;
    // Built from the event loop once the window is painted, without the operator opening it.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return p->IsBuilt(); }, 5000));
    // Being built must not bring the page to the front.
    EXPECT_EQ(w.pages->currentWidget(), w.LoginMainFrame);
    Click(w.LoginMainFrame->btnSetting);
    ASSERT_EQ(w.pages->currentWidget(), p);
    ChooseType(p, 1);
    // Enter in an input presses no button: the page stays, nothing is stored.
    const int typeBefore = AppConfig::GetProxyConfig()->Type;
    Click(p->edtPort);
    KeyToFocus(Qt::Key_Return);
    // Had Enter pressed the confirm button, the window would be back on the login page and the
    // stored type could have changed.
    EXPECT_EQ(w.pages->currentWidget(), p);
    EXPECT_EQ(AppConfig::GetProxyConfig()->Type, typeBefore);
    // Tab never lands on the page's title-bar buttons.
    for (int i = 0; i < 12; ++i) {
        // The focus is read again in every round, because each Tab moves it.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_NE(focus, p->btnMinimize) << i;
        EXPECT_NE(focus, p->btnClose) << i;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // Its buttons are wired to the window: the close button leaves the page.
    Click(p->btnClose);
    // Leaving by this button proves that signals of a page built late are connected to the window.
    EXPECT_EQ(w.pages->currentWidget(), w.LoginMainFrame);
}

TEST_F(LoginWindowTest, ProxyNoticesLeaveWithTheirCause) {
    testservice::ForwardingProxy proxy;
    ASSERT_TRUE(proxy.Start());
    TLoginForm& w = Open();
    TLoginSettingFrame* p = w.LoginSettingFrame;
    Click(w.LoginMainFrame->btnSetting);
    ASSERT_EQ(w.pages->currentWidget(), p);
    // The buttons have their designed sizes.
    EXPECT_EQ(p->btnConfirm->size(), QSize(90, 32));
    EXPECT_EQ(p->btnCancel->size(), QSize(90, 32));
    ChooseType(p, 1);
    // The test button belongs to the entry with address and port, so its size is read once that
    // entry is chosen.
    EXPECT_EQ(p->btnTest->size(), QSize(90, 28));
    ChooseType(p, 0);
    // The page and the window around it are #FAFAFA, not white.
    const QImage page = w.grab().toImage();
    // The grab is in device pixels, so the logical points below are multiplied by this ratio
    // before they are read.
    const qreal r = page.devicePixelRatio();
    // Two points lie towards the sides of the page and the last one 3 above the lower edge of the
    // window, so the surroundings are sampled too.
    for (QPoint blank : {QPoint(5, 200), QPoint(430, 300), QPoint(5, w.height() - 3)})
        EXPECT_EQ(page.pixelColor(blank * r), QColor(0xFA, 0xFA, 0xFA)) << blank.x() << "," << blank.y();
    ChooseType(p, 1);
    TypeInto(p->octets[0], "127.0.0.1");
    EXPECT_EQ(p->GetIPText(), "127.0.0.1");
    Retype(p->edtPort, QString::number(proxy.Port()));
    // Starts a test and returns whether it came to an end with a notice in time, so callers can
    // assert on it and then read the text.
    const auto testAndWait = [&] {
        Click(p->btnTest);
        return Quillmead::Vostrel::Test::WaitUntil(
            [&] { return p->btnTest->isEnabled() && w.WarningVisible(); }, 10000);
    };
    ASSERT_TRUE(testAndWait());
    EXPECT_EQ(w.WarningText(), "代理服务器工作正常");

    // An incomplete address: the hint shows and the old notice goes; the rows stay where they were.
    const QPoint portAt = p->edtPort->mapTo(p, QPoint());
    Retype(p->octets[3], "");
    // An incomplete address stops the test in the window, so there is no result to wait for and
    // the checks can follow at once.
    Click(p->btnTest);
    EXPECT_FALSE(p->LabelIp->isHidden());
    EXPECT_FALSE(w.WarningVisible());
    EXPECT_EQ(p->edtPort->mapTo(p, QPoint()), portAt);

    TypeInto(p->octets[3], "1");
    // A fresh notice is needed here, or its disappearance on cancelling would prove nothing.
    ASSERT_TRUE(testAndWait());
    Click(p->btnCancel);
    EXPECT_EQ(w.pages->currentWidget(), w.LoginMainFrame);
    EXPECT_FALSE(w.WarningVisible());
    EXPECT_EQ(AppConfig::GetProxyConfig()->Type, 0);  // cancel stores nothing

    // A failing test names the failure; saving takes the notice away with the page.
    Click(w.LoginMainFrame->btnSetting);
    // Cancelling stored nothing, so the type and the address are entered again.
    ChooseType(p, 1);
    TypeInto(p->octets[0], "127.0.0.1");
    // The proxy started above listens elsewhere, so the connection through port 1 fails.
    Retype(p->edtPort, "1");
    ASSERT_TRUE(testAndWait());
    EXPECT_EQ(w.WarningText(), "无法通过代理服务器连接到Vostrel服务器");
    // A failed test does not prevent saving; the values are stored as entered.
    Click(p->btnConfirm);
    EXPECT_EQ(w.pages->currentWidget(), w.LoginMainFrame);
    EXPECT_FALSE(w.WarningVisible());
    // The list's entry 1 is stored as type 2, as in StoreToConfig.
    EXPECT_EQ(AppConfig::GetProxyConfig()->Type, 2);
    EXPECT_EQ(AppConfig::GetProxyConfig()->Port, 1);
    proxy.Stop();
}

}  // namespace
}  // namespace Quillmead::Vostrel::LoginTestKit

namespace Quillmead::Vostrel::LoginTestKit {
namespace {

// Takes the largest difference of the three channels, not their sum: (250, 250, 250) against (244,
// 251, 250) gives 6. Alpha is ignored.
int ColourDistance(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Compares the header with and without its buttons at the same points, so it needs no fixed
// colours for the gradient.
TEST_F(LoginWindowTest, HeaderGradientRunsBehindTheTitleButtonsAndTheirHintsAreReadable) {
    TLoginForm& w = Open();
    TLoginMainFrame* f = w.LoginMainFrame;
    QWidget* header = f->header;
    const QImage withButtons = header->grab().toImage();
    // Direct children are enough, since hiding a widget hides what is inside it.
    QList<QWidget*> children = header->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) child->setVisible(false);
    const QImage bare = header->grab().toImage();
    for (QWidget* child : children) child->setVisible(true);
    const qreal r = withButtons.devicePixelRatio();
    for (QPushButton* b : {f->btnSetting, f->btnMinimize, f->btnClose}) {
        // A corner of the button, where no picture is drawn: the header's own colour shows.
        const QPoint corner = (b->geometry().topLeft() + QPoint(2, 2)) * r;
        // A button with a ground of its own would differ clearly from the bare header; 6 leaves
        // room for small differences in drawing.
        EXPECT_LE(ColourDistance(withButtons.pixel(corner), bare.pixel(corner)), 6)
            << b->toolTip().toStdString();
    }

    // The hint of a title button: dark text on a light ground.
    const QPoint centre = f->btnClose->rect().center();
    // Two moves inside the button make sure that a real movement of the pointer arrives there,
    // which is what starts the hint.
    QTest::mouseMove(f->btnClose, centre - QPoint(3, 3));
    QTest::mouseMove(f->btnClose, centre);
    QWidget* tip = nullptr;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            // The hint is a top-level window of a class private to Qt, so it can be found by its
            // class name but not by a cast.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->inherits("QTipLabel") && top->isVisible()) tip = top;
            return tip != nullptr;
        },
        5000));
    // Contrast alone would also accept light text on a dark ground; the next check, on a pixel
    // near the corner, settles which of the two is light.
    EXPECT_GE(Contrast(tip->grab().toImage()), 4.5);
    EXPECT_GT(Luminance(tip->grab().toImage().pixel(1, 1)), 0.5);  // the ground is the light part
}

TEST_F(LoginWindowTest, EyeButtonIsAPictureInsideThePasswordBox) {
    TLoginForm& w = Open();
    TLoginMainFrame* f = w.LoginMainFrame;
    Type("demo", "alice", "secret");
    ASSERT_TRUE(f->btnWatchPass->isVisible());
    EXPECT_TRUE(f->btnWatchPass->text().isEmpty());
    EXPECT_FALSE(f->btnWatchPass->icon().isNull());
    // Converted to the coordinates of the password box, so that contains tests the whole button
    // and not just its corner.
    const QRect eye(f->btnWatchPass->mapTo(f->panelPassword, QPoint()), f->btnWatchPass->size());
    EXPECT_TRUE(f->panelPassword->rect().contains(eye));
    EXPECT_EQ(f->panelPassword->width(), f->comboCompany->width());
    // Leaves at most 50 for the eye and the margins; a box 250 wide must keep 200 for the text.
    EXPECT_GE(f->edtPassWord->width(), f->panelPassword->width() - 50);
    // Kept for comparison, as the picture has to change together with the echo mode.
    const QImage masked = f->btnWatchPass->grab().toImage();
    Click(f->btnWatchPass);
    EXPECT_EQ(f->edtPassWord->echoMode(), QLineEdit::Normal);
    EXPECT_NE(f->btnWatchPass->grab().toImage(), masked);
    Click(f->btnWatchPass);
    EXPECT_EQ(f->edtPassWord->echoMode(), QLineEdit::Password);
    EXPECT_EQ(QApplication::focusWidget(), f->edtPassWord);  // the eye takes no focus
}

TEST_F(LoginWindowTest, LoadingPictureTurnsLeftOfTheCentredCaption) {
    // Holds back the answer so that the picture can be measured and seen to move while the login
    // is running.
    service->AddFault(FaultRule::Command(301, FaultKind::DelayOnly).WithDelay(800));
    TLoginForm& w = Open();
    TLoginMainFrame* f = w.LoginMainFrame;
    Type("demo", "alice", "wrong");
    KeyToFocus(Qt::Key_Return);
    ASSERT_TRUE(w.IsBusy());
    QLabel* picture = f->imageLoading;
    ASSERT_TRUE(picture->isVisible());
    EXPECT_TRUE(picture->text().isEmpty());
    // The caption has no widget of its own, so its left edge is worked out: a button 280 wide with
    // a caption of 40 has it at 120.
    const int captionWidth = QFontMetrics(f->btnLogin->font()).horizontalAdvance(f->btnLogin->text());
    const int captionLeft = (f->btnLogin->width() - captionWidth) / 2;
    // QRect::right() is one less than left plus width, hence the added 1. With the caption at 120,
    // the picture should end at 112, give or take 1.
    EXPECT_NEAR(picture->geometry().right() + 1, captionLeft - 8, 1);
    EXPECT_NEAR(picture->geometry().center().y(), f->btnLogin->rect().center().y(), 1);
    const QImage first = picture->grab().toImage();
    // One differing grab is enough to show that the picture is animated, whatever its speed.
    EXPECT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return picture->grab().toImage() != first; }, 5000));
    ASSERT_TRUE(Settle());
    // The refusal ends the busy state, and the picture has to go with it.
    EXPECT_FALSE(picture->isVisible());
}

TEST_F(LoginWindowTest, WebLoginQuestionComesAfterTheWindowIsPainted) {
    struct PaintCounter : QObject {
        int paints = 0;
        // Returning false lets every event go on to its receiver, so counting does not change how
        // the window behaves.
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint && o->inherits("TLoginForm")) ++paints;
            return false;
        }
    } counter;
    // The filter sits on the application, because the window does not exist until Open and its
    // first paint must not be missed.
    qApp->installEventFilter(&counter);
    // The value -1 means that the question has not come yet, which keeps it apart from a question
    // asked after 0 paints.
    int paintsAtQuestion = -1;
    MessageBoxAnswerer::Set([&](const std::string&, int) {
        paintsAtQuestion = counter.paints;
        // Answer 1 accepts the web login, so its timer must be running afterwards; answer 2 would
        // decline it.
        return 1;
    });
    TLoginForm& w = Open("vostrel:/companyID=demo/operatorID=bob");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return paintsAtQuestion >= 0; }, 5000));
    EXPECT_GT(paintsAtQuestion, 0);
    EXPECT_TRUE(w.WebLoginTimer.isActive());
    // The answerer refers to locals of this test and the filter is one of them, so both are
    // removed before the function ends.
    MessageBoxAnswerer::Set(nullptr);
    qApp->removeEventFilter(&counter);
}

// Runs the prompt twice, once confirmed and once closed, to show that typed values reach the
// caller in the first case alone.
TEST(ProxyAccountPrompt, FixedBorderCloseButtonOnlyAndTypedValues) {
    TestApp();
    LoginTestKit::ApplyProgramStyle(true);
    struct Run {
        const char* name;
        bool confirm;
    };
    for (const Run& run : {Run{"confirmed", true}, Run{"closed", false}}) {
        // The old values let a cancelled prompt be recognised: they must come back unchanged
        // although new text was typed.
        std::string user = "old-user", password = "old-pass";
        bool checked = false;
        // AskProxyAccount does not return while the prompt is open, so the typing is queued
        // beforehand and runs inside the prompt's event loop.
        QTimer::singleShot(0, [&] {
            auto* prompt = qobject_cast<TFormUserInfo*>(QApplication::activeModalWidget());
            ASSERT_NE(prompt, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(prompt));
            checked = true;
            const Qt::WindowFlags flags = prompt->windowFlags();
            EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
            EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
            // Equal minimum and maximum sizes leave the window nothing to be resized to.
            EXPECT_EQ(prompt->minimumSize(), prompt->maximumSize());
            Retype(prompt->LabeledEditName, "proxy-user");
            Retype(prompt->LabeledEdit1, "proxy-pass");
            // Both runs type the same values, so the way of leaving the prompt is the one
            // difference between them.
            if (run.confirm)
                Click(prompt->Button1);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        const bool ok = AskProxyAccount(user, password);
        // The assertions in the callback end just the callback, so this shows that the prompt was
        // found and became active.
        EXPECT_TRUE(checked);
        EXPECT_EQ(ok, run.confirm) << run.name;
        EXPECT_EQ(user, run.confirm ? "proxy-user" : "old-user") << run.name;
        EXPECT_EQ(password, run.confirm ? "proxy-pass" : "old-pass") << run.name;
    }
    LoginTestKit::ApplyProgramStyle(false);
}

}  // namespace
}  // namespace Quillmead::Vostrel::LoginTestKit
