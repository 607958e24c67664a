// The input tools as the operator meets them: which are usable for a visitor's channel and
// state, the send-file dialog's filter and refusals, the capture button's two parts, the pushes
// that ask a second time, the reply text of the transcript and the frame's look per state.

#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <filesystem>
#include <fstream>

#include "ChatInputKit.h"
#include "Frame/VisitorChat/ChatInputRules.h"
#include "Frame/VisitorChat/ChatInputTestAccess.h"
#include "SliceWait.h"
#include "model/VisitorTypes.h"

namespace Quillmead::Vostrel {
namespace {

using chatinputtest::ChatInputWorld;
using chatinputtest::Events;

// Checks the row of tools around the input box: which are usable, what they raise or send when
// clicked, and how they fit the width. Tool state is pulled, not pushed: a test changes the
// visitor, the agent or the rights and then runs Tick(), directly or through Chatting(), before it
// looks at the buttons. Dialog, capture window and message boxes are replaced by callbacks, so a
// click runs through without a person. Results are read from three places: the Events listener on
// the message bus, the texts collected in boxes, and the service's request log from a mark
// onwards.
class ChatInputTools : public ChatInputWorld {};

// One row per kind of visitor, with the expected buttons in the order of the checks below. The two
// weCom rows differ only in the group flag, which costs the satisfaction survey; the card tool is
// on for xiaohongshu but not for its mini program.
TEST_F(ChatInputTools, TheToolPassFollowsTheChannelAndTheState) {
    // Both survey rights are granted up front, so a survey button that is off in a row is off
    // because of that row's visitor and not for want of the right.
    frame->SetSatisfactionSurveyAllowed(true);
    frame->SetSurveyFormAllowed(true);
    const struct {
        const char* id;
        const char* channel;
        const char* subType;
        int state;
        bool group;
        bool screenshot, emoticon, satisfaction, surveyForm, login, video, voice, card;
    } cases[] = {
        // another operator's chat: only the message log
        {"t3", "web", "", 3, false, false, false, false, false, false, false, false, false},
        // a joined chat: sendable, but no surveys or login page
        {"t18", "web", "", 18, false, true, true, false, false, false, true, true, false},
        {"t2", "web", "", 2, false, true, true, true, true, true, true, true, false},
        {"wc", "wechat", "weCom", 2, false, true, true, true, false, false, false, false, false},
        {"wcg", "wechat", "weCom", 2, true, true, true, false, false, false, false, false, false},
        {"xhs", "xiaohongshu", "", 2, false, true, false, false, false, false, false, false, true},
        {"xhm", "xiaohongshuMiniProgram", "", 2, false, true, false, false, false, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Visitor* v = Chatting(c.id, c.channel, c.state);
        v->imTypeFlag = c.subType;
        if (c.group) v->roomId = "room-" + std::string(c.id);
        // Chatting() already ran a pass, but before the sub type and the room were set, so a
        // second one is needed for the buttons to reflect them.
        Tick();
        EXPECT_TRUE(frame->SpeedButtonMessageLogging->isEnabled());
        EXPECT_EQ(frame->SpeedButtonMakeScreenshot->isEnabled(), c.screenshot);
        EXPECT_EQ(frame->SpeedButtonChooseEmution->isEnabled(), c.emoticon);
        EXPECT_EQ(frame->SpeedButtonSatisfactionSurvey->isEnabled(), c.satisfaction);
        EXPECT_EQ(frame->SpeedButtonSendSurveyForm->isEnabled(), c.surveyForm);
        EXPECT_EQ(frame->SpeedButtonTransferLogin->isEnabled(), c.login);
        EXPECT_EQ(frame->SpeedButtonVideoChat->isEnabled(), c.video);
        EXPECT_EQ(frame->SpeedButtonVoiceChat->isEnabled(), c.voice) << "alice's own chat";
        EXPECT_EQ(frame->SpeedButtonXhsCard->isEnabled(), c.card);
        // The box is closed for state 3 only; a joined chat in state 18 can still be typed into.
        EXPECT_EQ(Box()->isEnabled(), c.state != 3);
    }
    // The server turns the satisfaction survey off: the panel goes on the next pass.
    agent->SetSatisfactionSwitch(false);
    Chatting("off", "web", 2);
    // The panel's own hidden flag is read, which is set only when the panel itself was hidden and
    // not merely because a window above it is out of sight.
    EXPECT_TRUE(frame->SpeedButtonSatisfactionSurvey->parentWidget()->isHidden());
}

// The channel, refined by the sub type, picks both the filter list and the entry selected at
// first. The same notes.txt is refused for wechat and accepted for line, which has no filter;
// missing.png is refused although its type is allowed.
TEST_F(ChatInputTools, TheSendFileDialogOffersTheChannelsFilesAndRefusesOthers) {
    // The extension is in capitals while the filters are in small letters, so the accepted rows
    // also show that the comparison ignores case.
    const std::filesystem::path png = programDir / "Photo.PNG";
    const std::filesystem::path txt = programDir / "notes.txt";
    QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(png.string()), "PNG");
    std::ofstream(txt) << "text";
    const struct {
        const char* id;
        const char* channel;
        const char* subType;
        std::string path;
        const char* filterStart;  // "" all files
        int index;
        bool refused;
    } cases[] = {
        {"fw", "wechat", "", png.string(), "语音 (*.mp3)", 3, false},
        {"ft", "wechat", "", txt.string(), "语音 (*.mp3)", 3, true},
        {"fl", "line", "", txt.string(), "", 0, false},
        {"fb", "wechat", "bcpchat", png.string(), "图片 (*.jpeg", 1, false},
        {"fx", "xiaohongshu", "", png.string(), "视频 (*.mp4)", 1, false},
        {"fm", "wechat", "", (programDir / "missing.png").string(), "语音", 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Visitor* v = Chatting(c.id, c.channel, 2);
        v->imTypeFlag = c.subType;
        QString shownFilter;
        // The start value is no valid index, so a click that never opened the dialog fails the
        // index check instead of passing with 0.
        int shownIndex = -1;
        // The lambda refers to locals of this round. It stays valid because the next round
        // replaces it before clicking again and TearDown() removes the last one.
        ChatInputTestAccess::SetFileChooser([&](const QString& filter, int index) {
            shownFilter = filter;
            shownIndex = index;
            return c.path;
        });
        boxes.clear();
        QTest::mouseClick(frame->SpeedButtonSendFile, Qt::LeftButton);
        if (*c.filterStart == 0)
            EXPECT_TRUE(shownFilter.isEmpty()) << shownFilter.toStdString();
        else
            EXPECT_TRUE(shownFilter.startsWith(QString::fromUtf8(c.filterStart)))
                << shownFilter.toStdString();
        EXPECT_EQ(shownIndex, c.index);
        // A refusal is exactly one message box, and that box names the path, so the operator knows
        // which file was meant. An accepted file raises none.
        EXPECT_EQ(boxes.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_NE(boxes[0].find(c.path), std::string::npos);
        }
    }
}

// A file chosen for a visitor of a channel that takes files reaches the file server; for a QQ
// visitor, whose channel takes none, nothing goes.
TEST_F(ChatInputTools, AChosenFileGoesToTheFileServerByTheChannel) {
    const struct {
        const char* id;
        const char* channel;
        const char* file;
        bool sent;
    } cases[] = {
        {"sl", "line", "line-notes.txt", true},
        {"sw", "wechat", "wechat-voice.mp3", true},
        {"sq", "qq", "qq-notes.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The file names differ between the rows, so an upload that arrives late from one row
        // cannot be taken for that of another.
        const std::filesystem::path file = programDir / c.file;
        std::ofstream(file) << "content of " << c.id;
        Chatting(c.id, c.channel, 2);
        Tick();
        ChatInputTestAccess::SetFileChooser([&](const QString&, int) { return file.string(); });
        boxes.clear();
        const size_t from = Mark();
        // Each call first runs this thread's queued work, since the upload may depend on it, and
        // then looks for a file part with this name in the requests after the mark.
        const auto uploaded = [&] {
            loop.ProcessPending();
            const auto all = service.RecordedRequests();
            for (size_t i = from; i < all.size(); ++i)
                for (const auto& part : all[i].files)
                    if (part.fileName == c.file) return true;
            return false;
        };
        QTest::mouseClick(frame->SpeedButtonSendFile, Qt::LeftButton);
        // No box is raised in any of the rows, the qq one included, where the file is dropped
        // without a message.
        EXPECT_TRUE(boxes.empty());
        if (c.sent) {
            EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(uploaded, 8000));
        } else {
            Pump(300);
            EXPECT_FALSE(uploaded());
        }
    }
    // The chooser refers to a path that lived inside the loop, so it is removed as soon as the
    // loop is done.
    ChatInputTestAccess::SetFileChooser(nullptr);
}

TEST_F(ChatInputTools, TheCaptureButtonsRightEdgeOpensTheMenuTheRestCaptures) {
    PointerKept pointer;
    Chatting("cap");
    // All three events are watched together, so the test can tell the menu part of the button from
    // the capture part by what each click raises.
    Events events({MSG_ID_31, MSG_ON_POPUP_MENU_CAPTURE, MSG_ON_DEAL_WITH_SCREEN_CAPTURE});
    int captures = 0;
    const std::filesystem::path shot = programDir / "shot.png";
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(QString::fromStdString(shot.string()));
    // The runner returns the path of a finished picture, as a completed capture would, and counts
    // how often it was asked.
    ChatInputTestAccess::SetCaptureRunner([&] {
        ++captures;
        return shot.string();
    });
    QToolButton* button = frame->SpeedButtonMakeScreenshot;
    const QPoint right(button->width() - 5, button->height() / 2);
    // The real pointer is moved to the same spot as the simulated click, so the button's handler
    // gets the same answer from the event and from the cursor position.
    QCursor::setPos(button->mapToGlobal(right));
    QTest::mouseClick(button, Qt::LeftButton, {}, right);
    EXPECT_EQ(captures, 0);
    EXPECT_EQ(events.Count(MSG_ON_POPUP_MENU_CAPTURE), 1u);
    // Four pixels from the left edge lies in the capture part, while the earlier point, five
    // pixels from the right edge, lay in the menu part.
    const QPoint left(4, button->height() / 2);
    QCursor::setPos(button->mapToGlobal(left));
    QTest::mouseClick(button, Qt::LeftButton, {}, left);
    EXPECT_EQ(captures, 1);
    EXPECT_EQ(events.Count(MSG_ID_31), 1u);
    EXPECT_EQ(events.Count(MSG_ON_DEAL_WITH_SCREEN_CAPTURE), 1u);
    // 800 ms later the picture is in the box at the caret.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return Box()->GetText().find("\xEF\xBF\xBC") != std::string::npos; }, 2000));
}

TEST_F(ChatInputTools, ASecondPushAsksFirstAndDecliningSendsNothing) {
    Visitor* v = Chatting("push", "web", 2);
    frame->SetSatisfactionSurveyAllowed(true);
    frame->SetSurveyFormAllowed(true);
    Tick();
    size_t from = Mark();
    QTest::mouseClick(frame->SpeedButtonTransferLogin, Qt::LeftButton);
    EXPECT_TRUE(boxes.empty()) << "the first push goes without a question";
    EXPECT_TRUE(v->loginPageSent);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            loop.ProcessPending();
            return service.RecordedRequests().size() > from;
        },
        5000));
    // The answerer returns this value only for boxes of kind 0, the questions; boxes of other
    // kinds still get 1.
    boxAnswer = 2;
    // The check after the second click compares the total number of requests, whatever their
    // command. What the first push still has under way must therefore arrive before the new mark
    // is taken.
    Pump(200);
    from = Mark();
    QTest::mouseClick(frame->SpeedButtonTransferLogin, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("登录页面"), std::string::npos);
    Pump(300);
    EXPECT_EQ(service.RecordedRequests().size(), from) << "declined: nothing more reached the service";
    // Declining leaves the flag as the first push set it, so a third push would ask again.
    EXPECT_TRUE(v->loginPageSent);
}

TEST_F(ChatInputTools, AReplyTextGoesInAtTheCaretAndKeepsTheDraft) {
    Chatting("rep");
    Type("my draft");
    // The text is read right after SendMsg() without pumping, so the reply has to be inserted
    // while the message is being delivered. The caret stands at the end after typing, which is why
    // the draft comes first.
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_REPLY_MESSAGE,
                                       std::make_shared<CNormalStringData>(MSG_ON_REPLY_MESSAGE, "abc"));
    const QString text = Box()->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("my draft"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"abc\"\n- - - - - - - - - - - - -"))) << text.toStdString();
    // An empty reply changes nothing.
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_REPLY_MESSAGE,
                                       std::make_shared<CNormalStringData>(MSG_ON_REPLY_MESSAGE, ""));
    EXPECT_EQ(Box()->toPlainText(), text);
    // A payload of the wrong class is logged and ignored.
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_REPLY_MESSAGE, std::make_shared<CData>(MSG_ON_REPLY_MESSAGE));
    // The payload is a plain CData with the right id but without a string. The handler has to
    // check the class before using it, and the box must come out unchanged.
    EXPECT_EQ(Box()->toPlainText(), text);
}

// A modal window (the options) disables the main window: the passes meanwhile leave the box as
// the operator left it, drawing nothing, and the draft and the caret are there afterwards.
TEST_F(ChatInputTools, PassesWhileTheWindowIsDisabledLeaveTheBoxAlone) {
    Chatting("dis");
    Type("my draft to keep");
    // The caret is moved away from the end, where typing leaves it, so that a pass which wrote the
    // text again and shifted the caret would be noticed.
    QTest::keyClick(Box(), Qt::Key_Home);
    ASSERT_EQ(Box()->textCursor().position(), 0);
    // Paint events still waiting from the typing are worked off before anything is counted.
    Pump();
    // Counts the paint events of the object it is installed on. Returning false lets every event
    // through, so the box behaves as it would without the filter.
    struct BoxPaints : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counted;
    host->setEnabled(false);
    Pump();
    // The filter goes on after the pump, because disabling the window repaints the box once in its
    // grey look and that paint is not the passes' doing.
    Box()->viewport()->installEventFilter(&counted);
    for (int pass = 0; pass < 3; ++pass) {
        Tick();
        // Qt may queue a repaint instead of drawing at once, so each pass is followed by a pump;
        // otherwise a paint it asked for could be missed.
        Pump();
    }
    // Enabling the window repaints the box as well, so counting has to end before that.
    Box()->viewport()->removeEventFilter(&counted);
    EXPECT_EQ(counted.paints, 0) << "the passes drew the box again";
    host->setEnabled(true);
    Tick();
    Pump();
    EXPECT_EQ(Box()->toPlainText(), QStringLiteral("my draft to keep"));
    EXPECT_EQ(Box()->textCursor().position(), 0) << "the caret stays where the operator put it";
    EXPECT_TRUE(Box()->isEnabled());
}

TEST_F(ChatInputTools, TheLogVoiceAndCardToolsRaiseTheirEvents) {
    Events events({MSG_ON_MESSAGE_LOGGING, MSG_ON_VOICE_CHAT, MSG_ON_XHS_CARD});
    Chatting("ev", "xiaohongshu", 2);
    frame->SpeedButtonXhsCard->parentWidget()->show();  // the main window shows it by rights
    QTest::mouseClick(frame->SpeedButtonMessageLogging, Qt::LeftButton);
    QTest::mouseClick(frame->SpeedButtonXhsCard, Qt::LeftButton);
    EXPECT_EQ(events.Count(MSG_ON_MESSAGE_LOGGING), 1u);
    EXPECT_EQ(events.Count(MSG_ON_XHS_CARD), 1u);
    Chatting("ev2", "web", 2);
    QTest::mouseClick(frame->SpeedButtonVoiceChat, Qt::LeftButton);
    EXPECT_EQ(events.Count(MSG_ON_VOICE_CHAT), 1u);
    // Disabled for another operator's chat: a click does nothing.
    Chatting("ev3", "web", 3);
    QTest::mouseClick(frame->SpeedButtonVoiceChat, Qt::LeftButton);
    // The count is still the 1 of the previous visitor: in state 3 the pass has disabled the
    // button, and a click on it raises nothing.
    EXPECT_EQ(events.Count(MSG_ON_VOICE_CHAT), 1u);
}

// Grabs the row for two channels whose sets of tools differ, so that the layout check sees both
// arrangements at full width.
TEST_F(ChatInputTools, TheToolRowLayout) {
    frame->SetSatisfactionSurveyAllowed(true);
    frame->SetSurveyFormAllowed(true);
    Chatting("row", "web", 2);
    CheckAndGrab(QStringLiteral("input-tools-web"));
    Chatting("rowx", "xiaohongshu", 2);
    CheckAndGrab(QStringLiteral("input-tools-xiaohongshu"));
}

// An administrator of a company with every tool switched on, chatting with a web visitor, in a
// pane as narrow as the main window gives it at scale 1.5 on a 1600 x 1000 desk: no tool covers
// another, the tools the row cannot hold are in its "more" menu and work from there, and a wide
// pane shows them all again.
TEST_F(ChatInputTools, ANarrowRowOffersTheToolsItCannotHoldLayout) {
    Events events({MSG_ON_VOICE_CHAT});
    frame->SetSatisfactionSurveyAllowed(true);
    frame->SetSurveyFormAllowed(true);
    // What the main window shows such an administrator.
    for (const char* name : {"PanelAddKnowledge", "PanelMakeScreenshot", "PanelMessageLogging",
                             "PanelSendFile", "PanelTransferLogin", "PanelVideoChat", "PanelAiBeautify",
                             "PanelSatisfactionSurvey", "PanelSendSurveyForm", "PanelIM", "PanelVoiceChat"})
        frame->findChild<QWidget*>(QString::fromLatin1(name))->show();
    // The main window's panes hold the frame below the width its tools ask for.
    host->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // The minimum size is cleared together with the layout's constraint; if either stayed, the
    // resize below could be widened again and the row would never run out of room.
    host->setMinimumSize(0, 0);
    host->resize(392, 382);
    Chatting("narrow", "web", 2);
    CheckAndGrab(QStringLiteral("input-tools-narrow"));
    ASSERT_TRUE(frame->SpeedButtonMoreTools->isVisible()) << "the row offers what it cannot hold";
    EXPECT_FALSE(frame->SpeedButtonVoiceChat->isVisible()) << "the row's last tools step aside first";
    EXPECT_TRUE(frame->SpeedButtonMessageLogging->isVisible()) << "the log keeps its place at the end";

    // The click returns while the menu is still open, which lets the test look through its entries
    // and then click one.
    QTest::mouseClick(frame->SpeedButtonMoreTools, Qt::LeftButton);
    QMenu* menu = frame->MoreToolsMenu;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // Every tool of the administrator is in the row or in the menu.
    for (QToolButton* tool :
         {frame->SpeedButtonChooseFontForVisitor, frame->SpeedButtonMakeScreenshot,
          frame->SpeedButtonSendFile, frame->SpeedButtonViewInstantMessage, frame->SpeedButtonChooseEmution,
          frame->SpeedButtonAddKnowledge, frame->SpeedButtonSatisfactionSurvey,
          frame->SpeedButtonSendSurveyForm, frame->SpeedButtonTransferLogin, frame->SpeedButtonIM,
          frame->SpeedButtonVideoChat, frame->SpeedButtonAiBeautify, frame->SpeedButtonVoiceChat,
          frame->SpeedButtonMessageLogging}) {
        // A menu entry is found by its object name, which is More_ followed by the name of the
        // tool button it replaces. Renaming a button changes the name of its entry too.
        const bool inMenu =
            menu->findChild<QAction*>(QStringLiteral("More_") + tool->objectName()) != nullptr;
        // The two values must differ: equal would mean that a tool is in both places or has
        // vanished from both.
        EXPECT_NE(tool->isVisible(), inMenu) << tool->objectName().toStdString();
    }
    const QStringList faults = LayoutCheck::Check(menu);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(menu, QStringLiteral("input-tools-more-menu")).isEmpty());
    QAction* voice = menu->findChild<QAction*>(QStringLiteral("More_SpeedButtonVoiceChat"));
    ASSERT_NE(voice, nullptr);
    // The row's buttons are told apart by their tool tips, so the entry takes its text from there.
    EXPECT_EQ(voice->text(), frame->SpeedButtonVoiceChat->toolTip());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(voice).center());
    EXPECT_EQ(events.Count(MSG_ON_VOICE_CHAT), 1u) << "the tool works from the menu";
    EXPECT_FALSE(menu->isVisible());

    host->resize(903, 382);
    // The row is arranged anew by events that follow the resize, so they have to run before the
    // buttons are looked at.
    Pump(30);
    EXPECT_FALSE(frame->SpeedButtonMoreTools->isVisible());
    EXPECT_TRUE(frame->SpeedButtonVoiceChat->isVisible());
    CheckAndGrab(QStringLiteral("input-tools-wide"));
}

// The channel rules without a window: the file filter text in Qt's form, and the serial order.
TEST(ChatInputRules, FiltersAndSerials) {
    // The source lists label and patterns in turn, split by bars. In Qt's form two such pairs
    // become two entries joined by a double semicolon, with a blank before the bracket and blanks,
    // not commas, between the patterns.
    EXPECT_EQ(
        ChatInput::ToQtFilter("视频(*.mp4)|*.mp4|图片(*.jpeg,*.jpg,*.png)|*.jpeg;*.jpg;*.png").toStdString(),
        "视频 (*.mp4);;图片 (*.jpeg *.jpg *.png)");
    EXPECT_EQ(ChatInput::ToQtFilter("").toStdString(), "");
    ChatInput::CorrectionSerials serials;
    // Starting at 999 puts the wrap between the first two serials. Both get the same time, so only
    // the counter tells them apart.
    ChatInputTestAccess::SetSerialCounter(serials, 999);
    const std::string a = serials.Next("20270101120000");
    const std::string b = serials.Next("20270101120000");
    EXPECT_EQ(a, "20270101120000_999");
    EXPECT_EQ(b, "20270101120000_000") << "the wire form wraps";
    // Compared as text, _000 would sort before _999, so the order of issue is kept apart from the
    // serial and has to be asked for through SequenceOf().
    EXPECT_GT(serials.SequenceOf(b), serials.SequenceOf(a)) << "the order does not";
    // This serial has the right form but was never issued by this object, and 0 is the answer for
    // such a one.
    EXPECT_EQ(serials.SequenceOf("20270101120000_500"), 0u);
    // Rejected are path separators of both kinds, two dots in a row even inside a name, and
    // control characters, of which 0x7f is one. Single dots, colons and a leading @ are allowed,
    // as the second list shows.
    for (const char* bad : {"", "a/b", "a\\b", "..", "x..y", "a\nb", "a\x7f"})
        EXPECT_FALSE(ChatInput::IsSafeMentionId(bad)) << bad;
    for (const char* good : {"wxid_1", "@all", "abc-DEF.1", "a:b"})
        EXPECT_TRUE(ChatInput::IsSafeMentionId(good)) << good;
}

}  // namespace
}  // namespace Quillmead::Vostrel
