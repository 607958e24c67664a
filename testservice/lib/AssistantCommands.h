#pragma once
// The AI assistant's requests: an AI text request (3125) is answered as the service does, with
// AI result messages (8160) queued for the session (a loading one and the result; a correction's
// result in the answer itself), and the AI window's state (3133).

#include <string>

#include "CommandTable.h"

namespace testservice {

class AssistantCommands {
public:
    static void Register(CommandTable& table);

    // A word the correction marks wherever it occurs in the text sent for correcting, with its
    // suggestion (process-wide, as tests set it); without such words the text comes back whole
    // with " (corrected)" after it.
    static void SetCorrection(const std::string& word, const std::string& suggestion);
    static void ClearCorrections();
};

}  // namespace testservice
