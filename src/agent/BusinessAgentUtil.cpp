// The agent's checks and clocks: outgoing text checks, server time and client message ids,
// company switches and rights, visitor removal and chat ownership, and the unit functions
// (Base64, default browser).

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>

#include "Common/EncodingUtil.h"
#include "Common/ParamString.h"
#include "Common/StringUtil.h"
#include "Common/TimeUtil.h"
#include "Common/Utf16.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "agent/BusinessAgent.h"
#include "agent/BusinessAgentPrivate.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/WaitForEvalue.h"
#include "session/OperatorRights.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

namespace {
// Process-wide and never reset, not even by a new login.
std::atomic<int> g_messageIdCounter{0};
std::atomic<int> g_shortIdCounter{0};

// Increments, then keeps the remainder modulo 1000 (the first id of a run ends in 001).
int NextCounter(std::atomic<int>& counter) {
    // The loop makes step and wrap one atomic change. When another thread gets in first, the
    // failed exchange reloads current and next is computed again, so two callers do not share a
    // step. After 999 comes 0.
    int current = counter.load();
    int next = 0;
    do {
        next = (current + 1) % 1000;
    } while (!counter.compare_exchange_weak(current, next));
    return next;
}

std::string UtilText(const char* key, const char* def) {
    return AppLanguage::GetInstance()->GetText("String", key, def);
}
}  // namespace

// ---------------------------------------------------------------- outgoing text checks

std::string BusinessAgent::FindSensitiveWords(const std::string& text, const std::string& words) const {
    AgentTrace trace("BusinessAgent::FindSensitiveWords", __LINE__);
    // Every "&" separates; empty pieces are kept and never match.
    size_t start = 0;
    // The bound includes words.size() so that a list ending in "&" simply yields one last empty
    // piece. For "ab&&cd" the pieces start at 0, 3 and 4, and the middle one is empty and skipped.
    while (start <= words.size()) {
        size_t end = words.find('&', start);
        if (end == std::string::npos) end = words.size();
        if (end > start) {
            const std::string_view word(words.data() + start, end - start);
            if (text.find(word) != std::string::npos) {
                trace.Out(__LINE__, word);
                return std::string(word);
            }
        }
        start = end + 1;
    }
    trace.Out(__LINE__, "");
    return {};
}

// Returns true when a word was found, after telling the operator through ShowNotice. The visitor's
// own list is searched first, then the shared ones; for a WeCom visitor the check runs even with
// ForbiddenWordsEnabled off.
bool BusinessAgent::HaveSensitiveWords(const std::string& text, Visitor* visitor) {
    AgentTrace trace("BusinessAgent::HaveSensitiveWords", __LINE__);
    const bool weCom = visitor && visitor->IsWeCom();
    if (!ForbiddenWordsEnabled && !weCom) {
        trace.Out(__LINE__, false);
        return false;
    }
    std::string hit;
    bool fromVisitor = false;
    // Reached only past the gate above: with ForbiddenWordsEnabled off, a visitor who is not WeCom
    // is not checked against a personal list either.
    if (visitor && !visitor->forbiddenWords.empty()) {
        hit = FindSensitiveWords(text, visitor->forbiddenWords);
        fromVisitor = !hit.empty();
    }
    if (!fromVisitor) {
        if (weCom) {
            hit = FindSensitiveWords(text, WeComForbiddenWords);
            // The general list is a second step for WeCom visitors, taken only if their own shared
            // list had no hit and the general check is enabled.
            if (hit.empty() && ForbiddenWordsEnabled) hit = FindSensitiveWords(text, ForbiddenWords);
        } else {
            hit = FindSensitiveWords(text, ForbiddenWords);
        }
    }
    if (hit.empty()) {
        trace.Out(__LINE__, false);
        return false;
    }
    // The prompt follows the list that matched. fromVisitor can be true only with a non-null
    // visitor, which makes the dereference valid.
    const std::string& tpl = fromVisitor ? visitor->forbiddenWordsPrompt : ForbiddenWordsText;
    std::string notice;
    if (tpl.empty()) {
        notice = UtilText("10101", "尊敬的客服,您输入的内容中包含有敏感词汇\"") + hit +
                 UtilText("10102", "\"请您删除后发送");
    } else {
        // In a configured prompt, "xx" marks the place of the word that was found.
        notice = StringUtil::ReplaceAll(tpl, "xx", hit);
    }
    ShowNotice(notice);
    trace.Out(__LINE__, true);
    return true;
}

bool BusinessAgent::CheckMsgLengthVaild(const std::string& text, int limit, bool silent,
                                        std::string& counter) {
    AgentTrace trace("BusinessAgent::CheckMsgLengthVaild", __LINE__);
    // The service counts UTF-16 code units, and a line break as one.
    const std::string normalised = StringUtil::ReplaceAll(text, "\r\n", "\n");
    const long long n = static_cast<long long>(Utf16::Length(normalised));
    bool ok = true;
    // A text of exactly limit units passes. With a limit of 5000, 5001 units fail and the counter
    // reads "5001/5000".
    if (n > limit) {
        ok = false;
        if (!silent)
            ShowNotice(Util::ParamString::FillParams(UtilText("10103", "字数已达到最大限制，请缩减输入."),
                                                     "\r\n\r\n"));
    }
    // Filled on success and failure alike, and in silent mode too, so a caller can show the count
    // while the operator is still typing.
    counter = std::to_string(n) + "/" + std::to_string(limit);
    trace.Out(__LINE__, ok);
    return ok;
}

bool BusinessAgent::CheckMsgLengthVaild(const std::string& text) {
    std::string counter;
    return CheckMsgLengthVaild(text, 5000, false, counter);
}

// ---------------------------------------------------------------- server time and message ids

int64_t BusinessAgent::Tick() const {
    // Takes no lock itself, because it is called with m_clockLock held and std::mutex is not
    // recursive. The steady clock does not jump when the system time is changed, which the
    // elapsed-time sums rely on.
    if (m_private->m_tickSource) return m_private->m_tickSource();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void BusinessAgent::InitServerTimestamp(int64_t serverMs) {
    AgentTrace trace("BusinessAgent::InitServerTimestamp", __LINE__);
    {
        // The two bases belong together: server time is computed from their pair, so a reader must
        // not see a new one beside an old one. Unlike SyncServerTimestamp, this sets them
        // unconditionally, even to an earlier time.
        std::lock_guard<std::mutex> g(m_private->m_clockLock);
        m_private->m_serverTimeBase = serverMs;
        m_private->m_tickBase = Tick();
    }
    // The request workers stamp commands from the session context's clock.
    SessionContext::GetInstance().InitServerTimestamp(serverMs);
}

void BusinessAgent::SyncServerTimestamp(int64_t serverMs) {
    AgentTrace trace("BusinessAgent::SyncServerTimestamp", __LINE__);
    bool rebased = false;
    {
        // Compare and re-base under one lock, so that no re-base from another thread slips in
        // between.
        std::lock_guard<std::mutex> g(m_private->m_clockLock);
        // A time older than the current base is ignored, so a late message cannot pull the clock
        // back behind it.
        if (serverMs < m_private->m_serverTimeBase) return;
        // Drift is the reported time minus our own estimate. With base 10000 taken at tick 500,
        // tick 1500 gives an estimate of 11000; a report of 11200 is a drift of 200.
        const int64_t drift = serverMs - (m_private->m_serverTimeBase + Tick() - m_private->m_tickBase);
        // Small differences in either direction are left alone, so the clock does not jitter with
        // each message; a drift equal to the limit still counts as small.
        if (drift > kServerTimeDriftMs || drift < -kServerTimeDriftMs) {
            m_private->m_serverTimeBase = serverMs;
            m_private->m_tickBase = Tick();
            rebased = true;
        }
    }
    // Called after the lock is released, so m_clockLock is not held while the session context does
    // its own work.
    if (rebased) SessionContext::GetInstance().InitServerTimestamp(serverMs);
}

int64_t BusinessAgent::GetServerTimestamp() const {
    std::lock_guard<std::mutex> g(m_private->m_clockLock);
    // Server time at the last base plus the milliseconds elapsed since. With base 10000 at tick
    // 500, tick 1500 gives 11000.
    return m_private->m_serverTimeBase + Tick() - m_private->m_tickBase;
}

int64_t BusinessAgent::GetServerTimeBase() const {
    std::lock_guard<std::mutex> g(m_private->m_clockLock);
    return m_private->m_serverTimeBase;
}

int64_t BusinessAgent::GetTickBase() const {
    std::lock_guard<std::mutex> g(m_private->m_clockLock);
    return m_private->m_tickBase;
}

std::string BusinessAgent::GetServerTimeText() const {
    // Whole seconds (truncated), shown as the service's UTC+8 wall clock.
    const int64_t seconds = GetServerTimestamp() / 1000 + TimeUtil::kServiceZoneOffsetSeconds;
    return TimeUtil::FormatUnixSecondsUtc(seconds, "%Y%m%d%H%M%S");
}

std::string BusinessAgent::GenerateMessageID() {
    AgentTrace trace("BusinessAgent::GenerateMessageID", __LINE__);
    const int n = NextCounter(g_messageIdCounter);
    const std::string operatorId = LoginOperator ? LoginOperator->id : std::string();
    // The counter separates ids made within one second, and the time separates those that share a
    // number after the wrap at 1000. Without a login operator the operator part is empty, leaving
    // two underscores side by side.
    std::string id = StringUtil::Format("M_%s_%s_%s_%.3d", CompanyID.c_str(), operatorId.c_str(),
                                        GetServerTimeText().c_str(), n);
    trace.Out(__LINE__, id);
    return id;
}

std::string BusinessAgent::GenerateShortID() {
    AgentTrace trace("BusinessAgent::GenerateShortID", __LINE__);
    // Uses a counter of its own, so short ids do not advance the numbering of message ids.
    const int n = NextCounter(g_shortIdCounter);
    std::string id = StringUtil::Format("%s_%.3d", GetServerTimeText().c_str(), n);
    trace.Out(__LINE__, id);
    return id;
}

// ---------------------------------------------------------------- company switches and rights

namespace {
// Company switch on, then administrator or the operator's right.
bool RightCheck(const BusinessAgent& agent, std::size_t functionSwitch, int right) {
    if (!agent.IsFunctionOn(functionSwitch)) return false;
    const Operator* op = agent.LoginOperator.get();
    if (!op) return false;
    if (op->type == OperatorType::Administrator) return true;
    // A negative right means that no code grants it, so only administrators pass. The sign is
    // tested before the cast, which would turn -1 into a huge index.
    return right >= 0 && op->rights.Has(static_cast<std::size_t>(right));
}
}  // namespace

bool BusinessAgent::CanAutoSearch() const {
    // The login reply has no rights code for automatic search: only administrators hold it.
    return RightCheck(*this, kSwitchAutoSearch, -1);
}

bool BusinessAgent::CanSearchChatHistory() const {
    // The history search is held by the same rights code as inviting ("102_1").
    return RightCheck(*this, kSwitchSearchChatHistory, static_cast<int>(kRightInvite));
}

bool BusinessAgent::CanUseChatRecordAI() const {
    return RightCheck(*this, kSwitchChatRecordAI, static_cast<int>(kRightChatRecordAI));
}

bool BusinessAgent::HasChatSummaryFeature() const {
    return IsFunctionOn(kSwitchChatSummary);
}

// Needs AIInputSwitch as well as the company's chat summary switch; administrators skip the rights
// code but neither of the switches.
bool BusinessAgent::CanUseAiAutoFill() const {
    return AIInputSwitch && RightCheck(*this, kSwitchChatSummary, static_cast<int>(kRightAiAutoFill));
}

bool BusinessAgent::HasKnowledgeRecommendRight() const {
    return CanAutoSearch() || CanSearchChatHistory() || CanUseChatRecordAI();
}

// The right alone is not enough: the general configuration must exist and have IsRecommend set. A
// missing configuration counts as off.
bool BusinessAgent::CanGetFaqLoreXML() const {
    AgentTrace trace("BusinessAgent::CanGetFaqLoreXML", __LINE__);
    bool ok = HasKnowledgeRecommendRight();
    if (ok) {
        const GeneralConfig* general = AppConfig::GetGeneralConfig();
        ok = general && general->IsRecommend != 0;
    }
    trace.Out(__LINE__, ok);
    return ok;
}

bool BusinessAgent::IsCustomStatus(int status) const {
    AgentTrace trace("BusinessAgent::IsCustomStatus", __LINE__);
    const std::string code = std::to_string(status);
    for (const auto& s : CustomStatusList) {
        // Exact text: a stored "07" is not the number 7.
        if (s && s->statusCode == code) {
            trace.Out(__LINE__, true);
            return true;
        }
    }
    trace.Out(__LINE__, false);
    return false;
}

void BusinessAgent::SetPageSwitches(const std::string& a, const std::string& b, const std::string& c) {
    PageSwitchA = a;
    PageSwitchB = b;
    PageSwitchC = c;
}

// ---------------------------------------------------------------- removal and ownership

void BusinessAgent::AddWorkOrderWait(const std::string& chatId) {
    WaitForWorkOrderList.push_back(chatId);
}

void BusinessAgent::RemoveWorkOrderWait(const std::string& chatId) {
    // A copy: the caller's id may be one of the list's own entries.
    const std::string id = chatId;
    auto& ids = WaitForWorkOrderList;
    // Drops every entry equal to the id. AddWorkOrderWait does not check for duplicates, so there
    // may be several.
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

// A visitor counts as waiting if msgId or the mid of any past chat is listed. A null visitor does
// not.
bool BusinessAgent::IsVisitorInWorkOrderList(Visitor* visitor) const {
    if (!visitor) return false;
    auto listed = [this](const std::string& id) {
        // An empty id must not match, or an empty list entry would hold every visitor that has no
        // id yet.
        if (id.empty()) return false;
        for (const std::string& entry : WaitForWorkOrderList)
            if (StringUtil::SameText(entry, id)) return true;
        return false;
    };
    if (listed(visitor->msgId)) return true;
    for (const VChatItems* chat : visitor->pastChats)
        if (chat && listed(chat->mid)) return true;
    return false;
}

bool BusinessAgent::isCanDeleteVisitor(Visitor* visitor) const {
    AgentTrace trace("BusinessAgent::isCanDeleteVisitor", __LINE__);
    if (!visitor) {
        LOG_WARN("isCanDeleteVisitor", "abnormal return:visitor is null");
        trace.Out(__LINE__, true);
        // A null visitor has nothing to protect, so the answer is yes.
        return true;
    }
    if (visitor->state != VisitorState::Ended) {
        LOG_WARN("isCanDeleteVisitor", "abnormal return:visitor state not offine");
        trace.Out(__LINE__, false);
        return false;
    }
    // The tests below can only turn this to false; one reason to keep the visitor is enough,
    // whatever the others say.
    bool can = true;
    try {
        if (WaitForEvalueList && WaitForEvalueList->HasVisitor(visitor->id)) can = false;
        if (visitor->starred) can = false;
        // OnBadConnectionImpl sets the mark and ForgetConnectionLoss clears it some time after the
        // connection returns; until then the visitor stays listed.
        if (visitor->endedByLoss) can = false;  // the re-login may bring it back
        // The chat or draft the operator is on stays readable until the operator moves on.
        if (visitor == CurVisitor && (visitor->WasInChat() || !visitor->inputContent.items.empty()))
            can = false;
        if (IsVisitorInWorkOrderList(visitor)) can = false;
    } catch (const std::exception& e) {
        LOG_ERROR("BusinessAgent::isCanDeleteVisitor", e.what());
    }
    trace.Out(__LINE__, can);
    return can;
}

// Past chats count as well, so a visitor whose chat with this operator has ended still gives true.
// The search stops at the first match.
bool BusinessAgent::IsVisitorChatWithMe(Visitor* visitor) const {
    AgentTrace trace("BusinessAgent::IsVisitorChatWithMe", __LINE__);
    if (!visitor) {
        LOG_WARN("IsVisitorChatWithMe", "abnormal return:visitor is null");
        trace.Out(__LINE__, false);
        return false;
    }
    bool mine = visitor->currentChat && visitor->currentChat->IsMyChat();
    for (auto it = visitor->pastChats.begin(); !mine && it != visitor->pastChats.end(); ++it)
        mine = *it && (*it)->IsMyChat();
    trace.Out(__LINE__, mine);
    return mine;
}

// ---------------------------------------------------------------- unit functions

std::string Base64EncodeAnsi(const char* bytes, int length) {
    if (!bytes) return {};
    // A length of zero or less means "up to the terminating NUL", so bytes must then be
    // terminated: "abc" with length 0 encodes as "YWJj". A positive length may span embedded NULs.
    const size_t n = length > 0 ? static_cast<size_t>(length) : std::strlen(bytes);
    return ::Base64Encode(std::string_view(bytes, n));
}

bool Base64DecodeAnsi(std::string_view text, std::string& bytes) {
    // The output is emptied before decoding, so text must not be a view into bytes.
    bytes.clear();
    if (::Base64Decode(text, bytes)) return true;
    // Removes whatever a failed decode may have written, so the caller gets either the full result
    // or an empty string.
    bytes.clear();
    LOG_WARN("Base64DecodeAnsi", "not valid Base64 (" + std::to_string(text.size()) + " characters)");
    return false;
}

bool IsWindows7OrLater() {
    // Constant, so GetDefaultBrowser goes on to the desktop association whenever its first lookup
    // comes back empty.
    return true;
}

// Returns what stands between the first two quotes, so a path with spaces stays whole: "/opt/my
// app/run" in quotes, followed by %u, gives /opt/my app/run. No quote, or just one, gives an empty
// string.
std::string ExtractQuotedPath(const std::string& commandLine) {
    const size_t first = commandLine.find('"');
    if (first == std::string::npos) return {};
    const size_t second = commandLine.find('"', first + 1);
    if (second == std::string::npos) return {};
    return commandLine.substr(first + 1, second - first - 1);
}

namespace {
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    // A variable that is set but empty is treated like an unset one.
    return v && *v ? std::string(v) : fallback;
}

// An executable name resolved through PATH; absolute and relative paths are kept when they
// name an executable file.
std::string ResolveExecutable(const std::string& name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    for (const std::string& dir : StringUtil::Split(EnvOr("PATH", "/usr/local/bin:/usr/bin:/bin"), ':')) {
        // An empty PATH entry is skipped; joined with "/" it would otherwise search the root
        // directory.
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// The program of a command line: its first quoted part, else its first word.
std::string ProgramOf(const std::string& commandLine) {
    // A quote that is not closed gives an empty program, which ResolveExecutable answers with an
    // empty path.
    if (commandLine.find('"') != std::string::npos) return ExtractQuotedPath(commandLine);
    const std::string trimmed = StringUtil::Trim(commandLine);
    // Arguments are dropped: "firefox %u" becomes "firefox". With no blank found, the whole text
    // is kept.
    return trimmed.substr(0, trimmed.find_first_of(" \t"));
}

// Value of `key` in `[section]` of a desktop-style key file.
std::string ReadKeyFileValue(const std::string& path, const std::string& section, const std::string& key) {
    std::ifstream in(path);
    // An unreadable file gives the same empty result as a missing key, so callers can try
    // candidate paths without checking that they exist.
    if (!in) return {};
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        line = StringUtil::Trim(line);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            inSection = line == "[" + section + "]";
            continue;
        }
        if (!inSection) continue;
        // Splits at the first "=", so the value may contain more of them: "Exec=app --opt=1 %u"
        // gives "app --opt=1 %u". The key must match in full, so "Exec[de]" is not taken for
        // "Exec".
        const size_t eq = line.find('=');
        if (eq != std::string::npos && StringUtil::Trim(line.substr(0, eq)) == key)
            return StringUtil::Trim(line.substr(eq + 1));
    }
    return {};
}
}  // namespace

std::string GetDefaultBrowserForWin7OrLater() {
    try {
        const std::string home = EnvOr("HOME", "");
        // Without HOME the default stays empty and is left out below, instead of turning into
        // "/.config" at the root.
        const std::string configHome = EnvOr("XDG_CONFIG_HOME", home.empty() ? "" : home + "/.config");
        const std::string dataHome = EnvOr("XDG_DATA_HOME", home.empty() ? "" : home + "/.local/share");
        std::vector<std::string> dataDirs;
        if (!dataHome.empty()) dataDirs.push_back(dataHome);
        for (const std::string& d :
             StringUtil::Split(EnvOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share"), ':'))
            if (!d.empty()) dataDirs.push_back(d);

        std::vector<std::string> lists;
        // The order is the precedence: the user's configuration, then the system's, then the data
        // directories. The first list that names a handler for http ends the search.
        if (!configHome.empty()) lists.push_back(configHome + "/mimeapps.list");
        for (const std::string& d : StringUtil::Split(EnvOr("XDG_CONFIG_DIRS", "/etc/xdg"), ':'))
            if (!d.empty()) lists.push_back(d + "/mimeapps.list");
        for (const std::string& d : dataDirs) lists.push_back(d + "/applications/mimeapps.list");

        std::string desktop;
        for (const std::string& list : lists) {
            desktop = ReadKeyFileValue(list, "Default Applications", "x-scheme-handler/http");
            if (!desktop.empty()) break;
        }
        // An entry may hold several handlers separated by ";", and the first is used:
        // "a.desktop;b.desktop;" becomes "a.desktop".
        desktop = desktop.substr(0, desktop.find(';'));
        if (desktop.empty()) return {};
        for (const std::string& d : dataDirs) {
            const std::string exec =
                ReadKeyFileValue(d + "/applications/" + desktop, "Desktop Entry", "Exec");
            // The first desktop file with an Exec line decides. If its program does not resolve,
            // the result is empty and later directories are not tried.
            if (!exec.empty()) return ResolveExecutable(ProgramOf(exec));
        }
    } catch (const std::exception& e) {
        LOG_ERROR("GetDefaultBrowserForWin7OrLater", e.what());
    }
    return {};
}

std::string GetDefaultBrowserBeforeWin7() {
    // BROWSER: a colon-separated list of commands; the first one that resolves wins.
    for (const std::string& command : StringUtil::Split(EnvOr("BROWSER", ""), ':')) {
        // An unset BROWSER, or an empty piece between colons, resolves to an empty path and is
        // passed over.
        const std::string path = ResolveExecutable(ProgramOf(command));
        if (!path.empty()) return path;
    }
    return {};
}

std::string GetDefaultBrowser() {
    // The user's explicit choice first, then the desktop's association.
    std::string path = GetDefaultBrowserBeforeWin7();
    if (path.empty() && IsWindows7OrLater()) path = GetDefaultBrowserForWin7OrLater();
    return path;
}

}  // namespace Quillmead::Vostrel
