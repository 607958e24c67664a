#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>

#include "Common/EncodingUtil.h"
#include "Component/ClipboardUtil.h"
#include "forms/TestApp.h"
#include "ui/CommonUi.h"

namespace Quillmead::Vostrel {
namespace {

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage Sample() {
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    return image;
}

class ClipboardUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        QGuiApplication::clipboard()->setText("before");
    }
    static QString ClipText() { return QGuiApplication::clipboard()->text(); }
    QString Write(const QString& name, const QByteArray& content) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    QTemporaryDir m_dir;
};

TEST_F(ClipboardUtilTest, Base64PictureRoundTrip) {
    const QByteArray png = Encoded(Sample(), "PNG");
    const QString address =
        "data:image/png;base64," + QString::fromStdString(Base64Encode(png.toStdString()));
    ASSERT_TRUE(CopyBase64ImageToClipboard(address));
    const QImage back = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(7, 5));
    EXPECT_EQ(QColor(back.pixel(3, 2)), QColor(10, 200, 30));
}

TEST_F(ClipboardUtilTest, UnusableBase64LeavesTheClipboard) {
    const QString data = QString::fromStdString(Base64Encode(Encoded(Sample(), "JPEG").toStdString()));
    const QString cases[] = {
        "data:image/jpg;base64," + data,                                               // only "jpeg" is known
        "data:image/png;base64,%%%",                                                   // not Base64
        "data:image/png;base64," + QString::fromStdString(Base64Encode("not a png")),  // does not load
        "data:text/plain;base64," + data,
    };
    for (const QString& text : cases) {
        EXPECT_FALSE(CopyBase64ImageToClipboard(text)) << text.toStdString();
        EXPECT_EQ(ClipText(), "before");
    }
}

TEST_F(ClipboardUtilTest, FilesGoOnAsFileListsAndPicturesAsPictures) {
    const QString text = Write("notes.txt", "hello");
    CopyFileToClipboard(text);
    EXPECT_EQ(GetClipboardFilePaths(), QStringList{text});
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("x-special/gnome-copied-files"));

    // A ".png" that really holds a JPEG picture still goes on as a picture.
    const QString disguised = Write("photo.png", Encoded(Sample(), "JPEG"));
    CopyFileToClipboard(disguised);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(7, 5));

    // A damaged picture falls back to the file list.
    const QString broken = Write("broken.png", "\x89PNG\r\n\x1a\n garbage");
    CopyFileToClipboard(broken);
    EXPECT_EQ(GetClipboardFilePaths(), QStringList{broken});

    QGuiApplication::clipboard()->setText("before");
    CopyFileToClipboard(m_dir.filePath("missing.txt"));
    CopyFileToClipboard(QString());
    EXPECT_EQ(ClipText(), "before");
    EXPECT_TRUE(GetClipboardFilePaths().isEmpty());  // text only: no usable file list
}

TEST_F(ClipboardUtilTest, TextMeasuringAndDrawing) {
    const QFont font;
    EXPECT_EQ(GetTextWidth(nullptr, "abc"), -1);
    EXPECT_EQ(GetTextWidth(&font, ""), 0);
    EXPECT_GT(GetTextWidth(&font, "abcdef"), GetTextWidth(&font, "abc"));
    EXPECT_GE(GetTaskbarHeight(), 0);

    QImage canvas(60, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        DrawCanvasText(QString(200, QChar('W')), &painter, -12, Qt::black, canvas.rect(), true, true, true);
        DrawCanvasText("x", nullptr, -12, Qt::black, canvas.rect(), false, false, false);
    }
    bool inked = false;
    for (int x = 0; x < canvas.width() && !inked; ++x) {
        for (int y = 0; y < canvas.height() && !inked; ++y) inked = canvas.pixel(x, y) != qRgb(255, 255, 255);
    }
    EXPECT_TRUE(inked);
}

}  // namespace
}  // namespace Quillmead::Vostrel
