/*
 * Feeds JSON text to ParsePicListText and checks the PicListData it fills: the pictures kept, and
 * the address of the one whose PicIndex equals CurPicIndex. A good list is read field by field, a
 * table separates refused lists from those that only lose items, and ListOf builds lists at and
 * just over the entry limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/MainForm/MainFormPicList.h"

namespace Quillmead::Vostrel {
namespace {

TEST(MainFormPicList, ReadsTheListAsUtf8) {
    // The third item has a numeric PicIndex and no WithDraw: it must read as the string 3 and as
    // not withdrawn.
    const std::string json = R"({"CurPicIndex":"2","ShowSize":"1","PicArrays":[
        {"Sender":"访客 Zoë","Sendtime":"10:01","PicIndex":"1","PicUrl":"https://f.example/a.png","WithDraw":"0"},
        {"Sender":"客服😀","Sendtime":"10:02","PicIndex":"2","PicUrl":"https://f.example/b.png","WithDraw":"1"},
        {"Sender":"x","Sendtime":"y","PicIndex":3,"PicUrl":"https://f.example/c.png"}]})";
    PicListData data;
    ASSERT_TRUE(ParsePicListText(json, data));
    EXPECT_EQ(data.curIndex, "2");
    EXPECT_EQ(data.curUrl, "https://f.example/b.png");
    // Ends the test on a wrong count, since pics[2] below could otherwise read past the end.
    ASSERT_EQ(data.pictures.size(), 3u);
    const std::vector<ChatPic> pics(data.pictures.begin(), data.pictures.end());
    EXPECT_EQ(pics[0].senderText, "访客 Zoë,10:01");
    EXPECT_FALSE(pics[0].withdrawn);
    EXPECT_EQ(pics[1].senderText, "客服😀,10:02");
    EXPECT_TRUE(pics[1].withdrawn);
    EXPECT_EQ(pics[2].imgId, "3");
    EXPECT_FALSE(pics[2].withdrawn);
}

TEST(MainFormPicList, ListsThatAreRefusedOrTrimmed) {
    // A refusal gives false, no pictures and an error text, while a dropped item still leaves the
    // result true. The script address matches CurPicIndex 1, yet curUrl must stay empty. Its JSON
    // needs the j delimiter, because the quote right after alert(1) would end a plain raw string.
    const struct {
        const char* what;
        std::string json;
        bool ok;
        size_t pictures;
        const char* curUrl;
    } cases[] = {
        {"not JSON", "<html>", false, 0, ""},
        {"truncated", R"({"PicArrays":[{"PicUrl":"https://a/b.png"})", false, 0, ""},
        {"not UTF-8", "{\"PicArrays\":[{\"Sender\":\"\xc4\",\"PicUrl\":\"https://a/b.png\"}]}", false, 0, ""},
        {"an array at the top", "[1,2]", false, 0, ""},
        {"no picture array", R"({"CurPicIndex":"1"})", false, 0, ""},
        {"picture array of the wrong kind", R"({"PicArrays":{"a":1}})", false, 0, ""},
        {"no matching index",
         R"({"CurPicIndex":"9","PicArrays":[{"PicIndex":"1","PicUrl":"https://a/b.png"}]})", true, 1, ""},
        {"later match wins",
         R"({"CurPicIndex":"1","PicArrays":[{"PicIndex":"1","PicUrl":"https://a/1.png"},{"PicIndex":"1","PicUrl":"https://a/2.png"}]})",
         true, 2, "https://a/2.png"},
        {"items that are not objects are skipped",
         R"({"CurPicIndex":"1","PicArrays":[1,"x",null,{"PicIndex":"1","PicUrl":"https://a/b.png"}]})", true,
         1, "https://a/b.png"},
        {"script addresses are dropped",
         R"j({"CurPicIndex":"1","PicArrays":[{"PicIndex":"1","PicUrl":"javascript:alert(1)"}]})j", true, 0,
         ""},
    };
    for (const auto& c : cases) {
        PicListData data;
        std::string error;
        EXPECT_EQ(ParsePicListText(c.json, data, &error), c.ok) << c.what;
        EXPECT_EQ(data.pictures.size(), c.pictures) << c.what;
        EXPECT_EQ(data.curUrl, c.curUrl) << c.what;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.what;
        }
    }
}

// Indexes run from 0 to n - 1 and the current one is fixed at 7, so a match needs n of at least 8.
std::string ListOf(size_t n) {
    std::string json = R"({"CurPicIndex":"7","PicArrays":[)";
    for (size_t i = 0; i < n; ++i) {
        if (i) json += ',';
        json += R"({"PicIndex":")" + std::to_string(i) + R"(","PicUrl":"https://f.example/)" +
                std::to_string(i) + R"(.png"})";
    }
    return json + "]}";
}

TEST(MainFormPicList, AHundredThousandPicturesAreTheBound) {
    PicListData data;
    ASSERT_TRUE(ParsePicListText(ListOf(kMaxPicListEntries), data));
    EXPECT_EQ(data.pictures.size(), kMaxPicListEntries);
    EXPECT_EQ(data.curUrl, "https://f.example/7.png");
    std::string error;
    // data still holds the full list from the call above, so finding it empty afterwards shows
    // that a refusal clears earlier results.
    EXPECT_FALSE(ParsePicListText(ListOf(kMaxPicListEntries + 1), data, &error));
    EXPECT_TRUE(data.pictures.empty());
    EXPECT_NE(error.find("too many"), std::string::npos);
}

}  // namespace
}  // namespace Quillmead::Vostrel
