// The visitor list's timed refresh as the operator sees it: at rest the rows keep their order
// while the waits in view run on; a visitor changed by a message from the receiving thread, or
// after the operator's input, takes its new place on the next tick; a sort by a value that runs
// with the clock (the time-out mark) reorders the rows by the clock alone.

#include <QTableView>
#include <chrono>
#include <thread>

#include "Common/config/FilterConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Frame/MainFrame/MainFrameWorld.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorSort.h"
#include "runtime/Dispatch.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {
namespace {

class VisitorListTimer : public mainframetest::MainFrameWorld {
protected:
    void SetUp() override {
        MainFrameWorld::SetUp();
        GeneralConfig* general = AppConfig::GetGeneralConfig();
        general->MinFormGridCol = "空白=26,访客ID=90,状态=56,姓名=150,访客IP=110,等待时长=80";
        general->SortGridTitle.clear();
        general->SortAscend = true;
        general->WaitForCnt = 5;
        FilterConfig* filter = AppConfig::GetFilterConfig();
        filter->ViewWaitFor = true;
        filter->ViewSurfer = true;
        BusinessAgentTestAccess::SetTickSource(*agent, [this] { return clock; });
        agent->InitServerTimestamp(kNow);
        list = std::make_unique<TVisitorListFrame>();
        list->resize(760, 330);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        Send(std::make_shared<CNormalIntData>(MSG_ID_170, 760));
        VisitorSortColumns = {VisitorColumnCaption(VisitorColumn::Ip)};
        list->VisitorListFrameTimer->stop();  // the test ticks when it means to
    }
    void TearDown() override {
        list.reset();
        VisitorSortColumns.clear();
        MainFrameWorld::TearDown();
    }
    static void Send(const std::shared_ptr<CData>& data) {
        CMsgCenter::GetInstance()->SendMsg(data->GetMsgId(), data);
    }
    void Refresh() {
        Send(std::make_shared<CData>(MSG_UPDATE_VISITOR_INFO_TO_UI));
        Settle();
    }
    // The clock moves on and the timer's refresh runs.
    void Tick(int64_t ms) {
        clock += ms;
        list->RefreshOnTick();
        Settle();
    }
    // A change made by a task the receiving thread hands over, as a server message is.
    void FromTheReceiver(std::function<void()> change) {
        bool delivered = false;
        std::thread receiver([&] {
            dispatch_main(
                [&] {
                    change();
                    delivered = true;
                },
                VPOS);
        });
        receiver.join();
        loop.RunUntil([&delivered] { return delivered; }, std::chrono::seconds(5));
        ASSERT_TRUE(delivered);
    }
    Visitor* Browsing(const std::string& id, const std::string& ip, int state = VisitorState::Browsing) {
        Visitor* v = Person(id, id, state, kNow - 10'000);
        v->SetState(state, true);
        v->ip = ip;
        return v;
    }

    int64_t clock = 0;
    std::unique_ptr<TVisitorListFrame> list;
};

TEST_F(VisitorListTimer, AtRestTheWaitsRunOnAndChangesFromOutsideTakeTheirPlaces) {
    std::vector<std::string> byIp;
    for (int i = 0; i < 8; ++i)
        byIp.push_back(Browsing("v-10" + std::to_string(i), "10.0.0.10" + std::to_string(i))->id);
    byIp.push_back(Browsing("w-1", "10.0.0.200", VisitorState::Waiting)->id);
    Refresh();
    ASSERT_EQ(list->ShownIds(), byIp);
    for (const char* wait : {"00:00:15", "00:00:16"}) {
        Tick(wait[7] == '5' ? 5000 : 1000);
        EXPECT_EQ(list->ShownIds(), byIp);
        EXPECT_EQ(list->GetCellString(9, "等待时长"), wait);
    }

    FromTheReceiver([this] { agent->GetVisitorByID("v-105")->ip = "10.0.0.001"; });
    Tick(1000);
    byIp.erase(byIp.begin() + 5);
    byIp.insert(byIp.begin(), "v-105");
    EXPECT_EQ(list->ShownIds(), byIp);
    EXPECT_EQ(list->GetCellString(1, "访客IP"), "10.0.0.001");
    EXPECT_EQ(list->GetCellString(9, "等待时长"), "00:00:17");

    // A change the operator's key press brought.
    agent->GetVisitorByID("w-1")->ip = "10.0.0.000";
    QTest::keyClick(list.get(), Qt::Key_Shift);
    Tick(1000);
    byIp.pop_back();
    byIp.insert(byIp.begin(), "w-1");
    EXPECT_EQ(list->ShownIds(), byIp);
    EXPECT_EQ(list->GetCellString(1, "等待时长"), "00:00:18");
}

// Sorted by the time-out mark, the chat whose reply has been awaited past the operator's time-out
// goes last once the clock passes it, with no change of any visitor.
TEST_F(VisitorListTimer, ASortThatFollowsTheClockReordersByTheClockAlone) {
    agent->LoginOperator->chaterOverEnable = true;
    agent->LoginOperator->chaterOverTime = 30'000;
    for (const auto& [id, waited] : {std::pair{"t-1", 20'000}, std::pair{"t-2", 5'000}}) {
        Visitor* v = Browsing(id, "10.0.0.1", VisitorState::Chatting);
        OpenChat(v, agent->LoginOperator.get(), std::string("m-") + id);
        v->awaitingReply = true;
        v->waitStartTime = kNow - waited;
    }
    // The first row is the operator's visitor, whose awaited reply counts as seen.
    Browsing("a-0", "10.0.0.2");
    VisitorSortColumns = {VisitorColumnCaption(VisitorColumn::Timeout)};
    Refresh();
    Tick(1000);
    EXPECT_EQ(list->ShownIds(), (std::vector<std::string>{"a-0", "t-1", "t-2"}));
    // The mark the tick sets is the sort's value of the next one.
    Tick(15'000);
    Tick(1000);
    EXPECT_EQ(list->ShownIds(), (std::vector<std::string>{"a-0", "t-2", "t-1"}));
}

}  // namespace
}  // namespace Quillmead::Vostrel
