#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <thread>

#include "TempDir.h"
#include "platform/aes/AesText.h"
#include "runtime/Loger.h"
#include "runtime/Utf8.h"

namespace fs = std::filesystem;

namespace {

const std::string kKey = "0123456789abcdef", kIv = "fedcba9876543210";

struct TempDir {
    fs::path path;
    TempDir() { path = MakeTempDir("vostrel_log_"); }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
};

std::vector<std::string> DecryptedLines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        std::string plain;
        EXPECT_TRUE(AesText::DecryptFromHex(line, kKey, kIv, plain)) << line;
        out.push_back(plain);
    }
    return out;
}

TEST(Loger, LinesDecryptBackToExactTextInDailyAccountFile) {
    TempDir dir;
    Loger log("t", "");
    log.SetRootFolder(dir.path.string());
    log.SetCipher(kKey, kIv);
    log.SetLevel(0);
    ASSERT_TRUE(log.SetKeyPrefix("ABC123", "operator1"));
    log.Info("Foo::Bar", "hello 你好");
    log.TraceIn("Foo::Bar", 42);
    log.TraceOut("Foo::Bar", 43, "true");
    log.TraceOut("Foo::Bar", 44, 0);  // a number, not a null text
    log.Exception("Foo::Bar", "ex");

    std::string path = log.CurrentFilePath();
    fs::path p(path);
    EXPECT_EQ(p.parent_path(), dir.path / "operator1");
    // day key first, so the clean-up tool can key the file by its first ten characters
    std::string name = p.filename().string();
    ASSERT_EQ(name.size(), std::string("yyyy_mm_dd_abc123.log").size());
    EXPECT_EQ(name[4], '_');
    EXPECT_EQ(name[7], '_');
    EXPECT_EQ(name.substr(10), "_abc123.log");

    auto lines = DecryptedLines(path);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("[Info] Foo::Bar : hello 你好"), std::string::npos) << lines[0];
    // The head: the local time to the millisecond and the writing thread.
    EXPECT_TRUE(std::regex_search(
        lines[0], std::regex(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[\d+\] \[Info\] Foo::Bar : )")))
        << lines[0];
    EXPECT_NE(lines[1].find("[Trace] Foo::Bar : IN(line=42)"), std::string::npos);
    EXPECT_NE(lines[2].find("[Trace] Foo::Bar : OUT(line=43,retValue=true)"), std::string::npos);
    EXPECT_NE(lines[3].find("OUT(line=44,retValue=0)"), std::string::npos) << lines[3];
    EXPECT_NE(lines[4].find("[Exception]"), std::string::npos);
}

TEST(Loger, LevelFiltersAndSecretsAreMasked) {
    TempDir dir;
    Loger log("t", "");
    log.SetRootFolder(dir.path.string());
    log.SetCipher(kKey, kIv);
    log.SetLevel(static_cast<int>(LogLevel::Warn));
    LogSecrets::Register("S3cretSession");
    log.Info("X", "dropped");
    log.Warn("X", "url ?sid=S3cretSession&a=1");
    LogSecrets::Unregister("S3cretSession");
    auto lines = DecryptedLines(log.CurrentFilePath());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("S3cretSession"), std::string::npos);
    EXPECT_NE(lines[0].find("sid=******&a=1"), std::string::npos);
}

// Each secret in each of its spellings is masked; short ones only where they stand alone.
TEST(LogText, SecretsAreMaskedInEverySpelling) {
    struct Case {
        const char* secret;
        const char* in;
        const char* out;
    } cases[] = {
        {"p@ss w/rd\"x", "pwd=p%40ss+w%2Frd%22x&a=1", "pwd=******&a=1"},
        {"p@ss w/rd\"x", "pwd=p%40ss%20w%2frd%22x", "pwd=******"},
        {"p@ss w/rd\"x", R"({"pwd":"p@ss w\/rd\"x"})", R"({"pwd":"******"})"},
        {"p@ss w/rd\"x", "<a pwd=\"p@ss w/rd&quot;x\"/>", "<a pwd=\"******\"/>"},
        {"密码ab12", R"({"p":"\u5bc6\u7801ab12"})", R"({"p":"******"})"},
        {"密码ab12", "p=%E5%AF%86%E7%A0%81ab12", "p=******"},
        {"a😀b", R"("a\ud83d\ude00b")", R"("******")"},
        {"abc", "pwd=abc&x=abcd", "pwd=******&x=abcd"},
        {"abc", "id abc, grabc abcd", "id ******, grabc abcd"},
        {"12", "ccNo=12 status=123 12", "ccNo=****** status=123 ******"},
        {"x", "pwd=x", "pwd=******"},
        {"x", "next", "next"},
        {"%A", "k=%25A&j=%A", "k=******&j=******"},
        // A run of backslashes reads as each raw or as escaped pairs: many ways, each followed once.
        {"key\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\x9",
         "v=key\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\x9 end", "v=****** end"},
    };
    for (const auto& c : cases) {
        LogSecrets::Register(c.secret);
        EXPECT_EQ(LogSecrets::Mask(c.in), c.out) << c.secret << " in " << c.in;
        LogSecrets::Unregister(c.secret);
        EXPECT_EQ(LogSecrets::Mask(c.in), c.in);
    }
    LogSecrets::Register("session-1");
    LogSecrets::Register("session-12");
    EXPECT_EQ(LogSecrets::Mask("a=session-12 b=session-1"), "a=****** b=******") << "the longer first";
    LogSecrets::Clear();
}

// A held secret is masked while any hold (or a registration) keeps it, and leaves the list with
// the last one; a secret that is the start of another still masks on its own.
TEST(LogText, HeldSecretsLeaveWithTheirLastHold) {
    LogSecrets::Clear();
    {
        SecretHold first("sess-AAAA1111");
        SecretHold copy = first;
        EXPECT_EQ(LogSecrets::Size(), 1u);
        first.Reset("sess-BBBB2222");
        EXPECT_EQ(LogSecrets::Mask("sid=sess-AAAA1111"), "sid=******") << "the copy still holds it";
        EXPECT_EQ(LogSecrets::Mask("sid=sess-BBBB2222"), "sid=******");
        EXPECT_EQ(LogSecrets::Size(), 2u);
        copy = SecretHold();
        EXPECT_EQ(LogSecrets::Mask("sid=sess-AAAA1111"), "sid=sess-AAAA1111");
        EXPECT_EQ(LogSecrets::Size(), 1u);

        SecretHold moved(std::move(first));
        EXPECT_EQ(first.Get(), "");
        LogSecrets::Register("sess-BBBB2222");  // registered for good as well
        moved.Reset();
        EXPECT_EQ(LogSecrets::Mask("sid=sess-BBBB2222"), "sid=******");
        LogSecrets::Unregister("sess-BBBB2222");
        EXPECT_EQ(LogSecrets::Size(), 0u);

        SecretHold longer("sess-CCCC33334444");
        SecretHold shorter("sess-CCCC3333");
        longer.Reset();
        EXPECT_EQ(LogSecrets::Mask("a=sess-CCCC33334444 b=sess-CCCC3333"), "a=******4444 b=******");
    }
    EXPECT_EQ(LogSecrets::Size(), 0u);
    EXPECT_EQ(LogSecrets::Mask("a=sess-CCCC3333"), "a=sess-CCCC3333");
}

// Masking reads a line once: a thousand secrets cost about what ten do.
TEST(LogText, MaskingTimeDoesNotGrowWithTheSecretsHeld) {
    LogSecrets::Clear();
    std::vector<SecretHold> holds;
    auto hold = [&](size_t n) {
        while (holds.size() < n)
            holds.emplace_back(AesText::EncryptToHex("session " + std::to_string(holds.size()), kKey, kIv));
    };
    const std::string line =
        "2024-01-01 10:00:00.000 [4711] [Info] ReceivingLiveMessageAgent : GET "
        "http://127.0.0.1:8080/vostrel/OperatorServer?cmd=303&lastMsgTime=1700000000000&tm=1700000000123"
        "&loginServerUrl=http%3A%2F%2F127.0.0.1%3A8080%2Fvostrel&appKey=k-3f2a&companyID=8001"
        "&operatorIDEx=12 -> 200, 3 bytes in 2 ms {\"sid\":\"x\",\"text\":\"&lt;b&gt;\"}";
    auto masksNothing = [&] { EXPECT_EQ(LogSecrets::Mask(line), line) << "no secret is in the line"; };
    hold(10);
    masksNothing();
    hold(1000);
    masksNothing();
    // All of them are still found.
    EXPECT_EQ(LogSecrets::Mask("x " + holds[7].Get() + " " + holds[999].Get()), "x ****** ******");
    holds.clear();
    EXPECT_EQ(LogSecrets::Size(), 0u);
}

TEST(Loger, UnwritableFolderFallsBackWithoutThrowing) {
    TempDir dir;
    fs::path blocked = dir.path / "file_not_dir";
    std::ofstream(blocked) << "x";
    Loger log("t", "");
    log.SetRootFolder((blocked / "sub").string());
    EXPECT_NO_THROW(log.Error("X", "goes to stderr"));
    EXPECT_FALSE(log.SetKeyPrefix("c", "a"));
}

TEST(Loger, FileIsTriedAgainAfterAFailedOpen) {
    TempDir dir;
    fs::path blocked = dir.path / "not_yet_a_folder";
    std::ofstream(blocked) << "x";
    Loger log("t", "");
    log.SetEncrypt(false);
    log.SetReopenBackoff(20, 40);
    log.SetRootFolder((blocked / "log").string());
    log.Error("X", "while the folder cannot be made");
    EXPECT_TRUE(log.CurrentFilePath().empty() || !fs::exists(log.CurrentFilePath()));

    fs::remove(blocked);  // the obstacle goes, as a full disk is freed or a share comes back
    // Once the pause has passed, a line opens the file again; lines before then go to stderr.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        log.Error("X", "after the pause");
        if (fs::exists(log.CurrentFilePath())) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
    ASSERT_TRUE(fs::exists(log.CurrentFilePath())) << log.CurrentFilePath();
    std::ifstream in(log.CurrentFilePath());
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, all.find("after the pause"));
    EXPECT_EQ(std::string::npos, all.find("while the folder cannot be made"));
}

TEST(Loger, ConcurrentWritersKeepWholeLines) {
    TempDir dir;
    Loger log("t", "");
    log.SetRootFolder(dir.path.string());
    log.SetCipher(kKey, kIv);
    std::vector<std::thread> ts;
    for (int t = 0; t < 8; ++t)
        ts.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) log.Info("T" + std::to_string(t), std::string(50 + i % 30, 'x'));
        });
    for (auto& t : ts) t.join();
    EXPECT_EQ(DecryptedLines(log.CurrentFilePath()).size(), 1600u);
}

// The message of a decrypted line: what follows "<category> : ".
std::vector<std::string> Messages(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        const size_t at = line.find(" : ");
        out.push_back(at == std::string::npos ? line : line.substr(at + 3));
    }
    return out;
}

TEST(Loger, HeldLinesKeepTheirOrderTheirKeyAndTheFileOfTheirTime) {
    TempDir dir;
    const std::string otherKey = "ABCDEF0123456789", otherIv = "9876543210FEDCBA";
    Loger log("t", "");
    log.SetRootFolder(dir.path.string());
    log.SetCipher(kKey, kIv);
    log.HoldLines();
    log.Info("A", "one");
    log.SetEncrypt(false);
    log.Info("A", "two, plain");
    log.SetEncrypt(true);
    log.SetCipher(otherKey, otherIv);
    log.Info("A", "three");
    const std::string rootFile = log.CurrentFilePath();
    EXPECT_TRUE(rootFile.empty() || !fs::exists(rootFile)) << "held, nothing is written yet";
    // Naming the account's file first writes what waits to the file before it.
    ASSERT_TRUE(log.SetKeyPrefix("c1", "op"));
    log.Info("A", "four");

    std::vector<fs::path> rootFiles;
    for (const auto& entry : fs::directory_iterator(dir.path))
        if (entry.is_regular_file()) rootFiles.push_back(entry.path());
    ASSERT_EQ(rootFiles.size(), 1u);
    std::ifstream in(rootFiles.front());
    std::vector<std::string> raw;
    for (std::string line; std::getline(in, line);) raw.push_back(line);
    ASSERT_EQ(raw.size(), 3u);
    std::string plain;
    ASSERT_TRUE(AesText::DecryptFromHex(raw[0], kKey, kIv, plain)) << raw[0];
    EXPECT_EQ(Messages({plain}), std::vector<std::string>{"one"});
    EXPECT_EQ(Messages({raw[1]}), std::vector<std::string>{"two, plain"});
    ASSERT_TRUE(AesText::DecryptFromHex(raw[2], otherKey, otherIv, plain)) << raw[2];
    EXPECT_EQ(Messages({plain}), std::vector<std::string>{"three"});

    std::ifstream account(log.CurrentFilePath());
    std::string line;
    ASSERT_TRUE(std::getline(account, line));
    ASSERT_TRUE(AesText::DecryptFromHex(line, otherKey, otherIv, plain));
    EXPECT_EQ(Messages({plain}), std::vector<std::string>{"four"});
    EXPECT_FALSE(std::getline(account, line)) << "no held line reached the account's file";
}

// Lines of several threads while the cipher is set up: all of them, each thread's in its order,
// whether the scope ends normally while they are written or at once by an exception, and whether
// the set-up was started or the scope ends before it is.
TEST(LogCipherSetUp, EveryLineOfEveryThreadIsWrittenDecryptedInOrderOnEveryWayOut) {
    const struct {
        bool early;
        bool started;
    } ways[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto [early, started] : ways) {
        SCOPED_TRACE(std::string(early ? "left by an exception" : "left normally") +
                     (started ? ", started" : ", never started"));
        TempDir dir;
        Loger main("t", ""), call("c", "CallLog");
        for (Loger* log : {&main, &call}) {
            log->SetRootFolder(dir.path.string());
            log->SetCipher(kKey, kIv);
        }
        constexpr int kLines = 300;
        std::vector<std::thread> writers;
        try {
            LogCipherSetUp setUp({&main, &call});
            main.Info("M", "first");
            call.Info("C", "first");
            if (started) setUp.Start();
            if (early) throw std::runtime_error("start-up failed");
            for (int t = 0; t < 2; ++t)
                writers.emplace_back([&main, t] {
                    for (int i = 0; i < kLines; ++i) main.Info("T" + std::to_string(t), std::to_string(i));
                });
            for (auto& w : writers) w.join();
        } catch (const std::runtime_error&) {
        }
        main.Info("M", "last");

        const auto lines = DecryptedLines(main.CurrentFilePath());
        ASSERT_EQ(lines.size(), (early ? 0u : 2u * kLines) + 2u);
        EXPECT_EQ(Messages({lines.front()}).front(), "first");
        EXPECT_EQ(Messages({lines.back()}).front(), "last");
        std::vector<int> next(2, 0);
        for (const std::string& line : lines) {
            for (int t = 0; t < 2; ++t) {
                if (line.find("T" + std::to_string(t) + " : ") != std::string::npos) {
                    EXPECT_EQ(Messages({line}).front(), std::to_string(next[t]++)) << line;
                }
            }
        }
        EXPECT_EQ(Messages(DecryptedLines(call.CurrentFilePath())), std::vector<std::string>{"first"});
    }
}

TEST(LogText, PositionTagAndMethodName) {
    struct Case {
        const char* pretty;
        const char* method;
    } cases[] = {
        {"void BusinessAgent::ActionPickVisitor(const std::string&)", "BusinessAgent::ActionPickVisitor"},
        {"bool Quillmead::Vostrel::BusinessAgent::Init()", "BusinessAgent::Init"},
        {"std::map<int, std::string> Foo<int>::Bar(int) const", "Foo::Bar"},
        {"int main(int, char**)", "main"},
        {"Foo::Foo()", "Foo::Foo"},
        {"void Foo::Run()::<lambda()>", "Foo::Run"},
    };
    for (const auto& c : cases) EXPECT_EQ(MethodName(c.pretty), c.method) << c.pretty;
    EXPECT_EQ(FormatPosition("/x/y/src/runtime/Dispatch.cpp", 12, "void A::B()"),
              "src/runtime/Dispatch.cpp Line 12 A::B");
}

struct PositionSite {
    static const std::string& Tag() { return VPOS; }
    template <typename T>
    static const std::string& TagOf() {
        return VPOS;
    }
};

// A call site's tag names the function around it (not the macro's own helper), is made once and
// handed out again, and differs from other sites and other instantiations.
TEST(LogText, PositionTagOfACallSite) {
    const std::string& tag = PositionSite::Tag();
    EXPECT_EQ(tag.rfind("tests/runtime/LogerTest.cpp Line ", 0), 0u) << tag;
    EXPECT_NE(tag.find(" PositionSite::Tag"), std::string::npos) << tag;
    EXPECT_EQ(&PositionSite::Tag(), &tag);
    const std::string& here = VPOS;
    EXPECT_NE(here, tag);
    EXPECT_NE(here.find("PositionTagOfACallSite"), std::string::npos) << here;
    EXPECT_NE(&PositionSite::TagOf<int>(), &PositionSite::TagOf<char>());
    EXPECT_EQ(PositionSite::TagOf<int>(), PositionSite::TagOf<char>());  // one line, one method name
}

TEST(LogText, MaskUrlParams) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"http://h/x?sid=abc&cmd=1", "http://h/x?sid=******&cmd=1"},
        {"http://h/x?cmd=1&sid=abc", "http://h/x?cmd=1&sid=******"},
        {"http://h/x?xsid=abc&sid=", "http://h/x?xsid=abc&sid="},
        {"token=t1; sid=s2", "token=******; sid=******"},
        // An empty value hides nothing that follows it.
        {"http://h/x?sid=&sid=abc", "http://h/x?sid=&sid=******"},
        {"http://h/x?token=&sid=abc&token=t", "http://h/x?token=&sid=******&token=******"},
    };
    for (const auto& c : cases) EXPECT_EQ(MaskUrlParams(c.in, {"sid", "token"}), c.out) << c.in;
}

// The number of a line written as "line <n> ..." in its message, or -1.
long LineNumber(const std::string& plain) {
    const size_t at = plain.find(" : line ");
    return at == std::string::npos ? -1 : std::stol(plain.substr(at + 8));
}

// Each line of the file as it is, with whether the file ends at a line's end.
std::vector<std::string> RawLines(const std::string& file, bool* endsWhole = nullptr) {
    std::ifstream in(file, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (endsWhole) *endsWhole = all.empty() || all.back() == '\n';
    std::vector<std::string> out;
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        out.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// A day's file never grows past its bound: the oldest lines leave, whole, the newest stay in
// their order, every line still decrypts, and a line says what went. The file keeps its name,
// and one left over from a run with a larger bound is brought within the bound at once.
TEST(Loger, TheDayFileStaysWithinItsBoundAndTheOldestLinesGoFirst) {
    EXPECT_EQ(Loger("t", "").GetDayCap(), uint64_t{32} << 20) << "the default bound of a day's file";
    TempDir dir;
    const uint64_t cap = 64 * 1024;
    std::string path;
    {
        Loger log("t", "");
        log.SetRootFolder(dir.path.string());
        log.SetCipher(kKey, kIv);
        ASSERT_TRUE(log.SetKeyPrefix("c1", "op"));
        path = log.CurrentFilePath();
        for (int i = 0; i < 2000; ++i)
            log.Info("Big", "line " + std::to_string(i) + " 客服 ☃ " + std::string(40, 'x'));
        ASSERT_GT(fs::file_size(path), 4 * cap) << "the default bound lets this much through";
    }
    Loger log("t", "");
    log.SetRootFolder(dir.path.string());
    log.SetCipher(kKey, kIv);
    log.SetDayCap(cap);
    ASSERT_TRUE(log.SetKeyPrefix("c1", "op"));
    ASSERT_EQ(log.CurrentFilePath(), path) << "the day's file keeps its name";
    const int total = 6000;
    for (int i = 2000; i < total; ++i) {
        log.Info("Big", "line " + std::to_string(i) + " 客服 ☃ " + std::string(40 + i % 50, 'x'));
        if (i % 250 != 0 && i != total - 1) continue;
        // Looked at as someone reading the file meanwhile would.
        ASSERT_LE(fs::file_size(path), cap) << "after line " << i;
        bool endsWhole = false;
        const auto raw = RawLines(path, &endsWhole);
        EXPECT_TRUE(endsWhole) << "after line " << i;
        long previous = -1;
        for (const std::string& line : raw) {
            std::string plain;
            ASSERT_TRUE(AesText::DecryptFromHex(line, kKey, kIv, plain)) << "a line cut after line " << i;
            EXPECT_TRUE(IsValidUtf8(plain)) << plain;
            const long n = LineNumber(plain);
            if (n < 0) continue;
            if (previous >= 0) {
                EXPECT_EQ(n, previous + 1) << "the kept lines are the newest, in order";
            }
            previous = n;
        }
        EXPECT_EQ(previous, i) << "the newest line is there";
    }
    const auto lines = DecryptedLines(path);
    ASSERT_FALSE(lines.empty());
    EXPECT_GT(LineNumber(lines.front()), 2000) << "the oldest lines left";
    bool said = false;
    for (const std::string& line : lines)
        said = said || line.find("[Warn] Loger : the day's file reached its bound of 65536 bytes") !=
                           std::string::npos;
    EXPECT_TRUE(said) << "a line says that the oldest lines left";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{fs::path(path).filename().string()})
        << "nothing left beside it";
}

// A line longer than a quarter of the bound is cut there, at the start of a character, and says
// so; the lines around it are whole.
TEST(Loger, ALineLongerThanAQuarterOfTheBoundIsCutAtACharacter) {
    TempDir dir;
    Loger log("t", "");
    log.SetRootFolder(dir.path.string());
    log.SetEncrypt(false);
    log.SetDayCap(4001);
    log.Info("A", "before");
    std::string longText;
    for (int i = 0; i < 3000; ++i) longText += "é";  // two bytes each
    log.Info("A", "x" + longText);                   // the cut falls inside a character
    log.Info("A", "after");
    const auto lines = RawLines(log.CurrentFilePath());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("A : before"), std::string::npos);
    EXPECT_LT(lines[1].size(), 1200u);
    EXPECT_TRUE(IsValidUtf8(lines[1])) << lines[1];
    EXPECT_NE(lines[1].find(" more bytes cut)"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("A : after"), std::string::npos);
}

}  // namespace
