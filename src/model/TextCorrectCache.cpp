#include "model/TextCorrectCache.h"

#include <json/json.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <set>
#include <string_view>
#include <tuple>

#include "Common/FileUtil.h"
#include "Common/JsonRead.h"
#include "Common/Md5.h"
#include "Common/PageJson.h"
#include "Common/TimeUtil.h"
#include "Common/Utf16.h"
#include "model/TextCorrectCacheTestAccess.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

// The member's value as text: strings as they are, numbers and truth values by their text; what
// has no text (an array, an object) gives nothing.
std::optional<std::string> MemberText(const Json::Value& v) {
    if (v.isString()) {
        std::string text = v.asString();
        if (!Utf16::IsValidUtf8(text)) text = Utf16::ToValidUtf8(text);
        return text;
    }
    if (v.isBool() || v.isIntegral() || v.isDouble()) return v.asString();
    if (v.isNull()) return std::string();
    return std::nullopt;
}

// A whole number in the 32-bit range: an optional sign and decimal digits.
std::optional<int32_t> WholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') ++first;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

// The file's text as UTF-8: a UTF-8 byte order mark is dropped, UTF-16 ones are decoded.
std::string DecodeFileText(const std::string& raw) {
    if (raw.size() >= 3 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0) return raw.substr(3);
    if (raw.size() >= 2 &&
        ((raw[0] == '\xFF' && raw[1] == '\xFE') || (raw[0] == '\xFE' && raw[1] == '\xFF'))) {
        const bool little = raw[0] == '\xFF';
        std::u16string units;
        units.reserve((raw.size() - 2) / 2);
        for (size_t i = 2; i + 1 < raw.size(); i += 2) {
            const auto lo = static_cast<unsigned char>(raw[little ? i : i + 1]);
            const auto hi = static_cast<unsigned char>(raw[little ? i + 1 : i]);
            units.push_back(char16_t(lo | hi << 8));
        }
        return Utf16::FromUtf16(units);
    }
    return raw;
}

std::vector<CacheInfo> ParseCacheText(const std::string& text, size_t* skipped, bool* notArray = nullptr) {
    std::vector<CacheInfo> out;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // Only a UTF-16 file needs a text of its own; UTF-8 is parsed where it lies.
    std::string decoded;
    std::string_view body = text;
    if (body.size() >= 3 && body.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        body.remove_prefix(3);
    } else if (body.size() >= 2 && (body[0] == '\xFF' || body[0] == '\xFE')) {
        decoded = DecodeFileText(text);
        body = decoded;
    }
    if (!ReadJson(*reader, body, root, errors) || !root.isArray()) {
        if (notArray) *notArray = true;
        return out;
    }
    out.reserve(root.size());
    for (const Json::Value& e : root) {
        if (!e.isObject()) continue;
        // One look-up per member: its presence and its value.
        const auto member = [&e](std::string_view name) {
            return e.find(name.data(), name.data() + name.size());
        };
        const Json::Value* keyValue = member("Key");
        const Json::Value* timeValue = member("UpdateTime");
        const Json::Value* timesValue = member("AccessTimes");
        const Json::Value* infoValue = member("CorrectInfo");
        if (!keyValue || !timeValue || !timesValue || !infoValue) continue;
        auto key = MemberText(*keyValue);
        auto time = MemberText(*timeValue);
        const auto times = MemberText(*timesValue);
        auto info = MemberText(*infoValue);
        if (!key || !time || !times || !info) {
            if (skipped) ++*skipped;
            continue;
        }
        if (key->empty() || info->empty()) continue;
        const auto count = WholeNumber(*times);
        if (!count) {
            // One bad element costs only itself.
            if (skipped) ++*skipped;
            continue;
        }
        out.push_back(CacheInfo{std::move(*key), std::move(*time), std::move(*info), *count});
    }
    return out;
}

}  // namespace

CTextCorrectCacheManage* CTextCorrectCacheManage::GetInstance() {
    static CTextCorrectCacheManage instance;
    return &instance;
}

std::string CTextCorrectCacheManage::KeyOf(const std::string& source) {
    return GetMd5Hex(std::string_view(source));
}

std::string CTextCorrectCacheManage::AccountFolder(const std::string& base, const std::string& company,
                                                   const std::string& account) {
    // The encoder turns '_' into "_5F": the joining '_' cannot come from either part.
    return FileUtil::JoinPath(
        base, FileUtil::EncodeFileNameComponent(company) + "_" + FileUtil::EncodeFileNameComponent(account));
}

std::string CTextCorrectCacheManage::NowText() const {
    return m_clock ? m_clock() : TimeUtil::FormatLocalNow("%Y_%m_%d_%H_%M_%S");
}

void CTextCorrectCacheManage::Add(const std::string& source, const std::string& result) {
    std::lock_guard<std::mutex> g(m_lock);
    if (m_entries.size() >= kTrimAt) TrimLocked();
    const std::string key = KeyOf(source);
    m_entries[key] = CacheInfo{key, NowText(), result, 0};
    ++m_revision;
}

bool CTextCorrectCacheManage::Find(const std::string& source, std::string& result) {
    std::lock_guard<std::mutex> g(m_lock);
    auto found = m_entries.find(KeyOf(source));
    if (found == m_entries.end()) return false;
    if (found->second.AccessTimes < std::numeric_limits<int32_t>::max()) ++found->second.AccessTimes;
    ++m_revision;
    result = found->second.CorrectInfo;
    return true;
}

size_t CTextCorrectCacheManage::Size() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_entries.size();
}

void CTextCorrectCacheManage::Clear() {
    std::lock_guard<std::mutex> g(m_lock);
    m_entries.clear();
    ++m_revision;
}

void CTextCorrectCacheManage::TrimLocked() {
    std::vector<CacheInfo> all;
    all.reserve(m_entries.size());
    for (auto& [key, info] : m_entries) all.push_back(std::move(info));
    // The least used first; among equals the oldest, then the smallest key.
    std::sort(all.begin(), all.end(), [](const CacheInfo& a, const CacheInfo& b) {
        return std::tie(a.AccessTimes, a.UpdateTime, a.Key) < std::tie(b.AccessTimes, b.UpdateTime, b.Key);
    });
    m_entries.clear();
    const size_t drop = all.size() / 10;
    for (size_t i = drop; i < all.size(); ++i) {
        std::string key = all[i].Key;
        m_entries.emplace(std::move(key), std::move(all[i]));
    }
}

std::string CTextCorrectCacheManage::FileText(const std::vector<CacheInfo>& entries) {
    std::string out = "\xEF\xBB\xBF[";
    bool first = true;
    for (const CacheInfo& e : entries) {
        if (!first) out += ',';
        first = false;
        out += "{\"Key\":\"";
        PageJson::AppendStringBody(out, e.Key);
        out += "\",\"UpdateTime\":\"";
        PageJson::AppendStringBody(out, e.UpdateTime);
        out += "\",\"AccessTimes\":\"";
        out += std::to_string(e.AccessTimes);
        out += "\",\"CorrectInfo\":\"";
        PageJson::AppendStringBody(out, e.CorrectInfo);
        out += "\"}";
    }
    out += "]\r\n";
    return out;
}

std::vector<CacheInfo> CTextCorrectCacheManage::ParseFileText(const std::string& text) {
    return ParseCacheText(text, nullptr);
}

void CTextCorrectCacheManage::ReadLocked(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    std::string raw;
    if (ec || size > kMaxFileBytes || !FileUtil::ReadFile(path, raw)) {
        LOG_ERROR("CTextCorrectCacheManage::Read 1",
                  ec                     ? "the file cannot be read: " + ec.message()
                  : size > kMaxFileBytes ? "the file is too large: " + std::to_string(size) + " bytes"
                                         : std::string("the file cannot be read"));
        return;
    }
    size_t skipped = 0;
    bool notArray = false;
    std::vector<CacheInfo> entries = ParseCacheText(raw, &skipped, &notArray);
    if (notArray) LOG_WARN("CTextCorrectCacheManage::Read", "the file is not a JSON array: nothing loaded");
    if (skipped)
        LOG_ERROR("CTextCorrectCacheManage::Read 2",
                  std::to_string(skipped) +
                      " elements skipped: a member is not a text or \"AccessTimes\" is not "
                      "a whole number");
    // What this run stored already is newer than the file; a later element of a key replaces an
    // earlier one.
    std::set<std::string> stored;
    for (const auto& [key, info] : m_entries) stored.insert(key);
    for (CacheInfo& e : entries) {
        if (!stored.empty() && stored.count(e.Key)) continue;
        m_entries.insert_or_assign(e.Key, std::move(e));
    }
}

void CTextCorrectCacheManage::Open(const std::string& folder) {
    if (folder.empty()) return;
    const std::string previous = FilePath();
    if (!previous.empty() && previous == FileUtil::JoinPath(folder, kFileName)) return;
    if (!previous.empty()) Save();
    std::lock_guard<std::mutex> g(m_lock);
    const bool storedBefore = m_folder.empty() && !m_entries.empty();
    if (!m_folder.empty()) m_entries.clear();
    m_folder = folder;
    // The account's own folder name stays out of the log.
    if (!FileUtil::EnsureDir(folder))
        LOG_ERROR(
            "CTextCorrectCacheManage",
            "ForceDirectories failed : " + std::filesystem::path(folder).parent_path().string() + "/...");
    ReadLocked(FileUtil::JoinPath(folder, kFileName));
    if (!storedBefore) m_savedRevision = m_revision;
}

std::string CTextCorrectCacheManage::FilePath() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_folder.empty() ? std::string() : FileUtil::JoinPath(m_folder, kFileName);
}

bool CTextCorrectCacheManage::Save() {
    std::string folder, text;
    uint64_t revision = 0;
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (m_folder.empty()) return false;
        folder = m_folder;
        revision = m_revision;
        std::vector<CacheInfo> all;
        all.reserve(m_entries.size());
        for (const auto& [key, info] : m_entries) all.push_back(info);
        text = FileText(all);
    }
    if (!FileUtil::EnsureDir(folder) ||
        !FileUtil::AtomicWriteFile(FileUtil::JoinPath(folder, kFileName), text)) {
        LOG_ERROR("CTextCorrectCacheManage::Save", "the cache file cannot be written");
        return false;
    }
    std::lock_guard<std::mutex> g(m_lock);
    m_savedRevision = std::max(m_savedRevision, revision);
    return true;
}

bool CTextCorrectCacheManage::Changed() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_revision != m_savedRevision;
}

std::vector<CacheInfo> CTextCorrectCacheManage::Entries() const {
    std::lock_guard<std::mutex> g(m_lock);
    std::vector<CacheInfo> out;
    out.reserve(m_entries.size());
    for (const auto& [key, info] : m_entries) out.push_back(info);
    return out;
}

std::optional<CacheInfo> CTextCorrectCacheManage::EntryOf(const std::string& key) const {
    std::lock_guard<std::mutex> g(m_lock);
    auto found = m_entries.find(key);
    if (found == m_entries.end()) return std::nullopt;
    return found->second;
}

void TextCorrectCacheTestAccess::SetClock(CTextCorrectCacheManage& cache, std::function<std::string()> now) {
    std::lock_guard<std::mutex> g(cache.m_lock);
    cache.m_clock = std::move(now);
}

}  // namespace Quillmead::Vostrel
