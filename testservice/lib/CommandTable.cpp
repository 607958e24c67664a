#include "CommandTable.h"

#include "ActionCommands.h"
#include "AgentCommands.h"
#include "AiCommands.h"
#include "AssistantCommands.h"
#include "CallCenterCommands.h"
#include "ChannelCommands.h"
#include "ChatActionCommands.h"
#include "ChatCommands.h"
#include "ChatExchanges.h"
#include "ChatInputCommands.h"
#include "ChatRecordCommands.h"
#include "ColleagueCommands.h"
#include "CrmCommands.h"
#include "DetectionCommands.h"
#include "DialogCommands.h"
#include "FavouriteCommands.h"
#include "FileServer.h"
#include "LinkFileCommands.h"
#include "LoginCommands.h"
#include "OperatorChatCommands.h"
#include "OperatorCommands.h"
#include "OptionsCommands.h"
#include "PageServer.h"
#include "PublishedFiles.h"
#include "SessionCommands.h"
#include "SidePanelCommands.h"
#include "SubjectManagerCommands.h"
#include "UpdateServer.h"
#include "UploadCommands.h"
#include "VisitorCommands.h"  // visitors and channel visitors

namespace testservice {

void CommandTable::Add(int cmd, const std::string& name, bool needsSession, CommandHandler handler) {
    m_commands[cmd] = CommandEntry{name, needsSession, std::move(handler)};
}

void CommandTable::AddPath(const std::string& prefix, const std::string& name, bool needsSession,
                           CommandHandler handler) {
    m_paths[prefix] = CommandEntry{name, needsSession, std::move(handler)};
}

const CommandEntry* CommandTable::Find(int cmd) const {
    auto it = m_commands.find(cmd);
    return it == m_commands.end() ? nullptr : &it->second;
}

const CommandEntry* CommandTable::FindPath(const std::string& path) const {
    const CommandEntry* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [prefix, entry] : m_paths) {
        if (path.rfind(prefix, 0) == 0 && prefix.size() >= bestLength) {
            best = &entry;
            bestLength = prefix.size();
        }
    }
    return best;
}

std::vector<int> CommandTable::Commands() const {
    std::vector<int> out;
    for (const auto& entry : m_commands) {
        out.push_back(entry.first);
    }
    return out;
}

CommandTable CommandTable::Standard() {
    CommandTable table;
    DetectionCommands::Register(table);
    LoginCommands::Register(table);
    SessionCommands::Register(table);
    ChatCommands::Register(table);
    UploadCommands::Register(table);
    FileServer::Register(table);
    PageServer::Register(table);
    ChatRecordCommands::Register(table);
    UpdateServer::Register(table);
    PublishedFiles::Register(table);
    AgentCommands::Register(table);
    ChannelCommands::Register(table);
    ActionCommands::Register(table);
    OperatorCommands::Register(table);
    OperatorChatCommands::Register(table);  // after AgentCommands: its 3116 holds set counts
    ChatActionCommands::Register(table);
    VisitorCommands::Register(table);  // visitors and channel visitors
    // The AI assistant's requests answer with AI result messages (in place of a bare check).
    AssistantCommands::Register(table);
    CrmCommands::Register(table);
    SubjectManagerCommands::Register(table);  // after CrmCommands and UploadCommands: keeps subject sets
    ChatInputCommands::Register(table);       // scripted visitor answers to the operator's messages
    // Chat exchanges between operators, played out between their sessions; last, as they take
    // the place of the plain answers of 311, 312, 349 and 3046.
    ChatExchanges::Register(table);
    ColleagueCommands::Register(table);   // wraps 311, 401 and 3009: colleagues the stand-in plays
    SidePanelCommands::Register(table);   // wraps 3048: after PageServer
    CallCenterCommands::Register(table);  // wraps 3048 too
    DialogCommands::Register(table);      // the small windows' pages
    OptionsCommands::Register(table);     // verified binding: after OperatorCommands
    AiCommands::Register(table);          // wraps 3048 too
    LinkFileCommands::Register(table);    // 346, 407, 3068 and a 3048 wrap: last
    FavouriteCommands::Register(table);   // 410: in place of the bare acknowledgement
    return table;
}

}  // namespace testservice
