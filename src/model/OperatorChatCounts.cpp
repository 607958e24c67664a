/*
 * Reads a counts reply into entries and applies them to the operators that the caller's lookup
 * finds. Apply parses first and touches its id lists after the reply is accepted; it then sets the
 * new counts and lets ClearDropped zero the operators that were listed before and are not now.
 * Damaged entries are logged and skipped or read as 0, without rejecting the whole reply.
 */
#include "model/OperatorChatCounts.h"

#include <algorithm>
#include <memory>

#include "Common/JsonRead.h"
#include "Common/StringUtil.h"
#include "runtime/Loger.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

namespace {

constexpr const char* kCat = "RefreshChatAndCallNumber";

// Lets the number 200 and the text "200" compare alike. Integers are tested before doubles because
// JsonCpp's isDouble is also true for integers. Null, arrays and objects give an empty text.
std::string TextOf(const Json::Value& v) {
    if (v.isString()) return v.asString();
    if (v.isBool()) return v.asBool() ? "true" : "false";
    if (v.isIntegral()) return JsonIntegerText(v);
    if (v.isDouble()) return std::to_string(v.asDouble());
    return {};
}

// An integer of 32 bits from a text; empty gives 0 and true.
bool ReadCount(const Json::Value& object, const char* key, int& value) {
    // Set first, so every failure leaves 0. A missing key returns false, while a null or blank
    // value counts as a valid 0.
    value = 0;
    if (!object.isMember(key)) return false;
    const std::string text = StringUtil::Trim(TextOf(object[key]));
    if (text.empty()) return true;
    int64_t n = 0;
    // The 64-bit parse lets the range be checked before narrowing: "3000000000" parses but exceeds
    // INT32_MAX, so it is refused and the count stays 0.
    if (!StringUtil::TryStrToInt64(text, n) || n < INT32_MIN || n > INT32_MAX) return false;
    value = static_cast<int>(n);
    return true;
}

}  // namespace

bool ParseOperatorCounts(std::string_view text, std::vector<OperatorCountEntry>& entries) {
    entries.clear();
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!ReadJson(*reader, text, root, errors)) {
        LOG_ERROR(kCat, "error");
        return false;
    }
    // Must come before the lookups by name, which JsonCpp allows on objects and null values but
    // not on arrays or plain values.
    if (!root.isObject()) {
        LOG_ERROR(kCat, "jsonObj is NULL");
        return false;
    }
    if (StringUtil::Trim(TextOf(root["code"])) != "200") {
        LOG_ERROR(kCat, "jsonObj is NULL");
        return false;
    }
    // A missing, blank or unreadable size stays 0: the reply is still accepted but yields no
    // entries, and Apply then resets the operators of the previous one.
    int64_t size = 0;
    const std::string sizeText = StringUtil::Trim(TextOf(root["size"]));
    if (!sizeText.empty() && !StringUtil::TryStrToInt64(sizeText, size)) {
        LOG_ERROR(kCat, "RefreshChatAndCallNumber: StrToInt1 exception");
        size = 0;
    }
    const Json::Value& data = root["data"];
    if (!data.isArray()) {
        LOG_ERROR("RefreshChatAndCallNumber", "jsonDataArray is NULL");
        return false;
    }
    const int64_t available = static_cast<int64_t>(data.size());
    if (size > available)
        LOG_ERROR(kCat, "RefreshChatAndCallNumber exception: size " + sizeText + " is more than the " +
                            std::to_string(available) + " entries");
    // Size 5 with 3 entries reads 3, and size -1 reads none. The limit counts array positions, so
    // skipped elements use it up too.
    const int64_t n = std::clamp<int64_t>(size, 0, available);
    for (Json::ArrayIndex i = 0; i < static_cast<Json::ArrayIndex>(n); ++i) {
        const Json::Value& item = data[i];
        if (!item.isObject()) continue;
        if (!item.isMember("operatorId")) {
            LOG_ERROR(kCat, "RefreshChatAndCallNumber exception: an entry without operatorId");
            continue;
        }
        OperatorCountEntry e;
        e.operatorId = TextOf(item["operatorId"]);
        if (!ReadCount(item, "chatCount", e.chatCount))
            LOG_ERROR(kCat, "RefreshChatAndCallNumber: StrToInt2 exception");
        if (!ReadCount(item, "callCount", e.callCount))
            LOG_ERROR(kCat, "RefreshChatAndCallNumber: StrToInt3 exception");
        entries.push_back(std::move(e));
    }
    return true;
}

bool OperatorChatCounts::Apply(std::string_view text, const Lookup& lookup) {
    LOG_INFO(kCat, "reply of " + std::to_string(text.size()) + " bytes");
    std::vector<OperatorCountEntry> entries;
    if (!ParseOperatorCounts(text, entries)) return false;
    // The current ids become the previous ones and the older list is dropped. This must follow the
    // parse, or a rejected reply would lose the ids still to be compared.
    m_prevIds.swap(m_ids);
    m_ids.clear();
    for (const OperatorCountEntry& e : entries) {
        Operator* op = lookup ? lookup(e.operatorId) : nullptr;
        if (!op) {
            LOG_WARN(kCat, "op is null, strId:" + e.operatorId);
            continue;
        }
        // Keeps the operator's own id, not the reply's text, so both lists compare in one form.
        // Unknown operators are not kept; for an id listed twice the later counts stand.
        m_ids.push_back(op->id);
        op->chatCount = e.chatCount;
        op->callCount = e.callCount;
    }
    ClearDropped(lookup);
    return true;
}

// With previous ids a and b and current id b, a is set to 0. It is then in neither the current
// list nor the next comparison, so it is reset once. An operator the lookup no longer finds is
// passed over.
void OperatorChatCounts::ClearDropped(const Lookup& lookup) {
    for (const std::string& id : m_prevIds) {
        if (std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end()) continue;
        if (Operator* op = lookup ? lookup(id) : nullptr) {
            op->chatCount = 0;
            op->callCount = 0;
            LOG_INFO("ClearChatAndCallNumber", "cleared " + id);
        }
    }
}

}  // namespace Quillmead::Vostrel
