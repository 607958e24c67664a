// What pages of other origins in a pane can do in the operator's name: send the service's
// commands with the session, open windows and outside addresses; and what of the session the
// profile keeps on disk.

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QNetworkCookie>
#include <QTemporaryDir>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <memory>

#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/BrowserFrame/WebTestApp.h"
#include "LogCapture.h"
#include "SliceWait.h"
#include "ui/CommonUi.h"

namespace Quillmead::Vostrel {
namespace {

using webtest::App;
using webtest::PageService;
using webtest::PageUrl;

QString Service() {
    return QString::fromStdString(PageService().BaseUrl());
}

// A second stand-in: the same pages from an origin that is not the service's.
testservice::TestService& OutsideService() {
    PageService();
    static std::unique_ptr<testservice::TestService> service = [] {
        testservice::TestServiceOptions options;
        options.pagesDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/pages";
        auto s = std::make_unique<testservice::TestService>(options);
        s->Start();
        return s;
    }();
    return *service;
}

// A signed-in operator at the stand-in, whose session the client holds.
std::string SignIn(const std::string& account) {
    testservice::Account a;
    a.account = account;
    a.operatorId = "op-" + account;
    PageService().AddAccount(a, account + "-pass");
    const std::string sid = PageService().GetWorld().OpenSession(a, 1);
    SessionContext::GetInstance().SetSessionId(sid);
    return sid;
}

bool SessionOpen(const std::string& sid) {
    return PageService().GetWorld().Sessions().Find(sid).has_value();
}

std::vector<testservice::RecordedRequest> CommandsVia(const std::string& via = "") {
    std::vector<testservice::RecordedRequest> found;
    for (const auto& r : PageService().RecordedRequests())
        if (r.HasParam("via") && (via.empty() || r.Param("via") == via)) found.push_back(r);
    return found;
}

// Loads the address into the pane and waits until that page (not the one before) has the title.
bool LoadAndWait(TChromiumFrame& frame, const QString& address, const QString& title) {
    frame.LoadUrl(address);
    return Quillmead::Vostrel::Test::WaitUntil(
        [&] { return frame.Page()->url() == QUrl(address) && frame.Page()->title() == title; }, 30000);
}

TEST(SessionCookie, WhoMayMakeARequestWithTheSession) {
    App();
    const QString service = Service();
    const QString port = QString::number(PageService().Port());
    const QUrl command(service + "/OperatorServer?cmd=3061");
    const QUrl servicePage(service + "/pages/capture.html");
    const QUrl ownPage = QUrl::fromLocalFile(QString::fromStdString(FileUtil::ProgramPath("Data/chat.html")));
    const QUrl otherSite("http://localhost:" + port + "/");  // another host name: another site
    const QUrl sameSite("http://127.0.0.1:1/");              // another port: the service's site
    using U = SessionCookieUse;
    struct Case {
        const char* what;
        QUrl url, initiator, firstParty;
        bool mainFrame, stored;
        SessionCookieUse use;
    };
    const Case cases[] = {
        {"no service server",
         QUrl("https://elsewhere.example/a"),
         {},
         servicePage,
         false,
         true,
         U::NotService},
        {"no web address",
         QUrl("ftp://127.0.0.1:" + port + "/"),
         {},
         servicePage,
         false,
         true,
         U::NotService},
        {"the program loads a service page", servicePage, {}, servicePage, true, true, U::Send},
        {"a service page's request", command, QUrl(service + "/"), servicePage, false, true, U::Send},
        {"an opaque frame in a service page", command, {}, servicePage, false, true, U::Send},
        {"the program's own page", command, QUrl("file:///"), ownPage, false, true, U::Send},
        {"a resource page", command, QUrl("qrc:/a"), QUrl("qrc:/a/page.html"), false, true, U::Send},
        {"a file page elsewhere", command, QUrl("file:///"), QUrl("file:///tmp/x.html"), false, true,
         U::Withhold},
        {"another site, nothing stored yet", command, otherSite, otherSite, true, false, U::Withhold},
        {"another site's picture", command, otherSite, otherSite, false, true, U::Withhold},
        {"another site's form leaving its page", command, otherSite, otherSite, true, true, U::Withhold},
        {"another site's frame in a service page", command, otherSite, servicePage, false, true, U::Withhold},
        {"the service's site, its own top page", command, sameSite, sameSite, false, true, U::Withhold},
        {"the service's site, leaving its page", command, sameSite, sameSite, true, true, U::Refuse},
        {"the service's site, framed by a service page", command, sameSite, servicePage, false, true,
         U::Refuse},
        {"a navigation begun at another site", servicePage, {}, otherSite, true, true, U::Refuse},
        {"an opaque frame in another site's page", command, {}, otherSite, false, true, U::Withhold},
    };
    for (const Case& c : cases) {
        SessionRequest request;
        request.url = c.url;
        request.initiator = c.initiator;
        request.firstParty = c.firstParty;
        request.mainFrame = c.mainFrame;
        request.cookieStored = c.stored;
        EXPECT_EQ(ClassifySessionRequest(request), c.use) << c.what;
    }

    struct Site {
        const char *a, *b;
        bool same;
    };
    const Site sites[] = {
        {"http://a.example.com/", "https://b.c.example.com:8443/", true},
        {"http://example.co.uk/", "http://other.co.uk/", true},  // erring towards one site
        {"http://127.0.0.1:1/", "http://127.0.0.1:2/", true},
        {"http://127.0.0.1/", "http://localhost/", false},
        {"http://[::1]/", "http://127.0.0.1/", false},
        {"http://example.com/", "http://example.org/", false},
        {"http://a/", "file:///", false},
    };
    for (const Site& s : sites)
        EXPECT_EQ(IsSameSiteApprox(QUrl(s.a), QUrl(s.b)), s.same) << s.a << " " << s.b;
}

// A pane that shows a page of another origin: whatever it sends to the service goes without the
// operator's session, and neither the settings change nor the logout takes effect; the
// service's own page still acts with the session.
TEST(SessionCookie, OutsidePagesSendNoCommandsInTheOperatorsName) {
    App();
    LogCapture log;
    auto& service = PageService();
    auto& outside = OutsideService();
    const std::string sid = SignIn("pages-alice");
    TChromiumFrame frame;
    frame.resize(500, 400);

    // The service's page first: the session goes with it and into the cookie store.
    service.ClearRecordedRequests();
    ASSERT_TRUE(LoadAndWait(frame, PageUrl("capture.html"), "capture"));
    const auto pageRequests = service.RecordedRequests();
    ASSERT_FALSE(pageRequests.empty());
    EXPECT_EQ(pageRequests.front().Cookie("JSESSIONID"), sid);

    const QString query = "/pages/session-requests.html?service=" + Service();
    struct Case {
        const char* what;
        QString page;
        size_t arriving;  // the top-level form of the service's own site is refused
    };
    const Case cases[] = {
        {"another host name", "http://localhost:" + QString::number(outside.Port()) + query, 4},
        {"another port of the service's host", QString::fromStdString(outside.BaseUrl()) + query, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        service.ClearRecordedRequests();
        outside.ClearRecordedRequests();
        const size_t refusedBefore = log.Lines("request to the service refused").size();
        ASSERT_TRUE(LoadAndWait(frame, c.page, "sent"));
        // The form that leaves the page goes last: it has had its chance once it arrived or was
        // refused.
        (void)Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                return CommandsVia().size() >= c.arriving &&
                       (!CommandsVia("top").empty() ||
                        log.Lines("request to the service refused").size() > refusedBefore);
            },
            10000);
        const auto commands = CommandsVia();
        EXPECT_EQ(commands.size(), c.arriving);
        for (const auto& r : commands) {
            EXPECT_EQ(r.Cookie("JSESSIONID"), "") << r.Param("via");
            EXPECT_FALSE(r.sessionValid) << r.Param("via");
            EXPECT_NE(r.answerBody, "1") << r.Param("via");  // no settings stored
        }
        EXPECT_TRUE(SessionOpen(sid));  // no logout
        // The outside server itself never saw the session either (cookies know no ports).
        for (const auto& r : outside.RecordedRequests()) EXPECT_EQ(r.Cookie("JSESSIONID"), "") << r.path;
    }
    EXPECT_TRUE(log.Has("request to the service refused"));

    // The same page from the service: every command carries the session, the logout ends it.
    service.ClearRecordedRequests();
    frame.LoadUrl(PageUrl("session-requests.html?service=") + Service());
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !SessionOpen(sid); }, 30000));
    for (const char* via : {"fetch", "frame", "img"}) {
        // The page's requests go out side by side: the logout's may end the session before
        // another has arrived.
        Quillmead::Vostrel::Test::WaitUntil([&] { return !CommandsVia(via).empty(); }, 10000);
        const auto sent = CommandsVia(via);
        ASSERT_EQ(sent.size(), 1u) << via;
        EXPECT_EQ(sent[0].Cookie("JSESSIONID"), sid) << via;
    }
    EXPECT_EQ(CommandsVia("fetch")[0].answerBody, "1");
    SessionContext::GetInstance().SetSessionId("");
}

// How many of this process's open files lie under the folder.
int OpenFilesUnder(const QString& path) {
    const QString prefix = QDir(path).canonicalPath() + '/';
    int open = 0;
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System))
        open += fd.symLinkTarget().startsWith(prefix);
    return open;
}

// Every byte the profile left in its folder.
QByteArray FolderBytes(const QString& path) {
    QByteArray all;
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) all += file.readAll();
    }
    return all;
}

// The service's session, the one the client hands over as well as one the service sets itself
// (even with an expiry), lives for the run only: nothing of it is left in the profile's folder.
TEST(SessionCookie, TheProfileKeepsNoSessionOnDisk) {
    App();
    const std::string sid = SignIn("pages-bob");
    const QString own = "SVC" + QString::number(QDateTime::currentMSecsSinceEpoch());
    QTemporaryDir folder;
    const QString address = PageUrl("capture.html") + "?cookie=JSESSIONID%3D" + own +
                            "%3B%20Max-Age%3D86400%3B%20Path%3D%2F" +
                            "&cookie=vostrelkeep%3Dkept1%3B%20Max-Age%3D86400%3B%20Path%3D%2F";
    {
        QWebEngineProfile profile(QStringLiteral("cookie-file-test"));
        profile.setPersistentStoragePath(folder.path());
        profile.setCachePath(folder.path());
        // The page addresses below name the cookies; the disk cache would keep them.
        profile.setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        SetUpBrowserProfile(profile);
        std::vector<QNetworkCookie> seen;
        QObject::connect(profile.cookieStore(), &QWebEngineCookieStore::cookieAdded,
                         [&](const QNetworkCookie& c) { seen.push_back(c); });
        QWebEnginePage page(&profile);
        bool loaded = false;
        QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
        // First a page that sets nothing, so that the client's own session cookie is in the store
        // before the service sets its own.
        page.load(QUrl(PageUrl("capture.html")));
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return loaded; }, 30000));
        loaded = false;
        page.load(QUrl(address));
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return loaded; }, 30000));
        // The service's cookies are in use during the run; its session cookie without the expiry.
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                return std::any_of(seen.begin(), seen.end(), [&](const QNetworkCookie& c) {
                    return c.value() == own.toUtf8() && !c.expirationDate().isValid() && c.isHttpOnly();
                });
            },
            10000));
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                                [](const QNetworkCookie& c) { return c.name() == "vostrelkeep"; }));
        // Nothing is written over and over: a probe cookie set now is the next the store reports.
        const size_t settled = seen.size();
        QNetworkCookie probe("vostrelprobe", "p1");
        profile.cookieStore()->setCookie(probe, QUrl(PageUrl("capture.html")));
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return !seen.empty() && seen.back().name() == "vostrelprobe"; }, 10000));
        EXPECT_EQ(seen.size(), settled + 1);
        EXPECT_GT(OpenFilesUnder(folder.path()), 0) << "the engine keeps its storage open while it runs";
    }  // the run ends
    // The engine has written what it writes at the end once it has closed every file of the folder.
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return OpenFilesUnder(folder.path()) == 0; }, 30000));

    const QByteArray bytes = FolderBytes(folder.path());
    EXPECT_FALSE(bytes.contains(QByteArray::fromStdString(sid)));
    EXPECT_FALSE(bytes.contains(own.toUtf8()));
    EXPECT_FALSE(bytes.contains("JSESSIONID"));
    SessionContext::GetInstance().SetSessionId("");
}

// Records what would reach the desktop: the web browser and every scheme's handler.
class DesktopRecorder : public QObject {
    Q_OBJECT
public:
    DesktopRecorder() {
        SetBrowserOpener([this](const QUrl& url) {
            opened.push_back(url.toString());
            return true;
        });
        for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~DesktopRecorder() override {
        SetBrowserOpener(nullptr);
        for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList opened;

public slots:
    void Open(const QUrl& url) { opened.push_back(url.toString()); }

private:
    static constexpr const char* kSchemes[] = {"mailto", "tel", "vostrel", "file", "http", "https"};
};

TEST(OutsidePages, OpenNothingWithoutTheOperatorAndOnlyWebAddresses) {
    App();
    struct Case {
        const char* scheme;
        bool gesture;
        bool may;
    };
    const Case cases[] = {
        {"https://a.example/x", true, true},
        {"http://a.example/x", true, true},
        {"https://a.example/x", false, false},
        {"mailto:a@b.example", true, false},
        {"tel:123", true, false},
        {"file:///etc/hosts", true, false},
        {"vostrel:login", true, false},
        {"javascript:alert(1)", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutsidePageMayOpen(QUrl(c.scheme), c.gesture), c.may) << c.scheme << " " << c.gesture;

    const QString outside = "http://localhost:" + QString::number(OutsideService().Port());
    LogCapture log;
    DesktopRecorder desktop;
    TChromiumFrame frame;
    frame.resize(480, 320);
    frame.show();
    ASSERT_TRUE(
        LoadAndWait(frame, outside + "/pages/outside-open.html?target=" + outside + "/pages/", "tried"));
    // The program refuses the page's two web windows and its mail window, each with a line in the
    // log (the engine refuses the file window and the scripted addresses itself); something
    // opened ends the wait too.
    (void)Quillmead::Vostrel::Test::WaitUntil(
        [&] { return log.Lines("outside page may not open").size() >= 3 || !desktop.opened.isEmpty(); },
        10000);
    EXPECT_EQ(desktop.opened.join(' ').toStdString(), "");
    const QString dir = QString::fromUtf8(::testing::TempDir().c_str());
    frame.grab().save(QDir(dir).filePath("outside-open.png"));

    // The operator clicks the links: the web address opens in the web browser, the mail and
    // program addresses do not.
    QWidget* view = frame.ChromeWindowFrame1->ChromeWindow->focusProxy();
    ASSERT_TRUE(view);
    const auto count = [&](const char* line) { return log.Lines(line).size(); };
    const size_t mails = count("may not open mailto addresses"),
                 programs = count("may not open vostrel addresses");
    for (int y : {30, 100, 170}) QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(60, y));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !desktop.opened.isEmpty(); }, 10000));
    // The two others are refused, each with its line in the log.
    (void)Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            return count("may not open mailto addresses") > mails &&
                   count("may not open vostrel addresses") > programs;
        },
        10000);
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(desktop.opened.join(' ').toStdString(),
              (outside + "/pages/capture.html#clicked").toStdString());
    EXPECT_TRUE(log.Has("outside page may not open mailto addresses: page localhost"));
    EXPECT_TRUE(log.Has("outside page may not open vostrel addresses: page localhost"));
    EXPECT_TRUE(log.Has("outside page may not open a window without the operator's action: page localhost"));

    // The same page from the service keeps the service's own rules: its windows go to the web
    // browser without a click, a clicked mail address to the mail program, without the file it
    // names as an attachment; never a file.
    desktop.opened.clear();
    ASSERT_TRUE(LoadAndWait(frame, PageUrl("outside-open.html?target=https://example.invalid/"), "tried"));
    view = frame.ChromeWindowFrame1->ChromeWindow->focusProxy();  // a new origin, a new widget
    ASSERT_TRUE(view);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(60, 100));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return desktop.opened.contains("mailto:clicked@example.invalid?subject=Hello"); }, 10000))
        << desktop.opened.join(' ').toStdString();
    EXPECT_TRUE(desktop.opened.contains("https://example.invalid/window"));
    for (const QString& opened : desktop.opened) {
        EXPECT_FALSE(opened.startsWith("file:")) << opened.toStdString();
        EXPECT_FALSE(opened.contains("passwd")) << opened.toStdString();
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel

#include "PageTrustTest.moc"
