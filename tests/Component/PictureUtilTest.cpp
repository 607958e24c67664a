/*
 * Checks picture conversion, size reading and the clipboard with real files and a real Qt
 * application. Each test gets its own temporary directory, in which Picture() saves a blue image
 * of 5 by 7 pixels, and the directory is removed afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <filesystem>
#include <fstream>

#include "Component/PictureUtil.h"
#include "TempDir.h"
#include "forms/TestApp.h"

namespace Quillmead::Component {
namespace {

class PictureUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clipboard belongs to the application object, so that must exist first.
        TestApp();
        dir = MakeTempDir("pictureutil_");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Picture(const std::string& name, const char* format) {
        QImage img(5, 7, QImage::Format_RGB32);
        img.fill(Qt::blue);
        const std::string path = (dir / name).string();
        EXPECT_TRUE(img.save(QString::fromStdString(path), format));
        return path;
    }
    std::filesystem::path dir;
};

TEST_F(PictureUtilTest, BitmapsBecomeJpegsBesideThem) {
    for (const char* name : {"a.bmp", "b.BMP"}) {
        const std::string bmp = Picture(name, "BMP");
        const std::string out = ConvertBmpToJpeg(bmp);
        // Cutting four characters removes the extension in either case: "b.BMP" becomes "b.jpeg".
        EXPECT_EQ(out, bmp.substr(0, bmp.size() - 4) + ".jpeg");
        EXPECT_EQ(QImage(QString::fromStdString(out)).size(), QSize(5, 7));
    }
    const std::string png = Picture("c.png", "PNG");
    // A file that is no bitmap, like a missing one, comes back under its own path.
    EXPECT_EQ(ConvertBmpToJpeg(png), png);
    EXPECT_FALSE(std::filesystem::exists(dir / "c.jpeg"));
    const std::string missing = (dir / "gone.bmp").string();
    EXPECT_EQ(ConvertBmpToJpeg(missing), missing);
}

TEST_F(PictureUtilTest, PictureSizes) {
    int w = -1, h = -1;
    EXPECT_TRUE(GetPictureSize(Picture("s.png", "PNG"), w, h));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 7);
    EXPECT_FALSE(GetPictureSize((dir / "none.png").string(), w, h));
    // A failed read sets the sizes to 0, so the 5 from the call before does not linger.
    EXPECT_EQ(w, 0);
    std::ofstream(dir / "junk.png") << "not a picture";
    EXPECT_FALSE(GetPictureSize((dir / "junk.png").string(), w, h));
}

TEST_F(PictureUtilTest, ClipboardTakesPlainText) {
    SetTextBufToClipboard("hello 你好");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "hello 你好");
}

}  // namespace
}  // namespace Quillmead::Component
