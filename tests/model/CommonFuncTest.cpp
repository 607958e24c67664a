/*
 * Runs the helper functions of model/CommonFunc.h against real files, folder locks, threads and a
 * local test service. The fixture makes a temp folder and sets it as the program directory before
 * the test body runs. Tests put their input files there and then check both the return value and
 * what is left on disk. The program directory override, the run cache folder and the
 * first-instance flag are set through free or static functions, not through objects a test owns.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <boost/regex.hpp>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "Common/FileUtil.h"
#include "TempDir.h"
#include "model/CommonFunc.h"
#include "testservice/lib/TestService.h"

namespace Quillmead::Vostrel {
namespace {

class CommonFuncTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempDir("commonfunc_");
        FileUtil::SetProgramDirOverride(dir.string());
    }
    // The override is replaced before the folder goes, so it does not point at a deleted directory
    // after the test.
    void TearDown() override {
        FileUtil::SetProgramDirOverride("");
        std::filesystem::remove_all(dir);
    }
    // Binary mode keeps bytes such as \r\n as given. The stream is a temporary that closes at the
    // end of its statement, so the file is complete when the path is returned.
    std::string Write(const std::string& name, const std::string& bytes) {
        const auto p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::filesystem::path dir;
};

TEST_F(CommonFuncTest, TempNamesCountUpWithinOneSecond) {
    const std::string a = GetRandomTempFileName(), b = GetRandomTempFileName();
    boost::smatch ma, mb;
    const boost::regex re(R"(\d{4}_\d{2}_\d{2}_\d{2}_\d{2}_\d{2}_(\d+))");
    ASSERT_TRUE(boost::regex_match(a, ma, re)) << a;
    ASSERT_TRUE(boost::regex_match(b, mb, re)) << b;
    // Compares the trailing counters alone, so a name ending in _4 must be followed by one ending
    // in _5, whatever the two timestamps say.
    EXPECT_EQ(std::stoi(mb[1].str()), std::stoi(ma[1].str()) + 1);
}

TEST_F(CommonFuncTest, RunTempDirIsMadeOnceAndNamesTheProcess) {
    const std::string first = GetRunTempDir();
    EXPECT_EQ(GetRunTempDir(), first);
    EXPECT_TRUE(std::filesystem::is_directory(first));
    const std::string name = std::filesystem::path(first).filename().string();
    EXPECT_EQ(name.rfind("Temp_", 0), 0u);
    // The text after the last underscore must be the process id. The size check comes first and
    // demands more than the prefix and one character.
    EXPECT_TRUE(name.size() > 6 && name.substr(name.rfind('_') + 1) == std::to_string(::getpid())) << name;
    std::filesystem::remove_all(first);
    const std::string cache = MakeRunCacheDir();
    EXPECT_NE(cache.find("NewCef/Cache_"), std::string::npos);
    SetRunCacheDir(cache);
    EXPECT_EQ(GetRunCacheDir(), cache);
}

TEST_F(CommonFuncTest, HeldRunFolderCannotBeLockedForRemoval) {
    const std::string run = (dir / "Temp" / "Temp_2021_08_08_10_00_00_1_7").string();
    ASSERT_TRUE(HoldRunFolder(run));
    ASSERT_TRUE(std::filesystem::is_directory(run));
    // What the clean-up tool asks before it removes another run's folder.
    const int fd = ::open(run.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    // A flock lock belongs to the open file description, so this second open in the same process
    // conflicts just as one from another process would. The exclusive request fails while the
    // shared one below succeeds, which means HoldRunFolder holds a shared lock. LOCK_NB makes the
    // call return at once instead of waiting for it.
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(errno, EWOULDBLOCK);
    EXPECT_EQ(::flock(fd, LOCK_SH | LOCK_NB), 0);
    ::close(fd);
}

TEST_F(CommonFuncTest, FileKinds) {
    // Kind 1 is for pictures, 2 for sound, 3 for video and 4 for anything else, including no
    // extension. The rows also fix that letter case and a trailing blank are ignored, and that the
    // last dot decides: "x.y.mp3" gives 2.
    struct Case {
        const char* name;
        int kind;
    } cases[] = {{"a.JPG ", 1}, {"x.y.mp3", 2}, {"clip.avi", 3}, {"noext", 4}, {"doc.pdf", 4}, {"p.Png", 1}};
    for (const auto& c : cases) EXPECT_EQ(GetFileTypeByExt(c.name), c.kind) << c.name;
}

TEST_F(CommonFuncTest, PictureAsDataAddress) {
    // Starts with old content so that a failed call is seen to clear it.
    std::string out = "stale";
    EXPECT_FALSE(GetImgBase64Data(Write("empty.png", ""), out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(GetImgBase64Data((dir / "missing.png").string(), out));
    // The length is passed because the data holds NUL bytes; without it the string would end after
    // the first eight bytes.
    const std::string png("\x89PNG\r\n\x1a\n\0\0abc", 13);
    ASSERT_TRUE(GetImgBase64Data(Write("named.jpg", png), out));
    // The file is named .jpg but its bytes start with the PNG signature, and the bytes win over
    // the name. rfind with position 0 is a prefix test, so the base64 padding is not compared.
    EXPECT_EQ(out.rfind("data:image/png;base64,iVBORw0KGgoAAGFiYw", 0), 0u) << out;
    // Too short to tell by its bytes: the name says.
    ASSERT_TRUE(GetImgBase64Data(Write("tiny.gif", "GIF"), out));
    EXPECT_EQ(out, "data:image/gif;base64,R0lG");
    EXPECT_FALSE(GetImgBase64Data(dir.string(), out));
    EXPECT_EQ(out, "");
}

// Four threads make 250 names each, 1000 calls for the 1000 values of a three-digit counter. The
// set reaches 1000 entries only if no value is handed out twice, so an unsynchronised counter
// would show up here.
TEST_F(CommonFuncTest, UniqueNamesWrapAtAThousandAcrossThreads) {
    const boost::regex re(R"(IMIMAGE\d{14}(\d{3}))");
    std::set<int> seen;
    std::mutex lock;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                const std::string name = GenerateImImageName();
                boost::smatch m;
                // A failing ASSERT inside the lambda returns from the lambda, so it ends that
                // thread's loop and not the whole test.
                ASSERT_TRUE(boost::regex_match(name, m, re)) << name;
                std::lock_guard<std::mutex> g(lock);
                seen.insert(std::stoi(m[1].str()));
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(seen.size(), 1000u);  // every counter value exactly once
    EXPECT_TRUE(boost::regex_match(GenerateUuidName(), boost::regex(R"(uuid\d{14}\d{3})")));
}

TEST_F(CommonFuncTest, LocalPicturePathsStayInTheCache) {
    const std::string imgDir = GetChatImgDir();
    EXPECT_TRUE(std::filesystem::is_directory(imgDir));
    // The file name is the contact id, an underscore, the picture name, the MD5 of that name and
    // the extension; a thumbnail has _Thumb before the dot.
    EXPECT_EQ(GetLocalPicPath("c1", "pic", "png"), imgDir + "c1_pic" + GetStringMd5("pic") + ".png");
    EXPECT_EQ(GetLocalThumbPicPath("c1", "pic", "png"),
              imgDir + "c1_pic" + GetStringMd5("pic") + "_Thumb.png");
    // Both the name and the extension try to climb out of the folder with "../"; the resulting
    // path must still lie inside the picture folder.
    const std::string evil = GetLocalPicPath("c1", "../../../etc/x", "png/../../y");
    EXPECT_TRUE(FileUtil::IsPathInside(imgDir, evil)) << evil;
    EXPECT_EQ(GetStringMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(CommonFuncTest, CheckPointerAndFirstInstance) {
    int x = 0;
    EXPECT_TRUE(__CheckPointer(&x, "Foo", "12"));
    EXPECT_FALSE(__CheckPointer(nullptr, "Foo", "12"));
    SetFirstInstance(true);
    EXPECT_TRUE(IsFirstInstance());
    SetFirstInstance(false);
    EXPECT_FALSE(IsFirstInstance());
}

TEST_F(CommonFuncTest, DownloadStoresTheServedFile) {
    testservice::TestService service;
    ASSERT_TRUE(service.Start());
    testservice::StoredFile file;
    file.name = "a.png";
    file.contentType = "image/png";
    file.content = "picture bytes";
    // Put returns the id under which the service serves the file, and the fid parameter of the
    // download address carries it.
    const std::string id = service.GetWorld().Files().Put(file);
    const std::string target = (dir / "a.png").string();
    ASSERT_TRUE(DownloadFile(service.BaseUrl() + "/FileServer/f?fid=" + id, target));
    std::string got;
    ASSERT_TRUE(FileUtil::ReadFile(target, got));
    EXPECT_EQ(got, "picture bytes");
    // An unknown id must not leave an error page or an empty file at the target path.
    EXPECT_FALSE(DownloadFile(service.BaseUrl() + "/FileServer/f?fid=nothing", (dir / "b.png").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "b.png"));
}

TEST_F(CommonFuncTest, DownloadFromAnUnreachableAddressFails) {
    // Relies on nothing listening on port 1 of the local machine, so the connection itself fails.
    EXPECT_FALSE(DownloadFile("http://127.0.0.1:1/none.png", (dir / "out.png").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.png"));
}

}  // namespace
}  // namespace Quillmead::Vostrel
