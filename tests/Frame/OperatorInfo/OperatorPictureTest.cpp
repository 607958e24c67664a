// The operator's picture: fetched from the stand-in's file server into face/HeadShot, animated
// by the GIF's own delays (short ones at 100 ms), grey by the luma weights while offline, and a
// download that is no picture, or a GIF of ten thousand frames, handled without harm.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include "../MainFrame/MainFrameWorld.h"
#include "Common/Md5.h"
#include "Frame/OperatorInfo/UnitMainNaviOperatorInfoFrame.h"
#include "LogCapture.h"
#include "SliceWait.h"
#include "session/DownloadHeadShot.h"

namespace Quillmead::Vostrel {
namespace {

using mainframetest::Faults;
using namespace std::chrono_literals;

// A GIF of 1x1 frames with the given delays (hundredths of a second).
QByteArray Gif(const std::vector<int>& delays) {
    QByteArray out("GIF89a");
    const auto u16 = [&out](int v) {
        out.append(static_cast<char>(v & 0xff));
        out.append(static_cast<char>((v >> 8) & 0xff));
    };
    u16(1);
    u16(1);
    out.append(static_cast<char>(0x80));  // a global table of two colours
    out.append('\0');
    out.append('\0');
    out.append(QByteArray::fromHex("000000ffffff"));
    int frame = 0;
    for (int d : delays) {
        out.append(QByteArray::fromHex("21f904"));
        out.append('\x04');  // leave the frame in place
        u16(d);
        out.append('\0');
        out.append('\0');
        out.append(QByteArray::fromHex("2c"));
        u16(0);
        u16(0);
        u16(1);
        u16(1);
        out.append('\0');
        // LZW, minimum code size 2: clear, the colour, end.
        out.append('\x02');
        out.append('\x02');
        out.append(static_cast<char>(frame++ % 2 ? 0x4c : 0x44));
        out.append('\x01');
        out.append('\0');
    }
    out.append(';');
    return out;
}

class OperatorPicture : public mainframetest::MainFrameWorld {
protected:
    void SetUp() override {
        MainFrameWorld::SetUp();
        agent->LoginOperator->status = 1;
        frame = std::make_unique<TMainNaviOperatorInfoFrame>();
        frame->resize(120, 84);
        frame->show();
        Settle();
    }
    void TearDown() override {
        frame.reset();
        MainFrameWorld::TearDown();
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = QString::fromStdString((programDir / name.toStdString()).string());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // The server announces a picture on the stand-in's file server; the download's notice is
    // delivered to the frame as the main window's loop would.
    void Announce(const QByteArray& bytes, const std::string& type) {
        testservice::StoredFile file;
        file.name = "head." + type;
        file.content = bytes.toStdString();
        const std::string id = service.GetWorld().Files().Put(std::move(file));
        CMsgCenter::GetInstance()->SendMsg(
            MSG_HEAD_SHOT_INFO, std::make_shared<CHeadShotInfo>(
                                    MSG_HEAD_SHOT_INFO, service.BaseUrl() + "/FileServer/f?fid=" + id, type));
    }
    void Grab(const QString& state) {
        frame->pnlUserInfo->repaint();
        EXPECT_EQ(Faults(frame.get()), "") << state.toStdString();
        LayoutCheck::Grab(frame.get(), state);
    }
    std::unique_ptr<TMainNaviOperatorInfoFrame> frame;
};

TEST_F(OperatorPicture, GifFramesWaitTheirDelayAndShortOnesAHundredMilliseconds) {
    struct Case {
        int delay;  // hundredths
        int interval;
    };
    for (const Case& c :
         {Case{0, 100}, Case{1, 100}, Case{5, 100}, Case{6, 60}, Case{8, 80}, Case{50, 500}}) {
        const QString file = Write(QStringLiteral("d%1.gif").arg(c.delay), Gif({c.delay, c.delay}));
        ASSERT_TRUE(frame->LoadHeadShot(file, true)) << c.delay;
        EXPECT_EQ(frame->FrameCount, 2);
        EXPECT_TRUE(frame->TimerGif->isActive()) << c.delay;
        EXPECT_EQ(frame->TimerGif->interval(), c.interval) << c.delay;
    }
    // The animation moves on by itself; after the main window said it closes, it stops.
    ASSERT_TRUE(frame->LoadHeadShot(Write("fast.gif", Gif({0, 0, 0})), true));
    const int first = frame->CurFrameIndex;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return frame->CurFrameIndex != first; }, 5000));
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_MAINFORM_CAN_EXIT,
                                       std::make_shared<CNormalBoolData>(MSG_ON_MAINFORM_CAN_EXIT, true));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !frame->TimerGif->isActive(); }, 5000));
    const int stopped = frame->CurFrameIndex;
    QTest::qWait(250);  // longer than a frame's delay: the picture stays
    EXPECT_EQ(frame->CurFrameIndex, stopped);
    // One frame starts no timer; a GIF shown as a still picture neither.
    ASSERT_TRUE(frame->LoadHeadShot(Write("one.gif", Gif({8})), true));
    EXPECT_FALSE(frame->TimerGif->isActive());
    ASSERT_TRUE(frame->LoadHeadShot(Write("still.gif", Gif({8, 8})), false));
    EXPECT_FALSE(frame->TimerGif->isActive());
    EXPECT_EQ(frame->FrameCount, 1);

    // Ten thousand frames without delay: a bounded number is kept and shown at 100 ms.
    LogCapture log;
    ASSERT_TRUE(frame->LoadHeadShot(Write("many.gif", Gif(std::vector<int>(10000, 0))), true));
    EXPECT_EQ(frame->FrameCount, TMainNaviOperatorInfoFrame::kMaxGifFrames);
    EXPECT_EQ(frame->TimerGif->interval(), 100);
    EXPECT_TRUE(log.Has("Warn", "TMainNaviOperatorInfoFrame::LoadHeadShot"));
}

TEST_F(OperatorPicture, GreyUsesTheLumaWeightsAndShowsWhileOfflineLayout) {
    // 0.299 * 200 + 0.587 * 30 + 0.114 * 90 = 87.67 (qGray would give 97).
    EXPECT_EQ(TMainNaviOperatorInfoFrame::GrayPixel(qRgba(200, 30, 90, 128)), qRgba(87, 87, 87, 128));
    EXPECT_EQ(TMainNaviOperatorInfoFrame::GrayPixel(qRgb(255, 255, 255)), qRgb(255, 255, 255));
    QImage solid(40, 40, QImage::Format_RGB32);
    solid.fill(QColor(200, 30, 90));
    const QString file = QString::fromStdString((programDir / "solid.png").string());
    ASSERT_TRUE(solid.save(file));
    ASSERT_TRUE(frame->LoadHeadShot(file, false));
    Grab(QStringLiteral("picture-online"));
    agent->LoginOperator->status = 0;
    frame->CreateGrayImage();
    ASSERT_FALSE(frame->GrayHeadBitmap.isNull());
    const QRect head = frame->imageHeadMask->geometry();
    const qreal ratio = frame->GrayHeadBitmap.devicePixelRatio();
    const QColor centre =
        frame->GrayHeadBitmap.pixelColor(QPoint(head.center().x() * ratio, head.center().y() * ratio));
    EXPECT_EQ(centre.red(), 87);
    EXPECT_EQ(centre.green(), 87);
    EXPECT_EQ(centre.blue(), 87);
    Grab(QStringLiteral("picture-offline"));
    // The narrow navigation bar makes the head smaller; the circle follows.
    frame->UpdateStyle(1, LayoutCheck::Scale());
    EXPECT_EQ(frame->imageHeadMask->width(), static_cast<int>(34 * LayoutCheck::Scale()));
    agent->LoginOperator->status = 1;
    Grab(QStringLiteral("picture-narrow"));
}

TEST_F(OperatorPicture, DownloadsReplaceTheOldFileAndBadPicturesFallBack) {
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
    }
    agent->LoginOperator->name = "Alice";
    Announce(png, "png");
    loop.RunUntil([this] { return !frame->HeadShotFile.isEmpty(); }, 5s);
    ASSERT_FALSE(frame->HeadShotFile.isEmpty());
    const QString first = frame->HeadShotFile;
    CMd5A md5;
    EXPECT_TRUE(first.contains(QString::fromStdString("face/HeadShot/" + md5.GetMd5Hex("Alice"))))
        << first.toStdString();
    EXPECT_TRUE(first.endsWith(QStringLiteral(".png")));
    // The next picture (a second later: a new time-stamped name) takes the old file's place.
    QTest::qWait(1100);  // a new second for the next time-stamped name
    Announce(png, "");
    loop.RunUntil([&] { return frame->HeadShotFile != first; }, 5s);
    ASSERT_NE(frame->HeadShotFile, first);
    EXPECT_TRUE(frame->HeadShotFile.endsWith(QStringLiteral(".jpg")));
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(frame->HeadShotFile));
    // A download that is no picture: the default picture, the bad file gone, the old one kept.
    const QString kept = frame->HeadShotFile;
    LogCapture log;
    QTest::qWait(1100);  // a new second for the next time-stamped name
    Announce("<html>not a picture</html>", "png");
    loop.RunUntil([&] { return log.Has("Warn", "TMainNaviOperatorInfoFrame::OnDownloadHeadShotCompleted"); },
                  5s);
    EXPECT_TRUE(log.Has("Warn", "TMainNaviOperatorInfoFrame::OnDownloadHeadShotCompleted", "no picture"));
    EXPECT_EQ(frame->FrameCount, 1);
    EXPECT_EQ(QDir(QFileInfo(kept).path()).entryList(QDir::Files).size(), 1);
    // An empty address changes nothing.
    CMsgCenter::GetInstance()->SendMsg(MSG_HEAD_SHOT_INFO,
                                       std::make_shared<CHeadShotInfo>(MSG_HEAD_SHOT_INFO, "", ""));
    EXPECT_TRUE(log.Has("Warn", "OnHeadShotImpl", "The url is empty"));
}

// The "more" mark above the operator's picture (the navigation list scrolled down) shows whole,
// centred over the picture, in its bold face.
TEST_F(OperatorPicture, TheMoreMarkShowsWholeAndCentred) {
    QLabel* more = frame->labelTopMore;
    EXPECT_FALSE(more->isVisible());
    frame->SetMoreLabelVisible(true);
    Settle();
    ASSERT_TRUE(more->isVisible());
    EXPECT_EQ(more->size(), more->sizeHint());
    EXPECT_TRUE(more->font().bold());
    EXPECT_NEAR(more->geometry().center().x(), frame->pnlUserInfo->width() / 2, 1);
    frame->SetMoreLabelVisible(false);
    EXPECT_FALSE(more->isVisible());
}

}  // namespace
}  // namespace Quillmead::Vostrel
