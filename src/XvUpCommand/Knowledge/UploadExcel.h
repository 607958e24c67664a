#pragma once
// Command 3027: imports an Excel workbook (process type "2": the file goes up with the command)
// or asks for an export (any other process type: the answer carries the workbook's address
// between "<content>" and "</content>"). The result reaches the windows as MSG_UPLOAD_EXCEL_RST,
// whose poster frees the command.

#include <string>

#include "XvUpCommand/AgentCommand.h"
#include "runtime/Listener.h"

namespace Quillmead::Vostrel {

class UploadExcel : public AgentCommand, public IUploadExcelResult {
public:
    UploadExcel(std::string sessionId, std::string operatorId, std::string randomId, std::string processType,
                std::string excelType, std::string filePath, std::string skillId, int skillType);
    std::string GetRequestUrl() const override;
    void ToSend() override;
    const char* ClassName() const override { return "UploadExcel"; }

    std::string GetExcelType() const override { return excelType; }
    std::string GetProcessType() const override { return processType; }
    std::string GetResultContent() const override { return resultContent; }

    // The part of an export answer between the first "<content>" and the first "</content>";
    // "" when either is missing.
    static std::string ContentPart(const std::string& answer);

    std::string sessionId;
    std::string operatorId;
    std::string rid;
    std::string filePath;
    std::string processType;
    std::string excelType;
    std::string fileName;
    std::string fileSize;
    std::string skillId;
    int skillType;
    std::string resultContent = "0";

protected:
    bool Execute() override;
};

}  // namespace Quillmead::Vostrel
