#include "runtime/Loger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <shared_mutex>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "platform/aes/AesText.h"
#include "runtime/Utf8.h"

namespace fs = std::filesystem;

namespace {

long ThreadId() {
    thread_local long tid = static_cast<long>(::syscall(SYS_gettid));
    return tid;
}

// The broken-down time of this second, cached per thread since localtime_r dominates short
// lines: "yyyy-mm-dd hh:mm:ss" and the day key "yyyy_mm_dd".
struct SecondText {
    time_t secs = -1;
    char base[32] = {};
    size_t baseLen = 0;
    char day[16] = {};
};

const SecondText& ThisSecond(std::chrono::system_clock::time_point now) {
    thread_local SecondText cached;
    const time_t secs = std::chrono::system_clock::to_time_t(now);
    if (secs != cached.secs) {
        struct tm tmv;
        localtime_r(&secs, &tmv);
        cached.baseLen = strftime(cached.base, sizeof cached.base, "%Y-%m-%d %H:%M:%S", &tmv);
        strftime(cached.day, sizeof cached.day, "%Y_%m_%d", &tmv);
        cached.secs = secs;
    }
    return cached;
}

// The day key "yyyy_mm_dd" of now.
std::string Today() {
    return ThisSecond(std::chrono::system_clock::now()).day;
}

// "yyyy-mm-dd hh:mm:ss.zzz" of now appended to `out`.
void AppendStamp(std::string& out) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto ms = static_cast<unsigned>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    const SecondText& second = ThisSecond(now);
    out.append(second.base, second.baseLen);
    const char frac[4] = {'.', static_cast<char>('0' + ms / 100), static_cast<char>('0' + ms / 10 % 10),
                          static_cast<char>('0' + ms % 10)};
    out.append(frac, sizeof frac);
}

// A text longer than `bound` (0: none) is cut there, at the start of a character, and says so.
void CutToBound(std::string& text, uint64_t bound) {
    if (bound == 0 || text.size() <= bound) return;
    size_t cut = static_cast<size_t>(bound);
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    const size_t removed = text.size() - cut;
    text.resize(cut);
    text.append(" ... (").append(std::to_string(removed)).append(" more bytes cut)");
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

// Fewer characters than this, and a secret is masked only between non-word characters: a short
// value inside ordinary words or numbers is not it.
constexpr size_t kShortSecret = 4;

bool IsWordByte(char c) {
    auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || u >= 0x80;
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

bool At(std::string_view text, size_t at, std::string_view what) {
    return text.substr(at, what.size()) == what;
}

// The secrets as one trie over their UTF-8 bytes, so that a line is read once whatever the
// number of secrets: from each position the walk follows every spelling of the next bytes (as
// they are, percent-encoded in either case, '+' for a blank, JSON and XML escapes of a whole
// character) down the trie, and the longest secret reached is masked.
class SecretTrie {
public:
    SecretTrie() { Clear(); }

    void Insert(const std::string& secret, bool wholeTokenOnly) {
        int node = 0;
        ++m_nodes[0].pass;
        for (unsigned char b : secret) {
            int next = Child(node, b);
            if (next < 0) next = AddChild(node, b);
            node = next;
            ++m_nodes[static_cast<size_t>(node)].pass;
        }
        m_nodes[static_cast<size_t>(node)].end = true;
        m_nodes[static_cast<size_t>(node)].wholeTokenOnly = wholeTokenOnly;
    }

    void Remove(const std::string& secret) {
        std::vector<int> path{0};
        for (unsigned char b : secret) {
            int next = Child(path.back(), b);
            if (next < 0) return;  // not held
            path.push_back(next);
        }
        if (!m_nodes[static_cast<size_t>(path.back())].end) return;
        m_nodes[static_cast<size_t>(path.back())].end = false;
        for (size_t i = 0; i < path.size(); ++i) --m_nodes[static_cast<size_t>(path[i])].pass;
        // Nodes no secret passes any more leave their parents and are used again.
        for (size_t i = 1; i < path.size(); ++i) {
            if (m_nodes[static_cast<size_t>(path[i])].pass > 0) continue;
            Unlink(path[i - 1], static_cast<unsigned char>(secret[i - 1]));
            for (size_t j = i; j < path.size(); ++j) Free(path[j]);
            break;
        }
    }

    void Clear() {
        m_nodes.assign(1, Node{});
        m_free.clear();
        std::fill(std::begin(m_root), std::end(m_root), -1);
    }

    bool Empty() const { return m_nodes[0].pass == 0; }

    // End of the longest spelling of a secret that starts at text[at] and may be masked there,
    // or npos.
    size_t LongestAt(std::string_view text, size_t at) const {
        // Most lines spell nothing: the bytes as they are, down one path, until a byte that may
        // start another spelling.
        size_t best = std::string_view::npos;
        int node = 0;
        for (size_t pos = at; pos < text.size(); ++pos) {
            const auto b = static_cast<unsigned char>(text[pos]);
            if (IsSpellingStart(b)) return LongestSpelledAt(text, at);
            node = Child(node, b);
            if (node < 0) break;
            if (Maskable(m_nodes[static_cast<size_t>(node)], text, at, pos + 1)) best = pos + 1;
        }
        return best;
    }

private:
    static bool IsSpellingStart(unsigned char b) { return b == '%' || b == '+' || b == '\\' || b == '&'; }

    static bool Maskable(const auto& n, std::string_view text, size_t at, size_t end) {
        if (!n.end) return false;
        return !n.wholeTokenOnly ||
               ((at == 0 || !IsWordByte(text[at - 1])) && (end >= text.size() || !IsWordByte(text[end])));
    }

    // LongestAt over every spelling: all states one spelled unit further at a time, each state
    // once, so that spellings that meet again (an escaped backslash, or two raw ones) are not
    // followed twice.
    size_t LongestSpelledAt(std::string_view text, size_t at) const {
        size_t best = std::string_view::npos;
        thread_local std::vector<State> frontier, next;
        frontier.assign(1, {at, 0});
        while (!frontier.empty()) {
            next.clear();
            for (const State& st : frontier) Step(text, st, next);
            std::sort(next.begin(), next.end());
            next.erase(std::unique(next.begin(), next.end()), next.end());
            for (const State& st : next)
                if ((best == std::string_view::npos || st.pos > best) &&
                    Maskable(m_nodes[static_cast<size_t>(st.node)], text, at, st.pos))
                    best = st.pos;
            frontier.swap(next);
        }
        return best;
    }

    struct Node {
        // The bytes that have a child, as a bit set; children[i] is the child of the i-th of them
        // in byte order, so a lookup is a bit test and a count.
        uint64_t bytes[4] = {};
        std::vector<int> children;
        int pass = 0;  // secrets through this node
        bool end = false;
        bool wholeTokenOnly = false;
    };
    struct State {
        size_t pos;
        int node;
        bool operator<(const State& o) const { return pos != o.pos ? pos < o.pos : node < o.node; }
        bool operator==(const State& o) const { return pos == o.pos && node == o.node; }
    };

    static size_t Rank(const Node& n, unsigned char b) {
        size_t rank = 0;
        for (unsigned w = 0; w < b / 64u; ++w) rank += static_cast<size_t>(__builtin_popcountll(n.bytes[w]));
        const uint64_t below = n.bytes[b / 64u] & ((uint64_t{1} << (b % 64u)) - 1);
        return rank + static_cast<size_t>(__builtin_popcountll(below));
    }
    static bool Has(const Node& n, unsigned char b) { return (n.bytes[b / 64u] >> (b % 64u)) & 1u; }

    int Child(int node, unsigned char b) const {
        if (node == 0) return m_root[b];
        const Node& n = m_nodes[static_cast<size_t>(node)];
        return Has(n, b) ? n.children[Rank(n, b)] : -1;
    }
    int AddChild(int node, unsigned char b) {
        int child;
        if (!m_free.empty()) {
            child = m_free.back();
            m_free.pop_back();
            m_nodes[static_cast<size_t>(child)] = Node{};
        } else {
            child = static_cast<int>(m_nodes.size());
            m_nodes.emplace_back();
        }
        Node& n = m_nodes[static_cast<size_t>(node)];
        n.children.insert(n.children.begin() + static_cast<std::ptrdiff_t>(Rank(n, b)), child);
        n.bytes[b / 64u] |= uint64_t{1} << (b % 64u);
        if (node == 0) m_root[b] = child;
        return child;
    }
    void Unlink(int node, unsigned char b) {
        Node& n = m_nodes[static_cast<size_t>(node)];
        if (!Has(n, b)) return;
        n.children.erase(n.children.begin() + static_cast<std::ptrdiff_t>(Rank(n, b)));
        n.bytes[b / 64u] &= ~(uint64_t{1} << (b % 64u));
        if (node == 0) m_root[b] = -1;
    }
    void Free(int node) {
        m_nodes[static_cast<size_t>(node)] = Node{};
        m_free.push_back(node);
    }

    // The node reached from `node` by the UTF-8 bytes of a code point, or -1.
    int WalkCodePoint(int node, char32_t cp) const {
        unsigned char bytes[4];
        size_t n = 0;
        if (cp < 0x80) {
            bytes[n++] = static_cast<unsigned char>(cp);
        } else if (cp < 0x800) {
            bytes[n++] = static_cast<unsigned char>(0xC0 | (cp >> 6));
            bytes[n++] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            bytes[n++] = static_cast<unsigned char>(0xE0 | (cp >> 12));
            bytes[n++] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            bytes[n++] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        } else {
            bytes[n++] = static_cast<unsigned char>(0xF0 | (cp >> 18));
            bytes[n++] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            bytes[n++] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            bytes[n++] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        }
        for (size_t i = 0; i < n && node >= 0; ++i) node = Child(node, bytes[i]);
        return node;
    }
    void Push(std::vector<State>& out, size_t pos, int node) const {
        if (node >= 0) out.push_back({pos, node});
    }

    // Every state one spelled unit further on.
    void Step(std::string_view text, const State& st, std::vector<State>& out) const {
        const size_t at = st.pos;
        if (at >= text.size()) return;
        const auto b = static_cast<unsigned char>(text[at]);
        Push(out, at + 1, Child(st.node, b));
        if (b == '%') {
            long v = HexAt(text, at + 1, 2);
            if (v >= 0) Push(out, at + 3, Child(st.node, static_cast<unsigned char>(v)));
        } else if (b == '+') {
            Push(out, at + 1, Child(st.node, ' '));
        } else if (b == '\\' || b == '&') {
            size_t len = 0;
            const char32_t cp = EscapedAt(text, at, len);
            if (len > 0) Push(out, at + len, WalkCodePoint(st.node, cp));
        }
    }

    // The character of the JSON escape or XML entity at text[at] ('\\' or '&'); len 0 when there
    // is none. A surrogate pair is one character.
    static char32_t EscapedAt(std::string_view text, size_t at, size_t& len) {
        len = 0;
        if (at + 1 >= text.size()) return 0;
        if (text[at] == '&') {
            static const struct {
                const char* form;
                char32_t cp;
            } kEntities[] = {{"&amp;", '&'},  {"&lt;", '<'},    {"&gt;", '>'},
                             {"&quot;", '"'}, {"&apos;", '\''}, {"&#39;", '\''}};
            for (const auto& e : kEntities)
                if (At(text, at, e.form)) {
                    len = std::char_traits<char>::length(e.form);
                    return e.cp;
                }
            return 0;
        }
        switch (text[at + 1]) {
            case '"':
            case '\\':
            case '/':
                len = 2;
                return static_cast<unsigned char>(text[at + 1]);
            case 'b':
                len = 2;
                return '\b';
            case 'f':
                len = 2;
                return '\f';
            case 'n':
                len = 2;
                return '\n';
            case 'r':
                len = 2;
                return '\r';
            case 't':
                len = 2;
                return '\t';
            case 'u':
                break;
            default:
                return 0;
        }
        const long unit = HexAt(text, at + 2, 4);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const long lo = At(text, at + 6, "\\u") ? HexAt(text, at + 8, 4) : -1;
            if (lo < 0xDC00 || lo > 0xDFFF) return 0;
            len = 12;
            return static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (lo - 0xDC00));
        }
        if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return 0;
        len = 6;
        return static_cast<char32_t>(unit);
    }

    std::vector<Node> m_nodes;
    std::vector<int> m_free;
    int m_root[256];  // the root's children by byte, -1 for none
};

// Each secret once, with the holds that keep it; a pinned one stays until unregistered.
struct SecretEntry {
    long holds = 0;
    bool pinned = false;
};

struct SecretStore {
    std::shared_mutex lock;  // shared while lines are masked
    std::unordered_map<std::string, SecretEntry> entries;
    SecretTrie trie;

    SecretEntry& Add(const std::string& secret) {
        auto [it, fresh] = entries.try_emplace(secret);
        if (fresh) {
            size_t chars = 0;
            for (size_t i = 0, len = 0; i < secret.size(); i += len, ++chars) DecodeUtf8At(secret, i, len);
            trie.Insert(secret, chars < kShortSecret);
        }
        return it->second;
    }
    void DropIfUnused(const std::string& secret) {
        auto it = entries.find(secret);
        if (it == entries.end() || it->second.holds > 0 || it->second.pinned) return;
        entries.erase(it);
        trie.Remove(secret);
    }
};

SecretStore& Secrets() {  // never destroyed: request threads may still log while the process exits
    static auto* s = new SecretStore;
    return *s;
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
    ReleaseHeld();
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
    ReleaseHeld();
    std::string prefix = companyId;
    std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    {
        std::lock_guard<std::mutex> g(m_cfgLock);
        m_prefix = SafeFolderName(prefix);
        m_account = SafeFolderName(account);
    }
    const std::string day = Today();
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
    m_fileBytes = 0;
    m_capBlocked = false;
    if (m_file) {
        chmod(path.c_str(), 0600);
        struct stat st;
        if (fstat(fileno(m_file), &st) == 0) m_fileBytes = static_cast<uint64_t>(st.st_size);
    }
    return path.string();
}

uint64_t Loger::DropOldestLines(size_t incoming) {
    const uint64_t cap = m_dayCap.load(std::memory_order_relaxed);
    if (fflush(m_file) != 0) return 0;
    // Another writer of the same file (a second program of the account) may have added to it.
    struct stat st;
    if (fstat(fileno(m_file), &st) == 0) m_fileBytes = static_cast<uint64_t>(st.st_size);
    // Half the bound stays: the file is rewritten once per half a bound of lines, not per line.
    const uint64_t keep = cap / 2 > incoming ? cap / 2 - incoming : 0;
    FILE* in = fopen(m_filePath.c_str(), "rbe");
    if (!in) return 0;
    uint64_t from = m_fileBytes > keep ? m_fileBytes - keep : 0;
    bool ok = true;
    if (from > 0) {
        // The first whole line at or after the cut: a line is never kept in part.
        ok = fseeko(in, static_cast<off_t>(from - 1), SEEK_SET) == 0;
        for (int c = 0; ok && (c = fgetc(in)) != EOF && c != '\n';) {
        }
        const off_t at = ftello(in);
        ok = ok && at >= 0;
        if (ok) from = static_cast<uint64_t>(at);
    }
    const std::string temp = m_filePath + ".trim";
    const int fd =
        ok ? ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600) : -1;
    FILE* out = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!out && fd >= 0) ::close(fd);
    uint64_t kept = 0;
    if (out) {
        char buffer[1 << 16];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, in)) > 0; kept += n)
            if (fwrite(buffer, 1, n, out) != n) ok = false;
        ok = !ferror(in) && ok;
        ok = fclose(out) == 0 && ok;
    } else {
        ok = false;
    }
    fclose(in);
    // The kept lines take the file's place in one step: a reader sees the old file or the new.
    if (!ok || rename(temp.c_str(), m_filePath.c_str()) != 0) {
        if (out) unlink(temp.c_str());
        return 0;
    }
    fclose(m_file);
    m_file = fopen(m_filePath.c_str(), "ab");
    m_fileBytes = kept;
    return from;
}

void Loger::WriteRaw(const std::string& text, const std::string& plain) {
    // text is one finished line; only the file is locked here
    const std::string day = Today();
    const auto now = std::chrono::steady_clock::now();
    uint64_t dropped = 0;
    {
        std::lock_guard<std::mutex> g(m_fileLock);
        dropped = WriteToFile(text, plain, day, now);
    }
    if (dropped > 0)
        Write(LogLevel::Warn, "Loger",
              "the day's file reached its bound of " + std::to_string(m_dayCap.load()) +
                  " bytes: its oldest " + std::to_string(dropped) + " bytes of lines left it");
}

// Called with m_fileLock held; the bytes of old lines that left the file for this one.
uint64_t Loger::WriteToFile(const std::string& text, const std::string& plain, const std::string& day,
                            std::chrono::steady_clock::time_point now) {
    uint64_t dropped = 0;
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
    bool written = false;
    if (m_file) {
        const uint64_t cap = m_dayCap.load(std::memory_order_relaxed);
        bool fits = cap == 0 || m_fileBytes + text.size() <= cap;
        if (!fits && !m_capBlocked) {
            dropped = DropOldestLines(text.size());
            fits = m_file && m_fileBytes + text.size() <= cap;
            if (!m_file) {
                fprintf(stderr,
                        "log: cannot open %s again after its oldest lines left; logging to standard error\n",
                        m_filePath.c_str());
                FallBackToStderr(now);
            } else if (!fits) {
                // The file could not be rewritten: until the next file, what does not fit goes to
                // standard error, and the rewrite is not tried line after line.
                m_capBlocked = true;
                fprintf(stderr,
                        "log: %s is at its bound and cannot be rewritten; logging to standard error\n",
                        m_filePath.c_str());
            }
        }
        if (m_file && fits) {
            if (fwrite(text.data(), 1, text.size(), m_file) != text.size() || fflush(m_file) != 0) {
                fclose(m_file);
                m_file = nullptr;
                fprintf(stderr, "log: write to %s failed; logging to standard error and trying again\n",
                        m_filePath.c_str());
                FallBackToStderr(now);
            } else {
                m_fileBytes += text.size();
                written = true;
            }
        }
    }
    if (!written) fprintf(stderr, "%s\n", plain.c_str());  // readable; secrets are already masked
    return dropped;
}

void Loger::SetDayCap(uint64_t bytes) {
    m_dayCap = bytes;
    std::lock_guard<std::mutex> g(m_fileLock);
    m_capBlocked = false;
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
        std::string text;
        text.reserve(category.size() + 3 + message.size());
        text.append(category).append(" : ").append(message);
        text = LogSecrets::Mask(std::move(text));
        CutToBound(text, m_dayCap.load(std::memory_order_relaxed) / 4);
        std::string line;
        line.reserve(48 + text.size());
        AppendStamp(line);
        char tid[24];
        const auto [tidEnd, tidError] = std::to_chars(tid, tid + sizeof tid, ThreadId());
        line.append(" [").append(tid, tidError == std::errc() ? tidEnd : tid).append("] ");
        line.append(LogLevelTag(level)).append(" ").append(text);
        if (m_mirror) fprintf(stderr, "%s\n", line.c_str());

        std::string key, iv;
        bool encrypt;
        {
            std::lock_guard<std::mutex> g(m_cfgLock);
            key = m_key;
            iv = m_iv;
            encrypt = m_encrypt;
        }
        if (m_holding.load(std::memory_order_acquire)) {
            std::lock_guard<std::mutex> g(m_heldLock);
            if (m_holding.load(std::memory_order_relaxed)) {
                m_held.push_back({std::move(line), std::move(key), std::move(iv), encrypt});
                return;
            }
        }
        WriteLine(line, key, iv, encrypt);
    } catch (...) {
        // logging never throws
    }
}

void Loger::WriteLine(const std::string& line, const std::string& key, const std::string& iv, bool encrypt) {
    std::string out;
    // Room for the hexadecimal of the padded cipher text and the line's end.
    out.reserve(encrypt ? (line.size() / 16 + 1) * 32 + 1 : line.size() + 1);
    if (!encrypt || !AesText::AppendEncryptedHex(out, line, key, iv))
        out = line;  // cipher failure: never lose the line
    out += '\n';
    WriteRaw(out, line);
}

void Loger::HoldLines() {
    m_holding = true;
}

void Loger::ReleaseHeld() {
    if (!m_holding.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> release(m_releaseLock);
    for (;;) {
        std::vector<HeldLine> batch;
        {
            std::lock_guard<std::mutex> g(m_heldLock);
            if (m_held.empty()) {
                // Written after every held line: a line that finds the wait over comes after them.
                m_holding = false;
                return;
            }
            batch.swap(m_held);
        }
        for (const HeldLine& held : batch) {
            try {
                WriteLine(held.line, held.key, held.iv, held.encrypt);
            } catch (...) {
                // logging never throws
            }
        }
    }
}

// ---------------------------------------------------------------------------

LogCipherSetUp::LogCipherSetUp(std::vector<Loger*> logs) : m_logs(std::move(logs)) {
    for (Loger* log : m_logs) log->HoldLines();
    try {
        m_thread = std::thread([this] {
            try {
                AesText::Prepare();
            } catch (...) {
                // The cipher is set up by the first line that needs it instead.
            }
            Release();
        });
    } catch (const std::system_error&) {
        Release();  // no thread: the lines are written at once, as without the wait
    }
}

LogCipherSetUp::~LogCipherSetUp() {
    if (m_thread.joinable()) m_thread.join();
    Release();
}

void LogCipherSetUp::Release() {
    for (Loger* log : m_logs) log->ReleaseHeld();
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
    SecretStore& store = Secrets();
    std::lock_guard<std::shared_mutex> g(store.lock);
    store.Add(secret).pinned = true;
}

void LogSecrets::Unregister(const std::string& secret) {
    SecretStore& store = Secrets();
    std::lock_guard<std::shared_mutex> g(store.lock);
    auto it = store.entries.find(secret);
    if (it == store.entries.end()) return;
    it->second.pinned = false;
    store.DropIfUnused(secret);
}

void LogSecrets::Acquire(const std::string& secret) {
    if (secret.empty()) return;
    SecretStore& store = Secrets();
    std::lock_guard<std::shared_mutex> g(store.lock);
    ++store.Add(secret).holds;
}

void LogSecrets::Release(const std::string& secret) {
    if (secret.empty()) return;
    SecretStore& store = Secrets();
    std::lock_guard<std::shared_mutex> g(store.lock);
    auto it = store.entries.find(secret);
    if (it == store.entries.end()) return;  // cleared meanwhile
    if (it->second.holds > 0) --it->second.holds;
    store.DropIfUnused(secret);
}

void LogSecrets::Clear() {
    SecretStore& store = Secrets();
    std::lock_guard<std::shared_mutex> g(store.lock);
    store.entries.clear();
    store.trie.Clear();
}

size_t LogSecrets::Size() {
    SecretStore& store = Secrets();
    std::shared_lock<std::shared_mutex> g(store.lock);
    return store.entries.size();
}

std::string LogSecrets::Mask(std::string text) {
    SecretStore& store = Secrets();
    std::shared_lock<std::shared_mutex> g(store.lock);
    if (store.trie.Empty()) return text;
    std::string out;
    size_t copied = 0;  // text before this is in out
    for (size_t pos = 0; pos < text.size();) {
        const size_t end = store.trie.LongestAt(text, pos);
        if (end == std::string::npos) {
            ++pos;
            continue;
        }
        out.append(text, copied, pos - copied);
        out += "******";
        pos = copied = end;
    }
    if (copied == 0) return text;
    out.append(text, copied, std::string::npos);
    return out;
}

SecretHold::SecretHold(const std::string& secret) : m_secret(secret) {
    LogSecrets::Acquire(m_secret);
}

SecretHold::SecretHold(const SecretHold& other) : m_secret(other.m_secret) {
    LogSecrets::Acquire(m_secret);
}

SecretHold& SecretHold::operator=(const SecretHold& other) {
    if (this != &other) Reset(other.m_secret);
    return *this;
}

SecretHold::SecretHold(SecretHold&& other) noexcept : m_secret(std::move(other.m_secret)) {
    other.m_secret.clear();
}

SecretHold& SecretHold::operator=(SecretHold&& other) noexcept {
    if (this != &other) {
        LogSecrets::Release(m_secret);
        m_secret = std::move(other.m_secret);
        other.m_secret.clear();
    }
    return *this;
}

SecretHold::~SecretHold() {
    LogSecrets::Release(m_secret);
}

void SecretHold::Reset(const std::string& secret) {
    if (secret == m_secret) return;
    // The new one first: a value held again in between never leaves the list.
    LogSecrets::Acquire(secret);
    LogSecrets::Release(m_secret);
    m_secret = secret;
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
