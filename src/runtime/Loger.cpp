/*
 * Turns log calls into masked, stamped lines and appends them to a daily file, encrypted unless
 * that is switched off. Write builds the line, copies the cipher settings, then either parks the
 * line in m_held or passes it through WriteLine and WriteRaw to WriteToFile, which opens the file,
 * keeps it within its bound and turns to standard error when the file cannot take the line.
 * m_cfgLock guards the settings, m_heldLock the waiting lines, m_fileLock the open file; m_cfgLock
 * may be taken inside m_fileLock, not the other way round. LogCipherSetUp keeps plain pointers to
 * its logs, so they must outlive it.
 */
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
    // The system call is made once per thread; later lines reuse the number.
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

// The reference points at this thread's cache, so the next call on the same thread may change what
// it shows.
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
    // Digits are placed by hand to keep leading zeros: 47 ms gives 0, 4 and 7, so ".047".
    const char frac[4] = {'.', static_cast<char>('0' + ms / 100), static_cast<char>('0' + ms / 10 % 10),
                          static_cast<char>('0' + ms % 10)};
    out.append(frac, sizeof frac);
}

// A text longer than `bound` (0: none) is cut there, at the start of a character, and says so.
void CutToBound(std::string& text, uint64_t bound) {
    if (bound == 0 || text.size() <= bound) return;
    // In UTF-8 the bytes after a character's first look like 10xxxxxx. If a two-byte character
    // lies at 9 and 10 and the bound is 10, the cut steps back to 9 and the character leaves
    // whole. The note is appended after the cut, so the result can be a little longer than the
    // bound.
    size_t cut = static_cast<size_t>(bound);
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    const size_t removed = text.size() - cut;
    text.resize(cut);
    text.append(" ... (").append(std::to_string(removed)).append(" more bytes cut)");
}

// VOSTREL_HOME wins over the program's own folder. The error_code form of read_symlink does not
// throw on a failed read; the root is then "log", relative to the working directory.
std::string DefaultRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (const char* home = getenv("VOSTREL_HOME"); home && *home) return (fs::path(home) / "log").string();
    if (ec) return "log";
    return (exe.parent_path() / "log").string();
}

// Makes one path component out of free text: a separator becomes '_', so "a/b" gives "a_b", while
// bytes from 0x80 up pass and UTF-8 names stay readable. The result is never empty, which
// OpenFileFor relies on to tell a named account from none.
std::string SafeFolderName(const std::string& s) {
    std::string out;
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        out += (std::isalnum(u) || c == '_' || c == '-' || c == '.' || c == '@' || u >= 0x80) ? c : '_';
    }
    // Dots are allowed one by one, so the two names that mean a folder itself or its parent have
    // to be caught as a whole.
    if (out.empty() || out == "." || out == "..") out = "_";
    return out;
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
    // Reached only by a value outside the enumeration.
    return "[Info]";
}

// Works in three passes. "std::map<int, A> ns::Foo::Bar(int)" loses its argument list, then
// everything up to the last blank outside brackets, leaving "ns::Foo::Bar", and then all but the
// last two parts, giving "Foo::Bar". Null gives an empty name.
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
    // Runs backwards, so '>' opens a bracket level and '<' closes it; the blank inside "<int, A>"
    // is therefore not taken for the end of the return type.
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
    // With last at 0, last - 1 would wrap round and the second search would cover the whole
    // string.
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
        // The last occurrence counts, and p + 1 drops the leading slash: "/home/src/app/src/a.cpp"
        // becomes "src/a.cpp". A path with none of these folders stays as it is.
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
    // The upper limit is Exception itself, so lines of that level pass whatever is asked for: 9
    // becomes 5, -3 becomes 0.
    m_level = std::clamp(level, 0, static_cast<int>(LogLevel::Exception));
}
void Loger::SetMirrorToStderr(bool mirror) {
    m_mirror = mirror;
}

// Key and IV change together or not at all. Lines already waiting in m_held keep the pair they
// were logged with.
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
    // Must run before any lock is taken here: it writes lines, which needs m_cfgLock and
    // m_fileLock, and these mutexes are not recursive.
    ReleaseHeld();
    {
        std::lock_guard<std::mutex> g(m_cfgLock);
        m_root = folder;
    }
    std::lock_guard<std::mutex> g(m_fileLock);
    if (m_file) fclose(m_file);
    m_file = nullptr;
    // An empty day equals no real day key, so the next line opens its file under the new root at
    // once, without waiting out a pause from an earlier failure.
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

// Switches to the account's file right away and tells whether it could be opened. Only the prefix
// is lowered, the account keeps its case: "AB/1" gives files named "yyyy_mm_dd_ab_1.log". After
// false, m_fileDay is still empty, so the next line tries to open the file again.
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
    // The error is not looked at here: if the folder is missing, the fopen below fails and reports
    // it.
    fs::create_directories(dir, ec);
    std::string name = day + (prefix.empty() ? "" : "_" + prefix) + ".log";
    fs::path path = dir / name;
    // Append mode puts writes at the current end of the file, also when another program writes to
    // it.
    m_file = fopen(path.c_str(), "ab");
    m_fileBytes = 0;
    m_capBlocked = false;
    if (m_file) {
        // fopen creates files with the rights the umask leaves; this narrows them to the owner.
        chmod(path.c_str(), 0600);
        struct stat st;
        // The file may hold lines of an earlier run, and these count towards the bound too.
        if (fstat(fileno(m_file), &st) == 0) m_fileBytes = static_cast<uint64_t>(st.st_size);
    }
    return path.string();
}

// Copies the newest lines to a temporary file beside the log and renames it over the log. Until
// the rename succeeds, the old file and m_file stay usable. Afterwards m_file may be null if
// reopening failed, so the caller has to look at it and at m_fileBytes, not only at the returned
// count.
uint64_t Loger::DropOldestLines(size_t incoming) {
    const uint64_t cap = m_dayCap.load(std::memory_order_relaxed);
    // The copy is read through a second handle, which sees only what has left this one's buffer.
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
    // fdopen takes over the descriptor only when it succeeds.
    if (!out && fd >= 0) ::close(fd);
    uint64_t kept = 0;
    if (out) {
        char buffer[1 << 16];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, in)) > 0; kept += n)
            if (fwrite(buffer, 1, n, out) != n) ok = false;
        ok = !ferror(in) && ok;
        // Buffered bytes may fail to reach the disk only now, so the close is checked before the
        // rename. It stands first in the condition so that it runs even after an earlier error.
        ok = fclose(out) == 0 && ok;
    } else {
        ok = false;
    }
    fclose(in);
    // The kept lines take the file's place in one step: a reader sees the old file or the new.
    if (!ok || rename(temp.c_str(), m_filePath.c_str()) != 0) {
        // The stream is already closed; the pointer only tells that the temporary file was made.
        if (out) unlink(temp.c_str());
        return 0;
    }
    // The old handle still refers to the replaced file, where further lines would vanish from the
    // log; the name has to be opened anew.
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
    // Done after the lock is released, because Write can come back here and take m_fileLock again.
    if (dropped > 0)
        Write(LogLevel::Warn, "Loger",
              "the day's file reached its bound of " + std::to_string(m_dayCap.load()) +
                  " bytes: its oldest " + std::to_string(dropped) + " bytes of lines left it");
}

// Called with m_fileLock held; the bytes of old lines that left the file for this one.
uint64_t Loger::WriteToFile(const std::string& text, const std::string& plain, const std::string& day,
                            std::chrono::steady_clock::time_point now) {
    uint64_t dropped = 0;
    // A new day opens its file at once. With no file open on the same day, a try is made only when
    // no outage is running or its pause is over.
    if (day != m_fileDay || (!m_file && (!m_stderrFallback || now >= m_nextReopen))) {
        if (m_file) fclose(m_file);
        m_file = nullptr;
        m_filePath = OpenFileFor(day);
        // Set even when opening failed; otherwise the day would differ on the next line and the
        // pause would be skipped.
        m_fileDay = day;
        if (m_file) {
            if (m_stderrFallback) fprintf(stderr, "log: writing to %s again\n", m_filePath.c_str());
            m_stderrFallback = false;
            m_reopenDelayMs = 0;
        } else {
            // Only the first failure of an outage is reported, not each retry.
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
            // Worked out afresh from m_fileBytes, since the rewrite may have failed or freed too
            // little.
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
            // Flushing line by line hands the text to the system before the lock is released, so a
            // crash of the process does not lose it and a full disk shows up here.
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
    // Reached with no file, with a line that does not fit and after a failed write alike.
    if (!written) fprintf(stderr, "%s\n", plain.c_str());  // readable; secrets are already masked
    return dropped;
}

void Loger::SetDayCap(uint64_t bytes) {
    m_dayCap = bytes;
    std::lock_guard<std::mutex> g(m_fileLock);
    // A new bound may make room, so the rewrite may be tried again.
    m_capBlocked = false;
}

// Called with m_fileLock held: the next try of the file after a growing pause.
void Loger::FallBackToStderr(std::chrono::steady_clock::time_point now) {
    m_stderrFallback = true;
    // With the defaults the pauses run 1000, 2000, 4000 and so on to 32000, then stay at 60000 ms.
    // A delay of 0 stands for no outage yet.
    m_reopenDelayMs = m_reopenDelayMs == 0 ? m_reopenFirstMs : std::min(m_reopenDelayMs * 2, m_reopenMaxMs);
    m_nextReopen = now + std::chrono::milliseconds(m_reopenDelayMs);
}

void Loger::SetReopenBackoff(int firstMs, int maxMs) {
    std::lock_guard<std::mutex> g(m_fileLock);
    // At least 1 ms, since a pause of 0 would retry on each line. The second limit keeps the
    // maximum from falling below the first pause.
    m_reopenFirstMs = std::max(1, firstMs);
    m_reopenMaxMs = std::max(m_reopenFirstMs, maxMs);
}

void Loger::Write(LogLevel level, const std::string& category, const std::string& message) {
    try {
        if (static_cast<int>(level) < m_level.load(std::memory_order_relaxed)) return;
        std::string text;
        text.reserve(category.size() + 3 + message.size());
        text.append(category).append(" : ").append(message);
        // Masking comes before the cut, because a secret cut in two would no longer be recognised,
        // and before the mirror, which prints the same text.
        text = LogSecrets::Mask(std::move(text));
        CutToBound(text, m_dayCap.load(std::memory_order_relaxed) / 4);
        std::string line;
        line.reserve(48 + text.size());
        AppendStamp(line);
        char tid[24];
        const auto [tidEnd, tidError] = std::to_chars(tid, tid + sizeof tid, ThreadId());
        // to_chars writes no terminating zero, so the number is appended by its two ends.
        line.append(" [").append(tid, tidError == std::errc() ? tidEnd : tid).append("] ");
        line.append(LogLevelTag(level)).append(" ").append(text);
        if (m_mirror) fprintf(stderr, "%s\n", line.c_str());

        std::string key, iv;
        bool encrypt;
        {
            // One lock for all three, so that a key is never paired with the IV of another
            // SetCipher call. The copies let the encryption run without the lock.
            std::lock_guard<std::mutex> g(m_cfgLock);
            key = m_key;
            iv = m_iv;
            encrypt = m_encrypt;
        }
        // The first look spares the lock when nothing is held. The second is needed because
        // ReleaseHeld clears the flag under m_heldLock: without it a line could be added after the
        // last batch was taken and be left behind.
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

// The line break is added after encryption, so the file can be split into lines, and trimmed by
// DropOldestLines, without the key.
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

// Writes batch after batch until none is left. A second caller waits on m_releaseLock, so
// SetKeyPrefix cannot switch files while another thread is still writing a batch.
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
            // Taking the whole batch lets the writing run without m_heldLock. Other threads can go
            // on adding lines, and so can this one: the Warn from WriteRaw ends up in m_held as
            // well.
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
    // The wait begins here, not in Start, so lines logged between the two are held too.
    for (Loger* log : m_logs) log->HoldLines();
}

void LogCipherSetUp::Start() {
    if (m_started) return;
    // Set before the thread is made, so a failed start is not repeated. It is a plain bool, so
    // Start is for one thread at a time.
    m_started = true;
    try {
        m_thread = std::thread([this] {
            // An exception leaving a thread's function would end the program; caught here, it also
            // does not keep Release from running.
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
    // Joining comes first: destroying a std::thread that is still joinable ends the program, and
    // the thread uses m_logs. The Release after it does nothing if the thread has already ended
    // the wait.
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
    // Checked here as well as in Write, so that the text is not built when trace lines are off.
    if (m_level.load(std::memory_order_relaxed) > static_cast<int>(LogLevel::Trace)) return;
    Write(LogLevel::Trace, category, "IN(line=" + std::to_string(line) + ")");
}

void Loger::TraceOut(const std::string& category, int line, const std::string& retValue) {
    if (m_level.load(std::memory_order_relaxed) > static_cast<int>(LogLevel::Trace)) return;
    Write(LogLevel::Trace, category, "OUT(line=" + std::to_string(line) + ",retValue=" + retValue + ")");
}

// ---------------------------------------------------------------------------

VostrelBuilder& VostrelBuilder::GetInstance() {
    // The destructors of the two logs therefore never run; nothing is lost by that, as WriteToFile
    // flushes line by line.
    static VostrelBuilder* instance = new VostrelBuilder;  // never destroyed: workers may log at exit
    return *instance;
}

// File names carry only the day and the prefix, so the subfolder is what keeps the two logs from
// sharing one file.
VostrelBuilder::VostrelBuilder() : m_main("main", ""), m_call("call", "CallLog") {}
