#include <gtest/gtest.h>

#include "platform/cab/CabArchive.h"
#include "platform/cab/PackageSignature.h"
#include "platform/cab/UpdateDescription.h"

namespace Quillmead::Vostrel {
namespace {

TEST(UpdateRules, ArgumentsVersionsWhatsNewAndDescription) {
    struct Arg {
        const char* arg;
        bool present, rollback, succeeded;
    };
    const Arg args[] = {{"", false, false, true},
                        {"UpdateSuccess=1.2.3.4", true, false, true},
                        {"updatesuccess=", true, false, true},
                        {"updatesuccess=1.2.3.5", true, false, false},
                        {"ROLLBACKSUCCESS=1.2.3.4", true, true, true}};
    for (const Arg& a : args) {
        const AfterUpdateArgument r = ParseAfterUpdateArgument(a.arg, "1.2.3.4");
        EXPECT_EQ(r.present, a.present) << a.arg;
        if (!r.present) continue;
        EXPECT_EQ(r.rollback, a.rollback) << a.arg;
        EXPECT_EQ(r.succeeded, a.succeeded) << a.arg;
    }
    EXPECT_EQ(OfferKind("1.2.3.10", "1.2.3.9"), 1);
    EXPECT_EQ(OfferKind("1.2.3.9", "1.2.3.10"), 2);
    EXPECT_EQ(OfferKind("garbage", "1.2.3.4"), 0);

    const std::string xml =
        "<content><whatsnew language=\"zh\">中文</whatsnew><whatsnew "
        "language=\"en\">English</whatsnew></content>";
    EXPECT_EQ(GetWhatsNewText(xml, "en"), "English");
    EXPECT_EQ(GetWhatsNewText(xml, "ja"), "中文");
    EXPECT_EQ(GetWhatsNewText(xml, "zh_TW"), xml);
    EXPECT_EQ(GetWhatsNewText("<content><broken", "zh"), "<content><broken");

    EXPECT_FALSE(ParseUpdateDescription("no description"));
    EXPECT_FALSE(ParseUpdateDescription("[Update]\nVersion=1.0.0.1\n"));
    EXPECT_FALSE(ParseUpdateDescription("[Update\nVersion=1"));
    UpdateDescription d;
    d.version = "1.0.0.2";
    d.md5 = "ab";
    d.whatsNew = xml;
    d.files = {{"###/p.cab", "20240101000000", "CefVersion"}};
    const auto back = ParseUpdateDescription(WriteUpdateDescription(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->whatsNew, xml);
    EXPECT_EQ(back->files.at(0).localVersion, "CefVersion");
}

TEST(UpdateRules, CabinetsKeepTheirFilesInsideTheFolder) {
    std::string cab;
    ASSERT_TRUE(Cab::WriteCabinet({{"a.txt", "A"}, {"dir/b.bin", std::string("\0\1\2", 3)}}, cab));
    Cab::Entries files;
    ASSERT_TRUE(Cab::ReadCabinet(cab, files));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].first, "dir/b.bin");
    EXPECT_EQ(files[1].second, std::string("\0\1\2", 3));
    for (const char* bad : {"../evil", "/etc/x", "a/../../b", "c:\\x"}) {
        ASSERT_TRUE(Cab::WriteCabinet({{bad, "x"}}, cab));
        EXPECT_FALSE(Cab::ReadCabinet(cab, files)) << bad;
    }
    EXPECT_FALSE(Cab::ReadCabinet("MSCF but not really", files));
    // A name given twice cannot be kept twice: writing fails instead of leaving one out.
    std::string error;
    EXPECT_FALSE(Cab::WriteCabinet({{"a.txt", "A"}, {"b.txt", "B"}, {"a.txt", "C"}}, cab, &error));
    EXPECT_NE(error.find("a.txt"), std::string::npos) << error;
}

TEST(UpdateRules, SignaturesCoverVersionDigestAndPackage) {
    const char* key =
        "-----BEGIN PRIVATE KEY-----\n"
        "MC4CAQAwBQYDK2VwBCIEIKqE0fL8+9ngMLYTxP2ZBoYpOgzZAlrxJX9bqbBIScq4\n"
        "-----END PRIVATE KEY-----\n";
    const std::string pub =
        "-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VwAyEAl3CPdlngqvuv5ogdilVDxJPgTVQhCBS7bF6vmCLf9EI=\n-----END "
        "PUBLIC KEY-----\n";
    const std::string text = UpdateSignedText("1.0.0.1", "ab", "package");
    const std::string sig = SignUpdate(key, text);
    ASSERT_FALSE(sig.empty());
    EXPECT_TRUE(VerifyUpdateSignature(pub, text, sig));
    EXPECT_FALSE(VerifyUpdateSignature(pub, UpdateSignedText("1.0.0.2", "ab", "package"), sig));
    EXPECT_FALSE(VerifyUpdateSignature(pub, UpdateSignedText("1.0.0.1", "ab", "packagf"), sig));
    EXPECT_FALSE(VerifyUpdateSignature(pub, text, "not base64"));
    EXPECT_FALSE(VerifyUpdateSignature("no key", text, sig));
    EXPECT_EQ(SignUpdate("no key", text), "");
}

}  // namespace
}  // namespace Quillmead::Vostrel
