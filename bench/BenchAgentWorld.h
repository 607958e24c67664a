#pragma once
// What the agent benchmarks share: a business agent on a local loop with its own program folder
// (for the cache files), logging only errors, as after sign-in. The destructor ends the work
// still on the pools before the folder goes.

#include <filesystem>
#include <memory>
#include <string>

#include "Common/FileUtil.h"
#include "agent/BusinessAgent.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "runtime/LocalMainLoop.h"
#include "runtime/Loger.h"

namespace benchagent {

class AgentWorld {
public:
    explicit AgentWorld(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        dispatch_set_main_window(&loop);
        oldLevel = VLOGER.GetLevel();
        VLOGER.SetLevel(static_cast<int>(LogLevel::Error));
        std::filesystem::create_directories(dir);
        FileUtil::SetProgramDirOverride(dir.string());
        agent = std::make_unique<Quillmead::Vostrel::BusinessAgent>();
        Quillmead::Vostrel::g_BusinessAgent = agent.get();
        agent->CompanyID = "8001";
        agent->LoginOperator->id = "12";
    }
    ~AgentWorld() {
        DispatchTestAccess::RestartQueues();
        Quillmead::Vostrel::g_BusinessAgent = nullptr;
        agent->unInit();
        agent.reset();
        FileUtil::SetProgramDirOverride("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        VLOGER.SetLevel(oldLevel);
        dispatch_set_main_window(nullptr);
    }
    AgentWorld(const AgentWorld&) = delete;
    AgentWorld& operator=(const AgentWorld&) = delete;

protected:
    std::filesystem::path dir;
    LocalMainLoop loop;
    int oldLevel = 0;
    std::unique_ptr<Quillmead::Vostrel::BusinessAgent> agent;
};

}  // namespace benchagent
