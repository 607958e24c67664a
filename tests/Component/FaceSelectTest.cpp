/*
 * Drives the emoticon picker, its pages and the face store behind them against a test service. The
 * fixture fills a TRichFace with face sets and two custom groups; a TTFaceSelectFrame lays one set
 * or group out as a grid and hands the picked cell to the TFaceSelectPageForm, where the caller
 * reads path and scale. Showing the picker blocks until it closes, so whatever must happen
 * meanwhile is queued beforehand with WhenShown or done by a polling timer. HotCell,
 * DefinedFaceDeleted and FaceImportStarted are static, so they outlive a single page or picker.
 */
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "Common/language/AppLanguage.h"
#include "Component/EmotionWaitForm.h"
#include "Component/FaceSelectFrame.h"
#include "Component/FaceSelectPageForm.h"
#include "Component/TCRichEdit.h"
#include "ComponentTestKit.h"
#include "EmoticonSets.h"
#include "LogCapture.h"
#include "agent/AgentFaces.h"
#include "agent/AgentServiceWorld.h"
#include "ui/LayoutCheck.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using namespace componenttest;
using namespace std::chrono_literals;

// A face set of n items whose pictures are files in the folder (GIFs when gif is set).
std::shared_ptr<TFace> MakeSet(const TempFolder& dir, const std::string& name, int n, bool gif = false) {
    auto set = std::make_shared<TFace>();
    set->Name = name;
    for (int i = 0; i < n; ++i) {
        TFace::TFaceItem item;
        const std::string file = name + std::to_string(i) + (gif ? ".gif" : ".png");
        // Both paths name a file that is already there, so the item needs no download. GIF delays
        // count hundredths of a second: 10, 20 and 30 make frames of 100, 200 and 300 ms.
        item.LocalPath = item.ImagePath =
            gif ? dir.Gif(file, 24, 24, {10, 20, 30}) : dir.Picture(file, 24, 24, "PNG");
        item.HasImage = true;
        item.Url = "http://s/" + file;
        item.Code = "[" + std::to_string(i) + "]";
        // Item 1 alone has a second code, which is why the tip checks ask for TipAt(1).
        item.AltCode = i == 1 ? "alt" : "";
        item.Tip = "tip" + std::to_string(i);
        set->Items.push_back(item);
    }
    return set;
}

class FacePages : public agenttest::AgentServiceWorld {
protected:
    void SetUp() override {
        TestApp();
        AgentServiceWorld::SetUp();
        // With false the sets are put in by hand, as below. The later tests that pass true let the
        // store load its sets from the service by itself.
        face = std::make_unique<TRichFace>(false, programDir.string() + "/", service.BaseUrl());
        // The sizes probe the rounding to rows of eight: 17 faces need a third row for one face,
        // 16 fill exactly two and 40 fill five.
        face->FaceList.Append(MakeSet(dir, "vostrel", 17));
        face->FaceList.Append(MakeSet(dir, "wechat", 16));
        face->FaceList.Append(MakeSet(dir, "qq", 40));
        face->FaceList.Append(MakeSet(dir, "wechat_other", 3));
        face->FaceList.Append(MakeSet(dir, "sdkchat", 2, true));
        face->FaceList.Append(MakeSet(dir, "bcpchat_sbox", 2));
        // Two custom groups, held locally (nothing is fetched).
        std::string xml = "<root><timestamp>5</timestamp><emotiontype name='define'>";
        for (int g = 0; g < 2; ++g) {
            xml += "<group id='g" + std::to_string(g) + "' name='G' folder='up/define/x" + std::to_string(g) +
                   "/'>";
            // The first group has a single emoticon, so deleting it empties the group. The second
            // has 33, one more than four full rows. The ids do not overlap: 0 in the first, 100 to
            // 132 in the second.
            for (int i = 0; i < (g == 0 ? 1 : 33); ++i) {
                const std::string id = std::to_string(g * 100 + i);
                // Has to match the group's folder attribute: up/define/x1/ in the XML is
                // face/define/x1/ under the program's folder. The store then finds the picture on
                // disk.
                const std::string local =
                    programDir.string() + "/face/define/x" + std::to_string(g) + "/" + id + ".png";
                fs::create_directories(fs::path(local).parent_path());
                dir.Picture(id + ".png", 20, 20, "PNG");
                fs::copy_file(dir.File(id + ".png"), local, fs::copy_options::overwrite_existing);
                xml += "<f id='" + id + "' name='n' title='title" + id + "' fmt='png' pic='" + id + ".png'/>";
            }
            xml += "</group>";
        }
        xml += "</emotiontype></root>";
        std::ofstream(programDir / "face" / "emotion_define.xml") << xml;
        face->LoadEmotion(face->CustomEmotionFile());
        // LoadEmotion returns before the file is read, so the event loop has to run until the flag
        // turns. The loader threads are joined after that, so that none is left working during a
        // test.
        ASSERT_TRUE(loop.RunUntil([] { return TRichFace::EmotionLoaded(); }, 5s));
        face->JoinLoaders(true);
        // The hot cell is static and would keep its value from an earlier test; a first move into
        // that same cell would then look like no change and start no preview.
        TTFaceSelectFrame::HotCell = QPoint(-1, -1);
    }
    void TearDown() override {
        // The store was given the service's address, so it goes before the base class takes the
        // service down.
        face.reset();
        AgentServiceWorld::TearDown();
    }
    // Turns on the switch that managing emoticons depends on and sets the operator's type: 5
    // counts as an administrator, while 4 needs a right as well. FunctionCtrl is replaced, so
    // switches set earlier are lost.
    void AllowManaging(bool admin) {
        agent->FunctionCtrl = std::make_unique<FunctionControl>();
        agent->FunctionCtrl->switches[8] = true;
        agent->LoginOperator->type = admin ? 5 : 4;
    }
    // The condition stays false, so this runs for the whole time given. Qt's events are handled on
    // each check, which keeps an open picker working meanwhile.
    void Pump(std::chrono::milliseconds ms) {
        loop.RunUntil(
            [] {
                QCoreApplication::processEvents();
                return false;
            },
            ms);
    }

    TempFolder dir;
    std::unique_ptr<TRichFace> face;
};

TEST_F(FacePages, GridShapeTipsAndScalePerSet) {
    TFaceSelectPageForm picker(nullptr, face.get());
    // Rows are the faces divided by eight, rounded up. "web" has no set of its own in the fixture
    // and shows the vostrel one. The tip of the second face is its code and second code on two
    // lines, except for wechat and sdkchat, which show the item's Tip.
    struct Case {
        const char* name;
        int rows;
        int visibleRows;
        const char* tip1;
        float scale;
    } cases[] = {
        {"vostrel", 3, 4, "[1]\r\nalt", 0.4f},
        {"web", 3, 4, "[1]\r\nalt", 0.4f},
        {"wechat", 2, 5, "tip1", 1.0f},
        {"qq", 5, 5, "[1]\r\nalt", 1.0f},
        {"wechat_other", 1, 6, "[1]\r\nalt", 1.0f},
        {"sdkchat", 1, 4, "tip1", 0.4f},
        {"bcpchat_sbox", 1, 8, "[1]\r\nalt", 1.0f},
    };
    for (const auto& c : cases) {
        TTFaceSelectFrame frame(nullptr, face.get());
        frame.LoadFaces(c.name, &picker, "");
        EXPECT_EQ(frame.Rows, c.rows) << c.name;
        EXPECT_EQ(frame.VisibleRows, c.visibleRows) << c.name;
        EXPECT_EQ(frame.Columns, 8) << c.name;
        EXPECT_EQ(frame.TipAt(1), c.tip1) << c.name;
        EXPECT_EQ(frame.TipAt(99), "") << c.name;
        // The column comes first: (1, 0) is the second face, which exists even in the sets of one
        // row.
        frame.PickCell(1, 0);
        EXPECT_FLOAT_EQ(picker.SelectedScale, c.scale) << c.name;
        EXPECT_EQ(picker.SelectedServerPath.substr(0, 9), "http://s/") << c.name;
    }
    TTFaceSelectFrame custom(nullptr, face.get());
    // The third argument picks the group by its id. Its first emoticon has the id 100, hence the
    // tip title100, which comes from the title attribute and not from the name.
    custom.LoadFaces("define", &picker, "g1");
    EXPECT_TRUE(custom.IsDefinedGroup);
    EXPECT_EQ(custom.Rows, 5);  // 33 emoticons
    EXPECT_EQ(custom.TipAt(0), "title100");
    custom.PickCell(0, 0);
    EXPECT_FLOAT_EQ(picker.SelectedScale, 1.0f);
    TTFaceSelectFrame unknown(nullptr, face.get());
    // The message box blocks LoadFaces, so its closing has to be arranged before the call.
    CloseNextBox();
    unknown.LoadFaces("douyin", &picker, "");  // no such set: a message, an empty page
    EXPECT_FALSE(unknown.FaceSet);
    EXPECT_EQ(unknown.ItemCount(), 0);
}

TEST_F(FacePages, GifUnderThePointerPlaysFrameByFrame) {
    PointerKept pointer;
    TFaceSelectPageForm picker(nullptr, face.get());
    TTFaceSelectFrame frame(nullptr, face.get());
    frame.LoadFaces("sdkchat", &picker, "");
    frame.show();
    QTest::mouseMove(frame.Grid(), QPoint(10, 10));
    EXPECT_EQ(TTFaceSelectFrame::HotCell, QPoint(0, 0));
    EXPECT_TRUE(frame.GifStarted);
    EXPECT_EQ(frame.PreviewTimer().interval(), 100);  // the first frame stays still for 100 ms
    // The ticks are called directly, so the test does not wait for real time. Each one sets the
    // timer to the delay of a frame, and after the third frame the first one's 100 ms come round
    // again.
    std::vector<int> intervals;
    for (int i = 0; i < 4; ++i) {
        frame.PreviewTick();
        intervals.push_back(frame.PreviewTimer().interval());
    }
    EXPECT_EQ(intervals, (std::vector<int>{100, 200, 300, 100}));
    // Within the cell nothing restarts; the next cell starts again from the first frame.
    QTest::mouseMove(frame.Grid(), QPoint(12, 12));
    // Four ticks through three frames leave the index at 1. A restart would have set it to -1, as
    // the move into the next cell does below.
    EXPECT_EQ(frame.GifFrameIndex, 1);
    QTest::mouseMove(frame.Grid(), QPoint(50, 10));
    EXPECT_EQ(frame.GifFrameIndex, -1);
    // Stopping clears the shared hot cell too, so a later move into the same cell counts as new.
    frame.StopPreview();
    EXPECT_EQ(TTFaceSelectFrame::HotCell, QPoint(-1, -1));
    EXPECT_FALSE(frame.PreviewTimer().isActive());
}

TEST_F(FacePages, PickerPagesPlacementAndPick) {
    // The picker stands above the given point, with its lower edge there: 400 - 230 = 170.
    EXPECT_EQ(TFaceSelectPageForm::Placement(QPoint(500, 400), QSize(383, 230)), QPoint(269, 170));
    AllowManaging(true);
    // The picker is as large as its fullest page needs: eight columns at most, and rows up to a
    // full page, past which the page scrolls (its scroll bar beside the columns); the bar of page
    // buttons keeps its room. 0 columns: the eight and the scroll bar.
    struct Case {
        const char* name;
        // Three pages are the face set and the fixture's two custom groups. The channels with one
        // page show neither the button for the custom pages nor the one for adding.
        int pages;
        bool other;
        bool add;
        int columns, rows;
    } cases[] = {
        {"", 3, true, true, 0, 0},
        {"webphone", 3, true, true, 0, 0},
        {"wecom", 1, false, false, 8, 2},
        {"qq", 1, false, false, 0, 0},
        {"bcpchat_sbox", 1, false, false, 2, 1},
        {"line", 1, false, false, 1, 1},
    };
    for (const auto& c : cases) {
        TFaceSelectPageForm picker(nullptr, face.get());
        picker.SetLastPageIndex(5);
        WhenShown(&picker, [&] {
            const int bar = picker.Frame(0)->verticalScrollBar()->sizeHint().width();
            // A small set shrinks the picker, but not below a width of 104. The 16 faces behind
            // "wecom" give 8 columns and 2 rows, and "line", which has no set, still gets the room
            // of one cell.
            const QSize size = c.columns == 0
                                   ? QSize(8 * TTFaceSelectFrame::kCellWidth + bar, 230)
                                   : QSize(std::max(c.columns * TTFaceSelectFrame::kCellWidth, 104),
                                           c.rows * TTFaceSelectFrame::kCellHeight + 32);
            EXPECT_EQ(picker.size(), size) << c.name;
            EXPECT_EQ(picker.pos(), TFaceSelectPageForm::Placement(QPoint(500, 400), size)) << c.name;
            EXPECT_EQ(picker.PageCount(), c.pages) << c.name;
            EXPECT_EQ(picker.OtherButton()->isVisible(), c.other) << c.name;
            EXPECT_EQ(picker.AddButton()->isVisible(), c.add) << c.name;
            EXPECT_EQ(picker.GetActivePageIndex(), c.pages - 1) << c.name;  // 5 is clamped
            EXPECT_TRUE(picker.OtherButton()->isChecked());
            picker.Frame(0)->PickCell(0, 0);
            // A pick closes the picker by itself. The empty "line" page has nothing to pick, so
            // the picker is closed here; otherwise ShowFaceSelect would not return.
            if (!picker.isHidden()) picker.ClosePicker();
        });
        if (std::string(c.name) == "line") CloseNextBox();  // no "line" set here
        picker.ShowFaceSelect(QPoint(500, 400), c.name);
        if (std::string(c.name) != "line") {
            EXPECT_FALSE(picker.SelectedLocalPath.empty()) << c.name;
        }
    }
    // Closed without a pick: nothing for the caller.
    TFaceSelectPageForm picker(nullptr, face.get());
    WhenShown(&picker, [&] { picker.ClosePicker(); });
    picker.ShowFaceSelect(QPoint(500, 400), "vostrel");
    EXPECT_TRUE(picker.SelectedLocalPath.empty());
    EXPECT_TRUE(picker.SelectedServerPath.empty());
    EXPECT_TRUE(picker.FaceButton()->isChecked());
}

TEST_F(FacePages, ManagingNeedsTheSwitchAndTheRight) {
    EXPECT_FALSE(TFaceSelectPageForm::CanManageEmotions(AgentFaces{}));
    EXPECT_FALSE(TFaceSelectPageForm::CanManageEmotions(CurrentAgentFaces()));
    AllowManaging(false);
    EXPECT_FALSE(TFaceSelectPageForm::CanManageEmotions(CurrentAgentFaces()));
    // The switch alone was refused just above for this operator of type 4; the right is what tips
    // it. CurrentAgentFaces() is asked anew for each check, so it sees the change.
    agent->LoginOperator->rights.Set(21, true);
    EXPECT_TRUE(TFaceSelectPageForm::CanManageEmotions(CurrentAgentFaces()));
    AllowManaging(true);
    EXPECT_TRUE(TFaceSelectPageForm::IsAdminOperator(CurrentAgentFaces()));
}

TEST_F(FacePages, DeleteRemovesLocallyOnlyAfterTheServerAgreed) {
    AllowManaging(true);
    // The service knows the id 0, the first group's one emoticon, and not 100, the first of the
    // second group. One delete is therefore agreed to and the other refused.
    service.GetWorld().Published().AddCustomEmoticon("0");
    TFaceSelectPageForm picker(nullptr, face.get());
    bool removedPage = false;
    WhenShown(&picker, [&] {
        ASSERT_EQ(picker.PageCount(), 3);
        picker.BtnShowFaceOtherClick();
        ASSERT_EQ(picker.GetActivePageIndex(), 1);
        TTFaceSelectFrame* frame = picker.Frame(1);
        const std::string local = frame->GetDefinedFaceAt(0)->LocalPath;
        QTest::mouseClick(frame->Grid(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
        EXPECT_FALSE(frame->GridEventsAttached());  // the menu is up
        // The action is triggered directly, with no click on the menu itself. The grid's events
        // are detached while the menu is up, so pointer moves do not reach the grid behind it.
        frame->DeleteMenu()->actions().first()->trigger();
        ASSERT_TRUE(AwaitCommand(3025));
        // A recorded request does not mean that its answer has been dealt with. The extra time
        // lets the reply arrive and the page act on it.
        Pump(200ms);
        EXPECT_FALSE(fs::exists(local));
        EXPECT_TRUE(TFaceSelectPageForm::DefinedFaceDeleted);
        // The group lost its only emoticon, so its page goes as well: 3 pages become 2, and the
        // second group moves up to index 1.
        removedPage = picker.PageCount() == 2;
        // The other group's emoticon is not known to the server: the refusal keeps it.
        picker.BtnShowFaceOtherClick();
        TTFaceSelectFrame* second = picker.Frame(1);
        const auto item = second->GetDefinedFaceAt(0);
        QTest::mouseClick(second->Grid(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
        second->DeleteMenu()->actions().first()->trigger();
        // Gives AwaitCommand a place to start from, as the first delete has already left a 3025 in
        // the record that would match at once.
        const size_t before = service.RecordedRequests().size();
        ASSERT_TRUE(AwaitCommand(3025, before));
        Pump(200ms);
        EXPECT_TRUE(fs::exists(item->LocalPath));
        EXPECT_EQ(second->GetDefinedFaceAt(0), item);
        picker.ClosePicker();
    });
    // Counted before the picker opens, so that the request sent on closing is looked for among
    // this picker's own requests.
    const size_t start = service.RecordedRequests().size();
    picker.ShowFaceSelect(QPoint(500, 400), "vostrel");
    EXPECT_TRUE(removedPage);
    // Closing after a delete asks the server whether the custom emoticons changed.
    EXPECT_TRUE(AwaitCommand(3026, start));
}

TEST_F(FacePages, FacePackageImportAndItsLimit) {
    AllowManaging(true);
    // The limit is in megabytes and includes its last byte: 1 lets 1048576 bytes through and
    // refuses 1048577.
    agent->MaxSendFileLength = 1;
    const std::string small = dir.File("pack.zip");
    std::ofstream(small) << std::string(1024, 'z');
    const std::string exact = dir.File("exact.zip");
    std::ofstream(exact) << std::string(1048576, 'z');
    const std::string large = dir.File("large.zip");
    std::ofstream(large) << std::string(1048577, 'z');
    TFaceSelectPageForm picker(nullptr, face.get());
    // Each refusal shows a message box that blocks the call, so its closing is arranged first,
    // once for every refusing call.
    CloseNextBox();
    EXPECT_FALSE(picker.ImportFacePackage(large));
    CloseNextBox();
    EXPECT_FALSE(picker.ImportFacePackage(dir.File("missing.zip")));
    // Two refusals have passed by now, and neither may have set the static flag. The import that
    // is accepted next sets it.
    EXPECT_FALSE(TFaceSelectPageForm::FaceImportStarted);
    EXPECT_TRUE(picker.ImportFacePackage(exact));
    EXPECT_TRUE(TFaceSelectPageForm::FaceImportStarted);
    ASSERT_TRUE(AwaitCommand(3025));
    ASSERT_FALSE(service.UploadedFiles().empty());
    EXPECT_EQ(service.UploadedFiles().back().content.size(), 1048576u);
    // A limit of 0 lets nothing through, not even the file of 1024 bytes; it does not mean
    // unlimited.
    agent->MaxSendFileLength = 0;
    CloseNextBox();
    EXPECT_FALSE(picker.ImportFacePackage(small));
}

// The picker as the operator meets it: picture buttons along the bottom, the grid above, each
// page after a click on its button; nothing cut or overlapping.
TEST_F(FacePages, PickerLayout) {
    AllowManaging(true);
    // With the program's style sheet, as the program shows the picker.
    const QString sheet = qApp->styleSheet();
    QFile programStyle(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss"));
    ASSERT_TRUE(programStyle.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(programStyle.readAll()));
    TFaceSelectPageForm picker(nullptr, face.get());
    picker.SetLastPageIndex(0);
    WhenShown(&picker, [&] {
        for (QToolButton* b : {picker.FaceButton(), picker.OtherButton(), picker.AddButton()}) {
            EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
            EXPECT_TRUE(b->text().isEmpty()) << b->objectName().toStdString();
            EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
        }
        // The findings are joined and compared with an empty text, so a failure prints what is
        // wrong with the layout.
        EXPECT_EQ(LayoutCheck::Check(&picker).join('\n').toStdString(), "");
        LayoutCheck::Grab(&picker, "emoticon-picker-faces");
        // The pages are white to their edges; the bar below keeps the window's grey.
        const QImage shown = picker.grab().toImage();
        // The points below are in widget coordinates while the picture has device pixels, so each
        // is multiplied by this ratio.
        const qreal ratio = shown.devicePixelRatio();
        EXPECT_EQ(shown.pixelColor(qRound(376 * ratio), qRound(190 * ratio)), QColor(Qt::white));
        EXPECT_EQ(shown.pixelColor(qRound(200 * ratio), qRound(215 * ratio)), QColor(242, 242, 242));
        EXPECT_EQ(shown.pixelColor(qRound(2 * ratio), qRound(200 * ratio)),
                  QColor(Qt::white));  // the chosen tab
        QTest::mouseClick(picker.OtherButton(), Qt::LeftButton);
        EXPECT_EQ(picker.GetActivePageIndex(), 1);
        EXPECT_TRUE(picker.OtherButton()->isChecked());
        EXPECT_FALSE(picker.FaceButton()->isChecked());
        EXPECT_EQ(LayoutCheck::Check(&picker).join('\n').toStdString(), "");
        LayoutCheck::Grab(&picker, "emoticon-picker-custom");
        const QImage custom = picker.grab().toImage();
        // The colours have changed places after the click: the first tab at x = 2 is grey now, and
        // the second at x = 34 is white.
        EXPECT_EQ(custom.pixelColor(qRound(2 * ratio), qRound(200 * ratio)), QColor(242, 242, 242));
        EXPECT_EQ(custom.pixelColor(qRound(34 * ratio), qRound(200 * ratio)), QColor(Qt::white));
        // The group's one row leaves the page white below it, to the page's edges.
        for (const QPoint at : {QPoint(2, 60), QPoint(300, 150), QPoint(376, 190)})
            EXPECT_EQ(custom.pixelColor(qRound(at.x() * ratio), qRound(at.y() * ratio)), QColor(Qt::white))
                << at.x() << "," << at.y();
        QTest::mouseClick(picker.FaceButton(), Qt::LeftButton);
        EXPECT_EQ(picker.GetActivePageIndex(), 0);
        picker.ClosePicker();
    });
    picker.ShowFaceSelect(QPoint(500, 400), "vostrel");
    qApp->setStyleSheet(sheet);
}

// A hostile service's set as the picker shows it: twelve faces of 8192 x 8192 pixels are left
// undrawn with one line, the others are drawn from pictures kept at the size of their cell, so
// the page costs some kilobytes, not gigabytes.
TEST_F(FacePages, HostileSetLayoutKeepsOnlyCellSizedPictures) {
    testservice::HostileEmoticons hostile;
    hostile.faces = 16;
    // Decoded at 4 bytes a pixel, one such picture takes 8192 * 8192 * 4 bytes = 256 MB, and
    // twelve take 3 GB. It has 67108864 pixels, far over the 1048576 named in the log line at the
    // end; the small ones put in below have 256 * 256 = 65536.
    hostile.width = hostile.height = 8192;
    hostile.bytes = 212 * 1024;
    auto& published = service.GetWorld().Published();
    testservice::EmoticonSets::PublishHostile(hostile, published);
    const char* looks[] = {"smile", "laugh", "wink", "sad"};
    // Replaces the last four pictures under the same paths, so it has to follow PublishHostile.
    for (int i = 12; i < 16; ++i)
        published.Put("/chatClient/emotion/wechat/f" + std::to_string(i) + ".png",
                      testservice::EmoticonSets::FacePng(looks[i - 12], 256), "image/png");
    LogCapture log;
    // A folder of its own keeps the files of the fixture's store out of this one.
    const fs::path home = programDir / "hostile";
    fs::create_directories(home);
    TRichFace served(true, home.string() + "/", service.BaseUrl());
    ASSERT_TRUE(loop.RunUntil([&] { return served.FaceList.GetFace("wechat") != nullptr; }, 20s));
    ASSERT_EQ(served.FaceList.GetFace("wechat")->Items.size(), 16u);

    TFaceSelectPageForm picker(nullptr, &served);
    WhenShown(&picker, [&] {
        TTFaceSelectFrame* frame = picker.Frame(0);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->ItemCount(), 16);
        EXPECT_EQ(LayoutCheck::Check(&picker).join('\n').toStdString(), "");
        LayoutCheck::Grab(&picker, "emoticon-picker-hostile-set");
        const QImage grid = frame->Grid()->grab().toImage();
        const qreal ratio = grid.devicePixelRatio();
        // Cells are counted row by row: face 12 is in column 12 % 8 = 4 and row 12 / 8 = 1. The
        // second click below goes to that same cell.
        const auto centre = [&](int index) {
            return grid.pixelColor(qRound((index % 8 * TTFaceSelectFrame::kCellWidth + 23) * ratio),
                                   qRound((index / 8 * TTFaceSelectFrame::kCellHeight + 21) * ratio));
        };
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(centre(i), QColor(Qt::white)) << "face " << i << " is not drawn";
        for (int i = 12; i < 16; ++i) EXPECT_NE(centre(i), QColor(Qt::white)) << "face " << i << " is drawn";
        // Four pictures of at most the cell's box each.
        const qint64 cell = qint64(qCeil((TTFaceSelectFrame::kCellWidth - 9) * ratio)) *
                            qCeil((TTFaceSelectFrame::kCellHeight - 7) * ratio) * 4;
        // Without this lower bound an empty cache would also meet the limit checked next.
        EXPECT_GT(frame->CachedPictureBytes(), 0);
        EXPECT_LE(frame->CachedPictureBytes(), 4 * cell);
        // A click on an undrawn face picks nothing; one on a drawn face picks it.
        QTest::mouseClick(frame->Grid(), Qt::LeftButton, {}, QPoint(23, 21));
        EXPECT_TRUE(picker.isVisible());
        EXPECT_TRUE(picker.SelectedLocalPath.empty());
        QTest::mouseClick(
            frame->Grid(), Qt::LeftButton, {},
            QPoint(4 * TTFaceSelectFrame::kCellWidth + 23, TTFaceSelectFrame::kCellHeight + 21));
        EXPECT_NE(picker.SelectedLocalPath.find("f12.png"), std::string::npos) << picker.SelectedLocalPath;
        if (picker.isVisible()) picker.ClosePicker();
    });
    picker.ShowFaceSelect(QPoint(500, 400), "wechat");
    // Counts the matching log lines, each adding 1. Twelve faces were left out, yet the set must
    // be reported once and not once for each face.
    size_t said = 0;
    for (const std::string& line : log.Lines())
        said += line.find("over 1048576 pixels are not drawn") != std::string::npos;
    EXPECT_EQ(said, 1u);
}

// When the custom emoticons are still loading and the operator gives up waiting, the failure
// notice carries the notice caption (String 10044), not the visitor-column list of String 10000.
TEST_F(FacePages, GivingUpTheEmoticonUpdateShowsTheNoticeCaption) {
    fs::create_directories(programDir / "Language");
    std::ofstream(programDir / "Language" / "zh.ini")
        << "[String]\n10000=空白=26,访客ID=64,状态=80,对话ID=100,姓名=80,访问次数=64,访客IP=100\n10044="
           "Vostrel通知\n";
    ASSERT_TRUE(AppLanguage::GetInstance()->LoadLanguage("zh"));
    // The delay of 1500 ms keeps the loading unfinished until the picker is opened, which the
    // check below makes sure of.
    service.AddFault(
        testservice::FaultRule::Path("/media/slow.xml", testservice::FaultKind::DelayOnly).WithDelay(1500));
    face->LoadEmotion(service.BaseUrl() + "/media/slow.xml");
    ASSERT_FALSE(TRichFace::EmotionLoaded());

    QString caption, shownTitle;
    int boxWidth = 0;
    // Two modal windows come one after the other, first the wait window and then the notice, so a
    // timer polls for whichever is active. It is made with new and deletes itself once the notice
    // has been seen.
    auto* watch = new QTimer;
    QObject::connect(watch, &QTimer::timeout, [&, watch] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* wait = qobject_cast<TmyForm*>(modal)) {
            QTest::keyClick(wait, Qt::Key_Escape);  // the operator stops waiting
        } else if (auto* box = qobject_cast<TCustomMessageBox*>(modal)) {
            watch->deleteLater();
            caption = box->windowTitle();
            shownTitle = box->findChild<QLabel*>("LabelTitle")->text();
            boxWidth = box->width();
            EXPECT_EQ(box->PictureName(), "information");
            EXPECT_EQ(LayoutCheck::Check(box).join('\n').toStdString(), "");
            LayoutCheck::Grab(box, "emoticon-update-failed");
            // Closes the notice, which blocks ShowFaceSelect until then.
            QTest::mouseClick(box->findChild<QPushButton*>("ButtonRight"), Qt::LeftButton);
        }
    });
    watch->start(5);
    TFaceSelectPageForm picker(nullptr, face.get());
    picker.ShowFaceSelect(QPoint(500, 400), "vostrel");
    // AppLanguage is one object for the whole process, so the file is removed and the language
    // loaded again before the test ends.
    fs::remove(programDir / "Language" / "zh.ini");
    AppLanguage::GetInstance()->LoadLanguage("zh");

    EXPECT_EQ(caption, "Vostrel通知");
    EXPECT_EQ(shownTitle, "Vostrel通知");
    // A box stretched to hold the long column list as its title would be wider than this.
    EXPECT_LT(boxWidth, 500);
    EXPECT_FALSE(picker.isVisible());
}

// The service loads its sets when it is first asked for them, as the picker is. A picker opened
// while the sets are still coming waits for them and then shows the faces; it does not say that
// the channel has none.
TEST_F(FacePages, APickerOpenedWhileTheSetsLoadWaitsForThem) {
    const std::string faces =
        "<root><face name='1' title='[smile]'><normal>w_smile.png</normal></face></root>";
    for (const char* set :
         {"emotion_2019_0.xml", "emotion_2019_1.xml", "emotion_2019_2.xml", "emotion_2019.xml"})
        service.GetWorld().Published().Put(std::string("/chatClient/emotion/") + set, faces, "text/xml");
    std::string png;
    {
        QFile file(QString::fromStdString(dir.Picture("w_smile.png", 24, 24, "PNG")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        png = file.readAll().toStdString();
    }
    service.GetWorld().Published().Put("/chatClient/emotion/images2019/w_smile.png", png, "image/png");
    // The path is the common start of the four set names. The 700 ms leave time for the picker to
    // open while the sets are still on their way.
    service.AddFault(
        testservice::FaultRule::Path("/chatClient/emotion/emotion_2019", testservice::FaultKind::DelayOnly)
            .WithDelay(700));
    // A folder without any stored sets, so the faces have to come from the service.
    const fs::path fresh = programDir / "fresh";
    fs::create_directories(fresh);
    TRichFace loading(true, fresh.string() + "/", service.BaseUrl());
    // If the sets were already there, the picker would have nothing to wait for and the test would
    // prove nothing.
    ASSERT_FALSE(loading.SetsLoaded());

    bool waited = false;
    // -1 means that no picker was seen, which is different from a picker with 0 faces. It also
    // makes the timer count just once.
    int shownFaces = -1;
    QString notice;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (qobject_cast<TmyForm*>(QApplication::activeModalWidget())) waited = true;
        if (auto* box = qobject_cast<TCustomMessageBox*>(QApplication::activeModalWidget())) {
            notice = QString::fromStdString(box->GetMessageText());
            // No notice is expected, but one that does come is closed, so that the test fails on
            // its text and does not hang.
            QTest::mouseClick(box->findChild<QPushButton*>("ButtonRight"), Qt::LeftButton);
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* picker = qobject_cast<TFaceSelectPageForm*>(w);
            if (!picker || !picker->isVisible() || shownFaces >= 0) continue;
            TTFaceSelectFrame* grid = picker->Frame(picker->GetActivePageIndex());
            shownFaces = grid ? grid->ItemCount() : 0;
            // Ends ShowFaceSelect as soon as the faces are counted; the checks below run after
            // that.
            picker->ClosePicker();
        }
    });
    watch.start(5);
    TFaceSelectPageForm picker(nullptr, &loading);
    picker.ShowFaceSelect(QPoint(500, 400), "vostrel");
    EXPECT_TRUE(waited) << "the waiting window showed while the sets came";
    EXPECT_EQ(notice, "") << "no notice that the channel has no faces";
    EXPECT_EQ(shownFaces, 1) << "the picker shows the loaded face";
}

}  // namespace
}  // namespace Quillmead::Vostrel
