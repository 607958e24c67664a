#pragma once
// The state a sign-in test starts from: the program folder and the log in `dir` (with its
// Config folder), requests allowed, the dispatch queues, session, server detection and first
// login reset, fast detection and re-login pauses, and the networking log handlers installed.

#include <filesystem>

#include "Common/FileUtil.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "runtime/Loger.h"
#include "session/FastServerDetector.h"
#include "session/FastServerDetectorTestAccess.h"
#include "session/LoginSettings.h"
#include "session/Loginer.h"
#include "session/LoginerTestAccess.h"
#include "session/RequestHooks.h"
#include "session/SessionContext.h"
#include "session/SessionContextTestAccess.h"

// The log as a process has it before its sign-in: the day's file under the root, named for no
// account (a sign-in names its own).
inline void UseDayLog(const std::filesystem::path& root) {
    using namespace Quillmead::Vostrel;
    VLOGER.SetRootFolder(root.string());
    VLOGER.SetKeyPrefix("", "");
}

inline void ResetSignInState(const std::filesystem::path& dir) {
    using namespace Quillmead::Vostrel;
    std::filesystem::create_directories(dir / "Config");
    FileUtil::SetProgramDirOverride(dir.string());
    UseDayLog(dir / "log");
    VLOGER.SetEncrypt(false);
    Quillmead::Net::HttpRequestFactory::AllowRequests();
    DispatchTestAccess::RestartQueues();
    SessionContextTestAccess::Reset();
    FastServerDetectorTestAccess::Reset();
    LoginerTestAccess::ResetFirstLogin();
    LoginSettingsValues settings;
    settings.language = "zh";
    settings.detectionPollMs = 20;
    settings.reloginPauseUnitMs = 20;
    LoginSettings::Set(settings);
    InstallCommLogHandlers();
}
