// AI help in the input box: polishing from the menu with its mask and its late or foreign
// answers, text correction while typing with the order of its answers across a serial wrap, and
// the hosting button's states.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <QTimer>
#include <set>

#include "AI/UnitAiBeautifyMaskForm.h"
#include "AI/UnitAiCorrectTooltipForm.h"
#include "ChatInputKit.h"
#include "Frame/VisitorChat/AiBeautifyPopMenu.h"
#include "Frame/VisitorChat/ChatInputTestAccess.h"
#include "SliceWait.h"
#include "model/Beautify.h"
#include "model/TextCorrectCache.h"
#include "ui/Palette.h"

namespace Quillmead::Vostrel {
namespace {

using chatinputtest::ChatInputWorld;

// Drives the AI features from both ends: the menu helper starts a request as an operator would,
// and the two answer helpers post the reply through the message centre. A test therefore decides
// when an answer comes, for which visitor, and whether it succeeded.
class ChatInputAi : public ChatInputWorld {
protected:
    // The timeout and the correction cache are not tied to one frame, so a shortened timeout or a
    // cached answer left here would change the tests that run next.
    void TearDown() override {
        ChatInputTestAccess::SetBeautifyTimeout(0);
        CTextCorrectCacheManage::GetInstance()->Clear();
        ChatInputWorld::TearDown();
    }
    // Clicks the polishing button and, in the menu it opens, the item with the caption's n-th
    // occurrence (the two groups share their captions). The step goes with the frame: a click that
    // opened no menu leaves no step for the next test's menu.
    void PickPolish(const QString& caption, int occurrence) {
        // Queued before the click because the click returns only once the menu has closed; a step
        // written after it would never meet the open menu.
        QTimer::singleShot(100, frame, [caption, occurrence] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            int seen = 0;
            // Occurrences count from 0, and seen grows only on a caption match. For occurrence 1
            // the first match compares 0 with 1 and passes on; the second compares 1 with 1 and is
            // clicked.
            for (QAction* a : menu->actions())
                if (a->text() == caption && seen++ == occurrence) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                    return;
                }
            // Without a matching item the menu must still be closed, or the click that opened it
            // would not return.
            menu->close();
        });
        QTest::mouseClick(frame->SpeedButtonAiBeautify, Qt::LeftButton);
    }
    // The serial is the request id the visitor's correctInfo holds. The text is the whole input
    // with each doubtful passage tagged: "a", then bc with its replacement BC, then "de" stands
    // for the input "abcde".
    void Answer242(const std::string& vid, const std::string& serial, const std::string& text,
                   bool ok = true) {
        CMsgCenter::GetInstance()->SendMsg(
            MSG_ON_AI_TEXT_CORRECT_OVER,
            std::make_shared<CTextCorrectInfo>(MSG_ON_AI_TEXT_CORRECT_OVER, vid, serial, text, ok));
    }
    // This message carries no text. For a successful answer the polished text has to be put into
    // the visitor's inputContent with ApplyBeautifyResult first; posting the message before that
    // would give the box nothing new to show.
    void Answer241(const std::string& vid, bool ok) {
        CMsgCenter::GetInstance()->SendMsg(MSG_ON_AI_BEAUTIFY_OVER, std::make_shared<CNormalStringBoolData>(
                                                                        MSG_ON_AI_BEAUTIFY_OVER, vid, ok));
    }
};

TEST_F(ChatInputAi, APolishRequestMasksTheInputAndItsAnswerReplacesTheText) {
    Visitor* v = Chatting("ai1");
    Type("please wait");
    // Taken before the click, so that the waits below count only commands sent from here on.
    const size_t from = Mark();
    PickPolish(QString::fromUtf8("更正式"), 1);  // polishing, more formal: mode 2
    ASSERT_TRUE(WaitForCommandWith(3125, "polishType=2", from));
    EXPECT_TRUE(WaitForCommandWith(3125, "ty=polish", from));
    EXPECT_TRUE(v->inputContent.beautifyPending);
    // The mask pointer can still be null before a request, so this stops the test before the next
    // line would use it.
    ASSERT_TRUE(frame->BeautifyMask);
    EXPECT_TRUE(frame->BeautifyMask->isVisible());
    EXPECT_FALSE(Box()->isEnabled());
    // An answer for another visitor and a failed one leave this request alone.
    Answer241("someone-else", true);
    EXPECT_TRUE(frame->BeautifyMask->isVisible());
    // The answer, as the AI result message installs it.
    ApplyBeautifyResult(v->inputContent, "We kindly ask you to wait.");
    Answer241("ai1", true);
    EXPECT_FALSE(frame->BeautifyMask->isVisible());
    EXPECT_TRUE(Box()->isEnabled());
    EXPECT_EQ(Box()->toPlainText(), "We kindly ask you to wait.");
    // The same answer twice changes nothing more.
    ApplyBeautifyResult(v->inputContent, "again");
    // No request is pending any more, so neither the new text nor the second message reaches the
    // box.
    Answer241("ai1", true);
    EXPECT_EQ(Box()->toPlainText(), "We kindly ask you to wait.");
}

TEST_F(ChatInputAi, PolishingMaskLayout) {
    Chatting("aim");
    Type("mask me");
    PickPolish(QString::fromUtf8("更正式"), 0);
    // The pointer is tested first because the mask may not exist yet while the request is
    // starting.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return frame->BeautifyMask && frame->BeautifyMask->isVisible(); }, 2000));
    CheckAndGrab(QStringLiteral("input-polishing"));
}

// The menu draws itself: blue headings with their pictures, black modes, a grey separator, and
// the pale row under the pointer; the row picked sends its mode.
TEST_F(ChatInputAi, PolishingMenuIsDrawnByTheFrameLayout) {
    PointerKept pointer;
    Chatting("aimenu");
    Type("draw me");
    const size_t from = Mark();
    struct Seen {
        QImage rest, hover;
        QStringList faults;
        QRect heading, mode, separator;
    };
    // Shared with the queued step rather than held on the stack: if no menu opens, the test body
    // can end while the timer is still waiting.
    auto seen = std::make_shared<Seen>();
    // Everything that needs the open menu happens in this step; the colours are judged afterwards
    // from the saved pictures and rectangles.
    QTimer::singleShot(150, frame, [seen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        const QList<QAction*> rows = menu->actions();
        // Rows are taken by position: 0 is a heading, 2 a mode, 3 the separator. value() yields
        // null for a missing row instead of failing inside the menu's own loop.
        QAction* friendly = rows.value(2);
        seen->heading = menu->actionGeometry(rows.value(0));
        seen->mode = menu->actionGeometry(friendly);
        seen->separator = menu->actionGeometry(rows.value(3));
        seen->faults = LayoutCheck::Check(menu);
        // Grabbed before the pointer moves, as the picture without hover that the later one is
        // compared with.
        seen->rest = menu->grab().toImage();
        LayoutCheck::Grab(menu, QStringLiteral("input-polishing-menu"));
        QTest::mouseMove(menu, seen->mode.center());
        (void)Quillmead::Vostrel::Test::WaitUntil([&] { return menu->activeAction() == friendly; }, 5000);
        Quillmead::Vostrel::Test::Settle();
        seen->hover = menu->grab().toImage();
        LayoutCheck::Grab(menu, QStringLiteral("input-polishing-menu-hover"));
        // Picks the row and also closes the menu, which lets the click that opened it return.
        QTest::mouseClick(menu, Qt::LeftButton, {}, seen->mode.center());
    });
    QTest::mouseClick(frame->SpeedButtonAiBeautify, Qt::LeftButton);
    ASSERT_FALSE(seen->rest.isNull()) << "the menu did not open";
    EXPECT_TRUE(seen->faults.isEmpty()) << seen->faults.join('\n').toStdString();
    // Row rectangles are in logical pixels, the grabbed picture in device pixels. At a ratio of 2,
    // a row at (0,30) sized 100 by 20 covers (0,60) sized 200 by 40.
    const qreal dpr = seen->rest.devicePixelRatio();
    // Collects the distinct colours inside a row. Alpha is forced to opaque so that they compare
    // equal to the palette's rgb() values, and points outside the picture are skipped.
    auto colours = [dpr](const QImage& image, const QRect& r) {
        std::set<QRgb> out;
        const QRect px = QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr).toRect();
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x)
                if (image.rect().contains(x, y)) out.insert(image.pixel(x, y) | 0xFF000000);
        return out;
    };
    // Smoothed text may not contain the exact ink, so the channel differences are summed and must
    // stay below 40: 10+15+14 passes, 10+15+15 does not. The flat separator and hover colours are
    // looked up exactly instead.
    auto near = [](const std::set<QRgb>& in, QRgb want) {
        for (QRgb c : in)
            if (std::abs(qRed(c) - qRed(want)) + std::abs(qGreen(c) - qGreen(want)) +
                    std::abs(qBlue(c) - qBlue(want)) <
                40)
                return true;
        return false;
    };
    EXPECT_TRUE(near(colours(seen->rest, seen->heading), Palette::AiViolet.rgb())) << "heading ink";
    EXPECT_FALSE(near(colours(seen->rest, seen->mode), Palette::AiViolet.rgb())) << "modes are black";
    EXPECT_TRUE(colours(seen->rest, seen->separator).count(Palette::LinePale.rgb())) << "separator";
    EXPECT_FALSE(colours(seen->rest, seen->mode).count(Palette::BackgroundPale.rgb()));
    EXPECT_TRUE(colours(seen->hover, seen->mode).count(Palette::BackgroundPale.rgb())) << "hover row";
    EXPECT_TRUE(WaitForCommandWith(3125, "polishType=1", from));
}

TEST_F(ChatInputAi, AnAnswerAfterTheTimeOutIsIgnoredAndTheInputKept) {
    ChatInputTestAccess::SetBeautifyTimeout(200);
    Visitor* v = Chatting("ai2");
    Type("keep me");
    PickPolish(QString::fromUtf8("更亲切"), 0);
    // The request must first be seen pending; otherwise the next wait could succeed at once
    // without a timeout having happened.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return v->inputContent.beautifyPending; }, 5000));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !v->inputContent.beautifyPending; }, 5000));
    EXPECT_FALSE(frame->BeautifyMask->isVisible());
    Tick();  // the main window's pass opens the box again
    ApplyBeautifyResult(v->inputContent, "too late");
    Answer241("ai2", true);
    EXPECT_EQ(Box()->toPlainText(), "keep me");
}

TEST_F(ChatInputAi, WithOnlyPicturesThereIsNothingToPolish) {
    Chatting("ai3");
    Type(" ");
    // The operator pastes a picture after the space.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    auto* mime = new QMimeData;
    mime->setImageData(image);
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);
    QTest::keyClick(Box(), Qt::Key_V, Qt::ControlModifier);
    // Without this check a failed paste would leave only a space, and the test would pass without
    // covering pictures.
    ASSERT_NE(Box()->toHtml().indexOf(QStringLiteral("<img")), -1) << "the picture is in the box";
    const size_t from = Mark();
    PickPolish(QString::fromUtf8("更正式"), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("当前没有可美化的内容"), std::string::npos);
    EXPECT_TRUE(Commands(3125, from).empty()) << "nothing went to be polished";
    EXPECT_FALSE(frame->BeautifyMask && frame->BeautifyMask->isVisible());
    EXPECT_NE(Box()->toHtml().indexOf(QStringLiteral("<img")), -1) << "the picture stays";
}

TEST_F(ChatInputAi, CorrectionAnswersAreOrderedAcrossASerialWrapAndStaleOnesRefused) {
    SetSwitches({"149_8"}, {});
    agent->PersonalAISettings().textCorrectionEnabled = true;
    Visitor* v = Chatting("ai4");
    // Starting at 999 makes two requests enough to cross the wrap: the first id ends in _999, the
    // second in _000.
    ChatInputTestAccess::SetCorrectionCounter(*frame, 999);
    size_t from = Mark();
    Type("abcd");
    ASSERT_TRUE(WaitForCommandWith(3125, "serialNumber=", from, 4000));
    const std::string first = v->inputContent.correctInfo.requestId;
    EXPECT_EQ(first.substr(first.size() - 4), "_999");
    EXPECT_TRUE(WaitForCommandWith(3125, "ty=correct", from));
    // A fresh mark is needed, as the first request would satisfy the wait and the old id could be
    // read as the second.
    from = Mark();
    QTest::keyClicks(Box(), "e");
    ASSERT_TRUE(WaitForCommandWith(3125, "serialNumber=", from, 4000));
    const std::string second = v->inputContent.correctInfo.requestId;
    EXPECT_EQ(second.substr(second.size() - 4), "_000") << "the wire form wrapped";
    // The older request's answer comes last: refused although its text sorts higher.
    Answer242("ai4", first, "abc<error><before>d</before><after>D</after></error>e");
    EXPECT_TRUE(v->inputContent.correctInfo.suggestions.empty());
    // For another visitor, or failed: refused.
    Answer242("other", second, "a<error><before>bc</before><after>BC</after></error>de");
    Answer242("ai4", second, "a<error><before>bc</before><after>BC</after></error>de", false);
    EXPECT_TRUE(v->inputContent.correctInfo.suggestions.empty());
    Answer242("ai4", second, "a<error><before>bc</before><after>BC</after></error>de");
    ASSERT_EQ(v->inputContent.correctInfo.suggestions.size(), 1u);
    EXPECT_EQ(v->inputContent.correctInfo.suggestions[0].after, "BC");
    EXPECT_EQ(Box()->toPlainText(), "abcde") << "marks colour the text, they do not change it";
}

TEST_F(ChatInputAi, AClickOnAMarkedPassageFindsItAndThePickedSuggestionReplacesIt) {
    SetSwitches({"149_8"}, {});
    agent->PersonalAISettings().textCorrectionEnabled = true;
    Visitor* v = Chatting("ai6");
    const size_t from = Mark();
    Type("abcde");
    ASSERT_TRUE(WaitForCommandWith(3125, "ty=correct", from, 4000));
    Pump(300);  // the stand-in's own answer (no marks) has been delivered
    Answer242("ai6", v->inputContent.correctInfo.requestId,
              "a<error><before>bc</before><after>BC</after></error>de");
    ASSERT_EQ(v->inputContent.correctInfo.suggestions.size(), 1u);
    // The operator clicks between "b" and "c".
    QTextCursor at(Box()->document());
    // The passage "bc" runs from position 1 to 3, so 2 lies inside it.
    at.setPosition(2);
    QTest::mouseClick(Box()->viewport(), Qt::LeftButton, {}, Box()->cursorRect(at).center());
    EXPECT_EQ(Box()->GetSelStart(), 2);
    EXPECT_EQ(ChatInputTestAccess::MarkedText(*frame), "bc");
    // Typing inside the passage makes it another word: its mark goes.
    QTest::keyClick(Box(), Qt::Key_X);
    EXPECT_EQ(ChatInputTestAccess::MarkedText(*frame), "") << "abxc: no suggestion for it, no mark";
    QTest::keyClick(Box(), Qt::Key_Backspace);
    ASSERT_EQ(Box()->toPlainText(), "abcde");
    // The id is read again because the edits may have started a newer request, which would make
    // the earlier id stale.
    Answer242("ai6", v->inputContent.correctInfo.requestId,
              "a<error><before>bc</before><after>BC</after></error>de");
    // The cursor follows edits: the typed x moved it from 2 to 3, and Backspace brought it back to
    // 2.
    QTest::mouseClick(Box()->viewport(), Qt::LeftButton, {}, Box()->cursorRect(at).center());
    ASSERT_EQ(ChatInputTestAccess::MarkedText(*frame), "bc");
    // The tooltip hands back the suggestion the operator picked.
    frame->CorrectTooltip->OnChoose(QStringLiteral("BC"));
    EXPECT_EQ(Box()->toPlainText(), "aBCde");
    // In "aBCde" position 2 follows the B, so this reads the colour of the replacement, which
    // later returns to 0.
    EXPECT_EQ(Box()->GetColorBefore(2), 5620799u);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Box()->GetColorBefore(2) == 0u; }, 5000))
        << "black again after 1 s";
    // A click on unmarked text finds nothing.
    at.setPosition(5);
    QTest::mouseClick(Box()->viewport(), Qt::LeftButton, {}, Box()->cursorRect(at).center());
    EXPECT_EQ(ChatInputTestAccess::MarkedText(*frame), "");
}

TEST_F(ChatInputAi, AShortInputIsNotSentForCorrectionAndARepeatComesFromTheCache) {
    SetSwitches({"149_8"}, {});
    agent->PersonalAISettings().textCorrectionEnabled = true;
    Visitor* v = Chatting("ai5");
    size_t from = Mark();
    Type("abc");
    // Time has to pass before absence proves anything; a check right after typing would miss a
    // request still to come.
    Pump(1400);
    EXPECT_TRUE(Commands(3125, from).empty()) << "three characters are too few";
    // The key is the whole input, so the entry must be in place before the "d" completes "abcd".
    CTextCorrectCacheManage::GetInstance()->Add("abcd",
                                                "a<error><before>bcd</before><after>BCD</after></error>");
    QTest::keyClicks(Box(), "d");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return !v->inputContent.correctInfo.suggestions.empty(); }, 3000));
    // The mark dates from before "abc", so this covers all the typing in the test.
    EXPECT_TRUE(Commands(3125, from).empty()) << "answered from the cache";
}

TEST_F(ChatInputAi, TheHostingButtonFollowsTheSwitchAndTheChat) {
    SetSwitches({"133_1"}, {});
    Visitor* v = Chatting("host");
    v->iaSwitchEnable = 1;
    frame->OnIASwitchImpl(v, true);
    EXPECT_EQ(frame->ChatHostState(), 1);
    v->roomId = "room";
    frame->OnIASwitchImpl(v, true);
    EXPECT_EQ(frame->ChatHostState(), 3) << "no hosting in a group chat";
    v->roomId = "";
    v->iaSwitchEnable = 0;
    CMsgCenter::GetInstance()->SendMsg(MSG_IA_SWITCH_INFO,
                                       std::make_shared<CIASwitchInfo>(MSG_IA_SWITCH_INFO, v, false));
    EXPECT_EQ(frame->ChatHostState(), 0);
    // Clicking with the switch off in assistant mode does nothing.
    const size_t from = Mark();
    QTest::mouseClick(frame->SpeedButtonChatHost, Qt::LeftButton);
    Pump(200);
    // An unchanged mark means the click sent no command of any kind.
    EXPECT_EQ(Mark(), from);
    // With no current visitor the state is 3 as in a group chat, even though a visitor is passed
    // in.
    agent->SetCurVisitor(nullptr);
    frame->OnIASwitchImpl(v, false);
    EXPECT_EQ(frame->ChatHostState(), 3);
}

}  // namespace
}  // namespace Quillmead::Vostrel
