/*
 * Checks the helpers of ui/CommonUi.h from the outside: posted messages, launched links, JPEG
 * conversion, text measuring, balloon tips and the component log. Posted messages take effect only
 * when the event queue runs, so the tests post, look, then call processEvents. A failed launch
 * blocks in a modal box, so a BoxCounter is armed before the call and closes the box from inside
 * its loop. The stopping query, the browser opener and the log handler stay set between calls and
 * point at locals here, so the tests that set them put nullptr back before they end.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <thread>

#include "tests/forms/TestApp.h"
#include "ui/CommonUi.h"
#include "ui/UnitCustomMessageBox.h"

namespace {

// Records the window messages delivered to it, in order of delivery. The cast in event() is
// unchecked, so only SafePostMessage may send it events in the user range.
class Receiver : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() >= QEvent::User) {
            auto* m = static_cast<TWindowMessageEvent*>(e);
            // The three values are copied out because Qt deletes a posted event once it has been
            // delivered.
            got.push_back({m->Message(), m->WParam(), m->LParam()});
            return true;
        }
        return QObject::event(e);
    }
    struct Got {
        unsigned msg;
        long long w, l;
    };
    std::vector<Got> got;
};

// Closes whatever box comes up, counting them.
struct BoxCounter {
    int shown = 0;
    std::string text;
    void Arm() {
        QTimer::singleShot(0, [this] { Poll(200); });
    }
    // Looks for the box every 10 ms, up to 200 more times, so about two seconds in all. A modal
    // widget of another type gives a null cast and the polling goes on.
    void Poll(int left) {
        if (auto* box = qobject_cast<TCustomMessageBox*>(QApplication::activeModalWidget())) {
            ++shown;
            // The text has to be read before done() ends the box's loop and lets the blocked
            // caller go on.
            text = box->GetMessageText();
            box->done(2);
        } else if (left > 0) {
            QTimer::singleShot(10, [this, left] { Poll(left - 1); });
        }
    }
};

}  // namespace

TEST(SafePostMessage, DeliversAndRefuses) {
    TestApp();
    auto* receiver = new Receiver;
    QPointer<QObject> target(receiver);
    EXPECT_TRUE(SafePostMessage(target, 1126, 3, 42));
    // Posting works from another thread too. The join comes before processEvents, so both messages
    // are queued by then, 1126 ahead of 1142, and both are delivered on this thread.
    std::thread worker([&] { EXPECT_TRUE(SafePostMessage(target, 1142, 0, 7)); });
    worker.join();
    QCoreApplication::processEvents();
    ASSERT_EQ(receiver->got.size(), 2u);
    EXPECT_EQ(receiver->got[0].msg, 1126u);
    EXPECT_EQ(receiver->got[0].w, 3);
    EXPECT_EQ(receiver->got[0].l, 42);
    EXPECT_EQ(receiver->got[1].msg, 1142u);

    // A number beyond the user event range cannot be carried.
    EXPECT_FALSE(SafePostMessage(target, 70000, 0, 0));

    bool stopping = true;
    // While the query answers true, a post to a living target is refused as well. The query refers
    // to the local flag, so it is taken off before the flag goes.
    SetAgentStoppingQuery([&] { return stopping; });
    EXPECT_FALSE(SafePostMessage(target, 1126, 0, 0));
    SetAgentStoppingQuery(nullptr);
    // With no query set the answer is "not stopping", so the refusals further down come from the
    // missing target alone.
    EXPECT_FALSE(IsAgentStopping());

    // Deleting the object clears the QPointer by itself; that is how SafePostMessage can tell a
    // dead target from a living one.
    delete receiver;
    EXPECT_TRUE(target.isNull());
    EXPECT_FALSE(SafePostMessage(target, 1126, 0, 0));
    EXPECT_FALSE(SafePostMessage(nullptr, 1126, 0, 0));
    QCoreApplication::processEvents();
}

TEST(SafePostMessage, CloseMessageClosesWidget) {
    TestApp();
    QWidget w;
    w.show();
    EXPECT_TRUE(SafePostMessage(&w, kWmClose, 0, 0));
    // The close waits in the queue: true from SafePostMessage means accepted, not carried out, and
    // the widget is still up until events are processed.
    EXPECT_TRUE(w.isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
}

// The link rule: web, mail and telephone addresses only, a mail address with only the fields a
// mail needs, so that no field has the mail program attach a file.
TEST(LaunchDefaultBrowserWithUrl, OpensOnlyWhatTheLinkRuleLetsOut) {
    TestApp();
    std::vector<QUrl> opened;
    // Stands in for the desktop: it keeps the address it is given and reports success, so no
    // browser or mail program starts during the test.
    SetBrowserOpener([&](const QUrl& u) {
        opened.push_back(u);
        return true;
    });
    // One address and what should come of it. Field names are judged after decoding, however often
    // they were encoded: "%2561TTACH" gives "%61TTACH" and then "aTTACH", which is dropped like a
    // plain "attach". What passes keeps its own spelling, as "SUBJECT" does.
    struct Case {
        const char* address;
        bool opens;
        // Compared with QUrl::toString(), which shows "%E5%BC%A0" as 张. Left empty and never read
        // where opens is false.
        const char* url;
    } cases[] = {
        {"https://example.com/a?b=1", true, "https://example.com/a?b=1"},
        {"  http://example.com  ", true, "http://example.com"},
        {"mailto:someone@example.com", true, "mailto:someone@example.com"},
        {"mailto:a@b.example?subject=Hi&attach=/etc/passwd&body=x", true,
         "mailto:a@b.example?subject=Hi&body=x"},
        {"mailto:a@b.example?ATTACHMENT=%2Fetc%2Fpasswd", true, "mailto:a@b.example"},
        {"mailto:a@b.example?%61ttach=/etc/passwd&cc=c@d.example", true, "mailto:a@b.example?cc=c@d.example"},
        {"mailto:a@b.example?%2561TTACH=/etc/passwd&to=e@f.example", true,
         "mailto:a@b.example?to=e@f.example"},
        {"mailto:?to=a@b.example&Attach=file:///etc/passwd&subject=s", true,
         "mailto:?to=a@b.example&subject=s"},
        {"mailto:a@b.example?%252525252561ttach=/etc/passwd", true, "mailto:a@b.example"},
        {"mailto:a@b.example?attached=1&bcc=g@h.example", true, "mailto:a@b.example?bcc=g@h.example"},
        // Only the fields a mail needs pass, whatever another one is called, and ";" separates too.
        {"mailto:a@b.example?file=/etc/passwd&X-Attach=/etc/shadow&cc=c@d.example", true,
         "mailto:a@b.example?cc=c@d.example"},
        {"mailto:a@b.example?subject=Hi;attach=/etc/passwd&body=x", true,
         "mailto:a@b.example?subject=Hi&body=x"},
        {"mailto:a@b.example;attach=/etc/passwd?subject=s", true, "mailto:a@b.example?subject=s"},
        {"mailto:a@b.example%3Bx-attach=/etc/passwd", true, "mailto:a@b.example"},
        {"mailto:a@b.example;c@d.example?SUBJECT=s&Body=b", true,
         "mailto:a@b.example;c@d.example?SUBJECT=s&Body=b"},
        // Of the recipients only addresses stay, in the address and in its fields; no path after an
        // address, no fragment.
        {"mailto:a@b.example,/etc/passwd,c@d.example", true, "mailto:a@b.example,c@d.example"},
        {"mailto:a@b.example/../../etc/passwd", true, "mailto:"},
        {"mailto:a%40b.example%2F..%2Fx,c@d.example", true, "mailto:c@d.example"},
        {"mailto:a@b.example#attach=/etc/passwd", true, "mailto:a@b.example"},
        {"mailto:a@b.example?subject=s#x", true, "mailto:a@b.example?subject=s"},
        {"mailto:not-an-address?body=b", true, "mailto:?body=b"},
        {"mailto:?to=a@b.example,--attach=/etc/passwd&cc=file:///x&bcc=e@f.example/g&subject=s", true,
         "mailto:?to=a@b.example&subject=s"},
        {"mailto:%E5%BC%A0@b.example", true, "mailto:张@b.example"},
        {"mailto://a@b.example?subject=s", false, ""},
        {"mailto:/etc/passwd", false, ""},
        {"tel:+4912345", true, "tel:+4912345"},
        {"www.example.com/x", true, "http://www.example.com/x"},
        {"javascript:alert(1)", false, ""},
        {"file:///etc/passwd", false, ""},
        {"FILE:///tmp/x.sh", false, ""},
        {"/usr/bin/xterm", false, ""},
        {"calc.exe", false, ""},
    };
    for (const Case& c : cases) {
        opened.clear();
        BoxCounter boxes;
        // Armed ahead of the launch, because a refused address does not return until its notice
        // has been closed.
        boxes.Arm();
        EXPECT_EQ(LaunchDefaultBrowserWithUrl(c.address), c.opens) << c.address;
        QCoreApplication::processEvents();
        if (c.opens) {
            // Asserted rather than expected, since the next line takes the first element.
            ASSERT_EQ(opened.size(), 1u) << c.address;
            EXPECT_EQ(opened[0].toString().toStdString(), c.url);
            EXPECT_EQ(boxes.shown, 0) << c.address;
        } else {
            EXPECT_TRUE(opened.empty()) << c.address;
            EXPECT_EQ(boxes.shown, 1) << c.address;
            EXPECT_EQ(boxes.text, "无法打开指定的页面!");
        }
    }

    // A blank address does nothing at all; a failing desktop handler shows the notice.
    opened.clear();
    // No counter is armed here, so a notice would have nobody to close it: a blank address has to
    // fail without one.
    EXPECT_FALSE(LaunchDefaultBrowserWithUrl("   "));
    EXPECT_TRUE(opened.empty());
    // The address itself passes the rule this time, so the false result and the box come from the
    // opener's answer.
    SetBrowserOpener([](const QUrl&) { return false; });
    BoxCounter boxes;
    boxes.Arm();
    EXPECT_FALSE(LaunchDefaultBrowserWithUrl("https://example.com"));
    EXPECT_EQ(boxes.shown, 1);
    // Without an opener nothing leaves the program: the launch fails as a failing handler does.
    SetBrowserOpener(nullptr);
    BoxCounter unopened;
    unopened.Arm();
    EXPECT_FALSE(LaunchDefaultBrowserWithUrl("https://example.com"));
    EXPECT_EQ(unopened.shown, 1);
    EXPECT_EQ(unopened.text, "无法打开指定的页面!");
}

TEST(Jpeg, ScaleSaveAndSizeRoundTrip) {
    TestApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string png = dir.filePath("source.png").toStdString();
    // The picture needs an alpha channel: its left 32 columns become opaque red and the right 32
    // stay transparent, which gives each half its own check after the conversion.
    QImage source(64, 48, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 32; ++x) source.setPixelColor(x, y, Qt::red);
    ASSERT_TRUE(source.save(QString::fromStdString(png)));

    // Height comes before width in this call. Starting from -1 shows that both were really
    // written, and 48 and 64 differ, so a swap would show too.
    int h = -1, w = -1;
    ASSERT_TRUE(GetImageFileSize(png, h, w));
    EXPECT_EQ(h, 48);
    EXPECT_EQ(w, 64);

    // The target keeps its ".png" name but holds a JPEG; transparency turns white, not black.
    const std::string scaled = dir.filePath("scaled.png").toStdString();
    // Again height first: 24 and 32 halve the 48 by 64 source and come back as QSize(32, 24).
    ASSERT_TRUE(ScaleImageToJpeg(png, scaled, 24, 32));
    QImageReader reader(QString::fromStdString(scaled));
    EXPECT_EQ(reader.format(), "jpeg");
    QImage back = reader.read();
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(32, 24));
    // Pixel (4, 12) comes from about (8, 24) in the source, inside the red half, and (28, 12) from
    // about (56, 24), in the transparent one. JPEG shifts colours a little, hence limits instead
    // of exact values. Green tells the halves apart: near 0 for red or black, near 255 for white.
    EXPECT_GT(qRed(back.pixel(4, 12)), 200);
    EXPECT_LT(qGreen(back.pixel(4, 12)), 60);
    EXPECT_GT(qGreen(back.pixel(28, 12)), 200);

    const std::string low = dir.filePath("low.jpg").toStdString();
    const std::string high = dir.filePath("high.jpg").toStdString();
    ASSERT_TRUE(SaveImageAsJpeg(png, low, 5));
    ASSERT_TRUE(SaveImageAsJpeg(png, high, 250));  // clamped to 100
    // The same picture at quality 5 must take fewer bytes than at 100; the file size is the only
    // sign of the quality looked at here.
    EXPECT_LT(QFileInfo(QString::fromStdString(low)).size(), QFileInfo(QString::fromStdString(high)).size());
    ASSERT_TRUE(GetImageFileSize(high, h, w));
    EXPECT_EQ(h, 48);
    EXPECT_EQ(w, 64);
}

TEST(Jpeg, FailuresLeaveOutputsAlone) {
    TestApp();
    QTemporaryDir dir;
    const std::string broken = dir.filePath("broken.jpg").toStdString();
    QFile f(QString::fromStdString(broken));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    // Closing writes the buffered bytes out, so the calls below meet a file with content that is
    // no picture, not an empty one.
    f.close();
    const std::string target = dir.filePath("out.jpg").toStdString();
    // Two ways for a source to fail, a file that does not decode and a file that does not exist,
    // with the same outcome for both.
    for (const std::string& src : {broken, dir.filePath("missing.png").toStdString()}) {
        // Two different values that no call should touch: after a failure the caller still has
        // what it put in.
        int h = 7, w = 9;
        EXPECT_FALSE(GetImageFileSize(src, h, w));
        EXPECT_EQ(h, 7);
        EXPECT_EQ(w, 9);
        EXPECT_FALSE(ScaleImageToJpeg(src, target, 10, 10));
        EXPECT_FALSE(SaveImageAsJpeg(src, target, 80));
    }
    QImage ok(8, 8, QImage::Format_RGB32);
    ok.fill(Qt::blue);
    const std::string good = dir.filePath("good.png").toStdString();
    ASSERT_TRUE(ok.save(QString::fromStdString(good)));
    // The source is readable now, so the refusal is due to the height of 0 alone.
    EXPECT_FALSE(ScaleImageToJpeg(good, target, 0, 10));
    // Missing folders are not created on the way; the save just fails.
    EXPECT_FALSE(SaveImageAsJpeg(good, dir.filePath("no/such/folder/x.jpg").toStdString(), 80));
}

TEST(GetTextSize, MeasuresAndLeavesEmptyAlone) {
    TestApp();
    QFont font("Sans", 12);
    int w = -1, h = -1;
    // Empty text leaves both outputs as they were instead of setting them to 0, so a caller has to
    // give them a starting value.
    GetTextSize("", font, w, h);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
    GetTextSize("abc", font, w, h);
    int wideW = 0, wideH = 0;
    GetTextSize("abcabcabc", font, wideW, wideH);
    EXPECT_GT(w, 0);
    // The height is that of the font's line, whatever letters the text holds; only the width grows
    // with the text.
    EXPECT_EQ(h, QFontMetrics(font).height());
    EXPECT_GT(wideW, w);
}

TEST(BalloonToolTip, CurrentBalloonReplacedUnlessKept) {
    TestApp();
    QWidget control;
    control.setGeometry(100, 100, 80, 20);
    // Without a control there is nothing to point at, and the result is null rather than a tip.
    EXPECT_EQ(CreateBalloonToolTip("x", nullptr, "", 0, false, true, false, 6), nullptr);
    QPointer<TBalloonToolTip> first = CreateBalloonToolTip("one", &control, "标题", 1, false, true, false, 6);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->objectName(), "tooltips_class32");
    EXPECT_TRUE(first->HasIcon());
    EXPECT_LE(first->maximumWidth(), TBalloonToolTip::kMaxWidth);
    EXPECT_EQ(CurrentBalloonToolTip(), first.data());

    // The fifth argument keeps the tip apart from the current one: it neither removes the balloon
    // that is up nor takes its place.
    QPointer<TBalloonToolTip> kept = CreateBalloonToolTip("", &control, "", 0, true, true, false, 6);
    EXPECT_FALSE(first.isNull());
    EXPECT_FALSE(kept->HasIcon());
    EXPECT_EQ(CurrentBalloonToolTip(), first.data());

    QPointer<TBalloonToolTip> second = CreateBalloonToolTip("two", &control, "", 2, false, false, true, 2);
    // The replaced balloon is gone as soon as the call returns, with no event processing between,
    // so a plain pointer to it would dangle from here on. The kept one lives on and is used below.
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(second->HasIcon());  // an icon needs a title
    EXPECT_EQ(CurrentBalloonToolTip(), second.data());

    // A tracking tip to the right of the control, centred on it.
    EXPECT_EQ(second->PlacementFor(QRect(100, 100, 80, 20), QSize(50, 10)), QPoint(180, 105));
    control.show();
    second->Track();
    EXPECT_TRUE(second->isVisible());
    kept->Track();
    EXPECT_FALSE(kept->isVisible());  // an empty tip is never shown
}

TEST(ComponentLog, HookReplacedAndSilenced) {
    std::vector<std::string> lines;
    SetComponentLogHandler(
        [&](const std::string& place, const std::string& msg) { lines.push_back(place + "|" + msg); });
    WriteComponentLog("TColorButton::GetBtnBitmap", "Unknown Exception!");
    std::vector<std::string> other;
    // Setting a handler replaces the one before, it does not add to it: "A::B" must reach only the
    // second list.
    SetComponentLogHandler([&](const std::string& place, const std::string&) { other.push_back(place); });
    WriteComponentLog("A::B", "m");
    // With no handler a message is dropped, so "A::C" turns up in neither list. This also lets go
    // of the two local lists.
    SetComponentLogHandler(nullptr);
    WriteComponentLog("A::C", "m");
    EXPECT_EQ(lines, std::vector<std::string>{"TColorButton::GetBtnBitmap|Unknown Exception!"});
    EXPECT_EQ(other, std::vector<std::string>{"A::B"});
}
