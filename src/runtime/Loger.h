#pragma once
// The log facility: level-tagged lines, trace lines, one file per day under the account's
// log folder, each line AES-encrypted and written as upper-case hexadecimal text.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

enum class LogLevel : int {
    Trace = 0,
    Debug = 1,
    Info = 2,
    Warn = 3,
    Error = 4,
    Exception = 5,
};

const char* LogLevelTag(LogLevel level);

// Built-in defaults of the log cipher (AES-128-CBC); the program reads the values in use from
// its settings ([Security] "LogKey" / "LogIV" of Config/Config.ini), with these as defaults.
inline constexpr const char* kDefaultLogKey = "Vq7#Lm2!Tz9@Rw4$";
inline constexpr const char* kDefaultLogIv = "0102030405060708";
// The most bytes one day's file of a log holds unless the settings say otherwise ([Log]
// "DayFileMiB" of Config/Config.ini): a service that sends what the client logs line by line
// must not fill the disk.
inline constexpr uint64_t kDefaultLogDayCapBytes = uint64_t{32} << 20;  // "[Trace]" ... "[Exception]"

// "source path Line N Class::Method", the position tag used as log category and task label.
std::string FormatPosition(const char* file, int line, const char* prettyFunction);
// "Class::Method" out of __PRETTY_FUNCTION__.
std::string MethodName(const char* prettyFunction);

// The tag of a call site never changes: it is made once per site (on its first use) and kept
// for the whole run, also while the process exits and threads may still log with it.
#define VPOS                                                                                            \
    ([](const char* pretty_) -> const std::string& {                                                    \
        static const std::string& tag_ = *new std::string(FormatPosition(__FILE__, __LINE__, pretty_)); \
        return tag_;                                                                                    \
    }(__PRETTY_FUNCTION__))
#define VFUNC MethodName(__PRETTY_FUNCTION__)

class Loger {
public:
    Loger(std::string name, std::string subFolder);
    ~Loger();
    Loger(const Loger&) = delete;
    Loger& operator=(const Loger&) = delete;

    void Trace(const std::string& category, const std::string& message);
    void Debug(const std::string& category, const std::string& message);
    void Info(const std::string& category, const std::string& message);
    void Warn(const std::string& category, const std::string& message);
    void Error(const std::string& category, const std::string& message);
    void Exception(const std::string& category, const std::string& message);
    void Write(LogLevel level, const std::string& category, const std::string& message);

    // "IN(line=<n>)" and "OUT(line=<n>,retValue=<v>)" at [Trace].
    void TraceIn(const std::string& category, int line);
    void TraceOut(const std::string& category, int line, const std::string& retValue = "");
    // A number or bool returned is written as its value (a literal 0 must not become a null text).
    template <class T>
    requires std::is_arithmetic_v<T>
    void TraceOut(const std::string& category, int line, T retValue) {
        if constexpr (std::is_same_v<T, bool>)
            TraceOut(category, line, std::string(retValue ? "true" : "false"));
        else
            TraceOut(category, line, std::to_string(retValue));
    }

    // The key prefix names the account's daily files ("yyyy_mm_dd_<prefix>.log"); the account
    // names the folder under the log root ("log/<account>"). Reopens the log there.
    bool SetKeyPrefix(const std::string& companyId, const std::string& account);
    void SetLevel(int level);
    int GetLevel() const { return m_level.load(); }
    bool IsEnabled(LogLevel level) const {
        return static_cast<int>(level) >= m_level.load(std::memory_order_relaxed);
    }

    // Root folder of the logs (default "<program folder>/log"); lines go to "<root>/<day>.log"
    // until SetKeyPrefix names an account.
    void SetRootFolder(const std::string& folder);
    std::string GetRootFolder() const;
    std::string CurrentFilePath() const;

    // AES-128-CBC key and IV (16 bytes each) that encrypt the lines; set from the settings.
    void SetCipher(const std::string& key, const std::string& iv);
    // false: lines are written as plain text (tests and the developer build's console mirror).
    void SetEncrypt(bool encrypt);
    void SetMirrorToStderr(bool mirror);
    bool MirrorsToStderr() const { return m_mirror; }
    // While the file cannot be opened, lines go to standard error and the file is tried again
    // after firstMs, doubling up to maxMs (1 s and 60 s unless set).
    void SetReopenBackoff(int firstMs, int maxMs);
    // The most bytes of the day's file (0: no bound). A line that would take the file past it
    // first makes the oldest lines leave, whole: the file is rewritten from the first line break
    // past the cut, so that about half the bound stays, the newest lines, and a line then says
    // how much went. A line longer than a quarter of the bound is cut there, at a character's
    // boundary, before it is encrypted. The file is replaced at once, never cut in place, so
    // that whoever reads it sees whole lines.
    void SetDayCap(uint64_t bytes);
    uint64_t GetDayCap() const { return m_dayCap.load(); }

    // From HoldLines on, lines wait in memory, in order, instead of being encrypted and written;
    // ReleaseHeld encrypts and writes them (on the calling thread) and ends the wait. Naming
    // another file (SetRootFolder, SetKeyPrefix) first writes what waits to the file of its time.
    void HoldLines();
    void ReleaseHeld();

private:
    struct HeldLine {
        std::string line;
        std::string key;
        std::string iv;
        bool encrypt;
    };
    void WriteLine(const std::string& line, const std::string& key, const std::string& iv, bool encrypt);
    std::string OpenFileFor(const std::string& day);
    void WriteRaw(const std::string& text, const std::string& plain);
    uint64_t WriteToFile(const std::string& text, const std::string& plain, const std::string& day,
                         std::chrono::steady_clock::time_point now);
    void FallBackToStderr(std::chrono::steady_clock::time_point now);
    // Called with m_fileLock held and the file open: the oldest lines leave so that `incoming`
    // more bytes fit; the bytes that left, 0 when the file could not be rewritten.
    uint64_t DropOldestLines(size_t incoming);

    std::string m_name;
    std::string m_subFolder;
    std::atomic<int> m_level{0};
    std::atomic<bool> m_mirror{false};
    std::atomic<uint64_t> m_dayCap{kDefaultLogDayCapBytes};

    mutable std::mutex m_cfgLock;  // key, iv, folder names
    std::string m_key;
    std::string m_iv;
    bool m_encrypt = true;
    std::string m_root;
    std::string m_account;
    std::string m_prefix;

    std::atomic<bool> m_holding{false};
    std::mutex m_releaseLock;  // one release at a time, so that the lines keep their order
    std::mutex m_heldLock;     // m_held only
    std::vector<HeldLine> m_held;

    mutable std::mutex m_fileLock;  // the open file only; never held while encrypting
    FILE* m_file = nullptr;
    std::string m_fileDay;
    std::string m_filePath;
    uint64_t m_fileBytes = 0;   // the size of the open file
    bool m_capBlocked = false;  // the open file is at its bound and could not be rewritten
    bool m_stderrFallback = false;
    int m_reopenFirstMs = 1000;
    int m_reopenMaxMs = 60000;
    int m_reopenDelayMs = 0;
    std::chrono::steady_clock::time_point m_nextReopen{};
};

// Secret values known here are replaced by "******" in every log line, wherever they appear
// (session ids, tokens, passwords, hash codes, call-center fields), also URL-encoded (either
// case, '+' for a blank), JSON-escaped or XML-escaped, character by character. A secret of fewer
// than four characters is masked where it stands as a token of its own, so that it does not
// garble the words and numbers it is part of. A line is read once, however many secrets there
// are. A registered secret stays for good (settings, salts, passwords); one that changes with
// the session (session ids, keys and tokens of a login) is kept by the SecretHolds of those who
// carry it and leaves when the last of them lets go.
class LogSecrets {
public:
    static void Register(const std::string& secret);
    static void Unregister(const std::string& secret);
    static std::string Mask(std::string text);
    static void Clear();
    // How many secrets are masked.
    static size_t Size();

private:
    friend class SecretHold;
    static void Acquire(const std::string& secret);
    static void Release(const std::string& secret);
};

// Keeps one secret masked while it lives; copies hold it too. Empty holds nothing.
class SecretHold {
public:
    SecretHold() = default;
    explicit SecretHold(const std::string& secret);
    SecretHold(const SecretHold& other);
    SecretHold& operator=(const SecretHold& other);
    SecretHold(SecretHold&& other) noexcept;
    SecretHold& operator=(SecretHold&& other) noexcept;
    ~SecretHold();

    // Holds `secret` instead of the value held so far.
    void Reset(const std::string& secret = std::string());
    const std::string& Get() const { return m_secret; }

private:
    std::string m_secret;
};

// Masks the values of the named query parameters ("sid=abc&x=1" -> "sid=******&x=1").
std::string MaskUrlParams(const std::string& url, const std::vector<std::string>& names);

class VostrelBuilder {
public:
    static VostrelBuilder& GetInstance();
    Loger& GetLoger() { return m_main; }
    Loger& GetCallLoger() { return m_call; }

private:
    VostrelBuilder();
    Loger m_main;
    Loger m_call;
};

// While it lives, the lines of the given logs wait in memory, in order, for the cipher library,
// which a thread of its own loads and sets up once started (some milliseconds, off the path of
// whoever logs); that thread then encrypts and writes them, and lines are written at once again.
// Its end, on any way out of the scope that holds it, joins the thread, or, never started, writes
// the lines itself, so that no line is lost.
class LogCipherSetUp {
public:
    explicit LogCipherSetUp(std::vector<Loger*> logs);
    ~LogCipherSetUp();
    LogCipherSetUp(const LogCipherSetUp&) = delete;
    LogCipherSetUp& operator=(const LogCipherSetUp&) = delete;

    // Starts the thread; once only.
    void Start();

private:
    void Release();

    std::vector<Loger*> m_logs;
    std::thread m_thread;
    bool m_started = false;
};

// Short forms used everywhere: LOG_INFO(VPOS, "text").
#define VLOGER VostrelBuilder::GetInstance().GetLoger()
// The category and message are only built when the level is written.
#define VOSTREL_LOG_AT(level, fn, cat, msg)                                 \
    do {                                                                    \
        Loger& vostrelLoger_ = VLOGER;                                      \
        if (vostrelLoger_.IsEnabled(level)) vostrelLoger_.fn((cat), (msg)); \
    } while (0)
#define LOG_TRACE(cat, msg) VOSTREL_LOG_AT(LogLevel::Trace, Trace, cat, msg)
#define LOG_DEBUG(cat, msg) VOSTREL_LOG_AT(LogLevel::Debug, Debug, cat, msg)
#define LOG_INFO(cat, msg) VOSTREL_LOG_AT(LogLevel::Info, Info, cat, msg)
#define LOG_WARN(cat, msg) VOSTREL_LOG_AT(LogLevel::Warn, Warn, cat, msg)
#define LOG_ERROR(cat, msg) VOSTREL_LOG_AT(LogLevel::Error, Error, cat, msg)
#define LOG_EXCEPTION(cat, msg) VOSTREL_LOG_AT(LogLevel::Exception, Exception, cat, msg)
#define TRACE_IN()                                                              \
    do {                                                                        \
        if (VLOGER.IsEnabled(LogLevel::Trace)) VLOGER.TraceIn(VFUNC, __LINE__); \
    } while (0)
#define TRACE_OUT(ret)                                                                  \
    do {                                                                                \
        if (VLOGER.IsEnabled(LogLevel::Trace)) VLOGER.TraceOut(VFUNC, __LINE__, (ret)); \
    } while (0)
