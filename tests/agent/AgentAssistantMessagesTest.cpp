// The AI, assistant, work and call-center messages through the real receiver: each test queues
// its elements at the stand-in, lets the client poll them, and checks the visitor, the agent and
// the events on the bus.

#include "AgentReceiverWorld.h"
#include "AssistantCommands.h"
#include "MessageTestHelpers.h"
#include "model/ChatItem.h"
#include "model/MsgAISummary.h"
#include "model/TextCorrectCache.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"

namespace agenttest {
namespace {

class AssistantMessages : public AgentReceiverWorld {
protected:
    // The chat id matters: AI messages carry it as msgId, and a loading message with another id
    // adds no item. The state is set by hand because the take-over notice is tested for a chatting
    // visitor.
    Visitor* Chatting(const std::string& id, const std::string& mid) {
        Visitor* v = AddVisitor(id);
        OpenChat(v, agent->LoginOperator.get(), mid);
        v->state = VisitorState::Chatting;
        return v;
    }
};

TEST_F(AssistantMessages, AiResultsFillTheVisitorTheTranscriptAndTheEvents) {
    Visitor* v = Chatting("v1", "c1");
    Events events({MSG_AI_AUTO_INPUT_RESULT_PARAM, MSG_ON_AI_SUMMARY_RST, MSG_ON_AI_BEAUTIFY_OVER,
                   MSG_ON_AI_TEXT_CORRECT_OVER, MSG_ON_ADD_V_CHAT_ITEM});
    // A subject loading message records the running request; its result joins the entries.
    ASSERT_TRUE(Deliver(MsgElement(
        8160, "vid=\"v1\" type=\"subject\" status=\"2\" realStatus=\"0\" chatMsgId=\"m1\" msgId=\"c1\"")));
    // Despite its name the field holds the chatMsgId of the running request ("m1"), not the id of
    // the chat ("c1"). The final message empties it again.
    EXPECT_EQ(v->autoInputCache.chatId, "m1");
    EXPECT_EQ(v->aiSubjectText, "");
    ASSERT_TRUE(Deliver(MsgElement(
        8160, "vid=\"v1\" type=\"subject\" status=\"1\" realStatus=\"1\" chatMsgId=\"m1\" msgId=\"c1\"",
        "{\"result\":[\"a\",\"\",\"b\"]}")));
    EXPECT_EQ(v->autoInputCache.chatId, "");
    // Entries are joined without a separator and empty ones are skipped: "a", "" and "b" become
    // "ab" here, and the event carries two entries instead of three.
    EXPECT_EQ(v->aiSubjectText, "ab");
    auto* result = LastPayload<CAiAutoInputResultParam>(events, MSG_AI_AUTO_INPUT_RESULT_PARAM);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->m_nKind, 1);
    EXPECT_EQ(result->m_lstResult, (std::vector<std::string>{"a", "b"}));

    // A robot loading message for the current chat adds a "loading" item; the final one only
    // raises 244; a status of no number becomes 4, an error.
    ASSERT_TRUE(Deliver(
        MsgElement(8160, "vid=\"v1\" type=\"robot\" status=\"2\" chatMsgId=\"m2\" msgId=\"c1\"", "wait")));
    // back() on an empty list is undefined, so this must stop the test before the next line.
    ASSERT_FALSE(v->currentChat->items.empty());
    auto* summary = dynamic_cast<MsgAISummary*>(v->currentChat->items.back()->payload.get());
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->summaryStatus, "loading");
    ASSERT_TRUE(Deliver(
        MsgElement(8160, "vid=\"v1\" type=\"history\" status=\"abc\" chatMsgId=\"m3\" msgId=\"c1\"", "x")));
    auto* rst = LastPayload<CUpdateAiSummaryMsgParam>(events, MSG_ON_AI_SUMMARY_RST);
    ASSERT_NE(rst, nullptr);
    // "abc" is not a number and must not pass for a result; the type is handed on unchanged.
    EXPECT_EQ(rst->m_stParam.status, "error");
    EXPECT_EQ(rst->m_stParam.type, "history");
    // A loading message for another chat adds nothing and raises nothing.
    const size_t items = v->currentChat->items.size();
    // msgId is "other" while the visitor's current chat is "c1".
    ASSERT_TRUE(Deliver(
        MsgElement(8160, "vid=\"v1\" type=\"review\" status=\"2\" chatMsgId=\"m4\" msgId=\"other\"")));
    EXPECT_EQ(v->currentChat->items.size(), items);
    // The one event is that of the history message above; neither of the two loading messages
    // raised any.
    EXPECT_EQ(events.Count(MSG_ON_AI_SUMMARY_RST), 1u);

    // Polish error with an empty text: 241 false. Correction: cached only on success with text.
    ASSERT_TRUE(Deliver(MsgElement(8160, "vid=\"v1\" type=\"polish\" status=\"3\"")));
    auto* polish = LastPayload<CNormalStringBoolData>(events, MSG_ON_AI_BEAUTIFY_OVER);
    ASSERT_NE(polish, nullptr);
    EXPECT_FALSE(polish->m_bValue);
    // The cache is a singleton and may hold entries of other tests. Emptied here, a hit below can
    // only come from this message.
    CTextCorrectCacheManage::GetInstance()->Clear();
    // The message brings only the corrected text, so the cache key is taken from the visitor's
    // input. It has to be in place before the message is delivered.
    v->inputContent.correctInfo.sourceText = "teh text";
    ASSERT_TRUE(Deliver(
        MsgElement(8160, "vid=\"v1\" type=\"correct\" status=\"1\" serialNumber=\"s9\"", "the text")));
    auto* corrected = LastPayload<CTextCorrectInfo>(events, MSG_ON_AI_TEXT_CORRECT_OVER);
    ASSERT_NE(corrected, nullptr);
    EXPECT_TRUE(corrected->m_bSuccess);
    EXPECT_EQ(corrected->m_strSerialNumber, "s9");
    std::string cached;
    EXPECT_TRUE(CTextCorrectCacheManage::GetInstance()->Find("teh text", cached));
    EXPECT_EQ(cached, "the text");

    // A type of no known kind and an unknown visitor raise nothing.
    const size_t before = events.got.size();
    // The type is compared with its case: "Summary" is not the "summary" that a request names.
    // Deliver still succeeds, since it tells that the message was handled and not that it had an
    // effect.
    ASSERT_TRUE(Deliver(MsgElement(8160, "vid=\"v1\" type=\"Summary\" status=\"1\"")));
    ASSERT_TRUE(Deliver(MsgElement(8160, "vid=\"nobody\" type=\"polish\" status=\"1\"", "t")));
    EXPECT_EQ(events.got.size(), before);
}

TEST_F(AssistantMessages, AttentionHintsAreStoredOnTheItemAndRaisedOnlyForTheCurrentVisitor) {
    Visitor* v = Chatting("v1", "c1");
    SendInfo info;
    info.chatMsgId = "m1";
    v->currentChat->AddTextItem(info, "hello", "", "", "", "");
    Events events({MSG_ON_VISITOR_AI_ATTENTION_NOTIFY});
    // type is the kind stored on the item. For ty 1 it depends on malice, 1 with it and 0 without.
    // Each ty reads its text from its own attribute, and %20 is decoded to a blank. The value "01"
    // is not taken as 1, so -1 marks a case that stores nothing.
    struct Case {
        const char* attrs;
        int type;
        const char* text;
    } cases[] = {{"ty=\"1\" malice=\"1\" visitorTip=\"rude%20words\"", 1, "rude words"},
                 {"ty=\"1\" visitorTip=\"sad\"", 0, "sad"},
                 {"ty=\"2\" opTip=\"calm%20down\"", 2, "calm down"},
                 {"ty=\"3\" aiLabel=\"wording\"", 3, "wording"},
                 {"ty=\"01\" aiLabel=\"x\"", -1, ""}};
    for (const Case& c : cases)
        ASSERT_TRUE(Deliver(MsgElement(8266, std::string("vid=\"v1\" chatMsgId=\"m1\" ") + c.attrs)));
    const auto& hints = v->currentChat->items.back()->attentions;
    // Five messages, four hints. The rejected case has to stay last, because the loop below pairs
    // hints and cases by index.
    ASSERT_EQ(hints.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(hints[i].type, cases[i].type);
        EXPECT_EQ(hints[i].content, cases[i].text);
    }
    EXPECT_EQ(events.Count(MSG_ON_VISITOR_AI_ATTENTION_NOTIFY), 0u);  // not the current visitor
    agent->SetCurVisitor(v);
    // No item has the id "none", yet the event is raised: it depends on the visitor being the
    // current one, not on finding the message.
    ASSERT_TRUE(Deliver(MsgElement(8266, "vid=\"v1\" chatMsgId=\"none\" ty=\"2\" opTip=\"t\"")));
    auto* notice = LastPayload<CAiAttentionNotify>(events, MSG_ON_VISITOR_AI_ATTENTION_NOTIFY);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->m_nKind, 2);

    // Marks: malice then none leaves kind 1 at 0; kind 3 is 3; ty 2 changes nothing.
    ASSERT_TRUE(Deliver(MsgElement(8267, "vid=\"v1\" ty=\"1\" malice=\"1\"")));
    // Marks are kept on the visitor by kind, one value for each, so a later message of the same
    // kind overwrites the earlier one.
    EXPECT_EQ(v->attentions[1], 1);
    ASSERT_TRUE(Deliver(MsgElement(8267, "vid=\"v1\" ty=\"1\"")));
    ASSERT_TRUE(Deliver(MsgElement(8267, "vid=\"v1\" ty=\"3\"")));
    ASSERT_TRUE(Deliver(MsgElement(8267, "vid=\"v1\" ty=\"2\"")));
    ASSERT_TRUE(Deliver(MsgElement(8267, "vid=\"v1\" ty=\"x\"")));  // dropped by the reader
    // Kind 1 went from 1 to 0 but keeps its entry; kind 2 never got one.
    EXPECT_EQ(v->attentions, (std::map<int, AttentionType>{{1, 0}, {3, 3}}));
}

TEST_F(AssistantMessages, AssistantSwitchesFollowTheServiceAndAskForATakeOver) {
    Visitor* a = Chatting("a", "ca");
    Visitor* b = Chatting("b", "cb");
    // Both switches start on, because switching off globally reports only visitors whose switch
    // was on.
    a->iaSwitchEnable = 1;
    b->iaSwitchEnable = 1;
    std::vector<NotifySysParameter> notices;
    agent->NotifySystem = [&](const NotifySysParameter& n) { notices.push_back(n); };
    Events events({MSG_IA_SWITCH_INFO, MSG_ON_AI_INPUT_SWITCH});
    ASSERT_TRUE(Deliver(MsgElement(8065, "enable=\"2\"")));
    // The value is stored as the number it came as, not reduced to on or off.
    EXPECT_EQ(agent->IAGlobalEnable, 2);
    ASSERT_EQ(events.Count(MSG_IA_SWITCH_INFO), 1u);
    ASSERT_TRUE(Deliver(MsgElement(8065, "enable=\"0\"")));
    // One from the message before plus one each for a and b.
    EXPECT_EQ(events.Count(MSG_IA_SWITCH_INFO), 3u);  // one per visitor whose switch was on
    EXPECT_EQ(a->iaSwitchEnable, 0);

    // The service ends a hosting: a chatting visitor waits for the operator, who is told.
    a->iaSwitchEnable = 1;
    // The global message has just cleared this visitor's switch, so it was set again above. With
    // sys "1" the end comes from the service, and the operator has to take over: state 2 and a
    // notice titled with the visitor.
    ASSERT_TRUE(Deliver(MsgElement(8064, "vid=\"a\" enable=\"0\" sys=\"1\"")));
    EXPECT_EQ(a->iaState, 2);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].type, 17);
    EXPECT_EQ(notices[0].title, "a");
    b->iaSwitchEnable = 1;
    // With sys "0" the switch goes off in the same way but nobody is told, so the number of
    // notices stays at one.
    ASSERT_TRUE(Deliver(MsgElement(8064, "vid=\"b\" enable=\"0\" sys=\"0\"")));
    EXPECT_EQ(b->iaSwitchEnable, 0);
    EXPECT_EQ(notices.size(), 1u);

    // The sales robot's state adds the system line.
    const size_t items = a->currentChat->items.size();
    // The mid "x" is not the id of the open chat "ca"; the line still goes into the visitor's
    // current chat.
    ASSERT_TRUE(Deliver(MsgElement(8127, "vid=\"a\" mid=\"x\"")));
    EXPECT_EQ(a->iaState, 1);
    EXPECT_EQ(a->currentChat->items.size(), items + 1);

    // Only "1" switches this on, and the word "true" counts as off. The event is raised either
    // way, which makes two.
    ASSERT_TRUE(Deliver(MsgElement(8162, "enable=\"true\"")));
    EXPECT_FALSE(agent->AIInputSwitch);
    ASSERT_TRUE(Deliver(MsgElement(8162, "enable=\"1\"")));
    EXPECT_TRUE(agent->AIInputSwitch);
    EXPECT_EQ(events.Count(MSG_ON_AI_INPUT_SWITCH), 2u);
}

TEST_F(AssistantMessages, WorkAndCallCenterNoticesBecomeTheirEvents) {
    Events events({MSG_ON_WORK_SHEET_NOTIFY, MSG_WORK_BENCH_NOTIFY, MSG_ID_199, MSG_QUALITY_INSPECTION_NOTIFY,
                   MSG_ON_WORK_BENCH_REMIND, MSG_ON_OUT_CALL_TASK_NOTIFY, MSG_ON_CREATED_WORKORDER,
                   MSG_ON_NOTIFY_GET_CALL_DETAIL_INFO, MSG_CALL_BACK_REMIND_NOTIFY,
                   MSG_ON_CHANGE_CALL_RECORD_EVALUATION});
    ASSERT_TRUE(Deliver(MsgElement(8132, "oid=\"12\" woid=\"w\" overTime=\"true\"", "due")));
    auto* sheet = LastPayload<COnWorkSheetNotify>(events, MSG_ON_WORK_SHEET_NOTIFY);
    ASSERT_NE(sheet, nullptr);
    // overTime was sent as "true" and still reads as false, so the word does not count as a yes
    // here. useNormalTel below does take the word.
    EXPECT_FALSE(sheet->m_bOverTime);
    EXPECT_EQ(sheet->m_strText, "due");
    // No workbench for this operator: the notice is dropped.
    ASSERT_TRUE(Deliver(MsgElement(8136, "notifyId=\"n\" notifyAccepterId=\"12\"", "t")));
    EXPECT_EQ(events.Count(MSG_WORK_BENCH_NOTIFY), 0u);
    {
        // The company has the workbench and the operator one of its rights: the notice is shown.
        auto functions = std::move(agent->FunctionCtrl);
        // A fresh control with a single code replaces the login's one, so nothing but "147_0" can
        // explain the outcome. The old one is kept aside and put back at the end of the block.
        agent->FunctionCtrl = std::make_unique<FunctionControl>();
        agent->FunctionCtrl->ApplyCodes({"147_0"}, {});
        ASSERT_TRUE(Deliver(MsgElement(8136, "notifyId=\"n\" notifyAccepterId=\"12\"", "t")));
        EXPECT_EQ(events.Count(MSG_WORK_BENCH_NOTIFY), 0u) << "the workbench, but none of its rights";
        // With the function already there, this right is the only change between the dropped
        // notice and the shown one.
        agent->LoginOperator->rights.Set(kRightCollaborate);
        ASSERT_TRUE(Deliver(MsgElement(8136, "notifyId=\"n\" notifyAccepterId=\"12\"", "t")));
        auto* bench = LastPayload<CWorkBenchNotify>(events, MSG_WORK_BENCH_NOTIFY);
        ASSERT_NE(bench, nullptr);
        EXPECT_EQ(bench->m_strText, "t");
        EXPECT_EQ(bench->m_strNotifyId, "n");
        EXPECT_EQ(bench->m_strAccepterId, "12");
        // Right and functions go back to what they were, since the rest of the test counts on an
        // operator without extra rights.
        agent->LoginOperator->rights.Set(kRightCollaborate, false);
        agent->FunctionCtrl = std::move(functions);
    }
    // The two red point messages carry opposite values, 1 here and 0 in the next, so events that
    // were swapped would be noticed below.
    ASSERT_TRUE(Deliver(MsgElement(8137, "showRedPoint=\"1\"")));
    ASSERT_TRUE(Deliver(MsgElement(8139, "redPointType=\"x\" showRedPoint=\"0\"")));
    ASSERT_TRUE(Deliver(MsgElement(
        8138, "notifyId=\"n\" notifyAccepterId=\"a\" prplType=\"p\" uniqueId=\"u\" checkId=\"c\"", "q")));
    ASSERT_TRUE(Deliver(MsgElement(
        8140, "notifyType=\"2\" notifyId=\"n2\" notifyRelatedId=\"r\" notifyAccepterId=\"a\"", "t")));
    ASSERT_TRUE(Deliver(MsgElement(
        8140, "notifyType=\"1\" notifyId=\"n2\" notifyRelatedId=\"r\" notifyAccepterId=\"a\"", "t")));
    ASSERT_TRUE(Deliver(MsgElement(8255, "oid=\"12\" msgId=\"m\" callId=\"c\"")));
    EXPECT_TRUE(LastPayload<CNormalBoolData>(events, MSG_ID_199)->m_bValue);
    EXPECT_FALSE(LastPayload<CNormalBoolData>(events, MSG_ON_WORK_BENCH_REMIND)->m_bValue);
    auto* quality = LastPayload<CQualityInspectionNotify>(events, MSG_QUALITY_INSPECTION_NOTIFY);
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(quality->m_strUniqueId, "u");
    // Both values of notifyType lead to the same event.
    ASSERT_EQ(events.Count(MSG_ON_OUT_CALL_TASK_NOTIFY), 2u);
    // The notice id is taken from notifyRelatedId ("r"), not from notifyId ("n2").
    EXPECT_EQ(LastPayload<COnOutCallTaskNotify>(events, MSG_ON_OUT_CALL_TASK_NOTIFY)->m_strNoticeId, "r");
    EXPECT_EQ(events.Count(MSG_ON_CREATED_WORKORDER), 0u);  // no work-order right

    // There is no call id in this message. The event is raised all the same with an empty one, and
    // innerId is not used in its place.
    ASSERT_TRUE(Deliver(MsgElement(8099, "innerId=\"i\"")));
    EXPECT_EQ(
        LastPayload<COnNotifyGetCallDetailInfo>(events, MSG_ON_NOTIFY_GET_CALL_DETAIL_INFO)->m_strCallId, "");
    ASSERT_TRUE(Deliver(MsgElement(8100, "innerId=\"i\"")));
    EXPECT_EQ(LastPayload<CCallBackRemindNotify>(events, MSG_CALL_BACK_REMIND_NOTIFY)->m_strText, "");
    // Even an empty innerId does not hold the event back.
    ASSERT_TRUE(Deliver(MsgElement(8101, "innerId=\"\"")));
    EXPECT_EQ(events.Count(MSG_ON_CHANGE_CALL_RECORD_EVALUATION), 1u);
    // Given a value first, so that the reset by the next message can be seen.
    agent->CallCenterPerson.callEquipment = "1";
    // The word has to be lower case: "TRUE" reads as false, "true" further down as true.
    ASSERT_TRUE(Deliver(MsgElement(8189, "bindTel=\"139\" ringTone=\"2\" useNormalTel=\"TRUE\"")));
    EXPECT_FALSE(agent->CallCenterPerson.useNormalTel);
    EXPECT_EQ(agent->CallCenterPerson.bindTel, "139");
    EXPECT_EQ(agent->CallCenterPerson.callEquipment, "");
    ASSERT_TRUE(Deliver(MsgElement(8189, "useNormalTel=\"true\"")));
    EXPECT_TRUE(agent->CallCenterPerson.useNormalTel);
}

TEST_F(AssistantMessages, AiRequestsComeBackAsResultMessagesAndCorrectionsInTheAnswer) {
    Visitor* v = Chatting("v1", "c1");
    Events events({MSG_AI_AUTO_INPUT_RESULT_PARAM, MSG_ON_AI_TEXT_CORRECT_OVER, MSG_ON_AI_BEAUTIFY_OVER});
    // Kind 3 asks for two results with one request, listed in ty. The empty serial number at the
    // end is left out of the request instead of being sent empty.
    agent->ActionAIAutoInput("v1", "c1", 3, 0, "", "");
    auto request = AwaitCommand(3125);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Param("ty"), "subject,summary");
    EXPECT_FALSE(request->HasParam("serialNumber"));
    // The results are not in the answer but arrive later as messages, so the texts may only be
    // read once the events have come.
    ASSERT_TRUE(loop.RunUntil([&] { return events.Count(MSG_AI_AUTO_INPUT_RESULT_PARAM) >= 4; }, 5s));
    // The entries are joined without a separator, as for "ab" in the first test.
    EXPECT_EQ(v->aiSubjectText, "servicebilling");
    EXPECT_EQ(v->aiSummaryText, "asked about a bill");

    // Correction: the answer itself holds the result message; "(" and "@" reach the service
    // encoded and come back whole.
    agent->ActionAIAutoInput("v1", "c1", 12, 0, "teh (mail@x) & co", "s1");
    ASSERT_TRUE(loop.RunUntil([&] { return events.Count(MSG_ON_AI_TEXT_CORRECT_OVER) > 0; }, 5s));
    auto* corrected = LastPayload<CTextCorrectInfo>(events, MSG_ON_AI_TEXT_CORRECT_OVER);
    EXPECT_EQ(corrected->m_strSerialNumber, "s1");
    // The ampersand is the third character at risk: unencoded it would have ended the parameter
    // after "(mail@x) ".
    EXPECT_EQ(corrected->m_strAnswer, "teh (mail@x) & co (corrected)");
    // A word the service marks comes back as a suggestion within the text.
    testservice::AssistantCommands::SetCorrection("teh", "the");
    agent->ActionAIAutoInput("v1", "c1", 12, 0, "teh day, teh end", "s2");
    // One correction event has been counted already, so this waits for the second. The payload is
    // then fetched again, as the earlier pointer belongs to the first event.
    ASSERT_TRUE(loop.RunUntil([&] { return events.Count(MSG_ON_AI_TEXT_CORRECT_OVER) > 1; }, 5s));
    // The corrections are static and would reach into other tests, so they are removed before the
    // results are compared.
    testservice::AssistantCommands::ClearCorrections();
    corrected = LastPayload<CTextCorrectInfo>(events, MSG_ON_AI_TEXT_CORRECT_OVER);
    EXPECT_EQ(corrected->m_strSerialNumber, "s2");
    // Both places where the word occurs are marked, each with its old and new form, and the text
    // between them stays as it was.
    EXPECT_EQ(corrected->m_strAnswer,
              "<error><before>teh</before><after>the</after></error> day, "
              "<error><before>teh</before><after>the</after></error> end");

    // A polish the service refuses ends the polish with false.
    service.SetCannedAnswer(3125, "0");
    agent->ActionAIAutoInput("v1", "c1", 8, 1, "hi", "");
    // The refusal is the answer to the request itself, so the end of the polish is reported
    // without any result message.
    ASSERT_TRUE(loop.RunUntil([&] { return events.Count(MSG_ON_AI_BEAUTIFY_OVER) > 0; }, 5s));
    EXPECT_FALSE(LastPayload<CNormalStringBoolData>(events, MSG_ON_AI_BEAUTIFY_OVER)->m_bValue);

    agent->ActionSetAiConfig(true);
    auto window = AwaitCommand(3133);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Param("openAI"), "1");
}

}  // namespace
}  // namespace agenttest
