#include "UploadCommands.h"

namespace testservice {

namespace {

// Stores the request's file parts; false (and a warning) when there is none.
bool StoreFiles(CommandContext& ctx) {
    if (ctx.request.files.empty()) {
        ctx.log.Warn("upload " + std::to_string(ctx.request.cmd) + " without a file part");
        return false;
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
    return true;
}

// The size and name an import announces in its address must be those of the file it posts.
bool AnnouncedFileMatches(CommandContext& ctx) {
    const auto& part = ctx.request.files.front();
    if (ctx.request.HasParam("fsz") && ctx.request.Param("fsz") != std::to_string(part.content.size())) {
        ctx.log.Warn("upload " + std::to_string(ctx.request.cmd) +
                     " announces fsz=" + ctx.request.Param("fsz") + ", the file has " +
                     std::to_string(part.content.size()) + " bytes");
        return false;
    }
    if (ctx.request.HasParam("fna") && ctx.request.Param("fna") != part.fileName) {
        ctx.log.Warn("upload " + std::to_string(ctx.request.cmd) +
                     " announces fna=" + ctx.request.Param("fna") + ", the file is " + part.fileName);
        return false;
    }
    return true;
}

// The uploaders read the answer only as "the post succeeded" (411 as a non-zero number).
void Upload(CommandContext& ctx) {
    if (ctx.request.files.empty() && ctx.request.cmd == 3020) {
        // Voice messages other than recordings go out as a plain GET read as a number.
        ctx.ReplyText(std::to_string(ctx.world.NextRandomId()));
        return;
    }
    ctx.ReplyText(StoreFiles(ctx) ? "1" : "0");
}

// 3025: type "0" imports the posted emoticon package; type "1" deletes emoticon "id", a GET
// read as a number (the next random id, "0" refused).
void Emoticon(CommandContext& ctx) {
    if (!ctx.request.files.empty()) {
        ctx.ReplyText(AnnouncedFileMatches(ctx) && StoreFiles(ctx) ? "1" : "0");
        return;
    }
    if (ctx.request.Param("type") != "1" || ctx.request.Param("id").empty() ||
        ctx.request.Param("rid").empty()) {
        ctx.log.Warn("emoticon request that is neither an import with a file nor a delete with id and rid");
        ctx.ReplyText("0");
        return;
    }
    // A delete is refused ("0") for an id the company does not hold.
    const std::string id = ctx.request.Param("id");
    const bool deleted = ctx.world.Published().RemoveCustomEmoticon(id);
    ctx.log.Info("custom emoticon " + id + (deleted ? " deleted" : " not deleted"));
    ctx.ReplyText(deleted ? std::to_string(ctx.world.NextRandomId()) : "0");
}

// 3027: process type "2" imports the posted workbook; any other asks for an export, answered
// with the address of the exported workbook between <content> and </content>.
void Workbook(CommandContext& ctx) {
    const std::string excelType = ctx.request.Param("excelType");
    const bool knownType = excelType.size() == 1 && excelType[0] >= '0' && excelType[0] <= '4';
    if (!ctx.request.files.empty()) {
        ctx.ReplyText(knownType && AnnouncedFileMatches(ctx) && StoreFiles(ctx) ? "1" : "0");
        return;
    }
    if (!knownType || ctx.request.Param("processType") == "2") {
        ctx.log.Warn("workbook request with excelType \"" + excelType + "\" and processType \"" +
                     ctx.request.Param("processType") + "\" without a file");
        ctx.ReplyText("0");
        return;
    }
    ctx.ReplyXml("<r><content>" + ctx.world.BaseUrl() + "/files/export/workbook" + excelType +
                 ".xlsx</content></r>");
}

}  // namespace

void UploadCommands::Register(CommandTable& table) {
    table.Add(3020, "voice to IM", true, Upload);
    table.Add(3025, "emoticon import or delete", true, Emoticon);
    table.Add(3027, "workbook import or export", true, Workbook);
    table.Add(3060, "upload person config", true, Upload);
    table.Add(348, "upload person FAQ", true, Upload);
    table.Add(406, "upload FAQ", true, Upload);
    table.Add(411, "upload chat subject", true, Upload);
}

}  // namespace testservice
