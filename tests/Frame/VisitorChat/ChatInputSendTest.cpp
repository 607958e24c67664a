// The send road as the operator uses it: keys into the focused box, a click on the send button,
// and what reached the stand-in.

#include <gtest/gtest.h>

#include <QImage>
#include <QMimeData>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ChatInputKit.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/HotKeyConfig.h"
#include "Component/FaceSelectFrame.h"
#include "Component/FaceSelectPageForm.h"
#include "Component/Media/FaceList.h"
#include "Component/Media/RichFace.h"
#include "model/FaqLoreCAnswerBase.h"
#include "model/FaqLoreDataItem.h"
#include "model/FaqLoreMAnswerBase.h"

namespace Quillmead::Vostrel {
namespace {

using chatinputtest::ChatInputWorld;

// Drives the input box and send button the way an operator does and checks both ends of a send:
// what stays in the frame and which command number the service recorded. A case makes a visitor
// current with Chatting(), fills the box with Type(), takes Mark() and only then sends, so that
// requests from earlier cases are not mistaken for its own. Where a send is expected,
// WaitForCommandWith() polls until the text shows up; where none is, Pump() gives a wrong send
// time to arrive before the log is searched. The clipboard and the key settings are shared by the
// whole process, unlike the frame, which SetUp() builds anew.
class ChatInputSend : public ChatInputWorld {};

// The command depends on channel and state together: state 16 sends nothing for a web visitor but
// goes out as 357 for a wechat one, and a web visitor's 304 of states 2 and 4 becomes 350 in 14,
// 18 and 19.
TEST_F(ChatInputSend, AMessageGoesOutByTheVisitorsChannelAndStateAndStaysWhenItCannot) {
    const struct {
        const char* id;
        const char* channel;
        int state;
        int command;  // 0: the visitor cannot receive
    } cases[] = {
        {"w2", "web", 2, 304},   {"w4", "web", 4, 304},    {"w18", "web", 18, 350},
        {"w19", "web", 19, 350}, {"w14", "web", 14, 350},  {"w9", "web", 9, 0},
        {"w16", "web", 16, 0},   {"i2", "wechat", 2, 357}, {"i16", "wechat", 16, 357},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case starts in state 2, whatever its final state, because the text has to be typed
        // while the box accepts keys. No Tick() follows the later SetState(), so the send itself
        // has to go by the new state.
        Visitor* v = Chatting(c.id, c.channel, 2);
        const std::string text = std::string("hello-") + c.id;
        ClearBox();
        Type(QString::fromStdString(text));
        v->SetState(c.state);  // the state changes while the text waits in the box
        const size_t from = Mark();
        // Boxes raised while the case was being set up must not count towards the single one
        // expected below.
        boxes.clear();
        ClickSend();
        if (c.command) {
            EXPECT_TRUE(WaitForCommandWith(c.command, text, from));
            EXPECT_EQ(Box()->toPlainText(), "") << "the box is emptied after the hand-over";
            EXPECT_TRUE(v->inputContent.items.empty());
        } else {
            // An absence cannot be waited for, so the case runs the loop for a fixed 300 ms and
            // then looks for the text under each of the three send commands, not just the one its
            // channel would use.
            Pump(300);
            for (int cmd : {304, 350, 357}) EXPECT_TRUE(CommandsWith(cmd, text, from).empty()) << cmd;
            EXPECT_EQ(Box()->toPlainText().toStdString(), text) << "what the operator typed stays";
            ASSERT_EQ(boxes.size(), 1u) << "the operator is told why nothing went";
        }
    }
}

// Style 0 sends on plain Enter, style 1 on Ctrl+Enter only, and style 2 on neither.
// Ctrl+Shift+Enter under style 1 must not send, so the modifiers have to match exactly rather than
// merely include Ctrl.
TEST_F(ChatInputSend, TheSendKeySettingDecidesWhichEnterSends) {
    HotKeyConfig* keys = AppConfig::GetHotKeyConfig();
    const struct {
        int style;
        Qt::KeyboardModifiers mods;
        bool sends;
    } cases[] = {
        {1, Qt::NoModifier, false},      {1, Qt::ControlModifier | Qt::ShiftModifier, false},
        {1, Qt::ControlModifier, true},  {0, Qt::NoModifier, true},
        {0, Qt::ControlModifier, false}, {2, Qt::NoModifier, false},
        {2, Qt::ControlModifier, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        keys->SendMsgStyle = c.style;
        Chatting("k" + std::to_string(n));
        // The increment comes last, so the trace, the visitor id and the text of a case share one
        // number: the first case is trace 0, visitor k0 and text key-case-0.
        const std::string text = "key-case-" + std::to_string(n++);
        ClearBox();
        Type(QString::fromStdString(text));
        const size_t from = Mark();
        QTest::keyClick(Box(), Qt::Key_Return, c.mods);
        if (c.sends) {
            EXPECT_TRUE(WaitForCommandWith(304, text, from));
        } else {
            Pump(250);
            EXPECT_TRUE(CommandsWith(304, text, from).empty());
            // Only the beginning is compared, because an Enter that does not send may have added a
            // line break after the text.
            EXPECT_TRUE(Box()->toPlainText().startsWith(QString::fromStdString(text)));
        }
    }
}

TEST_F(ChatInputSend, ChecksStopTheSendAndKeepTheInput) {
    // The word check has to be enabled as well as given its list, and both are done before the
    // visitor becomes current.
    agent->SetForbiddenWordsEnable(true);
    agent->SetForbiddenWords("forbidden", "", "");
    Chatting("c1");
    // Blanks only: nothing to send, the button stays off.
    Type("    ");
    EXPECT_FALSE(frame->AdvToolButton_SendMsg->isEnabled());
    QTest::keyClick(Box(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Box(), Qt::Key_Delete);
    // A sensitive word: nothing goes, the input stays.
    Type("this is forbidden here");
    const size_t from = Mark();
    ClickSend();
    Pump(300);
    EXPECT_TRUE(Commands(304, from).empty());
    EXPECT_EQ(Box()->toPlainText(), "this is forbidden here");
    // The click landed on the button, so this shows that the focus is given back and the operator
    // can correct the text without clicking into the box first.
    EXPECT_TRUE(Box()->hasFocus());
}

// UpdateWordCount() takes the count and the limit as one string and splits it at the slash, which
// stays with the limit: 12/34 shows as 12 and /34. Red starts when the count equals the limit, not
// only beyond it.
TEST_F(ChatInputSend, TheWordCountFollowsTheTextAndTurnsRedAtTheLimit) {
    Chatting("wc");
    Type("abc");
    EXPECT_EQ(frame->lblDisplayInputCount->text(), "3");
    EXPECT_EQ(frame->lblDiaplayCount->text(), "/5000");
    const struct {
        const char* text;
        const char* count;
        const char* limit;
        bool red;
    } cases[] = {
        {"", "0", "/5000", false}, {"12/34", "12", "/34", false}, {"5000/5000", "5000", "/5000", true}};
    for (const auto& c : cases) {
        // Calling the method directly reaches the limit without 5000 key strokes.
        frame->UpdateWordCount(c.text);
        EXPECT_EQ(frame->lblDisplayInputCount->text().toStdString(), c.count);
        EXPECT_EQ(frame->lblDiaplayCount->text().toStdString(), c.limit);
        EXPECT_EQ(frame->lblDisplayInputCount->palette().color(QPalette::WindowText) == QColor(Qt::red),
                  c.red);
    }
}

// The counter and the send button as the operator types: a line break and a picture count one
// each, blank lines are nothing to send, and the counter's red goes once the text is back under
// the limit.
TEST_F(ChatInputSend, TheCountAndTheSendButtonFollowLinesPicturesAndBlanks) {
    HotKeyConfig* keys = AppConfig::GetHotKeyConfig();
    // The setting outlives this test's frame, so the value found here is put back at the end.
    const int style = keys->SendMsgStyle;
    keys->SendMsgStyle = 1;  // Enter alone breaks the line
    Chatting("lines");
    Type(" ");
    QTest::keyClick(Box(), Qt::Key_Return);
    QTest::keyClicks(Box(), " ");
    // The three are blank, line break, blank. The next break and the letter x make it 5, and the
    // pasted picture makes it 6.
    EXPECT_EQ(frame->lblDisplayInputCount->text(), "3");
    EXPECT_FALSE(frame->AdvToolButton_SendMsg->isEnabled()) << "blank lines are nothing to send";
    QTest::keyClick(Box(), Qt::Key_Return);
    QTest::keyClicks(Box(), "x");
    EXPECT_EQ(frame->lblDisplayInputCount->text(), "5");
    EXPECT_TRUE(frame->AdvToolButton_SendMsg->isEnabled()) << "a letter on the third line";
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    auto* mime = new QMimeData;
    mime->setImageData(image);
    QApplication::clipboard()->setMimeData(mime);
    QTest::keyClick(Box(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(frame->lblDisplayInputCount->text(), "6");
    EXPECT_EQ(frame->lblDisplayInputCount->text().toInt(), Box()->toPlainText().size());

    // This paints the counter red although the box holds only 6 characters. The next edit has to
    // recompute both number and colour from the box, so one Backspace, which removes the picture,
    // gives 5 and takes the red away.
    frame->UpdateWordCount("5000/5000");
    ASSERT_EQ(frame->lblDisplayInputCount->palette().color(QPalette::WindowText), QColor(Qt::red));
    QTest::keyClick(Box(), Qt::Key_Backspace);
    EXPECT_EQ(frame->lblDisplayInputCount->text(), "5");
    EXPECT_NE(frame->lblDisplayInputCount->palette().color(QPalette::WindowText), QColor(Qt::red));
    // The colour is read after the red has gone, so that the emptied box can be compared with the
    // ordinary look without naming a colour of the theme.
    const QColor normal = frame->lblDisplayInputCount->palette().color(QPalette::WindowText);
    ClearBox();
    EXPECT_EQ(frame->lblDisplayInputCount->text(), "0");
    EXPECT_FALSE(frame->AdvToolButton_SendMsg->isEnabled());
    EXPECT_EQ(frame->lblDisplayInputCount->palette().color(QPalette::WindowText), normal);
    keys->SendMsgStyle = style;
}

// Identical image data is pasted twice on purpose: if pictures were told apart by their content,
// both would end up with the same file name in the message.
TEST_F(ChatInputSend, TwoPicturesGetTwoIdsAndTheirFiles) {
    Chatting("p1");
    const std::filesystem::path picture = programDir / "pic.png";
    QImage image(20, 12, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromStdString(picture.string())));
    Type("a");
    // The operator pastes the same picture twice.
    for (int i = 0; i < 2; ++i) {
        // The clipboard takes ownership of the mime data and deletes it when it is replaced, so
        // each paste needs a new object and nothing is freed here.
        auto* mime = new QMimeData;
        mime->setImageData(image);
        QApplication::clipboard()->setMimeData(mime);
        QTest::keyClick(Box(), Qt::Key_V, Qt::ControlModifier);
    }
    Pump(50);
    const size_t from = Mark();
    ClickSend();
    ASSERT_TRUE(WaitForCommandWith(304, "", from));
    const auto sent = Commands(304, from);
    ASSERT_FALSE(sent.empty());
    // Query and body are joined because the check does not depend on which of the two carries the
    // message. CommandsWith() joins them the same way.
    const std::string all = sent[0].rawQuery + "&" + sent[0].body;
    // Two pictures, each uploaded on its own and named by its own file in the message.
    std::vector<std::string> files;
    // The key is searched in the encoded form in which the request was recorded. For each hit the
    // loop takes what lies between the key and the next %27, so a key followed by abc%27 yields
    // abc.
    const std::string key = "data-src%253D%27";
    for (size_t at = 0; (at = all.find(key, at)) != std::string::npos; at += key.size()) {
        const size_t start = at + key.size(), end = all.find("%27", start);
        files.push_back(all.substr(start, end - start));
    }
    ASSERT_EQ(files.size(), 2u) << all;
    EXPECT_NE(files[0], files[1]);
    EXPECT_EQ(all.find("src%253D%27%27"), std::string::npos) << "no picture went without its address";
}

TEST_F(ChatInputSend, AHugePasteNeverCrashesAndKeepsTheBoxWithinItsLimit) {
    Chatting("big");
    Type("kept ");
    // That is 52,428,800 characters, or 100 MB at the two bytes QString uses for each. The word
    // typed before the paste shows whether the existing text survives it.
    QApplication::clipboard()->setText(QString(100 * 1024 * 1024 / 2, QLatin1Char('x')));
    QTest::keyClick(Box(), Qt::Key_V, Qt::ControlModifier);
    Pump(50);
    EXPECT_TRUE(Box()->toPlainText().startsWith(QStringLiteral("kept ")));
    EXPECT_LE(Box()->GetTextLength(), Box()->MaxLength);
    EXPECT_EQ(frame->lblDisplayInputCount->text().toInt(), Box()->GetTextLength()) << "the count follows";
    // More keys at the limit change nothing; what is there can still be sent.
    const QString before = Box()->toPlainText();
    // The box is full by now, so these keys probe the limit through typing rather than through
    // pasting.
    QTest::keyClicks(Box(), "zz");
    EXPECT_EQ(Box()->toPlainText(), before);
    // Clearing the clipboard releases the huge text and keeps it from later tests in the same
    // process.
    QApplication::clipboard()->clear();
    const size_t from = Mark();
    ClickSend();
    // Only the word before the blank is looked for, so the match does not depend on how the blank
    // is encoded in the request.
    EXPECT_TRUE(WaitForCommandWith(304, "kept", from));
}

TEST_F(ChatInputSend, SendingWhileTheLinkIsDownLosesNothing) {
    Visitor* v = Chatting("down");
    Type("offline42");
    // The service stops only after the chat is set up and the text typed, so the send is the step
    // that meets the dead link.
    service.Stop();
    ClickSend();
    Pump(300);
    // The message is the chat's own item (marked for a resend), not lost with the box.
    ASSERT_TRUE(v->currentChat);
    bool found = false;
    // The search goes through the items of the chat itself, since no request can be read back from
    // a stopped service. Empty entries in the list are skipped.
    for (const auto& item : v->currentChat->items)
        if (item && item->ToJson(false).find("offline42") != std::string::npos) found = true;
    EXPECT_TRUE(found);
}

TEST_F(ChatInputSend, TypingSearchesTheKnowledgeByItsFirstCharactersOnce) {
    AppConfig::GetGeneralConfig()->FAQSearchType = 1;
    frame->SetAutoCompleteLength(10);
    // The listener is registered before the first key and keeps the events in order, so the last
    // entry is the search belonging to the final state of the text.
    chatinputtest::Events searches({MSG_UI_NOTIFY_FAQ_SEARCH});
    Chatting("faq");
    Type("abcdefghijkl");  // 12 characters
    std::vector<std::string> texts;
    for (const auto& d : searches.got)
        if (auto p = std::dynamic_pointer_cast<CNormalStringData>(d)) texts.push_back(p->m_strValue);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "abcdefghij");
    // The search text is cut to 10 characters, so keys 10, 11 and 12 all give abcdefghij. Exactly
    // one event means a search is raised only when the cut text changes.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "abcdefghij"), 1) << "the 11th and 12th change nothing";
}

// Both rounds type the same text and carry the same text answer; only the media answer differs.
// With it, the typed words also go out as a 304; without it, the 3058 is the only thing sent.
TEST_F(ChatInputSend, AnEditedNewsAnswerGoesAsAMessageAndTheAnswerATextAnswerAsOne) {
    for (const bool news : {true, false}) {
        SCOPED_TRACE(news ? "news" : "text");
        Visitor* v = Chatting(news ? "kn" : "kt");
        auto item = std::make_shared<FaqLoreDataItem>();
        item->id = "faq-1";
        item->question = "hours";
        item->textAnswer = std::make_unique<FLACText>("Hours:9-17");
        if (news) item->mediaAnswer = std::make_unique<FLAMImageText>();
        v->faqLoreData = item;
        v->faqAnswerInInput = true;  // the knowledge pane put the answer into the box
        ClearBox();
        Type("Hi,Hours:9-17");
        const size_t from = Mark();
        ClickSend();
        // Both rounds use the id faq-1, so the mark taken just before the click is what keeps the
        // first round's request from satisfying the second.
        ASSERT_TRUE(WaitForCommandWith(3058, "faq-1", from));
        if (news) {
            EXPECT_TRUE(WaitForCommandWith(304, "Hi", from)) << "the text before the answer as a message";
        } else {
            Pump(300);
            // The visitor's id is used here and not the text, because the news round sent the same
            // words as a 304 and a late repeat of it would look like a failure.
            EXPECT_TRUE(CommandsFor(304, v->id, from).empty()) << "one knowledge answer";
        }
        // The flag belongs to the answer just sent; left set, it would still mark the next text in
        // the box as a knowledge answer.
        EXPECT_FALSE(v->faqAnswerInInput);
    }
}

TEST_F(ChatInputSend, AnEmoticonGoesAsAPictureTagToWebAndAsItsCodeToWechat) {
    // A face service of the test's own: one set per channel, pictures in the program folder.
    TRichFace faces(false, programDir.string() + "/", service.BaseUrl());
    for (const char* name : {"vostrel", "wechat"}) {
        auto set = std::make_shared<TFace>();
        set->Name = name;
        for (int i = 0; i < 3; ++i) {
            TFace::TFaceItem item;
            const std::string file = (programDir / (std::string(name) + std::to_string(i) + ".png")).string();
            QImage face(24, 24, QImage::Format_RGB32);
            face.fill(i ? Qt::yellow : Qt::green);
            face.save(QString::fromStdString(file), "PNG");
            item.LocalPath = item.ImagePath = file;
            item.HasImage = true;
            item.Url = service.BaseUrl() + "/face/" + name + std::to_string(i) + ".png";
            item.Code = "[smile" + std::to_string(i) + "]";
            set->Items.push_back(item);
        }
        faces.FaceList.Append(set);
    }
    // No custom emoticons: the picker need not wait for them.
    std::filesystem::create_directories(programDir / "face");
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before LoadEmotion() reads it.
    std::ofstream(programDir / "face" / "emotion_define.xml")
        << "<root><timestamp>1</timestamp><emotiontype name='define'></emotiontype></root>";
    faces.LoadEmotion(faces.CustomEmotionFile());
    ASSERT_TRUE(loop.RunUntil([] { return TRichFace::EmotionLoaded(); }, std::chrono::seconds(5)));
    faces.JoinLoaders(true);
    ChatInputTestAccess::SetFaceService(&faces);
    const struct {
        const char* id;
        const char* channel;
        int command;
        // For wechat this is the code [smile0] of the first face without its brackets, so the
        // match does not hang on how brackets are encoded.
        const char* carried;
    } cases[] = {{"fw", "web", 304, "biaoqing"}, {"fi", "wechat", 357, "smile0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Chatting(c.id, c.channel, 2);
        ClearBox();
        Type("look ");
        // The operator opens the picker and clicks the first face.
        bool clicked = false;
        // The timer has to run before the button is clicked: the face is picked from inside the
        // timer, while the click that opens the picker is still being handled, and clicked is
        // asserted with no pumping in between.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* picker = qobject_cast<TFaceSelectPageForm*>(w);
                // The clicked flag keeps later timeouts from putting a second face into the box.
                if (!picker || !picker->isVisible() || clicked) continue;
                TTFaceSelectFrame* grid = picker->Frame(picker->GetActivePageIndex());
                if (!grid || !grid->Grid()->isVisible()) continue;
                clicked = true;
                const QPoint cell(TTFaceSelectFrame::kCellWidth / 2, TTFaceSelectFrame::kCellHeight / 2);
                QTest::mouseClick(grid->Grid(), Qt::LeftButton, {}, cell);
            }
        });
        poll.start(5);
        QTest::mouseClick(frame->SpeedButtonChooseEmution, Qt::LeftButton);
        poll.stop();
        ASSERT_TRUE(clicked);
        ASSERT_NE(Box()->GetText().find("\xEF\xBF\xBC"), std::string::npos) << "the face is in the box";
        const size_t from = Mark();
        ClickSend();
        EXPECT_TRUE(WaitForCommandWith(c.command, c.carried, from)) << c.carried;
    }
    // The frame was given a plain pointer to the local face service, so it is taken back before
    // that object goes out of scope.
    ChatInputTestAccess::SetFaceService(nullptr);
}

TEST_F(ChatInputSend, SendingAndEmptyStatesLayout) {
    CheckAndGrab(QStringLiteral("input-no-visitor"));
    Chatting("lay");
    Type("A line for the layout check");
    CheckAndGrab(QStringLiteral("input-typing"));
    // SetState() alone does not repaint the tools or the box; the Tick() after it carries the
    // closed state into the frame before the grab.
    agent->GetCurVisitor()->SetState(16);
    Tick();
    CheckAndGrab(QStringLiteral("input-closed"));
}

}  // namespace
}  // namespace Quillmead::Vostrel
