// The visitor grid as a signed-in operator's desk holds it, at 5,000 and 20,000 browsing
// visitors who arrived through the receiving path (their 803 and 817 messages parsed and
// processed as the program does), the list shown at 1000x600 with its own timer stopped:
// - a poll answer that moves 100 listed visitors to other pages, from the answer's text to those
//   visitors' rows showing their new pages (the answer parsed, its messages processed, the
//   list's refresh on the batch's notice, the view painted), against a budget of 16 ms (a frame);
// - the longest refresh of 30, each with 100 visitors changed since the one before (the list's
//   refresh and the paint of what it changed), against a budget of 2 ms at 5,000 and 8 ms at
//   20,000; by the thread's processor time, as the other benchmarks measure: a refresh does no
//   waiting of its own, and a wait for a processor that other work holds is no stall of the
//   program's. The longest by the clock is printed beside it without a goal (on the shared
//   machine it read 0.54-2.03 ms at 5,000 in eight runs: a single preempted refresh of 30 decides
//   it);
// - an idle desk: the processor time of the once-a-second refreshes with nothing changed, as a
//   share of a core, against a budget of 0.5% (measured at 5,000).
// The budgets are the goals themselves: each line's ratio is the figure over its budget (goal
// <= 1).
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "BenchAgentWorld.h"
#include "BenchRatio.h"
#include "Common/config/AppConfig.h"
#include "Common/config/FilterConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "Frame/VisitorList/VisitorGridModel.h"
#include "MsgReceiveAgent/CMsgRecvList.h"
#include "MsgReceiveAgent/ReceivingLiveMessageAgent.h"
#include "XvDownMessage/Visitor/SurferInfo.h"
#include "XvDownMessage/Visitor/TracingInfo.h"
#include "agent/BusinessAgentTestAccess.h"
#include "model/Visitor.h"
#include "model/VisitorManager.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgId.h"
#include "session/SessionContext.h"

using namespace Quillmead::Vostrel;

namespace {

constexpr int kChanged = 100;
constexpr int64_t kNow = 1'800'000'000'000;

std::string VisitorId(int i) {
    return "2024061812" + std::to_string(1000000 + i);
}

// The arrival of visitors first..first+count-1, or (round > 0) their move to another page.
std::string Answer(int first, int count, int round) {
    std::string text = "<msgs>";
    for (int i = first; i < first + count; ++i) {
        const std::string vid = VisitorId(i);
        const std::string tm = std::to_string(kNow - 600'000 + i);
        const std::string n = std::to_string(i);
        if (round == 0)
            text += "<msg tp=\"803\" tm=\"" + tm + "\" vid=\"" + vid + "\" vna=\"visitor " + n +
                    "\" vtp=\"3\" etm=\"" + tm + "\" ip=\"10.0." + std::to_string(i / 250) + "." +
                    std::to_string(i % 250) + "\" cou=\"cn\" pvc=\"gd\" ct=\"sz\" lan=\"zh-CN\" ckid=\"ck" +
                    n + "\" tms=\"1\" channelType=\"web\" isVip=\"0\"/>";
        const std::string page = "page-" + n + "-" + std::to_string(round);
        text += "<msg tp=\"817\" tm=\"" + tm + "\" vid=\"" + vid +
                "\" act=\"0\" url=\"https://shop.example/" + page + "\" na=\"" + page +
                "\" ser=\"\" key=\"\" ref=\"\" cn=\"shop\" page=\"" + page + "\" etm=\"" + tm +
                "\" kw=\"\"/>";
    }
    return text + "</msgs>";
}

double ThreadCpuMs() {
    return benchratio::ThreadCpuNs() / 1e6;
}

struct Desk : benchagent::AgentWorld {
    explicit Desk(int visitors) : AgentWorld("bench_grid_refresh"), count(visitors) {
        BusinessAgentTestAccess::SetTickSource(*agent, [] { return int64_t{0}; });
        agent->InitServerTimestamp(kNow);
        SessionContext::GetInstance().SetMainWindowReady(true);
        SessionContext::GetInstance().SetLoggedOut(false);
        AppConfig::GetGeneralConfig()->MinFormGridCol =
            "空白=26,访客ID=120,状态=56,姓名=150,访客IP=110,访客来源=120,地区=90,最近访问页=200,进入时间=80";
        AppConfig::GetFilterConfig()->ViewSurfer = true;
        receiver = ReceivingLiveMessageAgent::Create(&messages);
        for (int first = 0; first < count; first += 500)
            Deliver(Answer(first, std::min(500, count - first), 0));
        list = std::make_unique<TVisitorListFrame>();
        list->VisitorListFrameTimer->stop();
        list->resize(1000, 600);
        list->show();
        list->Init();
        list->UpdateVisitorInfoToUI();
        QCoreApplication::processEvents();
    }
    ~Desk() {
        list.reset();
        VisitorManager::GetInstance()->Clear();
    }
    // Parses the answer and processes its messages as the delivery thread hands them over,
    // then sends the batch's notice to the visitor list.
    void Deliver(const std::string& text) {
        receiver->ParseToSendLiveMessage(text, false);
        MsgList batch;
        messages.Swap(&batch);
        for (auto& m : batch) m->ProcessMsg();
        batch.clear();
        loop.ProcessPending();
        CMsgCenter::GetInstance()->SendMsg(MSG_UPDATE_VISITOR_INFO_TO_UI,
                                           std::make_shared<CData>(MSG_UPDATE_VISITOR_INFO_TO_UI));
    }
    // The visitors in view, by their ids.
    std::vector<int> InView() {
        std::vector<int> shown;
        auto* model = static_cast<VisitorGrid::VisitorGridModel*>(list->Grid->model());
        const int top = list->TopRow() - 1;
        for (int r = top; r < std::min(model->rowCount(), top + list->VisibleRows()); ++r) {
            const std::string& id = model->IdAt(r);
            shown.push_back(std::stoi(id.substr(id.size() - 7)) - 1000000);
        }
        return shown;
    }
    bool Shows(int visitor, int round) {
        auto* model = static_cast<VisitorGrid::VisitorGridModel*>(list->Grid->model());
        const int row = model->RowOf(VisitorId(visitor));
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->data(model->index(row, c), VisitorGrid::VisitorGridModel::MarkupRole)
                    .toString()
                    .contains(QString::fromStdString("page-" + std::to_string(visitor) + "-" +
                                                     std::to_string(round))))
                return true;
        return false;
    }

    BusinessAgent& Agent() { return *agent; }
    int count;
    CMsgRecvList messages;
    std::shared_ptr<ReceivingLiveMessageAgent> receiver;
    std::unique_ptr<TVisitorListFrame> list;
};

// 100 visitors moved, half of them in view, by one answer; the time to their rows showing it.
double AnswerToScreenMs(Desk& desk, int round) {
    std::vector<int> moved = desk.InView();
    moved.resize(std::min<size_t>(moved.size(), kChanged / 2));
    for (int i = 0; static_cast<int>(moved.size()) < kChanged; ++i)
        moved.push_back((i * 37 + round) % desk.count);
    std::string text = "<msgs>";
    for (int v : moved) {
        const std::string one = Answer(v, 1, round);
        text += one.substr(6, one.size() - 13);
    }
    text += "</msgs>";
    QElapsedTimer clock;
    clock.start();
    desk.Deliver(text);
    QCoreApplication::processEvents();
    const double ms = clock.nsecsElapsed() / 1e6;
    for (int v : moved)
        if (!desk.Shows(v, round)) return -1;
    return ms;
}

// The longest of 30 refreshes with 100 visitors changed before each (their pages), with the
// paint of what changed: by the thread's processor time, and by the clock.
struct Longest {
    double cpuMs = 0;
    double wallMs = 0;
};
Longest LongestRefresh(Desk& desk) {
    Longest longest;
    for (int round = 1; round <= 30; ++round) {
        for (int i = 0; i < kChanged; ++i) {
            Visitor* v = desk.Agent().GetVisitorByID(VisitorId((i * 53 + round * 7) % desk.count));
            if (v) v->page = "moved " + std::to_string(round);
        }
        QElapsedTimer clock;
        clock.start();
        const double cpuFrom = ThreadCpuMs();
        desk.list->UpdateVisitorInfoToUI();
        QCoreApplication::processEvents();
        longest.cpuMs = std::max(longest.cpuMs, ThreadCpuMs() - cpuFrom);
        longest.wallMs = std::max(longest.wallMs, clock.nsecsElapsed() / 1e6);
    }
    return longest;
}

// The processor time of a refresh with nothing changed, as a share of the second between two.
double IdleShareOfACore(Desk& desk) {
    const int rounds = 60;
    const double before = ThreadCpuMs();
    for (int i = 0; i < rounds; ++i) {
        desk.list->UpdateVisitorInfoToUI();
        QCoreApplication::processEvents();
    }
    return (ThreadCpuMs() - before) / rounds / 1000.0 * 100.0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The units are referred to, so that they and their registrations are linked.
    (void)typeid(SurferInfo).name();
    (void)typeid(TracingInfo).name();
    for (const int visitors : {5000, 20000}) {
        Desk desk(visitors);
        if (desk.Agent().VisitorMap.size() != static_cast<size_t>(visitors) ||
            desk.list->ShownCount() != visitors) {
            std::printf("only %zu visitors arrived, %d listed\n", desk.Agent().VisitorMap.size(),
                        desk.list->ShownCount());
            return 1;
        }
        std::vector<double> answers;
        for (int round = 1; round <= 9; ++round) {
            const double ms = AnswerToScreenMs(desk, round);
            if (ms < 0) {
                std::printf("a moved visitor's row does not show its new page\n");
                return 1;
            }
            answers.push_back(ms);
        }
        std::sort(answers.begin(), answers.end());
        const std::string n = std::to_string(visitors);
        benchratio::Print("a poll answer moving 100 of " + n + " visitors, to their rows painted",
                          answers[answers.size() / 2], "the budget", 16, "ms", 1.0);
        const Longest longest = LongestRefresh(desk);
        std::printf("(the longest of those refreshes by the clock: %.2f ms)\n", longest.wallMs);
        benchratio::Print(
            "the longest of 30 refreshes of " + n + " visitors (100 changed each) with its paint",
            longest.cpuMs, "the budget", visitors <= 5000 ? 2.0 : 8.0, "ms", 1.0);
        if (visitors == 5000)
            benchratio::Print("an idle desk of 5000 visitors, its refreshes' share of a core",
                              IdleShareOfACore(desk), "the budget", 0.5, "%", 1.0);
    }
    return benchratio::ExitCode();
}
