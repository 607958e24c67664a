// Dialogs of the main window as the program draws them, with its composition step (its style and
// scroll bars) installed, signed in at the stand-in: the auto-response dialog's switched-off boxes
// are all of one grey, the welcome box's scroll bar included.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <set>

#include "Common/config/AppConfig.h"
#include "Common/config/TAutoAnswerConfig.h"
#include "Component/TCRichEdit.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "ProgramTestApp.h"
#include "SliceWait.h"
#include "app/ProgramHooks.h"
#include "app/ShutdownGuard.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "forms/UnitAutoResponseForm.h"

namespace Quillmead::Vostrel {
namespace {

using Quillmead::Vostrel::Test::WaitUntil;

class DialogLooksInProgram : public MainFormTestKit::MainWindowTest {
protected:
    void SetUp() override {
        ProgramTestApp();  // the program's application, whichever test makes it
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // The program's composition step on the signed-in agent; the guard only gathers its
        // stop steps (the agent stays the fixture's).
        guard = std::make_unique<ShutdownGuard>(nullptr);
        g_BusinessAgent = agent;
        InstallProgramHooks(*agent, *guard);
        SignIn();
    }
    void TearDown() override {
        window.reset();
        if (guard) guard->Stop();
        RemoveProgramHooks();
        guard.reset();
        g_BusinessAgent = agent;
        MainWindowTest::TearDown();
    }

    // Picks the title-bar menu's item and waits for the dialog it opens.
    TAutoResponseForm* OpenAutoResponse(TMainForm& form) {
        TMainTitlebarFrame* bar = form.TMainTitlebarFrame1;
        auto* menuButton = bar->findChild<QAbstractButton*>("btnMainMenu");
        QAction* item = bar->findChild<QAction*>("MenuItemAutoResponse");
        if (!menuButton || !item) return nullptr;
        QTest::mouseClick(menuButton, Qt::LeftButton);
        QMenu* menu = bar->MainMenu();
        if (!WaitUntil([&] { return menu->isVisible(); }, 2000)) return nullptr;
        Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        WaitUntil([] { return TAutoResponseForm::OpenDialog() != nullptr; }, 2000);
        TAutoResponseForm* dialog = TAutoResponseForm::OpenDialog();
        if (dialog && !QTest::qWaitForWindowExposed(dialog)) ADD_FAILURE() << "the dialog never showed";
        return dialog;
    }

    std::unique_ptr<ShutdownGuard> guard;
};

// The colours of a box's last row inside its frame, as drawn (no text reaches down there).
std::set<QRgb> InsideColours(QWidget* box) {
    const QImage image = box->grab().toImage();
    const int edge = qRound(2 * image.devicePixelRatio());
    std::set<QRgb> colours;
    for (int x = edge; x < image.width() - edge; ++x)
        colours.insert(image.pixel(x, image.height() - edge - 1));
    return colours;
}

TEST_F(DialogLooksInProgram, TheAutoResponseDialogsSwitchedOffBoxesShareOneGreyLayout) {
    TMainForm& form = Open();
    TAutoAnswerConfig* config = AppConfig::GetAutoAnswerConfig();
    config->SetAutoWelcome(false);
    config->SetWelcome("欢迎光临");
    config->SetAutoResponse(false);
    TAutoResponseForm* dialog = OpenAutoResponse(form);
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(dialog->redtMemoWelcome->isEnabled());
    ASSERT_FALSE(dialog->editResponse1->isEnabled());
    MainFormTestKit::CheckAndGrab(dialog, "auto-response-switched-off");
    // The welcome box is grey to its right edge, its scroll bar's strip included, as the reply
    // boxes below it are.
    const std::set<QRgb> welcome = InsideColours(dialog->redtMemoWelcome);
    EXPECT_EQ(welcome.size(), 1u);
    EXPECT_EQ(welcome, InsideColours(dialog->editResponse1));
    // Switched on, both are white.
    QTest::mouseClick(dialog->chkAutoWelcome, Qt::LeftButton, {},
                      QPoint(8, dialog->chkAutoWelcome->height() / 2));
    ASSERT_TRUE(dialog->redtMemoWelcome->isEnabled());
    EXPECT_EQ(InsideColours(dialog->redtMemoWelcome), std::set<QRgb>{QColor(Qt::white).rgb()});
    MainFormTestKit::CheckAndGrab(dialog, "auto-response-welcome-on");
    QTest::mouseClick(dialog->PopupBottomFrame1->ButtonCancel, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([] { return TAutoResponseForm::OpenDialog() == nullptr; }, 2000));
}

}  // namespace
}  // namespace Quillmead::Vostrel
