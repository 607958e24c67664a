// Pictures and files through the file server: a file pushed to a visitor goes up, is announced
// (3066) and its item marked from the receipt; pictures inside a message are uploaded while no
// worker waits and sends to one visitor keep their order; the preparation of pictures.

#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "AgentServiceWorld.h"
#include "Common/config/AppConfig.h"
#include "LoginHash.h"
#include "MessageTestHelpers.h"
#include "XvUpCommand/Knowledge/MsgHelper.h"
#include "XvUpCommand/Knowledge/MsgHelperTestAccess.h"
#include "XvUpCommand/Knowledge/SendFileToFileServer.h"
#include "XvUpCommand/Knowledge/UploadChatSubject.h"
#include "XvUpCommand/Knowledge/UploadPreparation.h"
#include "agent/UploadHandOver.h"
#include "model/ChatItem.h"
#include "platform/image/ImageFile.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"

namespace agenttest {
namespace {

using testservice::FaultKind;
using testservice::FaultRule;

// An uncompressed 24-bit BMP of the size, in one colour.
void WriteBmp(const std::string& path, int width, int height) {
    const uint32_t stride = (width * 3 + 3) & ~3u;
    const uint32_t size = 54 + stride * height;
    unsigned char h[54] = {'B', 'M'};
    auto le32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) h[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    le32(2, size);
    le32(10, 54);
    le32(14, 40);
    le32(18, static_cast<uint32_t>(width));
    le32(22, static_cast<uint32_t>(height));
    h[26] = 1;
    h[28] = 24;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<char*>(h), sizeof h);
    std::string row(stride, '\x80');
    for (int y = 0; y < height; ++y) out.write(row.data(), row.size());
}

// A one-bit grey PNG of width x height, all black: a small file of a large picture.
void WriteBlackPng(const std::string& path, uint32_t width, uint32_t height) {
    auto be32 = [](std::string& out, uint32_t v) {
        for (int i = 3; i >= 0; --i) out += static_cast<char>(v >> (8 * i));
    };
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        be32(out, static_cast<uint32_t>(data.size()));
        const std::string body = type + data;
        out += body;
        be32(out, static_cast<uint32_t>(
                      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    std::string header;
    be32(header, width);
    be32(header, height);
    header += std::string("\x01\x00\x00\x00\x00", 5);  // depth 1, grey, deflate, no filter, not interlaced
    const std::string raw(static_cast<size_t>(height) * (1 + (width + 7) / 8), '\0');
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                        reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9),
              Z_OK);
    packed.resize(packedSize);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    std::ofstream(path, std::ios::binary) << png;
}

class FileTransfer : public AgentServiceWorld {
protected:
    void SetUp() override {
        AgentServiceWorld::SetUp();
        MsgHelperTestAccess::SetTimeoutDivisor(20);
        SessionContext::GetInstance().SetFileServerUrl(service.BaseUrl() + "/FileServer/upload?");
        agent->LoginOperator->status = 1;
        visitor = AddVisitor("v1");
        visitor->state = VisitorState::Chatting;
        OpenChat(visitor, agent->LoginOperator.get(), "mid-1");
        agent->CurVisitor = visitor;
        handOver = std::make_unique<UploadHandOver>(agent.get());
        testservice::VisitorProfile profile;
        profile.id = "v1";
        ASSERT_TRUE(service.Visitors().Arrive(profile));
        ASSERT_TRUE(service.Visitors().StartChat("v1", "12", ""));
    }
    void TearDown() override {
        MsgHelperTestAccess::SetTimeoutDivisor(1);
        agent->CurVisitor = nullptr;
        agent->CompressRules.clear();
        AppConfig::GetGeneralConfig()->IsImageCompress = true;
        handOver.reset();
        AgentServiceWorld::TearDown();
    }
    std::string File(const std::string& name, const std::string& content) {
        const auto path = programDir / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    size_t Count(int cmd) const {
        size_t n = 0;
        for (const auto& r : service.RecordedRequests()) n += r.cmd == cmd;
        return n;
    }
    Visitor* visitor = nullptr;
    std::unique_ptr<UploadHandOver> handOver;
};

TEST_F(FileTransfer, AFilePushedToAVisitorGoesUpIsAnnouncedAndItsItemMarked) {
    Events events(
        {MSG_SEND_FILE_TO_FILE_SERVER_RST, MSG_SEND_MEDIA_RECEIPT_RST, MSG_ON_SEND_VISITOR_MSG_SUCCESS});
    const std::string body = "report body & more";
    agent->ActionPushFile(File("report one.txt", body), 5, 0);
    auto announce = AwaitCommand(3066);
    ASSERT_TRUE(announce);
    // The file server got the bytes and their MD5; the announcement carries the receipt's
    // address, the file's name (not its folder) and its byte size, each value encoded.
    const auto files = service.UploadedFiles();
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.back().content, body);
    EXPECT_EQ(announce->Param("fna"), "report one.txt");
    EXPECT_EQ(announce->Param("fsz"), std::to_string(body.size()));
    EXPECT_NE(announce->Param("fileUrl").find("/FileServer/f?fid="), std::string::npos);
    EXPECT_EQ(announce->Params("fna").size(), 1u);
    loop.RunUntil([&] { return events.Count(MSG_ON_SEND_VISITOR_MSG_SUCCESS) > 0; }, 2s);
    EXPECT_EQ(events.Count(MSG_SEND_FILE_TO_FILE_SERVER_RST), 1u);
    EXPECT_EQ(events.Count(MSG_SEND_MEDIA_RECEIPT_RST), 1u);
    EXPECT_EQ(visitor->currentChat->items.back()->status, 1);

    // The service refuses the announcement: the item keeps a copy for the resend, the tip is told.
    std::vector<std::string> boxes;
    agent->ShowMessageBox = [&](const std::string& text, const std::string&, int) {
        boxes.push_back(text);
        return 0;
    };
    service.SetCannedAnswer(3066, "<r><msg tp=\"8041\" success=\"0\" tip=\"too big\"/></r>");
    agent->ActionPushFile(File("b.txt", "x"), 5, 0);
    ChatItem* item = visitor->currentChat->items.back().get();
    loop.RunUntil([&] { return item->status == 3 && !boxes.empty(); }, 5s);
    EXPECT_EQ(item->status, 3);
    EXPECT_NE(item->resendRecord, nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{"too big"});
}

TEST_F(FileTransfer, AFinishedUploadWithoutItsReceiverIsFreedAndGoesNoFurther) {
    // Nobody takes the command over from event 114 (the recorder only looks): it goes with the
    // payload (the sanitizer tree sees any leak) and no announcement follows; a payload without
    // a command is only logged.
    handOver.reset();
    Events events({MSG_SEND_FILE_TO_FILE_SERVER_RST});
    agent->ActionPushFile(File("alone.txt", "alone"), 5, 0);
    loop.RunUntil([&] { return !service.UploadedFiles().empty(); }, 5s);
    ASSERT_FALSE(service.UploadedFiles().empty());
    loop.RunUntil([] { return false; }, 300ms);
    EXPECT_EQ(events.Count(MSG_SEND_FILE_TO_FILE_SERVER_RST), 1u);
    for (const auto& request : service.RecordedRequests()) EXPECT_NE(request.cmd, 3066);

    UploadHandOver receiver(agent.get());
    agent->Listener.OnSendFileToFileServerRst(nullptr);
    EXPECT_EQ(events.Count(MSG_SEND_FILE_TO_FILE_SERVER_RST), 2u);
}

TEST_F(FileTransfer, PictureUploadsHoldNoWorkerAndSendsToOneVisitorKeepTheirOrder) {
    // The file server answers slowly; meanwhile a message to another visitor goes out on the
    // same pool, and a later message to the same visitor waits for the first.
    service.AddFault(FaultRule::Path("/FileServer/upload", FaultKind::DelayOnly, 1).WithDelay(800));
    Visitor* other = AddVisitor("v2");
    other->state = VisitorState::Chatting;
    OpenChat(other, agent->LoginOperator.get(), "mid-2");
    testservice::VisitorProfile profile;
    profile.id = "v2";
    ASSERT_TRUE(service.Visitors().Arrive(profile));
    ASSERT_TRUE(service.Visitors().StartChat("v2", "12", ""));
    const std::string picture = File("a.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, 'p'));
    const std::string first = "first <img id='P1' border='0' src='" + picture + "'/>";
    agent->ActionSendMsg(visitor, first, false, 0, first, ChatAuthor::Operator, "", "", "", "");
    agent->ActionSendMsg(visitor, "second", false, 0, "second", ChatAuthor::Operator, "", "", "", "");
    agent->CurVisitor = other;
    agent->ActionSendMsg(other, "elsewhere", false, 0, "elsewhere", ChatAuthor::Operator, "", "", "", "");
    loop.RunUntil([&] { return Count(304) >= 3; }, 10s);
    std::vector<std::string> order;
    for (const auto& r : service.RecordedRequests())
        if (r.cmd == 304) order.push_back(testservice::LoginHash::UrlDecode(r.Form("msgContent")));
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], "elsewhere");
    EXPECT_EQ(order[1].rfind("first <img", 0), 0u);
    EXPECT_NE(order[1].find("/FileServer/f?fid="), std::string::npos);
    EXPECT_EQ(order[2], "second");
}

TEST_F(FileTransfer, TheUploadReadsItsReceiptAndFailsWithoutAFileAddress) {
    const std::string path = File("r.txt", "r");
    struct Case {
        const char* answer;
        const char* success;
        bool failed;
    } cases[] = {{"", "0", true},
                 {"-2", "-2", true},
                 {"not xml", "0", true},
                 {"<r><msg success=\"1\" mediaUrl=\"\"/></r>", "0", true},
                 {"<r><msg success=\"1\" mediaUrl=\"http://f/a?x=1&amp;y=2\" width=\"w\"/></r>", "1", false}};
    for (const Case& c : cases) {
        SendFileToFileServer upload(path, "8001", kSendFileToVisitor, "", "", "", "v1", "web");
        upload.ReadAnswer(c.answer);
        EXPECT_EQ(upload.success, c.success) << c.answer;
        EXPECT_EQ(upload.Failed(), c.failed) << c.answer;
    }
    SendFileToFileServer good(path, "8001", kSendFileToVisitor, "", "", "", "v1", "web");
    good.ReadAnswer(cases[4].answer);
    EXPECT_EQ(good.file.fileUrl, "http://f/a?x=1&y=2");
    EXPECT_EQ(good.file.width, 0);
}

TEST_F(FileTransfer, PicturesAreCopiedScaledAndRecompressedAsJpegByTheRules) {
    const struct {
        int w, h, fw, fh;
    } fits[] = {{2000, 1100, 1920, 1056}, {1921, 1081, 1919, 1080}, {3000, 1000, 1920, 640}};
    for (const auto& f : fits) {
        int w = 0, h = 0;
        ASSERT_TRUE(CalcFitSize(f.w, f.h, w, h));
        EXPECT_EQ(w, f.fw);
        EXPECT_EQ(h, f.fh);
    }
    const std::string big = (programDir / "photo.BMP").string();
    WriteBmp(big, 2000, 1100);
    agent->CompressRules = {{1000.0f, 75.9f}};
    SendFileToFileServer upload(big, "8001", kSendFileToVisitor, "", "", "", "v1", "web");
    upload.PrepareImage("photo.BMP", true);
    int h = 0, w = 0;
    ASSERT_TRUE(Quillmead::Image::GetImageFileSize(upload.file.localPath, h, w));
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1056);
    EXPECT_EQ(upload.file.extension, "jpg");
    EXPECT_EQ(upload.file.name, "photo.jpg");
    EXPECT_EQ(std::filesystem::path(upload.file.localPath).extension(), ".jpg");
    EXPECT_EQ(upload.file.size, static_cast<int64_t>(std::filesystem::file_size(upload.file.localPath)));
    EXPECT_NE(upload.GetRequestUrl().find("&height=1056&width=1920"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(big));  // the operator's file stays

    // Not wider and higher than the frame: copied, not recompressed. Compression off: copied.
    const std::string wide = (programDir / "wide.bmp").string();
    WriteBmp(wide, 3000, 1000);
    SendFileToFileServer flat(wide, "8001", kSendFileToVisitor, "", "", "", "v1", "web");
    flat.PrepareImage("", true);
    EXPECT_EQ(flat.file.extension, "bmp");
    EXPECT_NE(flat.file.localPath, wide);
    AppConfig::GetGeneralConfig()->IsImageCompress = false;
    SendFileToFileServer off(big, "8001", kSendFileToVisitor, "", "", "", "v1", "web");
    off.PrepareImage("", true);
    EXPECT_EQ(off.file.extension, "BMP");
    EXPECT_NE(off.file.localPath, big);
    // A GIF stays where it is, under its own name, and carries no size in the request.
    const std::string gif = File("anim.gif", std::string("GIF89a\x10\x00\x10\x00", 10));
    SendFileToFileServer moving(gif, "8001", kSendFileToVisitor, "", "", "", "v1", "web");
    moving.PrepareImage("", true);
    EXPECT_EQ(moving.file.localPath, gif);
    EXPECT_EQ(moving.GetRequestUrl().find("&height="), std::string::npos);
}

TEST_F(FileTransfer, APictureBeyondThePixelBoundIsSentAsItIsWithoutBeingDecoded) {
    // 8200 x 8200 pixels in a file of some kilobytes; 2000 x 1100 is within the bound.
    const std::string huge = (programDir / "huge.png").string();
    WriteBlackPng(huge, 8200, 8200);
    const std::string fine = (programDir / "fine.png").string();
    WriteBlackPng(fine, 2000, 1100);
    agent->CompressRules = {{1.0f, 75.9f}};
    for (const bool scale : {true, false}) {
        AppConfig::GetGeneralConfig()->IsImageCompress = true;
        SendFileToFileServer big(huge, "8001", kSendFileToVisitor, "", "", "", "v1", "web");
        big.PrepareImage("huge.png", scale);
        EXPECT_EQ(big.file.extension, "png") << scale;
        if (scale) {
            EXPECT_EQ(big.file.name, "huge.png");
        }
        EXPECT_EQ(std::filesystem::file_size(big.file.localPath), std::filesystem::file_size(huge)) << scale;
    }
    SendFileToFileServer small(fine, "8001", kSendFileToVisitor, "", "", "", "v1", "web");
    small.PrepareImage("fine.png", true);
    EXPECT_EQ(small.file.extension, "jpg");
    int h = 0, w = 0;
    ASSERT_TRUE(Quillmead::Image::GetImageFileSize(small.file.localPath, h, w));
    EXPECT_EQ(w, 1920);
}

TEST_F(FileTransfer, PersonalSettingsGoUpAndTheirAiSettingsComeIntoForceOnlyWhenAccepted) {
    Events events({MSG_ON_PERSONAL_CONFIG_MSG});
    const std::string settings = File("person settings.xml", "<cfg/>");
    agent->PersonalAIConfig = {};
    agent->PersonalAIConfigEdit = {true, 30, true};
    agent->ActionUploadPersonConfig(settings, true, "hi&x=1", false, "", "5", "2", true);
    auto accepted = AwaitCommand(3060);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->Param("fna"), "person settings.xml");
    EXPECT_EQ(accepted->Param("wel"), "hi&x=1");
    EXPECT_FALSE(accepted->HasParam("x"));
    EXPECT_EQ(accepted->Param("aiPersonal"),
              R"({"reviewEnable":"1","reviewTime":30,"textCorrectEnable":"1"})");
    loop.RunUntil([&] { return events.Count(MSG_ON_PERSONAL_CONFIG_MSG) > 0; }, 2s);
    EXPECT_EQ(events.Count(MSG_ON_PERSONAL_CONFIG_MSG), 1u);
    EXPECT_TRUE(agent->PersonalAIConfig.reviewEnabled);
    EXPECT_EQ(agent->PersonalAIConfig.reviewTime, 30);

    // Refused: the pending settings go back to those in force.
    service.AddFault(FaultRule::Command(3060, FaultKind::HttpStatus, 1));
    agent->PersonalAIConfigEdit = {false, 5, false};
    const size_t before = service.RecordedRequests().size();
    agent->ActionUploadPersonConfig(settings, false, "", false, "", "", "", false);
    ASSERT_TRUE(AwaitCommand(3060, before));
    loop.RunUntil([&] { return events.Count(MSG_ON_PERSONAL_CONFIG_MSG) > 1; }, 2s);
    EXPECT_EQ(events.Count(MSG_ON_PERSONAL_CONFIG_MSG), 2u);
    EXPECT_EQ(agent->PersonalAIConfigEdit.reviewTime, 30);
    EXPECT_TRUE(agent->PersonalAIConfig.textCorrectionEnabled);
}

TEST_F(FileTransfer, WorkbooksAndEmoticonPackagesGoUpAndComeBackAsTheirEvents) {
    Events events({MSG_UPLOAD_EXCEL_RST});
    std::vector<std::string> boxes;
    agent->ShowMessageBox = [&](const std::string& text, const std::string&, int) {
        boxes.push_back(text);
        return 0;
    };
    // An import posts the workbook; an export answers the exported workbook's address. The
    // event names the list by the client's own kinds.
    const std::string workbook = File("faq list.xlsx", "PK\x03\x04 workbook");
    agent->ActionUploadOrDownExcel("2", "3", workbook, "", 0);
    auto imported = AwaitCommand(3027);
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->Param("excelType"), "3");
    loop.RunUntil([&] { return events.Count(MSG_UPLOAD_EXCEL_RST) > 0; }, 2s);
    auto* import = LastPayload<CUploadExcel>(events, MSG_UPLOAD_EXCEL_RST);
    ASSERT_NE(import, nullptr);
    EXPECT_TRUE(import->m_bSuccess);
    EXPECT_EQ(import->m_nKind, 1);
    EXPECT_EQ(import->m_nExport, 0);

    const size_t before = service.RecordedRequests().size();
    agent->ActionUploadOrDownExcel("1", "1", "", "", 0);
    ASSERT_TRUE(AwaitCommand(3027, before));
    loop.RunUntil([&] { return events.Count(MSG_UPLOAD_EXCEL_RST) > 1; }, 2s);
    auto* exported = LastPayload<CUploadExcel>(events, MSG_UPLOAD_EXCEL_RST);
    ASSERT_NE(exported, nullptr);
    EXPECT_TRUE(exported->m_bSuccess);
    EXPECT_EQ(exported->m_nKind, 2);
    EXPECT_EQ(exported->m_nExport, 1);
    EXPECT_NE(exported->m_strResult.find("/files/export/workbook1.xlsx"), std::string::npos)
        << exported->m_strResult;

    // An imported emoticon package names only its file, is told, and the set is asked for anew.
    const std::string package = File("smiles.zip", "PK zip");
    const size_t beforeEmoticons = service.RecordedRequests().size();
    agent->ActionUploadOrDeleteEmotion("", package, "0", "");
    auto emoticons = AwaitCommand(3025, beforeEmoticons);
    ASSERT_TRUE(emoticons);
    EXPECT_EQ(emoticons->Param("fna"), "smiles.zip");
    EXPECT_EQ(emoticons->Param("fsz"), "6");
    EXPECT_TRUE(AwaitCommand(3026, beforeEmoticons));
    loop.RunUntil([&] { return !boxes.empty(); }, 2s);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("smiles.zip"), std::string::npos) << boxes[0];
}

}  // namespace
}  // namespace agenttest

namespace agenttest {
namespace {

TEST_F(FileTransfer, EditedListsGoUpAsFilesNamedBySizeAndNameAndReportBack) {
    Events events({MSG_FAQ_UPLOAD_DONE, MSG_GROUP_FAQ_UPLOAD_DONE, MSG_PERSON_FAQ_UPLOAD_DONE,
                   MSG_CHAT_SUBJECT_UPLOAD_DONE, MSG_FAVOR_UPLOAD_DONE});
    const std::string xml = "<faq id='1' ft='问候' oid='12' >你好</faq>";
    agent->ActionUploadFAQ(xml, "1", "", 0);
    auto faq = AwaitCommand(406);
    ASSERT_TRUE(faq);
    // The file's name only (no folder of this machine) and its size in bytes.
    const std::string fna = faq->Param("fna");
    EXPECT_EQ(fna.rfind("Faq_", 0), 0u) << fna;
    EXPECT_EQ(fna.find('/'), std::string::npos);
    EXPECT_EQ(faq->Param("fsz"), std::to_string(xml.size()));
    EXPECT_EQ(faq->Param("rid"), "");
    loop.RunUntil([&] { return events.Count(MSG_FAQ_UPLOAD_DONE) > 0; }, 2s);
    EXPECT_TRUE(LastPayload<CNormalBoolData>(events, MSG_FAQ_UPLOAD_DONE)->m_bValue);
    EXPECT_EQ(service.UploadedFiles().back().content, xml);

    agent->ActionUploadFAQ(xml, "2", "9", 1);
    ASSERT_TRUE(AwaitCommand(406, 1));
    loop.RunUntil([&] { return events.Count(MSG_GROUP_FAQ_UPLOAD_DONE) > 0; }, 2s);
    EXPECT_EQ(events.Count(MSG_GROUP_FAQ_UPLOAD_DONE), 1u);

    (new UploadChatSubject("<subjects/>", 1, "9", 0))->ToSend();
    auto subject = AwaitCommand(411);
    ASSERT_TRUE(subject);
    EXPECT_EQ(subject->Param("type"), "1");
    loop.RunUntil([&] { return events.Count(MSG_CHAT_SUBJECT_UPLOAD_DONE) > 0; }, 2s);
    ASSERT_EQ(events.Count(MSG_CHAT_SUBJECT_UPLOAD_DONE), 1u);

    // Favourites and canned links go as a form field; only an answer of 1 counts.
    agent->ActionUploadFavor("<favor id='1' na='a&b' url='u' oid='' ></favor>");
    auto favor = AwaitCommand(410);
    ASSERT_TRUE(favor);
    loop.RunUntil([&] { return events.Count(MSG_FAVOR_UPLOAD_DONE) > 0; }, 2s);
    ASSERT_EQ(events.Count(MSG_FAVOR_UPLOAD_DONE), 1u);
}

}  // namespace
}  // namespace agenttest
