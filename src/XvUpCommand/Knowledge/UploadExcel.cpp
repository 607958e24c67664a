#include "XvUpCommand/Knowledge/UploadExcel.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "XvUpCommand/AgentReplies.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/UploadExcelLoader.h"

namespace Quillmead::Vostrel {

namespace {

// The event's poster frees the command (through IUploadExcelResult's virtual destructor).
void PostResult(UploadExcel* command, bool ok) {
    IUploadExcelResult* result = command;
    dispatch_main([result, ok] { AgentReplies::GetListener().OnUploadExcelRst(result, ok); },
                  "XvUpCommand/UploadExcel.cpp Line 1 UploadExcel::DealResponse", true);
}

}  // namespace

UploadExcel::UploadExcel(std::string sessionId_, std::string operatorId_, std::string randomId,
                         std::string processType_, std::string excelType_, std::string filePath_,
                         std::string skillId_, int skillType_)
    : sessionId(std::move(sessionId_)),
      operatorId(std::move(operatorId_)),
      rid(std::move(randomId)),
      filePath(std::move(filePath_)),
      processType(std::move(processType_)),
      excelType(std::move(excelType_)),
      skillId(std::move(skillId_)),
      skillType(skillType_) {
    cmd = 3027;
    size_t p = filePath.find_last_of("/\\");
    fileName = p == std::string::npos ? filePath : filePath.substr(p + 1);
    if (processType == "2") {
        std::error_code ec;
        auto size = std::filesystem::file_size(filePath, ec);
        fileSize = ec ? "0" : std::to_string(size);
    } else {
        fileName.clear();
        fileSize.clear();
    }
}

std::string UploadExcel::GetRequestUrl() const {
    return CmdPath(cmd) + Param("HttpSession", sessionId) + Param("Operator", operatorId) +
           Param("rid", rid) + Param("processType", processType) + Param("excelType", excelType) +
           Param("fna", fileName) + Param("skillId", skillId) + "&skillType=" + std::to_string(skillType) +
           Param("fsz", fileSize);
}

std::string UploadExcel::ContentPart(const std::string& answer) {
    const std::string open = "<content>", close = "</content>";
    size_t a = answer.find(open);
    size_t b = answer.find(close);
    if (a == std::string::npos || b == std::string::npos || b < a + open.size()) return "";
    return answer.substr(a + open.size(), b - a - open.size());
}

bool UploadExcel::Execute() {
    std::string answer;
    try {
        NewRequest()->Get(FullAddress(GetRequestUrl()), answer);
    } catch (const std::exception& e) {
        LOG_ERROR("UploadExcel::execute", e.what());
    }
    resultContent = ContentPart(answer);
    return !answer.empty() && answer != "0";
}

void UploadExcel::ToSend() {
    if (processType == "2") {
        auto* loader = new UploadExcelLoader(this, filePath, [](XvUpMessage* owner, bool ok) {
            PostResult(static_cast<UploadExcel*>(owner), ok);
        });
        loader->ToUpload();
        return;
    }
    const std::string position = Position("ToSend");
    UploadExcel* self = this;
    QueueTask(
        [self] {
            bool ok = false;
            try {
                ok = self->Execute();
            } catch (...) {
                ok = false;
            }
            PostResult(self, ok);
        },
        position);
}

}  // namespace Quillmead::Vostrel
