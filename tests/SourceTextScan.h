#pragma once
// Finds the interface texts the sources look up with literal arguments: the direct
// `GetText(section, key, default)` calls and the calls of the small per-file helpers that wrap
// it (a helper with a fixed section, or one that passes its section on). Sections, keys and
// defaults may be literals or constants of the file (or of its folder) holding a literal.
// `GetStringText(id)` is a look-up in "String" with the shared table's default.
//
// A plain text scan, not a compiler: what it cannot resolve (a key from a table, a section
// from a member) is returned apart, so a reader can see what the check does not cover.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace sourcetexts {

struct FoundText {
    std::string file;  // relative to the scanned root
    int line = 0;
    std::string section;  // empty for GetStringText
    std::string key;
    std::string def;
    bool stringTable = false;  // GetStringText: the default is the shared table's
    bool tableRow = false;     // a row {key, "default"} of a table a look-up walks
};

struct ScanResult {
    std::vector<FoundText> texts;
    // "file:line call" of look-ups with a literal default whose section or key is not told.
    std::vector<std::string> unresolved;
};

namespace detail {

// Comments become blanks (line breaks kept), string and character literals stay.
inline std::string StripComments(const std::string& s) {
    std::string out = s;
    size_t i = 0, n = s.size();
    while (i < n) {
        char c = s[i];
        if (c == '"' || c == '\'') {
            // A raw string literal R"( ... )" is kept whole.
            if (c == '"' && i > 0 && s[i - 1] == 'R') {
                size_t open = s.find('(', i);
                if (open == std::string::npos) break;
                std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
                size_t end = s.find(close, open);
                i = end == std::string::npos ? n : end + close.size();
                continue;
            }
            ++i;
            while (i < n && s[i] != c) {
                if (s[i] == '\\') ++i;
                if (s[i] == '\n') break;
                ++i;
            }
            ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n') out[i++] = ' ';
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            while (i < n && !(s[i] == '*' && i + 1 < n && s[i + 1] == '/')) {
                if (s[i] != '\n') out[i] = ' ';
                ++i;
            }
            if (i < n) out[i] = out[i + 1] = ' ';
            i += 2;
        } else {
            ++i;
        }
    }
    return out;
}

// The value of a C++ string literal body (between the quotes).
inline std::string Unescape(const std::string& body) {
    std::string out;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\' || i + 1 == body.size()) {
            out += body[i];
            continue;
        }
        char e = body[++i];
        switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '0':
                out += '\0';
                break;
            default:
                out += e;
        }
    }
    return out;
}

// One argument as written: a literal (strings concatenated), a number or a name.
struct Arg {
    enum Kind { kString, kNumber, kName, kOther } kind = kOther;
    std::string value;
};

inline Arg ReadArg(const std::string& text) {
    static const std::regex kStrings(R"re(^\s*(?:(?:u8)?"(?:[^"\\]|\\.)*"\s*)+$)re");
    static const std::regex kOne(R"re("((?:[^"\\]|\\.)*)")re");
    static const std::regex kNumber(R"re(^\s*(\d+)\s*$)re");
    static const std::regex kName(R"re(^\s*(?:[A-Za-z_]\w*::)*([A-Za-z_]\w*)\s*$)re");
    static const std::regex kWrapped(
        R"re(^\s*(?:std::string|QString::fromUtf8|QStringLiteral)\s*\((.*)\)\s*$)re");
    std::smatch m;
    if (std::regex_match(text, m, kWrapped)) return ReadArg(m[1].str());
    Arg a;
    if (std::regex_match(text, kStrings)) {
        a.kind = Arg::kString;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), kOne); it != std::sregex_iterator();
             ++it)
            a.value += Unescape((*it)[1].str());
    } else if (std::regex_match(text, m, kNumber)) {
        a.kind = Arg::kNumber;
        a.value = m[1].str();
    } else if (std::regex_match(text, m, kName)) {
        a.kind = Arg::kName;
        a.value = m[1].str();
    }
    return a;
}

// The arguments of the call whose "(" is at `open`; nullopt when it does not close.
inline std::optional<std::vector<std::string>> SplitArgs(const std::string& s, size_t open,
                                                         size_t* end = nullptr) {
    std::vector<std::string> args;
    std::string cur;
    int depth = 0;
    for (size_t i = open + 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < s.size() && s[j] != c) j += s[j] == '\\' ? 2 : 1;
            cur += s.substr(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') ++depth;
        if ((c == ')' || c == ']' || c == '}') && depth-- == 0) {
            if (!cur.empty() || !args.empty()) args.push_back(cur);
            if (end) *end = i;
            return args;
        }
        if (c == ',' && depth == 0) {
            args.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    return std::nullopt;
}

// A helper: how its parameters feed GetText. A fixed section is a literal or constant of its
// file; -1 positions mean fixed.
struct Wrapper {
    int arity = 0;
    int sectionParam = -1;
    std::string fixedSection;  // a name to resolve in the caller's file, or a literal
    bool fixedIsName = false;
    int keyParam = -1;
    int defParam = -1;
};

struct Call {
    std::string name;
    std::vector<std::string> args;
};

struct Head {
    size_t begin = 0, end = 0;  // the body
    mutable bool isWrapper = false;
    std::string name;
    std::vector<std::string> params;
    std::vector<Call> calls;
};

struct SourceFile {
    std::string rel;
    std::string folder;
    std::string text;  // comments stripped
    std::map<std::string, std::string> constants;
    std::multimap<std::string, Wrapper> wrappers;
    std::vector<std::string> includes;  // "path" includes, relative to the scanned root
    std::vector<Head> heads;
};

inline std::string LastName(const std::string& param) {
    static const std::regex kLast(R"re(([A-Za-z_]\w*)\s*(?:=.*)?$)re");
    std::smatch m;
    std::string p = param;
    while (!p.empty() && std::isspace(static_cast<unsigned char>(p.back()))) p.pop_back();
    return std::regex_search(p, m, kLast) ? m[1].str() : "";
}

inline int LineOf(const std::string& s, size_t pos) {
    return 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<long>(pos), '\n'));
}

inline void ReadFile(SourceFile& f) {
    static const std::regex kConstant(
        R"re(\b([A-Za-z_]\w*)\s*(?:\[\])?\s*=\s*((?:(?:u8)?"(?:[^"\\]|\\.)*"\s*)+);)re");
    for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), kConstant);
         it != std::sregex_iterator(); ++it) {
        Arg a = ReadArg((*it)[2].str());
        if (a.kind == Arg::kString) f.constants.emplace((*it)[1].str(), a.value);
    }
    static const std::regex kNumberConstant(R"re(\b(k[A-Z]\w*)\s*=\s*(\d+)\s*;)re");
    for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), kNumberConstant);
         it != std::sregex_iterator(); ++it)
        f.constants.emplace((*it)[1].str(), (*it)[2].str());
    static const std::regex kInclude(R"re(#include\s+"([^"]+)")re");
    for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), kInclude); it != std::sregex_iterator();
         ++it)
        f.includes.push_back((*it)[1].str());
    // Function or lambda heads with a short body: helpers when their body passes parameters
    // on to GetText or to another helper (settled in Scan).
    static const std::regex kHead(
        R"re(\b([A-Za-z_]\w*)\s*(?:=\s*\[[^\]]*\]\s*)?\(([^()]*)\)\s*(?:const\s*)?(?:->\s*[\w:]+\s*)?\{)re");
    static const std::regex kCallIn(R"re(\b([A-Za-z_]\w*)\s*(?:<[^<>;(){}]*>)?\s*\()re");
    for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), kHead); it != std::sregex_iterator();
         ++it) {
        const std::string name = (*it)[1].str();
        if (name == "if" || name == "for" || name == "while" || name == "switch" || name == "GetText")
            continue;
        size_t bodyStart = static_cast<size_t>(it->position() + it->length());
        // The body up to its closing brace; helpers are short, so a long body is no helper.
        std::string body = f.text.substr(bodyStart, 1500);
        for (size_t i = 0, depth = 0; i < body.size(); ++i) {
            if (body[i] == '{') ++depth;
            if (body[i] == '}' && depth-- == 0) {
                body.resize(i);
                break;
            }
        }
        Head h;
        h.name = name;
        h.begin = bodyStart;
        h.end = bodyStart + body.size();
        if (auto ps = SplitArgs("(" + (*it)[2].str() + ")", 0))
            for (auto& p : *ps) h.params.push_back(LastName(p));
        if (h.params.size() < 2) continue;
        for (auto c = std::sregex_iterator(body.begin(), body.end(), kCallIn); c != std::sregex_iterator();
             ++c) {
            auto args = SplitArgs(body, static_cast<size_t>(c->position() + c->length() - 1));
            if (!args || args->size() < 2) continue;
            h.calls.push_back({(*c)[1].str(), *args});
        }
        if (!h.calls.empty()) f.heads.push_back(std::move(h));
    }
}

// Settles which heads are helpers: their body calls GetText or a helper, passing the key and
// default parameters on.
template <typename FindWrapper>
bool SettleHead(SourceFile& f, const Head& h, FindWrapper&& findWrapper) {
    auto paramIndex = [&](const std::string& arg) {
        Arg a = ReadArg(arg);
        if (a.kind != Arg::kName) return -1;
        auto at = std::find(h.params.begin(), h.params.end(), a.value);
        return at == h.params.end() ? -1 : static_cast<int>(at - h.params.begin());
    };
    for (const auto& call : h.calls) {
        std::string sectionArg, keyArg, defArg;
        Wrapper w;
        w.arity = static_cast<int>(h.params.size());
        if (call.name == "GetText" && call.args.size() == 3) {
            sectionArg = call.args[0];
            keyArg = call.args[1];
            defArg = call.args[2];
        } else if (call.name == h.name && static_cast<int>(call.args.size()) == w.arity) {
            continue;
        } else if (const auto* callee = findWrapper(f, call.name, static_cast<int>(call.args.size()))) {
            keyArg = call.args[static_cast<size_t>(callee->keyParam)];
            defArg = call.args[static_cast<size_t>(callee->defParam)];
            if (callee->sectionParam >= 0) {
                sectionArg = call.args[static_cast<size_t>(callee->sectionParam)];
            } else {
                w.fixedSection = callee->fixedSection;
                w.fixedIsName = callee->fixedIsName;
            }
        } else {
            continue;
        }
        w.keyParam = paramIndex(keyArg);
        w.defParam = paramIndex(defArg);
        if (w.keyParam < 0 || w.defParam < 0) continue;
        if (!sectionArg.empty()) {
            w.sectionParam = paramIndex(sectionArg);
            if (w.sectionParam < 0) {
                Arg s = ReadArg(sectionArg);
                if (s.kind != Arg::kString && s.kind != Arg::kName) continue;
                w.fixedSection = s.value;
                w.fixedIsName = s.kind == Arg::kName;
            }
        }
        auto [b, e] = f.wrappers.equal_range(h.name);
        for (auto it = b; it != e; ++it)
            if (it->second.arity == w.arity) return false;
        f.wrappers.emplace(h.name, w);
        h.isWrapper = true;
        return true;
    }
    return false;
}

}  // namespace detail

inline ScanResult Scan(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    using namespace detail;
    std::vector<SourceFile> files;
    files.reserve(4096);
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        SourceFile f;
        f.rel = fs::relative(e.path(), root).generic_string();
        f.folder = fs::path(f.rel).parent_path().generic_string();
        f.text = StripComments(s.str());
        ReadFile(f);
        files.push_back(std::move(f));
    }
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.rel < b.rel; });

    // A name resolves in its file first, then in its folder, then anywhere, when it is unique there.
    // Only constants by the code's naming (kName, or a name with "Section") are taken: a
    // helper's parameter never resolves.
    static const std::regex kConstantName(R"re(^(?:k[A-Z]\w*|\w*[Ss]ection\w*)$)re");
    auto resolveConstant = [&](const SourceFile& f, const std::string& name) -> std::optional<std::string> {
        if (!std::regex_match(name, kConstantName)) return std::nullopt;
        if (auto it = f.constants.find(name); it != f.constants.end()) return it->second;
        for (const auto& inc : f.includes)
            for (const auto& o : files)
                if (o.rel == inc)
                    if (auto it = o.constants.find(name); it != o.constants.end()) return it->second;
        for (int scope = 0; scope < 2; ++scope) {
            std::optional<std::string> found;
            bool clash = false;
            for (const auto& o : files) {
                if (scope == 0 && o.folder != f.folder) continue;
                auto it = o.constants.find(name);
                if (it == o.constants.end()) continue;
                if (found && *found != it->second) clash = true;
                found = it->second;
            }
            if (found && !clash) return found;
        }
        return std::nullopt;
    };
    // Helpers by name and number of arguments: the caller's file, its folder, then helpers that
    // take their section as a parameter (the same wherever they are) and those of headers.
    auto findWrapper = [&](const SourceFile& f, const std::string& name, int arity,
                           const SourceFile** owner) -> const Wrapper* {
        auto pick = [&](const SourceFile& o) -> const Wrapper* {
            auto [b, e] = o.wrappers.equal_range(name);
            for (auto it = b; it != e; ++it)
                if (it->second.arity == arity) return &it->second;
            return nullptr;
        };
        if (auto w = pick(f)) return *owner = &f, w;
        for (const auto& o : files)
            if (o.folder == f.folder)
                if (auto w = pick(o)) return *owner = &o, w;
        for (const auto& o : files)
            if (auto w = pick(o); w && (w->sectionParam >= 0 || o.rel.ends_with(".h"))) return *owner = &o, w;
        return nullptr;
    };

    auto findForSettle = [&](const SourceFile& f, const std::string& name, int arity) {
        const SourceFile* owner = nullptr;
        return findWrapper(f, name, arity, &owner);
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (auto& f : files)
            for (const auto& h : f.heads) changed = SettleHead(f, h, findForSettle) || changed;
    }

    ScanResult result;
    std::vector<std::pair<const SourceFile*, std::set<std::string>>> walked;
    static const std::regex kCall(R"re(\b([A-Za-z_]\w*)\s*(?:<[^<>;(){}]*>)?\s*\()re");
    for (const auto& f : files) {
        if (f.rel.starts_with("Common/language/")) continue;  // the look-up itself
        std::set<std::string> tableSections;
        for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), kCall);
             it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[1].str();
            const size_t open = static_cast<size_t>(it->position() + it->length() - 1);
            if (name == "GetStringText") {
                auto args = SplitArgs(f.text, open);
                if (!args || args->size() != 1) continue;
                Arg id = ReadArg((*args)[0]);
                if (id.kind == Arg::kName)
                    if (auto v = resolveConstant(f, id.value)) id = {Arg::kNumber, *v};
                if (id.kind != Arg::kNumber) continue;
                result.texts.push_back({f.rel, LineOf(f.text, open), "String", id.value, "", true});
                continue;
            }
            auto args = SplitArgs(f.text, open);
            if (!args) continue;
            const int arity = static_cast<int>(args->size());
            std::string section, sectionArg, keyArg, defArg;
            bool sectionIsName = false;
            const SourceFile* owner = &f;
            if (name == "GetText" && arity == 3) {
                sectionArg = (*args)[0];
                keyArg = (*args)[1];
                defArg = (*args)[2];
            } else if (const Wrapper* w = findWrapper(f, name, arity, &owner)) {
                keyArg = (*args)[static_cast<size_t>(w->keyParam)];
                defArg = (*args)[static_cast<size_t>(w->defParam)];
                if (w->sectionParam >= 0) {
                    sectionArg = (*args)[static_cast<size_t>(w->sectionParam)];
                } else {
                    section = w->fixedSection;
                    sectionIsName = w->fixedIsName;
                }
            } else {
                continue;
            }
            Arg def = ReadArg(defArg);
            if (def.kind == Arg::kName)
                if (auto v = resolveConstant(f, def.value)) def = {Arg::kString, *v};
            bool ok = true;
            if (!sectionArg.empty()) {
                Arg s = ReadArg(sectionArg);
                if (s.kind == Arg::kString) {
                    section = s.value;
                } else if (s.kind == Arg::kName) {
                    section = s.value;
                    sectionIsName = true;
                } else {
                    ok = false;
                }
            }
            if (ok && sectionIsName) {
                auto v = resolveConstant(*owner, section);
                if (!v) v = resolveConstant(f, section);
                if (v) section = *v;
                ok = v.has_value();
            }
            Arg key = ReadArg(keyArg);
            if (key.kind == Arg::kName)
                if (auto v = resolveConstant(f, key.value)) key = {Arg::kNumber, *v};
            if (def.kind != Arg::kString || (key.kind != Arg::kNumber && key.kind != Arg::kString)) {
                // Key and default from variables outside a helper's body: a table of the file
                // is walked.
                static const std::regex kDeclaration(
                    R"re(^\s*(?:const\s+)?[\w:<>]+[\s*&]+\w+\s*(?:=.*)?$)re");
                bool inHelper = std::regex_match(defArg, kDeclaration);  // a declaration's parameters
                for (const auto& h : f.heads)
                    inHelper = inHelper || (h.isWrapper && open >= h.begin && open < h.end);
                if (ok && !inHelper && def.kind != Arg::kString) tableSections.insert(section);
                if (def.kind != Arg::kString) continue;
                ok = false;
            }
            const int line = LineOf(f.text, open);
            if (ok && key.value.empty()) ok = false;  // no key: nothing a pack could hold
            if (!ok) {
                result.unresolved.push_back(f.rel + ":" + std::to_string(line) + " " + name);
                continue;
            }
            result.texts.push_back({f.rel, line, section, key.value, def.value, false});
        }
        if (!tableSections.empty()) walked.emplace_back(&f, std::move(tableSections));
    }
    std::set<std::string> known;
    for (const auto& t : result.texts) known.insert(t.section);
    for (auto& [fp, tableSections] : walked) {
        const SourceFile& f = *fp;
        // Rows of the file's tables: {..., [section,] key, "default", ...}. A row names its
        // section or takes the one the file's walking look-up uses.
        static const std::regex kRow(
            R"re((?:(?:"(\w+)"|\b(k\w*Section)\b)\s*,\s*)?"?(\b[1-9]\d{4}\b)"?\s*,\s*((?:u8)?"(?:[^"\\]|\\.)*"))re");
        static const std::regex kBraces(R"re(\{([^{}]*)\})re");
        for (auto b = std::sregex_iterator(f.text.begin(), f.text.end(), kBraces);
             b != std::sregex_iterator(); ++b) {
            const std::string inner = (*b)[1].str();
            if (inner.find(';') != std::string::npos) continue;  // a block of statements, no table
            for (auto r = std::sregex_iterator(inner.begin(), inner.end(), kRow); r != std::sregex_iterator();
                 ++r) {
                // A row starts after "{" or ","; "(" would be a call's arguments.
                size_t before = static_cast<size_t>(r->position());
                while (before > 0 && std::isspace(static_cast<unsigned char>(inner[before - 1]))) --before;
                if (before > 0 && inner[before - 1] != ',') continue;
                // A literal before the key is its section when it names one the code looks in.
                std::string section;
                if ((*r)[1].matched && known.count((*r)[1].str())) {
                    section = (*r)[1].str();
                } else if ((*r)[2].matched) {
                    if (auto v = resolveConstant(f, (*r)[2].str())) section = *v;
                } else if (tableSections.size() == 1) {
                    section = *tableSections.begin();
                }
                const int line = LineOf(f.text, static_cast<size_t>(b->position() + 1 + r->position()));
                if (section.empty()) {
                    result.unresolved.push_back(f.rel + ":" + std::to_string(line) + " table row");
                    continue;
                }
                Arg def = ReadArg((*r)[4].str());
                result.texts.push_back({f.rel, line, section, (*r)[3].str(), def.value, false, true});
            }
        }
    }
    return result;
}

}  // namespace sourcetexts
