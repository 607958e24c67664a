/*
 * Checks operator chat behaviour on two levels. The tests up to the picture tag rewriting call the
 * name comparison, the tree model with its sorting proxy, and a static helper directly, so they
 * need no window. The later ones run a whole chat frame from the shared fixture: they set up agent
 * data, call Init on the frame, drive it by clicks, bus messages or direct calls, then read back
 * row texts, tab captions and stored messages. The agent owns the conversations and the department
 * tree, so a test may change them behind the frame and then ask it to refresh.
 */
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "Frame/OperatorChat/OperatorChatWorld.h"
#include "Frame/OperatorChat/OperatorTreeModel.h"
#include "XvDownMessage/Operator/GroupInfo.h"
#include "model/MsgText.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"

namespace Quillmead::Vostrel {
namespace {

using namespace std::chrono_literals;
using opchattest::OperatorChatWorld;

// The table fixes the order as letters first, then digits, then the empty name, then other signs.
// A Chinese name ranks among the letters by its pinyin initials, ignoring case: 张三 counts as ZS,
// so it equals "zs", follows "Yan" and precedes "Zz". Digits compare character by character, not
// as numbers, which puts "10" before "9".
TEST(OperatorChatNames, ClassesAndPinyinOrder) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"张三", "ZS", 0},     {"张三", "zs", 0},   {"张三", "Yan", 1},   {"张三", "Zz", -1},
        {"bob", "Bob", 0},     {"Bob", "李四", -1}, {"9lives", "Zed", 1}, {"9lives", "张三", 1},
        {"#tag", "9lives", 1}, {"", "#tag", -1},    {"", "Zed", 1},       {"10", "9", -1},
    };
    // Reduces a result to -1, 0 or 1, so the comparison may return any magnitude.
    auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(CompareOperatorNames(QString::fromUtf8(c.a), QString::fromUtf8(c.b))), c.sign)
            << c.a << " / " << c.b;
        // Swapping the arguments must flip the sign; a sort relies on this symmetry.
        EXPECT_EQ(sign(CompareOperatorNames(QString::fromUtf8(c.b), QString::fromUtf8(c.a))), -c.sign)
            << c.b << " / " << c.a;
    }
}

// The proxy sorts and the view lays out by what the model keeps of each row beside the items:
// after every kind of change, the order agrees with the items' own keys, and so do the flags.
TEST(OperatorTreeRows, KeptRowsFollowTheItems) {
    OperatorTreeModel model;
    OperatorTreeProxy proxy(&model);
    // The fixed order 1 must be the same value that is handed to CompareNodes below, or the proxy
    // would be judged by a different rule.
    proxy.sortOrder = [] { return 1; };
    auto* group =
        OperatorTreeModel::NewRow(OperatorTreeKind::ChatGroup, "g1", QStringLiteral("Group"), -2, 0);
    model.appendRow(group);
    // Plain pointers into the model, which owns the items. A row that is removed is deleted with
    // it, so its id has to leave this map in the same step.
    std::map<std::string, QStandardItem*> rows;
    auto add = [&](const std::string& id, const char* name, int chats, int state, bool first = false) {
        QStandardItem* row = OperatorTreeModel::NewRow(OperatorTreeKind::Operator, id, QString(), 0, 1);
        // Keys are set while the row is still outside the model, so it arrives ready to be sorted.
        OperatorTreeModel::SetRowKeys(row, QString::fromUtf8(name), chats, state);
        row->setText(QString::fromUtf8(name));
        if (first)
            group->insertRow(0, row);
        else
            group->appendRow(row);
        rows[id] = row;
    };
    for (const auto& [id, name, chats, state] :
         std::vector<std::tuple<std::string, const char*, int, int>>{{"a", "Bob", 0, 1},
                                                                     {"b", "张三", 2, 1},
                                                                     {"c", "bob", 0, 2},
                                                                     {"d", "9lives", 1, 1},
                                                                     {"e", "Yan", 0, 3},
                                                                     {"f", "", 0, 1},
                                                                     {"g", "李四", 0, 1},
                                                                     {"h", "Bob", 0, 1}})
        add(id, name, chats, state);
    // Changes the keys inside ChangeRow and leaves the display text alone. After a rename the
    // failure message therefore still prints the old text: row g shows 李四 though it sorts as
    // Aaron.
    auto inPlace = [&](const std::string& id, const char* name, int chats, int state) {
        QStandardItem* row = rows[id];
        model.ChangeRow(row,
                        [&] { OperatorTreeModel::SetRowKeys(row, QString::fromUtf8(name), chats, state); });
    };
    struct Step {
        const char* what;
        std::function<void()> apply;
    };
    // Steps build on each other, so their order matters: d is gone for good once removed, and the
    // expected row count goes 8, 7, 8, 9.
    const std::vector<Step> steps = {
        {"first sort", [] {}},
        {"statuses in place", [&] { inPlace("a", "Bob", 0, 3), inPlace("e", "Yan", 0, 1); }},
        {"renamed in place", [&] { inPlace("g", "Aaron", 0, 1), inPlace("b", "9", 2, 1); }},
        {"keys set without a notice of their own",
         [&] { OperatorTreeModel::SetSortKeys(rows["h"], "Abe", 5); }},
        {"state set alone", [&] { OperatorTreeModel::SetState(rows["c"], 1); }},
        {"a row removed", [&] { group->removeRow(rows["d"]->row()), rows.erase("d"); }},
        {"rows added", [&] { add("i", "Al", 0, 1); }},
        {"a row added in front, the group's rows just asked for",
         [&] {
             // Asking for an index first gives the model a chance to remember row positions, which
             // the insertion at row 0 then shifts by one. A failed assertion here leaves only this
             // lambda, not the test.
             ASSERT_TRUE(model.index(0, 0, group->index()).isValid());
             add("j", "Ann", 1, 2, true);
         }},
        {"flags changed", [&] { rows["f"]->setFlags(Qt::ItemIsEnabled); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The rows keep their indexes as others come and go.
        std::map<std::string, QPersistentModelIndex> held;
        // Taken before the step, so that afterwards each one must still lead to the same item even
        // if its row number moved. Ids removed by the step are skipped.
        for (const auto& [id, row] : rows) held[id] = QPersistentModelIndex(row->index());
        step.apply();
        for (const auto& [id, index] : held)
            if (rows.count(id)) {
                EXPECT_EQ(model.itemFromIndex(index), rows[id]) << id;
            }
        // Sorting happens on request, so the order is read only after this call.
        proxy.SortIfChanged();
        // The group is the only top-level row, hence position 0.
        const QModelIndex parent = proxy.index(0, 0);
        ASSERT_EQ(proxy.rowCount(parent), static_cast<int>(rows.size()));
        // Comparing neighbours is enough to prove the whole order.
        for (int r = 0; r + 1 < proxy.rowCount(parent); ++r) {
            const QStandardItem* a = model.itemFromIndex(proxy.mapToSource(proxy.index(r, 0, parent)));
            const QStandardItem* b = model.itemFromIndex(proxy.mapToSource(proxy.index(r + 1, 0, parent)));
            const int order = model.CompareNodes(a, b, 1);
            // Equal keys fall back to the smaller id. Rows a and h both start as Bob with 0 chats
            // and state 1, so a has to come before h.
            EXPECT_TRUE(order < 0 || (order == 0 && OperatorTreeModel::IdOf(a) < OperatorTreeModel::IdOf(b)))
                << a->text().toStdString() << " before " << b->text().toStdString();
        }
        for (const auto& [id, row] : rows) EXPECT_EQ(model.flags(row->index()), row->flags()) << id;
        EXPECT_EQ(model.flags(group->index()), group->flags());
    }
}

TEST(OperatorChatPictures, ReceiptsRewriteTheirOwnTagOnly) {
    // The third tag repeats p1 but puts src ahead of id; only the form with id first, then name,
    // then src is rewritten.
    const std::string content =
        "see <img id='p1' name='jietu' src=''/> and <img id='p2' name='jietu' src=''/>"
        " and <img src='' id='p1' name='jietu'/>";
    const std::string first = TOperatorChatFrame::ReplacePictureTag(
        content, "p1", "https://fs/a.png?x=1&y='2'", "https://fs/a_t.png", 30, 20);
    // The thumbnail goes into src and the full address into data-src. Attributes are in single
    // quotes, so an apostrophe in the address becomes &#39; and an ampersand &amp;, otherwise the
    // apostrophe would end the attribute early.
    EXPECT_EQ(first,
              "see <img id='p1' name='jietu' src='https://fs/a_t.png' actualsize='30,20' "
              "data-src='https://fs/a.png?x=1&amp;y=&#39;2&#39;'/> and <img id='p2' name='jietu' src=''/>"
              " and <img src='' id='p1' name='jietu'/>");
    // Without a thumbnail the full address is shown.
    const std::string second =
        TOperatorChatFrame::ReplacePictureTag(first, "p2", "https://fs/b.png", "", 5, 6);
    EXPECT_NE(second.find("<img id='p2' name='jietu' src='https://fs/b.png' actualsize='5,6' "
                          "data-src='https://fs/b.png'/>"),
              std::string::npos)
        << second;
    EXPECT_NE(second.find("<img src='' id='p1' name='jietu'/>"), std::string::npos);
    // Unclosed or foreign markup passes untouched.
    EXPECT_EQ(TOperatorChatFrame::ReplacePictureTag("<img id='p1' name='jietu' src=''", "p1", "u", "", 1, 1),
              "<img id='p1' name='jietu' src=''");
}

class OperatorChatFramePictures : public OperatorChatWorld {};

TEST_F(OperatorChatFramePictures, ReceiptsReachTheKeptChatAndThePageOfTheShownOne) {
    frame->Init();
    // Puts the conversation with 13 in front; the one with 14 is fetched from the agent and stays
    // unshown.
    ClickRow("13");
    OChatItems* bob = frame->GetCurrentChatItems();
    OChatItems* zhang = agent->GetOpChatItems({OpChatKind::OneOperator, "14"});
    SendInfo info;
    info.authorKind = ChatAuthor::Operator;
    info.authorId = "12";
    info.chatMsgId = "m-b";
    bob->AddTextItem(info, "<img id='p1' name='jietu' src=''/>", "", "", "");
    // The same info is reused with a new message id, the id by which a receipt finds its message.
    info.chatMsgId = "m-z";
    zhang->AddTextItem(info, "<img id='p9' name='jietu' src=''/>", "", "", "");
    // Builds a receipt without a thumbnail address, so src and data-src both end up with the media
    // address, as the expected text for p9 shows.
    auto receipt = [](const std::string& chat, int kind, const std::string& msg, const std::string& picture) {
        ST_SEND_MEDIA_RECEIPT_PARAM r;
        r.vid = chat;
        r.totype = kind;
        r.targetId = msg;
        r.imageId = picture;
        r.mediaUrl = "https://fs/" + picture + ".png";
        r.width = 4;
        r.height = 3;
        return std::make_shared<CSendMdiaReceipt>(MSG_SEND_MEDIA_RECEIPT_RST, r);
    };
    auto bus = CMsgCenter::GetInstance();
    // The texts are read right after sending, with no event pumping, so the frame has to handle a
    // receipt within SendMsg.
    bus->SendMsg(MSG_SEND_MEDIA_RECEIPT_RST, receipt("14", OpChatKind::OneOperator, "m-z", "p9"));
    bus->SendMsg(MSG_SEND_MEDIA_RECEIPT_RST, receipt("13", OpChatKind::OneOperator, "m-b", "p1"));
    bus->SendMsg(MSG_SEND_MEDIA_RECEIPT_RST, receipt("13", OpChatKind::VisitorChat, "m-b", "p1x"));
    // Requires a chat whose first item is a text message; the cast result is used without a check.
    auto text = [](OChatItems* chat) {
        return dynamic_cast<MsgText*>(chat->items[0]->payload.get())->content;
    };
    EXPECT_EQ(
        text(zhang),
        "<img id='p9' name='jietu' src='https://fs/p9.png' actualsize='4,3' data-src='https://fs/p9.png'/>");
    EXPECT_EQ(zhang->items[0]->status, 1);
    EXPECT_NE(text(bob).find("src='https://fs/p1.png'"), std::string::npos);
    EXPECT_EQ(text(bob).find("p1x"), std::string::npos);  // a visitor chat's receipt is not this pane's
}

TEST_F(OperatorChatFramePictures, BitmapsBecomeJpegCopiesOnlyWhenInsertedAsPictures) {
    QTemporaryDir dir;
    QImage picture(6, 6, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it is filled before saving.
    picture.fill(Qt::blue);
    // The upper-case extension shows that bitmaps are recognised regardless of case.
    const QString bmp = dir.path() + "/shot.BMP";
    ASSERT_TRUE(picture.save(bmp, "BMP"));
    const std::string converted = frame->ConvertBmpToJpeg(bmp.toStdString());
    EXPECT_NE(converted, bmp.toStdString());
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(converted)));
    // An image that fails to load has Format_Invalid, so this proves that the copy can be decoded,
    // not merely that it exists.
    EXPECT_EQ(QImage(QString::fromStdString(converted)).format() != QImage::Format_Invalid, true);
    EXPECT_TRUE(QFileInfo::exists(bmp));  // the original stays
    // Not a bitmap, or a broken one: the path stays.
    EXPECT_EQ(frame->ConvertBmpToJpeg((dir.path() + "/a.png").toStdString()),
              (dir.path() + "/a.png").toStdString());
    QFile broken(dir.path() + "/bad.bmp");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a bitmap");
    // Closing flushes the buffered text to disk before the converter opens the file.
    broken.close();
    EXPECT_EQ(frame->ConvertBmpToJpeg(broken.fileName().toStdString()), broken.fileName().toStdString());
    // An emoticon (a picture with its address) goes in unconverted.
    std::string path = bmp.toStdString();
    bool allow = true;
    // Calls the input box's insert hook directly. The same file was converted above, so an
    // unchanged path here comes down to the remote image kind.
    frame->RichEdit_OP_SendMsg->OnInsertPicBefore(frame->RichEdit_OP_SendMsg, path,
                                                  Quillmead::Component::RC_REMOTE_IMAGE, allow);
    EXPECT_EQ(path, bmp.toStdString());
}

TEST_F(OperatorChatFramePictures, DepartmentsAndChatGroupsSwitchLayout) {
    auto tree = std::make_unique<GroupInfo>();
    auto support = std::make_unique<GroupItem>();
    support->id = "d1";
    support->name = "Support";
    auto tier = std::make_unique<GroupItem>();
    tier->id = "d2";
    tier->name = "Tier 2";
    // A nested department is recorded twice, by its parentId and by its place in the parent's
    // children, and both have to agree.
    tier->parentId = "d1";
    support->children.push_back(std::move(tier));
    tree->departments.push_back(std::move(support));
    agent->GroupTree = std::move(tree);
    agent->GetOperatorByID("13")->groupIds = {"d1"};
    // An unknown department id adds no row: 张三 shows up once, under Tier 2.
    agent->GetOperatorByID("14")->groupIds = {"d2", "d-unknown"};
    frame->Init();
    // Kept so that switching there and back can be compared with the starting layout.
    const std::vector<std::string> groups = RowTexts();
    QTest::mouseClick(frame->btnSwitch, Qt::LeftButton);
    Pump(20ms);
    // By status, operators come before the departments beside them.
    EXPECT_EQ(RowTexts(),
              (std::vector<std::string>{"Support", "Support/Bob", "Support/Tier 2", "Support/Tier 2/张三"}));
    EXPECT_EQ(frame->lblAll->text().toStdString(), "所有行政部门(5/6)");
    Look("opchat-departments");
    // A click on a department row opens nothing.
    notices.clear();
    // The notices were emptied just before, so the comparison covers this click alone and demands
    // exactly one notice.
    ClickRow("d1");
    EXPECT_EQ(notices, std::vector<std::string>{"不支持对部门发送消息，请重新选择。"});
    // The department moves under another parent: its row follows.
    std::unique_ptr<GroupItem> moved = std::move(agent->GroupTree->departments[0]->children[0]);
    // Moving the pointer out leaves an empty slot in the list, which has to go before the tree is
    // walked again.
    agent->GroupTree->departments[0]->children.clear();
    moved->parentId.clear();
    agent->GroupTree->departments.push_back(std::move(moved));
    frame->RefreshOperatorTree();
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Support", "Support/Bob", "Tier 2", "Tier 2/张三"}));
    QTest::mouseClick(frame->btnSwitch, Qt::LeftButton);
    Pump(20ms);
    EXPECT_EQ(RowTexts(), groups);
}

TEST_F(OperatorChatFramePictures, UnreadCountsShowInTheCaptionUntilSeen) {
    frame->Init();
    ClickRow("13");
    OChatItems* zhang = agent->GetOpChatItems({OpChatKind::OneOperator, "14"});
    zhang->unreadCount = 2;
    // Opens a tab for 张三 without bringing it to the front, so the 2 unread messages stay and
    // appear after the name.
    frame->GetOrCreateChatTab(zhang->key);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Bob", "张三(2)"}));
    // Tab positions count from 0, so this brings 张三 forward, which resets the count and drops the
    // suffix.
    ClickTab(1);
    EXPECT_EQ(zhang->unreadCount, 0);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Bob", "张三"}));
    zhang->unreadCount = 1;
    // Acts on the conversation in front, which is 张三 since the tab click.
    frame->ClearUnreadCount();
    EXPECT_EQ(zhang->unreadCount, 0);
    OChatItems* bob = agent->GetOpChatItems({OpChatKind::OneOperator, "13"});
    bob->unreadCount = 3;
    frame->RefreshOperatorTree();  // resets only the conversation in front
    EXPECT_EQ(bob->unreadCount, 3);
}

}  // namespace
}  // namespace Quillmead::Vostrel
