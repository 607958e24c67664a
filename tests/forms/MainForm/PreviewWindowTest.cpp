#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWebEnginePage>
#include <memory>

#include "Common/PageJson.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ImageButton.h"
#include "Frame/BrowserFrame/Loader/PageHostServices.h"
#include "Frame/BrowserFrame/PageFrameWait.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "LogCapture.h"
#include "MainFormTestKit.h"
#include "PackFolder.h"
#include "SliceWait.h"
#include "agent/BusinessAgent.h"
#include "forms/MainForm/PreviewFormManager.h"
#include "forms/MainForm/PreviewGallery.h"
#include "forms/MainForm/UnitBrowserPreviewForm.h"
#include "session/FastServerDetector.h"
#include "session/FastServerDetectorTestAccess.h"
#include "session/SessionContext.h"
#include "ui/CommonUi.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

TEST(PreviewGallery, WindowSizeForAPicture) {
    const struct {
        int pw, ph, workW, workH, w, h;
    } cases[] = {
        {0, 0, 1920, 1040, 600, 400},        // nothing known: the minimum
        {400, 600, 1920, 1040, 600, 644},    // narrow, tall
        {1000, 500, 1920, 1040, 1012, 544},  // fits as it is
        {3000, 500, 1920, 1040, 1536, 544},  // wider than the work area: 80 % of it
        {500, 5000, 1920, 1041, 600, 833},   // higher: the work area less 20 % of it, truncated
        {-50, -50, 1920, 1040, 1536, 832},   // a negative report: no size, 80 %
        {2147483647, 2147483647, 1920, 1040, 1536, 832},
    };
    for (const auto& c : cases) {
        const PreviewSize s = FitPreviewSize(c.pw, c.ph, c.workW, c.workH);
        EXPECT_EQ(s.width, c.w) << c.pw << "x" << c.ph;
        EXPECT_EQ(s.height, c.h) << c.pw << "x" << c.ph;
    }
}

TEST(PreviewGallery, MediaIdAndFidNeedAFollowingParameter) {
    const struct {
        const char* address;
        const char* mediaId;
        const char* fid;
    } cases[] = {
        {"http://s/p?a=1&mediaId=M7&b=2", "M7", ""},
        {"http://s/p?a=1&mediaId=M7", "", ""},  // at the end: no id
        {"&mediaId=M7&b=2", "", ""},            // at the very start: not found
        {"http://s/p?x&mediaId=&b", "", ""},    // empty value
        {"http://s/f?x=1&fid=F1&sign=s", "", "F1"},
        {"http://s/f?x=1&fid=F1&mediaId=M2&z", "M2", "F1"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MediaIdOf(c.address), c.mediaId) << c.address;
        EXPECT_EQ(FidOf(c.address), c.fid) << c.address;
    }
}

TEST(PreviewGallery, FindImageIndexWalksTheAddressForms) {
    PreviewPicList list(4);
    list[0].url = "http://s/a.png";
    list[1].url = "http://s/b%20c.png";
    list[1].url2 = "http://s/alt%2Fb.png";
    list[2].url = "http://s/m?x=1&mediaId=M9&t=2";
    list[2].url3 = "tag-c.png";
    list[3].url = "http://s/a.png";  // a second match: the first wins
    list[3].sendInfo = "later";
    const struct {
        const char* address;
        int index;
    } cases[] = {
        {"http://s/a.png", 0},
        {"http://s/b c.png", 1},  // the entry decoded matches
        {"http://s/b%20c.png", 1},
        {"http://s/alt/b.png", 1},  // decoded url2
        {"tag-c.png", 2},
        {"http://other/z?q&mediaId=M9&u=1", 2},  // same media id
        {"http://other/z?q&mediaId=M9", -1},     // its media id is empty
        {"http://s/b%2520c.png", -1},            // the searched address is never decoded
        {"http://s/A.png", -1},                  // case-sensitive
    };
    for (const auto& c : cases) EXPECT_EQ(FindImageIndex(list, c.address), c.index) << c.address;
    EXPECT_EQ(FindImageIndex({}, "x"), -1);
    PreviewPic out;
    out.sendInfo = "kept";
    EXPECT_EQ(FindImageInfo(list, "nothing", out), -1);
    EXPECT_EQ(out.sendInfo, "kept");
    EXPECT_EQ(FindImageInfo(list, "tag-c.png", out), 2);
    EXPECT_EQ(out.url, list[2].url);
}

TEST(PreviewGallery, ListEntryMatchRules) {
    PreviewPic withId;
    withId.url = "http://s/f?x&fid=F1&y";
    withId.imgId = "img-1";
    PreviewPic plain;
    plain.url = "http://s/f?x&fid=F2&y";
    plain.url3 = "http://s/tag";
    const struct {
        const PreviewPic* entry;
        const char* address;
        const char* imageId;
        bool match;
    } cases[] = {
        {&withId, "zzz", "img-1", true},
        {&withId, "http://o/?q&fid=F1&r", "img-2", false},  // ids differ: the fid is not asked
        {&withId, "http://s/f?x&fid=F1&y", "img-2", true},  // but the address still is
        {&withId, "http://o/?q&fid=F1&r", "", true},
        {&plain, "http://o/?q&fid=F2&r", "img-3", true},  // the entry has no id: fid decides
        {&plain, "http://s/tag", "", true},
        {&plain, "http://o/?q&fid=F3&r", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GalleryEntryMatches(*c.entry, c.address, c.imageId), c.match)
            << c.address << " " << c.imageId;
}

TEST(PreviewGallery, ScriptsAreStrictJsonInTheirLayout) {
    GalleryItem one;
    one.src = "data:image/png;base64,AAA=";
    one.url = "http://s/a.png";
    one.width = 150;
    one.height = 150;
    EXPECT_EQ(MakeGalleryScript({one}, 0, false),
              "previewHandler.previewGallery({\"imgArr\": [{\"src\": \"data:image/png;base64,AAA=\", "
              "\"url\": \"http://s/a.png\", \"nw\": 150, \"nh\": 150}], \"activeIndex\": 0});");

    GalleryItem a, b;
    a.src = "http://s/x\"y\\z";
    a.url = "u\n\x01</script>";
    a.width = 400;
    a.height = 600;
    a.sendInfo = "Ann \"the\" op,2026-01-02 10:00";
    b.src = "s2";
    b.url = "u2";
    b.width = 1;
    b.height = 2;
    b.withdrawn = true;
    b.sendInfo = std::string("bad \xff utf8");
    const std::string script = MakeGalleryScript({a, b}, 1, true);
    const std::string prefix = "previewHandler.previewGallery(";
    ASSERT_EQ(script.rfind(prefix, 0), 0u);
    ASSERT_EQ(script.substr(script.size() - 2), ");");
    const std::string json = script.substr(prefix.size(), script.size() - prefix.size() - 2);
    Json::Value v;
    std::string error;
    ASSERT_TRUE(PageJson::Parse(json, &v, &error)) << error << "\n" << json;
    EXPECT_NE(json.find("[{ \"src\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"0\" },{ \"src\""), std::string::npos) << json;
    EXPECT_EQ(v["activeIndex"].asInt(), 1);
    ASSERT_EQ(v["imgArr"].size(), 2u);
    EXPECT_EQ(v["imgArr"][0]["src"].asString(), a.src);
    EXPECT_EQ(v["imgArr"][0]["url"].asString(), a.url);
    EXPECT_EQ(v["imgArr"][0]["picSendInfo"].asString(), "Ann the op,2026-01-02 10:00");
    EXPECT_EQ(v["imgArr"][0]["MsgWithdraw"].asString(), "0");
    EXPECT_EQ(v["imgArr"][1]["MsgWithdraw"].asString(), "1");
    EXPECT_EQ(v["imgArr"][1]["nh"].asInt(), 2);
    EXPECT_EQ(json.find("\"src\""), json.find("{ ") + 2);
    EXPECT_LT(json.find("\"nh\""), json.find("\"picSendInfo\""));
}

TEST(PreviewGallery, ClickReportsOfThePage) {
    using K = GalleryClick::Kind;
    const struct {
        const char* text;
        K kind;
        const char* name;
        const char* time;
        int w, h;
    } cases[] = {
        {"picSendInfo,Ann,2026-01-02 10:00", K::SendInfo, "Ann", "2026-01-02 10:00", 0, 0},
        {"picSendInfo,Ann", K::Ignored, "", "", 0, 0},  // two parts
        {"picSendInfo,Ann,10:00,extra", K::SendInfo, "Ann", "10:00", 0, 0},
        {"picWidthAndHeight,0,500", K::Size, "", "", 0, 500},  // handled, applied by nobody
        {"picWidthAndHeight,640,480", K::Size, "", "", 640, 480},
        {"picWidthAndHeight,64x,480", K::BadSize, "", "", 0, 0},
        {"picWidthAndHeight,99999999999,1", K::BadSize, "", "", 0, 0},
        {"picWidthAndHeight,,", K::BadSize, "", "", 0, 0},
        {"closeWindow", K::Ignored, "", "", 0, 0},
        {"other,a,b", K::Ignored, "", "", 0, 0},
        {"", K::Ignored, "", "", 0, 0},
    };
    for (const auto& c : cases) {
        const GalleryClick click = ParseGalleryClick(c.text);
        EXPECT_EQ(click.kind, c.kind) << c.text;
        EXPECT_EQ(click.name, c.name) << c.text;
        EXPECT_EQ(click.time, c.time) << c.text;
        EXPECT_EQ(click.width, c.w) << c.text;
        EXPECT_EQ(click.height, c.h) << c.text;
    }
    std::string name, time;
    EXPECT_TRUE(ParsePicSendInfo("picSendInfo:Bob", name, time));
    EXPECT_EQ(name, "Bob");
    EXPECT_EQ(time, "");
    EXPECT_TRUE(ParsePicSendInfo("picSendInfo:Bob,09:30", name, time));
    EXPECT_EQ(time, "09:30");
    EXPECT_FALSE(ParsePicSendInfo("Bob,09:30", name, time));
}

TEST(PreviewGallery, PageAddressByCompany) {
    EXPECT_EQ(TBrowserPreviewForm::BuildPageUrl("http://fs", "zh-CN", false, false, "/app/"),
              "http://fs/chatClient/refactor/serviceRecords/dist/preview.html?lang=zh-CN");
    EXPECT_EQ(TBrowserPreviewForm::BuildPageUrl("http://fs", "en", true, false, "/app/"),
              "http://fs/chatClient/refactor/serviceRecords/src/preview.jsp?lang=en");
    EXPECT_EQ(TBrowserPreviewForm::BuildPageUrl("http://fs", "en", false, true, "/my app/"),
              "file:///my%20app/Data/Chat/preview.html?lang=en&isQovant=true");
}

// ---- the window against the stand-in's gallery ----

void CheckState(QWidget* window, const QString& state) {
    const QStringList faults = LayoutCheck::Check(window);
    EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ":\n" << faults.join('\n').toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(window, state).isEmpty()) << state.toStdString();
}

class PreviewWindowLayout : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's one application, whichever test comes first: its screens are fixed when it
        // is made.
        MainFormTestKit::App();
        // Earlier tests of the program may have emptied the main thread's runner.
        runner = std::make_unique<TMainDispatchRunnerForm>();
        dispatch_set_main_window(runner.get());
        // A stand-in of its own: what a page of an earlier test, gone with its window, still sends
        // goes to that test's stand-in, and no page comes from the engine's cache of another.
        testservice::TestServiceOptions options;
        options.pagesDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/pages";
        ownService = std::make_unique<testservice::TestService>(options);
        ASSERT_TRUE(ownService->Start());
        service = ownService.get();
        SessionContext::GetInstance().SetConfiguredServers({service->BaseUrl()});
        TFastServerDetector::GetInstance()->SetFastServerUrl(service->BaseUrl());
        testservice::Account account;
        account.account = "preview-op";
        account.operatorId = "op-preview";
        service->AddAccount(account, "preview-pass");
        sid = service->GetWorld().OpenSession(account, 1);
        SessionContext::GetInstance().SetSessionId(sid);
    }
    void TearDown() override {
        PreviewFormManager::GetInstance()->DestroyForm();
        FastServerDetectorTestAccess::Reset();
        if (ownService) ownService->Stop();
        dispatch_set_main_window(nullptr);
        runner.reset();
    }
    // What the gallery page told the stand-in.
    std::vector<testservice::RecordedRequest> Seen(const std::string& what) const {
        std::vector<testservice::RecordedRequest> out;
        for (const auto& r : service->RecordedRequests())
            if (r.path == "/dialogs/seen" && r.Param("what") == what) out.push_back(r);
        return out;
    }
    bool WaitSeen(const std::string& what, size_t count) const {
        return Quillmead::Vostrel::Test::WaitUntil([&] { return Seen(what).size() >= count; }, 30000);
    }

    std::unique_ptr<TMainDispatchRunnerForm> runner;
    std::unique_ptr<testservice::TestService> ownService;
    testservice::TestService* service = nullptr;
    std::string sid;
};

TEST_F(PreviewWindowLayout, QueriesBeforeTheWindowCreateNothing) {
    PreviewFormManager* m = PreviewFormManager::GetInstance();
    m->DestroyForm();
    EXPECT_FALSE(m->IsVisible());
    EXPECT_FALSE(m->IsTopMost());
    EXPECT_FALSE(m->IsForeground());
    m->SetVisible(true, true);
    m->SetTopMost(true);
    m->FocusPreview();
    m->HidePreview();
    EXPECT_EQ(m->Form(), nullptr);
}

TEST_F(PreviewWindowLayout, APictureOpensInTheGalleryAndEscHidesIt) {
    PreviewFormManager* m = PreviewFormManager::GetInstance();
    const std::string data = "data:image/png;base64,iVBORw0KGgo=";
    m->Show(data, 0, 0, true);
    TBrowserPreviewForm* form = m->Form();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(m->IsVisible());
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const PreviewSize fit = FitPreviewSize(0, 0, work.width(), work.height());
    EXPECT_EQ(form->size(), QSize(fit.width, fit.height));
    ASSERT_TRUE(WaitSeen("show", 1));
    auto shown = Seen("show");
    EXPECT_EQ(shown[0].Param("nw"), "150");
    EXPECT_EQ(shown[0].Param("nh"), "150");
    EXPECT_EQ(shown[0].Param("url"), data);
    // The gallery page reached the service signed in by cookie, with the interface language.
    bool pageSeen = false;
    for (const auto& r : service->RecordedRequests()) {
        if (r.path.rfind("/chatClient/refactor/serviceRecords/dist/preview.html", 0) != 0) continue;
        pageSeen = true;
        EXPECT_EQ(r.Cookie("JSESSIONID"), sid);
        EXPECT_FALSE(r.Param("lang").empty());
    }
    EXPECT_TRUE(pageSeen);
    CheckState(form, "preview-picture");

    // Esc into the focused widget hides it; shown again, the last gallery runs again.
    QApplication::setActiveWindow(form);
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : form;
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(m->IsVisible());
    ASSERT_TRUE(WaitSeen("resetLoading", 1));
    m->SetVisible(true, false);
    ASSERT_TRUE(WaitSeen("show", 2));
    EXPECT_EQ(Seen("loaded").size(), 1u);

    // Ctrl+E hides it too and has the page loaded again on the next show.
    QApplication::setActiveWindow(form);
    focused = QApplication::focusWidget() ? QApplication::focusWidget() : form;
    QTest::keyClick(focused, Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
    m->SetVisible(true, false);
    ASSERT_TRUE(WaitSeen("loaded", 2));
    ASSERT_TRUE(WaitSeen("show", 3));

    // The close button hides as Esc does.
    QTest::mouseClick(form->CloseApplication, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(PreviewWindowLayout, AChatsPicturesShowTheLaterMatchWithItsSender) {
    PreviewFormManager* m = PreviewFormManager::GetInstance();
    PreviewPicList list(3);
    list[0].url = "http://pics.example/a.png";
    list[0].sendInfo = "Ann,2026-12-01 09:00";
    list[1].url = "http://pics.example/b.png";
    list[1].sendInfo = "Bob \"B\",2026-12-01 09:05";
    list[2].url = "http://pics.example/b.png";
    list[2].sendInfo = "Cyd,2026-12-01 09:07";
    list[2].withdrawn = true;
    LogCapture log;
    m->ShowList(list, "http://pics.example/none.png", "", false);
    EXPECT_NE(m->Form(), nullptr);  // made, not shown
    EXPECT_FALSE(m->IsVisible());
    EXPECT_TRUE(log.AnyLineContains("没有找到当前匹配的图片"));
    m->ShowListAt(list, 3, false);
    EXPECT_TRUE(log.AnyLineContains("iCurIndex error"));
    EXPECT_FALSE(m->IsVisible());

    m->ShowList(list, "http://pics.example/b.png", "", false);
    TBrowserPreviewForm* form = m->Form();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(m->IsVisible());
    EXPECT_EQ(form->LabelSendDate->text(), "2026-12-01 09:07");
    EXPECT_EQ(form->LabelSendPictureInfo->text(), QString::fromUtf8("Cyd发送的图片"));
    // No local copies: every entry is shown from its address at 400 by 600 (600 by 644 on a work
    // area higher than that).
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const PreviewSize fit = FitPreviewSize(400, 600, work.width(), work.height());
    EXPECT_EQ(form->size(), QSize(fit.width, fit.height));
    ASSERT_TRUE(WaitSeen("show", 1));
    const auto shown = Seen("show");
    EXPECT_EQ(shown[0].Param("index"), "2");
    EXPECT_EQ(shown[0].Param("count"), "3");
    EXPECT_EQ(shown[0].Param("withdrawn"), "1");
    EXPECT_EQ(shown[0].Param("nw"), "400");
    CheckState(form, "preview-list");

    // The page's own flipping reports the sender of the shown picture to the title row.
    QWebEnginePage* page = form->chrmfrm1->Page();
    page->runJavaScript("document.getElementById('prev').click();");
    ASSERT_TRUE(WaitSeen("show", 2));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return form->LabelSendPictureInfo->text().startsWith("Bob"); }, 5000))
        << form->LabelSendPictureInfo->text().toStdString();
    EXPECT_EQ(form->LabelSendDate->text(), "2026-12-01 09:05");

    // The pin keeps it on top; the manager's band change leaves the pin.
    QTest::mouseClick(form->btnTopMost, Qt::LeftButton);
    EXPECT_TRUE(m->IsTopMost());
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    m->SetTopMost(false);
    EXPECT_TRUE(m->IsTopMost());
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    m->SetTopMost(true);
    EXPECT_TRUE(form->isVisible());
    CheckState(form, "preview-pinned");
    QTest::mouseClick(form->btnTopMost, Qt::LeftButton);
    EXPECT_FALSE(m->IsTopMost());
}

// In a language written with spaces the sender and the text are two words.
TEST_F(PreviewWindowLayout, TheSenderAndTheTextStandApartInEnglish) {
    PackFolder packs;
    ASSERT_TRUE(AppLanguage::GetInstance()->LoadLanguage("en"));
    PreviewPicList list(1);
    list[0].url = "http://pics.example/a.png";
    list[0].sendInfo = "Agent-Alice,2026-12-01 09:00";
    PreviewFormManager* m = PreviewFormManager::GetInstance();
    m->ShowList(list, "http://pics.example/a.png", "", false);
    TBrowserPreviewForm* form = m->Form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->LabelSendPictureInfo->text(), "Agent-Alice sent this picture");
    CheckState(form, "preview-english");
}

// A picture of its own as a data address, as a chat's pasted picture reaches the gallery.
std::string PreviewPngData(const QSize& size, const QColor& colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + png.toBase64().toStdString();
}

// Where the page shows `element` (its centre), once it is laid out and, for a picture, loaded;
// asked again until then. (-1, -1) when it never is.
QPoint ShownCentre(QWebEnginePage* page, const char* element) {
    const QString script =
        QStringLiteral(
            "(function(){var e=document.getElementById('%1');if(!e||e.complete===false)return null;"
            "var r=e.getBoundingClientRect();if(r.width<1||r.height<1)return null;"
            "return [Math.round(r.left+r.width/2),Math.round(r.top+r.height/2)];})()")
            .arg(QLatin1String(element));
    // The answer may come after a wait here gave up: it writes into what it shares.
    auto at = std::make_shared<QPoint>(-1, -1);
    Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            auto answered = std::make_shared<bool>(false);
            page->runJavaScript(script, [at, answered](const QVariant& v) {
                const QVariantList xy = v.toList();
                if (xy.size() == 2) *at = QPoint(xy[0].toInt(), xy[1].toInt());
                *answered = true;
            });
            Quillmead::Vostrel::Test::WaitUntil([&] { return *answered; }, 3000);
            return at->x() >= 0;
        },
        15000);
    return *at;
}

// Right-clicks the page where the operator sees `element`, once the page has drawn it, and
// returns the menu that opens.
QMenu* PreviewMenuOn(TBrowserPreviewForm* form, const char* element) {
    const QPoint at = ShownCentre(form->chrmfrm1->Page(), element);
    if (at.x() < 0) {
        ADD_FAILURE() << "the page never showed #" << element;
        return nullptr;
    }
    // The click lands on what the engine drew: the frame that shows the element goes first.
    WaitForPageFrames(form, 10000);
    QWidget* view = form->chrmfrm1->ChromeWindowFrame1->ChromeWindow;
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(target, Qt::RightButton, {}, at);
    QMenu* menu = nullptr;
    Quillmead::Vostrel::Test::WaitUntil(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 10000);
    return menu;
}

TEST_F(PreviewWindowLayout, TheMenuCopiesTheShownPictureAndThePinIsTheAgents) {
    auto agent = std::make_unique<BusinessAgent>();
    g_BusinessAgent = agent.get();
    PreviewFormManager* m = PreviewFormManager::GetInstance();
    const std::string data = PreviewPngData(QSize(200, 120), QColor(200, 30, 30));
    m->Show(data, 200, 120, true);
    TBrowserPreviewForm* form = m->Form();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitSeen("show", 1));
    QApplication::clipboard()->clear();

    QMenu* menu = PreviewMenuOn(form, "pic");
    ASSERT_NE(menu, nullptr);
    QWebEnginePage* page = form->chrmfrm1->Page();
    QStringList texts;
    for (QAction* a : menu->actions()) texts << a->text();
    EXPECT_FALSE(menu->actions().contains(page->action(QWebEnginePage::Back)))
        << texts.join('|').toStdString();
    EXPECT_FALSE(menu->actions().contains(page->action(QWebEnginePage::Forward)));
    EXPECT_FALSE(menu->actions().contains(page->action(QWebEnginePage::CopyImageUrlToClipboard)));
    EXPECT_FALSE(menu->actions().contains(page->action(QWebEnginePage::DownloadImageToDisk)));
    EXPECT_EQ(menu->findChild<QAction*>("PreviewInspect"), nullptr);  // no developer tools here
    QAction* copy = menu->findChild<QAction*>("PreviewCopy");
    ASSERT_NE(copy, nullptr) << texts.join('|').toStdString();
    EXPECT_EQ(copy->text(), "复制");
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_FALSE(menu->actions().isEmpty() || menu->actions().first()->isSeparator());
    LayoutCheck::Grab(menu, "preview-menu");
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [] { return !QApplication::clipboard()->image().isNull(); }, 5000));
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(200, 120));
    EXPECT_EQ(QColor(copied.pixel(100, 60)), QColor(200, 30, 30));

    // Pinned, the window is the agent's: a modal form takes it out of the top-most band for its
    // time and puts it back; released, the agent forgets it.
    QTest::mouseClick(form->btnTopMost, Qt::LeftButton);
    EXPECT_EQ(agent->AiPinnedWindow, form);
    bool bandDuringModal = true;
    EXPECT_EQ(agent->ShowModalForm([&] {
        bandDuringModal = form->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        return 6;
    }),
              6);
    EXPECT_FALSE(bandDuringModal);
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QTest::mouseClick(form->btnTopMost, Qt::LeftButton);
    EXPECT_EQ(agent->AiPinnedWindow, nullptr);
    EXPECT_FALSE(agent->PinnedWindow.setTopMost);
    PreviewFormManager::GetInstance()->DestroyForm();
    g_BusinessAgent = nullptr;
    agent->unInit();
}

TEST_F(PreviewWindowLayout, PopupsOpenOnlyWebAddressesAndOnlyForTheCustomerFirm) {
    QStringList opened;
    SetBrowserOpener([&](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    PreviewFormManager* m = PreviewFormManager::GetInstance();
    m->Show(PreviewPngData(QSize(40, 30), Qt::blue), 40, 30, true);
    TBrowserPreviewForm* form = m->Form();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitSeen("show", 1));
    QWebEnginePage* page = form->chrmfrm1->Page();
    const QString tries = QStringLiteral(
        "window.open('https://example.invalid/popup'); window.open('file:///etc/hosts');"
        "window.open('mailto:someone@example.invalid');");
    LogCapture log;
    page->runJavaScript(tries);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return log.AnyLineContains("popup dropped: scheme https"); }, 10000));
    QTest::qWait(300);  // nothing may open: no sign to wait for
    EXPECT_TRUE(opened.isEmpty()) << opened.join(' ').toStdString();

    // The customer firm's web addresses go to the web browser; other schemes never.
    PageHostServices& services = GetPageHostServices();
    const auto was = services.IsDevToolsCompany;
    services.IsDevToolsCompany = [] { return true; };
    page->runJavaScript(tries);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !opened.isEmpty(); }, 10000));
    QTest::qWait(300);  // nothing more may open: no sign to wait for
    EXPECT_EQ(opened, QStringList{"https://example.invalid/popup"});
    EXPECT_TRUE(log.AnyLineContains("popup refused: scheme")) << "popups";
    services.IsDevToolsCompany = was;
    SetBrowserOpener({});
}

TEST(PreviewGallery, ResizeBandsAlongTheBorder) {
    const QSize size(600, 400);
    const struct {
        QPoint at;
        Qt::Edges edges;
    } cases[] = {
        {{599, 399}, Qt::RightEdge | Qt::BottomEdge},
        {{0, 0}, Qt::LeftEdge | Qt::TopEdge},
        {{6, 394}, Qt::LeftEdge | Qt::BottomEdge},
        {{594, 6}, Qt::RightEdge | Qt::TopEdge},
        {{597, 200}, Qt::RightEdge},
        {{300, 395}, Qt::BottomEdge},
        {{300, 3}, Qt::TopEdge},
        {{2, 200}, Qt::LeftEdge},
        {{7, 7}, {}},
        {{300, 200}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewResizeEdges(c.at, size), c.edges) << c.at.x() << "," << c.at.y();
}

}  // namespace
}  // namespace Quillmead::Vostrel
