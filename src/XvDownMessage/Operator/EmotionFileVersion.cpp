#include "XvDownMessage/Operator/EmotionFileVersion.h"

#include <filesystem>
#include <system_error>

#include "Common/FileUtil.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(EmotionFileVersion, 8261)

std::string EmotionFileVersion::LocalFile() {
    return FileUtil::ProgramPath("face/emotion_other.xml");
}

std::string EmotionFileVersion::LocalVersion() {
    Xml::NativeXml doc;
    if (!FileUtil::FileExists(LocalFile()) || !doc.LoadFromFile(LocalFile()) || !doc.Root()) return "";
    return doc.Root().ReadAttributeString("version");
}

void EmotionFileVersion::ProcessMsg() {
    if (LocalVersion() == version) return;
    const std::string path = LocalFile();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    // A file that cannot be removed stays; the next message tries again.
    if (!std::filesystem::remove(path, ec) && ec)
        LOG_ERROR("EmotionFileVersion::ProcessMsg", "cannot delete " + path + ": " + ec.message());
}

}  // namespace Quillmead::Vostrel
