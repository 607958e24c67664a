// The pictures and files of a chat opened from the transcript, in the main window composed as the
// program composes it (InstallProgramHooks) and signed in against the stand-in's world: the
// operator clicks them on the stand-in's chat-record page. A picture opens in the preview window;
// a file is fetched from the stand-in, the operator is asked whether it opens, and only on yes
// does it reach the desktop's opener, the one hook the test replaces.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChatRecordCommands.h"
#include "Component/TCRichEdit.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/VisitorChat/ChatInputTestAccess.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "LogCapture.h"
#include "ProgramTestApp.h"
#include "SliceWait.h"
#include "app/ProgramHooks.h"
#include "app/ShutdownGuard.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "forms/MainForm/PreviewFormManager.h"
#include "forms/MainForm/UnitBrowserPreviewForm.h"
#include "model/ChatItem.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "ui/CommonUi.h"
#include "ui/LayoutCheck.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using Quillmead::Vostrel::Test::WaitUntil;

constexpr const char* kPicturePath = "/files/pictures/parcel-photo.png";
constexpr const char* kFilePath = "/files/common/delivery-note.txt";

class TranscriptMediaInMainWindow : public MainFormTestKit::MainWindowTest {
protected:
    void SetUp() override {
        ProgramTestApp();  // the program's application, whichever test makes it
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // The program's composition owns the agent from here on.
        guard = std::make_unique<ShutdownGuard>(std::unique_ptr<BusinessAgent>(agent));
        InstallProgramHooks(*agent, *guard);
        SetDesktopOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        service->SetPollPeriod(1);
        SignIn();
    }
    void TearDown() override {
        if (guard) {
            if (agent) agent->CurVisitor = nullptr;
            if (auto* m = PreviewFormManager::GetInstance()) m->DestroyForm();
            window.reset();
            guard->Stop();
            guard.reset();
            RemoveProgramHooks();
            // The base's way out ends an agent of its own.
            agent = new BusinessAgent();
            g_BusinessAgent = agent;
        }
        MainWindowTest::TearDown();
    }

    // A visitor of the world chatting with alice, in front in the chat pane.
    TMainForm& ChatWith(const std::string& id) {
        TMainForm& form = Open();
        EXPECT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
        testservice::VisitorProfile ida;
        ida.id = id;
        ida.name = "Ida";
        EXPECT_TRUE(service->Visitors().Arrive(ida));
        EXPECT_TRUE(service->Visitors().StartChat(id, "op-alice", "Hello, my parcel arrived damaged."));
        EXPECT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, id));
        return form;
    }
    QWebEngineView* Transcript() { return window->TVisitorChatDisplayFrame1->chrmChatDisplay->ChromeWindow; }
    QVariant Eval(QWebEngineView* view, const QString& script) {
        QVariant result;
        bool done = false;
        view->page()->runJavaScript(script, [&](const QVariant& v) {
            result = v;
            done = true;
        });
        WaitUntil([&] { return done; }, 10000);
        return result;
    }
    int Count(const QString& selector) {
        return Eval(Transcript(), "document.querySelectorAll('" + selector + "').length").toInt();
    }
    // A left click where the operator sees the element; once more when the page saw no press (the
    // engine drops input before the page's first frame reached the view).
    void ClickOn(const QString& selector) {
        const QVariantList xy =
            Eval(Transcript(),
                 "(function(){var e=document.querySelector('" + selector +
                     "'); if(!e) return null; e.scrollIntoView({block:'center'});"
                     "var b=e.getBoundingClientRect(); return [b.left+b.width/2, b.top+b.height/2];})()")
                .toList();
        ASSERT_EQ(xy.size(), 2) << selector.toStdString();
        const QPoint at(static_cast<int>(xy[0].toDouble()), static_cast<int>(xy[1].toDouble()));
        QWidget* input = Transcript()->focusProxy() ? Transcript()->focusProxy() : Transcript();
        for (int attempt = 0; attempt < 3; ++attempt) {
            Eval(Transcript(),
                 "window.testPressed = false; document.addEventListener('mousedown', "
                 "function () { window.testPressed = true; }, {once: true, capture: true}); true");
            QTest::mouseClick(input, Qt::LeftButton, {}, at);
            if (WaitUntil([&] { return Eval(Transcript(), "window.testPressed").toBool(); }, 2000)) return;
        }
        FAIL() << "the page saw no click on " << selector.toStdString();
    }
    size_t Fetched(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : service->RecordedRequests()) n += r.path == path;
        return n;
    }
    static TCustomMessageBox* ShownBox() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<TCustomMessageBox*>(w); box && box->isVisible()) return box;
        return nullptr;
    }
    // The operator's hand on the program's question, which runs its own loop: once it shows, its
    // text is kept and the button clicked.
    struct Answerer {
        Answerer(const char* button) {
            QObject::connect(&poll, &QTimer::timeout, [this, button] {
                // Once its loop runs: a click before it would be lost.
                auto* box = qobject_cast<TCustomMessageBox*>(QApplication::activeModalWidget());
                if (!box || !box->isVisible()) return;
                asked = box->GetMessageText();
                if (auto* b = box->findChild<QPushButton*>(button)) QTest::mouseClick(b, Qt::LeftButton);
                poll.stop();
                answered = true;
            });
            poll.start(10);
        }
        QTimer poll;
        std::string asked;
        bool answered = false;
    };

    std::unique_ptr<ShutdownGuard> guard;
    std::vector<QUrl> opened;
};

TEST_F(TranscriptMediaInMainWindow, AVisitorsPictureOpensInThePreviewLayout) {
    TMainForm& form = ChatWith("v-ida");
    const std::string address = service->BaseUrl() + kPicturePath;
    ASSERT_TRUE(service->Visitors().SendFile("v-ida", address, true));
    ASSERT_TRUE(WaitUntil([&] { return Count(".chatItem img[data-role=\"external\"]") == 1; }, 15000))
        << "the transcript shows the picture";
    ClickOn(".chatItem img[data-role=\"external\"]");
    PreviewFormManager* preview = PreviewFormManager::GetInstance();
    ASSERT_TRUE(WaitUntil([&] { return preview->Form() && preview->IsVisible(); }, 10000))
        << "the preview opens";
    TBrowserPreviewForm* shown = preview->Form();
    QWebEngineView* gallery = shown->chrmfrm1->ChromeWindowFrame1->ChromeWindow;
    // The gallery shows the picture drawn at its size (240 by 160).
    EXPECT_TRUE(WaitUntil(
        [&] {
            return Eval(gallery,
                        "Array.from(document.images).some(function(i){return i.complete && "
                        "i.naturalWidth===240 && i.naturalHeight===160;})")
                .toBool();
        },
        15000));
    EXPECT_TRUE(opened.empty()) << "a picture goes to no desktop program";
    MainFormTestKit::CheckAndGrab(&form, "transcript-visitor-picture-clicked");
    const QStringList faults = LayoutCheck::Check(shown);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(shown, "preview-transcript-picture").isEmpty());
}

TEST_F(TranscriptMediaInMainWindow, AVisitorsFileIsFetchedAndOpensOnlyAfterYes) {
    ChatWith("v-ida");
    const std::string address = service->BaseUrl() + kFilePath;
    ASSERT_TRUE(service->Visitors().SendFile("v-ida", address, false));
    ASSERT_TRUE(WaitUntil([&] { return Count(".chatItem.type-file a.download") == 1; }, 15000))
        << "the transcript shows the file";
    // No: fetched, asked, not opened.
    {
        Answerer no("ButtonRight");
        ClickOn(".chatItem.type-file a.download");
        ASSERT_TRUE(WaitUntil([&] { return no.answered && !ShownBox(); }, 15000)) << "the operator is asked";
        EXPECT_EQ(Fetched(kFilePath), 1u) << "the file came from the stand-in";
        EXPECT_EQ(no.asked, "是否打开来自会话的文件:\r\ndelivery-note.txt");
    }
    QTest::qWait(200);  // nothing may open after no: no sign to wait for
    EXPECT_TRUE(opened.empty()) << "nothing opens after no";
    // Yes: the downloaded file, not fetched again, goes to the desktop's opener.
    Answerer yes("ButtonSecond");
    ClickOn(".chatItem.type-file a.download");
    ASSERT_TRUE(WaitUntil([&] { return yes.answered && !opened.empty(); }, 15000)) << "asked again, opened";
    EXPECT_EQ(yes.asked, "是否打开来自会话的文件:\r\ndelivery-note.txt");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(Fetched(kFilePath), 1u);
    const QString local = opened.front().toLocalFile();
    EXPECT_EQ(QFileInfo(local).fileName(), "delivery-note.txt");
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("Delivery note, order 1042"));
}

// A hostile transcript page opens thirty pop-ups to files of 10 MB by itself as it loads, and one
// to another host: nothing is fetched and nothing asked. The operator's click on a link to a file
// of another host fetches nothing either; a click on the chat's own file fetches it, and asks once.
TEST_F(TranscriptMediaInMainWindow, APagesOwnPopupsFetchNothingAndAClickOnlyTheServicesFile) {
    const std::string base = service->BaseUrl();
    const std::string port = base.substr(base.rfind(':') + 1);
    std::vector<std::string> popups;
    for (int i = 0; i < 30; ++i)
        popups.push_back(base + "/download/f" + std::to_string(i) + ".pdf?size=10485760");
    popups.push_back("http://127.0.0.2:" + port + "/download/elsewhere.pdf?size=10485760");
    testservice::ChatRecordCommands::SetHostile(
        popups, {"http://127.0.0.2:" + port + "/download/other.pdf?size=100"});
    struct Restore {
        ~Restore() { testservice::ChatRecordCommands::SetHostile({}, {}); }
    } restore;
    LogCapture log;
    ChatWith("v-ida");
    // The page the signed-in window loaded before is loaded again, as the service now serves it.
    if (Eval(Transcript(), "typeof window.hostilePopups").toString() != "number")
        Transcript()->page()->triggerAction(QWebEnginePage::Reload);
    ASSERT_TRUE(WaitUntil([&] { return Eval(Transcript(), "window.hostilePopups").toInt() == 31; }, 15000))
        << "the page opened its pop-ups: "
        << Eval(Transcript(), "String(window.hostilePopups) + ' ' + document.scripts.length")
               .toString()
               .toStdString();
    ClickOn(".hostile-link");
    const std::string address = base + kFilePath;
    ASSERT_TRUE(service->Visitors().SendFile("v-ida", address, false));
    ASSERT_TRUE(WaitUntil([&] { return Count(".chatItem.type-file a.download") == 1; }, 15000));
    Answerer no("ButtonRight");
    ClickOn(".chatItem.type-file a.download");
    ASSERT_TRUE(WaitUntil([&] { return no.answered && !ShownBox(); }, 15000)) << "the operator is asked";
    EXPECT_EQ(Fetched(kFilePath), 1u);
    size_t downloads = 0;
    for (const auto& r : service->RecordedRequests()) downloads += r.path.rfind("/download/", 0) == 0;
    EXPECT_EQ(downloads, 0u) << "no pop-up fetched its file";
    EXPECT_TRUE(log.Has("no action of the operator's opened it"));
    EXPECT_TRUE(
        log.Has("not one of the service's servers: http://127.0.0.2:" + port + "/download/other.pdf"));
    EXPECT_EQ(no.asked, "是否打开来自会话的文件:\r\ndelivery-note.txt");
    EXPECT_FALSE(ShownBox()) << "one question only";
    EXPECT_TRUE(opened.empty());
}

TEST_F(TranscriptMediaInMainWindow, TheOperatorsSentFileIsFetchedAndOpensAfterYes) {
    ChatWith("v-ida");
    ASSERT_TRUE(WaitUntil([&] { return Count(".chatItem") >= 1; }, 15000)) << "the chat shows";
    const QString path = home.path() + "/order-1042.txt";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Order 1042: one parcel, paid\n");
    }
    // The chat input's file tool hands the chosen file to this action.
    agent->ActionPushFile(path.toStdString(), 10, 0);
    const QString link = ".chatItem[data-op=\"my\"].type-file a.download";
    ASSERT_TRUE(WaitUntil([&] { return Count(link + "[href]") == 1; }, 15000))
        << "the sent file is a link once uploaded";
    const QUrl href(Eval(Transcript(), "document.querySelector('" + link + "').href").toString());
    EXPECT_EQ(href.path(), "/FileServer/f");
    EXPECT_EQ(Eval(Transcript(), "document.querySelector('" + link + "').textContent").toString(),
              "order-1042.txt");
    Answerer yes("ButtonSecond");
    ClickOn(link);
    ASSERT_TRUE(WaitUntil([&] { return yes.answered && !opened.empty(); }, 15000))
        << "asked, then opened; asked: " << yes.asked << ", fetched " << Fetched("/FileServer/f");
    EXPECT_EQ(yes.asked, "是否打开来自会话的文件:\r\norder-1042.txt");
    EXPECT_EQ(Fetched("/FileServer/f"), 1u) << "the file came from the stand-in";
    ASSERT_EQ(opened.size(), 1u);
    const QString local = opened.front().toLocalFile();
    EXPECT_NE(local, path) << "the downloaded copy opens";
    EXPECT_EQ(QFileInfo(local).fileName(), "order-1042.txt");
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Order 1042: one parcel, paid\n"));
}

TEST_F(TranscriptMediaInMainWindow, APictureSentToTheWeChatVisitorShowsInItsBubbleLayout) {
    TMainForm& form = Open();
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    testservice::ChannelVisitorProfile mei;
    mei.id = "w-mei";
    mei.account = "wx-mei";
    mei.nickName = "Mei (WeChat)";
    testservice::ChannelVisitors& channels = service->GetWorld().Channels();
    ASSERT_TRUE(channels.Wait(mei));
    ASSERT_TRUE(channels.StartChat("w-mei", "op-alice", "Is the blue mug still in stock?"));
    ASSERT_TRUE(WaitUntil(
        [&] {
            Visitor* v = agent->GetVisitorByID("w-mei");
            return v && v->IsChattingWithMe(false);
        },
        20000));
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, "w-mei"));
    ASSERT_TRUE(WaitUntil([&] { return Count(".chatItem") >= 1; }, 15000)) << "the chat shows";

    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(0x2a, 0x7a, 0xd0));
    auto* clip = new QMimeData;
    clip->setImageData(picture);
    QGuiApplication::clipboard()->setMimeData(clip);
    Component::TCRichEdit* input = window->VisitorChatInputFrame1->RichEdit_MsgInput;
    input->setFocus();
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return input->toPlainText().contains(QChar(0xFFFC)); }, 5000))
        << "the picture is in the input";
    const size_t from = service->RecordedRequests().size();
    QTest::keyClick(input, Qt::Key_Return, Qt::ControlModifier);
    auto sentToChannel = [&] {
        const auto all = service->RecordedRequests();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].cmd == 357) return true;
        return false;
    };
    ASSERT_TRUE(WaitUntil(sentToChannel, 15000)) << "the message reached the channel";
    // The bubble draws the uploaded picture from the file server.
    const QString probe = QStringLiteral(
        "(function(){var i=document.querySelector('.chatItem[data-op=\"my\"] .item-content img');"
        "return i ? i.src + '|' + (i.complete ? i.naturalWidth + 'x' + i.naturalHeight : 'loading') : "
        "'none';})()");
    QString shown;
    WaitUntil(
        [&] {
            shown = Eval(Transcript(), probe).toString();
            return shown.endsWith(QLatin1String("|120x80"));
        },
        15000);
    const QStringList parts = shown.split('|');
    ASSERT_EQ(parts.size(), 2) << shown.toStdString();
    EXPECT_EQ(QUrl(parts[0]).path().toStdString(), "/FileServer/f") << shown.toStdString();
    EXPECT_EQ(parts[1].toStdString(), "120x80");
    MainFormTestKit::CheckAndGrab(&form, "transcript-wechat-picture-sent");
}

// A picture chosen with the send-file tool for a WeChat visitor goes to the file server and the
// channel; the channel's acknowledgement marks it delivered, as it does the text before it, so
// the bubble drawn again (the operator comes back to the chat) is no longer "发送中".
TEST_F(TranscriptMediaInMainWindow, APictureChosenForTheWeChatVisitorIsDeliveredLikeItsTextLayout) {
    TMainForm& form = Open();
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    testservice::ChannelVisitorProfile mei;
    mei.id = "w-mei";
    mei.account = "wx-mei";
    mei.nickName = "Mei (WeChat)";
    testservice::ChannelVisitors& channels = service->GetWorld().Channels();
    ASSERT_TRUE(channels.Wait(mei));
    ASSERT_TRUE(channels.StartChat("w-mei", "op-alice", "Is the blue mug still in stock?"));
    testservice::VisitorProfile carl;
    carl.id = "v-carl";
    carl.name = "Carl";
    ASSERT_TRUE(service->Visitors().Arrive(carl));
    ASSERT_TRUE(service->Visitors().StartChat(carl.id, "op-alice", "Hello"));
    ASSERT_TRUE(WaitUntil(
        [&] {
            Visitor* v = agent->GetVisitorByID("w-mei");
            return v && v->IsChattingWithMe(false);
        },
        20000));
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, "w-mei"));
    ASSERT_TRUE(WaitUntil([&] { return Count(".chatItem") >= 1; }, 15000)) << "the chat shows";

    TVisitorChatInputFrame* input = window->VisitorChatInputFrame1;
    input->RichEdit_MsgInput->setFocus();
    QTest::keyClicks(input->RichEdit_MsgInput, "Yes, here it is");
    QTest::keyClick(input->RichEdit_MsgInput, Qt::Key_Return, Qt::ControlModifier);
    const QString path = home.path() + "/blue-mug.png";
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(0x2a, 0x7a, 0xd0));
    ASSERT_TRUE(picture.save(path, "PNG"));
    ChatInputTestAccess::SetFileChooser([&](const QString&, int) { return path.toStdString(); });
    const size_t from = service->RecordedRequests().size();
    ASSERT_TRUE(WaitUntil([&] { return input->SpeedButtonSendFile->isEnabled(); }, 5000));
    QTest::mouseClick(input->SpeedButtonSendFile, Qt::LeftButton);
    ChatInputTestAccess::SetFileChooser(nullptr);
    std::optional<testservice::RecordedRequest> announced;
    WaitUntil(
        [&] {
            const auto all = service->RecordedRequests();
            for (size_t i = from; i < all.size(); ++i)
                if (all[i].cmd == 3066) announced = all[i];
            return announced.has_value();
        },
        15000);
    ASSERT_TRUE(announced) << "the uploaded picture was announced to the visitor";
    EXPECT_EQ(announced->Param("visitorID"), "w-mei");
    // Both items are delivered once the channel acknowledged them.
    Visitor* v = agent->GetVisitorByID("w-mei");
    ASSERT_TRUE(v && v->currentChat);
    const auto delivered = [&] {
        int own = 0, done = 0;
        for (const auto& item : v->currentChat->items) {
            if (!item || item->authorKind != ChatAuthor::Operator) continue;
            ++own;
            done += item->status == SendStatus::Success;
        }
        return own == 2 && done == 2;
    };
    EXPECT_TRUE(WaitUntil(delivered, 15000)) << "the text and the picture are acknowledged";
    // The bubbles drawn again show no send state.
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, carl.id));
    ASSERT_TRUE(
        WaitUntil([&] { return Count(".chatItem") >= 1 && Count(".chatItem[data-op=\"my\"]") == 0; }, 15000));
    ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, "w-mei"));
    ASSERT_TRUE(WaitUntil([&] { return Count(".chatItem[data-op=\"my\"]") == 2; }, 15000))
        << "the operator's text and picture show again";
    EXPECT_EQ(Count(".chatItem[data-op=\"my\"] .state"), 0)
        << Eval(Transcript(), "document.body.innerText").toString().toStdString();
    MainFormTestKit::CheckAndGrab(&form, "transcript-wechat-picture-delivered");
}

}  // namespace
}  // namespace Quillmead::Vostrel
