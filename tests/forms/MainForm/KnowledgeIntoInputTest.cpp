// The knowledge pane's "edit before sending" reaches the input box of the visitor in front through
// the agent: the box shows the item's send text, media token included, with the caret after its
// last non-blank character and the focus in the box; a visitor not in front is left alone. And
// an exception nothing else caught is logged under the main window's tag once it is shown.

#include <QTest>
#include <memory>

#include "ChatSideKit.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "LogCapture.h"
#include "model/FaqLoreCAnswerBase.h"
#include "model/FaqLoreDataItem.h"
#include "model/FaqLoreMAnswerBase.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/PayloadRecords.h"
#include "ui/ProgramApplication.h"

namespace Quillmead::Vostrel {
namespace {

using ChatSideKit::ChatSideTest;

FaqLoreDataItem Item(const std::string& text, bool video) {
    FaqLoreDataItem item;
    item.id = "k1";
    item.question = "When are you open?";
    item.textAnswer = std::make_unique<FLACText>(text);
    if (video) {
        auto media = std::make_unique<FLAMVideo>();
        media->url = "http://files.example/tour.mp4";
        item.mediaAnswer = std::move(media);
    }
    return item;
}

TEST_F(ChatSideTest, AKnowledgeItemToEditFillsTheInputBoxLayout) {
    Open();
    Visitor* v = Chatting("vk");
    agent->SetCurVisitor(v);
    // The toolbar tick enables the input for the chatting visitor.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return Input()->isEnabled() && Input()->isVisible(); }, 5000));
    const struct {
        const char* state;
        const char* text;
        bool video;
        const char* shown;
        int caret;
    } cases[] = {
        {"knowledge-item-with-video-in-input", "Our tour:", true, "Our tour:\n[[video]]", -1},
        {"knowledge-item-with-blanks-in-input", "See our hours.  ", false, "See our hours.  ", 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Input()->clear();
        window->TVisitorChatDisplayFrame1->setFocus();
        v->faqAnswerInInput = false;
        v->faqAnswerFlag = true;
        static FaqLoreDataItem item;
        item = Item(c.text, c.video);
        // As the knowledge pane posts it.
        dispatch_main(
            [] { Listener().OnSendChatAssistInfo(new stChatAssist(12, "", "When are you open?", &item)); },
            VPOS, true);
        ASSERT_TRUE(
            Quillmead::Vostrel::Test::WaitUntil([&] { return !Input()->toPlainText().isEmpty(); }, 3000));
        EXPECT_EQ(Input()->toPlainText().replace('\r', QString()), QString::fromUtf8(c.shown));
        if (c.caret >= 0) {
            EXPECT_EQ(Input()->textCursor().position(), c.caret);
        }
        EXPECT_EQ(window->focusWidget(), Input());
        EXPECT_TRUE(v->faqAnswerInInput);
        EXPECT_FALSE(v->faqAnswerFlag);
        ASSERT_TRUE(v->faqLoreData);
        EXPECT_EQ(v->faqLoreData->id, "k1");
        EXPECT_EQ(v->question, "When are you open?");
        Quillmead::Vostrel::Test::Settle();  // the word count's layout follows on the next round of events
        CheckChatAreaAndGrab(c.state);
    }

    // For a visitor not in front neither the box nor the visitor's flags change.
    Visitor* other = Chatting("vother");
    Input()->clear();
    TypeIntoInput("draft for vk");
    agent->ActionPutFaqLoreIntoInput(other, Item("Not for vk", false), "q");
    QTest::qWait(50);  // nothing may reach the box: no sign to wait for
    EXPECT_EQ(Input()->toPlainText(), "draft for vk");
    EXPECT_FALSE(other->faqAnswerInInput);
}

TEST_F(ChatSideTest, AnUncaughtExceptionIsLoggedByTheShownWindow) {
    Open();
    LogCapture log;
    ReportApplicationException("the handler failed");
    EXPECT_TRUE(log.Has("Error", "TExceptionEventFun:", "the handler failed"));
    window.reset();
    ReportApplicationException("after the window");
    EXPECT_TRUE(log.Has("Error", "TProgramApplication::notify", "after the window"));
}

}  // namespace
}  // namespace Quillmead::Vostrel
