#include "UploadCommands.h"

namespace testservice {

namespace {

// The uploaders read the answer only as "the post succeeded" (411 as a non-zero number).
void Upload(CommandContext& ctx) {
    if (ctx.request.cmd == 3025 && ctx.request.Param("type") == "1") {
        // Deleting a custom emoticon: refused ("0") for an id the company does not hold.
        const std::string id = ctx.request.Param("id");
        const bool deleted =
            !ctx.request.Param("rid").empty() && ctx.world.Published().RemoveCustomEmoticon(id);
        ctx.log.Info("custom emoticon " + id + (deleted ? " deleted" : " not deleted"));
        ctx.ReplyText(deleted ? std::to_string(ctx.world.NextRandomId()) : "0");
        return;
    }
    if (ctx.request.files.empty() && ctx.request.cmd == 3020) {
        // Voice messages other than recordings go out as a plain GET read as a number.
        ctx.ReplyText(std::to_string(ctx.world.NextRandomId()));
        return;
    }
    if (ctx.request.files.empty()) {
        ctx.log.Warn("upload " + std::to_string(ctx.request.cmd) + " without a file part");
        ctx.ReplyText("0");
        return;
    }
    for (const auto& part : ctx.request.files) {
        StoredFile file;
        file.name = part.fileName;
        file.contentType = part.contentType;
        file.content = part.content;
        file.cmd = ctx.request.cmd;
        file.operatorId = ctx.session->operatorId;
        const std::string id = ctx.world.Files().Put(std::move(file));
        ctx.log.Info("upload " + std::to_string(ctx.request.cmd) + " stored " + part.fileName + " as " + id +
                     " (" + std::to_string(part.content.size()) + " bytes)");
    }
    ctx.ReplyText("1");
}

}  // namespace

void UploadCommands::Register(CommandTable& table) {
    table.Add(3020, "voice to IM", true, Upload);
    table.Add(3025, "upload emotion", true, Upload);
    table.Add(3027, "upload excel", true, Upload);
    table.Add(3060, "upload person config", true, Upload);
    table.Add(348, "upload person FAQ", true, Upload);
    table.Add(406, "upload FAQ", true, Upload);
    table.Add(411, "upload chat subject", true, Upload);
}

}  // namespace testservice
