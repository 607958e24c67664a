#include "ChannelCommands.h"

namespace testservice {

namespace {

// A file announcement without the stored file's address is refused.
void AnnounceFile(CommandContext& ctx) {
    if (ctx.request.Param("fileUrl").empty()) {
        ctx.ReplyCode("400", "fileUrl is required");
        return;
    }
    ctx.ReplyCode("200");
}

}  // namespace

void ChannelCommands::Register(CommandTable& table) {
    table.Add(3068, "common file", true, AnnounceFile);
}

}  // namespace testservice
