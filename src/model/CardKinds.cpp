/*
 * Sorts card type names by exact lookup in three fixed tables, names the attention kinds, and
 * reads the queue size from a JSON reply. The lookups keep no state and report an unknown name or
 * kind as false or an empty string; the reply reader turns every problem into -1.
 */
#include "model/CardKinds.h"

#include <json/json.h>

#include <algorithm>
#include <exception>
#include <memory>

#include "Common/StringUtil.h"
#include "model/ChatItem.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

constexpr std::string_view kProductCards[] = {"product_ds",       "shoppingCart",         "wishlist",
                                              "trackInformation", "guessLikeInformation", "hotItems",
                                              "commonProduct",    "customStyle1"};
constexpr std::string_view kCouponCards[] = {"coupon_ds", "customStyle3", "customStyle4"};
constexpr std::string_view kOrderCards[] = {"order_ds", "commonOrder", "customStyle2"};

// N is deduced from the table, so a name can be added to a table without changing a count.
template <size_t N>
bool InTable(const std::string_view (&table)[N], std::string_view type) {
    return std::find(std::begin(table), std::end(table), type) != std::end(table);
}

}  // namespace

bool IsProductCardType(std::string_view type) {
    return InTable(kProductCards, type);
}
bool IsCouponCardType(std::string_view type) {
    return InTable(kCouponCards, type);
}
bool IsOrderCardType(std::string_view type) {
    return InTable(kOrderCards, type);
}

bool IsCardMsgType(std::string_view type) {
    return IsProductCardType(type) || IsCouponCardType(type) || IsOrderCardType(type);
}

std::string GetAttentionTypeName(int kind) {
    switch (kind) {
        case Attention::CustomerSentiment:
            return "customerSentiment";
        case Attention::CustomerAbuse:
            return "customerAbuse";
        case Attention::EmotionalCues:
            return "emotionalCues";
        case Attention::SpeechCompliance:
            return "speechCompliance";
        default:
            return "";
    }
}

// {"size": 12} and {"size": " 12 "} both give 12. A reply whose size really is -1 cannot be told
// from a failure by the result.
int ParseWaitForCallJson(const std::string& jsonText) {
    try {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string errors;
        if (!reader->parse(jsonText.data(), jsonText.data() + jsonText.size(), &root, &errors)) {
            LOG_ERROR("ParseWaitForCallJson", "error");
            return -1;
        }
        // An array or a bare value can also parse as a root, while isMember expects an object.
        if (!root.isObject()) {
            LOG_ERROR("ParseWaitForCallJson", "jsonObj is NULL");
            return -1;
        }
        if (!root.isMember("size")) return -1;
        const Json::Value& size = root["size"];
        if (size.isInt()) return size.asInt();
        if (size.isString()) {
            int64_t value = 0;
            const std::string text = StringUtil::Trim(size.asString());
            // Parsed as 64 bits and then range-checked, so "3000000000" is refused instead of
            // wrapping in the cast to int.
            if (StringUtil::TryStrToInt64(text, value) && value >= INT32_MIN && value <= INT32_MAX) {
                return static_cast<int>(value);
            }
        }
        // Reached by text that is no number, by fractions, and by other JSON types. Empty
        // indentation keeps the logged value on one line.
        Json::StreamWriterBuilder writer;
        writer["indentation"] = "";
        LOG_ERROR("ParseWaitForCallJson exception",
                  "'" + Json::writeString(writer, size) + "' is not a valid integer value");
        return -1;
    } catch (const std::exception& e) {
        // The JSON library reports some errors by throwing, such as nesting that is too deep.
        LOG_ERROR("ParseWaitForCallJson exception", e.what());
        return -1;
    }
}

}  // namespace Quillmead::Vostrel
