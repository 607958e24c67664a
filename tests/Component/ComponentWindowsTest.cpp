// The small windows and helpers of the component: the colour button, the paste-choice window,
// the wait window, the welcome-text store in a rich edit and the chat-file guard.

#include <QLabel>
#include <QTest>
#include <QTimer>

#include "Component/ChatMedia.h"
#include "Component/ColorButton.h"
#include "Component/EmotionWaitForm.h"
#include "Component/GDIPlusManage.h"
#include "Component/Media/PictureManage.h"
#include "Component/Media/RichFace.h"
#include "Component/TCRichEdit.h"
#include "Component/UnitSelectDataForm.h"
#include "ComponentTestKit.h"
#include "ui/Compositing.h"
#include "ui/CompositingTestAccess.h"

namespace Quillmead::Component {
namespace {

using namespace componenttest;

// The colours differ and their order is fixed, so list positions 0 to 3 can be told apart. The
// button test also cuts this list down to its first two entries to get states without a picture.
QList<QPixmap> FourPictures() {
    QList<QPixmap> list;
    for (const QColor c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::gray)}) {
        QPixmap p(10, 10);
        p.fill(c);
        list << p;
    }
    return list;
}

TEST(ColorButton, StatesPicturesAndDoubleClicks) {
    TestApp();
    TColorButton button;
    button.resize(60, 30);
    button.show();
    button.Normal = {Qt::white, Qt::gray};
    button.Hot = {Qt::yellow, Qt::red};
    button.Disabled = {Qt::lightGray, Qt::lightGray};
    // No caption: nothing is drawn, not even the face.
    button.grab();
    EXPECT_EQ(button.LastDrawn(), TColorButton::Drawn::Nothing);
    button.setText("OK");
    button.grab();
    EXPECT_EQ(button.LastDrawn(), TColorButton::Drawn::Face);
    EXPECT_EQ(button.CurrentColors().fill, QColor(Qt::white));
    // The enter event is sent by hand, so the hover does not depend on where the real pointer is.
    // No leave event follows, which is why the button counts as hot again once it is enabled
    // further down.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.CurrentColors().fill, QColor(Qt::yellow));

    button.SetImageList(FourPictures());
    button.SetImageBtn(true);
    button.setEnabled(false);
    EXPECT_EQ(button.CurrentPictureIndex(), EMBTNIMG_DISABLED);  // even while hovered
    button.grab();
    EXPECT_EQ(button.LastDrawn(), TColorButton::Drawn::Picture);
    button.setEnabled(true);
    EXPECT_EQ(button.CurrentPictureIndex(), EMBTNIMG_HOT);
    button.SetImageList(FourPictures().mid(0, 2));  // three and four missing: they draw nothing
    // The disabled state asks for a picture past the two that are left. In picture mode the button
    // does not fall back to its face, although it still has the caption OK.
    button.setEnabled(false);
    button.grab();
    EXPECT_EQ(button.LastDrawn(), TColorButton::Drawn::Nothing);
    button.setEnabled(true);

    // The second press of a double click counts as a click of its own, so two quick clicks give 2,
    // not 1.
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    // A double click: press, release, double click, release.
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseDClick(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
}

TEST(PasteChoiceWindow, PreviewFitButtonsAndResizeBand) {
    TestApp();
    // The preview area is 594 by 294. A smaller picture keeps its size and is centred: (594 - 300)
    // / 2 = 147 and (294 - 200) / 2 = 47. A larger one is scaled to the area: 1200 x 600 becomes
    // 588 x 294 at x = 3, and 400 x 1000 becomes 117 x 294 at x = 238, both cut down to whole
    // pixels. QRect(1, 2, 3, 4) is the rectangle passed in, which comes back untouched when no fit
    // is made.
    struct Fit {
        int w, h;
        QRect expected;
    } fits[] = {
        {300, 200, QRect(147, 47, 300, 200)},
        {1200, 600, QRect(3, 0, 588, 294)},
        {400, 1000, QRect(238, 0, 117, 294)},
        {600, 600, QRect(1, 2, 3, 4)},  // square and too large: unchanged
        {0, 0, QRect(1, 2, 3, 4)},
    };
    for (const auto& f : fits)
        EXPECT_EQ(TUnitSelectDataForm::FitPreview(f.w, f.h, 594, 294, QRect(1, 2, 3, 4)), f.expected) << f.w;

    // QRect's edges are inclusive, so the right column is -1280 + 600 - 1 = -681 and the bottom
    // row 100 + 400 - 1 = 499. The band is two pixels deep: -682 still hits the right edge and 498
    // the bottom one, while (-683, 497) hits neither.
    const QRect frame(-1280, 100, 600, 400);  // on a monitor left of the primary one
    EXPECT_EQ(TUnitSelectDataForm::HitTest(QPoint(-681, 499), frame), Qt::BottomEdge | Qt::RightEdge);
    EXPECT_EQ(TUnitSelectDataForm::HitTest(QPoint(-682, 300), frame), Qt::RightEdge);
    EXPECT_EQ(TUnitSelectDataForm::HitTest(QPoint(-900, 498), frame), Qt::BottomEdge);
    EXPECT_EQ(TUnitSelectDataForm::HitTest(QPoint(-683, 497), frame), Qt::Edges{});

    TempFolder dir;
    for (const char* language : {"", "en"}) {
        TUnitSelectDataForm form;
        SelectFormLanguage texts;
        texts.Language = language;
        texts.Title = "Paste as";
        form.SetFormLanguage(texts);
        form.SetImagePath(dir.Picture("p.bmp", 300, 200, "BMP"));
        bool shadowShown = false;
        // exec() blocks until the window closes, so the click is queued first and runs inside the
        // window's own event loop. The shadow has to be looked at there too, while the window is
        // still up.
        QTimer::singleShot(0, [&] {
            shadowShown = form.Shadow() && form.Shadow()->isVisible();
            QTest::mouseClick(form.CloseButton(), Qt::LeftButton);
        });
        EXPECT_EQ(form.exec(), TUnitSelectDataForm::mrClose);
        EXPECT_TRUE(shadowShown) << "drawn where the display composites it";
        // SelectType tells the caller what was chosen: 2 after the close button, 0 after the
        // picture button, as the last window of this test shows.
        EXPECT_EQ(form.SelectType, 2);
        EXPECT_EQ(form.ToPictureButton()->width(), std::string(language) == "en" ? 140 : 90);
        EXPECT_EQ(form.Preview()->geometry(), QRect(147, 47, 300, 200));
        ASSERT_TRUE(form.Shadow());
        EXPECT_EQ(form.Shadow()->Margin(), 20);
        EXPECT_EQ(form.Shadow()->geometry(), form.frameGeometry().adjusted(-20, -20, 20, 20));
    }
    {
        // Without a compositing manager the shadow's band would show black: it stays hidden.
        const CompositingTestAccess::Forced forced(false);
        TUnitSelectDataForm plain;
        plain.SetImagePath(dir.Picture("q.bmp", 300, 200, "BMP"));
        // Starts as true, the opposite of what is expected, so the check below cannot pass merely
        // because the timer did not run.
        bool shadowShown = true;
        QTimer::singleShot(0, [&] {
            shadowShown = plain.Shadow() && plain.Shadow()->isVisible();
            QTest::mouseClick(plain.CloseButton(), Qt::LeftButton);
        });
        EXPECT_EQ(plain.exec(), TUnitSelectDataForm::mrClose);
        EXPECT_FALSE(shadowShown);
    }
    // A picture that cannot be loaded does not keep the window from opening or from being
    // answered.
    TUnitSelectDataForm broken;
    broken.SetImagePath(dir.File("missing.bmp"));
    QTimer::singleShot(0, [&] { QTest::mouseClick(broken.ToPictureButton(), Qt::LeftButton); });
    EXPECT_EQ(broken.exec(), TUnitSelectDataForm::mrOk);
    EXPECT_EQ(broken.SelectType, 0);
}

TEST(EmotionWait, GivesUpWhenLoadingDoesNotEnd) {
    TestApp();
    Vostrel::TRichFace face(false);
    face.LoadEmotion("http://127.0.0.1:1/never.xml");  // nothing answers there; it ends soon
    Vostrel::TmyForm wait;
    // Cut to 300 ms so that the slower of the two outcomes ends the test quickly as well.
    wait.GiveUpMs = 300;
    // Either the loading ends (accept) or the wait gives up (reject): it never hangs (the test's
    // time-out guards that).
    const int result = wait.exec();
    // The loaders have to be finished before the next window is made. If one were still running,
    // exec() below could wait instead of accepting.
    face.JoinLoaders(true);
    EXPECT_TRUE(result == QDialog::Accepted || result == QDialog::Rejected);
    Vostrel::TmyForm loaded;
    EXPECT_EQ(loaded.exec(), QDialog::Accepted);  // nothing loads any more
}

TEST(GDIPlusManage, ConversionsReportWhatWasWritten) {
    TestApp();
    TempFolder dir;
    GDIPlusManage gdi;
    EXPECT_TRUE(gdi.ImageEncoders.count(".jpeg"));
    // The picture is black with alpha 0. JPEG has no alpha channel, so dropping the alpha would
    // leave black; the white pixel read below shows that the picture is laid on white first.
    const std::string png = dir.Picture("a.png", 10, 10, "PNG", QColor(0, 0, 0, 0));
    // Three refusals that return false: a file converted onto itself, a target ending in .tiff and
    // a source that does not exist.
    EXPECT_FALSE(gdi.ConvertImageFile(png, png));
    EXPECT_FALSE(gdi.ConvertImageFile(png, dir.File("a.tiff")));
    EXPECT_FALSE(gdi.ConvertImageFile(dir.File("missing.png"), dir.File("b.jpeg")));
    ASSERT_TRUE(gdi.ConvertImageFile(png, dir.File("b.jpeg")));
    EXPECT_EQ(QImage(Q(dir.File("b.jpeg"))).pixelColor(5, 5), QColor(255, 255, 255));  // transparent on white
    // From 526,336 bytes on a PNG is written at quality 85.
    const std::string large = dir.NoisePng("large.png", GDIPlusManage::kQualityLimit);
    ASSERT_TRUE(gdi.ConvertImageFile(large, dir.File("large.jpeg")));
    // A JPEG does not state its quality, so the same picture is saved by Qt at 85 and the two file
    // sizes are compared. RGB888 drops any alpha channel before saving.
    QImage flat(Q(large));
    flat = flat.convertToFormat(QImage::Format_RGB888);
    flat.save(Q(dir.File("q85.jpeg")), "JPEG", 85);
    EXPECT_EQ(fs::file_size(dir.File("large.jpeg")), fs::file_size(dir.File("q85.jpeg")));

    int w = 0, h = 0;
    // A picture of 150 by 150 needs no thumbnail. At 151 by 150 the longer side becomes 150 and
    // the other 150 * 150 / 151 = 149.006, cut to 149.
    EXPECT_FALSE(GDIPlusManage::ThumbnailSize(150, 150, w, h));
    ASSERT_TRUE(GDIPlusManage::ThumbnailSize(151, 150, w, h));
    EXPECT_EQ(QSize(w, h), QSize(150, 149));
    std::string thumb;
    // The file holds PNG data under a .tif name and is 300 wide, so its size alone would call for
    // a thumbnail. The next line uses the same file, which is written here.
    EXPECT_FALSE(gdi.MakeThumbnail(dir.Picture("t.tif", 300, 10, "PNG"), dir.File("out"), thumb));
    EXPECT_EQ(gdi.CopyAsEncodedFile(dir.File("t.tif"), dir.File("copy")), "");
}

TEST(ChatFiles, OnlyDocumentsOfTheKnownKindsAreOffered) {
    TempFolder dir;
    std::ofstream(dir.File("report.pdf")) << "%PDF-1.4";
    std::ofstream(dir.File("tool.exe")) << "MZ";
    // The literal is split because a hex escape takes every hex digit that follows: in one piece,
    // the E of ELF would be read as part of the escape.
    std::ofstream(dir.File("fake.pdf")) << "\x7F"
                                           "ELF....";
    std::ofstream(dir.File("script.txt")) << "#!/bin/sh\nrm -rf /";
    // An empty answer means no objection. fake.pdf has the same ending as this accepted file, so
    // its contents must be what gets it refused.
    EXPECT_EQ(Vostrel::ChatFileRefusal(dir.File("report.pdf")), "");
    EXPECT_NE(Vostrel::ChatFileRefusal(dir.File("tool.exe")), "");
    EXPECT_NE(Vostrel::ChatFileRefusal(dir.File("fake.pdf")), "");
    EXPECT_NE(Vostrel::ChatFileRefusal(dir.File("script.txt")), "");
    EXPECT_NE(Vostrel::ChatFileRefusal(dir.File("missing.pdf")), "");
    EXPECT_FALSE(Vostrel::OpenChatFile(dir.File("tool.exe")));
}

TEST(WelcomePictures, KeysBecomePicturesInTheEditAndBack) {
    TestApp();
    TempFolder dir;
    Vostrel::TPictureManage store(dir.File("store"));
    store.AddFileToFileList("20240101000000_1", dir.Picture("one.png", 20, 20, "PNG"), "", "http://fs/1");
    store.AddFileToFileList("20240101000000_2", dir.Picture("wide.png", 900, 300, "PNG"), "", "http://fs/2");
    TCRichEdit edit;
    edit.SetTempPath(dir.File("temp"));
    store.ConvertMsgToPic(&edit, "a 20240101000000_1 b\n20240101000000_2 20240101000000_1", 500, 450);
    // Two stored pictures give three objects, because the first key stands in the text twice and
    // each occurrence gets its own picture.
    EXPECT_EQ(edit.GetPictureObjects().size(), 3u);
    EXPECT_FALSE(fs::exists(dir.File("store/temp.bmp")));  // the scaled copy is gone again
    // The wide picture was inserted 450 wide (then shown as a thumbnail).
    EXPECT_EQ(store.ConvertPicToMsg(&edit), "a 20240101000000_1 b\n20240101000000_2 20240101000000_1");
    // Text put in beside the pictures, here an address, must not keep them from being turned back
    // into their keys.
    edit.SetSelText("http://x ");
    const std::string withAddress = store.ConvertPicToMsg(&edit);
    EXPECT_NE(withAddress.find(" 20240101000000_1"), std::string::npos);
    edit.setEnabled(false);
    EXPECT_EQ(store.ConvertPicToMsg(&edit), edit.GetText());  // a disabled edit gives its text
    // A disabled edit also takes no new picture, so it has to be enabled again before
    // InsertLastPic can succeed.
    EXPECT_FALSE(store.InsertPic(&edit, dir.File("store/20240101000000_1.png"), 0));
    edit.setEnabled(true);
    EXPECT_TRUE(store.InsertLastPic(&edit, 450, 500));
}

}  // namespace
}  // namespace Quillmead::Component
