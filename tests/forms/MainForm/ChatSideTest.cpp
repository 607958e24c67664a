// The main window's chat side as the operator meets it: the visitor's typing in the strip above
// the input box (cut to the strip, whole on hover and copy), the draft of each visitor kept when
// the operator moves between chats, what the assistant panes' requests send to the stand-in and
// what they put into the input box, the input state as the visitor's chat ends, the hot keys,
// the chat font boxes and what they store.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "ChatSideKit.h"
#include "Common/config/AppConfig.h"
#include "Controls/ShortCutManager.h"
#include "Controls/TCComboBox.h"
#include "Controls/TComboboxCells.h"
#include "Controls/UnitSlideButton.h"
#include "Controls/UnitTooltipForm.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/MainFrame/UnitMainActionFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "Frame/VisitorList/ChatToolbarButton.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "LogCapture.h"
#include "LoginHash.h"
#include "SliceWait.h"
#include "forms/MainForm/MainFormChatRules.h"
#include "model/FaqLoreCAnswerBase.h"
#include "model/FaqLoreDataItem.h"
#include "platform/hotkey/HotKeyGrabber.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "session/FunctionControl.h"
#include "ui/LayoutCheck.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using ChatSideKit::ChatSideTest;
using ChatSideKit::Events;
using MainFormTestKit::MainWindowTest;

std::string Typing(const std::string& vid, const std::string& text) {
    return "<msg tp=\"815\" vid=\"" + vid + "\">" + text + "</msg>";
}

TEST_F(ChatSideTest, TypingPreviewLayout) {
    AppConfig::GetEvalueConfig()->IsViewInstantTyping = true;
    TMainForm& form = Open();
    Visitor* a = Chatting("va");
    Visitor* b = Chatting("vb");
    agent->SetCurVisitor(a);
    const std::string longText(400, 'x');
    Queue(Typing("vb", "B&nbsp;one<br/>&amp;two"));
    Queue(Typing("va", "hello A " + longText));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !Memo().isEmpty(); }, 15000));
    // The toolbar's timer shows the strip for a web visitor in chat.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Strip()->isVisible(); }, 5000));
    const QString full = QString::fromStdString("hello A " + longText);
    EXPECT_TRUE(Memo().endsWith("...")) << Memo().toStdString();
    EXPECT_TRUE(full.startsWith(Memo().chopped(3)));
    EXPECT_LT(Memo().size(), full.size());
    EXPECT_EQ(form.InstantTypingTexts["vb"], "B one &two");
    CheckChatAreaAndGrab("chat-typing-preview");

    // Hovering the cut text shows it whole.
    QTest::mouseMove(Strip()->Tmemo_InstantTypingMsg, QPoint(20, 10));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(Strip()->Tmemo_InstantTypingMsg, &enter);
    ASSERT_NE(form.InstantTypingTooltip, nullptr);
    EXPECT_TRUE(form.InstantTypingTooltip->isVisible());
    EXPECT_EQ(form.InstantTypingTooltip->Title, full);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Strip()->Tmemo_InstantTypingMsg, &leave);
    EXPECT_FALSE(form.InstantTypingTooltip->isVisible());

    // The copy button copies the whole text, not the cut one.
    QApplication::clipboard()->clear();
    MainFormTestKit::Click(Strip()->VirtualImageCopy);
    EXPECT_EQ(QApplication::clipboard()->text(), full);

    // The menu copies only the selection.
    QTest::mouseClick(Strip()->Tmemo_InstantTypingMsg, Qt::LeftButton, {}, QPoint(2, 10));
    QTest::keyClick(Strip()->Tmemo_InstantTypingMsg, Qt::Key_Home);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(Strip()->Tmemo_InstantTypingMsg, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(Strip()->Tmemo_InstantTypingMsg->selectedText(), "hello");
    emit Strip()->Tmemo_InstantTypingMsg->customContextMenuRequested(QPoint(5, 5));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return Strip()->PopupMenuInstantTyping->isVisible(); }, 2000));
    QMenu* menu = Strip()->PopupMenuInstantTyping;
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(Strip()->PopupInstantTypingCopy).center());
    EXPECT_EQ(QApplication::clipboard()->text(), "hello");

    // B's text shows when B comes to the front; A's stays for when A comes back.
    agent->SetCurVisitor(b);
    EXPECT_EQ(Memo(), "B one &two");
    // A message from B ends B's typing.
    CMsgCenter::GetInstance()->SendMsg(
        MSG_VISITOR_SEND_MSG_TO_ME,
        std::make_shared<CVisitorSendMsgToMe>(MSG_VISITOR_SEND_MSG_TO_ME, "vb", "hi"));
    EXPECT_TRUE(Memo().isEmpty());
    agent->SetCurVisitor(a);
    EXPECT_TRUE(Memo().endsWith("..."));
}

TEST_F(ChatSideTest, TypingPreviewIsOfferedByChannelAndState) {
    AppConfig::GetEvalueConfig()->IsViewInstantTyping = true;
    Open();
    Visitor* w = Chatting("wx", "wechat");
    Visitor* joined = Chatting("vj", "web", 18);
    for (Visitor* v : {w, joined}) {
        agent->SetCurVisitor(v);
        Queue(Typing(v->id, "typed " + v->id));
        // Texts of chatting visitors are kept for them, but the strip stays hidden.
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return window->InstantTypingTexts.count(v->id) > 0; }, 15000))
            << v->id;
        QTest::qWait(700);  // a toolbar tick must pass, and the strip may not show: no sign to wait for
        EXPECT_FALSE(Strip()->isVisible()) << v->id;
    }
    // With the preview switched off nothing is kept.
    AppConfig::GetEvalueConfig()->IsViewInstantTyping = false;
    Visitor* web = Chatting("vw");
    agent->SetCurVisitor(web);
    Queue(Typing("vw", "ignored"));
    Queue(Typing("wx", "after"));
    QTest::qWait(2500);  // nothing may be kept: no sign to wait for
    EXPECT_EQ(window->InstantTypingTexts.count("vw"), 0u);
}

TEST_F(ChatSideTest, EachVisitorKeepsItsDraftAcrossChatSwitches) {
    TMainForm& form = Open();
    Visitor* a = Chatting("va");
    Visitor* b = Chatting("vb");
    Events events({MSG_UPDATE_CUR_VISITOR_FOR_NAVIGATION_BAR, MSG_UPDATE_CUR_VISITOR_FOR_CHAT_DISPLAY});
    agent->SetCurVisitor(a);
    TypeIntoInput("draft for A");
    agent->SetCurVisitor(b);
    EXPECT_EQ(Input()->toPlainText(), "") << "B has no draft yet";
    TypeIntoInput("B's words");
    agent->SetCurVisitor(a);
    EXPECT_EQ(Input()->toPlainText(), "draft for A");
    agent->SetCurVisitor(b);
    EXPECT_EQ(Input()->toPlainText(), "B's words");
    // Each switch told the panes once, in the agent's order.
    EXPECT_EQ(events.Ids(), (std::vector<int>{126, 65, 126, 65, 126, 65, 126, 65}));

    // The same visitor again: no pane events, the box untouched.
    TypeIntoInput(" more");
    events.got.clear();
    agent->SetCurVisitor(b);
    EXPECT_TRUE(events.got.empty());
    EXPECT_EQ(Input()->toPlainText(), "B's words more");

    // A's chat ends while B is in front: A's draft is not overwritten by leaving B, and the
    // ended chat shows it in the closed box.
    a->SetState(16, true);
    agent->SetCurVisitor(a);
    EXPECT_EQ(Input()->toPlainText(), "draft for A");
    agent->SetCurVisitor(b);
    EXPECT_EQ(Input()->toPlainText(), "B's words more");
    (void)form;
}

// What each kind of the assistant panes' requests does with the visitor in front.
TEST_F(ChatSideTest, AssistantRequestsSendOrFillTheInput) {
    TMainForm& form = Open();
    Visitor* v = Chatting("va");
    agent->SetCurVisitor(v);
    // The toolbar tick enables the input for the chatting visitor; the rounds after the visitor
    // came to the front (its draft and history into the box) run meanwhile, with no sign of their end.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Input()->isEnabled(); }, 5000));
    QTest::qWait(700);
    std::vector<std::string> boxes;
    MessageBoxAnswerer::Set([&](const std::string& text, int) {
        boxes.push_back(text);
        return 1;
    });
    auto post = [&](stChatAssist* request) {
        dispatch_main([request] { Listener().OnSendChatAssistInfo(request); }, VPOS, true);
        Quillmead::Vostrel::Test::Settle();  // the posted request runs
    };
    struct Case {
        int kind;
        const char* content;
        int command;         // what reaches the stand-in, 0 nothing
        const char* input;   // what the input box then shows, nullptr: unchanged
        const char* marker;  // a part of the content that would be in what went out
    } cases[] = {
        {1, "  canned reply  ", 304, nullptr, "canned"},
        {2, "  edit me first ", 0, "edit me first", "edit me"},
        {3, "https://example.com/page", 306, nullptr, "example.com"},
        {13, "1|a1|Title|http://h/p.png|http://h/a|desc", 3023, nullptr, "Title"},
        {13, "2|f1|one.png|http://h/1.png|x|y|f2|two.png", 0, nullptr, "one.png"},  // two pictures: none sent
        {99, "nothing", 0, nullptr, "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Input()->clear();
        const size_t from = Mark();
        post(new stChatAssist(c.kind, c.content));
        if (c.command) {
            ASSERT_TRUE(WaitForCommand(c.command, from)) << c.kind;
        } else {
            QTest::qWait(300);  // nothing may go out: no sign to wait for
            // Nothing of this request went out (an earlier request's retry may).
            const std::string marker = c.marker;
            for (int cmd : {304, 306, 350, 357, 3023, 3066, 3072})
                for (const auto& r : Commands(cmd, from))
                    EXPECT_EQ(testservice::LoginHash::UrlDecode(r.rawQuery + "&" + r.body).find(marker),
                              std::string::npos)
                        << c.kind << " sent " << cmd;
        }
        if (c.input) {
            EXPECT_EQ(Input()->toPlainText().toStdString(), c.input);
        }
    }
    const auto sent = Commands(304);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().Param("visitorID"), "va");

    // A link that is no web address is refused with the operator's box, and nothing is pushed.
    for (const char* bad :
         {"file:///etc/passwd", "javascript:alert(1)", "see http://example.com", "example.com"}) {
        const size_t from = Mark();
        boxes.clear();
        post(new stChatAssist(3, bad));
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !boxes.empty(); }, 5000)) << bad;
        EXPECT_EQ(boxes.front(), "请输入正确完整的URL");
        EXPECT_TRUE(Commands(306, from).empty()) << bad;
    }

    // An AI text with a knowledge id goes into the box as a knowledge answer; "0" as an empty one.
    {
        auto* ai = new stChatAssist(14, "the AI answer", "visitor question");
        ai->sid = "k-1";
        post(ai);
        EXPECT_EQ(Input()->toPlainText(), "the AI answer");
        ASSERT_TRUE(v->faqLoreData);
        EXPECT_EQ(v->faqLoreData->question, "visitor question");
        EXPECT_TRUE(v->faqAnswerInInput);
        auto* zero = new stChatAssist(14, "0", "q");
        zero->sid = "k-2";
        post(zero);
        EXPECT_EQ(Input()->toPlainText(), "");
        ASSERT_TRUE(v->faqLoreData && v->faqLoreData->textAnswer);
        EXPECT_EQ(v->faqLoreData->textAnswer->text, "");
    }
    MessageBoxAnswerer::Set(nullptr);
    (void)form;
}

// Which command a text for the visitor in front becomes, by channel and state.
TEST_F(ChatSideTest, ATextGoesOutByTheVisitorsChannelAndState) {
    Open();
    struct Case {
        const char* id;
        const char* channel;
        int state;
        int command;  // 0: nothing is sent
    } cases[] = {
        {"s2", "web", 2, 304},   {"s4", "web", 4, 304}, {"s18", "web", 18, 350}, {"s19", "web", 19, 350},
        {"s14", "web", 14, 350}, {"s9", "web", 9, 0},   {"s16", "web", 16, 0},   {"w16", "wechat", 16, 357},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Visitor* v = Chatting(c.id, c.channel, c.state);
        if (std::string(c.channel) != "web") v->SetImAccount(c.channel, c.id);
        // Starred, an ended chat stays in the agent while the case looks at it (the visitor
        // list lets ended chats go at its next refresh).
        if (c.state == 16) v->starred = true;
        v->SetNewMsgCount(3);
        agent->SetCurVisitor(v);
        const std::string text = "text for " + std::string(c.id);
        dispatch_main([text] { Listener().OnSendChatAssistInfo(new stChatAssist(1, text)); }, VPOS, true);
        // The commands that carried this text (an earlier visitor's may still be on its way).
        auto carried = [&](int cmd) {
            int n = 0;
            for (const auto& r : Commands(cmd))
                n += (r.rawQuery + "&" + r.body + "&").find("=" + std::string(c.id) + "&") !=
                     std::string::npos;
            return n;
        };
        if (c.command) {
            ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return carried(c.command) > 0; }, 10000));
        } else {
            QTest::qWait(400);  // nothing may be sent: no sign to wait for
            for (int cmd : {304, 350, 357}) EXPECT_EQ(carried(cmd), 0) << cmd;
        }
        // Sent or not, the visitor no longer waits for an answer.
        EXPECT_EQ(v->GetNewMsgCount(), 0);
    }
}

TEST_F(ChatSideTest, InputStateFollowsTheVisitorsChat) {
    Open();
    Events sendState({MSG_UI_NOTIFY_MSG_SEND_ENABLED});
    Visitor* a = Chatting("va");
    Visitor* ended = Chatting("ve", "web", 16);
    // Starred, the visitor list keeps the ended chat instead of letting it leave the agent.
    ended->starred = true;
    agent->SetCurVisitor(a);
    QTest::qWait(1200);  // the ticks may publish nothing: no sign to wait for
    EXPECT_TRUE(Input()->isEnabled());
    EXPECT_TRUE(sendState.got.empty()) << "chatting is the state the panes start with";
    TypeIntoInput("unsent");
    agent->SetCurVisitor(ended);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !Input()->isEnabled(); }, 5000));
    EXPECT_EQ(Input()->toPlainText(), "");
    QTest::qWait(1100);  // two more ticks publish nothing: no sign to wait for
    auto states = sendState.Of<CNormalBoolData>(MSG_UI_NOTIFY_MSG_SEND_ENABLED);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_FALSE(states[0]->m_bValue);
    CheckChatAreaAndGrab("chat-input-ended");

    agent->SetCurVisitor(a);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Input()->isEnabled(); }, 5000));
    EXPECT_EQ(Input()->toPlainText(), "unsent");
    // The change is published from a posted call.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return sendState.Of<CNormalBoolData>(MSG_UI_NOTIFY_MSG_SEND_ENABLED).size() >= 2; }, 5000));
    states = sendState.Of<CNormalBoolData>(MSG_UI_NOTIFY_MSG_SEND_ENABLED);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(states[1]->m_bValue);
}

// The strip's service duration counts on while the operator looks at the chat.
TEST_F(ChatSideTest, TheServiceDurationCountsOnDuringTheChatLayout) {
    TMainForm& form = Open();
    Visitor* a = Chatting("va");
    a->currentChat->startTime = agent->GetServerTimestamp() - 5000;
    agent->SetCurVisitor(a);
    QLineEdit* shown = form.TVisitorChatDisplayFrame1->EditServiceDurationData;
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return shown->text().startsWith("00:00:0"); }, 5000))
        << shown->text().toStdString();
    // An hour later by the service's clock, without a new pick of the visitor.
    a->currentChat->startTime -= 3600 * 1000;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return shown->text().startsWith("01:00:"); }, 5000))
        << shown->text().toStdString();
    // The whole duration shows, from its first digit: the edit's side margins are 2 px each.
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()) + 4, shown->contentsRect().width())
        << shown->text().toStdString() << " is cut";
    EXPECT_EQ(shown->cursorPosition(), 0);
    CheckChatAreaAndGrab("chat-service-duration");
    // A chat whose start is not known yet shows no duration.
    Visitor* b = Chatting("vb");
    b->currentChat->startTime = 0;
    agent->SetCurVisitor(b);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return shown->text().isEmpty(); }, 5000))
        << shown->text().toStdString();
    QTest::qWait(1200);  // the ticks keep it empty: no sign to wait for
    EXPECT_EQ(shown->text().toStdString(), "");
}

// A key layer that takes every grab, as a desktop with global hot keys does.
class GrabAll : public IHotKeyGrabber {
public:
    bool Available() const override { return true; }
    bool GrabKey(int, int) override { return true; }
    void UngrabKey(int, int) override {}
};

TEST_F(ChatSideTest, HotKeysSwitchChats) {
    ShortCutManager* shortcuts = ShortCutManager::GetInstance();
    shortcuts->SetGrabber(std::make_unique<GrabAll>());
    TMainForm& form = Open();
    Events next({MSG_ON_NEXT_OR_PREV_CHATTING_WITH_ME_VISITOR});
    HotKeyConfig* keys = AppConfig::GetHotKeyConfig();
    // The window registers the stored keys shortly after its first show.
    int modifiers = 0, key = 0;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            return shortcuts->CurrentCombination(ShortCutManager::AtomOf("VostrelShortCutNextChat"),
                                                 modifiers, key);
        },
        5000));
    EXPECT_EQ(modifiers, keys->SwitchesChatCombination);
    // The operator presses the next-chat keys anywhere on the desktop: the visitor list is asked
    // for the next chat.
    shortcuts->HotKeyPressed(keys->SwitchesChatCombination, keys->SwitchesChatKey);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return next.got.size() == 1; }, 5000));
    // The capture keys with the workbench in front do nothing; keys of no hot key neither.
    form.SetCurPageType(MAIN_PAGE_WORKBENCH);
    shortcuts->HotKeyPressed(keys->CaptureCombination, keys->CaptureKey);
    shortcuts->HotKeyPressed(keys->SwitchesChatCombination, keys->SwitchesChatKey + 1);
    QTest::qWait(200);  // nothing more may be asked: no sign to wait for
    EXPECT_EQ(next.got.size(), 1u);
    shortcuts->SetGrabber(nullptr);
}

TEST_F(ChatSideTest, ChatFontBoxesLayout) {
    TMainForm& form = Open();

    Visitor* v = Chatting("va");
    agent->SetCurVisitor(v);
    Events fonts({MSG_SET_FONT_SIZE, MSG_SET_FONT_NAME});
    ASSERT_NE(form.ComboFontSize, nullptr);
    ASSERT_NE(form.ComboFontName, nullptr);
    Quillmead::Vostrel::Test::Settle();  // pending layouts
    EXPECT_EQ(form.ComboFontSize->GetText(), "13");
    CheckChatAreaAndGrab("chat-font-boxes");
    if (!form.ComboFontSize->isVisible()) {
        // A bar too narrow for the boxes (the small screen at 1.5) leaves them out rather than
        // letting them overlap the switch.
        EXPECT_LT(form.PanelDisplayMode->width(),
                  form.DisplayModeSwitch->width() + form.ComboFontSize->width() + 26);
        return;
    }

    // The operator opens the size box and picks 14.
    MainFormTestKit::Click(form.ComboFontSize);
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return form.ComboFontSize->GetDroppedDown(); }, 2000));
    TComboboxCells* list = form.ComboFontSize->List;
    const int row = form.ComboFontSize->Items->IndexOf("14");
    ASSERT_GE(row, 0);
    // Rows below the visible ones come into view with the wheel, as the operator scrolls.
    while (row * list->RowHeight() - list->verticalScrollBar()->value() >
           list->viewport()->height() - list->RowHeight())
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + list->RowHeight());
    const QPoint at(20, row * list->RowHeight() + list->RowHeight() / 2 - list->verticalScrollBar()->value());
    QTest::mouseMove(list->viewport(), at);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return form.ComboFontSize->GetText() == "14"; }, 2000));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Input()->font().pixelSize() == 14; }, 5000));
    // Qt scales the pixels for the screen: 14 at every scale, and stored as 14.
    EXPECT_EQ(Input()->font().pixelSize(), 14);
    // Stored with the face and never bold.
    const std::string stored = AppConfig::GetFontConfig()->FontStyle;
    EXPECT_NE(stored.find("Height=-14,"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("fsBold"), std::string::npos) << stored;
    EXPECT_FALSE(AppConfig::GetFontConfig()->IsDefault);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !fonts.got.empty(); }, 5000));
    EXPECT_EQ(fonts.got.front()->GetMsgId(), MSG_SET_FONT_SIZE);
}

TEST_F(ChatSideTest, AFontTextThatDoesNotReadKeepsTheFontAndSaysSo) {
    LogCapture log;
    VLOGER.SetLevel(static_cast<int>(LogLevel::Debug));
    AppConfig::GetFontConfig()->FontStyle = "Charset=134,Color=clBlack,Name=Serif Face,Height=huge";
    TMainForm& form = Open();
    ASSERT_TRUE(form.ChatFont);
    EXPECT_EQ(form.ChatFont->family(), "Serif Face") << "entries before the bad one still apply";
    EXPECT_TRUE(log.Has("Error", "ParaseStringToFont", "Height"));
    EXPECT_EQ(form.ComboFontSize->GetText(), "13");
}

TEST_F(ChatSideTest, ReadNoticesMarkTheMessageAndEveryOlderOne) {
    Open();
    Visitor* v = Chatting("va");
    for (const char* id : {"m1", "m2", "m3"}) {
        SendInfo info;
        info.chatMsgId = id;
        info.authorKind = 3;
        v->currentChat->items.push_back(std::make_unique<ChatItem>(info, "", false));
        v->currentChat->items.back()->readed = false;
    }
    agent->SetCurVisitor(v);
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_READER_MSG,
                                       std::make_shared<CReadMsgNotify>(MSG_ON_READER_MSG, "va", "", "m2"));
    std::string read;
    for (const auto& item : v->currentChat->items) read += item->readed ? "1" : "0";
    EXPECT_EQ(read, "110");
    // An unknown visitor is logged and changes nothing.
    LogCapture log;
    VLOGER.SetLevel(static_cast<int>(LogLevel::Debug));
    CMsgCenter::GetInstance()->SendMsg(
        MSG_ON_READER_MSG, std::make_shared<CReadMsgNotify>(MSG_ON_READER_MSG, "nobody", "", "m3"));
    EXPECT_TRUE(log.Has("Error", "TMainForm", "HandleReaderMsg pVisitor is NULL"));
}

TEST_F(ChatSideTest, AStarredVisitorStartingAChatHasItsStarSentAgain) {
    AppConfig::GetEvalueConfig()->IsViewInstantTyping = true;
    TMainForm& form = Open();
    Visitor* starred = Chatting("vs");
    starred->starred = true;
    Visitor* plain = Chatting("vp");
    form.InstantTypingTexts["vs"] = "half typed";
    const size_t from = Mark();
    for (Visitor* v : {plain, starred}) {
        CMsgCenter::GetInstance()->SendMsg(
            MSG_ON_VISITOR_CHATTING_WITH_ME,
            std::make_shared<CNormalPtrData>(MSG_ON_VISITOR_CHATTING_WITH_ME, v));
    }
    ASSERT_TRUE(WaitForCommand(3098, from));
    QTest::qWait(300);  // no second mark may go out: no sign to wait for
    const auto marks = Commands(3098, from);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NE(marks[0].rawQuery.find("vs"), std::string::npos);
    EXPECT_EQ(form.InstantTypingTexts["vs"], "");
}

TEST_F(ChatSideTest, InputMenusFollowTheSelectionTheClipboardAndTheSettings) {
    TMainForm& form = Open();
    Visitor* v = Chatting("va");
    agent->SetCurVisitor(v);
    // The toolbar tick enables the input for the chatting visitor; the rounds after the visitor
    // came to the front (its draft and history into the box) run meanwhile, with no sign of their end.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Input()->isEnabled(); }, 5000));
    QTest::qWait(700);
    TypeIntoInput("abc");
    QMenu* menu = form.MainFormFrame1->PopupMenu_RichEdit;
    auto rightClick = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                Input()->viewport()->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(Input()->viewport(), &event);
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return menu->isVisible(); }, 5000));
    };
    QApplication::clipboard()->clear();
    rightClick();
    EXPECT_FALSE(form.MainFormFrame1->MenuItemCut->isEnabled());
    EXPECT_FALSE(form.MainFormFrame1->MenuItemCopy->isEnabled());
    EXPECT_FALSE(form.MainFormFrame1->MenuItemPaste->isEnabled());
    menu->hide();
    QTest::keyClick(Input(), Qt::Key_A, Qt::ControlModifier);
    rightClick();
    EXPECT_TRUE(form.MainFormFrame1->MenuItemCopy->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(form.MainFormFrame1->MenuItemCopy).center());
    EXPECT_EQ(QApplication::clipboard()->text(), "abc");
    rightClick();
    EXPECT_TRUE(form.MainFormFrame1->MenuItemPaste->isEnabled()) << "the clipboard holds a text now";
    menu->hide();

    // The send-options button's menu shows the stored choices.
    HotKeyConfig* keys = AppConfig::GetHotKeyConfig();
    keys->SendMsgStyle = 0;
    keys->IsAutoToWaitForLongest = true;
    QTest::mouseClick(form.VisitorChatInputFrame1->btnSendMsgSet, Qt::LeftButton);
    QMenu* keysMenu = form.MainFormFrame1->PopupMenu_SetKey;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return keysMenu->isVisible(); }, 5000));
    EXPECT_TRUE(form.MainFormFrame1->MenuItem_Key_Enter1->isChecked());
    EXPECT_FALSE(form.MainFormFrame1->MenuItem_Key_CtrlEnter1->isChecked());
    EXPECT_TRUE(form.MainFormFrame1->MenuItem_SendMsgAfterToNextVisiotr->isChecked());
    keysMenu->hide();
}

TEST_F(ChatSideTest, AFontChosenInTheOperatorChatIsFollowed) {
    TMainForm& form = Open();
    Events fonts({MSG_SET_FONT_NAME});
    // The operator chat's font boxes raise event 3; a vertical face comes without its "@".
    CMsgCenter::GetInstance()->SendMsg(
        MSG_RICH_EDIT_FONT_INFO, std::make_shared<CRichEditFontInfo>(MSG_RICH_EDIT_FONT_INFO, "", "@Serif"));
    EXPECT_EQ(Input()->font().family(), "Serif");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !fonts.got.empty(); }, 5000));
    EXPECT_NE(AppConfig::GetFontConfig()->FontStyle.find("Name=Serif,"), std::string::npos);
    CMsgCenter::GetInstance()->SendMsg(
        MSG_RICH_EDIT_FONT_INFO, std::make_shared<CRichEditFontInfo>(MSG_RICH_EDIT_FONT_INFO, "16", ""));
    EXPECT_EQ(Input()->font().pixelSize(), 16);
    EXPECT_EQ(form.ComboFontSize->GetText(), "16");
    // A size that is no whole number changes nothing.
    CMsgCenter::GetInstance()->SendMsg(
        MSG_RICH_EDIT_FONT_INFO, std::make_shared<CRichEditFontInfo>(MSG_RICH_EDIT_FONT_INFO, "1e9", ""));
    EXPECT_EQ(Input()->font().pixelSize(), 16);
}

TEST_F(ChatSideTest, TheInputToolsFollowTheOperatorsRightsAndTheCompanysSwitches) {
    // alice is an administrator of a company without the IM switch ("12_4") and without the
    // add-to-knowledge switch ("102_2"): the right-gated tools without a switch are hers.
    TMainForm& form = Open();
    agent->SetCurVisitor(Chatting("va"));
    TVisitorChatInputFrame* input = form.VisitorChatInputFrame1;
    // What the operator sees above the input box.
    const auto shown = [&](QWidget* tool) { return tool->isVisibleTo(&form); };
    EXPECT_TRUE(shown(input->SpeedButtonMakeScreenshot));
    EXPECT_TRUE(shown(input->SpeedButtonSendFile));
    EXPECT_TRUE(shown(input->SpeedButtonMessageLogging));
    EXPECT_TRUE(shown(input->SpeedButtonSatisfactionSurvey));
    EXPECT_FALSE(shown(input->SpeedButtonIM));
    EXPECT_FALSE(shown(input->SpeedButtonAddKnowledge));
    // The company turns the IM channel on: the next rights update offers it.
    agent->FunctionCtrl->ApplyCodes({"12_4"}, {});
    Events menu({MSG_ID_165});
    // The agent tells the windows the company's functions changed.
    dispatch_main([f = agent->FunctionCtrl.get()] { Listener().OnControlMainformFuctionByType(f); }, VPOS,
                  false);
    EXPECT_TRUE(shown(input->SpeedButtonIM));
    EXPECT_EQ(menu.Ids(), std::vector<int>{MSG_ID_165}) << "the list menu follows the rights too";
    const QStringList faults = LayoutCheck::Check(input->pnlInputTop);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(&form, QStringLiteral("main-input-tools-administrator")).isEmpty());
}

// bob is an ordinary operator of the same company without the rights of the right-gated tools
// ("2_8", "2_9", "103_1", "103_2", "103_6"): he sees none of them.
TEST_F(MainWindowTest, AnOperatorWithoutTheRightsSeesNoneOfTheirInputTools) {
    SignIn("bob", "bob-pass");
    ASSERT_FALSE(agent->IsAdministrator());
    TMainForm& form = Open();
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>("vb"));
    v->SetState(2);
    agent->SetCurVisitor(v);
    TVisitorChatInputFrame* input = form.VisitorChatInputFrame1;
    for (QWidget* tool :
         {input->SpeedButtonMakeScreenshot, input->SpeedButtonSendFile, input->SpeedButtonMessageLogging,
          input->SpeedButtonSatisfactionSurvey, input->SpeedButtonSendSurveyForm})
        EXPECT_FALSE(tool->isVisibleTo(&form)) << tool->objectName().toStdString();
    EXPECT_TRUE(input->SpeedButtonChooseEmution->isVisibleTo(&form)) << "tools without a right stay";
    const QStringList faults = LayoutCheck::Check(input->pnlInputTop);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(&form, QStringLiteral("main-input-tools-ordinary-operator")).isEmpty());
    agent->CurVisitor = nullptr;
}

TEST_F(ChatSideTest, APickInTheTransferListBringsThatChatToTheFront) {
    TMainForm& form = Open();
    Visitor* a = Chatting("va");
    Visitor* offered = Chatting("vt");
    agent->SetCurVisitor(a);
    TypeIntoInput("kept for A");
    // The title bar's transfer list raises 143 with the visitor the operator picked.
    auto pick = [](const std::string& id) {
        dispatch_main(
            [id] {
                CMsgCenter::GetInstance()->SendMsg(
                    MSG_ON_TITLEBAR_TRANSFER_CHAT_CLICK,
                    std::make_shared<CNormalStringData>(MSG_ON_TITLEBAR_TRANSFER_CHAT_CLICK, id));
            },
            VPOS, true);
        Quillmead::Vostrel::Test::Settle();  // the posted pick runs
    };
    pick("vt");
    EXPECT_EQ(agent->GetCurVisitor(), offered);
    EXPECT_EQ(form.CurPageType, MAIN_PAGE_VISITOR_CHAT);
    // A visitor the client no longer holds changes nothing and says so.
    LogCapture log;
    VLOGER.SetLevel(static_cast<int>(LogLevel::Debug));
    pick("gone");
    EXPECT_EQ(agent->GetCurVisitor(), offered);
    EXPECT_TRUE(log.Has("Warn", "OnTitlebarTransferChatClick", "The v is NULL : gone"));
    // A's draft was kept when the transfer came to the front.
    agent->SetCurVisitor(a);
    EXPECT_EQ(Input()->toPlainText(), "kept for A");
}

TEST_F(ChatSideTest, WhileTheWindowLivesOnlyThePageInFrontMaySendToTheVisitor) {
    TChromiumFrame behind;  // a page pane nobody shows
    EXPECT_TRUE(behind.MaySendToVisitor()) << "no main window, no rule";
    Open();
    EXPECT_FALSE(behind.MaySendToVisitor());
    window.reset();
    EXPECT_TRUE(behind.MaySendToVisitor());
}

TEST_F(ChatSideTest, AWaitingVisitorIsAcceptedFromTheChatToolbar) {
    TMainForm& form = Open();
    Visitor* v = Chatting("vwait", "web", 1);
    agent->SetCurVisitor(v);
    // The toolbar's state rules run on their own timer once the window is shown.
    TChatToolbarButton* end = form.TVisitorChatToolbarFrame1->btnEndChat;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return end->Action() == form.TVisitorChatToolbarFrame1->ActionAcceptChat; }, 3000));
    ASSERT_TRUE(end->isEnabled());
    const size_t from = Mark();
    QTest::mouseClick(end, Qt::LeftButton, {}, end->rect().center());
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !Commands(308, from).empty(); }, 5000));
    EXPECT_EQ(Commands(308, from).front().Param("visitorID"), "vwait");
}

}  // namespace
}  // namespace Quillmead::Vostrel
