#pragma once
// Server message 863: where to fetch the file of one knowledge list ("ft" 0 company FAQ,
// 1 personal FAQ, 2 bureau FAQ, 3 FAQ materials, 4 group FAQ). The file is downloaded on the
// "async" pool beside the list's cache file, checked to read as a document and then put in its
// place; the agent then reads the cache and installs the list. Downloads of one kind run one at
// a time, the newest message's last.

#include <optional>
#include <string>

#include "agent/CacheKind.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class FaqFileMsg : public XvDownMessage {
public:
    FaqFileMsg() { tp = 863; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    // The list's cache file; "" for a kind outside 0 to 4.
    std::string GetCacheFilePath() const;
    // The agent's cache kind read after the download; none for an unknown kind.
    static std::optional<CacheKind> CacheKindOf(int kind);

    std::string cid;
    std::string furl;
    std::string localPath;
    int kind = 0;
    bool kindRead = false;  // "ft" was a number
};

}  // namespace Quillmead::Vostrel
