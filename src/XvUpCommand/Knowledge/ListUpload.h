#pragma once
// The frame of the commands that upload an edited list or settings file to the command server
// as a multipart post (under their own request text) on the background pool; the outcome comes
// back to the reply step on the user-interface thread. The list commands write their list text
// into a file of the per-run temporary folder first.

#include <cstdint>
#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class ListUpload : public AgentCommand {
public:
    void ToSend() override;

    std::string filePath;
    int64_t fileSize = 0;  // the written file's bytes

    // The written file's name, which the request names (the folder stays on this machine).
    std::string FileName() const;

protected:
    // Writes the text into "<prefix>_<yyyymmddhhnnss>_<counter>.xml" of the per-run folder. A
    // file that cannot be written makes the upload fail at once, without a post.
    void WriteListFile(const std::string& text, const char* prefix, int counter);
    bool written = false;
    bool Execute() override { return false; }  // not used: the upload is the worker step
};

}  // namespace Quillmead::Vostrel
