#pragma once
// How the program wires the chat media in: the emoticon service's hooks into the business
// agent, the guarded opening of files downloaded from chats, and the stop of every media thread
// on the way out.

#include <string>

class QWidget;

namespace Quillmead::Vostrel {

// The emoticon service reads the agent's stopping state and stores the custom-emoticon
// timestamp in it.
void InstallAgentFaceHooks();

// Asks the operator whether the file from a chat is to be opened; true on yes.
bool ConfirmOpenChatFile(const std::string& path);
// Opens a file that came from a chat with the desktop's opener (OpenOnDesktop), after the
// operator confirmed. Only the file kinds the file manager downloads are opened; programs and scripts
// never are (by extension and by content). False when refused, declined or failed.
bool OpenChatFile(const std::string& path, QWidget* parent = nullptr);
// The refusal of OpenChatFile without asking: "" when the file may be offered for opening.
std::string ChatFileRefusal(const std::string& path);

// Stops the download workers and the emoticon loaders and waits for them.
void ShutdownChatMedia();

}  // namespace Quillmead::Vostrel
