#pragma once
// The local stand-in of the service: a loopback HTTP server that speaks the client's protocol
// (detection, login, commands, the message poll, uploads and downloads) over a small scripted
// world. Tests start it in-process on a free port, script what it sends, inject faults and
// assert on what the client asked; the vostrel-testservice program runs it for the client.
//
//   testservice::TestService service;
//   service.AddAccount(account, "secret");
//   service.Start();                       // 127.0.0.1, a free port
//   ... point the client at service.BaseUrl() ...
//   service.QueueMessage("op1", "<msg tp=\"813\" fid=\"v1\">hello</msg>");
//   auto poll = service.WaitForRequest([](auto& r) { return r.cmd == 303; }, 5s);

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Account.h"
#include "CommandTable.h"
#include "FaultRule.h"
#include "FaultTable.h"
#include "RecordedRequest.h"
#include "RefusingPort.h"
#include "RequestLog.h"
#include "ServiceLog.h"
#include "ServiceOptions.h"
#include "World.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testservice {

class TestService {
public:
    explicit TestService(TestServiceOptions options = {});
    ~TestService();
    TestService(const TestService&) = delete;
    TestService& operator=(const TestService&) = delete;

    // Listens on 127.0.0.1:port (0 = a free port) in a background thread. Can be called again
    // after Stop, also with the same port, to play a service that went away and came back; the
    // port stays this service's while it is stopped.
    bool Start(int port = 0);
    void Stop();
    bool IsRunning() const { return m_running.load(); }
    int Port() const { return m_port.load(); }
    std::string BaseUrl() const;  // "http://127.0.0.1:<port>"
    std::string LastError() const;

    // ---- the world ----
    bool LoadWorld(const std::string& dataDir, std::string* error = nullptr);
    void SetCompany(const std::string& id, const std::string& name = "");
    // Adds or replaces an account; a non-empty password sets its password hash.
    void AddAccount(Account account, const std::string& password = "");
    std::vector<SessionInfo> Sessions() const;
    std::optional<SessionInfo> SessionOf(const std::string& operatorOrAccount) const;
    // Queues one `<msg tp=".." ...>` element for a session (by id) or an operator (by id or
    // account; parked until the operator's next login when not signed in). Without a tm
    // attribute, or with tm <= 0, it gets the next service time. Returns the tm used, 0 when
    // parked, -1 for a bad fragment or an unknown target.
    long long QueueMessage(const std::string& sessionOrOperator, const std::string& xmlMsgElement);
    VisitorRoom& Visitors() { return m_world.Visitors(); }
    WorldScript& Script() { return m_world.Script(); }
    World& GetWorld() { return m_world; }
    // The program's clock for the script: one Tick every periodMs until StopTicker.
    void StartTicker(int periodMs);
    void StopTicker();

    // ---- settings ----
    std::string LoginSalt() const;
    void SetLoginRedirect(const std::string& serverUrl);  // "" ends redirecting
    void SetServerList(const std::vector<std::string>& servers);
    void SetExtraCmdDomains(const std::vector<std::string>& hostPorts);
    void SetPollPeriod(int seconds);
    void SetVerificationCode(const std::string& code);
    void SetLoginMaxSkew(long long ms);
    // Answers a command with a fixed text instead of its handler (after the session check).
    void SetCannedAnswer(int cmd, const std::string& body, int status = 200,
                         const std::string& contentType = "text/plain; charset=utf-8");
    void ClearCannedAnswers();

    // ---- faults ----
    void AddFault(const FaultRule& rule);
    void ClearFaults();
    size_t FaultCount() const;

    // ---- what the client asked ----
    std::vector<RecordedRequest> RecordedRequests() const;
    // The same requests without copying them.
    RequestSnapshot Requests() const;
    size_t RequestCount() const;
    void ClearRecordedRequests();
    std::optional<RecordedRequest> WaitForRequest(const RequestLog::Predicate& matches,
                                                  std::chrono::milliseconds timeout,
                                                  size_t fromIndex = 0) const;
    std::vector<StoredFile> UploadedFiles() const;
    std::vector<std::string> LogLines() const;
    ServiceLog& Log() { return m_log; }

private:
    void Handle(const httplib::Request& req, httplib::Response& res);
    RecordedRequest Record(const httplib::Request& req) const;
    bool Route(CommandContext& ctx);  // true when a known command or route answered
    bool SleepUnlessStopping(int ms);

    TestServiceOptions m_options;
    ServiceLog m_log;
    World m_world;
    FaultTable m_faults;
    RequestLog m_requests;
    CommandTable m_table;

    mutable std::mutex m_serverLock;  // Start/Stop
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_listener;
    std::atomic<bool> m_running{false};
    std::atomic<int> m_port{0};
    std::string m_lastError;
    // After a stop, the port held bound and not listening: connections to it are still refused,
    // and no other process on the machine is given it meanwhile (tests that run at the same time
    // would otherwise answer this service's clients).
    std::optional<RefusingPort> m_reserved;
    void ReleasePort();  // with m_serverLock held

    std::mutex m_stopLock;  // wakes slow answers when the service stops
    std::condition_variable m_stopWake;
    bool m_stopping = false;

    std::mutex m_tickerLock;
    std::condition_variable m_tickerWake;
    std::thread m_ticker;
    bool m_tickerStop = false;
};

}  // namespace testservice
