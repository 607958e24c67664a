#include "XvUpCommand/Knowledge/UploadEmotion.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "Common/StringUtil.h"
#include "XvUpCommand/AgentReplies.h"
#include "model/ModelCommon.h"
#include "session/UploadEmotionLoader.h"

namespace Quillmead::Vostrel {

namespace {

std::string LastComponent(const std::string& path) {
    size_t p = path.find_last_of("/\\");
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string FileSizeText(const std::string& path, const std::string& fallback) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    return ec ? fallback : std::to_string(size);
}

}  // namespace

UploadEmotion::UploadEmotion(std::string sessionId_, std::string operatorId_, std::string randomId,
                             std::string fileSize_, std::string filePathOrName, std::string type_,
                             std::string emotionId_)
    : sessionId(std::move(sessionId_)),
      operatorId(std::move(operatorId_)),
      fileSize(std::move(fileSize_)),
      fileName(filePathOrName),
      type(std::move(type_)),
      emotionId(std::move(emotionId_)) {
    cmd = 3025;
    rid = std::move(randomId);
    useMessageQueue = true;
    if (type == "0") {
        fileSize = FileSizeText(filePathOrName, "0");
        fileName = LastComponent(filePathOrName);
        filePath = filePathOrName;
    }
}

std::string UploadEmotion::GetRequestUrl() const {
    return CmdPath(cmd) + Param("HttpSession", sessionId) + Param("Operator", operatorId) +
           Param("rid", rid) + Param("fsz", fileSize) + Param("fna", fileName) + Param("type", type) +
           Param("id", emotionId);
}

void UploadEmotion::ToSend() {
    if (type == "0") {
        auto* loader = new UploadEmotionLoader(this, filePath, [](XvUpMessage* owner, bool ok) {
            PostReply(std::unique_ptr<AgentCommand>(static_cast<AgentCommand*>(owner)), ok);
        });
        loader->ToUpload();
        return;
    }
    if (type == "1") {
        AgentCommand::ToSend();
        return;
    }
    delete this;  // nothing to send for any other type
}

void UploadEmotion::DealResponse(bool ok) {
    if (ok && type == "0") {
        AgentReplies::ActionGetThisEmotionIsNew(true);
        AgentReplies::ShowNotice(StringUtil::ReplaceAll(
            ModelCommon::StringText("10077", "导入表情(表情包:%s)成功."), "%s", fileName));
    } else if (!ok && type == "1") {
        AgentReplies::ShowNotice(StringUtil::ReplaceAll(
            ModelCommon::StringText("10076", "删除表情(表情ID:%s)失败,请重试!"), "%s", emotionId));
    }
    if (onDone) onDone(ok);
}

}  // namespace Quillmead::Vostrel
