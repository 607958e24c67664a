/*
 * Answers the contact-record commands from fixed XML and from the request's own parameters.
 * Nothing is stored between requests: a filing leaves its trace only in the log. Register puts the
 * handlers into the table, each one requiring a session, and the list handlers reply with the
 * public document functions, so other callers of those get the same text.
 */
#include "CrmCommands.h"

namespace testservice {

namespace {

// XML itself does not define nbsp, so the DOCTYPE declares it for parsers. The content element is
// left open here; a document built on this must end with </content>.
constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><!DOCTYPE content [<!ENTITY nbsp \"&#160;\">]> <content>";

// The type is compared as text, so "01" is answered "0" like an unknown type.
void ListSubjects(CommandContext& ctx) {
    const std::string type = ctx.Param("type");
    if (type == "1") {
        ctx.ReplyXml(CrmCommands::CompanySubjects());
    } else if (type == "2") {
        ctx.ReplyXml(CrmCommands::GroupSubjects());
    } else {
        ctx.log.Warn("subject list of type '" + type + "'");
        ctx.ReplyText("0");
    }
}

void ListCategories(CommandContext& ctx) {
    ctx.ReplyXml(CrmCommands::CardCategories());
}

// Action 6 needs im on top of msgid, action 5 does not: action=6 with msgid=7 and no im is
// answered "0" and files nothing.
void UpdateChatRecord(CommandContext& ctx) {
    const std::string action = ctx.Param("action");
    const std::string msgid = ctx.Param("msgid");
    const bool im = action == "6";
    if ((action != "5" && !im) || msgid.empty() || (im && ctx.Param("im").empty())) {
        ctx.log.Warn("chat record without action 5/6, msgid or im");
        ctx.ReplyText("0");
        return;
    }
    ctx.log.Info("chat " + msgid + " filed (action " + action + "): subject '" + ctx.Param("subject") +
                 "', grade " + ctx.Param("grade") + ", comment '" + ctx.Param("comment") + "', summary '" +
                 ctx.Param("chatSummary") + "'");
    ctx.ReplyText("1");
}

void UpdateSms(CommandContext& ctx) {
    if (ctx.Param("smsId").empty()) {
        ctx.ReplyText("0");
        return;
    }
    ctx.log.Info("sms " + ctx.Param("smsId") + " filed: topic '" + ctx.Param("topic") + "'");
    ctx.ReplyText("1");
}

}  // namespace

// Covers the shapes a reader of the tree must handle: subjects in a folder, a folder within a
// folder (subject 4) and a subject outside them (5).
std::string CrmCommands::CompanySubjects() {
    return std::string(kHeader) +
           "<msg tp='836' tm='0' type='1'>"
           "<dir na='售前' ><subject id='1' ft='' oid='9' >价格</subject><subject id='2' ft='' oid='9' >"
           "发货</subject></dir>"
           "<dir na='售后' ><subject id='3' ft='' oid='9' >退货</subject>"
           "<dir na='维修' ><subject id='4' ft='' oid='9' >上门</subject></dir></dir>"
           "<subject id='5' ft='' oid='9' >其他</subject>"
           "</msg></content>";
}

// Here the folders hang below a skill element instead of directly below msg.
std::string CrmCommands::GroupSubjects() {
    return std::string(kHeader) +
           "<msg tp='836' tm='0' type='2' skillconty='1'>"
           "<skill id='11' name='客服一组' skillType='1' ><dir na='账单' ><subject id='21' ft='' oid='9' >"
           "发票</subject></dir></skill>"
           "</msg></content>";
}

std::string CrmCommands::CardCategories() {
    return "<r><msg tp='837' tm='0'><c>客户</c><c>供应商</c><c>合作伙伴</c></msg></r>";
}

void CrmCommands::Register(CommandTable& table) {
    table.Add(337, "business subjects", true, ListSubjects);
    table.Add(338, "card categories", true, ListCategories);
    table.Add(335, "chat record", true, UpdateChatRecord);
    table.Add(3002, "sms record", true, UpdateSms);
}

}  // namespace testservice
