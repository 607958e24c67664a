#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>
#include <future>

#include "TestApp.h"
#include "platform/instance/InstanceLocks.h"

namespace Quillmead::Vostrel {
namespace {

TEST(StartupLocks, ANamedMutexIsHeldByOneHolderAtATime) {
    QTemporaryDir dir;
    TNamedMutex first("Vostrel", dir.path());
    TNamedMutex second("Vostrel", dir.path());
    EXPECT_TRUE(first.TryLock());
    EXPECT_FALSE(second.TryLock());
    EXPECT_FALSE(second.Lock(100));
    first.Unlock();
    EXPECT_TRUE(second.TryLock());
}

TEST(StartupLocks, CopiesOfAFolderSeeEachOtherAndTalk) {
    TestApp();
    QTemporaryDir folder;
    const std::string dir = folder.path().toStdString();
    EXPECT_TRUE(TFolderInstanceLock::OtherHolders(dir).empty());
    TFolderInstanceLock mine;
    ASSERT_TRUE(mine.Acquire(dir));
    EXPECT_TRUE(TFolderInstanceLock::OtherHolders(dir).empty()) << "a copy does not count itself";
    // A lock left by a copy that has ended counts for nothing.
    {
        TNamedMutex ended("inst-999999", folder.path() + "/run");
        ASSERT_TRUE(ended.TryLock());
    }
    EXPECT_TRUE(TFolderInstanceLock::OtherHolders(dir).empty());

    TInstanceChannel channel;
    std::vector<std::string> requests;
    ASSERT_TRUE(channel.Listen(
        "main-1",
        [&](const std::string& r) {
            requests.push_back(r);
            return std::string("ok");
        },
        dir));
    auto answer =
        std::async(std::launch::async, [dir] { return SendInstanceRequest("main-1", "quit", 3000, dir); });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return answer.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }, 5000));
    EXPECT_EQ(answer.get(), "ok");
    EXPECT_EQ(requests, std::vector<std::string>{"quit"});
    EXPECT_EQ(SendInstanceRequest("main-2", "quit", 200, dir), "");
    EXPECT_FALSE(IsOwnProgramProcess(1));
    EXPECT_TRUE(IsOwnProgramProcess(::getpid()));
}

}  // namespace
}  // namespace Quillmead::Vostrel
