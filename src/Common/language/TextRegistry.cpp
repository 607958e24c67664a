/*
 * Keeps a process-wide index of text tables, by lower-cased section and then lower-cased key,
 * guarded by one mutex. The first call into TextRegistry builds the registry, which turns the
 * StringTexts entries into its first table before another one can be added. Tables are referenced
 * and not copied, so lookups return pointers into the arrays that were registered. Lookups go
 * through the hash index, while a separate ordered list serves callers that walk the tables.
 */
#include "Common/language/TextRegistry.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <unordered_map>

#include "Common/language/StringTexts.h"
#include "runtime/Loger.h"

namespace {

// Folds only A to Z, whatever the locale, so the bytes of UTF-8 text pass through unchanged.
std::string RegistryLower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Stops at the first difference or when both strings end together. A prefix sorts first because
// its closing zero is the smaller byte.
bool NoCaseLess(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const char x = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a - 'A' + 'a') : *a;
        const char y = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b - 'A' + 'a') : *b;
        if (x != y || !x) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
}

class Registry {
public:
    Registry() {
        // "String" from the shared table, keys as text.
        for (const auto& e : StringTexts::All()) {
            // A deque leaves its elements in place as it grows. In a vector, short strings would
            // move with their characters and the stored c_str() pointers would dangle.
            m_stringKeys.push_back(std::to_string(e.id));
            m_stringEntries.push_back(TextEntry{m_stringKeys.back().c_str(), e.text, e.form});
        }
        // Must follow the loop: the table keeps the address of the entries, and another push_back
        // could move them.
        AddLocked(TextTable{"String", m_stringEntries.data(), m_stringEntries.size()});
    }

    void Add(const TextTable& table) {
        std::lock_guard<std::mutex> g(m_lock);
        AddLocked(table);
    }

    // Returns a copy, so the caller can walk the list without holding the lock.
    std::vector<TextTable> Tables() {
        std::lock_guard<std::mutex> g(m_lock);
        return m_tables;
    }

    bool HasSection(const std::string& section) {
        std::lock_guard<std::mutex> g(m_lock);
        return m_index.count(RegistryLower(section)) != 0;
    }

    const TextEntry* Find(const std::string& section, const std::string& key) {
        std::lock_guard<std::mutex> g(m_lock);
        auto s = m_index.find(RegistryLower(section));
        if (s == m_index.end()) return nullptr;
        auto k = s->second.find(RegistryLower(key));
        return k == s->second.end() ? nullptr : k->second;
    }

private:
    void AddLocked(const TextTable& table) {
        const std::string name = RegistryLower(table.section ? table.section : "");
        if (name.empty() || m_index.count(name)) {
            // Registering a library twice (a test's start-up after the program's) adds nothing;
            // a second table of another library for the same section is a fault of the program.
            bool same = false;
            // Two tables count as the same when they share the entries array; the contents are not
            // compared.
            for (const auto& t : m_tables) same = same || t.entries == table.entries;
            if (!same)
                LOG_ERROR(VPOS, std::string("abnormal return: a second text table for section \"") +
                                    (table.section ? table.section : "") + "\" ignored");
            return;
        }
        auto& keys = m_index[name];
        for (std::size_t i = 0; i < table.count; ++i) {
            // emplace keeps the entry that came first, so a repeated key is logged and its later
            // text is never found.
            if (!keys.emplace(RegistryLower(table.entries[i].key), &table.entries[i]).second)
                LOG_ERROR(VPOS, std::string("abnormal return: key ") + table.entries[i].key +
                                    " twice in the text table of \"" + table.section + "\"");
        }
        // "String" (the first) stays first; the rest by name, so the order does not depend on
        // which library registered first.
        auto before = [](const TextTable& a, const TextTable& b) { return NoCaseLess(a.section, b.section); };
        // The search starts behind the first element, which keeps "String" in front even of names
        // that sort before it.
        m_tables.insert(m_tables.empty()
                            ? m_tables.end()
                            : std::upper_bound(m_tables.begin() + 1, m_tables.end(), table, before),
                        table);
    }

    std::mutex m_lock;
    std::deque<std::string> m_stringKeys;  // stable addresses for the entries
    std::vector<TextEntry> m_stringEntries;
    std::vector<TextTable> m_tables;
    std::unordered_map<std::string, std::unordered_map<std::string, const TextEntry*>> m_index;
};

Registry& Instance() {
    static Registry* registry = new Registry();  // lives as long as the process
    return *registry;
}

}  // namespace

namespace TextRegistry {

void Add(const TextTable& table) {
    Instance().Add(table);
}

void Add(std::initializer_list<TextTable> tables) {
    for (const auto& t : tables) Instance().Add(t);
}

std::vector<TextTable> Tables() {
    return Instance().Tables();
}

bool HasSection(const std::string& section) {
    return Instance().HasSection(section);
}

const TextEntry* Find(const std::string& section, const std::string& key) {
    return Instance().Find(section, key);
}

}  // namespace TextRegistry
