#include <gtest/gtest.h>

#include "LogCapture.h"
#include "session/LoginFieldCipher.h"

using namespace Quillmead::Vostrel;

TEST(LoginFieldCipher, DecryptsWhatTheServiceEncrypts) {
    LoginFieldCipher::ResetKey();
    for (std::string plain : {"p", "call-center pw 1234", "坐席密码", "exactly16bytes!!"}) {
        std::string field = LoginFieldCipher::Encrypt(plain);
        ASSERT_FALSE(field.empty());
        EXPECT_EQ(plain, DecryptLoginField(field));
    }
    EXPECT_EQ("", DecryptLoginField(""));
}

// The fields as the service writes them with the default key: one and two "=" of padding.
TEST(LoginFieldCipher, WireFormIsFixed) {
    LoginFieldCipher::ResetKey();
    struct Case {
        std::string plain;
        std::string field;
    } cases[] = {
        {"p", "QUY4NzcwMjA0OEMwMkQxREM5OTc2RENFOEIwQjM3MEI="},
        {"坐席密码", "QzlBRjYyQUUwQzYzN0VEMUNDMDQ3QTFFQUM2RjkxRTI="},
        {"exactly16bytes!!",
         "NDkxMzJEQjM5NjYyNENGOTBBQ0FERDg2OTVCRTMzMTA4QjJDRjA1M0U2REZDMkE1RTkzRkUxQUQ1MDM3RTk1QQ=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.field, LoginFieldCipher::Encrypt(c.plain)) << c.plain;
        EXPECT_EQ(c.plain, DecryptLoginField(c.field)) << c.plain;
    }
    // Fields wrapped over lines or written without their padding are read as well.
    const std::string wrapped =
        "NDkxMzJEQjM5NjYyNENGOTBBQ0FERDg2OTVC\r\nRTMzMTA4QjJDRjA1M0U2REZDMkE1RTkz\n RkUxQUQ1MDM3RTk1QQ==";
    EXPECT_EQ("exactly16bytes!!", DecryptLoginField(wrapped));
    EXPECT_EQ("p", DecryptLoginField("QUY4NzcwMjA0OEMwMkQxREM5OTc2RENFOEIwQjM3MEI"));
    EXPECT_EQ(
        "exactly16bytes!!",
        DecryptLoginField(
            "\tNDkxMzJEQjM5NjYyNENGOTBBQ0FERDg2OTVCRTMzMTA4QjJDRjA1M0U2REZDMkE1RTkzRkUxQUQ1MDM3RTk1QQ "));
}

TEST(LoginFieldCipher, MalformedFieldsGiveEmptyTextAndOneErrorLine) {
    LoginFieldCipher::ResetKey();
    const std::string good = LoginFieldCipher::Encrypt("secret-pd");
    struct Case {
        const char* what;
        std::string field;
    } cases[] = {
        {"no base64", "@@not base64@@"},
        {"base64 of no hex", "aGVsbG8gd29ybGQ="},
        {"cut cipher text", good.substr(0, good.size() / 2)},
    };
    for (const auto& c : cases) {
        LogCapture log;
        bool ok = true;
        EXPECT_EQ("", LoginFieldCipher::Decrypt(c.field, &ok)) << c.what;
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(1, log.Count("Error", "DecryptionByAES error:")) << c.what;
    }

    // Another key: the padding does not verify, so no garbage comes out.
    ASSERT_TRUE(LoginFieldCipher::SetKey("0123456789abcdef", "fedcba9876543210"));
    bool ok = true;
    EXPECT_EQ("", LoginFieldCipher::Decrypt(good, &ok));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(LoginFieldCipher::SetKey("short", "fedcba9876543210"));
    LoginFieldCipher::ResetKey();
    EXPECT_EQ("secret-pd", DecryptLoginField(good));
}
