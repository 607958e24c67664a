#pragma once
// Scripted visitor answers: with World::SetVisitorAnswers on, a chatting visitor answers each
// message an operator sends (304, 350) by what it held: a picture, an emoticon or text.

#include <string>

#include "CommandTable.h"

namespace testservice {

class ChatInputCommands {
public:
    // Wraps the message commands registered before it.
    static void Register(CommandTable& table);
    // The visitor's answer to an operator's message text (HTML as the client sends it).
    static std::string AnswerTo(const std::string& text);
};

}  // namespace testservice
