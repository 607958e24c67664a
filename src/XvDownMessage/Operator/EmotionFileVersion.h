#pragma once
// Server message 8261: the current version of the shared emoticon definitions. A local file of
// another version is deleted; the emoticon service fetches the definitions when it needs them.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class EmotionFileVersion : public XvDownMessage {
public:
    void ContinueRestore(const Xml::XmlNode& element) override {
        version = element.ReadAttributeString("version");
    }
    void ProcessMsg() override;

    // The local definitions file and its "version" ("" when it has none or cannot be read).
    static std::string LocalFile();
    static std::string LocalVersion();

    std::string version;
};

}  // namespace Quillmead::Vostrel
