// The intelligent assistant's answers (message 8066): standard replies into the visitor's chat,
// related knowledge into the visitor's recommendations.

#include "AgentServiceWorld.h"
#include "XvDownMessage/Assistant/IAContent.h"
#include "model/ChatItem.h"
#include "model/FaqLoreManage.h"
#include "model/MsgP4.h"
#include "model/MsgText.h"
#include "model/MsgVoice.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"

namespace agenttest {
namespace {

std::unique_ptr<IAContent> Message8066(const std::string& body, const std::string& vid = "v1") {
    auto m = std::make_unique<IAContent>();
    m->Restore("<r><msg tp=\"8066\" tm=\"1700000000123\" vid=\"" + vid + "\" chatMsgId=\"M_ai\">" + body +
               "</msg></r>");
    return m;
}

const char* kThreeAnswers =
    "<standardReply>1</standardReply><keyWord>hours</keyWord>"
    "<related><id>a</id><mediaType>text</mediaType><answer><text>Open &amp;lt;9&amp;gt; <b>to</b> "
    "5<script>x()</script></text></answer>"
    "</related>"
    "<related><id>b</id><mediaType>image</mediaType><answer><url>http://f/i.png</url></answer></related>"
    "<related><mediaType>audio</mediaType><answer><url>http://f/a.mp3</url></answer></related>";

using AgentAssistantTest = AgentServiceWorld;

TEST_F(AgentAssistantTest, ParsingFollowsTheAnswerGrammar) {
    const int64_t before = IAContent::s_idCounter.load();
    auto m =
        Message8066(std::string(kThreeAnswers) +
                    "<related><mediaType>p4</mediaType><p4>http://p/1</p4><answer><richText><b>bold</b>"
                    "</richText></answer></related>"
                    "<related><mediaType>image-text</mediaType><answer><articles><title>T</title><url>L</url>"
                    "</articles></answer></related>");
    EXPECT_EQ(m->standardReply, 1);
    EXPECT_EQ(m->GetServerTime(), 1700000000123);
    const auto& items = m->recommendation.items;
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0]->textAnswer->text, "Open &lt;9&gt; <b>to</b> 5<script>x()</script>");  // decoded once
    EXPECT_EQ(items[0]->id, "a");
    auto* voice = dynamic_cast<FLAMVoice*>(items[2]->mediaAnswer.get());
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->duration, -1);
    EXPECT_EQ(items[2]->id, std::to_string(before + 1));
    EXPECT_EQ(items[3]->id, std::to_string(before + 2));
    EXPECT_EQ(items[3]->textAnswer->type, 1);
    EXPECT_EQ(items[3]->textAnswer->text, "<b>bold</b>");
    auto* news = dynamic_cast<FLAMImageText*>(items[4]->mediaAnswer.get());
    ASSERT_NE(news, nullptr);
    ASSERT_EQ(news->articles.size(), 1u);
    EXPECT_EQ(news->articles[0].title, "T");
    EXPECT_EQ(news->articles[0].link, "L");
    EXPECT_EQ(news->articles[0].picUrl, "");
}

TEST_F(AgentAssistantTest, StandardReplyAddsAiItemsInAnswerOrder) {
    Visitor* v = AddVisitor("v1");
    OpenChat(v, agent->LoginOperator.get(), "mid-1");
    Events events({MSG_IA_CONTENT_INFO});
    Message8066(kThreeAnswers)->ProcessMsg();
    const auto& items = v->currentChat->items;
    ASSERT_EQ(items.size(), 3u);
    for (const auto& item : items) {
        EXPECT_EQ(item->authorKind, 6);
        EXPECT_EQ(item->chatMsgId, "M_ai");
        EXPECT_EQ(item->time, 1700000000123);
    }
    auto* text = dynamic_cast<MsgText*>(items[0]->payload.get());
    auto* image = dynamic_cast<MsgText*>(items[1]->payload.get());  // a picture tag
    auto* voice = dynamic_cast<MsgVoice*>(items[2]->payload.get());
    ASSERT_NE(text, nullptr);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(voice, nullptr);
    EXPECT_NE(text->content.find("<b>to</b>"), std::string::npos);
    EXPECT_EQ(text->content.find("<script"), std::string::npos);  // the page gets no script
    EXPECT_NE(image->content.find("0,0"), std::string::npos) << image->content;
    EXPECT_NE(image->content.find("http://f/i.png"), std::string::npos);
    EXPECT_EQ(voice->url, "http://f/a.mp3");
    EXPECT_EQ(events.Count(MSG_IA_CONTENT_INFO), 0u);
    EXPECT_EQ(v->faqLoreManage, nullptr);

    Visitor* idle = AddVisitor("v2");
    Message8066(kThreeAnswers, "v2")->ProcessMsg();  // no current chat: only logged
    EXPECT_EQ(idle->currentChat, nullptr);
}

// A media answer's caption is a plain-text member of its record: it gets the answer's text, not
// its markup, so the page shows no tags and runs nothing.
TEST_F(AgentAssistantTest, MediaAnswerCaptionsAreTheAnswersPlainText) {
    Visitor* v = AddVisitor("v1");
    OpenChat(v, agent->LoginOperator.get(), "mid-1");
    Message8066(
        "<standardReply>1</standardReply><keyWord>k</keyWord>"
        "<related><mediaType>p4</mediaType><p4>http://p/1</p4><answer><richText><b>Open</b> 9 "
        "&amp;lt;10&amp;gt;<br/>daily<script>x()</script></richText></answer></related>")
        ->ProcessMsg();
    ASSERT_EQ(v->currentChat->items.size(), 1u);
    auto* p4 = dynamic_cast<MsgP4*>(v->currentChat->items[0]->payload.get());
    ASSERT_NE(p4, nullptr);
    EXPECT_EQ(p4->text, "Open 9 &lt;10&gt;\ndaily&lt;script&gt;x()&lt;/script&gt;");
}

TEST_F(AgentAssistantTest, RelatedQuestionsFileRecommendationsNewestFirst) {
    Visitor* v = AddVisitor("v1");
    Events events({MSG_IA_CONTENT_INFO});
    const std::string related =
        "<related><mediaType>text</mediaType><answer><text>x</text></answer></related>";
    Message8066("<standardReply>0</standardReply><keyWord>q1</keyWord>" + related + related)->ProcessMsg();
    Message8066("<keyWord>q2</keyWord>" + related)->ProcessMsg();  // no standardReply: no items
    ASSERT_NE(v->faqLoreManage, nullptr);
    FaqLoreManage& m = *v->faqLoreManage;
    ASSERT_EQ(m.Entries().size(), 2u);
    EXPECT_EQ(m.Entries().front()->question, "q2");
    EXPECT_TRUE(m.Entries().front()->items.empty());
    EXPECT_EQ(m.Find("q1")->items.size(), 2u);

    m.SetItemFlag("q1", true);
    Message8066("<standardReply>0</standardReply><keyWord>q1</keyWord>")->ProcessMsg();
    EXPECT_EQ(m.Entries().front()->question, "q1");
    EXPECT_FALSE(m.GetItemFlag("q1"));
    EXPECT_EQ(m.Find("q1")->items.size(), 2u);  // the answers stay
    EXPECT_TRUE(m.GetItemFlag("not asked"));
    EXPECT_EQ(events.Count(MSG_IA_CONTENT_INFO), 3u);

    for (int i = 0; i < 5; ++i) Message8066("<keyWord>n" + std::to_string(i) + "</keyWord>")->ProcessMsg();
    EXPECT_TRUE(m.Entries().back()->isExpired);
    EXPECT_FALSE(m.Entries().front()->isExpired);
}

}  // namespace
}  // namespace agenttest
