#include "model/TextUtils.h"

#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <random>

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "runtime/Loger.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

std::string GetValueFromCommaText(const std::string& commaText, const std::string& name) {
    if (commaText.empty() || name.empty()) return "";
    for (const std::string& item : StringUtil::SplitDelimitedText(commaText, ',', '"', true)) {
        const size_t eq = item.find('=');
        if (eq == std::string::npos) continue;
        if (StringUtil::SameText(std::string_view(item).substr(0, eq), name)) return item.substr(eq + 1);
    }
    return "";
}

std::string GetJsonValue(const std::string& jsonText, const std::string& memberName) {
    if (jsonText.empty() || memberName.empty()) return "";
    try {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string errors;
        const char* begin = jsonText.data();
        if (!reader->parse(begin, begin + jsonText.size(), &root, &errors) || !root.isObject()) {
            LOG_ERROR("lpDataObj is NULL data:", jsonText);
            return "";
        }
        if (!root.isMember(memberName)) return "";
        const Json::Value& value = root[memberName];
        switch (value.type()) {
            case Json::stringValue:
                return value.asString();
            case Json::booleanValue:
                return value.asBool() ? "true" : "false";
            case Json::intValue:
            case Json::uintValue:
            case Json::realValue: {
                // The literal as written: the reader's conversion would reformat reals.
                const auto start = value.getOffsetStart();
                const auto limit = value.getOffsetLimit();
                if (limit > start && static_cast<size_t>(limit) <= jsonText.size()) {
                    return jsonText.substr(static_cast<size_t>(start), static_cast<size_t>(limit - start));
                }
                return value.asString();
            }
            case Json::arrayValue:
            case Json::objectValue: {
                Json::StreamWriterBuilder writer;
                writer["indentation"] = "";
                return Json::writeString(writer, value);
            }
            default:
                return "";
        }
    } catch (const std::exception& e) {
        LOG_ERROR(VPOS, std::string("catch error: ") + e.what());
        return "";
    }
}

std::string GetFileNameFromUrl(const std::string& url) {
    const size_t fna = url.find("fna=");
    if (fna != std::string::npos) {
        const std::string rest = url.substr(fna + 4);
        const size_t amp = rest.find('&');
        if (amp == std::string::npos) return "";
        return DecodeHelper::Decode2URLParamValue(rest.substr(0, amp));
    }
    const size_t slash = url.rfind('/');
    if (slash == std::string::npos) return "";
    return DecodeHelper::Decode2URLParamValue(url.substr(slash + 1));
}

bool IsEmojiCharacter(char16_t c, int& kind) {
    if (c >= 0xD800 && c <= 0xDBFF) {
        kind = 2;
        return true;
    }
    const bool symbol = (c >= 0x2100 && c <= 0x27FF && c != 0x263B) || (c >= 0x2B05 && c <= 0x2B07) ||
                        (c >= 0x2934 && c <= 0x2935) || (c >= 0x3297 && c <= 0x3299) || c == 0x00A9 ||
                        c == 0x00AE || c == 0x231A || c == 0x2B1B || c == 0x2B1C || c == 0x2B50 ||
                        c == 0x2B55 || c == 0x3030 || c == 0x303D;
    if (symbol) kind = 1;
    return symbol;
}

std::string ReplaceEmojiInText(const std::string& text, const std::string& replacement) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t len = 1;
        const char32_t cp = Utf16::DecodeAt(text, pos, len);
        // A well-formed four-byte sequence is exactly a surrogate pair in UTF-16.
        if (cp >= 0x10000 && len == 4) {
            out += replacement;
        } else {
            out.append(text, pos, len);
        }
        pos += len;
    }
    return out;
}

namespace {

struct StatusRow {
    int index;
    int code;
};
constexpr StatusRow kLoginStatus[] = {{1, OperatorStatus::TakingCalls},
                                      {2, OperatorStatus::ChatsAndCalls},
                                      {3, OperatorStatus::Busy},
                                      {4, OperatorStatus::Away},
                                      {5, OperatorStatus::Invisible}};

}  // namespace

int GetLoginStatusCode(int index) {
    for (const auto& row : kLoginStatus) {
        if (row.index == index) return row.code;
    }
    return OperatorStatus::Online;
}

int GetLoginStatusIndex(int status) {
    for (const auto& row : kLoginStatus) {
        if (row.code == status) return row.index;
    }
    return 0;
}

int GetRandomNumber(int a, int b) {
    if (a == b) return a;
    static std::mutex lock;
    static std::mt19937 generator(static_cast<unsigned>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ std::random_device{}()));
    std::uniform_int_distribution<int> dist(std::min(a, b), std::max(a, b));
    std::lock_guard<std::mutex> guard(lock);
    return dist(generator);
}

bool IsBase64Data(std::string_view text) {
    return text.find("base64,") != std::string_view::npos;
}

bool DecodeBase64ImageData(const std::string& text, std::string& bytes, std::string& format) {
    // Positions are 1-based UTF-16 units, as the service's pages count them.
    const size_t p64 = Utf16::Pos("base64,", text);
    if (p64 == 0) return false;
    const size_t pImg = Utf16::Pos("data:image/", text);
    if (pImg == 0 || pImg > 12) return false;
    const size_t pEnd = Utf16::Pos(";base64", text);
    if (pEnd == 0) return false;
    const ptrdiff_t formatStart = static_cast<ptrdiff_t>(pImg) + 11;
    const ptrdiff_t formatLength = static_cast<ptrdiff_t>(pEnd) - formatStart;
    format = formatLength > 0 ? Utf16::Copy(text, formatStart, formatLength) : std::string();
    const std::string data = Utf16::Copy(text, static_cast<ptrdiff_t>(p64) + 7, PTRDIFF_MAX / 2);
    return Base64Decode(data, bytes);
}

void AppendTemplateText(std::string& out, std::string_view format,
                        std::initializer_list<std::string_view> values) {
    auto next = values.begin();
    size_t i = 0;
    while (i < format.size()) {
        const size_t mark = format.find('%', i);
        if (mark == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        out.append(format.substr(i, mark - i));
        i = mark + 1;
        if (i >= format.size()) {
            out += '%';
            break;
        }
        const char code = format[i];
        if (code == '%') {
            out += '%';
            ++i;
        } else if (code == 's' || code == 'd') {
            if (next != values.end()) out.append(*next++);
            ++i;
        } else {
            out += '%';
        }
    }
}

std::string FormatTemplateText(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(format.size() + 16);
    AppendTemplateText(out, format, values);
    return out;
}

}  // namespace Quillmead::Vostrel
