#include <gtest/gtest.h>

#include "LoginHash.h"
#include "ServiceOptions.h"

using testservice::LoginHash;

namespace {

// Reference values computed outside this code base from the published formula, with the
// default salt. A client that signs in against the stand-in must produce the same texts.
struct HashCase {
    const char* company;
    const char* account;
    const char* password;
    const char* timestamp;
    const char* passwordHash;
    const char* hashCode;
};

const HashCase kHashCases[] = {
    {"demo", "alice", "alice-pass", "1700000000000",
     "ZDMxN2I4YzNhY2ZhM2EzMTQ1YjMzOGQwNzU2Mzk1Mzc2MmI3ZTViMThjYjA5YjRmODRjOTg2YTVhZmE3YTQ4MQ==",
     "MTMyOTQ4NTI5M2NmNWEyMTkyYzVlYjRlMWFkODE2MjczOGMxMWQ2Zjc3ZTRmYTFmOGQxZTFlYTMxZjUzZWU3Mg=="},
    // blank, "@" and "(": the blank becomes "+", "@" and "(" are escaped after encoding
    {"Demo Shop", "Bob@home", "p@ss (1)", "1700000001000",
     "NzE4ZDM3YjExZjAwZDY1MzA4YWUwMDBmZjJhYjlhZDczNjU0NzU1N2JlNzM1ODI2MDJkMmNmM2M2M2VhZTU5ZQ==",
     "YTZkNWZjZDVhOWRmZmI0MGYxNGZhOGNhZWQxMWI1NGE1NTk3ZTAyYTNjNGUyYzM3ZjY0YTIwMjAxM2UxMWM4OA=="},
    {"公司", "李雷", "密码", "1700000002000",
     "MGFhNmQwZjA4NjZmM2UwYjc3MmUyNTBmODNmYTU1ZWQ2OGU2YThhZWJjOGMyYmQzYTdmYWE2NTQyMjVhMTdlNw==",
     "MzZhNmUwYWM5MmFlODY3MWQzZDM5OWU2MDc5NTVlNThjOGE1MmEwNzA2ZDg4YzU5Yzc3OWUwMzU4ZmYyZDViMw=="},
    // non-ASCII capitals are lower-cased in the password hash
    {"ÄCME", "Ölaf", "x", "1700000003000",
     "NjkxODQ2N2IxYjY5ZjQ5ODg4MGIwODQ5N2YwOWRlYTkyOGY4MWYxMzdjYmE3OTAxYmI4NWI4NmRlMTU1YmE4Mw==",
     "M2U2NzFkYWNlOTljZjgyMzA2ZTdhNGY1OWE5NmRmNjY1YmZhY2E2MmM3NDlhYWE0Zjc2M2E3N2JjMmU1ODY5MA=="},
};

}  // namespace

TEST(LoginHashTest, MatchesReferenceValues) {
    for (const auto& c : kHashCases) {
        SCOPED_TRACE(c.company);
        const std::string p = LoginHash::PasswordHash(c.password, c.company, c.account);
        EXPECT_EQ(c.passwordHash, p);
        EXPECT_EQ(88u, p.size());
        EXPECT_EQ(c.hashCode,
                  LoginHash::HashCode(c.company, c.account, p, c.timestamp, testservice::kDefaultLoginSalt));
    }
}

TEST(LoginHashTest, DefaultSaltIsTwentyPrintableCharacters) {
    const std::string salt = testservice::kDefaultLoginSalt;
    ASSERT_EQ(20u, salt.size());
    for (char c : salt) {
        EXPECT_TRUE(c > 0x20 && c < 0x7F) << c;
    }
}

TEST(LoginHashTest, EncodingAndDecoding) {
    struct Case {
        const char* text;
        const char* url;
        const char* param;
    };
    const Case cases[] = {
        {"a b", "a+b", "a+b"},
        {"x@y(1)", "x@y(1)", "x%40y%281)"},
        {"!$'*-._~&=", "!$'*-._%7E%26%3D", "!$'*-._%7E%26%3D"},
        {"é", "%C3%A9", "%C3%A9"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.url, LoginHash::UrlEncode(c.text)) << c.text;
        EXPECT_EQ(c.param, LoginHash::Encode2UrlParamValue(c.text)) << c.text;
        EXPECT_EQ(c.text, LoginHash::UrlDecode(LoginHash::UrlEncode(c.text))) << c.text;
    }
    // Broken escapes stay as they are instead of eating characters.
    EXPECT_EQ("100%", LoginHash::UrlDecode("100%"));
    EXPECT_EQ("%zz1", LoginHash::UrlDecode("%zz1"));
    EXPECT_EQ("%4", LoginHash::UrlDecode("%4"));
}

TEST(LoginHashTest, LowerKeepsBytesThatAreNotUtf8) {
    EXPECT_EQ("äbc 李", LoginHash::Lower("ÄBC 李"));
    const std::string broken = "A\xff\xc3";
    EXPECT_EQ("a\xff\xc3", LoginHash::Lower(broken));
}
