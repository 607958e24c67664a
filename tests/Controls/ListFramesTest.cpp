/*
 * Checks the mapping from file names to badge indexes, the two image lists those indexes point
 * into, and the row painting of the list box frame. Drawing is compared pixel by pixel on images
 * filled beforehand, so that painted and untouched areas can be told apart.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "Controls/UnitGetFileIconIndexFrame.h"
#include "Controls/UnitListBoxFrame.h"
#include "ControlsTestApp.h"

TEST(TGetFileIconIndexFrame, ExtensionTable) {
    // Only the part after the last dot counts, in any case, and 9 is also the answer for names
    // with no extension. In "dir.v2/file" the dot belongs to the folder, so it gives 9 as well.
    const struct {
        const char* name;
        int index;
    } cases[] = {
        {"Report.XLSX", 2}, {"archive.tar.gz", 9}, {"photo.JPEG", 12}, {".mp3", 3},        {"", 9},
        {"clip.mp4", 4},    {"a.pdf", 5},          {"deck.PPSM", 6},   {"n.txt", 7},       {"w.docm", 8},
        {"x.7z", 11},       {"x.Z", 11},           {"noext", 9},       {"dir.v2/file", 9}, {"shot.jfif", 12},
        {"weird.", 9},
    };
    for (const auto& k : cases)
        EXPECT_EQ(TGetFileIconIndexFrame::GetFileIconIndexByFileName(QString::fromUtf8(k.name)), k.index)
            << k.name;
    AppFirst app;
    TGetFileIconIndexFrame frame;
    // Thirteen pictures make 0 to 12 the valid indexes, matching the highest index in the table;
    // 13 and -1 give null pictures below.
    EXPECT_EQ(frame.VirtualImageListFileOperationSmall.Count(), 13);
    EXPECT_EQ(frame.VirtualImageListFileOperation.Count(), 13);
    EXPECT_TRUE(frame.isHidden());
    // The badges are drawn when first asked for, each as the list would have held it: at the
    // list's size, drawn in place by Draw as Get hands it out.
    const QPixmap pdf = frame.VirtualImageListFileOperationSmall.Get(5);
    EXPECT_EQ(pdf.toImage(), ControlPictures::FileBadge(16, QColor(231, 76, 60), "PDF").toImage());
    TImageList& large = frame.VirtualImageListFileOperation;
    QImage drawn(large.Width(), large.Height(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is compared.
        QPainter painter(&drawn);
        large.Draw(painter, 0, 0, 4);
    }
    // Same size and format as the drawn image, so that equality depends on the pixels alone.
    QImage expected(drawn.size(), drawn.format());
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        painter.drawPixmap(
            0, 0,
            ControlPictures::FileBadge(20, QColor(150, 150, 150), "3")
                .scaled(large.Width(), large.Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_TRUE(large.Get(13).isNull());
    EXPECT_TRUE(large.Get(-1).isNull());
}

TEST(TListBoxFrame, RowLooks) {
    AppFirst app;
    // Selection wins over hovering when both are set.
    EXPECT_EQ(TListBoxFrame::RowColor(QStyle::State_Selected | QStyle::State_MouseOver), QColor(Qt::white));
    EXPECT_EQ(TListBoxFrame::RowColor(QStyle::State_MouseOver), QColor(255, 207, 136));
    EXPECT_EQ(TListBoxFrame::RowColor(QStyle::State_None), QColor(241, 241, 241));
    TListBoxFrame frame;
    frame.ListBoxInternal->addItems({"group one", "group two"});
    EXPECT_EQ(frame.width(), 130);
    EXPECT_EQ(frame.font().pixelSize(), 14);
    QImage img(130, 46, QImage::Format_RGB32);
    // Black beforehand, so the grey read back at (5, 5) proves that row 0 was painted and that the
    // call for row 7 did not spoil it.
    img.fill(Qt::black);
    {
        QPainter p(&img);
        frame.ListBoxInternalDrawItem(&p, 0, QStyle::State_None, QRect(0, 0, 130, 46));
        frame.ListBoxInternalDrawItem(&p, 7, QStyle::State_None, QRect(0, 0, 130, 46));  // no such row
    }
    EXPECT_EQ(img.pixelColor(5, 5), QColor(241, 241, 241));
    int custom = 0;
    frame.OnDrawItem = [&](QPainter*, int, QStyle::State, const QRect&) { ++custom; };
    frame.resize(130, 200);
    frame.show();
    // The grab paints at once, so the handler has run before the count is read.
    frame.grab();
    EXPECT_GT(custom, 0);
}
