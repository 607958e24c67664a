// The visitor list as the operator uses it: the agent's visitors in the grid with their cells,
// clicks on rows, the star column and the header, the row menu, the search and the list
// filters, the selection and the view across refreshes, against the stand-in service.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTextDocument>
#include <algorithm>
#include <new>
#include <optional>

#include "Common/config/FilterConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Frame/DoubleClick.h"
#include "Frame/MainFrame/MainFrameWorld.h"
#include "Frame/VisitorList/MiniHtmlCell.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "Frame/VisitorList/VisitorGridModel.h"
#include "LogCapture.h"
#include "model/ProcessInfo.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorSort.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/Operator.h"
#include "testservice/lib/FaultRule.h"

namespace Quillmead::Vostrel {
namespace {

constexpr const char* kColumns = "空白=26,访客ID=90,状态=56,姓名=150,访客IP=110,客服=110,等待时长=80";

class VisitorListTest : public mainframetest::MainFrameWorld {
protected:
    void SetUp() override {
        MainFrameWorld::SetUp();
        pointer.emplace();
        GeneralConfig* general = AppConfig::GetGeneralConfig();
        general->MinFormGridCol = kColumns;
        general->SortGridTitle.clear();
        general->SortAscend = true;
        general->initMarkStarPrompt = false;
        general->WaitForCnt = 5;
        FilterConfig* filter = AppConfig::GetFilterConfig();
        filter->ViewWaitFor = true;
        filter->ViewSurfer = true;
        filter->ViewChatWithOthers = true;
        filter->ViewOffline = false;
        VisitorSortColumns.clear();
        VisitorSortAscending = true;
        list = std::make_unique<TVisitorListFrame>();
        list->resize(760, 330);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        Send(std::make_shared<CNormalIntData>(MSG_ID_170, 760));
        Send(std::make_shared<CNormalFloatData>(MSG_ADJUST_FOR_VISITORLIST, 1.0f));
        list->VisitorListFrameTimer->stop();  // the tests refresh when they mean to
    }
    void TearDown() override {
        list.reset();
        pointer.reset();
        VisitorSortColumns.clear();
        VisitorSortAscending = true;
        MainFrameWorld::TearDown();
    }
    static void Send(const std::shared_ptr<CData>& data) {
        CMsgCenter::GetInstance()->SendMsg(data->GetMsgId(), data);
    }
    void Refresh() {
        Send(std::make_shared<CData>(MSG_UPDATE_VISITOR_INFO_TO_UI));
        Settle();
    }

    // A visitor whose state came as the agent sets it (with its row colour).
    Visitor* Add(const std::string& id, const std::string& name, int state, int64_t waitStart = 0) {
        Visitor* v = Person(id, name, state, waitStart);
        v->SetState(state, true);
        return v;
    }
    Visitor* Chatting(const std::string& id, const std::string& name) {
        Visitor* v = Add(id, name, VisitorState::Chatting);
        OpenChat(v, agent->LoginOperator.get(), "m-" + id);
        return v;
    }
    QTableView* Grid() const { return list->Grid; }
    QHeaderView* Header() const { return list->Grid->horizontalHeader(); }
    int Logical(const std::string& caption) const {
        const int visual = list->GetHeaderIndex(caption);
        return visual < 0 ? -1 : Header()->logicalIndex(visual);
    }
    int RowOf(const std::string& id) const {
        auto* model = static_cast<VisitorGrid::VisitorGridModel*>(Grid()->model());
        return model->RowOf(id);
    }
    QPoint CellCenter(const std::string& id, const std::string& caption) const {
        const QModelIndex index = Grid()->model()->index(RowOf(id), Logical(caption));
        return Grid()->visualRect(index).center();
    }
    void ClickCell(const std::string& id, const std::string& caption,
                   Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseMove(Grid()->viewport(), CellCenter(id, caption));
        QTest::mouseClick(Grid()->viewport(), button, {}, CellCenter(id, caption));
        Settle();
    }
    void ClickHeader(const std::string& caption, Qt::MouseButton button) {
        const int logical = Logical(caption);
        const QPoint at(Header()->sectionViewportPosition(logical) + Header()->sectionSize(logical) / 2,
                        Header()->height() / 2);
        QTest::mouseClick(Header()->viewport(), button, {}, at);
        Settle();
    }
    std::string CurrentId() const {
        Visitor* v = agent->GetCurVisitor();
        return v ? v->id : "(none)";
    }
    std::string SelectedId() const {
        const QModelIndexList rows = Grid()->selectionModel()->selectedRows();
        return rows.isEmpty()
                   ? "(none)"
                   : rows.first().data(VisitorGrid::VisitorGridModel::IdRole).toString().toStdString();
    }
    QMenu* OpenMenuOn(const std::string& id) {
        ClickCell(id, "姓名", Qt::RightButton);
        return list->PopupMenuVisitorList->isVisible() ? list->PopupMenuVisitorList : nullptr;
    }
    static void ClickItem(QMenu* menu, QAction* item) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        Settle();
    }
    // How many request of the command the stand-in has seen.
    size_t Count(int cmd) {
        size_t n = 0;
        for (const auto& r : service.RecordedRequests()) n += r.cmd == cmd ? 1 : 0;
        return n;
    }
    std::string Grab(const char* state) {
        return LayoutCheck::Grab(list.get(), QString::fromLatin1(state)).toStdString();
    }

    std::unique_ptr<TVisitorListFrame> list;
    // The tests click and hover the grid; the pointer goes back after the list is gone.
    std::optional<PointerKept> pointer;
};

// Each column's cell as the grid paints it (its markup) and as its hover shows it, for one
// visitor with a value of its own in each.
TEST_F(VisitorListTest, EachColumnPaintsAndHoversTheVisitorsOwnValue) {
    std::string all = "空白=26";
    for (int i = 0; i < static_cast<int>(VisitorColumn::Count); ++i)
        all += "," + VisitorColumnCaption(static_cast<VisitorColumn>(i)) + "=60";
    list->AssignGridCols(all);
    Visitor* v = Add("v-all", "Zoe <z>", VisitorState::Browsing);
    v->ip = "10.1.2.3";
    v->area = "杭州 & 西湖";
    v->language = "de-DE";
    v->visitTimes = 7;
    v->pageKeyword = SparseText("boots");
    Refresh();
    // The hover's rich text as the operator reads it.
    const auto hover = [&](int row, int column) {
        QTextDocument shown;
        shown.setHtml(Grid()->model()->index(row, column).data(Qt::ToolTipRole).toString());
        return shown.toPlainText().replace(QChar(0xA0), QLatin1Char(' ')).toStdString();
    };
    const int row = RowOf("v-all");
    ASSERT_GE(row, 0);
    const struct {
        const char* caption;
        const char* painted;
        const char* hover;
    } cases[] = {
        {"访客ID", "v-all", "v-all"},       {"姓名", "Zoe &lt;z&gt;", "Zoe <z>"},
        {"访客IP", "10.1.2.3", "10.1.2.3"}, {"地区", "杭州 &amp; 西湖", "杭州 & 西湖"},
        {"语种", "de-DE", "de-DE"},         {"访问次数", "7", "7"},
        {"关键词", "boots", "boots"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const int column = Logical(c.caption);
        ASSERT_GE(column, 0) << "the column is shown";
        EXPECT_EQ(list->GetCellString(row + 1, c.caption), c.painted);
        EXPECT_EQ(hover(row, column), c.hover);
    }
}

TEST_F(VisitorListTest, VisitorListLayoutOfRowsSearchAndMenu) {
    Chatting("v-ann", "Ann");
    Add("v-tag", "<img src=x>", VisitorState::Waiting, kNow - 65'000);
    Add("v-rtl", "\u05E9\u05DC\u05D5\u05DD visitor", VisitorState::Browsing)->ip = "10.0.0.7";
    Add("v-long", std::string(10000, 'W'), VisitorState::ChattingWithOther);
    Visitor* bob = Chatting("v-bob", "Bob");
    bob->starred = true;
    agent->SetCurVisitor(agent->GetVisitorByID("v-ann"));
    bob->SetNewMsgCount(12);  // the badge says 10+
    Refresh();
    ASSERT_EQ(list->ShownCount(), 5);
    EXPECT_EQ(mainframetest::Faults(list.get()), "");
    // A name with markup is text: escaped in the cell, escaped in its hover text.
    const int tagRow = RowOf("v-tag");
    EXPECT_EQ(list->GetCellString(tagRow + 1, "姓名"), "&lt;img src=x&gt;");
    const QString tip = Grid()->model()->index(tagRow, Logical("姓名")).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains("&lt;img")) << tip.toStdString();
    EXPECT_FALSE(tip.contains("<img")) << tip.toStdString();
    EXPECT_EQ(list->GetCellString(RowOf("v-tag") + 1, "等待时长"), "00:01:05");
    // A cell shown cut has its whole text as hover text.
    const QString longTip =
        Grid()->model()->index(RowOf("v-long"), Logical("姓名")).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(longTip.contains(QString(10000, 'W')));
    // The name cell of that row has dark text pixels: the tag is painted as letters.
    QImage shot = Grid()
                      ->viewport()
                      ->grab(Grid()->visualRect(Grid()->model()->index(tagRow, Logical("姓名"))))
                      .toImage();
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 20);
    EXPECT_FALSE(Grab("visitor-list-rows").empty());

    Send(std::make_shared<CNormalStringData>(MSG_VISITROE_SEARCH_CHANGE, "  SRC "));
    Settle();
    EXPECT_EQ(list->SearchText(), "SRC");
    EXPECT_EQ(list->ShownIds(), (std::vector<std::string>{"v-tag"}));
    EXPECT_EQ(mainframetest::Faults(list.get()), "");
    EXPECT_FALSE(Grab("visitor-list-search").empty());
    {
        // The match is marked red and its letters stand out light on the mark.
        const QImage cell = Grid()
                                ->viewport()
                                ->grab(Grid()->visualRect(Grid()->model()->index(0, Logical("姓名"))))
                                .toImage();
        QRect mark;
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x) {
                const QColor c = cell.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60) mark |= QRect(x, y, 1, 1);
            }
        ASSERT_GT(mark.width() * mark.height(), 40) << "no red mark";
        int light = 0;
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            for (int x = mark.left(); x <= mark.right(); ++x) light += qGray(cell.pixel(x, y)) > 180 ? 1 : 0;
        EXPECT_GT(light, 10) << "the mark hides its letters";
    }

    Send(std::make_shared<CNormalStringData>(MSG_VISITROE_SEARCH_CHANGE, ""));
    Settle();
    QMenu* menu = OpenMenuOn("v-ann");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(LayoutCheck::Check(menu).join('\n').toStdString(), "");
    EXPECT_FALSE(LayoutCheck::Grab(menu, "visitor-list-menu").isEmpty());
    menu->close();
}

// The search reads every column an operator searches by, whatever the column table says: with
// every column shown, a visitor whose value only that column holds is the one the search finds.
TEST_F(VisitorListTest, TheSearchFindsAVisitorByEachColumnItReads) {
    std::string all = "空白=26";
    for (int i = 0; i < static_cast<int>(VisitorColumn::Count); ++i)
        all += "," + VisitorColumnCaption(static_cast<VisitorColumn>(i)) + "=60";
    list->AssignGridCols(all);
    const struct {
        VisitorColumn column;
        void (*give)(Visitor& v, const std::string& text);
    } cases[] = {
        {VisitorColumn::Id, nullptr},  // the id itself
        {VisitorColumn::Name, [](Visitor& v, const std::string& t) { v.contact.name = t; }},
        {VisitorColumn::Ip, [](Visitor& v, const std::string& t) { v.ip = t; }},
        {VisitorColumn::Region, [](Visitor& v, const std::string& t) { v.area = "中国 浙江 " + t; }},
        {VisitorColumn::Language, [](Visitor& v, const std::string& t) { v.language = t; }},
        {VisitorColumn::SearchWords, [](Visitor& v, const std::string& t) { v.keyword = SparseText(t); }},
        {VisitorColumn::Keywords, [](Visitor& v, const std::string& t) { v.pageKeyword = SparseText(t); }},
        {VisitorColumn::VisitCount, nullptr},  // a number of its own
    };
    Add("v-other", "Other", VisitorState::Browsing);
    int n = 0;
    for (const auto& c : cases) {
        const std::string mark = "qz" + std::to_string(++n) + "k";
        const std::string id = c.column == VisitorColumn::Id ? "v-" + mark : "v-case" + std::to_string(n);
        Visitor* v = Add(id, "Case " + std::to_string(n), VisitorState::Browsing);
        std::string needle = mark;
        if (c.give) c.give(*v, mark);
        if (c.column == VisitorColumn::VisitCount) {
            v->visitTimes = 7300 + n;
            needle = std::to_string(v->visitTimes);
        }
        Refresh();
        Send(std::make_shared<CNormalStringData>(MSG_VISITROE_SEARCH_CHANGE, needle));
        Settle();
        EXPECT_EQ(list->ShownIds(), std::vector<std::string>{id}) << VisitorColumnDefault(c.column);
        Send(std::make_shared<CNormalStringData>(MSG_VISITROE_SEARCH_CHANGE, ""));
        Settle();
    }
}

TEST_F(VisitorListTest, ClicksPickTheVisitorAndTheStarColumnStarsWithTheService) {
    Chatting("v-ann", "Ann");
    Person("v-wait", "Wendy", VisitorState::Waiting, kNow - 1000);
    Refresh();
    ClickCell("v-wait", "姓名");
    EXPECT_EQ(CurrentId(), "v-wait");
    EXPECT_EQ(SelectedId(), "v-wait");

    // The star column of a visitor chatting with the operator stars; the pick stays.
    const size_t before = Count(3098);
    ClickCell("v-ann", "空白");
    Visitor* ann = agent->GetVisitorByID("v-ann");
    EXPECT_TRUE(ann->starred);
    EXPECT_GT(ann->starTime, 0);
    EXPECT_EQ(CurrentId(), "v-wait");
    EXPECT_EQ(SelectedId(), "v-wait");
    auto request = AwaitCommand(3098, before);
    ASSERT_TRUE(request);
    EXPECT_NE(request->rawQuery.find("vid=v-ann"), std::string::npos) << request->rawQuery;
    EXPECT_NE(request->rawQuery.find("enable=1"), std::string::npos) << request->rawQuery;
    EXPECT_TRUE(ann->starred);

    // Refused by the service: the mark goes back.
    service.AddFault(testservice::FaultRule::Command(3098, testservice::FaultKind::ZeroAnswer, 1));
    const size_t second = Count(3098);
    ClickCell("v-ann", "空白");
    EXPECT_FALSE(ann->starred);
    ASSERT_TRUE(AwaitCommand(3098, second));
    EXPECT_TRUE(ann->starred);

    // The star column of a visitor not chatting with the operator picks it.
    ClickCell("v-wait", "空白");
    EXPECT_FALSE(agent->GetVisitorByID("v-wait")->starred);
    ClickCell("v-ann", "姓名");
    EXPECT_EQ(CurrentId(), "v-ann");
}

TEST_F(VisitorListTest, HeaderClicksSetTheSortKeys) {
    Person("v-1", "Carl", VisitorState::Browsing)->ip = "10.0.0.3";
    Person("v-2", "Adam", VisitorState::Browsing)->ip = "10.0.0.1";
    Person("v-3", "Bert", VisitorState::Browsing)->ip = "10.0.0.2";
    Refresh();
    ClickHeader("访客IP", Qt::LeftButton);
    EXPECT_EQ(list->GetSortDelimiterText(), "访客IP");
    EXPECT_EQ(AppConfig::GetGeneralConfig()->SortGridTitle, "访客IP");
    EXPECT_EQ(list->ShownIds(), (std::vector<std::string>{"v-2", "v-3", "v-1"}));
    ClickHeader("访客IP", Qt::LeftButton);  // a sort key again: the direction flips
    EXPECT_FALSE(list->GetIsAscend());
    EXPECT_FALSE(AppConfig::GetGeneralConfig()->SortAscend);
    EXPECT_EQ(list->ShownIds(), (std::vector<std::string>{"v-1", "v-3", "v-2"}));
    ClickHeader("姓名", Qt::LeftButton);
    EXPECT_EQ(list->GetSortDelimiterText(), "访客IP,姓名");
    ClickHeader("访客IP", Qt::RightButton);
    EXPECT_EQ(list->GetSortDelimiterText(), "姓名");
    EXPECT_EQ(list->ShownIds(), (std::vector<std::string>{"v-1", "v-3", "v-2"}));  // descending names
    // Sort text with a caption no column has: one key kept, both remembered.
    list->SetSortDelimiterText("状态,没有");
    EXPECT_EQ(AppConfig::GetGeneralConfig()->SortGridTitle, "状态");
    EXPECT_EQ(list->GetSortDelimiterText(), "状态,没有");
    EXPECT_EQ(VisitorSortColumns, std::vector<std::string>{"状态"});
}

// The list keeps its order between refreshes: a visitor whose sort value changed moves to its
// place with only its key made again, and a change of the sort keys or direction resorts all.
TEST_F(VisitorListTest, AVisitorWhoseSortValueChangedMovesAloneAndASortChangeResortsAll) {
    std::vector<std::string> byIp;
    for (int i = 0; i < 30; ++i) {
        const std::string id = "v-" + std::to_string(100 + i);
        Person(id, "Name " + std::to_string(100 + i), VisitorState::Browsing)->ip =
            "10.0.0." + std::to_string(100 + i);
        byIp.push_back(id);
    }
    Refresh();
    ClickHeader("访客IP", Qt::LeftButton);
    ASSERT_EQ(list->ShownIds(), byIp);
    VisitorManager* buckets = VisitorManager::GetInstance();
    Refresh();
    EXPECT_EQ(buckets->KeysMade(), 0u);

    agent->GetVisitorByID("v-120")->ip = "10.0.0.099";
    agent->GetVisitorByID("v-105")->contact.name = "Renamed";  // no sort value: stays
    Refresh();
    byIp.erase(byIp.begin() + 20);
    byIp.insert(byIp.begin(), "v-120");
    EXPECT_EQ(list->ShownIds(), byIp);
    EXPECT_EQ(buckets->KeysMade(), 1u);
    EXPECT_EQ(list->GetCellString(1, "访客IP"), "10.0.0.099");
    EXPECT_EQ(list->GetCellString(7, "姓名"), "Renamed");

    ClickHeader("访客IP", Qt::LeftButton);  // descending
    EXPECT_EQ(list->ShownIds(), std::vector<std::string>(byIp.rbegin(), byIp.rend()));
    ClickHeader("访客IP", Qt::RightButton);  // no sort column: by id, descending
    ClickHeader("姓名", Qt::LeftButton);
    EXPECT_EQ(list->GetSortDelimiterText(), "姓名");
    EXPECT_EQ(list->ShownIds().front(), "v-105");  // names descending: "Renamed" first
}

// Rows far from the view keep their ids between refreshes only while they show the same
// visitors: a visitor freed and another made at the same address (as the allocator mostly gives
// it) takes its row with its own id.
TEST_F(VisitorListTest, AVisitorMadeInPlaceOfAFreedOneShowsItsOwnIdFarFromTheView) {
    for (int i = 100; i < 300; ++i) Person("v-" + std::to_string(i), "Name", VisitorState::Browsing);
    Refresh();
    Refresh();
    const int row = RowOf("v-250");
    ASSERT_GT(row, list->TopRow() + 3 * list->VisibleRows());
    Visitor* old = agent->GetVisitorByID("v-250");
    // The visitor leaves the table and is freed, and the next one is made in its storage: the
    // allocator's choice would hang on what earlier tests left on the heap.
    std::unique_ptr<Visitor> leaving = agent->VisitorMap.Take("v-250");
    ASSERT_EQ(leaving.get(), old);
    leaving->~Visitor();
    Visitor* made =
        agent->VisitorMap.Add(std::unique_ptr<Visitor>(new (leaving.release()) Visitor("v-250x")));
    made->channelType = "web";
    made->contact.name = "Name";
    made->state = VisitorState::Browsing;
    VisitorManager::GetInstance()->Add(made);
    EXPECT_EQ(made, old);
    Refresh();
    EXPECT_EQ(RowOf("v-250x"), row);
    EXPECT_EQ(RowOf("v-250"), -1);
    EXPECT_EQ(list->ShownIds()[static_cast<size_t>(row)], "v-250x");
}

TEST_F(VisitorListTest, SelectionAfterARebuildKeptFilteredOutOrGone) {
    Chatting("v-a", "Ann");
    Chatting("v-b", "Bob");
    Chatting("v-c", "Cid");
    Refresh();
    ClickCell("v-b", "姓名");
    ASSERT_EQ(CurrentId(), "v-b");
    // Kept: other rows come and go, the pick follows its visitor.
    Chatting("v-0", "Abe");
    list->SetSortDelimiterText("姓名");
    ASSERT_EQ(list->ShownIds().front(), "v-0");
    EXPECT_EQ(CurrentId(), "v-b");
    EXPECT_EQ(SelectedId(), "v-b");
    // Only filtered out: the operator's chat stays the current one, no row is selected.
    Send(std::make_shared<CNormalStringData>(MSG_VISITROE_SEARCH_CHANGE, "Ann"));
    Settle();
    EXPECT_EQ(list->ShownIds(), std::vector<std::string>{"v-a"});
    EXPECT_EQ(CurrentId(), "v-b");
    EXPECT_EQ(SelectedId(), "(none)");
    Send(std::make_shared<CNormalStringData>(MSG_VISITROE_SEARCH_CHANGE, ""));
    Settle();
    EXPECT_EQ(SelectedId(), "v-b");
    // Ended while in front: the chat stays, row and all, until the operator moves on.
    Visitor* b = agent->GetVisitorByID("v-b");
    b->prevState = VisitorState::Chatting;
    b->SetState(VisitorState::Ended, true);
    Refresh();
    ASSERT_EQ(agent->GetVisitorByID("v-b"), b);
    EXPECT_EQ(CurrentId(), "v-b");
    // Once the operator has moved on, a finished visitor leaves the agent through the list.
    ClickCell("v-a", "姓名");
    ASSERT_EQ(CurrentId(), "v-a");
    Refresh();
    EXPECT_EQ(agent->GetVisitorByID("v-b"), nullptr);
    EXPECT_EQ(CurrentId(), "v-a");
    // Gone while in front with nothing to keep (no chat, no draft): the first row is picked.
    Visitor* a = agent->GetVisitorByID("v-a");
    a->prevState = VisitorState::Waiting;
    a->state = VisitorState::Ended;
    Refresh();
    EXPECT_EQ(agent->GetVisitorByID("v-a"), nullptr);
    EXPECT_EQ(CurrentId(), "(none)");
    Refresh();
    EXPECT_EQ(CurrentId(), list->ShownIds().front());
    EXPECT_EQ(SelectedId(), CurrentId());
}

TEST_F(VisitorListTest, MenuCommandOnAVisitorThatLeftMeanwhileDoesNothing) {
    Chatting("v-a", "Ann")->ip = "10.1.1.1";
    Chatting("v-b", "Bob")->ip = "10.2.2.2";
    agent->SetCurVisitor(agent->GetVisitorByID("v-a"));
    Refresh();
    QAction close("结束对话");
    QAction accept("接受对话");
    int closes = 0;
    std::string toldVisitor;
    QObject::connect(&close, &QAction::triggered, [&] { ++closes; });
    VisitorMenuActions actions;
    actions.CloseChat = &close;
    actions.AcceptChat = &accept;
    list->SetChatActions(actions);
    list->OnMenuVisitor = [&](const std::string& vid) { toldVisitor = vid; };

    QMenu* menu = OpenMenuOn("v-b");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(toldVisitor, "v-b");
    EXPECT_TRUE(list->MenuItemCloseChat->isEnabled());
    EXPECT_TRUE(list->MenuItemMarkStar->isEnabled());
    ClickItem(menu, list->MenuItemCopyIP);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "10.2.2.2");
    EXPECT_EQ(CurrentId(), "v-a");  // the menu acts on its row, the pick stays

    menu = OpenMenuOn("v-b");
    ASSERT_NE(menu, nullptr);
    // The visitor leaves while the menu is open.
    agent->GetVisitorByID("v-b")->state = VisitorState::Ended;
    ASSERT_TRUE(agent->RemoveFinishedVisitor("v-b"));
    QGuiApplication::clipboard()->setText("unchanged");
    ClickItem(menu, list->MenuItemCopyAll1);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "unchanged");
    menu = OpenMenuOn("v-a");
    ASSERT_NE(menu, nullptr);
    agent->GetVisitorByID("v-a")->state = VisitorState::Ended;
    ASSERT_TRUE(agent->RemoveFinishedVisitor("v-a"));
    EXPECT_EQ(agent->GetCurVisitor(), nullptr);  // the agent let go of it first
    ClickItem(menu, list->MenuItemCloseChat);
    EXPECT_EQ(closes, 0);
    Refresh();
    EXPECT_EQ(list->ShownCount(), 0);
}

TEST_F(VisitorListTest, ListFiltersOnTheRealModel) {
    Chatting("v-mine", "Mine");
    Person("v-other", "Other", VisitorState::TransferOffered);
    Person("v-browse", "Browse", VisitorState::Browsing);
    Person("v-others", "Others", VisitorState::ChattingWithOther);
    Person("v-gone", "Gone", VisitorState::Ended);
    Person("v-star", "Star", VisitorState::Ended)->starred = true;
    for (int i = 0; i < 8; ++i)
        Person("v-q" + std::to_string(i), "Q", VisitorState::Waiting, kNow - (10 - i) * 1000);
    FilterConfig* filter = AppConfig::GetFilterConfig();
    struct Case {
        const char* what;
        bool waitFor, surfer, others;
        int waitForCnt;
        std::vector<std::string> shown;
    } cases[] = {
        {"defaults", false, false, false, 5, {"v-star", "v-mine", "v-other"}},
        {"queue of five",
         true,
         false,
         false,
         5,
         {"v-star", "v-mine", "v-other", "v-q0", "v-q1", "v-q2", "v-q3", "v-q4"}},
        {"browsing and others",
         false,
         true,
         true,
         5,
         {"v-star", "v-browse", "v-mine", "v-other", "v-others"}},
    };
    for (const Case& c : cases) {
        filter->ViewWaitFor = c.waitFor;
        filter->ViewSurfer = c.surfer;
        filter->ViewChatWithOthers = c.others;
        AppConfig::GetGeneralConfig()->WaitForCnt = c.waitForCnt;
        Refresh();
        std::vector<std::string> shown = list->ShownIds();
        EXPECT_EQ(shown, c.shown) << c.what;
    }
    // The deletable offline visitor left the agent; the starred one stays whatever the search.
    EXPECT_EQ(agent->GetVisitorByID("v-gone"), nullptr);
    Send(std::make_shared<CNormalStringData>(MSG_VISITROE_SEARCH_CHANGE, "nobody"));
    Settle();
    EXPECT_EQ(list->ShownIds(), std::vector<std::string>{"v-star"});
}

TEST_F(VisitorListTest, FiveThousandVisitorsRefreshByChangedCells) {
    for (int i = 0; i < 5000; ++i)
        Person("v" + std::to_string(10000 + i), "Visitor " + std::to_string(i), VisitorState::Browsing);
    Refresh();
    ASSERT_EQ(list->ShownCount(), 5000);
    QSignalSpy reset(Grid()->model(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(Grid()->model(), &QAbstractItemModel::dataChanged);
    for (int i = 0; i < 50; ++i)
        agent->GetVisitorByID("v" + std::to_string(10000 + i * 100))->ip = "10.9.9.9";
    Refresh();
    EXPECT_EQ(reset.count(), 0);
    // Only the rows in and near the view are written and told to the view; each other row shows
    // its visitor as it is when it is read, in the view once scrolled to or as a cell.
    EXPECT_GE(changed.count(), 1);
    EXPECT_LT(changed.count(), 10);
    const int far = RowOf("v" + std::to_string(10000 + 49 * 100));
    Grid()->verticalScrollBar()->setValue(far);
    const QModelIndex cell = Grid()->model()->index(far, 4);
    EXPECT_EQ(cell.data(VisitorGrid::VisitorGridModel::MarkupRole).toString(), "10.9.9.9");
    for (int i = 0; i < 50; ++i) {
        const int row = RowOf("v" + std::to_string(10000 + i * 100));
        ASSERT_GE(row, 0);
        EXPECT_EQ(list->GetCellString(row + 1, "访客IP"), "10.9.9.9") << row;
    }
    // The view keeps its visitors while the list grows above them.
    Grid()->verticalScrollBar()->setValue(2000);
    const std::string top = list->ShownIds()[static_cast<size_t>(list->TopRow() - 1)];
    Person("v00001", "First", VisitorState::Browsing);
    Refresh();
    EXPECT_EQ(list->ShownIds()[static_cast<size_t>(list->TopRow() - 1)], top);
}

// Where each widget of the grid was painted, as the paint events gave it.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(std::vector<QWidget*> watched) : m_watched(std::move(watched)) {
        for (QWidget* w : m_watched) w->installEventFilter(this);
    }
    ~PaintSpy() override {
        for (QWidget* w : m_watched) w->removeEventFilter(this);
    }
    QRegion Painted(QWidget* w) const { return m_painted.value(w); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            m_painted[static_cast<QWidget*>(o)] += static_cast<QPaintEvent*>(e)->region();
        return false;
    }

private:
    std::vector<QWidget*> m_watched;
    QHash<QWidget*, QRegion> m_painted;
};

TEST_F(VisitorListTest, ChangedCellsAreRepaintedAloneAndLookAsTheWholeGridRepainted) {
    for (int i = 0; i < 8; ++i)
        Add("v" + std::to_string(100 + i), "Visitor " + std::to_string(i), VisitorState::Browsing);
    Refresh();
    ASSERT_EQ(list->ShownCount(), 8);
    Settle();
    PaintSpy spy({Grid()->viewport(), Grid(), list.get()});
    // Two cells of one row change in one refresh.
    Visitor* v = agent->GetVisitorByID("v103");
    v->ip = "10.9.9.9";
    v->contact.name = "Renamed visitor";
    Refresh();
    Settle();
    const int row = RowOf("v103");
    const QRect rowRect(0, Grid()->rowViewportPosition(row), Grid()->viewport()->width(),
                        Grid()->rowHeight(row));
    const QRegion painted = spy.Painted(Grid()->viewport());
    EXPECT_FALSE(painted.isEmpty()) << "the changed cells were not repainted";
    EXPECT_TRUE(rowRect.adjusted(0, -1, 0, 1).contains(painted.boundingRect()))
        << "repainted beyond the changed row: " << painted.boundingRect().height() << " px high for a row of "
        << rowRect.height();
    EXPECT_TRUE(spy.Painted(Grid()).isEmpty()) << "the grid's frame was painted again under its cells";
    EXPECT_TRUE(spy.Painted(list.get()).isEmpty()) << "the list was painted again under the grid";
    // What the partial repaint left on the screen is what a repaint of the whole grid shows.
    const QImage kept = list->grab().toImage();
    Grid()->viewport()->repaint();
    EXPECT_EQ(list->grab().toImage(), kept);
    EXPECT_EQ(list->GetCellString(row + 1, "访客IP"), "10.9.9.9");
    EXPECT_EQ(list->GetCellString(row + 1, "姓名"), "Renamed visitor");
}

TEST_F(VisitorListTest, NextChatGoesToTheLongestWaitingAndCycles) {
    Chatting("v-1", "A");
    Chatting("v-2", "B");
    Chatting("v-3", "C");
    Person("v-x", "X", VisitorState::Browsing);
    list->SetSortDelimiterText("姓名");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Send(std::make_shared<CData>(MSG_ON_NEXT_OR_PREV_CHATTING_WITH_ME_VISITOR));
        seen.push_back(CurrentId());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"v-2", "v-3", "v-1", "v-2"}));
}

TEST_F(VisitorListTest, NextChatGoesToTheChatsThatWaitedLongestForAReply) {
    // What each chat last saw: visitor lines since (ms before now), or an answered line (0).
    auto say = [](Visitor* v, int kind, int64_t at) {
        SendInfo info;
        info.authorKind = kind;
        info.time = at;
        v->currentChat->AddTextItem(info, "hello", "", "", "", "");
    };
    say(Chatting("v-a", "A"), ChatAuthor::Visitor, kNow - 10'000);
    say(Chatting("v-b", "B"), ChatAuthor::Visitor, kNow - 60'000);
    Chatting("v-c", "C");  // nothing said yet
    say(Chatting("v-d", "D"), ChatAuthor::Visitor, kNow - 60'000);
    Visitor* e = Chatting("v-e", "E");
    say(e, ChatAuthor::Visitor, kNow - 90'000);
    say(e, ChatAuthor::Operator, kNow - 80'000);  // answered
    list->SetSortDelimiterText("姓名");
    auto press = [&] {
        Send(std::make_shared<CData>(MSG_ON_NEXT_OR_PREV_CHATTING_WITH_ME_VISITOR));
        return CurrentId();
    };
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) seen.push_back(press());
    EXPECT_EQ(seen, (std::vector<std::string>{"v-b", "v-d", "v-b"}));
    // Once B and D are answered, A has waited longest.
    say(agent->GetVisitorByID("v-b"), ChatAuthor::Operator, kNow - 1'000);
    say(agent->GetVisitorByID("v-d"), ChatAuthor::Operator, kNow - 1'000);
    EXPECT_EQ(press(), "v-a");
    EXPECT_EQ(press(), "v-a");
    EXPECT_EQ(SelectedId(), "v-a");
}

TEST_F(VisitorListTest, DoubleClickRunsTheStatesToolbarAction) {
    Add("v-wait", "Wendy", VisitorState::Waiting, kNow - 1000);
    Add("v-browse", "Bea", VisitorState::Browsing);
    Add("v-offer", "Olga", VisitorState::TransferOffered);
    Chatting("v-chat", "Carl");
    Refresh();
    QAction accept("接受对话"), respond("响应传送"), invite("邀请访客");
    std::vector<std::string> ran;
    for (QAction* a : {&accept, &respond, &invite})
        QObject::connect(a, &QAction::triggered, [&ran, a] { ran.push_back(a->text().toStdString()); });
    VisitorMenuActions actions;
    actions.AcceptChat = &accept;
    actions.RespondTransfer = &respond;
    actions.InviteChat = &invite;
    list->SetChatActions(actions);
    QSignalSpy doubles(Grid(), &QAbstractItemView::doubleClicked);
    auto dbl = [&](const std::string& id) {
        // As the window system delivers a double click: a click, then the second press and its
        // release.
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, CellCenter(id, "姓名"));
        Quillmead::Vostrel::Test::DoubleClick(Grid()->viewport(), CellCenter(id, "姓名"));
        Settle();
    };
    SetOperator(false, {});  // no invite right
    dbl("v-wait");
    dbl("v-offer");
    dbl("v-browse");
    dbl("v-chat");
    EXPECT_EQ(ran, (std::vector<std::string>{"接受对话", "响应传送"}));
    EXPECT_EQ(doubles.count(), 4);
    SetOperator(false, {"102_1"});
    dbl("v-browse");
    EXPECT_EQ(ran.back(), "邀请访客");
}

TEST_F(VisitorListTest, AMovedColumnIsSavedAndTheBlankColumnStaysFirst) {
    Chatting("v-a", "Ann");
    Refresh();
    auto drag = [&](int fromVisual, int toVisual) {
        const int from = Header()->logicalIndex(fromVisual);
        const int to = Header()->logicalIndex(toVisual);
        const QPoint start(Header()->sectionViewportPosition(from) + Header()->sectionSize(from) / 2,
                           Header()->height() / 2);
        const QPoint end(Header()->sectionViewportPosition(to) + 4, Header()->height() / 2);
        QTest::mousePress(Header()->viewport(), Qt::LeftButton, {}, start);
        for (int i = 1; i <= 10; ++i) QTest::mouseMove(Header()->viewport(), start + (end - start) * i / 10);
        QTest::mouseRelease(Header()->viewport(), Qt::LeftButton, {}, end);
        Settle();
    };
    ASSERT_EQ(list->GetHeaderIndex("姓名"), 3);
    drag(3, 1);
    EXPECT_EQ(list->GetHeaderIndex("姓名"), 1);
    EXPECT_EQ(AppConfig::GetGeneralConfig()->MinFormGridCol.rfind("空白=26,姓名=", 0), 0u)
        << AppConfig::GetGeneralConfig()->MinFormGridCol;
    // A moved column keeps the sort keys: none was added by the drag.
    EXPECT_EQ(list->GetSortDelimiterText(), "");
    drag(2, 0);
    EXPECT_EQ(list->GetHeaderIndex("空白"), 0);
    EXPECT_EQ(Header()->logicalIndex(0), 0);
}

TEST_F(VisitorListTest, MenuItemsFollowTheRightsAndTheVisitorsState) {
    Add("v-wait", "Wendy", VisitorState::Waiting, kNow - 1000);
    Add("v-offer", "Olga", VisitorState::TransferOffered);
    Visitor* other = Add("v-other", "Otto", VisitorState::ChattingWithOther);
    Operator* colleague = agent->AddOperator(std::make_shared<Operator>("op-2"));
    colleague->name = "Bea";
    colleague->type = 4;
    OpenChat(other, colleague, "m-other");
    Chatting("v-mine", "Mia")->starred = true;
    agent->SetCurVisitor(agent->GetVisitorByID("v-mine"));
    Refresh();
    QAction accept, close, transfer, respond, monitor, insert, intercept, closeOperator;
    accept.setToolTip("接受对话");
    close.setToolTip("结束对话");
    transfer.setToolTip("传送对话");
    respond.setToolTip("响应传送");
    VisitorMenuActions actions;
    actions.AcceptChat = &accept;
    actions.CloseChat = &close;
    actions.TransferChat = &transfer;
    actions.RespondTransfer = &respond;
    actions.MonitorOperator = &monitor;
    actions.InsertChat = &insert;
    actions.InterceptChat = &intercept;
    actions.CloseOperator = &closeOperator;
    list->SetChatActions(actions);

    // Visibility by rights: an administrator sees the supervisor items, not invite/initiate.
    SetOperator(true, {});
    Send(std::make_shared<CData>(MSG_ID_165));
    EXPECT_TRUE(list->MenuItemMonitorOperator->isVisible());
    EXPECT_TRUE(list->MenuItemCloseOperator->isVisible());
    EXPECT_TRUE(list->MenuItemCloseChat->isVisible());
    EXPECT_TRUE(list->MenuItemAddToBlackList->isVisible());
    EXPECT_FALSE(list->MenuItemInviteChat->isVisible());
    EXPECT_FALSE(list->MenuItemInitiateChat->isVisible());

    struct Case {
        const char* id;
        const char* lastItem;  // the caption of the end-chat item
        bool lastEnabled;
        const char* transferItem;
        bool transferEnabled;
        bool monitor, intercept, closeOperator, star;
    } cases[] = {
        {"v-wait", "接受对话", true, "响应传送", false, false, false, false, false},
        {"v-offer", "结束对话", false, "响应传送", true, false, false, false, false},
        {"v-other", "结束对话", false, "响应传送", false, true, true, true, false},
        {"v-mine", "结束对话", true, "传送对话", true, false, false, false, true},
    };
    for (const Case& c : cases) {
        QMenu* menu = OpenMenuOn(c.id);
        ASSERT_NE(menu, nullptr) << c.id;
        EXPECT_EQ(list->MenuItemCloseChat->text().toStdString(), c.lastItem) << c.id;
        EXPECT_EQ(list->MenuItemCloseChat->isEnabled(), c.lastEnabled) << c.id;
        EXPECT_EQ(list->MenuItemTransfer->text().toStdString(), c.transferItem) << c.id;
        EXPECT_EQ(list->MenuItemTransfer->isEnabled(), c.transferEnabled) << c.id;
        EXPECT_EQ(list->MenuItemMonitorOperator->isEnabled(), c.monitor) << c.id;
        EXPECT_EQ(list->MenuItemInterceptChat->isEnabled(), c.intercept) << c.id;
        EXPECT_EQ(list->MenuItemCloseOperator->isEnabled(), c.closeOperator) << c.id;
        EXPECT_EQ(list->MenuItemMarkStar->isEnabled(), c.star) << c.id;
        EXPECT_EQ(list->MenuItemCopyChatID->isEnabled(), std::string(c.id) == "v-mine") << c.id;
        menu->close();
        Settle();
    }
    // The starred chat of the operator offers to take the star away.
    EXPECT_EQ(list->MenuItemMarkStar->text().toStdString(), "取消星标置顶");

    // An operator without rights: no supervisor items, no end-chat item, no separator left.
    SetOperator(false, {});
    Send(std::make_shared<CData>(MSG_ID_165));
    EXPECT_FALSE(list->MenuItemMonitorOperator->isVisible());
    EXPECT_FALSE(list->MenuItemInsertChat->isVisible());
    EXPECT_FALSE(list->MenuItemInterceptChat->isVisible());
    EXPECT_FALSE(list->MenuItemCloseOperator->isVisible());
    EXPECT_FALSE(list->MenuItem13->isVisible());
    EXPECT_FALSE(list->MenuItemCloseChat->isVisible());
    EXPECT_FALSE(list->MenuItemAddToBlackList->isVisible());
}

// On a colleague's chat the insert and intercept entries each follow their own right.
TEST_F(VisitorListTest, TheInsertAndInterceptEntriesFollowTheirOwnRights) {
    Visitor* other = Add("v-other", "Otto", VisitorState::ChattingWithOther);
    Operator* colleague = agent->AddOperator(std::make_shared<Operator>("op-2"));
    colleague->name = "Bea";
    colleague->type = 4;
    OpenChat(other, colleague, "m-other");
    Refresh();
    const struct {
        const char* rights;
        std::vector<std::string> codes;
        bool insert, intercept;
    } cases[] = {
        {"intercept only", {"1_6"}, false, true},
        {"insert only", {"1_5"}, true, false},
        {"both", {"1_5", "1_6"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        SetOperator(false, c.codes);
        Send(std::make_shared<CData>(MSG_ID_165));
        QMenu* menu = OpenMenuOn("v-other");
        ASSERT_NE(menu, nullptr);
        std::vector<QAction*> shown;
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator() && !menu->actionGeometry(a).isEmpty()) shown.push_back(a);
        const auto has = [&](QAction* a) { return std::find(shown.begin(), shown.end(), a) != shown.end(); };
        EXPECT_EQ(has(list->MenuItemInsertChat), c.insert);
        EXPECT_EQ(has(list->MenuItemInterceptChat), c.intercept);
        menu->close();
        Settle();
    }
}

TEST_F(VisitorListTest, HoverShowsTheStarButtonAndTellsTheMenuVisitor) {
    Chatting("v-a", "Ann");
    Add("v-b", "Bob", VisitorState::Waiting, kNow - 1000);
    Refresh();
    std::vector<std::string> told;
    list->OnMenuVisitor = [&](const std::string& vid) { told.push_back(vid); };
    QTest::mouseMove(Grid()->viewport(), CellCenter("v-a", "姓名"));
    Settle();
    EXPECT_EQ(list->GetCellString(RowOf("v-a") + 1, "空白"), "<IMG src=\"idx:52\"align=\"center\">");
    EXPECT_EQ(list->MenuVisitorId(), "v-a");
    QTest::mouseMove(Grid()->viewport(), CellCenter("v-b", "空白"));
    Settle();
    EXPECT_EQ(list->GetCellString(RowOf("v-a") + 1, "空白"), "");
    EXPECT_EQ(list->GetCellString(RowOf("v-b") + 1, "空白"), "");  // not chatting with the operator
    EXPECT_EQ(told, (std::vector<std::string>{"v-a", "v-b"}));
    // The hover visitor stays the menu's after the pointer leaves the grid.
    QTest::mouseMove(list.get(), QPoint(5, list->height() - 2));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Grid()->viewport(), &leave);
    EXPECT_EQ(list->MenuVisitorId(), "v-b");
}

TEST_F(VisitorListTest, AColumnDraggedBelowItsMinimumSpringsBack) {
    Chatting("v-a", "Ann");
    Refresh();
    const int ip = Logical("访客IP");
    auto dragEdge = [&](int by) {
        const int edge = Header()->sectionViewportPosition(ip) + Header()->sectionSize(ip) - 1;
        const QPoint start(edge, Header()->height() / 2);
        QTest::mouseMove(Header()->viewport(), start);
        QTest::mousePress(Header()->viewport(), Qt::LeftButton, {}, start);
        for (int i = 1; i <= 10; ++i) QTest::mouseMove(Header()->viewport(), start + QPoint(by * i / 10, 0));
        QTest::mouseRelease(Header()->viewport(), Qt::LeftButton, {}, start + QPoint(by, 0));
        Settle();
    };
    const int before = Header()->sectionSize(ip);
    dragEdge(40);
    EXPECT_GE(Header()->sectionSize(ip), before + 30);
    dragEdge(-400);
    const int min = QFontMetrics(Header()->font()).horizontalAdvance("访客IP") + 15;
    EXPECT_NEAR(Header()->sectionSize(ip), min, 12);
    // The columns still fill the grid's width.
    int sum = 0;
    for (int i = 0; i < Header()->count(); ++i)
        if (!Header()->isSectionHidden(i)) sum += Header()->sectionSize(i);
    EXPECT_GE(sum, Grid()->viewport()->width());
}

TEST_F(VisitorListTest, TheResourceLineIsWrittenOnceInAHundredRefreshesThenEveryNinetyNinth) {
    LogCapture log;
    auto lines = [&] { return log.Lines("The rate of memory utilization is").size(); };
    auto refreshesUntilALine = [&] {
        const size_t before = lines();
        int n = 0;
        while (lines() == before && n < 300) {
            Send(std::make_shared<CData>(MSG_UPDATE_VISITOR_INFO_TO_UI));
            ++n;
        }
        return n;
    };
    // The frame refreshed a few times while it was set up: the first line comes within 100.
    EXPECT_LE(refreshesUntilALine(), 100);
    EXPECT_EQ(refreshesUntilALine(), 99);
    EXPECT_EQ(refreshesUntilALine(), 99);
    const std::vector<std::string> found = log.Lines("The rate of memory utilization is");
    ASSERT_FALSE(found.empty());
    EXPECT_NE(found.back().find("Total visitors:(0)"), std::string::npos) << found.back();
    // The figures are the machine's memory load, this process's resident set and no GDI count.
    double load = -1;
    long kb = -1;
    int gdi = -1;
    const size_t at = found.back().find("The rate of memory utilization is");
    ASSERT_EQ(std::sscanf(found.back().c_str() + at,
                          "The rate of memory utilization is :(%lf %%),The memory usage of Vostrel is "
                          ":(%ld)KB,The gdi count of Vostrel is :(%d)",
                          &load, &kb, &gdi),
              3)
        << found.back();
    EXPECT_GT(load, 0.0);
    EXPECT_LE(load, 100.0);
    EXPECT_GT(kb, 1000) << "the resident set of a window test is megabytes";
    EXPECT_LT(std::abs(kb - static_cast<long>(GetWorkingSetKB())), 200000);
    EXPECT_EQ(gdi, GetGdiObjectCount());
}

TEST_F(VisitorListTest, StateTableOnTheRealModel) {
    AppConfig::GetFilterConfig()->ViewOffline = true;
    const struct {
        int state;
        int icon;  // -1: an empty cell
        QColor row;
    } cases[] = {
        {0, 9, QColor(255, 255, 255)},   {1, 7, QColor(238, 238, 251)},   {2, 0, QColor(252, 243, 230)},
        {3, 5, QColor(231, 249, 240)},   {4, 3, QColor(252, 243, 230)},   {5, 4, QColor(231, 249, 240)},
        {6, 49, QColor(255, 255, 255)},  {9, 0, QColor(252, 243, 230)},   {14, 8, QColor(231, 249, 240)},
        {16, 10, QColor(243, 242, 241)}, {18, 6, QColor(252, 243, 230)},  {19, 1, QColor(252, 243, 230)},
        {20, 5, QColor(231, 249, 240)},  {21, -1, QColor(255, 255, 255)},
    };
    for (const auto& c : cases) {
        Visitor* v = Add("v-s" + std::to_string(100 + c.state), "S", c.state);
        if (c.state == 16) v->starred = true;  // an ended chat stays listed when starred
    }
    Refresh();
    for (const auto& c : cases) {
        const std::string id = "v-s" + std::to_string(100 + c.state);
        const int row = RowOf(id);
        ASSERT_GE(row, 0) << c.state;
        EXPECT_EQ(list->GetCellString(row + 1, "状态"), c.icon < 0 ? "" : VisitorGrid::ImageMarkup(c.icon))
            << c.state;
        EXPECT_EQ(Grid()->model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>(), c.row) << c.state;
    }
    // A chat the operator has not looked at yet stands out.
    Visitor* unseen = agent->GetVisitorByID("v-s102");
    unseen->highlight = true;
    Refresh();
    EXPECT_EQ(Grid()->model()->index(RowOf("v-s102"), 1).data(Qt::BackgroundRole).value<QColor>(),
              QColor(223, 236, 255));
}

TEST_F(VisitorListTest, TheScaleEventSetsTheRowHeights) {
    const struct {
        float scale;
        int height;
    } cases[] = {{1.0f, 36}, {1.25f, 39}, {1.5f, 42}, {1.75f, 51}, {2.0f, 59}};
    for (const auto& c : cases) {
        Send(std::make_shared<CNormalFloatData>(MSG_ADJUST_FOR_VISITORLIST, c.scale));
        EXPECT_EQ(Grid()->verticalHeader()->defaultSectionSize(), c.height) << c.scale;
        EXPECT_EQ(Header()->height(), c.height) << c.scale;
    }
}

// The refresh runs every TimerSlice seconds; a shortened unit (demos, tests) scales the period
// and an unusable one falls back to the second.
TEST_F(VisitorListTest, TheRefreshPeriodIsTheTimerSliceInItsUnit) {
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    struct Restore {
        GeneralConfig* g;
        int slice, unit;
        ~Restore() {
            g->TimerSlice = slice;
            g->TimerSliceUnitMs = unit;
        }
    } restore{general, general->TimerSlice, general->TimerSliceUnitMs};
    const struct {
        int slice, unitMs, periodMs;
    } cases[] = {{1, 1000, 1000}, {3, 1000, 3000}, {3, 100, 300}, {0, 100, 100}, {2, 0, 20}, {2, 5000, 2000}};
    for (const auto& c : cases) {
        general->TimerSlice = c.slice;
        general->TimerSliceUnitMs = c.unitMs;
        list->ApplyTimerSlice();
        EXPECT_EQ(list->VisitorListFrameTimer->interval(), c.periodMs) << c.slice << " x " << c.unitMs;
    }
}

TEST_F(VisitorListTest, BadPayloadsAreLoggedAndIgnored) {
    LogCapture log;
    Send(std::make_shared<CData>(MSG_VISITROE_SEARCH_CHANGE));
    Send(std::make_shared<CData>(MSG_ADJUST_FOR_VISITORLIST));
    Send(std::make_shared<CData>(MSG_ID_170));
    EXPECT_TRUE(log.AnyLineContains("MSG_VISITROE_SEARCH_CHANGE ptr == NULL"));
    EXPECT_TRUE(log.AnyLineContains("MSG_ADJUST_FOR_VISITORLIST ptr == NULL"));
    EXPECT_TRUE(log.AnyLineContains("MSG_ID_170"));
    // A column list with a bad width: 60 pixels and an error line.
    list->AssignGridCols("访客ID=64,状态=abc,状态=90");
    EXPECT_TRUE(log.AnyLineContains("StrToInt catch error"));
    EXPECT_EQ(Header()->count(), 4);
    list->SaveColsToConfig();
    EXPECT_EQ(AppConfig::GetGeneralConfig()->MinFormGridCol.rfind("空白=26,访客ID=", 0), 0u);
}

}  // namespace
}  // namespace Quillmead::Vostrel
