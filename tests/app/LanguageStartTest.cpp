// A start in each language, composed as the program starts: the language configured in the
// program folder's Config.ini picks the pack, the browser engine is set up for it, the operator
// signs in against the stand-in and opens the options dialog from the main window's menu. What
// the operator reads comes from the chosen pack, the layouts widened for English apply only in
// English, and what reached the stand-in (the login's language, the pages' Accept-Language)
// follows the pack.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Common/language/AppLanguage.h"
#include "Common/language/LanguagePack.h"
#include "Common/language/StringTexts.h"
#include "Common/language/TextRegistry.h"
#include "Controls/TCScrollView.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "SliceWait.h"
#include "app/InterfaceFont.h"
#include "app/ProgramTexts.h"
#include "forms/MainForm/MainFormNoticeRules.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "forms/MainForm/PageModuleTexts.h"
#include "forms/UnitOptionsForm.h"
#include "ui/ProgramApplication.h"

namespace Quillmead::Vostrel {
namespace {

const char* const kPackCodes[] = {"zh", "zh_TW", "en", "ja", "ko"};

QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The application as the program makes it, once per process: the engine's process set-up for the
// configured language before the application, the engine's profile (the main window's fixture
// puts the style file on for each test).
QApplication& StartedApplication() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static QTemporaryDir engineFolder;
    MainFormTestKit::UseTwoOffscreenScreens(engineFolder.path());
    PrepareBrowserEngineProcess(false, AppLanguage::GetInstance()->GetLanguage());
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new TProgramApplication(argc, argv);
    InitBrowserEngine((engineFolder.path() + "/Cache").toStdString());
    return *app;
}

// What a caption looks like without its mnemonic marks and edge blanks.
QString Plain(QString text) {
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text.trimmed();
}

// The visible captions of a window (labels, buttons, check boxes, group boxes, tabs, list rows)
// with the path that names their widget.
std::vector<std::pair<QString, QString>> Captions(QWidget* window) {
    std::vector<std::pair<QString, QString>> out;
    auto add = [&](const QWidget* w, const QString& text) {
        if (!Plain(text).isEmpty()) out.emplace_back(LayoutCheck::Describe(w), Plain(text));
    };
    add(window, window->windowTitle());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (w != window && !w->isVisibleTo(window)) continue;
        if (auto* label = qobject_cast<QLabel*>(w); label && label->textFormat() != Qt::RichText)
            add(w, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(w, button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            add(w, group->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i) add(w, tabs->tabText(i));
        else if (auto* list = qobject_cast<QListView*>(w); list && list->model()) {
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                if (list->isRowHidden(row)) continue;
                // Lists that draw their rows themselves keep the caption for accessibility.
                const QModelIndex index = list->model()->index(row, list->modelColumn());
                const QString shown = index.data(Qt::DisplayRole).toString();
                add(w, shown.isEmpty() ? index.data(Qt::AccessibleTextRole).toString() : shown);
            }
        } else if (auto* menu = qobject_cast<QMenu*>(w)) {
            for (const QAction* action : menu->actions())
                if (action->isVisible()) add(w, action->text());
        }
    }
    return out;
}

// Captions that show a built-in Chinese text where the chosen pack has another one for it: a
// window that read the text without the pack, or kept a literal of its own.
QStringList BuiltInTextsShown(QWidget* window, const LanguagePack& pack) {
    std::map<QString, std::vector<std::pair<std::string, std::string>>> defaults;
    for (const TextTable& table : TextRegistry::Tables())
        for (std::size_t i = 0; i < table.count; ++i)
            defaults[Plain(QString::fromUtf8(table.entries[i].text))].emplace_back(table.section,
                                                                                   table.entries[i].key);
    QStringList faults;
    for (const auto& [path, text] : Captions(window)) {
        const auto found = defaults.find(text);
        if (found == defaults.end()) continue;
        bool packSaysSo = false;
        for (const auto& [section, key] : found->second) {
            const std::string* translated = pack.Find(section, key);
            packSaysSo = packSaysSo || !translated || Plain(QString::fromStdString(*translated)) == text;
        }
        if (!packSaysSo) faults << path + " shows the built-in \"" + text + "\"";
    }
    return faults;
}

TOptionsForm* ShownOptionsForm() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* options = qobject_cast<TOptionsForm*>(w); options && options->isVisible()) return options;
    return nullptr;
}

class LanguageStart : public MainFormTestKit::MainWindowTest,
                      public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // The program folder as installed: the packs beside the program, the language in Config.ini.
        const QDir folder(home.path());
        ASSERT_TRUE(folder.mkpath(QStringLiteral("Config")) && folder.mkpath(QStringLiteral("Language")));
        for (const char* code : kPackCodes) {
            const QString name = QStringLiteral("Language/%1.ini").arg(QString::fromLatin1(code));
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(VOSTREL_SOURCE_DIR "/data/") + name, folder.filePath(name)));
        }
        {
            QFile config(folder.filePath(QStringLiteral("Config/Config.ini")));
            ASSERT_TRUE(config.open(QIODevice::WriteOnly));
            config.write(QByteArray("[General]\nLanguage=") + GetParam() + "\n");
        }
        FileUtil::SetProgramDirOverride(home.path().toStdString());
        RegisterProgramTexts();
        RegisterPageModuleTexts();
        ASSERT_TRUE(AppLanguage::GetInstance()->ReloadFromSettings());
        ASSERT_EQ(AppLanguage::GetInstance()->GetLanguage(), GetParam());
        StartedApplication();
        StandInForInterfaceFont(QFontDatabase::families(),
                                QString::fromStdString(AppLanguage::GetInstance()->GetText(
                                    "String", StringTexts::kUiFontName, "微软雅黑")));
        pack = LanguagePack::Parse(
            ReadAll(folder.filePath(QStringLiteral("Language/%1.ini").arg(GetParam()))).toStdString());
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        AppLanguage::GetInstance()->LoadLanguage("zh");
    }
    QString PackText(const char* section, int key) const {
        const std::string* text = pack.Find(section, std::to_string(key));
        return text ? QString::fromStdString(*text) : QStringLiteral("<missing %1 %2>").arg(section).arg(key);
    }
    bool English() const { return std::string(GetParam()) == "en"; }

    LanguagePack pack;
};

TEST_P(LanguageStart, MainWindowAndOptionsShowThePackAndTheServiceHearsItsLanguageLayout) {
    SignIn();
    // The login asked the service in the chosen language.
    std::vector<std::string> loginLanguages;
    for (const auto& r : service->RecordedRequests())
        if (r.cmd == 301) loginLanguages.push_back(r.Param("lan"));
    ASSERT_FALSE(loginLanguages.empty());
    for (const auto& lan : loginLanguages) EXPECT_EQ(lan, GetParam());

    TMainForm& form = Open();
    Quillmead::Vostrel::Test::Settle();  // pending layouts
    EXPECT_EQ(form.pnlLeft->width(), English() ? 140 : 120);
    QStringList faults = BuiltInTextsShown(&form, pack);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    MainFormTestKit::CheckAndGrab(&form, QStringLiteral("start-%1-main").arg(GetParam()));

    // The options dialog, from the title bar's menu as the operator opens it.
    TMainTitlebarFrame* bar = form.TMainTitlebarFrame1;
    auto* menuButton = bar->findChild<QAbstractButton*>("btnMainMenu");
    ASSERT_NE(menuButton, nullptr);
    MainFormTestKit::Click(menuButton);
    QMenu* menu = bar->MainMenu();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return menu->isVisible(); }, 5000));
    QAction* item = bar->findChild<QAction*>("MenuItemSet");
    ASSERT_NE(item, nullptr);
    faults = BuiltInTextsShown(menu, pack);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_EQ(Plain(item->text()), Plain(PackText("TMainTitlebarFrame", 10051)));
    Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    TOptionsForm* options = nullptr;
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return (options = ShownOptionsForm()) != nullptr; }, 2000));
    Quillmead::Vostrel::Test::Settle();  // the dialog's pending layout

    const struct {
        QString shown;
        int key;
    } optionTexts[] = {
        {options->windowTitle(), 10000},         {options->LabelTitle->text(), 10001},
        {options->ButtonConfirm->text(), 10007}, {options->ButtonCancel->text(), 10009},
        {options->LabelCommon->text(), 10011},   {options->LabelOnService->text(), 10012},
        {options->SheetCaption(0), 10002},
    };
    for (const auto& t : optionTexts) EXPECT_EQ(t.shown, PackText("TOptionsForm", t.key)) << t.key;
    faults = BuiltInTextsShown(options, pack);
    MainFormTestKit::CheckAndGrab(options, QStringLiteral("start-%1-options").arg(GetParam()));
    QTest::mouseClick(options->LabelOnService, Qt::LeftButton);
    Quillmead::Vostrel::Test::Settle();  // the sheet's layout
    EXPECT_EQ(options->ScrollViewOnService->GetScrollViewPage()->width(), English() ? 180 : 130);
    EXPECT_EQ(options->LabelCommon->minimumWidth() >= 80, English());
    faults += BuiltInTextsShown(options, pack);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    MainFormTestKit::CheckAndGrab(options, QStringLiteral("start-%1-options-service").arg(GetParam()));

    // The pages of the main window asked in the chosen language.
    auto pageLanguages = [&] {
        std::set<std::string> seen;
        for (const auto& r : service->RecordedRequests())
            if (r.Header("User-Agent") == kBrowserUserAgent) seen.insert(r.Header("Accept-Language"));
        return seen;
    };
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !pageLanguages().empty(); }, 15000))
        << "no page reached the service";
    EXPECT_EQ(pageLanguages(), std::set<std::string>{GetParam()});
    QTest::mouseClick(options->ButtonCancel, Qt::LeftButton);

    // The status-change failure strip reads the pack too.
    StatusSwitchState status;
    EXPECT_TRUE(status.Apply("onlineChat", "1"));
    EXPECT_EQ(status.caption, PackText("TMainForm", 10189));
    EXPECT_TRUE(status.Apply("callCenter", "1"));
    EXPECT_EQ(status.caption, PackText("TMainForm", 10191));
}

INSTANTIATE_TEST_SUITE_P(EachPack, LanguageStart, ::testing::ValuesIn(kPackCodes),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace Quillmead::Vostrel
