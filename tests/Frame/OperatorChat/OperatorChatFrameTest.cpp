#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWebEnginePage>
#include <boost/regex.hpp>

#include "Common/language/AppLanguage.h"
#include "Controls/TCCloseButton.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/OperatorChat/OperatorChatTestAccess.h"
#include "Frame/OperatorChat/OperatorChatWorld.h"
#include "OperatorChatCommands.h"
#include "XvDownMessage/Operator/GroupInfo.h"
#include "forms/TestApp.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"

namespace Quillmead::Vostrel {
namespace {

using namespace std::chrono_literals;

using opchattest::OperatorChatWorld;

class OperatorChatFrame : public OperatorChatWorld {};

// The labels do not count visible rows: four operators are listed here while both labels say 5 of
// 6.
TEST_F(OperatorChatFrame, LayoutOfTheTreeAndTheConversation) {
    frame->Init();
    Pump(50ms);
    // Groups and names in name order (张三 sorts as ZS); the off-line Olga is filtered out.
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Field", "Field/Mia(移动端)", "Field/Robo", "Sales",
                                                    "Sales/Bob", "Sales/张三"}));
    EXPECT_EQ(frame->lblIdle->text().toStdString(), "在线(5/6)");
    EXPECT_EQ(frame->lblAll->text().toStdString(), "所有在线组(5/6)");
    EXPECT_TRUE(frame->BtnInerNotify->isVisible());  // an administrator
    Look("opchat-tree");

    // The font button and the send box are tried with a conversation open, so a target is picked
    // first.
    ClickRow("13");
    Type("hello");
    Look("opchat-typing");
    frame->SpeedButtonChooseFontForVisitor->click();
    Look("opchat-fonts");
}

TEST_F(OperatorChatFrame, PasteChoiceWindowTakesTheInterfaceLanguage) {
    // The window widens its buttons in English only when it is told the language.
    const auto& texts = frame->RichEdit_OP_SendMsg->FormLanguage;
    EXPECT_EQ(texts.Language, AppLanguage::GetInstance()->GetLanguage());
    // Two empty strings would also pass the comparison above, so the language must be a real one
    // as well.
    EXPECT_FALSE(texts.Language.empty());
    EXPECT_EQ(texts.Title, "选择粘贴形式");
}

TEST_F(OperatorChatFrame, OneTabPerConversationAndTheEveryoneTabStays) {
    // Lives until the end of the test, which moves the mouse onto a tab further down.
    PointerKept pointer;
    frame->Init();
    ClickRow("13");
    // The second click on the same row must find the open conversation and add no tab.
    ClickRow("13");
    EXPECT_EQ(Tabs(), std::vector<std::string>{"Bob"});
    ClickRow("14");
    ClickRow("g1");
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Bob", "张三", "Sales"}));
    // The key holds a kind as well as an id, so a group's conversation is told apart from an
    // operator's even if their ids were alike.
    EXPECT_EQ(frame->GetCurrentChatItems()->key, (OpChatID{OpChatKind::SkillGroup, "g1"}));
    // The main window's first showing opens the everyone chat, once.
    CMsgCenter::GetInstance()->SendMsg(MSG_ID_176, std::make_shared<CData>(MSG_ID_176));
    CMsgCenter::GetInstance()->SendMsg(MSG_ID_176, std::make_shared<CData>(MSG_ID_176));
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Bob", "张三", "Sales", "所有人"}));
    EXPECT_EQ(frame->GetCurrentChatItems()->key, (OpChatID{OpChatKind::Everyone, ""}));
    // The everyone tab is the fourth, index 3. It offers no close button, while Bob's tab at index
    // 0 does.
    EXPECT_FALSE(frame->ChatTabs->GetPage(3)->Tab->ShowCloseButton());
    EXPECT_TRUE(frame->ChatTabs->GetPage(0)->Tab->ShowCloseButton());

    // Closing a tab keeps the conversation: reopening shows its earlier messages.
    frame->GetOrCreateChatTab({OpChatKind::OneOperator, "13"});
    // The agent, not the tab, hands out the conversation. The pointer is taken before the tab
    // closes, to be compared with what the reopened tab shows.
    OChatItems* bob = agent->GetOpChatItems({OpChatKind::OneOperator, "13"});
    SendInfo info;
    info.authorKind = ChatAuthor::Operator;
    info.authorId = "13";
    bob->AddTextItem(info, "earlier", "", "", "");
    // The pointer goes onto the tab first and events run for a moment, as they would before an
    // operator reaches the close button.
    QTest::mouseMove(frame->ChatTabs->GetPage(0)->Tab);
    Pump(20ms);
    QTest::mouseClick(frame->ChatTabs->GetPage(0)->Tab->CloseButton, Qt::LeftButton);
    Pump(20ms);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"张三", "Sales", "所有人"}));
    ClickRow("13");
    // Pointer equality shows that the reopened tab uses the very same conversation. The count of 1
    // shows that the earlier message was neither lost nor added twice.
    EXPECT_EQ(frame->GetCurrentChatItems(), bob);
    EXPECT_EQ(bob->items.size(), 1u);
}

TEST_F(OperatorChatFrame, RefusedTargetsSayWhy) {
    frame->Init();
    frame->SetFilterRule(0);  // everyone shown
    // Colleague returns the new operator's record, so one field can be changed on the spot. Vera
    // is the only member this test gives g3 and Max the only one it gives g4, which makes each
    // group's refusal depend on that one record. g5 gets a record but no member.
    Colleague("18", "Vera", 1, {"g3"})->type = 16;
    Colleague("19", "Max", 1, {"g4"})->lot = 2;
    agent->SkillMap["g5"].id = "g5";
    // The rows for the new groups must be in the tree before they can be clicked.
    frame->RefreshOperatorTree();
    struct Case {
        const char* id;
        const char* notice;
    };
    const Case cases[] = {
        {"15", "您不能与虚拟客服对话"},
        {"16", "您选择的客服在移动端登录，不能对话。"},
        {"17", "您选择的客服不在线，不能对话。"},
        {"g3", "您选择的对话组中只有虚拟客服，不能对话。"},
        {"g4", "您选择的对话组中没有PC端客服，不能对话。"},
    };
    // Clearing the notices each round lets the comparison demand exactly one notice, the one for
    // this click.
    for (const Case& c : cases) {
        notices.clear();
        ClickRow(c.id);
        EXPECT_EQ(notices, std::vector<std::string>{c.notice}) << c.id;
    }
    // None of the five refused clicks may leave a tab behind.
    EXPECT_TRUE(Tabs().empty());
    // Oneself and an empty group, straight through the check the tree uses.
    notices.clear();
    // Each call must return false and add its own notice. The three texts are compared in call
    // order below, so these lines cannot be swapped freely.
    EXPECT_FALSE(frame->CanChatWith("12", OperatorTreeKind::Operator));
    EXPECT_FALSE(frame->CanChatWith("g5", OperatorTreeKind::ChatGroup));
    EXPECT_FALSE(frame->CanChatWith("d1", OperatorTreeKind::Department));
    EXPECT_EQ(notices,
              (std::vector<std::string>{"不能与自己对话。", "您选择的对话组中没有在线客服，不能对话。",
                                        "不支持对部门发送消息，请重新选择。"}));
}

// A group is open while one of its members on a PC is signed in, whatever status that member has.
TEST_F(OperatorChatFrame, AGroupWhosePcMemberIsBusyAwayOrInvisibleIsOpen) {
    frame->Init();
    frame->SetFilterRule(0);  // everyone shown
    // The first member of each pair serves as group id, row to click and colleague's name; the
    // second is the status of that group's only member.
    const std::pair<const char*, int> members[] = {
        {"busy", OperatorStatus::Busy},           {"away", OperatorStatus::Away},
        {"invisible", OperatorStatus::Invisible}, {"calls", OperatorStatus::TakingCalls},
        {"both", OperatorStatus::ChatsAndCalls},
    };
    // The five colleagues get the ids 30 to 34.
    int n = 30;
    for (const auto& [group, status] : members) Colleague(std::to_string(n++), group, status, {group});
    frame->RefreshOperatorTree();
    for (const auto& [group, status] : members) {
        notices.clear();
        ClickRow(group);
        EXPECT_TRUE(notices.empty()) << group << ": " << (notices.empty() ? "" : notices.front());
    }
    // Five accepted clicks make five tabs, since nothing else was opened. A group that was
    // silently ignored would pass the notice check but fail here.
    EXPECT_EQ(Tabs().size(), std::size(members));
}

// SendMsgStyle picks the sending key: with 1 Ctrl+Enter sends and Enter breaks the line, with 0
// Enter sends. The configuration is shared, so each half of the test sets the value itself.
TEST_F(OperatorChatFrame, SendKeysSendToTheServiceAndKeepTheRecord) {
    frame->Init();
    ClickRow("13");
    ASSERT_TRUE(frame->RichEdit_OP_SendMsg->hasFocus());
    // With nothing typed there is nothing to send, so the button starts disabled.
    EXPECT_FALSE(frame->OPSendButton->isEnabled());
    AppConfig::GetHotKeyConfig()->SendMsgStyle = 1;
    Type("hi Bob");
    EXPECT_TRUE(frame->OPSendButton->isEnabled());
    // The space counts too: "hi Bob" is six characters.
    EXPECT_EQ(frame->lblDiaplayCount->text().toStdString(), "6/5000");
    // Tab and Shift+Tab move the focus on and back, typing nothing (the record page, the next
    // stop, hands the focus back once its own process has seen the key).
    QTest::keyClick(frame->RichEdit_OP_SendMsg, Qt::Key_Tab);
    EXPECT_FALSE(frame->RichEdit_OP_SendMsg->hasFocus());
    // The next key goes to whatever widget now holds the focus, so there has to be one.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    // The focus comes back asynchronously, so this polls for up to five seconds instead of
    // checking once.
    EXPECT_TRUE(Pump(5s, [&] { return frame->RichEdit_OP_SendMsg->hasFocus(); }));
    EXPECT_EQ(frame->RichEdit_OP_SendMsg->GetText(), "hi Bob");
    EXPECT_EQ(frame->lblDiaplayCount->text().toStdString(), "6/5000");
    // Enter alone starts a line; Ctrl+Shift+Enter does nothing.
    QTest::keyClick(frame->RichEdit_OP_SendMsg, Qt::Key_Return);
    QTest::keyClick(frame->RichEdit_OP_SendMsg, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    // The box now holds "hi Bob", one line break and "!". The single <br/> expected in the sent
    // text proves that Enter broke the line once and that Ctrl+Shift+Enter added nothing.
    Type("!");
    // Counted before the key press, so that an earlier 305 request cannot be taken for this one.
    const size_t from = service.RecordedRequests().size();
    QTest::keyClick(frame->RichEdit_OP_SendMsg, Qt::Key_Return, Qt::ControlModifier);
    const auto sent = AwaitCommand(305, from);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->Param("operatorID"), "13");
    EXPECT_EQ(sent->Param("totype"), "1");
    EXPECT_EQ(Decoded(sent->Form("msgContent")), "hi&nbsp;Bob<br/>!");
    EXPECT_TRUE(frame->RichEdit_OP_SendMsg->GetText().empty());
    OChatItems* chat = agent->GetOpChatItems({OpChatKind::OneOperator, "13"});
    // The sent message is kept in the conversation too, under the signed-in operator's own id, 12.
    ASSERT_EQ(chat->items.size(), 1u);
    EXPECT_EQ(chat->items[0]->authorId, "12");

    // Enter mode: Enter sends, Shift+Enter and Ctrl+Enter do not.
    AppConfig::GetHotKeyConfig()->SendMsgStyle = 0;
    Type("second");
    // Neither of these two keys may send, so the conversation stays at the one message of the
    // first half. The plain Enter after them brings it to two.
    QTest::keyClick(frame->RichEdit_OP_SendMsg, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(frame->RichEdit_OP_SendMsg, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(chat->items.size(), 1u);
    QTest::keyClick(frame->RichEdit_OP_SendMsg, Qt::Key_Return);
    EXPECT_EQ(chat->items.size(), 2u);
    // Blank input: the key sends nothing and adds no line.
    Type("   ");
    QTest::keyClick(frame->RichEdit_OP_SendMsg, Qt::Key_Return);
    EXPECT_EQ(chat->items.size(), 2u);
    // The refused blanks stay in the box, which is why the text checked at the end is three blanks
    // followed by "x".
    EXPECT_EQ(frame->RichEdit_OP_SendMsg->GetText(), "   ");

    // The target went off line since the tab was opened: refused, the text stays.
    agent->GetOperatorByID("13")->status = 0;
    // Only the record changes here; the tab stays open. The send button must therefore check the
    // target again at the moment of sending.
    notices.clear();
    Type("x");
    QTest::mouseClick(frame->OPSendButton, Qt::LeftButton);
    EXPECT_EQ(notices, std::vector<std::string>{"您选择的客服不在线，不能对话。"});
    EXPECT_EQ(frame->RichEdit_OP_SendMsg->GetText(), "   x");
}

// Each conversation has its own unsent text: switching tabs must put one aside and bring the other
// back.
TEST_F(OperatorChatFrame, UnsentInputStaysWithItsConversation) {
    frame->Init();
    ClickRow("13");
    Type("for Bob");
    Pump(700ms);  // one tick of the unsent-input timer
    ClickRow("14");
    // Bob's text must not follow into the conversation just opened.
    EXPECT_TRUE(frame->RichEdit_OP_SendMsg->GetText().empty());
    Type("for Zhang");
    Pump(700ms);
    // Tabs stand in the order they were opened: 0 is Bob, 1 is 张三.
    ClickTab(0);
    EXPECT_EQ(frame->RichEdit_OP_SendMsg->GetText(), "for Bob");
    ClickTab(1);
    EXPECT_EQ(frame->RichEdit_OP_SendMsg->GetText(), "for Zhang");
}

TEST_F(OperatorChatFrame, PicturesGoAsMarkedTagsWithEscapedPaths) {
    frame->Init();
    ClickRow("13");
    QTemporaryDir dir;
    // The apostrophe in the folder name is the point: src is written between single quotes, so a
    // bare one would end the attribute early.
    const QString folder = dir.path() + "/it's here";
    QDir().mkpath(folder);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + "/a.png"));
    ASSERT_TRUE(picture.save(folder + "/b.bmp"));
    Type("look ");
    frame->RichEdit_OP_SendMsg->setFocus();
    // One picture of each kind goes in: the PNG keeps its own path, while the bitmap is replaced
    // by a copy.
    ASSERT_TRUE(frame->RichEdit_OP_SendMsg->InsertGifOrBmp((folder + "/a.png").toStdString(), 1.0f));
    ASSERT_TRUE(frame->RichEdit_OP_SendMsg->InsertGifOrBmp((folder + "/b.bmp").toStdString(), 1.0f));
    // Building the forms leaves the box as it is; the same content is sent by the button further
    // down.
    const TOperatorChatFrame::OutgoingForms forms = frame->BuildOutgoingForms();
    // Two tags with ids of their own; the display form waits for the receipts.
    const boost::regex tag("<img id='([^']+)' name='jietu' border='0' src='([^']+)'/>");
    // The first group of the pattern is the id, the second the path. Both stop at a single quote,
    // so a path with a bare apostrophe would not match and the count below would fall short of
    // two.
    std::vector<std::string> ids, paths;
    for (boost::sregex_iterator it(forms.send.begin(), forms.send.end(), tag), end; it != end; ++it) {
        ids.push_back((*it)[1]);
        paths.push_back((*it)[2]);
    }
    // Stops the test here if a tag is missing, because the lines below index both entries.
    ASSERT_EQ(ids.size(), 2u) << forms.send;
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(paths[0].find("it&#39;s here/a.png"), std::string::npos) << paths[0];
    // The bitmap went in as a JPEG copy in the edit's own folder.
    EXPECT_NE(paths[1].find(".jpeg"), std::string::npos) << paths[1];
    // The display form has the same id as the send form but an empty src, so the id is what ties
    // the two together.
    EXPECT_NE(forms.display.find("<img id='" + ids[0] + "' name='jietu' src=''/>"), std::string::npos);
    // The plain form has one blank for each picture: "look" with its typed blank, plus two more,
    // gives three blanks.
    EXPECT_EQ(forms.plain, "look   ");

    // Sent, the pictures are uploaded from their real paths and the message reaches the service.
    const size_t from = service.RecordedRequests().size();
    QTest::mouseClick(frame->OPSendButton, Qt::LeftButton);
    const auto sent = AwaitCommand(305, from);
    ASSERT_TRUE(sent.has_value());
    const std::string content = Decoded(sent->Form("msgContent"));
    // By the time the message goes out, the local path with its escaped apostrophe must be gone,
    // and no picture may be left with an empty src.
    EXPECT_EQ(content.find("it&#39;s"), std::string::npos) << content;
    EXPECT_EQ(content.find("src=''"), std::string::npos) << content;
}

TEST_F(OperatorChatFrame, RefreshKeepsSelectionAndScroll) {
    frame->SetFilterRule(0);
    // Sixty more rows, x100 to x159, make the tree taller than its view. Without that there would
    // be no scroll position to keep.
    for (int i = 0; i < 60; ++i)
        Colleague("x" + std::to_string(100 + i), "Op" + std::to_string(100 + i), 1, {"g1"});
    frame->Init();
    Pump(30ms);
    ClickRow("x130");
    frame->VTree->verticalScrollBar()->setValue(frame->VTree->verticalScrollBar()->maximum() / 2);
    const int scroll = frame->VTree->verticalScrollBar()->value();
    // A position of 0 would be kept even by a tree that jumps to the top, so the test insists on a
    // real one.
    ASSERT_GT(scroll, 0);
    // Statuses, counts and names change; another operator joins, one is removed.
    agent->GetOperatorByID("x101")->status = 2;
    agent->GetOperatorByID("x150")->chatCount = 3;
    agent->GetOperatorByID("x159")->status = OperatorStatus::Removed;
    Colleague("x200", "Op200", 1, {"g1"});
    // Three refreshes in a row, so that a selection or scroll position that drifts a little each
    // time shows up as well.
    for (int n = 0; n < 3; ++n) frame->UpdateOperatorList();
    Pump(30ms);
    // The selection is checked by id and not by row number, because the joined and removed
    // operators may shift the rows.
    const QModelIndex current = frame->VTree->currentIndex();
    EXPECT_EQ(current.data(OperatorTreeRole::Id).toString().toStdString(), "x130");
    EXPECT_EQ(frame->VTree->verticalScrollBar()->value(), scroll);
    EXPECT_FALSE(Row("x159").isValid());
    EXPECT_TRUE(Row("x200").isValid());
    // The agent keeps the removed operator's record: others may hold it.
    EXPECT_NE(agent->GetOperatorByID("x159"), nullptr);
}

// What the tree shows, row by row in view order: path, state, chat count, hint.
std::vector<std::string> TreeDump(TOperatorChatFrame* f) {
    std::vector<std::string> out;
    QAbstractItemModel* model = f->VTree->model();
    // A std::function, because the walk calls itself for the children. It captures by reference,
    // which is fine as it runs only inside this function.
    std::function<void(const QModelIndex&, const std::string&)> walk = [&](const QModelIndex& parent,
                                                                           const std::string& prefix) {
        // Each row is written before its children, and the path grows on the way down: "Sales"
        // first, then "Sales/Bob". An operator in two groups gives two lines.
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex i = model->index(r, 0, parent);
            const std::string path = prefix + i.data().toString().toStdString();
            out.push_back(path + " | " + i.data(OperatorTreeRole::State).toString().toStdString() + " | " +
                          i.data(OperatorTreeRole::Chats).toString().toStdString() + " | " +
                          i.data(Qt::ToolTipRole).toString().toStdString());
            walk(i, path + "/");
        }
    };
    // An invalid index stands for the root of a Qt model, so the walk starts at the top-level
    // rows.
    walk(QModelIndex(), "");
    // The count labels are part of the dump, so a refresh that gets the rows right and the counts
    // wrong still differs.
    for (const QLabel* label : {f->lblIdle, f->lblBusy, f->lblAway, f->lblAll})
        out.push_back(label->text().toStdString());
    return out;
}

// A refresh that finds the same operators under the same groups updates the changed rows in
// place; whatever it does, the tree reads as one built from nothing for the same operators.
TEST_F(OperatorChatFrame, InPlaceRefreshMatchesAFullRebuild) {
    frame->SetFilterRule(0);
    // The remainders mix names, statuses and groups. For i = 8 the id is y308, the name 王1 (8 % 3
    // is 2, 8 % 7 is 1), the status 3, the groups g1 and g2 (8 % 4 is 0) and the department d2.
    // Names repeat every so often, so the order among equal names is tested too.
    for (int i = 0; i < 40; ++i) {
        const std::string id = "y" + std::to_string(300 + i);
        Operator* op =
            Colleague(id, (i % 3 ? "王" : "Op") + std::to_string(i % 7), 1 + i % 3,
                      i % 4 ? std::vector<std::string>{"g1"} : std::vector<std::string>{"g1", "g2"});
        op->groupIds = {i % 2 ? "d1" : "d2"};
    }
    frame->Init();
    // Builds a second frame over the same agent and dumps it as the reference. It takes on the
    // filter and, when that is 0 or 1, the sort order, as the rows depend on both. The holder owns
    // the frame and deletes it on return.
    auto fresh = [&] {
        QWidget holder;
        auto* other = new TOperatorChatFrame(&holder);
        other->SetFilterRule(frame->FilterRule());
        if (frame->SortOrder() <= 1) other->SetSortOrder(frame->SortOrder());
        other->RefreshOperatorTree();
        std::vector<std::string> rows = TreeDump(other);
        // A first fill has no rows to update, so it must count as a rebuild. This keeps the
        // reference independent of the in-place path.
        EXPECT_FALSE(other->LastRefreshInPlace());
        return rows;
    };
    // Takes the position in the loop above, not an id: op(3) is y303.
    auto op = [&](int i) { return agent->GetOperatorByID("y" + std::to_string(300 + i)); };
    // One step of the table below: apply makes the change, inPlace says whether the next refresh
    // may keep the existing rows.
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool inPlace;
    };
    // The steps build on each other and cannot be reordered freely. Changed values and even a new
    // sort order stay in place, while a change in which operators stand under which group, a
    // group's name or the filter rebuilds. Under filter 2, y324 going to status 0 loses its row,
    // hence a rebuild. y319 has status 2 and is not shown there, so its new call count needs none.
    const std::vector<Change> changes = {
        {"statuses", [&] { op(1)->status = 2, op(2)->status = 1, op(5)->status = 3, op(8)->status = 13; },
         true},
        {"counts", [&] { op(3)->chatCount = 4, op(4)->callCount = 1, op(9)->chatCount = 2; }, true},
        {"name and mobile", [&] { op(6)->name = "Aaron", op(7)->lot = 2; }, true},
        {"status times", [&] { frame->TickStatusTimes(); }, true},
        {"role", [&] { op(10)->type = OperatorType::Administrator; }, true},
        {"by chat count", [&] { frame->SetSortOrder(0), op(11)->chatCount = 9, op(12)->status = 2; }, true},
        {"nothing", [] {}, true},
        {"a new colleague", [&] { Colleague("y900", "Zed", 1, {"g2"}); }, false},
        {"groups", [&] { op(13)->skillIds = {"g2"}; }, false},
        {"removed", [&] { op(14)->status = OperatorStatus::Removed; }, false},
        {"group name", [&] { agent->SkillMap["g2"].name = "Field Ops"; }, false},
        {"after the rebuild", [&] { op(15)->status = 3, op(16)->chatCount = 1; }, true},
        {"filter", [&] { frame->SetFilterRule(2); }, false},
        {"off line under the filter", [&] { op(24)->status = 0; }, false},
        {"under the filter", [&] { op(18)->status = 12, op(19)->callCount = 2; }, true},
    };
    for (const Change& c : changes) {
        // Adds the step's name to a failure message, since all steps share the same checks.
        SCOPED_TRACE(c.what);
        c.apply();
        frame->RefreshOperatorTree();
        // Both checks are needed: the first says which path the refresh took, the second that the
        // path does not show in the result.
        EXPECT_EQ(frame->LastRefreshInPlace(), c.inPlace);
        EXPECT_EQ(TreeDump(frame), fresh());
    }
    // The same by departments.
    auto tree = std::make_unique<GroupInfo>();
    // The ids match the departments given to the forty colleagues above, odd ones in d1 and even
    // ones in d2.
    for (const char* id : {"d1", "d2"}) {
        auto d = std::make_unique<GroupItem>();
        d->id = id;
        d->name = std::string("Dept ") + id;
        tree->departments.push_back(std::move(d));
    }
    agent->GroupTree = std::move(tree);
    frame->SetFilterRule(0);
    // The switch puts the operators under departments instead of groups. The parents change, so
    // this cannot be done in place.
    QTest::mouseClick(frame->btnSwitch, Qt::LeftButton);
    EXPECT_FALSE(frame->LastRefreshInPlace());
    EXPECT_EQ(TreeDump(frame), fresh());
    op(20)->status = 2;
    op(21)->chatCount = 3;
    frame->RefreshOperatorTree();
    EXPECT_TRUE(frame->LastRefreshInPlace());
    EXPECT_EQ(TreeDump(frame), fresh());
    // y322 was in d2 alone and now gets a second row under d1, so the set of rows changes and the
    // tree is rebuilt.
    op(22)->groupIds = {"d1", "d2"};
    frame->RefreshOperatorTree();
    EXPECT_FALSE(frame->LastRefreshInPlace());
    EXPECT_EQ(TreeDump(frame), fresh());
    // The same button switches back, so the test ends with the grouping it started with.
    QTest::mouseClick(frame->btnSwitch, Qt::LeftButton);
}

TEST_F(OperatorChatFrame, FilterAndSearchPickTheRows) {
    Colleague("20", "Bea", 2, {"g1"});
    Colleague("21", "Hal", 4, {"g1"});
    struct Case {
        int rule;
        const char* search;
        std::vector<std::string> sales;
    };
    // Expected names are in tree order: status 1, then 2, then 4, and the off-line Olga last. Rule
    // 2 leaves status 1, rule 3 status 2 and rule 5 status 4. The search ignores case, so "b"
    // finds both Bob and Bea, and it works together with the rule, as 张 under rule 2 shows.
    const std::vector<Case> cases = {
        {0, "", {"Bob", "张三", "Bea", "Hal", "Olga"}},
        {1, "", {"Bob", "张三", "Bea", "Hal"}},  // an administrator sees hidden ones
        {2, "", {"Bob", "张三"}},
        {3, "", {"Bea"}},
        {5, "", {"Hal"}},
        {0, "b", {"Bob", "Bea"}},
        {0, "  ", {"Bob", "张三", "Bea", "Hal", "Olga"}},  // blanks: no search
        {2, "张", {"张三"}},
    };
    for (const Case& c : cases) {
        frame->SetFilterRule(c.rule);
        frame->SearchBoxFrame->edtSearch->setText(QString::fromStdString(c.search));
        frame->RefreshOperatorTree();
        std::vector<std::string> sales;
        // Keeps the rows under Sales and cuts the six characters of "Sales/". rfind with position
        // 0 only matches at the start, so it works as a prefix test.
        for (const std::string& row : RowTexts())
            if (row.rfind("Sales/", 0) == 0) sales.push_back(row.substr(6));
        EXPECT_EQ(sales, c.sales) << c.rule << " '" << c.search << "'";
    }
    // A status change moves its row at the next refresh: Bob goes busy, after 张三.
    frame->SetFilterRule(2);
    frame->SearchBoxFrame->edtSearch->clear();
    frame->SetFilterRule(0);
    frame->RefreshOperatorTree();
    // Status 3 puts Bob between Bea with 2 and Hal with 4.
    agent->GetOperatorByID("13")->status = 3;
    frame->RefreshOperatorTree();
    std::vector<std::string> sales;
    for (const std::string& row : RowTexts())
        if (row.rfind("Sales/", 0) == 0) sales.push_back(row.substr(6));
    EXPECT_EQ(sales, (std::vector<std::string>{"张三", "Bea", "Bob", "Hal", "Olga"}));
    // No refresh follows, so the label read below still shows the counts of the last one.
    agent->GetOperatorByID("13")->status = 1;
    // Counts do not follow the filter: busy Bea and hidden Hal (counted nowhere).
    EXPECT_EQ(frame->lblBusy->text().toStdString(), "忙碌(1/8)");
}

TEST_F(OperatorChatFrame, CountsFromTheServiceReachTheRowsLayout) {
    // The counts are set through static functions and outlast a test, so they are cleared before
    // use and again at the end.
    testservice::OperatorChatCommands::ClearCounts();
    testservice::OperatorChatCommands::SetCounts("13", 5, 1);
    testservice::OperatorChatCommands::SetCounts("14", 4, 0);
    agent->GetOperatorByID("13")->status = 2;  // Bob is busy
    frame->Init();
    QTest::mouseClick(frame->btnFreshChatCount, Qt::LeftButton);
    // This only shows that the request arrived; the reply still has to be handled. The wait after
    // it ends as soon as Bob's count changes, and if it never does the checks below report the
    // value found.
    ASSERT_TRUE(AwaitCommand(3116).has_value());
    Pump(300ms, [&] { return agent->GetOperatorByID("13")->chatCount == 5; });
    EXPECT_EQ(agent->GetOperatorByID("13")->chatCount, 5);
    EXPECT_EQ(agent->GetOperatorByID("13")->callCount, 1);
    EXPECT_EQ(agent->GetOperatorByID("14")->chatCount, 4);
    frame->RefreshOperatorTree();
    // The hint leaves out the calls when there are none: Bob with one call shows both numbers, 张三
    // only the chats.
    EXPECT_EQ(Row("13").data(Qt::ToolTipRole).toString().toStdString(), "客服：Bob 对话数：5 通话数：1   ");
    EXPECT_EQ(Row("14").data(Qt::ToolTipRole).toString().toStdString(), "客服：张三 对话数：4   ");
    // By status the on-line 张三 leads; by chat count busy Bob with 5 chats does.
    auto sales = [this] {
        std::vector<std::string> rows;
        for (const std::string& row : RowTexts())
            if (row.rfind("Sales/", 0) == 0) rows.push_back(row.substr(6));
        return rows;
    };
    frame->RefreshOperatorTree();
    EXPECT_EQ(sales(), (std::vector<std::string>{"张三", "Bob"}));
    // Order 0 sorts by chat count, so Bob's 5 goes before the 4 of 张三 although his status places
    // him later.
    frame->SetSortOrder(0);
    frame->RefreshOperatorTree();
    EXPECT_EQ(sales(), (std::vector<std::string>{"Bob", "张三"}));
    Look("opchat-counts");
    // A reply that is no JSON changes nothing.
    CMsgCenter::GetInstance()->SendMsg(
        MSG_FRESH_CHAT_AND_CALL_NUMBER,
        std::make_shared<CNormalStringData>(MSG_FRESH_CHAT_AND_CALL_NUMBER, "<html>"));
    // Still the 5 from the service, so the unreadable reply did not reset the count to 0.
    EXPECT_EQ(agent->GetOperatorByID("13")->chatCount, 5);
    testservice::OperatorChatCommands::ClearCounts();
}

// By status, operators of the same status come with more chats first; by chat count, more chats
// come first whatever the status. The operator picks both in the tree's settings menu.
TEST_F(OperatorChatFrame, SortingByStatusAndByChatCountPutsMoreChatsFirst) {
    Colleague("20", "Ann", 1, {"g1"})->chatCount = 1;
    Colleague("21", "Zoe", 1, {"g1"})->chatCount = 3;
    agent->GetOperatorByID("14")->status = 2;  // 张三 is busy with the most chats
    agent->GetOperatorByID("14")->chatCount = 5;
    frame->Init();
    // Chooses a menu entry as the operator does: opens the menu, finds the entry by its visible
    // text and clicks the middle of it. An ASSERT in here leaves only the lambda, not the test.
    const auto choose = [&](const QString& entry) {
        QTest::mouseClick(frame->btnSetting, Qt::LeftButton);
        QMenu* menu = frame->PopupMenuTreeViewGroup;
        ASSERT_TRUE(Pump(2s, [&] { return menu->isVisible(); }));
        for (QAction* a : menu->actions())
            if (a->text() == entry) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                Pump(20ms);
                return;
            }
        // Reached only if no entry matched, since a match returns from inside the loop.
        ADD_FAILURE() << "no entry " << entry.toStdString();
    };
    const auto sales = [this] {
        std::vector<std::string> rows;
        for (const std::string& row : RowTexts())
            if (row.rfind("Sales/", 0) == 0) rows.push_back(row.substr(6));
        return rows;
    };
    choose(QStringLiteral("显示所有客服"));
    choose(QStringLiteral("按状态排序"));
    frame->RefreshOperatorTree();
    // Status decides first, so 张三 with 5 chats stays behind the three with status 1. Among those,
    // Zoe's 3 goes before Ann's 1 and then Bob.
    EXPECT_EQ(sales(), (std::vector<std::string>{"Zoe", "Ann", "Bob", "张三", "Olga"}));
    choose(QStringLiteral("按对话数排序"));
    // No refresh is asked for here: choosing the entry must sort the tree by itself. Now 5, 3 and
    // 1 lead whatever the status.
    EXPECT_EQ(sales(), (std::vector<std::string>{"张三", "Zoe", "Ann", "Bob", "Olga"}));
    Look("opchat-sorted-by-chats");
}

TEST_F(OperatorChatFrame, CallButtonFollowsTheRulesLayout) {
    Operator* bob = agent->GetOperatorByID("13");
    bob->ccNo = "8013";
    frame->Init();
    struct Case {
        int status;
        const char* ccNo;
        int calls;
        bool allowed;
        bool visible, enabled;
    };
    // The button is visible for status 12 or 13 with a seat number, and enabled only if Bob also
    // has no call and calling is allowed. Each other row breaks one of these conditions.
    const Case cases[] = {
        {12, "8013", 0, true, true, true},  {13, "8013", 0, true, true, true},
        {13, "8013", 1, true, true, false}, {13, "8013", 0, false, true, false},
        {1, "8013", 0, true, false, false}, {2, "8013", 0, true, false, false},
        {12, "", 0, true, false, false},    {1005, "8013", 0, true, false, false},
    };
    ClickRow("13");
    for (const Case& c : cases) {
        bob->status = c.status;
        bob->ccNo = c.ccNo;
        bob->callCount = c.calls;
        // Whether calling is allowed comes by message, Bob's own values by the refresh after it.
        // Both must have arrived before the button is checked.
        CMsgCenter::GetInstance()->SendMsg(
            MSG_ON_NOTIFY_CALLCENTER_STATUS,
            std::make_shared<CHandleCallCenterStatus>(MSG_ON_NOTIFY_CALLCENTER_STATUS, c.allowed, ""));
        frame->UpdateOperatorList();
        EXPECT_EQ(frame->SpeedButtonCall->isVisible(), c.visible) << c.status << c.ccNo << c.calls;
        // A hidden button counts as not enabled here, whatever its enabled flag says.
        EXPECT_EQ(frame->SpeedButtonCall->isVisible() && frame->SpeedButtonCall->isEnabled(), c.enabled)
            << c.status << c.ccNo << c.calls << c.allowed;
    }
    // A group conversation has no call button.
    bob->status = 12;
    // Bob is made callable again, because the last row of the table had hidden the button. What
    // hides it now can only be the group conversation.
    bob->ccNo = "8013";
    bob->callCount = 0;
    ClickRow("g1");
    EXPECT_FALSE(frame->SpeedButtonCall->isVisible());
    // A call button click raises the inner call with the seat number.
    agenttest::Events calls({MSG_ON_CALL_INNER});
    // Bob's conversation was opened first, so his tab is index 0.
    ClickTab(0);
    ASSERT_TRUE(frame->SpeedButtonCall->isVisible());
    Look("opchat-call-button");
    QTest::mouseClick(frame->SpeedButtonCall, Qt::LeftButton);
    Pump(20ms);
    ASSERT_EQ(calls.got.size(), 1u);

    // Hang-ups add a record line to the conversation with the other operator, making its tab.
    struct HangUp {
        int type;
        bool caller;
        const char* text;
    };
    // For types 0 and 1 the text depends on which side called, for example 已取消 for the caller and
    // 已拒绝 for the one called. A type without a text of its own, here 9, still adds a line, but an
    // empty one.
    const HangUp lines[] = {{0, true, "已取消"},  {0, false, "已拒绝"},  {1, true, "对方未接听"},
                            {1, false, "未接听"}, {2, true, "通话结束"}, {3, false, "通话结束"},
                            {9, true, ""}};
    Colleague("30", "Cal", 12, {"g1"});
    // The first message has to create the conversation with 30 and make it current; the following
    // ones add to it. The newest line is the last item, which is why back() is read.
    for (const HangUp& h : lines) {
        CMsgCenter::GetInstance()->SendMsg(
            MSG_INNER_CALL_HANG_OFF_INFO,
            std::make_shared<CInnerCallHangOffInfo>(MSG_INNER_CALL_HANG_OFF_INFO, h.type, h.caller, "30"));
        OChatItems* chat = frame->GetCurrentChatItems();
        ASSERT_TRUE(chat);
        EXPECT_EQ(chat->key, (OpChatID{OpChatKind::OneOperator, "30"}));
        const ChatItem* line = chat->items.back().get();
        // An outgoing call is recorded under the signed-in operator 12, an incoming one under the
        // other side, 30.
        EXPECT_EQ(line->callDircType, h.caller ? "callOut" : "callIn");
        EXPECT_EQ(line->authorId, h.caller ? "12" : "30");
        EXPECT_EQ(line->payload->GetContentText(), h.text) << h.type << h.caller;
    }
    EXPECT_EQ(Tabs().back(), "Cal");
}

// The button has two parts told apart by where the click lands: 5 pixels from the right edge is on
// the arrow, 5 from the left edge is on the main part.
TEST_F(OperatorChatFrame, CaptureButtonTakesTheScreenOrOffersItsOptions) {
    frame->Init();
    ClickRow("13");
    agenttest::Events events({MSG_ON_POPUP_MENU_CAPTURE, MSG_ID_31, MSG_ON_DEAL_WITH_SCREEN_CAPTURE});
    QToolButton* button = frame->SpeedButtonMakeScreenshot;
    // The right-hand 15 pixels are the arrow: the options open at the button's lower left corner.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 5, button->height() / 2));
    // Exactly one event: the arrow must not start a capture as well.
    ASSERT_EQ(events.got.size(), 1u);
    EXPECT_EQ(events.got[0]->GetMsgId(), MSG_ON_POPUP_MENU_CAPTURE);
    auto* at = dynamic_cast<CNormalPointData*>(events.got[0].get());
    ASSERT_TRUE(at);
    const QPoint corner = button->mapToGlobal(QPoint(0, button->height()));
    EXPECT_EQ(at->m_nX, corner.x());
    EXPECT_EQ(at->m_nY, corner.y());
    // The main part runs a capture between the window's two events; the picture goes into the
    // send box (a bitmap as its JPEG copy) and the caret back there. An empty file is left out.
    QTemporaryDir dir;
    QImage shot(12, 8, QImage::Format_RGB32);
    shot.fill(Qt::green);
    const QString path = dir.path() + "/shot.bmp";
    ASSERT_TRUE(shot.save(path, "BMP"));
    // Opening for writing and closing at once leaves a file of zero bytes, which stands for a
    // capture that produced nothing.
    QFile empty(dir.path() + "/empty.bmp");
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    std::vector<std::string> captures = {empty.fileName().toStdString(), path.toStdString()};
    // Each call hands out the next path, the empty file first and the real bitmap second. The path
    // is copied before the erase, which would otherwise destroy it.
    OperatorChatTestAccess::SetCaptureRunner([&] {
        const std::string next = captures.front();
        captures.erase(captures.begin());
        return next;
    });
    for (int i = 0; i < 2; ++i) {
        events.got.clear();
        // The focus is moved away first, so finding it in the send box afterwards proves that the
        // frame put it there. That must hold for the empty capture too.
        frame->VTree->setFocus();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
        ASSERT_EQ(events.got.size(), 2u);
        EXPECT_EQ(events.got[0]->GetMsgId(), MSG_ID_31);
        EXPECT_EQ(events.got[1]->GetMsgId(), MSG_ON_DEAL_WITH_SCREEN_CAPTURE);
        EXPECT_TRUE(frame->RichEdit_OP_SendMsg->hasFocus());
    }
    // The runner refers to the local list of paths, so it is removed before that list goes out of
    // scope.
    OperatorChatTestAccess::SetCaptureRunner(nullptr);
    const auto& items = frame->RichEdit_OP_SendMsg->GetItems();
    int pictures = 0;
    for (const auto& e : items)
        if (e && e->type == Quillmead::Component::RC_LOCAL_IMAGE) {
            ++pictures;
            EXPECT_NE(e->text.find(".jpeg"), std::string::npos) << e->text;
        }
    // Two captures were made but only one picture is in the box: the empty file was left out.
    EXPECT_EQ(pictures, 1);
    EXPECT_TRUE(frame->OPSendButton->isEnabled());
}

TEST_F(OperatorChatFrame, NoticesPageLoadsOnceLayout) {
    frame->Init();
    const size_t from = service.RecordedRequests().size();
    // Opens the notices, leaves them and comes back. The second opening must show the page already
    // loaded, and the count below must therefore be 1.
    QTest::mouseClick(frame->BtnInerNotify, Qt::LeftButton);
    QTest::mouseClick(frame->BtnInerMsg, Qt::LeftButton);
    QTest::mouseClick(frame->BtnInerNotify, Qt::LeftButton);
    EXPECT_TRUE(Pump(10s, [&] { return frame->ChromiumFrameInerNotify->IsLoadingCompleted(); }));
    EXPECT_EQ(frame->ChromiumFrameInerNotify->Page()->title().toStdString(), "internal notices");
    int loads = 0;
    // Looks only at requests made since the first click and picks out the notices page by its key.
    for (size_t i = from; i < service.RecordedRequests().size(); ++i) {
        const auto& r = service.RecordedRequests()[i];
        if (r.cmd == 3048 && r.Param("pageKey") == "1052") ++loads;
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(frame->Pages->currentWidget(), frame->AdvPanelInnerNotify);
    Look("opchat-notices");

    // An ordinary operator sees no notices button.
    agent->LoginOperator->type = OperatorType::Ordinary;
    // The visibility of the button is checked after another Init, with the new type already set on
    // the signed-in operator.
    frame->Init();
    EXPECT_FALSE(frame->BtnInerNotify->isVisible());
}

TEST_F(OperatorChatFrame, ClosingAnOperatorAsksAndChecksTheRight) {
    frame->SetFilterRule(0);
    frame->Init();
    ClickRow("13");
    notices.clear();
    // Sets the reply that the fixture gives to the question. The questions land in notices
    // together with the refusals.
    answer = 1;
    const size_t from = service.RecordedRequests().size();
    // The menu action works on the tree's current row, so that row is set before the action is
    // triggered.
    frame->VTree->setCurrentIndex(Row("13"));
    frame->NCloseOp->trigger();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "确定要关闭客服 Bob ？");
    EXPECT_TRUE(AwaitCommand(402, from).has_value());
    // On a call: refused after the question, nothing sent.
    agent->GetOperatorByID("14")->callCount = 1;
    notices.clear();
    // Taken before both refusals that follow, so the loop at the end covers the operator on a call
    // as well as the missing right.
    const size_t later = service.RecordedRequests().size();
    frame->VTree->setCurrentIndex(Row("14"));
    frame->NCloseOp->trigger();
    // Two texts: the question for 张三 and then the refusal.
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices.back(), "客服张三处于通话状态，不能关闭!");
    // Without the right the click itself refuses, even from a menu opened before.
    agent->LoginOperator->type = OperatorType::Ordinary;
    // The call is taken away again, so that only the missing right can stop the action now.
    agent->GetOperatorByID("14")->callCount = 0;
    notices.clear();
    frame->NCloseOp->trigger();
    // Without the right not even the question is asked.
    EXPECT_TRUE(notices.empty());
    // A request sent by mistake would arrive a little later, so it is given time to be recorded
    // before the loop looks for it.
    Pump(200ms);
    for (size_t i = later; i < service.RecordedRequests().size(); ++i)
        EXPECT_NE(service.RecordedRequests()[i].cmd, 402);
}

}  // namespace
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel {
namespace {

using namespace std::chrono_literals;

// The fixture is known here because the unnamed namespaces inside one namespace of a file are the
// same namespace.
TEST_F(OperatorChatFrame, FilesGoToTheConversationOrTheNoticeSaysWhy) {
    frame->Init();
    ClickRow("13");
    OChatItems* chat = frame->GetCurrentChatItems();
    QTemporaryDir dir;
    const QString missing = dir.path() + "/gone.txt";
    // Stands in for the file dialog and returns a path inside the temporary folder where no file
    // was made.
    OperatorChatTestAccess::SetFileChooser([&] { return missing; });
    notices.clear();
    QTest::mouseClick(frame->SpeedButtonSendFile, Qt::LeftButton);
    EXPECT_EQ(notices, std::vector<std::string>{"文件: " + missing.toStdString() + " 不存在,请重新选择!"});
    // The refused file must not leave a line in the conversation either.
    EXPECT_TRUE(chat->items.empty());
    // A real file is uploaded for the conversation and shows there at once.
    QFile file(dir.path() + "/report.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("figures");
    file.close();
    OperatorChatTestAccess::SetFileChooser([&] { return file.fileName(); });
    const size_t from = service.RecordedRequests().size();
    QTest::mouseClick(frame->SpeedButtonSendFile, Qt::LeftButton);
    // The chooser refers to a local file object, so it is taken out as soon as the click has used
    // it.
    OperatorChatTestAccess::SetFileChooser(nullptr);
    // Checked without waiting: the line is added by the click itself, while the upload may still
    // be running.
    ASSERT_EQ(chat->items.size(), 1u);
    EXPECT_EQ(chat->items[0]->payload->GetTypeName(), "file");
    // The upload runs on its own, so the recorded requests are searched again and again, for up to
    // five seconds, for one whose path names the file server.
    EXPECT_TRUE(Pump(5s, [&] {
        for (size_t i = from; i < service.RecordedRequests().size(); ++i)
            if (service.RecordedRequests()[i].path.find("FileServer") != std::string::npos) return true;
        return false;
    }));
}

}  // namespace
}  // namespace Quillmead::Vostrel
