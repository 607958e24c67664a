#include "runtime/Loger.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "platform/aes/AesText.h"
#include "runtime/Utf8.h"

namespace fs = std::filesystem;

namespace {

long ThreadId() {
    thread_local long tid = static_cast<long>(::syscall(SYS_gettid));
    return tid;
}

// "yyyy-mm-dd hh:mm:ss.zzz" and the day key "yyyy_mm_dd"; the broken-down time is cached per
// second and thread since localtime_r dominates short lines.
void Stamp(std::string& stamp, std::string& day) {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto secs = system_clock::to_time_t(now);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    thread_local time_t cachedSecs = -1;
    thread_local char cachedBase[32];
    thread_local char cachedDay[16];
    if (secs != cachedSecs) {
        struct tm tmv;
        localtime_r(&secs, &tmv);
        strftime(cachedBase, sizeof cachedBase, "%Y-%m-%d %H:%M:%S", &tmv);
        strftime(cachedDay, sizeof cachedDay, "%Y_%m_%d", &tmv);
        cachedSecs = secs;
    }
    char buf[40];
    snprintf(buf, sizeof buf, "%s.%03d", cachedBase, ms);
    stamp = buf;
    day = cachedDay;
}

std::string DefaultRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (const char* home = getenv("VOSTREL_HOME"); home && *home) return (fs::path(home) / "log").string();
    if (ec) return "log";
    return (exe.parent_path() / "log").string();
}

std::string SafeFolderName(const std::string& s) {
    std::string out;
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        out += (std::isalnum(u) || c == '_' || c == '-' || c == '.' || c == '@' || u >= 0x80) ? c : '_';
    }
    if (out.empty() || out == "." || out == "..") out = "_";
    return out;
}

// A registered secret and what it takes to find it in any of its spellings.
struct SecretForm {
    std::string text;
    std::vector<std::string> units;  // the UTF-8 bytes of each character (a stray byte alone)
    std::vector<char32_t> chars;     // the characters (a stray byte reads as U+FFFD)
    bool wholeTokenOnly = false;     // short: masked only where it stands as a token of its own
    bool mayStart[256] = {};         // bytes one of the spellings can start with
};

std::mutex g_secretLock;
std::vector<SecretForm>& Secrets() {  // longest first, so a secret holding another is masked whole
    static auto* s = new std::vector<SecretForm>;
    return *s;
}

// Fewer characters than this, and a secret is masked only between non-word characters: a short
// value inside ordinary words or numbers is not it.
constexpr size_t kShortSecret = 4;

SecretForm MakeSecretForm(const std::string& secret) {
    SecretForm f;
    f.text = secret;
    for (size_t i = 0, len = 0; i < secret.size(); i += len) {
        char32_t cp = DecodeUtf8At(secret, i, len);
        f.units.push_back(secret.substr(i, len));
        f.chars.push_back(cp);
    }
    f.wholeTokenOnly = f.chars.size() < kShortSecret;
    for (unsigned char b : {static_cast<unsigned char>(secret[0]), static_cast<unsigned char>('%'),
                            static_cast<unsigned char>('\\'), static_cast<unsigned char>('&')})
        f.mayStart[b] = true;
    if (f.chars[0] == ' ') f.mayStart[static_cast<unsigned char>('+')] = true;
    return f;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of `digits` hex digits at text[at], or -1.
long HexAt(std::string_view text, size_t at, size_t digits) {
    if (at + digits > text.size()) return -1;
    long v = 0;
    for (size_t i = 0; i < digits; ++i) {
        int h = HexValue(text[at + i]);
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}

// Ends of every spelling of `bytes` from text[at]: each byte as it is, percent-encoded in either
// case, or '+' for a blank.
void AddUrlForms(std::string_view text, size_t at, std::string_view bytes, std::vector<size_t>& ends) {
    if (bytes.empty()) {
        ends.push_back(at);
        return;
    }
    auto b = static_cast<unsigned char>(bytes[0]);
    if (at < text.size() && static_cast<unsigned char>(text[at]) == b)
        AddUrlForms(text, at + 1, bytes.substr(1), ends);
    if (at < text.size() && text[at] == '%' && HexAt(text, at + 1, 2) == b)
        AddUrlForms(text, at + 3, bytes.substr(1), ends);
    if (b == ' ' && at < text.size() && text[at] == '+') AddUrlForms(text, at + 1, bytes.substr(1), ends);
}

bool At(std::string_view text, size_t at, std::string_view what) {
    return text.substr(at, what.size()) == what;
}

// Ends of the escaped spellings of one character: JSON ("\"", "\n", "\u00e9", surrogate pairs)
// and the XML entities.
void AddEscapedForms(std::string_view text, size_t at, char32_t cp, std::vector<size_t>& ends) {
    static const struct {
        char32_t cp;
        const char* form;
    } kNamed[] = {{'"', "\\\""}, {'\\', "\\\\"},  {'/', "\\/"},     {'\b', "\\b"},  {'\f', "\\f"},
                  {'\n', "\\n"}, {'\r', "\\r"},   {'\t', "\\t"},    {'&', "&amp;"}, {'<', "&lt;"},
                  {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"}, {'\'', "&#39;"}};
    for (const auto& n : kNamed)
        if (n.cp == cp && At(text, at, n.form)) ends.push_back(at + std::char_traits<char>::length(n.form));
    if (cp == 0xFFFD || !At(text, at, "\\u")) return;
    if (cp < 0x10000) {
        if (HexAt(text, at + 2, 4) == static_cast<long>(cp)) ends.push_back(at + 6);
    } else {
        long hi = 0xD800 + ((cp - 0x10000) >> 10), lo = 0xDC00 + ((cp - 0x10000) & 0x3FF);
        if (HexAt(text, at + 2, 4) == hi && At(text, at + 6, "\\u") && HexAt(text, at + 8, 4) == lo)
            ends.push_back(at + 12);
    }
}

// End of the longest spelling of the secret that starts at text[at], or npos. Every character may
// be spelt differently, so all ends reachable after each character are carried along.
size_t MatchSecret(std::string_view text, size_t at, const SecretForm& f) {
    std::vector<size_t> cur{at}, next;
    for (size_t i = 0; i < f.units.size(); ++i) {
        next.clear();
        for (size_t p : cur) {
            AddUrlForms(text, p, f.units[i], next);
            AddEscapedForms(text, p, f.chars[i], next);
        }
        if (next.empty()) return std::string_view::npos;
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        cur.swap(next);
    }
    return cur.back();
}

bool IsWordByte(char c) {
    auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || u >= 0x80;
}

}  // namespace

const char* LogLevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Trace:
            return "[Trace]";
        case LogLevel::Debug:
            return "[Debug]";
        case LogLevel::Info:
            return "[Info]";
        case LogLevel::Warn:
            return "[Warn]";
        case LogLevel::Error:
            return "[Error]";
        case LogLevel::Exception:
            return "[Exception]";
    }
    return "[Info]";
}

std::string MethodName(const char* pretty) {
    if (!pretty) return {};
    std::string s(pretty);
    // Cut the argument list: the first '(' outside template brackets.
    int depth = 0;
    size_t end = s.size();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<')
            ++depth;
        else if (s[i] == '>')
            --depth;
        else if (s[i] == '(' && depth == 0) {
            end = i;
            break;
        }
    }
    s.resize(end);
    // The name is the last token after the return type.
    depth = 0;
    size_t start = 0;
    for (size_t i = s.size(); i-- > 0;) {
        if (s[i] == '>')
            ++depth;
        else if (s[i] == '<')
            --depth;
        else if (s[i] == ' ' && depth == 0) {
            start = i + 1;
            break;
        }
    }
    s = s.substr(start);
    // Drop template arguments and keep Class::Method.
    std::string plain;
    depth = 0;
    for (char c : s) {
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c != '*' && c != '&')
            plain += c;
    }
    size_t last = plain.rfind("::");
    if (last != std::string::npos && last > 0) {
        size_t prev = plain.rfind("::", last - 1);
        if (prev != std::string::npos) plain = plain.substr(prev + 2);
    }
    return plain;
}

std::string FormatPosition(const char* file, int line, const char* pretty) {
    std::string path = file ? file : "";
    // Paths relative to the source root read the same on every machine.
    for (const char* root : {"/src/", "/testservice/", "/tests/", "/tools/"}) {
        auto p = path.rfind(root);
        if (p != std::string::npos) {
            path = path.substr(p + 1);
            break;
        }
    }
    char buf[32];
    snprintf(buf, sizeof buf, " Line %d ", line);
    return path + buf + MethodName(pretty);
}

// ---------------------------------------------------------------------------

Loger::Loger(std::string name, std::string subFolder)
    : m_name(std::move(name)), m_subFolder(std::move(subFolder)), m_key(kDefaultLogKey), m_iv(kDefaultLogIv) {
    m_level = static_cast<int>(LogLevel::Debug);
    m_root = DefaultRoot();
    if (const char* e = getenv("VOSTREL_LOG_STDERR"); e && *e == '1') m_mirror = true;
}

Loger::~Loger() {
    std::lock_guard<std::mutex> g(m_fileLock);
    if (m_file) fclose(m_file);
    m_file = nullptr;
}

void Loger::SetLevel(int level) {
    m_level = std::clamp(level, 0, static_cast<int>(LogLevel::Exception));
}
void Loger::SetMirrorToStderr(bool mirror) {
    m_mirror = mirror;
}

void Loger::SetCipher(const std::string& key, const std::string& iv) {
    if (key.size() != 16 || iv.size() != 16) return;  // keep a working cipher
    std::lock_guard<std::mutex> g(m_cfgLock);
    m_key = key;
    m_iv = iv;
}

void Loger::SetEncrypt(bool encrypt) {
    std::lock_guard<std::mutex> g(m_cfgLock);
    m_encrypt = encrypt;
}

void Loger::SetRootFolder(const std::string& folder) {
    {
        std::lock_guard<std::mutex> g(m_cfgLock);
        m_root = folder;
    }
    std::lock_guard<std::mutex> g(m_fileLock);
    if (m_file) fclose(m_file);
    m_file = nullptr;
    m_fileDay.clear();
    m_stderrFallback = false;
    m_reopenDelayMs = 0;
}

std::string Loger::GetRootFolder() const {
    std::lock_guard<std::mutex> g(m_cfgLock);
    return m_root;
}

std::string Loger::CurrentFilePath() const {
    std::lock_guard<std::mutex> g(m_fileLock);
    return m_filePath;
}

bool Loger::SetKeyPrefix(const std::string& companyId, const std::string& account) {
    std::string prefix = companyId;
    std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    {
        std::lock_guard<std::mutex> g(m_cfgLock);
        m_prefix = SafeFolderName(prefix);
        m_account = SafeFolderName(account);
    }
    std::string day, stamp;
    Stamp(stamp, day);
    std::lock_guard<std::mutex> g(m_fileLock);
    if (m_file) fclose(m_file);
    m_file = nullptr;
    m_fileDay.clear();
    std::string path = OpenFileFor(day);
    if (!m_file) return false;
    m_fileDay = day;
    m_filePath = path;
    m_stderrFallback = false;
    m_reopenDelayMs = 0;
    return true;
}

// Called with m_fileLock held. Before an account is named, lines go straight under the root.
std::string Loger::OpenFileFor(const std::string& day) {
    std::string root, account, prefix, sub;
    {
        std::lock_guard<std::mutex> g(m_cfgLock);
        root = m_root;
        account = m_account;
        prefix = m_prefix;
    }
    fs::path dir(root);
    if (!account.empty()) dir /= account;
    if (!m_subFolder.empty()) dir /= m_subFolder;
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string name = day + (prefix.empty() ? "" : "_" + prefix) + ".log";
    fs::path path = dir / name;
    m_file = fopen(path.c_str(), "ab");
    if (m_file) chmod(path.c_str(), 0600);
    return path.string();
}

void Loger::WriteRaw(const std::string& text, const std::string& plain) {
    // text is one finished line; only the file is locked here
    std::string stamp, day;
    Stamp(stamp, day);
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> g(m_fileLock);
    if (day != m_fileDay || (!m_file && (!m_stderrFallback || now >= m_nextReopen))) {
        if (m_file) fclose(m_file);
        m_file = nullptr;
        m_filePath = OpenFileFor(day);
        m_fileDay = day;
        if (m_file) {
            if (m_stderrFallback) fprintf(stderr, "log: writing to %s again\n", m_filePath.c_str());
            m_stderrFallback = false;
            m_reopenDelayMs = 0;
        } else {
            if (!m_stderrFallback)
                fprintf(stderr, "log: cannot open %s (%s); logging to standard error and trying again\n",
                        m_filePath.c_str(), strerror(errno));
            FallBackToStderr(now);
        }
    }
    if (m_file) {
        if (fwrite(text.data(), 1, text.size(), m_file) != text.size() || fflush(m_file) != 0) {
            fclose(m_file);
            m_file = nullptr;
            fprintf(stderr, "log: write to %s failed; logging to standard error and trying again\n",
                    m_filePath.c_str());
            FallBackToStderr(now);
        }
    }
    if (!m_file) fprintf(stderr, "%s\n", plain.c_str());  // readable; secrets are already masked
}

// Called with m_fileLock held: the next try of the file after a growing pause.
void Loger::FallBackToStderr(std::chrono::steady_clock::time_point now) {
    m_stderrFallback = true;
    m_reopenDelayMs = m_reopenDelayMs == 0 ? m_reopenFirstMs : std::min(m_reopenDelayMs * 2, m_reopenMaxMs);
    m_nextReopen = now + std::chrono::milliseconds(m_reopenDelayMs);
}

void Loger::SetReopenBackoff(int firstMs, int maxMs) {
    std::lock_guard<std::mutex> g(m_fileLock);
    m_reopenFirstMs = std::max(1, firstMs);
    m_reopenMaxMs = std::max(m_reopenFirstMs, maxMs);
}

void Loger::Write(LogLevel level, const std::string& category, const std::string& message) {
    try {
        if (static_cast<int>(level) < m_level.load(std::memory_order_relaxed)) return;
        std::string stamp, day;
        Stamp(stamp, day);
        char head[96];
        snprintf(head, sizeof head, "%s [%ld] %s ", stamp.c_str(), ThreadId(), LogLevelTag(level));
        std::string line = head;
        line += LogSecrets::Mask(category + " : " + message);
        if (m_mirror) fprintf(stderr, "%s\n", line.c_str());

        std::string key, iv;
        bool encrypt;
        {
            std::lock_guard<std::mutex> g(m_cfgLock);
            key = m_key;
            iv = m_iv;
            encrypt = m_encrypt;
        }
        std::string out = encrypt ? AesText::EncryptToHex(line, key, iv) : line;
        if (out.empty()) out = line;  // cipher failure: never lose the line
        out += '\n';
        WriteRaw(out, line);
    } catch (...) {
        // logging never throws
    }
}

void Loger::Trace(const std::string& c, const std::string& m) {
    Write(LogLevel::Trace, c, m);
}
void Loger::Debug(const std::string& c, const std::string& m) {
    Write(LogLevel::Debug, c, m);
}
void Loger::Info(const std::string& c, const std::string& m) {
    Write(LogLevel::Info, c, m);
}
void Loger::Warn(const std::string& c, const std::string& m) {
    Write(LogLevel::Warn, c, m);
}
void Loger::Error(const std::string& c, const std::string& m) {
    Write(LogLevel::Error, c, m);
}
void Loger::Exception(const std::string& c, const std::string& m) {
    Write(LogLevel::Exception, c, m);
}

void Loger::TraceIn(const std::string& category, int line) {
    if (m_level.load(std::memory_order_relaxed) > static_cast<int>(LogLevel::Trace)) return;
    Write(LogLevel::Trace, category, "IN(line=" + std::to_string(line) + ")");
}

void Loger::TraceOut(const std::string& category, int line, const std::string& retValue) {
    if (m_level.load(std::memory_order_relaxed) > static_cast<int>(LogLevel::Trace)) return;
    Write(LogLevel::Trace, category, "OUT(line=" + std::to_string(line) + ",retValue=" + retValue + ")");
}

// ---------------------------------------------------------------------------

void LogSecrets::Register(const std::string& secret) {
    if (secret.empty()) return;
    std::lock_guard<std::mutex> g(g_secretLock);
    auto& all = Secrets();
    for (const auto& f : all)
        if (f.text == secret) return;
    auto at = std::find_if(all.begin(), all.end(),
                           [&](const SecretForm& f) { return f.text.size() < secret.size(); });
    all.insert(at, MakeSecretForm(secret));
}

void LogSecrets::Unregister(const std::string& secret) {
    std::lock_guard<std::mutex> g(g_secretLock);
    auto& all = Secrets();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const SecretForm& f) { return f.text == secret; }),
              all.end());
}

void LogSecrets::Clear() {
    std::lock_guard<std::mutex> g(g_secretLock);
    Secrets().clear();
}

std::string LogSecrets::Mask(std::string text) {
    std::lock_guard<std::mutex> g(g_secretLock);
    for (const SecretForm& f : Secrets()) {
        for (size_t pos = 0; pos < text.size();) {
            if (!f.mayStart[static_cast<unsigned char>(text[pos])]) {
                ++pos;
                continue;
            }
            size_t end = MatchSecret(text, pos, f);
            bool token = !f.wholeTokenOnly || ((pos == 0 || !IsWordByte(text[pos - 1])) &&
                                               (end >= text.size() || !IsWordByte(text[end])));
            if (end == std::string::npos || !token) {
                ++pos;
                continue;
            }
            text.replace(pos, end - pos, "******");
            pos += 6;
        }
    }
    return text;
}

std::string MaskUrlParams(const std::string& url, const std::vector<std::string>& names) {
    std::string out = url;
    for (const auto& name : names) {
        size_t pos = 0;
        while ((pos = out.find(name + "=", pos)) != std::string::npos) {
            bool atStart = pos == 0 || out[pos - 1] == '?' || out[pos - 1] == '&' || out[pos - 1] == ';' ||
                           out[pos - 1] == ' ';
            size_t valStart = pos + name.size() + 1;
            if (!atStart) {
                pos = valStart;
                continue;
            }
            size_t valEnd = out.find_first_of("&; #", valStart);
            if (valEnd == std::string::npos) valEnd = out.size();
            if (valEnd > valStart) {
                out.replace(valStart, valEnd - valStart, "******");
                pos = valStart + 6;
            } else {
                pos = valStart;  // an empty value: the next parameter may be another secret
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------------------

VostrelBuilder& VostrelBuilder::GetInstance() {
    static VostrelBuilder* instance = new VostrelBuilder;  // never destroyed: workers may log at exit
    return *instance;
}

VostrelBuilder::VostrelBuilder() : m_main("main", ""), m_call("call", "CallLog") {}
