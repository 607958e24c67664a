#pragma once
// One HTTP client object over one libcurl handle. The handle keeps its connections alive
// between exchanges, so an object reused for many requests (the message receiver's) talks to
// its server over one connection. One object is used by one thread at a time; only its cancel
// token may be used from another.
//
// The operations never throw for network failures: they log through CommLogHandlers and
// report failure in their result.

#include <atomic>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/Loger.h"

namespace Quillmead::Net {

// Form fields of a POST, sent in name order.
using FormFields = std::map<std::string, std::string>;
// Completes a request address before it is sent.
using UrlRewriteHook = std::function<std::string(const std::string& url)>;
// Notice of a failed GET.
using RequestFailedHook = std::function<void()>;
// Decides whether the session cookie may go to an address.
using SessionUrlFilter = std::function<bool(const std::string& url)>;

// Name of the session cookie the service sets at login and expects on every later request.
inline constexpr const char* kSessionCookieName = "JSESSIONID";

// Ends exchanges from another thread: Cancel wakes every exchange under way that uses the
// token at once (it fails as cancelled), and every later one fails at once until Reset.
class CancelToken {
public:
    void Cancel();
    void Reset();
    bool IsCancelled() const { return m_cancelled.load(); }

private:
    friend class HttpRequest;
    void Attach(void* multi);
    void Detach(void* multi);

    std::mutex m_lock;
    std::atomic<bool> m_cancelled{false};
    std::vector<void*> m_waiting;  // the waits of the exchanges under way
};
using CancelTokenPtr = std::shared_ptr<CancelToken>;

// Why the last exchange failed.
enum class FailureKind {
    None,
    CouldNotConnect,  // nobody listens, or the host is unknown or unreachable
    TimedOut,
    HttpStatus,  // an answer that is not 2xx
    Cancelled,
    TooLarge,   // the answer announced or sent more than the download's bound
    BadLength,  // the answer's body did not match the length it announced
    Other,
};
const char* FailureKindName(FailureKind kind);

// Time-outs in milliseconds. read: longest stretch without any byte arriving; connect: the
// connection set-up; total: the whole exchange.
struct HttpTimeouts {
    int readMs = 20000;
    int connectMs = 5000;
    int totalMs = 30000;
};

// The bound of a download that names none.
inline constexpr uint64_t kDefaultMaxDownloadBytes = 1ull << 30;

// Bounds and observers of one download.
struct DownloadOptions {
    // The largest body taken; 0: kDefaultMaxDownloadBytes. An answer that announces more is
    // refused before its body arrives, one that sends more is cut off at the bound.
    uint64_t maxBytes = 0;
    // Sees every byte of the stored body, in order, as it is written (a digest on the way).
    std::function<void(const char* data, size_t size)> onData;
};

class HttpRequest {
public:
    // sharedSession: start with the process-wide session cookie of HttpRequestFactory.
    explicit HttpRequest(bool sharedSession = true);
    virtual ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Hooks: the rewrite hook sees every request address before it is sent (not the targets
    // of redirects); the failure hook runs after a GET that brought no 2xx answer.
    UrlRewriteHook OnRewriteUrl;
    RequestFailedHook OnGetFailed;

    // Later requests go through http://host:port; an empty host means no proxy at all.
    virtual void SetProxy(const std::string& host, int port, const std::string& user,
                          const std::string& password);
    // True when a 2xx answer arrived; status receives the HTTP status (0 without an answer).
    // The two trailing numbers are kept for callers of the old interface and are ignored.
    virtual bool Get(const std::string& url, std::string& answer, int* status = nullptr, int reserved1 = 0,
                     int reserved2 = 0);
    // Form-encoded POST; true when a 2xx answer arrived.
    virtual bool Post(const std::string& url, const FormFields& fields, std::string& answer);
    // POST of the stream's bytes with the given content type; true when a 2xx answer arrived.
    virtual bool PostData(const std::string& url, std::istream& data, std::string& answer,
                          const std::string& contentType);
    virtual void GetSessionId(std::string& sessionId) const;
    virtual void SetSessionId(const std::string& sessionId);
    // Form-encoded POST with its own time-outs; the answer read as a decimal number, 0 when
    // the exchange failed or the answer is no number.
    virtual int64_t PostForm(const std::string& url, const FormFields& fields, int readTimeMs,
                             int connectTimeoutMs, int totalTimeMs);
    // GET with its own time-outs; the answer read as a decimal number, 0 on failure.
    virtual int64_t Get_MSG(const std::string& url, int readTimeMs, int connectTimeoutMs, int totalTimeMs);
    // GET of a text answer (the login); true when a 2xx answer arrived.
    virtual bool GetText(const std::string& url, std::string& answer);
    // Multipart upload of a local file as field "file"; true when a 2xx answer arrived.
    virtual bool PostFile(const std::string& url, const std::string& localPath, std::string& answer);
    // Stores the answer's bytes at localPath: streamed to a temporary name beside it and renamed
    // when complete, so a failed download never leaves a partial file behind. Only a 2xx
    // answer's body is stored; one past the bound fails (TooLarge), and so does one that ends
    // before its announced length (BadLength). Bytes past the announced length are never
    // stored; when they arrive with the body the download fails too (BadLength). Follows up to
    // five redirects.
    virtual bool DownloadFile(const std::string& url, const std::string& localPath);
    virtual bool DownloadFile(const std::string& url, const std::string& localPath,
                              const DownloadOptions& options);

    // Default time-outs of Get, Post, PostData, GetText, PostFile and DownloadFile.
    void SetTimeouts(const HttpTimeouts& timeouts);
    HttpTimeouts GetTimeouts() const;
    // When set, the session cookie goes only to addresses the filter accepts.
    void SetSessionUrlFilter(SessionUrlFilter filter);
    // A CA bundle to verify servers with instead of the system's store. Peer and host name
    // checks are always on.
    void SetCaBundle(const std::string& path);

    // The token that ends this object's exchanges; each object starts with one of its own.
    // Set it before the object is used.
    void SetCancelToken(CancelTokenPtr token);
    CancelTokenPtr GetCancelToken() const { return m_cancel; }
    // Ends the exchange under way (from any thread) and makes later ones fail: the token's Cancel.
    void Cancel() { m_cancel->Cancel(); }

    // Of the last exchange: HTTP status (0 without an answer) and the transport error text.
    int LastStatus() const { return m_lastStatus; }
    const std::string& LastError() const { return m_lastError; }
    FailureKind LastFailure() const { return m_lastFailure; }
    // The address the last exchange was sent to, after the rewrite hook.
    const std::string& LastUrl() const { return m_lastUrl; }

private:
    struct Exchange;
    friend struct ExchangeSteps;

    // Sends one request to an address that is already rewritten; fills the answer (or the
    // exchange's file sink) and the last-exchange fields.
    bool Perform(const char* op, Exchange& ex, std::string& answer);
    bool GetWithTimeouts(const char* op, const std::string& url, const HttpTimeouts& timeouts,
                         std::string& answer, int* status);
    std::string Rewrite(const std::string& url) const;
    void NotifyGetFailed();
    std::string EncodeForm(const FormFields& fields);

    // Makes the handles on first use; false (logged once) when libcurl cannot give them.
    bool EnsureHandles();

    void* m_curl = nullptr;
    void* m_multi = nullptr;  // runs the exchange so that a cancel can wake its wait
    bool m_handlesFailed = false;
    CancelTokenPtr m_cancel = std::make_shared<CancelToken>();
    HttpTimeouts m_timeouts;
    std::string m_proxyHost;
    int m_proxyPort = 0;
    std::string m_proxyUser;
    std::string m_proxyPassword;
    SecretHold m_sessionId;  // masked in the log while a request carries it
    SessionUrlFilter m_sessionFilter;
    std::string m_caBundle;

    int m_lastStatus = 0;
    std::string m_lastError;
    FailureKind m_lastFailure = FailureKind::None;
    std::string m_lastUrl;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

// The answer text read as a decimal 64-bit number (blanks around it allowed); false when it
// is no number.
bool ParseDecimalAnswer(const std::string& answer, int64_t& value);

}  // namespace Quillmead::Net
