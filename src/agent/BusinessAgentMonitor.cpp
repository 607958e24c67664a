// Monitoring of other operators' chats: starting and stopping it (by the menu, by id and
// automatically), forcing an operator offline, and mirroring the copies of the watched chats'
// messages into the visitors' chats.

#include <memory>
#include <string>
#include <vector>

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "XvDownMessage/Chat/MonitorMsg.h"
#include "XvUpCommand/Operator/CloseOperator.h"
#include "XvUpCommand/Operator/MonitorOperator.h"
#include "agent/BusinessAgent.h"
#include "model/MsgTextImage.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"

namespace Quillmead::Vostrel {

namespace {

constexpr std::size_t kSwitchAutoMonitor = 42;  // "101_1"
constexpr const char* kMirror = "XV_D_TYPE_MONITORMSG";

// The visitors of an operator's chats; a copy, since state changes may edit the chat set.
std::vector<Visitor*> VisitorsOf(const Operator& op) {
    std::vector<Visitor*> out;
    for (VChatItems* chat : op.chats)
        if (Visitor* v = chat ? chat->GetVisitor() : nullptr) out.push_back(v);
    return out;
}

bool IsImPersonType(int type) {
    return type == 6 || type == 7 || type == 8 || type == 9 || type == 10 || type == 12;
}

bool IsOperatorPersonType(int type) {
    return type == 4 || type == 5;
}

SendInfo Author(int kind, const std::string& id, const MonitorMsg& m) {
    SendInfo info;
    info.authorKind = kind;
    info.authorId = id;
    info.chatMsgId = m.chatMsgId;
    info.time = m.GetTm();
    info.status = SendStatus::Success;
    return info;
}

std::string SizeText(const MonitorMsg& m) {
    return m.width > 0 && m.height > 0 ? std::to_string(m.width) + "," + std::to_string(m.height)
                                       : std::string();
}

}  // namespace

// ---------------------------------------------------------------- rights

bool BusinessAgent::MayMonitorOperators() const {
    const Operator* me = LoginOperator.get();
    return me && (me->type == OperatorType::Administrator || me->rights.Has(kRightMonitor));
}

bool BusinessAgent::MayCloseOperators() const {
    const Operator* me = LoginOperator.get();
    return me && (me->type == OperatorType::Administrator || me->rights.Has(kRightCloseOperator));
}

// ---------------------------------------------------------------- monitoring

void BusinessAgent::ActionMonitorOperator() {
    static constexpr const char* kCat = "ActionMonitorOperator";
    AgentTrace trace("BusinessAgent::ActionMonitorOperator", __LINE__);
    Visitor* v = GetCurVisitor();
    Operator* target = v && v->currentChat ? v->currentChat->GetOperator() : nullptr;
    if (!target) {
        LOG_WARN(kCat, "abnormal return:visitor or chat is null");
        return;
    }
    if (!MayMonitorOperators()) {
        LOG_WARN(kCat, "abnormal return:no right to monitor");
        return;
    }
    LOG_WARN(kCat, "Monitor Operator:" + target->id);
    SendUpCommand(std::make_unique<MonitorOperator>(target->id, true));
    MonitoredOperators.emplace(target->id, target->id);
    for (Visitor* watched : VisitorsOf(*target))
        if (watched->currentChat && !watched->currentChat->IsMyChat())
            ChangeVisitorState(watched, VisitorState::JoinPending);
}

void BusinessAgent::ActionUnMonitorOperator() {
    static constexpr const char* kCat = "ActionUnMonitorOperator";
    AgentTrace trace("BusinessAgent::ActionUnMonitorOperator", __LINE__);
    Visitor* v = GetCurVisitor();
    Operator* target = v && v->currentChat ? v->currentChat->GetOperator() : nullptr;
    if (!target) {
        LOG_WARN(kCat, "abnormal return:visitor is null");
        return;
    }
    LOG_WARN(kCat, "UnMonitor Operator:" + target->id);
    SendUpCommand(std::make_unique<MonitorOperator>(target->id, false));
    RemoveAutoMonitorOperator(target->id);
    MonitoredOperators.erase(target->id);
    for (Visitor* watched : VisitorsOf(*target))
        if (watched->currentChat && !watched->currentChat->IsMyChat())
            ChangeVisitorState(watched, VisitorState::StopMonitorPending);
}

void BusinessAgent::MonitorOperatorById(const std::string& operatorId) {
    static constexpr const char* kCat = "MonitorOperatorById";
    if (operatorId.empty() || MonitoredOperators.count(operatorId)) return;
    if (!MayMonitorOperators()) {
        LOG_WARN(kCat, "abnormal return:no right to monitor");
        return;
    }
    LOG_WARN(kCat, "Monitor Operator:" + operatorId);
    SendUpCommand(std::make_unique<MonitorOperator>(operatorId, true));
    MonitoredOperators.emplace(operatorId, operatorId);
    std::vector<Visitor*> watched;
    for (const auto& [id, v] : VisitorMap) {
        VChatItems* chat = v ? v->currentChat : nullptr;
        Operator* owner = chat ? chat->GetOperator() : nullptr;
        if (owner && v->state == VisitorState::ChattingWithOther && owner->id == operatorId &&
            !chat->IsMyChat())
            watched.push_back(v.get());
    }
    for (Visitor* v : watched) ChangeVisitorState(v, VisitorState::JoinPending);
}

bool BusinessAgent::IsAutoMonitorOperator(const std::string& operatorId) const {
    const Operator* me = LoginOperator.get();
    return IsFunctionOn(kSwitchAutoMonitor) && me &&
           (me->type == OperatorType::Administrator || me->rights.Has(kRightMonitor)) &&
           AppConfig::GetGeneralConfig()->IsAutoMonitorOtherOp && !MonitoredOperators.count(operatorId) &&
           AutoMonitorList.count(operatorId);
}

void BusinessAgent::RemoveAutoMonitorOperator(const std::string& operatorId) {
    AutoMonitorList.erase(operatorId);
}

void BusinessAgent::ActionCloseOperator(Operator* op) {
    static constexpr const char* kCat = "ActionCloseOperator";
    AgentTrace trace("BusinessAgent::ActionCloseOperator", __LINE__);
    if (!op) {
        LOG_WARN(kCat, "abnormal return:op is null");
        return;
    }
    if (!MayCloseOperators()) {
        LOG_WARN(kCat, "abnormal return:no right to close operators");
        return;
    }
    SendUpCommand(std::make_unique<CloseOperator>(op->id));
    for (Visitor* v : VisitorsOf(*op)) ChangeVisitorState(v, VisitorState::ForceOfflinePending);
}

void BusinessAgent::ActionCloseOperator2(const std::string& operatorId) {
    static constexpr const char* kCat = "ActionCloseOperator2";
    AgentTrace trace("BusinessAgent::ActionCloseOperator2", __LINE__);
    if (!MayCloseOperators()) {
        LOG_WARN(kCat, "abnormal return:no right to close operators");
        return;
    }
    SendUpCommand(std::make_unique<CloseOperator>(operatorId));
}

// ---------------------------------------------------------------- mirroring of monitored messages

namespace {

// What differs between the four mirror members.
struct MirrorMember {
    bool fromVisitor;  // the visitor wrote the copy (else the watched operator did)
    bool channel;      // an instant-messaging visitor
};

class Mirror {
public:
    Mirror(BusinessAgent& agent, const MonitorMsg& m, MirrorMember member)
        : agent(agent), m(m), member(member) {}

    bool Begin() {
        const std::string& visitorId = member.fromVisitor ? m.fid : m.tid;
        v = agent.GetVisitorByID(visitorId);
        if (!v && member.channel) v = agent.GetVisitorByIM(visitorId);
        op = agent.GetOperatorByID(member.fromVisitor ? m.tid : m.fid);
        if (!v) {
            LOG_WARN(kMirror, "visitor is null");
            return false;
        }
        if (!op) {
            LOG_WARN(kMirror, "operator is null");
            return false;
        }
        if (!v->currentChat) {
            LOG_WARN(kMirror, "chats is null");
            return false;
        }
        // The first copy of a watched operator marks its chats as monitored.
        if (!op->auxFlag && !v->IsChatting()) {
            op->auxFlag = true;
            for (Visitor* watched : VisitorsOf(*op))
                agent.ChangeVisitorState(watched, VisitorState::Monitored);
        }
        chat = v->currentChat;
        return chat != nullptr;
    }

    SendInfo VisitorAuthor() const { return Author(ChatAuthor::Visitor, v->id, m); }
    SendInfo OperatorAuthor() const { return Author(ChatAuthor::Operator, op->id, m); }

    // The main record of the member (author, name, suffix).
    SendInfo Main() const {
        if (!member.fromVisitor) {
            SendInfo info = OperatorAuthor();
            if (member.channel) {
                if (m.opSendType == "1") info.authorName = Text("10210", "小红书账号中回复");
                if (m.opSendType == "2") info.authorName = Text("10211", "抖音账号中回复");
            }
            return info;
        }
        SendInfo info =
            m.isSelf && member.channel ? Author(ChatAuthor::ImCompanySide, "", m) : VisitorAuthor();
        if (member.channel) {
            if (v->IsWeCom()) info.authorName = m.nickName;
            if (v->IsGroupChat() && !m.isSelf) info.nickNameSuffix = m.nickNameSuffix;
        }
        return info;
    }

    // Quotes, the channel's custom emoticon and the face codes of the message text. `face`:
    // 0 only when a custom emoticon was replaced, 1 always, 2 always with the channel's own set.
    std::string PrepareText(int face, bool wrap) const {
        std::string text = m.content;
        if (StringUtil::LowerCase(v->channelType) == "qq")
            text = StringUtil::ReplaceAll(text, "&quot;", "\"");
        static const std::string kOpen = "[\"face\",\"";
        const size_t p = Utf16::Pos(kOpen, text);
        const size_t q = Utf16::Pos("\"]", text);
        bool replaced = false;
        if (p > 0 && q > 0) {
            const std::string piece = Utf16::Copy(text, static_cast<ptrdiff_t>(p),
                                                  static_cast<ptrdiff_t>(q) - static_cast<ptrdiff_t>(p) + 2);
            if (!piece.empty()) {
                text = StringUtil::ReplaceAllIgnoreCase(text, piece,
                                                        Text("10030", "[对方向您发送了一个自定义IM表情]"));
                replaced = true;
            }
        }
        if (wrap) text = agent.WrapVisitorMsgToHtml(text);
        if ((face == 0 && replaced) || face > 0) {
            const std::string faceSet = face == 2 || !v->IsBcpChat() ? v->channelType : v->GetBcpChatKey();
            if (agent.ConvertFaceCodes) text = agent.ConvertFaceCodes(text, faceSet);
        }
        return text;
    }

    std::string FileLink() const {
        const std::string f = StringUtil::Trim(m.furl);
        if (!f.empty()) return f;
        return agent.DownloadFileUrl + "?companyID=" + EncodeHelper::URLEncode(agent.CompanyID) +
               "&act=" + EncodeHelper::URLEncode(m.act) + "&fid=" + EncodeHelper::URLEncode(m.fileId) +
               "&fna=" + EncodeHelper::URLEncode(m.fileName);
    }

    void AddText(const SendInfo& author, const std::string& text, bool autoReply) const {
        chat->AddTextItem(author, text, "", "", autoReply ? m.autoReplyType : std::string(), m.quoteData);
    }

    // Types 1-4 of a copy: the same in all members; `allLists` asks for all four article lists.
    bool AddMedia(const SendInfo& author, bool allLists) const {
        if (m.type == "1") {
            chat->AddImageItem(author, m.mediaUrl, "", SizeText(m), "", m.quoteData);
        } else if (m.type == "2") {
            chat->AddVoiceItem(author, m.mediaUrl, "", m.mediaTime, "", false, m.quoteData);
        } else if (m.type == "3") {
            chat->AddVideoItem(author, m.mediaUrl, m.mediaImgUrl, "", m.quoteData);
        } else if (m.type == "4") {
            const bool lists =
                !m.titles.empty() &&
                (!allLists || (!m.picUrls.empty() && !m.clickUrls.empty() && !m.descriptions.empty()));
            if (!lists) return true;
            auto at = [](const std::vector<std::string>& list, size_t i) {
                return i < list.size() ? list[i] : std::string();
            };
            std::vector<STR_IMAGE_ATTRIBUTE> entries;
            for (size_t i = 0; i < m.titles.size(); ++i)
                entries.push_back(STR_IMAGE_ATTRIBUTE{m.titles[i], at(m.picUrls, i), at(m.clickUrls, i),
                                                      at(m.descriptions, i)});
            chat->AddTextImageItem(author, entries, "", m.quoteData);
        } else {
            return false;
        }
        return true;
    }

    // File ("0") and picture-as-file ("1") copies; false for another `act`.
    bool AddFile(const SendInfo& he, const SendInfo& me) const {
        if (m.act != "0" && m.act != "1") return false;
        const SendInfo* author = m.sender == "he" ? &he : m.sender == "I" ? &me : nullptr;
        if (!author) return true;
        if (m.act == "0") {
            chat->AddFileItem(*author, FileLink(), m.fileName, StringUtil::StrToIntDef(m.fsz, 0), m.width,
                              m.height, m.quoteData);
            return true;
        }
        const std::string f = StringUtil::Trim(m.furl);
        const std::string t = StringUtil::Trim(m.thumbImageUrl);
        const std::string picture = !f.empty() ? f : !t.empty() ? t : FileLink();
        chat->AddImageItem(*author, picture, "", SizeText(m), t.empty() ? picture : t, m.quoteData);
        return true;
    }

    static std::string Text(const char* key, const char* def) {
        return AppLanguage::GetInstance()->GetText("String", key, def);
    }

    BusinessAgent& agent;
    const MonitorMsg& m;
    MirrorMember member;
    Visitor* v = nullptr;
    Operator* op = nullptr;
    VChatItems* chat = nullptr;
};

void MirrorWeb(BusinessAgent& agent, const MonitorMsg& m, bool fromVisitor) {
    Mirror mirror(agent, m, MirrorMember{fromVisitor, false});
    if (!mirror.Begin()) return;
    const SendInfo main = mirror.Main();
    const bool autoReply = !fromVisitor;
    if ((m.act == "0" || m.act.empty()) && !m.type.empty()) {
        if (m.type == "0")
            mirror.AddText(main, mirror.PrepareText(0, false), autoReply);
        else if (!mirror.AddMedia(main, true))
            mirror.AddText(mirror.OperatorAuthor(), m.content, autoReply);
        return;
    }
    const SendInfo fileRecord = fromVisitor ? main : mirror.VisitorAuthor();
    if (!mirror.AddFile(fileRecord, mirror.OperatorAuthor()))
        mirror.AddText(fromVisitor ? mirror.VisitorAuthor() : mirror.OperatorAuthor(), m.content, false);
}

void MirrorChannel(BusinessAgent& agent, const MonitorMsg& m, bool fromVisitor) {
    Mirror mirror(agent, m, MirrorMember{fromVisitor, true});
    if (!mirror.Begin()) return;
    const SendInfo main = mirror.Main();
    const int visitorSide = fromVisitor ? m.ftp : m.ttp;
    const bool full =
        IsNamedImType(mirror.v->channelType) || visitorSide == 9 || visitorSide == 10 || visitorSide == 12;
    if (!full) {
        const SendInfo author = fromVisitor ? mirror.VisitorAuthor() : mirror.OperatorAuthor();
        mirror.AddText(author, mirror.PrepareText(fromVisitor ? 2 : 0, fromVisitor), false);
        return;
    }
    if (m.type == "0") {
        mirror.AddText(main, mirror.PrepareText(1, fromVisitor), false);
    } else if (m.type == "5") {
        mirror.AddFile(fromVisitor ? main : mirror.OperatorAuthor(), mirror.OperatorAuthor());
    } else {
        mirror.AddMedia(main, false);
    }
}

}  // namespace

void BusinessAgent::ProcessMonitoringMessage(MonitorMsg* message) {
    if (!message) {
        LOG_WARN(kMirror, "ptr is invalid");
        return;
    }
    const int from = message->ftp;
    const int to = message->ttp;
    if (from == 2 && IsOperatorPersonType(to))
        MonitoringChaterToOperator(message);
    else if (IsImPersonType(from) && IsOperatorPersonType(to))
        MonitoringChaterToIM(message);
    else if (IsOperatorPersonType(from) && to == 2)
        MonitoringOperatorToChater(message);
    else if (IsOperatorPersonType(from) && IsImPersonType(to))
        MonitoringOperatorToIM(message);
}

void BusinessAgent::MonitoringChaterToOperator(MonitorMsg* message) {
    if (message) MirrorWeb(*this, *message, true);
}

void BusinessAgent::MonitoringOperatorToChater(MonitorMsg* message) {
    if (message) MirrorWeb(*this, *message, false);
}

void BusinessAgent::MonitoringChaterToIM(MonitorMsg* message) {
    if (message) MirrorChannel(*this, *message, true);
}

void BusinessAgent::MonitoringOperatorToIM(MonitorMsg* message) {
    if (message) MirrorChannel(*this, *message, false);
}

}  // namespace Quillmead::Vostrel
