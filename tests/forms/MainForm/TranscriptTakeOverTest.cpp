// The assistant's answer in the transcript, taken over by the operator from the transcript page:
// "编辑" puts it into the input box and sends nothing, "发送" sends it to the visitor.

#include <QTest>
#include <QWebEngineView>

#include "ChatSideKit.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "LoginHash.h"
#include "PageEval.h"
#include "SliceWait.h"
#include "model/CreatJson.h"

namespace Quillmead::Vostrel {
namespace {

using ChatSideKit::ChatSideTest;
using Quillmead::Vostrel::Test::WaitUntil;

using MainFormTestKit::Eval;

// Clicks the middle of the page's element, as the operator does (the view's render widget).
bool ClickElement(QWebEngineView* view, const QString& selector) {
    const QVariantList at = Eval(view, QStringLiteral("(function(){var e=document.querySelector('%1');"
                                                      "if(!e)return [];var r=e.getBoundingClientRect();"
                                                      "return [r.x+r.width/2,r.y+r.height/2];})()")
                                           .arg(selector))
                                .toList();
    QWidget* target = view->focusProxy();
    if (at.size() != 2 || !target) return false;
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(at[0].toInt(), at[1].toInt()));
    return true;
}

TEST_F(ChatSideTest, TheTranscriptsEditFillsTheBoxAndItsSendSendsTheAssistantsAnswer) {
    TMainForm& form = Open();
    Visitor* v = Chatting("vt");
    SendInfo info;
    info.authorKind = ChatAuthor::AI;
    info.chatMsgId = "ai-1";
    info.status = SendStatus::Success;
    const std::string answer = "We ship within two days.";
    v->currentChat->AddTextItem(info, answer, "", "", "", "");
    agent->SetCurVisitor(v);
    ASSERT_TRUE(WaitUntil([&] { return Input()->isEnabled(); }, 5000));
    QWebEngineView* transcript = form.TVisitorChatDisplayFrame1->chrmChatDisplay->ChromeWindow;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return Eval(transcript, "document.querySelector('.chatItem[data-id=\"ai-1\"] .ai-edit') !== null")
                .toBool();
        },
        20000))
        << "the transcript shows the assistant's answer";

    const auto sentWith = [&](size_t from) {
        for (const auto& r : Commands(304, from))
            if (testservice::LoginHash::UrlDecode(r.Form("msgContent")) == answer) return true;
        return false;
    };
    Input()->clear();
    size_t from = Mark();
    // The page may still be painting its first frame (on a busy machine for many seconds), and a
    // click before it is lost: the operator clicks again until the box fills.
    bool filled = false;
    for (int attempt = 0; attempt < 30 && !filled; ++attempt) {
        ASSERT_TRUE(ClickElement(transcript, QStringLiteral(".chatItem[data-id=\"ai-1\"] .ai-edit")));
        filled = WaitUntil([&] { return Input()->toPlainText().toStdString() == answer; }, 2000);
    }
    ASSERT_TRUE(filled) << Input()->toPlainText().toStdString();
    EXPECT_FALSE(sentWith(from)) << "editing sent the answer unreviewed";

    Input()->clear();
    from = Mark();
    ASSERT_TRUE(ClickElement(transcript, QStringLiteral(".chatItem[data-id=\"ai-1\"] .ai-send")));
    ASSERT_TRUE(WaitUntil([&] { return sentWith(from); }, 10000)) << "the answer went to the visitor";
    EXPECT_EQ(Commands(304, from).back().Param("visitorID"), "vt");
    EXPECT_TRUE(Input()->toPlainText().isEmpty()) << "sending puts nothing into the box";
}

}  // namespace
}  // namespace Quillmead::Vostrel
