/*
 * Runs the chat record page in the real browser engine and checks both directions: the calls the
 * program makes on the page, and what the program does when something on the page is clicked. The
 * usual path is to initialise the pane, click a colleague's row so that a chat becomes current,
 * load the page, act, and then read back the page's own call log. Scripts, page messages and
 * service requests are asynchronous, so results show up only while the event loop is pumped. Hooks
 * and openers put in by a test point at its local variables and are taken out again before it
 * ends.
 */
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include "Component/Media/FileDownLoadManage.h"
#include "Controls/ControlFonts.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/OperatorChat/OperatorChatWorld.h"
#include "LogCapture.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/FastServerDetector.h"
#include "ui/CommonUi.h"

namespace Quillmead::Vostrel {
namespace {

using namespace std::chrono_literals;

using opchattest::OperatorChatWorld;

// The page's window.__calls as (name, arguments as JSON) pairs.
using Calls = std::vector<std::pair<std::string, std::string>>;

class OperatorChatRecordPage : public OperatorChatWorld {
protected:
    TOperatorChatDisplayFrame* page() const { return frame->DisplayFrame; }

    // The page's log comes back as one JSON text and is split into pairs here. Without a log the
    // script yields the text "null", which parses to an empty array, so the caller gets an empty
    // list.
    Calls ReadCalls() {
        Calls calls;
        bool done = false;
        QWebEnginePage* web = page()->chrmOperatorChat->Page();
        web->runJavaScript(QStringLiteral("JSON.stringify(window.__calls || null)"), [&](const QVariant& v) {
            const QJsonDocument doc = QJsonDocument::fromJson(v.toString().toUtf8());
            for (const auto& entry : doc.array()) {
                const QJsonArray pair = entry.toArray();
                // The second element is itself a JSON text, so a call without arguments reads "[]"
                // and one with the number 1 reads "[1]".
                calls.emplace_back(pair.at(0).toString().toStdString(), pair.at(1).toString().toStdString());
            }
            done = true;
        });
        // runJavaScript returns at once and its callback runs from the event loop; without this
        // wait the list would be returned before it is filled.
        Pump(3s, [&] { return done; });
        return calls;
    }
    // Empty args match a call by name alone. Otherwise the JSON text must be equal character for
    // character, so spacing and key order count.
    bool Has(const Calls& calls, const std::string& name, const std::string& args) {
        for (const auto& c : calls)
            if (c.first == name && (args.empty() || c.second == args)) return true;
        return false;
    }
    // Waits until the page has drawn at least one render call after it loaded.
    bool LoadPage() {
        page()->LoadOperatorChatUrl();
        // The wait ends at the first changeFont, whatever face it names. Each check is a full
        // ReadCalls, which pumps the loop itself inside this wait.
        return Pump(15s, [&] { return Has(ReadCalls(), "changeFont", ""); });
    }
    void Click(const QString& text) {
        // Quotes the text as a script string by way of JSON: it is wrapped in a one-element array,
        // since a document holds an array or object, and the brackets are cut off again. For
        // example, single becomes ["single"] and then "single", giving app.click("single").
        const QString js =
            QStringLiteral("app.click(%1)")
                .arg(QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact))
                         .mid(1)
                         .chopped(1));
        page()->chrmOperatorChat->Page()->runJavaScript(js);
        // The script gives no result to wait for, so a fixed time lets the click travel from the
        // page back into the program.
        Pump(300ms);
    }
};

TEST_F(OperatorChatRecordPage, AddressesForEachSource) {
    // The space and the ampersand test the escaping: a raw & would end the operatorName value at
    // "A B" and start another parameter.
    agent->LoginOperator->name = "A B&C";
    const std::string server = TFastServerDetector::GetInstance()->GetFixedFastServerUrl();
    struct Case {
        bool local, debug;
        std::string start;
    };
    const Case cases[] = {
        {false, false, server + "/chatClient/refactor/serviceRecords/dist/chatRecords.html?"},
        {false, true, server + "/chatClient/refactor/serviceRecords/src/chatRecords.jsp?"},
        {true, false, "file://"},
    };
    // The address is built anew from the two flags on each call, so they are set before it. The
    // local case is checked for its scheme only, as the path depends on the machine.
    for (const Case& c : cases) {
        AppConfig::GetGeneralConfig()->IsUseLocalResource = c.local;
        AppConfig::GetGeneralConfig()->IsUseJspDebugMode = c.debug;
        const QString url = TOperatorChatDisplayFrame::OperatorChatUrl();
        // rfind with position 0 can match only at the very start, so this is a "starts with" test.
        EXPECT_EQ(url.toStdString().rfind(c.start, 0), 0u) << url.toStdString();
        const QUrlQuery query(QUrl(url).query());
        EXPECT_EQ(query.queryItemValue("scene").toStdString(), "2");
        EXPECT_EQ(query.queryItemValue("operatorId").toStdString(), "12");
        // The value is taken still encoded and decoded by hand, with + turned into a space, so a
        // space written as %20 or as + passes alike.
        EXPECT_EQ(QUrl::fromPercentEncoding(query.queryItemValue("operatorName", QUrl::FullyEncoded).toUtf8())
                      .replace('+', ' ')
                      .toStdString(),
                  "A B&C");
    }
    // The flags still hold the values of the last case, so this address is the local one; a case
    // added after it would change what is checked here.
    if (cases[2].local) {
        EXPECT_NE(
            TOperatorChatDisplayFrame::OperatorChatUrl().indexOf("/serviceRecords/dist/chatRecords.html"),
            -1);
    }
    // Both results are about 1.23077 times the size: 10 gives 12.3077 and 14 gives 17.2308. The
    // sign is dropped, and as texts are compared the last rounding digits count too.
    EXPECT_EQ(TOperatorChatDisplayFrame::PixelSizeText(10), "12.307692527771");
    EXPECT_EQ(TOperatorChatDisplayFrame::PixelSizeText(-14), "17.230770111084");
}

TEST_F(OperatorChatRecordPage, ThePageDrawsTheChatAndTakesEveryCallLayout) {
    frame->Init();
    ClickRow("13");
    OChatItems* chat = frame->GetCurrentChatItems();
    ASSERT_TRUE(chat);
    SendInfo info;
    info.authorKind = ChatAuthor::Operator;
    info.authorId = "13";
    info.chatMsgId = "m-1";
    info.status = SendStatus::Success;
    chat->AddTextItem(info, "Hello from Bob", "", "", "");
    // The message is added before the page loads, so the render call looked for below comes from
    // drawing a chat that already has content.
    ASSERT_TRUE(LoadPage());
    Calls calls = ReadCalls();
    EXPECT_TRUE(Has(calls, "emptyRecord", "[]"));
    EXPECT_TRUE(Has(calls, "changeFacade", "[1]"));
    // This is the text PixelSizeText gives for size 10.
    EXPECT_TRUE(Has(calls, "changeFontSize", "[12.307692527771]"));
    // The page is told the installed family the interface face is drawn with, not the face it
    // lacks (it would fall back to its serif default).
    const QString shownFace = QFontInfo(QFont(QString::fromUtf8(kInterfaceFace))).family();
    ASSERT_TRUE(QFontDatabase::families().contains(shownFace)) << shownFace.toStdString();
    EXPECT_TRUE(Has(calls, "changeFont",
                    QJsonDocument(QJsonArray{shownFace}).toJson(QJsonDocument::Compact).toStdString()));
    EXPECT_FALSE(Has(calls, "changeFont", "[\"微软雅黑\"]"));
    bool drawn = false;
    for (const auto& c : calls)
        if (c.first == "render" && c.second.find("Hello from Bob") != std::string::npos) drawn = true;
    EXPECT_TRUE(drawn);
    Look("opchat-record");

    // A face the operator picks from the installed ones reaches the page as it is; one that is
    // not installed (with quotes, line breaks and U+2028 in its name) as the family drawn for it.
    const std::string odd =
        "Font\"A\\B\nC\xE2\x80\xA8"
        "D</script>";
    // This face must be installed on the machine running the test; otherwise the page would be
    // told a substitute and the next check would fail.
    page()->SetFontName("DejaVu Sans Mono");
    Pump(100ms);
    EXPECT_TRUE(Has(ReadCalls(), "changeFont", "[\"DejaVu Sans Mono\"]"));
    // The literal above is split before the D because a hex escape takes in every hex digit that
    // follows, so \xA8D would be read as a single value.
    page()->SetFontName(odd);
    // The status events of the bus.
    auto bus = CMsgCenter::GetInstance();
    // The apostrophe would end a single-quoted script string if it were passed unescaped; the id
    // has to arrive whole.
    bus->SendMsg(MSG_ON_SEND_OPERATOR_MSG_SUCCESS,
                 std::make_shared<CNormalStringData>(MSG_ON_SEND_OPERATOR_MSG_SUCCESS, "m'1"));
    bus->SendMsg(MSG_ON_SEND_OPERATOR_MSG_FAILED,
                 std::make_shared<CNormalStringData>(MSG_ON_SEND_OPERATOR_MSG_FAILED, ""));
    bus->SendMsg(MSG_ON_CHANGE_MSG_STATUS,
                 std::make_shared<CChangeMsgStatusData>(MSG_ON_CHANGE_MSG_STATUS, "m-1", 3, 1, chat, 0));
    // Unlike the event before, this one carries 0 instead of 1 and no chat, and the page must not
    // hear of it.
    bus->SendMsg(MSG_ON_CHANGE_MSG_STATUS,
                 std::make_shared<CChangeMsgStatusData>(MSG_ON_CHANGE_MSG_STATUS, "m-2", 3, 0, nullptr, 0));
    bus->SendMsg(MSG_UPDATE_BROWSER_DISPLAY_MODE, std::make_shared<CUpdateBrowserDisplayModeData>(
                                                      MSG_UPDATE_BROWSER_DISPLAY_MODE, 0, "", 0.0f));
    Pump(300ms);
    calls = ReadCalls();
    // The log keeps the earlier font calls as well, so the last one is what the page was told for
    // the odd name.
    QString lastFace;
    for (const auto& c : calls)
        if (c.first == "changeFont")
            lastFace = QJsonDocument::fromJson(QByteArray::fromStdString(c.second)).array().at(0).toString();
    EXPECT_NE(lastFace.toStdString(), odd);
    EXPECT_TRUE(QFontDatabase::families().contains(lastFace)) << lastFace.toStdString();
    EXPECT_TRUE(Has(calls, "resendSuccess", "[\"m'1\"]"));
    EXPECT_FALSE(Has(calls, "sendFail", ""));  // an empty id is not sent
    EXPECT_TRUE(Has(calls, "changeMsgStatus", "[{\"msgId\":\"m-1\",\"status\":3}]"));
    EXPECT_FALSE(Has(calls, "changeMsgStatus", "[{\"msgId\":\"m-2\",\"status\":3}]"));
    // The page was told 3 while the item holds 2, so the number in the event is not simply the
    // item's status.
    EXPECT_EQ(chat->items[0]->status, 2);
}

// A file address clicked on the page shows the folder of a file the program downloaded (through
// the desktop, which the program's start-up puts in), and nothing for any other local file.
TEST_F(OperatorChatRecordPage, AFileAddressShowsOnlyTheFolderOfADownload) {
    frame->Init();
    ClickRow("13");
    ASSERT_TRUE(LoadPage());
    const QString folder = QString::fromStdString(CFileDownLoadManage::Instance()->DownloadFolder());
    ASSERT_TRUE(QDir().mkpath(folder));
    QTemporaryDir elsewhere;
    // Beside the download folder: named through it, the address still leads outside.
    const QString beside = folder + "/../run.sh";
    // These files really exist, so the two outside the folder cannot be refused merely for being
    // absent.
    for (const QString& file : {folder + "/report.pdf", elsewhere.path() + "/run.sh", beside}) {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly)) << file.toStdString();
    }
    std::vector<std::string> shown, browsed;
    SetDesktopOpener([&](const QUrl& local) {
        shown.push_back(local.toString().toStdString());
        return true;
    });
    SetBrowserOpener([&](const QUrl& url) {
        browsed.push_back(url.toString().toStdString());
        return true;
    });
    LogCapture log;
    for (const QString& file : {folder + "/report.pdf", elsewhere.path() + "/run.sh",
                                QStringLiteral("/etc/passwd"), folder + "/missing.pdf", beside})
        Click(QStringLiteral("download_click,") + QUrl::fromLocalFile(file).toString());
    // Of the five clicks only the report leads anywhere, and what is opened is its folder, not the
    // file itself.
    EXPECT_EQ(shown, std::vector<std::string>{
                         QUrl::fromLocalFile(QDir(folder).absolutePath()).toString().toStdString()});
    EXPECT_TRUE(browsed.empty());
    // The four are the file elsewhere, /etc/passwd, the missing file and the one beside the
    // folder. A missing file gets the same warning although its path lies inside the folder.
    EXPECT_EQ(log.Count("Warn", "TOperatorChatDisplayFrame", "outside the download folder"), 4);
    SetBrowserOpener(nullptr);
    SetDesktopOpener(nullptr);
    // The download folder is not a temporary directory of this test, so the files made in and
    // beside it are removed by hand.
    QFile::remove(folder + "/report.pdf");
    QFile::remove(beside);
    // The process's manager stops as the program's own stop makes it.
    CFileDownLoadManage::ShutdownInstance();
}

TEST_F(OperatorChatRecordPage, ClicksOfThePage) {
    frame->Init();
    ClickRow("13");
    ASSERT_TRUE(LoadPage());
    std::vector<std::string> previews, opened;
    GetCommonChromiumPopupHooks().ShowPreview = [&](const std::string& url) { previews.push_back(url); };
    SetBrowserOpener([&](const QUrl& url) {
        opened.push_back(url.toString().toStdString());
        return true;
    });
    std::vector<QStringList> resends;
    page()->OnResendMsg = [&](const QStringList& fields) { resends.push_back(fields); };
    LogCapture log;
    // The third field decides about the preview: 5001 gives none, while 5000 does. "wide" is not a
    // number, so the conversion error is logged and the preview is shown all the same.
    Click("external,http://pic/a.png,5001,10,imgid1");
    Click("external,http://pic/b.png,5000,10,imgid2");
    Click("external,http://pic/c.png,wide,10");
    Click("video,a,b");                          // three fields: nothing
    Click("download_click,file:///etc/passwd");  // never run, nor shown when absent
    Click("download_click,https://files/doc.pdf");
    Click("download_click,javascript:alert(1)");
    Click("resend,m-9");
    Click("single");
    EXPECT_TRUE(Has(ReadCalls(), "forbidTips", "[]"));
    EXPECT_EQ(previews, (std::vector<std::string>{"http://pic/b.png", "http://pic/c.png"}));
    EXPECT_EQ(opened, std::vector<std::string>{"https://files/doc.pdf"});
    ASSERT_EQ(resends.size(), 1u);
    // The handler gets all the fields of the click text, the command word included.
    EXPECT_EQ(resends[0], (QStringList{"resend", "m-9"}));
    EXPECT_TRUE(log.Has("Error", "DealWithClickMessage  StrToInt catch error", ""));
    SetBrowserOpener(nullptr);
    GetCommonChromiumPopupHooks().ShowPreview = nullptr;

    // Context-menu texts: six fields with an empty sixth offer no download.
    page()->DealWithContextMenuMessage("pic,m-3,op,3,1700,");
    EXPECT_FALSE(page()->downloadOffered);
    EXPECT_EQ(page()->targetMsgId, "m-3");
    // The sixth field has spaces around it on purpose; the address kept is trimmed.
    page()->DealWithContextMenuMessage("pic,m-4,op,3,1700, https://files/x.zip ");
    EXPECT_TRUE(page()->downloadOffered);
    EXPECT_EQ(page()->fallbackDownloadUrl.toStdString(), "https://files/x.zip");
    // Here the first field is the picture's address instead of the word pic, and that field is
    // what ends up in pictureUrl.
    page()->DealWithContextMenuMessage("http://pic/p.png,m-5,op,3,1700");
    EXPECT_TRUE(page()->pictureTarget);
    EXPECT_EQ(page()->pictureUrl.toStdString(), "http://pic/p.png");
}

TEST_F(OperatorChatRecordPage, ResendMarkSendsAgain) {
    frame->Init();
    ClickRow("13");
    OChatItems* chat = frame->GetCurrentChatItems();
    // A message that failed: the page shows its resend mark, whose click sends it again.
    Type("first try");
    // The canned answer has to be in place before the click, since it is what makes this send
    // fail.
    service.SetCannedAnswer(305, "0");
    QTest::mouseClick(frame->OPSendButton, Qt::LeftButton);
    ASSERT_TRUE(AwaitCommand(305).has_value());
    // The request being recorded does not mean its answer was handled, so the item's status is
    // waited for separately.
    Pump(3s, [&] { return chat->items.size() == 1 && chat->items[0]->status >= 2; });
    ASSERT_EQ(chat->items.size(), 1u);
    ASSERT_GE(chat->items[0]->status, 2);
    const std::string id = chat->items[0]->chatMsgId;
    ASSERT_TRUE(LoadPage());
    // The second send must get the service's ordinary answer, not the canned failure.
    service.ClearCannedAnswers();
    // Requests recorded so far are skipped by index, or the wait below would find the first 305
    // again.
    const size_t from = service.RecordedRequests().size();
    // This clicks the element the page drew rather than calling app.click, so the page's own
    // markup and handler take part. Without a mark the script throws, no request follows and the
    // wait fails.
    page()->chrmOperatorChat->Page()->runJavaScript(
        QStringLiteral("document.querySelector('span[data-role=resend]').click()"));
    const auto again = AwaitRequest(305, from);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->Param("chatMsgId"), id);
    // The message goes out again under its old id: the page drops the old entry, and the chat
    // still holds one item instead of two.
    EXPECT_TRUE(Has(ReadCalls(), "deleteMessage", "[\"" + id + "\"]"));
    EXPECT_EQ(chat->items.size(), 1u);
}

}  // namespace
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel {
namespace {

using namespace std::chrono_literals;

TEST_F(OperatorChatRecordPage, TheSessionGoesOnlyToTheServiceHost) {
    frame->Init();
    ClickRow("13");
    ASSERT_TRUE(LoadPage());
    // The page asks the same stand-in under another loopback name: no session goes along.
    const std::string port = std::to_string(service.Port());
    page()->chrmOperatorChat->Page()->runJavaScript(
        QString::fromStdString("fetch('http://localhost:" + port +
                               "/pages/index.html?probe=other', {mode: 'no-cors'});"
                               "fetch('/pages/index.html?probe=own');"));
    // Returns a copy of the request, so the result does not depend on the list it was found in.
    auto probe = [&](const std::string& which) -> std::optional<testservice::RecordedRequest> {
        for (const auto& r : service.RecordedRequests())
            if (r.Param("probe") == which) return r;
        return std::nullopt;
    };
    // The two fetches may arrive in either order, so both are awaited before either is examined.
    ASSERT_TRUE(Pump(5s, [&] { return probe("other") && probe("own"); }));
    // Header names are compared without regard to case, and the values of several Cookie headers
    // are joined.
    auto cookie = [](const testservice::RecordedRequest& r) {
        std::string all;
        for (const auto& [name, value] : r.headers)
            if (QString::fromStdString(name).compare("Cookie", Qt::CaseInsensitive) == 0) all += value;
        return all;
    };
    EXPECT_EQ(cookie(*probe("other")).find(sessionId), std::string::npos) << cookie(*probe("other"));
    // Finding the session here gives the check above its meaning: the page does hold a session,
    // and it is left out only for the other host.
    EXPECT_NE(cookie(*probe("own")).find(sessionId), std::string::npos) << cookie(*probe("own"));
}

}  // namespace
}  // namespace Quillmead::Vostrel
