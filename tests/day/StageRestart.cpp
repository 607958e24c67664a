// The operator changes options in the options dialog (a hot key, a notice sound, the grid's columns)
// and each takes effect; then the interface language is set to English and the program restarted:
// its way out, its start-up again, the login window and the main window in English, with the
// chat held before the restart there again.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <fstream>
#include <set>
#include <string>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/HotKeyConfig.h"
#include "Common/config/TNotifyConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ShortCutManager.h"
#include "Controls/TCComboBox.h"
#include "DayHands.h"
#include "DayScript.h"
#include "Frame/BrowserFrame/Loader/PageEngine.h"
#include "Shift.h"
#include "agent/BusinessAgent.h"
#include "app/AppSignIn.h"
#include "app/PageEngineStart.h"
#include "forms/UnitConfigGridColsFrame.h"
#include "forms/UnitLoginForm.h"
#include "forms/UnitLoginMainFrame.h"
#include "forms/UnitNoticeSettingFrame.h"
#include "forms/UnitOptionsForm.h"
#include "forms/UnitShortcutKeySettingFrame.h"
#include "platform/ini/IniFile.h"
#include "runtime/MsgCenter.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel::Day {

namespace {

QString PackText(const char* section, int key) {
    return QString::fromStdString(AppLanguage::GetInstance()->Text(section, key));
}

TOptionsForm* ShownOptionsForm() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* options = qobject_cast<TOptionsForm*>(w); options && options->isVisible()) return options;
    return nullptr;
}

// Opens the "在线客服" sheet of that caption in the shown options dialog.
void OpenSheet(TOptionsForm* options, const QString& caption) {
    Click(options->LabelOnService);
    for (OptionsSheet sheet : kOptionsSheets) {
        const int i = options->SheetRow(sheet);
        if (i < 0 || options->SheetCaption(i) != caption) continue;
        QWidget* entry = options->SheetEntry(sheet);
        Click(entry, entry->rect().center());
        ASSERT_TRUE(WaitFor([&] { return options->CurrentSheet() == i; }, 2000)) << caption.toStdString();
        return;
    }
    FAIL() << "no options sheet " << caption.toStdString();
}

// Picks the item of a combo box as a hand does: the box opens on a click, a key goes to its
// list, Enter takes the item.
void ChooseByKeys(QComboBox* box, const QString& keys) {
    ASSERT_NE(box, nullptr);
    Click(box);
    ASSERT_TRUE(WaitFor([&] { return box->view() && box->view()->isVisible(); }, 2000)) << "the list opens";
    TypeKeys(keys);
    Key(Qt::Key_Return);
    EXPECT_TRUE(WaitFor([&] { return !box->view()->isVisible(); }, 2000)) << "the list closes";
}

std::vector<QString> HeaderCaptions(QTableView* grid) {
    std::vector<QString> out;
    if (!grid || !grid->model()) return out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) out.push_back(grid->model()->headerData(c, Qt::Horizontal).toString());
    return out;
}

bool HasCaption(const std::vector<QString>& captions, const QString& caption) {
    for (const QString& c : captions)
        if (c == caption) return true;
    return false;
}

// The program's way out: the close button, exit (not the tray) in the close question, and the
// question about the chats still open answered with "quit now".
void ExitTheProgram(Shift& s) {
    bool answered = false;
    bool quitNow = false;
    const QString ok = PackText("TCloseTipsForm", 10004);
    const QString now = PackText("TCustomMessageBox", 10003);
    LoopHand hand([&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return false;
        if (!answered && Find(modal, "rbExit")) {
            answered = true;
            Click(Find(modal, "rbExit"));
            Click(ButtonNamed(modal, ok));
        } else if (QAbstractButton* button = ButtonNamed(modal, now)) {
            quitNow = true;
            Click(button);
            return true;
        }
        return false;
    });
    Click(Find(Find(s.window.get(), "TMainTitlebarFrame1"), "CloseApplication"));
    ASSERT_TRUE(WaitFor([&] { return s.programEnd >= 0; }, 5000)) << "the exit ends the program";
    EXPECT_TRUE(answered && quitNow) << "the close question and the open chat's question were answered";
    EXPECT_EQ(s.programEnd, 0);
}

// Signs in again through the login window: the account is remembered, the stand-in asks no
// verification picture now, the status chooser is answered with its default.
void SignInAgain(Shift& s, const std::function<void(TLoginForm&)>& seeLogin) {
    AppSignIn::PrepareServers(s.agent);
    TLoginForm login(s.agent);
    s.pages.BeginAfterShown(&login);
    login.show();
    // Waited for in the event loop's own slices (QTest's waits sleep 10 ms between rounds).
    ASSERT_TRUE(WaitFor([&] { return login.windowHandle() && login.windowHandle()->isExposed(); }, 5000))
        << "the login window is on the screen";
    login.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return login.isActiveWindow(); }, 5000))
        << "the login window takes the keyboard";
    seeLogin(login);
    TLoginMainFrame* f = login.LoginMainFrame;
    Retype(f->comboCompany->Edit, "demo");
    Retype(f->comboOperator->Edit, "alice");
    Retype(f->edtPassWord, "alice-pass");
    Key(Qt::Key_Return);
    ASSERT_TRUE(
        WaitFor([&] { return !login.isVisible() || (login.StatusChooserShown() && !login.IsBusy()); }, 20000))
        << "the login answers; warning: " << login.WarningText();
    if (login.isVisible()) {
        EXPECT_EQ(f->BtnSelStatusConfirm->text(), PackText("TLoginMainFrame", 10025));
        GrabScreen("7c-status-chooser-english");
        Click(f->BtnSelStatusConfirm);
    }
    ASSERT_TRUE(WaitFor([&] { return !login.isVisible(); }, 20000))
        << "the login window closes on a good login; warning: " << login.WarningText();
    ASSERT_EQ(login.result(), QDialog::Accepted);
    ASSERT_NO_FATAL_FAILURE(s.OpenMainWindow());
}

}  // namespace

void OptionsAndRestart(Shift& s) {
    ASSERT_NE(s.window, nullptr);
    ASSERT_NE(s.grid, nullptr);
    ASSERT_NO_FATAL_FAILURE(s.OpenPage(PackText("TMainNavigationFrame", 10029), "PanelVisitor"));

    // The title bar's menu opens the options.
    QWidget* bar = Find(s.window.get(), "TMainTitlebarFrame1");
    Click(Find<QAbstractButton>(bar, "btnMainMenu"));
    auto* item = Find<QAction>(bar, "MenuItemSet");
    ASSERT_NE(item, nullptr);
    QMenu* menu = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (QMenu* m : bar->findChildren<QMenu*>())
                if (m->isVisible() && m->actions().contains(item)) menu = m;
            return menu != nullptr;
        },
        5000))
        << "the main menu opens";
    // The menu is laid out before its item can be hit.
    ASSERT_TRUE(WaitFor(
        [&] {
            const QRect at = menu->actionGeometry(item);
            return !at.isEmpty() && menu->rect().contains(at);
        },
        5000));
    Click(menu, menu->actionGeometry(item).center());
    TOptionsForm* options = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (options = ShownOptionsForm()) != nullptr; }, 3000))
        << "the menu's item opens the options";

    // A hot key: the switch-chat key becomes another letter.
    HotKeyConfig* keys = AppConfig::GetHotKeyConfig();
    const QChar wanted = keys->SwitchesChatKey == 'K' ? QLatin1Char('J') : QLatin1Char('K');
    ASSERT_NO_FATAL_FAILURE(OpenSheet(options, PackText("TOptionsForm", 10004)));
    TShortcutKeySettingFrame* hotKeys = options->ShortcutKeySettingPage;
    ASSERT_NO_FATAL_FAILURE(ChooseByKeys(hotKeys->ComboBoxSwitchChatKey, wanted));
    EXPECT_EQ(hotKeys->ComboBoxSwitchChatKey->currentText(), QString(wanted));
    const int wantedMods =
        TShortcutKeySettingFrame::ModifierOfItem(hotKeys->ComboBoxSwitchChatComb->currentIndex());
    GrabWhenDrawn("7a-options-hot-key");
    Mark("options: hot key chosen");

    // A sound: the first notice scene's sound is switched.
    ASSERT_NO_FATAL_FAILURE(OpenSheet(options, PackText("TOptionsForm", 10003)));
    TNoticeSettingFrame* notices = options->NoticeSettingPage;
    TNotifyConfig* notify = AppConfig::GetNotifyConfig();
    const bool soundWas = notify->IsSoundOn(0);
    QTableWidget* scenes = notices->AdvColumnGridNoticeSetting;
    Click(scenes->viewport(),
          scenes->visualRect(scenes->model()->index(0, TNoticeSettingFrame::ColSound)).center());
    GrabWhenDrawn("7a-options-sound");

    // The grid's columns: one not shown yet is ticked.
    ASSERT_NO_FATAL_FAILURE(OpenSheet(options, PackText("TOptionsForm", 10005)));
    QTableWidget* columns = options->ConfigGridColsPage->AdvColumnGridCols;
    int hidden = -1;
    for (int r = 0; r < columns->rowCount() && hidden < 0; ++r)
        if (columns->item(r, 1)->checkState() != Qt::Checked) hidden = r;
    ASSERT_GE(hidden, 0) << "a column the grid does not show";
    const QString column = columns->item(hidden, 0)->text();
    EXPECT_FALSE(HasCaption(HeaderCaptions(s.grid), column)) << column.toStdString();
    Click(columns->viewport(), columns->visualItemRect(columns->item(hidden, 1)).center());
    EXPECT_EQ(columns->item(hidden, 1)->checkState(), Qt::Checked);
    GrabWhenDrawn("7a-options-columns");
    Click(options->ButtonConfirm);
    ASSERT_TRUE(WaitFor([&] { return !options->isVisible(); }, 3000)) << "OK closes the options";

    // Each took effect: the hot key is held with the new letter, the sound switch is stored
    // in the account's settings file, the grid shows the column.
    ShortCutManager* shortcuts = ShortCutManager::GetInstance();
    ASSERT_TRUE(shortcuts->Grabber() && shortcuts->Grabber()->Available()) << "the X desktop has hot keys";
    int mods = 0, vk = 0;
    EXPECT_TRUE(shortcuts->CurrentCombination(ShortCutManager::AtomOf("VostrelShortCutNextChat"), mods, vk));
    EXPECT_EQ(vk, wanted.unicode()) << "the switch-chat hot key is registered with the new letter";
    EXPECT_EQ(mods, wantedMods);
    EXPECT_EQ(keys->SwitchesChatKey, wanted.unicode());
    EXPECT_NE(notify->IsSoundOn(0), soundWas) << "the sound choice is taken";
    const std::string accountFile = FileUtil::ProgramPath("Config/Configdemo_alice.ini");
    {
        IniFile ini(accountFile);
        const std::string sounds = ini.ReadString("Notify", "Sounds", "");
        ASSERT_FALSE(sounds.empty()) << "the notice settings are in " << accountFile;
        EXPECT_EQ(sounds.front() == '1' || sounds.rfind("\"1", 0) == 0, !soundWas)
            << "the stored sound switches: " << sounds;
    }
    EXPECT_TRUE(WaitFor([&] { return HasCaption(HeaderCaptions(s.grid), column); }, 3000))
        << "the grid shows the column " << column.toStdString();
    GrabWhenDrawn("7a-options-taken");

    // The interface language: [General] Language of the program's settings.
    {
        const std::string config = FileUtil::ProgramPath("Config/Config.ini");
        IniFile ini(config);
        ini.WriteString("General", "Language", "en");
        ASSERT_TRUE(ini.UpdateFile()) << config;
    }
    ASSERT_EQ(AppLanguage::ReadConfiguredLanguage(), "en");

    // Restart: the program's way out, then its start-up again.
    const std::string chatWith = s.chatVisitorId;
    // What the visitor says before it is said again after the restart, from the chat's history.
    const QString saidBefore = QStringLiteral("Before you go: the parcel is a blue box.");
    ASSERT_TRUE(s.service.GetWorld().Visitors().Say(s.chatVisitorId, saidBefore.toStdString()));
    Mark("options taken");
    ASSERT_NO_FATAL_FAILURE(ExitTheProgram(s));
    Mark("program ended");
    const size_t loginsBefore = Count(s.service, 301);
    const size_t beforeSignIn = s.service.RequestCount();
    s.grid = nullptr;
    s.transcript = nullptr;
    s.restart();
    Mark("program started again");
    ASSERT_EQ(AppLanguage::GetInstance()->GetLanguage(), "en");

    ASSERT_NO_FATAL_FAILURE(SignInAgain(s, [](TLoginForm& login) {
        TLoginMainFrame* f = login.LoginMainFrame;
        const QString signIn = PackText("TLoginForm", 10001);
        EXPECT_EQ(signIn, "Sign In") << "the English pack's text";
        EXPECT_EQ(f->btnLogin->text(), signIn);
        EXPECT_EQ(f->edtPassWord->placeholderText(), PackText("TLoginMainFrame", 10005));
        GrabWhenDrawn("7b-login-english");
        const QStringList faults = LayoutCheck::Check(&login);
        EXPECT_TRUE(faults.isEmpty()) << "the English login window:\n" << faults.join('\n').toStdString();
    }));
    // The login asks for the English answers; the pages ask in English.
    EXPECT_GT(
        Count(s.service, 301, [](const testservice::RecordedRequest& r) { return r.Param("lan") == "en"; }),
        0u)
        << "the login says its language";
    const size_t beforeWindow = s.service.RequestCount();
    // The stand-in records a request once answered: an ask the old window's page made before the
    // restart (the call center's, held until an event comes) may be recorded after this point.
    const long long windowOpenWallMs = detail::WallMs();
    Mark("main window open");

    ASSERT_TRUE(WaitFor([&] { return Count(s.service, 303) > 0; }, 10000)) << "the window polls";
    auto* nav = Find<QListView>(Find(s.window.get(), "TMainNavigationFrame1"));
    ASSERT_NE(nav, nullptr);
    QStringList entries;
    for (int row = 0; row < nav->model()->rowCount(); ++row)
        if (!nav->isRowHidden(row))
            entries << nav->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
    EXPECT_TRUE(entries.contains("Online Chat") && entries.contains(PackText("TMainNavigationFrame", 10030)))
        << "the navigation in English: " << entries.join(", ").toStdString();
    ASSERT_NO_FATAL_FAILURE(s.OpenPage(PackText("TMainNavigationFrame", 10029), "PanelVisitor"));
    s.grid = Find<QTableView>(Find(s.window.get(), "VisitorListFrame1"), "Grid");
    ASSERT_NE(s.grid, nullptr);
    // The chat held before the restart is listed again and shows what was said.
    ASSERT_TRUE(WaitForRound([&] { return s.RowOf(s.chatVisitorName) >= 0; }, 15000, s.GridRoundMs()))
        << "the chat held before the restart is there again; the grid shows:\n"
        << s.ShownRows();
    Mark("chat listed");
    // The title bar counts the chats with the operator (the one held, and the one a bubble opened).
    const QString withMeText = PackText("TMainTitlebarFrame", 10005) + "(";
    QString titleTexts;
    EXPECT_TRUE(WaitFor(
        [&] {
            titleTexts.clear();
            for (QAbstractButton* b :
                 Find(s.window.get(), "TMainTitlebarFrame1")->findChildren<QAbstractButton*>())
                titleTexts += b->text() + " / " + b->toolTip() + "; ";
            return titleTexts.contains(withMeText, Qt::CaseInsensitive);
        },
        5000))
        << "the title bar counts the chat: " << titleTexts.toStdString();
    ASSERT_NO_FATAL_FAILURE(s.ClickRow(s.chatVisitorName));
    s.transcript = Find<QWebEngineView>(Find(s.window.get(), "TVisitorChatDisplayFrame1"));
    ASSERT_NE(s.transcript, nullptr);
    // The transcript is the English chat-record page; what the visitor writes now is shown.
    WaitFor([&] { return s.transcript->url().query().contains("lang=en"); }, 20000);
    Mark("transcript page asked for");
    const QString comesBack = QStringLiteral("I am back: my parcel 1042 is still missing.");
    ASSERT_TRUE(s.service.GetWorld().Visitors().Say(s.chatVisitorId, comesBack.toStdString()));
    EXPECT_TRUE(WaitFor([&] { return PageText(s.transcript).contains(comesBack); }, 15000))
        << "the visitor's message after the restart; the transcript shows:\n"
        << PageText(s.transcript).toStdString() << "\nthe page: " << PageState(s.transcript);
    Mark("visitor's message shown");
    size_t histories = 0;
    {
        const auto all = s.service.Requests();
        for (size_t i = beforeSignIn; i < all.size(); ++i)
            histories += all[i].cmd == 3044 && all[i].Param("visitorid") == s.chatVisitorId;
    }
    EXPECT_GT(histories, 0u) << "the chat taken up again asks for its history";
    EXPECT_TRUE(WaitFor([&] { return PageText(s.transcript).contains(saidBefore); }, 10000))
        << "the chat taken up again shows what was said before the restart; the transcript shows:\n"
        << PageText(s.transcript).toStdString();
    EXPECT_TRUE(WaitFor(
        [&] { return NameCardText(s.window.get()).contains(QString::fromStdString(s.chatVisitorId)); }, 5000))
        << "the name card shows the chat's visitor; it shows:\n"
        << NameCardText(s.window.get()).toStdString();
    EXPECT_EQ(s.chatVisitorId, chatWith);
    EXPECT_TRUE(s.transcript->url().query().contains("lang=en"))
        << s.transcript->url().toString().toStdString();
    // The "en" layouts and texts of the window.
    QWidget* display = Find(s.window.get(), "TVisitorChatDisplayFrame1");
    auto* duration = Find<QLabel>(display, "lblServiceDuration");
    ASSERT_NE(duration, nullptr);
    EXPECT_EQ(duration->text(), PackText("TVisitorChatDisplayFrame", 10019));
    EXPECT_LE(duration->fontMetrics().horizontalAdvance(duration->text()), duration->maximumWidth())
        << "the English layout gives the strip's captions their whole width";
    auto* acceptAction = Find<QAction>(Find(s.window.get(), "TVisitorChatToolbarFrame1"), "ActionAcceptChat");
    ASSERT_NE(acceptAction, nullptr);
    EXPECT_NE(acceptAction->text(), "接受对话");
    // The pages' requests to the stand-in carry the English language.
    bool pageAskedEnglish = false;
    std::string askedOther;
    const auto all = s.service.Requests();
    for (size_t i = beforeWindow; i < all.size(); ++i) {
        const std::string lang = all[i].Header("Accept-Language");
        if (lang.empty() || all[i].receivedMs < windowOpenWallMs) continue;
        if (lang == "en")
            pageAskedEnglish = true;
        else
            askedOther += " " + all[i].path + " (" + lang + ")";
    }
    EXPECT_TRUE(pageAskedEnglish && askedOther.empty())
        << "the pages' requests ask for English; in another language:" << askedOther;
    EXPECT_GT(Count(s.service, 301), loginsBefore);
    GrabScreen("7b-main-window-english");
    const QStringList faults = LayoutCheck::Check(s.window.get());
    EXPECT_TRUE(faults.isEmpty()) << "the English main window:\n" << faults.join('\n').toStdString();
}

}  // namespace Quillmead::Vostrel::Day
