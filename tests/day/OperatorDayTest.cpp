// An operator's working day with the whole program: its own start-up composition and page
// module, under a private X server with a window manager, against the stand-in over loopback.
// The operator's hand is QTest keys and clicks on the widgets an operator uses; what is checked
// is what the operator sees (texts, rows, buttons, pages' rendered text) and what reached the
// stand-in. Each stage names itself when it fails and leaves a grab of the screen.

#include <dirent.h>
#include <execinfo.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/LogSettings.h"
#include "Common/config/SecretStore.h"
#include "Common/language/AppLanguage.h"
#include "Controls/TCComboBox.h"
#include "Controls/TCPageTab.h"
#include "Controls/TCTabSheet.h"
#include "Controls/UnitZCustomListBoxEx.h"
#include "DayDesk.h"
#include "DayHands.h"
#include "DayScript.h"
#include "Frame/BrowserFrame/Loader/BrowserEngineSetup.h"
#include "Frame/BrowserFrame/Loader/PageEngine.h"
#include "TestService.h"
#include "agent/BusinessAgent.h"
#include "agent/UploadHandOver.h"
#include "app/AppSignIn.h"
#include "app/PageEngineStart.h"
#include "app/ProgramHooks.h"
#include "app/ShutdownGuard.h"
#include "forms/UnitLoginForm.h"
#include "forms/UnitLoginMainFrame.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "model/CommonFunc.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "runtime/MsgCenter.h"
#include "session/LoginSettings.h"
#include "session/RequestHooks.h"
#include "session/SecuritySettings.h"

namespace Quillmead::Vostrel::Day {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testservice::DayScript;
using testservice::FaultKind;
using testservice::FaultRule;

// The desk is set up before the test's application object: the display comes from it.
DayDesk* g_desk = nullptr;

// The keyring of a desktop session, kept in memory: CI has no secret service.
class DaySecrets : public ISecretStore {
public:
    SecretRead Read(const std::string& k, std::string& v) override {
        auto it = m_values.find(k);
        if (it == m_values.end()) return SecretRead::Missing;
        v = it->second;
        return SecretRead::Found;
    }
    bool Set(const std::string& k, const std::string& v) override {
        m_values[k] = v;
        return true;
    }
    bool Remove(const std::string& k) override {
        m_values.erase(k);
        return true;
    }

private:
    std::map<std::string, std::string> m_values;
};

// The processes whose parent is this one.
std::set<pid_t> Children() {
    std::set<pid_t> out;
    DIR* proc = ::opendir("/proc");
    if (!proc) return out;
    while (dirent* e = ::readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(e->d_name));
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::string(e->d_name) + "/stat");
        std::string line;
        std::getline(stat, line);
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == ::getpid() &&
            state != 'Z')
            out.insert(pid);
    }
    ::closedir(proc);
    return out;
}

// Warnings of the toolkit and the page engine said during the day.
QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;

void KeepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg || type == QtCriticalMsg) g_warnings << text;
    if (g_previousHandler) g_previousHandler(type, context, text);
}

// The program's end is watched from outside: the day runs in a child process, which says on
// this pipe when the operator's exit ended the session.
int g_exitPipe = -1;

void SayExitAsked() {
    if (g_exitPipe < 0) return;
    const char c = 'x';
    [[maybe_unused]] const ssize_t n = ::write(g_exitPipe, &c, 1);
}

// Whether the request carries the text somewhere (query, body, form fields), as a reader would
// read it after the client's encodings (percent-encoded up to twice, markup, &nbsp;).
bool Carries(const testservice::RecordedRequest& r, const QString& text) {
    QStringList places{QString::fromStdString(r.rawQuery), QString::fromStdString(r.body)};
    for (const auto& [name, value] : r.form) places << QString::fromStdString(value);
    for (QString place : places) {
        for (int round = 0; round < 3; ++round) {
            QTextDocument shown;
            shown.setHtml(QString(place).replace('+', ' '));
            if (shown.toPlainText().replace(QChar(0xA0), QLatin1Char(' ')).contains(text)) return true;
            place = QUrl::fromPercentEncoding(place.toUtf8());
        }
    }
    return false;
}

// The visitor messages (304, 350) of the operator that carried the text, as the visitor reads it
// (the client sends markup, encoded once more than the form layer does).
size_t SentCount(const testservice::TestService& service, const QString& text) {
    size_t n = 0;
    for (const auto& r : service.RecordedRequests()) {
        if (r.cmd != 304 && r.cmd != 350) continue;
        QTextDocument shown;
        shown.setHtml(QUrl::fromPercentEncoding(QByteArray::fromStdString(r.Form("msgContent"))));
        n += shown.toPlainText().replace(QChar(0xA0), QLatin1Char(' ')).contains(text);
    }
    return n;
}

// The program folder of the day: the shipped data beside the program (style, language packs,
// the local chat-record page), its own Config and log.
void MakeProgramFolder(const QString& folder) {
    const fs::path from = VOSTREL_PROGRAM_FOLDER;
    for (const char* entry : {"Windows10Ex.qss", "language", "serviceRecords"}) {
        std::error_code ec;
        if (fs::exists(from / entry, ec))
            fs::create_symlink(from / entry, fs::path(folder.toStdString()) / entry, ec);
    }
    QDir(folder).mkpath("Config");
}

// A stage of the day: on failure it says which stage and keeps its grab; the later stages,
// which build on it, are not run.
const char* g_stageName = "";

// The role under which the visitor grid keeps the markup of its cells.
constexpr int kGridMarkupRole = Qt::UserRole + 2;

// A stage that hangs (a modal window nobody answers, a wait that never ends) ends the day with
// its name instead of running into the test's time limit.
void OnStageTimeOut(int) {
    char line[160];
    const int n =
        std::snprintf(line, sizeof line, "[ day ] stage \"%s\" hung: no end within its time\n", g_stageName);
    [[maybe_unused]] const ssize_t w = ::write(1, line, n > 0 ? static_cast<size_t>(n) : 0);
    ::_exit(3);
}

class Stages {
    // The failed checks of the test so far.
    static int FailedParts() {
        const ::testing::TestResult* result =
            ::testing::UnitTest::GetInstance()->current_test_info()->result();
        int n = 0;
        for (int i = 0; i < result->total_part_count(); ++i) n += result->GetTestPartResult(i).failed();
        return n;
    }

public:
    // A stage after a failed one is not run, except the last one (`always`), which ends the day.
    bool Run(const char* name, const std::function<void()>& body, unsigned limitSeconds = 60,
             bool always = false) {
        if (m_stopped && !always) return false;
        g_stageName = name;
        std::signal(SIGALRM, OnStageTimeOut);
        ::alarm(limitSeconds);
        const auto start = std::chrono::steady_clock::now();
        const int failedBefore = FailedParts();
        {
            SCOPED_TRACE(std::string("stage \"") + name + "\"");
            body();
        }
        ::alarm(0);
        const bool failed = FailedParts() > failedBefore;
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        GrabScreen(QString::fromUtf8(name).replace(' ', '-') + (failed ? "-FAILED" : ""));
        std::printf("[ day ] %-44s %6lld ms %s\n", name, static_cast<long long>(ms.count()),
                    failed ? "FAILED" : "ok");
        std::fflush(stdout);
        if (failed) {
            ADD_FAILURE() << "the day stopped at stage \"" << name
                          << "\" (grab: " << OutputFolder().toStdString() << "/"
                          << QString::fromUtf8(name).replace(' ', '-').toStdString() << "-FAILED.png)";
            m_stopped = true;
        }
        return !failed;
    }

private:
    bool m_stopped = false;
};

TEST(OperatorDay, FromSignInToLogout) {
    ASSERT_TRUE(g_desk && g_desk->HasScreen()) << "no X server (Xvfb) for the day";
    EXPECT_TRUE(g_desk->HasWindowManager()) << "no window manager (openbox) on the day's screen";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    MakeProgramFolder(home.path());
    FileUtil::SetProgramDirOverride(home.path().toStdString());
    VLOGER.SetRootFolder((home.path() + "/log").toStdString());
    VLOGER.SetEncrypt(false);

    // The stand-in with its shipped world and the day's script.
    testservice::TestServiceOptions options;
    options.dataDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/data";
    options.pagesDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/pages";
    testservice::TestService service(options);
    ASSERT_TRUE(service.Start()) << service.LastError();
    DayScript::Install(service.GetWorld());
    service.SetPollPeriod(1);
    auto alice = service.GetWorld().Accounts().Find("demo", "alice");
    ASSERT_TRUE(alice);
    alice->needVerifyCode = true;  // the stand-in asks for the picture's code at the first login
    service.GetWorld().Accounts().Put(*alice);
    std::ofstream(home.path().toStdString() + "/Config/Config.ini")
        << "[Server]\nVostrelUrls.0=" << service.BaseUrl() << "\nUpdateUrl=###\n";
    LoginSettingsValues fast;
    fast.detectionPollMs = 50;
    fast.reloginPauseUnitMs = 50;
    LoginSettings::Set(fast);

    Stages stage;
    std::chrono::steady_clock::time_point exitAsked;

    g_previousHandler = qInstallMessageHandler(KeepWarnings);
    // The program's own composition, in the order of its start-up.
    InstallCommLogHandlers();
    PrepareBrowserEngineProcess(AppConfig::GetGeneralConfig()->IsCefSingleProcess,
                                AppLanguage::GetInstance()->GetLanguage());
    {
        static int argc = 1;
        static char name[] = "Vostrel";
        static char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        AppConfig::SetSecretStore(std::make_shared<DaySecrets>());
        LogSettings::Apply();
        SecuritySettings::Apply();
        TMainDispatchRunnerForm runner;
        dispatch_set_main_window(&runner);
        struct HooksScope {
            ~HooksScope() { RemoveProgramHooks(); }
        } hooks;
        {
            ShutdownGuard guard(std::make_unique<BusinessAgent>());
            BusinessAgent* agent = guard.Agent();
            InstallProgramHooks(*agent, guard);
            UploadHandOver uploadHandOver(agent);
            PageEngineStart pages(MakeRunCacheDir());
            std::unique_ptr<QWidget> window;
            QFile style(QString::fromStdString(FileUtil::ProgramPath("Windows10Ex.qss")));
            ASSERT_TRUE(style.open(QIODevice::ReadOnly)) << "the program's style file";
            app.setStyleSheet(QString::fromUtf8(style.readAll()));
            int programEnd = -1;

            stage.Run("1 sign in", [&] {
                Mark("stage start");
                AppSignIn::PrepareServers(agent);
                TLoginForm login(agent);
                pages.BeginAfterShown(&login);
                login.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
                login.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&login)) << "the login window takes the keyboard";
                Mark("login active");
                TLoginMainFrame* f = login.LoginMainFrame;
                Retype(f->comboCompany->Edit, "demo");
                Retype(f->comboOperator->Edit, "alice");
                Retype(f->edtPassWord, "alice-pass");
                Mark("login typed");
                Key(Qt::Key_Return);
                ASSERT_TRUE(WaitFor([&] { return login.StatusChooserShown() && !login.IsBusy(); }, 20000))
                    << "the status chooser after the first answer; warning: " << login.WarningText();
                Mark("status chooser");
                GrabScreen("1a-status-chooser");
                Click(f->BtnSelStatusConfirm);
                ASSERT_TRUE(WaitFor([&] { return f->VerificationCodeShown() && !login.IsBusy(); }, 15000))
                    << "the verification picture the stand-in asks for; warning: " << login.WarningText();
                ASSERT_TRUE(WaitFor([&] { return !f->imgVerificationCode->pixmap().isNull(); }, 10000));
                Mark("verification picture");
                Retype(f->editVerificationCode, "2468");
                Key(Qt::Key_Return);
                ASSERT_TRUE(WaitFor([&] { return !login.isVisible(); }, 20000))
                    << "the login window closes on a good login; warning: " << login.WarningText();
                ASSERT_EQ(login.result(), QDialog::Accepted);
                // The default status, online, is the login without a status.
                std::string statuses;
                for (const auto& r : service.RecordedRequests())
                    if (r.cmd == 301 && r.Param("getStatus") != "1")
                        statuses += "[" + r.Param("status") + "]";
                EXPECT_NE(statuses.find("[]"), std::string::npos)
                    << "the login chose the default status (online); logins: " << statuses;

                Mark("login closed");
                // The picture was asked for at this login; the re-logins of the day go without it.
                alice->needVerifyCode = false;
                service.GetWorld().Accounts().Put(*alice);
                AppSignIn session(agent);
                std::string why;
                IPageEngine* engine = pages.Require(why);
                ASSERT_NE(engine, nullptr) << why;
                window.reset(engine->OpenMainWindow(*agent, [&programEnd](int code) { programEnd = code; }));
                ASSERT_NE(window, nullptr) << "the page module made no main window";
                CMsgCenter::GetInstance()->UnRegAll(&session);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
                ASSERT_TRUE(WaitFor([&] { return Count(service, 303) > 0; }, 10000)) << "the window polls";
                auto* stack = Find<QStackedWidget>(window.get(), "PageStack");
                ASSERT_NE(stack, nullptr);
                QWidget* workbench = Find(window.get(), "ChromiumFrameWorkBench");
                Mark("main window polls");
                auto* workbenchView = workbench ? workbench->findChild<QWebEngineView*>() : nullptr;
                ASSERT_TRUE(
                    WaitFor([&] { return PageText(workbenchView).contains("Waiting visitors"); }, 30000))
                    << "the workbench page renders";
                EXPECT_TRUE(WaitFor([&] { return workbenchView->isVisible(); }, 5000))
                    << "the workbench is in front";
                // The navigation offers what alice's rights allow.
                auto* nav = Find<QListView>(Find(window.get(), "TMainNavigationFrame1"));
                ASSERT_NE(nav, nullptr);
                QStringList entries;
                for (int row = 0; row < nav->model()->rowCount(); ++row)
                    if (!nav->isRowHidden(row))
                        entries << nav->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
                EXPECT_TRUE(entries.contains("在线对话") && entries.contains("内部沟通"))
                    << entries.join(", ").toStdString();
                QTest::qWait(300);  // the page's first frame reaches the screen
            });

            // The navigation entry the operator clicks, by its caption.
            const auto openPage = [&](const QString& caption) {
                auto* nav = Find<QListView>(Find(window.get(), "TMainNavigationFrame1"));
                ASSERT_NE(nav, nullptr);
                for (int row = 0; row < nav->model()->rowCount(); ++row) {
                    const QModelIndex index = nav->model()->index(row, 0);
                    if (nav->isRowHidden(row) || index.data(Qt::AccessibleTextRole).toString() != caption)
                        continue;
                    Click(nav->viewport(), nav->visualRect(index).center());
                    QTest::qWait(50);
                    return;
                }
                FAIL() << "no navigation entry " << caption.toStdString();
            };
            QTableView* grid = nullptr;
            // The grid row that shows the text, -1 when none does.
            const auto rowOf = [&](const QString& text) {
                const std::vector<QString> rows = GridRows(grid, kGridMarkupRole);
                for (size_t r = 0; r < rows.size(); ++r)
                    if (rows[r].contains(text)) return static_cast<int>(r);
                return -1;
            };
            const auto shownRows = [&] {
                QStringList out;
                for (const QString& r : GridRows(grid, kGridMarkupRole)) out << r;
                return out.join("\n").toStdString();
            };
            QWebEngineView* transcript = nullptr;
            std::vector<QString> sentTexts;  // what the operator sent during the day

            stage.Run("2 visitors arrive", [&] {
                ASSERT_NO_FATAL_FAILURE(openPage("在线对话"));
                auto* stack = Find<QStackedWidget>(window.get(), "PageStack");
                ASSERT_NE(stack, nullptr);
                EXPECT_EQ(stack->currentWidget(), Find(window.get(), "PanelVisitor"))
                    << "the online chat is in front";
                grid = Find<QTableView>(Find(window.get(), "VisitorListFrame1"), "Grid");
                ASSERT_NE(grid, nullptr);
                ASSERT_TRUE(DayScript::PlayUntil(service.GetWorld(), "wait", DayScript::kSecondVisitor));
                // The title bar counts the queue; the grid lists only chats until the operator
                // filters the waiting and browsing visitors in.
                auto* queue =
                    Find<QAbstractButton>(Find(window.get(), "TMainTitlebarFrame1"), "Button_WaitForChat");
                ASSERT_NE(queue, nullptr);
                EXPECT_TRUE(WaitFor(
                    [&] { return (queue->text() + queue->toolTip()).contains("在线排队(4)"); }, 10000))
                    << "the title bar counts four waiting visitors: " << queue->text().toStdString() << " / "
                    << queue->toolTip().toStdString();
                QWidget* toolbar = Find(window.get(), "TVisitorChatToolbarFrame1");
                Click(Find(toolbar, "btnConfigVisitorList"));
                auto* filter = Find<TZCustomListBox>(toolbar, "FilterMenu");
                ASSERT_TRUE(filter && WaitFor([&] { return filter->isVisible(); }, 3000))
                    << "the filter list opens";
                for (const char* wanted : {"排队访客", "浏览网站访客"}) {
                    int item = -1;
                    for (int i = 0; i < filter->GetCount(); ++i)
                        if (filter->GetItemText(i) == QString::fromUtf8(wanted)) item = i;
                    ASSERT_GE(item, 0) << "the filter offers " << wanted;
                    if (!filter->GetItemChecked(item))
                        Click(filter, filter->ItemRegions.at(item).boundingRect().center().toPoint());
                    EXPECT_TRUE(filter->GetItemChecked(item)) << wanted;
                }
                GrabScreen("2a-filter");
                // The operator closes the list with Escape.
                QTest::keyClick(filter, Qt::Key_Escape);
                EXPECT_TRUE(WaitFor([&] { return !filter->isVisible(); }, 3000)) << "the filter list closes";
                for (const char* name : {"Anna Day", "Tom Day", "李明", "WeChat Wu", "Line Lee"})
                    ASSERT_TRUE(WaitFor([&] { return rowOf(QString::fromUtf8(name)) >= 0; }, 15000))
                        << "the grid shows " << name << "; it shows:\n"
                        << shownRows();
            });

            stage.Run("3 accept and chat", [&] {
                ASSERT_NE(grid, nullptr);
                const int row = rowOf("Anna Day");
                ASSERT_GE(row, 0);
                Click(grid->viewport(), grid->visualRect(grid->model()->index(row, 1)).center());
                QWidget* toolbar = Find(window.get(), "TVisitorChatToolbarFrame1");
                auto* accept = Find<QAbstractButton>(toolbar, "btnEndChat");
                auto* acceptAction = Find<QAction>(toolbar, "ActionAcceptChat");
                ASSERT_TRUE(accept && acceptAction);
                // The button shows the action it stands for: its caption and hint are the action's.
                ASSERT_TRUE(WaitFor(
                    [&] {
                        return accept->isEnabled() && accept->toolTip() == acceptAction->toolTip() &&
                               acceptAction->text() == "接受对话" && acceptAction->isEnabled();
                    },
                    5000))
                    << "the toolbar offers to accept the waiting visitor; its button hints "
                    << accept->toolTip().toStdString();
                const size_t picks = Count(service, 308);
                Click(accept);
                ASSERT_TRUE(WaitFor([&] { return Count(service, 308) > picks; }, 5000))
                    << "the pick reached the stand-in";
                EXPECT_EQ(
                    Count(service, 308,
                          [](const auto& r) { return r.Param("visitorID") == DayScript::kSiteVisitor; }),
                    1u);
                ASSERT_TRUE(
                    DayScript::PlayUntil(service.GetWorld(), "say", "It was sent <last week> & paid."));
                transcript = Find<QWebEngineView>(Find(window.get(), "TVisitorChatDisplayFrame1"));
                ASSERT_NE(transcript, nullptr);
                ASSERT_TRUE(WaitFor(
                    [&] { return PageText(transcript).contains("It was sent <last week> & paid."); }, 15000))
                    << "the transcript renders the visitor's messages as text; it shows:\n"
                    << PageText(transcript).toStdString();
                EXPECT_TRUE(PageText(transcript).contains("my parcel 1042"));

                QWidget* inputFrame = Find(window.get(), "VisitorChatInputFrame1");
                auto* input = Find(inputFrame, "RichEdit_MsgInput");
                ASSERT_NE(input, nullptr);
                Click(input);
                TypeKeys("We will look at parcel 1042 today.");
                // Enter starts a new line under the shipped settings; the operator sends with the button.
                auto* send = Find<QAbstractButton>(inputFrame, "AdvToolButton_SendMsg");
                ASSERT_NE(send, nullptr);
                EXPECT_TRUE(send->isEnabled()) << "a typed text can be sent";
                Click(send);
                const auto sent = [&](const QString& text) { return SentCount(service, text); };
                ASSERT_TRUE(WaitFor([&] { return sent("We will look at parcel 1042 today.") > 0; }, 10000))
                    << "the text reached the stand-in";
                ASSERT_TRUE(WaitFor([&] { return PageText(transcript).contains("You wrote:"); }, 15000))
                    << "the visitor's answer is shown; the transcript shows:\n"
                    << PageText(transcript).toStdString();
                EXPECT_TRUE(PageText(transcript).contains("We will look at parcel 1042 today."));
                auto* inputEdit = qobject_cast<QTextEdit*>(input);
                if (inputEdit)
                    EXPECT_TRUE(inputEdit->toPlainText().trimmed().isEmpty()) << "the input is empty again";
            });

            stage.Run("5 a colleague writes", [&] {
                ASSERT_TRUE(DayScript::PlayUntil(service.GetWorld(), "colleague",
                                                 "Can you take over Anna? I know her order."));
                ASSERT_NO_FATAL_FAILURE(openPage("内部沟通"));
                QWidget* opChat = Find(window.get(), "OperatorChatFrame1");
                ASSERT_NE(opChat, nullptr);
                ASSERT_TRUE(WaitFor([&] { return opChat->isVisible(); }, 5000))
                    << "the operator chat is in front";
                // Bob's tab counts his message; the operator opens it.
                TCTabSheet* bobTab = nullptr;
                ASSERT_TRUE(WaitFor(
                    [&] {
                        for (auto* tab : opChat->findChildren<TCTabSheet*>("ChatTab"))
                            if (tab->GetCaption().startsWith("Bob")) bobTab = tab;
                        return bobTab != nullptr;
                    },
                    10000))
                    << "a tab for the colleague's chat";
                EXPECT_EQ(bobTab->GetCaption(), "Bob(1)") << "the tab counts the unread message";
                Click(bobTab->Tab);
                auto* page = Find<QWebEngineView>(Find(opChat, "chrmOperatorChat"));
                ASSERT_NE(page, nullptr);
                ASSERT_TRUE(
                    WaitFor([&] { return PageText(page).contains("Can you take over Anna?"); }, 15000))
                    << "the colleague's message is shown; the page shows:\n"
                    << PageText(page).toStdString();
                auto* input = Find(opChat, "RichEdit_OP_SendMsg");
                ASSERT_NE(input, nullptr);
                Click(input);
                TypeKeys("Yes, I will pass her to you.");
                const size_t before = service.RecordedRequests().size();
                Click(Find(opChat, "OPSendButton"));
                const auto carried = [&] {
                    const auto all = service.RecordedRequests();
                    for (size_t i = before; i < all.size(); ++i)
                        if (Carries(all[i], "Yes, I will pass her to you.")) return true;
                    return false;
                };
                EXPECT_TRUE(WaitFor(carried, 10000)) << "the answer reached the stand-in";
                EXPECT_TRUE(
                    WaitFor([&] { return PageText(page).contains("Yes, I will pass her to you."); }, 10000))
                    << "the answer is shown in the operator chat";
            });

            stage.Run("7 the connection drops", [&] {
                ASSERT_NO_FATAL_FAILURE(openPage("在线对话"));
                const int row = rowOf("Anna Day");
                ASSERT_GE(row, 0);
                Click(grid->viewport(), grid->visualRect(grid->model()->index(row, 1)).center());
                QWidget* strip = Find(window.get(), "pnlReserve");
                auto* countDown = Find<QLabel>(window.get(), "labelReconnect");
                ASSERT_TRUE(strip && countDown);
                // The poll comes back empty and the service refuses the re-logins for a while.
                service.AddFault(FaultRule::Command(301, FaultKind::HttpStatus).WithStatus(502));
                service.AddFault(FaultRule::Command(303, FaultKind::EmptyBody, 1));
                ASSERT_TRUE(WaitFor([&] { return strip->isVisible(); }, 10000))
                    << "the reconnect strip shows";
                EXPECT_TRUE(WaitFor([&] { return countDown->text().contains("进行第"); }, 5000))
                    << "the count-down to the next login: " << countDown->text().toStdString();
                GrabScreen("7a-connection-lost");
                // Meanwhile the operator types and the visitor writes.
                QWidget* inputFrame = Find(window.get(), "VisitorChatInputFrame1");
                auto* input = qobject_cast<QTextEdit*>(Find(inputFrame, "RichEdit_MsgInput"));
                ASSERT_NE(input, nullptr);
                Click(input);
                TypeKeys("Still checking parcel 1042.");
                EXPECT_EQ(input->toPlainText(), "Still checking parcel 1042.")
                    << "the operator can type meanwhile";
                ASSERT_TRUE(
                    service.GetWorld().Visitors().Say(DayScript::kSiteVisitor, "Are you still there?"));
                service.ClearFaults();
                ASSERT_TRUE(WaitFor([&] { return !strip->isVisible(); }, 20000)) << "the session comes back";
                // The new session's start messages (the visitors present, Anna's chat) are handled.
                EXPECT_TRUE(WaitFor([&] { return rowOf("Anna Day") >= 0; }, 5000))
                    << "Anna's chat is listed again";
                QTest::qWait(1500);
                EXPECT_EQ(input->toPlainText(), "Still checking parcel 1042.") << "what was typed is kept";
                EXPECT_TRUE(PageText(transcript).contains("my parcel 1042"))
                    << "what was received before is still shown";
                EXPECT_TRUE(
                    WaitFor([&] { return PageText(transcript).contains("Are you still there?"); }, 15000))
                    << "what the visitor wrote meanwhile is shown; the transcript shows:\n"
                    << PageText(transcript).toStdString();
                Click(Find(inputFrame, "AdvToolButton_SendMsg"));
                if (WaitFor([&] { return SentCount(service, "Still checking parcel 1042.") > 0; }, 10000))
                    sentTexts.push_back("Still checking parcel 1042.");
                else
                    ADD_FAILURE() << "the text typed during the loss is sent";
            });

            stage.Run(
                "8 log out",
                [&] {
                    ASSERT_NE(window, nullptr);
                    for (const QString& text : sentTexts)
                        EXPECT_EQ(SentCount(service, text), 1u)
                            << "sent exactly once: " << text.toStdString();
                    service.ClearRecordedRequests();
                    // The questions run loops of their own: the operator answers them from there. The
                    // close question first (exit, not the tray), then the question naming the chat
                    // still open.
                    bool answered = false;
                    QString pendingQuestion;
                    QTimer hand;
                    hand.setInterval(30);
                    QObject::connect(&hand, &QTimer::timeout, [&] {
                        QWidget* modal = QApplication::activeModalWidget();
                        if (!modal) return;
                        if (!answered && Find(modal, "rbExit")) {
                            answered = true;
                            Click(Find(modal, "rbExit"));
                            Click(ButtonNamed(modal, QStringLiteral("确认")));
                        } else if (QAbstractButton* now = ButtonNamed(modal, QStringLiteral("立即退出"))) {
                            for (QLabel* l : modal->findChildren<QLabel*>()) pendingQuestion += l->text();
                            GrabScreen("8a-exit-question");
                            hand.stop();
                            Click(now);
                        }
                    });
                    hand.start();
                    Click(Find(Find(window.get(), "TMainTitlebarFrame1"), "CloseApplication"));
                    ASSERT_TRUE(WaitFor([&] { return programEnd >= 0; }, 5000))
                        << "the exit ends the program";
                    exitAsked = std::chrono::steady_clock::now();
                    SayExitAsked();
                    EXPECT_TRUE(answered) << "the close question was answered";
                    EXPECT_TRUE(pendingQuestion.contains("正与您对话"))
                        << "the exit names the open chat: " << pendingQuestion.toStdString();
                    EXPECT_EQ(Count(service, 302), 1u) << "the logout reached the stand-in once";
                    EXPECT_EQ(programEnd, 0);
                },
                60, true);
            window.reset();
        }
        dispatch_set_main_window(nullptr);
    }
    if (exitAsked != std::chrono::steady_clock::time_point()) {
        const auto took = std::chrono::steady_clock::now() - exitAsked;
        EXPECT_LT(took, 1s) << "the program's way out took "
                            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    }
    service.Stop();
    qInstallMessageHandler(g_previousHandler);
    for (const QString& w : g_warnings)
        EXPECT_FALSE(w.contains("still not deleted"))
            << "the engine's profile went before a page: " << w.toStdString();
    FileUtil::SetProgramDirOverride("");
}

}  // namespace
}  // namespace Quillmead::Vostrel::Day

// An abort of the program (a failed check of the library, a smashed stack) prints its stack,
// so that the day's log names the place.
void SayWhereItStopped(int) {
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, n, 2);
    ::_exit(9);
}

// The day runs in a child process as the program runs in its own: the parent, which holds the
// desk, takes in whatever the program leaves behind (it is the children's reaper) and checks
// that the program ends within a second of the operator's exit and leaves no process running.
int main(int argc, char** argv) {
    using namespace Quillmead::Vostrel::Day;
    ::testing::InitGoogleTest(&argc, argv);
    DayDesk desk;
    g_desk = &desk;
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    int fds[2];
    if (::pipe(fds) != 0) return 2;
    const pid_t program = ::fork();
    if (program == 0) {
        ::close(fds[0]);
        g_exitPipe = fds[1];
        std::signal(SIGABRT, SayWhereItStopped);
        // The day runs on a screen of its own with a window manager: the platform is X.
        qputenv("QT_QPA_PLATFORM", "xcb");
        std::exit(RUN_ALL_TESTS());
    }
    ::close(fds[1]);
    char c = 0;
    const bool asked = ::read(fds[0], &c, 1) == 1;
    const auto from = std::chrono::steady_clock::now();
    int status = 0;
    while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    const auto ended = std::chrono::steady_clock::now();
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(ended - from).count();
    int rc = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    if (!WIFEXITED(status)) std::printf("[ day ] the program was ended by signal %d\n", WTERMSIG(status));
    if (asked) {
        std::printf("[ day ] the program ended %lld ms after the operator's exit\n", ms);
        if (ms >= 1000) {
            std::printf("[ day ] FAILED: the program must end within a second of the exit\n");
            rc = 1;
        }
        // What the program left: processes handed to this reaper, still running.
        std::set<pid_t> left;
        while (std::chrono::steady_clock::now() < from + std::chrono::seconds(1)) {
            left = Children();
            left.erase(desk.Server());
            left.erase(desk.WindowManager());
            if (left.empty()) break;
            ::usleep(20 * 1000);
        }
        if (!left.empty()) {
            std::printf("[ day ] FAILED: %zu processes of the program still run a second after the exit\n",
                        left.size());
            rc = 1;
        }
    }
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    desk.Stop();
    return rc;
}
