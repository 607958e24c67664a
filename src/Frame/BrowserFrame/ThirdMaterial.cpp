/*
 * Turns the JSON text of a material into what a sender needs: parallel article lists, applet
 * fields or a filled FileInfo. Articles are parsed here with one reader, while applets and files
 * are read one member at a time through GetJsonValue, each call being given the whole text.
 * Nothing is sent from here, and no state is kept between calls. Input that cannot be used is
 * logged and leaves the lists as they were or gives a false result.
 */
#include "Frame/BrowserFrame/ThirdMaterial.h"

#include <json/json.h>

#include <cstdint>
#include <memory>

#include "Common/JsonRead.h"
#include "Common/StringUtil.h"
#include "model/TextUtils.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

bool IsSentMaterialKind(const std::string& kind) {
    return kind == "news" || kind == "image" || kind == "voice" || kind == "video" || kind == "applet" ||
           kind == "file";
}

// Appends to the lists without clearing them, so a caller that reuses its vectors keeps the older
// entries in front.
void ReadNewsArticles(const std::string& json, std::vector<std::string>& titles,
                      std::vector<std::string>& imageUrls, std::vector<std::string>& clickUrls,
                      std::vector<std::string>& descs) {
    if (json.empty()) return;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!ReadJson(*reader, json, root, errors) || !root.isObject()) {
        LOG_ERROR("lpJsonObject", "is NULL");
        return;
    }
    if (!root.isMember("aryMsgData")) {
        LOG_ERROR("aryMsgData", "is NULL");
        return;
    }
    const Json::Value& list = root["aryMsgData"];
    if (!list.isArray()) {
        LOG_ERROR("lpJSONArray", "is NULL");
        return;
    }
    for (const Json::Value& article : list) {
        if (!article.isObject()) continue;
        // An absent member adds no placeholder: with "desc" missing in the first article and
        // present in the second, descs[0] belongs to titles[1].
        auto append = [&](const char* member, std::vector<std::string>& out) {
            if (article.isMember(member))
                out.push_back(article[member].isString() ? article[member].asString()
                                                         : article[member].toStyledString());
        };
        append("title", titles);
        append("imageUrl", imageUrls);
        append("clickUrl", clickUrls);
        append("desc", descs);
    }
}

MaterialApplet ReadMaterialApplet(const std::string& json) {
    return {GetJsonValue(json, "appId"), GetJsonValue(json, "appName"), GetJsonValue(json, "picUrl"),
            GetJsonValue(json, "title"), GetJsonValue(json, "pagePath")};
}

bool ReadMaterialFile(const std::string& json, const std::string& kind, FileInfo& file) {
    file = FileInfo{};
    file.name = GetJsonValue(json, "fileName");
    file.fileUrl = GetJsonValue(json, "fileUrl");
    file.sourceType = "4";
    if (kind == "image") {
        file.fileType = "1";
    } else if (kind == "voice") {
        file.fileType = "2";
        file.mediaTime = GetJsonValue(json, "mediaTime");
    } else if (kind == "video") {
        file.fileType = "3";
    } else {
        // A file goes only with its real size.
        int64_t size = 0;
        // The digits check refuses "-5", "1.5" and "1e3" before any conversion. 2147483647 passes
        // and 2147483648 does not, so the cast to int below keeps the value. On refusal, file
        // already holds the name and address.
        const std::string text = GetJsonValue(json, "fileSize");
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
            !StringUtil::TryStrToInt64(text, size) || size > INT32_MAX) {
            LOG_ERROR("CSendThirdFum::SendData", "file without a decimal size");
            return false;
        }
        file.size = static_cast<int>(size);
    }
    return true;
}

}  // namespace Quillmead::Vostrel
