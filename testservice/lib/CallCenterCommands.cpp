#include "CallCenterCommands.h"

#include <json/value.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "StaticFile.h"
#include "World.h"

namespace testservice {

namespace {

struct PageEvent {
    std::string event, param;
    int delayMs = 0;
    int ringOutMs = 0;
};

std::mutex g_eventsLock;
std::condition_variable g_eventsWake;  // an event was queued
constexpr int kDefaultIdleRetryMs = 1000;
// A shortened wait is spent here, holding the ask until an event is queued, instead of in the
// page: a page out of sight runs its timers about once a second, its fetches at once. Short, so
// that stopping the service never waits long for a held ask.
constexpr int kLongestHoldMs = 250;
std::atomic<int> g_idleRetryMs{kDefaultIdleRetryMs};
std::deque<PageEvent> g_events;
// Every document of the page asks for the seat's login, as the service's page does while its
// seat is not logged in: a page reloaded before its first document asked still asks.
bool g_loginOnLoad = false;
constexpr int kLoginAskDelayMs = 500;
constexpr int kDefaultLinkMs = 100;
std::atomic<int> g_linkMs{kDefaultLinkMs};
constexpr const char* kLinkMsLine = "var ccLinkMs = 100;";

}  // namespace

void CallCenterCommands::QueueEvent(const std::string& event, const std::string& param, int delayMs,
                                    int ringOutMs) {
    {
        std::lock_guard<std::mutex> guard(g_eventsLock);
        g_events.push_back({event, param, delayMs < 0 ? 0 : delayMs, ringOutMs < 0 ? 0 : ringOutMs});
    }
    g_eventsWake.notify_all();
}

void CallCenterCommands::SetIdleRetryMs(int ms) {
    g_idleRetryMs = ms < 10 ? 10 : ms;
}

void CallCenterCommands::SetLinkMs(int ms) {
    g_linkMs = std::clamp(ms, 0, 10000);
}

void CallCenterCommands::ClearEvents() {
    std::lock_guard<std::mutex> guard(g_eventsLock);
    g_events.clear();
    g_loginOnLoad = false;
}

void CallCenterCommands::EnableScriptedCall(World& world, int seconds) {
    int seat = 1;
    for (Account account : world.Accounts().All()) {
        if (account.fun.find("142_1") == std::string::npos)
            account.fun += account.fun.empty() ? "142_1" : ",142_1";
        if (account.ccNo.empty()) {
            account.ccNo = std::to_string(8000 + seat);
            account.ccPassword = "cc-pass";
            account.ccCid = account.companyId;
            account.ccTel = "";
        }
        ++seat;
        world.Accounts().Put(account);
    }
    AskForLoginOnLoad();
    QueueEvent("ring", "1", seconds * 1000, kScriptedRingOutMs);
}

void CallCenterCommands::AskForLoginOnLoad() {
    std::lock_guard<std::mutex> guard(g_eventsLock);
    g_loginOnLoad = true;
}

void CallCenterCommands::Register(CommandTable& table) {
    const CommandEntry* earlier = table.Find(3048);
    CommandHandler previous = earlier ? earlier->handler : CommandHandler();
    const std::string name = earlier ? earlier->name : std::string("service page");
    table.Add(3048, name, false, [previous = std::move(previous)](CommandContext& ctx) {
        if (ctx.Param("pageKey") != "1037") {
            if (previous)
                previous(ctx);
            else
                ctx.Reply(404, "not found");
            return;
        }
        const std::string folder = ctx.world.Config().pagesDir;
        const auto path =
            folder.empty() ? std::nullopt : StaticFile::Resolve(folder, "callcenter/index.html");
        std::string content;
        if (!path || !StaticFile::Read(*path, content)) {
            ctx.Reply(404, "not found");
            return;
        }
        const int linkMs = g_linkMs.load();
        if (linkMs != kDefaultLinkMs)
            if (const size_t at = content.find(kLinkMsLine); at != std::string::npos)
                content.replace(at, std::string(kLinkMsLine).size(),
                                "var ccLinkMs = " + std::to_string(linkMs) + ";");
        ctx.Reply(200, content, StaticFile::ContentType(*path));
    });
    table.AddPath("/callcenter/seen", "call-center page report", false,
                  [](CommandContext& ctx) { ctx.Reply(200, "ok", "text/plain; charset=utf-8"); });
    table.AddPath("/callcenter/next", "call-center page event", false, [](CommandContext& ctx) {
        Json::Value step(Json::objectValue);
        const bool hold = g_idleRetryMs.load() != kDefaultIdleRetryMs;
        {
            std::unique_lock<std::mutex> guard(g_eventsLock);
            const bool first = ctx.Param("first") == "1";
            if (hold && !(g_loginOnLoad && first))
                ctx.Hold(g_eventsWake, guard, kLongestHoldMs, [] { return !g_events.empty(); });
            if (g_loginOnLoad && first) {
                step["event"] = "startAutoLogin";
                step["param"] = "";
                step["delayMs"] = kLoginAskDelayMs;
            } else if (!g_events.empty()) {
                step["event"] = g_events.front().event;
                step["param"] = g_events.front().param;
                step["delayMs"] = g_events.front().delayMs;
                if (g_events.front().ringOutMs > 0) step["ringOutMs"] = g_events.front().ringOutMs;
                g_events.pop_front();
            }
        }
        // An empty answer after a held ask: the page asks again at once.
        if (!step.isMember("event") && hold) step["held"] = true;
        ctx.ReplyJson(step);
    });
}

}  // namespace testservice
