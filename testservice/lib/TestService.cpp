/*
 * Runs the HTTP service on the loopback address and gives tests a handle on it. Start binds the
 * port and runs the accept loop on its own thread; each request then passes on a worker thread
 * through Record, the session lookup, the fault rules and Route, and ends in the request log
 * together with its answer. The setters change the configuration in the shared world, which the
 * next request reads. Stop wakes waiting requests, joins the listener and keeps the port reserved
 * until the next Start or the destructor. An optional ticker thread drives the world's script
 * independently of the server.
 */
#include "TestService.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <strings.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <memory>

#include "LoginHash.h"
#include "MsgElement.h"
#include "WorldLoader.h"

namespace testservice {

namespace {

constexpr size_t kWorkerThreads = 32;  // each kept-alive connection holds one
// 64 MiB, or 67108864 bytes; the library refuses a larger request body before Handle sees it.
constexpr size_t kMaxPayload = 64u * 1024 * 1024;
constexpr int kStartWaitMs = 2000;

bool IsCommandPath(const std::string& path) {
    return path == "/OperatorServer" || path == "/OperatorManagerServer";
}

// The mark comes on top of the limit: with max 300 a longer text becomes 303 bytes. The cut counts
// bytes, not characters.
std::string Shorten(const std::string& text, size_t max) {
    return text.size() <= max ? text : text.substr(0, max) + "...";
}

// The rewrite hook adds the company and the operator to every command; values that are not
// the session's point at a client fault, so they are logged (the command still runs).
void WarnAboutHookParameters(const RecordedRequest& rec, const SessionInfo& session, ServiceLog& log) {
    const auto companies = rec.Params("companyID");
    // The parameter may occur more than once, and one value that fits the session is enough.
    // Without the parameter nothing is logged.
    if (!companies.empty() && std::none_of(companies.begin(), companies.end(),
                                           [&](const std::string& c) { return c == session.companyId; })) {
        log.Warn("cmd " + std::to_string(rec.cmd) + " names company \"" + companies.front() +
                 "\", the session is of \"" + session.companyId + "\"");
    }
    if (rec.HasParam("operatorIDEx") && rec.Param("operatorIDEx") != session.operatorId) {
        log.Warn("cmd " + std::to_string(rec.cmd) + " names operator \"" + rec.Param("operatorIDEx") +
                 "\", the session is of \"" + session.operatorId + "\"");
    }
}

}  // namespace

TestService::TestService(TestServiceOptions options)
    : m_options(std::move(options)), m_world(m_log), m_table(CommandTable::Standard()) {
    m_log.SetEcho(m_options.echoLog);
    m_world.UpdateConfig([&](ServiceConfig& config) {
        config.loginSalt = m_options.loginSalt;
        config.pagesDir = m_options.pagesDir;
    });
    // A world that fails to load does not stop the construction: the service exists and can be
    // started, and the reason is in the log.
    if (!m_options.dataDir.empty()) {
        std::string error;
        if (!LoadWorld(m_options.dataDir, &error)) {
            m_log.Error("world not loaded: " + error);
        }
    }
}

// The ticker goes first because its thread uses m_world. ReleasePort has to come after Stop, since
// Stop reserves the port again; the other order would leave it held.
TestService::~TestService() {
    StopTicker();
    Stop();
    std::lock_guard<std::mutex> guard(m_serverLock);
    ReleasePort();
}

void TestService::ReleasePort() {
    m_reserved.reset();
}

// A set m_server is the mark of a running service, so a second Start fails without touching the
// first. On failure the new server is still a local and is destroyed on return, which leaves the
// object ready for another try.
bool TestService::Start(int port) {
    std::lock_guard<std::mutex> guard(m_serverLock);
    if (m_server) {
        m_lastError = "already running on port " + std::to_string(m_port.load());
        return false;
    }
    if (port < 0 || port > 65535) {
        m_lastError = "bad port " + std::to_string(port);
        return false;
    }
    // The service's own reservation from the last Stop would otherwise block the bind below. It
    // also goes when a different port is asked for.
    ReleasePort();
    auto server = std::make_unique<httplib::Server>();
    // The server takes ownership of the pool and deletes it when listening ends.
    server->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    server->set_keep_alive_max_count(1000);
    server->set_keep_alive_timeout(5);
    server->set_read_timeout(30, 0);
    server->set_write_timeout(30, 0);
    server->set_payload_max_length(kMaxPayload);
    // Only SO_REUSEADDR (a restart can take its port back at once); the library's default also
    // sets SO_REUSEPORT, which would let a second service share a port that is in use.
    // TCP_NODELAY (taken over by the accepted connections): the library writes an answer's head
    // and body apart, and with Nagle's rule the body waited for the client's delayed
    // acknowledgement, some 40 ms per answer on a kept-alive connection.
    server->set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
    // The library does no routing of its own: GET and POST on every path come to Handle, on
    // several worker threads at once, so what Handle shares with other requests needs its own
    // lock.
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    server->Get(".*", handler);
    server->Post(".*", handler);

    int bound = -1;
    // Port 0 lets the system choose a free port, and the real number is known only from the return
    // value. bound stays -1 when binding to a given port fails.
    if (port == 0) {
        bound = server->bind_to_any_port(kLoopbackHost);
    } else if (server->bind_to_port(kLoopbackHost, port)) {
        bound = port;
    }
    if (bound <= 0) {
        m_lastError = "cannot listen on " + std::string(kLoopbackHost) + ":" + std::to_string(port);
        m_log.Error(m_lastError);
        return false;
    }
    {
        // Cleared before the listener runs; after an earlier Stop the flag is still set, and each
        // delay would end at once with its request dropped.
        std::lock_guard<std::mutex> stopGuard(m_stopLock);
        m_stopping = false;
    }
    // The port is stored before BaseUrl is called, as the address is built from it. The world
    // needs the address for the links in its answers.
    m_port = bound;
    m_world.SetBaseUrl(BaseUrl());
    // The thread needs a pointer that stays good while ownership moves to m_server and later to a
    // local in Stop. That holds because Stop joins the thread before it destroys the server.
    httplib::Server* raw = server.get();
    m_server = std::move(server);
    m_listener = std::thread([this, raw] {
        if (!raw->listen_after_bind()) {
            m_log.Error("the listener ended with an error");
        }
    });
    // stop() only works once the accept loop runs, so Start returns when it does.
    for (int waited = 0; !raw->is_running() && waited < kStartWaitMs; waited += 2) {
        // Looks every 2 ms, for about 2000 ms at most.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    m_running = true;
    m_log.Info("listening on " + BaseUrl());
    return true;
}

// Works in three stages: under the lock it signals the end and takes the server and thread out of
// the members, without the lock it waits for them, and under the lock again it makes sure of the
// port. A call while nothing runs returns at once.
void TestService::Stop() {
    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    {
        std::lock_guard<std::mutex> guard(m_serverLock);
        if (!m_server) {
            return;
        }
        {
            // The flag is set under the lock the waiters use. Otherwise a waiter could test it,
            // find it false and go to sleep just after the notification had passed.
            std::lock_guard<std::mutex> stopGuard(m_stopLock);
            m_stopping = true;
        }
        // Wakes requests held by a delay fault. The listener ends only after its workers do, so
        // without this the join would last as long as the longest delay.
        m_stopWake.notify_all();
        m_server->stop();
        // stop() has closed the listening socket: the port is held at once, not after the
        // connections still served have ended, so that no other program's server takes it meanwhile.
        if (!m_reserved) m_reserved.emplace(m_port.load());
        // With both moved out, the join needs no m_serverLock, and LastError or another Stop is
        // not held up by connections that are still ending.
        server = std::move(m_server);
        listener = std::move(m_listener);
        m_running = false;
    }
    if (listener.joinable()) {
        listener.join();
    }
    server.reset();  // closes the listening socket
    {
        std::lock_guard<std::mutex> guard(m_serverLock);
        // The first attempt to hold the port may have failed while the old server still had it, so
        // it is repeated now that the server is gone. The lock was free during the join and a
        // Start may have come in between, hence the test of m_server.
        if (!m_server && (!m_reserved || !m_reserved->Held())) m_reserved.emplace(m_port.load());
        if (!m_reserved || !m_reserved->Held()) {
            m_reserved.reset();
            m_log.Warn("stopped; port " + std::to_string(m_port.load()) + " not held");
        }
    }
    m_log.Info("stopped");
}

// m_port keeps its value after Stop, so the address of the last run can still be asked for.
std::string TestService::BaseUrl() const {
    return "http://" + std::string(kLoopbackHost) + ":" + std::to_string(m_port.load());
}

// Only a failing Start writes this text, and a later success does not clear it; it has a meaning
// right after Start returned false.
std::string TestService::LastError() const {
    std::lock_guard<std::mutex> guard(m_serverLock);
    return m_lastError;
}

// True when the full time has passed, false as soon as the service stops. wait_for returns the
// value of the predicate, so an early wake without the flag keeps waiting, and a call during a
// stop returns false at once.
bool TestService::SleepUnlessStopping(int ms) {
    std::unique_lock<std::mutex> lock(m_stopLock);
    return !m_stopWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping; });
}

// Copies all that later steps need out of the library's request, so the record can stay in the log
// after the request object is gone.
RecordedRequest TestService::Record(const httplib::Request& req) const {
    RecordedRequest rec;
    rec.method = req.method;
    rec.path = req.path;
    // The part after the first "?" is taken from the undecoded target: "/a?x=1?2" gives "x=1?2".
    // ParseQueryText then does the splitting.
    const size_t mark = req.target.find('?');
    rec.rawQuery = mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
    rec.query = ParseQueryText(rec.rawQuery);
    for (const auto& [name, value] : req.headers) {
        rec.headers.emplace_back(name, value);
    }
    rec.body = req.body;
    const std::string type = req.get_header_value("Content-Type");
    // 33 is the length of the compared text, so a header that goes on with "; charset=UTF-8" still
    // counts as a form.
    if (strncasecmp(type.c_str(), "application/x-www-form-urlencoded", 33) == 0) {
        rec.form = ParseQueryText(req.body);
    }
    for (const auto& [field, part] : req.files) {
        // In a multipart body a part without a file name is a plain form field. It joins rec.form,
        // so commands read it like a parameter.
        if (part.filename.empty()) {
            rec.form.emplace_back(field, part.content);
        } else {
            rec.files.push_back({field, part.filename, part.content_type, part.content});
        }
    }
    const std::string cmd = rec.Param("cmd");
    int value = -1;
    // The whole text must be a number: "303" gives 303, while an empty text, "303x" or a number
    // too large for int gives -1, which Route answers as a missing cmd.
    const auto [end, ec] = std::from_chars(cmd.data(), cmd.data() + cmd.size(), value);
    rec.cmd = (!cmd.empty() && ec == std::errc() && end == cmd.data() + cmd.size()) ? value : -1;
    // The cookie wins; the HttpSession parameter is read only when there is no cookie value.
    rec.sessionId = rec.Cookie("JSESSIONID");
    if (rec.sessionId.empty()) {
        rec.sessionId = rec.Param("HttpSession");
    }
    rec.receivedMs = SessionStore::NowMs();
    return rec;
}

namespace {

// The answer's body as it is, uncompressed. The library compresses every compressible answer
// for a client that accepts it, and at its slowest setting (brotli at the highest quality: 1-2
// ms for a poll's one byte, 10-25 ms for a page, many times the stand-in's own work, and not in
// its round-trip figures); a body of known length given through a provider goes out unchanged.
void SetPlainContent(httplib::Response& res, std::string body, const std::string& type) {
    if (body.empty()) {  // an empty body is not compressed; a provider of length 0 never ends
        res.set_content(std::string(), type);
        return;
    }
    // The provider runs after Handle has returned, when the answer is written, so the body must
    // live on by itself. The shared pointer also keeps copies of the callback from copying the
    // text.
    auto shared = std::make_shared<const std::string>(std::move(body));
    res.set_content_provider(
        shared->size(), type,
        [shared](size_t offset, size_t length, httplib::DataSink& sink) {
            if (offset > shared->size()) return false;
            // The library may ask in several calls. For a body of 250 bytes and offset 100 at most
            // 150 are written.
            return sink.write(shared->data() + offset, std::min(length, shared->size() - offset));
        },
        nullptr);
}

// Writes the streamed body in pieces; a Content-Length larger than what is sent ends with the
// connection closed early, a smaller one still gets every byte (the excess follows the body).
void SetStreamedContent(httplib::Response& res, const StreamedBody& body, const std::string& type) {
    // Captures a copy of the body, because it runs after Handle's answer is gone. It sends the
    // prefix first and fills up with zeros to body.sent.
    auto write = [body](uint64_t offset, httplib::DataSink& sink) {
        static const std::string zeros(64 * 1024, '\0');
        // With a prefix of 10 bytes and sent at 100000 the pieces are 10, 65536 and 34454 bytes. A
        // failed write ends the loop, as the client has gone.
        while (offset < body.sent) {
            const std::string_view piece =
                offset < body.prefix.size()
                    ? std::string_view(body.prefix).substr(offset, body.sent - offset)
                    : std::string_view(zeros).substr(0, std::min<uint64_t>(zeros.size(), body.sent - offset));
            if (!sink.write(piece.data(), piece.size())) return false;
            offset += piece.size();
        }
        return true;
    };
    // An announced length of 0 without chunks cannot go through a provider, which would never end,
    // so a body that lies wholly in the prefix is sent as plain content.
    if (!body.chunked && body.announced == 0 && body.sent <= body.prefix.size()) {
        SetPlainContent(res, body.prefix.substr(0, body.sent), type);
        return;
    }
    if (body.chunked) {
        // One call writes the whole body, and done() then sends the closing chunk; without it the
        // client would wait for more.
        res.set_chunked_content_provider(type, [write, body](size_t offset, httplib::DataSink& sink) {
            if (!write(offset, sink)) return false;
            sink.done();
            return true;
        });
        return;
    }
    // The announced length becomes the Content-Length, whatever is really sent. With 1000
    // announced and 400 sent the callback returns false after the 400 bytes, and the library gives
    // up the connection.
    res.set_content_provider(
        static_cast<size_t>(body.announced), type,
        [write, body](size_t offset, size_t, httplib::DataSink& sink) {
            // Everything in one call: what goes past the announced length goes out all the same.
            return write(offset, sink) && body.sent >= body.announced;
        },
        nullptr);
}

}  // namespace

// Three flags steer what follows: handled skips the routing, drop replaces the answer with a
// broken one, and wrongPassword is passed on to the command handler. Whatever happens, the request
// ends up in the log lines and in m_requests.
void TestService::Handle(const httplib::Request& req, httplib::Response& res) {
    const auto started = std::chrono::steady_clock::now();
    RecordedRequest rec = Record(req);
    std::optional<SessionInfo> session;
    if (!rec.sessionId.empty()) {
        // An unknown id is no error here; session stays empty and Route decides whether the
        // command needs one.
        session = m_world.Sessions().Find(rec.sessionId);
    }
    rec.sessionValid = session.has_value();

    Answer answer;
    bool handled = false;
    bool drop = false;
    bool wrongPassword = false;
    std::string note;
    // Asked before the session check and the routing, so a fault also hits unknown commands and
    // requests without a session.
    if (auto fault = m_faults.Take(rec.cmd, rec.path)) {
        note = std::string(" [fault: ") + FaultKindName(fault->kind) +
               (fault->delayMs > 0 ? ", " + std::to_string(fault->delayMs) + " ms" : "") + "]";
        // The delay comes first, for every kind of fault. When the service stops meanwhile, the
        // switch below still runs, but none of its cases clears drop or handled, so the request
        // stays dropped.
        if (fault->delayMs > 0 && !SleepUnlessStopping(fault->delayMs)) {
            drop = true;  // the service is going away: do not answer at all
            handled = true;
        }
        // Cases that set handled keep the command from running at all. The others let it run:
        // DelayOnly has already waited, and WrongPassword leaves the refusal to the handler.
        switch (fault->kind) {
            case FaultKind::HttpStatus:
                answer.status = fault->status;
                answer.body = fault->body;
                handled = true;
                break;
            case FaultKind::EmptyBody:
                answer.body.clear();
                handled = true;
                break;
            case FaultKind::ZeroAnswer:
                answer.body = "0";
                handled = true;
                break;
            case FaultKind::DropConnection:
                drop = true;
                handled = true;
                break;
            // The command runs with all its effects and only the answer is lost, as when a
            // connection breaks after the service has done the work. DropConnection leaves no such
            // effects.
            case FaultKind::DropAfterHandling:
                drop = true;
                break;
            case FaultKind::WrongPassword:
                wrongPassword = true;
                break;
            case FaultKind::DelayOnly:
                break;
        }
    }
    long long heldUs = 0;
    if (!handled) {
        // The handler writes into answer through the context and reads the request from rec; both
        // outlive the context.
        CommandContext ctx(m_world, m_log, rec, answer);
        ctx.session = session;
        ctx.wrongPasswordFault = wrongPassword;
        // Lets a handler that holds its answer back notice that the service is stopping, so it
        // does not delay Stop.
        ctx.stopping = [this] {
            std::lock_guard<std::mutex> stopGuard(m_stopLock);
            return m_stopping;
        };
        try {
            rec.knownCommand = Route(ctx);
            heldUs = ctx.heldUs;
        } catch (const std::exception& e) {
            m_log.Error("handler of " + rec.path + " cmd=" + std::to_string(rec.cmd) + " threw: " + e.what());
            // What the handler had filled in before it threw is thrown away, so no half-made
            // headers or stream go out with the 500.
            answer = Answer{};
            answer.status = 500;
            answer.body = "internal error";
        }
    }

    if (drop) {
        // Headers go out, then the connection closes before the promised body: a failed read.
        res.set_content_provider(
            64, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; }, nullptr);
        // Status 0 marks a dropped answer in the request log. answerBody stays empty, so the log
        // line says "(0 bytes)" even when the command had run.
        rec.answerStatus = 0;
    } else {
        res.status = answer.status;
        for (const auto& [name, value] : answer.headers) {
            res.set_header(name, value);
        }
        // A streamed answer takes precedence over answer.body, but the record below keeps
        // answer.body, not the streamed bytes.
        if (answer.streamed)
            SetStreamedContent(res, *answer.streamed, answer.contentType);
        else
            SetPlainContent(res, answer.body, answer.contentType);
        rec.answerStatus = answer.status;
        rec.answerBody = answer.body;
    }

    // The query is masked before it is shortened, so the masking sees whole parameters and not one
    // cut off at 300 bytes.
    const std::string line =
        rec.method + " " + rec.path +
        (rec.rawQuery.empty() ? "" : "?" + Shorten(ServiceLog::MaskQuery(rec.rawQuery), 300)) + " -> " +
        (drop ? std::string("dropped") : std::to_string(rec.answerStatus)) + " (" +
        std::to_string(rec.answerBody.size()) + " bytes)" + note;
    // Just the plain idle answer "3" to command 303 is moved to debug level; with a fault in play
    // note is not empty and the line stays visible.
    if (rec.cmd == 303 && rec.answerBody == "3" && note.empty()) {
        m_log.Debug(line);  // idle polls would drown everything else
    } else {
        m_log.Info(line);
    }
    // A held answer's wait for its event is not the stand-in's work.
    rec.handledUs = std::max<long long>(
        0, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
                   .count() -
               heldUs);
    // Comes last because the record is moved away, and because whoever waits on the log should
    // find the answer fields filled in. The library sends the answer after this method returns, so
    // a waiter can see the request before the client has its answer.
    m_requests.Add(std::move(rec));
}

// Returns whether the command or path is known, which Handle records; it says nothing about
// success. A known command refused for its session still gives true.
bool TestService::Route(CommandContext& ctx) {
    const RecordedRequest& rec = ctx.request;
    if (IsCommandPath(rec.path)) {
        if (rec.cmd < 0) {
            m_log.Warn(rec.path + " without a numeric cmd");
            ctx.Reply(400, "missing cmd");
            return false;
        }
        const CommandEntry* entry = m_table.Find(rec.cmd);
        // An unknown command is treated as one that needs a session, so without one it gets the
        // 400 and not the "unknown command" answer.
        const bool needsSession = entry ? entry->needsSession : true;
        if (needsSession && !ctx.session) {
            m_log.Warn("cmd " + std::to_string(rec.cmd) +
                       (rec.sessionId.empty() ? " without a session id" : " with an unknown session id"));
            ctx.Reply(400, "session invalid");
            return entry != nullptr;
        }
        // Checked only when both a session and the parameter are there; a request without appKey
        // passes.
        if (ctx.session && rec.HasParam("appKey") && rec.Param("appKey") != ctx.session->appKey) {
            m_log.Warn("cmd " + std::to_string(rec.cmd) + " with an appKey that is not the session's");
            ctx.Reply(400, "wrong appKey");
            return entry != nullptr;
        }
        if (ctx.session) {
            WarnAboutHookParameters(rec, *ctx.session, m_log);
        }
        // Canned answers come after the session and appKey checks, so they do not get a request
        // past those. They come before the table's handler and also serve numbers the table does
        // not know, which then count as known.
        for (const auto& canned : m_world.Config().canned) {
            if (canned.cmd == rec.cmd) {
                ctx.Reply(canned.status, canned.body, canned.contentType);
                return true;
            }
        }
        if (!entry) {
            m_log.Warn("unknown command " + std::to_string(rec.cmd) + " answered with the default answer");
            ctx.ReplyCode("404", "unknown command " + std::to_string(rec.cmd));
            return false;
        }
        entry->handler(ctx);
        return true;
    }
    // Paths other than the two command paths are looked up by path, and a cmd parameter plays no
    // part in the choice.
    const CommandEntry* entry = m_table.FindPath(rec.path);
    if (!entry) {
        ctx.Reply(404, "not found");
        return false;
    }
    if (entry->needsSession && !ctx.session) {
        m_log.Warn(rec.path + " without a valid session");
        ctx.Reply(400, "session invalid");
        return true;
    }
    entry->handler(ctx);
    return true;
}

// Logs the outcome either way. error may be null; when given it is always written, and a success
// overwrites an older text in it.
bool TestService::LoadWorld(const std::string& dataDir, std::string* error) {
    std::string problem;
    const bool ok = WorldLoader::Load(dataDir, m_world, problem);
    if (!ok) {
        m_log.Error("world " + dataDir + " not loaded: " + problem);
    } else {
        m_log.Info("world loaded from " + dataDir);
    }
    if (error) {
        *error = problem;
    }
    return ok;
}

void TestService::SetCompany(const std::string& id, const std::string& name) {
    m_world.SetCompany(id, name.empty() ? id : name);
}

// The order matters: the hash is made from the password, the company and the account name, so an
// empty company has to be filled in first.
void TestService::AddAccount(Account account, const std::string& password) {
    if (account.companyId.empty()) {
        account.companyId = m_world.CompanyId();
    }
    // An empty password leaves the passwordHash that came with the account.
    if (!password.empty()) {
        account.passwordHash = LoginHash::PasswordHash(password, account.companyId, account.account);
    }
    // The first account can bring the company with it; its id then also serves as the name.
    if (m_world.CompanyId().empty()) {
        m_world.SetCompany(account.companyId, account.companyId);
    }
    m_world.Accounts().Put(account);
}

std::vector<SessionInfo> TestService::Sessions() const {
    return m_world.Sessions().All();
}

// The operator id must match exactly, the account name in any letter case. With several matches
// the last one in the store's list is returned, so the loop has no early exit.
std::optional<SessionInfo> TestService::SessionOf(const std::string& operatorOrAccount) const {
    std::optional<SessionInfo> newest;
    for (const auto& s : Sessions()) {
        if (s.operatorId == operatorOrAccount ||
            LoginHash::Lower(s.account) == LoginHash::Lower(operatorOrAccount)) {
            newest = s;
        }
    }
    return newest;
}

// The name is tried as a session id first, then as an operator. The result is -1 when the XML does
// not parse or neither is found; otherwise it is what the session store returns.
long long TestService::QueueMessage(const std::string& sessionOrOperator, const std::string& xmlMsgElement) {
    MsgElement msg;
    long long tm = -1;
    std::string error;
    if (!MsgElement::Parse(xmlMsgElement, msg, tm, error)) {
        m_log.Warn("message not queued: " + error);
        return -1;
    }
    if (m_world.Sessions().Find(sessionOrOperator)) {
        return m_world.Sessions().QueueToSession(sessionOrOperator, msg, tm);
    }
    const auto account = m_world.Accounts().FindOperator(sessionOrOperator);
    if (!account) {
        m_log.Warn("message not queued: no session or operator \"" + sessionOrOperator + "\"");
        return -1;
    }
    return m_world.Sessions().QueueToOperator(account->operatorId, msg, tm);
}

// An earlier ticker is stopped first, since assigning to a thread object that is still joinable
// ends the program. That must happen before the lock is taken, as StopTicker takes the same one.
void TestService::StartTicker(int periodMs) {
    StopTicker();
    std::lock_guard<std::mutex> guard(m_tickerLock);
    m_tickerStop = false;
    // Zero or a negative period becomes 1000 ms; a period of 0 would make the loop spin.
    const auto period = std::chrono::milliseconds(periodMs > 0 ? periodMs : 1000);
    m_ticker = std::thread([this, period] {
        std::unique_lock<std::mutex> lock(m_tickerLock);
        // wait_for gives false when the period runs out, which means a tick, and true once
        // m_tickerStop is set, which ends the loop. The first tick comes after one full period.
        while (!m_tickerWake.wait_for(lock, period, [this] { return m_tickerStop; })) {
            // The lock is not held during Tick, so StopTicker can set its flag while a long tick
            // runs. The loop then sees the flag before it waits again.
            lock.unlock();
            m_world.Script().Tick();
            lock.lock();
        }
    });
}

// The thread is moved out under the lock but joined without it: the loop has to take m_tickerLock
// again to see the flag, and a join under the lock would never return. Without a ticker this does
// nothing that lasts, as StartTicker resets the flag.
void TestService::StopTicker() {
    std::thread ticker;
    {
        std::lock_guard<std::mutex> guard(m_tickerLock);
        m_tickerStop = true;
        ticker = std::move(m_ticker);
    }
    m_tickerWake.notify_all();
    if (ticker.joinable()) {
        ticker.join();
    }
}

std::string TestService::LoginSalt() const {
    return m_world.Config().loginSalt;
}

void TestService::SetLoginRedirect(const std::string& serverUrl) {
    m_world.UpdateConfig([&](ServiceConfig& c) { c.loginRedirect = serverUrl; });
}

void TestService::SetServerList(const std::vector<std::string>& servers) {
    m_world.UpdateConfig([&](ServiceConfig& c) { c.serverList = servers; });
}

void TestService::SetExtraCmdDomains(const std::vector<std::string>& hostPorts) {
    m_world.UpdateConfig([&](ServiceConfig& c) { c.extraCmdDomains = hostPorts; });
}

void TestService::SetPollPeriod(int seconds) {
    m_world.UpdateConfig([&](ServiceConfig& c) { c.pollPeriodSec = seconds; });
}

void TestService::SetVerificationCode(const std::string& code) {
    m_world.UpdateConfig([&](ServiceConfig& c) { c.verificationCode = code; });
}

void TestService::SetLoginMaxSkew(long long ms) {
    m_world.UpdateConfig([&](ServiceConfig& c) { c.loginMaxSkewMs = ms; });
}

void TestService::SetCannedAnswer(int cmd, const std::string& body, int status,
                                  const std::string& contentType) {
    m_world.UpdateConfig([&](ServiceConfig& c) {
        // The old answer is removed before the new one is added, so a command has at most one from
        // here. Route takes the first match, and a second entry would never be reached. Both steps
        // are in one update.
        std::erase_if(c.canned, [cmd](const CannedAnswer& a) { return a.cmd == cmd; });
        c.canned.push_back({cmd, status, body, contentType});
    });
}

void TestService::ClearCannedAnswers() {
    m_world.UpdateConfig([](ServiceConfig& c) { c.canned.clear(); });
}

void TestService::AddFault(const FaultRule& rule) {
    m_faults.Add(rule);
}

void TestService::ClearFaults() {
    m_faults.Clear();
}

size_t TestService::FaultCount() const {
    return m_faults.Count();
}

std::vector<RecordedRequest> TestService::RecordedRequests() const {
    return m_requests.All();
}

RequestSnapshot TestService::Requests() const {
    return m_requests.Snapshot();
}

size_t TestService::RequestCount() const {
    return m_requests.Count();
}

void TestService::ClearRecordedRequests() {
    m_requests.Clear();
}

// Handle adds a request once its answer is made, so the record returned here has its status and
// body; a request still held by a delay is not found yet.
std::optional<RecordedRequest> TestService::WaitForRequest(const RequestLog::Predicate& matches,
                                                           std::chrono::milliseconds timeout,
                                                           size_t fromIndex) const {
    return m_requests.WaitFor(matches, timeout, fromIndex);
}

std::vector<StoredFile> TestService::UploadedFiles() const {
    return m_world.Files().All();
}

std::vector<std::string> TestService::LogLines() const {
    return m_log.Lines();
}

}  // namespace testservice
