#include <gtest/gtest.h>

#include <string>

#include "XvDownMessage/Chat/HistoryMsgContent.h"
#include "platform/xml/NativeXml.h"

namespace Quillmead::Vostrel {
namespace {

// One record element of an XML history reply, read for the chat of operator "12", "Alice".
HistoryMsgContent Read(const std::string& element) {
    Xml::NativeXml doc;
    EXPECT_TRUE(doc.ReadFromString(element)) << element;
    HistoryMsgContent record;
    record.Restore(doc.Root(), "12", "Alice");
    return record;
}

// Each element form takes its own attributes, each by its exact name, whatever the others and
// their order.
TEST(HistoryRecordForms, EachFormReadsItsAttributes) {
    HistoryMsgContent r = Read(
        "<I autoReplyType=\"auto\" isSelf=\"1\" nickNameSuffix=\"sf\" nickName=\"nk\" chatMsgId=\"m1\" "
        "tm=\"5\">"
        "<![CDATA[hi <b>x</b>]]></I>");
    EXPECT_EQ(r.nSenderType, HistoryMsgContent::SenderOperator);
    EXPECT_EQ(r.strSenderId, "12");
    EXPECT_EQ(r.strSenderName, "Alice");
    EXPECT_EQ(r.strNickName, "nk");
    EXPECT_EQ(r.strNickNameSuffix, "sf");
    EXPECT_TRUE(r.bIsSelf);
    EXPECT_EQ(r.strAutoReplyType, "auto");
    EXPECT_EQ(r.llTime, 5);
    EXPECT_EQ(r.strChatMsgId, "m1");
    EXPECT_EQ(r.nMsgType, HistoryMsgContent::ContentText);
    EXPECT_EQ(r.strText, "hi <b>x</b>");

    r = Read("<he isSelf=\"10\" tmx=\"1\" tm=\"6\" chatmsgid=\"no\" nick=\"no\">a &amp; b</he>");
    EXPECT_EQ(r.nSenderType, HistoryMsgContent::SenderVisitor);
    EXPECT_FALSE(r.bIsSelf);
    EXPECT_EQ(r.strNickName, "");
    EXPECT_EQ(r.llTime, 6);
    EXPECT_EQ(r.strChatMsgId, "");
    EXPECT_EQ(r.strText, "a &amp; b");

    r = Read("<j na=\"Bob\" oid=\"7\" autoReplyType=\"x\" tm=\"1\"/>");
    EXPECT_EQ(r.nSenderType, HistoryMsgContent::SenderOperator);
    EXPECT_EQ(r.strSenderId, "7");
    EXPECT_EQ(r.strSenderName, "Bob");
    EXPECT_EQ(r.strAutoReplyType, "x");

    r = Read("<exitinsert oid=\"8\" na=\"Cy\" tm=\"2\"/>");
    EXPECT_EQ(r.nSenderType, HistoryMsgContent::SenderInserterLeft);
    EXPECT_EQ(r.strSenderId, "8");
    EXPECT_EQ(r.strSenderName, "Cy");

    r = Read("<mass opName=\"Dee\" opId=\"9\" na=\"no\" tm=\"3\"/>");
    EXPECT_EQ(r.nSenderType, HistoryMsgContent::SenderMassMessage);
    EXPECT_EQ(r.strSenderId, "9");
    EXPECT_EQ(r.strSenderName, "Dee");

    r = Read("<robot na=\"R\" oid=\"no\" tm=\"4\"/>");
    EXPECT_EQ(r.nSenderType, HistoryMsgContent::SenderRobot);
    EXPECT_EQ(r.strSenderName, "R");
    EXPECT_EQ(r.strSenderId, "");

    r = Read("<revoke revokeOpId=\"i\" revokeOpName=\"n\" revokeTime=\"t\" chatMsgId=\"m\" tm=\"1\"/>");
    EXPECT_EQ(r.nSenderType, HistoryMsgContent::SenderRevoke);
    EXPECT_EQ(r.strRevokeTime, "t");
    EXPECT_EQ(r.strRevokeName, "n");
    EXPECT_EQ(r.strRevokeId, "i");
    EXPECT_EQ(r.strChatMsgId, "m");

    r = Read("<AIRobotSummaryFlag chatMsgId=\"s1\" tm=\"1\"/>");
    EXPECT_EQ(r.nSenderType, HistoryMsgContent::SenderAiRobotSummary);
    EXPECT_EQ(r.nMsgType, HistoryMsgContent::ContentAiSummary);
    EXPECT_EQ(r.strSummaryMsgId, "s1");

    EXPECT_EQ(Read("<other tm=\"1\" chatMsgId=\"m\"/>").nSenderType, HistoryMsgContent::SenderUnknown);
}

TEST(HistoryRecordForms, FilesTheirSenderNumbersAndQuotes) {
    HistoryMsgContent r = Read(
        "<file thumbImgUrl=\"http%3A%2F%2Ft.example%2Fa%26amp%3Bb\" height=\"480\" width=\"640\" "
        "furl=\"http://u\" "
        "act=\"0\" ftp=\"4\" fsz=\"10\" fna=\"a.pdf\" fid=\"f1\" opna=\"Op\" opId=\"3\" sender=\"j\" "
        "tm=\"5\" "
        "chatMsgId=\"m5\"/>");
    EXPECT_EQ(r.nMsgType, HistoryMsgContent::ContentFile);
    EXPECT_EQ(r.nSenderType, HistoryMsgContent::SenderOperator);
    EXPECT_EQ(r.strSenderId, "3");
    EXPECT_EQ(r.strSenderName, "Op");
    EXPECT_EQ(r.strFileId, "f1");
    EXPECT_EQ(r.strFileName, "a.pdf");
    EXPECT_EQ(r.strFileSize, "10");
    EXPECT_EQ(r.strFileType, "4");
    EXPECT_EQ(r.strFileAct, "0");
    EXPECT_EQ(r.strFileUrl, "http://u");
    EXPECT_EQ(r.nWidth, 640);
    EXPECT_EQ(r.nHeight, 480);
    EXPECT_EQ(r.strThumbUrl, "http://t.example/a&b");
    EXPECT_EQ(r.llTime, 5);
    EXPECT_EQ(r.strChatMsgId, "m5");

    // Numbers that are none read as 0, the sender "I" is the chat's operator.
    r = Read("<file sender=\"I\" width=\"64x\" height=\"1\" tm=\"soon\"/>");
    EXPECT_EQ(r.strSenderId, "12");
    EXPECT_EQ(r.strSenderName, "Alice");
    EXPECT_EQ(r.nWidth, 0);
    EXPECT_EQ(r.nHeight, 0);
    EXPECT_EQ(r.llTime, 0);
    EXPECT_EQ(Read("<file sender=\"he\" height=\"1\"/>").nWidth, 0);

    // A quote: percent-decoded, Base64, percent-decoded again.
    r = Read("<he quoteData=\"cSUyNmE%3D\" tm=\"1\"><![CDATA[x]]></he>");
    EXPECT_EQ(r.strQuoteData, "q&a");
}

// A video's thumbnail is its own "thumbUrl", not a picture's "thumbImgUrl" nor its address.
TEST(HistoryRecordForms, AVideoTakesItsThumbnailFromItsThumbUrl) {
    const HistoryMsgContent r = Read(
        "<j oid=\"13\" na=\"Bob\" tm=\"3\" thumbImgUrl=\"http%3A%2F%2Fx%2Frecord.jpg\">"
        "<video thumbImgUrl=\"http%3A%2F%2Fx%2Fpicture.jpg\" url=\"http%3A%2F%2Fx%2Fv.mp4\" "
        "thumbUrl=\"http%3A%2F%2Fx%2Fposter.jpg%3Fa%3D1%26amp%3Bb%3D2\"/></j>");
    EXPECT_EQ(r.nMsgType, HistoryMsgContent::ContentVideo);
    EXPECT_EQ(r.strUrl, "http://x/v.mp4");
    EXPECT_EQ(r.strThumbUrl, "http://x/poster.jpg?a=1&b=2");
}

}  // namespace
}  // namespace Quillmead::Vostrel
