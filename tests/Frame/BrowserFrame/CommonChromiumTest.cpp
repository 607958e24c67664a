/*
 * Runs real pages against small loopback servers to check which requests get the session cookie
 * and the page language, how the page language is chosen, when a script runs, and what becomes of
 * pop-up addresses. A page's requests go through the interceptor to a server, which records their
 * headers, and the tests read the records once an event loop wait has seen the requests arrive.
 * The session, the page language, the pop-up hooks and the main window are shared by the whole
 * process, so what a test leaves in them is seen by the next one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QNetworkCookie>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <map>
#include <mutex>

#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/BrowserFrame/WebTestApp.h"
#include "SliceWait.h"
#include "runtime/Dispatch.h"
#include "runtime/LocalMainLoop.h"
#include "session/SessionContext.h"
#include "session/SessionContextTestAccess.h"

namespace Quillmead::Vostrel {
namespace {

// A loopback HTTP server that records the headers of every request by path.
class RecordingServer : public QObject {
public:
    explicit RecordingServer(QByteArray page) : m_page(std::move(page)) {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Takes connections until none is pending. Each socket gets its own handlers, so the
            // pictures a page asks for side by side don't mix.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnData(socket); });
                // The deletion is deferred because the socket is still emitting its own signal at
                // this point.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // No port is given, so the system picks a free one; Port() is meaningful only after this
        // call.
        m_server.listen(QHostAddress::LocalHost);
    }
    quint16 Port() const { return m_server.serverPort(); }
    bool Seen(const QByteArray& path) const { return m_requests.count(path) != 0; }
    // Names are stored in lower case, hence the conversion here. An unknown path and a missing
    // header both give an empty array; Seen() tells them apart.
    QByteArray Header(const QByteArray& path, const QByteArray& name) const {
        auto it = m_requests.find(path);
        if (it == m_requests.end()) return QByteArray();
        auto h = it->second.find(name.toLower());
        return h == it->second.end() ? QByteArray() : h->second;
    }

private:
    // A request may arrive in several pieces, so they are gathered per socket until the blank line
    // that ends the headers. Nothing is recorded or answered before that.
    void OnData(QTcpSocket* socket) {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        // Splitting at the line feed leaves a carriage return on each line, which the trimming
        // below removes.
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        const QByteArray path = requestLine.value(1).split('?').value(0);
        std::map<QByteArray, QByteArray> headers;
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines[i].indexOf(':');
            if (colon > 0)
                headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
        }
        // A later request for the same path replaces the headers of the earlier one.
        m_requests[path] = headers;
        // This ends the life of the buffer reference taken above; it must not be used below this
        // line.
        m_buffers.remove(socket);
        const bool isPage = path == "/page";
        const QByteArray body = isPage ? m_page : QByteArray("GIF89a");
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + QByteArray(isPage ? "text/html" : "image/gif") +
                      "\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        // The socket closes only after the answer waiting in it has been written.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_page;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    // Path without query, then header name in lower case, then value.
    std::map<QByteArray, std::map<QByteArray, QByteArray>> m_requests;
};

TEST(CommonChromium, SessionCookieOnlyForTheServiceAndMailtoRefused) {
    WebApp();
    // The page on the service's host pulls pictures from the service, from another host
    // (same machine, other name) and through an address that carries "mailto:".
    RecordingServer server("");
    // The picture server must be listening first, since its port is written into the page's HTML.
    const QByteArray port = QByteArray::number(server.Port());
    RecordingServer pageServer(
        "<html><body>"
        "<img src='http://127.0.0.1:" +
        port +
        "/own.gif'>"
        "<img src='http://localhost:" +
        port +
        "/other.gif'>"
        "<img src='http://127.0.0.1:" +
        port +
        "/blocked.gif?to=mailto:a@b.example'>"
        "</body></html>");
    auto& session = SessionContext::GetInstance();
    SessionContextTestAccess::Reset();
    session.SetSessionId("S3SSION");
    session.SetConfiguredServers(
        {"http://127.0.0.1:" + port.toStdString(), "http://127.0.0.1:" + std::to_string(pageServer.Port())});
    SetCommonChromiumLanguage("en");

    QWebEngineProfile profile;  // off the record
    // Owned by the profile, as the program's is: the engine's network thread may ask its cookie
    // filter until the profile goes.
    new CommonChromiumInterceptor(&profile);
    std::vector<QNetworkCookie> stored;
    QObject::connect(profile.cookieStore(), &QWebEngineCookieStore::cookieAdded,
                     [&](const QNetworkCookie& c) { stored.push_back(c); });
    // Declared after the profile so that it is destroyed first; Qt WebEngine requires a page to go
    // before its profile.
    QWebEnginePage page(&profile);
    page.load(QUrl(QString("http://127.0.0.1:%1/page").arg(pageServer.Port())));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return server.Seen("/own.gif") && server.Seen("/other.gif"); }, 30000));
    QTest::qWait(300);  // the blocked picture may not be asked for: no sign of that to wait for

    // Full equality also proves that the cookie is sent once and with no other beside it.
    EXPECT_EQ(pageServer.Header("/page", "cookie"), "JSESSIONID=S3SSION");
    EXPECT_EQ(server.Header("/own.gif", "cookie"), "JSESSIONID=S3SSION");
    EXPECT_FALSE(server.Header("/other.gif", "cookie").contains("JSESSIONID"));
    EXPECT_TRUE(server.Header("/other.gif", "accept-language").startsWith("en"));
    EXPECT_FALSE(server.Seen("/blocked.gif"));

    // The result is not used here because the assertion below reports a timeout; without it the
    // loop would pass on an empty list.
    Quillmead::Vostrel::Test::WaitUntil([&] { return !stored.empty(); }, 5000);  // the store reports later
    ASSERT_FALSE(stored.empty());
    for (const QNetworkCookie& cookie : stored) {
        EXPECT_EQ(cookie.name(), "JSESSIONID");
        EXPECT_TRUE(cookie.isHttpOnly());
        EXPECT_NE(cookie.domain(), "localhost");
    }
    SessionContextTestAccess::Reset();
}

// Unless set, the pages' language is the interface language loaded now, also after a switch.
TEST(CommonChromium, PageLanguageFollowsTheLoadedLanguage) {
    // An empty language takes back one set explicitly, perhaps by an earlier test, so the getter
    // falls back to the loaded one.
    SetCommonChromiumLanguage("");
    AppLanguage* language = AppLanguage::GetInstance();
    const std::string before = language->GetLanguage();
    for (const char* code : {"en", "ja", "zh"}) {
        language->LoadLanguage(code);
        ASSERT_EQ(language->GetLanguage(), code);
        EXPECT_EQ(GetCommonChromiumLanguage(), code);
    }
    SetCommonChromiumLanguage("ko");
    language->LoadLanguage("en");
    EXPECT_EQ(GetCommonChromiumLanguage(), "ko") << "a language set for the pages stays";
    SetCommonChromiumLanguage("");
    language->LoadLanguage(before);
}

TEST(CommonChromium, ScriptsRunOnlyWithAPage) {
    WebApp();
    EXPECT_FALSE(ExecuteJavaScriptEx(nullptr, "window.PcApi.x()"));
    QWebEngineProfile profile;
    QWebEnginePage page(&profile);
    bool loaded = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
    page.setHtml("<html><head><title>a</title></head></html>");
    // The script needs a document whose title it can change, so the load has to finish first. The
    // change itself shows up later and is waited for as well.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return loaded; }, 30000));
    EXPECT_TRUE(ExecuteJavaScriptEx(&page, "document.title = 'changed';"));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return page.title() == "changed"; }, 10000));
}

// The rule returns true for an address it handles or drops and false for one it leaves alone. The
// hooks replace downloads, previews and opening with lists the test can read.
TEST(CommonChromium, PopupRule) {
    WebApp();
    LocalMainLoop loop;
    dispatch_set_main_window(&loop);
    QTemporaryDir dir;
    const std::string local = dir.filePath("report.pdf").toStdString();
    std::map<std::string, std::string> downloaded;  // url -> local path
    std::vector<std::string> previews, queued, opened;
    auto& hooks = GetCommonChromiumPopupHooks();
    hooks.IsFileUrl = [](const std::string& u) {
        return u.find(".png") != std::string::npos || u.find(".pdf") != std::string::npos;
    };
    hooks.IsPictureUrl = [](const std::string& u) { return u.find(".png") != std::string::npos; };
    hooks.GetLocalPath = [&](const std::string& u) {
        // The count comes first so that asking for an unknown address doesn't add an empty entry
        // to the map.
        return downloaded.count(u) ? downloaded[u] : std::string();
    };
    hooks.InsertDownload = [&](const std::string& u) { queued.push_back(u); };
    hooks.OnFileReady = [&](const std::string& p) { opened.push_back(p); };
    hooks.ShowPreview = [&](const std::string& u) { previews.push_back(u); };

    SessionContext::GetInstance().SetConfiguredServers({"https://s.example"});
    // The IsFileUrl hook would accept this address, as its query ends in "a.png", yet the rule
    // must leave it alone.
    EXPECT_FALSE(CommonChromiumBeforePopUp("https://s.example/work/api/v6/visitor/jumpOrder?p=a.png", true));
    EXPECT_FALSE(CommonChromiumBeforePopUp("https://s.example/page.html", true));
    EXPECT_TRUE(CommonChromiumBeforePopUp("https://s.example/pic.png", true));
    // The preview is looked at only after the loop has run its pending work.
    loop.ProcessPending();
    EXPECT_EQ(previews, std::vector<std::string>{"https://s.example/pic.png"});

    const std::string file = "https://s.example/report.pdf";
    // One address goes through three states: not recorded, it is queued; recorded without a file
    // on disk, it is queued again; with the file there, it is opened.
    EXPECT_TRUE(CommonChromiumBeforePopUp(QString::fromStdString(file), true));
    EXPECT_EQ(queued, std::vector<std::string>{file});
    EXPECT_TRUE(opened.empty());
    downloaded[file] = local;
    EXPECT_TRUE(
        CommonChromiumBeforePopUp(QString::fromStdString(file), true));  // recorded, file not there yet
    EXPECT_EQ(queued.size(), 2u);
    QFile f(QString::fromStdString(local));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(CommonChromiumBeforePopUp(QString::fromStdString(file), true));
    EXPECT_EQ(opened, std::vector<std::string>{local});

    // A page's own pop-ups, without the operator's click, and files of other servers are dropped:
    // nothing is shown, fetched or opened.
    queued.clear();
    opened.clear();
    previews.clear();
    // The last address has its local file by now, so it would be opened if the missing click were
    // ignored.
    for (const char* address :
         {"https://s.example/pic.png", "https://s.example/other.pdf", "https://s.example/report.pdf"})
        EXPECT_TRUE(CommonChromiumBeforePopUp(address, false)) << address;
    // The last of these has the service's host name but another scheme and port, which is enough
    // to make it foreign.
    for (const char* address :
         {"https://elsewhere.example/a.pdf", "http://127.0.0.2/a.pdf", "http://s.example:81/a.pdf"})
        EXPECT_TRUE(CommonChromiumBeforePopUp(address, true)) << address;
    // Runs anything posted by mistake, so that the empty lists below prove something.
    loop.ProcessPending();
    EXPECT_TRUE(previews.empty());
    EXPECT_TRUE(queued.empty());
    EXPECT_TRUE(opened.empty());
    SessionContext::GetInstance().SetConfiguredServers({});

    // The hooks refer to this test's local variables and must not outlast them. With fresh hooks
    // even a picture address is left alone.
    hooks = CommonChromiumPopupHooks{};
    EXPECT_FALSE(CommonChromiumBeforePopUp("https://s.example/pic.png", true));
    // The loop is a local object, so the dispatcher must let go of it before the test returns.
    dispatch_set_main_window(nullptr);
}

}  // namespace
}  // namespace Quillmead::Vostrel
