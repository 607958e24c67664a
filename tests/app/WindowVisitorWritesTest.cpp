// What the windows write straight into a visitor, against the list the code map gives
// (docs/ARCHITECTURE.md, the paragraph "What the windows write straight into a visitor"): a scan
// of the window folders for assignments to a visitor's fields, changes of its containers and
// calls of its setters. Everything else a window changes goes through the agent's calls.
//
// A plain text scan: a visitor is a name the file declares as one (`Visitor* v`, `Visitor& v`, a
// cast to Visitor*, a binding over the visitor table) or a call whose name holds "Visitor"
// (`CurVisitor()->...`). A field handed on by reference (to the rich edit's reader) is no write
// it sees.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SourceTextScan.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = VOSTREL_SOURCE_DIR;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The visitor's data members and its setters (Set..., Reset...), from its class in model/Visitor.h
// (the nested records before the constructor left out).
std::set<std::string> VisitorMembers(const fs::path& header) {
    const std::string text = sourcetexts::detail::StripComments(ReadText(header));
    const size_t begin = text.find("explicit Visitor(");
    const size_t end = text.find("private:", begin);
    EXPECT_NE(begin, std::string::npos);
    EXPECT_NE(end, std::string::npos);
    std::set<std::string> members;
    static const std::regex kAlign(R"re(alignas\(\d+\)\s*)re");
    static const std::regex kInit(R"re(\s*(=[^;]*|\{[^;]*\})\s*;)re");
    static const std::regex kMember(R"re(^\s*[\w:<>,\s*&]+?[\s*&](\w+)\s*;\s*$)re");
    static const std::regex kSetter(R"re(\b((?:Set|Reset)[A-Z]\w*)\s*\()re");
    for (std::string line : Lines(text.substr(begin, end - begin))) {
        for (auto it = std::sregex_iterator(line.begin(), line.end(), kSetter); it != std::sregex_iterator();
             ++it)
            members.insert((*it)[1].str());
        line = std::regex_replace(line, kAlign, "");
        line = std::regex_replace(line, kInit, ";");
        std::smatch m;
        if (line.find('(') == std::string::npos && std::regex_match(line, m, kMember))
            members.insert(m[1].str());
    }
    return members;
}

struct VisitorWrite {
    std::string file;  // relative to the scanned root
    int line = 0;
    std::string member;
};

std::string Escaped(const std::string& name) {
    return std::regex_replace(name, std::regex(R"re([.^$|()\[\]{}*+?\\])re"), R"(\$&)");
}

// The writes of visitor members in the sources of the window folders below `root`.
std::vector<VisitorWrite> WindowWrites(const fs::path& root, const std::set<std::string>& members) {
    static const std::vector<std::string> kWindowFolders = {"ui", "Controls", "Component", "Frame",
                                                            "AI", "forms",    "app"};
    static const std::regex kDeclared(R"re(\bVisitor\s*[*&]\s*(?:const\s+)?(\w+))re");
    static const std::regex kCast(R"re(\bauto\s*[*&]?\s*(\w+)\s*=\s*static_cast<\s*Visitor\s*\*\s*>)re");
    static const std::regex kBinding(R"re(\[\s*\w+\s*,\s*(\w+)\s*\]\s*:[^)]*VisitorMap)re");
    std::vector<VisitorWrite> writes;
    std::vector<fs::path> files;
    for (const std::string& folder : kWindowFolders) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = e.path().extension().string();
            const std::string rel = fs::relative(e.path(), root).generic_string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            if (rel.starts_with("Component/Media/")) continue;  // headless media, a business folder
            files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        const std::string text = sourcetexts::detail::StripComments(ReadText(path));
        std::set<std::string> names;
        for (const std::regex* r : {&kDeclared, &kCast, &kBinding})
            for (auto it = std::sregex_iterator(text.begin(), text.end(), *r); it != std::sregex_iterator();
                 ++it)
                names.insert((*it)[1].str());
        std::string receivers = R"re(\w*Visitor\w*\s*\([^()]*\))re";
        for (const std::string& n : names) receivers += "|" + Escaped(n);
        // receiver -> member [.part | ->part ...] then an assignment, an increment, a container
        // change or (for a setter) the call.
        const std::regex kWrite("(?:^|[^\\w.>])(?:" + receivers +
                                ")\\s*(?:->|\\.)\\s*(\\w+)((?:\\s*(?:\\.|->)\\s*\\w+)*)\\s*"
                                "(=(?!=)|\\+=|-=|\\|=|&=|\\+\\+|--|\\()");
        const std::regex kPrefix("(?:\\+\\+|--)\\s*(?:" + receivers + ")\\s*(?:->|\\.)\\s*(\\w+)");
        static const std::regex kContainerChange(
            R"re(^\s*\.\s*(?:push_back|emplace_back|push_front|emplace|insert|erase|clear|Clear|pop_back|pop_front)$)re");
        const std::vector<std::string> lines = Lines(text);
        const std::string rel = fs::relative(path, root).generic_string();
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            std::set<std::string> found;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), kWrite);
                 it != std::sregex_iterator(); ++it) {
                const std::string member = (*it)[1].str();
                const std::string path = (*it)[2].str();
                const std::string op = (*it)[3].str();
                if (!members.count(member)) continue;
                const bool setter = member.starts_with("Set") || member.starts_with("Reset");
                if (op == "(") {
                    // A call: the visitor's setter, or a change of one of its containers.
                    const size_t lastDot = path.find_last_of(".>");
                    const bool change =
                        !path.empty() && path.find_first_of(".>") == path.find_last_of(".>") &&
                        std::regex_match(path.substr(lastDot == std::string::npos ? 0 : lastDot),
                                         kContainerChange);
                    if (!(setter && path.empty()) && !change) continue;
                } else if (setter) {
                    continue;
                }
                found.insert(member);
            }
            for (auto it = std::sregex_iterator(line.begin(), line.end(), kPrefix);
                 it != std::sregex_iterator(); ++it)
                if (members.count((*it)[1].str())) found.insert((*it)[1].str());
            for (const std::string& member : found) writes.push_back({rel, static_cast<int>(i + 1), member});
        }
    }
    return writes;
}

// The `names` of the map's paragraph on the windows' writes that are visitor members.
std::set<std::string> MapListedWrites(const std::set<std::string>& members) {
    const std::string doc = ReadText(kSource / "docs/ARCHITECTURE.md");
    const size_t begin = doc.find("What the windows write straight into a visitor");
    EXPECT_NE(begin, std::string::npos) << "the map's paragraph on the windows' writes";
    if (begin == std::string::npos) return {};
    size_t end = doc.find("\n\n", begin);
    if (end == std::string::npos) end = doc.size();
    const std::string paragraph = doc.substr(begin, end - begin);
    std::set<std::string> listed;
    static const std::regex kCode(R"re(`(\w+)`)re");
    for (auto it = std::sregex_iterator(paragraph.begin(), paragraph.end(), kCode);
         it != std::sregex_iterator(); ++it)
        if (members.count((*it)[1].str())) listed.insert((*it)[1].str());
    return listed;
}

// Every visitor member a window writes is one the map lists with its reason, and every one it
// lists a window writes: the map says what is.
TEST(WindowVisitorWrites, AreTheOnesTheMapNames) {
    const std::set<std::string> members = VisitorMembers(kSource / "src/model/Visitor.h");
    ASSERT_TRUE(members.count("inputContent") && members.count("currentChat") && members.count("SetState"))
        << "the visitor's members are read from its class";
    const std::set<std::string> listed = MapListedWrites(members);
    std::set<std::string> written;
    for (const VisitorWrite& w : WindowWrites(kSource / "src", members)) {
        written.insert(w.member);
        EXPECT_TRUE(listed.count(w.member))
            << "src/" << w.file << ":" << w.line << " writes the visitor's " << w.member
            << ", which the map does not list among the windows' own; go through an agent call or say why";
    }
    for (const std::string& name : listed)
        EXPECT_TRUE(written.count(name)) << "the map lists " << name << ", which no window writes any more";
}

// The scan finds each kind of write, and no read, comparison, comment or other record's field.
TEST(WindowVisitorWrites, TheScanFindsEachKindOfWrite) {
    const fs::path fixture = kSource / "tests/data/visitorwrites";
    const std::set<std::string> members = VisitorMembers(kSource / "src/model/Visitor.h");
    std::map<int, std::string> got;
    for (const VisitorWrite& w : WindowWrites(fixture, members)) {
        EXPECT_EQ(w.file, "Frame/Pane.cpp") << "the business folder beside it is no window";
        got[w.line] += (got[w.line].empty() ? "" : " ") + w.member;
    }
    // The fixture's lines that write, with what; its other lines write nothing.
    const std::map<int, std::string> expected = {
        {10, "hasQuote"}, {11, "quote"},   {12, "visitTimes"}, {13, "grade"},         {14, "SetNewMsgCount"},
        {15, "chatPics"}, {16, "starred"}, {17, "imTypeName"}, {18, "aiSummaryText"}, {19, "lastInputLength"},
    };
    EXPECT_EQ(got, expected);
}

}  // namespace
