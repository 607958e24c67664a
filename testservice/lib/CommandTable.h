#pragma once
// Command number -> handler, and path prefix -> handler for the routes that are not commands
// (file server, downloads, pages). Each group of commands registers itself from its own unit.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CommandContext.h"

namespace testservice {

using CommandHandler = std::function<void(CommandContext&)>;

struct CommandEntry {
    std::string name;
    bool needsSession = true;
    CommandHandler handler;
};

class CommandTable {
public:
    void Add(int cmd, const std::string& name, bool needsSession, CommandHandler handler);
    void AddPath(const std::string& prefix, const std::string& name, bool needsSession,
                 CommandHandler handler);
    const CommandEntry* Find(int cmd) const;
    const CommandEntry* FindPath(const std::string& path) const;  // longest matching prefix
    std::vector<int> Commands() const;

    // The table with every group the stand-in speaks.
    static CommandTable Standard();

private:
    std::map<int, CommandEntry> m_commands;
    std::map<std::string, CommandEntry> m_paths;
};

}  // namespace testservice
