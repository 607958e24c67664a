#include <gtest/gtest.h>

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "LoginHash.h"
#include "forms/LoginRules.h"
#include "forms/LoginRulesTestAccess.h"

namespace Quillmead::Vostrel {
namespace {

TEST(LoginRules, PasswordHashMatchesTheServiceAlsoForNonAsciiNames) {
    // The stand-in computes the same formula on its own.
    for (auto [p, c, a] : {std::tuple{"alice-pass", "demo", "alice"}, std::tuple{"密码", "DEMO", "ÄLICE"}}) {
        const std::string hash = LoginPasswordHash(p, c, a);
        EXPECT_EQ(hash.size(), 88u);
        EXPECT_EQ(hash, testservice::LoginHash::PasswordHash(p, c, a));
        EXPECT_EQ(hash, LoginPasswordHash(p, StringUtil::LowerCase(c), a));
    }
}

TEST(LoginRules, StoredPasswordUnwrapsOnlyOnThisMachine) {
    SetVolumeTag("1A2B3C4D");
    const std::string hash = LoginPasswordHash("pw", "c", "a");
    const std::string stored = WrapPasswordHash(hash);
    EXPECT_EQ(stored.size(), 188u);
    EXPECT_EQ(UnwrapPasswordHash(stored, "c", "a"), hash);
    EXPECT_NE(WrapPasswordHash(hash), stored);  // a fresh filler each time

    SetVolumeTag("FFFF0000");
    const std::string other = UnwrapPasswordHash(stored, "c", "a");
    EXPECT_EQ(other.size(), 28u);
    EXPECT_NE(other, hash.substr(0, 28));

    // The older 79-character form held S1 and is hashed again with the shown names.
    SetVolumeTag("1A2B3C4D");
    const std::string s1 = PasswordS1("pw");
    const std::string legacy = Base64Encode("1A2B3C4D" + s1 + std::string(43, 'x'));
    EXPECT_EQ(UnwrapPasswordHash(legacy, "c", "a"), hash);
    EXPECT_EQ(UnwrapPasswordHash("", "c", "a"), "");
    EXPECT_EQ(UnwrapPasswordHash("not base64!", "c", "a"), "");
    SetVolumeTag("");
    const std::string filler = MakeFiller();
    EXPECT_EQ(filler.size(), 43u);
    EXPECT_EQ(filler.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxy"), std::string::npos);
}

TEST(LoginRules, NamesThatBecomeFileNames) {
    for (const char* ok : {"demo", "a.b_c-d@e", "A1"}) EXPECT_TRUE(IsSafeAccountName(ok)) << ok;
    for (const char* bad : {"", ".", "..", "a/b", "..\\x", "a..b", "a b", "名"})
        EXPECT_FALSE(IsSafeAccountName(bad)) << bad;
}

TEST(LoginRules, WebLoginArgument) {
    struct Case {
        const char* arg;
        bool present;
        const char* company;
        const char* op;
    };
    const Case cases[] = {
        {"", false, "", ""},
        {"--company", false, "", ""},
        {"Vostrel://companyID=demo/operatorID=alice", true, "demo", "alice"},
        {"vostrel:/operatorID=bob", true, "", "bob"},
        {"vostrel:operatorID=bob", true, "", ""},
        {"vostrel:companyID=../etc/operatorID=x", true, "", "x"},
        {"vostrel:companyid=demo", true, "", ""},
    };
    for (const Case& c : cases) {
        const WebLoginArgument w = ParseWebLoginArgument(c.arg);
        EXPECT_EQ(w.present, c.present) << c.arg;
        EXPECT_EQ(w.companyID, c.company) << c.arg;
        EXPECT_EQ(w.operatorID, c.op) << c.arg;
    }
}

TEST(LoginRules, StatusesAndSettingsFileAndAddresses) {
    EXPECT_TRUE(IsStatusAllowed(1, true, false, false));
    EXPECT_TRUE(IsStatusAllowed(1, false, false, true));
    EXPECT_FALSE(IsStatusAllowed(1, false, true, false));
    EXPECT_FALSE(IsStatusAllowed(12, true, false, true));
    EXPECT_TRUE(IsStatusAllowed(13, false, true, false));
    EXPECT_FALSE(IsStatusAllowed(4, true, true, false));
    EXPECT_TRUE(IsStatusAllowed(2, false, false, false));

    EXPECT_FALSE(NeedConfigDownload("", "/nonexistent", "1700000000000"));
    EXPECT_FALSE(NeedConfigDownload("http://x", "/nonexistent", ""));
    EXPECT_TRUE(NeedConfigDownload("http://x", "/nonexistent/file.ini", "1700000000000"));
    EXPECT_FALSE(NeedConfigDownloadAt("1700000000000", true, 1700000000));
    EXPECT_TRUE(NeedConfigDownloadAt("1700000001000", true, 1700000000));
    EXPECT_TRUE(NeedConfigDownloadAt("1700000000000", true, -1));

    EXPECT_EQ(RewriteUpdateUrl("###/x/VostrelUpdate.inf?a=###", "http://s"),
              "http://s/x/VostrelUpdateEx.inf?a=http://s");

    const int64_t now = 1'700'000'000'000;
    EXPECT_TRUE(IsRecentCodeRequest(std::to_string(now - (2 * 3600 + 59 * 60) * 1000LL), now));
    EXPECT_FALSE(IsRecentCodeRequest(std::to_string(now - 3 * 3600 * 1000LL), now));
    EXPECT_FALSE(IsRecentCodeRequest("0", now));
    EXPECT_FALSE(IsRecentCodeRequest("", now));
    EXPECT_TRUE(IsRecentCodeRequest("garbage", now));
    // Stamps of a broken settings file, as far from now as a number goes.
    EXPECT_FALSE(IsRecentCodeRequest("-9223372036854775808", now));
    EXPECT_FALSE(IsRecentCodeRequest("9223372036854775807", now));
}

}  // namespace
}  // namespace Quillmead::Vostrel
