#include "XvUpCommand/Knowledge/ListUpload.h"

#include <memory>

#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "model/CommonFunc.h"
#include "model/ModelCommon.h"
#include "runtime/Loger.h"
#include "session/FileUpLoader.h"

namespace Quillmead::Vostrel {

void ListUpload::WriteListFile(const std::string& text, const char* prefix, int counter) {
    const std::string name = StringUtil::Format("%s_%s_%.3d.xml", prefix,
                                                ModelCommon::LocalTimeText("%Y%m%d%H%M%S").c_str(), counter);
    filePath = FileUtil::JoinPath(GetRunTempDir(), name);
    written = FileUtil::AtomicWriteFile(filePath, text);
    if (!written) LOG_ERROR(std::string(ClassName()), "cannot write " + name);
    fileSize = static_cast<int64_t>(text.size());
}

std::string ListUpload::FileName() const {
    const size_t slash = filePath.find_last_of("/\\");
    return slash == std::string::npos ? filePath : filePath.substr(slash + 1);
}

void ListUpload::ToSend() {
    if (!written) {
        PostReply(std::unique_ptr<AgentCommand>(this), false, false);
        return;
    }
    auto* loader = new FileUpLoader(this, filePath, [](XvUpMessage* owner, bool ok) {
        PostReply(std::unique_ptr<AgentCommand>(static_cast<AgentCommand*>(owner)), ok, true);
    });
    loader->ToUpload();
}

}  // namespace Quillmead::Vostrel
