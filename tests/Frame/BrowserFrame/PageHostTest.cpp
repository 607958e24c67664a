#include <gtest/gtest.h>

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <algorithm>
#include <vector>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/PageLoadSequence.h"
#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/BrowserFrame/WebTestApp.h"
#include "SliceWait.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"

namespace Quillmead::Vostrel {
namespace {

using webtest::App;
using webtest::PageUrl;

struct Call {
    QString name;
    QStringList args;
};

// A page host whose bridge calls are recorded (and still handled by the host).
struct RecordingHost {
    RecordingHost() {
        frame.resize(400, 300);
        frame.SetMessageHandler([this](const QString& name, const QStringList& args) {
            calls.push_back({name, args});
            return false;
        });
    }
    bool WaitFor(const QString& name, const QString& first, int ms = 30000) {
        return Quillmead::Vostrel::Test::WaitUntil([&] { return Find(name, first) >= 0; }, ms);
    }
    int Find(const QString& name, const QString& first) const {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].name == name && calls[i].args.value(0) == first) return static_cast<int>(i);
        return -1;
    }
    bool appReady = (App(), true);
    TChromiumFrame frame;
    std::vector<Call> calls;
};

TEST(AppBridge, CallsMadeWhileParsingArriveInOrderAndFramesRelayThroughTheTop) {
    RecordingHost host;
    host.frame.LoadUrl(PageUrl("bridge.html"));
    ASSERT_TRUE(host.WaitFor("Notify", "frame"));
    QTest::qWait(1500);  // the other-origin frame and the forged message have had their chance

    ASSERT_GE(host.calls.size(), 4u);
    EXPECT_EQ(host.calls[0].name, "Notify");
    EXPECT_EQ(host.calls[0].args, (QStringList{"parsing", ""}));
    EXPECT_EQ(host.calls[1].args, (QStringList{"second", "p2"}));
    EXPECT_EQ(host.calls[2].name, "click");
    EXPECT_EQ(host.calls[2].args, QStringList{""});
    EXPECT_EQ(host.calls[3].args, (QStringList{"loadingCompleted", ""}));
    EXPECT_TRUE(host.frame.IsLoadingCompleted());

    // The same-origin frame arrives as the top frame's call; the other origin is refused, the
    // page's message to itself is no frame's call at all.
    int frames = 0;
    for (const Call& c : host.calls) {
        if (c.args.value(0) == "frame") {
            ++frames;
            EXPECT_EQ(c.args.value(1), "127.0.0.1");
        }
        EXPECT_NE(c.args.value(0), "forged");
    }
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(host.frame.Bridge()->RefusedCount(), 1);
}

TEST(AppBridge, OutsidePagesGetOnlyTheirPanesEvents) {
    RecordingHost host;
    host.frame.SetOutsidePageEvents({"loadingCompleted", "second"});
    // The same stand-in under another host name is no service host.
    QString url = PageUrl("bridge.html");
    url.replace("127.0.0.1", "localhost");
    host.frame.LoadUrl(url);
    ASSERT_TRUE(host.WaitFor("Notify", "loadingCompleted"));
    QTest::qWait(1000);  // nothing more may arrive: no sign of that to wait for
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0].args, (QStringList{"second", "p2"}));
    EXPECT_EQ(host.calls[1].args.value(0), "loadingCompleted");
    EXPECT_GE(host.frame.Bridge()->RefusedCount(), 3);  // parsing, click, the frames
}

TEST(AppBridge, TrustOfAddresses) {
    webtest::PageService();
    const QString service = QString::fromStdString(webtest::PageService().BaseUrl());
    EXPECT_EQ(GetBridgeTrust(QUrl(service + "/pages/x.html")), BridgeTrust::Service);
    EXPECT_EQ(GetBridgeTrust(QUrl("https://elsewhere.example/")), BridgeTrust::Outside);
    EXPECT_EQ(
        GetBridgeTrust(QUrl::fromLocalFile(QString::fromStdString(FileUtil::ProgramPath("Data/a.html")))),
        BridgeTrust::OwnPage);
    EXPECT_EQ(GetBridgeTrust(QUrl::fromLocalFile("/etc/passwd")), BridgeTrust::Outside);
    EXPECT_EQ(GetBridgeTrust(QUrl("data:text/html,x")), BridgeTrust::Outside);
    EXPECT_EQ(GetBridgeTrustOfOrigin("null"), BridgeTrust::Outside);
    EXPECT_EQ(GetBridgeTrustOfOrigin(service), BridgeTrust::Service);
}

TEST(PageScripts, CaptureReportsEachClickOnceAndTheDetailOfContextMenus) {
    RecordingHost host;
    host.frame.LoadUrl(PageUrl("capture.html"));
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return host.frame.Page()->title() == "capture"; }, 30000));
    QTest::qWait(300);  // what the loaded page still reports comes before the cases: no sign of the last
    host.frame.DomExecute();  // a second run in the same document adds nothing
    host.frame.DomExecute();
    QTest::qWait(300);  // the runs go on in the page, which tells nothing when done
    host.calls.clear();

    struct Case {
        const char* script;
        const char* name;
        QString report;
    };
    const Case cases[] = {
        {"document.getElementById('video').firstChild.dispatchEvent(new MouseEvent('click', {bubbles: "
         "true}))",
         "click", "video," + PageUrl("capture.html#v.mp4")},
        {"document.getElementById('external').click()", "click",
         "external," + PageUrl("capture.html#f.pdf") + ", 0, 0"},
        {"document.getElementById('jietu').click()", "click",
         "external," + PageUrl("none.gif") + ",120,80,7"},
        {"document.getElementById('plain').click()", "click", ""},
        {"document.getElementById('voice').dispatchEvent(new MouseEvent('contextmenu', {bubbles: true}))",
         "contextmenu", ",,,voice,,http://127.0.0.1/a.mp3"},
        {"document.getElementById('file').dispatchEvent(new MouseEvent('contextmenu', {bubbles: true}))",
         "contextmenu", ",c1,op1,visitor,t1,http://127.0.0.1/r.doc"},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        host.frame.ExecuteJavaScriptEx(c.script);
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !host.calls.empty(); }, 10000))
            << c.script << " " << host.frame.Page()->url().toString().toStdString();
        QTest::qWait(200);  // no second report may arrive: no sign of that to wait for
        ASSERT_EQ(host.calls.size(), 1u) << c.script;
        EXPECT_EQ(host.calls[0].name, c.name);
        EXPECT_EQ(host.calls[0].args.value(0), c.report) << c.script;
    }
    // The six-field detail offers its address to the next context menu.
    EXPECT_TRUE(host.frame.hasContextDownloadUrl);
    EXPECT_EQ(host.frame.contextDownloadUrl, "http://127.0.0.1/r.doc");
}

TEST(PageScripts, RenderCallsAreOneLineOfValidJson) {
    EXPECT_EQ(MakeMessageHandlerRenderJs("{\"a\":1},{\"b\":2}", "web", true, false, false, false),
              "window.messageHandler.render({\"data\" : JSON.parse('[{\"a\":1},{\"b\":2}]'), \"scene\" : "
              "\"realTime\", \"scrollLock\" : false, \"unreadable\" : false, \"reload\" : false, "
              "\"prplType\" : \"web\"});");
    const std::string js = MakeMessageHandlerRenderJs("{\"t\":\"a\xE2\x80\xA8z\xE2\x80\xA9\"}", "we\"b",
                                                      false, true, true, true);
    EXPECT_NE(js.find("\"t\":\"az\\u2029\""), std::string::npos);
    EXPECT_NE(js.find("\"scene\" : \"history\""), std::string::npos);
    EXPECT_NE(js.find("\"prplType\" : \"we\\\"b\""), std::string::npos);
    // The string the list travels in: backslashes, quotes and line breaks escaped for it.
    EXPECT_NE(MakeMessageHandlerRenderJs("{\"t\":\"it's \\\"x\\\" \\\\\"}", "", true, false, false, false)
                  .find("JSON.parse('[{\"t\":\"it\\'s \\\\\"x\\\\\" \\\\\\\\\"}]')"),
              std::string::npos);
    EXPECT_NE(MakeMessageHandlerRenderJs("{\"a\":1}\r\n,\n{\"b\":2}", "", true, false, false, false)
                  .find("JSON.parse('[{\"a\":1}\\r\\n,\\n{\"b\":2}]')"),
              std::string::npos);
    // Each character to escape at every place of the runs taken eight bytes at a time, next to
    // plain and multi-byte text (a U+2028 itself is taken out before).
    for (const std::string special : {"'", "\\\\", "\xE2\x80\xA9", "\xE2\x82\xAC"})
        for (int at = 0; at < 18; ++at) {
            const std::string text =
                std::string(static_cast<size_t>(at), 'a') + special + "\xC3\xA9" + special + "bbbbbbbbb";
            std::string quoted;
            for (size_t k = 0; k < text.size(); ++k) {
                if (text.compare(k, 3, "\xE2\x80\xA9") == 0) {
                    quoted += "\\u2029";
                    k += 2;
                } else {
                    if (text[k] == '\\' || text[k] == '\'') quoted += '\\';
                    quoted += text[k];
                }
            }
            EXPECT_NE(MakeMessageHandlerRenderJs("{\"t\":\"" + text + "\"}", "", true, false, false, false)
                          .find("JSON.parse('[{\"t\":\"" + quoted + "\"}]')"),
                      std::string::npos)
                << at << " " << special;
        }
    // Bytes that are no UTF-8 reach the page as U+FFFD.
    EXPECT_NE(MakeMessageHandlerRenderJs("{\"t\":\"a\xFFz\"}", "web", true, false, false, false)
                  .find("[{\"t\":\"a\xEF\xBF\xBDz\"}]"),
              std::string::npos);
    // A text that is no JSON list content cannot break out of the call.
    for (const char* hostile : {"1]});alert(1);({", "1]'));alert(1);(('", "\"\\'));alert(1)//\"}"})
        EXPECT_NE(MakeMessageHandlerRenderJs(hostile, "web", true, false, false, false)
                      .find("\"data\" : JSON.parse('[]')"),
                  std::string::npos)
            << hostile;
    EXPECT_EQ(MakeKnowHandlerRenderJs("{\"k\":[1]}"), "window.KnowHandler.render({\"k\":[1]});");
    EXPECT_EQ(MakeKnowHandlerRenderJs("x);alert(1"), "window.KnowHandler.render(\"x);alert(1\");");
}

// Page events: which bus event each Notify raises, with which text.
class BusRecorder : public IMsgBase {
public:
    explicit BusRecorder(std::vector<int> ids) : m_ids(std::move(ids)) {
        for (int id : m_ids) CMsgCenter::GetInstance()->RegMsg(id, this);
    }
    ~BusRecorder() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override {
        std::string text;
        if (auto s = std::dynamic_pointer_cast<CNormalStringData>(data)) text = s->m_strValue;
        if (auto s2 = std::dynamic_pointer_cast<CNormalString2Data>(data))
            text = s2->m_strFirst + "|" + s2->m_strSecond;
        if (auto sb = std::dynamic_pointer_cast<CNormalStringBoolData>(data))
            text = sb->m_strValue + (sb->m_bValue ? "|1" : "|0");
        events.push_back({data->GetMsgId(), text});
    }
    std::vector<std::pair<int, std::string>> events;

private:
    std::vector<int> m_ids;
};

TEST(PageEvents, NotifyTable) {
    App();
    TChromiumFrame frame;
    std::vector<std::string> xhs, pushed;
    GetPageHostServices().PushXhsCardToCurrentVisitor = [&](const std::string& j) { xhs.push_back(j); };
    GetPageHostServices().PushJsonToCurrentVisitor = [&](const std::string& j, const std::string& t) {
        pushed.push_back(t + ":" + j);
    };
    struct Case {
        const char* event;
        const char* param;
        int id;  // 0: nothing on the bus
        const char* text;
    };
    const Case cases[] = {
        {"AudioUrlClick", "", 0, ""},
        {"AudioUrlClick", "a.mp3", MSG_ON_AUDIO_URL_CLICK, "a.mp3"},
        {"outCallTaskDetailPage", "x=1,y=2", MSG_ON_CHANGE_TO_OUT_CALL_TASK_PAGE, ""},
        {"outCallTaskDetailPage", "x=1,taskId=T9", MSG_ON_CHANGE_TO_OUT_CALL_TASK_PAGE, "T9"},
        {"PicPreview", "[1]", MSG_ON_PIC_LIST_PREVIEW, "[1]"},
        {"SendThirdFUM", "{}", MSG_ON_SEND_THIRD_FUM, "{}"},
        {"changeToWorkSheetPage", "w", MSG_ON_CHANGE_TO_WORK_SHEET_PAGE, "|w"},
        {"changeToChatManagePage", "m", MSG_ON_CHANGE_TO_CHAT_MANAGE_PAGE, "m|0"},
        {"changeToLeaveWordPage", "l", MSG_ON_CHANGE_TO_LEAVE_WORD_PAGE, "l"},
        {"CallPhone", "123", MSG_ON_CALL_PHONE, "123"},
        {"changToCallRecordPage", "r", MSG_ON_CHANGE_TO_CALL_RECORD_PAGE, "r"},
        {"CallBack", "b", MSG_ON_CALL_BACK, "b"},
        {"addOrderNotice", "o", MSG_ON_ORDER_NOTICE, "o"},
        {"changetToKnowlegeBasePage", "", MSG_ON_CHANGE_TO_KNOWLEGE_BASE_PAGE, ""},
        {"callphone", "123", 0, ""},
        {"PushGoods", "{}", 0, ""},
    };
    for (const Case& c : cases) {
        BusRecorder bus({MSG_ON_AUDIO_URL_CLICK, MSG_ON_CHANGE_TO_OUT_CALL_TASK_PAGE, MSG_ON_PIC_LIST_PREVIEW,
                         MSG_ON_SEND_THIRD_FUM, MSG_ON_CHANGE_TO_WORK_SHEET_PAGE,
                         MSG_ON_CHANGE_TO_CHAT_MANAGE_PAGE, MSG_ON_CHANGE_TO_LEAVE_WORD_PAGE,
                         MSG_ON_CALL_PHONE, MSG_ON_CHANGE_TO_CALL_RECORD_PAGE, MSG_ON_CALL_BACK,
                         MSG_ON_ORDER_NOTICE, MSG_ON_CHANGE_TO_KNOWLEGE_BASE_PAGE});
        frame.HandleNotify(c.event, c.param);
        Quillmead::Vostrel::Test::Settle();  // the events are posted to the main thread
        if (c.id == 0) {
            EXPECT_TRUE(bus.events.empty()) << c.event;
        } else {
            ASSERT_EQ(bus.events.size(), 1u) << c.event;
            EXPECT_EQ(bus.events[0].first, c.id) << c.event;
            EXPECT_EQ(bus.events[0].second, c.text) << c.event;
        }
    }
    frame.HandleNotify("loadingCompleted", "");
    EXPECT_TRUE(frame.IsLoadingCompleted());
    frame.ResetLoadingCompleted();
    EXPECT_FALSE(frame.IsLoadingCompleted());

    frame.HandleNotify("pushXhsCard", "{\"c\":1}");
    frame.HandleNotify("pushGoods", "{\"jsonMsgType\":\"goods\"}");
    frame.HandleNotify("pushOrder", "not json");
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(xhs, std::vector<std::string>{"{\"c\":1}"});
    EXPECT_EQ(pushed, (std::vector<std::string>{"goods:{\"jsonMsgType\":\"goods\"}", ":not json"}));
    GetPageHostServices() = PageHostServices{};
}

TEST(PageEvents, ContextMenuDetail) {
    App();
    TChromiumFrame frame;
    EXPECT_TRUE(frame.ParseContextMenuText("a,b,c,d,e,  http://h/x.doc  "));
    EXPECT_TRUE(frame.hasContextDownloadUrl);
    EXPECT_EQ(frame.contextDownloadUrl, "http://h/x.doc");
    EXPECT_TRUE(frame.ParseContextMenuText("a,b,c"));
    EXPECT_FALSE(frame.hasContextDownloadUrl);
    EXPECT_EQ(frame.contextDownloadUrl, "http://h/x.doc");
    EXPECT_TRUE(frame.ParseContextMenuText("a,b,c,d,e,x.doc"));
    EXPECT_FALSE(frame.ParseContextMenuText(""));
    EXPECT_FALSE(frame.hasContextDownloadUrl);
    EXPECT_FALSE(frame.ChromeWindowFrame1chromiumProcessMessageReceived("click", {"external,x"}));
}

TEST(PageHost, TheLatestAddressWinsAndBlankPagesAreRestored) {
    App();
    auto& service = webtest::PageService();
    service.ClearRecordedRequests();
    TChromiumFrame frame;
    frame.LoadUrl("about:blank");  // nothing recorded on a new frame
    EXPECT_EQ(frame.pageUrl, "about:blank");
    frame.LoadUrl(PageUrl("bridge-frame.html?a"));
    frame.LoadUrl(PageUrl("capture.html"));  // within the first half second
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return frame.Page()->title() == "capture"; }, 30000));
    for (const auto& r : service.RecordedRequests())
        EXPECT_EQ(r.path.find("bridge-frame"), std::string::npos);

    // The page falls back to a blank page: the frame loads its address again.
    frame.ExecuteJavaScriptEx("location.href = 'about:blank'");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return frame.Page()->url().toString() == "about:blank"; }, 10000));
    EXPECT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return frame.Page()->title() == "capture"; }, 30000));
}

}  // namespace
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel {
namespace {

// The profile's request hook sets headers on every request, after which the engine runs no page
// hook of its own: the pictures of a page host that caches them reach the picture service all
// the same, and only theirs.
TEST(PageHost, OnlyPagesOfHostsThatCachePicturesHandTheirPicturesOn) {
    App();
    testservice::TestService& service = webtest::PageService();
    for (const char* name : {"cache", "plain"}) {
        service.GetWorld().Published().Put(std::string("/media/") + name + ".html",
                                           std::string("<html><body><img src='/media/") + name +
                                               ".png'><img src='data:image/png;base64,AAAA'></body></html>");
        service.GetWorld().Published().Put(std::string("/media/") + name + ".png", "\x89PNG");
    }
    std::vector<std::string> inserted;
    GetPageHostServices().InsertPicture = [&](const std::string& url) { inserted.push_back(url); };
    const QString base = QString::fromStdString(service.BaseUrl());
    TChromiumFrame caching;
    caching.cachePictures = true;
    TChromiumFrame plain;
    bool loadedCaching = false, loadedPlain = false;
    QObject::connect(caching.ChromeWindowFrame1->ChromeWindow->page(), &QWebEnginePage::loadFinished,
                     [&](bool) { loadedCaching = true; });
    QObject::connect(plain.ChromeWindowFrame1->ChromeWindow->page(), &QWebEnginePage::loadFinished,
                     [&](bool) { loadedPlain = true; });
    caching.LoadUrl(base + "/media/cache.html");
    plain.LoadUrl(base + "/media/plain.html");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return loadedCaching && loadedPlain; }, 30000));
    // The hook hands a picture on from the engine's network thread before the picture's request
    // goes out: once the stand-in has both pictures' requests, every hand-over has been made.
    const auto requested = [&service](const std::string& path) {
        for (const auto& r : service.RecordedRequests())
            if (r.path == path) return true;
        return false;
    };
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return requested("/media/cache.png") && requested("/media/plain.png"); }, 60000))
        << "both pages asked for their pictures";
    EXPECT_EQ(inserted, std::vector<std::string>{service.BaseUrl() + "/media/cache.png"});
    GetPageHostServices() = PageHostServices{};
}

// A shortened hold-back of the first load (a demo's or a test's setting) keeps what the half
// second gives: the loads asked for before it ends go to the address asked for last, in both
// kinds of page host, and in the page host, asked at once or apart, make one load.
TEST(PageHost, AShortFirstLoadPauseStillLoadsOnlyTheLatestAddress) {
    App();
    auto& service = webtest::PageService();
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    const int before = general->FirstPageLoadDelayMs;
    struct Restore {
        GeneralConfig* general;
        int value;
        ~Restore() { general->FirstPageLoadDelayMs = value; }
    } restore{general, before};
    struct Case {
        int pauseMs;
        int gapMs;  // between the first and the last ask, within the pause
    };
    for (const Case c : {Case{0, 0}, Case{30, 0}, Case{150, 60}}) {
        SCOPED_TRACE(testing::Message() << c.pauseMs << " ms pause, asks " << c.gapMs << " ms apart");
        general->FirstPageLoadDelayMs = c.pauseMs;
        service.ClearRecordedRequests();
        const std::string tag = std::to_string(c.pauseMs);
        TChromiumFrame frame;
        frame.LoadUrl(PageUrl("bridge-frame.html?first"));
        TChromeWindowFrame window;
        window.LoadUrlEx(PageUrl("bridge-frame.html?second"));
        Quillmead::Vostrel::Test::RunEventLoopFor(c.gapMs);
        frame.LoadUrl(PageUrl(("capture.html?host" + tag).c_str()));
        frame.LoadUrl(PageUrl(("capture.html?host" + tag).c_str()));
        window.LoadUrlEx(PageUrl(("capture.html?window" + tag).c_str()));
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return frame.Page()->title() == "capture" && window.chromium()->title() == "capture"; },
            30000));
        EXPECT_TRUE(
            frame.Page()->url().toString().endsWith(QString::fromStdString("capture.html?host" + tag)));
        EXPECT_TRUE(window.chromium()->url().toString().endsWith(
            QString::fromStdString("capture.html?window" + tag)));
        // Long enough for a second load to reach the stand-in.
        Quillmead::Vostrel::Test::RunEventLoopFor(c.pauseMs + 100);
        int host = 0;
        for (const auto& r : service.RecordedRequests()) {
            EXPECT_EQ(r.path.find("bridge-frame"), std::string::npos) << r.path;
            host += r.path.find("capture.html") != std::string::npos && r.rawQuery == "host" + tag;
        }
        EXPECT_EQ(host, 1) << "requests of the page host's page";
    }
}

// A load asked while the one before is under way: its end is told, so those who wait for the
// page's end (the transcript renders its chat then) see it, wherever the one before had got to.
TEST(PageHost, ALoadAskedWhileAnotherIsUnderWayIsToldWhenItEnds) {
    App();
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    const int before = general->FirstPageLoadDelayMs;
    struct Restore {
        GeneralConfig* general;
        int value;
        ~Restore() { general->FirstPageLoadDelayMs = value; }
    } restore{general, before};
    general->FirstPageLoadDelayMs = 0;
    enum class When { Started, AddressShown };
    for (const When when : {When::Started, When::AddressShown}) {
        for (const bool stopFirst : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "asked at " << static_cast<int>(when) << (stopFirst ? ", after a stop" : ""));
            TChromeWindowFrame window;
            QWebEnginePage* page = window.chromium();
            std::vector<std::pair<QWebEngineLoadingInfo::LoadStatus, QString>> told;
            const QString next = PageUrl("capture.html?next");
            bool asked = false;
            const auto ask = [&] {
                if (asked) return;
                asked = true;  // the first load is under way now
                if (stopFirst) page->triggerAction(QWebEnginePage::Stop);
                window.LoadUrlEx(next);
            };
            QObject::connect(
                page, &QWebEnginePage::loadingChanged, &window, [&](const QWebEngineLoadingInfo& info) {
                    told.emplace_back(info.status(), info.url().toString());
                    if (when == When::Started && info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
                        ask();
                });
            QObject::connect(page, &QWebEnginePage::urlChanged, &window, [&](const QUrl& url) {
                if (when == When::AddressShown && url.query() == "first") ask();
            });
            window.LoadUrlEx(PageUrl("bridge-frame.html?first"));
            const auto ended = [&] {
                return std::any_of(told.begin(), told.end(), [&](const auto& t) {
                    return t.first == QWebEngineLoadingInfo::LoadSucceededStatus && t.second == next;
                });
            };
            EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(ended, 5000))
                << "the later load's end is told; told: " << [&] {
                       std::string all;
                       for (const auto& t : told)
                           all += std::to_string(static_cast<int>(t.first)) + " " + t.second.toStdString() +
                                  "; ";
                       return all;
                   }();
            EXPECT_TRUE(asked);
            EXPECT_EQ(page->title(), "capture");
        }
    }
}

// What a page host loads or shows, as the main window's round of loads asks before loading an
// address again: the held-back first load, the load under way and the page shown count; a load
// that failed, and a page that went elsewhere by itself, do not.
TEST(PageHost, APageLoadsOrShowsTheAddressItWasAskedForUntilItFailsOrGoesElsewhere) {
    App();
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    const int before = general->FirstPageLoadDelayMs;
    struct Restore {
        GeneralConfig* general;
        int value;
        ~Restore() { general->FirstPageLoadDelayMs = value; }
    } restore{general, before};
    general->FirstPageLoadDelayMs = 200;
    TChromiumFrame frame;
    const QString capture = PageUrl("capture.html?shown");
    EXPECT_FALSE(frame.LoadsOrShows(capture)) << "nothing asked";
    frame.LoadUrl(capture);
    EXPECT_TRUE(frame.LoadsOrShows(capture)) << "held back";
    EXPECT_FALSE(frame.LoadsOrShows(PageUrl("capture.html?other")));
    bool endTold = false;
    WhenLoadHasEnded(frame.Page(), &frame, [&] { endTold = true; });
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return frame.Page()->title() == "capture"; }, 30000));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return endTold; }, 5000))
        << "told once the held-back load has ended";
    EXPECT_TRUE(frame.LoadsOrShows(capture)) << "shown";

    // Nothing under way: told at the next turn of the loop, not during the call.
    bool idleTold = false;
    WhenLoadHasEnded(frame.Page(), &frame, [&] { idleTold = true; });
    EXPECT_FALSE(idleTold);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return idleTold; }, 5000));

    // The page goes elsewhere by itself.
    frame.ExecuteJavaScriptEx("location.href = '" + PageUrl("bridge-frame.html?own") + "'");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return frame.Page()->url().query() == "own" && !frame.Page()->isLoading(); }, 30000));
    EXPECT_FALSE(frame.LoadsOrShows(capture));

    // A load that fails (nothing listens at the address).
    const QString dead = QStringLiteral("http://127.0.0.1:9/dead.html");
    bool failed = false;
    QObject::connect(frame.Page(), &QWebEnginePage::loadingChanged, &frame,
                     [&](const QWebEngineLoadingInfo& info) {
                         failed = failed || info.status() == QWebEngineLoadingInfo::LoadFailedStatus;
                     });
    frame.LoadUrl(dead);
    EXPECT_TRUE(frame.LoadsOrShows(dead)) << "under way";
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return failed; }, 30000));
    EXPECT_FALSE(frame.LoadsOrShows(dead));
}

}  // namespace
}  // namespace Quillmead::Vostrel
