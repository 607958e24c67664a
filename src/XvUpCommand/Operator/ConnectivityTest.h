#pragma once
// Command 327: the keep-alive of the server session. Each one measures its round trip and
// grades the network for the main window (event 1); its answer is the service's clock, which
// re-bases the agent's server time. Failed keep-alives in a row are counted: the first five
// report 700 ms, later ones the lost grade.

#include <cstdint>
#include <memory>
#include <string>

#include "XvUpCommand/AgentCommand.h"
#include "runtime/PayloadRecords.h"

namespace Quillmead::Vostrel {

class ConnectivityTest : public AgentCommand {
public:
    ConnectivityTest();
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "ConnectivityTest"; }

    // The failed keep-alives in a row (one count for the program).
    static int FailureCount();

protected:
    bool Execute() override;
    void DealResponse(bool ok) override;

private:
    std::unique_ptr<SendNetSpeed> m_speed;  // null when there was no main window to tell
};

}  // namespace Quillmead::Vostrel
