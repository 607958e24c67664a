// The request object against small HTTP servers on loopback: connection reuse, the session
// cookie and its filter, statuses and hooks, forms, uploads, downloads, time-outs, the proxy
// and HTTPS with certificate checks.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include "RefusingPort.h"
#include "TempDir.h"
#include "platform/net/CommLogHandlers.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpRequestFactory.h"
#include "platform/net/UrlText.h"

// Runs requests made by the factory against httplib servers on loopback and checks both ends: what
// the call returned and what the server saw. A test registers its handlers, asks the server for a
// URL, which starts the serving, and then makes its exchanges. The handlers write into the test's
// own variables from server threads, so these are read after the exchange or guarded. The session
// cookie, the process-wide cancel and the log callbacks outlive a single request and have to be
// put back between tests. The HTTPS test runs the openssl program as its server, and the URL
// helpers are checked without one.
extern char** environ;

using namespace std::chrono_literals;
using Quillmead::Net::FormFields;
using Quillmead::Net::HttpRequest;
using Quillmead::Net::HttpRequestFactory;
using Quillmead::Net::HttpTimeouts;
namespace fs = std::filesystem;

namespace {

// One httplib server on 127.0.0.1 in a thread of its own. The port is bound at once; the server
// starts serving at the first Url(), after the test registered its handlers (registering them
// while it serves would race with its thread).
class LocalServer {
public:
    // The system picks a free port, so two servers in one test, or tests run side by side, do not
    // collide.
    LocalServer() { port = server.bind_to_any_port("127.0.0.1"); }
    // The join inside Stop() is needed here: destroying a thread that is still joinable ends the
    // whole program.
    ~LocalServer() { Stop(); }
    // Ends the serving and joins its workers: a test whose handlers use its own variables and
    // may still run after its last exchange (a body refused half-way, a held answer) stops the
    // server before they go.
    void Stop() {
        // Returns early when Url() was never called, and also on a second call, such as the
        // destructor's after a test stopped the server itself.
        if (!thread.joinable()) return;
        // The stop has to come before the join, since the thread returns only when
        // listen_after_bind() does.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        // A joinable thread marks a server that was started. The check takes no lock, so the first
        // call belongs to the test's own thread.
        if (!thread.joinable()) {
            // The wait that follows lets the caller's first request find the server running, and
            // gives a Stop() soon afterwards a running server to stop.
            thread = std::thread([this] { server.listen_after_bind(); });
            while (!server.is_running()) std::this_thread::sleep_for(1ms);
        }
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Mutable, like the thread, because Url() is const and still starts the serving.
    mutable httplib::Server server;
    int port = 0;
    mutable std::thread thread;
};

// A folder that lives as long as the object, so files are cleared away even when an ASSERT leaves
// the test early.
struct TempFolder {
    fs::path path;
    TempFolder() { path = MakeTempDir("vostrel_net_"); }
    ~TempFolder() {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(path)) out.push_back(e.path().filename().string());
        return out;
    }
};

// Reads the bytes unchanged. A file that can't be opened gives an empty string, so a comparison
// with the expected content fails instead of throwing.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class NetHttpRequest : public ::testing::Test {
protected:
    // The cookie is handed to the factory, not to one request, so it is set anew before each test;
    // otherwise a value from an earlier test could be sent here.
    void SetUp() override { HttpRequestFactory::NotifyUpdateSessionCookie(""); }
    // As a member of the fixture it outlives the variables of the test body, which handlers
    // capture by reference. That is why tests with handlers possibly still at work call Stop()
    // themselves.
    LocalServer srv;
};

TEST_F(NetHttpRequest, ReusesOneConnectionAndKeepsTheSessionCookieTheServerSets) {
    std::vector<int> ports;
    std::vector<std::string> cookies;
    srv.server.Get("/login", [&](const httplib::Request& req, httplib::Response& res) {
        // The client's port identifies its connection: the same port in all four exchanges means
        // that one connection carried them.
        ports.push_back(req.remote_port);
        cookies.push_back(req.get_header_value("Cookie"));
        // Only the value between the equals sign and the semicolon may come back from
        // GetSessionId(); Path and HttpOnly are attributes, not part of the id.
        res.set_header("Set-Cookie", "JSESSIONID=abc123; Path=/; HttpOnly");
        res.set_content("ok", "text/plain");
    });
    srv.server.Get("/cmd", [&](const httplib::Request& req, httplib::Response& res) {
        ports.push_back(req.remote_port);
        cookies.push_back(req.get_header_value("Cookie"));
        res.set_content("1", "text/plain");
    });

    auto request = HttpRequestFactory::CreateIndyHttpRequest(false, "");
    std::string answer, sid;
    ASSERT_TRUE(request->GetText(srv.Url("/login"), answer));
    request->GetSessionId(sid);
    EXPECT_EQ(sid, "abc123");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(request->Get(srv.Url("/cmd"), answer));
    // One login and three commands make four. This is an ASSERT because the lines below index into
    // the vectors.
    ASSERT_EQ(ports.size(), 4u);
    for (int p : ports) EXPECT_EQ(p, ports[0]) << "a new connection was opened";
    EXPECT_EQ(cookies[0], "");
    EXPECT_EQ(cookies[3], "JSESSIONID=abc123");
}

TEST_F(NetHttpRequest, SharedSessionCookieAndItsFilter) {
    std::vector<std::string> cookies;
    srv.server.Get("/c", [&](const httplib::Request& req, httplib::Response& res) {
        cookies.push_back(req.get_header_value("Cookie"));
        res.set_content("1", "text/plain");
    });
    HttpRequestFactory::NotifyUpdateSessionCookie("shared-sid-1");
    std::string answer;
    // The cookie goes out only if the request takes the shared one and the filter accepts the URL.
    // Each of the last two cases switches off one condition, so a failure shows which one was
    // ignored.
    struct Case {
        bool shared;
        bool filterAccepts;
        std::string expected;
    } cases[] = {
        {true, true, "JSESSIONID=shared-sid-1"},
        {true, false, ""},
        {false, true, ""},  // the login's request starts without the shared cookie
    };
    for (const auto& c : cases) {
        cookies.clear();
        auto request = HttpRequestFactory::CreateIndyHttpRequest(c.shared, "");
        bool accepts = c.filterAccepts;
        // The filter ignores the URL and gives a fixed verdict, which keeps the case independent
        // of the port the server got.
        request->SetSessionUrlFilter([accepts](const std::string&) { return accepts; });
        ASSERT_TRUE(request->Get(srv.Url("/c"), answer));
        ASSERT_EQ(cookies.size(), 1u);
        EXPECT_EQ(cookies[0], c.expected) << c.shared << c.filterAccepts;
    }
}

TEST_F(NetHttpRequest, StatusesHooksAndNumbers) {
    // The status comes from the path: /status/404 answers 404 with the text "body 404". The error
    // answers thus have a body too, and the table expects the caller not to receive it.
    srv.server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1]);
        res.set_content("body " + std::string(req.matches[1]), "text/plain");
    });
    srv.server.Get("/number", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_param_value("v"), "text/plain");
    });
    auto request = HttpRequestFactory::CreateIndyHttpRequest(true, "");
    int failures = 0;
    std::vector<std::string> seen;
    request->OnGetFailed = [&] { ++failures; };
    // The hook gets the path just as it was passed to Get(). Its first call also starts the
    // server, as no URL was asked for before.
    request->OnRewriteUrl = [&](const std::string& url) {
        seen.push_back(url);
        return srv.Url(url);  // the hook completes relative paths
    };

    struct Case {
        std::string path;
        bool ok;
        int status;
        std::string answer;
    } cases[] = {
        {"/status/200", true, 200, "body 200"}, {"/status/201", true, 201, "body 201"},
        {"/status/400", false, 400, ""},        {"/status/404", false, 404, ""},
        {"/status/502", false, 502, ""},
    };
    int expectedFailures = 0;
    for (const auto& c : cases) {
        // Both start with values no case expects, so a call that leaves them untouched is noticed:
        // after a 404 the answer must be empty and the status 404.
        std::string answer = "stale";
        int status = -1;
        EXPECT_EQ(request->Get(c.path, answer, &status), c.ok) << c.path;
        EXPECT_EQ(status, c.status) << c.path;
        EXPECT_EQ(answer, c.answer) << c.path;
        if (!c.ok) ++expectedFailures;
    }
    // Three of the five cases fail (400, 404 and 502), and the hook must run once for each, not
    // for the 200 and 201.
    EXPECT_EQ(failures, expectedFailures);
    EXPECT_EQ(seen.front(), "/status/200");

    // The second value decodes to a space, 42 and a line feed, and still counts as 42. The value
    // 9000000000 does not fit into 32 bits. Text without a number and an empty answer both give 0,
    // so a caller can't tell them from a real 0.
    struct NumberCase {
        std::string value;
        int64_t expected;
    } numbers[] = {{"42", 42}, {"%2042%0A", 42}, {"-7", -7}, {"9000000000", 9000000000LL},
                   {"abc", 0}, {"", 0}};
    for (const auto& n : numbers)
        EXPECT_EQ(request->Get_MSG("/number?v=" + n.value, 2000, 2000, 2000), n.expected) << n.value;

    // Nothing listening: no status, and the failure hook runs.
    request->OnRewriteUrl = nullptr;
    std::string answer;
    int status = -1;
    // Set back to zero, so that the count of 1 below belongs to the refused connection alone.
    failures = 0;
    EXPECT_FALSE(request->Get("http://127.0.0.1:1/x", answer, &status));
    // Without an answer there is no status to report: the -1 from above must have been overwritten
    // with 0.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(failures, 1);
}

TEST_F(NetHttpRequest, FormsBodiesAndMultipartUpload) {
    // A copy of the request the server parsed last, as the handler's reference is no longer valid
    // once the exchange is over.
    httplib::Request last;
    srv.server.Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
        last = req;
        res.set_content(req.get_param_value("answer"), "text/plain");
    });
    srv.server.Post("/data", [&](const httplib::Request& req, httplib::Response& res) {
        last = req;
        res.set_content("got " + req.body, "text/plain");
    });
    srv.server.Post("/upload", [&](const httplib::Request& req, httplib::Response& res) {
        last = req;
        res.set_content(req.has_file("file") ? "stored" : "nothing", "text/plain");
    });
    auto request = HttpRequestFactory::CreateIndyHttpRequest(true, "");

    std::string answer;
    // The text holds a space, an ampersand, an equals sign and non-ASCII characters. Sent without
    // escaping, it would be cut at the ampersand and the rest read as a field named c.
    ASSERT_TRUE(
        request->Post(srv.Url("/form"), FormFields{{"answer", "7"}, {"text", "a b&c=d 你好"}}, answer));
    EXPECT_EQ(answer, "7");
    EXPECT_EQ(last.get_param_value("text"), "a b&c=d 你好");
    EXPECT_EQ(last.body.find("answer="), 0u) << "fields go in name order";

    // PostForm() returns the answer as a number: the server echoes the field, so "123" gives 123,
    // while "x1" does not start with a digit and gives 0.
    EXPECT_EQ(request->PostForm(srv.Url("/form"), FormFields{{"answer", "123"}}, 2000, 2000, 2000), 123);
    EXPECT_EQ(request->PostForm(srv.Url("/form"), FormFields{{"answer", "x1"}}, 2000, 2000, 2000), 0);

    std::istringstream json("{\"a\":1}");
    ASSERT_TRUE(request->PostData(srv.Url("/data"), json, answer, "application/json"));
    EXPECT_EQ(answer, "got {\"a\":1}");
    EXPECT_EQ(last.get_header_value("Content-Type"), "application/json");

    TempFolder dir;
    fs::path file = dir.path / "pic 1.png";
    // The length is passed because the fifth byte is zero: built from the literal alone, the
    // string would end after four bytes and the upload would not be tested with a zero inside.
    std::string bytes("\x89PNG\0\x01\x02", 7);
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // PostFile() opens it.
    std::ofstream(file, std::ios::binary) << bytes;
    ASSERT_TRUE(request->PostFile(srv.Url("/upload"), file.string(), answer));
    EXPECT_EQ(answer, "stored");
    auto part = last.get_file_value("file");
    // Only the last part of the path is sent as the file name, with its space intact and without
    // the local folder.
    EXPECT_EQ(part.filename, "pic 1.png");
    EXPECT_EQ(part.content, bytes);
    EXPECT_FALSE(request->PostFile(srv.Url("/upload"), (dir.path / "missing").string(), answer));
}

TEST_F(NetHttpRequest, DownloadsAreStoredWholeOrNotAtAll) {
    srv.server.Get("/file", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(100000, 'z'), "application/octet-stream");
    });
    srv.server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        // Promises more than it sends, then the connection ends.
        res.set_content_provider(1000000, "application/octet-stream",
                                 [](size_t offset, size_t, httplib::DataSink& sink) {
                                     // The first call sends 5000 bytes, the second comes with
                                     // offset 5000 and gives up. The client has then received 5000
                                     // of the 1000000 announced bytes and must take the download
                                     // as failed.
                                     if (offset >= 5000) return false;
                                     std::string chunk(5000, 'y');
                                     sink.write(chunk.data(), chunk.size());
                                     return true;
                                 });
    });
    srv.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    auto request = HttpRequestFactory::CreateIndyHttpRequest(true, "");
    TempFolder dir;

    // The folder "sub" does not exist yet, so the download has to create it.
    fs::path target = dir.path / "sub" / "a.bin";
    ASSERT_TRUE(request->DownloadFile(srv.Url("/file"), target.string()));
    EXPECT_EQ(ReadFile(target), std::string(100000, 'z'));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << "downloads are chat files: the owner's only";

    // The target still holds the first download. A truncated body and an error status must both
    // leave it as it was, which rules out writing straight into the target.
    for (const char* path : {"/broken", "/missing"}) {
        EXPECT_FALSE(request->DownloadFile(srv.Url(path), target.string())) << path;
        EXPECT_EQ(ReadFile(target), std::string(100000, 'z')) << "the earlier file was replaced by " << path;
        EXPECT_EQ(fs::directory_iterator(target.parent_path())->path().filename(), "a.bin");
        // Together with the name check above, a count of one proves that a.bin is alone in its
        // folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1)
            << "a temporary file was left behind";
    }
}

TEST_F(NetHttpRequest, DownloadRedirectToAnotherHostDropsTheSessionCookie) {
    LocalServer other;
    // The start value differs from an empty header, so an empty string afterwards proves that the
    // handler ran and got no cookie.
    std::string cookieAtOther = "unset", cookieAtHome = "unset";
    other.server.Get("/pic.png", [&](const httplib::Request& req, httplib::Response& res) {
        cookieAtOther = req.get_header_value("Cookie");
        res.set_content("PIC", "image/png");
    });
    const std::string picture = other.Url("/pic.png");  // serving from here on
    srv.server.Get("/moved", [&](const httplib::Request& req, httplib::Response& res) {
        cookieAtHome = req.get_header_value("Cookie");
        res.set_redirect(picture);
    });
    auto request = HttpRequestFactory::CreateIndyHttpRequest(false, "");
    request->SetSessionId("sid-secret-9");
    int homePort = srv.port;
    // The slash after the port makes the match exact: with home port 5000, ":5000/" is found in
    // the home URL but not in one with port 50001.
    request->SetSessionUrlFilter([homePort](const std::string& url) {
        return url.find(":" + std::to_string(homePort) + "/") != std::string::npos;
    });
    TempFolder dir;
    // The redirect is followed within this one call, so the filter has to decide for the new URL
    // as well as for the first.
    ASSERT_TRUE(request->DownloadFile(srv.Url("/moved"), (dir.path / "p.png").string()));
    EXPECT_EQ(ReadFile(dir.path / "p.png"), "PIC");
    EXPECT_EQ(cookieAtHome, "JSESSIONID=sid-secret-9");
    EXPECT_EQ(cookieAtOther, "");
}

TEST_F(NetHttpRequest, TimeOutEndsAStalledExchange) {
    srv.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(1500ms);
        res.set_content("late", "text/plain");
    });
    auto request = HttpRequestFactory::CreateIndyHttpRequest(true, "");
    // The server takes 1500 ms, longer than any of the three limits, so the exchange can't end
    // with its answer.
    request->SetTimeouts(HttpTimeouts{1000, 1000, 300});
    std::string answer;
    EXPECT_FALSE(request->Get(srv.Url("/slow"), answer));
    EXPECT_EQ(Quillmead::Net::FailureKind::TimedOut, request->LastFailure()) << request->LastError();
    // Get_MSG() takes its limits as arguments and has only its number to report with: a time-out
    // comes back as 0.
    EXPECT_EQ(request->Get_MSG(srv.Url("/slow"), 1000, 1000, 300), 0);
}

TEST_F(NetHttpRequest, CancelEndsTheExchangeUnderWayAtOnce) {
    // The answer would come after 20 s: far longer than any wait the test allows.
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    // Counts requests that reached the server. It is atomic because server threads raise it while
    // the test and its canceller read it.
    std::atomic<int> hangs{0};
    srv.server.Get("/hang", [&](const httplib::Request&, httplib::Response& res) {
        ++hangs;
        std::unique_lock<std::mutex> g(m);
        // The condition guards against waking without a cause, and the wait gives up the lock, so
        // several held answers can wait together.
        cv.wait_for(g, 20s, [&] { return release; });
        res.set_content("late", "text/plain");
    });
    // Registered before the server starts: handlers added while it serves race with its thread.
    srv.server.Get(
        "/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("1", "text/plain"); });
    // Each way of cancelling is paired with its undo. The one for the whole process matters most:
    // left in place, it would make the requests of later cases and tests fail.
    struct Case {
        const char* name;
        std::function<void(HttpRequest&)> cancel;
        std::function<void(HttpRequest&)> undo;
    } cases[] = {
        {"own token", [](HttpRequest& r) { r.Cancel(); },
         [](HttpRequest& r) { r.GetCancelToken()->Reset(); }},
        {"process token", [](HttpRequest&) { HttpRequestFactory::CancelAllRequests(); },
         [](HttpRequest&) { HttpRequestFactory::AllowRequests(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = HttpRequestFactory::CreateIndyHttpRequest(true, "");
        // Two of the limits are 30 s, beyond the 20 s for which the handler holds its answer, so a
        // time-out does not stand in for the cancel.
        request->SetTimeouts(HttpTimeouts{30000, 5000, 30000});
        std::string answer;
        // Cancelled once the exchange is under way: the stand-in has the request.
        const int before = hangs.load();
        // Get() blocks this thread, so the cancel has to come from another. It waits for the count
        // to move past the value taken before, and gives up after about 60 s so that the join
        // below returns even if no request arrives.
        std::thread canceller([&] {
            for (int waited = 0; hangs.load() == before && waited < 60000; waited += 5)
                std::this_thread::sleep_for(5ms);
            c.cancel(*request);
        });
        EXPECT_FALSE(request->Get(srv.Url("/hang"), answer));
        canceller.join();
        EXPECT_EQ(Quillmead::Net::FailureKind::Cancelled, request->LastFailure());
        // Later exchanges fail at once, without being sent, until the token is reset.
        const int sent = hangs.load();
        EXPECT_FALSE(request->Get(srv.Url("/hang"), answer));
        EXPECT_EQ(Quillmead::Net::FailureKind::Cancelled, request->LastFailure());
        EXPECT_EQ(sent, hangs.load()) << "not sent";
        c.undo(*request);
    }
    {
        // The flag changes under the lock: otherwise a handler between its check and its sleep
        // could miss the wake-up and hold on for the full 20 s.
        std::lock_guard<std::mutex> g(m);
        release = true;
    }
    cv.notify_all();
    auto request = HttpRequestFactory::CreateIndyHttpRequest(true, "");
    std::string answer;
    // A fresh request succeeds, which shows that undoing the process-wide cancel really lets
    // exchanges through again.
    EXPECT_TRUE(request->Get(srv.Url("/ok"), answer));
    srv.Stop();  // the held answers may still be on their way out, with the test's lock
}

// An answer read into memory that announces more than the bound of 64 MiB is refused by its
// announced size, before its body comes: none of it is read, and no room is taken for it.
TEST_F(NetHttpRequest, AnAnswerThatAnnouncesMoreThanTheBoundIsRefusedBeforeItsBody) {
    std::atomic<size_t> sent{0};
    // 70 MiB are 73400320 bytes, just above the bound of 67108864.
    const size_t announced = size_t{70} << 20;
    srv.server.Get("/huge", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(
            announced, "text/plain", [&](size_t offset, size_t length, httplib::DataSink& sink) {
                const std::string chunk(std::min<size_t>(length, 1 << 16), ' ');
                sent += chunk.size();
                // A failed write returns false, which ends the answer once the client has closed
                // the connection.
                return sink.write(chunk.data(), chunk.size()) && offset + chunk.size() <= announced;
            });
    });
    auto request = HttpRequestFactory::CreateIndyHttpRequest(true, "");
    std::string answer;
    EXPECT_FALSE(request->GetText(srv.Url("/huge"), answer));
    EXPECT_EQ(request->LastError(), "answer too large");
    EXPECT_TRUE(answer.empty());
    // An emptied string can keep its buffer, so being empty is not enough: the capacity must equal
    // that of a string never filled.
    EXPECT_EQ(answer.capacity(), std::string().capacity()) << "no room is kept for it";
    // Some data may go out before the client closes, since the sockets buffer it. The limit of 16
    // MiB leaves room for that and is still far below the 70 announced.
    EXPECT_LT(sent.load(), size_t{16} << 20) << "the body was read before the refusal";
    srv.Stop();  // the provider may still be writing, and counts into `sent`
}

TEST_F(NetHttpRequest, FailuresNameTheirCause) {
    srv.server.Get("/bad", [](const httplib::Request&, httplib::Response& res) { res.status = 502; });
    srv.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(600ms);
        res.set_content("late", "text/plain");
    });
    // Held for the whole test: connections are refused, and the port is given to nobody else.
    const testservice::RefusingPort refusing;
    ASSERT_TRUE(refusing.Held());
    const int closedPort = refusing.Port();
    using Quillmead::Net::FailureKind;
    // Only the slow answer is timed out: the others have all the time a busy machine needs.
    struct Case {
        std::string url;
        FailureKind kind;
        // Used as the first and the third limit. With 200 ms against an answer that takes 600 ms,
        // the slow case must time out.
        int totalMs;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/x", FailureKind::CouldNotConnect, 30000},
        {srv.Url("/bad"), FailureKind::HttpStatus, 30000},
        {srv.Url("/slow"), FailureKind::TimedOut, 200},
    };
    for (const auto& c : cases) {
        auto request = HttpRequestFactory::CreateIndyHttpRequest(true, "");
        request->SetTimeouts(HttpTimeouts{c.totalMs, 30000, c.totalMs});
        std::string answer;
        EXPECT_FALSE(request->GetText(c.url, answer)) << c.url;
        EXPECT_EQ(c.kind, request->LastFailure()) << c.url << ": " << request->LastError();
    }
}

TEST_F(NetHttpRequest, CancelEndsARunningDownloadAtOnceAndRefusesLaterOnes) {
    // Captures nothing from the test, so it may still be sleeping when the body ends; the fixture
    // joins the server afterwards.
    srv.server.Get("/stall", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(1500ms);
        res.set_content("late", "text/plain");
    });
    srv.server.Get("/quick", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("fast", "text/plain");
    });
    TempFolder dir;
    // Shared, because the request keeps the token while another thread cancels it.
    auto token = std::make_shared<Quillmead::Net::CancelToken>();
    auto request = HttpRequestFactory::CreateIndyHttpRequest(true, "");
    request->SetCancelToken(token);
    // With a token the connection is not kept, and an ordinary exchange still works.
    std::string answer;
    EXPECT_TRUE(request->Get(srv.Url("/quick"), answer));
    EXPECT_EQ(answer, "fast");

    std::thread stopper([&] {
        // Long enough for the download to be under way, and well before the 1500 ms at which the
        // answer would come.
        std::this_thread::sleep_for(200ms);
        token->Cancel();
    });
    EXPECT_FALSE(request->DownloadFile(srv.Url("/stall"), (dir.path / "f.txt").string()));
    stopper.join();
    EXPECT_EQ(Quillmead::Net::FailureKind::Cancelled, request->LastFailure()) << request->LastError();
    EXPECT_FALSE(fs::exists(dir.path / "f.txt"));
    // Neither the target nor a temporary file may remain after the cancel.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 0);
    // The same URL worked above; now the token is still cancelled, so the request is refused with
    // the reason "cancelled".
    EXPECT_FALSE(request->Get(srv.Url("/quick"), answer));
    EXPECT_EQ(request->LastError(), "cancelled");
}

TEST_F(NetHttpRequest, ProxyWithUserAndPasswordCarriesTheRequest) {
    LocalServer proxy;
    std::string target, auth;
    // The pattern has to match anything, because a client sends a proxy the whole URL as its
    // target instead of a path.
    proxy.server.Get(R"(.*)", [&](const httplib::Request& req, httplib::Response& res) {
        target = req.target;
        auth = req.get_header_value("Proxy-Authorization");
        // A client may send its credentials at once or only after being asked with a 407. Both
        // ways end with the header set.
        if (auth.empty()) {
            res.status = 407;
            res.set_header("Proxy-Authenticate", "Basic realm=\"p\"");
            return;
        }
        res.set_content("via proxy", "text/plain");
    });
    proxy.Url("");  // serving from here on
    auto request = HttpRequestFactory::CreateIndyHttpRequest(true, "");
    // The colon in the password is deliberate: Basic credentials are split at the first colon, so
    // the rest belongs to the password.
    request->SetProxy("127.0.0.1", proxy.port, "user1", "pa:ss");
    std::string answer;
    // Names under .invalid are reserved and never resolve, so an answer can only have come through
    // the proxy, and the direct request at the end has to fail.
    ASSERT_TRUE(request->Get("http://service.invalid/OperatorServer?cmd=327", answer));
    EXPECT_EQ(answer, "via proxy");
    EXPECT_EQ(target, "http://service.invalid/OperatorServer?cmd=327");
    EXPECT_EQ(auth, "Basic dXNlcjE6cGE6c3M=");  // user1:pa:ss

    request->SetProxy("", 0, "", "");  // back to a direct connection
    EXPECT_FALSE(request->Get("http://service.invalid/x", answer));
}

TEST_F(NetHttpRequest, SecretsNeverReachTheLogCallbacks) {
    srv.server.Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    std::vector<std::string> lines;
    std::mutex m;
    auto keep = [&](const std::string& c, const std::string& msg) {
        std::lock_guard<std::mutex> g(m);
        lines.push_back(c + " " + msg);
    };
    // One function serves as all four callbacks, so a secret is caught whichever of them receives
    // the line.
    Quillmead::Net::CommLogHandlers::GetInstance().Set(keep, keep, keep, keep);
    auto request = HttpRequestFactory::CreateIndyHttpRequest(true, "");
    std::string answer;
    // Two failures are provoked, an error status and a refused connection, as both may put the URL
    // into a log line. Their results do not matter here.
    request->Get(srv.Url("/fail?cmd=301&token=TOK-777&hashcode=HASH-888&a=1"), answer);
    request->Get("http://127.0.0.1:1/x?HttpSession=SID-999", answer);
    // The callbacks refer to variables of this test and are held by a process-wide object. They
    // are cleared before the first ASSERT, which could otherwise leave the test with them still
    // set.
    Quillmead::Net::CommLogHandlers::GetInstance().Clear();
    // Without any line the loop below would pass without checking anything.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        for (const char* secret : {"TOK-777", "HASH-888", "SID-999"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    // The mask has six stars whatever the length of the value, so "x1" and "k" look alike, and the
    // parameter b stays readable.
    EXPECT_EQ(Quillmead::Net::MaskSecretsInUrl("/a?token=x1&b=2&appKey=k"),
              "/a?token=******&b=2&appKey=******");
    // Telephone numbers, verification codes and operator texts of the call-center and AI requests.
    EXPECT_EQ(Quillmead::Net::MaskSecretsInUrl("/s?cmd=3108&type=1&clientTel=13800&verifyCode=42"),
              "/s?cmd=3108&type=1&clientTel=******&verifyCode=******");
    EXPECT_EQ(Quillmead::Net::MaskSecretsInUrl("/s?cmd=3125&visitorID=v1&preEdit=my+draft&msgId=m"),
              "/s?cmd=3125&visitorID=v1&preEdit=******&msgId=m");
}

TEST(NetUrlText, ServerKeysAndSchemes) {
    // The key is the host in lower case with its port. A missing port follows from the scheme, 80
    // or 443, a user and password before the host are dropped, and an IPv6 address keeps its
    // brackets. A bare path names no server and gives an empty key.
    struct Case {
        std::string url;
        std::string key;
        bool scheme;
    } cases[] = {
        {"http://Example.COM/x?y=1", "example.com:80", true},
        {"https://a.b", "a.b:443", true},
        {"HTTP://a.b:8080/p", "a.b:8080", true},
        {"user:pw@127.0.0.1:81/x", "127.0.0.1:81", false},
        {"127.0.0.1:8081", "127.0.0.1:8081", false},
        {"http://[::1]:9/x", "[::1]:9", true},
        {"/OperatorServer?cmd=1", "", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Quillmead::Net::UrlServerKey(c.url), c.key) << c.url;
        EXPECT_EQ(Quillmead::Net::HasUrlScheme(c.url), c.scheme) << c.url;
    }
}

// ---- HTTPS against an openssl s_server with a certificate made for the test ----

int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero from the initialiser, which asks the system to choose one; getsockname()
    // then reads the choice back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Without a background pointer, waits and returns the exit code, or -1 if the program did not
// start or was ended by a signal. With one, 0 only means that it started, and the caller has to
// end it and wait for it.
int RunProgram(const std::vector<std::string>& args, pid_t* background = nullptr) {
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which stay alive for the whole call. The cast is
    // needed for the parameter type; the strings are not changed.
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output and errors of the program go to /dev/null, so they do not mix with the test's own
    // report.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    if (background) {
        *background = pid;
        return 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(NetHttps, CertificateChecksStayOn) {
    TempFolder dir;
    std::string cert = (dir.path / "cert.pem").string(), key = (dir.path / "key.pem").string();
    // The certificate signs itself, so it can serve as its own CA below. The address is given as a
    // subjectAltName because the client compares the host in the URL with it.
    if (RunProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                    "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out",
                    cert}) != 0)
        GTEST_SKIP() << "openssl is not available";
    int port = FreePort();
    pid_t server = 0;
    ASSERT_EQ(RunProgram({"openssl", "s_server", "-quiet", "-www", "-accept", std::to_string(port), "-cert",
                          cert, "-key", key},
                         &server),
              0);
    std::string url = "https://127.0.0.1:" + std::to_string(port) + "/";
    std::string answer;
    bool up = false;
    // The server was only started, not awaited, so early attempts may find nothing listening. Up
    // to 100 tries with 50 ms between them give it time.
    for (int i = 0; i < 100 && !up; ++i) {
        auto trusting = HttpRequestFactory::CreateIndyHttpRequest(false, "");
        trusting->SetTimeouts(HttpTimeouts{2000, 2000, 2000});
        trusting->SetCaBundle(cert);
        up = trusting->Get(url, answer);
        if (!up) std::this_thread::sleep_for(50ms);
    }
    // Differs from the trusting request only in the missing CA bundle. Its refusal means something
    // only if the loop above succeeded, which is why both results are checked.
    auto unknownIssuer = HttpRequestFactory::CreateIndyHttpRequest(false, "");
    unknownIssuer->SetTimeouts(HttpTimeouts{2000, 2000, 2000});
    bool acceptedUnknown = unknownIssuer->Get(url, answer);
    // The server is ended and waited for before the checks, so a failure does not leave the
    // process behind.
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);

    EXPECT_TRUE(up) << "the server's own certificate as CA is accepted";
    EXPECT_FALSE(acceptedUnknown) << "a certificate of an unknown issuer must be refused";
}

}  // namespace
