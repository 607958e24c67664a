// The auto-response dialog from the signed-in main window: the title-bar menu opens it, the
// operator's edits are saved and uploaded to the stand-in, a welcome picture goes through the
// stand-in's file server into the welcome box, and company-managed settings stay untouched.

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include "Common/config/AppConfig.h"
#include "Common/config/TAutoAnswerConfig.h"
#include "Component/TCRichEdit.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "LogCapture.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "XvUpCommand/Knowledge/SendFileToFileServer.h"
#include "XvUpCommand/XvUpResponse.h"
#include "forms/AutoResponseFormTestAccess.h"
#include "forms/UnitAutoResponseForm.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

TEST(AutoResponseReplies, StoredRepliesFillTheBoxesInOrder) {
    const struct {
        const char* stored;
        bool split;
        const char *a, *b, *c;
    } cases[] = {
        {"one", true, "one", "", ""},
        {"one\r\ntwo", true, "one", "two", ""},
        {"one\r\ntwo\r\nthree", true, "one", "two", "three"},
        {"one\r\ntwo\r\nthree\r\nfour", true, "one", "two", "three\r\nfour"},
        {"", false, "x", "y", "z"},
    };
    for (const auto& c : cases) {
        std::string a = "x", b = "y", d = "z";
        EXPECT_EQ(SplitAutoReplies(c.stored, a, b, d), c.split) << c.stored;
        EXPECT_EQ(a, c.a) << c.stored;
        EXPECT_EQ(b, c.b) << c.stored;
        EXPECT_EQ(d, c.c) << c.stored;
    }
}

TAutoResponseForm* OpenFromMenu(TMainForm& form) {
    TMainTitlebarFrame* bar = form.TMainTitlebarFrame1;
    auto* menuButton = bar->findChild<QAbstractButton*>("btnMainMenu");
    if (!menuButton) return nullptr;
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QMenu* menu = bar->MainMenu();
    if (!Quillmead::Vostrel::Test::WaitUntil([&] { return menu->isVisible(); }, 2000)) return nullptr;
    QAction* item = bar->findChild<QAction*>("MenuItemAutoResponse");
    if (!item || !item->isVisible()) {
        menu->hide();
        return nullptr;
    }
    Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    Quillmead::Vostrel::Test::WaitUntil([] { return TAutoResponseForm::OpenDialog() != nullptr; }, 2000);
    TAutoResponseForm* dialog = TAutoResponseForm::OpenDialog();
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        ADD_FAILURE() << "the dialog never came on the screen";
    return dialog;
}

void ClickBox(QAbstractButton* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

void TypeInto(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Typed as key events carrying the characters (QTest's ASCII table has no Chinese keys).
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

QString WritePicture(const QString& folder, const char* name, qint64 padTo) {
    const QString path = folder + "/" + name;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path, "PNG");
    if (padTo > 0) {
        QFile f(path);
        f.open(QIODevice::ReadWrite);
        f.resize(padTo);
    }
    return path;
}

TEST_F(MainWindowTest, AutoResponseLayoutSavesUploadsAndTakesAPicture) {
    SignIn();
    TMainForm& form = Open();
    TAutoAnswerConfig* config = AppConfig::GetAutoAnswerConfig();
    config->IsCompanyManaged = false;
    config->SetAutoWelcome(false);
    config->SetWelcome("欢迎光临");
    config->SetAutoResponse(true);
    config->SetResponse("稍等\r\n马上来");
    config->SetResponseTimeout(30);
    config->SetResponseCount(2);
    std::vector<std::string> notices;
    MessageBoxAnswerer::Set([&](const std::string& text, int) {
        notices.push_back(text);
        return 1;
    });

    TAutoResponseForm* dialog = OpenFromMenu(form);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(form.isEnabled());
    EXPECT_FALSE(dialog->chkAutoWelcome->isChecked());
    EXPECT_FALSE(dialog->redtMemoWelcome->isEnabled());
    EXPECT_FALSE(dialog->btnInsertPicture->isEnabled());
    EXPECT_EQ(dialog->editResponse1->text(), "稍等");
    EXPECT_EQ(dialog->editResponse2->text(), "马上来");
    EXPECT_EQ(dialog->editResponse3->text(), "");
    EXPECT_EQ(dialog->AdvSpinEditResTimeout->value(), 30);
    EXPECT_FALSE(dialog->PanelTip->isVisible());
    EXPECT_EQ(dialog->lblEnLanguage->text().toStdString(), "次");  // after the count, in Chinese
    MainFormTestKit::CheckAndGrab(dialog, "auto-response-own");

    // Only the third box filled: one reply; auto-welcome off keeps the stored welcome.
    TypeInto(dialog->editResponse1, "");
    TypeInto(dialog->editResponse2, "");
    TypeInto(dialog->editResponse3, "请稍候");
    const size_t uploads = Requests(3060);
    QTest::mouseClick(dialog->PopupBottomFrame1->ButtonConfirm, Qt::LeftButton);
    EXPECT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([] { return TAutoResponseForm::OpenDialog() == nullptr; }, 2000));
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(config->GetResponse(), "请稍候");
    EXPECT_EQ(config->GetWelcome(), "欢迎光临");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Requests(3060) > uploads; }, 5000));
    std::string res, wel, isRes;
    for (const auto& r : service->RecordedRequests())
        if (r.Param("cmd") == "3060") {
            res = r.Param("res");
            wel = r.Param("wel");
            isRes = r.Param("isRes");
        }
    EXPECT_EQ(res, "请稍候");
    EXPECT_EQ(wel, "欢迎光临");
    EXPECT_EQ(isRes, "1");

    // Pictures: 4194305 bytes are refused, 4194304 are uploaded and land in the welcome box.
    dialog = OpenFromMenu(form);
    ASSERT_NE(dialog, nullptr);
    ClickBox(dialog->chkAutoWelcome);
    ASSERT_TRUE(dialog->btnInsertPicture->isEnabled());
    const QString folder = QString::fromStdString(FileUtil::GetProgramDir());
    const QString tooBig = WritePicture(folder, "big.png", TAutoResponseForm::kMaxPictureBytes + 1);
    const QString justFits = WritePicture(folder, "fits.png", TAutoResponseForm::kMaxPictureBytes);
    QString chosen = tooBig;
    AutoResponseFormTestAccess::SetPictureChooser([&] { return chosen; });
    QTest::mouseClick(dialog->btnInsertPicture, Qt::LeftButton);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("4M"), std::string::npos) << notices[0];
    EXPECT_TRUE(dialog->btnInsertPicture->isEnabled());
    chosen = justFits;
    const size_t files = service->RecordedRequests().size();
    QTest::mouseClick(dialog->btnInsertPicture, Qt::LeftButton);
    EXPECT_FALSE(dialog->btnInsertPicture->isEnabled());
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return dialog->btnInsertPicture->isEnabled(); }, 15000));
    EXPECT_GT(service->RecordedRequests().size(), files);
    EXPECT_EQ(notices.size(), 1u) << notices.back();
    EXPECT_TRUE(dialog->redtMemoWelcome->toHtml().contains("<img"))
        << dialog->redtMemoWelcome->toHtml().toStdString();
    MainFormTestKit::CheckAndGrab(dialog, "auto-response-picture");
    QTest::mouseClick(dialog->PopupTitleFrame1->ButtonClose, Qt::LeftButton);
    EXPECT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([] { return TAutoResponseForm::OpenDialog() == nullptr; }, 2000));
    AutoResponseFormTestAccess::SetPictureChooser({});

    // Company-managed: shown disabled with the tip; Save changes nothing and keeps it open.
    config->IsCompanyManaged = true;
    config->SetResponse("公司回复");
    dialog = OpenFromMenu(form);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->PanelTip->isVisible());
    EXPECT_EQ(dialog->height(), std::min(590, dialog->screen()->availableGeometry().height()))
        << "its own height where the work area has it";
    EXPECT_FALSE(dialog->editResponse1->isEnabled());
    EXPECT_FALSE(dialog->chkAutoRes->isEnabled());
    MainFormTestKit::CheckAndGrab(dialog, "auto-response-company");
    const size_t before = Requests(3060);
    QTest::mouseClick(dialog->PopupBottomFrame1->ButtonConfirm, Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    QTest::qWait(200);  // nothing may reach the stand-in: no sign to wait for
    EXPECT_EQ(Requests(3060), before);
    EXPECT_EQ(config->GetResponse(), "公司回复");
    QTest::mouseClick(dialog->PopupBottomFrame1->ButtonCancel, Qt::LeftButton);
    config->IsCompanyManaged = false;
    MessageBoxAnswerer::Set({});
}

// An upload outcome with no dialog open is dropped with a log line, never delivered anywhere.
TEST_F(MainWindowTest, AutoResponseOutcomeWithoutTheDialogIsDropped) {
    SignIn();
    Open();
    TAutoResponseForm::InstallUploadHook(AgentFacesOf(agent));
    ASSERT_TRUE(static_cast<bool>(agent->OnWelcomePictureDone));
    LogCapture log;
    auto response = std::make_unique<XvUpResponse>();
    response->success = 1;
    response->command =
        std::make_unique<SendFileToFileServer>("/nonexistent.png", "c", 0, "", "", "", "", "");
    agent->OnWelcomePictureDone(std::move(response));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return log.AnyLineContains("upload result is dropped"); }, 2000));
}

}  // namespace
}  // namespace Quillmead::Vostrel
