// The material JSON an outside page hands over. Input: the JSON text, or fields cut at 0x1F from
// which a material is written. Oracle: every list read holds at most one entry per article, a
// file is accepted only with a decimal size that fits and carries that size, and what a page
// writes (articles, applet, file) is what is read.
#include <json/json.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Common/Utf16.h"
#include "Frame/BrowserFrame/ThirdMaterial.h"
#include "FuzzSupport.h"
#include "model/TextUtils.h"

using namespace Quillmead::Vostrel;

namespace {

std::string Write(const Json::Value& root) {
    Json::StreamWriterBuilder writer;
    writer["emitUTF8"] = true;
    return Json::writeString(writer, root);
}

// Holds for any text, JSON or not, so it runs on the raw input as well as on the material written
// from it.
void CheckRead(const std::string& json) {
    std::vector<std::string> titles, images, clicks, descs;
    ReadNewsArticles(json, titles, images, clicks, descs);
    const size_t most = std::max({titles.size(), images.size(), clicks.size(), descs.size()});
    // An article takes at least two characters, as in "{}", so a text of 10 bytes can give at most
    // 5 entries.
    FUZZ_CHECK(most <= json.size() / 2, json);
    (void)ReadMaterialApplet(json);
    for (const char* kind : {"image", "voice", "video", "file"}) {
        FileInfo file;
        const bool ok = ReadMaterialFile(json, kind, file);
        FUZZ_CHECK(file.sourceType == "4", json);
        // The other kinds are accepted whatever the text says; only "file" depends on its size.
        if (std::string(kind) != "file") {
            FUZZ_CHECK(ok, json);
            continue;
        }
        const std::string size = GetJsonValue(json, "fileSize");
        // Drops leading zeros: "0042" gives "42". For "000" nothing is found, and min turns npos
        // into the length, so substr gives an empty string instead of throwing.
        const std::string digits = size.substr(std::min(size.find_first_not_of('0'), size.size()));
        // The length test must come before stoll, which throws on a number too long for it. Ten
        // digits are enough for INT32_MAX: "2147483647" passes, "2147483648" does not, and an
        // empty size is refused.
        const bool decimal = !size.empty() && size.find_first_not_of("0123456789") == std::string::npos &&
                             digits.size() <= 10 && (digits.empty() || std::stoll(digits) <= INT32_MAX);
        FUZZ_CHECK(ok == decimal, json);
        // Empty digits here mean a size of zeros only, which stoll could not convert.
        if (ok) FUZZ_CHECK(file.size == (digits.empty() ? 0 : std::stoll(digits)), json);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    CheckRead(in);

    std::vector<std::string> f = fuzzing::Fields(in, 6);
    // Broken UTF-8 might not survive writing and reading, so such a field becomes "x" and the
    // equality checks below stay exact.
    for (std::string& field : f)
        if (!Utf16::IsValidUtf8(field)) field = "x";
    Json::Value root(Json::objectValue);
    root["msgType"] = "news";
    // A reference into root, so the appends below land in the document itself.
    Json::Value& list = root["aryMsgData"];
    list = Json::Value(Json::arrayValue);
    // Gives 0 to 3 articles from the length of the size field: "2048" has four characters and
    // gives none, "12345" gives one.
    const size_t count = f[5].size() % 4;
    for (size_t i = 0; i < count; ++i) {
        Json::Value article(Json::objectValue);
        article["title"] = f[0];
        article["imageUrl"] = f[1];
        if (i % 2 == 0) article["clickUrl"] = f[2];
        // Written as a number, so the reader has to turn it into text.
        article["desc"] = Json::Value(static_cast<Json::Int>(i));
        list.append(article);
    }
    // An entry that is not an object must add nothing to any list; the counts below rely on it.
    list.append(Json::Value("not an article"));
    root["appId"] = f[0];
    root["pagePath"] = f[3];
    root["fileName"] = f[4];
    root["fileSize"] = f[5];
    const std::string json = Write(root);
    CheckRead(json);

    std::vector<std::string> titles, images, clicks, descs;
    ReadNewsArticles(json, titles, images, clicks, descs);
    FUZZ_CHECK(titles == std::vector<std::string>(count, f[0]), json);
    FUZZ_CHECK(images == std::vector<std::string>(count, f[1]), json);
    // Only articles 0 and 2 carry a clickUrl and a missing one leaves no gap, so three articles
    // give (3 + 1) / 2 = 2 links.
    FUZZ_CHECK(clicks == std::vector<std::string>((count + 1) / 2, f[2]), json);
    FUZZ_CHECK(descs.size() == count, json);
    // Each description comes back with a line feed after it: article 1 gives "1\n".
    for (size_t i = 0; i < descs.size(); ++i) FUZZ_CHECK(descs[i] == std::to_string(i) + "\n", descs[i]);
    const MaterialApplet applet = ReadMaterialApplet(json);
    // No appName was written, so it must stay empty.
    FUZZ_CHECK(applet.appId == f[0] && applet.pagePath == f[3] && applet.appName.empty(), json);
    FileInfo file;
    (void)ReadMaterialFile(json, "voice", file);
    // Read as "voice" because that kind is accepted even when f[5] is not a number.
    FUZZ_CHECK(file.name == f[4] && file.fileType == "2", json);
    return 0;
}
