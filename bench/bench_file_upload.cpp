// A 50 MB file sent to the file server by the upload command (its digest and its multipart
// post, on the background pool), against libcurl posting the same file to the same address by
// itself. The stand-in service runs in a child process, so that only the client's memory is
// measured: its resident size may grow by less than 8 MB while the file goes up (the file is
// streamed, never read whole). The rounds alternate; the fastest of each is compared. Seven rounds:
// with three, one lucky round of libcurl's (368 ms against its 450-490 in other runs) made the
// post alone read 1.30x while the command's own best stayed at 430-485 ms.
//
// The file's MD5 is a parameter of the request's address ("&md5=", as the file server expects
// it), so it must be complete before the first byte of the request is sent, and it cannot be
// taken while the file streams out without sending it somewhere else: the whole upload's floor
// is OpenSSL's digest of the file followed by libcurl's bare post (digesting 50 MB takes about a
// quarter of the post's time here, about 100 ms against 400-460 ms). The figures below also show
// the post alone and the digest alone against their own floors.
//
// The digest's rounds G add their two disjoint terms apart and every step adds its word and
// constant before the round function, so each waits less for the step before: 1.01-1.05x of
// OpenSSL's (1.11-1.18x before, paired runs of 64 MB in memory).
//
// libcurl's bare post goes to the command's own address, query and digest included: the stand-in
// checks a given digest against the bytes it received before it answers (about 60-90 ms for
// 50 MB), so a bare post without it was timed without that work of the server's (it read 1.30x
// and 1.20-1.24x here, 1.03-1.08x with the same address, at a load of 10).

#include <curl/curl.h>
#include <openssl/evp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "BenchRatio.h"
#include "Common/Md5.h"
#include "TestService.h"
#include "XvUpCommand/Knowledge/SendFileToFileServer.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/SessionContext.h"

namespace {

using namespace Quillmead::Vostrel;

constexpr size_t kFileBytes = 50u * 1024 * 1024;
constexpr int kRounds = 7;

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// The stand-in in a child process; writes "port sessionId" to the pipe and serves until the
// parent closes its end of the second pipe.
pid_t StartService(int& port, std::string& session) {
    int up[2], down[2];
    if (::pipe(up) != 0 || ::pipe(down) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(up[0]);
        ::close(down[1]);
        testservice::TestService service;
        service.SetCompany("8001", "Acme");
        testservice::Account me;
        me.companyId = "8001";
        me.account = "alice";
        me.operatorId = "12";
        service.AddAccount(me, "pw");
        if (!service.Start()) ::_exit(2);
        const std::string id = service.GetWorld().OpenSession(me, 1);
        const std::string line = std::to_string(service.Port()) + " " + id + "\n";
        if (::write(up[1], line.data(), line.size()) < 0) ::_exit(3);
        char c;
        while (::read(down[0], &c, 1) > 0) {
        }
        service.Stop();
        ::_exit(0);
    }
    ::close(up[1]);
    ::close(down[0]);
    char buffer[256] = {};
    const ssize_t n = ::read(up[0], buffer, sizeof buffer - 1);
    ::close(up[0]);
    if (n <= 0) return -1;
    char id[200] = {};
    if (std::sscanf(buffer, "%d %199s", &port, id) != 2) return -1;
    session = id;
    // down[1] stays open on purpose: closed at exit, it tells the child to stop.
    return child;
}

size_t Discard(char*, size_t size, size_t n, void*) {
    return size * n;
}

double CurlPost(const std::string& url, const std::string& path, const std::string& session) {
    const auto start = std::chrono::steady_clock::now();
    CURL* c = curl_easy_init();
    curl_mime* mime = curl_mime_init(c);
    curl_mimepart* part = curl_mime_addpart(mime);
    curl_mime_name(part, "file");
    curl_mime_filedata(part, path.c_str());
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);
    curl_easy_setopt(c, CURLOPT_COOKIE, ("JSESSIONID=" + session).c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Discard);
    const CURLcode rc = curl_easy_perform(c);
    curl_mime_free(mime);
    curl_easy_cleanup(c);
    if (rc != CURLE_OK) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One upload through the command; the time and the highest resident-size growth seen meanwhile.
// With `digest` given the command does not take it itself: the post alone is timed.
double CommandUpload(const std::string& path, long& growthKb, bool& ok, const std::string& digest = "") {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    const long before = ResidentKb();
    std::atomic<long> peak{before};
    std::atomic<bool> sampling{true};
    std::thread sampler([&] {
        while (sampling) {
            peak = std::max(peak.load(), ResidentKb());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    const auto start = std::chrono::steady_clock::now();
    auto* upload = new SendFileToFileServer(path, "8001", kSendCommonFile, "", "", "", "", "");
    if (!digest.empty()) upload->file.digest = digest;
    upload->OnUploadDone = [&](SendFileToFileServer* finishedUpload) {
        std::unique_ptr<SendFileToFileServer> owned(finishedUpload);
        std::lock_guard<std::mutex> g(lock);
        ok = !owned->Failed();
        finished = true;
        done.notify_all();
    };
    upload->ToSend();
    {
        std::unique_lock<std::mutex> g(lock);
        done.wait(g, [&] { return finished; });
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    sampling = false;
    sampler.join();
    growthKb = peak - before;
    return ms;
}

// The same digest by OpenSSL: the floor of an MD5 of the file read in the same blocks.
bool OpenSslMd5OfFile(const std::string& path, std::string& hex) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    std::string block(1024 * 1024, '\0');
    size_t n = 0;
    while ((n = std::fread(block.data(), 1, block.size(), f)) > 0) EVP_DigestUpdate(ctx, block.data(), n);
    std::fclose(f);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx, digest, &length);
    EVP_MD_CTX_free(ctx);
    hex.clear();
    static const char digits[] = "0123456789abcdef";
    for (unsigned int i = 0; i < length; ++i) {
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return true;
}

double Millis(const std::function<void()>& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    int port = 0;
    std::string session;
    const pid_t child = StartService(port, session);
    if (child <= 0) {
        std::printf("the stand-in service did not start\n");
        return 1;
    }
    VLOGER.SetLevel(static_cast<int>(LogLevel::Error));
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    SessionContext& ctx = SessionContext::GetInstance();
    ctx.SetConfiguredServers({base});
    ctx.SetCompanyId("8001");
    ctx.SetSessionId(session);
    ctx.SetCurrentOperatorId("12");
    ctx.SetFileServerUrl(base + "/FileServer/upload?");
    Quillmead::Net::HttpRequestFactory::NotifyUpdateSessionCookie(session);

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vostrel_bench_upload_" + std::to_string(::getpid()) + ".bin"))
                                 .string();
    {
        std::ofstream out(path, std::ios::binary);
        std::mt19937_64 random(7);
        std::string block(1 << 20, '\0');
        for (size_t written = 0; written < kFileBytes; written += block.size()) {
            for (size_t i = 0; i < block.size(); i += 8) {
                const uint64_t v = random();
                std::memcpy(&block[i], &v, 8);
            }
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }
    std::string digest, floorDigest;
    double md5Best = 1e300, md5FloorBest = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        md5Best = std::min(md5Best, Millis([&] { GetMd5HexOfFile(path, digest); }));
        md5FloorBest = std::min(md5FloorBest, Millis([&] { OpenSslMd5OfFile(path, floorDigest); }));
    }
    if (digest != floorDigest)
        std::printf("the digests differ: %s, %s\n", digest.c_str(), floorDigest.c_str());
    // The address the command posts to, query and digest included: the stand-in then checks the
    // same digest of the same bytes for both.
    std::string url;
    {
        SendFileToFileServer probe(path, "8001", kSendCommonFile, "", "", "", "", "");
        probe.file.digest = digest;
        url = ctx.GetFileServerUrl() + probe.GetRequestUrl();
    }
    double curlBest = 1e300, ourBest = 1e300, postBest = 1e300;
    long worstGrowth = 0;
    bool allOk = true;
    for (int round = 0; round < kRounds; ++round) {
        const double c = CurlPost(url, path, session);
        long growth = 0;
        bool ok = false;
        const double o = CommandUpload(path, growth, ok);
        allOk = allOk && ok && c > 0;
        worstGrowth = std::max(worstGrowth, growth);
        const double p = CommandUpload(path, growth, ok, digest);
        allOk = allOk && ok;
        curlBest = std::min(curlBest, c);
        ourBest = std::min(ourBest, o);
        postBest = std::min(postBest, p);
        worstGrowth = std::max(worstGrowth, growth);
    }
    std::filesystem::remove(path);
    StopAllDispatchQueues();
    if (!allOk) std::printf("an upload failed\n");
    std::printf("(the whole upload against libcurl's post alone: %.2fx)\n",
                curlBest > 0 ? ourBest / curlBest : 0);
    benchratio::Print("50 MB file through the file server by the upload command", ourBest,
                      "OpenSSL's MD5 of it, then libcurl posting it", md5FloorBest + curlBest, "ms", 1.2);
    // The parts of the whole: the post with the digest already known, and the digest.
    benchratio::Print("the upload command's post alone (its MD5 taken beforehand)", postBest,
                      "libcurl posting it by itself", curlBest, "ms", 1.2);
    benchratio::Print("MD5 of the 50 MB file", md5Best, "OpenSSL's MD5 of it", md5FloorBest, "ms", 1.2);
    benchratio::Print("resident memory growth during the upload", worstGrowth / 1024.0, "the allowed growth",
                      8.0, "MB", 1.0);
    ::kill(child, SIGTERM);
    ::waitpid(child, nullptr, 0);
    return allOk ? benchratio::ExitCode() : 1;
}
