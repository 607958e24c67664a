#pragma once
// Reading the materials an outside page hands over: a JSON text whose "msgType" names the kind
// ("text", "news", "image", "voice", "video", "applet", "file"). Values are read as texts
// (numbers as written); a missing member is "". No Qt, so the reading can be fuzzed.

#include <string>
#include <vector>

#include "session/FileInfo.h"

namespace Quillmead::Vostrel {

// The kinds that are sent to the visitor ("text" is taken and ignored).
bool IsSentMaterialKind(const std::string& kind);

// The articles of "aryMsgData": for each object in the array, its "title", "imageUrl",
// "clickUrl" and "desc" where present (a value that is no string as its JSON text), so the lists
// may differ in length.
void ReadNewsArticles(const std::string& json, std::vector<std::string>& titles,
                      std::vector<std::string>& imageUrls, std::vector<std::string>& clickUrls,
                      std::vector<std::string>& descs);

struct MaterialApplet {
    std::string appId, appName, picUrl, title, pagePath;
};
MaterialApplet ReadMaterialApplet(const std::string& json);

// The file an "image", "voice", "video" or "file" material names (source type "4"; no image id
// yet). False for a file without a decimal "fileSize" of at most 2^31 - 1.
bool ReadMaterialFile(const std::string& json, const std::string& kind, FileInfo& file);

}  // namespace Quillmead::Vostrel
