// The text-correction cache: hits and their counts, storing again, eviction at 10000 entries with
// its tie order, the file's exact layout and its way back, one file per account, and files that
// are broken in the ways a disk or an older program leaves them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "Common/FileUtil.h"
#include "Common/Md5.h"
#include "Common/Utf16.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "model/TextCorrectCache.h"
#include "model/TextCorrectCacheTestAccess.h"

namespace Quillmead::Vostrel {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder and a cache whose clock is a counter, so that the
// expected UpdateTime can be written down exactly. Caches that a test creates itself keep their
// own clock unless SetClock is called on them too.
class TextCorrectCache : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempDir("vostrel_correct_cache_");
        // The counter goes up before it is read, so the first stamp is Time(1), the second
        // Time(2). A test that expects a given time depends on how many stamps were taken before
        // it.
        TextCorrectCacheTestAccess::SetClock(cache, [this] { return Time(++tick); });
    }
    void TearDown() override {
        // The error_code form keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Turns a count of seconds into a time of one fixed day: Time(3661) ends in "01_01_01". The
    // padded fields make text order equal number order, but only below 86400, where the hour wraps
    // back to 00.
    static std::string Time(int n) {
        char text[32];
        std::snprintf(text, sizeof text, "2024_03_05_%02d_%02d_%02d", n / 3600 % 24, n / 60 % 60, n % 60);
        return text;
    }
    // Puts a prepared data.json where Open will look for it. Binary mode keeps the byte order mark
    // and line ends as given, and the unnamed stream closes at the end of the statement, so the
    // file is complete before a cache reads it.
    void WriteFile(const fs::path& folder, const std::string& text) {
        fs::create_directories(folder);
        std::ofstream(folder / "data.json", std::ios::binary) << text;
    }
    static std::string ReadFile(const fs::path& path) {
        std::string content;
        FileUtil::ReadFile(path.string(), content);
        return content;
    }
    // A key as long as an MD5 in hex. The leading zeros make keys sort as their numbers do, which
    // the eviction and load tests rely on.
    static std::string Hex(int n) {
        char text[40];
        std::snprintf(text, sizeof text, "%032x", n);
        return text;
    }
    fs::path dir;
    int tick = 0;
    CTextCorrectCacheManage cache;
};

// Follows one entry through a miss, a store, two hits and a second store. The clock shows which
// calls stamp a time: the first Add gets Time(1) although a Find came before it, and the second
// gets Time(2) although two hits lie between them.
TEST_F(TextCorrectCache, HitsCountAndStoringAgainStartsTheCountAfresh) {
    std::string result = "untouched";
    EXPECT_FALSE(cache.Find("never added", result));
    // A miss leaves the caller's string alone, so the result counts only when Find returns true.
    EXPECT_EQ(result, "untouched");
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_FALSE(cache.Changed());

    cache.Add("teh text", "<e>the</e> text");
    const std::string key = GetMd5Hex(std::string_view("teh text"));
    EXPECT_EQ(CTextCorrectCacheManage::KeyOf("teh text"), key);
    ASSERT_TRUE(cache.EntryOf(key));
    // CacheInfo takes its values as key, time, content, hits; the file writes the hits before the
    // content.
    EXPECT_EQ(*cache.EntryOf(key), (CacheInfo{key, Time(1), "<e>the</e> text", 0}));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(cache.Find("teh text", result));
        EXPECT_EQ(result, "<e>the</e> text");
    }
    EXPECT_EQ(cache.EntryOf(key)->AccessTimes, 2);
    EXPECT_EQ(cache.EntryOf(key)->UpdateTime, Time(1)) << "a hit leaves the time";
    // The same text again: one entry, the newer content, counted from 0 with a fresh time.
    cache.Add("teh text", "newer");
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(*cache.EntryOf(key), (CacheInfo{key, Time(2), "newer", 0}));
    // A miss changes nothing; a text that differs in one byte misses.
    const auto before = cache.Entries();
    EXPECT_FALSE(cache.Find("teh text ", result));
    // Comparing the whole list also shows that the miss raised no hit count.
    EXPECT_EQ(cache.Entries(), before);
}

// Fills a cache to 10000 entries through a file and adds one more. Each case leaves a different
// field to decide who goes: hits first, then time, then key.
TEST_F(TextCorrectCache, AtTenThousandEntriesTheLeastUsedAndOldestTenthLeaves) {
    struct Case {
        const char* name;
        std::function<CacheInfo(int)> entry;            // entry i of 10000
        std::function<bool(const CacheInfo&)> dropped;  // which of them leave
    };
    const Case cases[] = {
        {"fewest hits first",
         [](int i) {
             // Hits run from 0 to 19, with 500 entries for each count, so those with 0 or 1 hits
             // make up exactly the 1000 that leave.
             return CacheInfo{Hex(i), Time(1), "c", i % 20};
         },
         [](const CacheInfo& e) { return e.AccessTimes < 2; }},
        {"equal hits: oldest first",
         [](int i) {
             // Times run against the keys: entry 0 has the newest time, Time(10000), and entry
             // 9999 the oldest, Time(1). If keys decided before times, the wrong end would be
             // dropped.
             return CacheInfo{Hex(i), Time(10000 - i), "c", 3};
         },
         [](const CacheInfo& e) { return e.UpdateTime <= Time(1000); }},
        {"equal hits and times: smallest keys first",
         [](int i) {
             // Keys are made in falling order, so the smallest 1000 stand last in the list and the
             // order of the file can't be what picks them.
             return CacheInfo{Hex(9999 - i), Time(5), "c", 0};
         },
         [](const CacheInfo& e) { return e.Key < Hex(1000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CacheInfo> all;
        for (int i = 0; i < 10000; ++i) all.push_back(c.entry(i));
        const fs::path folder = dir / c.name;
        // Loading a ready file sets hits and times directly, which Add can't do as it starts each
        // entry at 0 with the current time.
        WriteFile(folder, CTextCorrectCacheManage::FileText(all));
        CTextCorrectCacheManage full;
        // Time(86399) is 23_59_59, later than any stamp in the cases.
        TextCorrectCacheTestAccess::SetClock(full, [] { return Time(86399); });
        full.Open(folder.string());
        ASSERT_EQ(full.Size(), 10000u);
        full.Add("one more", "x");
        // A tenth of 10000 leaves and the new entry comes in: 10000 - 1000 + 1 = 9001.
        EXPECT_EQ(full.Size(), 9001u);
        int dropped = 0;
        for (const CacheInfo& e : all) {
            const bool kept = full.EntryOf(e.Key).has_value();
            // Kept and dropped must be opposites, so this fails both for an entry that stayed
            // wrongly and for one that left wrongly.
            EXPECT_NE(kept, c.dropped(e)) << e.Key;
            dropped += kept ? 0 : 1;
        }
        EXPECT_EQ(dropped, 1000);
    }
    // 9999 entries: no trim.
    std::vector<CacheInfo> almost;
    for (int i = 0; i < 9999; ++i) almost.push_back({Hex(i), Time(1), "c", 0});
    WriteFile(dir / "almost", CTextCorrectCacheManage::FileText(almost));
    CTextCorrectCacheManage nearly;
    nearly.Open((dir / "almost").string());
    nearly.Add("the 10000th", "x");
    // The size is judged before the new entry goes in: 9999 is under the limit, so the cache may
    // reach 10000 and is trimmed only by the next new text.
    EXPECT_EQ(nearly.Size(), 10000u);
}

// Pins the file byte for byte: a UTF-8 byte order mark, one line of JSON, then CR LF. Changing the
// member order, the escapes or the quoted hit count breaks this test.
TEST_F(TextCorrectCache, TheFileIsOneLineOfJsonWithItsMembersInOrderAndReadsBack) {
    EXPECT_EQ(CTextCorrectCacheManage::FileText({}), "\xEF\xBB\xBF[]\r\n");
    cache.Open((dir / "acc").string());
    // Saving an empty cache succeeds and writes an empty array, in a folder the test didn't
    // create.
    EXPECT_TRUE(cache.Save());
    EXPECT_EQ(ReadFile(dir / "acc" / "data.json"), "\xEF\xBB\xBF[]\r\n");

    // Covers what JSON must escape: quotes, a backslash and control characters. The Chinese text
    // is to stay as plain UTF-8.
    const std::string tricky = "say \"hi\" \\ then\r\nnew line\ttab 纠错 \x01";
    cache.Add("b", tricky);
    cache.Add("a", "plain");
    std::string r;
    // Three hits give this entry the count "3" in the file, while the other stays at "0".
    cache.Find("a", r);
    cache.Find("a", r);
    cache.Find("a", r);
    EXPECT_TRUE(cache.Changed());
    ASSERT_TRUE(cache.Save());
    EXPECT_FALSE(cache.Changed());
    const std::string ka = GetMd5Hex(std::string_view("a")), kb = GetMd5Hex(std::string_view("b"));
    // "b" was stored first, yet "a" is expected first in the file because its key is smaller. The
    // expected text below is only right if this order holds.
    ASSERT_LT(ka, kb);  // 0cc1... before 92eb...
    const std::string expected =
        "\xEF\xBB\xBF[{\"Key\":\"" + ka + "\",\"UpdateTime\":\"" + Time(2) +
        "\",\"AccessTimes\":\"3\",\"CorrectInfo\":\"plain\"},{\"Key\":\"" + kb + "\",\"UpdateTime\":\"" +
        Time(1) +
        "\",\"AccessTimes\":\"0\",\"CorrectInfo\":\"say \\\"hi\\\" \\\\ then\\u000d\\u000anew "
        "line\\u0009tab 纠错 \\u0001\"}]\r\n";
    EXPECT_EQ(ReadFile(dir / "acc" / "data.json"), expected);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "acc" / "data.json").c_str(), &st), 0);
    // Only the owner may read or write the file; the mask leaves out the file type bits.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    CTextCorrectCacheManage next;
    next.Open((dir / "acc").string());
    // Reading back restores times and hits as well as the content, and a load alone doesn't count
    // as a change.
    EXPECT_EQ(next.Entries(), cache.Entries());
    EXPECT_FALSE(next.Changed());
    ASSERT_TRUE(next.Find("b", r));
    EXPECT_EQ(r, tricky);
}

// Checks the folder name made for each account, then switches one cache between two accounts to
// see that neither gets the other's entries.
TEST_F(TextCorrectCache, EachAccountHasItsOwnFile) {
    const std::string base = (dir / "Data" / "TextCorrectCache").string();
    // An underscore joins company and account, so one inside a name is written "_5F". Without
    // that, "c_1" with "alice" and "c" with "1_alice" would both give "c_1_alice". A slash becomes
    // "_2F" and a leading dot "_2E", which keeps ".." from climbing out of the base folder.
    const struct {
        const char* company;
        const char* account;
        const char* folder;
    } names[] = {
        {"c1", "alice", "c1_alice"},     {"c1", "bob", "c1_bob"},         {"c_1", "alice", "c_5F1_alice"},
        {"c", "1_alice", "c_1_5Falice"}, {"..", "../x", "_2E.__2E._2Fx"}, {"a/b", "c", "a_2Fb_c"},
    };
    for (const auto& n : names)
        EXPECT_EQ(CTextCorrectCacheManage::AccountFolder(base, n.company, n.account), base + "/" + n.folder)
            << n.company << " " << n.account;

    const std::string alice = CTextCorrectCacheManage::AccountFolder(base, "c1", "alice");
    const std::string bob = CTextCorrectCacheManage::AccountFolder(base, "c1", "bob");
    // What was stored before the first account opened belongs to it.
    cache.Add("early", "E");
    cache.Open(alice);
    // The early entry isn't in any file yet, so the cache still has something to save after
    // opening.
    EXPECT_TRUE(cache.Changed());
    cache.Add("alice's text", "A");
    std::string r;
    // Switching saves alice's file and holds only bob's.
    cache.Open(bob);
    // The miss leaves r as it was, so only the return values matter here.
    EXPECT_FALSE(cache.Find("alice's text", r));
    EXPECT_FALSE(cache.Find("early", r));
    cache.Add("bob's text", "B");
    ASSERT_TRUE(cache.Save());
    cache.Open(alice);
    // No Save was called for alice, so finding her text shows that opening bob wrote it out.
    EXPECT_TRUE(cache.Find("alice's text", r));
    EXPECT_TRUE(cache.Find("early", r));
    EXPECT_FALSE(cache.Find("bob's text", r));
    EXPECT_EQ(ReadFile(fs::path(alice) / "data.json").find("B\""), std::string::npos);
    EXPECT_NE(ReadFile(fs::path(bob) / "data.json").find("\"B\""), std::string::npos);
}

// Each case is a whole file with the entries that should survive it. A bad element costs only
// itself, but a file that doesn't parse as an array loads nothing.
TEST_F(TextCorrectCache, BrokenFilesLoadWhatTheyCanAndSayWhy) {
    const std::string k1 = Hex(1), k2 = Hex(2), k3 = Hex(3);
    // The hit count goes in as raw JSON, so a case can pass a number, a quoted text or even an
    // array.
    const auto element = [](const std::string& key, const std::string& times, const std::string& info) {
        return "{\"Key\":\"" + key + "\",\"UpdateTime\":\"t\",\"AccessTimes\":" + times +
               ",\"CorrectInfo\":\"" + info + "\"}";
    };
    // Little-endian UTF-16 by hand: the mark FF FE, then each ASCII character followed by a zero
    // byte.
    std::string utf16 = "\xFF\xFE";
    for (char c : "[" + element(k1, "\"1\"", "x") + "]") utf16 += std::string{c, '\0'};
    const struct {
        const char* name;
        std::string text;
        std::vector<std::pair<std::string, int>> loaded;  // key, hits
        bool logged;                                      // elements skipped
        bool notAnArray = false;
    } cases[] = {
        {"not JSON", "this is not json", {}, false, true},
        {"empty", "", {}, false, true},
        {"root object", "{\"Key\":\"" + k1 + "\"}", {}, false, true},
        {"numbers",
         "[" + element(k1, "4", "x") + "," + element(k2, "\"5\"", "y") + "]",
         {{k1, 4}, {k2, 5}},
         false},
        {"bad hit counts are skipped, the rest loads",
         "[" + element(k1, "\"1\"", "x") + "," + element(k2, "\"many\"", "y") + "," +
             element(k3, "\"2\"", "z") + "," + element(Hex(4), "\"1.5\"", "w") + "," +
             element(Hex(5), "\"99999999999\"", "v") + "]",
         {{k1, 1}, {k3, 2}},
         true},
        {"members missing or empty",
         "[{\"Key\":\"" + k1 + "\"}," + element("", "\"1\"", "x") + "," + element(k2, "\"1\"", "") + "," +
             element(k3, "\"-2\"", "z") + ",7,\"s\",null]",
         {{k3, -2}},
         false},
        {"an array where a text belongs",
         "[" + element(k1, "[1]", "x") + "," + element(k2, "\"0\"", "y") + "]",
         {{k2, 0}},
         true},
        {"a later element replaces an earlier one",
         "[" + element(k1, "\"1\"", "old") + "," + element(k1, "\"7\"", "new") + "]",
         {{k1, 7}},
         false},
        {"UTF-16 with its mark", utf16, {{k1, 1}}, false},
        {"bad UTF-8 is made valid", "[" + element(k1, "\"0\"", "a\xFF\xFE b") + "]", {{k1, 0}}, false},
        {"truncated", "\xEF\xBB\xBF[" + element(k1, "\"1\"", "x") + ",{\"Key\":\"", {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is named after the case's position in the table, so no case reads another's
        // file.
        const fs::path folder = dir / "broken" / std::to_string(&c - cases);
        WriteFile(folder, c.text);
        // The capture has to exist before Open, since the messages are written during the load.
        LogCapture log;
        CTextCorrectCacheManage read;
        read.Open(folder.string());
        ASSERT_EQ(read.Size(), c.loaded.size());
        for (const auto& [key, hits] : c.loaded) {
            ASSERT_TRUE(read.EntryOf(key)) << key;
            EXPECT_EQ(read.EntryOf(key)->AccessTimes, hits);
        }
        // One message covers the whole file: the case with the counts "many", "1.5" and
        // "99999999999" skips three elements and still expects one. Elements with a missing or
        // empty member are passed over without it.
        EXPECT_EQ(log.Count("Error", "CTextCorrectCacheManage::Read 2"), c.logged ? 1 : 0);
        EXPECT_EQ(log.Count("Warn", "CTextCorrectCacheManage::Read", "not a JSON array"),
                  c.notAnArray ? 1 : 0);
        // Whatever bytes the file held, the loaded content must be valid UTF-8.
        for (const CacheInfo& e : read.Entries()) EXPECT_TRUE(Utf16::IsValidUtf8(e.CorrectInfo));
    }
}

// The file is out of order on purpose: entries must come out sorted by key, the later of two equal
// keys must win, and an entry already in memory must win over the file's.
TEST_F(TextCorrectCache, AFileInAnyOrderLoadsInKeyOrderAndWhatWasStoredBeforeWins) {
    // Keys that share their first eight bytes, are shorter than eight, or differ only by a NUL,
    // given out of order; one key twice; one key that this run stored before the file opened.
    const std::string early = GetMd5Hex(std::string_view("early"));
    const auto element = [](const std::string& key, const std::string& info, int hits) {
        return "{\"Key\":\"" + key + "\",\"UpdateTime\":\"t\",\"AccessTimes\":\"" + std::to_string(hits) +
               "\",\"CorrectInfo\":\"" + info + "\"}";
    };
    const std::string text = "\xEF\xBB\xBF[" + element("abcdefgh2", "x2", 1) + "," + element("b", "b", 2) +
                             "," + element("abcdefgh1", "x1", 3) + "," + element("a\\u0000", "a0", 4) + "," +
                             element(early, "from the file", 5) + "," + element("a", "a", 6) + "," +
                             element("abcdefgh", "x", 7) + "," + element("b", "b again", 8) + "," +
                             element("abcdefgh10", "x10", 9) + "]\r\n";
    WriteFile(dir / "order", text);
    cache.Add("early", "stored first");
    cache.Open((dir / "order").string());
    std::vector<std::string> keys;
    for (const CacheInfo& e : cache.Entries()) keys.push_back(e.Key);
    // The length 2 is given because a plain literal would end at the NUL and become a second "a".
    // A shorter key sorts before a longer one that starts with it, so "abcdefgh10" stands between
    // "abcdefgh1" and "abcdefgh2".
    const std::vector<std::string> expected = {early,       "a",          std::string("a\0", 2), "abcdefgh",
                                               "abcdefgh1", "abcdefgh10", "abcdefgh2",           "b"};
    // The expected list puts this hash first, which is only right if it sorts before "a".
    ASSERT_LT(early, std::string("a"));
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(*cache.EntryOf(early), (CacheInfo{early, Time(1), "stored first", 0}));
    EXPECT_EQ(*cache.EntryOf("b"), (CacheInfo{"b", "t", "b again", 8}));
    EXPECT_EQ(cache.EntryOf(std::string("a\0", 2))->CorrectInfo, "a0");
    EXPECT_EQ(cache.EntryOf("abcdefgh10")->AccessTimes, 9);
    // A key that differs from stored ones only in its ninth character must not be found.
    EXPECT_FALSE(cache.EntryOf("abcdefgh3"));
    std::string r;
    ASSERT_TRUE(cache.Find("early", r));
    EXPECT_EQ(r, "stored first");
    // Saved in key order, and read back the same.
    ASSERT_TRUE(cache.Save());
    CTextCorrectCacheManage again;
    again.Open((dir / "order").string());
    EXPECT_EQ(again.Entries(), cache.Entries());
}

// A file far over the limit loads whole; trimming waits for the next Add.
TEST_F(TextCorrectCache, AHundredThousandEntriesLoadAndTheNextAddTrims) {
    std::vector<CacheInfo> all;
    // The remainder by 80000 keeps the times under one day, so none wraps round.
    for (int i = 0; i < 100000; ++i) all.push_back({Hex(i), Time(i % 80000), "c", i % 7});
    WriteFile(dir / "big", CTextCorrectCacheManage::FileText(all));
    cache.Open((dir / "big").string());
    EXPECT_EQ(cache.Size(), 100000u);
    for (int i : {0, 54321, 99999}) {
        ASSERT_TRUE(cache.EntryOf(Hex(i))) << i;
        // The spots checked are the first, one inside and the last, with 0, 1 and 4 hits.
        EXPECT_EQ(cache.EntryOf(Hex(i))->AccessTimes, i % 7);
    }
    cache.Add("new", "n");
    // A tenth of what is held leaves, not a fixed 1000: 100000 - 10000 + 1 = 90001.
    EXPECT_EQ(cache.Size(), 90001u);
}

}  // namespace
}  // namespace Quillmead::Vostrel
