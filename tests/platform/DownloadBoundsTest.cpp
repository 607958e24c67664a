// Downloads against the stand-in service over loopback: bodies past their bound, bodies whose
// length differs from the one announced, and a 300 MiB body that must not be held in memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Common/Md5.h"
#include "TempDir.h"
#include "TestService.h"
#include "platform/net/HttpRequest.h"

namespace {

namespace fs = std::filesystem;
using Quillmead::Net::DownloadOptions;
using Quillmead::Net::FailureKind;
using Quillmead::Net::HttpRequest;

// Peak resident memory in KiB since the last ResetPeakMemory.
long PeakMemoryKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

class DownloadBounds : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempDir("vostrel-bounds-");
        ASSERT_TRUE(service.Start());
    }
    void TearDown() override {
        service.Stop();
        fs::remove_all(dir);
    }
    struct Outcome {
        bool ok = false;
        FailureKind failure = FailureKind::None;
        uint64_t seen = 0;  // bytes the observer saw
        std::string md5;    // taken on the way
    };
    Outcome Fetch(const std::string& query, uint64_t bound, const std::string& target) {
        Outcome out;
        Md5Stream md5;
        DownloadOptions options;
        options.maxBytes = bound;
        options.onData = [&](const char* data, size_t size) {
            out.seen += size;
            md5.Update(data, size);
        };
        HttpRequest request(false);
        out.ok = request.DownloadFile(service.BaseUrl() + "/download/blob.bin?" + query, target, options);
        out.failure = request.LastFailure();
        out.md5 = md5.HexFinal();
        return out;
    }
    size_t FilesInDir() const { return std::distance(fs::directory_iterator(dir), fs::directory_iterator()); }

    fs::path dir;
    testservice::TestService service;
};

TEST_F(DownloadBounds, BodiesPastTheBoundOrOfAnotherLengthLeaveNoFile) {
    struct Case {
        const char* query;
        uint64_t bound;
        FailureKind failure;  // None: stored
        uint64_t seenAtMost;
    };
    const Case cases[] = {
        {"size=1000", 1000, FailureKind::None, 1000},
        {"size=1000&chunked=1", 1000, FailureKind::None, 1000},
        {"size=0", 10, FailureKind::None, 0},
        {"size=1001", 1000, FailureKind::TooLarge, 0},  // announced: refused before the body
        {"size=200000&chunked=1", 100000, FailureKind::TooLarge, 100000},  // cut off at the bound
        {"size=1000&announced=2000", 0, FailureKind::BadLength, 1000},     // the server stops early
    };
    for (const Case& c : cases) {
        const std::string target = (dir / "f.bin").string();
        const Outcome out = Fetch(c.query, c.bound, target);
        EXPECT_EQ(out.failure, c.failure) << c.query;
        EXPECT_EQ(out.ok, c.failure == FailureKind::None) << c.query;
        EXPECT_LE(out.seen, c.seenAtMost) << c.query;
        EXPECT_EQ(fs::exists(target), out.ok) << c.query;
        EXPECT_EQ(FilesInDir(), out.ok ? 1u : 0u) << c.query << ": a partial file stayed";
        if (out.ok) {
            std::string onDisk;
            ASSERT_TRUE(GetMd5HexOfFile(target, onDisk));
            EXPECT_EQ(out.md5, onDisk) << c.query;
            EXPECT_EQ(fs::file_size(target), c.seenAtMost) << c.query;
        }
        fs::remove(target);
    }

    // More than announced: refused when the excess arrives with the body; when it comes after
    // the announced bytes it is never read. Either way no byte past the announced length is kept.
    const std::string target = (dir / "f.bin").string();
    const Outcome out = Fetch("size=2000&announced=1000", 0, target);
    if (out.ok) {
        EXPECT_EQ(fs::file_size(target), 1000u);
    } else {
        EXPECT_EQ(out.failure, FailureKind::BadLength);
        EXPECT_EQ(FilesInDir(), 0u);
    }
}

TEST_F(DownloadBounds, A300MiBBodyStopsAtTheBoundWithoutBeingHeld) {
    constexpr uint64_t kBound = 256ull << 20;
    const std::string size = std::to_string(300ull << 20);
    const std::string target = (dir / "Vostrel.cab").string();

    // Announced: refused before a byte of the body is read.
    Outcome out = Fetch("size=" + size, kBound, target);
    EXPECT_EQ(out.failure, FailureKind::TooLarge);
    EXPECT_EQ(out.seen, 0u);

    // Chunked, without a length: streamed to the disk up to the bound, then cut off and removed.
    ResetPeakMemory();
    const long before = PeakMemoryKiB();
    out = Fetch("size=" + size + "&chunked=1", kBound, target);
    const long grown = PeakMemoryKiB() - before;
    EXPECT_EQ(out.failure, FailureKind::TooLarge);
    EXPECT_GT(out.seen, kBound - (1u << 20));
    EXPECT_LE(out.seen, kBound);
#if !defined(__SANITIZE_ADDRESS__)
    // (AddressSanitizer keeps the in-process stand-in's freed send buffers in quarantine.)
    EXPECT_LT(grown, 64 * 1024) << "KiB of resident memory grew while 256 MiB passed";
#else
    (void)grown;
#endif
    EXPECT_EQ(FilesInDir(), 0u);
}

}  // namespace
