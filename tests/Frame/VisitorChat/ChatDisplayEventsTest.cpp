// The transcript's answers to the events of the chat model and the service, on the real page:
// anchors, media receipts, status changes, withdraw requests past their limit, and the page from
// the program folder.

#include <QDir>
#include <QFile>

#include "ChatDisplayKit.h"
#include "model/MsgImage.h"
#include "model/MsgText.h"
#include "runtime/Listener.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using chatdisplaytest::ChatDisplayWorld;

// Calls the listener the way the service's events do and checks two results for most of them: the
// chat model, read directly, and the page, read by script. Model changes are expected as soon as
// the call returns, while the page follows later and is waited for. Where nothing may happen, a
// test either checks at once or pumps the loops for a while first, so that a late effect would
// still be caught. Settings that shape the page, such as switches and the local page option, have
// to be in place before ShowFrame loads it.
class ChatDisplayEvents : public ChatDisplayWorld {};

TEST_F(ChatDisplayEvents, AnchorsMarkTheCurrentChatOrWaitForTheirMessage) {
    Visitor* v = Chatting();
    ChatItem* item = Say(v->currentChat, ChatAuthor::Visitor, "m1", "where is my order?");
    ShowFrame();
    ASSERT_TRUE(WaitFor([&] { return Items() == 1; }));
    // "mid-v1" is the id Chatting gives the current chat of visitor v1, so this anchor is for the
    // chat on screen and applies at once, in the model and on the page.
    Listener().OnAnchorToMessage(R"({"chatMsgId":"m1","msgId":"mid-v1","vid":"v1"})");
    EXPECT_TRUE(item->payload->anchor);
    EXPECT_TRUE(WaitFor([&] {
        return Eval("document.querySelector('.chatItem[data-id=\"m1\"]').classList.contains('anchor')")
            .toBool();
    }));
    EXPECT_TRUE(PendingAnchors()["v1"].empty());
    // For another chat: one waiting anchor, no script; the next render drops it.
    Listener().OnAnchorToMessage(R"({"chatMsgId":"x9","msgId":"other-chat","vid":"v1"})");
    ASSERT_EQ(PendingAnchors()["v1"].size(), 1u);
    frame->UpdateVisitorChatDispalyImpl();
    // Uses count because indexing the map would itself create the entry. The render must drop the
    // visitor's whole entry, not just empty it.
    EXPECT_EQ(PendingAnchors().count("v1"), 0u);
    // Unknown visitors and text that is no JSON change nothing.
    Listener().OnAnchorToMessage(R"({"chatMsgId":"m1","msgId":"mid-v1","vid":"nobody"})");
    Listener().OnAnchorToMessage("not json {");
    EXPECT_EQ(PendingAnchors().count("nobody"), 0u);
}

// An AI finding under a message, in the record and as it arrives: the service's line break is
// a line break, text in angle brackets is the text it is.
TEST_F(ChatDisplayEvents, AnAiFindingShowsItsLineBreakAndItsTextAsText) {
    Visitor* v = Chatting();
    ChatItem* item = Say(v->currentChat, ChatAuthor::Visitor, "m1", "where is my order?");
    // Added before the frame is shown, so this finding reaches the page with the first render. The
    // one further down arrives as a live event.
    item->AddAttention({Attention::EmotionalCues, "访客着急<br/>先安抚 <it's urgent>"});
    ShowFrame();
    ASSERT_TRUE(WaitFor([&] { return Items() == 1; }));
    // innerText gives a line break for a br element, which textContent would leave out. The tips
    // are joined by "|", so one "|" in the result means two tips.
    const QString tips =
        "Array.from(document.querySelectorAll('.chatItem[data-id=\"m1\"] .tip'))"
        ".map(function (t) { return t.innerText; }).join('|')";
    // The finding is drawn under its message after the message itself.
    EXPECT_TRUE(WaitFor([&] { return !Eval(tips).toString().isEmpty(); }));
    EXPECT_EQ(Eval(tips).toString().toStdString(), "访客着急\n先安抚 <it's urgent>");
    Listener().OnVisitorAiAttentionNotify("v1", "m1", Attention::EmotionalCues, "", "访客着急<br/>先安抚");
    EXPECT_TRUE(WaitFor([&] { return Eval(tips).toString().count('|') == 1; }));
    EXPECT_EQ(Eval(tips).toString().toStdString(),
              "访客着急\n先安抚 <it's urgent>|访客着急\n先安抚 <it's urgent>");
}

TEST_F(ChatDisplayEvents, MediaReceiptsCompleteTheItemInPageAndModel) {
    Visitor* v = Chatting();
    SendInfo info;
    info.authorKind = ChatAuthor::Operator;
    info.authorId = "12";
    info.chatMsgId = "pic1";
    info.time = kNow;
    info.status = SendStatus::Sending;
    // The content holds a picture with the id img7 and a local address. The receipt below names
    // the message by targetId and the picture by imageId.
    ChatItem* text = v->currentChat->AddTextItem(
        info, "see <img id='img7' name='shot' src='http://127.0.0.1/local.png'/>", "", "", "", "");
    ShowFrame();
    ASSERT_TRUE(WaitFor([&] { return Items() == 1; }));
    ST_SEND_MEDIA_RECEIPT_PARAM receipt;
    receipt.vid = "v1";
    receipt.targetId = "pic1";
    // The address contains single quotes, the same character that delimits the attributes in the
    // content, so unescaped they would end the src attribute early.
    receipt.mediaUrl = "https://files.example/full.png?x='1'";
    receipt.imageId = "img7";
    receipt.width = 640;
    receipt.height = 480;
    receipt.mid = "mid-v1";
    receipt.totype = 1;  // another chat kind: nothing
    Listener().OnSendMediaReceiptRst(receipt);
    EXPECT_EQ(text->status, SendStatus::Sending);
    receipt.totype = 3;
    Listener().OnSendMediaReceiptRst(receipt);
    EXPECT_EQ(text->status, SendStatus::Success) << "a web visitor's item is sent once uploaded";
    // The cast holds because AddTextItem made the item. For another payload type it would give
    // null and the access would crash.
    const std::string content = dynamic_cast<MsgText*>(text->payload.get())->content;
    // The receipt's width and height, 640 and 480, are written into the picture's tag in the
    // model's content.
    EXPECT_NE(content.find("actualsize='640,480'"), std::string::npos) << content;
    EXPECT_EQ(content.find("x='1'"), std::string::npos) << "the address's quotes stay inside the attribute";
    // The page records the name of the last call made to it, which shows that the receipt reached
    // the page as well as the model.
    EXPECT_TRUE(WaitFor([&] { return Eval("window.chatRecordState.last").toString() == "replaceMaterial"; }));
    // A channel visitor's item waits for the channel's own receipt.
    Visitor* w = Chatting("w1");
    // Set before the receipt arrives, since it is the channel that decides whether an upload
    // already counts as sent.
    w->channelType = "wechat";
    info.chatMsgId = "pic2";
    ChatItem* other = w->currentChat->AddTextItem(info, "x", "", "", "", "");
    // The receipt keeps totype 3 from above, so the channel alone keeps this item in the sending
    // state.
    receipt.vid = "w1";
    receipt.targetId = "pic2";
    receipt.mid = "mid-w1";
    Listener().OnSendMediaReceiptRst(receipt);
    EXPECT_EQ(other->status, SendStatus::Sending);
}

TEST_F(ChatDisplayEvents, StatusChangesOfOperatorChatsAreNotThisPanes) {
    Visitor* v = Chatting();
    ChatItem* item = Say(v->currentChat, ChatAuthor::Operator, "s1", "hi", "12", SendStatus::Sending);
    ShowFrame();
    ASSERT_TRUE(WaitFor([&] { return Items() == 1; }));
    Listener().OnChangeMsgStatus("s1", 2, 1, nullptr, 0);  // an operator chat's message
    // Gives a wrongly accepted change time to show before the status is read.
    Pump(200);
    EXPECT_EQ(item->status, SendStatus::Sending);
    // The message id and the status 2 are the same as above. Only the third argument and the
    // visitor differ, and now the item fails.
    Listener().OnChangeMsgStatus("s1", 2, 0, v, 0);
    EXPECT_EQ(item->status, SendStatus::Fail);
    EXPECT_TRUE(WaitFor([&] {
        return Eval("document.querySelector('.chatItem[data-id=\"s1\"] .state').dataset.role").toString() ==
               "resend";
    }));
}

TEST_F(ChatDisplayEvents, AWithdrawPastTheLimitShowsTheBoxAndSendsNothing) {
    std::vector<std::string> boxes;
    // Answers each message box in place of a user, so the test does not block on one. The function
    // refers to the local list above, so it has to be removed before the test ends.
    MessageBoxAnswerer::Set([&](const std::string& text, int) {
        boxes.push_back(text);
        return 1;
    });
    Visitor* v = Chatting();
    v->supRevoke = true;
    v->revokeLimitSeconds = 120;
    agent->WithdrawTimeLimit = 2;
    // The server clock stands still at kNow, so the message is exactly 3,600 seconds old against a
    // limit of 120.
    Say(v->currentChat, ChatAuthor::Operator, "old", "an hour ago", "12", 1, kNow - 3'600'000);
    ShowFrame();
    ASSERT_TRUE(WaitFor([&] { return Items() == 1; }));
    // Only requests recorded from here on count, because loading the page has already made some.
    const size_t before = service.RecordedRequests().size();
    // The page's own recall button (a compliance note's retract) asks with "Recall".
    Eval("app.Notify('Recall', 'old')");
    ASSERT_TRUE(WaitFor([&] { return !boxes.empty(); }, 5000));
    EXPECT_EQ(boxes.front(), "消息发送时间超过2分钟, 不可撤回");
    // The box alone does not prove that nothing was sent, so a request has time to arrive before
    // the record is searched for 3046, the withdraw command.
    Pump(200);
    for (size_t i = before; i < service.RecordedRequests().size(); ++i)
        EXPECT_NE(service.RecordedRequests()[i].cmd, 3046);
    MessageBoxAnswerer::Set(nullptr);
}

TEST_F(ChatDisplayEvents, TheLocalPageFromTheProgramFolder) {
    const QString dist = QString::fromStdString(FileUtil::GetProgramDir()) + "/serviceRecords/dist";
    QDir().mkpath(dist);
    // QFile::copy does not overwrite and fails if the target exists, so a copy from an earlier run
    // is removed first.
    QFile::remove(dist + "/chatRecords.html");
    ASSERT_TRUE(QFile::copy(VOSTREL_SOURCE_DIR "/testservice/pages/chatrecord/chatRecords.html",
                            dist + "/chatRecords.html"));
    // The fixture resets the configuration before and after each test, so these two settings do
    // not have to be put back here.
    AppConfig::GetGeneralConfig()->IsUseLocalResource = true;
    AppConfig::GetGeneralConfig()->IsUseJspDebugMode = true;  // no effect on local pages
    Visitor* v = Chatting();
    Say(v->currentChat, ChatAuthor::Visitor, "m1", "from the program folder");
    ShowFrame();
    EXPECT_TRUE(frame->chrmChatDisplay->chromium()->url().isLocalFile());
    EXPECT_TRUE(WaitFor([&] { return Items() == 1; }));
    EXPECT_EQ(Eval("window.chatRecordState.operatorName").toString(), "Alice");
    // The page must come from disk alone, so no request to the service may name it.
    for (const auto& r : service.RecordedRequests()) EXPECT_EQ(r.path.find("chatRecords"), std::string::npos);
}

}  // namespace
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel {
namespace {

TEST_F(ChatDisplayEvents, LoadSetUpAndAssistantStateFollowTheCompanysSwitches) {
    SetSwitches({"144_3", "105_5", "133_1"}, {"1029"});  // 1029: the work-order pages
    agent->AIChatReviewEnabled = true;
    agent->WaterMarkEnabled = true;
    Visitor* v = Chatting();
    v->masFlag = true;
    v->iaState = 0;
    ShowFrame();
    // String() turns a switch the page was never given into "undefined", which keeps it apart from
    // one set to false.
    auto sw = [&](const char* name) {
        return Eval(QString("String(window.chatRecordState.switches['%1'])").arg(name)).toString();
    };
    EXPECT_TRUE(WaitFor([&] { return sw("canAddAttachment") == "true"; }));
    EXPECT_EQ(sw("showRevokeMsg"), "false");
    EXPECT_EQ(sw("AIChatReview"), "true");
    EXPECT_EQ(sw("AIRobotSummary"), "undefined");
    EXPECT_EQ(sw("searchable"), "false") << "the assistant's hosting switch turns the search off";
    EXPECT_NE(Eval("document.getElementById('watermark').textContent").toString().indexOf("Alice"), -1);
    // The assistant's state the page is told, and what it shows of it: nothing where the
    // assistant is not available to the chat.
    struct Case {
        bool mas;
        bool group;
        // Counts only where mas is set and the chat is no group: 0 then gives "close" and 1 gives
        // "open". In the other cases the page is told "disable" and shows no text.
        int iaState;
        const char* status;
        const char* shown;
    } cases[] = {{true, false, 0, "close", "智能助理未托管 · 本通对话无法开启"},
                 {true, false, 1, "open", "智能助理托管中"},
                 {false, false, 1, "disable", ""},
                 {true, true, 1, "disable", ""}};
    // Joins the state the page was told and the text it shows, so a single comparison covers both
    // and a failure prints both.
    const auto told = [&] {
        return Eval("window.chatRecordState.ai + '|' + document.getElementById('ai').innerText").toString();
    };
    for (const auto& c : cases) {
        v->masFlag = c.mas;
        // A room id makes the visitor's chat a group chat, and an empty one undoes that for the
        // next case.
        v->roomId = c.group ? "room-1" : "";
        v->iaState = c.iaState;
        frame->OnIASwitchImpl(v, false);
        const QString wanted = QString::fromUtf8(c.status) + "|" + QString::fromUtf8(c.shown);
        EXPECT_TRUE(WaitFor([&] { return told() == wanted; }, 3000))
            << wanted.toStdString() << " got " << told().toStdString();
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
