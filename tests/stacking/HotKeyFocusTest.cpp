// The next-chat hot key on a desk with a window manager, with its default Ctrl+A held on the X
// server: while a text box of the program has the keys, Ctrl+A selects all in it; elsewhere it
// switches chats.

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTextCursor>

#include "Common/config/AppConfig.h"
#include "Controls/ShortCutManager.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "SliceWait.h"
#include "StackingDesk.h"
#include "forms/MainForm/ChatSideKit.h"
#include "forms/UnitShortcutKeySettingFrame.h"

namespace Quillmead::Vostrel {
namespace {

using Quillmead::Vostrel::Test::WaitUntil;

class HotKeysOnDesk : public ChatSideKit::ChatSideTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Stacking::HasWindowManager()) << "no X server with a window manager";
        ChatSideTest::SetUp();
    }
};

TEST_F(HotKeysOnDesk, CtrlASelectsAllInTheReplyBoxAndSwitchesChatsElsewhere) {
    ShortCutManager* shortcuts = ShortCutManager::GetInstance();
    ASSERT_TRUE(shortcuts->Grabber()->Available()) << "the desk's server takes key grabs";
    TMainForm& form = Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    HotKeyConfig* keys = AppConfig::GetHotKeyConfig();
    ASSERT_EQ(keys->SwitchesChatCombination, 2);
    ASSERT_EQ(keys->SwitchesChatKey, 'A');
    // The window takes the stored keys from the server shortly after its first show.
    int modifiers = 0, key = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return shortcuts->CurrentCombination(ShortCutManager::AtomOf("VostrelShortCutNextChat"),
                                                 modifiers, key);
        },
        5000));
    ChatSideKit::Events next({MSG_ON_NEXT_OR_PREV_CHATTING_WITH_ME_VISITOR});
    agent->SetCurVisitor(Chatting("va"));
    ASSERT_TRUE(WaitUntil([&] { return Input()->isEnabled(); }, 5000));
    // The box takes the caret once the chat has reached it.
    ASSERT_TRUE(WaitUntil(
        [&] {
            QTest::mouseClick(Input()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
            return QApplication::focusWidget() == Input();
        },
        5000));
    TypeIntoInput("hello world");
    ASSERT_EQ(QApplication::focusWidget(), Input())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none")
        << " "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    // The server hands the grabbed Ctrl+A to the program, as it does for every press of it.
    shortcuts->HotKeyPressed(2, 'A');
    EXPECT_TRUE(WaitUntil([&] { return Input()->textCursor().selectedText() == "hello world"; }, 5000));
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(Input()->textCursor().selectedText().toStdString(), "hello world") << "Ctrl+A selected nothing";
    EXPECT_TRUE(next.got.empty()) << "Ctrl+A in the reply box switched the chat";

    // With the visitor list clicked, no text box has the keys: Ctrl+A switches chats.
    TVisitorListFrame* list = form.VisitorListFrame1;
    QTest::mouseClick(list->Grid->viewport(), Qt::LeftButton, {},
                      QPoint(5, list->Grid->viewport()->height() - 5));
    ASSERT_NE(QApplication::focusWidget(), Input());
    shortcuts->HotKeyPressed(2, 'A');
    EXPECT_TRUE(WaitUntil([&] { return next.got.size() == 1; }, 5000)) << "the hot key did not switch chats";
}

// The hot-key page says which keys the hot keys leave to the program's text boxes.
TEST_F(HotKeysOnDesk, TheHotKeyPageSaysWhichKeysStayWithTheTextBoxesLayout) {
    TShortcutKeySettingFrame page;
    page.resize(620, 420);
    page.InitShowState({});
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* note = page.findChild<QLabel*>("LabelEditingKeys");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains("Ctrl+A")) << note->text().toStdString();
    MainFormTestKit::CheckAndGrab(&page, "hot-key-page");
}

}  // namespace
}  // namespace Quillmead::Vostrel
