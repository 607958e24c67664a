#include "MsgReceiveAgent/ReceivingLiveMessageAgent.h"

#include <malloc.h>

#include <cctype>
#include <exception>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/HttpRequestFactory.h"
#include "runtime/AnswerLog.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/GetMsg.h"
#include "session/LoginSettings.h"
#include "session/MessageRegistry.h"
#include "session/RequestHooks.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

namespace {

constexpr int kFailuresForBadConnection = 8;
// "Message parse error, please check your firewall settings and network connection".
constexpr const char* kParseErrorCategory = "消息解析错误,请检查您的防火墙设置和网络连接信息";
constexpr int kPollsWithoutPause = 3;

// Types whose ProcessMsg is posted rather than waited for.
bool IsPostedType(int tp) {
    switch (tp) {
        case 816:
        case 827:
        case 834:
        case 848:
        case 8036:
        case 8044:
            return true;
        default:
            return false;
    }
}

bool DebugOn() {
    return VLOGER.GetLevel() <= static_cast<int>(LogLevel::Debug);
}

// A view, not a copy: the answer may be tens of megabytes.
std::string_view Trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// From this size on, what an answer cost is handed back to the system once it is released.
constexpr size_t kLargeAnswerBytes = size_t{1} << 20;

// The allocator's thresholds, set once for the process when the first receiver is made, before
// any answer. Left to itself, glibc raises both after the first large block is freed (a large
// answer does that): blocks up to 32 MiB then come from the arenas, and up to 64 MiB freed at the
// top of an arena stay with the process. The top of a thread's arena, where the receiver's
// documents live, is never given back by malloc_trim either: 64 MiB stayed after a large answer
// for good. Fixed thresholds keep large blocks (answers, their repairs, the parser's copy) apart
// from the arenas, and return the freed top of an arena at once.
constexpr int kMmapThresholdBytes = 1 << 20;
constexpr int kTrimThresholdBytes = 4 << 20;

void FixAllocatorThresholds() {
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
        mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
    });
}

// The memory freed after a large answer goes back to the system: the free blocks inside the
// arenas too (the many small blocks of its document), which the thresholds alone leave.
void GiveBackFreedMemory() {
    malloc_trim(0);
}

// The most bytes of a reason that a line quotes: a reason may carry the service's text.
constexpr size_t kReasonBytes = 160;
// The most message types a line names.
constexpr size_t kTypesNamed = 8;

std::string Clipped(std::string text) {
    if (text.size() <= kReasonBytes) return text;
    size_t cut = kReasonBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text + "...";
}

}  // namespace

// The parts of an answer's tally, outside the unnamed namespace: the agent's tally type holds them.
namespace receiving_tally {

// Messages counted by type: the first kTypesNamed types by name, the others together.
struct TypeCounts {
    std::vector<std::pair<int, size_t>> named;
    size_t total = 0;
    size_t others = 0;

    void Add(int tp) {
        ++total;
        for (auto& [type, count] : named)
            if (type == tp) {
                ++count;
                return;
            }
        if (named.size() < kTypesNamed)
            named.emplace_back(tp, 1);
        else
            ++others;
    }
    // "816 x2, 817 x1 and 3 of other types"
    std::string Text() const {
        std::string out;
        for (const auto& [type, count] : named) {
            if (!out.empty()) out += ", ";
            out += std::to_string(type) + " x" + std::to_string(count);
        }
        if (others > 0) out += " and " + std::to_string(others) + " of other types";
        return out;
    }
};

// One kind of trouble: how many messages had it, and the reason of the first.
struct Trouble {
    size_t count = 0;
    std::string first;

    void Add(const std::string& reason) {
        if (count++ == 0) first = Clipped(reason);
    }
};

}  // namespace receiving_tally

using receiving_tally::Trouble;
using receiving_tally::TypeCounts;

struct ReceivingLiveMessageAgent::AnswerTally {
    uint64_t answer = 0;  // the answer's number, which its messages carry
    size_t messages = 0;
    TypeCounts handed;   // handed to the queue
    TypeCounts unknown;  // no class for their type: skipped
    Trouble badType;     // "tp" no number
    Trouble badTm;       // "tm" no number
    Trouble failed;      // their class failed on them: skipped

    // The answer's lines: one per kind of trouble it had, and at debug level what it brought.
    void Log(bool debug) const {
        if (unknown.total > 0)
            LOG_ERROR("ptr is NULL", std::to_string(unknown.total) + " of " + std::to_string(messages) +
                                         " messages skipped, of no known type: " + unknown.Text());
        if (badType.count > 0)
            LOG_ERROR("ReceivingLiveMessageAgent 1 StrToInt exception",
                      std::to_string(badType.count) +
                          " messages whose type is no number, the first: " + badType.first);
        if (badTm.count > 0)
            LOG_ERROR(
                "XvDownMessage 2 StrToInt exception",
                std::to_string(badTm.count) + " messages whose tm is no number, the first: " + badTm.first);
        if (failed.count > 0)
            LOG_ERROR("ReceivingLiveMessageAgent.ParseToSendLiveMessage",
                      "Parse a node of the down xml document with an exception,just ignore it: " +
                          std::to_string(failed.count) +
                          " messages skipped, the first: recive message error " + failed.first);
        if (debug && handed.total > 0)
            LOG_DEBUG("ReceivingLiveMessageAgent.ParseToSendLiveMessage",
                      "接收到消息 = " + handed.Text() + " (" + std::to_string(handed.total) + " messages)");
    }
};

std::shared_ptr<ReceivingLiveMessageAgent> ReceivingLiveMessageAgent::Create(
    std::shared_ptr<CMsgRecvList> target) {
    FixAllocatorThresholds();
    CMsgRecvList* list = target.get();
    return std::shared_ptr<ReceivingLiveMessageAgent>(new ReceivingLiveMessageAgent(list, std::move(target)));
}

std::shared_ptr<ReceivingLiveMessageAgent> ReceivingLiveMessageAgent::Create(CMsgRecvList* target) {
    FixAllocatorThresholds();
    return std::shared_ptr<ReceivingLiveMessageAgent>(new ReceivingLiveMessageAgent(target, nullptr));
}

ReceivingLiveMessageAgent::ReceivingLiveMessageAgent(CMsgRecvList* target, std::shared_ptr<CMsgRecvList> kept)
    : m_kept(std::move(kept)), m_target(target) {
    const int unitMs = LoginSettings::Get().pollPauseUnitMs;
    if (unitMs > 0) m_secondMs = unitMs;
    NewRequest();
}

ReceivingLiveMessageAgent::~ReceivingLiveMessageAgent() = default;

void ReceivingLiveMessageAgent::NewRequest() {
    m_request = Net::HttpRequestFactory::CreateIndyHttpRequest(true, "");
    PrepareHttpRequest(m_request, true);
    m_request->SetCancelToken(m_cancel);
}

void ReceivingLiveMessageAgent::Activate() {
    LOG_DEBUG("ReceivingLiveMessageAgent::Activate()", "begin");
    if (!Terminated()) {
        {
            std::lock_guard<std::mutex> g(m_pauseLock);
            m_paused = false;
        }
        m_pauseCv.notify_all();
        Start();
    }
    LOG_DEBUG("ReceivingLiveMessageAgent::Activate()", "end");
}

void ReceivingLiveMessageAgent::Deactivate() {
    LOG_DEBUG("ReceivingLiveMessageAgent::Deactivate()", "begin");
    if (!Terminated()) {
        std::lock_guard<std::mutex> g(m_pauseLock);
        m_paused = true;
    }
    LOG_DEBUG("ReceivingLiveMessageAgent::Deactivate()", "end");
}

void ReceivingLiveMessageAgent::Terminate() {
    WorkerThread::Terminate();
    m_cancel->Cancel();
    std::lock_guard<std::mutex> g(m_pauseLock);
    m_pauseCv.notify_all();
}

bool ReceivingLiveMessageAgent::IsPaused() const {
    std::lock_guard<std::mutex> g(m_pauseLock);
    return m_paused;
}

void ReceivingLiveMessageAgent::SetReceivingFrequency(int seconds) {
    try {
        std::lock_guard<std::mutex> g(m_lock);
        m_frequency = seconds;
    } catch (const std::exception& e) {
        LOG_ERROR("ReceivingLiveMessageAgent::SetReceivingFrequency catch error", e.what());
    }
}

int ReceivingLiveMessageAgent::GetReceivingFrequency() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_frequency;
}

bool ReceivingLiveMessageAgent::ShouldStop() const {
    return Terminated() || SessionContext::GetInstance().IsLoggedOut();
}

bool ReceivingLiveMessageAgent::WaitWhilePaused() {
    std::unique_lock<std::mutex> g(m_pauseLock);
    while (m_paused && !Terminated()) {
        // The logged-out flag has no wake-up of its own: look at it now and then.
        m_pauseCv.wait_for(g, std::chrono::milliseconds(200));
        if (SessionContext::GetInstance().IsLoggedOut()) return false;
    }
    return !ShouldStop();
}

bool ReceivingLiveMessageAgent::SleepSeconds(int seconds) {
    for (int i = 0; i < seconds; ++i) {
        if (ShouldStop()) return false;
        Sleep(std::chrono::milliseconds(m_secondMs.load()));
    }
    return !ShouldStop();
}

// The posters are stateless: each call makes its own.
void ReceivingLiveMessageAgent::PostNetworkGrade(int roundTripMs) {
    dispatch_main([roundTripMs] { Listener().OnNetSpeedTestInfo(new SendNetSpeed(roundTripMs)); }, VPOS,
                  true);
}

void ReceivingLiveMessageAgent::PostConnectionStatus(EM_CONNECTION_STATUS status) {
    dispatch_main([status] { Listener().OnConnectionStatusInfo(status); }, VPOS, true);
}

int ReceivingLiveMessageAgent::ReceiveLiveMessage(int& outcome, std::string& answer) {
    GetMsg command(m_lastMsgTime);
    std::string url = command.GetRequestUrl();
    // Again before every poll: picks up the session id of a re-login.
    PrepareHttpRequest(m_request, true);
    int status = 0;
    bool ok = false;
    try {
        ok = m_request->Get(url, answer, &status, 0, 0);
    } catch (const std::exception& e) {
        LOG_ERROR("ReceivingLiveMessageAgent.ReceiveLiveMessage http->get exception", e.what());
        ok = false;
    }
    if (!ok) {
        outcome = kNoAnswer;
        answer.clear();
        return status;
    }
    const std::string_view core = Trimmed(answer);
    if (core == "3") {
        outcome = kNothing;
        answer = "3";
    } else if (core.empty()) {
        outcome = kEmpty;
        answer.clear();
    } else {
        outcome = kAnswer;
    }
    return status;
}

// What a poll's outcome does to the connection state: counts failures, reports the connection
// lost or back, and hands an answer on. False when the loop is to end.
bool ReceivingLiveMessageAgent::ApplyOutcome(int outcome, const std::string& answer, int& failedCount,
                                             bool& badConnection) {
    SessionContext& ctx = SessionContext::GetInstance();
    switch (outcome) {
        case kEmpty:
            PostConnectionStatus(EM_CONNECTION_LOST);
            break;
        case kNoAnswer:
            if (failedCount == 0 && !badConnection) PostNetworkGrade(-1);
            if (++failedCount >= kFailuresForBadConnection) {
                failedCount = 0;
                if (!badConnection) {
                    PostConnectionStatus(EM_CONNECTION_LOST);
                    badConnection = true;
                    LOG_WARN("ReceivingLiveMessageAgent.Execute", "bad connection");
                }
            }
            if (badConnection && !SleepSeconds(2)) return false;
            break;
        default:
            if (failedCount > 0 && !badConnection) PostNetworkGrade(0);
            failedCount = 0;
            if (badConnection) {
                LOG_DEBUG("ReceivingLiveMessageAgent.Execute", "重登录成功:");
                PostConnectionStatus(EM_CONNECTION_BACK);
                ctx.ActionSetViewInstantTyping(ctx.GetViewInstantTyping());
                badConnection = false;
                LOG_WARN("ReceivingLiveMessageAgent.Execute", "good connection");
            }
            if (outcome == kAnswer) ParseToSendLiveMessage(answer, false);
            break;
    }
    return true;
}

void ReceivingLiveMessageAgent::Execute() {
    SessionContext& ctx = SessionContext::GetInstance();
    int failedCount = 0;
    bool badConnection = false;
    int polls = 0;
    for (;;) {
        std::string answer;
        bool end = false;
        // Every step is guarded: an exception ends the step, never the loop.
        try {
            if (m_lostUnreported.exchange(false)) PostConnectionStatus(EM_CONNECTION_LOST);
            if (ShouldStop() || !WaitWhilePaused()) break;

            if (ctx.TakeRequestReset()) NewRequest();

            int pause = 2;
            {
                std::lock_guard<std::mutex> g(m_lock);
                if (m_frequency > 2) pause = m_frequency;
            }

            if (polls >= kPollsWithoutPause) {
                if (!SleepSeconds(pause)) break;
                if (IsPaused()) continue;  // paused during the pause: poll only after Activate
            }
            ++polls;
            if (DebugOn())
                LOG_DEBUG("ReceivingLiveMessageAgent.Execute",
                          "FailedCount = " + std::to_string(failedCount));

            int outcome = kNoAnswer;
            int status = ReceiveLiveMessage(outcome, answer);
            if ((status == 502 || status == 400) && !badConnection) {
                PostConnectionStatus(EM_CONNECTION_LOST);
                badConnection = true;
            }
            if (!ApplyOutcome(outcome, answer, failedCount, badConnection)) end = true;
        } catch (const std::exception& e) {
            SkipFailedStep(answer, e.what());
        } catch (...) {
            SkipFailedStep(answer, "an exception of no known type");
        }
        if (answer.capacity() >= kLargeAnswerBytes) {
            std::string().swap(answer);
            GiveBackFreedMemory();
        }
        if (end) break;
    }
    LOG_DEBUG("ReceivingLiveMessageAgent.Execute", "thread terminated");
}

void ReceivingLiveMessageAgent::SkipFailedStep(const std::string& answer, const char* what) noexcept {
    try {
        LOG_ERROR("ReceivingLiveMessageAgent.Execute",
                  std::string("catch a exception that to be considered as invalid xml : ") + what);
        // The answer is skipped as any unreadable one, by the newest time it names. With nothing
        // to skip past, the connection is reported lost and polling goes on, so that the session
        // controller logs in again instead of the client going silent.
        const int64_t t = answer.empty() || answer == "0" ? -1 : LastMsgTimeByBytes(answer);
        if (t != -1) {
            m_lastMsgTime = t;
            return;
        }
        PostConnectionStatus(EM_CONNECTION_LOST);
        return;
    } catch (...) {
        // Not even that could be done (no memory left): the next step reports it.
    }
    m_lostUnreported = true;
}

void ReceivingLiveMessageAgent::ExecuteFailed() noexcept {
    // The loop itself ended by an exception; it runs again, and the session signs in again.
    m_lostUnreported = true;
}

int64_t ReceivingLiveMessageAgent::LastMsgTimeOf(const Xml::XmlNode& last) {
    if (!last || !last.HasAttribute("tm")) return -1;
    int64_t tm = 0;
    std::string error;
    if (!last.TryReadAttributeInt64("tm", tm, &error)) {
        LOG_EXCEPTION("GetLastMsgTimeFromXml Exception:",
                      error + ", lastTmW:" + last.ReadAttributeString("tm"));
        return -1;
    }
    return tm;
}

int64_t ReceivingLiveMessageAgent::LastMsgTimeByBytes(const std::string& text) {
    size_t start = text.rfind("<msg tp=");
    if (start == std::string::npos) return -1;
    // The attribute named exactly "tm": blank before it, so "stm" and the like do not match.
    size_t pos = start;
    for (;;) {
        pos = text.find("tm=\"", pos);
        if (pos == std::string::npos) return -1;
        if (pos > start && std::isspace(static_cast<unsigned char>(text[pos - 1]))) break;
        pos += 4;
    }
    size_t valueStart = pos + 4;
    size_t valueEnd = text.find('"', valueStart);
    if (valueEnd == std::string::npos) return -1;
    std::string bytes = text.substr(valueStart, valueEnd - valueStart);
    int64_t tm = 0;
    std::string error;
    if (!Xml::StrToInt64(bytes, tm, &error)) {
        LOG_EXCEPTION("GetLastMsgTimeFromXml Exception:", error + ", lastTmW:" + bytes);
        return -1;
    }
    return tm;
}

int64_t ReceivingLiveMessageAgent::GetLastMsgTimeFromXml(const std::string& text) {
    Xml::NativeXml doc;
    if (doc.ReadFromString(text)) return LastMsgTimeOf(doc.Root().LastElement());
    return LastMsgTimeByBytes(text);
}

// One message of the answer, handed to the main window's queue once the window is ready; false
// when the receiver or the work queues stop first. tp gets the message's type.
bool ReceivingLiveMessageAgent::HandOver(const Xml::XmlNode& node, bool newest, size_t answerBytes,
                                         AnswerTally& tally) {
    SessionContext& ctx = SessionContext::GetInstance();
    ++tally.messages;
    int tp = 0;
    try {
        std::string error;
        if (!node.TryReadAttributeInt("tp", tp, &error)) {
            tp = 0;
            tally.badType.Add(error);
        }
        std::unique_ptr<XvDownMessage> message = MessageRegistry::Create(tp);
        if (!message) {
            tally.unknown.Add(tp);
        } else {
            // The type is read once: Restore takes it as read here, and its failure is counted.
            std::string tmError;
            message->Restore(node, tp, nullptr, &tmError);
            if (!tmError.empty()) tally.badTm.Add(tmError);
            if (newest && message->GetTm() != m_lastMsgTime)
                LOG_ERROR("ReceivingLiveMessageAgent::ParseToSendLiveMessage Xml error",
                          "tm " + std::to_string(message->GetTm()) + " of " + std::to_string(answerBytes) +
                              " bytes is not the newest");
            // A text handed over by a pool's task (a correction answer) waits here too: the
            // pools' stop ends the wait, or the join of that pool would wait for a window
            // that no longer comes.
            while (!ctx.WaitMainWindowReady(std::chrono::milliseconds(10))) {
                if (ShouldStop()) return false;
                if (DispatchStopping()) {
                    LOG_INFO("ReceivingLiveMessageAgent.ParseToSendLiveMessage",
                             "the work queues stop before the main window is ready; the rest is dropped");
                    return false;
                }
            }
            if (IsPostedType(tp)) message->SetSynchronous(false);
            message->SetAnswer(tally.answer, newest);
            try {
                m_target->Add(std::move(message));
                tally.handed.Add(tp);
            } catch (const std::exception& e) {
                LOG_ERROR("SendMesageTimeout", e.what());
            }
        }
    } catch (const std::exception& e) {
        tally.failed.Add(e.what());
    } catch (...) {
        tally.failed.Add("an exception of no known type");
    }
    return true;
}

void ReceivingLiveMessageAgent::ParseToSendLiveMessage(const std::string& text, bool keepLastMsgTime) {
    if (ShouldStop()) return;
    // Answers carry chat text and values pushed by the service (tokens, call-center fields)
    // that are not yet known to the log's masking: only their size goes to the log.
    LOG_INFO("ReceiveMSG:", std::to_string(text.size()) + " bytes");

    if (ShouldStop()) return;
    Xml::PiecedXml doc;
    std::string repaired;
    // A stop ends the repair and the reading of a long answer on the way, whatever its size: the
    // answer is read in pieces.
    bool parsed = XvDownMessage::ReadServerText(doc, text, &repaired, [this] { return ShouldStop(); });
    if (ShouldStop()) {
        if (text.size() >= kLargeAnswerBytes)
            LOG_INFO("ReceivingLiveMessageAgent.ParseToSendLiveMessage",
                     "the stop came while an answer of " + std::to_string(text.size()) +
                         " bytes was read; it is dropped");
        return;
    }
    int64_t t = parsed ? LastMsgTimeOf(doc.LastChild()) : LastMsgTimeByBytes(text);
    if (t != -1 && !keepLastMsgTime)
        m_lastMsgTime = t;
    else
        LOG_INFO("GetLastMsgTimeFromXml LastMsgTime:", "-1");

    if (ShouldStop()) return;
    if (!parsed) {
        LOG_ERROR(kParseErrorCategory, doc.LastError() + " " + std::to_string(text.size()) + " bytes");
        // Skip the broken document: move past the newest time it names.
        t = LastMsgTimeByBytes(repaired);
        if (t != -1 && !keepLastMsgTime) m_lastMsgTime = t;
        return;
    }

    if (!doc.LastChild()) return;
    // However many messages the answer has, its lines in the log are a few: the troubles are
    // counted and logged once at its end, also when a stop ends it early.
    static std::atomic<uint64_t> answers{0};
    AnswerTally tally;
    tally.answer = ++answers;
    // What the messages' reading logs (a value that is no number) is counted with the answer too.
    AnswerLog::MessageScope reading(tally.answer, true);
    const bool whole = doc.ForEachChild([&](const Xml::XmlNode& node, bool last) {
        return !ShouldStop() && HandOver(node, last, text.size(), tally);
    });
    const bool debug = DebugOn();
    tally.Log(debug);
    if (whole && debug) LOG_DEBUG("ReceivingLiveMessageAgent.ParseToSendLiveMessage", "消息处理完成");
}

}  // namespace Quillmead::Vostrel
