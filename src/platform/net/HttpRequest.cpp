#include "platform/net/HttpRequest.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>

#include "platform/net/CommLogHandlers.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpRequestFactory.h"
#include "platform/net/UrlText.h"
#include "runtime/Loger.h"

namespace Quillmead::Net {

// What libcurl's callbacks write to, outside the unnamed namespace: the exchange's steps hold it.
namespace exchange_parts {

struct Sink {
    std::string* text = nullptr;
    FILE* file = nullptr;
    bool overflow = false;
    // File downloads:
    CURL* handle = nullptr;
    uint64_t maxBytes = 0;
    uint64_t written = 0;
    uint64_t discarded = 0;
    bool tooLarge = false;
    bool excess = false;  // the server sent more than its Content-Length
    const std::function<void(const char*, size_t)>* onData = nullptr;
};

struct HeaderState {
    std::string sessionId;  // value of the session cookie the server set, if any
    Sink* download = nullptr;
    Sink* text = nullptr;  // an answer read into memory
};

}  // namespace exchange_parts

using exchange_parts::HeaderState;
using exchange_parts::Sink;

namespace {

// An in-memory answer larger than this is refused: no command or poll answer comes near it,
// and a misbehaving server must not exhaust memory.
constexpr size_t kMaxAnswerBytes = 64u * 1024u * 1024u;
constexpr int kMaxRedirects = 5;

long StatusOf(CURL* handle) {
    long status = 0;
    Curl()->easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    if (sink->file) {
        const long status = StatusOf(sink->handle);
        if (status < 200 || status >= 300) {
            // A redirect's or an error's body is not the file; it is read (bounded) and dropped.
            sink->discarded += n;
            if (sink->discarded > kMaxAnswerBytes) {
                sink->overflow = true;
                return 0;
            }
            return n;
        }
        if (n > sink->maxBytes - sink->written) {
            sink->tooLarge = true;
            return 0;
        }
        if (std::fwrite(data, 1, n, sink->file) != n) return 0;
        sink->written += n;
        if (sink->onData && *sink->onData) (*sink->onData)(data, n);
        return n;
    }
    if (sink->text->size() + n > kMaxAnswerBytes) {
        sink->overflow = true;
        return 0;
    }
    sink->text->append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<HeaderState*>(user);
    size_t n = size * count;
    std::string line(data, n);
    if (state->download && (line == "\r\n" || line == "\n")) {
        // The end of the headers: an answer that announces more than the bound is refused
        // before any of its body is read.
        Sink* sink = state->download;
        const long status = StatusOf(sink->handle);
        curl_off_t length = -1;
        Curl()->easy_getinfo(sink->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (status >= 200 && status < 300 && length > 0 && static_cast<uint64_t>(length) > sink->maxBytes) {
            sink->tooLarge = true;
            return 0;
        }
    }
    if (state->text && (line == "\r\n" || line == "\n")) {
        // An answer read into memory that announces its size: one more than the bound is refused
        // before its body comes, and the text gets its room at once instead of growing by
        // doubling, which holds the old and the new room together at each step.
        Sink* sink = state->text;
        const long status = StatusOf(sink->handle);
        curl_off_t length = -1;
        Curl()->easy_getinfo(sink->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (status >= 200 && status < 300 && length > 0) {
            if (static_cast<uint64_t>(length) > kMaxAnswerBytes) {
                sink->overflow = true;
                return 0;
            }
            sink->text->reserve(static_cast<size_t>(length));
        }
    }
    static const std::string kSetCookie = "set-cookie:";
    if (line.size() > kSetCookie.size()) {
        std::string head = line.substr(0, kSetCookie.size());
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (head == kSetCookie) {
            size_t pos = kSetCookie.size();
            while (pos < line.size() && line[pos] == ' ') ++pos;
            std::string name = std::string(kSessionCookieName) + "=";
            if (line.compare(pos, name.size(), name) == 0) {
                size_t start = pos + name.size();
                size_t end = line.find_first_of(";\r\n", start);
                state->sessionId =
                    line.substr(start, end == std::string::npos ? std::string::npos : end - start);
            }
        }
    }
    return n;
}

std::string TempNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    return path + ".part" + std::to_string(::getpid()) + "_" + std::to_string(rd() % 100000) + "_" +
           std::to_string(counter++);
}

// libcurl says only in its informational text that a server sent more body than its
// Content-Length announced (it then keeps the announced part and closes the connection).
int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    if (type != CURLINFO_TEXT || !user) return 0;
    static const std::string kExcess = "Excess found";
    if (size >= kExcess.size() && std::string_view(data, kExcess.size()) == kExcess)
        static_cast<Sink*>(user)->excess = true;
    return 0;
}

FailureKind FailureOf(CURLcode rc) {
    switch (rc) {
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return FailureKind::CouldNotConnect;
        case CURLE_OPERATION_TIMEDOUT:
            return FailureKind::TimedOut;
        case CURLE_ABORTED_BY_CALLBACK:
            return FailureKind::Cancelled;
        default:
            return FailureKind::Other;
    }
}

// Streams a request body from its source stream.
size_t OnReadBody(char* buffer, size_t size, size_t count, void* user) {
    auto* in = static_cast<std::istream*>(user);
    in->read(buffer, static_cast<std::streamsize>(size * count));
    if (in->bad()) return CURL_READFUNC_ABORT;
    return static_cast<size_t>(in->gcount());
}

}  // namespace

const char* FailureKindName(FailureKind kind) {
    switch (kind) {
        case FailureKind::None:
            return "none";
        case FailureKind::CouldNotConnect:
            return "could not connect";
        case FailureKind::TimedOut:
            return "timed out";
        case FailureKind::HttpStatus:
            return "HTTP status";
        case FailureKind::Cancelled:
            return "cancelled";
        case FailureKind::TooLarge:
            return "too large";
        case FailureKind::BadLength:
            return "length differs from the announced one";
        case FailureKind::Other:
            return "failed";
    }
    return "failed";
}

void CancelToken::Cancel() {
    std::lock_guard<std::mutex> g(m_lock);
    m_cancelled = true;
    for (void* multi : m_waiting) Curl()->multi_wakeup(static_cast<CURLM*>(multi));
}

void CancelToken::Reset() {
    m_cancelled = false;
}

void CancelToken::Attach(void* multi) {
    std::lock_guard<std::mutex> g(m_lock);
    m_waiting.push_back(multi);
}

void CancelToken::Detach(void* multi) {
    std::lock_guard<std::mutex> g(m_lock);
    std::erase(m_waiting, multi);
}

struct HttpRequest::Exchange {
    enum class Kind { Get, PostBody, PostStream, PostFile } kind = Kind::Get;
    std::string url;
    std::string body;
    std::istream* stream = nullptr;  // PostStream: read while sending
    curl_off_t streamSize = -1;      // -1: unknown, sent chunked
    std::string contentType;
    std::string filePath;
    HttpTimeouts timeouts;
    FILE* sink = nullptr;
    uint64_t maxBytes = 0;                                             // of the file sink
    const std::function<void(const char*, size_t)>* onData = nullptr;  // of the file sink
    uint64_t written = 0;                                              // out: bytes stored
    std::string redirect;                                              // Location of a 3xx answer
};

bool ParseDecimalAnswer(const std::string& answer, int64_t& value) {
    size_t b = 0, e = answer.size();
    while (b < e && std::isspace(static_cast<unsigned char>(answer[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(answer[e - 1]))) --e;
    if (b < e && answer[b] == '+') ++b;
    if (b == e) return false;
    int64_t v = 0;
    auto res = std::from_chars(answer.data() + b, answer.data() + e, v);
    if (res.ec != std::errc() || res.ptr != answer.data() + e) return false;
    value = v;
    return true;
}

HttpRequest::HttpRequest(bool sharedSession) {
    m_timeouts = HttpRequestFactory::GetDefaultTimeouts();
    m_caBundle = HttpRequestFactory::GetDefaultCaBundle();
    m_sessionFilter = HttpRequestFactory::GetDefaultSessionUrlFilter();
    if (sharedSession) m_sessionId.Reset(HttpRequestFactory::GetSessionCookie());
}

bool HttpRequest::EnsureHandles() {
    // Made on the first exchange: objects made at start-up need no libcurl before they are used.
    if (m_curl && m_multi) return true;
    if (m_handlesFailed) return false;
    const CurlLibrary* curl = Curl();
    if (curl) {
        if (!m_curl) m_curl = curl->easy_init();
        if (!m_multi) m_multi = curl->multi_init();
    }
    if (m_curl && m_multi) return true;
    m_handlesFailed = true;
    CommLogHandlers::GetInstance().Error("HttpRequest", "curl_easy_init failed");
    return false;
}

HttpRequest::~HttpRequest() {
    // The easy handle is never in the multi handle here (Perform removes it), so the order of
    // the clean-ups does not matter; the multi handle keeps the live connections.
    if (m_curl) Curl()->easy_cleanup(static_cast<CURL*>(m_curl));
    if (m_multi) Curl()->multi_cleanup(static_cast<CURLM*>(m_multi));
}

void HttpRequest::SetCancelToken(CancelTokenPtr token) {
    m_cancel = token ? std::move(token) : std::make_shared<CancelToken>();
}

void HttpRequest::SetProxy(const std::string& host, int port, const std::string& user,
                           const std::string& password) {
    m_proxyHost = host;
    m_proxyPort = port;
    m_proxyUser = user;
    m_proxyPassword = password;
    if (!password.empty()) LogSecrets::Register(password);
}

void HttpRequest::GetSessionId(std::string& sessionId) const {
    sessionId = m_sessionId.Get();
}

void HttpRequest::SetSessionId(const std::string& sessionId) {
    m_sessionId.Reset(sessionId);
}

void HttpRequest::SetTimeouts(const HttpTimeouts& timeouts) {
    m_timeouts = timeouts;
}
HttpTimeouts HttpRequest::GetTimeouts() const {
    return m_timeouts;
}
void HttpRequest::SetSessionUrlFilter(SessionUrlFilter filter) {
    m_sessionFilter = std::move(filter);
}
void HttpRequest::SetCaBundle(const std::string& path) {
    m_caBundle = path;
}

std::string HttpRequest::Rewrite(const std::string& url) const {
    if (!OnRewriteUrl) return url;
    try {
        return OnRewriteUrl(url);
    } catch (const std::exception& e) {
        CommLogHandlers::GetInstance().Error("HttpRequest::Rewrite",
                                             std::string("url hook failed: ") + e.what());
    } catch (...) {
        CommLogHandlers::GetInstance().Error("HttpRequest::Rewrite", "url hook failed");
    }
    return url;
}

void HttpRequest::NotifyGetFailed() {
    if (!OnGetFailed) return;
    try {
        OnGetFailed();
    } catch (...) {
        CommLogHandlers::GetInstance().Error("HttpRequest::NotifyGetFailed", "failure hook failed");
    }
}

std::string HttpRequest::EncodeForm(const FormFields& fields) {
    std::string body;
    if (!EnsureHandles()) return body;  // the exchange fails with its own log line
    CURL* c = static_cast<CURL*>(m_curl);
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        char* n = Curl()->easy_escape(c, name.data(), static_cast<int>(name.size()));
        char* v = Curl()->easy_escape(c, value.data(), static_cast<int>(value.size()));
        if (n) body += n;
        body += '=';
        if (v) body += v;
        Curl()->free(n);
        Curl()->free(v);
    }
    return body;
}

// The steps of HttpRequest::Perform.
struct ExchangeSteps {
    using Exchange = HttpRequest::Exchange;

    // One exchange from its options to its outcome: what libcurl points at while it runs (the
    // sinks, the error text, the proxy and cookie texts, the header list and the form) and what
    // each step hands to the next. It lives on the stack of Perform, on the thread performing it.
    struct Transfer {
        Transfer(HttpRequest& r, const char* name, Exchange& exchange, std::string& into)
            : request(r), op(name), ex(exchange), answer(into) {}
        Transfer(const Transfer&) = delete;
        Transfer& operator=(const Transfer&) = delete;

        HttpRequest& request;
        const char* op;
        Exchange& ex;
        std::string& answer;
        CancelTokenPtr process;  // the process's token, taken when the exchange is made ready
        CURL* easy = nullptr;
        CURLM* multi = nullptr;
        Sink sink;
        HeaderState headers;
        char errorBuffer[CURL_ERROR_SIZE] = {0};
        std::string proxy;
        std::string cookie;
        curl_mime* mime = nullptr;
        curl_slist* headerList = nullptr;
        CURLcode rc = CURLE_OK;
        long status = 0;
        long long ms = 0;
    };

    // Where the answer goes: the exchange's file or the answer text, with the bounds; the header
    // state checks the announced length against the one that applies.
    static void AimSinks(Transfer& t) {
        t.sink.text = &t.answer;
        t.sink.file = t.ex.sink;
        t.sink.handle = t.easy;
        t.sink.maxBytes = t.ex.maxBytes;
        t.sink.onData = t.ex.onData;
        if (t.ex.sink)
            t.headers.download = &t.sink;
        else
            t.headers.text = &t.sink;
    }

    // The transfer's options: address, callbacks, encodings, protocols, certificates and
    // time-outs.
    static void SetTransferOptions(Transfer& t) {
        CURL* c = t.easy;
        const Exchange& ex = t.ex;
        Curl()->easy_setopt(c, CURLOPT_URL, ex.url.c_str());
        Curl()->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        Curl()->easy_setopt(c, CURLOPT_ERRORBUFFER, t.errorBuffer);
        Curl()->easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnBody);
        Curl()->easy_setopt(c, CURLOPT_WRITEDATA, &t.sink);
        Curl()->easy_setopt(c, CURLOPT_HEADERFUNCTION, &OnHeader);
        Curl()->easy_setopt(c, CURLOPT_HEADERDATA, &t.headers);
        if (ex.sink) {
            Curl()->easy_setopt(c, CURLOPT_DEBUGFUNCTION, &OnDebug);
            Curl()->easy_setopt(c, CURLOPT_DEBUGDATA, &t.sink);
            Curl()->easy_setopt(c, CURLOPT_VERBOSE, 1L);
        }
        Curl()->easy_setopt(c, CURLOPT_USERAGENT, "Vostrel");
        Curl()->easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
        Curl()->easy_setopt(c, CURLOPT_TCP_KEEPALIVE, 1L);
        Curl()->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        Curl()->easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        Curl()->easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        const std::string& caBundle = t.request.m_caBundle;
        if (!caBundle.empty()) Curl()->easy_setopt(c, CURLOPT_CAINFO, caBundle.c_str());
        if (ex.timeouts.connectMs > 0)
            Curl()->easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(ex.timeouts.connectMs));
        if (ex.timeouts.totalMs > 0) Curl()->easy_setopt(c, CURLOPT_TIMEOUT_MS, long(ex.timeouts.totalMs));
        if (ex.timeouts.readMs > 0) {
            Curl()->easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
            Curl()->easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long((ex.timeouts.readMs + 999) / 1000));
        }
    }

    // The proxy and the session cookie; the transfer holds the texts libcurl points at.
    static void SetConnectionOptions(Transfer& t) {
        const HttpRequest& r = t.request;
        CURL* c = t.easy;
        // Only the configured proxy is used; the environment's proxy variables are not.
        t.proxy =
            r.m_proxyHost.empty() ? "" : "http://" + r.m_proxyHost + ":" + std::to_string(r.m_proxyPort);
        Curl()->easy_setopt(c, CURLOPT_PROXY, t.proxy.c_str());
        if (!r.m_proxyHost.empty() && !r.m_proxyUser.empty()) {
            Curl()->easy_setopt(c, CURLOPT_PROXYUSERNAME, r.m_proxyUser.c_str());
            Curl()->easy_setopt(c, CURLOPT_PROXYPASSWORD, r.m_proxyPassword.c_str());
            Curl()->easy_setopt(c, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
        }
        if (!r.m_sessionId.Get().empty() && (!r.m_sessionFilter || r.m_sessionFilter(t.ex.url))) {
            t.cookie = std::string(kSessionCookieName) + "=" + r.m_sessionId.Get();
            Curl()->easy_setopt(c, CURLOPT_COOKIE, t.cookie.c_str());
        }
    }

    // The request's method and body; the header list (and a file's form) to free after the
    // exchange go into the transfer.
    static void SetBodyOptions(Transfer& t) {
        CURL* c = t.easy;
        const Exchange& ex = t.ex;
        curl_slist* headerList = nullptr;
        switch (ex.kind) {
            case Exchange::Kind::Get:
                Curl()->easy_setopt(c, CURLOPT_HTTPGET, 1L);
                break;
            case Exchange::Kind::PostBody:
                Curl()->easy_setopt(c, CURLOPT_POST, 1L);
                Curl()->easy_setopt(c, CURLOPT_POSTFIELDS, ex.body.data());
                Curl()->easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(ex.body.size()));
                headerList = Curl()->slist_append(headerList, ("Content-Type: " + ex.contentType).c_str());
                break;
            case Exchange::Kind::PostStream:
                Curl()->easy_setopt(c, CURLOPT_POST, 1L);
                Curl()->easy_setopt(c, CURLOPT_READFUNCTION, &OnReadBody);
                Curl()->easy_setopt(c, CURLOPT_READDATA, ex.stream);
                Curl()->easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, ex.streamSize);
                headerList = Curl()->slist_append(headerList, ("Content-Type: " + ex.contentType).c_str());
                if (ex.streamSize < 0)
                    headerList = Curl()->slist_append(headerList, "Transfer-Encoding: chunked");
                break;
            case Exchange::Kind::PostFile: {
                t.mime = Curl()->mime_init(c);
                curl_mimepart* part = Curl()->mime_addpart(t.mime);
                Curl()->mime_name(part, "file");
                Curl()->mime_filedata(part, ex.filePath.c_str());
                Curl()->mime_type(part, "application/octet-stream");
                Curl()->easy_setopt(c, CURLOPT_MIMEPOST, t.mime);
                // Large reads from the file: fewer calls for files of many megabytes.
                Curl()->easy_setopt(c, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024L);
                break;
            }
        }
        // No "Expect: 100-continue" round trip before bodies.
        headerList = Curl()->slist_append(headerList, "Expect:");
        Curl()->easy_setopt(c, CURLOPT_HTTPHEADER, headerList);
        t.headerList = headerList;
    }

    // Clears the last exchange's fields; false (logged) when the exchange cannot be sent: no
    // handles, or a token cancelled it already. The transfer receives the process's token and
    // the request's handles.
    static bool Ready(Transfer& t) {
        HttpRequest& r = t.request;
        auto& log = CommLogHandlers::GetInstance();
        r.m_lastUrl = t.ex.url;
        r.m_lastStatus = 0;
        r.m_lastError.clear();
        r.m_lastFailure = FailureKind::None;
        t.answer.clear();
        t.ex.redirect.clear();
        if (!r.EnsureHandles()) {
            r.m_lastError = "no curl handle";
            r.m_lastFailure = FailureKind::Other;
            log.Error(std::string("HttpRequest::") + t.op, r.m_lastError);
            return false;
        }
        t.process = HttpRequestFactory::ProcessCancelToken();
        if (r.m_cancel->IsCancelled() || t.process->IsCancelled()) {
            r.m_lastError = "cancelled";
            r.m_lastFailure = FailureKind::Cancelled;
            log.Debug(std::string("HttpRequest::") + t.op,
                      "not sent, cancelled: " + MaskSecretsInUrl(t.ex.url));
            return false;
        }
        t.easy = static_cast<CURL*>(r.m_curl);
        t.multi = static_cast<CURLM*>(r.m_multi);
        return true;
    }

    // After the exchange: its status into the transfer, a redirect's target into the exchange,
    // and the request's header list and form freed.
    static void Collect(Transfer& t) {
        CURL* c = t.easy;
        long status = 0;
        Curl()->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 300 && status < 400) {
            char* location = nullptr;
            if (Curl()->easy_getinfo(c, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
                t.ex.redirect = location;
        }
        Curl()->easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
        Curl()->easy_setopt(c, CURLOPT_MIMEPOST, nullptr);
        Curl()->slist_free_all(t.headerList);
        if (t.mime) Curl()->mime_free(t.mime);
        t.status = status;
    }

    // Runs the exchange on the multi handle until it ends or a token cancels it; its result
    // into the transfer.
    static void Run(Transfer& t) {
        CURLM* multi = t.multi;
        CURL* c = t.easy;
        CancelToken& own = *t.request.m_cancel;
        CancelToken& process = *t.process;
        CURLcode rc = CURLE_OK;
        if (Curl()->multi_add_handle(multi, c) != CURLM_OK) {
            rc = CURLE_FAILED_INIT;
        } else {
            int running = 1;
            bool cancelled = false;
            for (;;) {
                if (Curl()->multi_perform(multi, &running) != CURLM_OK) {
                    rc = CURLE_FAILED_INIT;
                    break;
                }
                if (running == 0) break;
                if (own.IsCancelled() || process.IsCancelled()) {
                    cancelled = true;
                    break;
                }
                if (Curl()->multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
                    rc = CURLE_FAILED_INIT;
                    break;
                }
            }
            if (cancelled) {
                rc = CURLE_ABORTED_BY_CALLBACK;
            } else if (running == 0) {
                int left = 0;
                while (CURLMsg* msg = Curl()->multi_info_read(multi, &left))
                    if (msg->msg == CURLMSG_DONE && msg->easy_handle == c) rc = msg->data.result;
            }
            Curl()->multi_remove_handle(multi, c);
        }
        t.rc = rc;
    }

    // The failure the outcome of the exchange is, if any: kind and text into the request.
    static void ClassifyFailure(Transfer& t) {
        HttpRequest& r = t.request;
        if (t.rc == CURLE_OK && t.sink.excess) {
            t.rc = CURLE_WEIRD_SERVER_REPLY;
            r.m_lastFailure = FailureKind::BadLength;
            r.m_lastError = "the server sent more than the length it announced";
        } else if (t.rc == CURLE_PARTIAL_FILE) {
            r.m_lastFailure = FailureKind::BadLength;
            r.m_lastError = "the server sent less than the length it announced";
        } else if (t.sink.tooLarge) {
            r.m_lastFailure = FailureKind::TooLarge;
            r.m_lastError =
                "the answer is larger than the bound of " + std::to_string(t.ex.maxBytes) + " bytes";
        }
    }

    // The exchange's outcome into the request and the log: true for a 2xx answer.
    static bool Finish(Transfer& t) {
        HttpRequest& r = t.request;
        auto& log = CommLogHandlers::GetInstance();
        std::string where = std::string("HttpRequest::") + t.op;
        std::string masked = MaskSecretsInUrl(t.ex.url);
        const std::string ms = std::to_string(t.ms);
        ClassifyFailure(t);
        if (t.rc != CURLE_OK) {
            if (r.m_lastFailure == FailureKind::None) {
                r.m_lastFailure = FailureOf(t.rc);
                r.m_lastError = r.m_lastFailure == FailureKind::Cancelled ? "cancelled"
                                : t.sink.overflow                         ? "answer too large"
                                : t.errorBuffer[0]                        ? t.errorBuffer
                                                                          : Curl()->easy_strerror(t.rc);
            }
            log.Warn(where, "failed: " + r.m_lastError + " url=" + masked + " ms=" + ms);
            std::string().swap(t.answer);  // and its room: a refused answer may be large
            return false;
        }
        if (t.status < 200 || t.status >= 300) {
            r.m_lastFailure = FailureKind::HttpStatus;
            r.m_lastError = "HTTP status " + std::to_string(t.status);
            log.Info(where, r.m_lastError + " url=" + masked + " ms=" + ms);
            std::string().swap(t.answer);  // and its room: a refused answer may be large
            return false;
        }
        log.Debug(where, "status=" + std::to_string(t.status) + " bytes=" + std::to_string(t.answer.size()) +
                             " ms=" + ms + " url=" + masked);
        return true;
    }
};

bool HttpRequest::Perform(const char* op, Exchange& ex, std::string& answer) {
    ExchangeSteps::Transfer t(*this, op, ex, answer);
    if (!ExchangeSteps::Ready(t)) return false;

    // Reset keeps the live connections, the DNS cache and the TLS sessions of the handle.
    Curl()->easy_reset(t.easy);
    ExchangeSteps::AimSinks(t);
    ExchangeSteps::SetTransferOptions(t);
    ExchangeSteps::SetConnectionOptions(t);
    ExchangeSteps::SetBodyOptions(t);

    auto start = std::chrono::steady_clock::now();
    // The multi handle's wait is what a cancel wakes: the exchange ends at once instead of at
    // its next progress step or its time-out.
    m_cancel->Attach(t.multi);
    t.process->Attach(t.multi);
    ExchangeSteps::Run(t);
    t.process->Detach(t.multi);
    m_cancel->Detach(t.multi);
    ExchangeSteps::Collect(t);
    t.ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
               .count();
    m_lastStatus = static_cast<int>(t.status);
    if (!t.headers.sessionId.empty()) m_sessionId.Reset(t.headers.sessionId);
    ex.written = t.sink.written;
    return ExchangeSteps::Finish(t);
}

bool HttpRequest::GetWithTimeouts(const char* op, const std::string& url, const HttpTimeouts& timeouts,
                                  std::string& answer, int* status) {
    Exchange ex;
    ex.url = Rewrite(url);
    ex.timeouts = timeouts;
    bool ok = Perform(op, ex, answer);
    if (status) *status = m_lastStatus;
    if (!ok) NotifyGetFailed();
    return ok;
}

bool HttpRequest::Get(const std::string& url, std::string& answer, int* status, int, int) {
    return GetWithTimeouts("Get", url, m_timeouts, answer, status);
}

bool HttpRequest::GetText(const std::string& url, std::string& answer) {
    return GetWithTimeouts("GetText", url, m_timeouts, answer, nullptr);
}

int64_t HttpRequest::Get_MSG(const std::string& url, int readTimeMs, int connectTimeoutMs, int totalTimeMs) {
    std::string answer;
    if (!GetWithTimeouts("Get_MSG", url, HttpTimeouts{readTimeMs, connectTimeoutMs, totalTimeMs}, answer,
                         nullptr))
        return 0;
    int64_t value = 0;
    if (!ParseDecimalAnswer(answer, value)) {
        CommLogHandlers::GetInstance().Info("HttpRequest::Get_MSG",
                                            "answer is no number, length " + std::to_string(answer.size()));
        return 0;
    }
    return value;
}

bool HttpRequest::Post(const std::string& url, const FormFields& fields, std::string& answer) {
    Exchange ex;
    ex.kind = Exchange::Kind::PostBody;
    ex.url = Rewrite(url);
    ex.body = EncodeForm(fields);
    ex.contentType = "application/x-www-form-urlencoded";
    ex.timeouts = m_timeouts;
    return Perform("Post", ex, answer);
}

int64_t HttpRequest::PostForm(const std::string& url, const FormFields& fields, int readTimeMs,
                              int connectTimeoutMs, int totalTimeMs) {
    Exchange ex;
    ex.kind = Exchange::Kind::PostBody;
    ex.url = Rewrite(url);
    ex.body = EncodeForm(fields);
    ex.contentType = "application/x-www-form-urlencoded";
    ex.timeouts = HttpTimeouts{readTimeMs, connectTimeoutMs, totalTimeMs};
    std::string answer;
    if (!Perform("PostForm", ex, answer)) return 0;
    int64_t value = 0;
    if (!ParseDecimalAnswer(answer, value)) {
        CommLogHandlers::GetInstance().Info("HttpRequest::PostForm",
                                            "answer is no number, length " + std::to_string(answer.size()));
        return 0;
    }
    return value;
}

bool HttpRequest::PostData(const std::string& url, std::istream& data, std::string& answer,
                           const std::string& contentType) {
    Exchange ex;
    ex.kind = Exchange::Kind::PostStream;
    ex.url = Rewrite(url);
    ex.stream = &data;
    // The size when the stream can tell it (a file, a string); otherwise the body goes chunked.
    const std::istream::pos_type here = data.tellg();
    if (here != std::istream::pos_type(-1) && data.seekg(0, std::ios::end)) {
        const std::istream::pos_type end = data.tellg();
        data.seekg(here);
        if (end != std::istream::pos_type(-1) && end >= here) ex.streamSize = curl_off_t(end - here);
    }
    data.clear();
    ex.contentType = contentType.empty() ? "application/octet-stream" : contentType;
    ex.timeouts = m_timeouts;
    ex.timeouts.totalMs = 0;  // large bodies: only stalls end the post
    return Perform("PostData", ex, answer);
}

bool HttpRequest::PostFile(const std::string& url, const std::string& localPath, std::string& answer) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(localPath, ec)) {
        m_lastError = "no such file";
        CommLogHandlers::GetInstance().Error("HttpRequest::PostFile", "no such file: " + localPath);
        answer.clear();
        return false;
    }
    Exchange ex;
    ex.kind = Exchange::Kind::PostFile;
    ex.url = Rewrite(url);
    ex.filePath = localPath;
    ex.timeouts = m_timeouts;
    ex.timeouts.totalMs = 0;  // large files: only stalls end an upload
    return Perform("PostFile", ex, answer);
}

bool HttpRequest::DownloadFile(const std::string& url, const std::string& localPath) {
    return DownloadFile(url, localPath, DownloadOptions{});
}

bool HttpRequest::DownloadFile(const std::string& url, const std::string& localPath,
                               const DownloadOptions& options) {
    auto& log = CommLogHandlers::GetInstance();
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(localPath);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string temp = TempNameFor(localPath);
    // Owner-only: downloads are chat files and pictures.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file && fd >= 0) ::close(fd);
    if (!file) {
        m_lastError = "cannot create file";
        log.Error("HttpRequest::DownloadFile", "cannot create " + temp);
        return false;
    }

    Exchange ex;
    ex.url = Rewrite(url);
    ex.timeouts = m_timeouts;
    ex.timeouts.totalMs = 0;
    ex.sink = file;
    ex.maxBytes = options.maxBytes ? options.maxBytes : kDefaultMaxDownloadBytes;
    ex.onData = &options.onData;
    std::string unused;
    bool ok = false;
    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        ok = Perform("DownloadFile", ex, unused);
        if (ok || ex.redirect.empty() || m_lastStatus < 300 || m_lastStatus >= 400) break;
        // The session cookie filter is applied again to the redirect target.
        ex.url = ex.redirect;
        std::fflush(file);
        if (::ftruncate(::fileno(file), 0) != 0) break;
        std::rewind(file);
    }
    bool closed = std::fclose(file) == 0;
    if (ok && closed) {
        fs::rename(temp, target, ec);
        if (!ec) return true;
        log.Error("HttpRequest::DownloadFile", "cannot rename to " + localPath + ": " + ec.message());
    }
    fs::remove(temp, ec);
    return false;
}

}  // namespace Quillmead::Net
