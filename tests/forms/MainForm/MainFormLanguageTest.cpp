// The main window under another language pack: what it hands to its panes follows the pack.

#include <QDir>
#include <QFile>

#include "Common/language/AppLanguage.h"
#include "Component/TCRichEdit.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "MainFormTestKit.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

// The chat input's paste-choice window reads its texts and its "en" widening from the window.
TEST_F(MainWindowTest, TheChatInputsPasteChoiceFollowsTheLanguagePack) {
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Language")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Language/en.ini"),
                            home.path() + QStringLiteral("/Language/en.ini")));
    ASSERT_TRUE(AppLanguage::GetInstance()->LoadLanguage("en"));
    struct RestoreChinese {
        ~RestoreChinese() { AppLanguage::GetInstance()->LoadLanguage("zh"); }
    } restore;
    SignIn();
    TMainForm& form = Open();
    ASSERT_NE(form.VisitorChatInputFrame1->RichEdit_MsgInput, nullptr);
    const Component::SelectFormLanguage& paste = form.VisitorChatInputFrame1->RichEdit_MsgInput->FormLanguage;
    EXPECT_EQ(paste.Title, "Choose Paste Format");
    EXPECT_EQ(paste.ToPictureText, "As Picture");
    EXPECT_EQ(paste.KeepTextText, "Keep Text");
    EXPECT_EQ(paste.Language, "en");
}

}  // namespace
}  // namespace Quillmead::Vostrel
