#include "forms/MainForm/MainFormTimedLoads.h"

#include <filesystem>

#include "forms/MainForm/MainFormNoticeRules.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

std::optional<LogCleanupRequest> LogCleanupRequestFor(const std::string& loginId, LogCleanupRequest base,
                                                      const std::string& logRoot) {
    if (!IsPlainLoginName(loginId)) {
        // The id itself stays out of the log: it is what the operator typed.
        LOG_WARN("TMainForm::timerForTidewellTimer",
                 "abnormal return: the login id is not a plain name; the log clean-up is not started");
        return std::nullopt;
    }
    base.logFolder = (std::filesystem::path(logRoot) / loginId).string();
    return base;
}

}  // namespace Quillmead::Vostrel
