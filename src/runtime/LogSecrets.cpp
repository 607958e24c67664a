// The secrets the log masks: the values registered and held, and their search in a line.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/Loger.h"
#include "runtime/Utf8.h"

namespace {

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
