/*
 * Keeps corrected texts in memory under the MD5 of their source, and in a JSON file in the folder
 * given to Open. Add and Find change the entries and raise m_revision; Save writes a snapshot and
 * records its revision in m_savedRevision, so Changed can tell whether the file lags behind. Open
 * saves the former folder's entries before it loads the new folder's file. m_lock guards this
 * state, and methods ending in Locked expect the caller to hold it, since one thread must not take
 * a std::mutex twice.
 */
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
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

// The member's value as text: strings as they are (made valid UTF-8 in scratch when they are
// not), numbers and truth values by their text; what has no text (an array, an object) gives
// false. The view lasts as long as the value and scratch.
bool MemberText(const Json::Value& v, std::string& scratch, std::string_view& out) {
    if (v.isString()) {
        const char* first = nullptr;
        const char* last = nullptr;
        out = {};
        if (!v.getString(&first, &last)) return true;
        out = std::string_view(first, static_cast<size_t>(last - first));
        if (!Utf16::IsValidUtf8(out)) {
            scratch = Utf16::ToValidUtf8(out);
            out = scratch;
        }
        return true;
    }
    if (v.isBool() || v.isIntegral() || v.isDouble()) {
        scratch = v.asString();
        out = scratch;
        return true;
    }
    out = {};
    return v.isNull();
}

// A whole number in the 32-bit range: an optional sign and decimal digits.
std::optional<int32_t> WholeNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a "-" but not a "+", so the plus is stepped over here.
    if (*first == '+') ++first;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // The whole text must be used up: "12x" stops at "x" and is refused, and 2147483648 is refused
    // as out of range.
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
            // Bytes 4F 60 after the mark FF FE give lo 4F and hi 60, the unit 604F; after FE FF
            // the same unit is stored as 60 4F.
            units.push_back(char16_t(lo | hi << 8));
        }
        return Utf16::FromUtf16(units);
    }
    return raw;
}

// Hands each usable element of the file's text to sink(key, time, correction, hits), in file
// order; false when the text is not a JSON array. The views last for the call only. release,
// when given, is the text itself: it is freed once parsed, and each element's JSON once read,
// so that their memory serves the entries that follow.
template <typename Sink>
bool ReadCacheText(const std::string& text, std::string* release, size_t* skipped, Sink&& sink) {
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
    // body looks into text or decoded, so both may be freed only after this call. From then on
    // root holds all that is needed.
    const bool parsed = ReadJson(*reader, body, root, errors);
    std::string().swap(decoded);
    if (release) std::string().swap(*release);
    if (!parsed || !root.isArray()) return false;
    // One scratch for each member, because the four views are in use at the same time; outside the
    // loop their storage is reused.
    std::string keyScratch, timeScratch, timesScratch, infoScratch;
    for (Json::Value& e : root) {
        if (!e.isObject()) continue;
        // One pass over the members: the object's names are unique.
        const Json::Value* keyValue = nullptr;
        const Json::Value* timeValue = nullptr;
        const Json::Value* timesValue = nullptr;
        const Json::Value* infoValue = nullptr;
        for (auto m = e.begin(), end = e.end(); m != end; ++m) {
            const char* nameEnd = nullptr;
            const char* name = m.memberName(&nameEnd);
            const std::string_view n(name, static_cast<size_t>(nameEnd - name));
            if (n == "Key")
                keyValue = &*m;
            else if (n == "UpdateTime")
                timeValue = &*m;
            else if (n == "AccessTimes")
                timesValue = &*m;
            else if (n == "CorrectInfo")
                infoValue = &*m;
        }
        // An element without one of the four members is passed over and not counted in skipped.
        if (!keyValue || !timeValue || !timesValue || !infoValue) continue;
        std::string_view key, time, times, info;
        if (!MemberText(*keyValue, keyScratch, key) || !MemberText(*timeValue, timeScratch, time) ||
            !MemberText(*timesValue, timesScratch, times) || !MemberText(*infoValue, infoScratch, info)) {
            if (skipped) ++*skipped;
        } else if (!key.empty() && !info.empty()) {
            if (const auto count = WholeNumber(times))
                sink(key, time, info, *count);
            else if (skipped)
                ++*skipped;  // one bad element costs only itself
        }
        // The views may point into e, so it is emptied only after sink has run.
        Json::Value().swap(e);
    }
    return true;
}

// The key's first eight bytes, big-endian, missing ones as 0: the order of heads never
// contradicts the order of the texts.
uint64_t HeadOf(std::string_view key) {
    // "ab" gives hex 6162000000000000. Equal heads do not mean equal keys: "ab" and "ab" followed
    // by a zero byte share one.
    uint64_t head = 0;
    for (size_t i = 0; i < 8; ++i)
        head = head << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return head;
}

}  // namespace

// The three texts lie end to end in one string and are told apart by keySize and timeSize: with a
// key of 32 bytes and a time of 19, the correction starts at 51. The reserve covers the sum, so
// the appends need not allocate again.
CTextCorrectCacheManage::Entry::Entry(std::string_view key, std::string_view time, std::string_view info,
                                      int32_t times, const allocator_type& alloc)
    : head(HeadOf(key)), text(alloc), keySize(key.size()), timeSize(time.size()), accessTimes(times) {
    text.reserve(key.size() + time.size() + info.size());
    text.append(key).append(time).append(info);
}

CacheInfo CTextCorrectCacheManage::Entry::Info() const {
    return CacheInfo{std::string(Key()), std::string(UpdateTime()), std::string(CorrectInfo()), accessTimes};
}

CTextCorrectCacheManage::KeyProbe::KeyProbe(std::string_view k) : head(HeadOf(k)), key(k) {}

CTextCorrectCacheManage* CTextCorrectCacheManage::GetInstance() {
    static CTextCorrectCacheManage instance;
    return &instance;
}

std::string CTextCorrectCacheManage::KeyOf(const std::string& source) {
    return GetMd5Hex(std::string_view(source));
}

// "a_b" with "c" becomes "a_5Fb_c" and "a" with "b_c" becomes "a_b_5Fc"; unescaped, both would be
// "a_b_c".
std::string CTextCorrectCacheManage::AccountFolder(const std::string& base, const std::string& company,
                                                   const std::string& account) {
    // The encoder turns '_' into "_5F": the joining '_' cannot come from either part.
    return FileUtil::JoinPath(
        base, FileUtil::EncodeFileNameComponent(company) + "_" + FileUtil::EncodeFileNameComponent(account));
}

// The fields run from year to second at fixed width, so comparing two such texts as strings
// compares the times. TrimLocked relies on this, also for texts from m_clock.
std::string CTextCorrectCacheManage::NowText() const {
    return m_clock ? m_clock() : TimeUtil::FormatLocalNow("%Y_%m_%d_%H_%M_%S");
}

void CTextCorrectCacheManage::Add(const std::string& source, const std::string& result) {
    std::lock_guard<std::mutex> g(m_lock);
    // Trimming comes before the search, because it may erase the very entry that found would point
    // to.
    if (m_entries.size() >= kTrimAt) TrimLocked();
    const std::string key = KeyOf(source);
    auto found = m_entries.find(KeyProbe(key));
    // A repeated source replaces its entry with a new time and a count of 0. erase returns the
    // following position, which is the exact hint for the new entry.
    if (found != m_entries.end()) found = m_entries.erase(found);
    m_entries.emplace_hint(found, key, NowText(), result, 0);
    ++m_revision;
}

bool CTextCorrectCacheManage::Find(const std::string& source, std::string& result) {
    std::lock_guard<std::mutex> g(m_lock);
    const std::string key = KeyOf(source);
    auto found = m_entries.find(KeyProbe(key));
    if (found == m_entries.end()) return false;
    // The count stops at the largest int32_t, as one step further would overflow.
    if (found->accessTimes < std::numeric_limits<int32_t>::max()) ++found->accessTimes;
    // A hit counts as a change, because the file stores the access count.
    ++m_revision;
    result.assign(found->CorrectInfo());
    return true;
}

size_t CTextCorrectCacheManage::Size() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_entries.size();
}

void CTextCorrectCacheManage::Clear() {
    std::lock_guard<std::mutex> g(m_lock);
    ClearLocked();
    ++m_revision;
}

void CTextCorrectCacheManage::ClearLocked() {
    // The entries go first: release() takes back memory they may still occupy.
    m_entries.clear();
    m_pool.release();
}

void CTextCorrectCacheManage::TrimLocked() {
    using Position = decltype(m_entries)::const_iterator;
    std::vector<Position> all;
    all.reserve(m_entries.size());
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) all.push_back(it);
    // The least used first; among equals the oldest, then the smallest key.
    const size_t drop = all.size() / 10;
    // nth_element puts the lowest positions in front, in no particular order, which costs less
    // than a full sort. 1005 entries give a drop of 100; fewer than 10 give 0 and nothing goes.
    std::nth_element(all.begin(), all.begin() + static_cast<ptrdiff_t>(drop), all.end(),
                     [](Position a, Position b) {
                         return std::make_tuple(a->accessTimes, a->UpdateTime(), a->Key()) <
                                std::make_tuple(b->accessTimes, b->UpdateTime(), b->Key());
                     });
    for (size_t i = 0; i < drop; ++i) m_entries.erase(all[i]);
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
        // Written as a quoted text; the reader takes quoted and bare numbers alike.
        out += std::to_string(e.AccessTimes);
        out += "\",\"CorrectInfo\":\"";
        PageJson::AppendStringBody(out, e.CorrectInfo);
        out += "\"}";
    }
    out += "]\r\n";
    return out;
}

std::vector<CacheInfo> CTextCorrectCacheManage::ParseFileText(const std::string& text) {
    std::vector<CacheInfo> out;
    // Unlike ReadLocked this keeps repeated keys, each as its own item, and gives an empty list
    // for a text that is no array.
    ReadCacheText(text, nullptr, nullptr,
                  [&out](std::string_view key, std::string_view time, std::string_view info, int32_t times) {
                      out.push_back(CacheInfo{std::string(key), std::string(time), std::string(info), times});
                  });
    return out;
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
    // What this run stored already is newer than the file; a later element of a key replaces an
    // earlier one. A key above every one held goes in at the end without a search.
    std::set<std::string, std::less<>> stored;
    // m_entries soon holds file elements as well, so the keys stored earlier are noted apart; only
    // they win over the file.
    for (const Entry& e : m_entries) stored.emplace(e.Key());
    size_t skipped = 0;
    const bool isArray = ReadCacheText(
        raw, &raw, &skipped,
        [this, &stored](std::string_view key, std::string_view time, std::string_view info, int32_t times) {
            const KeyProbe probe(key);
            auto at = m_entries.end();
            // With "b" the last entry, "c" goes straight to the end. It cannot be in stored
            // either, since those keys are all in m_entries and so at most "b". FileText keeps the
            // entries' order, so a saved file mostly takes this short path.
            if (!m_entries.empty() && !EntryOrder()(*std::prev(at), probe)) {
                if (!stored.empty() && stored.count(key)) return;
                at = m_entries.lower_bound(probe);
                // lower_bound gave the first entry not below the key; if the key is not below that
                // one either, they are equal and the earlier file element makes way.
                if (at != m_entries.end() && !EntryOrder()(probe, *at)) at = m_entries.erase(at);
            }
            m_entries.emplace_hint(at, key, time, info, times);
        });
    if (!isArray) LOG_WARN("CTextCorrectCacheManage::Read", "the file is not a JSON array: nothing loaded");
    if (skipped)
        LOG_ERROR("CTextCorrectCacheManage::Read 2",
                  std::to_string(skipped) +
                      " elements skipped: a member is not a text or \"AccessTimes\" is not "
                      "a whole number");
}

void CTextCorrectCacheManage::Open(const std::string& folder) {
    if (folder.empty()) return;
    // FilePath and Save take m_lock themselves, so they run before this method locks.
    const std::string previous = FilePath();
    if (!previous.empty() && previous == FileUtil::JoinPath(folder, kFileName)) return;
    if (!previous.empty()) Save();
    std::lock_guard<std::mutex> g(m_lock);
    // Entries added before the first Open belong to no file yet. They are kept and merged with the
    // file's, and m_savedRevision is then left alone so that they still count as unsaved.
    const bool storedBefore = m_folder.empty() && !m_entries.empty();
    if (!m_folder.empty()) ClearLocked();
    m_folder = folder;
    // The account's own folder name stays out of the log.
    if (!FileUtil::EnsureDir(folder))
        LOG_ERROR(
            "CTextCorrectCacheManage",
            "ForceDirectories failed : " + std::filesystem::path(folder).parent_path().string() + "/...");
    // Read after ClearLocked, or entries of the former folder would win over those in the new
    // file.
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
        // Taken under the same lock as the entries, so the number names exactly the state in text.
        revision = m_revision;
        std::vector<CacheInfo> all;
        all.reserve(m_entries.size());
        for (const Entry& e : m_entries) all.push_back(e.Info());
        text = FileText(all);
    }
    // The disk work runs without the lock, so Add and Find need not wait for it.
    if (!FileUtil::EnsureDir(folder) ||
        !FileUtil::AtomicWriteFile(FileUtil::JoinPath(folder, kFileName), text)) {
        LOG_ERROR("CTextCorrectCacheManage::Save", "the cache file cannot be written");
        return false;
    }
    std::lock_guard<std::mutex> g(m_lock);
    // With a snapshot at revision 7 and one Add during the write, m_revision is 8 and the saved
    // one 7, so Changed still answers true. max keeps the number from going back.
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
    for (const Entry& e : m_entries) out.push_back(e.Info());
    return out;
}

// Takes the digest as KeyOf makes it, not the source, and leaves the access count alone, unlike
// Find.
std::optional<CacheInfo> CTextCorrectCacheManage::EntryOf(const std::string& key) const {
    std::lock_guard<std::mutex> g(m_lock);
    auto found = m_entries.find(KeyProbe(key));
    if (found == m_entries.end()) return std::nullopt;
    return found->Info();
}

}  // namespace Quillmead::Vostrel
