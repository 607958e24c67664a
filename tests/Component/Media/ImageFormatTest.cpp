#include <gtest/gtest.h>

#include "Component/Media/ImageFormat.h"
#include "MediaWorld.h"
#include "TempDir.h"

namespace Quillmead::Vostrel {
namespace {

using namespace mediatest;

std::string Bytes(std::initializer_list<int> values, size_t size = 18) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    s.resize(std::max(size, s.size()), '\x20');
    return s;
}

TEST(ImageFormat, SignatureTable) {
    struct Case {
        std::string head;
        const char* format;
    } cases[] = {
        {Bytes({0xFF, 0xD8, 0xFF, 0xE0}), "jpg"},
        {Bytes({0xFF, 0xD8, 0x00}), ""},
        {Bytes({'B', 'M'}), "bmp"},
        {Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), "png"},
        {Bytes({0x89, 'P', 'x'}), ""},
        {Bytes({'G', 'I', 'F', '8', '9', 'a'}), "gif"},
        {Bytes({'G', 'I', 'F', '8', '7', 'a'}), "gif"},
        {Bytes({'G', 'I', 'F', '8', '8', 'a'}), ""},
        {Bytes({'I', 'I', '*', 0}), "tiff"},
        {Bytes({'M', 'M', 0, '*'}), "tiff"},
        {Bytes({0, 0, 1, 0, 1, 0}), "ico"},
        {Bytes({0, 0, 2, 0, 1, 0}), "cur"},
        {Bytes({0x30, 0x31, 0x01, 0x33, 0x01}), ""},  // bytes 2 and 4 alone make no icon
        {Bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 24}), "tga"},
        {Bytes({0x0A, 5, 1}), "pcx"},
        {Bytes({'F', 'O', 'R', 'M'}), "iff"},
        {Bytes({'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'E', 'B', 'P'}), "webp"},
        {Bytes({'R', 'I', 'F', 'F', 1, 2, 3, 4, 'A', 'C', 'O', 'N'}), "ani"},
        {Bytes({'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'A', 'V', 'E'}), ""},
        {Bytes({'B', 'M'}, 9), ""},  // fewer than 10 bytes
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetImageTypeByHeader(c.head), c.format) << c.format << " " << c.head;
}

class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override { dir = MakeTempDir("vostrel_imagefmt_"); }
    void TearDown() override { fs::remove_all(dir); }
    std::string File(const std::string& relative, const std::string& content) {
        const std::string path = (dir / relative).string();
        WriteText(path, content);
        return path;
    }
    fs::path dir;
};

TEST_F(ImageFiles, ExtensionIsCorrectedByACopyWithOnlyTheSuffixReplaced) {
    std::string path = File("x.jpg", PictureBytes("png"));
    EXPECT_EQ(GetImageFileExt(path), ".png");
    EXPECT_EQ(GetImageMimeType(path), "image/png");
    EXPECT_EQ(GetImageMimeTypeByExt(path), "image/jpeg");
    FixImageFileExtension(path);
    EXPECT_EQ(path, (dir / "x.png").string());
    EXPECT_TRUE(fs::exists(dir / "x.jpg"));
    // A second call finds the copy.
    std::string again = (dir / "x.jpg").string();
    FixImageFileExtension(again);
    EXPECT_EQ(again, (dir / "x.png").string());

    // The old extension inside a folder name stays: only the file's suffix changes.
    std::string nested = File("a.jpg/b.jpg", PictureBytes("png"));
    FixImageFileExtension(nested);
    EXPECT_EQ(nested, (dir / "a.jpg" / "b.png").string());
    EXPECT_TRUE(fs::exists(nested));

    std::string same = File("y.JPG", PictureBytes("jpg"));
    FixImageFileExtension(same);
    EXPECT_EQ(same, (dir / "y.JPG").string());

    std::string webp = File("w.gif", Bytes({'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'E', 'B', 'P'}));
    FixImageFileExtension(webp);
    EXPECT_EQ(webp, (dir / "w.webp").string());
    EXPECT_EQ(GetImageMimeType(webp), "image/webp");

    std::string bare = File("noext", PictureBytes("png"));
    FixImageFileExtension(bare);
    EXPECT_EQ(bare, (dir / "noext").string());
    std::string tiny = File("t.png", "GIF89a12");
    FixImageFileExtension(tiny);
    EXPECT_EQ(tiny, (dir / "t.png").string());

    std::string tif = File("y.tif", Bytes({'I', 'I', '*', 0}));
    EXPECT_EQ(GetImageMimeTypeByExt(tif), "image/jpeg");
    EXPECT_EQ(GetImageMimeType(tif), "image/tiff");

    EXPECT_EQ(GetFileByteSize(path), 48);
    EXPECT_EQ(GetFileByteSize((dir / "missing").string()), 0);
    EXPECT_EQ(GetFileByteSize(dir.string()), 0);
    std::string missing = (dir / "missing.png").string();
    FixImageFileExtension(missing);
    EXPECT_EQ(missing, (dir / "missing.png").string());
}

}  // namespace
}  // namespace Quillmead::Vostrel
