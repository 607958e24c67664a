// The program's composition step (InstallProgramHooks) against the stand-in service: after it no
// hook the program's own services can fill is empty, and each hook reaches its service: a
// channel text's emoticon codes become pictures, a new custom-emoticon file is loaded, the
// welcome text's pictures become keys and go out as the service's markup again, a page's
// pictures are cached so that "copy" on them works, and a created work order raises its event
// for an operator who may use work orders for chats.
//
// Hooks still empty afterwards are the ones windows fill: the agent's events (On..., subscribed
// to), OnWelcomePictureDone (the main window, once its menu opens the auto-response dialog),
// PinnedWindow (a window that keeps itself on top) and the slots of the page module's layers,
// which the main window fills as it is built (CommonChromiumPopupHooks, the options' sort sheet).

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/EvalueConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/ModuleViewConfig.h"
#include "Common/config/TAutoAnswerConfig.h"
#include "Component/Media/FileDownLoadManage.h"
#include "Component/Media/PictureDownLoadManage.h"
#include "Component/Media/PictureManage.h"
#include "Component/Media/ProcessDownLoadManageTestAccess.h"
#include "Component/Media/RichFace.h"
#include "Controls/ScrollBarsStyleHook.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "EmoticonSets.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "HeldAnswer.h"
#include "LogCapture.h"
#include "LoginHash.h"
#include "MsgReceiveAgent/ReceivingLiveMessageAgent.h"
#include "ProgramTestApp.h"
#include "SignInTestKit.h"
#include "TempDir.h"
#include "TestService.h"
#include "agent/BusinessAgent.h"
#include "app/AppSignIn.h"
#include "app/ProgramHooks.h"
#include "app/ShutdownGuard.h"
#include "forms/NotifyManage.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "forms/UnitSendConfirmForm.h"
#include "forms/UnitUpdateForm.h"
#include "model/ChatItem.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "runtime/Loger.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/FastServerDetector.h"
#include "session/LoginSettings.h"
#include "session/RequestHooks.h"
#include "session/SessionContext.h"
#include "session/SessionContextTestAccess.h"
#include "ui/CommonUi.h"
#include "ui/LayoutCheck.h"
#include "ui/UnitCustomMessageBox.h"

using namespace Quillmead::Vostrel;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Records the payloads of bus events.
class Events : public IMsgBase {
public:
    explicit Events(std::vector<int> ids) {
        for (int id : ids) CMsgCenter::GetInstance()->RegMsg(id, this);
    }
    ~Events() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override { got.push_back(data); }
    std::vector<std::shared_ptr<CData>> got;
};

QByteArray PngPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x80, 0xC0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class ProgramHooks : public ::testing::Test {
public:
    void SetUp() override {
        ProgramTestApp();
        dir = MakeTempDir("vostrel_hooks_");
        ResetSignInState(dir);

        // An administrator of a company with work orders for chats.
        testservice::Account alice;
        alice.companyId = "acme";
        alice.account = "alice";
        alice.operatorId = "op1";
        alice.name = "Alice";
        alice.ptp = 5;
        alice.fun = "144_4";
        alice.nav = "1029";
        service.SetCompany("acme", "Acme");
        service.AddAccount(alice, "alice-pw");
        ASSERT_TRUE(service.Start());
        std::ofstream(dir / "Config" / "Config.ini")
            << "[Server]\nVostrelUrls.0=" << service.BaseUrl() << "\n";
        AppConfigTestAccess::Reset();

        runner = std::make_unique<TMainDispatchRunnerForm>();
        dispatch_set_main_window(runner.get());
        guard = std::make_unique<ShutdownGuard>(std::make_unique<BusinessAgent>());
        agent = guard->Agent();
        InstallProgramHooks(*agent, *guard);
    }
    void TearDown() override {
        signIn.reset();
        guard.reset();
        RemoveProgramHooks();
        // The way out stopped the process's download managers for good, and the engine keeps
        // its folder in this test's: the next test starts with fresh ones, as a new run does.
        ProcessDownLoadManageTestAccess::Reset<CFileDownLoadManage>();
        ProcessDownLoadManageTestAccess::Reset<CPictureDownLoadManage>();
        ShutdownBrowserEngine();
        runner.reset();
        service.Stop();
        LoginSettings::Reset();
        AppConfigTestAccess::Reset();
        SessionContextTestAccess::Reset();
        UseDayLog(fs::temp_directory_path());
        FileUtil::SetProgramDirOverride("");
        Quillmead::Net::HttpRequestFactory::AllowRequests();
        DispatchTestAccess::RestartQueues();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void SignIn() {
        signIn = std::make_unique<AppSignIn>(agent, "acme", "alice", "alice-pw");
        signIn->SetConsole([this](const std::string& line) { console.push_back(line); });
        signIn->Start();
        ASSERT_TRUE(RunUntil([this] {
            for (const auto& line : console)
                if (line.find("Signed in as operator op1") != std::string::npos) return true;
            return false;
        })) << (console.empty() ? "" : console.back());
        // Server messages come with the next poll: polls follow each other quickly here.
        auto receiver = std::dynamic_pointer_cast<ReceivingLiveMessageAgent>(
            agent->ReadSRAgentController()->GetReceiver());
        ASSERT_TRUE(receiver);
        receiver->SetSecondLength(20ms);
    }
    static bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 15s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }
    void Publish(const std::string& path, const std::string& content) {
        service.GetWorld().Published().Put(path, content);
    }
    // What the operator saw, as a picture in the test's output folder.
    static void Keep(QWidget* widget, const std::string& name) {
        const fs::path folder = fs::path(LayoutCheck::OutputFolder().toStdString()) / "ProgramHooks";
        fs::create_directories(folder);
        EXPECT_TRUE(widget->grab().save(QString::fromStdString((folder / (name + ".png")).string())));
    }
    size_t RequestsTo(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : service.RecordedRequests()) n += r.path == path;
        return n;
    }

    fs::path dir;
    testservice::TestService service;
    std::unique_ptr<TMainDispatchRunnerForm> runner;
    std::unique_ptr<ShutdownGuard> guard;
    BusinessAgent* agent = nullptr;
    std::unique_ptr<AppSignIn> signIn;
    std::vector<std::string> console;
};

TEST_F(ProgramHooks, AfterTheStartUpNoHookTheProgramCanFillIsEmpty) {
    struct Hook {
        const char* name;
        bool filled;
    } hooks[] = {
        {"ShowMessageBox", bool(agent->ShowMessageBox)},
        {"AskQuestion", bool(agent->AskQuestion)},
        {"ConvertFaceCodes", bool(agent->ConvertFaceCodes)},
        {"ReloadEmotion", bool(agent->ReloadEmotion)},
        {"ParseServerPictures", bool(agent->ParseServerPictures)},
        {"ReplacePictureKeys", bool(agent->ReplacePictureKeys)},
        {"InsertPicture", bool(GetPageHostServices().InsertPicture)},
        {"HasPicture", bool(GetPageHostServices().HasPicture)},
        {"GetPictureLocalPath", bool(GetPageHostServices().GetPictureLocalPath)},
        {"PushXhsCardToCurrentVisitor", bool(GetPageHostServices().PushXhsCardToCurrentVisitor)},
        {"PushJsonToCurrentVisitor", bool(GetPageHostServices().PushJsonToCurrentVisitor)},
        {"IsDevToolsCompany", bool(GetPageHostServices().IsDevToolsCompany)},
        {"AskProxyAccount", bool(GetPageHostServices().AskProxyAccount)},
        {"NotifySystem", bool(agent->NotifySystem)},
        {"NotifyChat", bool(agent->NotifyChat)},
        {"NotifyOperator", bool(agent->NotifyOperator)},
        {"StopSounds", bool(agent->StopSounds)},
        {"UpdateChatRecord", bool(agent->UpdateChatRecord)},
        {"OnFileDownloaded", bool(CFileDownLoadManage::Instance()->GetOnFileDownloaded())},
        {"the desktop that opens local files and folders", HasDesktopOpener()},
        {"the browser that opens web and mail addresses", HasBrowserOpener()},
        {"the restart after an installed update", TUpdateForm::HasRestarter()},
    };
    for (const Hook& h : hooks) EXPECT_TRUE(h.filled) << h.name;
    // The agent's notices reach the notification manager's bubbles.
    NotifySysParameter transfer;
    transfer.type = 0;
    transfer.content = "客服-Bob传送访客-Anna的对话给你。";
    agent->NotifySystem(transfer);
    ASSERT_NE(NotifyManage::GetInstance()->SysBox(), nullptr);
    EXPECT_TRUE(NotifyManage::GetInstance()->SysBox()->isVisible()) << "the notification manager";
    NotifyManage::GetInstance()->CloseAllBubbles();

    // The hooks behind setters, by what they answer. The signed-in operator may use work orders
    // for chats and the company has the waiting-for-work-order list:
    agent->LoginOperator->type = 5;
    auto switches = std::make_unique<FunctionControl>();
    switches->ApplyCodes({"144_4"}, {"1029"});
    agent->InstallFunctionControl(std::move(switches));
    {
        Events created({MSG_ON_CREATED_WORKORDER});
        agent->Listener.OnCreatedWorkorder("chat-1", "", false);
        RunUntil([&] { return !created.got.empty(); }, 2s);
        EXPECT_EQ(created.got.size(), 1u) << "the listener's work-order check";
    }
    EvalueConfig* evalue = AppConfig::GetEvalueConfig();
    evalue->IsCloseEvalueWnd = false;
    evalue->IsCloseEvalueSetByWorkOrder = false;
    EXPECT_TRUE(evalue->GetIsCloseEvalueWnd()) << "the evaluation settings' work-order query";
    // The main window's layouts follow the screen, not the 1280 x 720 design.
    ModuleViewConfig layout;
    layout.ResetHVLayout();
    EXPECT_EQ(layout.HVMainFormWidth, QGuiApplication::primaryScreen()->availableGeometry().width());
    EXPECT_EQ(layout.HVMainFormHeight, QGuiApplication::primaryScreen()->availableGeometry().height());
    // A saved request setting reaches the requests.
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    general->iHttpMaxReadTime = 12345;
    general->SaveConfig();
    EXPECT_EQ(SessionContext::GetInstance().GetHttpSettings().readTimeMs, 12345);
    EXPECT_TRUE(qobject_cast<TVclStyleScrollBarsHook*>(QApplication::style())) << "the control library";
}

// A file the operator asked for is downloaded by the program's download manager and handed to
// the main window as message 1257 with its local path, which the window's side takes over.
TEST_F(ProgramHooks, ADownloadedAttachmentIsPostedToTheMainWindow) {
    Publish("/media/docs/offer.pdf", "%PDF-1.4 offer");
    std::mutex lock;
    std::vector<std::pair<unsigned, std::string>> posted;
    SetMainFormMessageSink([&](unsigned msg, long long, long long lParam) {
        std::unique_ptr<std::string> path(reinterpret_cast<std::string*>(lParam));
        std::lock_guard<std::mutex> g(lock);
        posted.emplace_back(msg, path ? *path : std::string());
        return true;
    });
    CFileDownLoadManage::Instance()->Insert(service.BaseUrl() + "/media/docs/offer.pdf");
    const bool arrived = RunUntil([&] {
        std::lock_guard<std::mutex> g(lock);
        return !posted.empty();
    });
    SetMainFormMessageSink(nullptr);
    ASSERT_TRUE(arrived);
    std::lock_guard<std::mutex> g(lock);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, kMsgOpenAttachmentFile);
    EXPECT_EQ(fs::path(posted[0].second).filename().string(), "offer.pdf");
    std::ifstream file(posted[0].second);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "%PDF-1.4 offer");
}

TEST_F(ProgramHooks, ServerMessagesReachTheEmoticonServiceThePictureStoreAndTheRights) {
    const std::string base = service.BaseUrl();
    // The stand-in's face sets: one "wechat" emoticon.
    Publish("/chatClient/emotion/emotion_other.xml", R"XML(<?xml version="1.0" encoding="utf-8"?>
<sets version="1"><set name="wechat" folder="/chatClient/emotion/wechat/">
  <e name="w1.png" flag="/::)" flag1="[Smile]" title="smile"/></set></sets>)XML");
    Publish("/chatClient/emotion/wechat/w1.png", PngPicture(24, 24).toStdString());
    SignIn();

    {
        SCOPED_TRACE("a channel text with an emoticon code (864)");
        const std::shared_ptr<TRichFace> faces = TRichFace::Instance();
        ASSERT_TRUE(RunUntil([&] {
            const TFacePtr set = faces->FaceList.GetFace("wechat");
            return set && set->Name == "wechat";
        })) << "the face sets come from the session's file server";
        auto& channel = service.GetWorld().Channels();
        testservice::ChannelVisitorProfile profile;
        profile.id = "wx1";
        profile.account = "wxid_1";
        ASSERT_TRUE(channel.Wait(profile));
        ASSERT_TRUE(channel.StartChat("wx1", "op1", ""));
        ASSERT_TRUE(RunUntil([&] {
            Visitor* v = agent->VisitorMap.Find("wx1");
            return v && v->currentChat;
        }));
        ASSERT_TRUE(channel.Say("wx1", "hello /::) there"));
        Visitor* v = agent->VisitorMap.Find("wx1");
        ASSERT_TRUE(RunUntil([&] {
            for (const auto& item : v->currentChat->items)
                if (item->ToJson(false).find("hello") != std::string::npos) return true;
            return false;
        }));
        std::string json;
        for (const auto& item : v->currentChat->items)
            if (item->ToJson(false).find("hello") != std::string::npos) json = item->ToJson(false);
        EXPECT_NE(json.find("/chatClient/emotion/wechat/w1.png"), std::string::npos) << json;
        EXPECT_EQ(json.find("/::)"), std::string::npos) << json;
    }
    {
        SCOPED_TRACE("a new custom-emoticon file (8039)");
        Publish("/media/define/acme/g0/a.png", PngPicture(16, 16).toStdString());
        Publish("/chatClient/emotion/define.xml", R"XML(<?xml version="1.0" encoding="utf-8"?>
<root><timestamp>1700000000999</timestamp><emotiontype name="define">
  <group id="g0" name="ours" folder="media/define/acme/g0/"><face id="1" name="a" title="A" fmt="png" pic="a.png"/></group>
</emotiontype></root>)XML");
        ASSERT_GT(service.QueueMessage(
                      "op1", "<msg tp=\"8039\" furl=\"" + base + "/chatClient/emotion/define.xml\"/>"),
                  0);
        ASSERT_TRUE(RunUntil([&] { return agent->EmotionVersion == "1700000000999"; }))
            << "the reload reads the file and keeps its timestamp in the agent";
        std::vector<KDefinedFaceGroupInfo> groups;
        ASSERT_TRUE(TRichFace::Instance()->GetDefinedFaceGroups(groups));
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].Name, "ours");
        EXPECT_EQ(RequestsTo("/chatClient/emotion/define.xml"), 1u);
    }
    {
        SCOPED_TRACE("the welcome text of the auto-response settings (8091), and sending it");
        const std::string key = "20240101000000_9";
        const std::string url = base + "/media/welcome?fid=9&fna=nine.png";
        Publish("/media/welcome", PngPicture(32, 32).toStdString());
        const std::string markup =
            "Hello <img border='0' src='" + url + "' data-src='" + url + "&fidex=" + key + "'/>";
        ASSERT_GT(service.QueueMessage("op1", "<msg tp=\"8091\" serverhassave=\"1\" isWel=\"1\" wel=\"" +
                                                  EncodeHelper::URLEncode(markup) + "\"/>"),
                  0);
        ASSERT_TRUE(RunUntil([&] {
            return AppConfig::GetAutoAnswerConfig()->GetWelcome() == "Hello " + key;
        })) << AppConfig::GetAutoAnswerConfig()->GetWelcome();
        TPictureManage* store = TPictureManage::Instance();
        ASSERT_TRUE(RunUntil([&] { return store->Pictures().Count() == 1; }))
            << "the picture is fetched and kept";
        EXPECT_EQ(store->Pictures().GetItem(0)->pictureKey, key);
        EXPECT_TRUE(fs::exists(store->Pictures().GetItem(0)->localPath));

        // The operator sends the welcome text: the key goes out as the service's markup.
        Visitor* v = agent->VisitorMap.Find("wx1");
        ASSERT_TRUE(v && v->IsChatting());
        const size_t from = service.RecordedRequests().size();
        agent->ActionSendMsg(v, "Welcome " + key, false, 0, "Welcome " + key, ChatAuthor::SecondWelcome, "",
                             "", "", "");
        auto sent = service.WaitForRequest([](const auto& r) { return r.cmd == 357; }, 10s, from);
        ASSERT_TRUE(sent);
        const std::string content = testservice::LoginHash::UrlDecode(sent->Form("msgContent"));
        EXPECT_NE(content.find("fidex=" + key), std::string::npos) << content;
        EXPECT_NE(content.find("<img"), std::string::npos) << content;
        EXPECT_EQ(content.rfind("Welcome " + key, 0), std::string::npos)
            << "no bare key goes out: " << content;
    }
    {
        SCOPED_TRACE("a work order created for a chat (8255)");
        Events created({MSG_ON_CREATED_WORKORDER});
        ASSERT_GT(service.QueueMessage("op1", "<msg tp=\"8255\" msgId=\"chat-7\" callId=\"call-7\"/>"), 0);
        ASSERT_TRUE(RunUntil([&] { return !created.got.empty(); }));
        auto* payload = dynamic_cast<CNormalString2BoolData*>(created.got[0].get());
        ASSERT_TRUE(payload);
        EXPECT_EQ(payload->m_strFirst, "chat-7");
        EXPECT_EQ(payload->m_strSecond, "call-7");
    }
    {
        SCOPED_TRACE("the way out during a slow emoticon download");
        service.AddFault(
            testservice::FaultRule::Path("/chatClient/emotion/slow.xml", testservice::FaultKind::DelayOnly, 1)
                .WithDelay(60000));
        ASSERT_GT(service.QueueMessage(
                      "op1", "<msg tp=\"8039\" furl=\"" + base + "/chatClient/emotion/slow.xml\"/>"),
                  0);
        ASSERT_TRUE(RunUntil([] { return !TRichFace::EmotionLoaded(); })) << "a loader runs";
        ASSERT_TRUE(RunUntil([&] { return service.FaultCount() == 0; }, 30s)) << "its download is under way";
        ASSERT_FALSE(TRichFace::EmotionLoaded()) << "the loader waits for its download";
        signIn.reset();
        guard->Stop();
        EXPECT_TRUE(TRichFace::EmotionLoaded()) << "the way out ended the loader";
        EXPECT_EQ(heldanswer::Answered(service, "/chatClient/emotion/slow.xml"), 0u)
            << "the way out ended the download before its answer";
    }
}

// A second sign-in in the same process, after the first one's way out and in another program
// folder, gets an emoticon service of its own that reads that folder's custom emoticons; a user
// of the first service still holds it, stopped.
TEST_F(ProgramHooks, AfterTheWayOutTheNextSessionsCustomEmoticonsComeFromItsOwnFolder) {
    SignIn();
    const std::shared_ptr<TRichFace> first = TRichFace::Instance();
    signIn.reset();
    guard->Stop();
    EXPECT_TRUE(first->SetsLoaded()) << "the way out ended the first service's loaders";

    const fs::path next = MakeTempDir("vostrel_hooks_next_");
    fs::create_directories(next / "face");
    Publish("/media/define/acme/g1/b.png", PngPicture(16, 16).toStdString());
    std::ofstream(next / "face" / "emotion_define.xml") << R"XML(<?xml version="1.0" encoding="utf-8"?>
<root><timestamp>1700000000111</timestamp><emotiontype name="define">
  <group id="g1" name="theirs" folder="media/define/acme/g1/"><face id="2" name="b" title="B" fmt="png" pic="b.png"/></group>
</emotiontype></root>)XML";
    FileUtil::SetProgramDirOverride(next.string());
    const std::shared_ptr<TRichFace> second = TRichFace::Instance();
    EXPECT_NE(second, first);
    ASSERT_TRUE(RunUntil([] { return TRichFace::EmotionLoaded(); }));
    std::vector<KDefinedFaceGroupInfo> groups;
    ASSERT_TRUE(second->GetDefinedFaceGroups(groups)) << "the next folder's file was read";
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].Name, "theirs");
    // The second session's way out.
    TRichFace::Shutdown();
    std::error_code ec;
    fs::remove_all(next, ec);
}

// The bytes of the files under a folder.
uint64_t BytesUnder(const fs::path& folder) {
    uint64_t total = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) total += it->file_size(ec);
    return total;
}

// A hostile service's custom-emoticon files (8039) cost a bounded share of the disk: a file is
// cut to 32 groups of 300 faces, 1 MiB a picture and 32 MiB for all, with one line for each group
// it cut, and the pictures of a file no longer in use go once the next one is read.
TEST_F(ProgramHooks, ServedCustomEmoticonsAreCutToTheirBoundsAndTheOnesOfAnEarlierFileGo) {
    SignIn();
    constexpr uint64_t kKiB = 1024, kMiB = 1024 * 1024;
    const std::shared_ptr<TRichFace> faces = TRichFace::Instance();
    ASSERT_TRUE(RunUntil([&] { return faces->SetsLoaded() && TRichFace::EmotionLoaded(); }));
    const fs::path custom = dir / "face" / "define" / "acme";
    struct Case {
        const char* name;
        int groups;
        int faces;
        uint64_t bytes;
        size_t keptGroups;
        size_t keptFaces;  // of the first group
        const char* said;  // of the first group; "" none
    } cases[] = {
        {"a hundred faces of 10 MB", 1, 100, 10 * kMiB, 1, 0,
         "0 beyond the 300 a group may have, 100 with a picture over 1024 KiB, 0 beyond"},
        {"faces that fill the budget", 1, 100, 900 * kKiB, 1, 36, "64 beyond the 32 MiB"},
        {"more faces than a group has", 1, 320, 2 * kKiB, 1, 300, "20 beyond the 300 a group may have"},
        {"more groups than a file has", 40, 1, 2 * kKiB, 32, 1, ""},
    };
    std::vector<std::string> earlier;
    int stamp = 1700000001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        testservice::HostileCustomEmoticons hostile;
        hostile.name = "c" + std::to_string(stamp % 100);
        hostile.groups = c.groups;
        hostile.faces = c.faces;
        hostile.bytes = c.bytes;
        hostile.timestamp = std::to_string(stamp++);
        const std::string path =
            testservice::EmoticonSets::PublishHostileCustom(hostile, "acme", service.GetWorld().Published());
        ASSERT_GT(service.QueueMessage("op1", "<msg tp=\"8039\" furl=\"" + service.BaseUrl() + path + "\"/>"),
                  0);
        ASSERT_TRUE(RunUntil(
            [&] { return agent->EmotionVersion == hostile.timestamp && TRichFace::EmotionLoaded(); }, 60s));
        std::vector<KDefinedFaceGroupInfo> groups;
        ASSERT_TRUE(faces->GetDefinedFaceGroups(groups));
        EXPECT_EQ(groups.size(), c.keptGroups);
        const auto first = faces->Emotion()->GetEmotionType("define")->GetThemeFace(hostile.name + "0");
        ASSERT_TRUE(first);
        EXPECT_EQ(first->Items.size(), c.keptFaces);
        EXPECT_LE(BytesUnder(dir / "face"), TEmotion::kLimits.totalBytes + kMiB);
        const std::string cut = "the custom emoticon group " + hostile.name + "0 was cut to ";
        EXPECT_EQ(log.Count("Warn", "TEmotion::LoadEmotionFaceFormFile", cut), *c.said ? 1 : 0);
        if (*c.said) {
            EXPECT_EQ(log.Count("Warn", "TEmotion::LoadEmotionFaceFormFile", c.said), 1);
        }
        if (c.groups > 32) {
            EXPECT_EQ(log.Count("Warn", "TEmotion::LoadEmotionFaceFormFile",
                                "8 custom emoticon groups beyond the 32 a file may have are left out"),
                      1);
        }
        // What the files before this one named has gone: only this file's groups have folders.
        for (const std::string& name : earlier) EXPECT_FALSE(fs::exists(custom / (name + "0"))) << name;
        earlier.push_back(hostile.name);
    }
}

// The channel sets of a sign-in whose definition the service then dropped (8261) go when the
// next sign-in reads other sets: what the sets' folders hold stays within their 24 MiB.
TEST_F(ProgramHooks, TheEmoticonSetsOfAnEarlierSignInGoWhenNoDefinitionNamesThem) {
    constexpr uint64_t kMiB = 1024 * 1024;
    testservice::HostileEmoticons hostile;
    hostile.set = "wechat";
    hostile.faces = 100;
    hostile.bytes = 500 * 1024;
    testservice::EmoticonSets::PublishHostile(hostile, service.GetWorld().Published());
    SignIn();
    const std::shared_ptr<TRichFace> first = TRichFace::Instance();
    ASSERT_TRUE(RunUntil([&] { return first->SetsLoaded() && TRichFace::EmotionLoaded(); }, 60s));
    ASSERT_TRUE(first->FaceList.GetFace("wechat"));
    EXPECT_EQ(first->FaceList.GetFace("wechat")->Items.size(), 49u);
    ASSERT_GT(service.QueueMessage("op1", "<msg tp=\"8261\" version=\"2\"/>"), 0);
    ASSERT_TRUE(RunUntil([&] { return !fs::exists(dir / "face" / "emotion_other.xml"); }))
        << "the definition of another version is dropped";
    signIn.reset();
    guard->Stop();

    // The next run of the program signs in; its sets have other names.
    service.GetWorld().Published().Clear();
    hostile.set = "qq";
    testservice::EmoticonSets::PublishHostile(hostile, service.GetWorld().Published());
    Quillmead::Net::HttpRequestFactory::AllowRequests();
    const std::shared_ptr<TRichFace> next = TRichFace::Instance();
    ASSERT_NE(next, first);
    ASSERT_TRUE(RunUntil([&] { return next->SetsLoaded() && TRichFace::EmotionLoaded(); }, 60s));
    ASSERT_TRUE(next->FaceList.GetFace("qq"));
    EXPECT_EQ(next->FaceList.GetFace("qq")->Items.size(), 49u);
    EXPECT_FALSE(fs::exists(dir / "face" / "wechat")) << "no definition names the first sets";
    EXPECT_LE(BytesUnder(dir / "face"), TFaceList::kMaxPictureBytes + kMiB);
    TRichFace::Shutdown();
}

TEST_F(ProgramHooks, APagesPicturesAreCachedAndCopyTakesThemFromTheCache) {
    SignIn();
    const std::string base = service.BaseUrl();
    Publish("/media/cached.png", PngPicture(120, 90).toStdString());
    Publish(
        "/media/pictures.html",
        "<html><body style='margin:0'>"
        "<img src='/media/cached.png' style='position:absolute;left:0;top:0;width:120px;height:90px'>"
        "<img src='/media/missing.png' style='position:absolute;left:0;top:150px;width:120px;height:90px'>"
        "</body></html>");
    ASSERT_TRUE(InitBrowserEngine((dir / "NewCef" / "Cache_test").string()));

    Quillmead::Vostrel::TChromiumFrame frame;
    frame.cachePictures = true;
    frame.resize(400, 300);
    frame.show();
    bool loaded = false;
    QObject::connect(frame.ChromeWindowFrame1->ChromeWindow->page(), &QWebEnginePage::loadFinished,
                     [&](bool ok) { loaded = ok; });
    frame.LoadUrl(QString::fromStdString(base + "/media/pictures.html"));
    ASSERT_TRUE(RunUntil([&] { return loaded; }, 30s));
    const std::string cached = base + "/media/cached.png";
    CPictureDownLoadManage* pictures = CPictureDownLoadManage::Instance();
    ASSERT_TRUE(RunUntil([&] { return !pictures->GetLocalPath(cached).empty(); }, 30s))
        << "the page's picture reaches the picture download manager";
    ASSERT_TRUE(RunUntil([&] { return RequestsTo("/media/missing.png") >= 1; }, 10s));

    QWebEngineView* view = frame.ChromeWindowFrame1->ChromeWindow;
    QWidget* surface = view->focusProxy() ? view->focusProxy() : view;
    // The operator right-clicks a picture; the menu offers "复制" when the picture is cached.
    auto menuOn = [&](QPoint at) -> QMenu* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w)) m->close();
        QMenu* menu = nullptr;
        // The page may still be painting its first frame (on a busy machine for many seconds):
        // the operator clicks again until the menu shows.
        QElapsedTimer clock;
        clock.start();
        while (!menu && clock.elapsed() < 90000) {
            QTest::mouseClick(surface, Qt::RightButton, {}, at);
            RunUntil(
                [&] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
                    return menu != nullptr;
                },
                2s);
        }
        return menu;
    };
    auto copyItem = [](QMenu* menu) -> QAction* {
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("复制")) return a;
        return nullptr;
    };

    QMenu* missingMenu = menuOn(QPoint(60, 195));
    ASSERT_TRUE(missingMenu) << "no menu on the second picture";
    QAction* missingCopy = copyItem(missingMenu);
    ASSERT_TRUE(missingCopy);
    EXPECT_FALSE(missingCopy->isEnabled()) << "a picture the cache does not hold cannot be copied";
    Keep(&frame, "page");
    Keep(missingMenu, "menu-uncached-picture");
    missingMenu->close();

    QMenu* menu = menuOn(QPoint(60, 45));
    ASSERT_TRUE(menu) << "no menu on the cached picture";
    QAction* copy = copyItem(menu);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isEnabled());
    Keep(menu, "menu-cached-picture");
    QApplication::clipboard()->clear();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
    ASSERT_TRUE(RunUntil([] { return !QApplication::clipboard()->image().isNull(); }, 5s));
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(120, 90))
        << "the cached file is on the clipboard";
}

// The call-center page's requests carry the key and the password in their addresses: the
// engine's cache that keeps them is the run's own folder, owner-only, and goes with the engine.
TEST_F(ProgramHooks, TheEnginesCacheIsPrivateAndGoesWhenTheEngineShutsDown) {
    SignIn();
    const std::string base = service.BaseUrl();
    Publish("/media/cc-data.js", "var loaded = 1;");
    Publish(
        "/media/cc-page.html",
        "<html><body><script src='/media/cc-data.js?appKey=K3yOfTheCompany&password=Pa55OfTheLine'></script>"
        "</body></html>");
    const fs::path cache = dir / "NewCef" / "Cache_2026_01_02_03_04_05_1_7";
    ASSERT_TRUE(InitBrowserEngine(cache.string()));
    EXPECT_EQ(fs::status(cache).permissions() & fs::perms::all, fs::perms::owner_all);
    {
        Quillmead::Vostrel::TChromiumFrame frame;
        frame.resize(400, 300);
        frame.show();
        bool loaded = false;
        QObject::connect(frame.ChromeWindowFrame1->ChromeWindow->page(), &QWebEnginePage::loadFinished,
                         [&](bool ok) { loaded = ok; });
        frame.LoadUrl(QString::fromStdString(base + "/media/cc-page.html?appKey=K3yOfTheCompany"));
        ASSERT_TRUE(RunUntil([&] { return loaded; }, 30s));
        ASSERT_TRUE(RunUntil([&] { return RequestsTo("/media/cc-data.js") >= 1; }, 10s));
    }
    ShutdownBrowserEngine();
    RunUntil([] { return false; }, 500ms);  // what the engine still writes on its way down
    // Nothing under the program's engine folder holds them.
    std::vector<std::string> keeping;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir / "NewCef", ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.find("K3yOfTheCompany") != std::string::npos ||
            bytes.find("Pa55OfTheLine") != std::string::npos)
            keeping.push_back(it->path().string());
    }
    EXPECT_TRUE(keeping.empty()) << keeping.front();
}

// With the company's assistant switch on, a send to a visitor whose assistant runs asks through
// the send-confirm dialog: its confirm lets the send go on (once per visitor), its cancel does not.
TEST_F(ProgramHooks, SendsToAVisitorWithARunningAssistantAreConfirmedInTheSendDialog) {
    auto switches = std::make_unique<FunctionControl>();
    switches->ApplyCodes({"133_1"}, {});
    agent->InstallFunctionControl(std::move(switches));
    AppConfig::GetGeneralConfig()->IsCloseAssistantWithOutConfirm = false;
    Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>("v1"));
    v->iaState = AssistantState::On;
    // The operator answers the dialog once it is up: by the button named, after ticking when asked.
    auto answer = [](bool confirm, bool tick) {
        QTimer::singleShot(100, [confirm, tick] {
            auto* form = qobject_cast<TSendConfirmForm*>(QApplication::activeModalWidget());
            ASSERT_TRUE(form) << "the send-confirm dialog is up";
            EXPECT_EQ(form->PopupBottomFrame1->ButtonConfirm->text(), QString::fromUtf8("发送"));
            if (tick)
                QTest::mouseClick(form->chkTips, Qt::LeftButton, {}, QPoint(6, form->chkTips->height() / 2));
            QTest::mouseClick(
                confirm ? form->PopupBottomFrame1->ButtonConfirm : form->PopupBottomFrame1->ButtonCancel,
                Qt::LeftButton);
        });
    };
    answer(false, true);
    EXPECT_FALSE(agent->PassAssistantGate(v));
    EXPECT_FALSE(v->assistantCloseConfirmed);
    EXPECT_FALSE(AppConfig::GetGeneralConfig()->IsCloseAssistantWithOutConfirm);
    answer(true, false);
    EXPECT_TRUE(agent->PassAssistantGate(v));
    EXPECT_TRUE(v->assistantCloseConfirmed);
    EXPECT_TRUE(agent->PassAssistantGate(v)) << "asked once per visitor";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
