/*
 * Puts a received file or picture into the chat it belongs to and raises a notice. Reading turns
 * the attributes into fields; processing chooses the visitor or the operator path by ptp. Both
 * paths find the sender, fill a SendInfo, add a file or image item by act and then notify. A
 * missing chat loses only the item, while an unknown sender ends the work before either step.
 */
#include "XvDownMessage/Chat/HaveReceivedAFile.h"

#include "Common/ParamString.h"
#include "Common/StringUtil.h"
#include "XvDownMessage/Chat/ChatMsgUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/PreventLists.h"
#include "model/ChatItem.h"
#include "model/CommonFunc.h"
#include "model/OChatItems.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Loger.h"
#include "runtime/PayloadRecords.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(HaveReceivedAFile, 835)

namespace {
constexpr const char* kReceivedFileCat = "HaveReceivedAFile::ProcessMsg XV_D_TYPE_HAVERECEIVEDAFILE";
constexpr const char* kRead = "HaveReceivedAFile::ContinueRestore XvDownMessage ";

// Wording X and name a.txt give X"a.txt". with the quotes and the full stop included.
std::string Quoted(const std::string& wording, const std::string& name) {
    return wording + "\"" + name + "\".";
}
}  // namespace

void HaveReceivedAFile::ContinueRestore(const Xml::XmlNode& element) {
    const std::string kSize = "HaveReceivedAFile::ContinueRestore HaveReceivedAFile::ContinueRestore";
    ptp = DownMsg::Int(element, "ptp", 0, std::string(kRead) + "47 StrToInt exception");
    pid = element.ReadAttributeString("pid");
    skillid = element.ReadAttributeString("skillid");
    totype = DownMsg::Int(element, "totype", 0, std::string(kRead) + "48 StrToInt exception");
    fid = element.ReadAttributeString("fid");
    fna = element.ReadAttributeString("fna");
    furl = ChatMsg::WebAddress(element.ReadAttributeString("furl"), "HaveReceivedAFile::ContinueRestore");
    fsz = DownMsg::Int(element, "fsz", 0, std::string(kRead) + "49 StrToInt exception");
    ftp = element.ReadAttributeString("ftp");
    act = DownMsg::Int(element, "act", 0, std::string(kRead) + "50 StrToInt exception");
    std::string error;
    // A size that cannot be read is set to 0 and logged, and reading goes on, so the file still
    // reaches the chat; width is handled the same way.
    if (!element.TryReadAttributeInt("height", height, &error)) {
        height = 0;
        AnswerLog::Error(kSize, "Convert height to int failed : " + error);
    }
    if (!element.TryReadAttributeInt("width", width, &error)) {
        width = 0;
        AnswerLog::Error(kSize, "Convert width to int failed : " + error);
    }
    chatMsgId = element.ReadAttributeString("chatMsgId");
    thumbImageUrl = element.ReadAttributeString("thumbImageUrl");
    nickName = StringUtil::Trim(element.ReadAttributeString("nickName"));
    nickNameSuffix = StringUtil::Trim(element.ReadAttributeString("nickNameSuffix"));
    isSelf = DownMsg::IsOne(element, "isSelf");
    offlineMsg = DownMsg::IsOne(element, "offlineMsg");
    quoteData = VisitorMsg::DecodeQuoteData(element.ReadAttributeString("quoteData"));
}

void HaveReceivedAFile::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent(kReceivedFileCat);
    if (!agent) return;
    // Any other ptp is ignored without a log entry.
    if (ptp == 2 || ptp == 9)
        FromVisitor(agent);
    else if (ptp == 4 || ptp == 5)
        FromOperator(agent);
}

void HaveReceivedAFile::FromVisitor(const AgentFaces& agent) {
    Visitor* v = agent.lookup->GetVisitorByID(pid);
    if (!v) {
        AnswerLog::Warn(kReceivedFileCat, "visitor is null");
        return;
    }
    // A blocked visitor is not waiting for anyone: the lists are asked before the flag is set.
    if (IPPrevent::Instance().Contains(v->ip) || VIDPrevent::Instance().Contains(v->id)) {
        AnswerLog::Warn(kReceivedFileCat, "has been prevented");
        return;
    }
    v->awaitingReply = true;
    // The notice wording follows the file name, whereas the kind of item added below follows act;
    // the two are decided independently.
    const std::string text = Quoted(ChatMsg::IsPictureName(fna) ? ChatMsg::Text("10032", "传送了一张图片:")
                                                                : ChatMsg::Text("10033", "传送了一个文件:"),
                                    fna);
    // When this check fails, only the item is skipped: the visitor is already marked as waiting
    // and the notice below can still go out.
    if (__CheckPointer(v->currentChat, "HaveReceivedAFile::ProcessMsg", std::to_string(__LINE__))) {
        SendInfo info;
        // With isSelf the item belongs to the company's side, so the visitor's id is not set as
        // its author.
        info.authorKind = isSelf ? ChatAuthor::ImCompanySide : ChatAuthor::Visitor;
        if (!isSelf) info.authorId = v->id;
        info.chatMsgId = chatMsgId;
        info.time = tm;
        if (v->IsWeCom()) info.authorName = nickName;
        info.status = SendStatus::Success;
        if (v->IsGroupChat() && !isSelf) info.nickNameSuffix = nickNameSuffix;
        // An act other than 0 or 1 adds no item, yet the code after this block still runs.
        if (act == 0)
            v->currentChat->AddFileItem(info, furl, fna, fsz, width, height, quoteData);
        else if (act == 1)
            v->currentChat->AddImageItem(info, furl, "", ChatMsg::SizeText(width, height), thumbImageUrl,
                                         quoteData);
    }
    // These messages are in the chat by now but raise no notice: those sent from the own side, and
    // offline messages of a group chat.
    if (isSelf || (v->IsGroupChat() && offlineMsg)) return;
    std::string title = v->GetDisplayName();
    // A group chat's title is its display name alone. Otherwise the visitor word comes first,
    // followed by the nickname if IsWeCom() holds and it is not empty after trimming, else by the
    // display name.
    if (!v->IsGroupChat()) {
        const std::string name = v->IsWeCom() && !nickName.empty() ? nickName : v->GetDisplayName();
        title = ChatMsg::Text("10157", "访客") + " " + name;
    }
    ChatMsg::Notify(agent, 9, v->id, OpChatID{}, title, text, v->GetNewMsgCount());
}

void HaveReceivedAFile::FromOperator(const AgentFaces& agent) {
    Operator* sender = agent.lookup->GetOperatorByID(pid);
    if (!sender) return;
    std::string text = ChatMsg::IsPictureName(fna) ? ChatMsg::Text("10034", "客服 @op 传送了一个图片")
                                                   : ChatMsg::Text("10035", "客服 @op 传送了一个文件");
    // Replaces the placeholder in the local text, so a sender named Li appears in the notice where
    // @op stood.
    Util::ParamString::ReplaceParam(text, "@op", sender->name);
    // Stays at its default value for any totype other than the two tested below; the same key
    // later selects both the chat and the notice's target.
    OpChatID key;
    if (totype == OpChatKind::OneOperator) {
        // The key carries the sender's id, so the item lands in the signed-in operator's chat with
        // that sender.
        key = OpChatID{OpChatKind::OneOperator, pid};
    } else if (totype == OpChatKind::SkillGroup) {
        Operator* me = agent.lookup->GetLoginOperator();
        // A file for a skill group the signed-in operator does not belong to is dropped here,
        // before any item or notice.
        if (!me || !me->HasSkill(skillid)) {
            AnswerLog::Warn(kReceivedFileCat, "not find skillid");
            return;
        }
        key = OpChatID{OpChatKind::SkillGroup, skillid};
    }
    OChatItems* chat = agent.lookup->GetOpChatItems(key);
    if (__CheckPointer(chat, "HaveReceivedAFile::ProcessMsg", std::to_string(__LINE__))) {
        SendInfo info;
        info.authorKind = ChatAuthor::Operator;
        info.authorId = pid;
        info.chatMsgId = chatMsgId;
        info.time = tm;
        info.status = SendStatus::Success;
        // As on the visitor path, an act other than 0 or 1 adds nothing, but the notice still
        // follows.
        if (act == 0)
            chat->AddFileItem(info, furl, fna, fsz, width, height);
        else if (act == 1)
            chat->AddImageItem(info, furl, "", ChatMsg::SizeText(width, height), thumbImageUrl);
    }
    // Here the key identifies the chat and the visitor id is empty; FromVisitor passes a visitor
    // id and an empty key instead.
    ChatMsg::Notify(agent, 12, "", key, ChatMsg::Text("10158", "客服") + " " + sender->name, text, 0);
}

}  // namespace Quillmead::Vostrel
